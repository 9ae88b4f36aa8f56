#pragma once

#include "tzprofile_export.h"

#include <QLockFile>
#include <QString>

// Holds the lock of one of the user's files while it is saved, so that two
// hosts sharing the files save one after the other. Saves run on the GUI
// thread: the wait for another host's save lasts while that save makes
// progress (its temporary file grows, or the file is replaced), and gives up
// after a quiet spell that grows with the file, instead of freezing the
// window behind a host that hangs. A lock left by a process that died is
// taken over.
class TZPROFILE_AUTOTEST_EXPORT TzFileLock
{
    Q_DISABLE_COPY(TzFileLock)

public:
    // The quiet spell for a small file; a large one adds what reading its
    // bytes takes a slow machine.
    static constexpr int QuietMs = 1000;
    static constexpr qint64 BytesPerMs = 16 * 1024;

    // Locks filePath (the file itself, never a link to it) through a lock
    // file next to it. Something other than a regular file in the lock
    // file's place is never opened: the lock is not taken.
    explicit TzFileLock(const QString &filePath);

    bool isLocked() const;

    static QString lockFilePath(const QString &filePath);
    // How long a save of filePath waits for another one that shows no progress.
    static int quietSpellFor(const QString &filePath);

private:
    QLockFile m_lock;
    bool m_locked = false;
};
