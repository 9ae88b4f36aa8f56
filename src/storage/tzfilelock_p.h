#pragma once

#include "tzprofile_export.h"

#include <QLockFile>
#include <QString>

// Holds the lock of one of the user's files while it is saved, so that two
// hosts sharing the files save one after the other. Saves run on the GUI
// thread: a lock another process keeps longer than a moment fails the save
// instead of freezing the window. A lock left by a process that died is
// taken over.
class TZPROFILE_AUTOTEST_EXPORT TzFileLock
{
    Q_DISABLE_COPY(TzFileLock)

public:
    static constexpr int TimeoutMs = 1000;

    // Locks filePath (the file itself, never a link to it) through a lock
    // file next to it.
    explicit TzFileLock(const QString &filePath);

    bool isLocked() const;

    static QString lockFilePath(const QString &filePath);

private:
    QLockFile m_lock;
    bool m_locked = false;
};
