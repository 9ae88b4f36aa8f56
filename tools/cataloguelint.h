#pragma once

#include <QCoreApplication>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>

// The lint behind "tzprofile check": faults in a catalogue's contents that
// the library would load without a word but that users would see as missing,
// misplaced or unselectable profiles.
class CatalogueLint
{
    Q_DECLARE_TR_FUNCTIONS(tzprofile)
    Q_DISABLE_COPY(CatalogueLint)

public:
    // database: an open connection to the catalogue at dbPath; the sets are
    // also loaded through the model from dbPath to see what it shows.
    CatalogueLint(const QSqlDatabase &database, const QString &dbPath);

    // One line per finding, each starting with the table it is about.
    QStringList run();

    // The tables and columns the lint reads.
    static QList<QPair<QString, QStringList>> requiredTables();

private:
    void checkSequences();
    void checkCycles();
    void checkLinks();
    void checkAddressableIDs();
    // Values the catalogue connection cannot read (beyond its length limit)
    // cost the loader their row; named with the row's id and the column.
    void checkValueSizes();
    void checkVisibility();
    void checkChoiceLists();
    // What the engine refuses to make a command of: an extension that is
    // more than one, numbers that are no integers or beyond the encoders.
    void checkOutputSettings();
    void report(const QString &table, const QString &text);

    QSqlDatabase m_database;
    QString m_dbPath;
    QStringList m_findings;
    // Reported as not loadable; not reported again as shown by no set.
    QSet<int> m_unloadableProfiles;
};
