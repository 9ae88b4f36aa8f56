/*
 * Gives the subcommands their common start and end: parse() handles help, usage errors and the
 * argument count, and fail() writes a message and returns the status to exit with. parse() must
 * run before usageHint(), which names the command parse() stored. The parse functions report their
 * own errors, so on false a caller just returns.
 */
#include "toolsubcommand.h"

#include <QCommandLineParser>

ToolSubcommand::ToolSubcommand(QTextStream &out, QTextStream &err)
    : m_out(out)
    , m_err(err)
{
}

bool ToolSubcommand::parse(QCommandLineParser &parser, const QStringList &arguments, int positionalCount,
                           QStringList *positional, int *status)
{
    // Stored before parsing, since the usage hint of a parse error already needs it. value(1)
    // gives an empty string when there is no such argument.
    m_command = arguments.value(1);
    const QCommandLineOption helpOption = addHelpOption(parser);
    if (!parser.parse(arguments)) {
        *status = fail(parser.errorText(), usageHint());
        return false;
    }
    // Help is looked at before the count, so "verify --help" works without a database.
    if (parser.isSet(helpOption)) {
        m_out << helpText(parser);
        *status = Success;
        return false;
    }
    *positional = parser.positionalArguments();
    // The subcommand's name is itself the first positional argument: "verify a.db" gives two, and
    // one is left to count.
    positional->removeFirst();
    if (positionalCount != AnyArgumentCount && positional->size() != positionalCount) {
        const QString expected = tr("%1: expected %n argument(s), got %2", nullptr, positionalCount)
                                     .arg(m_command, QString::number(positional->size()));
        *status = fail(expected, usageHint());
        return false;
    }
    return true;
}

QString ToolSubcommand::usageHint() const
{
    return tr("Run \"tzprofile %1 --help\" for usage.").arg(m_command);
}

QCommandLineOption ToolSubcommand::addJsonOption(QCommandLineParser &parser)
{
    const QCommandLineOption option(QStringLiteral("json"), tr("Print the result as JSON, for scripts."));
    parser.addOption(option);
    return option;
}

// The toolkit's own help option also offers "--help-all", the toolkit's
// options, which the tool has none of.
QCommandLineOption ToolSubcommand::addHelpOption(QCommandLineParser &parser)
{
    const QCommandLineOption option({QStringLiteral("h"), QStringLiteral("help")}, tr("Displays this help."));
    parser.addOption(option);
    return option;
}

QString ToolSubcommand::printable(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const ushort code = c.unicode();
        // A newline becomes \x0a and the escape character \x1b, padded to two digits. The second
        // range is DEL and the C1 controls, 0x7f to 0x9f.
        if (code < 0x20 || (code >= 0x7f && code < 0xa0))
            shown += QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

// The usage line names the tool as users call it, not the path it was run from.
QString ToolSubcommand::helpText(const QCommandLineParser &parser)
{
    QString text = parser.helpText();
    const QString program = QCoreApplication::arguments().value(0);
    // An empty program name would be found at position 0 and the tool's name put before the whole
    // text, hence the guard.
    const int at = program.isEmpty() ? -1 : text.indexOf(program);
    if (at >= 0)
        text.replace(at, program.size(), QStringLiteral("tzprofile"));
    return text;
}

bool ToolSubcommand::parseSetID(const QCommandLineParser &parser, const QString &option, int *setID)
{
    if (!parser.isSet(option)) {
        fail(tr("--%1 N is required").arg(option));
        return false;
    }
    bool isNumber = false;
    *setID = parser.value(option).toInt(&isNumber);
    if (!isNumber) {
        fail(tr("--%1: \"%2\" is not a number").arg(option, parser.value(option)));
        return false;
    }
    return true;
}

bool ToolSubcommand::parseJobs(const QCommandLineParser &parser, const QCommandLineOption &option, int *jobs)
{
    bool isNumber = false;
    // The option has to be set or have a default, because otherwise its value is empty text and is
    // refused. *jobs is written on success only.
    const int count = parser.value(option).toInt(&isNumber);
    if (!isNumber || count < 1) {
        fail(tr("--%1: \"%2\" is not a positive number").arg(option.names().constFirst(), parser.value(option)));
        return false;
    }
    *jobs = count;
    return true;
}

int ToolSubcommand::fail(const QString &message, const QString &hint)
{
    m_err << "tzprofile: " << printable(message) << '\n';
    if (!hint.isEmpty())
        m_err << hint << '\n';
    // Flushed so that the message is out before the caller returns the status.
    m_err.flush();
    return Failure;
}
