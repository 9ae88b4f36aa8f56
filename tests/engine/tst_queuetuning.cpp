#include "enginefixture.h"

#include <TzMediaProbe>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace EngineFixture;

Q_DECLARE_METATYPE(TzConversionQueue::State)

// How the queue runs ffmpeg: the arguments it adds for each encoder, and how
// many encodes it runs at once. The ffmpeg it runs is the real one, behind a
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

    // Never more encodes at once than the limit, and the limit is used.
    void runsNoMoreThanTheLimit()
    {
        TzProfileItem profile;
        apply(profile, {"matroska", "mkv", 0, "mpeg4", 320, 240, 25, "aac", 48000, 2, 128});
        TzConversionQueue queue;
        queue.setMaxRunning(2);
        int running = 0;
        int peak = 0;
        QSet<int> started;
        connect(&queue, &TzConversionQueue::jobStarted, this, [&](int job) {
            started.insert(job);
            peak = qMax(peak, ++running);
        });
        connect(&queue, &TzConversionQueue::jobFinished, this, [&](int job) {
            if (started.contains(job))
                --running;
        });
        QSignalSpy finished(&queue, &TzConversionQueue::jobFinished);
        for (int i = 0; i < 5; ++i)
            QVERIFY(queue.addJob(profile, nullptr, m_clip, m_folder.filePath(QStringLiteral("limit-%1.mkv").arg(i))) >= 0);
        QVERIFY(waitUntilIdle(queue));
        QCOMPARE(finished.size(), 5);
        for (const QList<QVariant> &arguments : qAsConst(finished))
            QCOMPARE(arguments.at(1).value<TzConversionQueue::State>(), TzConversionQueue::Done);
        QCOMPARE(started.size(), 5);
        QCOMPARE(peak, 2);
    }
};

QTEST_GUILESS_MAIN(tst_QueueTuning)
#include "tst_queuetuning.moc"
