#pragma once

#include "tzxmlfile_p.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>

// The catalogue's XML source form as its author wrote it, checked record by
// record before anything is imported: elements and attributes the format
// does not have, values of the wrong type, links to groups or filters the
// files do not hold, ids given twice or taken in the catalogue. Each finding
// names its file, line and column and what to write instead.
class CatalogueSource
{
    Q_DECLARE_TR_FUNCTIONS(tzprofile)
    Q_DISABLE_COPY(CatalogueSource)

public:
    enum Kind {
        Group,
        Profile,
        Filter,
        InputSet,
    };

    struct Finding
    {
        enum Severity {
            // The record is refused unless the import is lenient.
            Error,
            // The record is refused in any case: the catalogue holds its id.
            Taken,
            // Nothing is refused.
            Note,
        };
        Severity severity = Error;
        QString file;
        int line = 0;
        int column = 0;
        QString message;
    };

    CatalogueSource() = default;

    // Reads the files; the filters file may be empty. False when one of them
    // cannot be read, with unreadableFile and refusal saying which and why.
    bool read(const QString &groupsFile, const QString &profilesFile, const QString &filtersFile,
              QString *unreadableFile, TzXmlFile::Refusal *refusal);
    // The records whose ids the catalogue holds already; with replacing,
    // these are to be written over the catalogue's rows instead.
    void checkTakenIDs(const QSqlDatabase &database, const QString &dbPath, bool replacing);

    // The records of a kind in document order, as the library's readers
    // collect them (their positions give the profiles their ids).
    QList<QDomElement> records(Kind kind) const;
    bool hasErrors(Kind kind, int position) const;
    bool isTaken(Kind kind, int position) const;
    // The ids the records of a kind carry (the position + 1 for profiles).
    int idOf(Kind kind, int position) const;
    // In the order the files were given, then by line and column.
    QList<Finding> findings() const;

private:
    struct Field
    {
        enum Type {
            Text,
            Integer,
            // 0 or 1.
            Switch,
            // Ids separated by ",".
            IdList,
        };
        QString element;
        Type type = Text;
        bool required = false;
        // For integers and ids.
        qint64 minimum = INT_MIN;
        qint64 maximum = INT_MAX;
    };

    static QString recordName(Kind kind);
    static QList<Field> fieldsOf(Kind kind);
    static QString recordIDElement(Kind kind);
    static QString closest(const QString &name, const QStringList &names);

    bool readFile(const QString &filePath, const QList<Kind> &kinds, QString *unreadableFile,
                  TzXmlFile::Refusal *refusal);
    void checkRecord(Kind kind, int position);
    void checkValue(Kind kind, int position, const Field &field, const QDomElement &element);
    void checkLinks(Kind kind, int position, const QString &listElement, Kind target);
    void checkRepeatedIDs(Kind kind);
    void checkUnread(const QString &filePath, const QDomElement &element, const QList<Kind> &kinds);
    void addFinding(Kind kind, int position, const QDomNode &node, const QString &message,
                    Finding::Severity severity = Finding::Error);
    void addFinding(const QString &filePath, const QDomNode &node, const QString &message, Finding::Severity severity);

    QHash<QString, QDomDocument> m_documents;
    QStringList m_files;
    QHash<int, QString> m_fileOfKind;
    QHash<int, QList<QDomElement>> m_records;
    QHash<int, QSet<int>> m_errors;
    QHash<int, QSet<int>> m_taken;
    QHash<int, QList<Field>> m_fieldsOfKind;
    QHash<int, QSet<int>> m_idsOfKind;
    QList<Finding> m_findings;
};
