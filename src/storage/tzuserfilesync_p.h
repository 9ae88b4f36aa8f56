#pragma once

#include "tzprofile_export.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

class TzProfileItem;
class TzProfileStorage;
class TzProfileUserGroup;

// Keeps a model's user-defined profiles and their file in step when more
// than one host uses the file. Both a save and a reload merge three ways:
// the file as this model last read or wrote it, the file now and the model
// now. What either side added stays, also when both added the same; what one
// side deleted and the other left alone goes; a change on one side wins over
// no change on the other, and the model's change wins when both changed (the
// model says which profiles through userProfileEditsOverridden()). A profile
// this model added under an id the file now uses for another profile takes a
// free id. Afterwards the model holds what the file holds.
//
// The file's root may carry two attributes that the readers before them
// ignore, each written only where it says something: "nextId", past every id
// the file's writers have handed out, when that is more than the file's
// highest id plus one, so that no id is handed out twice while another host
// may still hold its profile; and "lineage", a token that a save writes anew
// when it replaces a file that could not be read, and that later saves keep.
// A file of another lineage than the one last seen is no sign of what the
// other side deleted: it is merged without dropping anything.
class TZPROFILE_AUTOTEST_EXPORT TzUserFileSync
{
public:
    // A profile of a file is known by its id and, for ids the file repeats,
    // by how many profiles with the same id come before it.
    using Key = QPair<qint64, int>;

    // One profile of a file.
    struct Entry
    {
        // As the file gives it, wide enough not to wrap.
        qint64 profileID = 0;
        quint64 digest = 0;
        // TzProfileFields::pack() of its values.
        QString fields;
    };

    // What a user file holds.
    struct Contents
    {
        QVector<Entry> entries;
        QString lineage;
        int nextID = 0;
        QByteArray bytesDigest;
    };

    // What the model knows of the user file it read or wrote last.
    struct State
    {
        // Normalized: the same file by any of its names.
        QString filePath;
        QString iconFolder;
        // False until the file was read or written whole, or found missing.
        bool known = false;
        // Its profiles in file order, the text kept only of those carried.
        Contents file;
        // For each of them, its id in the model: -1 for one the model
        // deleted since, Carried for one it could not show for want of a
        // free id, which every save writes back.
        QVector<int> modelIDs;
    };
    static constexpr int Carried = -2;

    // The profiles of the user file at filePath; false when it does not
    // read as one of ours.
    static bool readFile(const QString &filePath, Contents &contents);

    // Fills the model's user group from the file at filePath.
    static bool load(TzProfileStorage *storage, TzProfileUserGroup *group, const QString &filePath,
                     const QString &iconFolder);
    // Merges the file into the model and writes the result, under the file's lock.
    static bool save(TzProfileStorage *storage, TzProfileUserGroup *group, const QString &filePath);
    // Merges the file into the model without writing.
    static bool reload(TzProfileStorage *storage, TzProfileUserGroup *group, const QString &filePath);

    // Writes items to filePath as a user-defined profile file, replacing what
    // is there only when the whole new file could be written and read back.
    static bool writeProfiles(const QString &filePath, const QList<TzProfileItem *> &items);

    static QString normalizedPath(const QString &filePath);
};
