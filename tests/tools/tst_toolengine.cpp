/*
 * Runs the command-line tool as a child process and checks its exit status, its output and the
 * files and processes it leaves behind. Where a run only has to end, tool() starts it and returns
 * a Run; where a test has to signal a run midway, it starts its own QProcess, polls the output
 * folder for the first sign of work and then sends the signal. The input clips are generated with
 * ffmpeg into one temporary folder that all tests of the class share, the longer ones on first
 * use. Tests that need different rows work on their own catalogue file, so the sample stays as it
 * is. Process checks read /proc, which ties those tests to Linux.
 */
#include "cataloguefixture.h"

#include <TzMediaProbe>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {

// The shared sample itself, not a copy: tests pass it straight to the tool, so changes to its rows
// go through makeCatalogue().
QString catalogue()
{
    return QStringLiteral(TZPROFILE_SAMPLE_CATALOGUE_DIR "/catalogue.db");
}

// A status of -1 stands for a run that did not start, did not end in time or crashed, so it equals
// no status the tests expect. After a timeout the texts are empty too; after a crash they hold
// what was printed before it.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Blocks until the tool ends, for at most four minutes. On a timeout the early return destroys the
// QProcess, which kills the child, so a hanging tool fails its test instead of outliving it.
Run tool(const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TZPROFILE_TOOL), arguments);
    Run run;
    if (!process.waitForFinished(240000))
        return run;
    // exitCode() means something only after a normal exit, so a crash is mapped to -1 here.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The processes whose parent is pid.
QList<qint64> childrenOf(qint64 pid)
{
    // This is a snapshot: children started after the listing are missing, so callers poll until
    // the list is filled.
    QList<qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        // Folders of /proc that are no process have no stat file, and a process may end between
        // the listing and this line; both are skipped.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces.
        const QByteArray text = stat.readAll();
        // Cutting after the last ")" copes with names that hold brackets themselves: "42 (a) b) S
        // 17 ..." becomes "S 17 ...", so field 0 is the state and field 1 the parent, 17.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // A process that ends before it is read leaves an empty text, which splits into a single
        // field; the size check keeps at(1) in range.
        if (fields.size() > 1 && fields.at(1).toLongLong() == pid)
            children.append(entry.toLongLong());
    }
    return children;
}

// Gone, or a zombie nobody has reaped yet: no longer running.
bool isRunning(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // Takes the single state letter after the name: "42 (ffmpeg) Z 1" gives "Z". The stat file of
    // a killed process stays until its parent reaps it, so the file's existence alone would not
    // show that the process still runs.
    return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
}

// A copy of the sample catalogue with only the given profiles, changed by
// the statements.
bool makeCatalogue(const QString &path, const QStringList &statements)
{
    // QFile::copy() does not overwrite, so path must not exist yet. The copy takes over the
    // sample's permissions, which may be read-only, hence the explicit write permission before the
    // statements run.
    if (!QFile::copy(catalogue(), path) || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    bool ok = true;
    {
        // The inner block makes the database and query objects go out of scope before
        // removeDatabase(), which must not be called while the connection is in use.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wrong"));
        database.setDatabaseName(path);
        ok = database.open();
        for (const QString &statement : statements) {
            QSqlQuery query(database);
            // The first failure, a failed open included, stops the statements after it from
            // running; those before it stay applied, as there is no transaction around them.
            ok = ok && query.exec(statement);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("wrong"));
    return ok;
}

} // namespace

// Qt Test calls initTestCase() first and runs no test if it fails, so every test may count on
// m_clip being there. A slot whose name ends in _data supplies the rows for the slot of the same
// name without it.
class tst_ToolEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // One second of video with a sine tone. The sound is what lets audio profiles such as "MP3
    // Audio" convert it; the longer clips have video only.
    QString m_clip;

    // Starts an encode of two minutes of video into folder.
    bool startLongConvert(QProcess &convert, const QString &folder)
    {
        // 120 seconds at 25 frames a second are 3000 frames, enough work for the encode to be
        // still running when the caller sends its signal. The clip stays in the shared folder, so
        // the second test to ask for it skips the generation.
        const QString longClip = m_folder.filePath(QStringLiteral("long.mkv"));
        if (!QFileInfo::exists(longClip)) {
            QProcess ffmpeg;
            ffmpeg.start(QStringLiteral("ffmpeg"),
                         {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-f"),
                          QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("testsrc=size=320x240:rate=25:duration=120"), QStringLiteral("-c:v"),
                          QStringLiteral("mpeg4"), longClip});
            if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
                return false;
        }
        // Returns without waiting, so true says only that the clip exists and the start was
        // requested. The caller keeps the process and has to poll for progress and wait for the
        // end.
        convert.start(QStringLiteral(TZPROFILE_TOOL),
                      {QStringLiteral("convert"), catalogue(), longClip, QStringLiteral("--set"), QStringLiteral("1"),
                       QStringLiteral("--profile"), QStringLiteral("HD HEVC Video (1080p)"), QStringLiteral("--output"),
                       folder});
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clip = m_folder.filePath(QStringLiteral("clip.mkv"));
        QProcess ffmpeg;
        // Two synthetic inputs, a test picture and a tone, are joined into one file, so no media
        // file has to be kept with the tests. Both encoders are built into ffmpeg and need no
        // external library.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-f"),
                      QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=320x240:rate=25:duration=1"),
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=1"),
                      QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"), QStringLiteral("pcm_s16le"), m_clip});
        QVERIFY(ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0);
    }

    // The rows tell three results apart: 0 when the input was converted, 1 when an input failed, 2
    // when the request itself cannot be carried out. An empty message is contained in any text, so
    // the success rows put no condition on stderr.
    void convertStatus_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("by name") << QStringList{QStringLiteral("--profile"), QStringLiteral("MP3 Audio")} << 0 << "";
        QTest::newRow("by id") << QStringList{QStringLiteral("--profile"), QStringLiteral("1")} << 0 << "";
        QTest::newRow("unknown profile") << QStringList{QStringLiteral("--profile"), QStringLiteral("No Such Profile")}
                                         << 2 << "has no profile";
        // The extra path is appended after m_clip, so this run has one good and one missing input,
        // and the missing one alone turns the status to 1.
        QTest::newRow("missing input") << QStringList{QStringLiteral("--profile"), QStringLiteral("1"), QStringLiteral("/no/such.mkv")}
                                       << 1 << "does not exist";
        QTest::newRow("no profile option") << QStringList() << 2 << "--profile";
    }

    void convertStatus()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        // The row's name serves as the folder name, which keeps the files of "by name" and "by id"
        // apart although both convert the same clip.
        const QString output = m_folder.filePath(QString::fromLatin1(QTest::currentDataTag()));
        const Run run = tool(QStringList{QStringLiteral("convert"), catalogue(), m_clip, QStringLiteral("--set"),
                                         QStringLiteral("1"), QStringLiteral("--output"), output}
                             + arguments);
        QCOMPARE(run.status, status);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        if (status == 0) {
            // Takes what follows the first arrow: "clip -> /tmp/a/clip.mp3\n" gives
            // "/tmp/a/clip.mp3". Trimming drops the line break, which would otherwise become part
            // of the path that is probed.
            const QString written = run.out.section(QStringLiteral(" -> "), 1).trimmed();
            TzMediaProbe probe;
            QVERIFY2(probe.probe(written), qPrintable(run.out));
        }
    }

    // Each input is read by ffprobe once: the queue's probe is the one that
    // refuses what cannot be converted. (An ffprobe first on the PATH notes
    // the file behind each input it is given; read-backs of outputs name
    // their part file.)
    void convertProbesEachInputOnce()
    {
        QTemporaryDir work;
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("bin")));
        const QString runs = work.filePath(QStringLiteral("runs"));
        QFile script(work.filePath(QStringLiteral("bin/ffprobe")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The loop leaves the last argument, the file to probe, in $last. For a descriptor path,
        // readlink inherits the open descriptor and so prints the real file name; anything else is
        // logged as "output". The exec then hands all arguments on, so the tool gets genuine
        // answers. The program's name is asked for in the test's own process, whose PATH does not
        // hold the script's folder.
        script.write("#!/bin/sh\nfor last; do :; done\ncase \"$last\" in\nfile:/proc/self/fd/*) readlink \"${last#file:}\" >> '"
                     + QFile::encodeName(runs) + "' ;;\n*) echo output >> '" + QFile::encodeName(runs) + "' ;;\nesac\nexec '"
                     + QFile::encodeName(TzMediaProbe::defaultProgram()) + "' \"$@\"\n");
        // Closing writes out the buffered text; the script has to be complete before the tool
        // starts it.
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QStringList inputs = {work.filePath(QStringLiteral("one.mkv")), work.filePath(QStringLiteral("two.mkv")),
                                    work.filePath(QStringLiteral("text.mkv"))};
        QVERIFY(QFile::copy(m_clip, inputs.at(0)) && QFile::copy(m_clip, inputs.at(1)));
        QFile text(inputs.at(2));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("no media\n") > 0);
        text.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The script's folder comes first so that its ffprobe is found before the installed one;
        // the rest of PATH stays because ffmpeg and readlink are still needed.
        environment.insert(QStringLiteral("PATH"), work.filePath(QStringLiteral("bin")) + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));

        const Run run = tool(QStringList{QStringLiteral("convert"), catalogue()} + inputs
                                 + QStringList{QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("--profile"),
                                               QStringLiteral("MP3 Audio"), QStringLiteral("--output"), work.filePath(QStringLiteral("out"))},
                             environment);
        // One refused input is enough for status 1, although the other two are converted, as the
        // two arrows below show.
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(inputs.at(2) + QLatin1String(" is no media file ffmpeg reads")), qPrintable(run.err));
        QCOMPARE(run.out.count(QLatin1String(" -> ")), 2);
        QFile log(runs);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList probed = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The count compares whole lines, so an input probed twice, or not at all, fails here;
        // this includes the text file that is refused.
        for (const QString &input : inputs)
            QVERIFY2(probed.count(input) == 1, qPrintable(probed.join(QLatin1Char('\n'))));
        // One read-back for each of the two files written; the refused input adds none.
        QCOMPARE(probed.count(QLatin1String("output")), 2);
    }

    // Stopped from outside (Ctrl+C, a service manager), convert cancels its
    // encodes and leaves no half-written file behind.
    void terminatedConvertKeepsNoPartialFile()
    {
        QTemporaryDir output;
        QProcess convert;
        QVERIFY(startLongConvert(convert, output.path()));
        const QDir folder(output.path());
        // Hidden entries must be listed, because the tool's working folders have names that begin
        // with a dot.
        const auto entries = [&folder]() {
            return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        // The folder starts empty, so its first entry shows that the tool is at work. A signal
        // sent earlier could end it before there was anything to clean up.
        QTRY_VERIFY_WITH_TIMEOUT(!entries().isEmpty(), 30000);
        convert.terminate();
        QVERIFY(convert.waitForFinished(30000));
        // A process ended by the signal's default action would count as a crash. A normal exit
        // with 128 + 15 = 143 shows that the tool handled the signal and ended by itself.
        QCOMPARE(convert.exitStatus(), QProcess::NormalExit);
        QCOMPARE(convert.exitCode(), 128 + SIGTERM);
        QCOMPARE(entries(), QStringList());
    }

    // Profiles that encode without an error but do not write what they say:
    // verify fails each on its own row, with what differs.
    void verifyFailsWrongProfiles()
    {
        const QString path = m_folder.filePath(QStringLiteral("wrong.db"));
        // Six profiles are kept and five of them changed; 39 stays untouched as the control that
        // must still pass. With crf=51 the encoder works to a very low quality instead of the
        // stated bit rate.
        QVERIFY(makeCatalogue(path, {
            QStringLiteral("DELETE FROM profile_item WHERE id NOT IN (1, 4, 9, 13, 38, 39)"),
            QStringLiteral("UPDATE profile_item SET format_name = 'matroska' WHERE id = 1"),
            QStringLiteral("UPDATE profile_item SET extra_param = 'crf=51' WHERE id = 4"),
            QStringLiteral("UPDATE profile_item SET video_bitrate = 1 WHERE id = 9"),
            QStringLiteral("UPDATE profile_item SET extra_param = 'aspect=4/3' WHERE id = 13"),
            QStringLiteral("UPDATE profile_item SET format_name = 'wav', audio_codec_name = 'pcm_s16le' WHERE id = 38"),
        }));
        const Run run = tool({QStringLiteral("verify"), path, QStringLiteral("--set"), QStringLiteral("1")});
        QCOMPARE(run.status, 1);
        const QStringList lines = run.out.split(QLatin1Char('\n'));
        // The two spaces on either side are the table's column gap, so a name is not found inside
        // a longer one. A profile without a row gives an empty string, which then fails the check
        // on its text.
        const auto rowOf = [&lines](const QString &profile) {
            for (const QString &line : lines) {
                if (line.contains(QLatin1String("  ") + profile + QLatin1String("  ")))
                    return line;
            }
            return QString();
        };
        // Listed in the order of the ids above: the changes to 1, 4, 9, 13 and 38 each show up in
        // their own row, and 39 reads ok.
        const QList<QPair<QString, QString>> expected = {
            {QStringLiteral("MP4 Video (H.264)"), QStringLiteral("FAIL: container matroska,webm behind \".mp4\"")},
            {QStringLiteral("MKV Video (H.264)"), QStringLiteral("not 2000 kbps")},
            {QStringLiteral("MOV Video (H.264)"), QStringLiteral("not 1 kbps")},
            {QStringLiteral("FLV Video"), QStringLiteral("FAIL: display aspect")},
            {QStringLiteral("MP3 Audio"), QStringLiteral("FAIL: container wav behind \".mp3\"")},
            {QStringLiteral("AAC Audio"), QStringLiteral("  ok")},
        };
        for (const auto &row : expected)
            QVERIFY2(rowOf(row.first).contains(row.second), qPrintable(run.out));
        QVERIFY2(run.out.contains(QLatin1String("1 of 6 profiles encode as they say")), qPrintable(run.out));

        // --profile keeps to the profiles named.
        const Run some = tool({QStringLiteral("verify"), path, QStringLiteral("--profile"), QStringLiteral("13"),
                               QStringLiteral("--profile"), QStringLiteral("39")});
        // Of the two ids, 13 still has its wrong aspect and 39 is intact, hence one of two and
        // status 1.
        QCOMPARE(some.status, 1);
        QVERIFY2(some.out.contains(QLatin1String("1 of 2 profiles encode as they say")), qPrintable(some.out));
        QVERIFY2(some.out.contains(QLatin1String("  FLV Video  ")) && !some.out.contains(QLatin1String("MP4 Video")),
                 qPrintable(some.out));
    }

    // The whole run is CI's; here only what is refused before encoding.
    void verifyRefusesBadInput()
    {
        const Run unknown = tool({QStringLiteral("verify"), catalogue(), QStringLiteral("--set"), QStringLiteral("99")});
        QCOMPARE(unknown.status, 2);
        QVERIFY2(unknown.err.contains(QLatin1String("unknown profile set 99")), qPrintable(unknown.err));
        // Zero is a number but no usable count of jobs, so it is refused like the other bad
        // arguments, with 2.
        const Run jobs = tool({QStringLiteral("verify"), catalogue(), QStringLiteral("--jobs"), QStringLiteral("0")});
        QCOMPARE(jobs.status, 2);
        // Here --profile takes ids only, whereas convert also accepts a name.
        const Run notANumber = tool({QStringLiteral("verify"), catalogue(), QStringLiteral("--profile"), QStringLiteral("MP4")});
        QCOMPARE(notANumber.status, 2);
        QVERIFY2(notANumber.err.contains(QLatin1String("\"MP4\" is not a number")), qPrintable(notANumber.err));
        // A well-formed id that matches no profile is refused too, rather than passing as a run
        // with nothing to verify.
        const Run noSuchProfile = tool({QStringLiteral("verify"), catalogue(), QStringLiteral("--profile"), QStringLiteral("9999")});
        QCOMPARE(noSuchProfile.status, 2);
        QVERIFY2(noSuchProfile.err.contains(QLatin1String("no profile of the ids given")), qPrintable(noSuchProfile.err));
    }

    // SIGKILL leaves no time to clean up: the encodes die with the tool, and
    // the next run in the folder removes what the killed one left, and only
    // that.
    void killedConvertLeavesNoProcessAndTheNextRunCleansUp()
    {
        QTemporaryDir output;
        const QDir folder(output.path());
        // Names like the engine's that are not its folders are kept.
        QVERIFY(folder.mkdir(QStringLiteral(".tzprofile-abcdefgh.tmp")));
        // One lookalike is a folder and this one a plain file. Both are part of the listing taken
        // below, so the comparison at the end shows that they survived the cleanup.
        QFile lookalike(output.filePath(QStringLiteral(".tzprofile-ABCDEFGH.tmp")));
        QVERIFY(lookalike.open(QIODevice::WriteOnly));
        lookalike.close();
        const QStringList before = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        QProcess convert;
        QVERIFY(startLongConvert(convert, output.path()));
        // The lookalikes are there from the start, so only a listing that has grown shows that the
        // encode has begun.
        QTRY_VERIFY_WITH_TIMEOUT(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size() > before.size(),
                                 60000);
        QList<qint64> encodes;
        // The assignment sits inside the polled condition, so the ids of the last try are kept.
        // They must be collected before the kill: afterwards the orphans get another parent and
        // can no longer be found through the tool's id.
        QTRY_VERIFY_WITH_TIMEOUT(!(encodes = childrenOf(convert.processId())).isEmpty(), 30000);
        ::kill(pid_t(convert.processId()), SIGKILL);
        QVERIFY(convert.waitForFinished(30000));
        // The encodes end shortly after the tool, not at the same instant, so each one is polled
        // for up to ten seconds.
        for (qint64 encode : qAsConst(encodes))
            QTRY_VERIFY_WITH_TIMEOUT(!isRunning(encode), 10000);
        // Makes sure the killed run did leave something; otherwise the cleanup checked below would
        // prove nothing.
        QVERIFY(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size() > before.size());

        const Run next = tool({QStringLiteral("convert"), catalogue(), m_clip, QStringLiteral("--set"), QStringLiteral("1"),
                               QStringLiteral("--profile"), QStringLiteral("MP3 Audio"), QStringLiteral("--output"),
                               output.path()});
        QCOMPARE(next.status, 0);
        // The comparison includes the order. Names that begin with a dot sort before "clip.mp3",
        // so the new file belongs at the end of the old listing.
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList(before) << QStringLiteral("clip.mp3"));
    }

    // A batch kept in a file and stopped mid-encode, by a kill or by a
    // termination signal, goes on when run again with the same file: the
    // stopped file is converted once, and nothing half written stays.
    void interruptedBatchResumes_data()
    {
        // The two signals differ in what the tool can still do: SIGTERM can be handled, SIGKILL
        // cannot, so after a kill only what the queue file already held is there to resume from.
        QTest::addColumn<int>("signal");
        QTest::newRow("killed") << int(SIGKILL);
        QTest::newRow("terminated") << int(SIGTERM);
    }

    void interruptedBatchResumes()
    {
        QFETCH(int, signal);
        // 30 seconds at 25 frames a second are 750 frames. The first row makes the clip and the
        // second reuses it.
        const QString clip = m_folder.filePath(QStringLiteral("medium.mkv"));
        if (!QFileInfo::exists(clip)) {
            QProcess ffmpeg;
            ffmpeg.start(QStringLiteral("ffmpeg"),
                         {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-f"),
                          QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=640x360:rate=25:duration=30"),
                          QStringLiteral("-c:v"), QStringLiteral("mpeg4"), clip});
            QVERIFY(ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0);
        }
        QTemporaryDir output;
        // The queue file gets a folder of its own, so the listings of the output folder show
        // nothing but the encode's files.
        QTemporaryDir state;
        const QString queueFile = state.filePath(QStringLiteral("batch.xml"));
        QProcess convert;
        convert.start(QStringLiteral(TZPROFILE_TOOL),
                      {QStringLiteral("convert"), catalogue(), clip, QStringLiteral("--set"), QStringLiteral("1"),
                       QStringLiteral("--profile"), QStringLiteral("MP4 Video (H.264)"), QStringLiteral("--output"),
                       output.path(), QStringLiteral("--queue"), queueFile});
        // Reads the file afresh on each call. While it does not exist yet the result is empty, so
        // the polling below simply goes on.
        const auto saved = [&queueFile]() {
            QFile file(queueFile);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QDir folder(output.path());
        // Both conditions are needed for a stop in mid-encode: the queue file must record the job
        // as running, and the encode must have put something into the folder.
        QTRY_VERIFY_WITH_TIMEOUT(saved().contains("<State value=\"Running\"/>")
                                     && !folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty(),
                                 60000);
        ::kill(pid_t(convert.processId()), signal);
        // How the process ended is not compared, because the rows differ there: a kill counts as a
        // crash.
        QVERIFY(convert.waitForFinished(30000));

        // No input, set, profile or output is given this time; the resumed run has to take them
        // all from the queue file.
        const Run resumed = tool({QStringLiteral("convert"), catalogue(), QStringLiteral("--queue"), queueFile});
        QCOMPARE(resumed.status, 0);
        QVERIFY2(resumed.out.contains(QLatin1String(" -> ")), qPrintable(resumed.err));
        // An exact listing catches leftovers of the stopped encode as well as a second copy under
        // another name.
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("medium.mp4")});
        QVERIFY(saved().contains("<State value=\"Done\"/>"));
        // A finished batch is not converted again, and having nothing to do counts as success.
        const Run again = tool({QStringLiteral("convert"), catalogue(), QStringLiteral("--queue"), queueFile});
        QCOMPARE(again.status, 0);
        QVERIFY2(again.err.contains(QLatin1String("nothing is left to convert")), qPrintable(again.err));
    }

    // Names reach the terminal as text, never as its command sequences.
    void namesAreEscapedOnTheTerminal()
    {
        QTemporaryDir output;
        // The name holds a complete terminal sequence: ESC ]0; up to the BEL sets the window title
        // in common terminals.
        const QString input = output.filePath(QStringLiteral("title\x1b]0;pwned\x07.mkv"));
        // A link is enough, as only the name matters; the output is named after the link and not
        // after the clip it leads to.
        QVERIFY(QFile::link(m_clip, input));
        const Run run = tool({QStringLiteral("convert"), catalogue(), input, QStringLiteral("--set"), QStringLiteral("1"),
                              QStringLiteral("--profile"), QStringLiteral("MP3 Audio"), QStringLiteral("--output"),
                              output.path()});
        QCOMPARE(run.status, 0);
        // The doubled backslashes stand for visible text: the tool must print the four characters
        // \x1b in place of the one ESC byte.
        QVERIFY2(run.out.contains(QLatin1String("title\\x1b]0;pwned\\x07.mp3")), qPrintable(run.out));
        QVERIFY(!run.out.contains(QLatin1Char('\x1b')) && !run.err.contains(QLatin1Char('\x1b')));
        // The added ESC [2J would clear the screen. No file has this name, so the path comes back
        // in an error message, which covers stderr as well.
        const Run missing = tool({QStringLiteral("convert"), catalogue(), input + QStringLiteral("\x1b[2J"),
                                  QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("--profile"),
                                  QStringLiteral("MP3 Audio"), QStringLiteral("--output"), output.path()});
        QCOMPARE(missing.status, 1);
        QVERIFY2(missing.err.contains(QLatin1String("\\x1b[2J")) && !missing.err.contains(QLatin1Char('\x1b')),
                 qPrintable(missing.err));
    }

    // verify counts a profile whose extension would pick the output's path
    // as a failure, and ends when ffprobe cannot be started.
    void verifyEndsWhenFfprobeCannotStart()
    {
        QTemporaryDir work;
        const QString db = work.filePath(QStringLiteral("catalogue.db"));
        // The smallest catalogue for this case: set 1 shows group 10, which links a plain profile,
        // 100, and one whose extension contains a path, 101.
        QVERIFY(CatalogueFixture::createCatalogue(
            db, {QStringLiteral("insert into profile_group (id, name) values (1, 'All Profiles')"),
                 QStringLiteral("insert into profile_set_group_inclusive values (1, 1, 1, 1)"),
                 QStringLiteral("insert into profile_group (id, name) values (10, 'Audio')"),
                 QStringLiteral("insert into profile_set_group_inclusive values (1, 10, 1, 0)"),
                 QStringLiteral("insert into profile_item (id, name, format_ext, format_name, audio_format, "
                                "audio_codec_name, sample_rate, channel) values (100, 'Wave', 'wav', 'wav', 1, "
                                "'pcm_s16le', 8000, 1)"),
                 QStringLiteral("insert into profile_item (id, name, format_ext, format_name, audio_format, "
                                "audio_codec_name) values (101, 'Escape', 'x/../../../ESCAPED.wav', 'wav', 1, 'pcm_s16le')"),
                 QStringLiteral("insert into profile_group_item values (10, 100, 0)"),
                 QStringLiteral("insert into profile_group_item values (10, 101, 1)")}));
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("bin")));
        // ffmpeg is looked up on the test's own PATH and linked into the folder, because that
        // folder is all the tool will get to search.
        QVERIFY(QFile::link(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")), work.filePath(QStringLiteral("bin/ffmpeg"))));
        QFile broken(work.filePath(QStringLiteral("bin/ffprobe")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The file exists and is executable, but its interpreter does not exist. It is therefore
        // found on the PATH and fails only when it is started.
        broken.write("#!/nonexistent/interpreter\n");
        broken.close();
        QVERIFY(broken.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // PATH is replaced and not extended, so an installed ffprobe cannot step in for the broken
        // one.
        environment.insert(QStringLiteral("PATH"), work.filePath(QStringLiteral("bin")));

        const Run run = tool({QStringLiteral("verify"), db}, environment);
        // A run that hung would come back from tool() as -1, so the 1 shows both that verify ended
        // and that it reported failures.
        QVERIFY2(run.status == 1, qPrintable(run.out + run.err));
        QVERIFY2(run.out.contains(QLatin1String("ffprobe could not be started")), qPrintable(run.out));
        QVERIFY2(run.out.contains(QLatin1String("is not a file extension")), qPrintable(run.out));
        // The refused extension must not have led to a file outside the working folder either.
        QVERIFY(!QFileInfo::exists(QDir::tempPath() + QStringLiteral("/ESCAPED.wav")));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_ToolEngine)
#include "tst_toolengine.moc"
