#include "enginefixture.h"
#include "filesizelimit.h"
#include "tzconversionqueuefile_p.h"

#include <CIInput>
#include <TzMediaProbe>
#include <TzSizeEstimate>

#include <QCoreApplication>
#include <QDir>
#include <QMetaEnum>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace EngineFixture;

namespace {

// The child that a test kills: it runs the queue kept in the file the
// environment names, first adding the input when the file is new.
const char ChildFileVariable[] = "TZPROFILE_TEST_QUEUE_FILE";
const char ChildInputVariable[] = "TZPROFILE_TEST_QUEUE_INPUT";

const Settings SlowVideo = {"matroska", "mkv", 0, "libx264", 1920, 1080, 25, "aac", 48000, 2, 128000};
const Settings QuickAudio = {"wav", "wav", 1, "", 0, 0, 0, "pcm_s16le", 8000, 1, 0};
const Settings OtherAudio = {"flac", "flac", 1, "", 0, 0, 0, "flac", 16000, 2, 0};

int runChild(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString input = environment.value(QLatin1String(ChildInputVariable));
    TzConversionQueue queue;
    queue.setThreadsPerJob(1);
    if (!queue.setFileName(environment.value(QLatin1String(ChildFileVariable))))
        return 2;
    if (queue.jobCount() == 0) {
        TzProfileItem profile;
        apply(profile, SlowVideo);
        if (queue.addFile(profile, nullptr, input, QFileInfo(input).absolutePath()) < 0)
            return 3;
    }
    return application.exec();
}

QString stateName(TzConversionQueue::State state)
{
    return QLatin1String(QMetaEnum::fromType<TzConversionQueue::State>().valueToKey(state));
}

// An ffprobe that takes its time before it answers.
QString slowFfprobe(const QString &folder)
{
    const QString path = folder + QStringLiteral("/slow-ffprobe");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write("#!/bin/sh\nsleep 20\nexec ffprobe \"$@\"\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Ten seconds that encoders have to work for, as they would for camera
// footage and music: a moving picture with a little grain, pink noise.
bool makeBusyClip(const QString &path)
{
    QProcess process;
    process.start(ffmpeg(), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                             QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("testsrc2=size=640x360:rate=25:duration=10,noise=alls=3:allf=t"),
                             QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("anoisesrc=color=pink:amplitude=0.1:sample_rate=48000:duration=10"),
                             QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("ffv1"),
                             QStringLiteral("-c:a"), QStringLiteral("pcm_s16le"), path});
    return process.waitForFinished(120000) && process.exitCode() == 0;
}

// A profile of the given encoders and rates, stereo at 48 kHz.
void describeProfile(TzProfileItem *profile, const QString &format, const QString &extension, const QString &videoCodec,
                     int videoBitRate, const QString &audioCodec, int audioBitRate)
{
    profile->formatName = format;
    profile->formatExt = extension;
    profile->audioFormat = videoCodec.isEmpty() ? 1 : 0;
    profile->videoCodecName = videoCodec;
    profile->videoBitRate = videoBitRate;
    profile->audioCodecName = audioCodec;
    profile->sampleRate = 48000;
    profile->channel = 2;
    profile->audioBitRate = audioBitRate;
}

} // namespace

class tst_ConversionItems : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_shortClip;
    QString m_longClip;

    // The busy clip, made once for the run; empty when it cannot be made.
    QString busyClip() const
    {
        const QString clip = m_folder.filePath(QStringLiteral("busy.mkv"));
        return QFileInfo::exists(clip) || makeBusyClip(clip) ? clip : QString();
    }

    QStringList leftovers(const QString &folder) const
    {
        return QDir(folder).entryList({QStringLiteral(".tzprofile-*")}, QDir::AllEntries | QDir::Hidden);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (ffmpeg().isEmpty() || TzMediaProbe::defaultProgram().isEmpty())
            QFAIL("ffmpeg and ffprobe are needed (scripts/install-deps.sh installs them)");
        m_shortClip = m_folder.filePath(QStringLiteral("short.mkv"));
        m_longClip = m_folder.filePath(QStringLiteral("long.mkv"));
        QVERIFY(makeClip(m_shortClip, 2));
        QVERIFY(makeClip(m_longClip, 40));
    }

    // Each row drives one item and lists the states it went through, and
    // whether its probe answered (once at most: a retry asks no new one).
    void itemLife_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("states");
        QTest::addColumn<bool>("probed");
        QTest::newRow("done, and not run again") << "done" << "Probing Waiting Running Done" << true;
        QTest::newRow("cancel while probing") << "cancel probing" << "Probing Cancelled" << false;
        QTest::newRow("cancel while running") << "cancel running" << "Probing Waiting Running Cancelled" << true;
        QTest::newRow("retry after failure") << "retry" << "Probing Waiting Running Failed Waiting Running Done" << true;
        QTest::newRow("remove while waiting") << "remove" << "Probing Waiting" << true;
        QTest::newRow("remove while running") << "remove running" << "Probing Waiting Running Cancelled" << true;
    }

    void itemLife()
    {
        QFETCH(QString, action);
        QFETCH(QString, states);
        QFETCH(bool, probed);
        QTemporaryDir out;
        TzConversionQueue queue;
        const bool slowVideo = action.endsWith(QLatin1String("running"));
        if (action == QLatin1String("cancel probing"))
            queue.setPrograms(QString(), slowFfprobe(m_folder.path()));
        if (action == QLatin1String("retry"))
            queue.setPrograms(out.filePath(QStringLiteral("no-ffmpeg")), QString());
        if (action == QLatin1String("remove"))
            queue.setRunning(false);
        TzProfileItem profile;
        apply(profile, slowVideo ? SlowVideo : QuickAudio);
        const QString input = slowVideo ? m_longClip : m_shortClip;

        QStringList seen;
        connect(&queue, &QAbstractItemModel::dataChanged, this, [&](const QModelIndex &index) {
            const QString name = stateName(index.data(TzConversionQueue::StateRole).value<TzConversionQueue::State>());
            if (seen.isEmpty() || seen.constLast() != name)
                seen.append(name);
        });
        QSignalSpy started(&queue, &TzConversionQueue::jobStarted);
        QSignalSpy progress(&queue, &TzConversionQueue::jobProgress);
        // What the probe found is the queue's to give once it has answered.
        QList<int> answered;
        connect(&queue, &TzConversionQueue::jobProbed, this, [&](int probedId) {
            answered << probedId;
            QCOMPARE(queue.state(probedId), TzConversionQueue::Waiting);
            QVERIFY(queue.probe(probedId).hasAudio());
            QCOMPARE(queue.probe(probedId).duration(), queue.duration(probedId));
        });
        seen.append(QStringLiteral("Probing"));
        const int id = queue.addFile(profile, nullptr, input, out.path());
        QVERIFY(id >= 0);
        QCOMPARE(queue.rowOf(id), 0);
        QVERIFY(!queue.probe(id).hasAudio());

        if (action == QLatin1String("cancel probing")) {
            queue.cancel(id);
        } else if (action == QLatin1String("cancel running")) {
            QVERIFY(progress.wait(120000));
            queue.cancel(id);
        } else if (action == QLatin1String("remove running")) {
            QVERIFY(progress.wait(120000));
            QVERIFY(queue.remove(id));
            QTRY_VERIFY(!queue.contains(id));
        } else if (action == QLatin1String("remove")) {
            QTRY_COMPARE(queue.state(id), TzConversionQueue::Waiting);
            QVERIFY(queue.remove(id));
            QVERIFY(!queue.contains(id));
            QCOMPARE(queue.rowCount(), 0);
        } else if (action == QLatin1String("retry")) {
            QVERIFY(waitUntilIdle(queue));
            QCOMPARE(queue.state(id), TzConversionQueue::Failed);
            queue.setPrograms(QString(), QString());
            QVERIFY(queue.retry(id));
        }
        QVERIFY(waitUntilIdle(queue));
        QCOMPARE(seen.join(QLatin1Char(' ')), states);
        QCOMPARE(answered, probed ? QList<int>{id} : QList<int>());
        // A removed item's answer went with it.
        QCOMPARE(queue.probe(id).hasAudio(), probed && queue.contains(id));

        const bool done = states.endsWith(QLatin1String("Done"));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), done ? 1 : 0);
        QVERIFY(leftovers(out.path()).isEmpty());
        if (done) {
            // Starting again runs what waits, and a finished item does not.
            const int runs = started.count();
            queue.setRunning(false);
            queue.start();
            QTest::qWait(100);
            QCOMPARE(started.count(), runs);
            QCOMPARE(queue.state(id), TzConversionQueue::Done);
        }
    }

    // A short and a long input: the long one is most of the work, and the
    // overall figure says how each ended.
    void progressIsWeightedByLength_data()
    {
        QTest::addColumn<bool>("cancelLong");
        QTest::addColumn<QString>("summary");
        QTest::newRow("both done") << false << "2 done";
        QTest::newRow("long one cancelled") << true << "1 done, 1 cancelled";
    }

    void progressIsWeightedByLength()
    {
        QFETCH(bool, cancelLong);
        QFETCH(QString, summary);
        QTemporaryDir out;
        TzConversionQueue queue;
        queue.setMaxRunning(2);
        queue.setRunning(false);
        TzProfileItem slow;
        apply(slow, SlowVideo);
        TzProfileItem quick;
        apply(quick, QuickAudio);
        const int longId = queue.addFile(slow, nullptr, m_longClip, out.path());
        const int shortId = queue.addFile(quick, nullptr, m_shortClip, out.path());
        QTRY_COMPARE(queue.count(TzConversionQueue::Waiting), 2);
        QVERIFY(qAbs(queue.duration(longId) - 40) < 0.5);
        QVERIFY(qAbs(queue.duration(shortId) - 2) < 0.5);

        double overallAtShortEnd = -1;
        double speedSeen = 0;
        double timeLeftSeen = -1;
        connect(&queue, &TzConversionQueue::jobFinished, this, [&](int id) {
            if (id == shortId)
                overallAtShortEnd = queue.overallProgress();
        });
        connect(&queue, &TzConversionQueue::jobProgress, this, [&](int id) {
            if (id != longId || queue.timeLeft(longId) < 0)
                return;
            speedSeen = queue.speed(longId);
            if (timeLeftSeen < 0)
                timeLeftSeen = queue.overallTimeLeft();
            if (cancelLong && queue.progress(longId) > 0.1)
                queue.cancel(longId);
        });
        QSignalSpy ended(&queue, &TzConversionQueue::allFinished);
        queue.start();
        QVERIFY(ended.wait(240000));

        // Half the files are done by then, far less than half the work.
        QVERIFY2(overallAtShortEnd > 0 && overallAtShortEnd < 0.5, qPrintable(QString::number(overallAtShortEnd)));
        QVERIFY(speedSeen > 0);
        QVERIFY(timeLeftSeen > 0);
        QCOMPARE(queue.summary(), summary);
        QCOMPARE(ended.constFirst(), (QList<QVariant>{cancelLong ? 1 : 2, 0, cancelLong ? 1 : 0}));
        QCOMPARE(queue.overallTimeLeft(), 0.0);
    }

    // The queue's file, written by a child that is killed mid-conversion:
    // the next start finds the item waiting, nothing half written, and
    // converts it once.
    void survivesAKill()
    {
        QTemporaryDir out;
        const QString input = out.filePath(QStringLiteral("clip.mkv"));
        QVERIFY(QFile::copy(m_longClip, input));
        const QString file = out.filePath(QStringLiteral("queue.xml"));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(ChildFileVariable), file);
        environment.insert(QLatin1String(ChildInputVariable), input);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForStarted());
        auto savedState = [&file]() {
            QVector<TzQueuedItem> items;
            return TzConversionQueueFile::read(file, &items) && items.size() == 1 ? items.constFirst().state : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(savedState(), QStringLiteral("Running"), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!leftovers(out.path()).isEmpty(), 60000);
        // While the child keeps the file, no other queue takes it.
        {
            TzConversionQueue other;
            QVERIFY(!other.setFileName(file));
            QVERIFY2(other.fileErrorString().contains(QLatin1String("in use")), qPrintable(other.fileErrorString()));
            QCOMPARE(savedState(), QStringLiteral("Running"));
        }
        QTest::qWait(1000);
        child.kill();
        QVERIFY(child.waitForFinished());

        TzConversionQueue queue;
        queue.setRunning(false);
        QVERIFY(queue.setFileName(file));
        QCOMPARE(queue.jobCount(), 1);
        const int id = queue.idAt(0);
        QCOMPARE(queue.state(id), TzConversionQueue::Probing);
        QCOMPARE(queue.inputPath(id), input);
        QVERIFY(leftovers(out.path()).isEmpty());
        QVERIFY(!QFileInfo::exists(queue.outputPath(id)));
        queue.setDraftEncoding(true);
        queue.setMaxRunning(4);
        queue.start();
        QVERIFY(waitUntilIdle(queue));
        QVERIFY2(queue.state(id) == TzConversionQueue::Done, qPrintable(queue.errorString(id)));
        QCOMPARE(QFileInfo(queue.outputPath(id)).fileName(), QStringLiteral("clip (2).mkv"));
        QTRY_COMPARE(savedState(), QStringLiteral("Done"));
    }

    // Every state, any bytes in a name and the task's output settings come
    // back as they were saved.
    void savedItemsComeBack()
    {
        QTemporaryDir out;
        const QString input = out.filePath(QString::fromUtf8("100% \xc3\xa9t\xc3\xa9 <&\"'>.mkv"));
        QVERIFY(QFile::copy(m_shortClip, input));
        const QString file = out.filePath(QStringLiteral("queue.xml"));
        TzProfileItem profile;
        apply(profile, QuickAudio);
        profile.setNativeName(QStringLiteral("Quick & small"));
        profile.setProfileID(4711);
        COOutput output;
        qstrcpy(output.outAudioCodec, "pcm_s16le");
        output.outSampleRate = 16000;
        output.outChannels = 2;
        QVector<int> ids;
        QList<QStringList> commands;
        {
            TzConversionQueue queue;
            QVERIFY(queue.setFileName(file));
            ids << queue.addFile(profile, nullptr, input, out.path()) << queue.addFile(profile, &output, input, out.path());
            QVERIFY(waitUntilIdle(queue));
            queue.setRunning(false);
            ids << queue.addFile(profile, nullptr, input, out.path());
            ids << queue.addFile(profile, nullptr, input, out.path());
            queue.cancel(ids.at(3));
            QVERIFY(queue.move(ids.at(3), 0));
            QTRY_COMPARE(queue.state(ids.at(2)), TzConversionQueue::Waiting);
            for (int row = 0; row < queue.rowCount(); ++row)
                commands.append(queue.arguments(queue.idAt(row)));
        }
        TzConversionQueue restored;
        restored.setRunning(false);
        QVERIFY(restored.setFileName(file));
        QCOMPARE(restored.jobCount(), 4);
        const QStringList expected = {QStringLiteral("Cancelled"), QStringLiteral("Done"), QStringLiteral("Done"),
                                      QStringLiteral("Probing")};
        for (int row = 0; row < 4; ++row) {
            const int id = restored.idAt(row);
            QCOMPARE(stateName(restored.state(id)), expected.at(row));
            QCOMPARE(restored.inputPath(id), input);
            QCOMPARE(restored.profileId(id), 4711);
            QCOMPARE(restored.profileName(id), QStringLiteral("Quick & small"));
            QCOMPARE(restored.arguments(id), commands.at(row));
        }
        QVERIFY(restored.arguments(restored.idAt(2)).contains(QStringLiteral("16000")));
        QVERIFY(!restored.arguments(restored.idAt(1)).contains(QStringLiteral("16000")));
        QCOMPARE(QFileInfo(restored.outputPath(restored.idAt(1))).fileName(), QFileInfo(input).completeBaseName() + QStringLiteral(".wav"));
    }

    // Other settings for an item that waits or has ended: a new command and
    // output name, kept in the file; a running item keeps its own.
    void settingsChangeMakesTheCommandAgain()
    {
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("queue->xml"));
        TzProfileItem quick;
        apply(quick, QuickAudio);
        TzProfileItem other;
        apply(other, OtherAudio);
        other.setProfileID(42);
        CIInput task;
        task.inZoomMode = 4;
        auto queue = std::make_unique<TzConversionQueue>();
        QVERIFY(queue->setFileName(file));
        const int done = queue->addFile(quick, nullptr, m_shortClip, out.path());
        QVERIFY(waitUntilIdle(*queue));
        QCOMPARE(queue->state(done), TzConversionQueue::Done);
        const QString made = queue->outputPath(done);
        queue->setRunning(false);
        const int waiting = queue->addFile(quick, nullptr, m_shortClip, out.path());
        QTRY_COMPARE(queue->state(waiting), TzConversionQueue::Waiting);

        QString error;
        other.formatExt = QStringLiteral("fl/ac");
        QVERIFY(!queue->setSettings(waiting, other, &task, nullptr, out.path(), &error));
        QVERIFY2(error.contains(QLatin1String("fl/ac")), qPrintable(error));
        QCOMPARE(QFileInfo(queue->outputPath(waiting)).suffix(), QStringLiteral("wav"));
        other.formatExt = QStringLiteral("flac");
        for (int id : {waiting, done})
            QVERIFY(queue->setSettings(id, other, &task, nullptr, out.path()));
        QCOMPARE(queue->state(done), TzConversionQueue::Probing);
        QTRY_VERIFY(queue->sizeEstimate(waiting).isValid() && queue->sizeEstimate(done).isValid());
        QCOMPARE(queue->state(done), TzConversionQueue::Waiting);
        QVERIFY(QFile::exists(made));
        QCOMPARE(QFileInfo(queue->outputPath(waiting)).fileName(), QStringLiteral("short.flac"));
        QCOMPARE(QFileInfo(queue->outputPath(done)).fileName(), QStringLiteral("short (2).flac"));
        QVERIFY(queue->arguments(done).contains(QStringLiteral("16000")));
        QCOMPARE(queue->profileId(done), 42);
        QCOMPARE(queue->zoomMode(done), 4);
        const QStringList changed = queue->arguments(done);
        queue.reset();

        TzConversionQueue restored;
        restored.setRunning(false);
        QVERIFY(restored.setFileName(file));
        QCOMPARE(restored.jobCount(), 2);
        TzProfileItem read;
        QVERIFY(restored.settings(restored.idAt(0), &read));
        QCOMPARE(read.formatExt, QStringLiteral("flac"));
        QCOMPARE(read.sampleRate, 16000);
        QCOMPARE(read.profileID(), 42);
        QCOMPARE(restored.arguments(restored.idAt(0)), changed);

        TzProfileItem slow;
        apply(slow, SlowVideo);
        const int running = restored.addFile(slow, nullptr, m_longClip, out.path());
        restored.start();
        QTRY_COMPARE_WITH_TIMEOUT(restored.state(running), TzConversionQueue::Running, 60000);
        const QStringList command = restored.arguments(running);
        QVERIFY(!restored.setSettings(running, other, nullptr, nullptr, out.path()));
        QCOMPARE(restored.arguments(running), command);
        restored.cancelAll();
        QVERIFY(waitUntilIdle(restored));
    }

    // A save that the disk refuses is told, and the file keeps what it held.
    void failedSaveIsSignalled()
    {
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("queue.xml"));
        TzProfileItem quick;
        apply(quick, QuickAudio);
        TzConversionQueue queue;
        queue.setRunning(false);
        QVERIFY(queue.setFileName(file));
        queue.addFile(quick, nullptr, m_shortClip, out.path());
        QVERIFY(queue.save());
        const QByteArray before = [&file] {
            QFile saved(file);
            return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
        }();
        QSignalSpy failed(&queue, &TzConversionQueue::saveFailed);
        {
            const FileSizeLimit full(rlim_t(before.size() / 2));
            QVERIFY(full.isSet());
            queue.addFile(quick, nullptr, m_shortClip, out.path());
            QVERIFY(failed.wait(10000));
        }
        QVERIFY2(failed.constFirst().constFirst().toString().contains(QDir::toNativeSeparators(file)),
                 qPrintable(failed.constFirst().constFirst().toString()));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), before);
        QVERIFY(queue.save());
        QCOMPARE(failed.size(), 1);
    }

    // The size told before converting against the size written: a bitrate
    // the encoder keeps to, or a range it lands in where none is fixed.
    void sizeEstimateMatchesTheOutput_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("videoCodec");
        QTest::addColumn<int>("videoBitRate");
        QTest::addColumn<QString>("audioCodec");
        QTest::addColumn<int>("audioBitRate");
        QTest::addColumn<bool>("range");
        QTest::newRow("H.264 at 1000 kbit/s, AAC") << "mp4" << "mp4" << "libx264" << 1000 << "aac" << 128000 << false;
        QTest::newRow("MPEG-4 part 2, MP3 in AVI") << "avi" << "avi" << "mpeg4" << 800 << "libmp3lame" << 128000 << false;
        QTest::newRow("MPEG-2 in a transport stream") << "mpegts" << "ts" << "mpeg2video" << 2000 << "mp2" << 192000 << false;
        QTest::newRow("H.264 at constant quality") << "mp4" << "mp4" << "libx264" << 0 << "aac" << 128000 << true;
        QTest::newRow("VP9 at 1000 kbit/s, Vorbis") << "webm" << "webm" << "libvpx-vp9" << 1000 << "libvorbis" << 128000 << true;
        QTest::newRow("VP9 at constant quality, Opus") << "webm" << "webm" << "libvpx-vp9" << 0 << "libopus" << 96000 << true;
        QTest::newRow("MP3 at 192 kbit/s") << "mp3" << "mp3" << "" << 0 << "libmp3lame" << 192000 << false;
        QTest::newRow("WAV") << "wav" << "wav" << "" << 0 << "pcm_s16le" << 0 << false;
        QTest::newRow("FLAC") << "flac" << "flac" << "" << 0 << "flac" << 0 << true;
    }

    void sizeEstimateMatchesTheOutput()
    {
        QFETCH(QString, format);
        QFETCH(QString, extension);
        QFETCH(QString, videoCodec);
        QFETCH(int, videoBitRate);
        QFETCH(QString, audioCodec);
        QFETCH(int, audioBitRate);
        QFETCH(bool, range);
        const QString clip = busyClip();
        QVERIFY(!clip.isEmpty());
        TzProfileItem profile;
        describeProfile(&profile, format, extension, videoCodec, videoBitRate, audioCodec, audioBitRate);
        TzMediaProbe input;
        QVERIFY(input.probe(clip));
        const TzSizeEstimate before = TzSizeEstimate::of(profile, nullptr, input);
        QVERIFY(before.isValid());
        QCOMPARE(before.isRange(), range);

        QTemporaryDir out;
        TzConversionQueue queue;
        const int id = queue.addFile(profile, nullptr, clip, out.path());
        QVERIFY(waitUntilIdle(queue));
        QVERIFY2(queue.state(id) == TzConversionQueue::Done, qPrintable(queue.errorString(id)));
        QCOMPARE(queue.sizeEstimate(id), before);
        const qint64 written = QFileInfo(queue.outputPath(id)).size();
        const QString figures = QStringLiteral("%1 to %2, written %3").arg(before.low()).arg(before.high()).arg(written);
        QVERIFY2(written >= before.low() * 0.85 && written <= before.high() * 1.15, qPrintable(figures));
    }

    // A target size sets the video bitrate, the audio taken out: what is
    // written comes near it. Where no bitrate can give it, nothing changes.
    void targetSizeSetsTheVideoBitrate_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("videoCodec");
        QTest::addColumn<QString>("audioCodec");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("H.264, AAC in MP4") << "mp4" << "libx264" << "aac" << qint64(1500000) << "";
        QTest::newRow("MPEG-4 part 2, MP3 in AVI") << "avi" << "mpeg4" << "libmp3lame" << qint64(1000000) << "";
        QTest::newRow("smaller than the audio") << "mp4" << "libx264" << "aac" << qint64(50000) << "no room";
        QTest::newRow("audio only") << "mp3" << "" << "libmp3lame" << qint64(1000000) << "takes no bitrate";
    }

    void targetSizeSetsTheVideoBitrate()
    {
        QFETCH(QString, format);
        QFETCH(QString, videoCodec);
        QFETCH(QString, audioCodec);
        QFETCH(qint64, target);
        QFETCH(QString, refusal);
        const QString clip = busyClip();
        QVERIFY(!clip.isEmpty());
        TzProfileItem profile;
        describeProfile(&profile, format, format, videoCodec, 3000, audioCodec, 128000);
        QTemporaryDir out;
        TzConversionQueue queue;
        queue.setRunning(false);
        const int id = queue.addFile(profile, nullptr, clip, out.path());
        QString error;
        QVERIFY(!queue.setTargetSize(id, target, &error));
        QVERIFY2(error.contains(QLatin1String("not known")), qPrintable(error));
        QTRY_COMPARE_WITH_TIMEOUT(queue.state(id), TzConversionQueue::Waiting, 30000);
        const QStringList command = queue.arguments(id);
        if (!refusal.isEmpty()) {
            QVERIFY(!queue.setTargetSize(id, target, &error));
            QVERIFY2(error.contains(refusal), qPrintable(error));
            QCOMPARE(queue.arguments(id), command);
            return;
        }
        QVERIFY2(queue.setTargetSize(id, target, &error), qPrintable(error));
        QVERIFY(queue.arguments(id) != command);
        QTRY_VERIFY_WITH_TIMEOUT(queue.sizeEstimate(id).isValid(), 30000);
        QVERIFY(qAbs(queue.sizeEstimate(id).high() - target) < target / 100);
        queue.start();
        QVERIFY(waitUntilIdle(queue));
        QVERIFY2(queue.state(id) == TzConversionQueue::Done, qPrintable(queue.errorString(id)));
        const qint64 written = QFileInfo(queue.outputPath(id)).size();
        QVERIFY2(qAbs(written - target) <= target * 0.15, qPrintable(QString::number(written)));
    }

    // A file that is not a whole queue is read as nothing and kept aside;
    // the queue's next save starts a new file.
    void unreadableFileIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not XML") << QByteArray("\x00\x01garbage", 9);
        QTest::newRow("cut short") << QByteArray("<?xml version=\"1.0\"?>\n<ConversionQueue>\n    <Item>\n        <Input value=\"/a");
        QTest::newRow("unknown state")
            << QByteArray("<?xml version=\"1.0\"?><ConversionQueue><Item><Input value=\"/a.mkv\"/><OutputPath value=\"/a.wav\"/>"
                          "<State value=\"Exploded\"/></Item></ConversionQueue>");
        QTest::newRow("item not whole")
            << QByteArray("<?xml version=\"1.0\"?><ConversionQueue><Item><Input value=\"/a.mkv\"/></Item></ConversionQueue>");
    }

    void unreadableFileIsKeptAside()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("queue.xml"));
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write(bytes) == bytes.size());
        broken.close();

        TzConversionQueue queue;
        queue.setRunning(false);
        QVERIFY(!queue.setFileName(file));
        QCOMPARE(queue.jobCount(), 0);
        QVERIFY2(queue.fileErrorString().contains(QLatin1String(".unreadable")), qPrintable(queue.fileErrorString()));
        QFile aside(file + QStringLiteral(".unreadable"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), bytes);

        TzProfileItem profile;
        apply(profile, QuickAudio);
        QVERIFY(queue.addFile(profile, nullptr, m_shortClip, out.path()) >= 0);
        QVERIFY(queue.save());
        QVector<TzQueuedItem> items;
        QVERIFY(TzConversionQueueFile::read(file, &items));
        QCOMPARE(items.size(), 1);
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(ChildFileVariable))
        return runChild(argc, argv);
    QCoreApplication application(argc, argv);
    tst_ConversionItems test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_conversionitems.moc"
