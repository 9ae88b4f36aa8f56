/*
 * Implements the tool's subcommands. One table maps each name to its handler and also feeds the
 * help text; run looks the name up and passes the whole argument list on. The handlers that work
 * on an existing catalogue first parse their arguments, then open it and test its tables and ids,
 * and only then load or write, so that bad input is told early and by name. Results go to m_out,
 * messages to m_err, and the value returned is the exit status. Where the library loads a set by
 * path, the handler's own connection is closed first.
 */
#include "toolcommands.h"

#include "catalogueexport.h"
#include "catalogueimport.h"
#include "cataloguelint.h"
#include "cataloguesource.h"
#include "convertcommand.h"
#include "toolconnection.h"
#include "toolprofileset.h"
#include "verifycommand.h"

#include <TzFileInputFilter>
#include <TzProfile>
#include <TzProfileGroup>
#include <TzProfileModel>

#include "tzprofileindexid_p.h"
#include "tzprofilemodel_p.h"
#include "tzxmlfile_p.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

using TableList = ToolConnection::TableList;

// What the import writes.
TableList importTables()
{
    // hasTables is asked for these before an import or an export starts, so a catalogue without
    // one of the tables or columns is refused up front. A column the import comes to write belongs
    // in this list too.
    return {
        {QStringLiteral("profile_group"),
         {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("icon")}},
        {QStringLiteral("profile_item"),
         {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("icon"),
          QStringLiteral("icon_large"), QStringLiteral("format_ext"), QStringLiteral("format_name"),
          QStringLiteral("audio_format"), QStringLiteral("video_codec_name"), QStringLiteral("width"),
          QStringLiteral("height"), QStringLiteral("keep_ori_frame_rate"), QStringLiteral("frame_rate"),
          QStringLiteral("video_bitrate"), QStringLiteral("audio_codec_name"), QStringLiteral("sample_rate"),
          QStringLiteral("channel"), QStringLiteral("audio_bitrate"), QStringLiteral("extra_param"),
          QStringLiteral("video_codecs"), QStringLiteral("resolutions"), QStringLiteral("frame_rates"),
          QStringLiteral("video_bitrates"), QStringLiteral("audio_codecs"), QStringLiteral("sample_rates"),
          QStringLiteral("channels"), QStringLiteral("audio_bitrates")}},
    };
}

// What the input filter reads.
TableList filterTables()
{
    // Asked for by the filters command, and by import and export when --filters is given; without
    // that option a catalogue lacking these tables can still be used for its profiles.
    return {
        {QStringLiteral("input_set"), {QStringLiteral("id"), QStringLiteral("support_allfiles")}},
        {QStringLiteral("input_set_filter"), {QStringLiteral("set_id"), QStringLiteral("filter_id")}},
        {QStringLiteral("input_filter"),
         {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("extern_fmt"), QStringLiteral("audio_fmt")}},
    };
}

// Whether any row of the given query, with :set bound to setID, exists.
bool hasRowsForSet(const QSqlDatabase &database, const QString &sql, int setID)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(sql);
    query.bindValue(QStringLiteral(":set"), setID);
    // One row is enough, so the result is not read any further. A query that fails to run counts
    // as no row, which is why the caller tests the tables first.
    return query.exec() && query.next();
}

// The top-level groups of a loaded set with the profiles each shows; null for
// a recent entry whose profile is gone.
QJsonArray setAsJson(const TzProfileModel &model)
{
    QJsonArray groups;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex groupIndex = model.index(row, 0);
        QJsonArray profiles;
        for (int child = 0; child < model.rowCount(groupIndex); ++child) {
            const QModelIndex profileIndex = model.index(child, 0, groupIndex);
            // A row without a profile still adds an element, so the array has one entry for each
            // row of the group and the positions match what the model shows.
            if (profileIndex.isValid())
                profiles.append(QJsonObject{{QStringLiteral("id"), TzProfileIDs::profileIDOf(profileIndex)},
                                            {QStringLiteral("name"), model.data(profileIndex).toString()}});
            else
                profiles.append(QJsonValue());
        }
        groups.append(QJsonObject{{QStringLiteral("id"), TzProfileIDs::groupIDOf(groupIndex)},
                                  {QStringLiteral("name"), model.data(groupIndex).toString()},
                                  {QStringLiteral("profiles"), profiles}});
    }
    return groups;
}

QString unknownInputSetMessage(const QSqlDatabase &database, const QString &dbPath, int setID)
{
    // A set may have a row of its own, filter links, or both. The union takes the ids from both
    // tables and drops repeats: 1 and 2 in the first with 2, 2 and 3 in the second give 1, 2, 3.
    const QStringList sets = ToolConnection::firstColumn(
        database, QStringLiteral("select id from input_set union select set_id from input_set_filter order by 1"));
    if (sets.isEmpty())
        return ToolCommands::tr("%1: unknown input set %2; the catalogue has no input sets "
                                "(\"tzprofile import --filters\" writes them)")
            .arg(dbPath)
            .arg(setID);
    return ToolCommands::tr("%1: unknown input set %2; its input sets are %3")
        .arg(dbPath)
        .arg(setID)
        .arg(sets.join(QStringLiteral(", ")));
}

// The statements of an SQL script: "--" comments dropped, split at ";". Only
// for our own schema, which has neither in its literals.
QStringList sqlStatements(const QString &script)
{
    QString code = script;
    // Comments have to go before the split, since a semicolon inside one would cut a statement in
    // two.
    code.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
    QStringList statements;
    const QStringList pieces = code.split(QLatin1Char(';'));
    for (const QString &piece : pieces) {
        const QString statement = piece.trimmed();
        // What follows the last semicolon is blank as a rule. QSqlQuery refuses an empty query,
        // and init would take that for a failed schema.
        if (!statement.isEmpty())
            statements.append(statement);
    }
    return statements;
}

} // namespace

ToolCommands::ToolCommands(QTextStream &out, QTextStream &err)
    : ToolSubcommand(out, err)
{
}

// The table is built on the first call and shared after that. A new subcommand needs one entry
// here; the lookup in run, the command list and the help's list of names follow from it. The
// summaries are only marked for translation at this point and are translated when the list is
// printed. A line break in a summary starts a continuation line.
const QList<ToolCommands::Command> &ToolCommands::commands()
{
    static const QList<Command> table = {
        {"init", "<db>", QT_TRANSLATE_NOOP("tzprofile", "create an empty catalogue with the full schema"),
         &ToolCommands::init},
        {"import", "<db> <groups.xml> <profiles.xml>",
         QT_TRANSLATE_NOOP("tzprofile", "write the XML source form of a catalogue into it\n"
                                        "(docs/catalogue-xml.md describes the form)"),
         &ToolCommands::import},
        {"export", "<db> <groups.xml> <profiles.xml>",
         QT_TRANSLATE_NOOP("tzprofile", "write a catalogue back to its XML source form"),
         &ToolCommands::exportCatalogue},
        {"list", "<db> --set N [--user F] [--recent F]",
         QT_TRANSLATE_NOOP("tzprofile", "print a profile set as users see it"), &ToolCommands::list},
        {"sets", "<db>", QT_TRANSLATE_NOOP("tzprofile", "list the profile sets with their group and profile counts"),
         &ToolCommands::sets},
        {"check", "<db>", QT_TRANSLATE_NOOP("tzprofile", "report faults in a catalogue's contents"),
         &ToolCommands::check},
        {"filters", "<db> --set N", QT_TRANSLATE_NOOP("tzprofile", "print the open-file filter of an input set"),
         &ToolCommands::filters},
        {"convert", "<db> --set N --profile P --output D <input>...",
         QT_TRANSLATE_NOOP("tzprofile", "convert files with a profile\n"
                                        "(--plan F: write the conversions for a batch runner)"),
         &ToolCommands::convert},
        {"verify", "<db> [--set N] [--choices]",
         QT_TRANSLATE_NOOP("tzprofile", "encode a test clip with every profile and check it"), &ToolCommands::verify},
    };
    return table;
}

// One line a command, its summary in a column; a usage longer than the
// column pushes its summary along.
QString ToolCommands::commandList()
{
    const int summaryColumn = 46;
    const int minimumGap = 3;
    const QString continuation(summaryColumn, QLatin1Char(' '));
    QString text;
    for (const Command &command : commands()) {
        QString usage = QStringLiteral("  %1 %2").arg(QLatin1String(command.name), QLatin1String(command.arguments));
        // "  init <db>" has 11 characters and gets 35 spaces, so its summary starts at column 46.
        // The usage of convert has 56, more than the column, so it gets the minimum gap of 3 and
        // its summary starts at column 59.
        usage += QString(qMax(minimumGap, summaryColumn - int(usage.size())), QLatin1Char(' '));
        // Translated before it is split, so a translation may break its lines elsewhere.
        // Continuation lines start at column 46 even when the first line was pushed further along.
        const QStringList summary = tr(command.summary).split(QLatin1Char('\n'));
        text += usage + summary.join(QLatin1Char('\n') + continuation) + QLatin1Char('\n');
    }
    return text;
}

int ToolCommands::run(const QStringList &arguments)
{
    // The first argument is the program itself. Without a second one this is an empty string,
    // which matches no command, and runTool reports it.
    const QString name = arguments.value(1);
    for (const Command &command : commands()) {
        if (name == QLatin1String(command.name))
            return (this->*command.handler)(arguments);
    }
    return runTool(arguments);
}

// No subcommand: the tool's own options, or a usage error.
int ToolCommands::runTool(const QStringList &arguments)
{
    QStringList names;
    for (const Command &command : commands())
        names.append(QLatin1String(command.name));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Maintains the catalogue databases of conversion profiles.\n"
           "\n"
           "Commands:\n")
        + commandList()
        + tr("\n"
             "Run \"tzprofile <command> --help\" for the arguments of a command.\n"
             "Exit status: 0 on success, 1 when check finds problems, import finds faults in its files,\n"
             "convert, convert --check-plan or verify has files failing,\n"
             "2 on wrong usage or bad input."));
    const QCommandLineOption helpOption = addHelpOption(parser);
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 tr("One of %1.").arg(names.join(QStringLiteral(", "))),
                                 QStringLiteral("<command> [<arguments>]"));
    // Everything after the first plain word belongs to that word. A mistyped command followed by
    // --set 3 is therefore reported as an unknown command and not as an unknown option of the
    // tool.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // parse leaves the error to the caller, where process would print it and end the program; this
    // way it goes through fail and its exit status like the other errors.
    if (!parser.parse(arguments))
        return fail(parser.errorText(), tr("Run \"tzprofile --help\" for usage."));
    // Help is looked at before the version, and both before the command word, so either option
    // works without a command.
    if (parser.isSet(helpOption)) {
        m_out << helpText(parser);
        return Success;
    }
    if (parser.isSet(versionOption)) {
        m_out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << '\n';
        return Success;
    }
    if (parser.positionalArguments().isEmpty())
        return fail(tr("no command given; run \"tzprofile --help\" for the list of commands"));
    return fail(tr("unknown command \"%1\"; run \"tzprofile --help\" for the list of commands")
                    .arg(parser.positionalArguments().constFirst()));
}

int ToolCommands::convert(const QStringList &arguments)
{
    // The subcommand is a temporary that writes to the same two streams, and its exit status is
    // passed on as it is.
    return ConvertCommand(m_out, m_err).run(arguments);
}

int ToolCommands::verify(const QStringList &arguments)
{
    return VerifyCommand(m_out, m_err).run(arguments);
}

// A catalogue is made whole or not at all: the path must be free, the statements run in one
// transaction, and the file is removed when any step after its creation fails.
int ToolCommands::init(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Creates an empty catalogue database with the full schema."));
    // The command's own word is declared so that the usage line shows it. The count given to parse
    // leaves it out: 1 here means the database path, which comes back as element 0.
    parser.addPositionalArgument(QStringLiteral("init"), tr("Create a catalogue."), QStringLiteral("init"));
    parser.addPositionalArgument(QStringLiteral("db"), tr("The database file to create; it must not exist yet."));
    QStringList positional;
    int status = Success;
    // When parse returns false the command is over, and status holds what to return.
    if (!parse(parser, arguments, 1, &positional, &status))
        return status;

    const QString dbPath = positional.at(0);
    // exists follows links and says no for one whose target is gone; creating the database through
    // such a link would make a file somewhere else. The test also lets the failure paths below
    // delete dbPath without losing a catalogue that was there before.
    if (QFileInfo::exists(dbPath) || QFileInfo(dbPath).isSymLink())
        return fail(tr("%1 already exists; init only creates new catalogues").arg(dbPath));

    QFile schemaFile(QStringLiteral(":/tzprofile/schema.sql"));
    // The schema is a resource compiled into the program, so failing to open it is a matter of the
    // build and not of the user's files.
    if (!schemaFile.open(QIODevice::ReadOnly))
        return fail(tr("the schema is missing from this build"));
    const QStringList statements = sqlStatements(QString::fromUtf8(schemaFile.readAll()));

    // Set inside the block and acted on after it, so that the query, the database handle and the
    // connection are gone before the file is removed.
    QString error;
    {
        ToolConnection connection;
        if (!connection.open(dbPath, ToolConnection::Create)) {
            QFile::remove(dbPath);
            return fail(connection.errorString());
        }
        QSqlDatabase database = connection.database();
        // SQLite takes table definitions into a transaction as well, so a statement that fails
        // half way undoes the tables made before it.
        database.transaction();
        for (const QString &statement : statements) {
            QSqlQuery query(database);
            if (!query.exec(statement)) {
                error = tr("%1: cannot create the schema: %2").arg(dbPath, query.lastError().text());
                break;
            }
        }
        // Committed only when every statement ran. A commit that fails sets the error too, and so
        // shares the rollback and the removal below.
        if (error.isEmpty() && !database.commit())
            error = tr("%1: cannot create the schema: %2").arg(dbPath, database.lastError().text());
        if (!error.isEmpty())
            database.rollback();
    }
    if (!error.isEmpty()) {
        QFile::remove(dbPath);
        return fail(error);
    }
    m_out << tr("Created catalogue %1").arg(printable(dbPath)) << '\n';
    return Success;
}

// The XML files are read twice: CatalogueSource delivers the records with their places and faults,
// and the library's readers fill a model that supplies the links. All checks come before the
// write. Files that cannot be used end in Failure; faults in single records do not stop the
// import, which writes the other records and ends in Findings.
int ToolCommands::import(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Writes the groups and profiles of a catalogue's XML source form, and with --filters its input filters "
           "and input sets, into a catalogue database (one made by \"tzprofile init\", say). Profiles get the ids "
           "1, 2, 3 ... in file order. Each record is checked first: an unknown element or attribute, a value of "
           "the wrong type, a link to a group or filter the files do not hold or an id given twice is reported "
           "with its file, line and column, and the record is refused; so is a record whose id the catalogue "
           "holds already. The import is written into a copy of the catalogue in one transaction, which replaces "
           "the catalogue when it is complete.\n"
           "The XML source form, every element with its type, default and limits and a complete example: "
           "docs/catalogue-xml.md (installed under share/doc/TzProfile)."));
    parser.addPositionalArgument(QStringLiteral("import"), tr("Import XML files."), QStringLiteral("import"));
    parser.addPositionalArgument(QStringLiteral("db"), tr("The catalogue database."));
    parser.addPositionalArgument(QStringLiteral("groups"), tr("The groups XML file (\"ProfileGroup\" elements)."));
    parser.addPositionalArgument(QStringLiteral("profiles"), tr("The profiles XML file (\"Profile\" elements)."));
    const QCommandLineOption linksOption(
        QStringLiteral("links"),
        tr("Also write a profile set that shows every group, and link each profile into the groups its "
           "\"Groups\" element names, so that the catalogue loads as it is."));
    const QCommandLineOption setOption(QStringLiteral("set"), tr("The profile set --links writes (default 1)."), tr("N"),
                                       QStringLiteral("1"));
    const QCommandLineOption filtersOption(
        QStringLiteral("filters"),
        tr("Also import the input filters and input sets (\"InputFilter\" and \"InputSet\" "
           "elements) of this XML file."),
        tr("FILE"));
    const QCommandLineOption lenientOption(
        QStringLiteral("lenient"),
        tr("Import records with errors as the library reads them, with a warning for each error."));
    const QCommandLineOption replaceOption(
        QStringLiteral("replace"),
        tr("Write records over the catalogue's rows of the same ids, and the profile set of --links anew: importing "
           "edited files again."));
    parser.addOptions({linksOption, setOption, filtersOption, lenientOption, replaceOption});
    QStringList positional;
    int status = Success;
    if (!parse(parser, arguments, 3, &positional, &status))
        return status;
    int linkSetID = 1;
    // Only looked at when given; otherwise the 1 above stands, the same default the option's help
    // names. The number takes effect with --links alone.
    if (parser.isSet(setOption) && !parseSetID(parser, setOption.names().constFirst(), &linkSetID))
        return Failure;
    const QString dbPath = positional.at(0);
    const QString groupsFile = positional.at(1);
    const QString profilesFile = positional.at(2);
    const QString filtersFile = parser.value(filtersOption);
    const bool lenient = parser.isSet(lenientOption);

    ToolConnection connection;
    // Tested before the XML files are opened, so an unusable catalogue is told first. The
    // connection stays open for the check of taken ids. The filter tables are asked for only with
    // --filters.
    if (!openImportTarget(connection, dbPath, !filtersFile.isEmpty()))
        return Failure;
    // An empty filters path means that --filters was not given, and no file is looked for then.
    if (!checkXmlFile(groupsFile) || !checkXmlFile(profilesFile)
        || (!filtersFile.isEmpty() && !checkXmlFile(filtersFile)))
        return Failure;

    CatalogueSource source;
    {
        QString unreadable;
        TzXmlFile::Refusal refusal;
        // The source names the file that stopped it, since any of the three may be the one, along
        // with the reason and place that failUnreadable puts into words.
        if (!source.read(groupsFile, profilesFile, filtersFile, &unreadable, &refusal))
            return failUnreadable(unreadable, refusal);
    }
    // This needs the open connection, and it has to come before reportFindings so that what it
    // finds about ids is printed with the rest.
    source.checkTakenIDs(connection.database(), dbPath, parser.isSet(replaceOption));
    // Closed before the writer runs, which is given the path and replaces the catalogue with a
    // finished copy.
    connection.close();

    // The library's own readers give the links as the model sees them.
    TzProfileModel probe;
    {
        TzProfile reader;
        // Groups go in first, so that they are in the model when the profiles that link to them
        // are read.
        if (!reader.readCatalogueGroupFile(groupsFile, QString(), &probe))
            return failCatalogueFile(groupsFile);
        if (!reader.readCatalogueProfileFile(profilesFile, QString(), &probe))
            return failCatalogueFile(profilesFile);
    }
    // Printed before the write, so the author sees the findings even when the write itself fails.
    // With --lenient, errors turned into warnings do not count here.
    const bool anyError = reportFindings(source, groupsFile, profilesFile, lenient);

    CatalogueImport writer;
    if (parser.isSet(linksOption))
        writer.setLinks(linkSetID);
    writer.setLenient(lenient);
    writer.setReplace(parser.isSet(replaceOption));
    // Runs whatever anyError says: faulty records are refused one at a time and must not hold back
    // the others.
    if (!writer.run(dbPath, source, &probe))
        return fail(writer.errorString());

    const int refused = printImportCounts(writer, !filtersFile.isEmpty());
    // An error need not cost a counted row, so the refused count can be 0 while part of a file
    // went unread. This message explains the Findings status returned below.
    if (refused == 0 && anyError)
        m_err << tr("tzprofile: the files hold elements that are not read; the messages above name them") << '\n';
    if (refused > 0) {
        m_err << tr("tzprofile: %n row(s) refused; the messages above name each one and what to write instead", nullptr,
                    refused)
              << '\n';
        return Findings;
    }
    return anyError ? Findings : Success;
}

// Nothing can be written into a catalogue that lacks the tables or cannot
// be written: bad input, not refused rows.
bool ToolCommands::openImportTarget(ToolConnection &connection, const QString &dbPath, bool withFilters)
{
    // The tables are tested only once the file is open. Whichever of the two steps fails leaves
    // its text in the connection, so one message serves both.
    if (!connection.open(dbPath)
        || !connection.hasTables(importTables() + (withFilters ? filterTables() : TableList()))) {
        fail(connection.errorString());
        return false;
    }
    // A read-only file can still be opened and queried, so the tests above say nothing about
    // writing.
    if (!QFileInfo(dbPath).isWritable()) {
        fail(tr("%1: cannot write: the file is read-only").arg(dbPath));
        return false;
    }
    // For a bare name such as cat.db the folder is the current one, which absolutePath spells out.
    if (!QFileInfo(QFileInfo(dbPath).absolutePath()).isWritable()) {
        fail(tr("%1: cannot write: its folder is read-only, and a write needs a journal next to the file").arg(dbPath));
        return false;
    }
    return true;
}

// Each finding as "file:line:column: severity: message"; true when any is an error.
bool ToolCommands::reportFindings(const CatalogueSource &source, const QString &groupsFile,
                                  const QString &profilesFile, bool lenient)
{
    // An empty file is allowed. The note leaves anyError alone and so does not change the exit
    // status.
    if (source.records(CatalogueSource::Group).isEmpty())
        m_err << tr("tzprofile: note: %1 holds no \"ProfileGroup\" elements").arg(printable(groupsFile)) << '\n';
    if (source.records(CatalogueSource::Profile).isEmpty())
        m_err << tr("tzprofile: note: %1 holds no \"Profile\" elements").arg(printable(profilesFile)) << '\n';
    bool anyError = false;
    const QList<CatalogueSource::Finding> findings = source.findings();
    for (const CatalogueSource::Finding &finding : findings) {
        // An Error is printed as error, or as warning with --lenient. Taken stays an error in both
        // cases, because leniency about a record's contents does not free an id that is in use.
        // Everything else is a note.
        QString severity = tr("note");
        if (finding.severity == CatalogueSource::Finding::Taken
            || (finding.severity == CatalogueSource::Finding::Error && !lenient))
            severity = tr("error");
        else if (finding.severity == CatalogueSource::Finding::Error)
            severity = tr("warning");
        anyError = anyError || severity == tr("error");
        m_err << QStringLiteral("%1:%2:%3: %4: %5")
                     .arg(printable(finding.file), QString::number(finding.line), QString::number(finding.column),
                          severity, printable(finding.message))
              << '\n';
    }
    // The stream is buffered; flushing here puts the findings out before the import starts and
    // before the counts are printed on the other stream.
    m_err.flush();
    return anyError;
}

// Prints what was written of each kind; returns the rows refused.
int ToolCommands::printImportCounts(const CatalogueImport &writer, bool withFilters)
{
    const auto printCount = [&](CatalogueSource::Kind kind, const QString &label) {
        const CatalogueImport::Count count = writer.count(kind);
        m_out << label.arg(count.written).arg(count.total) << '\n';
        // With 12 records in the file and 10 written this gives 2. The refused rows are derived
        // from the two counts and not counted separately, so the printed lines and the total
        // always agree.
        return count.total - count.written;
    };
    int refused = printCount(CatalogueSource::Group, tr("Groups written: %1 of %2"));
    refused += printCount(CatalogueSource::Profile, tr("Profiles written: %1 of %2"));
    // Without --filters these lines are left out, and their counts do not enter the total.
    if (withFilters) {
        refused += printCount(CatalogueSource::Filter, tr("Filters written: %1 of %2"));
        refused += printCount(CatalogueSource::InputSet, tr("Input sets written: %1 of %2"));
    }
    m_out << tr("Rows refused: %1").arg(refused) << '\n';
    return refused;
}

// Reads the catalogue and writes two XML files, or three with --filters. Without --set it takes
// all groups and profiles, with it those of one set.
int ToolCommands::exportCatalogue(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Writes the groups and profiles of a catalogue database back to the two XML files import reads, "
           "each profile's \"Groups\" naming the groups it is linked into: importing them into an empty "
           "catalogue gives the same groups and profiles, and with --links the same links. With --filters, also "
           "every input filter and input set, which import --filters reads back."));
    parser.addPositionalArgument(QStringLiteral("export"), tr("Export XML files."), QStringLiteral("export"));
    parser.addPositionalArgument(QStringLiteral("db"), tr("The catalogue database."));
    parser.addPositionalArgument(QStringLiteral("groups"), tr("The groups XML file to write."));
    parser.addPositionalArgument(QStringLiteral("profiles"), tr("The profiles XML file to write."));
    const QCommandLineOption setOption(QStringLiteral("set"),
                                       tr("Only the groups of this profile set and their profiles (default: all)."),
                                       tr("N"));
    const QCommandLineOption filtersOption(
        QStringLiteral("filters"), tr("Also write the input filters and input sets to this XML file."), tr("FILE"));
    parser.addOptions({setOption, filtersOption});
    QStringList positional;
    int status = Success;
    if (!parse(parser, arguments, 3, &positional, &status))
        return status;
    const QString filtersFile = parser.value(filtersOption);
    // Stands for the whole catalogue; the tests below take 0 and up as a set that was asked for.
    int setID = -1;
    if (parser.isSet(setOption) && !parseSetID(parser, setOption.names().constFirst(), &setID))
        return Failure;
    const QString dbPath = positional.at(0);

    ToolConnection connection;
    // More tables are needed than for an import: the profile tables are asked for as well, since
    // the export also follows the links between sets, groups and profiles.
    if (!connection.open(dbPath)
        || !connection.hasTables(ToolConnection::profileTables() + importTables()
                                 + (filtersFile.isEmpty() ? TableList() : filterTables())))
        return fail(connection.errorString());
    if (setID >= 0 && !ToolProfileSet::exists(connection.database(), setID))
        return fail(ToolProfileSet::unknownSetMessage(connection.database(), dbPath, setID));
    CatalogueExport writer(connection.database());
    if (setID >= 0)
        writer.setProfileSet(setID);
    if (!writer.write(positional.at(1), positional.at(2), filtersFile))
        return fail(writer.errorString());
    // The counts are printed only after the write has succeeded, so a failed export prints none.
    m_out << tr("Groups exported: %1").arg(writer.groupCount()) << '\n';
    m_out << tr("Profiles exported: %1").arg(writer.profileCount()) << '\n';
    if (!filtersFile.isEmpty()) {
        m_out << tr("Filters exported: %1").arg(writer.filterCount()) << '\n';
        m_out << tr("Input sets exported: %1").arg(writer.inputSetCount()) << '\n';
    }
    return Success;
}

int ToolCommands::list(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Prints the top-level groups of a profile set and the profiles each one shows, with their ids, "
           "as the profile model presents them to users."));
    parser.addPositionalArgument(QStringLiteral("list"), tr("List a profile set."), QStringLiteral("list"));
    parser.addPositionalArgument(QStringLiteral("db"), tr("The catalogue database."));
    const QCommandLineOption setOption(QStringLiteral("set"), tr("The profile set to list (required)."), tr("N"));
    const QCommandLineOption userOption(QStringLiteral("user"), tr("A user-defined profile file to load as well."),
                                        tr("FILE"));
    const QCommandLineOption recentOption(QStringLiteral("recent"), tr("A recently used file to load as well."),
                                          tr("FILE"));
    const QCommandLineOption jsonOption = addJsonOption(parser);
    parser.addOptions({setOption, userOption, recentOption});
    QStringList positional;
    int status = Success;
    if (!parse(parser, arguments, 1, &positional, &status))
        return status;
    int setID = 0;
    // Called without asking isSet, unlike in import and export: the option has no default here and
    // must be given.
    if (!parseSetID(parser, setOption.names().constFirst(), &setID))
        return Failure;
    const QString dbPath = positional.at(0);
    const QString userFile = parser.value(userOption);
    const QString recentFile = parser.value(recentOption);

    {
        // The loader below only says whether it worked. This short connection finds out first
        // whether the file, its tables or the set is the trouble, and is closed before the model
        // opens the same file.
        ToolConnection connection;
        if (!connection.open(dbPath) || !connection.hasTables(ToolConnection::profileTables()))
            return fail(connection.errorString());
        if (!ToolProfileSet::exists(connection.database(), setID))
            return fail(ToolProfileSet::unknownSetMessage(connection.database(), dbPath, setID));
    }

    if ((parser.isSet(userOption) && !checkUserFile(userFile, UserProfiles))
        || (parser.isSet(recentOption) && !checkUserFile(recentFile, RecentProfiles)))
        return Failure;

    TzProfileModel model;
    if (!model.loadProfileFromDB(dbPath, setID, QString(), userFile, recentFile))
        return fail(tr("%1: cannot load profile set %2").arg(dbPath, QString::number(setID)));
    // The loader reads the files into the set's own groups; without one, a
    // file asked for by name would go unread.
    if (parser.isSet(userOption) && !model.groupUserDefined())
        return fail(tr("%1: profile set %2 has no \"User Defined\" group to show %3 in")
                        .arg(dbPath)
                        .arg(setID)
                        .arg(userFile));
    if (parser.isSet(recentOption) && !model.groupRecentUsed())
        return fail(tr("%1: profile set %2 has no \"Recent Used\" group to show %3 in")
                        .arg(dbPath)
                        .arg(setID)
                        .arg(recentFile));

    if (parser.isSet(jsonOption)) {
        // The JSON is the only thing printed on m_out in this mode, so a script can parse the
        // output as a whole.
        m_out << QJsonDocument(setAsJson(model)).toJson();
        return Success;
    }
    printSet(model);
    return Success;
}

// The model reads broken user files as empty; asked for by name, they are
// errors here.
bool ToolCommands::checkUserFile(const QString &filePath, UserFile kind)
{
    // checkXmlFile has printed its own message by then, so there is nothing to add.
    if (!checkXmlFile(filePath))
        return false;
    // The file is read into a throwaway model, so the trial leaves no groups or profiles in the
    // one that list prints.
    TzProfileModel scratch;
    TzProfile reader;
    bool read = false;
    // The two kinds of file have a reader and a group class each. The group is given its model
    // before the reader fills it.
    if (kind == UserProfiles) {
        auto *group = new TzProfileUserGroup(0, QStringLiteral("User Defined"), &scratch);
        group->setModel(&scratch);
        read = reader.readUserProfileFile(group, filePath, QString());
    } else {
        auto *group = new TzProfileRecentGroup(0, QStringLiteral("Recent Used"), &scratch);
        group->setModel(&scratch);
        read = reader.readRecentUsedFile(group, filePath);
    }
    // The library's reader gives no reason, so the file is read once more to find one. The status
    // returned is dropped here; the caller returns Failure itself.
    if (!read)
        failUserFile(filePath);
    return read;
}

// The ids are the ones the model's indexes carry.
void ToolCommands::printSet(const TzProfileModel &model)
{
    // The same walk as in setAsJson, so text and JSON show the same entries in the same order. A
    // group is printed as "[3] Name", its profiles indented below it in the same form.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex groupIndex = model.index(row, 0);
        m_out << '[' << TzProfileIDs::groupIDOf(groupIndex) << "] " << printable(model.data(groupIndex).toString()) << '\n';
        for (int child = 0; child < model.rowCount(groupIndex); ++child) {
            const QModelIndex profileIndex = model.index(child, 0, groupIndex);
            if (profileIndex.isValid())
                m_out << "    [" << TzProfileIDs::profileIDOf(profileIndex) << "] "
                      << printable(model.data(profileIndex).toString()) << '\n';
            else
                m_out << "    " << tr("(no such profile)") << '\n';
        }
    }
}

int ToolCommands::sets(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Lists the profile sets of a catalogue, each with the number of top-level groups it shows and the "
           "number of distinct profiles they show, as the profile model presents them to users."));
    parser.addPositionalArgument(QStringLiteral("sets"), tr("List the profile sets."), QStringLiteral("sets"));
    parser.addPositionalArgument(QStringLiteral("db"), tr("The catalogue database."));
    const QCommandLineOption jsonOption = addJsonOption(parser);
    QStringList positional;
    int status = Success;
    if (!parse(parser, arguments, 1, &positional, &status))
        return status;
    const QString dbPath = positional.at(0);

    QList<int> setIDs;
    {
        // Only the ids are collected here. The connection is closed before the loop, in which each
        // model opens the catalogue for itself.
        ToolConnection connection;
        if (!connection.open(dbPath) || !connection.hasTables(ToolConnection::profileTables()))
            return fail(connection.errorString());
        setIDs = ToolProfileSet::setIDs(connection.database());
    }

    QJsonArray entries;
    for (int setID : qAsConst(setIDs)) {
        // A new model for each set, so that nothing loaded for one is counted in the next.
        TzProfileModel model;
        // One set that cannot be loaded ends the command. In text mode the lines of the sets
        // before it have been written by then; in JSON mode nothing has.
        if (!model.loadProfileFromDB(dbPath, setID, QString(), QString(), QString()))
            return fail(tr("%1: cannot load profile set %2").arg(dbPath, QString::number(setID)));
        // A profile linked into several groups counts once: groups showing 1, 2, 3 and 3, 4 make 4
        // profiles, not 5.
        QSet<int> profiles;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex groupIndex = model.index(row, 0);
            for (int child = 0; child < model.rowCount(groupIndex); ++child) {
                const QModelIndex profileIndex = model.index(child, 0, groupIndex);
                // A row without a profile has no id to count.
                if (profileIndex.isValid())
                    profiles.insert(TzProfileIDs::profileIDOf(profileIndex));
            }
        }
        if (parser.isSet(jsonOption)) {
            entries.append(QJsonObject{{QStringLiteral("set"), setID},
                                       {QStringLiteral("groups"), model.rowCount()},
                                       {QStringLiteral("profiles"), int(profiles.size())}});
        } else {
            m_out << tr("[%1] groups: %2, profiles: %3").arg(setID).arg(model.rowCount()).arg(profiles.size()) << '\n';
        }
    }
    // Written once after the loop, because the sets together form one array. A catalogue without
    // sets gives an empty array here and no output in text mode.
    if (parser.isSet(jsonOption))
        m_out << QJsonDocument(entries).toJson();
    return Success;
}

int ToolCommands::check(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Reports faults in a catalogue's contents, one line each, naming the table and the ids: repeated or "
           "negative sequence numbers under one group, cycles of group links, links to missing groups, "
           "profiles or filters, ids the profile model cannot address, profiles no profile set shows, choice "
           "lists that do not parse and current values missing from their own choice list. The exit status "
           "is 0 only when nothing is found."));
    parser.addPositionalArgument(QStringLiteral("check"), tr("Check a catalogue."), QStringLiteral("check"));
    parser.addPositionalArgument(QStringLiteral("db"), tr("The catalogue database."));
    const QCommandLineOption jsonOption = addJsonOption(parser);
    QStringList positional;
    int status = Success;
    if (!parse(parser, arguments, 1, &positional, &status))
        return status;
    const QString dbPath = positional.at(0);

    ToolConnection connection;
    if (!connection.open(dbPath) || !connection.hasTables(CatalogueLint::requiredTables()))
        return fail(connection.errorString());
    QStringList findings;
    {
        // The inner block ends the lint object, which was given the database handle, before the
        // connection is closed.
        CatalogueLint lint(connection.database(), dbPath);
        findings = lint.run();
    }
    connection.close();

    if (parser.isSet(jsonOption)) {
        // Printed for an empty list too, so that a script gets an array in either case.
        m_out << QJsonDocument(QJsonArray::fromStringList(findings)).toJson();
    } else {
        for (const QString &finding : qAsConst(findings))
            m_out << printable(finding) << '\n';
    }
    if (findings.isEmpty()) {
        // The sentence below would spoil the JSON on the same stream, so in that mode the empty
        // array alone says that nothing was found.
        if (parser.isSet(jsonOption))
            return Success;
        m_out << tr("No problems found.") << '\n';
        return Success;
    }
    // The count goes to the error stream in both modes, which keeps m_out to the findings
    // themselves.
    m_err << tr("tzprofile: %n problem(s) found", nullptr, int(findings.size())) << '\n';
    return Findings;
}

int ToolCommands::filters(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Prints the filter of the host's open-file dialog for an input set, one entry a line."));
    parser.addPositionalArgument(QStringLiteral("filters"), tr("Print an input filter."), QStringLiteral("filters"));
    parser.addPositionalArgument(QStringLiteral("db"), tr("The catalogue database."));
    const QCommandLineOption setOption(QStringLiteral("set"), tr("The input set (required)."), tr("N"));
    parser.addOption(setOption);
    QStringList positional;
    int status = Success;
    if (!parse(parser, arguments, 1, &positional, &status))
        return status;
    int setID = 0;
    if (!parseSetID(parser, setOption.names().constFirst(), &setID))
        return Failure;
    const QString dbPath = positional.at(0);

    {
        ToolConnection connection;
        if (!connection.open(dbPath) || !connection.hasTables(filterTables()))
            return fail(connection.errorString());
        // A set counts as known when either table mentions it: it may have a row of its own and no
        // filter links, or links and no row. The second query runs only when the first finds
        // nothing. Without this test an unknown number could not be told from a set with an empty
        // filter.
        if (!hasRowsForSet(connection.database(), QStringLiteral("select 1 from input_set where id=:set"), setID)
            && !hasRowsForSet(connection.database(),
                              QStringLiteral("select 1 from input_set_filter where set_id=:set limit 1"), setID))
            return fail(unknownInputSetMessage(connection.database(), dbPath, setID));
    }

    TzFileInputFilter filter;
    if (!filter.loadFileInputFilterFromDB(dbPath, setID))
        return fail(tr("%1: cannot load input set %2").arg(dbPath, QString::number(setID)));
    const QString text = filter.openFileInputfilterString();
    // Splitting an empty string gives one empty entry, which would be printed as a blank line.
    if (!text.isEmpty()) {
        // Qt's file dialogs separate filters with two semicolons: "Video (*.avi);;All (*)" becomes
        // two lines.
        const QStringList entries = text.split(QStringLiteral(";;"));
        for (const QString &entry : entries)
            m_out << printable(entry) << '\n';
    }
    return Success;
}

bool ToolCommands::checkXmlFile(const QString &filePath)
{
    if (!QFileInfo(filePath).isFile()) {
        // isFile is false for a folder as well as for a missing path, so the message asks again
        // which of the two it is. The status from fail is dropped; callers act on the false.
        fail(QFileInfo::exists(filePath) ? tr("%1: not a file").arg(filePath) : tr("%1: no such file").arg(filePath));
        return false;
    }
    return true;
}

// The library's readers only say no; the same reader, run again, names the
// limit or the fault the author has to fix.
int ToolCommands::failCatalogueFile(const QString &filePath)
{
    QDomDocument document;
    TzXmlFile::Refusal refusal;
    // The document is thrown away; this second reading is made for the refusal alone, under the
    // same limits as for a catalogue file.
    TzXmlFile::load(filePath, document, TzXmlFile::CatalogueFileElements, &refusal);
    return failUnreadable(filePath, refusal);
}

int ToolCommands::failUserFile(const QString &filePath)
{
    TzXmlFile::RecordReader reader(QStringLiteral("Profile"), QStringList());
    TzXmlFile::Refusal refusal;
    // The refusal is taken from the reader only when this reading fails too. If it succeeds, the
    // fault lies in what the file holds, and the refusal keeps its initial value.
    if (!TzXmlFile::readRecords(filePath, reader))
        refusal = reader.refusal();
    return failUnreadable(filePath, refusal);
}

int ToolCommands::failUnreadable(const QString &filePath, const TzXmlFile::Refusal &refusal)
{
    // For the refusals the reader can place in the file.
    const auto failAt = [&](const QString &message) {
        // All three values go in with one call, which replaces the markers in a single pass, so a
        // file name that contains %2 is left as it is. Messages given to this helper need all of
        // %1, %2 and %3.
        return fail(message.arg(filePath, QString::number(refusal.line), QString::number(refusal.column)));
    };
    // Returns the status from fail in each case, so callers can return the result directly. There
    // is no default branch, so a compiler that checks enum switches can point out a reason added
    // later.
    switch (refusal.reason) {
    case TzXmlFile::Refusal::Unreadable:
        return fail(tr("%1: cannot read: the file cannot be opened").arg(filePath));
    case TzXmlFile::Refusal::TooLarge:
        return fail(tr("%1: cannot read: the file is larger than the reader takes").arg(filePath));
    case TzXmlFile::Refusal::DtdDeclared:
        return fail(tr("%1: cannot read: it declares a DTD or entities, which are refused").arg(filePath));
    case TzXmlFile::Refusal::TooDeep:
        return failAt(tr("%1: cannot read: elements nest deeper than the reader takes (line %2, column %3)"));
    case TzXmlFile::Refusal::TooManyElements:
        return failAt(tr("%1: cannot read: it holds more elements than the reader takes (line %2, column %3)"));
    case TzXmlFile::Refusal::TooManyAttributes:
        return failAt(tr("%1: cannot read: an element has more attributes than the reader takes (line %2, column %3)"));
    case TzXmlFile::Refusal::NotWellFormed:
        return failAt(tr("%1: cannot read: not well-formed XML (line %2, column %3)"));
    case TzXmlFile::Refusal::None:
        // The reader had no objection of its own, yet the file was turned down: well-formed XML of
        // another kind, for example. The general message below covers it.
        break;
    }
    return fail(tr("%1: cannot read: not a file of ours").arg(filePath));
}
