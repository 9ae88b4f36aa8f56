#pragma once

#include <TzConversionQueue>
#include <TzProfileItem>

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Media made on the spot with ffmpeg's own test sources, and a queue run to
// its end.
namespace EngineFixture {

inline QString ffmpeg()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

// A clip of the given length: a 320x240 test picture at 25 fps with a stereo
// 48 kHz tone, or the tone alone.
inline bool makeClip(const QString &path, int seconds, bool withVideo = true)
{
    QStringList arguments = {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-v"),
                             QStringLiteral("error"), QStringLiteral("-y")};
    if (withVideo)
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("testsrc=size=320x240:rate=25:duration=%1").arg(seconds);
    arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
              << QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds)
              << QStringLiteral("-ac") << QStringLiteral("2");
    if (withVideo)
        arguments << QStringLiteral("-c:v") << QStringLiteral("mpeg4");
    arguments << QStringLiteral("-c:a") << QStringLiteral("pcm_s16le") << QStringLiteral("-f")
              << QStringLiteral("matroska") << path;
    QProcess process;
    process.start(ffmpeg(), arguments);
    return process.waitForFinished(120000) && process.exitCode() == 0;
}

struct Settings {
    const char *format;
    const char *extension;
    int audioOnly;
    const char *videoCodec;
    int width;
    int height;
    int frameRate;
    const char *audioCodec;
    int sampleRate;
    int channels;
    int audioBitRate;
};

inline void apply(TzProfileItem &profile, const Settings &s)
{
    profile.formatName = QLatin1String(s.format);
    profile.formatExt = QLatin1String(s.extension);
    profile.audioFormat = s.audioOnly;
    profile.videoCodecName = QLatin1String(s.videoCodec);
    profile.width = s.width;
    profile.height = s.height;
    profile.frameRate = s.frameRate;
    profile.keepOriFrameRate = s.frameRate == 0 ? 1 : 0;
    profile.videoBitRate = s.audioOnly ? 0 : 800;
    profile.audioCodecName = QLatin1String(s.audioCodec);
    profile.sampleRate = s.sampleRate;
    profile.channel = s.channels;
    profile.audioBitRate = s.audioBitRate;
}

// Runs the event loop until the queue has nothing left to do.
inline bool waitUntilIdle(TzConversionQueue &queue)
{
    if (queue.isIdle())
        return true;
    QSignalSpy finished(&queue, &TzConversionQueue::allFinished);
    return finished.wait(240000);
}

} // namespace EngineFixture
