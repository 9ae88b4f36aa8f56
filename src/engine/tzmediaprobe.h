#pragma once

#include "tzprofile_export.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class QObject;
class TzInputFile;
class TzProcess;

// What ffprobe tells of a media file: its streams, size, rates and duration.
class TZPROFILE_EXPORT TzMediaProbe
{
    Q_DECLARE_TR_FUNCTIONS(TzMediaProbe)

public:
    TzMediaProbe();

    // Runs ffprobe on filePath and waits for it, 30 seconds at most. False,
    // with errorString telling why, when the file is missing or no regular
    // file, ffprobe is missing, cannot start or takes too long, or the file
    // holds no audio or video stream ffprobe can read.
    bool probe(const QString &filePath, const QString &ffprobeProgram = QString());

    // The same without waiting, for a thread that must keep responding:
    // done is called later on context's thread with the answer, and not at
    // all once context is gone.
    static void probeAsync(const QString &filePath, QObject *context, std::function<void(const TzMediaProbe &)> done,
                           const QString &ffprobeProgram = QString());

    // Reads the JSON that the arguments() run of ffprobe prints.
    bool read(const QByteArray &json);

    static QStringList arguments(const QString &filePath);
    // ffprobe on the PATH, or empty.
    static QString defaultProgram();

    bool hasVideo() const { return m_hasVideo; }
    bool hasAudio() const { return m_hasAudio; }
    // In seconds; 0 when unknown.
    double duration() const { return m_duration; }
    // The first audio stream's own length in seconds, which may end before
    // the file's; 0 when the file does not say.
    double audioDuration() const { return m_audioDuration; }
    QString formatName() const { return m_formatName; }
    QString videoCodec() const { return m_videoCodec; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // As ffprobe gives it, "30000/1001".
    QString frameRate() const { return m_frameRate; }
    QString pixelFormat() const { return m_pixelFormat; }
    QString audioCodec() const { return m_audioCodec; }
    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    QString errorString() const { return m_errorString; }

private:
    bool prepare(const QString &filePath, const QString &program, TzInputFile *input);
    bool take(const QString &filePath, TzProcess *process);

    bool m_hasVideo = false;
    bool m_hasAudio = false;
    double m_duration = 0;
    double m_audioDuration = 0;
    QString m_formatName;
    QString m_videoCodec;
    int m_width = 0;
    int m_height = 0;
    QString m_frameRate;
    QString m_pixelFormat;
    QString m_audioCodec;
    int m_sampleRate = 0;
    int m_channels = 0;
    QString m_errorString;
};
