#pragma once

#include "cataloguesource.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>

class TzProfileDB;
class TzProfileModel;

// Writes a catalogue's XML source form into a copy of the catalogue, in one
// transaction, and puts the copy in the catalogue's place once everything is
// written: one commit is all the disk work, and no reader ever sees the
// catalogue half imported. A record with errors is left out unless the
// import is lenient; one whose id the catalogue holds is left out unless it
// replaces.
class CatalogueImport
{
    Q_DECLARE_TR_FUNCTIONS(tzprofile)
    Q_DISABLE_COPY(CatalogueImport)

public:
    struct Count
    {
        int written = 0;
        int total = 0;
    };

    CatalogueImport() = default;

    // Also writes profile set setID, showing every group of the groups file,
    // and links each profile into the groups its "Groups" element names.
    void setLinks(int setID);
    // Writes records with errors as the library reads them.
    void setLenient(bool lenient);
    // Writes records over the catalogue's rows of the same ids, and the
    // profile set of setLinks() anew.
    void setReplace(bool replace);

    // probe holds what the library's readers made of the files. False,
    // with errorString() saying why and the catalogue untouched, when the
    // import could not be written at all.
    bool run(const QString &dbPath, const CatalogueSource &source, TzProfileModel *probe);
    QString errorString() const;
    Count count(CatalogueSource::Kind kind) const;

private:
    bool isWritten(const CatalogueSource &source, CatalogueSource::Kind kind, int position) const;
    bool removeReplaced(TzProfileDB &db, const CatalogueSource &source);
    bool writeRecords(TzProfileDB &db, const CatalogueSource &source);
    bool writeLinks(TzProfileDB &db, const QString &dbPath, const CatalogueSource &source, TzProfileModel *probe);

    int m_linkSetID = -1;
    bool m_lenient = false;
    bool m_replace = false;
    QHash<int, Count> m_counts;
    QString m_errorString;
};
