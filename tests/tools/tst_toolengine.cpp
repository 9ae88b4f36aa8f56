#include <TzMediaProbe>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

QString catalogue()
{
    return QStringLiteral(TZPROFILE_SAMPLE_CATALOGUE_DIR "/catalogue.db");
}

struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run tool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(TZPROFILE_TOOL), arguments);
    Run run;
    if (!process.waitForFinished(240000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class tst_ToolEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_clip;

private Q_SLOTS:
    void initTestCase()
    {
        m_clip = m_folder.filePath(QStringLiteral("clip.mkv"));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-f"),
                      QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=320x240:rate=25:duration=1"),
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=1"),
                      QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"), QStringLiteral("pcm_s16le"), m_clip});
        QVERIFY(ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0);
    }

    void convertStatus_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("by name") << QStringList{QStringLiteral("--profile"), QStringLiteral("MP3 Audio")} << 0 << "";
        QTest::newRow("by id") << QStringList{QStringLiteral("--profile"), QStringLiteral("1")} << 0 << "";
        QTest::newRow("unknown profile") << QStringList{QStringLiteral("--profile"), QStringLiteral("No Such Profile")}
                                         << 2 << "has no profile";
        QTest::newRow("missing input") << QStringList{QStringLiteral("--profile"), QStringLiteral("1"), QStringLiteral("/no/such.mkv")}
                                       << 1 << "does not exist";
        QTest::newRow("no profile option") << QStringList() << 2 << "--profile";
    }

    void convertStatus()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        const QString output = m_folder.filePath(QString::fromLatin1(QTest::currentDataTag()));
        const Run run = tool(QStringList{QStringLiteral("convert"), catalogue(), m_clip, QStringLiteral("--set"),
                                         QStringLiteral("1"), QStringLiteral("--output"), output}
                             + arguments);
        QCOMPARE(run.status, status);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        if (status == 0) {
            const QString written = run.out.section(QStringLiteral(" -> "), 1).trimmed();
            TzMediaProbe probe;
            QVERIFY2(probe.probe(written), qPrintable(run.out));
        }
    }

    // Stopped from outside (Ctrl+C, a service manager), convert cancels its
    // encodes and leaves no half-written file behind.
    void terminatedConvertKeepsNoPartialFile()
    {
        const QString longClip = m_folder.filePath(QStringLiteral("long.mkv"));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-f"),
                      QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=320x240:rate=25:duration=120"),
                      QStringLiteral("-c:v"), QStringLiteral("mpeg4"), longClip});
        QVERIFY(ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0);

        QTemporaryDir output;
        QProcess convert;
        convert.start(QStringLiteral(TZPROFILE_TOOL),
                      {QStringLiteral("convert"), catalogue(), longClip, QStringLiteral("--set"), QStringLiteral("1"),
                       QStringLiteral("--profile"), QStringLiteral("HD HEVC Video (1080p)"), QStringLiteral("--output"),
                       output.path()});
        const QDir folder(output.path());
        const auto entries = [&folder]() {
            return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        QTRY_VERIFY_WITH_TIMEOUT(!entries().isEmpty(), 30000);
        convert.terminate();
        QVERIFY(convert.waitForFinished(30000));
        QCOMPARE(convert.exitStatus(), QProcess::NormalExit);
        QCOMPARE(convert.exitCode(), 128 + SIGTERM);
        QCOMPARE(entries(), QStringList());
    }

    // The whole run is CI's; here only what is refused before encoding.
    void verifyRefusesBadInput()
    {
        const Run unknown = tool({QStringLiteral("verify"), catalogue(), QStringLiteral("--set"), QStringLiteral("99")});
        QCOMPARE(unknown.status, 2);
        QVERIFY2(unknown.err.contains(QLatin1String("unknown profile set 99")), qPrintable(unknown.err));
        const Run jobs = tool({QStringLiteral("verify"), catalogue(), QStringLiteral("--jobs"), QStringLiteral("0")});
        QCOMPARE(jobs.status, 2);
    }
};

QTEST_GUILESS_MAIN(tst_ToolEngine)
#include "tst_toolengine.moc"
