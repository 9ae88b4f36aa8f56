/*
 * Checks profile items and groups one behaviour at a time: initial values, copying, hardware
 * encoder limits, taking over engine settings, translated names and icon loading. Most tests build
 * their items on the stack or through the fixture helpers, change one input and read the result
 * back through the getters. Two things are shared by the whole process: the zoom factor, which
 * cleanup() puts back, and the installed translators, which the tests remove themselves. Zoom has
 * to be set before an icon is, because scaling happens at that moment.
 */
#include "profilefixture.h"

#include <CIInput>
#include <COOutput>
#include <UxResourceMgr>

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

using namespace ProfileFixture;

class tst_ProfileRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after every test function and every data row, even a failed one, so a zoom
    // of 1.5 left by an icon test cannot change the sizes seen by the next.
    void cleanup() { UxResourceMgr::setZoomDPI(1.0); }

    // An id of -1 marks a profile that has none yet; 0 would not do, since it is an id a real
    // profile can have.
    void freshProfileHasInitialValues()
    {
        TzProfileItem profile;
        QCOMPARE(profile.profileID(), -1);
        QCOMPARE(profile.itemType(), TzProfileModelItem::Type_Item);
        QCOMPARE(profile.width, 0);
        QCOMPARE(profile.audioFormat, 0);
        QVERIFY(!profile.switchLR3D);
        QVERIFY(profile.videoCodecName.isEmpty());
        QVERIFY(profile.channels.isEmpty());
        QVERIFY(!profile.is3DProfile());
        QVERIFY(!profile.model());
        // The flags alone decide here: nothing else on the fresh profile changes between the two
        // is3DProfile() checks.
        profile.setFlags(0x11);
        QVERIFY(profile.is3DProfile());
    }

    // Identity means native name, id, sequence and model. Both ways of copying leave these alone:
    // the constructor keeps its initial values, and copy() keeps what the target already had.
    // Description, flags, icons and the settings checked here come across.
    void copyTakesSettingsButNotIdentity()
    {
        QTemporaryDir dir;
        TzProfileModel model;
        // Declared after the model it is given, so it is destroyed before it.
        TzProfileItem source(&model);
        source.setNativeName(QStringLiteral("Phone"));
        source.setNativeDescription(QStringLiteral("Small screens"));
        source.setProfileID(42);
        source.setSequence(3);
        source.setModel(&model);
        source.setFlags(1);
        // writeImage returns the path it wrote, so it can feed the setter directly. The sizes
        // differ, 16 against 48, so that a copy which mixed up the two icons would be noticed.
        source.setIcon(writeImage(dir.filePath(QStringLiteral("s.png")), 16, 16));
        source.setIconLarge(writeImage(dir.filePath(QStringLiteral("l.png")), 48, 48));
        source.formatExt = QStringLiteral("mp4");
        source.videoCodecName = QStringLiteral("libx264");
        source.width = 640;
        source.switchLR3D = true;
        source.displayRatioWidth = 16;
        source.channels = QStringLiteral("2$Stereo");

        // Every identity value of the source was set to something other than its initial value, so
        // -1, 0, an empty name and a null model prove that they were not taken over.
        const TzProfileItem copied(&source, nullptr);
        QVERIFY(copied.nativeName().isEmpty());
        QCOMPARE(copied.profileID(), -1);
        QCOMPARE(copied.getSequence(), 0);
        QVERIFY(!copied.model());
        QCOMPARE(copied.nativeDescription(), QStringLiteral("Small screens"));
        QCOMPARE(copied.getFlags(), 1);
        QCOMPARE(copied.icon().size(), QSize(16, 16));
        QCOMPARE(copied.iconLarge().size(), QSize(48, 48));
        QCOMPARE(copied.formatExt, QStringLiteral("mp4"));
        QCOMPARE(copied.videoCodecName, QStringLiteral("libx264"));
        QCOMPARE(copied.width, 640);
        QVERIFY(copied.switchLR3D);
        QCOMPARE(copied.displayRatioWidth, 16);
        QCOMPARE(copied.channels, QStringLiteral("2$Stereo"));

        // Here the target has an identity of its own, which has to survive while width changes
        // from 0 to 640.
        TzProfileItem existing;
        existing.setNativeName(QStringLiteral("Mine"));
        existing.setProfileID(10001);
        existing.setSequence(7);
        QVERIFY(existing.copy(&source));
        QCOMPARE(existing.nativeName(), QStringLiteral("Mine"));
        QCOMPARE(existing.profileID(), 10001);
        QCOMPARE(existing.getSequence(), 7);
        QCOMPARE(existing.width, 640);

        // A null source is reported with false and changes nothing, so width stays at 640. The
        // constructor has no return value and simply yields a profile with initial values.
        QVERIFY(!existing.copy(nullptr));
        QCOMPARE(existing.width, 640);
        const TzProfileItem fromNull(nullptr, nullptr);
        QCOMPARE(fromNull.profileID(), -1);
    }

    // Each row changes one condition. The size limit is 1920 x 1080, both inclusive, and the codec
    // name must match in case once blanks are trimmed. The ATI check also turns down certain
    // profile ids.
    void hardwareEncoderSupport_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<bool>("cuda");
        QTest::addColumn<bool>("ati");

        // Sits exactly on both limits, and "  libx264\t" matches only after spaces and the tab are
        // stripped.
        QTest::newRow("full HD with blanks around the name")
            << 1 << 1920 << 1080 << QStringLiteral("  libx264\t") << true << true;
        QTest::newRow("one pixel too wide") << 1 << 1921 << 1080 << QStringLiteral("libx264") << false << false;
        QTest::newRow("one pixel too high") << 1 << 1920 << 1081 << QStringLiteral("libx264") << false << false;
        QTest::newRow("upper case codec") << 1 << 640 << 480 << QStringLiteral("LIBX264") << false << false;
        QTest::newRow("other codec") << 1 << 640 << 480 << QStringLiteral("mpeg4") << false << false;
        // The id matters to the ATI check alone, so the same profile still passes for CUDA.
        QTest::newRow("ATI excluded id 269") << 269 << 640 << 480 << QStringLiteral("libx264") << true << false;
        QTest::newRow("ATI excluded id 37") << 37 << 640 << 480 << QStringLiteral("libx264") << true << false;
    }

    // Id and size are read from the profile, while the codec is passed in and need not be the
    // profile's own. QTEST compares each answer with the column of that name.
    void hardwareEncoderSupport()
    {
        QFETCH(int, id);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, codec);
        TzProfileItem profile;
        profile.setProfileID(id);
        profile.width = width;
        profile.height = height;
        QTEST(profile.isCUDASupportVideoCodec(codec), "cuda");
        QTEST(profile.isATISupportVideoCodec(codec), "ati");
    }

    // The three 3D settings come from the input and the rest from the output. Settings with no
    // counterpart in either keep their values.
    void adjustByOutputTakesEngineSettings()
    {
        CIInput input;
        input.in3DOutput = 12;
        input.in3DDepth = 30;
        // The engine's field is a number and the profile's a bool: any value but 0 should read as
        // true, so 7 is used rather than 1.
        input.in3DSwitchLR = 7;
        COOutput output;
        std::strcpy(output.outVideoCodec, "libx264");
        // A codec name that fills its whole field has no terminating NUL.
        std::memset(output.outAudioCodec, 'a', sizeof output.outAudioCodec);
        output.outWidth = 1280;
        output.outHeight = 720;
        output.outFrameRate = 25;
        output.outVideoBitRate = 2000;
        output.outRatioWidth = 16;
        output.outRatioHeight = 9;
        output.outSampleRate = 48000;
        output.outChannels = 2;
        output.outAudioBitRate = 128000;

        TzProfileItem profile;
        // Values that differ from the initial ones, so that a reset of these settings would show
        // up below.
        profile.audioFormat = 3;
        profile.keepOriFrameRate = 1;
        profile.resolutions = QStringLiteral("640*480");
        QVERIFY(profile.adjustByOutput(&input, &output));
        QCOMPARE(profile.videoCodecName, QStringLiteral("libx264"));
        // Exactly 32 characters: reading stops at the end of the field instead of running on into
        // the next one in search of a NUL.
        QCOMPARE(profile.audioCodecName, QString(32, QLatin1Char('a')));
        QCOMPARE(profile.width, 1280);
        QCOMPARE(profile.height, 720);
        QCOMPARE(profile.frameRate, 25);
        QCOMPARE(profile.videoBitRate, 2000);
        QCOMPARE(profile.displayRatioWidth, 16);
        QCOMPARE(profile.displayRatioHeight, 9);
        QCOMPARE(profile.sampleRate, 48000);
        QCOMPARE(profile.channel, 2);
        QCOMPARE(profile.audioBitRate, 128000);
        QCOMPARE(profile.output3D, 12);
        QCOMPARE(profile.depth3D, 30);
        QVERIFY(profile.switchLR3D);
        QCOMPARE(profile.audioFormat, 3);
        QCOMPARE(profile.keepOriFrameRate, 1);
        QCOMPARE(profile.resolutions, QStringLiteral("640*480"));

        // Without the input there is nothing to take the 3D settings from, so the call reports
        // failure even though the output is valid.
        QVERIFY(!profile.adjustByOutput(nullptr, &output));
    }

    // An empty translation means that the translator has no entry for the name; the name shown
    // must then be the native one, with non-Latin text intact.
    void displayNames_data()
    {
        QTest::addColumn<QString>("nativeName");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<bool>("userDefined");
        QTest::addColumn<QString>("expected");

        QTest::newRow("catalogue name translated")
            << QStringLiteral("Phone") << QStringLiteral("Telefon") << false << QStringLiteral("Telefon");
        // The table does hold "Phone" here, yet a name the user typed is shown as typed.
        QTest::newRow("user-defined name kept")
            << QStringLiteral("Phone") << QStringLiteral("Telefon") << true << QStringLiteral("Phone");
        QTest::newRow("cyrillic without translation")
            << QStringLiteral("Видео для телефона") << QString() << false << QStringLiteral("Видео для телефона");
        QTest::newRow("chinese without translation")
            << QStringLiteral("手机视频") << QString() << false << QStringLiteral("手机视频");
        // The native text itself is the lookup key, as UTF-8 bytes, so keys outside ASCII have to
        // survive the conversion.
        QTest::newRow("cyrillic looked up by its own text")
            << QStringLiteral("Видео") << QStringLiteral("Video") << false << QStringLiteral("Video");
    }

    // Reads both texts while the translator is installed, removes it, and only then compares, so
    // that a failed comparison does not return with it still installed.
    void displayNames()
    {
        QFETCH(QString, nativeName);
        QFETCH(QString, translation);
        QFETCH(bool, userDefined);

        TzProfileModel model;
        // The user group exists in every row; what varies is whether the profile belongs to it.
        // That shows membership decides, not the presence of the group or the id 10000.
        TzProfileUserGroup *user = addGroup<TzProfileUserGroup>(&model, 3, QStringLiteral("User Defined"));
        TzProfileItem *profile = addProfile(&model, 10000, nativeName, userDefined ? user : nullptr);
        profile->setNativeDescription(nativeName);

        TableTranslator translator;
        // The entry is left out rather than inserted empty, so the lookup finds nothing and the
        // fallback to the native text is what gets tested.
        if (!translation.isEmpty())
            translator.table.insert(nativeName.toUtf8(), translation);
        QCoreApplication::installTranslator(&translator);
        const QString name = profile->name();
        const QString description = profile->description();
        QCoreApplication::removeTranslator(&translator);

        QTEST(name, "expected");
        // Descriptions are translated for user-defined profiles too.
        QCOMPARE(description, translation.isEmpty() ? nativeName : translation);
    }

    // The model has a user group too, but the rule that keeps user-defined names untranslated
    // applies to profiles, not to groups.
    void groupNamesAreAlwaysLookedUp()
    {
        TzProfileModel model;
        addGroup<TzProfileUserGroup>(&model, 3, QStringLiteral("User Defined"));
        TzProfileGroup *group = addGroup(&model, 5, QStringLiteral("Devices"));
        TableTranslator translator;
        translator.table.insert("Devices", QStringLiteral("Geräte"));
        QCoreApplication::installTranslator(&translator);
        const QString name = group->name();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(name, QStringLiteral("Geräte"));
        // Removing the translator makes Qt send a language change, so the text kept from the first
        // call must be dropped and the native name returned.
        QCOMPARE(group->name(), QStringLiteral("Devices"));
    }

    // Each model keeps its nodes' texts until the application's translations
    // change, whichever models came and went, and leaves the application as
    // it found it.
    void translatedTextsFollowEveryModel()
    {
        // Taken before the first model exists and compared at the end while two models are still
        // alive, so any helper object a model hung on the application would be found.
        const QObjectList applicationChildren = QCoreApplication::instance()->children();
        TableTranslator translator;
        translator.table.insert("Devices", QStringLiteral("Geräte"));
        QCoreApplication::installTranslator(&translator);

        // Held by pointer so that it can be destroyed halfway through, while the second model
        // lives on.
        auto first = std::make_unique<TzProfileModel>();
        TzProfileGroup *firstGroup = addGroup(first.get(), 5, QStringLiteral("Devices"));
        TzProfileModel second;
        TzProfileGroup *secondGroup = addGroup(&second, 5, QStringLiteral("Devices"));
        QCOMPARE(firstGroup->name(), QStringLiteral("Geräte"));
        QCOMPARE(secondGroup->name(), QStringLiteral("Geräte"));

        // Editing the table sends no event, so the kept text is still the old one. This proves
        // that texts are kept and not looked up on each call.
        translator.table.insert("Devices", QStringLiteral("Appareils"));
        QCOMPARE(secondGroup->name(), QStringLiteral("Geräte"));
        // The model created first goes before the event is sent: the second must get the change
        // without depending on it.
        first.reset();
        // Stands in for the event Qt sends when translators change; sendEvent delivers it before
        // returning, so the next line can check the result.
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &languageChange);
        QCOMPARE(secondGroup->name(), QStringLiteral("Appareils"));

        // Created after the change, so its first lookup finds "Appareils" with no further event.
        TzProfileModel third;
        TzProfileGroup *thirdGroup = addGroup(&third, 5, QStringLiteral("Devices"));
        QCOMPARE(thirdGroup->name(), QStringLiteral("Appareils"));

        // Qt sends the language change itself here, and both remaining models must respond to the
        // same one.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(secondGroup->name(), QStringLiteral("Devices"));
        QCOMPARE(thirdGroup->name(), QStringLiteral("Devices"));
        QCOMPARE(QCoreApplication::instance()->children(), applicationChildren);
    }

    // The target is file size times zoom, rounded per side: 30 x 1.25 = 37.5 gives 38. The picture
    // is then fitted inside it. In the last row the height of 25 is the tighter side, so the width
    // becomes 25 x 30 / 20 = 37.5, cut to 37.
    void iconsScaleByZoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSize>("fileSize");
        QTest::addColumn<QSize>("expected");

        QTest::newRow("normal size") << 1.0 << QSize(32, 32) << QSize(32, 32);
        QTest::newRow("1.25 rounds halves up") << 1.25 << QSize(30, 30) << QSize(38, 38);
        QTest::newRow("1.5") << 1.5 << QSize(32, 32) << QSize(48, 48);
        // 38 x 25 is the target; the 3:2 picture fits it at 37 x 25.
        QTest::newRow("aspect kept inside the target") << 1.25 << QSize(30, 20) << QSize(37, 25);
    }

    // The small and the large icon use the same file and must come out alike: the size follows
    // from file and zoom, with no fixed size for either.
    void iconsScaleByZoom()
    {
        QFETCH(double, zoom);
        QFETCH(QSize, fileSize);
        QTemporaryDir dir;
        const QString path = writeImage(dir.filePath(QStringLiteral("icon.png")), fileSize.width(), fileSize.height());
        UxResourceMgr::setZoomDPI(zoom);
        TzProfileItem profile;
        profile.setIcon(path);
        profile.setIconLarge(path);
        QTEST(profile.icon().size(), "expected");
        QTEST(profile.iconLarge().size(), "expected");
    }

    // An item keeps the size its icon had when it was set. The first stays at 32 after the zoom
    // changes, while the second, set from the same path at 1.5, gets 48. A pixmap shared by path
    // alone would give both the same size.
    void sharedIconFollowsZoomAndFile()
    {
        QTemporaryDir dir;
        const QString path = writeImage(dir.filePath(QStringLiteral("icon.png")), 32, 32);
        TzProfileItem first;
        first.setIcon(path);
        UxResourceMgr::setZoomDPI(1.5);
        TzProfileItem second;
        second.setIcon(path);
        QCOMPARE(first.icon().size(), QSize(32, 32));
        QCOMPARE(second.icon().size(), QSize(48, 48));

        // A file replaced on disk is read again, not served from memory.
        QFile::remove(path);
        // Size and colour both differ from the first picture: 20 x 10 at 1.5 gives 30 x 15, and
        // the red pixel shows that the new content was read and not just measured.
        writeImage(path, 20, 10, Qt::red);
        TzProfileItem third;
        third.setIcon(path);
        QCOMPARE(third.icon().size(), QSize(30, 15));
        QCOMPARE(third.icon().toImage().pixelColor(0, 0), QColor(Qt::red));
    }

    // Covers the two ways a load can fail, a file that is no image and a path that does not exist.
    // Both give a null pixmap.
    void unreadableIconIsNull()
    {
        QTemporaryDir dir;
        QFile broken(dir.filePath(QStringLiteral("broken.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not an image");
        // Closing flushes the text to disk, so the loader meets wrong content rather than an empty
        // file.
        broken.close();
        TzProfileItem profile;
        profile.setIcon(broken.fileName());
        profile.setIconLarge(dir.filePath(QStringLiteral("missing.png")));
        QVERIFY(profile.icon().isNull());
        QVERIFY(profile.iconLarge().isNull());
    }
};

// Supplies main() with the application object that the translators and pixmaps need. The moc
// output is included below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(tst_ProfileRecords)
#include "tst_profilerecords.moc"
