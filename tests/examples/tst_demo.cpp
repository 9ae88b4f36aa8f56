/*
 * Drives the demo's window, conversion queue, profiles menu and settings dialog through Qt Test,
 * with real ffmpeg and ffprobe processes working on generated clips. A DemoFixture builds model,
 * filter, user files, settings and window over one user folder; tests of what outlives a run
 * destroy one fixture and build another over the same folder. Message boxes and name prompts are
 * answered by process-wide hooks, which cleanup() takes away after each test. Probing, listing and
 * converting go on in the event loop, so the tests wait for signals or poll. The executable also
 * plays a second part: with one environment variable set, main() runs a converting demo that
 * killedRunResumes() can kill.
 */
#include "democonversion.h"
#include "demoprofilesmenu.h"
#include "demouserfiles.h"
#include "demowindow.h"
#include "filesizelimit.h"

#include <TzConversionQueue>
#include <TzFileInputFilter>
#include <TzMediaProbe>
#include <TzProfileBox>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>
#include <TzProfileSettingDlg>
#include <UxInputDialog>
#include <UxMessageBox>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFocusFrame>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QImage>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QStatusBar>
#include <QUrl>
#include <QMetaProperty>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>

#include <functional>
#include <initializer_list>
#include <memory>

namespace {

QString catalogue()
{
    // The directory macro has to be a string literal from the build, since it is joined to the
    // file name by literal concatenation.
    return QStringLiteral(TZPROFILE_SAMPLE_CATALOGUE_DIR "/catalogue.db");
}

QString icons()
{
    return QStringLiteral(TZPROFILE_SAMPLE_CATALOGUE_DIR "/icons");
}

// A one-second clip, made once for the whole run.
QString sampleClip(const QString &folder)
{
    const QString path = folder + QStringLiteral("/sample.mkv");
    // The file on disk is the cache: a second call with the same folder returns at once, without
    // starting ffmpeg.
    if (!QFile::exists(path)) {
        QProcess ffmpeg;
        // The lavfi inputs generate picture and tone, so no media file has to be kept with the
        // tests. -nostdin stops ffmpeg from reading the terminal of the test run.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-f"),
                      QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=320x240:rate=25:duration=1"),
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("sine=sample_rate=44100:duration=1"), QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
                      QStringLiteral("-c:a"), QStringLiteral("pcm_s16le"), path});
        ffmpeg.waitForFinished(120000);
    }
    return path;
}

// The demo probes every file it is given, so the lists' "/v/" files are real
// media: the sample clip under each name, in a folder of this run.
QString mediaFile(const QString &name)
{
    // Static, so that the tests of one run share the folder and ask for the same path when they
    // name the same file. That is what lets a test add "/v/keep.mkv" twice and see it turned down
    // as already listed.
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    // A file is copied when its name is first asked for, and again if a test has removed it, as
    // eachFileIsProbedOnce() does. For the name sample.mkv, sampleClip() itself creates the file
    // while the argument is evaluated; the copy onto it then fails, as QFile::copy() does not
    // overwrite, and the clip stays.
    if (!QFile::exists(path))
        QFile::copy(sampleClip(folder.path()), path);
    return path;
}

// Builds a list from UTF-8 literals. An entry that starts with "/v/" becomes the path of a real
// clip: "/v/a.mpg" loses its first three characters and goes to mediaFile("a.mpg"). Other entries
// pass unchanged, so the same helper also serves for expected names and command line options.
QStringList strings(std::initializer_list<const char *> texts)
{
    QStringList result;
    for (const char *text : texts) {
        const QString string = QString::fromUtf8(text);
        result << (string.startsWith(QLatin1String("/v/")) ? mediaFile(string.mid(3)) : string);
    }
    return result;
}

// Gives an empty string when the file cannot be opened, so a test may poll for some text before
// the file exists. A missing and an empty file look the same to the caller.
QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The demo as main() sets it up, over a user folder of its own or the one
// given, which also holds the settings.
struct DemoFixture
{
    // inputSet goes to the file input filter alone. With an empty userFolder the fixture uses its
    // own temporary folder, which is deleted with it, so a test that needs the files afterwards
    // has to own the folder and pass it in.
    explicit DemoFixture(int inputSet = 1, const QString &userFolder = QString())
        : userFiles(userFolder.isEmpty() ? folder.path() : userFolder)
        , settings(QDir(userFiles.folder()).filePath(QStringLiteral("demo.ini")), QSettings::IniFormat)
    {
        // The filter is loaded only if the profiles were, and loaded is true only if both worked.
        // Tests check it first, because the rest of the fixture is built either way.
        loaded = userFiles.load(&model, catalogue(), 1, icons()) && filter.loadFileInputFilterFromDB(catalogue(), inputSet);
        // The first profile of this group becomes the model's default before the window and the
        // menu exist, so that both start from a known profile.
        const TzProfileGroup *general = model.groupByNativeName(QStringLiteral("General Video"));
        // Without the group, as after a failed load, the model's default is left alone and the
        // test fails on loaded instead.
        if (general)
            model.setDefaultIndex(model.index(0, 0, model.groupModelIndex(general)));
        // The window has to come before the menu, which works on the window's profile box and has
        // the window as its parent.
        window = std::make_unique<DemoWindow>(&model, &filter, &userFiles);
        // The default index is read at this moment, after the choice above. It is the profile that
        // defaultProfileFallsBack() expects back once a kept default is gone.
        menu = new DemoProfilesMenu(&model, window->profileBox(), &settings, model.defaultIndex(), window.get());
        window->showProfileOfRows();
        // False if another living fixture holds the queue file; a file with broken content still
        // gives true, as listFileProblemsAreTold() shows. Rows saved by an earlier fixture are in
        // the list when the constructor returns.
        queueKept = window->keepQueueIn(userFiles.queueFile());
    }

    // Widgets and actions are found by object name, here and in the helpers below. A name changed
    // in the window has to be changed here too, as findChild() gives null for an unknown one.
    QTreeWidget *list() const { return window->findChild<QTreeWidget *>(QStringLiteral("lstFiles")); }
    // Adds the files and waits for their probes' answers.
    int addFiles(const QStringList &paths)
    {
        // The spy exists before the files are added, so that an early answer is not missed.
        QSignalSpy probed(window->conversion(), &DemoConversion::probesFinished);
        const int added = window->addFiles(paths);
        // wait() returns at a new signal or after its full time. With no probe pending there may
        // be no signal to come, and the test would sit here for a minute.
        if (window->conversion()->isProbing())
            probed.wait(60000);
        // This is the number of files taken before their probes answered. Rows may have left the
        // list since: eachFileIsProbedOnce() gets 3 here and finds 2 rows.
        return added;
    }
    // Every dropped folder listed, every file probed.
    bool isSettled() const { return !window->isListingFolders() && !window->conversion()->isProbing(); }
    QAction *windowAction(const char *name) const { return window->findChild<QAction *>(QLatin1String(name)); }
    // Column 0 has the file's name, 1 the profile's name, 2 the output settings with the bitrate,
    // and 4 the state or the expected size. Comparing the whole list also checks the number and
    // the order of the rows.
    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < list()->topLevelItemCount(); ++row)
            texts << list()->topLevelItem(row)->text(column);
        return texts;
    }
    // row counts from 0 within the group. The fixture's default is row 0 of "General Video", so
    // row 1 there is a handy different video profile.
    QModelIndex profileOf(const char *group, int row = 0) const
    {
        return model.index(row, 0, model.groupModelIndex(model.groupByNativeName(QLatin1String(group))));
    }
    void trigger(const char *action) const { menu->findChild<QAction *>(QLatin1String(action))->trigger(); }
    // Looked up again on each call, since the menu's actions may move the box to another profile,
    // for instance to the copy just made.
    TzProfileItem *current() const { return model.profileByModelIndex(window->profileBox()->currentItemIndex()); }

    // The order of the members matters. The constructor's initialisers need folder before
    // userFiles and userFiles before settings. Destruction runs backwards, so the window and its
    // menu go first, while settings, files, model and folder are still there for them.
    QTemporaryDir folder;
    TzProfileModel model;
    TzFileInputFilter filter;
    DemoUserFiles userFiles;
    QSettings settings;
    bool loaded = false;
    bool queueKept = false;
    std::unique_ptr<DemoWindow> window;
    DemoProfilesMenu *menu = nullptr; // owned by the window
};

// Every message box as its text, answered with Ok.
struct MessageRecorder
{
    // The handler captures this recorder by pointer and stays set until cleanup() or another
    // setHandler() call. The recorder therefore has to live as long as boxes may come up. A later
    // handler replaces this one, it does not add to it.
    MessageRecorder()
    {
        UxMessageBox::setHandler([this](UxMessageBox::Kind, QWidget *, const QString &, const QString &text,
                                        QMessageBox::StandardButtons, QMessageBox::StandardButton,
                                        QMessageBox::StandardButton) {
            texts << text;
            return QMessageBox::Ok;
        });
    }
    QStringList texts;
};

// The ffprobe of the PATH while it lives, noting each of its runs in a
// file before it runs the real one.
struct CountedFfprobe
{
    // Puts a shell script called ffprobe in front of the PATH. ready stays false, and the PATH as
    // it was, if there is no real ffprobe or the script cannot be written.
    CountedFfprobe()
        : path(qgetenv("PATH"))
    {
        // Asked for before the PATH changes. Afterwards the lookup could find the script itself,
        // which would then start itself again and again.
        const QString real = TzMediaProbe::defaultProgram();
        QFile script(folder.filePath(QStringLiteral("ffprobe")));
        if (real.isEmpty() || !script.open(QIODevice::WriteOnly))
            return;
        // Each run appends one line, so runs() can count line ends even though the runs are
        // separate processes. exec puts the real ffprobe in the shell's place, so its output and
        // exit code reach the caller unchanged, and "$@" passes arguments with spaces in one
        // piece.
        script.write("#!/bin/sh\necho run >> '" + runsFile().toLocal8Bit() + "'\nexec '" + real.toLocal8Bit() + "' \"$@\"\n");
        // Closed so that the text is on disk and the file is no longer open for writing when it is
        // executed.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The old entries stay behind the new one, as ffmpeg still has to be found. The change
        // reaches the processes started from here on.
        qputenv("PATH", QFile::encodeName(folder.path()) + ':' + path);
        ready = true;
    }
    // path was copied in the initialiser, before the constructor's body touched the variable, so
    // this also does no harm when the set-up stopped halfway.
    ~CountedFfprobe() { qputenv("PATH", path); }

    QString runsFile() const { return folder.filePath(QStringLiteral("runs")); }
    // No file means that the script has not run since the start or since clear(), hence 0.
    int runs() const
    {
        QFile file(runsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    }
    // Removing the file is enough to start from 0 again, because the script's ">>" creates it
    // anew.
    void clear() { QFile::remove(runsFile()); }

    QTemporaryDir folder;
    const QByteArray path;
    bool ready = false;
};

// Answers the name prompt with each name in turn, then cancels it.
void answerPrompt(const QStringList &names)
{
    // The hook is a function object that may be copied. Through the shared pointer the copies take
    // names from one list; with a list of its own, a copy would start over at the first name.
    auto left = std::make_shared<QStringList>(names);
    UxInputDialog::setExecHook([left](UxInputDialog *prompt) {
        // Cancelling once the names are used up ends a caller that asks again after a refused
        // name. Without it such a caller would go round without end.
        if (left->isEmpty())
            return int(QDialog::Rejected);
        prompt->setTextValue(left->takeFirst());
        return int(QDialog::Accepted);
    });
}

// Replaces what the file held. A failed QVERIFY marks the test as failed but returns from this
// helper only; the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A one-second tone without a picture.
QString toneFile(const QString &path)
{
    QProcess ffmpeg;
    // Without -y ffmpeg leaves an existing output alone, so path has to be new. The format follows
    // the extension, which is .wav in both callers.
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"),
                                            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                            QStringLiteral("sine=duration=1"), path});
    ffmpeg.waitForFinished(60000);
    return path;
}

// The child that a test kills mid-conversion: a demo over the user folder
// the environment names, converting the input it names.
const char ChildUserFolderVariable[] = "TZPROFILE_TEST_DEMO_USER_FOLDER";
// This and the output variable are read by runChild(). The user folder's variable alone decides
// whether main() runs the child, but the child needs all three to convert.
const char ChildInputVariable[] = "TZPROFILE_TEST_DEMO_INPUT";
const char ChildOutputVariable[] = "TZPROFILE_TEST_DEMO_OUTPUT";

// A clip long enough to be caught converting.
QString longClip(const QString &path)
{
    QProcess ffmpeg;
    // Twenty seconds at 640x480 are 500 frames of four times the size of the sample clip's 25, so
    // about 80 times the pixels. That leaves time to cancel or kill a conversion that has begun.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=640x480:rate=25:duration=20"),
                  QStringLiteral("-c:v"), QStringLiteral("mpeg4"), path});
    ffmpeg.waitForFinished(120000);
    return path;
}

// Finds the entries a conversion keeps in its output folder while it works. They start with a dot,
// so Hidden is needed to see them. A folder that does not exist yet gives an empty list, which
// lets a test poll before the child has made it.
QStringList scratchFolders(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".tzprofile-*")}, QDir::AllEntries | QDir::Hidden);
}

// Drops urls on widget the way a file manager does: enter, move, drop.
bool dropUrls(QWidget *widget, const QList<QUrl> &urls)
{
    // The events only point to this object, which is gone on return, so the widget has to take
    // what it needs while it handles the drop.
    QMimeData data;
    data.setUrls(urls);
    const QPoint where = widget->rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    // As in a real drag, a widget that turns down the enter event gets neither the move nor the
    // drop.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

// Runs action on the settings dialog as soon as it is shown modally.
void onModalDialog(const std::function<void(TzProfileSettingDlg *)> &action)
{
    // A modal dialog blocks the code that opens it, so this has to be called beforehand. The timer
    // then fires from the dialog's own event loop. It belongs to the application because it has to
    // outlive this function.
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        // While no modal widget is up, or one of another class, the cast gives null and the next
        // tick, 10 ms later, looks again.
        if (auto *dialog = qobject_cast<TzProfileSettingDlg *>(QApplication::activeModalWidget())) {
            // The timer is stopped before action runs, since action may spin the event loop and
            // would then be called a second time. It is deleted later rather than now because the
            // lambda being executed belongs to its connection.
            timer->deleteLater();
            timer->stop();
            action(dialog);
        }
    });
    timer->start();
}

} // namespace

// Qt Test runs each private slot as a test; a slot with the same name and _data fills the table
// whose rows QFETCH reads. The tests build their own fixtures and share no rows or settings, so
// they can be run one by one. The static helpers at the end are not slots and thus not taken for
// tests.
class tst_Demo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, failed ones included. The
    // hooks refer to local variables of the test that set them, so they must not stay for the next
    // one.
    void cleanup()
    {
        UxMessageBox::setHandler({});
        UxInputDialog::setExecHook({});
    }

    // refused lists the names the message has to mention; an empty list stands for no message at
    // all.
    void addFilesRefusesUnsupportedTypes_data()
    {
        QTest::addColumn<int>("inputSet");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("refused");

        // Upper case endings show that the comparison ignores case: setup.EXE is refused here, and
        // b.VOB is taken below.
        QTest::newRow("set allowing all files refuses programs")
            << 1 << strings({"/v/movie.xyz", "/v/setup.EXE", "/v/clip.MP4"})
            << strings({"movie.xyz", "clip.MP4"}) << strings({"setup.EXE"});
        // README has no extension to match, so a set that names its types turns it down.
        QTest::newRow("MPEG-only set")
            << 3 << strings({"/v/a.mpg", "/v/b.VOB", "/v/c.mp3", "/v/README"})
            << strings({"a.mpg", "b.VOB"}) << strings({"c.mp3", "README"});
        QTest::newRow("nothing refused, no message") << 3 << strings({"/v/a.m4v"}) << strings({"a.m4v"})
                                                   << QStringList{};
    }

    void addFilesRefusesUnsupportedTypes()
    {
        QFETCH(int, inputSet);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, added);
        QFETCH(QStringList, refused);

        DemoFixture demo(inputSet);
        QVERIFY(demo.loaded);
        QStringList messages;
        UxMessageBox::setHandler([&messages](UxMessageBox::Kind, QWidget *, const QString &, const QString &text,
                                             QMessageBox::StandardButtons, QMessageBox::StandardButton,
                                             QMessageBox::StandardButton) {
            messages << text;
            return QMessageBox::Ok;
        });

        QCOMPARE(demo.addFiles(paths), added.size());
        QStringList shown;
        // New files get the model's default profile, so this name is expected in each row.
        const QString profileName = demo.model.profileByModelIndex(demo.model.defaultIndex())->name();
        for (int row = 0; row < demo.list()->topLevelItemCount(); ++row) {
            shown << demo.list()->topLevelItem(row)->text(0);
            QCOMPARE(demo.list()->topLevelItem(row)->text(1), profileName);
        }
        QCOMPARE(shown, added);

        // However many files are refused, they share one message: the second data row has two,
        // c.mp3 and README, and still expects a single box.
        QCOMPARE(messages.size(), refused.isEmpty() ? 0 : 1);
        for (const QString &name : refused)
            QVERIFY2(messages.first().contains(name), qPrintable(messages.first()));
        // With nothing refused there is no message, and the first half of the condition keeps
        // first() from being called on an empty list.
        for (const QString &name : added)
            QVERIFY(refused.isEmpty() || !messages.first().contains(name));
    }

    void addFilesProbesInputs()
    {
        DemoFixture demo;
        QVERIFY(demo.loaded);
        QStringList messages;
        UxMessageBox::setHandler([&messages](UxMessageBox::Kind, QWidget *, const QString &, const QString &text,
                                             QMessageBox::StandardButtons, QMessageBox::StandardButton,
                                             QMessageBox::StandardButton) {
            messages << text;
            return QMessageBox::Ok;
        });
        // The extension passes the file filter, so it takes the probe to find out that this is no
        // media file.
        const QString notMedia = demo.folder.filePath(QStringLiteral("notes.mp4"));
        QFile text(notMedia);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a video");
        text.close();
        const QString tone = demo.folder.filePath(QStringLiteral("tone.wav"));
        QProcess ffmpeg;
        // The tone can be probed and has an extension of its own kind, but no picture. It stays in
        // the list, with a reason why the current profile cannot convert it.
        ffmpeg.start(QStringLiteral("ffmpeg"), strings({"-v", "error", "-nostdin", "-f", "lavfi", "-i", "sine=duration=1"})
                                                   << tone);
        QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);

        const QString missing = demo.folder.filePath(QStringLiteral("missing.mkv"));
        // Every file is in the list at once, and stays there while its probe
        // runs; those with nothing to convert leave it when the answers come.
        QCOMPARE(demo.window->addFiles({missing, notMedia, tone}), 3);
        // No event loop has run since the files were added, so the answers cannot have arrived and
        // the first texts are still there.
        for (int row = 0; row < 3; ++row)
            QCOMPARE(demo.list()->topLevelItem(row)->text(4), QStringLiteral("probing…"));
        // convert() itself says no while these files are probed, apart from the button being
        // disabled.
        QVERIFY(!demo.window->convert());
        QPushButton *convert = demo.window->findChild<QPushButton *>(QStringLiteral("btnConvert"));
        QVERIFY(!convert->isEnabled());
        // The macro runs the event loop between its checks, which is what lets the probes' answers
        // in.
        QTRY_VERIFY_WITH_TIMEOUT(!demo.window->conversion()->isProbing(), 60000);
        QVERIFY(convert->isEnabled());
        QCOMPARE(demo.window->fileCount(), 1);
        // The missing file and the one that is no media are told in one box, not in one each.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.constFirst().contains(QLatin1String("missing.mkv does not exist")), qPrintable(messages.constFirst()));
        QVERIFY2(messages.constFirst().contains(QLatin1String("notes.mp4")), qPrintable(messages.constFirst()));
        // The default profile makes videos; the tone has none.
        QVERIFY2(demo.list()->topLevelItem(0)->text(4).contains(QLatin1String("No video")),
                 qPrintable(demo.list()->topLevelItem(0)->text(4)));
        // An audio profile has no need of a picture. The row is judged again by its new profile,
        // so the complaint in column 4 has to disappear.
        const TzProfileGroup *audio = demo.model.groupByNativeName(QStringLiteral("Audio"));
        demo.window->setCurrentRow(0);
        // Calling this slot stands for a pick in the box, here and in the other tests.
        demo.window->profileBox()->on_view_currentItemIndexChanged(demo.model.index(0, 0, demo.model.groupModelIndex(audio)));
        QCOMPARE(demo.list()->topLevelItem(0)->text(4), QString());
    }

    void convertsFiles()
    {
        DemoFixture demo;
        QVERIFY(demo.loaded);
        QCOMPARE(demo.addFiles(strings({"/v/first.mkv", "/v/second.mkv"})), 2);
        const QString output = demo.folder.filePath(QStringLiteral("out"));
        // A file of the first input's output name is there already and stays.
        QVERIFY(QDir().mkpath(output));
        // The name to block needs the extension of the profile the row will be converted with, so
        // the profile is looked up first.
        const TzProfileItem *profile = demo.model.profileByID(demo.window->task(0).profileID);
        const QString taken = output + QStringLiteral("/first.") + profile->formatExt;
        // Created empty: its size of 0 at the end proves that the conversion did not write into
        // it.
        QFile existing(taken);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        demo.window->conversion()->setOutputFolder(output);

        // The spy comes before the click, so that the end of a fast run is not missed.
        QSignalSpy finished(demo.window->conversion(), &DemoConversion::finished);
        demo.window->findChild<QPushButton *>(QStringLiteral("btnConvert"))->click();
        QVERIFY(demo.window->conversion()->isConverting());
        QVERIFY(finished.wait(240000));
        for (int row = 0; row < 2; ++row)
            QVERIFY2(demo.list()->topLevelItem(row)->text(4).startsWith(QLatin1String("Done")),
                     qPrintable(demo.list()->topLevelItem(row)->text(4)));
        QCOMPARE(QFileInfo(taken).size(), 0);
        TzMediaProbe probe;
        // With first.<ext> taken, the result goes to "first (2).<ext>". It is probed rather than
        // just looked for, so that a broken output fails the test.
        QVERIFY2(probe.probe(output + QStringLiteral("/first (2).") + profile->formatExt), qPrintable(probe.errorString()));
        QVERIFY(probe.hasVideo());
        QCOMPARE(probe.width(), profile->width);
        QVERIFY(QFile::exists(output + QStringLiteral("/second.") + profile->formatExt));
        // The folder is remembered for the next start.
        DemoWindow again(&demo.model, &demo.filter, &demo.userFiles);
        // The second window shares nothing with the first but model, filter and user files, so the
        // folder can only have come through what was stored.
        QCOMPARE(again.conversion()->outputFolder(), output);
    }

    // A folder dropped on the window adds its media files, those of the
    // folders below too, once; Delete in the list removes the selected row;
    // Convert ends with a status line, and the results can be opened.
    void droppedFolderIsConvertedToTheEnd()
    {
        // Input set 1 is in use, which takes nearly any file that is named directly. What a folder
        // adds is narrower, and that difference is checked here.
        DemoFixture demo;
        QVERIFY(demo.loaded);
        MessageRecorder messages;
        QTemporaryDir media;
        const QString folder = media.filePath(QStringLiteral("clips"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/inner")));
        for (const char *name : {"clips/a.mkv", "clips/inner/b.mp4", "clips/inner/c.MKV"})
            QVERIFY(QFile::copy(mediaFile(QStringLiteral("sample.mkv")), media.filePath(QLatin1String(name))));
        toneFile(folder + QStringLiteral("/tone.wav"));
        // Neither this file nor the program below belongs to the media files. They are passed over
        // silently: the recorder is still empty after the drops.
        writeFile(folder + QStringLiteral("/notes.txt"), "not media");
        writeFile(folder + QStringLiteral("/inner/setup.exe"), "MZ");
        // A link back up and a second name of one file add nothing.
        QVERIFY(QFile::link(folder, folder + QStringLiteral("/inner/loop")));
        QVERIFY(QFile::link(folder + QStringLiteral("/a.mkv"), folder + QStringLiteral("/inner/alias.mkv")));
        demo.window->show();
        // The list can take the keyboard focus further down only while its window is active.
        QVERIFY(QTest::qWaitForWindowActive(demo.window.get()));

        QVERIFY(dropUrls(demo.window.get(), {QUrl::fromLocalFile(folder)}));
        QTRY_VERIFY_WITH_TIMEOUT(demo.isSettled(), 60000);
        // The order is that of the paths: "inner" sorts between "a.mkv" and "tone.wav", so the
        // files of the inner folder stand between these two.
        const QStringList dropped = strings({"a.mkv", "b.mp4", "c.MKV", "tone.wav"});
        QCOMPARE(demo.column(0), dropped);
        // Again, with a file of it named on its own: nothing new.
        QVERIFY(dropUrls(demo.window.get(), {QUrl::fromLocalFile(folder),
                                             QUrl::fromLocalFile(folder + QStringLiteral("/inner/../a.mkv"))}));
        // Listing goes on after the drop has returned, so the rows may be compared only once
        // isSettled() says so.
        QVERIFY(demo.window->isListingFolders());
        QTRY_VERIFY_WITH_TIMEOUT(demo.isSettled(), 60000);
        QCOMPARE(demo.column(0), dropped);
        // A web address is not a local file, and the drop as a whole is turned down.
        QVERIFY(!dropUrls(demo.window.get(), {QUrl(QStringLiteral("https://example.org/a.mp4"))}));
        QCOMPARE(messages.texts, QStringList());

        // Row 2 is c.MKV. Once it is gone the tone moves up into its place, and the current row
        // stays at 2 instead of jumping back to the top.
        demo.window->setCurrentRow(2);
        demo.list()->setFocus();
        QTRY_VERIFY(demo.list()->hasFocus());
        QTest::keyClick(demo.list(), Qt::Key_Delete);
        QCOMPARE(demo.column(0), strings({"a.mkv", "b.mp4", "tone.wav"}));
        QCOMPARE(demo.window->currentRow(), 2);

        const QString output = media.filePath(QStringLiteral("out"));
        demo.window->conversion()->setOutputFolder(output);
        QSignalSpy finished(demo.window->conversion(), &DemoConversion::finished);
        auto *convert = demo.window->findChild<QPushButton *>(QStringLiteral("btnConvert"));
        QVERIFY(convert->isEnabled());
        convert->click();
        QVERIFY(finished.wait(240000));
        // The default profile makes videos; the tone has none.
        QCOMPARE(demo.window->statusText(), QStringLiteral("2 converted, 1 failed"));
        // The rows share the default profile, so the first row's extension and width hold for both
        // results.
        const TzProfileItem *profile = demo.model.profileByID(demo.window->task(0).profileID);
        for (const QString &name : strings({"a.", "b."})) {
            TzMediaProbe probe;
            QVERIFY2(probe.probe(output + QLatin1Char('/') + name + profile->formatExt), qPrintable(probe.errorString()));
            QVERIFY(probe.hasVideo());
            QCOMPARE(probe.width(), profile->width);
        }
        // The tone is now in row 2, after the removal above.
        QVERIFY(demo.column(4).at(2).startsWith(QLatin1String("Failed")));
        // Finished rows are not converted again.
        QVERIFY(!convert->isEnabled());

        QList<QUrl> opened;
        demo.window->setUrlOpener([&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        // Row 1 is b.mp4, whose result is b.<ext>. Show File opens that file, the other action
        // opens the folder.
        demo.window->setCurrentRow(1);
        demo.windowAction("actionShowFile")->trigger();
        demo.windowAction("actionOpenOutputFolder")->trigger();
        QCOMPARE(opened, (QList<QUrl>{QUrl::fromLocalFile(output + QStringLiteral("/b.") + profile->formatExt),
                                      QUrl::fromLocalFile(output)}));
        // The failed row has no result that could be shown.
        demo.window->setCurrentRow(2);
        QVERIFY(!demo.windowAction("actionShowFile")->isEnabled());
        // A window closed while a folder is listed stops the listing first.
        QVERIFY(dropUrls(demo.window.get(), {QUrl::fromLocalFile(media.path())}));
        demo.window.reset();
    }

    // The files of a large folder are added a slice at a time, and the
    // window answers between the slices.
    void largeFolderIsAddedInSlices()
    {
        DemoFixture demo;
        QVERIFY(demo.loaded);
        QTemporaryDir media;
        // Enough files for more than one slice. The numbers are padded to three digits, so that
        // clip000 to clip229 sort by number and the last row is known in advance.
        const int count = 230;
        // Real media, so that no probe takes a row away meanwhile.
        for (int i = 0; i < count; ++i)
            QVERIFY(QFile::copy(mediaFile(QStringLiteral("sample.mkv")),
                                media.filePath(QStringLiteral("clip%1.mkv").arg(i, 3, 10, QLatin1Char('0')))));
        // -1 until the first row appears, 0 once the queued call has been posted, and after that
        // the number of files listed when the call ran.
        int answeredAt = -1;
        // The first inserted row posts a call to the event loop. It can run only when the adding
        // hands control back: added in one go, the files would number 230 by then, while any
        // smaller count shows a pause between slices.
        const QMetaObject::Connection first = connect(demo.list()->model(), &QAbstractItemModel::rowsInserted, this, [&]() {
            if (answeredAt < 0) {
                answeredAt = 0;
                QMetaObject::invokeMethod(this, [&]() { answeredAt = demo.window->fileCount(); }, Qt::QueuedConnection);
            }
        });
        QVERIFY(dropUrls(demo.window.get(), {QUrl::fromLocalFile(media.path())}));
        QTRY_VERIFY_WITH_TIMEOUT(!demo.window->isListingFolders(), 60000);
        // Gives the queued call a last chance to run while the variables it refers to still exist.
        QCoreApplication::processEvents();
        // The connection's context is the test object, which outlives this function, but the
        // lambda refers to local variables. It therefore has to be cut by hand.
        disconnect(first);
        QVERIFY2(answeredAt > 0 && answeredAt < count, qPrintable(QString::number(answeredAt)));
        QCOMPARE(demo.window->fileCount(), count);
        QCOMPARE(demo.column(0).constLast(), QStringLiteral("clip229.mkv"));
    }

    // With no row selected the box acts on every row; a row whose profile
    // changes is to be converted again; Retry converts a row at once, and
    // Clear Finished takes the converted rows away.
    void queueFollowsTheProfileBox()
    {
        DemoFixture demo;
        QVERIFY(demo.loaded);
        MessageRecorder messages;
        QCOMPARE(demo.addFiles(strings({"/v/one.mkv", "/v/two.mkv"})), 2);
        // The keyboard is on the first new row, and nothing is selected.
        auto *scope = demo.window->findChild<QLabel *>(QStringLiteral("lblProfileScope"));
        // A current row and a selected row are different things: row 0 has the keyboard, yet the
        // label says that the box acts on all 2.
        QCOMPARE(demo.window->currentRow(), 0);
        QVERIFY2(scope->text().contains(QLatin1String("all 2")), qPrintable(scope->text()));
        QTemporaryDir out;
        demo.window->conversion()->setOutputFolder(out.path());
        QSignalSpy finished(demo.window->conversion(), &DemoConversion::finished);
        QVERIFY(demo.window->convert());
        // wait() waits for a new signal each time, so the same spy serves for the three runs of
        // this test.
        QVERIFY(finished.wait(240000));
        QCOMPARE(demo.window->statusText(), QStringLiteral("2 converted, 0 failed"));
        QVERIFY(demo.column(4).at(0).startsWith(QLatin1String("Done")));

        QVERIFY2(scope->text().contains(QLatin1String("all 2")), qPrintable(scope->text()));
        // The profile the rows have already leaves their results.
        demo.window->profileBox()->on_view_currentItemIndexChanged(demo.window->task(0).profileIndex(&demo.model));
        QVERIFY(demo.column(4).at(1).startsWith(QLatin1String("Done")));
        // A different profile from the one the rows were converted with, so their results no
        // longer apply.
        const QModelIndex other = demo.profileOf("General Video", 1);
        demo.window->profileBox()->on_view_currentItemIndexChanged(other);
        const int otherID = demo.model.profileByModelIndex(other)->profileID();
        QCOMPARE(demo.window->task(0).profileID, otherID);
        QCOMPARE(demo.window->task(1).profileID, otherID);
        // Compared at once, before the event loop runs: a waiting row may later show its expected
        // size in this column, see targetSizeSetsTheBitrate().
        QCOMPARE(demo.column(4), QStringList({QString(), QString()}));
        QVERIFY(demo.window->statusText().startsWith(QLatin1String("2 file(s) to convert")));

        demo.window->setCurrentRow(1);
        QVERIFY2(scope->text().contains(QLatin1String("1 selected")), qPrintable(scope->text()));
        // The row waits for its first run under the new profile, so there is nothing to retry yet.
        QVERIFY(!demo.windowAction("actionRetryFiles")->isEnabled());
        QVERIFY(demo.window->convert());
        QVERIFY(finished.wait(240000));
        QVERIFY(demo.windowAction("actionRetryFiles")->isEnabled());
        demo.windowAction("actionRetryFiles")->trigger();
        // Either the row is being converted and can be cancelled, or the run of this short clip is
        // over already. Both are right.
        QVERIFY(demo.windowAction("actionCancelFiles")->isEnabled() || !demo.window->conversion()->isConverting());
        QVERIFY(finished.wait(240000));
        // The list has two converted rows, but Retry ran the selected one alone, so the status
        // counts 1.
        QCOMPARE(demo.window->statusText(), QStringLiteral("1 converted, 0 failed"));

        demo.windowAction("actionClearFinished")->trigger();
        QCOMPARE(demo.window->fileCount(), 0);
        QCOMPARE(messages.texts, QStringList());
    }

    // A target size sets the selected file's video bitrate, and the size to
    // expect follows it; a size that leaves no room for the picture is told.
    void targetSizeSetsTheBitrate()
    {
        DemoFixture demo;
        QVERIFY(demo.loaded);
        QCOMPARE(demo.addFiles(strings({"/v/sized.mkv"})), 1);
        // The expected size needs the clip's length, which comes from the probe, so the text is
        // waited for.
        QTRY_VERIFY_WITH_TIMEOUT(demo.column(4).at(0).startsWith(QLatin1String("about")), 30000);
        demo.window->setCurrentRow(0);
        QVERIFY(demo.windowAction("actionTargetSize")->isEnabled());
        const int before = demo.window->task(0).output.outVideoBitRate;
        // The prompt takes megabytes: 0.5 stands for 500000 bytes.
        answerPrompt({QStringLiteral("0.5")});
        demo.windowAction("actionTargetSize")->trigger();
        const int bitRate = demo.window->task(0).output.outVideoBitRate;
        QVERIFY(bitRate != before);
        QVERIFY2(demo.column(2).at(0).contains(QString::number(bitRate)), qPrintable(demo.column(2).at(0)));
        const TzConversionQueue *queue = demo.window->conversion()->queue();
        // The new bitrate calls for a new estimate, which may not be there yet.
        QTRY_VERIFY_WITH_TIMEOUT(queue->sizeEstimate(queue->idAt(0)).isValid(), 30000);
        // The upper bound of the estimate has to lie within 5000 bytes, or one percent, of the
        // target. That also settles the unit: half a binary megabyte, 524288 bytes, would be 24288
        // off.
        QVERIFY(qAbs(queue->sizeEstimate(queue->idAt(0)).high() - 500000) < 5000);
        QVERIFY2(demo.column(4).at(0).startsWith(QLatin1String("about")), qPrintable(demo.column(4).at(0)));

        // 0.001 is a proper size, but its 1000 bytes leave nothing for the picture. The other
        // three are no sizes at all; "inf" and "1e300" can be read as numbers, so checking that
        // the text is a number would not be enough.
        const QList<QPair<QString, QString>> refused = {{QStringLiteral("0.001"), QStringLiteral("no room")},
                                                         {QStringLiteral("inf"), QStringLiteral("no size")},
                                                         {QStringLiteral("1e300"), QStringLiteral("no size")},
                                                         {QStringLiteral("-2"), QStringLiteral("no size")}};
        for (const auto &size : refused) {
            answerPrompt({size.first});
            demo.windowAction("actionTargetSize")->trigger();
            QVERIFY2(demo.window->statusBar()->currentMessage().contains(size.second),
                     qPrintable(demo.window->statusBar()->currentMessage()));
            // A refused size leaves the bitrate of the accepted one in place.
            QCOMPARE(demo.window->task(0).output.outVideoBitRate, bitRate);
        }
    }

    // A row removed before its probe answers is gone for good; the answer
    // finds nothing to change, and a refusal still reaches the user.
    void removingARowWhileItIsProbed()
    {
        DemoFixture demo;
        QVERIFY(demo.loaded);
        MessageRecorder messages;
        const QString notMedia = demo.folder.filePath(QStringLiteral("notes.mp4"));
        writeFile(notMedia, "not a video");
        // The window's own addFiles() is called, not the fixture's, which would wait until the
        // probes have answered.
        QCOMPARE(demo.window->addFiles(strings({"/v/keep.mkv", "/v/drop.mkv"}) << notMedia), 3);
        QVERIFY(demo.window->conversion()->isProbing());
        // Row 1 is drop.mkv, whose probe is still under way.
        demo.window->setCurrentRow(1);
        demo.windowAction("actionRemoveFiles")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!demo.window->conversion()->isProbing(), 60000);
        // One row went by hand and one through its probe's answer. If the answer were matched by
        // row number, the removal could make it hit the wrong file.
        QCOMPARE(demo.column(0), strings({"keep.mkv"}));
        // The box is about notes.mp4; the row the user removed is not mentioned by any message.
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY2(messages.texts.constFirst().contains(QLatin1String("notes.mp4")), qPrintable(messages.texts.constFirst()));
        QVERIFY(demo.window->findChild<QPushButton *>(QStringLiteral("btnConvert"))->isEnabled());
        // A file removed may be added again; one still listed may not.
        QCOMPARE(demo.addFiles(strings({"/v/drop.mkv", "/v/keep.mkv"})), 1);
        QCOMPARE(demo.column(0), strings({"keep.mkv", "drop.mkv"}));
    }

    // The queue probes each file for its length anyway; its answer also
    // decides whether the row stays, so ffprobe reads a file added once,
    // and a waiting file of a list read back once again.
    void eachFileIsProbedOnce()
    {
        // Declared ahead of the fixtures, so that the changed PATH is in force before the first
        // probe and is put back after the windows are gone.
        CountedFfprobe ffprobe;
        QVERIFY(ffprobe.ready);
        QTemporaryDir user;
        MessageRecorder messages;
        const QString notMedia = user.filePath(QStringLiteral("notes.mp4"));
        writeFile(notMedia, "not a video");
        // The paths are kept because one of the files is deleted later, between the two fixtures.
        const QStringList media = strings({"/v/once.mkv", "/v/gone.mkv"});
        {
            // The inner block ends this fixture before the next one starts over the same folder.
            // Two living ones would compete for the queue file, and the second would not get it.
            DemoFixture demo(1, user.path());
            QVERIFY(demo.loaded && demo.queueKept);
            QCOMPARE(demo.addFiles(QStringList(media) << notMedia), 3);
            QCOMPARE(demo.column(0), strings({"once.mkv", "gone.mkv"}));
            // Three files were added, so three runs, counting the one that found notes.mp4 to be
            // no media.
            QCOMPARE(ffprobe.runs(), 3);
            QCOMPARE(messages.texts.size(), 1);
            QVERIFY2(messages.texts.constFirst().contains(QLatin1String("notes.mp4")), qPrintable(messages.texts.constFirst()));
        }
        // The runs and messages of the first fixture must not be counted for the second.
        ffprobe.clear();
        messages.texts.clear();
        // A file that has gone since is refused without running ffprobe.
        QVERIFY(QFile::remove(media.at(1)));
        DemoFixture next(1, user.path());
        QVERIFY(next.queueKept);
        // Rows read back from the list are probed again before they can be converted, and show it
        // like new ones.
        QCOMPARE(next.list()->topLevelItem(0)->text(4), QStringLiteral("probing…"));
        QTRY_VERIFY_WITH_TIMEOUT(!next.window->conversion()->isProbing(), 60000);
        QCOMPARE(next.column(0), strings({"once.mkv"}));
        // Two rows were read back but just once.mkv needs ffprobe, as gone.mkv is found missing
        // beforehand.
        QCOMPARE(ffprobe.runs(), 1);
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY2(messages.texts.constFirst().contains(QLatin1String("gone.mkv does not exist")), qPrintable(messages.texts.constFirst()));
    }

    // A file added during a run joins it; Cancel All before its probe has
    // answered leaves nothing waiting for that answer, and the row stays.
    void cancellingAFileWhileItIsProbed()
    {
        DemoFixture demo;
        QVERIFY(demo.loaded);
        MessageRecorder messages;
        QTemporaryDir media;
        QTemporaryDir out;
        demo.window->conversion()->setOutputFolder(out.path());
        // Its conversion has to be still going when the second file is added and when Cancel is
        // clicked.
        QCOMPARE(demo.addFiles({longClip(media.filePath(QStringLiteral("long.mkv")))}), 1);
        QSignalSpy finished(demo.window->conversion(), &DemoConversion::finished);
        QVERIFY(demo.window->convert());
        // Added through the window, not the fixture, so that the probe is still open when Cancel
        // is clicked.
        QCOMPARE(demo.window->addFiles(strings({"/v/late.mkv"})), 1);
        QVERIFY(demo.window->conversion()->isProbing());
        demo.window->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!demo.window->conversion()->isProbing(), 60000);
        // The signal may have come while the line above was polling. wait() looks for a new one
        // only, so the count is checked first.
        QVERIFY(finished.count() > 0 || finished.wait(60000));
        QCOMPARE(demo.column(0), QStringList({QStringLiteral("long.mkv"), QStringLiteral("late.mkv")}));
        // late.mkv never began to convert, yet it ends as cancelled too and does not go on waiting
        // for the probe.
        QCOMPARE(demo.column(4), QStringList({QStringLiteral("Cancelled"), QStringLiteral("Cancelled")}));
        QCOMPARE(messages.texts, QStringList());
    }

    // A row removed while it converts stops; the run ends with the others.
    void removingAConvertingRowCancelsIt()
    {
        DemoFixture demo;
        QVERIFY(demo.loaded);
        QCOMPARE(demo.addFiles(strings({"/v/first.mkv", "/v/second.mkv"})), 2);
        QTemporaryDir out;
        demo.window->conversion()->setOutputFolder(out.path());
        QSignalSpy finished(demo.window->conversion(), &DemoConversion::finished);
        QVERIFY(demo.window->convert());
        // Quitting asks while files convert; No keeps everything going.
        UxMessageBox::setHandler([](UxMessageBox::Kind, QWidget *, const QString &, const QString &,
                                    QMessageBox::StandardButtons, QMessageBox::StandardButton,
                                    QMessageBox::StandardButton) { return QMessageBox::No; });
        demo.window->show();
        // close() gives false when the window turns the close event down, which is what answering
        // No has to lead to.
        QVERIFY(!demo.window->close());
        QVERIFY(demo.window->conversion()->isConverting());
        // Row 0 is taken out while the run started above is still on.
        demo.window->setCurrentRow(0);
        demo.windowAction("actionRemoveFiles")->trigger();
        QCOMPARE(demo.column(0), strings({"second.mkv"}));
        QVERIFY(finished.wait(240000));
        QTRY_VERIFY(!demo.window->conversion()->isConverting());
        // The removed row counts neither as converted nor as failed.
        QCOMPARE(demo.window->statusText(), QStringLiteral("1 converted, 0 failed"));
        // Nothing half written is left behind.
        for (const QString &name : QDir(out.path()).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(name.startsWith(QLatin1String("first.")) || name.startsWith(QLatin1String("second.")), qPrintable(name));
    }

    // The list outlives its window: the files come back with what became of
    // them and their profiles, and the next Convert runs only those that wait.
    void listOutlivesTheWindow()
    {
        // The three folders outlive both fixtures: the list, the tone and the results have to be
        // there for the second one.
        QTemporaryDir user;
        QTemporaryDir media;
        QTemporaryDir out;
        MessageRecorder messages;
        // Held by pointer, so that it can be destroyed halfway through the test.
        auto demo = std::make_unique<DemoFixture>(1, user.path());
        QVERIFY(demo->loaded && demo->queueKept);
        demo->window->conversion()->setOutputFolder(out.path());
        // Rows 0 and 1 will be converted, and row 2, the tone, fails because the default profile
        // makes videos.
        QCOMPARE(demo->addFiles(strings({"/v/one.mkv", "/v/two.mkv"}) << toneFile(media.filePath(QStringLiteral("tone.wav")))), 3);
        QSignalSpy finished(demo->window->conversion(), &DemoConversion::finished);
        QVERIFY(demo->window->convert());
        QVERIFY(finished.wait(240000));
        QCOMPARE(demo->window->statusText(), QStringLiteral("2 converted, 1 failed"));
        // Added after the run, so row 3 is waiting when the window goes.
        QCOMPARE(demo->addFiles(strings({"/v/three.mkv"})), 1);
        // Row 1 is done, but the new profile makes it wait again. The saved list thus holds one
        // converted row, one failed one and two waiting for different reasons.
        demo->window->setCurrentRow(1);
        const QModelIndex other = demo->profileOf("General Video", 1);
        const int otherID = demo->model.profileByModelIndex(other)->profileID();
        demo->window->profileBox()->on_view_currentItemIndexChanged(other);
        // Copied before the reset, as rows and tasks are gone with the window.
        const QStringList names = demo->column(0);
        const QStringList results = demo->column(4);
        const int defaultID = demo->window->task(0).profileID;
        // Destroys the window and gives the queue file free for the next fixture.
        demo.reset();

        DemoFixture next(1, user.path());
        QVERIFY(next.queueKept);
        QTRY_VERIFY_WITH_TIMEOUT(!next.window->conversion()->isProbing(), 60000);
        QCOMPARE(next.column(0), names);
        QVERIFY2(next.column(4).at(0).startsWith(QLatin1String("Done")), qPrintable(next.column(4).at(0)));
        // The whole text has to be the same as before, not just its first word.
        QCOMPARE(next.column(4).at(0), results.at(0));
        QVERIFY2(next.column(4).at(2).startsWith(QLatin1String("Failed")), qPrintable(next.column(4).at(2)));
        QList<DemoConversion::RowState> states;
        for (QTreeWidgetItem *item : {next.list()->topLevelItem(1), next.list()->topLevelItem(3)})
            states << next.window->conversion()->rowState(item);
        // Rows 1 and 3 are waiting, with their probes answered. Rows 0 and 2 keep their results,
        // and so the next run leaves them out.
        QCOMPARE(states, QList<DemoConversion::RowState>({DemoConversion::Ready, DemoConversion::Ready}));
        QCOMPARE(next.window->task(1).profileID, otherID);
        QCOMPARE(next.window->task(3).profileID, defaultID);
        QCOMPARE(next.column(1).at(1), next.model.profileByID(otherID)->name());
        QVERIFY2(next.window->statusText().startsWith(QLatin1String("2 file(s) to convert")), qPrintable(next.window->statusText()));

        QSignalSpy ended(next.window->conversion(), &DemoConversion::finished);
        QVERIFY(next.window->convert());
        QVERIFY(ended.wait(240000));
        // two.mkv and three.mkv. The tone that failed before is not tried again, or there would be
        // a failure here.
        QCOMPARE(next.window->statusText(), QStringLiteral("2 converted, 0 failed"));
        const QString ext = next.model.profileByID(defaultID)->formatExt;
        const QString otherExt = next.model.profileByID(otherID)->formatExt;
        QStringList written = QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        // one and two come from the first run with the default profile, three and the second two
        // from the run after the restart.
        QStringList expected = {QStringLiteral("one.") + ext, QStringLiteral("three.") + ext, QStringLiteral("two.") + ext,
                                QStringLiteral("two.") + otherExt};
        // If both profiles use the same extension, the name two.<ext> is taken by the first run,
        // and the second result gets a number.
        if (ext == otherExt)
            expected.replace(3, QStringLiteral("two (2).") + ext);
        // The order written above need not hold for the real extensions or the numbered name,
        // while the folder's entries arrive sorted.
        std::sort(expected.begin(), expected.end());
        QCOMPARE(written, expected);
        QCOMPARE(messages.texts, QStringList());
    }

    // A demo killed while it converts: the next one finds the file waiting,
    // nothing half written, and converts it once.
    void killedRunResumes()
    {
        QTemporaryDir user;
        QTemporaryDir out;
        const QString input = longClip(out.filePath(QStringLiteral("long.mkv")));
        // Not created here, so scratchFolders() finds nothing until the child has begun to write.
        const QString output = out.filePath(QStringLiteral("converted"));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // This variable turns the copy of the test program started below into a converting demo,
        // see main().
        environment.insert(QLatin1String(ChildUserFolderVariable), user.path());
        environment.insert(QLatin1String(ChildInputVariable), input);
        environment.insert(QLatin1String(ChildOutputVariable), output);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForStarted());
        // A short-lived object, used just to learn where the child's queue file is.
        const QString queueFile = DemoUserFiles(user.path()).queueFile();
        // A working folder in the output shows that the conversion has truly begun.
        QTRY_VERIFY_WITH_TIMEOUT(!scratchFolders(output).isEmpty(), 120000);
        // The saved list also has to say that the file is running. Killed earlier, the child would
        // leave a list in which the file was merely waiting, and the resuming would not be tested.
        QTRY_VERIFY(fileText(queueFile).contains(QLatin1String("\"Running\"")));
        // kill() ends the process without giving it a chance to clean up, so both the working
        // folder and the "Running" entry are left for the next start.
        child.kill();
        QVERIFY(child.waitForFinished());

        DemoFixture next(1, user.path());
        QVERIFY(next.queueKept);
        QCOMPARE(next.column(0), QStringList{QStringLiteral("long.mkv")});
        // The entry saved as running comes back as waiting.
        QCOMPARE(next.window->conversion()->rowState(next.list()->topLevelItem(0)), DemoConversion::Ready);
        // The leftovers are gone as soon as the fixture is built, before anything is converted.
        QCOMPARE(scratchFolders(output), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(!next.window->conversion()->isProbing(), 60000);
        QSignalSpy finished(next.window->conversion(), &DemoConversion::finished);
        QVERIFY(next.window->convert());
        QVERIFY(finished.wait(240000));
        QCOMPARE(next.window->statusText(), QStringLiteral("1 converted, 0 failed"));
        const QString ext = next.model.profileByID(next.window->task(0).profileID)->formatExt;
        // Exactly one result: no numbered second file and nothing hidden.
        QCOMPARE(QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("long.") + ext});
    }

    // What keeps the list from its file is told in the status bar; the file
    // is never cut short or emptied.
    void listFileProblemsAreTold_data()
    {
        QTest::addColumn<QString>("problem");
        // What keepQueueIn() is to return. A full disk or broken content does not stop the window
        // from keeping its list; another holder of the file does.
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("told");
        QTest::newRow("full disk") << "full" << true << "could not be saved";
        QTest::newRow("not a list") << "unreadable" << true << "queue.xml.unreadable";
        QTest::newRow("kept by another window") << "in use" << false << "in use by another queue";
    }

    void listFileProblemsAreTold()
    {
        QFETCH(QString, problem);
        QFETCH(bool, kept);
        QFETCH(QString, told);
        QTemporaryDir user;
        const QString queueFile = DemoUserFiles(user.path()).queueFile();
        // The cut-off XML has to be in place before the fixture is built, because its constructor
        // reads the list.
        if (problem == QLatin1String("unreadable"))
            writeFile(queueFile, "<ConversionQueue><Item>");
        DemoFixture first(1, user.path());
        QVERIFY(first.loaded);
        std::unique_ptr<DemoFixture> second;
        // The first fixture stays alive and holds the file, so the second one is turned away.
        if (problem == QLatin1String("in use"))
            second = std::make_unique<DemoFixture>(1, user.path());
        // The fixture under test is the one that meets the problem, which is the second one in the
        // "in use" row.
        DemoFixture &demo = second ? *second : first;
        QCOMPARE(demo.queueKept, kept);
        const QStringList files = strings({"/v/full.mkv"});
        {
            // A list with a file in it does not fit into 64 bytes, so saving fails as on a full
            // disk. RLIM_INFINITY stands for no limit in the other two rows.
            const FileSizeLimit full(problem == QLatin1String("full") ? 64 : RLIM_INFINITY);
            QVERIFY(full.isSet());
            QCOMPARE(demo.addFiles(files), 1);
            QTRY_VERIFY2(demo.window->statusBar()->currentMessage().contains(told),
                         qPrintable(demo.window->statusBar()->currentMessage()));
        }
        // The new file reaches the list in the "unreadable" row alone, once the bad content has
        // been set aside. On a full disk the save fails, and in the "in use" row the file belongs
        // to the first fixture, which has no files.
        QCOMPARE(fileText(queueFile).contains(QLatin1String("full.mkv")), problem == QLatin1String("unreadable"));
        // What could not be read is kept byte for byte under another name.
        if (problem == QLatin1String("unreadable"))
            QCOMPARE(fileText(queueFile + QStringLiteral(".unreadable")), QStringLiteral("<ConversionQueue><Item>"));
    }

    // The kept default is what the box starts on and what every new file
    // gets, not the profile picked last; setting it says so.
    void defaultProfileOutlivesARestart()
    {
        QTemporaryDir user;
        auto demo = std::make_unique<DemoFixture>(1, user.path());
        QVERIFY(demo->loaded);
        // The third profile of the group. The fixture itself would choose the first, so finding
        // this one after the restart proves that it was stored.
        const QModelIndex chosen = demo->profileOf("General Video", 2);
        const QString chosenName = demo->model.profileByModelIndex(chosen)->name();
        demo->window->profileBox()->on_view_currentItemIndexChanged(chosen);
        demo->trigger("actionSetDefaultProfile");
        QVERIFY2(demo->window->statusBar()->currentMessage().contains(chosenName),
                 qPrintable(demo->window->statusBar()->currentMessage()));
        QCOMPARE(demo->window->profileBox()->toolTip(), QStringLiteral("Default profile: %1").arg(chosenName));
        QVERIFY(demo->menu->findChild<QAction *>(QStringLiteral("actionSetDefaultProfile"))->isChecked());
        // Picked last, and so first in the recently used list.
        demo->window->profileBox()->on_view_currentItemIndexChanged(demo->profileOf("Audio"));
        // The check mark tells whether the box's current profile is the default, so it goes when
        // another one is picked.
        QVERIFY(!demo->menu->findChild<QAction *>(QStringLiteral("actionSetDefaultProfile"))->isChecked());
        // The recently used list has to be on disk before the fixture ends, or the next start
        // would have nothing that could compete with the default.
        QTRY_VERIFY(QFile::exists(demo->userFiles.recentUsedFile()));
        demo.reset();

        DemoFixture next(1, user.path());
        QVERIFY(next.loaded);
        // The default wins over the Audio profile that leads the recently used list.
        QCOMPARE(next.current()->name(), chosenName);
        QCOMPARE(next.addFiles(strings({"/v/new.mkv"})), 1);
        QCOMPARE(next.window->task(0).profileID, next.current()->profileID());
        QCOMPARE(next.column(1), QStringList{chosenName});
        auto *useDefault = next.menu->findChild<QAction *>(QStringLiteral("actionUseDefaultProfile"));
        QVERIFY2(useDefault->text().contains(chosenName), qPrintable(useDefault->text()));
    }

    // The filter string QFileDialog is given shows the media files under
    // each entry: the catalogue's own string joins patterns with ";", which
    // the dialog would take for one pattern.
    void fileDialogFilterShowsMediaFiles_data()
    {
        // The start of the dialog's filter line, up to the bracket with its patterns.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all supported") << "All Supported Files" << strings({"a.mp4", "c.m4v"});
        QTest::newRow("one filter of two patterns") << "MPEG-4 Video" << strings({"a.mp4", "c.m4v"});
        // The names are in the order in which visible() sorts them, with capitals first, hence
        // README at the front.
        QTest::newRow("all files, without an extension too") << "All Files" << strings({"README", "a.mp4", "b.txt", "c.m4v"});
    }

    void fileDialogFilterShowsMediaFiles()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, shown);
        DemoFixture demo;
        QVERIFY(demo.loaded);
        QTemporaryDir folder;
        for (const char *name : {"a.mp4", "b.txt", "c.m4v", "README"})
            writeFile(folder.filePath(QLatin1String(name)), "x");

        QFileDialog dialog;
        // The test looks inside the dialog for its list view, which Qt's own dialog has and a
        // native one does not.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDirectory(folder.path());
        dialog.setNameFilter(demo.filter.fileDialogFilterString());
        QString chosen;
        // The dialog has split the filter string into its entries by now. The added " (" makes the
        // entry's name match in full, not merely as the start of a longer one.
        for (const QString &filter : dialog.nameFilters()) {
            if (filter.startsWith(entry + QStringLiteral(" (")))
                chosen = filter;
        }
        QVERIFY2(!chosen.isEmpty(), qPrintable(dialog.nameFilters().join(QLatin1Char('\n'))));
        // Qt separates the patterns of one entry by spaces. "*.mp4;*.m4v" would be a single
        // pattern that fits neither file.
        QVERIFY(!chosen.contains(QLatin1Char(';')));
        dialog.selectNameFilter(chosen);
        dialog.show();
        auto *files = dialog.findChild<QListView *>(QStringLiteral("listView"));
        QVERIFY(files);
        // Reads the rows below the view's root index, which are those the dialog shows after
        // filtering, and sorts them so that the view's own order does not matter.
        const auto visible = [&] {
            QStringList names;
            const QModelIndex root = files->rootIndex();
            for (int row = 0; row < files->model()->rowCount(root); ++row)
                names << files->model()->index(row, 0, root).data().toString();
            names.sort();
            return names;
        };
        // The dialog's file model reads the folder in the background and the filter applies to
        // what has arrived, so the names are polled for.
        QTRY_COMPARE(visible(), shown);
        // The string of the catalogue stays as hosts that read it know it.
        QVERIFY(demo.filter.openFileInputfilterString().contains(QLatin1String("MPEG-4 Video (*.mp4;*.m4v)")));
    }

    void mnemonicsAreDistinct_data()
    {
        QTest::addColumn<QString>("language");
        // An empty language means that no translator is installed and the texts of the source are
        // tested.
        QTest::newRow("English") << QString();
        QTest::newRow("German") << QStringLiteral("de");
    }

    // Alt and a letter reach one control of the window, and one action of a menu.
    void mnemonicsAreDistinct()
    {
        QFETCH(QString, language);
        // The translators are declared before the fixture, so they outlive its window. Their
        // destructors take them out of the application again, which keeps German from reaching
        // later tests.
        QTranslator demoTexts;
        QTranslator libraryTexts;
        if (!language.isEmpty()) {
            QVERIFY(demoTexts.load(QStringLiteral("tzprofiledemo_") + language, QStringLiteral(TZPROFILE_TRANSLATIONS_DIR)));
            QVERIFY(libraryTexts.load(QStringLiteral("tzprofile_") + language, QStringLiteral(TZPROFILE_TRANSLATIONS_DIR)));
            QCoreApplication::installTranslator(&demoTexts);
            QCoreApplication::installTranslator(&libraryTexts);
        }
        // Built after the translators are installed, because the widgets ask for their texts while
        // they are set up.
        DemoFixture demo;
        QVERIFY(demo.loaded);
        // Gives the letter after the first single "&" in lower case, as Alt does not tell "O" from
        // "o": "&Open" gives 'o'. A text without such a letter gives a null QChar, which
        // checkDistinct() skips.
        const auto mnemonic = [](const QString &text) {
            const int at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            return at < 0 ? QChar() : text.at(at + 1).toLower();
        };
        // Menu titles, buttons and labels with a buddy answer to Alt in the same window, so they
        // are checked as one set.
        QStringList windowTexts;
        for (const QAction *action : demo.window->menuBar()->actions())
            windowTexts << action->text();
        for (const QPushButton *button : demo.window->findChildren<QPushButton *>())
            windowTexts << button->text();
        for (const QLabel *label : demo.window->findChildren<QLabel *>()) {
            // A label has a mnemonic only through its buddy, the widget that then gets the focus.
            if (label->buddy())
                windowTexts << label->text();
        }
        QStringList menus{QStringLiteral("menuFile"), QStringLiteral("menuQueue"), QStringLiteral("menuProfiles")};
        // An open menu has its letters to itself. Each one is checked alone, and the same letter
        // may come back in another menu.
        for (const QString &name : menus) {
            const auto *menu = demo.window->findChild<QMenu *>(name);
            QVERIFY2(menu, qPrintable(name));
            QStringList texts;
            for (const QAction *action : menu->actions()) {
                if (!action->isSeparator())
                    texts << action->text();
            }
            checkDistinct(texts, mnemonic);
        }
        checkDistinct(windowTexts, mnemonic);
        // The check above also passes for buttons without any letter, so these are required to
        // have one.
        for (const char *button : {"btnAddFiles", "btnAddFolder", "btnRemoveFiles", "btnSettings", "btnConvert"})
            QVERIFY2(!mnemonic(demo.window->findChild<QPushButton *>(QLatin1String(button))->text()).isNull(), button);
        QCOMPARE(demo.windowAction("actionQuit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    }

    // The profile box and the list draw no focus of their own in some
    // styles; a frame shows where the keyboard is.
    void keyboardFocusIsFramed()
    {
        DemoFixture demo;
        QVERIFY(demo.loaded);
        QCOMPARE(demo.addFiles(strings({"/v/a.mp4"})), 1);
        demo.window->show();
        // Widgets get the keyboard focus only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(demo.window.get()));
        auto *frame = demo.window->findChild<QFocusFrame *>();
        QVERIFY(frame);
        // The casts give the two widgets the common type that the list of the loop needs.
        for (QWidget *target : {static_cast<QWidget *>(demo.window->profileBox()), static_cast<QWidget *>(demo.list())}) {
            // The reason given is the Tab key, so this counts as a move by keyboard.
            target->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(target->hasFocus());
            // One frame serves the whole window and moves on to the widget that has the focus.
            QCOMPARE(frame->widget(), target);
            QVERIFY(frame->isVisible());
        }
        // With the focus on a button, which is not among the framed widgets, the frame has to
        // hide.
        demo.window->findChild<QPushButton *>(QStringLiteral("btnSettings"))->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!frame->isVisible());
    }

    void renameAsksAgainAfterAClash()
    {
        DemoFixture demo;
        QVERIFY(demo.loaded);
        // The name of a profile that stays in the catalogue, so giving it to the copy made below
        // is a clash.
        const QString catalogueName = demo.current()->name();
        demo.window->profileBox()->on_view_currentItemIndexChanged(
            demo.model.duplicateUserProfile(demo.window->profileBox()->currentItemIndex()));
        MessageRecorder messages;
        // The first answer is taken already and the second is free. If the menu gave up after the
        // message, the second one would never be used.
        answerPrompt({catalogueName, QStringLiteral("Mine")});
        demo.trigger("actionRenameProfile");
        QCOMPARE(messages.texts.size(), 1);
        QCOMPARE(demo.current()->nativeName(), QStringLiteral("Mine"));
    }

    void pickInBoxAppliesToSelectedFilesAndIsKept()
    {
        DemoFixture demo;
        QVERIFY(demo.loaded);
        QCOMPARE(demo.addFiles(strings({"/v/a.mp4", "/v/b.mkv"})), 2);
        demo.window->setCurrentRow(1);

        const TzProfileGroup *audio = demo.model.groupByNativeName(QStringLiteral("Audio"));
        QVERIFY(audio);
        const QModelIndex mp3 = demo.model.index(0, 0, demo.model.groupModelIndex(audio));
        const int mp3ID = demo.model.profileByModelIndex(mp3)->profileID();
        // The first row is not selected and has to keep this profile when the pick is made.
        const int defaultID = demo.window->task(0).profileID;
        demo.window->profileBox()->on_view_currentItemIndexChanged(mp3);

        QCOMPARE(demo.window->task(1).profileID, mp3ID);
        QCOMPARE(demo.window->task(0).profileID, defaultID);
        QCOMPARE(demo.list()->topLevelItem(1)->text(1), demo.model.profileByID(mp3ID)->name());

        // The pick went into the recently used list, which the next start reads.
        QTRY_VERIFY(QFile::exists(demo.userFiles.recentUsedFile()));
        // A fresh model over the same user files sees what a restart would see, without a second
        // window.
        TzProfileModel reloaded;
        QVERIFY(demo.userFiles.load(&reloaded, catalogue(), 1, icons()));
        // One pick was made, so the list has one entry; the default profile the box started on
        // does not count as a pick.
        QCOMPARE(reloaded.groupRecentUsed()->itemCount(), 1);
        QCOMPARE(reloaded.groupRecentUsed()->item(0)->profileID(), mp3ID);
    }

    void acceptedSettingsAreShownInList()
    {
        DemoFixture demo;
        QVERIFY(demo.loaded);
        QCOMPARE(demo.addFiles(strings({"/v/a.mp4"})), 1);
        // Taken before the dialog opens, to compare the row with it afterwards.
        const DemoTask before = demo.window->task(0);

        int chosenBitRate = -1;
        QString chosenLabel;
        bool openedOnFileProfile = false;
        // Registered ahead of editSettings(), which returns after the dialog has closed. The
        // references in the lambda are valid because it runs within that call.
        onModalDialog([&](TzProfileSettingDlg *dialog) {
            openedOnFileProfile = dialog->selectedItemIndex() == before.profileIndex(&demo.model);
            auto *bitRates = dialog->findChild<QComboBox *>(QStringLiteral("cmbVideoBitrates"));
            // With fewer than two entries there is nothing else to choose. chosenBitRate then
            // stays at -1 and the check below fails.
            if (bitRates && bitRates->count() > 1) {
                // Picks an entry that is not the current one: from entry 0 it goes to 1, from any
                // other, say 3, to 0.
                const int other = bitRates->currentIndex() == 0 ? 1 : 0;
                bitRates->setCurrentIndex(other);
                // The item's data is the number that ends up in the task, and its text is what the
                // list shows.
                chosenBitRate = bitRates->itemData(other).toInt();
                chosenLabel = bitRates->itemText(other);
            }
            // Closes the dialog, which lets editSettings() go on and take over the choice.
            dialog->accept();
        });
        demo.window->editSettings();

        QVERIFY(openedOnFileProfile);
        QVERIFY(chosenBitRate > 0);
        QVERIFY(chosenBitRate != before.output.outVideoBitRate);
        QCOMPARE(demo.window->task(0).output.outVideoBitRate, chosenBitRate);
        // Changed settings belong to the file's own output; the file is not moved to another
        // profile.
        QCOMPARE(demo.window->task(0).profileID, before.profileID);
        QVERIFY2(demo.list()->topLevelItem(0)->text(2).contains(chosenLabel),
                 qPrintable(demo.list()->topLevelItem(0)->text(2)));
    }

    // Save As and Delete change the model inside the dialog; the user's files
    // follow at once, and a file whose profile is deleted falls back to the default.
    void saveAsAndDeleteReachUserFiles()
    {
        DemoFixture demo;
        QVERIFY(demo.loaded);
        QCOMPARE(demo.addFiles(strings({"/v/a.mp4"})), 1);
        const int defaultID = demo.window->task(0).profileID;

        // Shown without editSettings() and its modal loop, so that the test can go through several
        // steps with the dialog open. It calls initSettingsDialog() and applySettings() itself.
        TzProfileSettingDlg dialog(demo.window.get());
        QVERIFY(demo.window->initSettingsDialog(0, &dialog));
        dialog.show();
        // The host supplies every 3D preview picture.
        const QMetaObject *meta = dialog.metaObject();
        // Starting at the offset leaves out the properties inherited from the base classes.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            // These properties hold the paths of pictures. A null image means that the path is
            // empty or that no picture could be read from it.
            if (QByteArray(property.name()).startsWith("image3D_"))
                QVERIFY2(!QImage(property.read(&dialog).toString()).isNull(), property.name());
        }
        // The euro sign is not part of Latin-1, so the name survives the way into the file and
        // back only if the encoding is right throughout.
        UxInputDialog::setExecHook([](UxInputDialog *prompt) {
            prompt->setTextValue(QStringLiteral("Holiday €uro MP4"));
            return int(QDialog::Accepted);
        });
        // Yes answers the question that the dialog may ask before it deletes.
        UxMessageBox::setHandler([](UxMessageBox::Kind, QWidget *, const QString &, const QString &,
                                    QMessageBox::StandardButtons, QMessageBox::StandardButton,
                                    QMessageBox::StandardButton) { return QMessageBox::Yes; });

        dialog.findChild<QPushButton *>(QStringLiteral("btnProfileSaveAs"))->click();
        QTRY_VERIFY(fileText(demo.userFiles.userProfileFile()).contains(QStringLiteral("Holiday €uro MP4")));
        QTRY_VERIFY(QFile::exists(demo.userFiles.folder() + QStringLiteral("/profileext.data")));
        // Gives row 0 the profile that was just saved. Without this the row would not depend on
        // the profile deleted below, and the fallback could not be seen.
        QVERIFY(demo.window->applySettings(0, &dialog));
        const int savedID = demo.window->task(0).profileID;
        QVERIFY(demo.model.isUserProfile(demo.model.profileByID(savedID)));

        dialog.findChild<QPushButton *>(QStringLiteral("btnProfileDelete"))->click();
        // From here on savedID no longer finds a profile, so the row must not go on using it.
        QTRY_VERIFY(!demo.model.profileByID(savedID));
        QTRY_VERIFY(!fileText(demo.userFiles.userProfileFile()).contains(QStringLiteral("Holiday €uro MP4")));
        QCOMPARE(demo.window->task(0).profileID, defaultID);
        QCOMPARE(demo.list()->topLevelItem(0)->text(1), demo.model.profileByID(defaultID)->name());
    }

    // The Profiles menu on the box's profile: duplicate, rename, make it the
    // default, which the next start restores, export and import elsewhere;
    // the user's file follows every change.
    void profilesMenuManagesUserProfiles()
    {
        QTemporaryDir user;
        auto demo = std::make_unique<DemoFixture>(1, user.path());
        QVERIFY(demo->loaded);
        // The Profiles menu is expected as the last one in the menu bar.
        QCOMPARE(demo->window->menuBar()->actions().constLast()->menu(), demo->menu);
        MessageRecorder messages;
        QCOMPARE(demo->addFiles(strings({"/v/a.mp4"})), 1);
        const QString source = demo->current()->name();

        demo->trigger("actionDuplicateProfile");
        QCOMPARE(demo->current()->nativeName(), source + QStringLiteral(" (copy)"));
        QVERIFY(demo->model.isUserProfile(demo->current()));
        QTRY_VERIFY(fileText(demo->userFiles.userProfileFile()).contains(source + QStringLiteral(" (copy)")));
        // Sends the box's own index once more, so that the row takes the copy. The rename below
        // can then be followed in the list.
        demo->window->profileBox()->on_view_currentItemIndexChanged(demo->window->profileBox()->currentItemIndex());
        QCOMPARE(demo->window->task(0).profileID, demo->current()->profileID());

        answerPrompt({QStringLiteral("Travel")});
        demo->trigger("actionRenameProfile");
        QCOMPARE(demo->current()->nativeName(), QStringLiteral("Travel"));
        QCOMPARE(demo->list()->topLevelItem(0)->text(1), QStringLiteral("Travel"));
        // The quotation marks make sure that the whole value is "Travel" and not the beginning of
        // a longer name.
        QTRY_VERIFY(fileText(demo->userFiles.userProfileFile()).contains(QStringLiteral("\"Travel\"")));

        demo->trigger("actionSetDefaultProfile");
        const int travelID = demo->current()->profileID();
        QCOMPARE(demo->model.profileByModelIndex(demo->model.defaultIndex())->profileID(), travelID);

        const QString exported = user.filePath(QStringLiteral("exported.xml"));
        // Saving gets the path, and opening gets an empty string, as if the user had cancelled.
        // The path is captured by value, so the chooser does not depend on this function's
        // variables.
        demo->menu->setFileChooser([exported](QWidget *, const QString &, bool saving) {
            return saving ? exported : QString();
        });
        demo->trigger("actionExportProfiles");
        QVERIFY(fileText(exported).contains(QStringLiteral("\"Travel\"")));
        QCOMPARE(messages.texts, QStringList());

        // The next start over the same folder.
        demo.reset();
        DemoFixture next(1, user.path());
        QVERIFY(next.loaded);
        QCOMPARE(next.model.profileByModelIndex(next.model.defaultIndex())->nativeName(), QStringLiteral("Travel"));

        // Has a folder of its own, so the profile can reach it through the exported file alone.
        DemoFixture other;
        QVERIFY(other.loaded);
        // The other way round: opening gives the exported file.
        other.menu->setFileChooser([exported](QWidget *, const QString &, bool saving) {
            return saving ? QString() : exported;
        });
        other.trigger("actionImportProfiles");
        // The imported profile becomes the current one in the box.
        QCOMPARE(other.current()->nativeName(), QStringLiteral("Travel"));
        QVERIFY(other.model.isUserProfile(other.current()));
        QTRY_VERIFY(fileText(other.userFiles.userProfileFile()).contains(QStringLiteral("\"Travel\"")));
        QCOMPARE(messages.texts, QStringList());
    }

    void profilesMenuReportsFailures_data()
    {
        QTest::addColumn<QString>("action");
        // Its meaning depends on the action: a path below the user folder for import and export,
        // the name typed for rename, and nothing for duplicate.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("message");

        QTest::newRow("import, missing file") << "actionImportProfiles" << "missing.xml" << "No profiles were imported";
        QTest::newRow("import, not a profile file") << "actionImportProfiles" << "demo.ini" << "No profiles were imported";
        QTest::newRow("import, broken XML names where") << "actionImportProfiles" << "broken.xml"
                                                        << "not well-formed XML at line 3, column";
        QTest::newRow("import, XML without profiles") << "actionImportProfiles" << "empty.xml"
                                                      << "holds no user defined profiles.";
        QTest::newRow("export, missing folder") << "actionExportProfiles" << "no/such/folder/out.xml"
                                                << "could not be written";
        QTest::newRow("rename, empty name") << "actionRenameProfile" << "" << "A profile needs a name.";
        // "catalogue name" is a mark that the test replaces by the real name, as that is known
        // only once the model is loaded.
        QTest::newRow("rename, a catalogue profile's name") << "actionRenameProfile" << "catalogue name"
                                                           << "Another profile is already called";
        QTest::newRow("duplicate, every id taken") << "actionDuplicateProfile" << "" << "no room";
    }

    void profilesMenuReportsFailures()
    {
        QFETCH(QString, action);
        QFETCH(QString, input);
        QFETCH(QString, message);
        DemoFixture demo;
        QVERIFY(demo.loaded);
        // Not a profile file, but there.
        demo.settings.setValue(QStringLiteral("unrelated"), 1);
        // Writes demo.ini to disk now. It is the file that exists but holds no profiles, used by
        // the second row.
        demo.settings.sync();
        writeFile(QDir(demo.userFiles.folder()).filePath(QStringLiteral("broken.xml")),
                  "<?xml version=\"1.0\"?>\n<UserProfileSet>\n  <Profile></Profil>\n</UserProfileSet>\n");
        writeFile(QDir(demo.userFiles.folder()).filePath(QStringLiteral("empty.xml")),
                  "<?xml version=\"1.0\"?>\n<UserProfileSet/>\n");
        // A user profile to act on, current in the box.
        const QString catalogueName = demo.current()->name();
        const QModelIndex mine = demo.model.duplicateUserProfile(demo.window->profileBox()->currentItemIndex());
        demo.window->profileBox()->on_view_currentItemIndexChanged(mine);
        // missing.xml and the folders of "no/such/folder/out.xml" are not created, so these two
        // paths lead nowhere.
        const QString path = QDir(demo.userFiles.folder()).filePath(input);
        demo.menu->setFileChooser([path](QWidget *, const QString &, bool) { return path; });
        // One name is given and the next prompt is cancelled. A refused rename thus ends after a
        // single message.
        answerPrompt({input == QLatin1String("catalogue name") ? catalogueName : input});
        if (action == QLatin1String("actionDuplicateProfile")) {
            // Gives an empty profile to each id from 1 to 65534 that is still free, so the
            // duplicate finds none left. This has to come after the copy made above, which needed
            // an id itself.
            for (int id = 1; id < 0xFFFF; ++id) {
                if (!demo.model.profileByID(id)) {
                    auto *filler = new TzProfileItem(&demo.model);
                    filler->setProfileID(id);
                    demo.model.appendCachedItem(filler);
                }
            }
        }
        const QString name = demo.current()->nativeName();
        // Counted after the fillers are in, so that the comparison at the end sees the action's
        // effect alone.
        const int profiles = demo.model.cachedItemCount();
        // Set up last, so that a box from the preparations would not be counted.
        MessageRecorder messages;

        demo.trigger(qPrintable(action));
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY2(messages.texts.first().contains(message), qPrintable(messages.texts.first()));
        // A failed action must neither leave a half-made profile behind nor move the box or change
        // the name.
        QCOMPARE(demo.model.cachedItemCount(), profiles);
        QCOMPARE(demo.current()->nativeName(), name);
    }

    // A kept default that names no profile any more gives way to the
    // fallback, also while the demo runs.
    void defaultProfileFallsBack()
    {
        DemoFixture demo;
        QVERIFY(demo.loaded);
        // Nothing is stored in the new folder yet, so the default is the fixture's own choice.
        const QModelIndex fallback = demo.model.defaultIndex();
        const QModelIndex mine = demo.model.duplicateUserProfile(fallback);
        demo.window->profileBox()->on_view_currentItemIndexChanged(mine);
        demo.trigger("actionSetDefaultProfile");
        TzProfileItem *kept = demo.model.profileByModelIndex(demo.model.defaultIndex());
        QCOMPARE(kept, demo.current());
        // The settings keep the profile's id, not its name or place.
        QCOMPARE(demo.settings.value(QStringLiteral("DefaultProfile/profileID")).toInt(), kept->profileID());

        // Removing the default profile takes effect at once, without a restart.
        QVERIFY(demo.model.removeUserProfile(kept));
        QCOMPARE(demo.model.defaultIndex(), fallback);

        // An id that none of the profiles has. QSettings objects on the same file share their
        // changes within a process, so the next fixture sees it without a sync().
        demo.settings.setValue(QStringLiteral("DefaultProfile/profileID"), 60000);
        // Built while the first one is still alive. That is enough here, as the test looks at the
        // default profile and not at the queue.
        DemoFixture next(1, demo.userFiles.folder());
        QCOMPARE(next.model.profileByModelIndex(next.model.defaultIndex()),
                 next.model.profileByModelIndex(fallback));
    }

    void screenshotModeWritesPictures_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("dark");
        QTest::newRow("default") << QStringList{} << false;
        // Combines the options to show that they work together as well as the pictures in another
        // language and size.
        QTest::newRow("German, zoomed, with 3D") << strings({"--lang", "de", "--zoom", "1.5", "--enable-3d"}) << false;
        QTest::newRow("dark theme") << strings({"--dark"}) << true;
    }

    void screenshotModeWritesPictures()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, dark);
        QTemporaryDir dir;
        // Just a path: the program is expected to make the folder itself.
        const QString shots = dir.filePath(QStringLiteral("shots"));
        QProcess demo;
        runDemo(demo, dir, QStringList{QStringLiteral("--screenshot"), shots} + options);
        // A failed QVERIFY inside runDemo() leaves that helper only, so the test has to stop by
        // itself.
        if (QTest::currentTestFailed())
            return;
        // A missing translation or a message box would have been reported here.
        const QString errors = QString::fromLocal8Bit(demo.readAllStandardError());
        QCOMPARE(demo.exitStatus(), QProcess::NormalExit);
        QVERIFY2(demo.exitCode() == 0, qPrintable(errors));
        // An exit code of 0 is not enough, since the program may report a problem under its own
        // name and still finish.
        QVERIFY2(!errors.contains(QStringLiteral("tzprofile-demo:")), qPrintable(errors));

        // The program writes one line to its output per picture, so the number of lines has to
        // match too.
        const QStringList written = QString::fromLocal8Bit(demo.readAllStandardOutput()).split(
            QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList expected = strings({"main-window.png", "conversion.png", "picker-group.png", "picker-search.png", "settings-dialog.png"});
        QCOMPARE(written.size(), expected.size());
        for (const QString &name : expected) {
            const QImage picture(shots + QLatin1Char('/') + name);
            QVERIFY2(!picture.isNull(), qPrintable(name));
            // Catches a picture that loads but is next to empty, such as one taken of a window
            // before its layout.
            QVERIFY(picture.width() > 200 && picture.height() > 150);
            // The picture's mean colour tells a dark theme from a light one.
            const int lightness = picture.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0).lightness();
            // Lightness goes from 0 to 255. Dark pictures have to stay below 100 and light ones
            // above 150; a mean in between fails for either theme.
            QVERIFY2(dark ? lightness < 100 : lightness > 150, qPrintable(name + QStringLiteral(": %1").arg(lightness)));
        }
    }

    void badArgumentsFail_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // The exit code is 2 for an option with a bad value and 1 for a catalogue that cannot be
        // used. The message has to name the option or the path.
        QTest::newRow("zoom zero") << strings({"--zoom", "0"}) << 2 << QStringLiteral("--zoom");
        QTest::newRow("set not a number") << strings({"--set", "one"}) << 2 << QStringLiteral("--set");
        QTest::newRow("missing catalogue") << strings({"--catalogue", "/no/such/catalogue.db"}) << 1
                                           << QStringLiteral("/no/such/catalogue.db");
    }

    void badArgumentsFail()
    {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QProcess demo;
        runDemo(demo, dir, QStringList{QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("shots"))} + options);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(demo.exitCode(), exitCode);
        QVERIFY(QString::fromLocal8Bit(demo.readAllStandardError()).contains(message));
        // The failure has to come before anything is written, so not even the folder exists.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("shots"))));
    }

private:
    // A template, so that the caller's lambda can be passed as it is. A failure in here marks the
    // test as failed, but the calling test goes on to its next check.
    template<typename Mnemonic>
    static void checkDistinct(const QStringList &texts, Mnemonic mnemonic)
    {
        // Maps each letter to the text that had it first, so that the failure message can show
        // both texts.
        QHash<QChar, QString> seen;
        for (const QString &text : texts) {
            const QChar key = mnemonic(text);
            if (key.isNull())
                continue;
            QVERIFY2(!seen.contains(key), qPrintable(seen.value(key) + QStringLiteral(" / ") + text));
            seen.insert(key, text);
        }
    }

    static void runDemo(QProcess &demo, const QTemporaryDir &dir, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Lets the program run on a machine without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Keeps the program away from the data of the user who runs the tests.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        // LANGUAGE can name preferred languages besides the locale. With it removed and LC_ALL
        // fixed, the texts depend on the options given and not on the machine, and the output is
        // still UTF-8.
        environment.remove(QStringLiteral("LANGUAGE"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        demo.setProcessEnvironment(environment);
        demo.start(QStringLiteral(TZPROFILE_DEMO_EXECUTABLE), arguments);
        // Also false if the program could not be started at all.
        QVERIFY(demo.waitForFinished(240000));
    }
};

// The part that killedRunResumes() starts and kills. It ends by itself only when the set-up fails,
// with 2 if the fixture or its queue file could not be had and 3 if the input was not taken or did
// not start to convert.
int runChild(int argc, char **argv)
{
    QApplication application(argc, argv);
    DemoFixture demo(1, qEnvironmentVariable(ChildUserFolderVariable));
    if (!demo.loaded || !demo.queueKept)
        return 2;
    demo.window->conversion()->setOutputFolder(qEnvironmentVariable(ChildOutputVariable));
    // The fixture's addFiles() waits for the probe, and convert() can start the file only after
    // that.
    if (demo.addFiles({qEnvironmentVariable(ChildInputVariable)}) != 1 || !demo.window->convert())
        return 3;
    // The window is never shown, so there is no last window whose closing would end this loop. It
    // keeps the conversion going until the parent kills the process.
    return QApplication::exec();
}

int main(int argc, char **argv)
{
    // Decided before an application object is made, because runChild() makes its own and a process
    // may have just one. This choice is also why the usual QTEST_MAIN macro is not used.
    if (qEnvironmentVariableIsSet(ChildUserFolderVariable))
        return runChild(argc, argv);
    QApplication application(argc, argv);
    tst_Demo test;
    // Part of what QTEST_MAIN would do: it tells Qt Test where the source is, for looking up test
    // data.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_demo.moc"
