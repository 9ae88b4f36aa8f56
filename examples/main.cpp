// tzprofile-demo: a small converter front end that does with the library what
// a host does: load the catalogue and the user's files, let the user pick and
// adjust profiles for a list of files, and keep the user's additions.

#include "democonversion.h"
#include "demodarktheme.h"
#include "demofirstpaint.h"
#include "demoprofilesmenu.h"
#include "demosamplemedia.h"
#include "demoscreenshots.h"
#include "demouserfiles.h"
#include "demowindow.h"

#include <TzFileInputFilter>
#include <TzProfileBox>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>
#include <UxMessageBox>
#include <UxProductInfo>
#include <UxResourceMgr>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTranslator>
#include <QTreeWidget>

#include <memory>

namespace {

// Supplies the free functions and main() with a tr() of their own translation context; only this
// static function is used, no object is made.
struct DemoMain
{
    Q_DECLARE_TR_FUNCTIONS(DemoMain)
};

// Next to an installed demo the data lies in ../share/tzprofile; a demo run
// from its build tree finds it there instead.
QString dataFolder(const char *installedRelative, const char *buildFolder, const QString &probe)
{
    // Resolved against the folder of the executable, so the application object must exist by now.
    // With the program in /usr/bin, "../share/tzprofile" becomes /usr/share/tzprofile.
    const QString installed =
        QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(installedRelative)));
    // The probe file decides, not the folder: an installed folder without it is passed over, and
    // the build folder is then returned unchecked.
    if (QFileInfo::exists(QDir(installed).filePath(probe)))
        return installed;
    return QString::fromUtf8(buildFolder);
}

// The translation must be in place before the first translated text, the
// option descriptions included, so --lang is looked at before the parser runs.
QString languageArgument(const QStringList &arguments)
{
    // Index 0 is the program's name. The first match wins, and a "--lang" at the very end has no
    // value to return, so it is left for the parser to report.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--lang") && i + 1 < arguments.size())
            return arguments.at(i + 1);
        // The prefix is 7 characters long, so "--lang=de" yields "de".
        if (argument.startsWith(QLatin1String("--lang=")))
            return argument.mid(7);
    }
    return {};
}

bool installTranslation(QCoreApplication *app, const QLocale &locale, const QString &name, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    // Falls back from the full locale to the bare language, for example from tzprofile_de_AT.qm to
    // tzprofile_de.qm. On failure the unique_ptr deletes the translator.
    if (!translator->load(locale, name, QStringLiteral("_"), folder))
        return false;
    // An installed translator must stay alive while it is in use, so ownership passes to the
    // application before release() lets go of it.
    translator->setParent(app);
    return QCoreApplication::installTranslator(translator.release());
}

// The demo's and the library's translations, and Qt's own for the standard buttons.
bool installTranslations(QCoreApplication *app, const QString &language)
{
    const QLocale locale(language);
    // Takes effect even if no translation is found below: every QLocale constructed without
    // arguments from here on uses this language.
    QLocale::setDefault(locale);
    // The German file stands for the whole folder, whichever language was asked for.
    const QString folder = dataFolder(TZPROFILE_DEMO_INSTALLED_TRANSLATIONS, TZPROFILE_DEMO_BUILD_TRANSLATIONS,
                                      QStringLiteral("tzprofile_de.qm"));
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    const QString qtFolder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
    installTranslation(app, locale, QStringLiteral("qtbase"), qtFolder);
    // Only the library's translation decides the result; if Qt's or the demo's is missing, the
    // caller is not told.
    const bool library = installTranslation(app, locale, QStringLiteral("tzprofile"), folder);
    installTranslation(app, locale, QStringLiteral("tzprofiledemo"), folder);
    return library;
}

// What the box shows before the user picked anything: the first profile of
// the first catalogue group.
QModelIndex firstCatalogueProfile(const TzProfileModel &model)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex groupIndex = model.index(row, 0);
        const TzProfileGroup *group = model.groupByModelIndex(groupIndex);
        if (!group || group == model.groupAll() || group == model.groupRecentUsed()
            || group == model.groupUserDefined())
            continue;
        // Empty groups are passed over as well. If no group has a profile, the invalid index at
        // the end tells main() to set no default.
        if (model.rowCount(groupIndex) > 0)
            return model.index(0, 0, groupIndex);
    }
    return {};
}

void scaleApplicationFont(double zoom)
{
    // The zoom factor stands for the display's resolution: text grows with it.
    QFont font = QApplication::font();
    // pointSizeF() is -1 for a font whose size was set in pixels, and that size is then scaled
    // instead. At a zoom of 1.5, 10 points become 15, while 13 pixels give 19.5 and are cut to 19.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * zoom);
    else
        font.setPixelSize(static_cast<int>(font.pixelSize() * zoom));
    QApplication::setFont(font);
}

} // namespace

int main(int argc, char **argv)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 does both always: follow the screen's scale and keep the finer
    // pixels of "@2x" icons when they go through QIcon.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TzProfile"));
    QCoreApplication::setApplicationName(QStringLiteral("tzprofile-demo"));
    QTextStream err(stderr);

    const QString language = languageArgument(QCoreApplication::arguments());
    if (!language.isEmpty() && !installTranslations(&app, language) && !language.startsWith(QLatin1String("en")))
        err << DemoMain::tr("tzprofile-demo: no translation for \"%1\", showing English.").arg(language) << '\n';

    const QString sampleData =
        dataFolder(TZPROFILE_DEMO_INSTALLED_DATA, TZPROFILE_DEMO_BUILD_DATA, QStringLiteral("catalogue.db"));

    QCommandLineParser parser;
    parser.setApplicationDescription(DemoMain::tr("A small converter front end to the TzProfile library."));
    parser.addHelpOption();
    const QCommandLineOption catalogueOption(QStringLiteral("catalogue"),
                                             DemoMain::tr("Catalogue database to load (default: the sample catalogue)."),
                                             DemoMain::tr("DB"), QDir(sampleData).filePath(QStringLiteral("catalogue.db")));
    const QCommandLineOption setOption(QStringLiteral("set"), DemoMain::tr("Profile set to load."), DemoMain::tr("N"),
                                       QStringLiteral("1"));
    const QCommandLineOption inputSetOption(QStringLiteral("input-set"),
                                            DemoMain::tr("Input set of the file dialog (default: the profile set)."),
                                            DemoMain::tr("N"));
    const QCommandLineOption iconsOption(QStringLiteral("icons"), DemoMain::tr("Folder of the profile icons."),
                                         DemoMain::tr("DIR"), QDir(sampleData).filePath(QStringLiteral("icons")));
    const QCommandLineOption langOption(QStringLiteral("lang"),
                                        DemoMain::tr("Language of the user interface, such as \"de\"."),
                                        DemoMain::tr("CODE"));
    const QCommandLineOption zoomOption(QStringLiteral("zoom"), DemoMain::tr("Display zoom factor, such as 1.5."),
                                        DemoMain::tr("F"), QStringLiteral("1.0"));
    const QCommandLineOption enable3DOption(QStringLiteral("enable-3d"), DemoMain::tr("Show the 3D settings."));
    const QCommandLineOption darkOption(QStringLiteral("dark"), DemoMain::tr("Use a dark colour theme."));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"),
        DemoMain::tr("Render the main window, the picker and the settings dialog to PNG files in DIR, then exit."),
        DemoMain::tr("DIR"));
    parser.addOptions(
        {catalogueOption, setOption, inputSetOption, iconsOption, langOption, zoomOption, enable3DOption, darkOption,
         screenshotOption});
    parser.process(app);

    bool ok = false;
    const int setID = parser.value(setOption).toInt(&ok);
    if (!ok) {
        err << DemoMain::tr("tzprofile-demo: --set needs a whole number, not \"%1\".").arg(parser.value(setOption))
            << '\n';
        return 2;
    }
    const int inputSetID = parser.isSet(inputSetOption) ? parser.value(inputSetOption).toInt(&ok) : setID;
    if (!ok) {
        err << DemoMain::tr("tzprofile-demo: --input-set needs a whole number, not \"%1\".")
                   .arg(parser.value(inputSetOption))
            << '\n';
        return 2;
    }
    const double zoom = parser.value(zoomOption).toDouble(&ok);
    if (!ok || zoom <= 0.0 || zoom > 8.0) {
        err << DemoMain::tr("tzprofile-demo: --zoom needs a factor above 0 and up to 8, not \"%1\".")
                   .arg(parser.value(zoomOption))
            << '\n';
        return 2;
    }

    if (parser.isSet(darkOption))
        applyDemoDarkTheme(&app);
    // Icons are scaled when they are loaded, so the zoom comes first.
    UxResourceMgr::setZoomDPI(zoom);
    if (zoom != 1.0)
        scaleApplicationFont(zoom);
    UxProductInfo *product = UxProductInfo::instance();
    if (parser.isSet(enable3DOption))
        product->setExtendParam(QStringLiteral("enableShow3DSettings"), QStringLiteral("1"));
    product->setExtendParam(QStringLiteral("about3DUrl"), QStringLiteral("https://en.wikipedia.org/wiki/Stereoscopy"));
    const QString catalogue = parser.value(catalogueOption);
    const QString icons = parser.value(iconsOption);
    UxResourceMgr::instance()->setProfileIconsPath(icons);

    // Declared before the window: views and dialogs that point to the model go first.
    TzProfileModel model;
    const DemoUserFiles userFiles(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (!QFileInfo::exists(catalogue) || !userFiles.load(&model, catalogue, setID, icons)) {
        err << DemoMain::tr("tzprofile-demo: cannot open the catalogue %1.").arg(QDir::toNativeSeparators(catalogue))
            << '\n';
        return 1;
    }
    // Only the file dialog and added files need the filter, not the window.
    TzFileInputFilter filter;
    const auto loadFilter = [&filter, &catalogue, inputSetID] {
        filter.loadFileInputFilterFromDB(catalogue, inputSetID);
    };

    const QModelIndex start = firstCatalogueProfile(model);
    if (start.isValid()) {
        // Where a deleted user-defined profile leaves the settings dialog.
        model.setDefaultIndex(start);
        product->setExtendParam(QStringLiteral("profile_group_id"),
                                QString::number(model.groupByModelIndex(start.parent())->groupID()));
        product->setExtendParam(QStringLiteral("profile_item_id"),
                                QString::number(model.profileByModelIndex(start)->profileID()));
    }

    // The menu keeps the default profile here; declared before the window, which owns the menu.
    QSettings settings;
    DemoWindow window(&model, &filter, &userFiles);
    new DemoProfilesMenu(&model, window.profileBox(), &settings, start, &window);
    // The box starts on the kept default, which every new file gets.
    window.showProfileOfRows();

    if (!parser.isSet(screenshotOption)) {
        // The window shows first; the list it kept fills it a moment later.
        DemoFirstPaint::after(&window, [&window, &userFiles, &loadFilter] {
            loadFilter();
            window.keepQueueIn(userFiles.queueFile());
            window.conversion()->prefetchCapabilities();
        });
        DemoFirstPaint::reportIfAsked(&window);
        window.show();
        const int result = QApplication::exec();
        userFiles.save(&model);
        return result;
    }

    // Nothing may wait for a user here: messages go to the terminal.
    UxMessageBox::setHandler([&err](UxMessageBox::Kind, QWidget *, const QString &, const QString &text,
                                    QMessageBox::StandardButtons, QMessageBox::StandardButton defaultButton,
                                    QMessageBox::StandardButton escapeButton) {
        err << text << '\n';
        return escapeButton != QMessageBox::NoButton ? escapeButton : defaultButton;
    });
    loadFilter();
    window.conversion()->prefetchCapabilities();
    // The demo probes what it is given, so the pictured files are real.
    QTemporaryDir media;
    window.addFiles(DemoSampleMedia::create(media.path()));
    // The pictures show what the probes found.
    QEventLoop probing;
    QObject::connect(window.conversion(), &DemoConversion::probesFinished, &probing, &QEventLoop::quit);
    if (window.conversion()->isProbing())
        probing.exec();
    const TzProfileGroup *audio = model.groupByNativeName(QStringLiteral("Audio"));
    if (audio && window.fileCount() == 3) {
        window.findChild<QTreeWidget *>(QStringLiteral("lstFiles"))->clearSelection();
        window.setCurrentRow(2);
        window.profileBox()->on_view_currentItemIndexChanged(model.index(0, 0, model.groupModelIndex(audio)));
    }
    window.conversion()->setOutputFolder(media.filePath(QStringLiteral("Converted")));
    window.setCurrentRow(0);
    DemoScreenshots screenshots(&window);
    const bool rendered = screenshots.render(parser.value(screenshotOption));
    QTextStream out(stdout);
    const QStringList written = screenshots.writtenFiles();
    for (const QString &path : written)
        out << QDir::toNativeSeparators(path) << '\n';
    userFiles.save(&model);
    if (!rendered) {
        err << "tzprofile-demo: " << screenshots.errorString() << '\n';
        return 1;
    }
    return 0;
}
