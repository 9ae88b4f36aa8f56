#pragma once

#include "toolsubcommand.h"

#include <QList>

namespace TzXmlFile {
struct Refusal;
}

class CatalogueImport;
class CatalogueSource;
class ToolConnection;
class TzProfileModel;

// The tzprofile tool: its table of subcommands, and the subcommands that
// work on a catalogue database directly.
class ToolCommands : public ToolSubcommand
{
    Q_DECLARE_TR_FUNCTIONS(tzprofile)
    Q_DISABLE_COPY(ToolCommands)

public:
    ToolCommands(QTextStream &out, QTextStream &err);

    // arguments as QCoreApplication::arguments() gives them.
    int run(const QStringList &arguments);

private:
    // One subcommand: what dispatch, the tool's help and its argument
    // description are made from.
    struct Command {
        const char *name;
        const char *arguments;
        // Lines after the first are continued under it.
        const char *summary;
        int (ToolCommands::*handler)(const QStringList &arguments);
    };
    static const QList<Command> &commands();
    static QString commandList();
    int runTool(const QStringList &arguments);

    int init(const QStringList &arguments);
    int import(const QStringList &arguments);
    int exportCatalogue(const QStringList &arguments);
    int list(const QStringList &arguments);
    int sets(const QStringList &arguments);
    int check(const QStringList &arguments);
    int filters(const QStringList &arguments);
    int convert(const QStringList &arguments);
    int verify(const QStringList &arguments);

    bool openImportTarget(ToolConnection &connection, const QString &dbPath, bool withFilters);
    bool reportFindings(const CatalogueSource &source, const QString &groupsFile, const QString &profilesFile,
                        bool lenient);
    int printImportCounts(const CatalogueImport &writer, bool withFilters);
    enum UserFile { UserProfiles, RecentProfiles };
    bool checkUserFile(const QString &filePath, UserFile kind);
    void printSet(const TzProfileModel &model);
    bool checkXmlFile(const QString &filePath);
    int failCatalogueFile(const QString &filePath);
    int failUserFile(const QString &filePath);
    int failUnreadable(const QString &filePath, const TzXmlFile::Refusal &refusal);
};
