#include "tzfilelock_p.h"

#include "tzxmlfile_p.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>

#include <limits>

namespace {

constexpr int PollMs = 50;

// A lock file gets its owner written the moment it is made; one without an
// owner this long after was left by a process killed in between.
constexpr int OwnerlessMs = 500;

bool isOwnerless(const QLockFile &lock, const QString &lockPath)
{
    qint64 pid = 0;
    QString hostName;
    QString appName;
    // Empty, not merely unreadable: another account's live lock may be one
    // this user cannot read.
    const QFileInfo info(lockPath);
    const QDateTime made = info.lastModified();
    return info.size() == 0 && !lock.getLockInfo(&pid, &hostName, &appName) && made.isValid()
        && made.msecsTo(QDateTime::currentDateTime()) > OwnerlessMs;
}

// Removes such a lock file, one host at a time, so that none removes the
// lock another host took meanwhile.
void removeOwnerless(QLockFile &lock, const QString &lockPath)
{
    QLockFile removal(lockPath + QStringLiteral(".rmlock"));
    if (removal.tryLock(0) && isOwnerless(lock, lockPath))
        lock.removeStaleLockFile();
}

} // namespace

TzFileLock::TzFileLock(const QString &filePath)
    : m_lock(lockFilePath(filePath))
{
    if (filePath.isEmpty() || TzXmlFile::fileKind(lockFilePath(filePath)) == TzXmlFile::FileKind::Other)
        return;
    const int quietSpell = quietSpellFor(filePath);
    QByteArray progress = TzXmlFile::saveProgress(filePath);
    QElapsedTimer quiet;
    quiet.start();
    while (!(m_locked = m_lock.tryLock(PollMs))) {
        if (isOwnerless(m_lock, lockFilePath(filePath)))
            removeOwnerless(m_lock, lockFilePath(filePath));
        const QByteArray now = TzXmlFile::saveProgress(filePath);
        if (now != progress) {
            progress = now;
            quiet.restart();
        } else if (quiet.hasExpired(quietSpell)) {
            return;
        }
    }
}

bool TzFileLock::isLocked() const
{
    return m_locked;
}

QString TzFileLock::lockFilePath(const QString &filePath)
{
    return filePath + QStringLiteral(".lock");
}

int TzFileLock::quietSpellFor(const QString &filePath)
{
    const qint64 size = QFileInfo(filePath).size();
    return int(qMin<qint64>(QuietMs + size / BytesPerMs, std::numeric_limits<int>::max()));
}
