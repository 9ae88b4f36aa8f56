#pragma once

#include <QCoreApplication>
#include <QSet>
#include <QString>

class TzProfileDB;
class TzProfileModel;

// Writes a catalogue's XML source form into a copy of the catalogue, in one
// transaction, and puts the copy in the catalogue's place once everything is
// written: one commit is all the disk work, and no reader ever sees the
// catalogue half imported. A row the schema refuses (a taken id) is left out,
// as the library's own import does.
class CatalogueImport
{
    Q_DECLARE_TR_FUNCTIONS(tzprofile)
    Q_DISABLE_COPY(CatalogueImport)

public:
    CatalogueImport() = default;

    // Also writes profile set setID, showing every group of the groups file,
    // and links each profile into the groups its "Groups" element names.
    void setLinks(int setID);

    // probe holds what the library's readers made of the two files. False,
    // with errorString() saying why and the catalogue untouched, when the
    // import could not be written at all.
    bool run(const QString &dbPath, const QString &groupsFile, const QString &profilesFile, TzProfileModel *probe);
    QString errorString() const;

private:
    bool writeLinks(TzProfileDB &db, TzProfileModel *probe, const QSet<int> &takenIDs);

    int m_linkSetID = -1;
    QString m_errorString;
};
