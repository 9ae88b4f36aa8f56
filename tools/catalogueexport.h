#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QSqlQuery;
class QXmlStreamWriter;

// Writes a catalogue back to its XML source form, the two files import reads:
// importing an export into an empty catalogue gives the same groups and
// profiles, and with --links the same set and links.
class CatalogueExport
{
    Q_DECLARE_TR_FUNCTIONS(tzprofile)
    Q_DISABLE_COPY(CatalogueExport)

public:
    explicit CatalogueExport(const QSqlDatabase &database);

    // Only the groups the profile set shows and the profiles they link to;
    // every group and profile when never called.
    void setProfileSet(int setID);

    // False, with errorString() saying why, when a file cannot be written;
    // a file is either written whole or left as it was.
    // With filtersFile, also every input filter and input set.
    bool write(const QString &groupsFile, const QString &profilesFile, const QString &filtersFile = QString());
    QString errorString() const;
    int groupCount() const;
    int profileCount() const;
    int filterCount() const;
    int inputSetCount() const;

private:
    bool writeGroups(const QString &filePath);
    bool writeProfiles(const QString &filePath);
    bool writeFilters(const QString &filePath);
    // A file is either written whole, writeContent's elements below root,
    // or left as it was: also when one of the queries it reads from fails,
    // before its first row or on the way.
    bool writeDocument(const QString &filePath, const QList<const QSqlQuery *> &queries, const QString &root,
                       const std::function<void(QXmlStreamWriter &)> &writeContent);
    bool readFailed(const QString &filePath, const QList<const QSqlQuery *> &queries);

    QSqlDatabase m_database;
    int m_setID = -1;
    int m_groupCount = 0;
    int m_profileCount = 0;
    int m_filterCount = 0;
    int m_inputSetCount = 0;
    QString m_errorString;
};
