/*
 * Runs a Qt Test suite against a profile settings dialog that works on a small in-memory profile
 * catalogue, with no user present. Before each run a fresh catalogue is built and two process-wide
 * hooks are set: one records message boxes and answers them from a queue, the other fails the test
 * on an unexpected name prompt. A test then opens the dialog on a model index, with or without a
 * task record, drives the real widgets and compares their state as short strings or through the
 * read-back methods. Hooks, zoom factor and product parameters are global, so cleanup must put
 * them back for the next run.
 */
#include <CIInput>
#include <COOutput>
#include <TzProfileBox>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>
#include <TzProfileSettingDlg>
#include <UxInputDialog>
#include <UxMessageBox>
#include <UxProductInfo>
#include <UxResourceMgr>

#include "tzprofilemodel_p.h"

#include <QAbstractItemModelTester>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace {

// Protected operations of the dialog, reachable from the tests.
class SettingsDialog : public TzProfileSettingDlg
{
public:
    using TzProfileSettingDlg::TzProfileSettingDlg;
    using TzProfileSettingDlg::CalcPrimeNumber;
    using TzProfileSettingDlg::get3DOutputType;
    using TzProfileSettingDlg::isAudioParameterValid;
    using TzProfileSettingDlg::retriveSettingValue;
    using TzProfileSettingDlg::set3DOutputType;

    // The search is recursive and matches both the object name and the type T. It returns null
    // when either differs, and callers dereference the result at once, so renaming a form object
    // or changing its class ends a test in a crash and not in a readable failure. Passing QWidget
    // as T works where the exact class does not matter, as with groupBox_3.
    template<typename T>
    T *widget(const char *name) const
    {
        return findChild<T *>(QLatin1String(name));
    }
    QComboBox *combo(const char *name) const { return widget<QComboBox>(name); }
    TzProfileBox *chooser() const { return widget<TzProfileBox>("cmbProfile"); }
};

// The values become group IDs in the model. Data rows wrap them in int() because QTest checks the
// type of each cell against its column, and the columns are declared as int.
enum GroupID { AllID = 1, RecentID = 2, UserID = 3, VideoID = 4, AudioID = 5 };
// User profiles are numbered upwards from FirstUserID, so the default three take 10000 to 10002
// and the next one saved through the dialog is expected to be 10003.
enum ProfileID { Mp4ID = 101, Video3DID = 102, Mp3ID = 201, FirstUserID = 10000 };

// Catalogue indexes this array with its userProfiles argument, so that argument must lie between 0
// and 3. A test that needs more user profiles has to add names here first.
const char *const UserNames[] = {"My Phone", "My Tablet", "My TV"};

// Fills one profile with its choices and its current values. A choice list is comma separated, and
// an entry reads value$label: "25$25 fps" stores 25 and shows "25 fps". The current values set
// below must occur in the lists, since OwnValues expects the dialog to find and select each one.
void giveVideoLists(TzProfileItem *p)
{
    p->videoCodecs = QStringLiteral("libx264$H.264,mpeg4$MPEG-4");
    p->resolutions = QStringLiteral("640*480,1280*720,1920*1080");
    p->frameRates = QStringLiteral("0$Keep Original,25$25 fps,30$30 fps");
    p->videoBitRates = QStringLiteral("1000$1000 kbps,2000$2000 kbps");
    // The codecs are spread so that the audio tests can select an encoder that takes 5.1 (ac3,
    // libfaac), ones that do not (mp2, libmp3lame) and one that refuses mono (wmapro_dmo).
    // Removing one makes findData() fail in those tests.
    p->audioCodecs = QStringLiteral("libfaac$AAC,ac3$AC3,mp2$MP2,wmapro_dmo$WMA Pro,libmp3lame$MP3");
    p->sampleRates = QStringLiteral("22050$22 kHz,44100$44.1 kHz,48000$48 kHz");
    p->channels = QStringLiteral("1$Mono,2$Stereo,6$Surround");
    p->audioBitRates = QStringLiteral("128000$128 kbps,192000$192 kbps,640000$640 kbps");
    p->videoCodecName = QStringLiteral("libx264");
    p->width = 1280;
    p->height = 720;
    p->frameRate = 25;
    p->videoBitRate = 2000;
    p->displayRatioWidth = 16;
    p->displayRatioHeight = 9;
    p->audioCodecName = QStringLiteral("libfaac");
    p->sampleRate = 44100;
    p->channel = 2;
    p->audioBitRate = 128000;
}

// A small catalogue shaped like the shipped one: the three special groups,
// a video and an audio group, and some user-defined profiles.
struct Catalogue
{
    // Works in three steps whose order matters: groups first, so that profiles have somewhere to
    // go, then the profiles, then the flattened lists. Profiles appended after the last step are
    // in the cache and in their group, but not in the lists built here.
    explicit Catalogue(int userProfiles = 3)
    {
        TzProfileGroup *root = TzProfileModelInternals::rootGroup(&model);
        all = addGroup(root, new TzProfileAllGroup(AllID, QStringLiteral("All Profiles"), &model));
        recent = addGroup(root, new TzProfileRecentGroup(RecentID, QStringLiteral("Recent Used"), &model));
        user = addGroup(root, new TzProfileUserGroup(UserID, QStringLiteral("User Defined"), &model));
        video = addGroup(root, new TzProfileGroup(VideoID, QStringLiteral("Video"), &model));
        audio = addGroup(root, new TzProfileGroup(AudioID, QStringLiteral("Audio"), &model));

        mp4 = addProfile(video, Mp4ID, QStringLiteral("MP4 Video"));
        giveVideoLists(mp4);
        video3D = addProfile(video, Video3DID, QStringLiteral("3D Video"));
        giveVideoLists(video3D);
        // A ratio of 0:0 stands for no fixed ratio; the loading test expects the dialog to show it
        // as "Auto", and the read-back test expects "Auto" to come back as 0:0.
        video3D->displayRatioWidth = 0;
        video3D->displayRatioHeight = 0;
        // The code 13 selects an entry of the anaglyph list, whose data runs from 10 to 19, so it
        // is the one at position 3. Depth 20 and the swap flag differ from what the dialog shows
        // with 3D off, depth 5 and no swap, so a test can tell loaded values from defaults.
        video3D->output3D = 13;
        video3D->depth3D = 20;
        video3D->switchLR3D = true;

        mp3 = addProfile(audio, Mp3ID, QStringLiteral("MP3 Audio"));
        giveVideoLists(mp3);
        // This makes the profile audio-only for the dialog. The video lists and values from
        // giveVideoLists stay in place on purpose of the tests: the video combos must remain empty
        // although there is data for them, and reading back must still hand over libx264 and 1280
        // from the profile.
        mp3->audioFormat = 1;
        mp3->audioCodecs = QStringLiteral("libmp3lame$MP3,mp2$MP2");
        mp3->audioCodecName = QStringLiteral("libmp3lame");
        mp3->audioBitRate = 192000;

        for (int i = 0; i < userProfiles; ++i) {
            TzProfileItem *p = addProfile(user, FirstUserID + i, QString::fromLatin1(UserNames[i]));
            giveVideoLists(p);
            // Tells the group which IDs are in use. Without it the profile made by "Save as" would
            // not be sure to get the next number, 10003 after three user profiles, which the save
            // test compares.
            user->updateNextProfileID(p->profileID());
            users.append(p);
        }
        // The element type has to be written out because the five pointers have four different
        // static types, from which a braced list cannot deduce a common one.
        for (TzProfileGroup *group : std::initializer_list<TzProfileGroup *>{all, recent, user, video, audio})
            group->buildDescendantItemList();
    }

    // Registers a group twice, in the model's cache and as the last child of the root, so the
    // order of the calls is the order of the rows. Being a template, it returns the concrete type,
    // and the constructor can store an all, recent or user group without a cast.
    template<typename G>
    G *addGroup(TzProfileGroup *root, G *group)
    {
        group->setModel(&model);
        model.appendCachedGroup(group);
        root->appendGroup(group, root->groupCount());
        return group;
    }

    // Creates a profile with the model as constructor argument and adds it both to the cache and
    // to the end of its group. It does not check that the ID is free and does not rebuild the
    // flattened lists; a caller that adds many profiles has to look the IDs up first.
    TzProfileItem *addProfile(TzProfileGroup *group, int id, const QString &name)
    {
        auto *p = new TzProfileItem(&model);
        p->setModel(&model);
        p->setProfileID(id);
        p->setNativeName(name);
        model.appendCachedItem(p);
        group->appendItem(p, group->directItemCount());
        return p;
    }

    // One profile can be listed in more than one group, so the group is part of the question: a
    // user profile has one index under UserID and another under AllID. An index describes a
    // position, so tests ask again after rows have been inserted or removed.
    QModelIndex indexOf(int groupID, const TzProfileItem *p) const
    {
        return model.indexByGroupIDAndProfileID(groupID, p->profileID());
    }

    // The pointers below are plain references to objects registered with this model, and the
    // catalogue deletes none of them. After a test has deleted a user profile through the dialog,
    // its entry in users must not be followed any more; copy the ID beforehand.
    TzProfileModel model;
    TzProfileAllGroup *all = nullptr;
    TzProfileRecentGroup *recent = nullptr;
    TzProfileUserGroup *user = nullptr;
    TzProfileGroup *video = nullptr;
    TzProfileGroup *audio = nullptr;
    TzProfileItem *mp4 = nullptr;
    TzProfileItem *video3D = nullptr;
    TzProfileItem *mp3 = nullptr;
    QList<TzProfileItem *> users;
};

// The task as the media engine describes it: the "MP4 Video" profile with
// other values, some of them outside the profile's lists.
struct Task
{
    // Codec, frame rate, sample rate, channels and audio bit rate are entries of the profile's
    // lists and can be selected. 720*404 and 235:100 are not, so the editable fields show them as
    // plain text, and 1500 is not either, which leaves the video bit rate empty. The codec names
    // are copied into the record's own character buffers, so a replacement must fit them.
    Task()
    {
        std::strcpy(output.outVideoCodec, "mpeg4");
        output.outWidth = 720;
        output.outHeight = 404;
        output.outFrameRate = 30;
        output.outVideoBitRate = 1500;
        output.outRatioWidth = 235;
        output.outRatioHeight = 100;
        std::strcpy(output.outAudioCodec, "ac3");
        output.outSampleRate = 48000;
        output.outChannels = 6;
        output.outAudioBitRate = 192000;
        input.inZoomMode = 4;
    }

    // Values that the widgets show and read back unchanged.
    static Task unchanged()
    {
        // Replaces just the values that cannot survive a round trip. 720*404 and 1500 are in no
        // list, and 235:100 would be reduced to 47:20 when read back, so a dialog nobody touched
        // could count as modified. Codec mpeg4, 30 fps and the audio values stay different from
        // the profile's own.
        Task task;
        task.output.outWidth = 1280;
        task.output.outHeight = 720;
        task.output.outVideoBitRate = 2000;
        task.output.outRatioWidth = 16;
        task.output.outRatioHeight = 9;
        return task;
    }

    CIInput input;
    COOutput output;
};

// One recorded call of the message box handler, without the parent widget. The handler fills it by
// position in braces, so the order of the fields must match the order used there.
struct ShownBox
{
    UxMessageBox::Kind kind;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
};

// One short text per combo, in loading order: the selected label, "~text"
// for a text in the edit field with nothing selected, "-" for nothing.
QString comboStates(const SettingsDialog &dlg)
{
    // Joining everything in one string lets a single comparison cover ten combos and print both
    // sides in full on a mismatch. The selection is looked at before the text, because an editable
    // combo can hold text with index -1: the task's size gives "~720*404", its bit rate gives "-".
    QStringList states;
    for (const char *name : {"cmbVideoCodecs", "cmbResolutions", "cmbOutputAspectRatio", "cmbFrameRates",
                             "cmbVideoBitrates", "cmbZoomMode", "cmbAudioCodecs", "cmbSampleRates", "cmbChannels",
                             "cmbAudioBitrates"}) {
        const QComboBox *combo = dlg.combo(name);
        if (combo->currentIndex() >= 0)
            states << combo->currentText();
        else if (!combo->currentText().isEmpty())
            states << QLatin1Char('~') + combo->currentText();
        else
            states << QStringLiteral("-");
    }
    return states.join(QLatin1String(" | "));
}

// Hides a difference between Qt versions: in Qt 5 the plain pixmap() returns a pointer, and the
// overload with Qt::ReturnByValue exists from 5.15 on. A label without a picture yields a null
// pixmap, which one preview check relies on.
QPixmap labelPixmap(const QLabel *label)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return label->pixmap();
#else
    return label->pixmap(Qt::ReturnByValue);
#endif
}

// Picks an entry as the user does, so the slots on activated() run.
void activate(QComboBox *combo, const QVariant &value)
{
    // The lookup goes by item data and not by label, so the argument must have the stored kind: a
    // string for codecs, a number for rates, channels and zoom modes. A missing value gives -1.
    // The QVERIFY that follows records the failure but leaves just this helper; the calling test
    // runs on.
    const int position = combo->findData(value);
    QVERIFY(position >= 0);
    combo->setCurrentIndex(position);
    // setCurrentIndex() on its own emits the index change but not activated(), which Qt reserves
    // for a choice by the user. The dialog's rules for codecs and channels would not run without
    // this line.
    emit combo->activated(position);
}

void selectText(QComboBox *combo, const QString &text)
{
    // The order matters. Setting the index to -1 clears the edit field of an editable combo, so
    // doing it second would erase the text. Afterwards nothing is selected, even if the text
    // equals an entry, and the dialog has to parse what is written. Text set from code also
    // bypasses the field's validator, so values a user could not type reach the read-back code.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

QStringList itemTexts(const QComboBox *combo)
{
    // Taken before and after pressing Return, this list shows whether the key added an entry to
    // the combo.
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// A stop of the tab chain by object name. Tab enters an exclusive group of
// radio buttons once, so a group is one stop, in the place of its checked
// button; the buttons of the button box go by their text.
QString stopName(const QWidget *widget)
{
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    // Whichever member of an exclusive group is passed in, the result is the same joined string.
    // The Tab test depends on that: it finds the group at its first member, drops the repeats, and
    // matches the stop no matter which button is checked.
    if (button && button->group() && button->group()->exclusive()) {
        QStringList names;
        const QList<QAbstractButton *> members = button->group()->buttons();
        for (const QAbstractButton *member : members)
            names << member->objectName();
        return names.join(QLatin1Char('|'));
    }
    if (button && qobject_cast<const QDialogButtonBox *>(widget->parentWidget()))
        return QStringLiteral("button:") + button->text();
    return widget->objectName();
}

// The dialog's widgets in the order Tab should visit them, apart from the
// buttons of the button box, which follow in the order they are laid out.
const char *const TabOrder[] = {
    "cmbProfile", "btnProfileSaveAs", "btnProfileDelete", "cmbVideoCodecs", "cmbFrameRates", "cmbResolutions",
    "cmbOutputAspectRatio", "cmbVideoBitrates", "cmbZoomMode", "cmbAudioCodecs", "cmbSampleRates", "cmbChannels",
    "cmbAudioBitrates", "chk3DEnable", "radio3DAnaglyph", "cmb3DAnaglyph", "radio3DSplitScreen", "radio3DSideHalf",
    "radio3DSide", "radioTopBottomHalf", "radioTopBottom", "slider3DDepth", "spin3DDepth", "chk3DSwitchLR",
    "labelAbout3DUrl", "lblNotice",
};

// isVisibleTo() asks whether the widget would show if the window did, so hidden rows and groups
// drop out. The policy is tested as a bit because StrongFocus and WheelFocus contain TabFocus too.
// A widget with a focus proxy passes the focus on, as the line edit inside an editable combo does
// to its combo, and counting both would expect one stop twice.
bool takesTabFocus(const QWidget *widget, const QWidget *window)
{
    return widget->isVisibleTo(window) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)
        && !widget->focusProxy();
}

// What the profile filled by giveVideoLists shows without a task. The channel text "2 Channels
// Stereo" is the dialog's wording, not the "Stereo" of the list, and "Letterbox" is the zoom shown
// when none has been stored for the profile.
const QString OwnValues = QStringLiteral(
    "H.264 | 1280*720 | 16:9 | 25 fps | 2000 kbps | Letterbox | AAC | 44.1 kHz | 2 Channels Stereo | 128 kbps");
const QString TaskValues = QStringLiteral(
    "MPEG-4 | ~720*404 | ~235:100 | 30 fps | - | Pan & Scan | AC3 | 48 kHz | 5.1 Channels | 192 kbps");

} // namespace

// Each private slot is a test, and a slot with the same name plus _data fills its table. Qt Test
// calls init() and cleanup() around every row of a table and not once per function, so rows cannot
// see each other's catalogue, boxes or answers.
class tst_TzProfileSettingDlg : public QObject
{
    Q_OBJECT

private:
    // Boxes in the order they were shown. Tests check the size first, because at(0) on an empty
    // list would abort the run.
    QList<ShownBox> m_boxes;
    // Answers for the coming boxes, consumed from the front. They must be queued before the click
    // that leads to the box, since the handler runs inside that click.
    QList<QMessageBox::StandardButton> m_answers;
    // Held by pointer so that cleanup() can destroy it at a fixed moment and a test can swap in a
    // catalogue with another number of user profiles.
    std::unique_ptr<Catalogue> m_catalogue;

    // A dialog on the catalogue, opened on profile with the task's records or without.
    std::unique_ptr<SettingsDialog> openDialog(const QModelIndex &profile, const Task *task = nullptr)
    {
        // The zoom setting has to be enabled before init(), which otherwise drops the zoom row for
        // good. Tests keep the dialog in a local variable, declared after the task it was given,
        // so it is destroyed before the task and before cleanup() releases the model. The result
        // of init() is not looked at here; a test about it calls init() itself.
        auto dlg = std::make_unique<SettingsDialog>();
        dlg->setZoomSettingEnabled(true);
        dlg->init(&m_catalogue->model, profile, task ? &task->input : nullptr, task ? &task->output : nullptr);
        return dlg;
    }

    // Looked up afresh on each call, so it stays right after rows have moved and can serve as the
    // expected value of a comparison.
    QModelIndex mp4Index() const { return m_catalogue->indexOf(VideoID, m_catalogue->mp4); }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const ShownBox &box : m_boxes)
            texts << box.text;
        return texts;
    }

private Q_SLOTS:
    void init()
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 3, 0)
        // The library writes no log, so nothing it drives may print either
        // (the offscreen platform's own notice aside).
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support).*")));
#endif
        m_boxes.clear();
        m_answers.clear();
        // With this handler a box becomes a function call that returns at once, so clicks that
        // lead to a question can be driven without a nested event loop. The lambda holds this, and
        // therefore cleanup() has to remove it.
        UxMessageBox::setHandler([this](UxMessageBox::Kind kind, QWidget *, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton,
                                        QMessageBox::StandardButton escapeButton) {
            m_boxes.append({kind, title, text, buttons, defaultButton, escapeButton});
            // With no answer queued the box counts as closed without a button. A box a test did
            // not foresee thus does not stop the run, and shows up in the size of m_boxes.
            return m_answers.isEmpty() ? QMessageBox::NoButton : m_answers.takeFirst();
        });
        // Default for tests that expect no prompt. qFail() notes the failure but does not leave
        // the function, so the hook still has to return a result, and Rejected makes the dialog
        // treat the prompt as cancelled. Tests of "Save as" install their own hook over this one.
        UxInputDialog::setExecHook([](UxInputDialog *) {
            QTest::qFail("unexpected name prompt", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        });
        m_catalogue = std::make_unique<Catalogue>();
    }

    void cleanup()
    {
        // Runs after a failed test as well, when the test's local dialogs are already gone. The
        // catalogue goes first, while the handlers are still in place, so a box raised during its
        // destruction would be caught and not shown.
        m_catalogue.reset();
        UxMessageBox::setHandler({});
        UxInputDialog::setExecHook({});
        UxResourceMgr::setZoomDPI(1.0);
        UxProductInfo *product = UxProductInfo::instance();
        // The product information is one object for the whole process. A null string puts a
        // parameter back to absent, the state that hides the 3D group. A test that sets a further
        // parameter has to add its key to this list, or the value leaks into the tests after it.
        for (const char *key : {"enableShow3DSettings", "profile_group_id", "profile_item_id", "about3DUrl"})
            product->setExtendParam(QLatin1String(key), QString());
        // A window that outlived its test could hold the activation and keep the next dialog from
        // getting the focus, which the focus and Tab tests wait for.
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows)
            delete window;
    }

    void formFollowsZoomAndProduct()
    {
        // Both settings come before the dialog is constructed, because the checks below look at a
        // form that has been built but not initialised. The expected sizes are multiples of the
        // factor 1.5: 852 is 568 * 1.5, 144 is 96 * 1.5 and 120 is 80 * 1.5.
        UxResourceMgr::setZoomDPI(1.5);
        UxProductInfo::instance()->setExtendParam(QStringLiteral("about3DUrl"),
                                                  QStringLiteral("https://example.org/3d"));
        SettingsDialog dlg;
        QCOMPARE(dlg.objectName(), QStringLiteral("TzProfileSettingDlg"));
        QCOMPARE(dlg.minimumWidth(), 852);
        QCOMPARE(dlg.widget<QLabel>("label_10")->minimumWidth(), 144);
        QCOMPARE(dlg.widget<QLabel>("label_12")->minimumWidth(), 0);
        QCOMPARE(dlg.widget<QTextEdit>("lblNotice")->maximumHeight(), 120);
        QVERIFY(dlg.widget<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Ok)->isDefault());
        // isHidden() tells whether the widget itself was hidden. isVisible() would be of no use
        // here, as it is false for all children of a dialog that has not been shown.
        QVERIFY(dlg.widget<QWidget>("groupBox_3")->isHidden());
        QCOMPARE(dlg.widget<QLabel>("labelAbout3DUrl")->text(),
                 QStringLiteral("<a href=\"https://example.org/3d\">Learn more about 3D format</a>"));

        // Position and code are tied together: ten entries with data 10 to 19, so the code is the
        // position plus 10. The preview and the 3D read-back tests use these codes.
        QComboBox *anaglyph = dlg.combo("cmb3DAnaglyph");
        QCOMPARE(anaglyph->count(), 10);
        QCOMPARE(anaglyph->itemData(0).toInt(), 10);
        QCOMPARE(anaglyph->itemData(9).toInt(), 19);
        QCOMPARE(anaglyph->itemData(3, Qt::ToolTipRole).toString(),
                 QStringLiteral("Red/cyan anaglyph, high quality Dubois"));
    }

    // Just the text "1" turns the group on. "true" and "0" leave it hidden, as does a null string,
    // which is the same as a parameter that was never set.
    void threeDGroupNeedsProductParameter_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("absent") << QString() << false;
        QTest::newRow("one") << QStringLiteral("1") << true;
        QTest::newRow("zero") << QStringLiteral("0") << false;
        QTest::newRow("word") << QStringLiteral("true") << false;
    }

    void threeDGroupNeedsProductParameter()
    {
        QFETCH(QString, value);
        QFETCH(bool, shown);
        UxProductInfo::instance()->setExtendParam(QStringLiteral("enableShow3DSettings"), value);
        SettingsDialog dlg;
        QCOMPARE(!dlg.widget<QWidget>("groupBox_3")->isHidden(), shown);
    }

    // The ratio rows mark the edges of the accepted form: two decimals pass and three do not,
    // "0.05" passes because one digit is not zero while "0.0" has none, and a second colon is
    // refused.
    void validatorsAdmitOnlyTheTextForms_data()
    {
        QTest::addColumn<QByteArray>("comboName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("size") << QByteArray("cmbResolutions") << QStringLiteral("1920*1080") << true;
        QTest::newRow("size with leading zero") << QByteArray("cmbResolutions") << QStringLiteral("0640*480") << false;
        QTest::newRow("size without height") << QByteArray("cmbResolutions") << QStringLiteral("640*") << false;
        QTest::newRow("ratio pair") << QByteArray("cmbOutputAspectRatio") << QStringLiteral("16:9") << true;
        QTest::newRow("ratio decimal") << QByteArray("cmbOutputAspectRatio") << QStringLiteral("1.77:1") << true;
        QTest::newRow("ratio small") << QByteArray("cmbOutputAspectRatio") << QStringLiteral("0.05") << true;
        QTest::newRow("ratio zero") << QByteArray("cmbOutputAspectRatio") << QStringLiteral("0.0") << false;
        QTest::newRow("ratio three decimals") << QByteArray("cmbOutputAspectRatio") << QStringLiteral("1.333") << false;
        QTest::newRow("ratio two colons") << QByteArray("cmbOutputAspectRatio") << QStringLiteral("4:3:1") << false;
    }

    void validatorsAdmitOnlyTheTextForms()
    {
        QFETCH(QByteArray, comboName);
        QFETCH(QString, text);
        QFETCH(bool, acceptable);
        SettingsDialog dlg;
        // validate() takes the text and the cursor position by reference, so it gets a copy and a
        // variable. Comparing with Acceptable puts Intermediate on the refusing side: "640*" has
        // to give false whether the validator rejects it or merely regards it as unfinished.
        const QValidator *validator = dlg.combo(comboName.constData())->validator();
        QVERIFY(validator);
        int position = 0;
        QString input = text;
        QCOMPARE(validator->validate(input, position) == QValidator::Acceptable, acceptable);
    }

    void initWithoutModelOrProfile()
    {
        SettingsDialog dlg;
        dlg.setZoomSettingEnabled(true);
        // The two missing arguments are treated differently. Without a model init() reports
        // failure; with a model but an invalid index it succeeds and leaves the lists empty, the
        // zoom list too although it is enabled. In that state there is nothing to read back and
        // nothing counts as modified.
        QVERIFY(!dlg.init(nullptr, mp4Index(), nullptr, nullptr));
        QVERIFY(dlg.init(&m_catalogue->model, QModelIndex(), nullptr, nullptr));
        QCOMPARE(comboStates(dlg), QStringLiteral("- | - | - | - | - | - | - | - | - | -"));
        TzProfileItem target;
        QVERIFY(!dlg.getUserSettings(&target));
        QVERIFY(!dlg.isModified());
    }

    void zoomRowIsKeptOnlyWhenEnabledBeforeInit()
    {
        // Reverses the order openDialog() uses. Enabling the setting after init() comes too late:
        // combo and label stay hidden, the list has no entries and the setting reads 0.
        SettingsDialog dlg;
        dlg.init(&m_catalogue->model, mp4Index(), nullptr, nullptr);
        dlg.setZoomSettingEnabled(true);
        QVERIFY(dlg.combo("cmbZoomMode")->isHidden());
        QVERIFY(dlg.widget<QLabel>("label_12")->isHidden());
        QCOMPARE(dlg.combo("cmbZoomMode")->count(), 0);
        QCOMPARE(dlg.getzoomSetting(), 0);
    }

    // The rows rank the sources of a value. Task values win over the profile's own, and for a user
    // profile the zoom of the task wins over the stored one: 5 shows "Medium" without a task, and
    // with the task's 4 the text is "Pan & Scan".
    void loadsProfileIntoLists_data()
    {
        QTest::addColumn<int>("groupID");
        QTest::addColumn<int>("profileID");
        QTest::addColumn<bool>("withTask");
        QTest::addColumn<QString>("states");

        QTest::newRow("catalogue profile, own values") << int(VideoID) << int(Mp4ID) << false << OwnValues;
        QTest::newRow("catalogue profile, task values") << int(VideoID) << int(Mp4ID) << true << TaskValues;
        QTest::newRow("ratio 0:0 shows Auto")
            << int(VideoID) << int(Video3DID) << false
            << QStringLiteral(
                   "H.264 | 1280*720 | Auto | 25 fps | 2000 kbps | Letterbox | AAC | 44.1 kHz | 2 Channels Stereo | "
                   "128 kbps");
        QTest::newRow("user profile, stored zoom")
            << int(UserID) << int(FirstUserID + 1) << false
            << QStringLiteral(
                   "H.264 | 1280*720 | 16:9 | 25 fps | 2000 kbps | Medium | AAC | 44.1 kHz | 2 Channels Stereo | "
                   "128 kbps");
        QTest::newRow("user profile, task zoom") << int(UserID) << int(FirstUserID + 1) << true << TaskValues;
        QTest::newRow("audio-only profile")
            << int(AudioID) << int(Mp3ID) << false
            << QStringLiteral("- | - | - | - | - | - | MP3 | 44.1 kHz | 2 Channels Stereo | 192 kbps");
    }

    void loadsProfileIntoLists()
    {
        QFETCH(int, groupID);
        QFETCH(int, profileID);
        QFETCH(bool, withTask);
        QFETCH(QString, states);
        // Stored for the second user profile in every row, before the dialog opens. The rows for
        // other profiles still expect "Letterbox", which shows that the value is kept per profile
        // ID.
        m_catalogue->model.addprofileextdata(FirstUserID + 1, 5);
        const Task task;
        const auto dlg = openDialog(m_catalogue->model.indexByGroupIDAndProfileID(groupID, profileID),
                                    withTask ? &task : nullptr);
        QCOMPARE(comboStates(*dlg), states);
    }

    // Texts and data are checked apart because the code that selects and reads back goes by the
    // data. Numbers are stored as integers and codecs as strings. For channels the text comes from
    // the dialog, so 6 reads "5.1 Channels" although the profile's list says "Surround".
    void listEntriesCarryTheirValues()
    {
        const auto dlg = openDialog(mp4Index());
        QComboBox *frameRates = dlg->combo("cmbFrameRates");
        QCOMPARE(frameRates->itemText(0), QStringLiteral("Keep Original"));
        QCOMPARE(frameRates->itemData(0), QVariant(0));
        QComboBox *channels = dlg->combo("cmbChannels");
        QCOMPARE(channels->itemText(0), QStringLiteral("1 Channel Mono"));
        QCOMPARE(channels->itemText(2), QStringLiteral("5.1 Channels"));
        QCOMPARE(channels->itemData(2), QVariant(6));
        QCOMPARE(dlg->combo("cmbVideoCodecs")->itemData(1), QVariant(QStringLiteral("mpeg4")));
        QCOMPARE(dlg->combo("cmbZoomMode")->itemData(2), QVariant(4));
    }

    void emptyAndUnlabelledEntries()
    {
        // The lists are changed before the dialog opens, as they are read while a profile is
        // loaded. An empty list gives no entries at all. An entry without a dollar sign is its own
        // label: "25" shows "25" and still carries the number 25, so the profile's frame rate
        // finds it.
        TzProfileItem *p = m_catalogue->mp4;
        p->videoCodecs = QString();
        p->frameRates = QStringLiteral("25,30$30 fps");
        const auto dlg = openDialog(mp4Index());
        QCOMPARE(dlg->combo("cmbVideoCodecs")->count(), 0);
        QComboBox *frameRates = dlg->combo("cmbFrameRates");
        QCOMPARE(frameRates->count(), 2);
        QCOMPARE(frameRates->itemText(0), QStringLiteral("25"));
        QCOMPARE(frameRates->currentData(), QVariant(25));
    }

    void taskValuesBelongToTheInitialProfile()
    {
        // The task describes one job made with one profile. Choosing another profile must show
        // that profile's own values, and coming back to the first must bring the task's values
        // back rather than the catalogue's.
        const Task task;
        const auto dlg = openDialog(mp4Index(), &task);
        TzProfileBox *chooser = dlg->chooser();
        chooser->setCurrentItemIndex(m_catalogue->indexOf(UserID, m_catalogue->users.at(0)));
        QCOMPARE(comboStates(*dlg), OwnValues);
        chooser->setCurrentItemIndex(mp4Index());
        QCOMPARE(comboStates(*dlg), TaskValues);
        QCOMPARE(dlg->selectedItemIndex(), mp4Index());
    }

    void audioOnlyProfileDisablesVideoAnd3D()
    {
        const auto dlg = openDialog(m_catalogue->indexOf(AudioID, m_catalogue->mp3));
        // The radio buttons are named one by one because each must be disabled itself; a check on
        // the surrounding group would not show a button enabled by its own switch.
        const QList<QByteArray> videoAnd3D = {"cmbVideoCodecs", "cmbResolutions", "cmbOutputAspectRatio",
                                              "cmbFrameRates", "cmbVideoBitrates", "cmbZoomMode", "chk3DEnable",
                                              "radio3DAnaglyph", "cmb3DAnaglyph", "radio3DSplitScreen",
                                              "radio3DSideHalf", "radio3DSide", "radioTopBottomHalf",
                                              "radioTopBottom"};
        for (const QByteArray &name : videoAnd3D)
            QVERIFY2(!dlg->widget<QWidget>(name.constData())->isEnabled(), name.constData());
        QVERIFY(dlg->combo("cmbAudioCodecs")->isEnabled());

        // Only the audio values come from the widgets.
        activate(dlg->combo("cmbAudioCodecs"), QStringLiteral("mp2"));
        // The target starts empty, so the video values found in it afterwards, libx264, 1280 and
        // 16, can only have come from the audio profile and not from the disabled widgets. The
        // codec mp2 proves that the audio part is read from the combos, since the profile itself
        // has libmp3lame.
        TzProfileItem target;
        QVERIFY(dlg->getUserSettings(&target));
        QCOMPARE(target.audioCodecName, QStringLiteral("mp2"));
        QCOMPARE(target.videoCodecName, QStringLiteral("libx264"));
        QCOMPARE(target.width, 1280);
        QCOMPARE(target.displayRatioWidth, 16);

        // Going from the audio profile to a video profile has to undo the disabling, otherwise the
        // dialog would stay locked for the rest of its life.
        dlg->chooser()->setCurrentItemIndex(mp4Index());
        for (const char *name : {"cmbVideoCodecs", "cmbZoomMode", "chk3DEnable"})
            QVERIFY2(dlg->widget<QWidget>(name)->isEnabled(), name);
    }

    // Limits are taken in bits per second and reported in kbps. For libfaac the limit is per
    // channel: 528000 / 2 is 264000 and passes, 530000 / 2 is 265000 and fails, and the message
    // gives the total for both channels. A rate or encoder without a rule is accepted whatever the
    // bit rate.
    void audioRules_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bitRate");
        QTest::addColumn<QString>("message");

        const QString valid;
        QTest::newRow("libfaac at the per-channel limit") << "libfaac" << 44100 << 2 << 528000 << valid;
        QTest::newRow("libfaac over the per-channel limit")
            << "libfaac" << 44100 << 2 << 530000 << "Audio Bitrate is larger than 528 kbps.";
        // The share is an integer division: 288002 / 3 gives 96000 and drops the rest, so it
        // passes. Changing the check to floating point would turn this row around. With 0 channels
        // there must be no division, which the next row covers.
        QTest::newRow("libfaac truncates the share") << "libfaac" << 16000 << 3 << 288002 << valid;
        QTest::newRow("libfaac without channels") << "libfaac" << 48000 << 0 << 900000 << valid;
        QTest::newRow("libfaac unlisted rate") << "libfaac" << 8000 << 1 << 900000 << valid;
        QTest::newRow("ac3 at the maximum") << "ac3" << 48000 << 2 << 640000 << valid;
        QTest::newRow("ac3 over the maximum")
            << "ac3" << 48000 << 2 << 640001 << "Audio Bitrate is larger than 640 kbps.";
        QTest::newRow("ac3 under the minimum")
            << "ac3" << 48000 << 2 << 31999 << "Audio Bitrate is smaller than 32 kbps.";
        QTest::newRow("ac3 low rate maximum")
            << "ac3" << 22050 << 6 << 320001 << "Audio Bitrate is larger than 320 kbps.";
        // At 22050 Hz the step depends on the size: 56 is a multiple of 8 but not of 16 and
        // passes, while 72, also a multiple of 8 alone, is refused. 176 is 11 * 16, so it gets
        // past the step check and is caught by the maximum.
        QTest::newRow("mp2 22050 multiple of 8") << "mp2" << 22050 << 2 << 56000 << valid;
        QTest::newRow("mp2 22050 not a multiple of 16")
            << "mp2" << 22050 << 2 << 72000 << "Audio Bitrate must be multiples of 16.";
        QTest::newRow("mp2 22050 over the maximum")
            << "mp2" << 22050 << 2 << 176000 << "Audio Bitrate is larger than 160 kbps.";
        QTest::newRow("mp2 22050 zero") << "mp2" << 22050 << 2 << 0 << "Audio Bitrate is smaller than 8 kbps.";
        // This value breaks two rules, as 24 is no multiple of 16 and lies below 32. The message
        // fixes the order of the checks: step first, then range. 16 in the next row is a multiple
        // of 16 and so reaches the minimum.
        QTest::newRow("mp2 44100 multiple before minimum")
            << "mp2" << 44100 << 2 << 24000 << "Audio Bitrate must be multiples of 16.";
        QTest::newRow("mp2 44100 under the minimum")
            << "mp2" << 44100 << 2 << 16000 << "Audio Bitrate is smaller than 32 kbps.";
        QTest::newRow("mp2 44100 over the maximum")
            << "mp2" << 44100 << 2 << 400000 << "Audio Bitrate is larger than 384 kbps.";
        QTest::newRow("mp2 unlisted rate") << "mp2" << 8000 << 2 << 1 << valid;
        QTest::newRow("other encoder") << "flac" << 44100 << 6 << 1 << valid;
        QTest::newRow("codec case matters") << "AC3" << 48000 << 2 << 1 << valid;
    }

    void audioRules()
    {
        QFETCH(QString, codec);
        QFETCH(int, sampleRate);
        QFETCH(int, channels);
        QFETCH(int, bitRate);
        QFETCH(QString, message);
        // The dialog is not initialised, because the check works from its arguments alone. The
        // reason starts with a marker text so that the comparison can tell a string left alone on
        // success from one set to empty.
        SettingsDialog dlg;
        QString reason = QStringLiteral("untouched");
        QCOMPARE(dlg.isAudioParameterValid(codec, sampleRate, channels, bitRate, reason), message.isEmpty());
        QCOMPARE(reason, message.isEmpty() ? QStringLiteral("untouched") : message);
    }

    void refusedAudioIsReportedEvenWithoutMessages()
    {
        const auto dlg = openDialog(mp4Index());
        activate(dlg->combo("cmbAudioCodecs"), QStringLiteral("ac3"));
        activate(dlg->combo("cmbSampleRates"), 22050);
        activate(dlg->combo("cmbAudioBitrates"), 640000);
        // The marker in the target shows that a refused read writes nothing. 640000 is in the
        // profile's list and valid for ac3 at 48000 Hz, but at 22050 Hz the limit is 320. The box
        // appears although false was passed; that flag silences the messages about size and ratio,
        // not this one.
        TzProfileItem target;
        target.audioCodecName = QStringLiteral("kept");
        QVERIFY(!dlg->retriveSettingValue(&target, false));
        QCOMPARE(target.audioCodecName, QStringLiteral("kept"));
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.at(0).kind, UxMessageBox::Information);
        QCOMPARE(m_boxes.at(0).text, QStringLiteral("Audio Bitrate is larger than 320 kbps."));
        QCOMPARE(m_boxes.at(0).title, dlg->windowTitle());
        QCOMPARE(m_boxes.at(0).buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(m_boxes.at(0).escapeButton, QMessageBox::Cancel);
    }

    // expectedPosition is a row of the channel combo and not a number of channels. An unsuitable
    // 5.1 entry moves to the one before it, from 2 to 1, or to the next when it is first, from 0
    // to 1. Mono under wmapro_dmo moves to the next entry; when it is last there is none, and the
    // selection becomes -1.
    void channelRules_data()
    {
        QTest::addColumn<QString>("channelList");
        QTest::addColumn<int>("startChannels");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<bool>("pickChannels");
        QTest::addColumn<int>("pickedChannels");
        QTest::addColumn<int>("expectedPosition");
        QTest::addColumn<bool>("warns");

        const QString normal = QStringLiteral("1$Mono,2$Stereo,6$Surround");
        const QString surroundFirst = QStringLiteral("6$Surround,2$Stereo");
        QTest::newRow("encoder without 5.1 moves to previous")
            << normal << 6 << "libmp3lame" << false << 0 << 1 << false;
        QTest::newRow("encoder without 5.1, surround first") << surroundFirst << 6 << "mp2" << false << 0 << 1 << false;
        QTest::newRow("encoder with 5.1 keeps surround") << normal << 6 << "ac3" << false << 0 << 2 << false;
        QTest::newRow("wmapro_dmo leaves mono") << normal << 1 << "wmapro_dmo" << false << 0 << 1 << false;
        QTest::newRow("picking 5.1 warns and moves back") << normal << 2 << "libmp3lame" << true << 6 << 1 << true;
        QTest::newRow("picking 5.1 first entry moves on") << surroundFirst << 2 << "mp2" << true << 6 << 1 << true;
        QTest::newRow("picking mono under wmapro_dmo") << normal << 2 << "wmapro_dmo" << true << 1 << 1 << true;
        QTest::newRow("picking mono at the end")
            << QStringLiteral("2$Stereo,1$Mono") << 2 << "wmapro_dmo" << true << 1 << -1 << true;
        QTest::newRow("picking 5.1 under aac") << normal << 2 << "libfaac" << true << 6 << 2 << false;
    }

    void channelRules()
    {
        QFETCH(QString, channelList);
        QFETCH(int, startChannels);
        QFETCH(QString, codec);
        QFETCH(bool, pickChannels);
        QFETCH(int, pickedChannels);
        QFETCH(int, expectedPosition);
        QFETCH(bool, warns);
        m_catalogue->mp4->channels = channelList;
        m_catalogue->mp4->channel = startChannels;
        const auto dlg = openDialog(mp4Index());
        QComboBox *channels = dlg->combo("cmbChannels");
        QComboBox *codecs = dlg->combo("cmbAudioCodecs");
        // When the channels are to be picked, the codec is set without activated(), so the codec's
        // own slot does not adjust the channels first. The rule then has to act on the channel
        // pick. The other branch lets the codec pick do the work, and that correction is expected
        // to be silent.
        if (pickChannels) {
            codecs->setCurrentIndex(codecs->findData(codec));
            activate(channels, pickedChannels);
        } else {
            activate(codecs, codec);
        }
        QCOMPARE(channels->currentIndex(), expectedPosition);
        QCOMPARE(m_boxes.size(), warns ? 1 : 0);
        if (warns) {
            QCOMPARE(m_boxes.at(0).kind, UxMessageBox::Warning);
            QCOMPARE(m_boxes.at(0).text,
                     QStringLiteral("The Channels you selected does not support the Audio Encoder."));
        }
    }

    // The expected column serves two purposes: it holds the value read back, or the message when
    // the input must be refused. The limits themselves are allowed, 64*64 and 4096*2160, and each
    // refused size breaks one rule: 62*64 is even but too small, 721*480 is large enough but odd.
    void readsBackResolutionAndRatio_data()
    {
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QString>("expected");

        const QString badSize = QStringLiteral(
            "Please input valid resolution. Both width and height must be multiples of 2, and range from 64*64 to "
            "4096*2160.");
        const QString badRatio = QStringLiteral(
            "Please input valid output aspect ratio. Valid input like \"16:9\", \"1.77:1\" or \"1.77\".");
        QTest::newRow("full hd") << "1920*1080" << "16:9" << "1920*1080 16:9";
        QTest::newRow("largest") << "4096*2160" << "4:3" << "4096*2160 4:3";
        QTest::newRow("smallest") << "64*64" << "1.77" << "64*64 16:9";
        QTest::newRow("odd width") << "721*480" << "4:3" << badSize;
        QTest::newRow("side below 64") << "62*64" << "4:3" << badSize;
        QTest::newRow("width above 4096") << "4098*480" << "4:3" << badSize;
        QTest::newRow("height above 2160") << "640*2162" << "4:3" << badSize;
        QTest::newRow("no height") << "640" << "4:3" << badSize;
        // Two decimals stand for common ratios and are not taken literally: 1.77 becomes 16:9 and
        // 1.33 becomes 4:3, where plain hundredths would give 177:100 and 133:100. Other values go
        // through hundredths, so 2.35 is 235:100, divided by 5 gives 47:20.
        QTest::newRow("decimal with one") << "640*480" << "1.77:1" << "640*480 16:9";
        QTest::newRow("1.33") << "640*480" << "1.33" << "640*480 4:3";
        QTest::newRow("half") << "640*480" << "0.5" << "640*480 1:2";
        QTest::newRow("scope") << "640*480" << "2.35" << "640*480 47:20";
        // In binary floating point 0.29 * 100 comes out slightly below 29. Cutting off the
        // fraction would give 28:100, that is 7:25, so the code has to round.
        QTest::newRow("hundredths are rounded") << "640*480" << "0.29" << "640*480 29:100";
        QTest::newRow("hundredths on both sides") << "640*480" << "2.35:1.1" << "640*480 47:22";
        QTest::newRow("reduced pair") << "640*480" << "1600:900" << "640*480 16:9";
        QTest::newRow("auto") << "640*480" << "Auto" << "640*480 0:0";
        QTest::newRow("no number") << "640*480" << "wide" << badRatio;
        QTest::newRow("zero term") << "640*480" << "0:3" << badRatio;
        QTest::newRow("negative term") << "640*480" << "-4:3" << badRatio;
        // The number parses, but in hundredths it is far beyond the range of int. It must be
        // refused before any conversion, not wrapped into some other ratio.
        QTest::newRow("huge term") << "640*480" << "99999999999:1" << badRatio;
    }

    void readsBackResolutionAndRatio()
    {
        QFETCH(QString, resolution);
        QFETCH(QString, ratio);
        QFETCH(QString, expected);
        const auto dlg = openDialog(mp4Index());
        selectText(dlg->combo("cmbResolutions"), resolution);
        selectText(dlg->combo("cmbOutputAspectRatio"), ratio);
        TzProfileItem target;
        const bool read = dlg->retriveSettingValue(&target, true);
        // The branch follows what the dialog did, and the expected text then decides whether that
        // was right. Input accepted by mistake is compared with a message and fails, and input
        // refused by mistake fails because no message equals a size and ratio.
        if (read) {
            QVERIFY(m_boxes.isEmpty());
            QCOMPARE(QStringLiteral("%1*%2 %3:%4")
                         .arg(target.width)
                         .arg(target.height)
                         .arg(target.displayRatioWidth)
                         .arg(target.displayRatioHeight),
                     expected);
        } else {
            QCOMPARE(boxTexts(), QStringList{expected});
            // Width 0 is the value of a fresh item, so this shows that a refused read leaves the
            // target as it was.
            QCOMPARE(target.width, 0);
            // Without the message flag the same text fails silently.
            m_boxes.clear();
            QVERIFY(!dlg->retriveSettingValue(&target, false));
            QVERIFY(m_boxes.isEmpty());
        }
    }

    // The numbers are reduced in place by their common divisor: 1600 and 900 share 100 and become
    // 16 and 9. A coprime pair also counts as success. Zero or a negative number returns false and
    // changes nothing, which keeps such input out of the search for a divisor.
    void reducesRatios_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<int>("expectedA");
        QTest::addColumn<int>("expectedB");
        QTest::newRow("16:9 in hundredths") << 1600 << 900 << true << 16 << 9;
        QTest::newRow("coprime") << 47 << 20 << true << 47 << 20;
        QTest::newRow("zero") << 0 << 100 << false << 0 << 100;
        QTest::newRow("negative") << 100 << -50 << false << 100 << -50;
    }

    void reducesRatios()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        SettingsDialog dlg;
        QTEST(dlg.CalcPrimeNumber(a, b), "reduced");
        QTEST(a, "expectedA");
        QTEST(b, "expectedB");
    }

    void threeDLoadAndReadBack_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("swap");
        QTest::addColumn<QString>("widgets");
        QTest::addColumn<QString>("readBack");

        // widgets: enable box, checked kind, checked layout, anaglyph data, depth, swap
        QTest::newRow("dubois anaglyph") << 13 << 20 << true << "on anaglyph sideHalf 13 20 swap" << "13 20 swap";
        // With a split screen code the anaglyph list goes to 12, although the profile had loaded
        // 13, so 12 in these rows is the dialog's resting value for that list.
        QTest::newRow("top and bottom") << 3 << 7 << false << "on split topBottom 12 7 -" << "3 7 -";
        QTest::newRow("half side by side") << 2 << 50 << false << "on split sideHalf 12 50 -" << "2 50 -";
        // Code 0 ignores the other arguments: the widgets go to depth 5 without swap, not to 30
        // with swap. Reading back gives depth 0, because the spin box does not count while 3D is
        // off. The next two rows show the depth being held between 1 and 50.
        QTest::newRow("off") << 0 << 30 << true << "off split sideHalf 12 5 -" << "0 0 -";
        QTest::newRow("depth 0 shows 1") << 1 << 0 << false << "on split side 12 1 -" << "1 1 -";
        QTest::newRow("depth above range") << 4 << 80 << false << "on split topBottomHalf 12 50 -" << "4 50 -";
        // 7 matches no radio button and no anaglyph entry, so those keep what the profile loaded,
        // and 13 is read back instead of 7. Depth and swap are still taken from the call.
        QTest::newRow("unknown code keeps radios") << 7 << 9 << false << "on anaglyph sideHalf 13 9 -" << "13 9 -";
    }

    void threeDLoadAndReadBack()
    {
        QFETCH(int, code);
        QFETCH(int, depth);
        QFETCH(bool, swap);
        // The dialog is opened on the 3D profile so that it starts from 13, depth 20 and swap. A
        // row passes just when the call replaces those values or, for the unknown code, leaves the
        // right ones.
        const auto dlg = openDialog(m_catalogue->indexOf(VideoID, m_catalogue->video3D));
        dlg->set3DOutputType(code, depth, swap);

        QString kind = QStringLiteral("none");
        if (dlg->widget<QRadioButton>("radio3DAnaglyph")->isChecked())
            kind = QStringLiteral("anaglyph");
        else if (dlg->widget<QRadioButton>("radio3DSplitScreen")->isChecked())
            kind = QStringLiteral("split");
        QString layout = QStringLiteral("none");
        const QList<QPair<const char *, const char *>> layouts = {{"radio3DSide", "side"},
                                                                  {"radio3DSideHalf", "sideHalf"},
                                                                  {"radioTopBottom", "topBottom"},
                                                                  {"radioTopBottomHalf", "topBottomHalf"}};
        for (const auto &radio : layouts) {
            if (dlg->widget<QRadioButton>(radio.first)->isChecked())
                layout = QLatin1String(radio.second);
        }
        const bool enabled = dlg->widget<QCheckBox>("chk3DEnable")->isChecked();
        const bool swapped = dlg->widget<QCheckBox>("chk3DSwitchLR")->isChecked();
        const QString widgets = QStringLiteral("%1 %2 %3 %4 %5 %6")
                                    .arg(enabled ? QLatin1String("on") : QLatin1String("off"))
                                    .arg(kind, layout)
                                    .arg(dlg->combo("cmb3DAnaglyph")->currentData().toInt())
                                    .arg(dlg->widget<QSpinBox>("spin3DDepth")->value())
                                    .arg(swapped ? QLatin1String("swap") : QLatin1String("-"));
        QTEST(widgets, "widgets");
        // Slider and spin box are two views of one value. This must also hold after out-of-range
        // input, where both have to show the same limited number.
        QCOMPARE(dlg->widget<QSlider>("slider3DDepth")->value(), dlg->widget<QSpinBox>("spin3DDepth")->value());

        TzProfileItem target;
        QVERIFY(dlg->getUserSettings(&target));
        const QLatin1String readSwap = target.switchLR3D ? QLatin1String("swap") : QLatin1String("-");
        QTEST(QStringLiteral("%1 %2 %3").arg(target.output3D).arg(target.depth3D).arg(readSwap), "readBack");
    }

    // The bit 0x20 of the control value decides whether the task's 3D values apply. 0x1F has the
    // five lower bits set and that one clear, so it must give code 0, not the task's 16 and not
    // the profile's 13. Type code 0x1001 keeps the code but locks the depth.
    void threeDFromTheTaskRecord_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("depthEnabled");
        QTest::newRow("task 3D used") << 0x20 << 0 << 16 << true;
        QTest::newRow("task 3D bit off") << 0x1F << 0 << 0 << false;
        QTest::newRow("fixed depth input") << 0x20 << 0x1001 << 16 << false;
    }

    void threeDFromTheTaskRecord()
    {
        QFETCH(int, control);
        QFETCH(int, typeCode);
        QFETCH(bool, depthEnabled);
        Task task;
        task.input.inputControl = control;
        task.input.inTypeCode = typeCode;
        task.input.in3DOutput = 16;
        task.input.in3DDepth = 12;
        const auto dlg = openDialog(m_catalogue->indexOf(VideoID, m_catalogue->video3D), &task);
        // Depth and swap are just places for the method to write to; the row compares the returned
        // code. The enabled state is checked on slider and spin box alike, since locking one would
        // leave the depth changeable through the other.
        int depth = -1;
        bool swap = true;
        QTEST(dlg->get3DOutputType(depth, swap, false), "code");
        QCOMPARE(dlg->widget<QSlider>("slider3DDepth")->isEnabled(), depthEnabled);
        QCOMPARE(dlg->widget<QSpinBox>("spin3DDepth")->isEnabled(), depthEnabled);
    }

    void threeDControlsFollowTheirSwitches()
    {
        // The profile loads an anaglyph code, so the anaglyph list starts enabled and the split
        // screen layouts do not. No signal has to be sent by hand here: setChecked() and
        // setValue() emit the same signals as a click.
        const auto dlg = openDialog(m_catalogue->indexOf(VideoID, m_catalogue->video3D));
        auto *enable = dlg->widget<QCheckBox>("chk3DEnable");
        auto *split = dlg->widget<QRadioButton>("radio3DSplitScreen");
        QVERIFY(dlg->combo("cmb3DAnaglyph")->isEnabled());
        QVERIFY(!dlg->widget<QRadioButton>("radioTopBottom")->isEnabled());

        split->setChecked(true);
        QVERIFY(!dlg->combo("cmb3DAnaglyph")->isEnabled());
        QVERIFY(dlg->widget<QRadioButton>("radioTopBottom")->isEnabled());

        dlg->widget<QSlider>("slider3DDepth")->setValue(33);
        QCOMPARE(dlg->widget<QSpinBox>("spin3DDepth")->value(), 33);
        dlg->widget<QSpinBox>("spin3DDepth")->setValue(8);
        QCOMPARE(dlg->widget<QSlider>("slider3DDepth")->value(), 8);

        // The master switch has to override both kinds. radio3DSide is in the list because split
        // screen is the checked kind at this point and its layouts were enabled until now.
        enable->setChecked(false);
        for (const char *name : {"radio3DAnaglyph", "radio3DSplitScreen", "radio3DSide", "cmb3DAnaglyph",
                                 "slider3DDepth", "chk3DSwitchLR"})
            QVERIFY2(!dlg->widget<QWidget>(name)->isEnabled(), name);
    }

    void previewShowsTheChosenKind()
    {
        // The directory is declared before the dialog and so outlives it. That matters because the
        // dialog is given file paths, and the files vanish together with the directory.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto picture = [&dir](const char *name, Qt::GlobalColor color) {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(color);
            const QString path = dir.filePath(QLatin1String(name));
            image.save(path);
            return path;
        };
        SettingsDialog dlg;
        dlg.setProperty("image3D_SBS_LR_HALF", picture("half.png", Qt::red));
        dlg.setImage3D_SBS_TB(picture("tb.png", Qt::green));
        dlg.setImage3D_ANAGLYPH_YB_COLOR(picture("yb.png", Qt::blue));
        QCOMPARE(dlg.property("image3D_SBS_TB").toString(), dlg.image3D_SBS_TB());
        auto *preview = dlg.widget<QLabel>("label3DPreview");
        // Makes the label larger than its minimum by different amounts in width and height. A
        // square 4 by 4 picture then fills it just if it is stretched to the label's present size
        // without keeping its proportions.
        preview->resize(preview->minimumSize() + QSize(30, 10));
        // The picture fills the label exactly, whatever its own size.
        const auto previewColor = [preview] {
            const QImage shown = labelPixmap(preview).toImage();
            // A picture of the wrong size yields an invalid colour, which equals none of the
            // expected ones. The last pixel is sampled because an uncovered margin would show
            // there first.
            if (shown.size() != preview->size())
                return QColor();
            return QColor(shown.pixel(shown.width() - 1, shown.height() - 1));
        };

        QCOMPARE(preview->text(), QStringLiteral("3D Preview"));
        // This first comparison retries while events are processed, since the label has just been
        // resized. The later ones follow a direct call and expect the picture at once. Red is the
        // half-width side-by-side image, the layout checked in a dialog without a profile.
        QTRY_COMPARE(previewColor(), QColor(Qt::red));
        dlg.set3DOutputType(3, 10, false);
        QCOMPARE(previewColor(), QColor(Qt::green));
        dlg.set3DOutputType(19, 10, false);
        QCOMPARE(previewColor(), QColor(Qt::blue));
        // The preview follows the radio buttons while 3D is off.
        dlg.widget<QCheckBox>("chk3DEnable")->setChecked(false);
        QCOMPARE(previewColor(), QColor(Qt::blue));
        // No picture was given for code 12, so the preview must become empty and not keep the blue
        // one from before.
        dlg.set3DOutputType(12, 10, false);
        QVERIFY(labelPixmap(preview).isNull());
    }

    void languageChangeRefillsTheFixedLists()
    {
        const auto dlg = openDialog(m_catalogue->indexOf(VideoID, m_catalogue->video3D));
        // Zoom is moved off its default first, so that the value 1 found after the language change
        // proves a reset and not a leftover.
        activate(dlg->combo("cmbZoomMode"), 0);
        QCOMPARE(dlg->combo("cmb3DAnaglyph")->currentData(), QVariant(13));
        auto *preview = dlg->widget<QLabel>("label3DPreview");
        // A QLabel holds either text or a picture, and setting one clears the other. An empty text
        // therefore shows that the picture was set later than the placeholder.
        QVERIFY(preview->text().isEmpty());

        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(dlg.get(), &languageChange);
        // Refilling selects the first entry, 10, and does not restore 13. The counts of 10 and 4
        // show that the lists were cleared before being filled, as appending would double them.
        QCOMPARE(dlg->combo("cmb3DAnaglyph")->currentData(), QVariant(10));
        QCOMPARE(dlg->combo("cmb3DAnaglyph")->count(), 10);
        QCOMPARE(dlg->getzoomSetting(), 1);
        QCOMPARE(dlg->combo("cmbZoomMode")->count(), 4);
        // The form's own retranslation puts the placeholder text back; the
        // refilled anaglyph list redraws the picture over it.
        QVERIFY(preview->text().isEmpty());
        QCOMPARE(dlg->widget<QAbstractButton>("btnProfileSaveAs")->text(), QStringLiteral("Save as..."));
    }

    // The split screen row expects the text of the checked layout rather than one about split
    // screen itself. The last row expects the depth text because the test focuses the depth box
    // first and a button has no notice to put in its place.
    void helpNoticeFollowsFocus_data()
    {
        QTest::addColumn<QByteArray>("widgetName");
        QTest::addColumn<QString>("startsWith");
        QTest::newRow("profile chooser") << QByteArray("cmbProfile")
                                         << "Select the output format from the \"Profile\" list.";
        QTest::newRow("editable resolution")
            << QByteArray("cmbResolutions")
            << "The \"Resolution\" means the video size in Width(pixels)*Height(pixels).  You";
        QTest::newRow("channels") << QByteArray("cmbChannels")
                                  << "In this setting, you can select the number of channals";
        QTest::newRow("anaglyph list") << QByteArray("cmb3DAnaglyph") << "Anaglyph images are used";
        QTest::newRow("split screen explains its layout")
            << QByteArray("radio3DSplitScreen") << "Side-by-Side(Half-Width) 3D video consists";
        QTest::newRow("depth spin box") << QByteArray("spin3DDepth") << "Adjust 3D Depth";
        QTest::newRow("button keeps the notice") << QByteArray("btnProfileSaveAs") << "Adjust 3D Depth";
    }

    void helpNoticeFollowsFocus()
    {
        QFETCH(QByteArray, widgetName);
        QFETCH(QString, startsWith);
        // The 3D group must be on display, because a hidden widget does not receive the focus and
        // its notice would not appear.
        UxProductInfo::instance()->setExtendParam(QStringLiteral("enableShow3DSettings"), QStringLiteral("1"));
        const auto dlg = openDialog(m_catalogue->indexOf(VideoID, m_catalogue->video3D));
        dlg->show();
        // Focus events are delivered to an active window, so the test waits for that. The
        // comparison after it then waits for the chooser to have taken the initial focus.
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        auto *notice = dlg->widget<QTextEdit>("lblNotice");
        QTRY_COMPARE(notice->toPlainText(), QStringLiteral("Select the output format from the \"Profile\" list."));

        // Moves the focus away before the widget under test gets it. The chooser already has the
        // focus, and setting it again would produce no event, so its row would prove nothing.
        dlg->widget<QWidget>("spin3DDepth")->setFocus();
        dlg->widget<QWidget>(widgetName.constData())->setFocus();
        QTRY_VERIFY2(notice->toPlainText().startsWith(startsWith), qPrintable(notice->toPlainText()));
    }

    // Without a task record nothing counts as modified. 3D changes count under conditions: the
    // group must be shown, so the row with the empty parameter stays unmodified after a swap, and
    // a depth the input has fixed is left out of the comparison.
    void isModified_data()
    {
        QTest::addColumn<bool>("withTask");
        QTest::addColumn<int>("inputControl");
        QTest::addColumn<QString>("show3D");
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("modified");

        QTest::newRow("no task record, changed") << false << 0 << "1" << 0 << "codec" << false;
        QTest::newRow("task, unchanged") << true << 0 << "1" << 0 << "" << false;
        QTest::newRow("task, codec changed") << true << 0 << "1" << 0 << "codec" << true;
        QTest::newRow("task, zoom changed") << true << 0 << "1" << 0 << "zoom" << true;
        QTest::newRow("task, other profile") << true << 0 << "1" << 0 << "profile" << true;
        QTest::newRow("task without 3D, 3D enabled") << true << 0 << "1" << 0 << "enable3D" << true;
        QTest::newRow("task 3D, same values") << true << 0x20 << "1" << 0 << "" << false;
        QTest::newRow("task 3D, swap changed") << true << 0x20 << "1" << 0 << "swap" << true;
        QTest::newRow("task 3D, depth changed") << true << 0x20 << "1" << 0 << "depth" << true;
        QTest::newRow("task 3D, depth fixed by input") << true << 0x20 << "1" << 0x1001 << "depth" << false;
        QTest::newRow("task 3D, settings hidden") << true << 0x20 << "" << 0 << "swap" << false;
    }

    void isModified()
    {
        QFETCH(bool, withTask);
        QFETCH(int, inputControl);
        QFETCH(QString, show3D);
        QFETCH(int, typeCode);
        QFETCH(QString, change);
        UxProductInfo::instance()->setExtendParam(QStringLiteral("enableShow3DSettings"), show3D);
        // Starts from the task whose values survive a round trip, so a difference can come just
        // from the change made below. Zoom is set to 1 for the change to 0, and with the 3D bit
        // the depth is 9, so setting 10 differs.
        Task task = Task::unchanged();
        task.input.inZoomMode = 1;
        task.input.inputControl = inputControl;
        task.input.inTypeCode = typeCode;
        if (inputControl & 0x20) {
            task.input.in3DOutput = 3;
            task.input.in3DDepth = 9;
        }
        const auto dlg = openDialog(mp4Index(), withTask ? &task : nullptr);

        if (change == QLatin1String("codec"))
            activate(dlg->combo("cmbVideoCodecs"), QStringLiteral("libx264"));
        else if (change == QLatin1String("zoom"))
            activate(dlg->combo("cmbZoomMode"), 0);
        else if (change == QLatin1String("profile"))
            dlg->chooser()->setCurrentItemIndex(m_catalogue->indexOf(UserID, m_catalogue->users.at(0)));
        else if (change == QLatin1String("enable3D"))
            dlg->widget<QCheckBox>("chk3DEnable")->setChecked(true);
        else if (change == QLatin1String("swap"))
            dlg->widget<QCheckBox>("chk3DSwitchLR")->setChecked(true);
        else if (change == QLatin1String("depth"))
            dlg->widget<QSpinBox>("spin3DDepth")->setValue(10);
        QTEST(dlg->isModified(), "modified");
        QVERIFY(m_boxes.isEmpty());
    }

    void restoreDefaultsTakesTheProfileValues()
    {
        const Task task;
        const auto dlg = openDialog(m_catalogue->indexOf(VideoID, m_catalogue->video3D), &task);
        QVERIFY(comboStates(*dlg).startsWith(QLatin1String("MPEG-4 | ~720*404")));
        // Adds a change by hand to the values from the task. The button has to discard both and go
        // back to the profile: its lists, the default zoom in place of the task's 4, and 3D code
        // 13 with depth 20 and swap.
        dlg->widget<QRadioButton>("radioTopBottom")->setChecked(true);
        auto *buttons = dlg->widget<QDialogButtonBox>("buttonBox");
        buttons->button(QDialogButtonBox::RestoreDefaults)->click();
        QCOMPARE(comboStates(*dlg),
                 QStringLiteral("H.264 | 1280*720 | Auto | 25 fps | 2000 kbps | Letterbox | AAC | 44.1 kHz | "
                                "2 Channels Stereo | 128 kbps"));
        int depth = 0;
        bool swap = false;
        QCOMPARE(dlg->get3DOutputType(depth, swap, false), 13);
        QCOMPARE(depth, 20);
        QVERIFY(swap);
    }

    void saveAsAsksAgainForADuplicateName()
    {
        // The tester listens to the model and fails the test if a row insertion is announced
        // wrongly, which the comparisons further down could miss.
        QAbstractItemModelTester tester(&m_catalogue->model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto dlg = openDialog(mp4Index());
        activate(dlg->combo("cmbVideoBitrates"), 1000);
        activate(dlg->combo("cmbZoomMode"), 5);

        QStringList presets;
        QStringList names = {QStringLiteral("MP4 Video"), QStringLiteral("Holiday")};
        // The hook holds the two lists by reference and takes one name per call. The first is the
        // name of an existing profile, so the dialog must show a box, get Ok and ask again. The
        // recorded presets show that the second prompt offers the original name once more and not
        // the rejected one.
        UxInputDialog::setExecHook([&](UxInputDialog *prompt) {
            presets << prompt->windowTitle() + QLatin1Char('|') + prompt->labelText() + QLatin1Char('|')
                    + prompt->textValue() + QLatin1Char('|') + QString::number(prompt->maxInputLength());
            prompt->setTextValue(names.takeFirst());
            return int(QDialog::Accepted);
        });
        m_answers << QMessageBox::Ok;
        dlg->widget<QPushButton>("btnProfileSaveAs")->click();

        const QString preset = QStringLiteral("Save As...|Please input the new profile's name:|MP4 Video|255");
        QCOMPARE(presets, QStringList({preset, preset}));
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.at(0).title, QStringLiteral("Save As..."));
        QCOMPARE(m_boxes.at(0).text,
                 QStringLiteral("The name you specified already exists, please input another one."));
        QCOMPARE(m_boxes.at(0).buttons, QMessageBox::Ok | QMessageBox::Cancel);

        TzProfileUserGroup *user = m_catalogue->user;
        // The new profile is last in the group and takes the next ID after 10002. It must belong
        // to the model and carry the choice lists of its source along with the changed bit rate,
        // or it could not be edited later.
        QCOMPARE(user->itemCount(), 4);
        TzProfileItem *saved = user->item(3);
        QCOMPARE(saved->nativeName(), QStringLiteral("Holiday"));
        QCOMPARE(saved->profileID(), FirstUserID + 3);
        QCOMPARE(saved->model(), &m_catalogue->model);
        QCOMPARE(saved->parent(), &m_catalogue->model);
        QCOMPARE(saved->videoBitRate, 1000);
        QCOMPARE(saved->videoCodecs, m_catalogue->mp4->videoCodecs);
        // The catalogue's description would tell of values the user changed.
        QCOMPARE(saved->nativeDescription(), QStringLiteral("Based on \"MP4 Video\""));
        // Zoom is not a field of the profile. It is stored in the model under the new profile's
        // ID, which is how 5 comes back as "Medium" when the dialog shows the saved profile.
        QCOMPARE(m_catalogue->model.getprofileextdata(saved->profileID()), 5);
        QCOMPARE(m_catalogue->model.profileByModelIndex(dlg->selectedItemIndex()), saved);
        QCOMPARE(dlg->selectedItemIndex().parent(), m_catalogue->model.groupModelIndex(user));
        QCOMPARE(m_catalogue->recent->item(0), saved);
        QCOMPARE(comboStates(*dlg),
                 QStringLiteral("H.264 | 1280*720 | 16:9 | 25 fps | 1000 kbps | Medium | AAC | 44.1 kHz | "
                                "2 Channels Stereo | 128 kbps"));
    }

    // Every row goes through the prompt once, and boxes counts the messages after it. The settings
    // and the free ID are thus looked at after a name has been accepted, so those rows pass a
    // valid name.
    void saveAsCreatesNothing_data()
    {
        QTest::addColumn<int>("promptResult");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("invalidSettings");
        QTest::addColumn<bool>("fullIDSpace");
        QTest::addColumn<int>("boxes");
        const int accepted = QDialog::Accepted;
        QTest::newRow("prompt cancelled") << int(QDialog::Rejected) << "New" << int(QMessageBox::NoButton) << false
                                          << false << 0;
        QTest::newRow("duplicate, then cancel") << accepted << "My TV" << int(QMessageBox::Cancel) << false << false
                                                << 1;
        QTest::newRow("invalid settings") << accepted << "New" << int(QMessageBox::NoButton) << true << false << 1;
        QTest::newRow("every id taken") << accepted << "New" << int(QMessageBox::NoButton) << false << true << 1;
    }

    void saveAsCreatesNothing()
    {
        QFETCH(int, promptResult);
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(bool, invalidSettings);
        QFETCH(bool, fullIDSpace);
        const auto dlg = openDialog(mp4Index());
        if (invalidSettings)
            selectText(dlg->combo("cmbResolutions"), QStringLiteral("641*480"));
        if (fullIDSpace) {
            // Profiles the audio group was not flattened with hold every other id.
            for (int id = 1; id < 0xFFFF; ++id) {
                if (!m_catalogue->model.profileByID(id))
                    m_catalogue->addProfile(m_catalogue->audio, id, QString::number(id));
            }
        }
        int prompts = 0;
        UxInputDialog::setExecHook([&](UxInputDialog *prompt) {
            ++prompts;
            prompt->setTextValue(name);
            return promptResult;
        });
        m_answers << QMessageBox::StandardButton(answer);
        const auto profileObjects = [this] {
            return m_catalogue->model.findChildren<TzProfileItem *>(QString(), Qt::FindDirectChildrenOnly).size();
        };
        // Two counts, taken after the ID space has been filled. The cache count shows a profile
        // that was registered, and the count of child objects shows one that was created for the
        // attempt and left behind without being registered.
        const int profiles = m_catalogue->model.cachedItemCount();
        const auto objects = profileObjects();
        dlg->widget<QPushButton>("btnProfileSaveAs")->click();
        QCOMPARE(prompts, 1);
        // The cast is needed because the list size is wider than int in Qt 6, and QTEST compares
        // with a column declared as int.
        QTEST(int(m_boxes.size()), "boxes");
        if (fullIDSpace) {
            QCOMPARE(m_boxes.at(0).kind, UxMessageBox::Warning);
            QCOMPARE(m_boxes.at(0).text, QStringLiteral("There is no room for another user defined profile."));
        }
        QCOMPARE(m_catalogue->model.cachedItemCount(), profiles);
        QCOMPARE(profileObjects(), objects);
        QCOMPARE(m_catalogue->user->itemCount(), 3);
        QCOMPARE(dlg->selectedItemIndex(), mp4Index());
    }

    // The next profile is the one below, or the one above when the last row goes: from three,
    // deleting row 2 selects row 1. With no user profile left the model's default comes first. If
    // that is the deleted one or unset, the product's group and item parameters decide, and if
    // they name nothing the selection ends up empty.
    void deleteSelectsTheNextProfile_data()
    {
        QTest::addColumn<int>("userProfiles");
        QTest::addColumn<int>("deletedRow");
        QTest::addColumn<QString>("defaultProfile");
        QTest::addColumn<QString>("expected");

        QTest::newRow("last of three selects the one above") << 3 << 2 << "" << "My Tablet";
        QTest::newRow("middle selects the one below") << 3 << 1 << "" << "My TV";
        QTest::newRow("first selects the one below") << 3 << 0 << "" << "My Tablet";
        QTest::newRow("only one falls back to the default") << 1 << 0 << "catalogue" << "3D Video";
        QTest::newRow("only one and default is itself") << 1 << 0 << "itself" << "MP3 Audio";
        QTest::newRow("only one and no default") << 1 << 0 << "" << "MP3 Audio";
        QTest::newRow("only one, nothing to fall back to") << 1 << 0 << "unknown" << "";
    }

    void deleteSelectsTheNextProfile()
    {
        QFETCH(int, userProfiles);
        QFETCH(int, deletedRow);
        QFETCH(QString, defaultProfile);
        QFETCH(QString, expected);
        // Replaces the catalogue made by init(). The reference c is taken afterwards, because the
        // earlier one is destroyed by this assignment.
        m_catalogue = std::make_unique<Catalogue>(userProfiles);
        Catalogue &c = *m_catalogue;
        QAbstractItemModelTester tester(&c.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        UxProductInfo *product = UxProductInfo::instance();
        product->setExtendParam(QStringLiteral("profile_group_id"), QString::number(AudioID));
        // 999 is the ID of no profile in the catalogue, so the product's fallback leads nowhere
        // and the last row can expect an empty selection.
        product->setExtendParam(QStringLiteral("profile_item_id"),
                                QString::number(defaultProfile == QLatin1String("unknown") ? 999 : int(Mp3ID)));
        TzProfileItem *doomed = c.users.at(deletedRow);
        if (defaultProfile == QLatin1String("catalogue"))
            c.model.setDefaultIndex(c.indexOf(VideoID, c.video3D));
        else if (defaultProfile == QLatin1String("itself"))
            c.model.setDefaultIndex(c.indexOf(UserID, doomed));
        // The ID is copied now because the object must not be touched once the removal has run.
        // The stored zoom and the recent entry added below give the removal something to clear up:
        // afterwards the zoom reads 1 and the recent group is empty.
        const int doomedID = doomed->profileID();
        c.model.addprofileextdata(doomedID, 4);
        c.model.addRecentUsedProfile(c.indexOf(UserID, doomed));

        const auto dlg = openDialog(c.indexOf(UserID, doomed));
        QVERIFY(dlg->widget<QPushButton>("btnProfileDelete")->isEnabled());
        m_answers << QMessageBox::Yes;
        dlg->widget<QPushButton>("btnProfileDelete")->click();
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.at(0).title, QStringLiteral("Delete"));
        QCOMPARE(m_boxes.at(0).text,
                 QStringLiteral("Delete user defined profile \"%1\", are you sure?").arg(doomed->name()));
        QCOMPARE(m_boxes.at(0).buttons, QMessageBox::Yes | QMessageBox::No);

        // The removal waits for the event loop; the chooser has moved on already.
        QCOMPARE(c.model.profileByID(doomedID), doomed);
        // Right after the click the deleted profile still exists, but the selection and the
        // model's default have already left it. When nothing is left to fall back to, both are
        // invalid indexes and compare equal.
        QCOMPARE(c.model.defaultIndex(), dlg->selectedItemIndex());
        QTRY_VERIFY(!c.model.profileByID(doomedID));
        QCOMPARE(c.model.getprofileextdata(doomedID), 1);
        QCOMPARE(c.user->itemCount(), userProfiles - 1);
        QCOMPARE(c.recent->itemCount(), 0);

        // The chooser still names the profile it named before the rows moved.
        const QModelIndex selected = dlg->selectedItemIndex();
        // The index is fetched again after the removal, as the rows below the deleted one have
        // moved up. Asking the model for the same row and parent must give the same index, which
        // would not hold for one kept from before.
        TzProfileItem *shown = c.model.profileByModelIndex(selected);
        QCOMPARE(shown ? shown->name() : QString(), expected);
        if (shown)
            QCOMPARE(c.model.index(selected.row(), 0, selected.parent()), selected);
        else
            QVERIFY(!selected.isValid());
    }

    void initialProfileKeepsTaskValuesAfterRowsMove_data()
    {
        QTest::addColumn<int>("groupID");
        QTest::newRow("opened in its own group") << int(UserID);
        QTest::newRow("opened in all profiles") << int(AllID);
    }

    // Deleting the first user profile moves the third from row 2 to row 1, and up by one in the
    // group of all profiles as well. The dialog must therefore recognise its initial profile by
    // identity; a remembered row would give the task's values to the wrong profile or to none.
    void initialProfileKeepsTaskValuesAfterRowsMove()
    {
        QFETCH(int, groupID);
        Catalogue &c = *m_catalogue;
        const Task task;
        const QModelIndex opened = c.indexOf(groupID, c.users.at(2));
        const auto dlg = openDialog(opened, &task);
        dlg->chooser()->setCurrentItemIndex(c.indexOf(UserID, c.users.at(0)));
        m_answers << QMessageBox::Yes;
        dlg->widget<QPushButton>("btnProfileDelete")->click();
        QTRY_COMPARE(c.user->itemCount(), 2);

        const QModelIndex moved = c.indexOf(groupID, c.users.at(2));
        QCOMPARE(moved.row(), opened.row() - 1);
        dlg->chooser()->setCurrentItemIndex(moved);
        QCOMPARE(comboStates(*dlg), TaskValues);
    }

    void deleteAsksFirst()
    {
        // Answering No must leave group and selection untouched. The end of the test covers the
        // other guard: for a catalogue profile the button is disabled, so the question cannot come
        // up.
        const auto dlg = openDialog(m_catalogue->indexOf(UserID, m_catalogue->users.at(0)));
        m_answers << QMessageBox::No;
        dlg->widget<QPushButton>("btnProfileDelete")->click();
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_catalogue->user->itemCount(), 3);
        QCOMPARE(dlg->selectedItemIndex(), m_catalogue->indexOf(UserID, m_catalogue->users.at(0)));

        dlg->chooser()->setCurrentItemIndex(mp4Index());
        QVERIFY(!dlg->widget<QPushButton>("btnProfileDelete")->isEnabled());
    }

    void confirmedDeleteSurvivesTheDialog()
    {
        auto dlg = openDialog(m_catalogue->indexOf(UserID, m_catalogue->users.at(1)));
        m_answers << QMessageBox::Yes;
        dlg->widget<QPushButton>("btnProfileDelete")->click();
        // The dialog goes before the event loop has run, while the removal is still pending. The
        // checks that follow do not wait, so the removal has to be finished by the time the
        // destructor returns.
        dlg.reset();
        QVERIFY(!m_catalogue->model.profileByID(FirstUserID + 1));
        QCOMPARE(m_catalogue->user->itemCount(), 2);
    }

    // The checks column also decides whether a check function is installed at all: with 0 none is
    // set, and the usable flag has no effect. Escape and closing the window must reject without
    // asking the host.
    void execIsAcceptedOrRejected_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("checks");
        QTest::newRow("ok, no check function") << QByteArray("ok") << false << int(QDialog::Accepted) << 0;
        QTest::newRow("ok, host agrees") << QByteArray("ok") << true << int(QDialog::Accepted) << 1;
        QTest::newRow("ok refused, then cancel") << QByteArray("ok") << false << int(QDialog::Rejected) << 1;
        QTest::newRow("escape") << QByteArray("escape") << true << int(QDialog::Rejected) << 0;
        QTest::newRow("window closed") << QByteArray("close") << true << int(QDialog::Rejected) << 0;
    }

    void execIsAcceptedOrRejected()
    {
        QFETCH(QByteArray, action);
        QFETCH(bool, usable);
        QFETCH(int, result);
        QFETCH(int, checks);
        const auto dlg = openDialog(mp4Index());
        struct Check
        {
            bool usable = false;
            int calls = 0;
            QString codec;
        } check;
        check.usable = usable;
        if (checks > 0) {
            // The callback is a plain function pointer, so the lambda cannot capture and reaches
            // its state through the data pointer. The dialog stores that address, and check has to
            // live until exec() has returned.
            dlg->setCheckProfileUsableCallBack(
                [](void *data, TzProfileItem *candidate) {
                    auto *c = static_cast<Check *>(data);
                    ++c->calls;
                    c->codec = candidate->videoCodecName;
                    return c->usable;
                },
                &check);
        }
        // exec() blocks, so the actions are queued beforehand and run as soon as its event loop
        // starts.
        QTimer::singleShot(0, dlg.get(), [&] {
            auto *buttons = dlg->widget<QDialogButtonBox>("buttonBox");
            if (action == "ok") {
                activate(dlg->combo("cmbVideoCodecs"), QStringLiteral("mpeg4"));
                buttons->button(QDialogButtonBox::Ok)->click();
                // Still visible after Ok means the host refused. The test then cancels to get out,
                // which gives Rejected with one check counted.
                if (dlg->isVisible())
                    buttons->button(QDialogButtonBox::Cancel)->click();
            } else if (action == "escape") {
                QTest::keyClick(dlg.get(), Qt::Key_Escape);
            } else {
                dlg->close();
            }
            // If the action did not close the dialog, this ends exec() with -1. The comparison
            // then fails, where the run would otherwise hang.
            if (dlg->isVisible())
                dlg->done(-1);
        });
        QCOMPARE(dlg->exec(), result);
        QCOMPARE(check.calls, checks);
        // The candidate has mpeg4 from the combo and not the profile's libx264, so the host is
        // asked about the edited settings. No box is expected, not even when cancelling after the
        // codec was changed, because there is no task record to differ from.
        if (checks > 0)
            QCOMPARE(check.codec, QStringLiteral("mpeg4"));
        QVERIFY(m_boxes.isEmpty());
    }

    // Yes saves and accepts just if the settings can be read; with an invalid size the question is
    // followed by the size message and the dialog stays. No closes even with invalid settings, as
    // they are not read. The result column is 0 where the dialog stays open, and is not compared
    // there.
    void closingAsksToSave_data()
    {
        QTest::addColumn<QByteArray>("how");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("validSettings");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("messages");

        const QString question = QStringLiteral("You have changed some settings. Do you want to save?");
        const QString badSize = QStringLiteral(
            "Please input valid resolution. Both width and height must be multiples of 2, and range from 64*64 to "
            "4096*2160.");
        QTest::newRow("close, yes, valid") << QByteArray("close") << int(QMessageBox::Yes) << true << false
                                           << int(QDialog::Accepted) << QStringList{question};
        QTest::newRow("close, yes, invalid") << QByteArray("close") << int(QMessageBox::Yes) << false << true << 0
                                             << QStringList{question, badSize};
        QTest::newRow("close, no") << QByteArray("close") << int(QMessageBox::No) << false << false
                                   << int(QDialog::Rejected) << QStringList{question};
        QTest::newRow("close, cancel") << QByteArray("close") << int(QMessageBox::Cancel) << true << true << 0
                                       << QStringList{question};
        QTest::newRow("cancel button, yes") << QByteArray("cancel") << int(QMessageBox::Yes) << true << false
                                            << int(QDialog::Accepted) << QStringList{question};
        QTest::newRow("cancel button, no") << QByteArray("cancel") << int(QMessageBox::No) << true << false
                                           << int(QDialog::Rejected) << QStringList{question};
        QTest::newRow("cancel button, cancel") << QByteArray("cancel") << int(QMessageBox::Cancel) << true << true << 0
                                               << QStringList{question};
    }

    void closingAsksToSave()
    {
        QFETCH(QByteArray, how);
        QFETCH(int, answer);
        QFETCH(bool, validSettings);
        QFETCH(bool, stillOpen);
        QFETCH(int, result);
        QFETCH(QStringList, messages);
        const Task task = Task::unchanged();
        const auto dlg = openDialog(mp4Index(), &task);
        dlg->setCheckProfileUsableCallBack([](void *, TzProfileItem *) { return true; }, nullptr);
        // The task has 30 fps, so 25 makes the dialog modified and the question must come. With
        // unchanged values it would close without a word and the access to the first box would
        // fail.
        activate(dlg->combo("cmbFrameRates"), 25);
        if (!validSettings)
            selectText(dlg->combo("cmbResolutions"), QStringLiteral("640*2162"));
        dlg->show();
        m_answers << QMessageBox::StandardButton(answer);
        if (how == "close")
            dlg->close();
        else
            dlg->widget<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Cancel)->click();

        QCOMPARE(boxTexts(), messages);
        QCOMPARE(m_boxes.at(0).kind, UxMessageBox::Question);
        QCOMPARE(m_boxes.at(0).title, QStringLiteral("Profile Settings"));
        QCOMPARE(m_boxes.at(0).buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(dlg->isVisible(), stillOpen);
        if (!stillOpen)
            QCOMPARE(dlg->result(), result);
    }
    // The messages column separates two kinds of refusal: a host that says no produces no box,
    // while an invalid size such as 62*64 produces one. The taken column is the text left in the
    // field, which differs from the typed one just where completion adds the rest: "1280*7"
    // becomes "1280*720" and "16" becomes "16:9".
    void returnKeepsTheListsAsTheyAre_data()
    {
        QTest::addColumn<QByteArray>("comboName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("messages");
        QTest::addColumn<QString>("taken");
        QTest::newRow("resolution, host refuses") << QByteArray("cmbResolutions") << "800*600" << false << false << 0
                                                  << "800*600";
        QTest::newRow("resolution, invalid") << QByteArray("cmbResolutions") << "62*64" << true << false << 1
                                             << "62*64";
        QTest::newRow("resolution, accepted") << QByteArray("cmbResolutions") << "800*600" << true << true << 0
                                              << "800*600";
        // The field completes the start of a choice; Return takes the
        // completion and goes on to the default button.
        QTest::newRow("resolution, completed") << QByteArray("cmbResolutions") << "1280*7" << true << true << 0
                                               << "1280*720";
        QTest::newRow("aspect ratio, host refuses")
            << QByteArray("cmbOutputAspectRatio") << "2.35" << false << false << 0 << "2.35";
        QTest::newRow("aspect ratio, accepted") << QByteArray("cmbOutputAspectRatio") << "21:9" << true << true << 0
                                                << "21:9";
        QTest::newRow("aspect ratio, completed") << QByteArray("cmbOutputAspectRatio") << "16" << true << true << 0
                                                 << "16:9";
    }

    // Return in an editable field reaches the default button; what was typed
    // is a value to read back, never a new choice in the list.
    void returnKeepsTheListsAsTheyAre()
    {
        QFETCH(QByteArray, comboName);
        QFETCH(QString, typed);
        QFETCH(bool, usable);
        QFETCH(bool, accepted);
        QFETCH(int, messages);
        QFETCH(QString, taken);
        const auto dlg = openDialog(mp4Index());
        dlg->setCheckProfileUsableCallBack([](void *data, TzProfileItem *) { return *static_cast<bool *>(data); },
                                           &usable);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        QComboBox *combo = dlg->combo(comboName.constData());
        const QStringList choices = itemTexts(combo);
        combo->setFocus(Qt::TabFocusReason);
        // Empties the field through its line edit, so that the typed characters form the whole
        // text and completion starts from them.
        combo->lineEdit()->clear();
        QTest::keyClicks(combo, typed);
        QTest::keyClick(combo, Qt::Key_Return);

        // By default an editable QComboBox appends typed text to its list when Return is pressed.
        // Equal lists before and after show that this does not happen here.
        QCOMPARE(itemTexts(combo), choices);
        QCOMPARE(combo->currentText(), taken);
        QCOMPARE(m_boxes.size(), messages);
        QCOMPARE(dlg->isVisible(), !accepted);
        if (accepted)
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
    }

    // An output type of -1 leaves the 3D state as the profile loaded it. The rows change which
    // widgets are enabled or shown: the kind of 3D, the link, a whole set of disabled video
    // fields, and the delete button, which is enabled for the user profile.
    void tabVisitsEveryInputInOrder_data()
    {
        QTest::addColumn<bool>("show3D");
        QTest::addColumn<bool>("zoom");
        QTest::addColumn<int>("groupID");
        QTest::addColumn<int>("profileID");
        QTest::addColumn<int>("outputType");
        QTest::addColumn<QString>("about3DUrl");
        const QString url = QStringLiteral("https://example.org/3d");
        QTest::newRow("anaglyph") << true << true << int(VideoID) << int(Video3DID) << -1 << url;
        QTest::newRow("split screen") << true << true << int(VideoID) << int(Mp4ID) << 3 << url;
        QTest::newRow("3D off, no link") << true << true << int(VideoID) << int(Mp4ID) << -1 << QString();
        QTest::newRow("audio only") << true << true << int(AudioID) << int(Mp3ID) << -1 << url;
        QTest::newRow("user profile, no 3D group, no zoom row")
            << false << false << int(UserID) << int(FirstUserID) << -1 << url;
    }

    // Tab walks every enabled input once, in reading order, ends on the
    // buttons and comes back to the profile chooser; every stop shows that it
    // has the focus.
    void tabVisitsEveryInputInOrder()
    {
        QFETCH(bool, show3D);
        QFETCH(bool, zoom);
        QFETCH(int, groupID);
        QFETCH(int, profileID);
        QFETCH(int, outputType);
        QFETCH(QString, about3DUrl);
        UxProductInfo *product = UxProductInfo::instance();
        if (show3D)
            product->setExtendParam(QStringLiteral("enableShow3DSettings"), QStringLiteral("1"));
        product->setExtendParam(QStringLiteral("about3DUrl"), about3DUrl);
        SettingsDialog dlg;
        dlg.setZoomSettingEnabled(zoom);
        dlg.init(&m_catalogue->model,
                 m_catalogue->model.indexByGroupIDAndProfileID(groupID, profileID), nullptr, nullptr);
        if (outputType >= 0)
            dlg.set3DOutputType(outputType, 10, false);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));

        QStringList expected;
        for (const char *name : TabOrder) {
            const QWidget *widget = dlg.widget<QWidget>(name);
            QVERIFY2(widget, name);
            // The expected chain is the full order reduced to what can take the focus in this row.
            // Members of one radio group have the same stop name, so they count once, at the place
            // of the first member that qualifies.
            if (takesTabFocus(widget, &dlg) && !expected.contains(stopName(widget)))
                expected << stopName(widget);
        }
        QList<QAbstractButton *> buttons = dlg.widget<QDialogButtonBox>("buttonBox")->buttons();
        // The order of buttons in a button box depends on the platform's style, so it is read from
        // their positions and not written down.
        std::sort(buttons.begin(), buttons.end(),
                  [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
        for (const QAbstractButton *button : qAsConst(buttons))
            expected << stopName(button);
        // Looks from the other side: a widget that can take the focus but is missing from TabOrder
        // fails here. Whoever adds an input to the form has to add it to that list too.
        const QList<QWidget *> all = dlg.findChildren<QWidget *>();
        for (const QWidget *widget : all) {
            if (takesTabFocus(widget, &dlg))
                QVERIFY2(expected.contains(stopName(widget)), qPrintable(stopName(widget)));
        }
        // A screen reader names each field by its label.
        const QList<QLabel *> labels = dlg.findChildren<QLabel *>();
        for (const QLabel *label : labels) {
            // A label ending in a colon names a field, and its buddy is the link between the two.
            // Other labels, such as the preview, are left out.
            if (label->text().endsWith(QLatin1Char(':')))
                QVERIFY2(label->buddy(), qPrintable(label->objectName()));
        }

        // Every stop is reached by Tab, the chooser last, so that each one is
        // seen with keyboard focus and again without it.
        QWidget *chooser = dlg.chooser();
        chooser->setFocus(Qt::TabFocusReason);
        QTest::keyClick(chooser, Qt::Key_Tab);
        QStringList chain;
        QStringList focusHidden;
        // The walk ends when the chooser comes round again. The size limit stops it after one
        // entry more than expected, so a chain that misses the chooser ends in a failed comparison
        // instead of an endless loop.
        for (QWidget *stop = QApplication::focusWidget(); stop && chain.size() <= expected.size();) {
            chain << stopName(stop);
            const QImage focused = stop->grab().toImage();
            QTest::keyClick(stop, Qt::Key_Tab);
            // The two pictures of the same widget differ just by the focus moving on. If they are
            // equal, someone using the keyboard could not see where they are.
            if (stop->grab().toImage() == focused)
                focusHidden << stopName(stop);
            if (stop == chooser)
                break;
            stop = QApplication::focusWidget();
        }
        // The walk began one step after the chooser and recorded it last, so moving it to the
        // front gives the order of the expected list.
        chain.prepend(chain.takeLast());
        QCOMPARE(chain, expected);
        QCOMPARE(focusHidden, QStringList());

        // Shift+Tab walks the same chain backwards, from the save-as button.
        QStringList backwards;
        QStringList expectedBackwards;
        for (int i = 0; i < expected.size(); ++i) {
            QWidget *stop = QApplication::focusWidget();
            QVERIFY(stop);
            backwards << stopName(stop);
            // The forward walk left the focus one step past the chooser, at position 1. With n
            // stops the positions are 1, 0, n - 1, n - 2 and so on: i = 0 gives (n + 1) % n = 1, i
            // = 1 gives 0 and i = 2 gives n - 1. After n steps the focus is back at position 1,
            // which the last line checks.
            expectedBackwards << expected.at((expected.size() + 1 - i) % expected.size());
            QTest::keyClick(stop, Qt::Key_Backtab);
        }
        QCOMPARE(backwards, expectedBackwards);
        QCOMPARE(stopName(QApplication::focusWidget()), expected.at(1));
    }
};

// This macro creates a QApplication because the widgets module is in use. The .moc file is
// included below since the test class, with its Q_OBJECT macro, is defined in a source file and
// not in a header.
QTEST_MAIN(tst_TzProfileSettingDlg)
#include "tst_tzprofilesettingdlg.moc"
