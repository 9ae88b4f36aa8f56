#pragma once

#include "tzprofile_export.h"
#include "tzprofilefields_p.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

class TzProfileItem;
class TzProfileModel;
class TzProfileUserGroup;

// Keeps a model's user-defined profiles and their file in step when more
// than one host uses the file. Both a save and a reload merge three ways:
// the file as this model last read or wrote it, the file now and the model
// now. What either side added stays; what one side deleted and the other
// left alone goes; a change on one side wins over no change on the other, and
// the model's change wins when both changed. A profile this model added under
// an id the file now uses for another profile takes a free id. Afterwards the
// model holds what the file holds.
class TZPROFILE_AUTOTEST_EXPORT TzUserFileSync
{
public:
    // One profile of a file.
    struct Entry
    {
        // As the file gives it, wide enough not to wrap.
        qint64 profileID = 0;
        quint64 digest = 0;
        TzProfileFields::Values values;
    };

    // The profiles of the user file at filePath (normalized), and the digest of its bytes.
    static bool readEntries(const QString &filePath, QVector<Entry> &entries, QByteArray *bytesDigest = nullptr);
    // Records that the model's user group was just filled from entries, read at filePath.
    static void remember(TzProfileModel *model, const QString &filePath, const QString &iconFolder,
                         const QVector<Entry> &entries, const QByteArray &bytesDigest);

    // Merges the file into the model and writes the result, under the file's lock.
    static bool save(TzProfileModel *model, TzProfileUserGroup *group, const QString &filePath);
    // Merges the file into the model without writing.
    static bool reload(TzProfileModel *model, TzProfileUserGroup *group, const QString &filePath);

    // Writes items to filePath as a user-defined profile file, replacing what
    // is there only when the whole new file could be written and read back.
    static bool writeProfiles(const QString &filePath, const QList<TzProfileItem *> &items);

private:
    static bool sync(TzProfileModel *model, TzProfileUserGroup *group, const QString &filePath, bool write);
};
