#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

class QCommandLineOption;
class QCommandLineParser;

namespace TzXmlFile {
struct Refusal;
}

// The subcommands of the tzprofile tool. Results go to standard output,
// messages to standard error.
class ToolCommands
{
    Q_DECLARE_TR_FUNCTIONS(tzprofile)
    Q_DISABLE_COPY(ToolCommands)

public:
    enum ExitStatus {
        Success = 0,
        // check found problems, or import had rows refused.
        Findings = 1,
        // Wrong usage or bad input: nothing was done.
        Failure = 2,
    };

    ToolCommands();

    // arguments as QCoreApplication::arguments() gives them.
    int run(const QStringList &arguments);

    // -h/--help without the toolkit's --help-all, and help whose usage line
    // names the tool as users call it; shared by every subcommand.
    static QCommandLineOption addHelpOption(QCommandLineParser &parser);
    static QString helpText(const QCommandLineParser &parser);
    // Text as a terminal is to show it: control characters, the escape that
    // starts a terminal's command sequences among them, are written as \xNN
    // instead of acting on the terminal. For every name and message a
    // command prints.
    static QString printable(const QString &text);
    // The same for a message of several lines, whose line breaks stay.
    static QString printableLines(const QString &text);

private:
    int init(const QStringList &arguments);
    int import(const QStringList &arguments);
    int exportCatalogue(const QStringList &arguments);
    int list(const QStringList &arguments);
    int sets(const QStringList &arguments);
    int check(const QStringList &arguments);
    int filters(const QStringList &arguments);

    // Parses a subcommand's arguments. False when the caller is to return
    // status at once (after help, or on a usage error).
    bool parse(QCommandLineParser &parser, const QStringList &arguments, int positionalCount, QStringList &positional,
               int &status);
    QCommandLineOption addJsonOption(QCommandLineParser &parser);
    bool parseSetID(const QCommandLineParser &parser, const QString &option, int &setID);
    bool checkXmlFile(const QString &filePath);
    int failCatalogueFile(const QString &filePath);
    int failUserFile(const QString &filePath);
    int failUnreadable(const QString &filePath, const TzXmlFile::Refusal &refusal);
    int fail(const QString &message);

    QTextStream m_out;
    QTextStream m_err;
};
