/*
 * Takes the XML examples out of a documentation page, builds a catalogue from them with the
 * command-line tool and checks what the tool then lists, converts, plans, exports and verifies.
 * The setup step writes the example files, the database and a short clip into one temporary folder
 * that the tests share, so nothing works without it. Programs run as separate processes inside
 * that folder, which lets arguments name files without a path, and are judged by exit status,
 * output and the files they leave. Besides the tool, ffmpeg, sh, jq and parallel must be
 * installed.
 */
#include "cataloguefixture.h"

#include <TzMediaProbe>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    // Stays -1 unless the program ended by itself, so a comparison with an expected exit code also
    // catches a crash, a timeout or a program that did not start.
    int status = -1;
    QString out;
    QString err;
};

// Runs a program to its end and collects what it printed. If it cannot be started or takes longer
// than four minutes, the result keeps its defaults, with both texts empty; a process still running
// is killed when the QProcess goes out of scope.
Run runProgram(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(240000))
        return run;
    // The exit code means nothing after a crash, so -1 replaces it. The output is still collected,
    // because it may explain what happened.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Drops the empty piece that split() leaves after a final line break: "a\nb\n" gives two lines and
// an empty text gives none. Only one piece is dropped, so a blank line at the end of the output
// still counts.
QStringList lines(const QString &text)
{
    QStringList result = text.split(QLatin1Char('\n'));
    if (!result.isEmpty() && result.constLast().isEmpty())
        result.removeLast();
    return result;
}

} // namespace

// The example catalogue of docs/catalogue-xml.md, taken from the page as it
// stands, used as an author following the page would use it.
class tst_DocumentedCatalogue : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Set by initTestCase() as full paths. The tests read from both and write their results under
    // other names.
    QString m_db;
    QString m_clip;

    QString path(const QString &name) const { return m_folder.filePath(name); }

    // Runs with the shared folder as working directory, so a bare "groups.xml" or "plan.jsonl"
    // means the file in it.
    Run tool(const QStringList &arguments) const
    {
        return runProgram(QStringLiteral(TZPROFILE_TOOL), arguments, m_folder.path());
    }

    // Makes a clip with a 320x240 test picture at 25 frames a second and a tone of the same
    // length. The "file:" prefix keeps ffmpeg from reading a colon in the path as the end of a
    // protocol name. As -nostdin leaves nobody to confirm overwriting, each clip needs a path that
    // does not exist yet.
    bool makeClip(const QString &filePath, int seconds = 1) const
    {
        const QString duration = QString::number(seconds);
        const Run run =
            runProgram(QStringLiteral("ffmpeg"),
                       {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-f"),
                        QStringLiteral("lavfi"), QStringLiteral("-i"),
                        QStringLiteral("testsrc=size=320x240:rate=25:duration=") + duration, QStringLiteral("-f"),
                        QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=") + duration,
                        QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"),
                        QStringLiteral("pcm_s16le"), QStringLiteral("file:") + filePath},
                       m_folder.path());
        return run.status == 0;
    }

    // The entries of a plan, one JSON object a line.
    static QList<QJsonObject> entriesOf(const QString &plan)
    {
        QList<QJsonObject> entries;
        // A line that is not JSON becomes an empty object instead of being left out, so the number
        // of entries equals the number of lines and stray output shows up in a size check.
        for (const QString &line : lines(plan))
            entries.append(QJsonDocument::fromJson(line.toUtf8()).object());
        return entries;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // Text mode turns Windows line ends into plain line feeds, which the pattern below
        // expects.
        QFile page(QStringLiteral(TZPROFILE_DOCS_DIR "/catalogue-xml.md"));
        QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(page.readAll());
        // Matches a marker comment with a file name, directly followed by an xml code block. The
        // dot also matches line breaks so that a block can span lines, and the lazy (.*?) stops at
        // the nearest closing fence; a greedy one would run from the first example to the last
        // block on the page.
        const QRegularExpression example(QStringLiteral("<!-- example file: (\\S+) -->\\n```xml\\n(.*?)```"),
                                         QRegularExpression::DotMatchesEverythingOption);
        QStringList files;
        for (auto match = example.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch file = match.next();
            files.append(file.captured(1));
            QVERIFY(CatalogueFixture::writeFile(path(file.captured(1)), file.captured(2).toUtf8()));
        }
        // Fails if the page gains, loses, renames or reorders an example. It also guards against a
        // pattern that no longer matches, which would leave the list empty.
        QCOMPARE(
            files,
            QStringList({QStringLiteral("groups.xml"), QStringLiteral("profiles.xml"), QStringLiteral("filters.xml")}));

        m_db = path(QStringLiteral("my.db"));
        QCOMPARE(tool({QStringLiteral("init"), m_db}).status, 0);
        const Run imported =
            tool({QStringLiteral("import"), m_db, QStringLiteral("groups.xml"), QStringLiteral("profiles.xml"),
                  QStringLiteral("--links"), QStringLiteral("--filters"), QStringLiteral("filters.xml")});
        // Compared before the status, so that a failing import shows the tool's own messages and
        // not just a number.
        QCOMPARE(imported.err, QString());
        QCOMPARE(imported.status, 0);
        // The totals belong to the examples on the page: two groups, three profiles, three filters
        // and one input set. Changing an example means changing these lines too.
        QCOMPARE(lines(imported.out),
                 QStringList({QStringLiteral("Groups written: 2 of 2"), QStringLiteral("Profiles written: 3 of 3"),
                              QStringLiteral("Filters written: 3 of 3"), QStringLiteral("Input sets written: 1 of 1"),
                              QStringLiteral("Rows refused: 0")}));

        m_clip = path(QStringLiteral("clip.mkv"));
        QVERIFY(makeClip(m_clip));
    }

    void listsAndFiltersAsWritten()
    {
        const Run list = tool({QStringLiteral("list"), m_db, QStringLiteral("--set"), QStringLiteral("1")});
        QCOMPARE(list.status, 0);
        // The numbers in brackets are ids, 10 and 20 for the groups and 1 to 3 for the profiles,
        // which the other tests use.
        QCOMPARE(list.out,
                 QStringLiteral("[10] Web\n    [1] Web 720p\n    [2] Web 480p\n[20] Audio\n    [3] MP3 Audio\n"));
        const Run filters = tool({QStringLiteral("filters"), m_db, QStringLiteral("--set"), QStringLiteral("1")});
        QCOMPARE(filters.status, 0);
        // The three filters of the example are framed by combined entries before and "All Files"
        // after them. Combined patterns are joined with "; ", while the ";" within "*.mp4;*.m4v"
        // stays as it is. The mp3 pattern is missing from the video entry but part of the one for
        // all supported files.
        QCOMPARE(filters.out,
                 QStringLiteral("All Supported Files (*.mp4;*.m4v; *.mkv; *.mp3)\n"
                                "Supported Video Files (*.mp4;*.m4v; *.mkv)\n"
                                "MP4 Video (*.mp4;*.m4v)\nMatroska Video (*.mkv)\nMP3 Audio (*.mp3)\n"
                                "All Files (*.*)\n"));
        const Run check = tool({QStringLiteral("check"), m_db});
        QCOMPARE(check.out, QStringLiteral("No problems found.\n"));
    }

    // Without an "All Profiles" group, the set's profiles still convert and verify.
    void convertsAndVerifies()
    {
        const Run convert = tool({QStringLiteral("convert"), m_db, QStringLiteral("--set"), QStringLiteral("1"),
                                  QStringLiteral("--profile"), QStringLiteral("Web 480p"), QStringLiteral("--output"),
                                  path(QStringLiteral("converted")), m_clip});
        QVERIFY2(convert.status == 0, qPrintable(convert.err));
        TzMediaProbe probe;
        // The output takes the base name of the input and the extension of the profile's format:
        // clip.mkv becomes clip.mp4 in the given folder.
        QVERIFY2(probe.probe(path(QStringLiteral("converted/clip.mp4"))), qPrintable(convert.out));
        // The clip is 320x240, so 854x480 can only come from the profile's settings.
        QCOMPARE(probe.width(), 854);
        QCOMPARE(probe.height(), 480);

        const Run verify = tool({QStringLiteral("verify"), m_db});
        QVERIFY2(verify.status == 0, qPrintable(verify.out + verify.err));
        QVERIFY2(verify.out.contains(QLatin1String("Current settings: 3 of 3 profiles encode as they say")),
                 qPrintable(verify.out));
    }

    // An id of -1 marks a row that the tool must refuse. Only those rows use the expected message;
    // the others leave it empty.
    void profileNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("profileID");
        QTest::addColumn<QString>("expectedErr");

        QTest::newRow("id") << QStringLiteral("3") << 3 << QString();
        QTest::newRow("exact name") << QStringLiteral("Web 480p") << 2 << QString();
        QTest::newRow("another letter case") << QStringLiteral("web 720P") << 1 << QString();
        // The message lists all three profiles by closeness: "Web 720p" only adds two characters
        // to what was typed, "Web 480p" shares just the "Web " in front, and "MP3 Audio" has the
        // least in common.
        QTest::newRow("no match, closest first")
            << QStringLiteral("Web 72") << -1
            << QStringLiteral("my.db: profile set 1 has no profile \"Web 72\"; the closest names are \"Web 720p\" [1], "
                              "\"Web 480p\" [2], \"MP3 Audio\" [3]");
        // Digits that match no id end up in the same message as an unknown name.
        QTest::newRow("unknown id") << QStringLiteral("9") << -1 << QStringLiteral("has no profile \"9\"");
    }

    void profileNames()
    {
        QFETCH(QString, typed);
        QFETCH(int, profileID);
        QFETCH(QString, expectedErr);

        // With "-" as its file the plan goes to standard output, where its entry shows which
        // profile the typed text led to without an encoded file having to be examined.
        const Run plan = tool({QStringLiteral("convert"), m_db, QStringLiteral("--set"), QStringLiteral("1"),
                               QStringLiteral("--profile"), typed, QStringLiteral("--output"),
                               path(QStringLiteral("named")), QStringLiteral("--plan"), QStringLiteral("-"), m_clip});
        if (profileID < 0) {
            // A profile that cannot be found gives status 2, unlike the 1 of a plan that leaves
            // out some inputs.
            QCOMPARE(plan.status, 2);
            QVERIFY2(plan.err.contains(expectedErr), qPrintable(plan.err));
            return;
        }
        QVERIFY2(plan.status == 0, qPrintable(plan.err));
        const QList<QJsonObject> entries = entriesOf(plan.out);
        // One input gives one entry. As each line counts, this also shows that nothing but the
        // plan was printed to standard output.
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.constFirst().value(QStringLiteral("profile")).toInt(), profileID);
    }

    // Exported and imported into an empty catalogue, every row comes back.
    void exportRoundTrip()
    {
        // The files get names of their own, so the example files written during setup are not
        // overwritten.
        const Run exported = tool({QStringLiteral("export"), m_db, QStringLiteral("g.xml"), QStringLiteral("p.xml"),
                                   QStringLiteral("--filters"), QStringLiteral("f.xml")});
        QCOMPARE(exported.status, 0);
        const QString copy = path(QStringLiteral("copy.db"));
        QCOMPARE(tool({QStringLiteral("init"), copy}).status, 0);
        const Run imported = tool({QStringLiteral("import"), copy, QStringLiteral("g.xml"), QStringLiteral("p.xml"),
                                   QStringLiteral("--links"), QStringLiteral("--filters"), QStringLiteral("f.xml")});
        QCOMPARE(imported.err, QString());
        QCOMPARE(imported.status, 0);
        // Covers the link tables as well as the groups, profiles and filters, since a lost link
        // would not show in those three.
        for (const char *table : {"profile_group", "profile_item", "profile_group_item", "profile_set_group_inclusive",
                                  "input_filter", "input_set", "input_set_filter"}) {
            // Sorted by the first two columns so that the order in which rows were inserted plays
            // no part. The table name is put into the text because SQL does not allow a bound
            // value in its place.
            const QString all = QStringLiteral("select * from %1 order by 1, 2").arg(QLatin1String(table));
            QCOMPARE(CatalogueFixture::select(copy, all), CatalogueFixture::select(m_db, all));
        }
    }

    // A batch as a runner spreads it over hosts: here the one host of a
    // login file that names this machine.
    void planRunsUnderParallel()
    {
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("batch/sub")));
        // The first two share a base name in different folders, so their outputs would collide.
        // The third holds a quote, a variable, backticks and the "{}" that parallel replaces with
        // its input, all of which must reach the tool unchanged.
        const QStringList inputs = {path(QStringLiteral("batch/clip one.mkv")),
                                    path(QStringLiteral("batch/sub/clip one.mkv")),
                                    path(QStringLiteral("batch/it's $HOME `id` {}.mkv"))};
        for (const QString &input : inputs)
            QVERIFY(makeClip(input));
        // A line break in a name would split the command of a line-based runner.
        const QString broken = path(QStringLiteral("batch/two\nlines.mkv"));
        QVERIFY(makeClip(broken));

        const QString output = path(QStringLiteral("out"));
        const Run plan =
            tool(QStringList {QStringLiteral("convert"), m_db, QStringLiteral("--set"), QStringLiteral("1"),
                              QStringLiteral("--profile"), QStringLiteral("web 480p"), QStringLiteral("--output"),
                              output, QStringLiteral("--plan"), QStringLiteral("plan.jsonl")}
                 + inputs + QStringList {broken});
        // Status 1 although three conversions were planned: the input with the line break is left
        // out and reported, and the others go ahead.
        QCOMPARE(plan.status, 1);
        QVERIFY2(plan.err.contains(QLatin1String("cannot be planned")), qPrintable(plan.err));
        QCOMPARE(plan.out, QStringLiteral("Planned 3 conversions into plan.jsonl\n"));
        QFile planFile(path(QStringLiteral("plan.jsonl")));
        QVERIFY(planFile.open(QIODevice::ReadOnly));
        const QList<QJsonObject> entries = entriesOf(QString::fromUtf8(planFile.readAll()));
        QStringList outputs;
        for (const QJsonObject &entry : entries)
            outputs.append(entry.value(QStringLiteral("output")).toString());
        // Outputs follow the order of the inputs. The second "clip one" gets " (2)" because the
        // first already took the plain name.
        QCOMPARE(outputs,
                 QStringList({output + QStringLiteral("/clip one.mp4"), output + QStringLiteral("/clip one (2).mp4"),
                              output + QStringLiteral("/it's $HOME `id` {}.mp4")}));

        // In a login file for parallel, ":" is the local machine, reached without ssh, and "2/"
        // allows two jobs on it at a time.
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("hosts.txt")), "2/:\n"));
        // jq prints each entry's command without JSON quoting, one a line, and parallel, given no
        // command of its own, runs each line as one. The shell reports the status of the last
        // program in the pipe, which is parallel.
        const Run parallel = runProgram(
            QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("jq -r .command plan.jsonl | parallel --sshloginfile hosts.txt")},
            m_folder.path());
        QVERIFY2(parallel.status == 0, qPrintable(parallel.err));

        Run check = tool({QStringLiteral("convert"), m_db, QStringLiteral("--set"), QStringLiteral("1"),
                          QStringLiteral("--check-plan"), QStringLiteral("plan.jsonl")});
        QVERIFY2(check.status == 0, qPrintable(check.out + check.err));
        QCOMPARE(lines(check.out).constLast(), QStringLiteral("Checked 3 planned outputs, 0 failing"));

        // A run that never happened and one stopped half way.
        QVERIFY(QFile::remove(outputs.at(0)));
        // Cutting the file to half its size leaves it in place, so this failure can only be found
        // by looking at the content, not by testing whether the file exists.
        QFile cut(outputs.at(1));
        QVERIFY(cut.resize(cut.size() / 2));
        check = tool({QStringLiteral("convert"), m_db, QStringLiteral("--set"), QStringLiteral("1"),
                      QStringLiteral("--check-plan"), QStringLiteral("plan.jsonl")});
        QCOMPARE(check.status, 1);
        const QStringList results = lines(check.out);
        // One line for each of the three planned outputs, in plan order, and the summary.
        QCOMPARE(results.size(), 4);
        QCOMPARE(results.at(0), QStringLiteral("FAIL: %1: missing").arg(outputs.at(0)));
        // Only the start of the line is compared, because the reason after it depends on how the
        // cut file fails to read.
        QVERIFY2(results.at(1).startsWith(QStringLiteral("FAIL: %1: ").arg(outputs.at(1))), qPrintable(results.at(1)));
        QCOMPARE(results.at(2), QStringLiteral("ok: %1").arg(outputs.at(2)));
        QCOMPARE(results.at(3), QStringLiteral("Checked 3 planned outputs, 2 failing"));
    }
};

// The test needs no window system: this variant creates a QCoreApplication, which is enough for
// running processes.
QTEST_GUILESS_MAIN(tst_DocumentedCatalogue)
#include "tst_documentedcatalogue.moc"
