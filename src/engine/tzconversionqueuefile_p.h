#pragma once

#include "cooutput.h"
#include "tzprofile_export.h"
#include "tzprofilefields_p.h"

#include <QString>
#include <QVector>

// What a queue's file keeps of one item: enough to make its command again
// and to show what became of it.
struct TzQueuedItem {
    QString inputPath;
    QString outputPath;
    // A TzConversionQueue::State key ("Waiting", "Done", ...).
    QString state;
    QString errorString;
    bool hasOutput = false;
    COOutput output;
    // The zoom code the command was made with (the profile's, or the task's).
    int zoomMode = 1;
    int profileId = -1;
    // The profile's fields as a user profile file holds them.
    TzProfileFields::Values profile;
};

// The queue's file: a "ConversionQueue" of "Item" elements, each value in
// the attribute "value" of an element named after it, like the user's
// profile files, and saved as they are (a new file read back before it
// replaces the old one; an old file that does not read is kept aside).
// Paths and codec names are kept as their bytes, percent-encoded, so that
// any name the file system allows comes back as it was.
namespace TzConversionQueueFile {

TZPROFILE_AUTOTEST_EXPORT bool write(const QString &filePath, const QVector<TzQueuedItem> &items);
// True with no items for a missing file; false, with items untouched, for
// a file that is there but is not such a queue, or holds an item that is
// not whole.
TZPROFILE_AUTOTEST_EXPORT bool read(const QString &filePath, QVector<TzQueuedItem> *items);
// Moves the file at filePath to "<filePath>.unreadable" (".unreadable.2"
// and on when taken), never over another file; the new path, or empty.
TZPROFILE_AUTOTEST_EXPORT QString keepAside(const QString &filePath);

} // namespace TzConversionQueueFile
