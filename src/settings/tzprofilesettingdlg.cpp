// The dialog's frame: construction, init, loading a profile into the widgets,
// the help notice and the closing protocol.
#include "tzprofilesettingdlg.h"
#include "tzprofilesettingdlg_p.h"
#include "ui_tzprofilesettingdlg.h"

#include "ciinput.h"
#include "tzprofilebox.h"
#include "tzprofilegroup.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"
#include "uxkit.h"
#include "uxmessagebox.h"
#include "uxproductinfo.h"
#include "uxresourcemgr.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <initializer_list>

namespace {

// Runs a dialog that loads one profile's settings into combo boxes and 3D controls, shows a help
// text for the focused control, and asks about unsaved changes before closing. The constructor
// builds and connects the widgets without a profile; init() then supplies the model, and each
// change of the profile box goes through onCurrentItemIndexChanged(), which loads the values first
// and sets the enabled states second. profileAt() turns an index into a profile, and its null
// result means there is nothing to load or accept. eventFilter() drives the help notice and
// corrects some key handling. OK, Cancel and closing the window meet in accept() and
// querySavingModification(), so an unusable profile keeps the dialog open.
const char AnaglyphHelp[] = QT_TRANSLATE_NOOP(
    "TzProfileSettingDlg",
    "Anaglyph images are used to provide a stereoscopic 3D effect, when viewed with glasses where the two lenses are "
    "different (usually chromatically opposite) colors, such as red and cyan. Images are made up of two color "
    "layers, superimposed, but offset with respect to each other to produce a depth effect. To view Anaglyph 3D "
    "video, all you need is a pair of archetypical 3D glasses. No special hardware or software needed.");

// One text serves both the depth slider and its spin box, because the two show the same value.
const char DepthHelp[] = QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                                           "Adjust 3D Depth to achieve the perfect visual effect and comfort level. "
                                           "The more 3D Depth, the stronger space sense but the lower comfort level.");

// Pairs a widget with its help text. Both pointers refer to string constants that live as long as
// the program, so nothing here is owned or freed.
struct HelpText
{
    // Compared with the widget's objectName(), so renaming a widget in the form without changing
    // the entry here silently removes its help.
    const char *widget;
    // The untranslated source text. helpTextFor() passes it to tr() at the moment of use, so a
    // language change needs no rebuild of the table. The context given to QT_TRANSLATE_NOOP has to
    // stay the class name, or tr() finds no translation.
    const char *text;
};

// The notice for the widget that gains focus; the first entry naming it decides.
const HelpText HelpTexts[] = {
    {"cmbVideoCodecs",
     QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                       "The \"Encoder\" stands for Video Codec, convert media files to the selected format.")},
    {"cmbResolutions",
     QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                       "The \"Resolution\" means the video size in Width(pixels)*Height(pixels).  You can choose a "
                       "similar size for your playback device screen resolution.")},
    {"cmbOutputAspectRatio",
     QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                       "The \"Aspect Ratio\" means width to height ratio according to the screen aspect of the "
                       "playback device. The supported input formats like 4:3, 16:9 or 1.33:1, 1.77:1.Note: For the "
                       "characteristic of certain encoder itself, the setting may not be applied.")},
    {"cmbFrameRates",
     QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                       "Set how many frames should be displayed per second (FPS). Higher frame rate increases the "
                       "smoothness when played back, and usually 25--30 frame per second can provide you with a "
                       "very good viewing experience.")},
    {"cmbVideoBitrates",
     QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                       "The \"Video Bitrate\" refers to either a constant number of bits used to Encode each second "
                       "of video, or the average number per second (in kbit/s). The Video Bitrate is bigger, the "
                       "image quality is better.")},
    {"cmbZoomMode",
     QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                       "The \"Zoom Mode\" can deal with the blank edge when the aspect ratio of the original and the "
                       "output is different.")},
    {"cmbAudioCodecs",
     QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                       "The \"Encoder\" stands for Audio Codec, convert media files to the selected format.")},
    {"cmbSampleRates",
     QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                       "The \"Sample Rate\" refers to the sampling Frequency of an analog to digital conversion (or "
                       "analog capture). Sample Rate is measured in samples per second, where 1 Sample per second "
                       "is equivalent to a sampling frequency of 1Hz. The higher Sample Rate, the better aural "
                       "effect.")},
    {"cmbChannels",
     QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                       "In this setting, you can select the number of channals including 1(Mono), 2(Stereo) and "
                       "5.1.Note: Your selected audio track input has the same channels when using 5.1 channels or "
                       "higher audio output.")},
    {"cmbAudioBitrates",
     QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                       "The \"Audio Bitrate\" refers to either a constant number of bits used to Encode each second "
                       "of audio, or the average number per second (in kbit/s). The Audio Bitrate is bigger, the "
                       "sound quality is better.")},
    {"cmbProfile", QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Select the output format from the \"Profile\" list.")},
    {"chk3DEnable",
     QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                       "Check this option to turn on 3D settings. Uncheck to turn off 3D settings.")},
    {"radio3DAnaglyph", AnaglyphHelp},
    {"cmb3DAnaglyph", AnaglyphHelp},
    {"radio3DSideHalf",
     QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                       "Side-by-Side(Half-Width) 3D video consists of two halves on the left and right, with the "
                       "entire frame for the left eye scaled down horizontally to fit the left-half of the frame, "
                       "and the entire frame for the right eye scaled down horizontally to fit the right side of the "
                       "frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D "
                       "PC or 3D TV and a pair of assorted glasses.")},
    {"radio3DSide",
     QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                       "Side-by-Side 3D video consists of the entire frame on the left and right, with the left eye "
                       "horizontally to fit the left side of the frame, and the right eye horizontally to fit the "
                       "right side of the frame. More specialized hardware are needed to play Side-by-Side 3D "
                       "videos, including a 3D PC or 3D TV and a pair of assorted glasses.")},
    {"radioTopBottomHalf",
     QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                       "Top and Bottom(Half-Height) 3D video consists of two halves on the top and bottom, with the "
                       "entire frame for the left eye scaled down vertically to fit the top-half of the frame, and "
                       "the entire frame for the right eye scaled down vertically to fit the bottom side of the "
                       "frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D "
                       "PC or 3D TV and a pair of assorted glasses.")},
    {"radioTopBottom",
     QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                       "Top and Bottom 3D video consists of the entire frame on the top and bottom, with the left "
                       "eye vertically to fit the top side of the frame, and the right eye vertically to fit the "
                       "bottom side of the frame. More specialized hardware are needed to play Side-by-Side 3D "
                       "videos, including a 3D PC or 3D TV and a pair of assorted glasses.")},
    {"slider3DDepth", DepthHelp},
    {"spin3DDepth", DepthHelp},
    {"chk3DSwitchLR",
     QT_TRANSLATE_NOOP("TzProfileSettingDlg",
                       "Change the viewed frame of left and right eyes to adjust the output effect. Checking this "
                       "option and unchecking, you can get the opposite space sense.")},
};

// Tab into a label with a link stops on the label first, where nothing shows
// the focus, and only with a second Tab on the link; the link is taken at once.
// The label holds one link, which a forward search from its start finds from
// either direction.
void selectLinkOnTab(QLabel *label, Qt::FocusReason reason)
{
    // Focus that comes from a mouse click or from code leaves the label as it is.
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
        return;
    // sendEvent() delivers synchronously, so a key event on the stack is enough. It passes through
    // the dialog's eventFilter() again as a key press; having no Shift modifier it does not count
    // as a backtab there, and so it reaches the label.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &key);
}

// Shift+Tab can arrive in two forms: as Key_Backtab, or as Key_Tab with the Shift modifier. A
// plain Key_Tab gives false. The type is tested first because the cast to QKeyEvent is valid only
// for key events.
bool isBacktab(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
}

// Accepts both the main Return key and Enter on the keypad, which Qt reports as different keys.
bool isReturnKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

bool TzProfileSettings::show3DSettings()
{
    // Only a value that parses to the number 1 shows the 3D section. Empty or non-numeric text
    // makes toInt() return 0, so the section stays hidden.
    return UxProductInfo::instance()->extendParam(QStringLiteral("enableShow3DSettings"), QString()).toInt() == 1;
}

// Order matters here: setupUi() creates the widgets that everything after it uses, the lists are
// filled before the signals are connected, and no profile is loaded until init() is called.
TzProfileSettingDlg::TzProfileSettingDlg(QWidget *parent)
    : UxDialogBase(parent, {})
    , m_ui(new Ui::TzProfileSettingDlg)
{
    m_ui->setupUi(this);
    UxKit::customStyleNoEtchWin8(m_ui->uxDialogExClient);

    // Two separate exclusive groups keep the output type and the split-screen layout independent:
    // picking a layout such as radio3DSide must not uncheck radio3DSplitScreen. Both groups are
    // children of the dialog and are deleted with it.
    auto *typeGroup = new QButtonGroup(this);
    typeGroup->setExclusive(true);
    typeGroup->addButton(m_ui->radio3DAnaglyph);
    typeGroup->addButton(m_ui->radio3DSplitScreen);
    auto *splitGroup = new QButtonGroup(this);
    splitGroup->setExclusive(true);
    splitGroup->addButton(m_ui->radio3DSideHalf);
    splitGroup->addButton(m_ui->radio3DSide);
    splitGroup->addButton(m_ui->radioTopBottomHalf);
    splitGroup->addButton(m_ui->radioTopBottom);

    // Fills the anaglyph list before the connections below exist, so filling it does not call
    // on3DSettingChanged() through them while the dialog is still being built.
    retranslateUi();

    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);

    // Pixel sizes are scaled by the display zoom and cut to whole pixels: at a zoom of 1.5 the
    // label width of 96 becomes 144 and the notice height of 80 becomes 120.
    const double zoom = UxResourceMgr::getZoomDPI();
    setMinimumWidth(int(zoom * width()));
    const int labelWidth = int(zoom * 96);
    for (QWidget *label : std::initializer_list<QWidget *>{m_ui->label_2, m_ui->label_3, m_ui->label_4, m_ui->label_5,
                                                           m_ui->label_6, m_ui->label_7, m_ui->label_8, m_ui->label_9,
                                                           m_ui->label_10}) {
        label->setMinimumWidth(labelWidth);
    }
    // The same value as minimum and maximum fixes the height of the notice, so help texts of
    // different length do not move the controls while the focus travels.
    const int noticeHeight = int(zoom * 80);
    m_ui->lblNotice->setMinimumHeight(noticeHeight);
    m_ui->lblNotice->setMaximumHeight(noticeHeight);

    // Two whole numbers without leading zeros, joined by an asterisk: 1920*1080 is acceptable,
    // while 0*480 and 0640*480 are not.
    m_ui->cmbResolutions->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[1-9]\\d*\\*[1-9]\\d*")), this));
    // One positive number, or two joined by a colon, each with at most two decimals. So 16:9,
    // 1.33:1 and 0.05 are acceptable. A zero such as 0 or 0.00 never is, which keeps a zero out of
    // both sides of the ratio, and 1.777 has one decimal too many.
    m_ui->cmbOutputAspectRatio->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("(([1-9]\\d*(\\.\\d{1,2})?)|(0\\.(([1-9]\\d?)|(0[1-9]))))"
                                          "(:(([1-9]\\d*(\\.\\d{1,2})?)|(0\\.(([1-9]\\d?)|(0[1-9])))))?")),
        this));

    // The filter shows the help text when one of these gains focus. For the resolution and aspect
    // ratio boxes it also handles the Return key.
    for (QWidget *widget : std::initializer_list<QWidget *>{m_ui->cmbProfile, m_ui->cmbVideoCodecs,
                                                            m_ui->cmbResolutions, m_ui->cmbOutputAspectRatio,
                                                            m_ui->cmbFrameRates, m_ui->cmbVideoBitrates,
                                                            m_ui->cmbZoomMode, m_ui->cmbAudioCodecs,
                                                            m_ui->cmbSampleRates, m_ui->cmbChannels,
                                                            m_ui->cmbAudioBitrates}) {
        widget->installEventFilter(this);
    }

    // Only the visibility depends on the setting. The 3D widgets exist either way, so the code
    // that fills and reads them needs no special case.
    m_ui->groupBox_3->setVisible(TzProfileSettings::show3DSettings());

    for (QWidget *widget : std::initializer_list<QWidget *>{m_ui->chk3DEnable, m_ui->radio3DAnaglyph,
                                                            m_ui->cmb3DAnaglyph, m_ui->radio3DSplitScreen,
                                                            m_ui->radio3DSideHalf, m_ui->radio3DSide,
                                                            m_ui->radioTopBottomHalf, m_ui->radioTopBottom,
                                                            m_ui->slider3DDepth, m_ui->spin3DDepth,
                                                            m_ui->chk3DSwitchLR}) {
        widget->installEventFilter(this);
    }

    // The label is watched for Tab and Shift+Tab, the button box for language changes; neither has
    // an entry in the help table.
    m_ui->labelAbout3DUrl->installEventFilter(this);
    m_ui->buttonBox->installEventFilter(this);

    m_multiChannelCodecs = TzProfileSettings::multiChannelCodecs();

    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &TzProfileSettingDlg::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &TzProfileSettingDlg::reject);
    // Connected before init() hands the model to the box, so a selection signalled during that
    // call already loads its profile.
    connect(m_ui->cmbProfile, &TzProfileBox::currentItemIndexChanged, this,
            &TzProfileSettingDlg::onCurrentItemIndexChanged);
    connect(m_ui->btnProfileSaveAs, &QPushButton::clicked, this, &TzProfileSettingDlg::onBtnProfileSaveAsClicked);
    connect(m_ui->btnProfileDelete, &QPushButton::clicked, this, &TzProfileSettingDlg::onBtnProfileDeleteClicked);
    // clicked() reports each button of the box. Accepting and rejecting have their own connections
    // above, and the slot reacts to Restore Defaults alone.
    connect(m_ui->buttonBox, &QDialogButtonBox::clicked, this, &TzProfileSettingDlg::onBtnBoxClicked);
    // activated() is sent when the user picks an entry, not when code sets the index. Loading a
    // profile into these two boxes therefore does not run the slots meant for a user's choice.
    connect(m_ui->cmbAudioCodecs, QOverload<int>::of(&QComboBox::activated), this,
            &TzProfileSettingDlg::onCmbAudioCodecsChanged);
    connect(m_ui->cmbChannels, QOverload<int>::of(&QComboBox::activated), this,
            &TzProfileSettingDlg::onCmbChannelsChanged);

    connect(m_ui->chk3DEnable, &QCheckBox::stateChanged, this, &TzProfileSettingDlg::on3DEnableStateChanged);
    connect(m_ui->radio3DAnaglyph, &QRadioButton::toggled, this, &TzProfileSettingDlg::on3DOutputTypeChanged);
    connect(m_ui->radio3DSplitScreen, &QRadioButton::toggled, this, &TzProfileSettingDlg::on3DOutputTypeChanged);
    // Unlike activated(), this signal also follows index changes made by code, so loading a
    // profile can reach on3DSettingChanged() too.
    connect(m_ui->cmb3DAnaglyph, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TzProfileSettingDlg::on3DSettingChanged);
    for (QRadioButton *radio : {m_ui->radio3DSideHalf, m_ui->radio3DSide, m_ui->radioTopBottomHalf,
                                m_ui->radioTopBottom}) {
        connect(radio, &QRadioButton::toggled, this, &TzProfileSettingDlg::on3DSettingChanged);
    }
    // Slider and spin box update each other without looping, because setValue() signals only a
    // real change. Moving the slider to 7 sets the spin box to 7; that sets the slider to 7 again,
    // which changes nothing and ends the exchange.
    connect(m_ui->slider3DDepth, &QSlider::valueChanged, m_ui->spin3DDepth, &QSpinBox::setValue);
    connect(m_ui->spin3DDepth, QOverload<int>::of(&QSpinBox::valueChanged), m_ui->slider3DDepth,
            &QSlider::setValue);

    // Waits for the event loop, so the slot runs after the current call chain rather than inside
    // the constructor. With the dialog as context object the call is dropped if the dialog is
    // destroyed first.
    QTimer::singleShot(1, this, &TzProfileSettingDlg::on3DSettingChanged);

    postCreateDerivedDialog(true, false, nullptr);
}

TzProfileSettingDlg::~TzProfileSettingDlg()
{
    // A delete the user confirmed must not be lost when the dialog goes before
    // its deferred removal ran.
    if (m_itemToRemove)
        removeUserProfile();
    // Comes last, so the pending removal above still runs with the widgets in place.
    delete m_ui;
}

// Only stores the flag. init() uses it to hide the zoom mode box and its label and does not show
// them again, so it has to be set before init(). Later loads and language changes read it to skip
// the zoom modes.
void TzProfileSettingDlg::setZoomSettingEnabled(bool enabled)
{
    m_zoomSettingEnabled = enabled;
}

// Both pointers are kept as given and not owned; userData goes back to the callback unchanged, so
// it must stay valid as long as the dialog can be accepted. With a null callback the check is
// skipped and any selected profile counts as usable.
void TzProfileSettingDlg::setCheckProfileUsableCallBack(CheckProfileUsableCallBack callback, void *userData)
{
    m_checkUsableCallback = callback;
    m_checkUsableUserData = userData;
}

// Without a model it returns false and leaves the dialog's state unchanged. The model, input and
// output are kept as plain pointers and read again whenever the initial profile is reselected, so
// they must outlive their use by the dialog.
bool TzProfileSettingDlg::init(TzProfileModel *model, const QModelIndex &index, const CIInput *input,
                               const COOutput *output)
{
    if (!model)
        return false;

    m_profileModel = model;
    m_initIndex = index;
    m_input = input;
    m_output = output;

    if (!m_zoomSettingEnabled) {
        m_ui->cmbZoomMode->hide();
        m_ui->label_12->hide();
    }

    // Drops the connection from an earlier init(), so a second call neither follows the old model
    // nor reacts twice to one reset. On the first call there is nothing to disconnect, which is
    // harmless.
    disconnect(m_modelResetConnection);
    m_modelResetConnection = connect(model, &QAbstractItemModel::modelReset, this, [this] { followModelChanges(); });

    // Has to come after the members above are set: a selection change signalled from here runs
    // onCurrentItemIndexChanged(), which needs the model, the initial index and the task's values.
    m_ui->cmbProfile->setProfileModel(model, index);
    return true;
}

// Reads the profile box directly; the dialog keeps no second copy of the selection that could fall
// out of step.
QModelIndex TzProfileSettingDlg::selectedItemIndex() const
{
    return m_ui->cmbProfile->currentItemIndex();
}

void TzProfileSettingDlg::showEvent(QShowEvent *event)
{
    UxDialogBase::showEvent(event);
    // The profile box takes the focus only when its index leads to a profile. Gaining the focus
    // also brings up that box's help text through eventFilter().
    if (profileAt(m_ui->cmbProfile->currentItemIndex()))
        m_ui->cmbProfile->setFocus(Qt::OtherFocusReason);
}

// Closing the window asks the same question as Cancel, but each answer must also settle the close
// event.
void TzProfileSettingDlg::closeEvent(QCloseEvent *event)
{
    switch (querySavingModification()) {
    case QDialogButtonBox::Yes:
        // The event is refused first, since accept() ends the dialog by itself if the profile is
        // usable. If it is not, the window stays open with the user's changes.
        event->ignore();
        accept();
        break;
    case QDialogButtonBox::No:
        event->accept();
        // Closing the window ends the modal run as a rejection, with the
        // dialog's usual signals.
        UxDialogBase::reject();
        break;
    default:
        event->ignore();
        break;
    }
}

void TzProfileSettingDlg::changeEvent(QEvent *event)
{
    UxDialogBase::changeEvent(event);
    // The texts of the form are set first and those assigned in code after them, so the form's
    // wording cannot overwrite the dialog's own.
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        retranslateUi();
    }
}

void TzProfileSettingDlg::retranslateUi()
{
    if (m_zoomSettingEnabled) {
        fillZoomModes();
        m_ui->cmbZoomMode->setCurrentIndex(0);
    }
    fillAnaglyphModes();
    translateRestoreDefaults();
    const QString url = UxProductInfo::instance()->extendParam(QStringLiteral("about3DUrl"), QString());
    // The two-argument arg() replaces both markers in one pass. With two chained calls, an address
    // containing %2F would have its %2 taken for the marker of the link text.
    m_ui->labelAbout3DUrl->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url, tr("Learn more about 3D format")));
    // A link without an address leads nowhere; Tab does not stop on it.
    m_ui->labelAbout3DUrl->setFocusPolicy(url.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
}

void TzProfileSettingDlg::translateRestoreDefaults()
{
    // The toolkit's own wording of this button reads "presets" in German,
    // which is not what it does here.
    if (QPushButton *restore = m_ui->buttonBox->button(QDialogButtonBox::RestoreDefaults))
        restore->setText(tr("Restore Defaults"));
}

// The common way from an index to its profile. Before init() there is no model, so the result is
// null and callers do nothing or report failure.
TzProfileItem *TzProfileSettingDlg::profileAt(const QModelIndex &index) const
{
    // An invalid index carries internal id 0, which the model would read as
    // the profile with id 0; it names no profile here.
    if (!m_profileModel || !index.isValid())
        return nullptr;
    return m_profileModel->profileByModelIndex(index);
}

void TzProfileSettingDlg::onCurrentItemIndexChanged(const QModelIndex &idxItem)
{
    // The task's own values belong to the profile the dialog was opened with.
    const bool initial = idxItem == m_initIndex;
    loadProfileItemData(idxItem, initial ? m_input : nullptr, initial ? m_output : nullptr);
    updateUIControlsState(idxItem);
}

// Returns false without touching a widget when the index leads to no profile, so the previous
// values remain visible. The 3D settings, and the zoom mode if enabled, also receive the input;
// the other fields get only the item and the output.
bool TzProfileSettingDlg::loadProfileItemData(const QModelIndex &index, const CIInput *input,
                                              const COOutput *output)
{
    TzProfileItem *item = profileAt(index);
    if (!item)
        return false;

    initcmbVideoCodecs(item, output);
    initcmbResolutions(item, output);
    initcmbOutputAspectRatio(item, output);
    initcmbFrameRates(item, output);
    initcmbVideoBitrates(item, output);
    if (m_zoomSettingEnabled)
        initcmbZoomMode(item, input, output);
    initcmbAudioCodecs(item, output);
    initcmbSampleRates(item, output);
    initcmbChannels(item, output);
    initcmbAudioBitrates(item, output);
    init3DSettingsData(item, input, output);
    return true;
}

void TzProfileSettingDlg::updateUIControlsState(const QModelIndex &index)
{
    TzProfileItem *item = profileAt(index);
    if (!item)
        return;

    TzProfileUserGroup *userGroup = m_profileModel->groupUserDefined();
    // Only a profile found in the user-defined group can be deleted. A missing group, or an index
    // of -1 for a profile from elsewhere, disables the button.
    m_ui->btnProfileDelete->setEnabled(userGroup && userGroup->itemIndex(item) != -1);

    // A profile whose audioFormat is 0 has video settings; any other value turns the video fields
    // off.
    const bool video = item->audioFormat == 0;
    for (QWidget *widget : std::initializer_list<QWidget *>{m_ui->cmbVideoCodecs, m_ui->cmbResolutions,
                                                            m_ui->cmbOutputAspectRatio, m_ui->cmbFrameRates,
                                                            m_ui->cmbVideoBitrates, m_ui->cmbZoomMode}) {
        widget->setEnabled(video);
    }
    m_ui->chk3DEnable->setEnabled(video);
    // For video, which 3D controls are usable depends on their current choices, so that is left to
    // update3DControlsState(). The early return keeps the loop below from disabling them again.
    if (video) {
        update3DControlsState();
        on3DSettingChanged();
        return;
    }
    for (QWidget *widget : std::initializer_list<QWidget *>{m_ui->radio3DAnaglyph, m_ui->cmb3DAnaglyph,
                                                            m_ui->radio3DSplitScreen, m_ui->radio3DSideHalf,
                                                            m_ui->radio3DSide, m_ui->radioTopBottomHalf,
                                                            m_ui->radioTopBottom}) {
        widget->setEnabled(false);
    }
}

// Returning true ends the handling of an event here, as for Return, the button box's language
// change and Shift+Tab. A focus event is only observed and goes on to its widget.
bool TzProfileSettingDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The editable fields complete the start of a choice, and Return then
    // only takes the completion: the dialog is accepted with the taken text
    // as with any other.
    if ((watched == m_ui->cmbResolutions || watched == m_ui->cmbOutputAspectRatio) && isReturnKey(event)
        && static_cast<QComboBox *>(watched)->isEditable()) {
        // Calling event() directly does not pass through the event filters, so this does not
        // re-enter the function. The box must handle the key before OK is clicked, or the dialog
        // would read the text without its completion.
        static_cast<QComboBox *>(watched)->event(event);
        // Handled here in full: the key goes to no parent after this.
        event->accept();
        QPushButton *ok = m_ui->buttonBox->button(QDialogButtonBox::Ok);
        if (ok && ok->isEnabled())
            ok->click();
        // Return is used up even when OK is disabled, so it does not trigger anything else.
        return true;
    }
    // The button box words its standard buttons anew on a language change;
    // the dialog's own wording goes on top of that.
    if (watched == m_ui->buttonBox && event->type() == QEvent::LanguageChange) {
        // event() is protected in QDialogButtonBox but public in QObject, hence the cast; being
        // virtual, the button box's own version still runs. Its wording must be in place before
        // the next line replaces it.
        static_cast<QObject *>(m_ui->buttonBox)->event(event);
        translateRestoreDefaults();
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_ui->labelAbout3DUrl)
            selectLinkOnTab(m_ui->labelAbout3DUrl, static_cast<QFocusEvent *>(event)->reason());
        const QString text = helpTextFor(watched);
        // A widget without help leaves the previous notice standing instead of blanking it.
        if (!text.isEmpty())
            updateHelpNotice(text);
    }
    // From its only link a label finds that same link again when searching
    // backwards, so Shift+Tab would never leave it.
    if (watched == m_ui->labelAbout3DUrl && isBacktab(event)) {
        // Moves the focus to the widget before the label, starting from the dialog, so the label's
        // own link search is not involved.
        focusNextPrevChild(false);
        return true;
    }
    return UxDialogBase::eventFilter(watched, event);
}

QString TzProfileSettingDlg::helpTextFor(const QObject *widget) const
{
    // The split-screen choice explains the layout currently picked under it.
    if (widget == m_ui->radio3DSplitScreen) {
        widget = nullptr;
        // The layout buttons form an exclusive group, so at most one is checked. With none checked
        // the result is empty and the notice stays unchanged.
        for (const QRadioButton *layout : {m_ui->radio3DSideHalf, m_ui->radio3DSide, m_ui->radioTopBottomHalf,
                                           m_ui->radioTopBottom}) {
            if (layout->isChecked())
                widget = layout;
        }
        if (!widget)
            return {};
    }
    for (const HelpText &help : HelpTexts) {
        // The name alone is not enough: findChild() must lead back to this very object, so an
        // object outside the dialog with the same name gets no help text.
        if (widget->objectName() == QLatin1String(help.widget) && findChild<QObject *>(widget->objectName()) == widget)
            return tr(help.text);
    }
    return {};
}

void TzProfileSettingDlg::updateHelpNotice(const QString &text)
{
    m_ui->lblNotice->setText(text);
}

// Unchanged settings count as No, so both callers close without a question. Callers treat any
// answer other than Yes or No as a wish to stay in the dialog.
QDialogButtonBox::StandardButton TzProfileSettingDlg::querySavingModification()
{
    if (!isModified())
        return QDialogButtonBox::No;
    const QMessageBox::StandardButton answer = UxMessageBox::question(
        this, tr("Profile Settings"), tr("You have changed some settings. Do you want to save?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::Cancel);
    // Both enumerations share the values of the standard buttons.
    return static_cast<QDialogButtonBox::StandardButton>(int(answer));
}

// OK, Return in the editable fields and a Yes to the save question all arrive here, so none of
// them skips the usability check. If it fails, the dialog simply stays open.
void TzProfileSettingDlg::accept()
{
    if (isProfileUsable())
        UxDialogBase::accept();
}

void TzProfileSettingDlg::reject()
{
    switch (querySavingModification()) {
    case QDialogButtonBox::Yes:
        // May leave the dialog open, since accept() still checks the profile.
        accept();
        break;
    case QDialogButtonBox::No:
        // Calls the base class version by name; the dialog's own reject() would ask the question
        // again.
        UxDialogBase::reject();
        break;
    default:
        break;
    }
}

// Without a selected profile the answer is false. Without a callback it is true, and the widgets
// are not read at all.
bool TzProfileSettingDlg::isProfileUsable()
{
    TzProfileItem *item = profileAt(selectedItemIndex());
    if (!item)
        return false;
    if (!m_checkUsableCallback)
        return true;
    // The values in the widgets go into a temporary item, so the callback judges the edited
    // settings and not the stored profile. The item ends with this function, so the callback must
    // not keep its address.
    TzProfileItem candidate(item, nullptr);
    if (!retriveSettingValue(&candidate, true))
        return false;
    return m_checkUsableCallback(m_checkUsableUserData, &candidate);
}

void TzProfileSettingDlg::onBtnBoxClicked(QAbstractButton *button)
{
    // Buttons that are not standard ones give NoButton here and are ignored, as are OK and Cancel.
    if (m_ui->buttonBox->standardButton(button) == QDialogButtonBox::RestoreDefaults)
        restoreDefaultSettings();
}

