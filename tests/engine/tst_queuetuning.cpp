#include "enginefixture.h"

#include "tzencoderule_p.h"

#include <TzMediaProbe>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace EngineFixture;

Q_DECLARE_METATYPE(TzConversionQueue::State)

// How the queue runs ffmpeg: the arguments it adds for each encoder, and how
// many encodes it runs at once, with how many threads each. The ffmpeg it runs is the real one, behind a
// script that writes down its arguments first.
class tst_QueueTuning : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_clip;
    QString m_ffmpeg;

    QString argumentsFile() const
    {
        return m_folder.filePath(QStringLiteral("arguments.txt"));
    }

    QStringList lastArguments() const
    {
        QFile file(argumentsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<TzConversionQueue::State>();
        if (ffmpeg().isEmpty() || TzMediaProbe::defaultProgram().isEmpty())
            QFAIL("ffmpeg and ffprobe are needed (scripts/install-deps.sh installs them)");
        m_clip = m_folder.filePath(QStringLiteral("clip.mkv"));
        QVERIFY(makeClip(m_clip, 6));
        m_ffmpeg = m_folder.filePath(QStringLiteral("ffmpeg"));
        QFile script(m_ffmpeg);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + argumentsFile().toUtf8() + "'\nexec '"
                     + ffmpeg().toUtf8() + "' \"$@\"\n");
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

    // Threads and draft speed are asked of each encoder in its own words,
    // and a preset the profile names is the profile's.
    void tuningFitsTheEncoder_data()
    {
        QTest::addColumn<QString>("videoCodec");
        QTest::addColumn<QString>("extraParam");
        QTest::addColumn<QStringList>("tuning");
        QTest::addColumn<QStringList>("absent");
        const QStringList threads = {QStringLiteral("-threads"), QStringLiteral("2")};
        const QStringList ultrafast = {QStringLiteral("-preset:v"), QStringLiteral("ultrafast")};
        QTest::newRow("libx264") << "libx264" << QString() << threads + ultrafast << QStringList();
        QTest::newRow("libx265") << "libx265" << QString()
                                 << threads
                + QStringList{QStringLiteral("-x265-params"), QStringLiteral("pools=2:frame-threads=1:log-level=error")}
                + ultrafast
                                 << QStringList();
        QTest::newRow("libvpx") << "libvpx" << QString()
                                << threads
                + QStringList{QStringLiteral("-deadline"), QStringLiteral("realtime"), QStringLiteral("-cpu-used"),
                              QStringLiteral("8")}
                                << QStringList{QStringLiteral("-preset:v")};
        QTest::newRow("mpeg4") << "mpeg4" << QString() << threads
                               << QStringList{QStringLiteral("-preset:v"), QStringLiteral("-deadline")};
        QTest::newRow("libx264, the profile's preset") << "libx264" << "preset=veryfast"
                                                       << QStringList{QStringLiteral("-preset:v"), QStringLiteral("veryfast")}
                                                       << QStringList{QStringLiteral("ultrafast")};
    }

    void tuningFitsTheEncoder()
    {
        QFETCH(QString, videoCodec);
        QFETCH(QString, extraParam);
        QFETCH(QStringList, tuning);
        QFETCH(QStringList, absent);
        const bool webm = videoCodec.startsWith(QLatin1String("libvpx"));
        TzProfileItem profile;
        apply(profile, {webm ? "webm" : "matroska", webm ? "webm" : "mkv", 0, "", 320, 240, 25,
                        webm ? "libvorbis" : "aac", 48000, 2, 128});
        profile.videoCodecName = videoCodec;
        profile.extraParam = extraParam;

        QFile::remove(argumentsFile());
        TzConversionQueue queue;
        queue.setPrograms(m_ffmpeg, QString());
        queue.setThreadsPerJob(2);
        queue.setDraftEncoding(true);
        QSignalSpy finished(&queue, &TzConversionQueue::jobFinished);
        QString error;
        const QString output = m_folder.filePath(QStringLiteral("tuned-%1.%2").arg(QLatin1String(QTest::currentDataTag()), profile.formatExt));
        QVERIFY2(queue.addJob(profile, nullptr, m_clip, output, &error) >= 0, qPrintable(error));
        QVERIFY(waitUntilIdle(queue));
        QCOMPARE(finished.size(), 1);
        QVERIFY2(finished.at(0).at(1).value<TzConversionQueue::State>() == TzConversionQueue::Done,
                 qPrintable(finished.at(0).at(2).toString()));

        const QStringList arguments = lastArguments();
        const QString joined = arguments.join(QLatin1Char(' '));
        QVERIFY2(joined.contains(tuning.join(QLatin1Char(' '))), qPrintable(joined));
        for (const QString &word : qAsConst(absent))
            QVERIFY2(!arguments.contains(word), qPrintable(joined));
        QFile::remove(output);
    }

    // The rule the queue plans a batch by when the host leaves it to the
    // queue: many small encodes with few threads each, the cores shared
    // when few items are left, one item alone with ffmpeg's own threads,
    // and never more at once than the free memory holds.
    void encodeRule_data()
    {
        QTest::addColumn<qint64>("pixels");
        QTest::addColumn<int>("cores");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("running");
        QTest::addColumn<qint64>("availableMiB");
        QTest::addColumn<int>("jobs");
        QTest::addColumn<int>("threads");
        const qint64 hd = 1280 * 720;
        const qint64 uhd = 3840 * 2160;
        QTest::newRow("one item has the machine") << hd << 15 << 1 << 0 << qint64(16000) << 1 << 0;
        QTest::newRow("8 at 720p, one round") << hd << 15 << 8 << 0 << qint64(16000) << 8 << 2;
        QTest::newRow("32 at 720p, two threads each") << hd << 15 << 32 << 0 << qint64(16000) << 8 << 2;
        QTest::newRow("4 items share the cores") << hd << 15 << 4 << 0 << qint64(16000) << 4 << 4;
        QTest::newRow("audio, one per core") << qint64(0) << 15 << 30 << 0 << qint64(16000) << 15 << 1;
        QTest::newRow("audio, even rounds") << qint64(0) << 15 << 32 << 0 << qint64(16000) << 16 << 1;
        QTest::newRow("no last round of a few") << qint64(0) << 15 << 20 << 0 << qint64(16000) << 20 << 1;
        QTest::newRow("4K, fewer at once") << uhd << 16 << 32 << 0 << qint64(16000) << 2 << 8;
        QTest::newRow("memory for two more") << hd << 15 << 32 << 3 << qint64(1400) << 5 << 3;
        QTest::newRow("no memory free, one still runs") << uhd << 15 << 32 << 0 << qint64(0) << 1 << 0;
        QTest::newRow("memory unknown") << hd << 15 << 32 << 0 << qint64(-1) << 8 << 2;
        QTest::newRow("one core") << hd << 1 << 8 << 0 << qint64(16000) << 1 << 0;
    }

    void encodeRule()
    {
        QFETCH(qint64, pixels);
        QFETCH(int, cores);
        QFETCH(int, left);
        QFETCH(int, running);
        QFETCH(qint64, availableMiB);
        QFETCH(int, jobs);
        QFETCH(int, threads);
        const TzEncodeRule rule = TzEncodeRule::of(pixels);
        const int planned = rule.jobs(cores, left, running, availableMiB < 0 ? -1 : availableMiB * 1024);
        QCOMPARE(planned, jobs);
        QCOMPARE(TzEncodeRule::threadsEach(cores, planned), threads);
    }

    // Never more encodes at once than the limit, and the limit is used; the
    // read-back of a finished encode holds no place. Left to the queue, a
    // batch runs no more at once than it has items, and each encode gets
    // its share of the cores; an item alone gets ffmpeg's own threads, and
    // the filter threads of its rule where the rule has them.
    // (A wrapper around the real ffmpeg writes down each run's start and end.)
    void encodesAtOnce_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("peak");
        QTest::addColumn<bool>("threaded");
        QTest::newRow("limit 2") << 5 << 2 << 2 << true;
        QTest::newRow("the queue's choice, one item") << 1 << 0 << 1 << false;
        QTest::newRow("the queue's choice, three items") << 3 << 0 << -1 << true;
    }

    void encodesAtOnce()
    {
        QFETCH(int, files);
        QFETCH(int, limit);
        QFETCH(int, peak);
        QFETCH(bool, threaded);
        if (peak < 0 && QThread::idealThreadCount() < 2)
            QSKIP("one core runs one encode at a time");
        const QString runs = m_folder.filePath(QStringLiteral("runs-%1.log").arg(QLatin1String(QTest::currentDataTag())));
        const QString counting = m_folder.filePath(QStringLiteral("counting-ffmpeg"));
        QFile script(counting);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\necho \"+ $*\" >> \"$RUNS\"\n'" + ffmpeg().toUtf8()
                     + "' \"$@\"\nstatus=$?\necho - >> \"$RUNS\"\nexit $status\n");
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        qputenv("RUNS", QFile::encodeName(runs));

        TzProfileItem profile;
        apply(profile, {"matroska", "mkv", 0, "mpeg4", 320, 240, 25, "aac", 48000, 2, 128});
        TzConversionQueue queue;
        queue.setPrograms(counting, QString());
        queue.setMaxRunning(limit);
        for (int i = 0; i < files; ++i) {
            const QString output = m_folder.filePath(QStringLiteral("%1-%2.mkv").arg(QLatin1String(QTest::currentDataTag())).arg(i));
            QVERIFY(queue.addJob(profile, nullptr, m_clip, output) >= 0);
        }
        QVERIFY(waitUntilIdle(queue));
        QCOMPARE(queue.count(TzConversionQueue::Done), files);

        QFile log(runs);
        QVERIFY(log.open(QIODevice::ReadOnly));
        int running = 0;
        int highest = 0;
        int started = 0;
        for (const QByteArray &line : log.readAll().split('\n')) {
            if (line.startsWith('+')) {
                highest = qMax(highest, ++running);
                // The first starts while every item is still to encode.
                if (started++ == 0) {
                    QCOMPARE(line.contains(" -threads "), threaded);
                    const int filterThreads = TzEncodeRule::of(320 * 240).filterThreadsAlone(QThread::idealThreadCount());
                    QCOMPARE(line.contains(" -filter_threads "), !threaded && filterThreads > 0);
                }
            } else if (line.startsWith('-')) {
                --running;
            }
        }
        QCOMPARE(started, files);
        if (peak > 0)
            QCOMPARE(highest, peak);
        else
            QVERIFY2(highest <= files, qPrintable(QString::number(highest)));
    }
};

QTEST_GUILESS_MAIN(tst_QueueTuning)
#include "tst_queuetuning.moc"
