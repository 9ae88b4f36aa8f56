// A batch with the queue's default settings against the fastest of the same
// ffmpeg commands run by "xargs -P N" (N = 1, 2, 4, 8, 16; N above the
// number of files runs as N = files, so it is left out), for each workload:
// 8 and 32 short 1080p clips to 720p H.264, 4 long ones, 32 MP3 encodes of
// an audio file, and one long 1080p clip, whose floor is plain ffmpeg alone.
// The clips are generated (testsrc2 and pink noise) into a temporary
// folder. Each turn times every floor and then the queue; three turns give
// min, median and max of the ratio queue / fastest floor of the same turn.
// Goals: 1.1x for the batches, 1.0x for the single file.
// Usage: bench_batchdefault [--workload N]... [catalogue]; N counts the
// workloads above from 1, and without --workload every one runs.
#include "benchrun.h"

#include <TzProfileModel>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <iterator>

namespace {

struct Workload {
    const char *name;
    int files;
    int seconds;
    bool audio;
    double goal;
};

// The short clips are 10 s (32 of them 5 s), the long ones 30 s and the
// single file 60 s, to keep a turn of every workload near three minutes;
// the audio files are 3 minutes long, a song's length.
const Workload Workloads[] = {
    {"8 short 1080p clips (10 s) to 720p H.264", 8, 10, false, 1.1},
    {"32 short 1080p clips (5 s) to 720p H.264", 32, 5, false, 1.1},
    {"4 long 1080p clips (30 s) to 720p H.264", 4, 30, false, 1.1},
    {"32 MP3 encodes (180 s of audio each)", 32, 180, true, 1.1},
    {"1 long 1080p clip (60 s) to 720p H.264", 1, 60, false, 1.0},
};
const int Floors[] = {1, 2, 4, 8, 16};
const int Turns = 3;
const int VideoProfile = 1;
const int AudioProfile = 38;

bool makeAudio(const QString &path, int seconds)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                  QStringLiteral("-i"), QStringLiteral("anoisesrc=color=pink:sample_rate=44100:duration=%1").arg(seconds),
                  QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-c:a"), QStringLiteral("flac"), path});
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitCode() == 0;
}

QStringList makeInputs(const Workload &workload, const QString &folder)
{
    const QString suffix = workload.audio ? QStringLiteral("flac") : QStringLiteral("mp4");
    const QString source = QDir(folder).filePath(QStringLiteral("source.") + suffix);
    const bool made = workload.audio ? makeAudio(source, workload.seconds)
                                     : BenchRun::makeClip(source, QStringLiteral("testsrc2=size=1920x1080:rate=25"),
                                                          workload.seconds);
    if (!made)
        return {};
    QStringList inputs;
    for (int i = 0; i < workload.files; ++i) {
        const QString input = QDir(folder).filePath(QStringLiteral("input-%1.%2").arg(i).arg(suffix));
        if (!QFile::copy(source, input))
            return {};
        inputs.append(input);
    }
    return inputs;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QCommandLineParser parser;
    const QCommandLineOption workloadOption(QStringLiteral("workload"), QStringLiteral("Runs workload N only (repeatable)."),
                                            QStringLiteral("N"));
    parser.addOption(workloadOption);
    parser.addPositionalArgument(QStringLiteral("catalogue"), QStringLiteral("The catalogue database."));
    parser.process(application);
    QVector<int> chosen;
    for (const QString &value : parser.values(workloadOption)) {
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok || n < 1 || n > int(std::size(Workloads))) {
            out << "no workload " << value << Qt::endl;
            return 1;
        }
        chosen.append(n - 1);
    }
    const QString dbPath = parser.positionalArguments().value(0, QStringLiteral(TZPROFILE_SAMPLE_CATALOGUE));
    TzProfileModel model;
    if (!model.loadProfileFromDB(dbPath, 1, QString(), QString(), QString())) {
        out << "cannot load " << dbPath << Qt::endl;
        return 1;
    }
    // "MP4 Video (H.264)" and "MP3 Audio" of the sample catalogue.
    const TzProfileItem *video = model.profileByID(VideoProfile);
    const TzProfileItem *audio = model.profileByID(AudioProfile);
    if (!video || !audio || audio->audioCodecName != QLatin1String("libmp3lame")) {
        out << "the catalogue has no profile " << VideoProfile << " or no MP3 profile " << AudioProfile << Qt::endl;
        return 1;
    }

    bool allKept = true;
    for (int w = 0; w < int(std::size(Workloads)); ++w) {
        if (!chosen.isEmpty() && !chosen.contains(w))
            continue;
        const Workload &workload = Workloads[w];
        const TzProfileItem &profile = workload.audio ? *audio : *video;
        QTemporaryDir folder;
        const QStringList inputs = makeInputs(workload, folder.path());
        const QString jobs = BenchRun::writeJobs(profile, inputs, folder.filePath(QStringLiteral("xargs")), folder.path());
        if (inputs.isEmpty() || jobs.isEmpty()) {
            out << "cannot make the inputs of " << workload.name << Qt::endl;
            return 1;
        }
        out << workload.name << ", \"" << profile.name() << "\"\n";
        QVector<double> values;
        for (int turn = 0; turn < Turns; ++turn) {
            QStringList times;
            qint64 fastest = -1;
            int fastestN = 0;
            for (int n : Floors) {
                if (n > workload.files)
                    break;
                const qint64 floor = BenchRun::shell(QStringLiteral("xargs -P %1 -n 1 sh < jobs.txt").arg(n), folder.path());
                if (floor <= 0) {
                    out << "a floor's conversion failed" << Qt::endl;
                    return 1;
                }
                times << QStringLiteral("P%1 %2").arg(n).arg(floor);
                if (fastest < 0 || floor < fastest) {
                    fastest = floor;
                    fastestN = n;
                }
            }
            const qint64 queued = BenchRun::convertWithQueue(profile, inputs, folder.filePath(QStringLiteral("queue")),
                                                             [](TzConversionQueue *) {});
            if (queued <= 0) {
                out << "a queued conversion failed" << Qt::endl;
                return 1;
            }
            values.append(double(queued) / fastest);
            out << "  turn " << turn + 1 << ": xargs " << times.join(QLatin1String(", ")) << " ms; queue " << queued
                << " ms; " << QString::number(values.constLast(), 'f', 3) << "x of P" << fastestN << '\n';
            out.flush();
        }
        bool kept = false;
        out << "  queue / fastest floor: " << BenchRun::ratios(values, workload.goal, &kept) << '\n';
        out.flush();
        allKept = allKept && kept;
    }
    return allKept ? 0 : 1;
}
