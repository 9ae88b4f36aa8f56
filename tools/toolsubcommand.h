#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

class QCommandLineOption;
class QCommandLineParser;

// What every subcommand of the tzprofile tool shares: the two streams
// (results to standard output, messages to standard error), the parser
// preamble, the exit statuses and the one way to give up.
class ToolSubcommand
{
    Q_DECLARE_TR_FUNCTIONS(tzprofile)
    Q_DISABLE_COPY(ToolSubcommand)

public:
    enum ExitStatus {
        Success = 0,
        // check found problems, or import had rows refused.
        Findings = 1,
        // Wrong usage or bad input: nothing was done.
        Failure = 2,
    };
    // For parse(): the subcommand checks the count of its arguments itself.
    static constexpr int AnyArgumentCount = -1;

    // -h/--help without the toolkit's --help-all, and help whose usage line
    // names the tool as users call it.
    static QCommandLineOption addHelpOption(QCommandLineParser &parser);
    static QString helpText(const QCommandLineParser &parser);
    // Text as a terminal is to show it: control characters, the escape that
    // starts a terminal's command sequences among them, are written as \xNN
    // instead of acting on the terminal. For every name and message a
    // command prints.
    static QString printable(const QString &text);

protected:
    ToolSubcommand(QTextStream &out, QTextStream &err);
    ~ToolSubcommand() = default;

    // Adds the help option and parses arguments (the tool's, the
    // subcommand's name second). positional gets the arguments after the
    // name, which must be positionalCount of them unless AnyArgumentCount.
    // False when the caller is to return status at once: after help, or on
    // a usage error, which has been reported.
    bool parse(QCommandLineParser &parser, const QStringList &arguments, int positionalCount, QStringList *positional,
               int *status);
    // "Run "tzprofile <command> --help" for usage.", for usage errors.
    QString usageHint() const;
    QCommandLineOption addJsonOption(QCommandLineParser &parser);
    // The number given with --option; reported and false when missing or not a number.
    bool parseSetID(const QCommandLineParser &parser, const QString &option, int *setID);
    // --option's count of things run at once; reported and false unless a positive number.
    bool parseJobs(const QCommandLineParser &parser, const QCommandLineOption &option, int *jobs);
    // Writes "tzprofile: message" to standard error, on one line whatever
    // names the message holds, and the hint on the next; returns Failure.
    int fail(const QString &message, const QString &hint = QString());

    QTextStream &m_out;
    QTextStream &m_err;

private:
    QString m_command;
};
