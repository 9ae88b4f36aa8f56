// Adding 1,000 files to the queue probes them several at once (one ffprobe
// per core) without holding up the thread the queue lives on. The floor is
// "xargs -P N ffprobe" with the same arguments over the same files; the
// goal is at most 1.2 times its wall time. Also printed: the longest the
// event loop went without answering while the probes ran (goal 50 ms).
// Usage: bench_queueprobe [files]
#include "benchrun.h"

#include <TzConversionQueue>
#include <TzMediaProbe>
#include <TzProfileItem>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

namespace {

struct Turn {
    qint64 elapsed = 0;
    qint64 adding = 0;
    qint64 longestGap = 0;
};

Turn probeWithQueue(const QStringList &files, const QString &outputFolder)
{
    TzProfileItem profile;
    profile.formatName = QStringLiteral("wav");
    profile.formatExt = QStringLiteral("wav");
    profile.audioFormat = 1;
    profile.audioCodecName = QStringLiteral("pcm_s16le");
    TzConversionQueue queue;
    queue.setRunning(false);
    Turn turn;
    QElapsedTimer gap;
    QTimer heartbeat;
    heartbeat.setInterval(5);
    QObject::connect(&heartbeat, &QTimer::timeout, [&]() { turn.longestGap = qMax(turn.longestGap, gap.restart()); });
    QEventLoop loop;
    QObject::connect(&queue, &TzConversionQueue::overallProgressChanged, &loop, [&]() {
        if (queue.count(TzConversionQueue::Waiting) == files.size())
            loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    gap.start();
    heartbeat.start();
    for (const QString &file : files)
        queue.addFile(profile, nullptr, file, outputFolder);
    turn.adding = clock.elapsed();
    gap.restart();
    loop.exec();
    turn.elapsed = clock.elapsed();
    return turn;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const int count = application.arguments().value(1, QStringLiteral("1000")).toInt();
    const int parallel = qMax(1, QThread::idealThreadCount());
    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("clip.mp4"));
    if (!BenchRun::makeClip(clip, QStringLiteral("testsrc=size=320x240:rate=25"), 2)) {
        out << "cannot make the clip" << Qt::endl;
        return 1;
    }
    QStringList files;
    QFile list(folder.filePath(QStringLiteral("files.txt")));
    if (!list.open(QIODevice::WriteOnly))
        return 1;
    for (int i = 0; i < count; ++i) {
        const QString file = folder.filePath(QStringLiteral("clip-%1.mp4").arg(i, 4, 10, QLatin1Char('0')));
        QFile::copy(clip, file);
        files.append(file);
        list.write(QFile::encodeName(file) + '\n');
    }
    list.close();
    QDir().mkpath(folder.filePath(QStringLiteral("out")));
    // The queue's own arguments, with the path where xargs puts it.
    QStringList arguments = TzMediaProbe::arguments(QStringLiteral("/x"));
    arguments.last() = QStringLiteral("file:{}");
    const QString baseline = QStringLiteral("xargs -P %1 -I{} ffprobe %2 < files.txt > /dev/null")
                                 .arg(parallel)
                                 .arg(arguments.join(QLatin1Char(' ')));

    out << count << " files, " << parallel << " probes at once\n";
    QVector<double> values;
    qint64 longestGap = 0;
    for (int run = 0; run < 3; ++run) {
        const qint64 floor = BenchRun::shell(baseline, folder.path());
        const Turn turn = probeWithQueue(files, folder.filePath(QStringLiteral("out")));
        if (floor <= 0)
            return 1;
        values.append(double(turn.elapsed) / floor);
        longestGap = qMax(longestGap, turn.longestGap);
        out << "run " << run + 1 << ": xargs " << floor << " ms, queue " << turn.elapsed << " ms (adding "
            << turn.adding << " ms), longest unanswered while probing " << turn.longestGap << " ms\n";
        out.flush();
    }
    bool kept = false;
    out << "queue / xargs -P " << parallel << ": " << BenchRun::ratios(values, 1.2, &kept) << '\n';
    out << "longest unanswered while probing: " << longestGap << " ms (goal 50 ms: " << (longestGap <= 50 ? "kept" : "MISSED") << ")\n";
    return kept && longestGap <= 50 ? 0 : 1;
}
