/*
 * Tries for the lock once, in the constructor, and remembers the outcome.
 */
#include "tzfilelock_p.h"

TzFileLock::TzFileLock(const QString &filePath)
    : m_lock(lockFilePath(filePath))
{
    // An empty path would otherwise lock a bare ".lock".
    m_locked = !filePath.isEmpty() && m_lock.tryLock(TimeoutMs);
}

bool TzFileLock::isLocked() const
{
    return m_locked;
}

QString TzFileLock::lockFilePath(const QString &filePath)
{
    return filePath + QStringLiteral(".lock");
}
