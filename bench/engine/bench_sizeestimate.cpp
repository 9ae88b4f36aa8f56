// The size estimate against what ffmpeg writes: every profile of the sample
// catalogue converts a generated ten-second 720p clip (a moving picture with
// a little grain, pink noise), and a Markdown table gives the estimate, the
// size written and how far apart they are. Fixed rates are summed up by
// their error, ranges by how many outputs fell inside.
// Usage: bench_sizeestimate [catalogue] [profile set] [pattern of the profile names to take]
#include <TzConversionQueue>
#include <TzEngineCapabilities>
#include <TzMediaProbe>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>
#include <TzSizeEstimate>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

// Encodes with ffv1 and PCM, which are lossless, so the grain and noise reach each profile's
// encoder without losses from an earlier codec. Returns false when ffmpeg cannot start, runs
// longer than five minutes or exits with an error.
bool makeClip(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                  QStringLiteral("-i"), QStringLiteral("testsrc2=size=1280x720:rate=25:duration=10,noise=alls=3:allf=t"),
                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("anoisesrc=color=pink:amplitude=0.1:sample_rate=48000:duration=10"), QStringLiteral("-ac"),
                  QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("ffv1"), QStringLiteral("-c:a"),
                  QStringLiteral("pcm_s16le"), path});
    return ffmpeg.waitForFinished(300000) && ffmpeg.exitCode() == 0;
}

// Decimal megabytes, not mebibytes: 2,500,000 bytes print as 2.50.
QString megabytes(qint64 bytes)
{
    return QString::number(bytes / 1e6, 'f', 2);
}

} // namespace

// Queues one conversion per matching profile, waits for the whole batch, and only then compares
// each estimate with the file on disk. The exit code reports setup failures only: a failed
// conversion or a poor estimate shows in the table and still ends with 0.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = application.arguments();
    const QString dbPath = arguments.value(1, QStringLiteral(TZPROFILE_SAMPLE_CATALOGUE));
    // Text that is not a number becomes set 0 here, and the load below then decides whether that
    // set exists.
    const int setID = arguments.value(2, QStringLiteral("1")).toInt();
    // Without a third argument the pattern is empty and matches every name. Otherwise it is
    // case-sensitive and may match anywhere in the name.
    const QRegularExpression wanted(arguments.value(3));

    TzProfileModel model;
    if (!model.loadProfileFromDB(dbPath, setID, QString(), QString(), QString()) || !model.groupAll()) {
        out << "cannot load profile set " << setID << " of " << dbPath << Qt::endl;
        return 1;
    }
    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("clip.mkv"));
    // Probing the clip confirms that it can be read before any profile is queued on it.
    TzMediaProbe input;
    if (!makeClip(clip) || !input.probe(clip)) {
        out << "cannot make the clip" << Qt::endl;
        return 1;
    }

    TzConversionQueue queue;
    queue.setMaxRunning(TzConversionQueue::defaultMaxRunning());
    queue.setThreadsPerJob(2);
    TzEngineCapabilities capabilities;
    TzProfileGroup *all = model.groupAll();
    QVector<int> ids;
    QStringList names;
    for (int i = 0; i < all->itemCount(); ++i) {
        const TzProfileItem *profile = all->item(i);
        // The null test has to come first, since the other two use the profile. Profiles dropped
        // here get no row in the table and no place in the totals.
        if (!profile || !wanted.match(profile->name()).hasMatch() || !capabilities.canEncode(*profile))
            continue;
        const int id = queue.addFile(*profile, nullptr, clip, folder.path());
        // Both lists grow together, so index i means the same job in ids and names; a negative id
        // enters neither.
        if (id >= 0) {
            ids.append(id);
            names.append(profile->name());
        }
    }
    // With nothing queued there may be no allFinished to end the event loop, so the loop is
    // entered only while work remains.
    if (!queue.isIdle()) {
        QObject::connect(&queue, &TzConversionQueue::allFinished, &application, &QCoreApplication::quit);
        application.exec();
    }

    out << "| Profile | Estimate (MB) | Written (MB) | Written / estimate |\n|---|---|---|---|\n";
    QVector<double> errors;
    int ranges = 0;
    int inside = 0;
    for (int i = 0; i < ids.size(); ++i) {
        const int id = ids.at(i);
        const TzSizeEstimate estimate = queue.sizeEstimate(id);
        // These rows show the queue's error text in the last column and count neither as a fixed
        // rate nor as a range.
        if (queue.state(id) != TzConversionQueue::Done || !estimate.isValid()) {
            out << "| " << names.at(i) << " | | | " << queue.errorString(id) << " |\n";
            continue;
        }
        const qint64 written = QFileInfo(queue.outputPath(id)).size();
        QString verdict;
        if (estimate.isRange()) {
            ++ranges;
            // Both ends belong to the range, so a file of exactly the low or high size counts as
            // inside.
            const bool in = written >= estimate.low() && written <= estimate.high();
            inside += in ? 1 : 0;
            // For a range of 4 to 6 MB, 3 MB written gives 0.75 of the low end and 9 MB gives 1.50
            // of the high end.
            verdict = in ? QStringLiteral("in range") : QStringLiteral("outside (%1 of the nearer end)")
                                                             .arg(double(written) / (written < estimate.low() ? estimate.low() : estimate.high()), 0, 'f', 2);
        } else {
            // An estimate that is not a range is read from high(). The table keeps the direction
            // of the miss, while the summary takes only its distance from 1: a ratio of 0.92 is
            // stored as an error of 0.08.
            const double ratio = double(written) / estimate.high();
            errors.append(qAbs(ratio - 1));
            verdict = QString::number(ratio, 'f', 3);
        }
        const QString shown = estimate.isRange() ? megabytes(estimate.low()) + QStringLiteral(" to ") + megabytes(estimate.high())
                                                 : megabytes(estimate.high());
        out << "| " << names.at(i) << " | " << shown << " | " << megabytes(written) << " | " << verdict << " |\n";
    }
    // The median and the largest error below are read by position, so they depend on this order.
    // For an even count the upper of the two middle values is taken: index 2 of 4.
    std::sort(errors.begin(), errors.end());
    if (!errors.isEmpty()) {
        const auto within = [&errors](double limit) {
            // The limits are inclusive and the counts cumulative: an error of 0.04 is counted
            // within 5%, 10% and 20%.
            return std::count_if(errors.cbegin(), errors.cend(), [limit](double e) { return e <= limit; });
        };
        out << "\nfixed rates: " << errors.size() << " profiles, median error " << QString::number(errors.at(errors.size() / 2) * 100, 'f', 1)
            << "%, largest " << QString::number(errors.constLast() * 100, 'f', 1) << "%, within 5%: " << within(0.05)
            << ", within 10%: " << within(0.10) << ", within 20%: " << within(0.20) << "\n";
    }
    out << "ranges: " << inside << " of " << ranges << " outputs inside their range\n";
    out << "total estimate: " << queue.totalSizeEstimate().toString() << "\n";
    return 0;
}
