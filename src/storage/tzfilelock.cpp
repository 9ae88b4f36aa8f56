#include "tzfilelock_p.h"

#include "tzxmlfile_p.h"

#include <QFileInfo>

#include <limits>

TzFileLock::TzFileLock(const QString &filePath)
    : m_lock(lockFilePath(filePath))
{
    const TzXmlFile::FileKind lockKind = TzXmlFile::fileKind(lockFilePath(filePath));
    m_locked = !filePath.isEmpty() && lockKind != TzXmlFile::FileKind::Other && m_lock.tryLock(timeoutFor(filePath));
}

bool TzFileLock::isLocked() const
{
    return m_locked;
}

QString TzFileLock::lockFilePath(const QString &filePath)
{
    return filePath + QStringLiteral(".lock");
}

int TzFileLock::timeoutFor(const QString &filePath)
{
    const qint64 size = QFileInfo(filePath).size();
    return int(qMin<qint64>(TimeoutMs + size / BytesPerMs, std::numeric_limits<int>::max()));
}
