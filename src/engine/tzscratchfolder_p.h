#pragma once

#include "tzprofile_export.h"

#include <QString>

// A folder of this process's own inside another one, where ffmpeg writes
// what nobody else may reach before it is complete. It is made 0700 under a
// name that tells it apart (prefix, eight random letters, ".tmp"), holds a
// marker file and stays locked while it lives; it goes with what it holds
// when the object goes. The folder of a process that was killed before it
// could remove it is found by the next removeLeftovers() in the same parent:
// only folders of that name, of this user, with the marker and no lock on
// them are removed, nothing else.
//
// The parent is opened once, as it was named; every later step goes through
// that descriptor, so renaming or replacing the parent's path by a link
// changes nothing of where the files go.
class TZPROFILE_EXPORT TzScratchFolder
{
    Q_DISABLE_COPY(TzScratchFolder)

public:
    enum MoveResult {
        Moved,
        NameTaken,
        MoveFailed,
    };

    TzScratchFolder();
    ~TzScratchFolder();

    bool create(const QString &parentPath, const QString &prefix);
    bool isValid() const;
    // The reason create() or moveOut() failed.
    QString errorString() const;
    // Descriptor of the folder, for a child to start in.
    int fd() const;
    QString path() const;
    QString parentPath() const;

    // Gives the entry name of this folder the name target in the parent.
    // An entry of that name, a link included, is never replaced nor
    // followed: NameTaken then, and the caller tries another name.
    MoveResult moveOut(const QString &name, const QString &target);
    void remove();

    // Removes the scratch folders with this prefix that their owners left
    // behind in parentPath; the number removed.
    static int removeLeftovers(const QString &parentPath, const QString &prefix);

private:
    MoveResult moveOverReservedName(const QByteArray &from, const QByteArray &to, const QString &target);
    MoveResult moveFailed(const QString &target);

    int m_parentFd = -1;
    int m_fd = -1;
    QString m_parentPath;
    QString m_name;
    QString m_errorString;
};
