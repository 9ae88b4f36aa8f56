#pragma once

#include "tzprofile_export.h"

#include <QCoreApplication>
#include <QString>

// An input file opened by us, once, as the user named it, and handed to
// ffmpeg and ffprobe by descriptor: a file swapped in under the same name
// later (a FIFO that would block them, a link elsewhere) is never read.
// Only regular files are opened; FIFOs, devices and folders are refused.
class TZPROFILE_AUTOTEST_EXPORT TzInputFile
{
    Q_DECLARE_TR_FUNCTIONS(TzConversionQueue)
    Q_DISABLE_COPY(TzInputFile)

public:
    TzInputFile();
    ~TzInputFile();

    bool open(const QString &path);
    void close();
    // Closed on exec unless a child is told to keep it.
    int fd() const;
    // The file as a child that kept the descriptor names it.
    QString childUrl() const;
    QString errorString() const;

    // Text that stands for a file name whose bytes the system's encoding
    // does not give back (a lossy decode): such a name would reach another
    // file than the one the user named.
    static bool isFaithfulName(const QString &path);

private:
    int m_fd = -1;
    QString m_errorString;
};
