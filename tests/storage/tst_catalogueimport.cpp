/*
 * Checks two ways of bringing catalogue XML into use: an import that writes it into an existing
 * SQLite catalogue, and a direct load that builds groups and profiles in a model. A fresh folder
 * with the XML inputs, a catalogue without rows and an unusable database file is prepared before
 * each test, so a test may change them freely. Expected values come from the XML constants, and
 * one test sends the same input down both paths and compares field by field. Test order matters
 * once: direct-load ids are counted across the process, so the test that pins them has to precede
 * the others.
 */
#include "cataloguefixture.h"
#include "tzprofiledb_p.h"

#include <TzFileInputFilter>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The second group sits inside a Section, so it is found only when nested elements are searched
// too. Its name is that of a special group in a catalogue database, which lets the direct load
// show that it goes by no name. Only the first group's icon file is ever written to the folder, by
// the test that looks at icons.
const QByteArray groupsXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Catalogue>
    <ProfileGroup>
        <GroupId value="7"/>
        <GroupName value="Phones"/>
        <GroupDescription value="Mobile phones"/>
        <GroupIcon value="phones.png"/>
    </ProfileGroup>
    <Section>
        <ProfileGroup>
            <GroupId value="9"/>
            <GroupName value="All Profiles"/>
            <GroupDescription value="Not special in this form"/>
            <GroupIcon value="all.png"/>
        </ProfileGroup>
    </Section>
</Catalogue>
)";

// Three profiles with different gaps. The first fills every field that is compared. The second is
// nested in a Section, has an escaped ampersand, a width that is no number and a group list with a
// repeated, an unknown and a non-numeric entry. The third has a name and nothing else. The import
// numbers them 1, 2 and 3 in document order.
const QByteArray profilesXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Catalogue>
    <Profile>
        <ProfileName value="iPhone H.264"/>
        <Description value="Video for the iPhone"/>
        <ProfileIcon value="iphone.png"/>
        <ProfileIconLarge value="iphone_large.png"/>
        <FormatExt value="mp4"/>
        <FormatName value="ipod"/>
        <AudioFormat value="0"/>
        <VideoCodecName value="libx264"/>
        <Width value="1280"/>
        <Height value="720"/>
        <KeepOriFrameRate value="1"/>
        <FrameRate value="30"/>
        <VideoBitRate value="2500"/>
        <AudioCodecName value="aac"/>
        <SampleRate value="48000"/>
        <Channel value="2"/>
        <AudioBitRate value="128000"/>
        <ExtraParam value="-profile:v high"/>
        <VideoCodecs value="libx264$H.264,mpeg4$MPEG-4"/>
        <Resolutions value="1280*720,640*480"/>
        <FrameRates value="0$Keep Original,30$30"/>
        <VideoBitRates value="2500$2.5 Mbps"/>
        <AudioCodecs value="aac$AAC"/>
        <SampleRates value="48000$48 kHz"/>
        <Channels value="2$Stereo"/>
        <AudioBitRates value="128000$128 kbps"/>
        <Flags value="1"/>
        <A3DOutput value="11"/>
        <A3DDepth value="20"/>
        <A3DSwitchLR value="1"/>
        <DisplayRatioWidth value="16"/>
        <DisplayRatioHeight value="9"/>
        <Groups value="7,9"/>
    </Profile>
    <Section>
        <Profile>
            <ProfileName value="Sound &amp; Music"/>
            <AudioFormat value="1"/>
            <Width value="wide"/>
            <SampleRate value="44100"/>
            <Groups value="9,9,42,x"/>
        </Profile>
    </Section>
    <Profile>
        <ProfileName value="Bare"/>
    </Profile>
</Catalogue>
)";

// One file holding both kinds of element.
const QByteArray mixedXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Catalogue>
    <ProfileGroup><GroupId value="4"/><GroupName value="Only"/></ProfileGroup>
    <Profile><ProfileName value="Single"/><Groups value="4"/></Profile>
</Catalogue>
)";

// Well-formed XML whose group name comes from an entity in the internal DTD. Both paths are
// expected to reject the file because of the declaration rather than expand the entity.
const QByteArray dtdXml = R"(<?xml version="1.0"?>
<!DOCTYPE Catalogue [<!ENTITY name "Phones">]>
<Catalogue><ProfileGroup><GroupId value="7"/><GroupName value="&name;"/></ProfileGroup></Catalogue>
)";

// ProfileName is never closed, so the parser fails after a profile has already been started. That
// shows whether a half-read profile is kept.
const QByteArray brokenXml = "<Catalogue><Profile><ProfileName value=\"x\"></Catalogue>";

// The positions in this list are used as plain numbers further down: 7 is audio_format, 9 is width
// and 15 is sample_rate. A column added or moved here has to be moved in importedFields() and in
// the expected rows as well.
const QString profileColumns = QStringLiteral(
    "id, name, description, icon, icon_large, format_ext, format_name, audio_format, video_codec_name, width, "
    "height, keep_ori_frame_rate, frame_rate, video_bitrate, audio_codec_name, sample_rate, channel, audio_bitrate, "
    "extra_param, video_codecs, resolutions, frame_rates, video_bitrates, audio_codecs, sample_rates, channels, "
    "audio_bitrates");

// A profile's values in the order of profileColumns, without the id.
QVariantList importedFields(const TzProfileItem *item)
{
    // 26 values for the 27 columns, since the id has no counterpart here. The channel comes before
    // the audio bit rate, as in the column list; swapping the two would make the comparison fail
    // for correct data.
    return {item->nativeName(), item->nativeDescription(), item->iconFile, item->iconLargeFile, item->formatExt,
            item->formatName, item->audioFormat, item->videoCodecName, item->width, item->height,
            item->keepOriFrameRate, item->frameRate, item->videoBitRate, item->audioCodecName, item->sampleRate,
            item->channel, item->audioBitRate, item->extraParam, item->videoCodecs, item->resolutions,
            item->frameRates, item->videoBitRates, item->audioCodecs, item->sampleRates, item->channels,
            item->audioBitRates};
}

// A row written as "value|value|...".
QStringList fields(const char *row)
{
    // Empty parts are kept, so "3|Bare|" gives three texts, the last one empty. A value that
    // itself holds a bar cannot be written this way.
    return QString::fromUtf8(row).split(QLatin1Char('|'));
}

// Compares as texts and numbers, whatever types the driver hands back.
QStringList texts(const QVariantList &values)
{
    // A NULL also turns into an empty text here, so a test that has to tell the two apart must
    // look at the QVariant itself.
    QStringList result;
    for (const QVariant &value : values)
        result.append(value.toString());
    return result;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls init() before each one,
// for a data-driven test before each of its rows.
class tst_CatalogueImport : public QObject
{
    Q_OBJECT

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Replaced in init(), which deletes the previous test's folder along with everything in it.
    // Models in the tests are locals and are gone by then.
    std::unique_ptr<QTemporaryDir> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("groups.xml")), groupsXml));
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("profiles.xml")), profilesXml));
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("mixed.xml")), mixedXml));
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("dtd.xml")), dtdXml));
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("broken.xml")), brokenXml));
        // 4096 equal bytes without the SQLite header: the file exists and can be read, but is no
        // database.
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("garbage.db")), QByteArray(4096, 'x')));
        // No rows are passed, so whatever a test later counts in the tables was put there by the
        // import.
        QVERIFY(CatalogueFixture::createCatalogue(path(QStringLiteral("catalogue.db"))));
    }

    // Runs first: the direct load's ids are counted for the whole process.
    void directLoadNumbersProfilesAcrossModels()
    {
        TzProfileModel first;
        QVERIFY(first.loadProfile(path(QStringLiteral("groups.xml")), path(QStringLiteral("profiles.xml")), m_dir->path()));
        TzProfileModel second;
        QVERIFY(second.loadProfile(path(QStringLiteral("groups.xml")), path(QStringLiteral("profiles.xml")), m_dir->path()));

        // Three profiles per load: the first model holds 0, 1 and 2, the second goes on with 3, 4
        // and 5. A counter kept per model would give 0, 1, 2 twice. A direct load in an earlier
        // test would shift all six numbers.
        QList<int> ids;
        for (const TzProfileModel *model : {&first, &second}) {
            for (int i = 0; i < model->cachedItemCount(); ++i)
                ids.append(model->cachedItemByIndex(i)->profileID());
        }
        QCOMPARE(ids, QList<int>({0, 1, 2, 3, 4, 5}));
    }

    void importWritesTheXmlValuesWithPositionalIds()
    {
        const QString db = path(QStringLiteral("catalogue.db"));
        TzProfileModel model;
        // The result is judged by what the database holds afterwards. The boolean outcome is
        // checked through TzProfileDB in importResult().
        model.initDBByXML(db, path(QStringLiteral("groups.xml")), path(QStringLiteral("profiles.xml")));

        const QList<QVariantList> groups =
            CatalogueFixture::select(db, QStringLiteral("select id, name, description, icon, os_restraint, flags "
                                                        "from profile_group order by id"));
        // Two groups, so the one nested in the Section was found. Group ids are taken from
        // GroupId, unlike profile ids, which come from the position in the file.
        QCOMPARE(groups.size(), 2);
        QCOMPARE(texts(groups.at(0)), fields("7|Phones|Mobile phones|phones.png|0|0"));
        QCOMPARE(texts(groups.at(1)), fields("9|All Profiles|Not special in this form|all.png|0|0"));

        // Ordering by id is also document order here, so row 0 is the first Profile element and
        // row 2 the last.
        const QList<QVariantList> profiles = CatalogueFixture::select(
            db, QStringLiteral("select %1 from profile_item order by id").arg(profileColumns));
        QCOMPARE(profiles.size(), 3);
        QCOMPARE(texts(profiles.at(0)),
                 fields("1|iPhone H.264|Video for the iPhone|iphone.png|iphone_large.png|mp4|ipod|0|libx264|1280|720|1|30|"
                        "2500|aac|48000|2|128000|-profile:v high|libx264$H.264,mpeg4$MPEG-4|1280*720,640*480|"
                        "0$Keep Original,30$30|2500$2.5 Mbps|aac$AAC|48000$48 kHz|2$Stereo|128000$128 kbps"));
        // Missing texts are empty rather than NULL (which the schema refuses),
        // and text that is no number is 0.
        QStringList second = texts(profiles.at(1));
        // The escaped ampersand arrives as a plain one, and the id 2 shows that a nested profile
        // is counted in sequence with the others.
        QCOMPARE(second.mid(0, 2), fields("2|Sound & Music"));
        QCOMPARE(second.at(7), QStringLiteral("1"));
        // Column 9 is the width, given as "wide" in the XML. The sample rate checked next is a
        // proper number in the same profile, so one bad value does not spoil its neighbours.
        QCOMPARE(second.at(9), QStringLiteral("0"));
        QCOMPARE(second.at(15), QStringLiteral("44100"));
        QCOMPARE(texts(profiles.at(2)).mid(0, 3), fields("3|Bare|"));
        // Checked on the raw value because texts() would show a NULL as an empty text too.
        QVERIFY(!profiles.at(2).at(2).isNull());

        // Flags and 3D settings stay at the schema's defaults, and no link is made.
        QCOMPARE(CatalogueFixture::select(db, QStringLiteral("select count(*) from profile_item where flags <> 0 or "
                                                             "\"3d_output\" <> 0 or \"3d_depth\" <> 0 or "
                                                             "\"3d_switch_LR\" <> 0 or os_restraint <> 0"))
                     .value(0)
                     .value(0)
                     .toInt(),
                 0);
        // The first two profiles name groups 7 and 9 in their Groups element, so an import that
        // followed it would leave rows in profile_group_item.
        for (const char *table : {"profile_group_group", "profile_group_item", "profile_set_group_inclusive"}) {
            QCOMPARE(CatalogueFixture::select(db, QStringLiteral("select count(*) from %1").arg(QLatin1String(table)))
                         .value(0)
                         .value(0)
                         .toInt(),
                     0);
        }
    }

    void directLoadGivesTheImportedProfilesWithFlagsAnd3D()
    {
        // TzProfileDB is used directly because the test needs to know that the import succeeded
        // before taking its rows as the reference.
        const QString db = path(QStringLiteral("catalogue.db"));
        TzProfileDB importer;
        QVERIFY(importer.importCatalogueXml(db, path(QStringLiteral("groups.xml")), path(QStringLiteral("profiles.xml"))));
        const QList<QVariantList> rows = CatalogueFixture::select(
            db, QStringLiteral("select %1 from profile_item order by id").arg(profileColumns));

        TzProfileModel model;
        QVERIFY(model.loadProfile(path(QStringLiteral("groups.xml")), path(QStringLiteral("profiles.xml")), m_dir->path()));
        QCOMPARE(model.cachedItemCount(), rows.size());
        // mid(1) drops the id before comparing: the import numbers from 1 in each file, while the
        // direct load goes on counting through the process. The comparison by index relies on both
        // paths keeping document order.
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(texts(importedFields(model.cachedItemByIndex(i))), texts(rows.at(i).mid(1)));

        // These fields are what the import leaves at the defaults, so they are compared with the
        // XML instead of the rows. The flags value 1 is what makes is3DProfile() true here; the
        // second profile has no Flags element and gets 0.
        const TzProfileItem *first = model.cachedItemByIndex(0);
        QCOMPARE(first->getFlags(), 1);
        QVERIFY(first->is3DProfile());
        QCOMPARE(first->output3D, 11);
        QCOMPARE(first->depth3D, 20);
        QVERIFY(first->switchLR3D);
        QCOMPARE(first->displayRatioWidth, 16);
        QCOMPARE(first->displayRatioHeight, 9);
        QCOMPARE(model.cachedItemByIndex(1)->getFlags(), 0);
    }

    void directLoadBuildsPlainGroupsUnderTheRoot()
    {
        // The pictures have to be in the folder before the load, which reads them from there.
        // Width and height differ so that a swapped size would show. No all.png is written, which
        // leaves the second group without an icon.
        QImage image(6, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path(QStringLiteral("phones.png"))));
        QVERIFY(image.save(path(QStringLiteral("group_more.png"))));
        QVERIFY(image.save(path(QStringLiteral("flag_cuda.png"))));

        TzProfileModel model;
        QVERIFY(model.loadProfile(path(QStringLiteral("groups.xml")), path(QStringLiteral("profiles.xml")), m_dir->path()));

        const TzProfileGroup *root = model.rootGroup();
        QCOMPARE(root->groupCount(), 2);
        // Children of the root follow the order of the groups file, with the nested group second.
        TzProfileGroup *phones = root->groupByIndex(0);
        TzProfileGroup *named = root->groupByIndex(1);
        QCOMPARE(phones->groupID(), 7);
        QCOMPARE(phones->nativeName(), QStringLiteral("Phones"));
        QCOMPARE(phones->icon().size(), QSize(6, 4));
        QCOMPARE(phones->model(), &model);
        QVERIFY(named->icon().isNull());
        // Nothing here is special, whatever the names say, and nothing is flattened.
        QVERIFY(!model.groupAll());
        // Compares the class name of the object itself, so a group created as one of the special
        // subclasses would be noticed even though the pointer type is the same.
        QCOMPARE(QLatin1String(named->metaObject()->className()), QLatin1String("TzProfileGroup"));
        QCOMPARE(model.rowCount(), 2);
        // The group does hold a profile, as directItemCount() shows below, but that is a link
        // only. The rows of the item model come from a flattened list, which this load does not
        // build.
        QCOMPARE(model.rowCount(model.index(0, 0)), 0);
        QCOMPARE(model.moreIcon().size(), QSize(6, 4));
        // flag_cuda.png is present and valid, so a null icon means that this load does not take it
        // from the folder, unlike group_more.png.
        QVERIFY(model.cudaIcon().isNull());

        // Groups "7,9" for the first profile, "9,9,42,x" for the second,
        // none for the third.
        TzProfileItem *first = model.cachedItemByIndex(0);
        TzProfileItem *second = model.cachedItemByIndex(1);
        QCOMPARE(phones->directItemCount(), 1);
        // One link from the first profile and two from the second, whose list names 9 twice. The
        // 42 matches no group and the "x" is no number, so neither adds a link.
        QCOMPARE(named->directItemCount(), 3);
        // Each call takes away one link, which is why the second profile has to be removed twice
        // before the group is empty. The return values prove which profiles the counted links
        // belonged to.
        QVERIFY(phones->removeItem(first));
        QVERIFY(named->removeItem(first));
        QVERIFY(named->removeItem(second));
        QVERIFY(named->removeItem(second));
        QCOMPARE(named->directItemCount(), 0);
        // Removing links leaves the profiles in the model, and the third one is there although it
        // never had a group.
        QCOMPARE(model.cachedItemCount(), 3);
        QCOMPARE(model.cachedItemByIndex(2)->model(), &model);
    }

    void directLoadResult_data()
    {
        QTest::addColumn<QString>("groupsFile");
        QTest::addColumn<QString>("profilesFile");
        QTest::addColumn<bool>("result");
        // The two counts describe the model after the load, also for the rows that fail, because a
        // failed load may leave something behind.
        QTest::addColumn<int>("groupCount");
        QTest::addColumn<int>("profileCount");

        QTest::newRow("both files read") << "groups.xml" << "profiles.xml" << true << 2 << 3;
        QTest::newRow("one file for both") << "mixed.xml" << "mixed.xml" << true << 1 << 1;
        // The profiles file is intact, yet no profile is loaded: a groups file that cannot be read
        // ends the load before the second file has any effect.
        QTest::newRow("groups file missing") << "none.xml" << "profiles.xml" << false << 0 << 0;
        QTest::newRow("groups file declares a DTD") << "dtd.xml" << "profiles.xml" << false << 0 << 0;
        // The groups were already taken over when the second file failed, and they stay. The
        // profile started before the error is dropped.
        QTest::newRow("profiles file broken") << "groups.xml" << "broken.xml" << false << 2 << 0;
    }

    void directLoadResult()
    {
        QFETCH(QString, groupsFile);
        QFETCH(QString, profilesFile);
        QFETCH(bool, result);
        QFETCH(int, groupCount);
        QFETCH(int, profileCount);

        TzProfileModel model;
        QCOMPARE(model.loadProfile(path(groupsFile), path(profilesFile), m_dir->path()), result);
        QCOMPARE(model.rootGroup()->groupCount(), groupCount);
        QCOMPARE(model.cachedItemCount(), profileCount);
    }

    void importResult_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("groupsFile");
        QTest::addColumn<QString>("profilesFile");
        QTest::addColumn<bool>("result");
        // -1 stands for a database in which nothing can be counted.
        QTest::addColumn<int>("groupCount");
        QTest::addColumn<int>("profileCount");

        QTest::newRow("both files read") << "catalogue.db" << "groups.xml" << "profiles.xml" << true << 2 << 3;
        QTest::newRow("one file for both") << "catalogue.db" << "mixed.xml" << "mixed.xml" << true << 1 << 1;
        QTest::newRow("groups file missing") << "catalogue.db" << "none.xml" << "profiles.xml" << false << 0 << 0;
        QTest::newRow("groups file declares a DTD") << "catalogue.db" << "dtd.xml" << "profiles.xml" << false << 0 << 0;
        // Same outcome as for the direct load: two groups remain in the database although the call
        // reports failure, so the import is not undone as a whole.
        QTest::newRow("profiles file broken") << "catalogue.db" << "groups.xml" << "broken.xml" << false << 2 << 0;
        QTest::newRow("database missing") << "none.db" << "groups.xml" << "profiles.xml" << false << -1 << -1;
        QTest::newRow("not a database") << "garbage.db" << "groups.xml" << "profiles.xml" << false << -1 << -1;
    }

    void importResult()
    {
        QFETCH(QString, database);
        QFETCH(QString, groupsFile);
        QFETCH(QString, profilesFile);
        QFETCH(bool, result);
        QFETCH(int, groupCount);
        QFETCH(int, profileCount);

        const QString db = path(database);
        // Has to be asked before the import. SQLite creates a missing file when it is opened in
        // the ordinary way, so only the comparison with the earlier state shows that this did not
        // happen for "none.db".
        const bool existed = QFile::exists(db);
        TzProfileDB importer;
        QCOMPARE(importer.importCatalogueXml(db, path(groupsFile), path(profilesFile)), result);
        // An import never creates a database file.
        QCOMPARE(QFile::exists(db), existed);
        // Stops before the counting queries, since neither a missing file nor garbage has tables
        // to query.
        if (groupCount < 0)
            return;
        QCOMPARE(CatalogueFixture::select(db, QStringLiteral("select count(*) from profile_group")).value(0).value(0).toInt(),
                 groupCount);
        QCOMPARE(CatalogueFixture::select(db, QStringLiteral("select count(*) from profile_item")).value(0).value(0).toInt(),
                 profileCount);
    }

    void importSkipsRowsTheSchemaRefuses()
    {
        // Two groups share id 5. The first to arrive keeps it, the second is refused, and the
        // third shows that the import goes on after a refused row.
        const QByteArray repeated = R"(<Catalogue>
            <ProfileGroup><GroupId value="5"/><GroupName value="First"/></ProfileGroup>
            <ProfileGroup><GroupId value="5"/><GroupName value="Second"/></ProfileGroup>
            <ProfileGroup><GroupId value="6"/><GroupName value="Third"/></ProfileGroup>
        </Catalogue>)";
        QVERIFY(CatalogueFixture::writeFile(path(QStringLiteral("repeated.xml")), repeated));
        const QString db = path(QStringLiteral("catalogue.db"));

        TzProfileDB importer;
        QVERIFY(importer.importCatalogueXml(db, path(QStringLiteral("repeated.xml")), path(QStringLiteral("profiles.xml"))));
        // Again: every id is taken now, and the import still completes.
        QVERIFY(importer.importCatalogueXml(db, path(QStringLiteral("repeated.xml")), path(QStringLiteral("profiles.xml"))));

        // Still the state after one import: "First" was not overwritten by "Second" or by the
        // repeated run. The profiles get 1, 2 and 3 again in the second run and are refused in the
        // same way, so their number stays at three.
        const QList<QVariantList> groups =
            CatalogueFixture::select(db, QStringLiteral("select id, name from profile_group order by id"));
        QCOMPARE(groups.size(), 2);
        QCOMPARE(texts(groups.at(0)), fields("5|First"));
        QCOMPARE(texts(groups.at(1)), fields("6|Third"));
        QCOMPARE(CatalogueFixture::select(db, QStringLiteral("select count(*) from profile_item")).value(0).value(0).toInt(), 3);
    }

    // Every user of the "Profile" connection registers it anew; none may leave
    // a handle behind that makes Qt complain.
    void reusingTheConnectionIsSilent()
    {
        // Static because a message handler is a plain function pointer, and a lambda converts to
        // one only without captures. For the same reason it must be cleared instead of relying on
        // a fresh variable.
        static QStringList messages;
        messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { messages.append(message); });

        const QString db = path(QStringLiteral("catalogue.db"));
        {
            // The model and the filter live in an inner scope so that messages from their
            // destruction are recorded too. The calls take turns on the connection: import, failed
            // import, catalogue load, filter load and import again, so each one meets what a
            // different user left.
            TzProfileModel model;
            model.initDBByXML(db, path(QStringLiteral("groups.xml")), path(QStringLiteral("profiles.xml")));
            model.initDBByXML(path(QStringLiteral("none.db")), path(QStringLiteral("groups.xml")), path(QStringLiteral("profiles.xml")));
            model.loadProfileFromDB(db, 1, m_dir->path(), QString(), QString());
            TzFileInputFilter filter;
            filter.loadFileInputFilterFromDB(db, 1);
            model.initDBByXML(db, path(QStringLiteral("groups.xml")), path(QStringLiteral("profiles.xml")));
        }
        // Put back before the comparison, which leaves the function when it fails; the handler
        // would otherwise stay installed for whatever runs next.
        qInstallMessageHandler(previous);
        QCOMPARE(messages, QStringList());
    }
};

// The moc output is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(tst_CatalogueImport)
#include "tst_catalogueimport.moc"
