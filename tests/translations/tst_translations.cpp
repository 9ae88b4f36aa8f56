/*
 * Checks that the German translation shows up throughout the profile library: in plain lookups, in
 * names read from the sample catalogue, in file filters, in the picker popup and in the settings
 * dialog. One translator is loaded at the start, then installed before and removed after every
 * test function, so a model or widget built in a test comes up with German active unless the test
 * takes the translator out first. Catalogue entries are looked up by native name, which stays the
 * same in any language, and their translated names are compared afterwards.
 */
#include "cataloguestrings_p.h"

#include <TzFileInputFilter>
#include <TzProfileBox>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>
#include <TzProfileSettingDlg>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTranslator>

#include <algorithm>

namespace {

// The directory macro has to expand to a string literal, since it is joined with the file name at
// compile time.
QString catalogue()
{
    return QStringLiteral(TZPROFILE_SAMPLE_CATALOGUE_DIR "/catalogue.db");
}

QString icons()
{
    return QStringLiteral(TZPROFILE_SAMPLE_CATALOGUE_DIR "/icons");
}

} // namespace

// Qt Test runs the private slots in the order they stand, except for initTestCase(), init() and
// cleanup(), which it calls around them, and lookups_data(), which feeds lookups(). init() and
// cleanup() also run around each data row.
class tst_Translations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A failed check here keeps Qt Test from running any test function, so a missing .qm file or
    // catalogue is reported once and not as a string of failed comparisons.
    void initTestCase()
    {
        QVERIFY2(m_translator.load(QStringLiteral("tzprofile_de"), QStringLiteral(TZPROFILE_TRANSLATIONS_DIR)),
                 "tzprofile_de.qm was not built");
        QVERIFY(QFile::exists(catalogue()));
    }

    void init()
    {
        QVERIFY(QCoreApplication::installTranslator(&m_translator));
    }

    void cleanup()
    {
        QCoreApplication::removeTranslator(&m_translator);
        // The test function has returned by now and its local widgets are gone, so what is still
        // listed was left on the heap. Deleting it keeps a leftover window out of the next test.
        qDeleteAll(QApplication::topLevelWidgets());
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");

        // The context and source also form the row's name, as in "TzProfileModel: Profile", so a
        // failure tells which text is wrong.
        auto row = [](const char *context, const char *source, const char *expected) {
            QTest::addRow("%s: %s", context, source)
                << QString::fromUtf8(context) << QString::fromUtf8(source) << QString::fromUtf8(expected);
        };
        row("TzProfileModel", "Profile", "Profil");
        row("TzProfileGroup", "New", "Neu");
        row("TzProfileView", "Learn more about 3D format", "Mehr über 3D-Formate erfahren");
        row("TzProfileView", "Clear search box", "Suchfeld leeren");
        row("TzProfileSettingDlg", "Profile Settings", "Profileinstellungen");
        row("TzProfileSettingDlg", "Keep Original", "Original beibehalten");
        row("TzFileInputFilter", "All Supported Files", "Alle unterstützten Dateien");
        row("TzFileInputFilter", "All Files", "Alle Dateien");
        row("TzProfile_Profile", "All Profiles", "Alle Profile");
        row("TzProfile_Profile", "Audio-only formats: extract the sound track",
            "Reine Audioformate: die Tonspur extrahieren");
        row("TzProfile_InputFilter", "QuickTime Video", "QuickTime-Video");
    }

    void lookups()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        // translate() hands back the source text when it finds no translation, so a missing entry
        // fails here with the English text as the actual value.
        QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData()), expected);
    }

    // The names reach the library from the database at run time; each must
    // find its translation.
    void everyCatalogueTextIsTranslated()
    {
        QStringList missing;
        for (const TzCatalogueStrings::Entry &entry : TzCatalogueStrings::entries) {
            // Asks the translator itself, because QCoreApplication::translate() would return the
            // source text for a missing entry and hide the gap. All misses are collected first, so
            // one run names them all.
            if (m_translator.translate(entry.context, entry.source).isEmpty())
                missing << QString::fromUtf8(entry.source);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    void modelShowsCatalogueNamesTranslated()
    {
        TzProfileModel model;
        QVERIFY(model.loadProfileFromDB(catalogue(), 1, icons(), QString(), QString()));
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Profil"));

        const TzProfileGroup *audio = model.groupByNativeName(QStringLiteral("Audio"));
        QVERIFY(audio);
        QCOMPARE(audio->description(), QStringLiteral("Reine Audioformate: die Tonspur extrahieren"));
        const QModelIndex audioIndex = model.groupModelIndex(audio);
        // The view's text has to be the translated name(), not the native name the group was found
        // by.
        QCOMPARE(model.data(audioIndex, Qt::DisplayRole).toString(), audio->name());

        const TzProfileItem *mp4 = findByNativeName(model, QStringLiteral("MP4 Video (H.264)"));
        QVERIFY(mp4);
        QCOMPARE(mp4->name(), QStringLiteral("MP4-Video (H.264)"));
    }

    // A user-defined profile keeps the name the user typed, even when the
    // catalogue has a profile of that name with a translation.
    void userProfileNameStaysAsTyped()
    {
        TzProfileModel model;
        QVERIFY(model.loadProfileFromDB(catalogue(), 1, icons(), QString(), QString()));
        TzProfileItem *catalogueProfile = findByNativeName(model, QStringLiteral("MP4 Video (H.264)"));
        QVERIFY(catalogueProfile);

        auto *user = new TzProfileItem(catalogueProfile, &model);
        user->setProfileID(model.groupUserDefined()->nextProfileID());
        // Gives the user's profile the same native name as the catalogue's, so only its being
        // user-defined can explain the different name() below.
        user->setNativeName(catalogueProfile->nativeName());
        user->setModel(&model);
        QVERIFY(model.addUserProfile(user).isValid());

        QCOMPARE(user->name(), QStringLiteral("MP4 Video (H.264)"));
        QCOMPARE(catalogueProfile->name(), QStringLiteral("MP4-Video (H.264)"));
        QCOMPARE(user->description(), catalogueProfile->description());
        // The typed name leads to the user's profile, as the catalogue's one goes by "MP4-Video
        // (H.264)" here.
        QVERIFY(model.groupAll()->findProfileByName(QStringLiteral("MP4 Video (H.264)")) == user);
    }

    void inputFilterTranslated()
    {
        TzFileInputFilter filter;
        QVERIFY(filter.loadFileInputFilterFromDB(catalogue(), 1));
        // Qt's file dialogs take their filters as one string separated by ";;", so splitting there
        // gives one entry per filter.
        const QStringList entries = filter.openFileInputfilterString().split(QStringLiteral(";;"));
        QVERIFY(entries.first().startsWith(QStringLiteral("Alle unterstützten Dateien (")));
        QVERIFY(entries.contains(QStringLiteral("Alle Dateien (*.*)")));
        QVERIFY(std::any_of(entries.cbegin(), entries.cend(), [](const QString &entry) {
            return entry.startsWith(QStringLiteral("QuickTime-Video ("));
        }));
    }

    void pickerTranslated()
    {
        TzProfileModel model;
        QVERIFY(model.loadProfileFromDB(catalogue(), 1, icons(), QString(), QString()));
        TzProfileBox box;
        // The inner index is the first group and the outer one its first child, so the box starts
        // on a profile and not on a group.
        box.setProfileModel(&model, model.index(0, 0, model.index(0, 0)));
        box.show();
        box.showPopup();
        QAbstractItemView *view = box.view();
        QVERIFY(view);
        // The popup's parts are reached by object name, so renaming them in the form makes these
        // lookups return null.
        const auto *search = view->findChild<QLineEdit *>(QStringLiteral("editSearch"));
        QVERIFY(search);
        QCOMPARE(search->toolTip(), QStringLiteral("Geben Sie den Namen des gesuchten Profils ein"));
        const auto *link = view->findChild<QLabel *>(QStringLiteral("labelAbout3DUrl"));
        QVERIFY(link);
        QVERIFY2(link->text().contains(QStringLiteral("Mehr über 3D-Formate erfahren")), qPrintable(link->text()));
        box.hidePopup();
    }

    // The dialog's form follows a translation installed after it was built.
    void dialogRetranslatesOnLanguageChange()
    {
        // init() has already installed the translator. Taking it out first makes the form come up
        // in its source language, which the check for "Profile:" confirms.
        QCoreApplication::removeTranslator(&m_translator);
        TzProfileSettingDlg dialog;
        const auto *label = dialog.findChild<QLabel *>(QStringLiteral("label"));
        const auto *video = dialog.findChild<QGroupBox *>(QStringLiteral("groupBox"));
        QVERIFY(label);
        QVERIFY(video);
        QCOMPARE(label->text(), QStringLiteral("Profile:"));

        QVERIFY(QCoreApplication::installTranslator(&m_translator));
        // The language change reaches the widgets through posted events, so the label may still be
        // old right after the install. QTRY_COMPARE runs the event loop until the text matches,
        // and the checks after it can then compare directly.
        QTRY_COMPARE(label->text(), QStringLiteral("Profil:"));
        QCOMPARE(video->title(), QStringLiteral("Videoeinstellungen"));
        // Not the toolkit's "Voreinstellungen" (presets).
        const auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QCOMPARE(buttons->button(QDialogButtonBox::RestoreDefaults)->text(),
                 QStringLiteral("Standardwerte wiederherstellen"));
    }

private:
    // Walks the model's cached items and returns the first match, or null when there is none,
    // which callers check before use.
    static TzProfileItem *findByNativeName(const TzProfileModel &model, const QString &nativeName)
    {
        for (int i = 0; i < model.cachedItemCount(); ++i) {
            TzProfileItem *item = model.cachedItemByIndex(i);
            if (item->nativeName() == nativeName)
                return item;
        }
        return nullptr;
    }

    QTranslator m_translator;
};

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
