/*
 * Holds at most one descriptor, from a successful open until close, the next open or destruction.
 * The name is checked for a lossless encoding, then the path's type before opening and the
 * descriptor's type after it. A failed open leaves the descriptor at -1; a successful one does not
 * clear an earlier error text.
 */
#include "tzinputfile_p.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TzInputFile::TzInputFile() = default;

TzInputFile::~TzInputFile()
{
    close();
}

bool TzInputFile::open(const QString &path)
{
    close();
    const QString shown = QDir::toNativeSeparators(path);
    if (!isFaithfulName(path)) {
        m_errorString = tr("the name of %1 is not valid in the system's encoding; rename the file").arg(shown);
        return false;
    }
    // Opening some devices acts on them; what is no regular file by its
    // name is not opened at all.
    struct stat named = {};
    // A failing stat is let through, so that open below reports the system's reason.
    if (::stat(QFile::encodeName(path).constData(), &named) == 0 && !S_ISREG(named.st_mode)) {
        m_errorString = tr("%1 is not a regular file").arg(shown);
        return false;
    }
    // Without O_NONBLOCK, opening a FIFO swapped in since would wait for a
    // writer.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_fd < 0) {
        m_errorString = tr("%1 cannot be opened: %2").arg(shown, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Checks the opened file itself, since the path may have changed after the stat above.
    struct stat status = {};
    if (::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close();
        m_errorString = tr("%1 is not a regular file").arg(shown);
        return false;
    }
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    return true;
}

void TzInputFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

int TzInputFile::fd() const
{
    return m_fd;
}

QString TzInputFile::childUrl() const
{
    // "self" is the process that opens this path, so the child must hold the descriptor under the
    // same number.
    return QStringLiteral("file:/proc/self/fd/%1").arg(m_fd);
}

QString TzInputFile::errorString() const
{
    return m_errorString;
}

bool TzInputFile::isFaithfulName(const QString &path)
{
    return !path.contains(QChar(QChar::ReplacementCharacter)) && QFile::decodeName(QFile::encodeName(path)) == path;
}
