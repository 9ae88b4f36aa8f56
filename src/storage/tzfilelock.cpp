#include "tzfilelock_p.h"

#include "tzxmlfile_p.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <limits>

namespace {

constexpr int PollMs = 50;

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
