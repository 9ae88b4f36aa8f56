/*
 * Keeps a randomly named working folder inside a parent folder and moves finished files from it
 * into the parent without replacing anything there. create() opens both folders, locks the new one
 * and puts a marker in it; later work goes through these descriptors, not through paths. The open
 * descriptor holds the lock for the object's life, and remove(), which the destructor also calls,
 * empties the folder and lets go of it. removeLeftovers() relies on the same protocol to clear
 * folders whose owner died: the name fits, the marker is there and the lock is free.
 */
#include "tzscratchfolder_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char MarkerName[] = ".tzprofile-owner";
const char Suffix[] = ".tmp";
const int RandomLength = 8;
// The parent's own folders and those of the engine inside them.
const int MaxDepth = 2;

QString randomLetters()
{
    // The array ends in a zero byte, which the sizeof minus 1 below keeps out of the draw.
    // bounded() excludes its upper limit, so the indexes run from 0 to 61.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString text;
    for (int i = 0; i < RandomLength; ++i)
        text += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return text;
}

// The length must fit exactly: with the prefix "job-", "job-a1B2c3D4.tmp" has 4 + 8 + 4 = 16
// characters and passes, one letter more fails.
bool isScratchName(const QString &name, const QString &prefix)
{
    if (!name.startsWith(prefix) || !name.endsWith(QLatin1String(Suffix))
        || name.size() != prefix.size() + RandomLength + int(sizeof Suffix - 1))
        return false;
    for (int i = prefix.size(); i < prefix.size() + RandomLength; ++i) {
        const QChar c = name.at(i);
        // isLetterOrNumber() accepts letters of other scripts too, which randomLetters() never
        // draws.
        if (c.unicode() >= 128 || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

// Empties a folder of ours, never following a link out of it.
void removeContents(int folderFd, int depth)
{
    // closedir() closes the descriptor it was given, so the listing gets a duplicate and folderFd
    // stays open for the caller. The duplicate shares the read position, hence the rewind.
    const int listFd = ::dup(folderFd);
    DIR *listing = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!listing) {
        if (listFd >= 0)
            ::close(listFd);
        return;
    }
    ::rewinddir(listing);
    while (const dirent *entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat status = {};
        if (::fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // Links land here as well, since the status is that of the link itself: the link is
        // removed and its target left alone.
        if (!S_ISDIR(status.st_mode)) {
            ::unlinkat(folderFd, entry->d_name, 0);
            continue;
        }
        // From a depth of 2, folders are entered two levels down. A folder deeper than that stays,
        // and so do the folders around it, because AT_REMOVEDIR takes empty ones only.
        if (depth <= 0)
            continue;
        // The entry may have changed since its status was read; O_NOFOLLOW makes the open fail if
        // it is a link by now.
        const int childFd = ::openat(folderFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (childFd < 0)
            continue;
        removeContents(childFd, depth - 1);
        ::close(childFd);
        ::unlinkat(folderFd, entry->d_name, AT_REMOVEDIR);
    }
    ::closedir(listing);
}

// A left folder of a dead owner: ours, with the marker the owner wrote
// only after it held the lock, and the lock free.
bool removeIfLeftOver(int parentFd, const QByteArray &name)
{
    const int fd = ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status = {};
    struct stat marker = {};
    // The lock is tried last, so folders that fail the other tests are never locked. Once taken,
    // it is held until fd is closed, after the folder has been emptied. A live owner's lock makes
    // the attempt fail at once, even if that owner is in this process, because flock locks belong
    // to the single open.
    const bool removable = ::fstat(fd, &status) == 0 && status.st_uid == ::geteuid()
        && ::fstatat(fd, MarkerName, &marker, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(marker.st_mode)
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (removable) {
        removeContents(fd, MaxDepth);
        ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR);
    }
    ::close(fd);
    return removable;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

TzScratchFolder::TzScratchFolder() = default;

TzScratchFolder::~TzScratchFolder()
{
    remove();
}

// Can be called again on a used object, whose previous folder is then removed first. On failure
// nothing stays open and errorString() has the reason.
bool TzScratchFolder::create(const QString &parentPath, const QString &prefix)
{
    remove();
    m_parentPath = QDir(parentPath).absolutePath();
    m_parentFd = ::open(QFile::encodeName(m_parentPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_parentFd < 0) {
        m_errorString = QCoreApplication::translate("TzConversionQueue", "cannot open the folder %1: %2")
                            .arg(QDir::toNativeSeparators(m_parentPath), systemError(errno));
        return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = prefix + randomLetters() + QLatin1String(Suffix);
        const QByteArray encoded = QFile::encodeName(name);
        if (::mkdirat(m_parentFd, encoded.constData(), 0700) != 0) {
            // Only a name that is already taken is worth another try; other errors would come back
            // with the next name too.
            if (errno == EEXIST)
                continue;
            break;
        }
        // Close-on-exec matters for the lock as well: a child that kept this descriptor would hold
        // the lock beyond its owner's death.
        m_fd = ::openat(m_parentFd, encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Set even when the open failed, so that remove() can still delete the new folder by its
        // name.
        m_name = name;
        // The marker comes after the lock, so that a folder with a marker
        // and no lock is one whose owner has gone.
        const int marker = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0
            ? ::openat(m_fd, MarkerName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)
            : -1;
        if (marker < 0)
            break;
        ::close(marker);
        return true;
    }
    // The message is built before remove(), whose system calls may overwrite errno.
    m_errorString = QCoreApplication::translate("TzConversionQueue", "cannot write into %1: %2")
                        .arg(QDir::toNativeSeparators(m_parentPath), systemError(errno));
    remove();
    return false;
}

bool TzScratchFolder::isValid() const
{
    // A create() that fails ends in remove(), which resets the descriptor, so this holds only
    // between a successful create() and the next remove().
    return m_fd >= 0;
}

QString TzScratchFolder::errorString() const
{
    return m_errorString;
}

int TzScratchFolder::fd() const
{
    // Still owned by this object: closing it elsewhere would also give up the lock.
    return m_fd;
}

QString TzScratchFolder::path() const
{
    return m_name.isEmpty() ? QString() : m_parentPath + QLatin1Char('/') + m_name;
}

QString TzScratchFolder::parentPath() const
{
    return m_parentPath;
}

// Tries three ways in turn, from one atomic step to a reserved name, and none replaces a file that
// was there before. name is relative to the scratch folder, target to the parent folder.
TzScratchFolder::MoveResult TzScratchFolder::moveOut(const QString &name, const QString &target)
{
    const QByteArray from = QFile::encodeName(name);
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(m_fd, from.constData(), m_parentFd, to.constData(), RENAME_NOREPLACE) == 0)
        return Moved;
    // File systems without the no-replace rename still refuse to link over
    // an existing name.
    if (errno == EINVAL || errno == ENOSYS) {
        // For a moment the file has both names, so an interruption between the two calls leaves it
        // complete under the new one.
        if (::linkat(m_fd, from.constData(), m_parentFd, to.constData(), 0) == 0) {
            ::unlinkat(m_fd, from.constData(), 0);
            return Moved;
        }
        // An existing target falls through to NameTaken below; any other error means that links do
        // not work here either.
        if (errno != EEXIST)
            return moveOverReservedName(from, to, target);
    }
    if (errno == EEXIST)
        return NameTaken;
    return moveFailed(target);
}

// For file systems with neither (FAT and exFAT through FUSE, some network
// mounts): the name is taken first with an exclusive create, which never
// replaces nor follows anything, and the rename then replaces only that
// empty file of ours.
TzScratchFolder::MoveResult TzScratchFolder::moveOverReservedName(const QByteArray &from, const QByteArray &to,
                                                                 const QString &target)
{
    const int reserved = ::openat(m_parentFd, to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (reserved < 0)
        return errno == EEXIST ? NameTaken : moveFailed(target);
    // Remembers which file was created, so that the cleanup after a failed rename can recognise
    // it.
    struct stat ours;
    const bool known = ::fstat(reserved, &ours) == 0;
    ::close(reserved);
    if (::renameat(m_fd, from.constData(), m_parentFd, to.constData()) == 0)
        return Moved;
    const int error = errno;
    struct stat now;
    // The placeholder is deleted only if the name still leads to the same device and inode and the
    // file is still empty; another program may have put its own file there meanwhile.
    if (known && ::fstatat(m_parentFd, to.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == ours.st_dev
        && now.st_ino == ours.st_ino && now.st_size == 0)
        ::unlinkat(m_parentFd, to.constData(), 0);
    // The cleanup may have changed errno, and moveFailed() builds its message from it.
    errno = error;
    return moveFailed(target);
}

// Reads errno, so it must be called before any other system call follows the failed one.
TzScratchFolder::MoveResult TzScratchFolder::moveFailed(const QString &target)
{
    m_errorString = QCoreApplication::translate("TzConversionQueue", "cannot write %1: %2")
                        .arg(QDir::toNativeSeparators(m_parentPath + QLatin1Char('/') + target), systemError(errno));
    return MoveFailed;
}

void TzScratchFolder::remove()
{
    // Without a descriptor but with a name, the folder was made but could not be opened. It is
    // empty then, and deleting it by name is enough.
    if (m_fd >= 0) {
        removeContents(m_fd, MaxDepth);
        // A child killed a moment ago may still have written a file: the
        // marker stays for the next run to remove what is left.
        if (::unlinkat(m_parentFd, QFile::encodeName(m_name).constData(), AT_REMOVEDIR) != 0 && errno == ENOTEMPTY) {
            // removeContents() deleted the marker with the rest, so it is written anew. There is
            // no O_EXCL, since a marker that is still there serves as well.
            const int marker = ::openat(m_fd, MarkerName, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (marker >= 0)
                ::close(marker);
        }
        ::close(m_fd);
        m_fd = -1;
    } else if (!m_name.isEmpty()) {
        ::unlinkat(m_parentFd, QFile::encodeName(m_name).constData(), AT_REMOVEDIR);
    }
    if (m_parentFd >= 0)
        ::close(m_parentFd);
    // With the descriptors at -1 and the name empty, a second call does nothing, as when the
    // destructor follows an explicit remove().
    m_parentFd = -1;
    m_name.clear();
}

int TzScratchFolder::removeLeftovers(const QString &parentPath, const QString &prefix)
{
    const int parentFd = ::open(QFile::encodeName(QDir(parentPath).absolutePath()).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return 0;
    // The names are collected first and the folders removed afterwards, because deleting entries
    // while readdir() runs can disturb the listing.
    QList<QByteArray> candidates;
    const int listingFd = ::dup(parentFd);
    DIR *listing = listingFd >= 0 ? ::fdopendir(listingFd) : nullptr;
    if (!listing && listingFd >= 0)
        ::close(listingFd);
    if (listing) {
        while (const dirent *entry = ::readdir(listing)) {
            // The name is just a first filter; removeIfLeftOver() decides by owner, marker and
            // lock.
            if (isScratchName(QFile::decodeName(entry->d_name), prefix))
                candidates.append(QByteArray(entry->d_name));
        }
        ::closedir(listing);
    }
    int removed = 0;
    for (const QByteArray &name : qAsConst(candidates))
        removed += removeIfLeftOver(parentFd, name) ? 1 : 0;
    ::close(parentFd);
    return removed;
}
