// A batch of 8 ten-second 1080p clips to 720p H.264 (the sample catalogue's
// "MP4 Video (H.264)"), 4 at a time through the queue, against the same
// ffmpeg commands run by "xargs -P 4". The goal is at most 1.03 times the
// floor's wall time.
// Usage: bench_queuebatch [catalogue]
#include "benchrun.h"

#include <TzConversionQueue>
#include <TzEngineCommand>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// With twice as many files as slots, both sides have to refill a slot when a conversion ends, so
// the ratio includes the cost of starting the next job.
const int Files = 8;
const int Jobs = 4;

} // namespace

// The scripts and jobs.txt are written once and reused, while each run times xargs first and the
// queue right after it. The exit code is 0 only when the median ratio keeps to the goal.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const QString dbPath = application.arguments().value(1, QStringLiteral(TZPROFILE_SAMPLE_CATALOGUE));
    TzProfileModel model;
    // A failed load and a missing profile both end as nullptr, so one check covers them.
    TzProfileItem *profile = model.loadProfileFromDB(dbPath, 1, QString(), QString(), QString()) ? model.profileByID(1) : nullptr;
    if (!profile) {
        out << "cannot load profile 1 of " << dbPath << Qt::endl;
        return 1;
    }
    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("clip.mp4"));
    if (!BenchRun::makeClip(clip, QStringLiteral("testsrc2=size=1920x1080:rate=25"), 10)) {
        out << "cannot make the clip" << Qt::endl;
        return 1;
    }
    QStringList inputs;
    for (int i = 0; i < Files; ++i) {
        inputs.append(folder.filePath(QStringLiteral("clip-%1.mp4").arg(i)));
        QFile::copy(clip, inputs.constLast());
    }
    // This has to come before the first shell call: it creates the xargs output folder and the
    // jobs.txt that the baseline reads.
    if (BenchRun::writeJobs(*profile, inputs, folder.filePath(QStringLiteral("xargs")), folder.path()).isEmpty())
        return 1;
    // The relative name jobs.txt resolves because BenchRun::shell runs the line inside the
    // temporary folder.
    const QString baseline = QStringLiteral("xargs -P %1 -n 1 sh < jobs.txt").arg(Jobs);

    out << Files << " clips of 10 s at 1080p to \"" << profile->name() << "\", " << Jobs << " at once\n";
    QVector<double> values;
    for (int run = 0; run < 3; ++run) {
        const qint64 floor = BenchRun::shell(baseline, folder.path());
        // The lambda runs before any file is added, so the limit holds from the first job on.
        const qint64 queued = BenchRun::convertWithQueue(*profile, inputs, folder.filePath(QStringLiteral("queue")),
                                                         [](TzConversionQueue *queue) { queue->setMaxRunning(Jobs); });
        // Either time is -1 after a failure; stopping here also keeps a zero floor out of the
        // division.
        if (floor <= 0 || queued <= 0) {
            out << "a conversion failed" << Qt::endl;
            return 1;
        }
        values.append(double(queued) / floor);
        out << "run " << run + 1 << ": xargs " << floor << " ms, queue " << queued << " ms\n";
        out.flush();
    }
    // Ratios of 1.01, 1.02 and 1.09 count as kept, because only the median, 1.02, is held against
    // 1.03.
    bool kept = false;
    out << "queue / xargs -P " << Jobs << ": " << BenchRun::ratios(values, 1.03, &kept) << '\n';
    return kept ? 0 : 1;
}
