/*
 * Runs real conversions through TzConversionQueue and checks the results on disk, so it needs
 * working ffmpeg and ffprobe programs. initTestCase() makes one short clip that most of the tests
 * convert; each test builds its own profile with apply(), adds jobs to its own queue and runs the
 * event loop through waitUntilIdle() before it looks at states, errors and files. All tests write
 * into the same temporary folder, so output names have to differ between them, and a .part file
 * left by one test would make a later leftovers() check fail. The last test asks
 * TzEngineCapabilities about settings without converting anything.
 */
#include "enginefixture.h"

#include <TzEngineCapabilities>
#include <TzMediaProbe>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace EngineFixture;

// Lets the enum travel in a QVariant, which is how QSignalSpy stores signal arguments. It has to
// stand at global scope, before the first use of the type as a metatype.
Q_DECLARE_METATYPE(TzConversionQueue::State)

class tst_ConversionQueue : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Full path of the shared input clip, set once in initTestCase() and only read afterwards.
    QString m_clip;

    // Lists the partial outputs still in the folder. Hidden files are included because a name
    // starting with a dot would otherwise escape the check.
    QStringList leftovers() const
    {
        return QDir(m_folder.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
    }

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<TzConversionQueue::State>();
        // A failure in initTestCase() makes Qt Test skip the remaining test functions, so a
        // missing program is reported once instead of in every test.
        if (ffmpeg().isEmpty() || TzMediaProbe::defaultProgram().isEmpty())
            QFAIL("ffmpeg and ffprobe are needed (scripts/install-deps.sh installs them)");
        // The leading dash, the space and the colon are deliberate: the name resembles an option
        // and a protocol, and the jobs have to treat it as a plain file name.
        m_clip = m_folder.filePath(QStringLiteral("-clip concat:x.mkv"));
        QVERIFY(makeClip(m_clip, 2));
    }

    // Three kinds of profile in one queue, two at a time; each output is read
    // back with ffprobe.
    void convertsThroughTheQueue()
    {
        // Pairs the settings of a profile with what ffprobe should report. The names differ
        // because a profile names an encoder and ffprobe names a codec: libx264 gives h264,
        // libmp3lame gives mp3.
        struct Case {
            Settings settings;
            const char *videoCodec;
            const char *frameRate;
            const char *audioCodec;
        };
        // The first row sets size and rate, the second has no video, and the third leaves size and
        // rate at 0, which keeps the clip's own 320x240 at 25 fps.
        const QList<Case> cases = {
            {{"mp4", "mp4", 0, "libx264", 160, 120, 15, "aac", 44100, 1, 96000}, "h264", "15/1", "aac"},
            {{"mp3", "mp3", 1, "", 0, 0, 0, "libmp3lame", 22050, 1, 64000}, "", "", "mp3"},
            {{"avi", "avi", 0, "mpeg4", 0, 0, 0, "pcm_s16le", 48000, 2, 0}, "mpeg4", "25/1", "pcm_s16le"},
        };
        TzConversionQueue queue;
        // With three jobs and two places, one job has to wait and be started when another ends.
        queue.setMaxRunning(2);
        QSignalSpy progress(&queue, &TzConversionQueue::jobProgress);
        QList<int> jobs;
        for (const Case &c : cases) {
            // The profile is destroyed at the end of each pass, before the event loop runs, so a
            // job must not depend on it after addJob() returns.
            TzProfileItem profile;
            apply(profile, c.settings);
            QString error;
            const QString output = queue.freeOutputPath(m_folder.path(), m_clip, profile.formatExt);
            jobs.append(queue.addJob(profile, nullptr, m_clip, output, &error));
            // A negative id means that the job was refused; error then holds the reason.
            QVERIFY2(jobs.constLast() >= 0, qPrintable(error));
        }
        QVERIFY(waitUntilIdle(queue));

        for (int i = 0; i < cases.size(); ++i) {
            const Case &c = cases.at(i);
            QVERIFY2(queue.state(jobs.at(i)) == TzConversionQueue::Done, qPrintable(queue.errorString(jobs.at(i))));
            QCOMPARE(queue.progress(jobs.at(i)), 1.0);
            TzMediaProbe probe;
            QVERIFY2(probe.probe(queue.outputPath(jobs.at(i))), qPrintable(probe.errorString()));
            QCOMPARE(probe.hasVideo(), !c.settings.audioOnly);
            if (!c.settings.audioOnly) {
                QCOMPARE(probe.videoCodec(), QLatin1String(c.videoCodec));
                // A width of 0 in the profile falls back to the 320 that makeClip() uses, and the
                // height below to 240 in the same way.
                QCOMPARE(probe.width(), c.settings.width ? c.settings.width : 320);
                QCOMPARE(probe.height(), c.settings.height ? c.settings.height : 240);
                QCOMPARE(probe.frameRate(), QLatin1String(c.frameRate));
            }
            QCOMPARE(probe.audioCodec(), QLatin1String(c.audioCodec));
            QCOMPARE(probe.sampleRate(), c.settings.sampleRate);
            QCOMPARE(probe.channels(), c.settings.channels);
        }
        // Progress came from the input's length, in steps below the end too.
        bool partway = false;
        // The second signal argument is the progress from 0 to 1. A single value of 1.0 at the end
        // would not be enough.
        for (const QList<QVariant> &signal : qAsConst(progress))
            partway = partway || signal.at(1).toDouble() < 1.0;
        QVERIFY(partway);
        QVERIFY(leftovers().isEmpty());
        QCOMPARE(QFileInfo(queue.outputPath(jobs.at(0))).fileName(), QStringLiteral("-clip concat:x.mp4"));
    }

    void neverOverwrites()
    {
        TzProfileItem profile;
        apply(profile, {"wav", "wav", 1, "", 0, 0, 0, "pcm_s16le", 8000, 1, 0});
        TzConversionQueue queue;
        const QString first = queue.freeOutputPath(m_folder.path(), m_clip, QStringLiteral("wav"));
        QVERIFY(queue.addJob(profile, nullptr, m_clip, first) >= 0);
        // The first job has claimed the name but the event loop has not yet run, so names of
        // pending jobs must count as taken, not just finished files.
        const QString second = queue.freeOutputPath(m_folder.path(), m_clip, QStringLiteral("wav"));
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("-clip concat:x (2).wav"));
        // A file that appears under a job's name while it runs is kept.
        const QString taken = m_folder.filePath(QStringLiteral("taken.wav"));
        // The name is still free when the job is added; the file is created afterwards. The
        // conflict therefore has to be noticed later, and the job fails instead of replacing the
        // file.
        const int job = queue.addJob(profile, nullptr, m_clip, taken);
        QFile other(taken);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("someone else's");
        other.close();
        QVERIFY(waitUntilIdle(queue));
        QCOMPARE(queue.state(job), TzConversionQueue::Failed);
        QVERIFY(queue.errorString(job).contains(QLatin1String("exists already")));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("someone else's"));
        QVERIFY(leftovers().isEmpty());
    }

    void cancelLeavesNoFile()
    {
        const QString longClip = m_folder.filePath(QStringLiteral("long.mkv"));
        QVERIFY(makeClip(longClip, 60));
        TzProfileItem profile;
        // Scaling 60 seconds up to 1920x1080 at 50 fps means about 3000 large frames, which leaves
        // time to cancel in the middle of the conversion.
        apply(profile, {"matroska", "mkv", 0, "libx264", 1920, 1080, 50, "aac", 48000, 2, 128000});
        TzConversionQueue queue;
        QSignalSpy progress(&queue, &TzConversionQueue::jobProgress);
        QSignalSpy finished(&queue, &TzConversionQueue::jobFinished);
        const QString output = m_folder.filePath(QStringLiteral("cancelled.mkv"));
        const int running = queue.addJob(profile, nullptr, longClip, output);
        const int waiting = queue.addJob(profile, nullptr, longClip, m_folder.filePath(QStringLiteral("never.mkv")));
        // A queue without setMaxRunning() runs one job at a time, so the second one is still
        // waiting.
        QCOMPARE(queue.state(waiting), TzConversionQueue::Waiting);
        // The first progress signal shows that the conversion is under way. Cancelling earlier
        // could miss the case where a partial file exists.
        QVERIFY(progress.wait(120000));
        QVERIFY(!leftovers().isEmpty());
        queue.cancelAll();
        QVERIFY(waitUntilIdle(queue));
        QCOMPARE(queue.state(running), TzConversionQueue::Cancelled);
        QCOMPARE(queue.state(waiting), TzConversionQueue::Cancelled);
        // jobFinished is emitted for the waiting job too, although it was never started.
        QCOMPARE(finished.count(), 2);
        QVERIFY(!QFileInfo::exists(output));
        QVERIFY(!QFileInfo::exists(m_folder.filePath(QStringLiteral("never.mkv"))));
        QVERIFY(leftovers().isEmpty());
    }

    void failureReportsFfmpegsMessage()
    {
        TzProfileItem profile;
        // The ac3 encoder does not take 22050 Hz, so the failure comes from the run itself, and
        // the message has to name the rate.
        apply(profile, {"ac3", "ac3", 1, "", 0, 0, 0, "ac3", 22050, 2, 192000});
        TzConversionQueue queue;
        QSignalSpy finished(&queue, &TzConversionQueue::jobFinished);
        const QString output = m_folder.filePath(QStringLiteral("refused.ac3"));
        const int job = queue.addJob(profile, nullptr, m_clip, output);
        QVERIFY(waitUntilIdle(queue));
        QCOMPARE(queue.state(job), TzConversionQueue::Failed);
        QVERIFY2(queue.errorString(job).contains(QLatin1String("22050")), qPrintable(queue.errorString(job)));
        // The third signal argument carries the same text that errorString() returns later.
        QCOMPARE(finished.constFirst().at(2).toString(), queue.errorString(job));
        QVERIFY(!QFileInfo::exists(output));
        QVERIFY(leftovers().isEmpty());
    }

    void missingFfmpegIsAnError()
    {
        TzProfileItem profile;
        apply(profile, {"wav", "wav", 1, "", 0, 0, 0, "pcm_s16le", 8000, 1, 0});
        TzConversionQueue queue;
        // Paths to files that do not exist make the start fail even where ffmpeg is installed. The
        // job must end as Failed, or the queue would never become idle.
        queue.setPrograms(m_folder.filePath(QStringLiteral("no-ffmpeg")), m_folder.filePath(QStringLiteral("no-ffprobe")));
        const int job = queue.addJob(profile, nullptr, m_clip, m_folder.filePath(QStringLiteral("none.wav")));
        QVERIFY(waitUntilIdle(queue));
        QCOMPARE(queue.state(job), TzConversionQueue::Failed);
        QVERIFY2(queue.errorString(job).contains(QLatin1String("could not be started")), qPrintable(queue.errorString(job)));
        QVERIFY(leftovers().isEmpty());
    }

    void capabilityCheck_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channels");
        // Part of the expected reason; when it is empty, the settings must be accepted.
        QTest::addColumn<QString>("refusal");
        QTest::newRow("ac3 at 22050 Hz") << "ac3" << "ac3" << 22050 << 2 << "22050 Hz";
        QTest::newRow("ac3 at 48000 Hz 5.1") << "ac3" << "ac3" << 48000 << 6 << "";
        QTest::newRow("aac 5.1") << "aac" << "adts" << 48000 << 6 << "";
        QTest::newRow("opus at 44100 Hz") << "libopus" << "opus" << 44100 << 2 << "44100 Hz";
        QTest::newRow("adpcm 5.1") << "adpcm_ima_amv" << "wav" << 22050 << 6 << "6 channels";
        QTest::newRow("missing encoder") << "no_such_encoder" << "wav" << 44100 << 2 << "not available";
        // MP3 itself allows 32000 Hz, but FLV does not, so the check has to look at the container
        // as well as the encoder.
        QTest::newRow("mp3 at 32 kHz in flv") << "libmp3lame" << "flv" << 32000 << 2 << "32000 Hz";
    }

    void capabilityCheck()
    {
        QFETCH(QString, codec);
        QFETCH(QString, format);
        QFETCH(int, sampleRate);
        QFETCH(int, channels);
        QFETCH(QString, refusal);
        TzProfileItem profile;
        // The base profile is a valid one with mpeg4 video; the row then replaces only the
        // container and the audio settings.
        apply(profile, {"mp4", "mp4", 0, "mpeg4", 320, 240, 25, "aac", 44100, 2, 128000});
        profile.formatName = format;
        profile.audioCodecName = codec;
        profile.sampleRate = sampleRate;
        profile.channel = channels;
        TzEngineCapabilities capabilities;
        QVERIFY(capabilities.isAvailable());
        QCOMPARE(capabilities.canEncode(profile), refusal.isEmpty());
        QVERIFY2(capabilities.why().contains(refusal), qPrintable(capabilities.why()));
    }
};

// The guiless main creates a QCoreApplication, which gives the queue its event loop without
// needing a display.
QTEST_GUILESS_MAIN(tst_ConversionQueue)
#include "tst_conversionqueue.moc"
