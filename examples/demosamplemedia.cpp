/*
 * Runs ffmpeg once for each sample and waits for it, so the caller is blocked until the files are
 * finished. It is all or nothing: the first failure gives an empty list, though files made before
 * it stay in the folder.
 */
#include "demosamplemedia.h"

#include <TzEngineCapabilities>
#include <TzEngineCommand>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace DemoSampleMedia {

QStringList create(const QString &folder)
{
    struct Sample {
        const char *path;
        // Null for a recording with sound only; the video input and video codec are then left out.
        const char *video;
    };
    // Long enough that a conversion is still running when it is pictured.
    const Sample samples[] = {
        {"Videos/holiday-2024.mov", "testsrc2=size=1280x720:rate=25:duration=30"},
        {"Videos/concert.mkv", "smptebars=size=1280x720:rate=25:duration=30"},
        {"Music/interview.wav", nullptr},
    };
    const QString ffmpeg = TzEngineCapabilities::defaultProgram();
    if (ffmpeg.isEmpty())
        return {};
    QStringList paths;
    for (const Sample &sample : samples) {
        const QString path = QDir(folder).filePath(QLatin1String(sample.path));
        // ffmpeg does not create missing folders itself.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // -y overwrites a file left from an earlier run, and -nostdin keeps ffmpeg from reading
        // the standard input.
        QStringList arguments = {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-y")};
        if (sample.video)
            arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i") << QLatin1String(sample.video);
        // Both inputs have to be listed before the codec options, which apply to the output file
        // that follows them.
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("sine=frequency=330:sample_rate=44100:duration=30");
        if (sample.video)
            arguments << QStringLiteral("-c:v") << QStringLiteral("mpeg4") << QStringLiteral("-q:v") << QStringLiteral("5");
        arguments << QStringLiteral("-c:a") << QStringLiteral("pcm_s16le") << TzEngineCommand::localFileUrl(path);
        QProcess process;
        process.start(ffmpeg, arguments);
        // Each file gets up to 120000 ms, two minutes. The wait also fails when ffmpeg could not
        // be started.
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            return {};
        paths << path;
    }
    return paths;
}

} // namespace DemoSampleMedia
