#include "cataloguefixture.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

struct Result
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The profile elements in the column order of profile_item (after the id).
const QStringList profileElements = {
    QStringLiteral("ProfileName"),    QStringLiteral("Description"),   QStringLiteral("ProfileIcon"),
    QStringLiteral("ProfileIconLarge"), QStringLiteral("FormatExt"),   QStringLiteral("FormatName"),
    QStringLiteral("AudioFormat"),    QStringLiteral("VideoCodecName"), QStringLiteral("Width"),
    QStringLiteral("Height"),         QStringLiteral("KeepOriFrameRate"), QStringLiteral("FrameRate"),
    QStringLiteral("VideoBitRate"),   QStringLiteral("AudioCodecName"), QStringLiteral("SampleRate"),
    QStringLiteral("Channel"),        QStringLiteral("AudioBitRate"),  QStringLiteral("ExtraParam"),
    QStringLiteral("VideoCodecs"),    QStringLiteral("Resolutions"),   QStringLiteral("FrameRates"),
    QStringLiteral("VideoBitRates"),  QStringLiteral("AudioCodecs"),   QStringLiteral("SampleRates"),
    QStringLiteral("Channels"),       QStringLiteral("AudioBitRates"),
};

const QString profileColumns = QStringLiteral(
    "name, description, icon, icon_large, format_ext, format_name, audio_format, video_codec_name, width, height, "
    "keep_ori_frame_rate, frame_rate, video_bitrate, audio_codec_name, sample_rate, channel, audio_bitrate, "
    "extra_param, video_codecs, resolutions, frame_rates, video_bitrates, audio_codecs, sample_rates, channels, "
    "audio_bitrates");

// Values of the profiles the import test writes, in the order of profileElements.
QList<QStringList> importedProfiles()
{
    return {
        QString::fromUtf8("iPhone 15|Video for the iPhone 15|iphone.png|iphone_l.png|mp4|ipod|0|libx264|1920|1080|0|"
                          "30|4000|aac|48000|2|160000|-tune film|libx264$H.264,libx265$HEVC|1920*1080,1280*720|"
                          "30$30 fps,25$25 fps|4000$4 Mbps|aac$AAC|48000$48 kHz|2$Stereo|160000$160 kbps")
            .split(QLatin1Char('|')),
        QString::fromUtf8("MP3 «Studio» & more|Sound only|mp3.png|mp3_l.png|mp3|mp3|1||"
                          "0|0|0|0|0|libmp3lame|44100|2|320000||||||mp3$MP3|44100$44.1 kHz|2$Stereo|320000$320 kbps")
            .split(QLatin1Char('|')),
        QString::fromUtf8("Tiny||||||0||0|0|0|0|0||0|0|0|||||||||").split(QLatin1Char('|')),
    };
}

QByteArray profilesXml()
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Profiles>\n");
    const QList<QStringList> profiles = importedProfiles();
    for (const QStringList &values : profiles) {
        xml += QStringLiteral("    <Profile>\n");
        for (int i = 0; i < profileElements.size(); ++i) {
            xml += QStringLiteral("        <%1 value=\"%2\"/>\n")
                       .arg(profileElements.at(i), values.at(i).toHtmlEscaped());
        }
        // Read by the direct load only.
        xml += QStringLiteral("        <Flags value=\"1\"/>\n        <A3DOutput value=\"2\"/>\n"
                              "        <Groups value=\"1\"/>\n    </Profile>\n");
    }
    return (xml + QStringLiteral("</Profiles>\n")).toUtf8();
}

const QByteArray groupsXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Groups>
    <ProfileGroup><GroupId value="1"/><GroupName value="Apple"/><GroupDescription value="Apple devices"/><GroupIcon value="apple.png"/></ProfileGroup>
    <ProfileGroup><GroupId value="2"/><GroupName value="Audio"/><GroupDescription value="Sound only"/><GroupIcon value="audio.png"/></ProfileGroup>
</Groups>
)";

// Set 1: "All Profiles" (1), "Phones" (10) with the hidden sub-group
// "Old Phones" (11), "User Defined" (3), "Recent Used" (2). Set 2: "Phones" only.
const QStringList listRows = {
    QStringLiteral("insert into profile_group (id, name) values (1, 'All Profiles')"),
    QStringLiteral("insert into profile_group (id, name) values (2, 'Recent Used')"),
    QStringLiteral("insert into profile_group (id, name) values (3, 'User Defined')"),
    QStringLiteral("insert into profile_group (id, name) values (10, 'Phones')"),
    QStringLiteral("insert into profile_group (id, name) values (11, 'Old Phones')"),
    QStringLiteral("insert into profile_group (id, name) values (12, 'Spare')"),
    QStringLiteral("insert into profile_set_group_inclusive values (1, 1, 1, 0)"),
    QStringLiteral("insert into profile_set_group_inclusive values (1, 10, 1, 1)"),
    QStringLiteral("insert into profile_set_group_inclusive values (1, 11, 0, 2)"),
    QStringLiteral("insert into profile_set_group_inclusive values (1, 3, 1, 3)"),
    QStringLiteral("insert into profile_set_group_inclusive values (1, 2, 1, 4)"),
    QStringLiteral("insert into profile_set_group_inclusive values (2, 10, 1, 0)"),
    QStringLiteral("insert into profile_group_group values (10, 11, 0)"),
    QStringLiteral("insert into profile_item (id, name, video_codec_name, width, height, video_codecs, resolutions) "
                   "values (100, 'Phone A', 'libx264', 640, 480, 'libx264$H.264,mpeg4$MPEG-4', '640*480,320*240')"),
    QStringLiteral("insert into profile_item (id, name) values (101, 'Phone B')"),
    QStringLiteral("insert into profile_group_item values (11, 100, 0)"),
    QStringLiteral("insert into profile_group_item values (10, 101, 1)"),
    QStringLiteral("insert into input_filter values (1, 'MP4 Video', '*.mp4', 0)"),
    QStringLiteral("insert into input_filter values (2, 'AVI Video', '*.avi;*.divx', 0)"),
    QStringLiteral("insert into input_filter values (3, 'MP3 Audio', '*.mp3', 1)"),
    QStringLiteral("insert into input_set values (1, 1)"),
    QStringLiteral("insert into input_set_filter values (1, '1')"),
    QStringLiteral("insert into input_set_filter values (1, '2')"),
    QStringLiteral("insert into input_set_filter values (1, '3')"),
    QStringLiteral("insert into input_set_filter values (2, '3')"),
};

const QByteArray userXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<UserProfileSet><Profile><Id value="10000"/><ProfileName value="Mine"/></Profile></UserProfileSet>
)";

const QByteArray recentXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<RecentUsedProfileSet><Profile><GroupID value="10"/><ProfileID value="101"/></Profile></RecentUsedProfileSet>
)";

QStringList lines(const QString &text)
{
    QStringList result = text.split(QLatin1Char('\n'));
    if (!result.isEmpty() && result.constLast().isEmpty())
        result.removeLast();
    return result;
}

// Whether text holds the pieces of pattern between its "*"s, in order.
bool matchesPieces(const QString &text, const QString &pattern)
{
    int at = 0;
    for (const QString &piece : pattern.split(QLatin1Char('*'))) {
        at = text.indexOf(piece, at);
        if (at < 0)
            return false;
        at += piece.size();
    }
    return true;
}

int count(const QString &dbPath, const QString &table)
{
    return CatalogueFixture::select(dbPath, QStringLiteral("select count(*) from %1").arg(table)).value(0).value(0).toInt();
}

} // namespace

class tst_TzProfileTool : public QObject
{
    Q_OBJECT

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // The environment of a user's session: without a runtime folder Qt
    // itself complains on stderr, which is where the tool's own messages go.
    QProcessEnvironment sessionEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir.path());
        return environment;
    }

    Result run(const QStringList &arguments) { return run(arguments, sessionEnvironment()); }

    Result run(const QStringList &arguments, const QProcessEnvironment &environment)
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TZPROFILE_TOOL), arguments);
        Result result;
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.exitCode = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    QTemporaryDir m_runtimeDir;
    std::unique_ptr<QTemporaryDir> m_dir;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_runtimeDir.isValid()); }

    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("groups.xml")), groupsXml));
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("profiles.xml")), profilesXml()));
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("user.xml")), userXml));
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("recent.xml")), recentXml));
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("broken.xml")), "<Profiles><Profile>"));
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("garbage.db")), QByteArray(4096, 'x')));
        QVERIFY(CatalogueFixture::execute(path(QStringLiteral("empty.db")), {QStringLiteral("create table t (x)")}));
        QVERIFY(CatalogueFixture::createCatalogue(path(QStringLiteral("catalogue.db")), listRows));
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("expectedOut");
        QTest::addColumn<QString>("expectedErr");

        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0
                                << QStringLiteral("import <db> <groups.xml> <profiles.xml>") << QString();
        QTest::newRow("a command's --help")
            << QStringList{QStringLiteral("list"), QStringLiteral("--help")} << 0 << QStringLiteral("--set <N>") << QString();
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << QStringLiteral("tzprofile 1.")
                                   << QString();
        QTest::newRow("no command") << QStringList() << 2 << QString() << QStringLiteral("no command given");
        QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << 2 << QString()
                                         << QStringLiteral("unknown command \"frobnicate\"");
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("check"), QStringLiteral("x.db"), QStringLiteral("--bogus")} << 2 << QString()
            << QStringLiteral("bogus");
        QTest::newRow("too many arguments")
            << QStringList{QStringLiteral("check"), QStringLiteral("a.db"), QStringLiteral("b.db")} << 2 << QString()
            << QStringLiteral("expected 1 argument, got 2");
        QTest::newRow("usage line names the tool, not its path")
            << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("Usage: tzprofile [options]") << QString();
        QTest::newRow("a command's usage line")
            << QStringList{QStringLiteral("import"), QStringLiteral("--help")} << 0
            << QStringLiteral("Usage: tzprofile [options] import") << QString();
        // The tool has none of the toolkit's options to show.
        QTest::newRow("no --help-all") << QStringList{QStringLiteral("--help-all")} << 2 << QString()
                                       << QStringLiteral("help-all");
        QTest::newRow("no --help-all for a command")
            << QStringList{QStringLiteral("list"), QStringLiteral("--help-all")} << 2 << QString() << QStringLiteral("help-all");
        QTest::newRow("no --help-all for verify")
            << QStringList{QStringLiteral("verify"), QStringLiteral("--help-all")} << 2 << QString() << QStringLiteral("help-all");
        QTest::newRow("convert's usage line")
            << QStringList{QStringLiteral("convert"), QStringLiteral("--help")} << 0
            << QStringLiteral("Usage: tzprofile [options] convert") << QString();
        QTest::newRow("verify counts one argument")
            << QStringList{QStringLiteral("verify"), QStringLiteral("a.db"), QStringLiteral("b.db")} << 2 << QString()
            << QStringLiteral("expected 1 argument, got 2");
    }

    void usage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, expectedOut);
        QFETCH(QString, expectedErr);

        const Result result = run(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.out.contains(expectedOut), qPrintable(result.out));
        QVERIFY2(result.err.contains(expectedErr), qPrintable(result.err));
    }

    void initCreatesTheFullSchema()
    {
        const QString db = path(QStringLiteral("new.db"));
        const Result result = run({QStringLiteral("init"), db});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());

        const QString reference = path(QStringLiteral("reference.db"));
        QVERIFY(CatalogueFixture::createCatalogue(reference));
        const QString schema = QStringLiteral("select type, name, sql from sqlite_master order by name");
        const QList<QVariantList> created = CatalogueFixture::select(db, schema);
        QCOMPARE(created.size(), 14);
        QCOMPARE(created, CatalogueFixture::select(reference, schema));
    }

    void initRefuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expectedErr");

        QTest::newRow("existing file") << QStringList{QStringLiteral("init"), QStringLiteral("garbage.db")}
                                       << QStringLiteral("already exists");
        QTest::newRow("missing folder") << QStringList{QStringLiteral("init"), QStringLiteral("no/such/dir/new.db")}
                                        << QStringLiteral("cannot open");
        QTest::newRow("no argument") << QStringList{QStringLiteral("init")} << QStringLiteral("expected 1 argument, got 0");
    }

    void initRefuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expectedErr);
        if (arguments.size() > 1)
            arguments[1] = path(arguments.at(1));

        const Result result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(expectedErr), qPrintable(result.err));
        QCOMPARE(result.out, QString());
        if (arguments.size() > 1 && arguments.at(1).endsWith(QLatin1String("garbage.db"))) {
            QFile file(arguments.at(1));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray(4096, 'x'));
        }
        QVERIFY(!QFile::exists(path(QStringLiteral("no/such/dir/new.db"))));
    }

    void importIntoAFreshCatalogue()
    {
        const QString db = path(QStringLiteral("fresh.db"));
        QCOMPARE(run({QStringLiteral("init"), db}).exitCode, 0);
        const QStringList importArguments{QStringLiteral("import"), db, path(QStringLiteral("groups.xml")),
                                          path(QStringLiteral("profiles.xml"))};
        Result result = run(importArguments);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(lines(result.out), QStringList({QStringLiteral("Groups written: 2 of 2"),
                                                 QStringLiteral("Profiles written: 3 of 3"),
                                                 QStringLiteral("Rows refused: 0")}));

        QCOMPARE(CatalogueFixture::select(db, QStringLiteral("select id, name, description, icon from profile_group order by id")),
                 QList<QVariantList>({{1, QStringLiteral("Apple"), QStringLiteral("Apple devices"), QStringLiteral("apple.png")},
                                      {2, QStringLiteral("Audio"), QStringLiteral("Sound only"), QStringLiteral("audio.png")}}));
        const QList<QVariantList> rows = CatalogueFixture::select(
            db, QStringLiteral("select id, \"3d_output\", flags, %1 from profile_item order by id").arg(profileColumns));
        const QList<QStringList> expected = importedProfiles();
        QCOMPARE(rows.size(), expected.size());
        for (int i = 0; i < rows.size(); ++i) {
            QStringList values;
            for (const QVariant &value : rows.at(i))
                values.append(value.toString());
            QCOMPARE(values, QStringList({QString::number(i + 1), QStringLiteral("0"), QStringLiteral("0")}) + expected.at(i));
        }

        // Every id is taken the second time.
        result = run(importArguments);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(lines(result.out), QStringList({QStringLiteral("Groups written: 0 of 2"),
                                                 QStringLiteral("Profiles written: 0 of 3"),
                                                 QStringLiteral("Rows refused: 5")}));
        QVERIFY2(
            result.err.contains(QStringLiteral("%1 holds group 1 already; --replace writes this one over it").arg(db)),
            qPrintable(result.err));
        QVERIFY2(result.err.contains(QLatin1String("5 rows refused")), qPrintable(result.err));
    }

    // init and import --links give a catalogue that loads as it is.
    void importWithLinksGivesALoadableCatalogue()
    {
        const QString db = path(QStringLiteral("fresh.db"));
        QCOMPARE(run({QStringLiteral("init"), db}).exitCode, 0);
        const QStringList importArguments{QStringLiteral("import"), db, path(QStringLiteral("groups.xml")),
                                          path(QStringLiteral("profiles.xml")), QStringLiteral("--links")};
        Result result = run(importArguments);
        QCOMPARE(result.exitCode, 0);

        result = run({QStringLiteral("list"), db, QStringLiteral("--set"), QStringLiteral("1")});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.out, QString::fromUtf8("[1] Apple\n    [1] iPhone 15\n    [2] MP3 «Studio» & more\n    [3] Tiny\n"
                                               "[2] Audio\n"));

        // A second import may not add rows to a set that exists.
        result = run(importArguments);
        QCOMPARE(result.exitCode, 2);
        // The catalogue is named, not the working copy.
        QVERIFY2(result.err.contains(
                     QStringLiteral("tzprofile: %1: profile set 1 exists already; --replace writes it anew").arg(db)),
                 qPrintable(result.err));
        QCOMPARE(count(db, QStringLiteral("profile_group_item")), 3);
        QCOMPARE(count(db, QStringLiteral("profile_group")), 2);

        result = run({QStringLiteral("import"), db, path(QStringLiteral("groups.xml")), path(QStringLiteral("profiles.xml")),
                      QStringLiteral("--links"), QStringLiteral("--set"), QStringLiteral("4")});
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(count(db, QStringLiteral("profile_set_group_inclusive where set_id = 4")), 2);
        // Every profile id was taken: the new set links none of the old profiles.
        QCOMPARE(count(db, QStringLiteral("profile_group_item")), 3);
    }

    // Importing an export into an empty catalogue gives the same rows.
    void exportRoundTrip_data()
    {
        QTest::addColumn<QStringList>("exportOptions");
        QTest::addColumn<QStringList>("importOptions");
        QTest::addColumn<QStringList>("tables");

        const QStringList rows{QStringLiteral("profile_group"), QStringLiteral("profile_item")};
        QTest::newRow("everything") << QStringList() << QStringList() << rows;
        QTest::newRow("one set, with its links")
            << QStringList{QStringLiteral("--set"), QStringLiteral("1")} << QStringList{QStringLiteral("--links")}
            << rows + QStringList{QStringLiteral("profile_group_item"), QStringLiteral("profile_set_group_inclusive")};
    }

    void exportRoundTrip()
    {
        QFETCH(QStringList, exportOptions);
        QFETCH(QStringList, importOptions);
        QFETCH(QStringList, tables);
        const QString first = path(QStringLiteral("first.db"));
        const QString second = path(QStringLiteral("second.db"));
        QCOMPARE(run({QStringLiteral("init"), first}).exitCode, 0);
        QCOMPARE(run({QStringLiteral("init"), second}).exitCode, 0);
        QCOMPARE(run({QStringLiteral("import"), first, path(QStringLiteral("groups.xml")),
                      path(QStringLiteral("profiles.xml")), QStringLiteral("--links")})
                     .exitCode,
                 0);

        const QString groups = path(QStringLiteral("exported-groups.xml"));
        const QString profiles = path(QStringLiteral("exported-profiles.xml"));
        Result result = run(QStringList{QStringLiteral("export"), first, groups, profiles} + exportOptions);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(lines(result.out), QStringList({QStringLiteral("Groups exported: 2"), QStringLiteral("Profiles exported: 3")}));
        result = run(QStringList{QStringLiteral("import"), second, groups, profiles} + importOptions);
        QCOMPARE(result.exitCode, 0);

        for (const QString &table : qAsConst(tables)) {
            const QString all = QStringLiteral("select * from %1 order by 1, 2, 3").arg(table);
            QCOMPARE(CatalogueFixture::select(second, all), CatalogueFixture::select(first, all));
        }
    }

    // A catalogue that breaks half way through its profiles writes no export,
    // rather than one that silently lacks the rest.
    void exportOfADamagedCatalogueWritesNothing()
    {
        const QString db = path(QStringLiteral("damaged.db"));
        QCOMPARE(run({QStringLiteral("init"), db}).exitCode, 0);
        QVERIFY(CatalogueFixture::execute(
            db, {QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 4000) "
                                "insert into profile_item (id, name, description) "
                                "select i, 'Profile ' || i, printf('%.300c', 'x') from n")}));
        const QList<QVariantList> layout =
            CatalogueFixture::select(db, QStringLiteral("select page_count, page_size from pragma_page_count, pragma_page_size"));
        QFile file(db);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qint64 pageSize = layout.value(0).value(1).toLongLong();
        QVERIFY(file.seek(layout.value(0).value(0).toLongLong() * 3 / 4 * pageSize));
        file.write(QByteArray(int(pageSize), '\xff'));
        file.close();

        const QString groups = path(QStringLiteral("damaged-groups.xml"));
        const QString profiles = path(QStringLiteral("damaged-profiles.xml"));
        const Result result = run({QStringLiteral("export"), db, groups, profiles});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(QLatin1String("not written, the catalogue cannot be read")), qPrintable(result.err));
        QVERIFY(!QFileInfo::exists(profiles));
    }

    // A large import is one transaction in a copy that takes the catalogue's
    // place: every row arrives, and no working file stays behind.
    void largeImportArrivesWhole()
    {
        const QString db = path(QStringLiteral("fresh.db"));
        QCOMPARE(run({QStringLiteral("init"), db}).exitCode, 0);
        QByteArray profiles = "<Profiles>\n";
        for (int i = 0; i < 5000; ++i)
            profiles += "<Profile><ProfileName value=\"P" + QByteArray::number(i) + "\"/><Groups value=\"1\"/></Profile>\n";
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("many.xml")), profiles + "</Profiles>\n"));
        const QStringList before = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);

        const Result result = run({QStringLiteral("import"), db, path(QStringLiteral("groups.xml")),
                                   path(QStringLiteral("many.xml")), QStringLiteral("--links")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(lines(result.out).value(1), QStringLiteral("Profiles written: 5000 of 5000"));
        QCOMPARE(count(db, QStringLiteral("profile_item")), 5000);
        QCOMPARE(count(db, QStringLiteral("profile_group_item")), 5000);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), before);
    }

    // Leniently, every element of the files is a row to write: only what the
    // schema refuses (a repeated id) is left out.
    void lenientImportCountsTheElementsOfTheFiles()
    {
        const QString db = path(QStringLiteral("fresh.db"));
        QCOMPARE(run({QStringLiteral("init"), db}).exitCode, 0);
        const QByteArray groups = R"(<Groups>
    <ProfileGroup><GroupId value="5"/><GroupName value="First"/></ProfileGroup>
    <ProfileGroup><GroupId value="5"/><GroupName value="Again"/></ProfileGroup>
    <ProfileGroup><GroupId value="70000"/><GroupName value="Far"/></ProfileGroup>
</Groups>
)";
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("repeated.xml")), groups));

        const Result result = run({QStringLiteral("import"), db, path(QStringLiteral("repeated.xml")),
                                   path(QStringLiteral("profiles.xml")), QStringLiteral("--lenient")});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(
            result.err.contains(QLatin1String("warning: <GroupId value=\"5\">: the id is given already at line 2")),
            qPrintable(result.err));
        QCOMPARE(lines(result.out), QStringList({QStringLiteral("Groups written: 2 of 3"),
                                                 QStringLiteral("Profiles written: 3 of 3"),
                                                 QStringLiteral("Rows refused: 1")}));
        QCOMPARE(count(db, QStringLiteral("profile_group")), 2);
    }

    // What an author gets wrong, each with the place in the file and the fix.
    void authorMistakes_data()
    {
        QTest::addColumn<QByteArray>("groups");
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("importFirst");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("expectedErr");

        const QByteArray groups =
            "<Groups>\n<ProfileGroup><GroupId value=\"1\"/><GroupName value=\"Web\"/></ProfileGroup>\n"
            "</Groups>\n";
        const QByteArray good =
            "<Profile><ProfileName value=\"Web\"/><Width value=\"1280\"/><Groups value=\"1\"/></Profile>";
        QTest::newRow("unknown element")
            << groups << QByteArray("<Profile><ProfileName value=\"Web\"/><Witdh value=\"1280\"/></Profile>")
            << QStringList() << false << 1 << QStringLiteral("1")
            << QStringLiteral("profiles.xml:2:*: error: unknown element <Witdh> in <Profile>; did you mean <Width>?");
        QTest::newRow("unknown element, lenient")
            << groups << QByteArray("<Profile><ProfileName value=\"Web\"/><Witdh value=\"1280\"/></Profile>")
            << QStringList {QStringLiteral("--lenient")} << false << 0 << QStringLiteral("0")
            << QStringLiteral("profiles.xml:2:*: warning: unknown element <Witdh>");
        QTest::newRow("unknown attribute")
            << groups << QByteArray("<Profile><ProfileName value=\"Web\"/><Width val=\"1280\"/></Profile>")
            << QStringList() << false << 1 << QStringLiteral("1")
            << QStringLiteral(
                   "profiles.xml:2:*: error: unknown attribute \"val\" of <Width>; its value goes in \"value\"");
        QTest::newRow("wrong type")
            << groups << QByteArray("<Profile><ProfileName value=\"Web\"/><Width value=\"wide\"/></Profile>")
            << QStringList() << false << 1 << QStringLiteral("1")
            << QStringLiteral("profiles.xml:2:*: error: <Width value=\"wide\">: not an integer");
        QTest::newRow("dangling link")
            << groups << QByteArray("<Profile><ProfileName value=\"Web\"/><Groups value=\"1,7\"/></Profile>")
            << QStringList() << false << 1 << QStringLiteral("1")
            << QStringLiteral("profiles.xml:2:*: error: <Groups> names group 7, which the groups file does not hold");
        QTest::newRow("duplicate id")
            << QByteArray(
                   "<Groups>\n<ProfileGroup><GroupId value=\"1\"/><GroupName value=\"Web\"/></ProfileGroup>\n"
                   "<ProfileGroup><GroupId value=\"1\"/><GroupName value=\"Again\"/></ProfileGroup>\n</Groups>\n")
            << good << QStringList() << false << 1 << QStringLiteral("1")
            << QStringLiteral("groups.xml:3:*: error: <GroupId value=\"1\">: the id is given already at line 2");
        QTest::newRow("misspelt record")
            << groups << QByteArray("<Profil><ProfileName value=\"Web\"/></Profil>") << QStringList() << false << 1
            << QStringLiteral("0")
            << QStringLiteral("profiles.xml:2:*: error: unknown element <Profil>; did you mean <Profile>?");
        QTest::newRow("re-import")
            << groups << good << QStringList() << true << 1 << QStringLiteral("2")
            << QStringLiteral(
                   "groups.xml:2:*: error: *fresh.db holds group 1 already; --replace writes this one over it");
        QTest::newRow("re-import, replacing") << groups << good << QStringList {QStringLiteral("--replace")} << true
                                              << 0 << QStringLiteral("0") << QString();
    }

    void authorMistakes()
    {
        QFETCH(QByteArray, groups);
        QFETCH(QByteArray, profile);
        QFETCH(QStringList, options);
        QFETCH(bool, importFirst);
        QFETCH(int, exitCode);
        QFETCH(QString, refused);
        QFETCH(QString, expectedErr);
        const QString db = path(QStringLiteral("fresh.db"));
        QCOMPARE(run({QStringLiteral("init"), db}).exitCode, 0);
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("groups.xml")), groups));
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("profiles.xml")),
                                            "<Profiles>\n" + profile + "\n</Profiles>\n"));
        const QStringList arguments {QStringLiteral("import"), db, path(QStringLiteral("groups.xml")),
                                     path(QStringLiteral("profiles.xml"))};
        if (importFirst)
            QCOMPARE(run(arguments).exitCode, 0);

        const Result result = run(arguments + options);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(lines(result.out).value(2), QStringLiteral("Rows refused: ") + refused);
        if (refused == QLatin1String("1"))
            QVERIFY2(
                result.err.endsWith(QLatin1String("tzprofile: 1 row refused; the message above names it and what to "
                                                  "write instead\n")),
                qPrintable(result.err));
        QVERIFY2(expectedErr.isEmpty() ? result.err.isEmpty() : matchesPieces(result.err, expectedErr),
                 qPrintable(result.err));
    }

    // Nothing can be written there: bad input, with the reason, not rows refused.
    void importRefusesCataloguesItCannotWrite_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("expectedErr");

        QTest::newRow("trigger on profile_item")
            << QStringLiteral("create trigger keep before insert on profile_item begin select raise(abort, 'no'); end")
            << false << QStringLiteral("refused");
        QTest::newRow("read-only file") << QString() << true << QStringLiteral("read-only");
    }

    void importRefusesCataloguesItCannotWrite()
    {
        QFETCH(QString, statement);
        QFETCH(bool, readOnly);
        QFETCH(QString, expectedErr);
        const QString db = path(QStringLiteral("catalogue.db"));
        if (!statement.isEmpty())
            QVERIFY(CatalogueFixture::execute(db, {statement}));
        if (readOnly) {
            QVERIFY(QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
            if (QFileInfo(db).isWritable())
                QSKIP("this user may write read-only files");
        }

        const Result result = run({QStringLiteral("import"), db, path(QStringLiteral("groups.xml")),
                                   path(QStringLiteral("profiles.xml"))});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(expectedErr), qPrintable(result.err));
        QVERIFY2(!result.err.contains(QLatin1String("taken already")), qPrintable(result.err));
        QCOMPARE(result.out, QString());
        QCOMPARE(count(db, QStringLiteral("profile_item")), 2);
    }

    void importRefuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expectedErr");

        const QString groups = QStringLiteral("groups.xml");
        const QString profiles = QStringLiteral("profiles.xml");
        QTest::newRow("missing database") << QStringList{QStringLiteral("none.db"), groups, profiles}
                                          << QStringLiteral("none.db: no such file");
        QTest::newRow("not a database") << QStringList{QStringLiteral("garbage.db"), groups, profiles}
                                        << QStringLiteral("not an SQLite database");
        QTest::newRow("database without the tables") << QStringList{QStringLiteral("empty.db"), groups, profiles}
                                                      << QStringLiteral("not a catalogue: table profile_group");
        QTest::newRow("missing groups file") << QStringList{QStringLiteral("catalogue.db"), QStringLiteral("none.xml"), profiles}
                                             << QStringLiteral("none.xml: no such file");
        QTest::newRow("unreadable profiles file")
            << QStringList{QStringLiteral("catalogue.db"), groups, QStringLiteral("broken.xml")}
            << QStringLiteral("broken.xml: cannot read");
        QTest::newRow("two arguments") << QStringList{QStringLiteral("catalogue.db"), groups}
                                       << QStringLiteral("expected 3 arguments, got 2");
    }

    void importRefuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expectedErr);

        QStringList full{QStringLiteral("import")};
        for (const QString &argument : qAsConst(arguments))
            full.append(path(argument));
        const Result result = run(full);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(expectedErr), qPrintable(result.err));
        // Nothing was written anywhere.
        QCOMPARE(count(path(QStringLiteral("catalogue.db")), QStringLiteral("profile_group")), 6);
        QCOMPARE(count(path(QStringLiteral("catalogue.db")), QStringLiteral("profile_item")), 2);
        QVERIFY(!QFile::exists(path(QStringLiteral("none.db"))));
    }

    // Each refusal of an XML file names what the author has to change.
    void unreadableXmlNamesTheReason_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expectedErr");

        const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        QByteArray deep;
        for (int i = 0; i < 70; ++i)
            deep += "<a>";
        for (int i = 0; i < 70; ++i)
            deep += "</a>";
        QByteArray attributes = "<Profiles";
        for (int i = 0; i < 65; ++i)
            attributes += " a" + QByteArray::number(i) + "=\"\"";
        attributes += "/>";
        QByteArray many = "<Profiles>";
        for (int i = 0; i < 2500001; ++i)
            many += "<a/>";
        many += "</Profiles>";

        for (const QString &command : {QStringLiteral("import"), QStringLiteral("list")}) {
            const auto row = [&command](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", qPrintable(command), name) << command;
            };
            row("DTD") << declaration + "<!DOCTYPE Profiles>\n<Profiles/>\n"
                       << QStringLiteral("bad.xml: cannot read: it declares a DTD or entities, which are refused");
            row("too deep") << declaration + deep
                            << QStringLiteral("bad.xml: cannot read: elements nest deeper than the reader takes (line 2");
            row("too many attributes")
                << declaration + attributes
                << QStringLiteral("bad.xml: cannot read: an element has more attributes than the reader takes (line 2");
            row("not well-formed") << declaration + "<Profiles>\n<Profile>\n</Profiles>\n"
                                   << QStringLiteral("bad.xml: cannot read: not well-formed XML (line 4, column ");
            row("cut short") << declaration + "<Profiles>\n<Profile>"
                             << QStringLiteral("bad.xml: cannot read: not well-formed XML (line 3, column ");
            row("too many elements") << declaration + many
                                     << QStringLiteral("bad.xml: cannot read: it holds more elements than the reader takes");
        }
        // Beyond the size bound the file is not even read: a sparse one will do.
        QTest::addRow("import: too large") << QStringLiteral("import") << QByteArray()
                                           << QStringLiteral("bad.xml: cannot read: the file is larger than the reader takes");
    }

    void unreadableXmlNamesTheReason()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, content);
        QFETCH(QString, expectedErr);

        const QString file = path(QStringLiteral("bad.xml"));
        QVERIFY(CatalogueFixture::writeFile(file, content));
        if (content.isEmpty())
            QVERIFY(QFile(file).resize(Q_INT64_C(65) * 1024 * 1024));
        const QString db = path(QStringLiteral("catalogue.db"));
        const QStringList arguments = command == QLatin1String("import")
            ? QStringList{command, db, path(QStringLiteral("groups.xml")), file}
            : QStringList{command, db, QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("--user"), file};
        const Result result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(expectedErr), qPrintable(result.err));
    }

    // Qt's help cuts argument names that are wider than its column of
    // option names in the middle; every name line must keep its name whole,
    // followed by its description.
    void helpBreaksNoWord_data()
    {
        QTest::addColumn<QStringList>("arguments");

        QTest::newRow("tool") << QStringList{QStringLiteral("--help")};
        for (const char *command : {"init", "import", "export", "list", "sets", "check", "filters", "convert", "verify"})
            QTest::newRow(command) << QStringList{QString::fromLatin1(command), QStringLiteral("--help")};
    }

    void helpBreaksNoWord()
    {
        QFETCH(QStringList, arguments);

        const Result result = run(arguments);
        QCOMPARE(result.exitCode, 0);
        const QRegularExpression nameLine(QStringLiteral("^  \\S+( \\S+)*  +\\S"));
        bool inList = false;
        for (const QString &line : lines(result.out)) {
            if (line == QLatin1String("Options:") || line == QLatin1String("Arguments:")) {
                inList = true;
                continue;
            }
            if (!inList || line.isEmpty() || line.startsWith(QLatin1String("   ")))
                continue;
            QVERIFY2(nameLine.match(line).hasMatch(), qPrintable(line));
        }
        QVERIFY(inList);
    }

    void listShowsTheModelsTree_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");

        QTest::newRow("set 1 with the user's files")
            << QStringList{QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("--user"), QStringLiteral("user.xml"),
                           QStringLiteral("--recent"), QStringLiteral("recent.xml")}
            << QStringLiteral("[1] All Profiles\n    [100] Phone A\n    [101] Phone B\n    [10000] Mine\n"
                              "[10] Phones\n    [100] Phone A\n    [101] Phone B\n"
                              "[3] User Defined\n    [10000] Mine\n"
                              "[2] Recent Used\n    [101] Phone B\n");
        QTest::newRow("set 1 alone")
            << QStringList{QStringLiteral("--set"), QStringLiteral("1")}
            << QStringLiteral("[1] All Profiles\n    [100] Phone A\n    [101] Phone B\n"
                              "[10] Phones\n    [100] Phone A\n    [101] Phone B\n"
                              "[3] User Defined\n[2] Recent Used\n");
        QTest::newRow("set 2 without the sub-group") << QStringList{QStringLiteral("--set"), QStringLiteral("2")}
                                                    << QStringLiteral("[10] Phones\n    [101] Phone B\n");
    }

    void listShowsTheModelsTree()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        for (int i = 2; i < options.size(); i += 2)
            options[i + 1] = path(options.at(i + 1));

        const Result result = run(QStringList{QStringLiteral("list"), path(QStringLiteral("catalogue.db"))} + options);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, expected);
    }

    // The tool picks a platform that needs no display by itself.
    void listWithoutPlatformSetting()
    {
        QProcessEnvironment environment = sessionEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        const Result result = run({QStringLiteral("list"), path(QStringLiteral("catalogue.db")), QStringLiteral("--set"),
                                   QStringLiteral("2")},
                                  environment);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("[10] Phones\n    [101] Phone B\n"));
    }

    // Run as root or from a service there is no runtime folder of one's own;
    // the tool does not use one, and stderr holds the tool's messages only.
    void noToolkitWarningWithoutRuntimeFolder()
    {
        QProcessEnvironment environment = sessionEnvironment();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        const Result result = run({QStringLiteral("list"), path(QStringLiteral("catalogue.db")), QStringLiteral("--set"),
                                   QStringLiteral("2")},
                                  environment);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());
    }

    void listRefuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expectedErr");

        QTest::newRow("no set") << QStringList{QStringLiteral("catalogue.db")} << QStringLiteral("--set N is required");
        QTest::newRow("set not a number") << QStringList{QStringLiteral("catalogue.db"), QStringLiteral("--set"), QStringLiteral("one")}
                                          << QStringLiteral("\"one\" is not a number");
        QTest::newRow("unknown set") << QStringList{QStringLiteral("catalogue.db"), QStringLiteral("--set"), QStringLiteral("9")}
                                     << QStringLiteral("unknown profile set 9; its sets are 1, 2");
        QTest::newRow("missing database") << QStringList{QStringLiteral("none.db"), QStringLiteral("--set"), QStringLiteral("1")}
                                          << QStringLiteral("no such file");
        QTest::newRow("not a database") << QStringList{QStringLiteral("garbage.db"), QStringLiteral("--set"), QStringLiteral("1")}
                                        << QStringLiteral("not an SQLite database");
        QTest::newRow("missing user file")
            << QStringList{QStringLiteral("catalogue.db"), QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("--user"),
                           QStringLiteral("none.xml")}
            << QStringLiteral("none.xml: no such file");
        QTest::newRow("user file for a set without a user group")
            << QStringList{QStringLiteral("catalogue.db"), QStringLiteral("--set"), QStringLiteral("2"), QStringLiteral("--user"),
                           QStringLiteral("user.xml")}
            << QStringLiteral("profile set 2 has no \"User Defined\" group");
        QTest::newRow("recent file for a set without a recent group")
            << QStringList{QStringLiteral("catalogue.db"), QStringLiteral("--set"), QStringLiteral("2"),
                           QStringLiteral("--recent"), QStringLiteral("recent.xml")}
            << QStringLiteral("profile set 2 has no \"Recent Used\" group");
        QTest::newRow("unreadable recent file")
            << QStringList{QStringLiteral("catalogue.db"), QStringLiteral("--set"), QStringLiteral("1"),
                           QStringLiteral("--recent"), QStringLiteral("broken.xml")}
            << QStringLiteral("broken.xml: cannot read");
    }

    void listRefuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expectedErr);
        for (QString &argument : arguments) {
            if (argument.contains(QLatin1Char('.')))
                argument = path(argument);
        }

        const Result result = run(QStringList{QStringLiteral("list")} + arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(expectedErr), qPrintable(result.err));
        QCOMPARE(result.out, QString());
    }

    void refusalsNameTheMissingColumn()
    {
        const QString db = path(QStringLiteral("catalogue.db"));
        QVERIFY(CatalogueFixture::execute(db, {QStringLiteral("alter table profile_item drop column os_restraint")}));
        const Result result = run({QStringLiteral("list"), db, QStringLiteral("--set"), QStringLiteral("1")});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(QLatin1String("table profile_item lacks the column os_restraint")),
                 qPrintable(result.err));
    }

    // Catalogue text reaches the terminal as text, never as its commands.
    void catalogueTextCannotSteerTheTerminal()
    {
        const QString db = path(QStringLiteral("catalogue.db"));
        QVERIFY(CatalogueFixture::execute(
            db, {QStringLiteral("update profile_item set name = 'Phone ' || char(27) || '[2J' || char(7) where id = 101")}));
        const Result result = run({QStringLiteral("list"), db, QStringLiteral("--set"), QStringLiteral("2")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("[10] Phones\n    [101] Phone \\x1b[2J\\x07\n"));
    }

    // A name given on the command line is printed as it is: a "%2" in it is
    // not filled in, and a line break cannot start a forged message.
    void messagesShowNamesAsGiven()
    {
        const QString folder = path(QStringLiteral("50%2 off\ntzprofile: done"));
        QVERIFY(QDir().mkpath(folder));
        const QString db = folder + QStringLiteral("/catalogue.db");
        QVERIFY(QFile::copy(path(QStringLiteral("catalogue.db")), db));
        const Result result = run({QStringLiteral("list"), db, QStringLiteral("--set"), QStringLiteral("9")});
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.err, QStringLiteral("tzprofile: %1: unknown profile set 9; its sets are 1, 2\n")
                                 .arg(QString(db).replace(QLatin1Char('\n'), QLatin1String("\\x0a"))));
    }

    void setsCountWhatUsersSee()
    {
        const Result result = run({QStringLiteral("sets"), path(QStringLiteral("catalogue.db"))});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("[1] groups: 4, profiles: 2\n[2] groups: 1, profiles: 1\n"));
    }

    void jsonForScripts_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("sets") << QStringList{QStringLiteral("sets")} << QString() << 0
                              << QByteArray(R"([{"set":1,"groups":4,"profiles":2},{"set":2,"groups":1,"profiles":1}])");
        QTest::newRow("list")
            << QStringList{QStringLiteral("list"), QStringLiteral("--set"), QStringLiteral("2")}
            << QStringLiteral("update profile_item set name = 'B ' || char(27) where id = 101") << 0
            << QByteArray(R"([{"id":10,"name":"Phones","profiles":[{"id":101,"name":"B "}]}])");
        QTest::newRow("check, clean") << QStringList{QStringLiteral("check")} << QString() << 0 << QByteArray("[]");
        QTest::newRow("check, a finding")
            << QStringList{QStringLiteral("check")}
            << QStringLiteral("update profile_group_item set sequence = -1 where item_id = 101") << 1
            << QByteArray(R"(["profile_group_item: group 10 holds profile 101 at negative sequence -1"])");
    }

    void jsonForScripts()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, change);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, expected);
        const QString db = path(QStringLiteral("catalogue.db"));
        if (!change.isEmpty())
            QVERIFY(CatalogueFixture::execute(db, {change}));
        arguments.insert(1, db);

        const Result result = run(arguments + QStringList{QStringLiteral("--json")});
        QCOMPARE(result.exitCode, exitCode);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(result.out));
        QCOMPARE(document, QJsonDocument::fromJson(expected));
    }

    void checkPassesTheSampleCatalogue()
    {
        const Result result = run({QStringLiteral("check"), QStringLiteral(TZPROFILE_SAMPLE_CATALOGUE_DIR "/catalogue.db")});
        QVERIFY2(result.exitCode == 0, qPrintable(result.out + result.err));
        QCOMPARE(result.out, QStringLiteral("No problems found.\n"));
    }

    void checkFindings_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("findings");

        QTest::newRow("clean") << QStringList() << QStringList();
        QTest::newRow("audio-only profile with broken video lists")
            << QStringList{QStringLiteral("update profile_item set audio_format = 1, video_codecs = 'x', "
                                          "resolutions = 'y' where id = 100")}
            << QStringList();
        QTest::newRow("profile kept for another system")
            << QStringList{QStringLiteral("insert into profile_item (id, name, os_restraint) values (103, 'Mac', 2)")}
            << QStringList();
        QTest::newRow("repeated sequence")
            << QStringList{QStringLiteral("insert into profile_group_group values (10, 12, 1)"),
                           QStringLiteral("insert into profile_group_item values (11, 101, 0)")}
            << QStringList{QStringLiteral("profile_group_group, profile_group_item: group 10 uses sequence 1 more than "
                                          "once (group 12, profile 101)"),
                           QStringLiteral("profile_group_item: group 11 uses sequence 0 more than once (profile 100, "
                                          "profile 101)")};
        QTest::newRow("repeated link, no sequence clash")
            << QStringList{QStringLiteral("insert into profile_group_item values (10, 101, 1)")}
            << QStringList{QStringLiteral("profile_group_item: group 10 links profile 101 more than once")};
        QTest::newRow("many rows at one sequence, one short line")
            << QStringList{QStringLiteral("insert into profile_item (id, name) select 200 + value, 'P' from "
                                          "json_each('[0,1,2,3,4,5,6]')"),
                           QStringLiteral("insert into profile_group_item select 10, id, 7 from profile_item where id >= 200")}
            << QStringList{QStringLiteral("profile_group_item: group 10 uses sequence 7 more than once (profile 200, "
                                          "profile 201, profile 202, profile 203, profile 204 and 2 more)")};
        QTest::newRow("output settings the engine refuses")
            << QStringList{QStringLiteral("update profile_item set format_ext = 'x/../../../../tmp/ESCAPED.mp4', "
                                          "width = '1280abc', frame_rate = 2147483647 where id = 100"),
                           QStringLiteral("update profile_item set format_ext = 'mp4', height = 99999999999 where id = 101")}
            << QStringList{QStringLiteral("profile_item: profile 100: current width*height 0*480 is not in resolutions"),
                           QStringLiteral("profile_item: profile 100: format_ext \"x/../../../../tmp/ESCAPED.mp4\" is not a "
                                          "file extension (1 to 16 letters and digits)"),
                           QStringLiteral("profile_item: profile 100: width \"1280abc\" is not an integer"),
                           QStringLiteral("profile_item: profile 100: frame_rate 2147483647 is outside 0 to 1000"),
                           QStringLiteral("profile_item: profile 101: height 99999999999 is outside 0 to 16384")};
        QTest::newRow("negative sequence")
            << QStringList{QStringLiteral("update profile_group_item set sequence = -1 where item_id = 101")}
            << QStringList{QStringLiteral("profile_group_item: group 10 holds profile 101 at negative sequence -1")};
        QTest::newRow("cycles")
            << QStringList{QStringLiteral("insert into profile_group_group values (11, 10, 5)"),
                           QStringLiteral("insert into profile_group_group values (12, 12, 0)")}
            << QStringList{QStringLiteral("profile_group_group: groups 10, 11 link to each other in a cycle"),
                           QStringLiteral("profile_group_group: group 12 links to itself")};
        QTest::newRow("links to missing rows")
            << QStringList{QStringLiteral("insert into profile_group_group values (10, 77, 8)"),
                           QStringLiteral("insert into profile_group_item values (10, 999, 7)"),
                           QStringLiteral("insert into profile_set_group_inclusive values (1, 88, 1, 9)"),
                           QStringLiteral("insert into profile_set_item_exclusive values (1, 10, 998)"),
                           QStringLiteral("insert into input_set_filter values (1, '4')"),
                           QStringLiteral("insert into input_set_filter values (1, 'two')")}
            << QStringList{QStringLiteral("profile_group_group: row (parent 10, child 77) names missing group 77"),
                           QStringLiteral("profile_group_item: row (group 10, profile 999) names missing profile 999"),
                           QStringLiteral("profile_set_group_inclusive: row (set 1, group 88) names missing group 88"),
                           QStringLiteral("profile_set_item_exclusive: row (set 1, group 10, profile 998) names missing "
                                          "profile 998"),
                           QStringLiteral("input_set_filter: row (set 1, filter 4) names missing filter 4"),
                           QStringLiteral("input_set_filter: row (set 1, filter two) names no filter: the id is not a "
                                          "number")};
        QTest::newRow("ids out of the model's reach")
            << QStringList{QStringLiteral("insert into profile_item (id, name) values (70000, 'Huge')"),
                           QStringLiteral("insert into profile_group_item values (10, 70000, 2)"),
                           QStringLiteral("insert into profile_group (id, name) values (70001, 'Far')"),
                           QStringLiteral("insert into profile_group (id, name) values (-1, 'Below')")}
            << QStringList{QStringLiteral("profile_item: profile 70000 cannot be addressed by the model (profile ids "
                                          "must lie in 0..65534)"),
                           QStringLiteral("profile_group: group -1 cannot be addressed by the model (group ids must lie "
                                          "in 0..65535)"),
                           QStringLiteral("profile_group: group 70001 cannot be addressed by the model (group ids must "
                                          "lie in 0..65535)")};
        QTest::newRow("profiles no set shows")
            << QStringList{QStringLiteral("insert into profile_item (id, name) values (102, 'Orphan')"),
                           QStringLiteral("insert into profile_set_item_exclusive values (1, 10, 101)"),
                           QStringLiteral("insert into profile_set_item_exclusive values (2, 10, 101)")}
            << QStringList{QStringLiteral("profile_item: profile 101 is shown by no profile set"),
                           QStringLiteral("profile_item: profile 102 is shown by no profile set")};
        // Just beyond the 16 MiB a value may hold: only that profile is lost.
        QTest::newRow("oversized value")
            << QStringList{QStringLiteral("update profile_item set extra_param = hex(zeroblob(8388609)) where id = 101")}
            << QStringList{QStringLiteral("profile_item: profile 101: extra_param holds a value of more than 16 MiB; "
                                          "it is not loaded")};
        QTest::newRow("choice lists that do not parse")
            << QStringList{QStringLiteral("update profile_item set video_codecs = 'libx264$H.264,mpeg4', "
                                          "resolutions = '640*480,720x576', frame_rates = '0$Keep Original,abc$ABC,' "
                                          "where id = 100")}
            << QStringList{QStringLiteral("profile_item: profile 100: video_codecs entry 2 \"mpeg4\" is not value$label"),
                           QStringLiteral("profile_item: profile 100: resolutions entry 2 \"720x576\" is not width*height"),
                           QStringLiteral("profile_item: profile 100: frame_rates entry 2 \"abc$ABC\" has no integer "
                                          "value"),
                           QStringLiteral("profile_item: profile 100: frame_rates entry 3 \"\" is not value$label")};
        QTest::newRow("current values missing from their lists")
            << QStringList{QStringLiteral("update profile_item set video_codec_name = 'libx265', width = 1280, "
                                          "height = 720, audio_codecs = 'aac$AAC', audio_codec_name = 'mp3', "
                                          "sample_rates = '44100$44.1 kHz', sample_rate = 48000, "
                                          "channels = '2$Stereo', channel = 2 where id = 100")}
            << QStringList{QStringLiteral("profile_item: profile 100: current video_codec_name \"libx265\" is not in "
                                          "video_codecs"),
                           QStringLiteral("profile_item: profile 100: current width*height 1280*720 is not in resolutions"),
                           QStringLiteral("profile_item: profile 100: current audio_codec_name \"mp3\" is not in "
                                          "audio_codecs"),
                           QStringLiteral("profile_item: profile 100: current sample_rate 48000 is not in sample_rates")};
    }

    void checkFindings()
    {
        QFETCH(QStringList, changes);
        QFETCH(QStringList, findings);
        const QString db = path(QStringLiteral("catalogue.db"));
        QVERIFY(CatalogueFixture::execute(db, changes));

        const Result result = run({QStringLiteral("check"), db});
        if (findings.isEmpty()) {
            QCOMPARE(result.out, QStringLiteral("No problems found.\n"));
            QCOMPARE(result.exitCode, 0);
            return;
        }
        QVERIFY2(lines(result.out) == findings, qPrintable(result.out));
        QCOMPARE(result.exitCode, 1);
        const QString counted = findings.size() == 1
            ? QStringLiteral("tzprofile: 1 problem found\n")
            : QStringLiteral("tzprofile: %1 problems found\n").arg(findings.size());
        QVERIFY2(result.err.endsWith(counted), qPrintable(result.err));
    }

    void checkRefuses_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("expectedErr");

        QTest::newRow("missing database") << QStringLiteral("none.db") << QStringLiteral("no such file");
        QTest::newRow("not a database") << QStringLiteral("garbage.db") << QStringLiteral("not an SQLite database");
        QTest::newRow("database without the tables") << QStringLiteral("empty.db") << QStringLiteral("not a catalogue");
    }

    void checkRefuses()
    {
        QFETCH(QString, database);
        QFETCH(QString, expectedErr);

        const Result result = run({QStringLiteral("check"), path(database)});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(expectedErr), qPrintable(result.err));
        QCOMPARE(result.out, QString());
    }

    // The library refuses such a file; the tool reads through the same
    // connection and must finish too.
    void commandsRefuseAnEndlessView_data()
    {
        QTest::addColumn<QStringList>("arguments");

        QTest::newRow("check") << QStringList{QStringLiteral("check")};
        QTest::newRow("filters") << QStringList{QStringLiteral("filters"), QStringLiteral("--set"), QStringLiteral("1")};
    }

    void commandsRefuseAnEndlessView()
    {
        QFETCH(QStringList, arguments);
        const QString db = path(QStringLiteral("catalogue.db"));
        QVERIFY(CatalogueFixture::execute(
            db, {QStringLiteral("drop table input_filter"),
                 QStringLiteral("create view input_filter as with recursive n(i) as (select 1 union all select i + 1 "
                                "from n) select i as id, 'Any' as name, '*.x' as extern_fmt, 0 as audio_fmt from n")}));
        arguments.insert(1, db);

        const Result result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(QStringLiteral("refused")), qPrintable(result.err));
        QCOMPARE(result.out, QString());
    }

    // convert and verify take a set's profiles whatever its groups are
    // called; a set without any says why, before anything is encoded.
    void emptySetSaysWhy_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("setID");
        QTest::addColumn<QString>("expectedErr");

        QTest::newRow("no profile sets") << QStringLiteral("delete from profile_set_group_inclusive")
                                         << QStringLiteral("1")
                                         << QStringLiteral("unknown profile set 1; the catalogue has no profile sets");
        QTest::newRow("no links") << QStringLiteral("delete from profile_group_item") << QStringLiteral("1")
                                  << QStringLiteral(
                                         "profile set 1 has no profile to convert: no profile is linked into "
                                         "its groups (profile_group_item); \"tzprofile import --links\"");
        QTest::newRow("every profile left out")
            << QStringLiteral("insert into profile_set_item_exclusive values (2, 10, 101)") << QStringLiteral("2")
            << QStringLiteral("profile set 2 has no profile to convert: the set leaves out every profile");
        QTest::newRow("kept for another system")
            << QStringLiteral("update profile_item set os_restraint = 2 where id = 101") << QStringLiteral("2")
            << QStringLiteral(
                   "profile set 2 has no profile to convert: the profiles linked into its groups are missing "
                   "from profile_item or kept for another operating system");
    }

    void emptySetSaysWhy()
    {
        QFETCH(QString, change);
        QFETCH(QString, setID);
        QFETCH(QString, expectedErr);
        const QString db = path(QStringLiteral("catalogue.db"));
        QVERIFY(CatalogueFixture::execute(db, {change}));

        for (const QStringList &arguments :
             {QStringList {QStringLiteral("convert"), db, path(QStringLiteral("in.mkv")), QStringLiteral("--profile"),
                           QStringLiteral("Phone B"), QStringLiteral("--output"), path(QStringLiteral("out"))},
              QStringList {QStringLiteral("verify"), db}}) {
            const Result result = run(arguments + QStringList {QStringLiteral("--set"), setID});
            QCOMPARE(result.exitCode, 2);
            QVERIFY2(result.err.contains(expectedErr), qPrintable(result.err));
        }
    }

    // A name that two profiles answer to in another letter case picks
    // neither: the user gives the id.
    void convertRefusesAnAmbiguousName()
    {
        const QString db = path(QStringLiteral("catalogue.db"));
        QVERIFY(
            CatalogueFixture::execute(db,
                                      {QStringLiteral("insert into profile_item (id, name) values (102, 'PHONE b')"),
                                       QStringLiteral("insert into profile_group_item values (10, 102, 2)")}));
        const Result result = run({QStringLiteral("convert"), db, path(QStringLiteral("in.mkv")),
                                   QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("--profile"),
                                   QStringLiteral("phone B"), QStringLiteral("--output"), path(QStringLiteral("out"))});
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.err,
                 QStringLiteral("tzprofile: %1: profile set 1 has several profiles named \"phone B\": "
                                "\"Phone B\" [101], \"PHONE b\" [102]; give the id\n")
                     .arg(db));
    }

    void filtersPrintsOneEntryALine_data()
    {
        QTest::addColumn<QString>("setID");
        QTest::addColumn<QString>("expected");

        QTest::newRow("six entries") << QStringLiteral("1")
                                     << QStringLiteral("All Supported Files (*.mp4; *.avi;*.divx; *.mp3)\n"
                                                       "Supported Video Files (*.mp4; *.avi;*.divx)\n"
                                                       "MP4 Video (*.mp4)\nAVI Video (*.avi;*.divx)\nMP3 Audio (*.mp3)\n"
                                                       "All Files (*.*)\n");
        QTest::newRow("set without a row in input_set") << QStringLiteral("2") << QStringLiteral("MP3 Audio (*.mp3)\n");
    }

    void filtersPrintsOneEntryALine()
    {
        QFETCH(QString, setID);
        QFETCH(QString, expected);

        const Result result =
            run({QStringLiteral("filters"), path(QStringLiteral("catalogue.db")), QStringLiteral("--set"), setID});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, expected);
    }

    void filtersRefuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expectedErr");

        QTest::newRow("unknown set") << QStringList {QStringLiteral("catalogue.db"), QStringLiteral("--set"),
                                                     QStringLiteral("9")}
                                     << QStringLiteral("unknown input set 9; its input sets are 1, 2");
        QTest::newRow("no set") << QStringList{QStringLiteral("catalogue.db")} << QStringLiteral("--set N is required");
        QTest::newRow("missing database") << QStringList{QStringLiteral("none.db"), QStringLiteral("--set"), QStringLiteral("1")}
                                          << QStringLiteral("no such file");
        QTest::newRow("database without the tables")
            << QStringList{QStringLiteral("empty.db"), QStringLiteral("--set"), QStringLiteral("1")}
            << QStringLiteral("not a catalogue: table input_set");
    }

    void filtersRefuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expectedErr);
        arguments[0] = path(arguments.at(0));

        const Result result = run(QStringList{QStringLiteral("filters")} + arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(expectedErr), qPrintable(result.err));
        QCOMPARE(result.out, QString());
    }
};

QTEST_MAIN(tst_TzProfileTool)
#include "tst_tzprofiletool.moc"
