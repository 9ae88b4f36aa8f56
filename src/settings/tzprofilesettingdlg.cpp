#include "tzprofilesettingdlg.h"
#include "ui_tzprofilesettingdlg.h"

#include "ciinput.h"
#include "cooutput.h"
#include "tzprofilebox.h"
#include "tzprofilegroup.h"
#include "tzprofileindexid_p.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"
#include "uxinputdialog.h"
#include "uxkit.h"
#include "uxmessagebox.h"
#include "uxproductinfo.h"
#include "uxresourcemgr.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimer>

#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

// Bit of CIInput::GetInputControl() telling that the task carries its own 3D settings.
constexpr int InputHas3DSettings = 0x20;
// Input type whose 3D depth cannot be changed.
constexpr int InputTypeFixedDepth = 0x1001;

constexpr int AnaglyphFirst = 10;
constexpr int AnaglyphLast = 19;
constexpr int AnaglyphFullColor = 12;
constexpr int DefaultDepth = 5;

struct RateLimit
{
    int sampleRate;
    int minimumKbps;
    int maximumKbps;
};

// "libfaac" limits apply per channel and have no minimum.
constexpr RateLimit LibfaacLimits[] = {
    {16000, 0, 96}, {22050, 0, 132}, {32000, 0, 192}, {44100, 0, 264}, {48000, 0, 288},
};

constexpr RateLimit Ac3Limits[] = {
    {16000, 16, 320}, {22050, 16, 320}, {32000, 32, 640}, {44100, 32, 640}, {48000, 32, 640},
};

template<std::size_t N>
const RateLimit *findLimit(const RateLimit (&table)[N], int sampleRate)
{
    for (const RateLimit &limit : table) {
        if (limit.sampleRate == sampleRate)
            return &limit;
    }
    return nullptr;
}

struct ZoomMode
{
    const char *label;
    int code;
};

const ZoomMode ZoomModes[] = {
    {QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Letterbox"), 1},
    {QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Medium"), 5},
    {QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Pan & Scan"), 4},
    {QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Full"), 0},
};

const char *const AnaglyphModes[] = {
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Red/cyan anaglyph, monochrome"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Red/cyan anaglyph, half color"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Red/cyan anaglyph, full color"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Red/cyan anaglyph, high quality Dubois"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Green/magenta anaglyph, monochrome"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Green/magenta anaglyph, half color"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Green/magenta anaglyph, full color"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Amber/blue anaglyph, monochrome"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Amber/blue anaglyph, half color"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Amber/blue anaglyph, full color"),
};

enum class ValueKind { Text, Integer };

struct ListEntry
{
    QString value;
    QString label;
};

// One entry of a choice list is "value$label". An empty entry (also what an
// empty list yields) offers nothing; an entry without "$" is its own label.
bool parseEntry(const QString &entry, ListEntry &parsed)
{
    if (entry.isEmpty())
        return false;
    const QStringList parts = entry.split(QLatin1Char('$'));
    parsed.value = parts.at(0);
    parsed.label = parts.size() > 1 ? parts.at(1) : entry;
    return true;
}

QVariant itemValue(const QString &value, ValueKind kind)
{
    if (kind == ValueKind::Integer)
        return value.toInt();
    return value;
}

// Engine texts are NUL-terminated inside a fixed-size field, which a full
// field may lack.
int engineTextLength(const char *text, std::size_t size)
{
    const auto *end = static_cast<const char *>(std::memchr(text, '\0', size));
    return end ? int(end - text) : int(size);
}

QString engineText(const char *text, std::size_t size)
{
    return QString::fromLocal8Bit(text, engineTextLength(text, size));
}

QString engineAscii(const char *text, std::size_t size)
{
    return QString::fromLatin1(text, engineTextLength(text, size));
}

// Refills a combo from a choice list, one item per entry with its value as
// item data; relabel may replace the stored label.
void fillList(QComboBox *combo, const QString &list, ValueKind kind,
              QString (*relabel)(const ListEntry &entry, const QVariant &value) = nullptr)
{
    combo->clear();
    for (const QString &entry : list.split(QLatin1Char(','))) {
        ListEntry parsed;
        if (!parseEntry(entry, parsed))
            continue;
        const QVariant value = itemValue(parsed.value, kind);
        combo->addItem(relabel ? relabel(parsed, value) : parsed.label, value);
    }
}

void selectData(QComboBox *combo, const QVariant &value)
{
    combo->setCurrentIndex(combo->findData(value));
}

// Selects the entry whose data is text, or shows text in the edit field
// without selecting anything.
void selectDataOrEdit(QComboBox *combo, const QString &text)
{
    const int position = combo->findData(text);
    combo->setCurrentIndex(position);
    if (position < 0)
        combo->setEditText(text);
}

QString sizeText(int width, int height)
{
    return QStringLiteral("%1*%2").arg(width).arg(height);
}

QString ratioText(int width, int height)
{
    return QStringLiteral("%1:%2").arg(width).arg(height);
}

// A ratio term with at most two decimals, as hundredths. Rounding keeps inputs
// such as 0.29, whose binary product with 100 lies just below 29.
int hundredths(const QString &text)
{
    const double value = text.toDouble() * 100.0;
    if (!std::isfinite(value) || value <= 0.0 || value >= double(INT_MAX))
        return 0;
    return int(std::lround(value));
}

bool show3DSettings()
{
    return UxProductInfo::instance()->extendParam(QStringLiteral("enableShow3DSettings"), QString()).toInt() == 1;
}

} // namespace

TzProfileSettingDlg::TzProfileSettingDlg(QWidget *parent)
    : UxDialogBase(parent, {})
    , m_ui(new Ui::TzProfileSettingDlg)
{
    m_ui->setupUi(this);
    UxKit::customStyleNoEtchWin8(m_ui->uxDialogExClient);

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

    retranslateUi();

    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);

    const double zoom = UxResourceMgr::getZoomDPI();
    setMinimumWidth(int(zoom * width()));
    const int labelWidth = int(zoom * 96);
    for (QWidget *label : std::initializer_list<QWidget *>{m_ui->label_2, m_ui->label_3, m_ui->label_4, m_ui->label_5,
                                                           m_ui->label_6, m_ui->label_7, m_ui->label_8, m_ui->label_9,
                                                           m_ui->label_10}) {
        label->setMinimumWidth(labelWidth);
    }
    const int noticeHeight = int(zoom * 80);
    m_ui->lblNotice->setMinimumHeight(noticeHeight);
    m_ui->lblNotice->setMaximumHeight(noticeHeight);

    m_ui->cmbResolutions->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[1-9]\\d*\\*[1-9]\\d*")), this));
    m_ui->cmbOutputAspectRatio->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("(([1-9]\\d*(\\.\\d{1,2})?)|(0\\.(([1-9]\\d?)|(0[1-9]))))"
                                          "(:(([1-9]\\d*(\\.\\d{1,2})?)|(0\\.(([1-9]\\d?)|(0[1-9])))))?")),
        this));

    for (QWidget *widget : std::initializer_list<QWidget *>{m_ui->cmbProfile, m_ui->cmbVideoCodecs,
                                                            m_ui->cmbResolutions, m_ui->cmbOutputAspectRatio,
                                                            m_ui->cmbFrameRates, m_ui->cmbVideoBitrates,
                                                            m_ui->cmbZoomMode, m_ui->cmbAudioCodecs,
                                                            m_ui->cmbSampleRates, m_ui->cmbChannels,
                                                            m_ui->cmbAudioBitrates}) {
        widget->installEventFilter(this);
    }

    m_ui->groupBox_3->setVisible(show3DSettings());

    for (QWidget *widget : std::initializer_list<QWidget *>{m_ui->chk3DEnable, m_ui->radio3DAnaglyph,
                                                            m_ui->cmb3DAnaglyph, m_ui->radio3DSplitScreen,
                                                            m_ui->radio3DSideHalf, m_ui->radio3DSide,
                                                            m_ui->radioTopBottomHalf, m_ui->radioTopBottom,
                                                            m_ui->slider3DDepth, m_ui->spin3DDepth,
                                                            m_ui->chk3DSwitchLR}) {
        widget->installEventFilter(this);
    }

    m_multiChannelCodecs = QStringList{
        QStringLiteral("libfaac$AAC"),          QStringLiteral("pcm_s16le$PCM s16le"),
        QStringLiteral("pcm_s16be$AIFF"),       QStringLiteral("pcm_s16be$AU"),
        QStringLiteral("pcm_s16le$WAV"),        QStringLiteral("ac3$AC3"),
        QStringLiteral("wmapro_dmo$WMA9"),      QStringLiteral("flac$FLAC"),
        QStringLiteral("pcm_s24be$AIFF 24bit"), QStringLiteral("pcm_s24le$WAV 24bit"),
        QStringLiteral("alac$ALAC"),
    };

    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &TzProfileSettingDlg::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &TzProfileSettingDlg::reject);
    connect(m_ui->cmbProfile, &TzProfileBox::currentItemIndexChanged, this,
            &TzProfileSettingDlg::onCurrentItemIndexChanged);
    connect(m_ui->btnProfileSaveAs, &QPushButton::clicked, this, &TzProfileSettingDlg::onBtnProfileSaveAsClicked);
    connect(m_ui->btnProfileDelete, &QPushButton::clicked, this, &TzProfileSettingDlg::onBtnProfileDeleteClicked);
    connect(m_ui->buttonBox, &QDialogButtonBox::clicked, this, &TzProfileSettingDlg::onBtnBoxClicked);
    connect(m_ui->cmbAudioCodecs, QOverload<int>::of(&QComboBox::activated), this,
            &TzProfileSettingDlg::onCmbAudioCodecsChanged);
    connect(m_ui->cmbChannels, QOverload<int>::of(&QComboBox::activated), this,
            &TzProfileSettingDlg::onCmbChannelsChanged);

    connect(m_ui->chk3DEnable, &QCheckBox::stateChanged, this, &TzProfileSettingDlg::on3DEnableStateChanged);
    connect(m_ui->radio3DAnaglyph, &QRadioButton::toggled, this, &TzProfileSettingDlg::on3DOutputTypeChanged);
    connect(m_ui->radio3DSplitScreen, &QRadioButton::toggled, this, &TzProfileSettingDlg::on3DOutputTypeChanged);
    connect(m_ui->cmb3DAnaglyph, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TzProfileSettingDlg::on3DSettingChanged);
    for (QRadioButton *radio : {m_ui->radio3DSideHalf, m_ui->radio3DSide, m_ui->radioTopBottomHalf,
                                m_ui->radioTopBottom}) {
        connect(radio, &QRadioButton::toggled, this, &TzProfileSettingDlg::on3DSettingChanged);
    }
    connect(m_ui->slider3DDepth, &QSlider::valueChanged, m_ui->spin3DDepth, &QSpinBox::setValue);
    connect(m_ui->spin3DDepth, QOverload<int>::of(&QSpinBox::valueChanged), m_ui->slider3DDepth,
            &QSlider::setValue);

    QTimer::singleShot(1, this, &TzProfileSettingDlg::on3DSettingChanged);

    postCreateDerivedDialog(true, false, nullptr);
}

TzProfileSettingDlg::~TzProfileSettingDlg()
{
    // A delete the user confirmed must not be lost when the dialog goes before
    // its deferred removal ran.
    if (m_itemToRemove)
        removeUserProfile();
    delete m_ui;
}

void TzProfileSettingDlg::setZoomSettingEnabled(bool enabled)
{
    m_zoomSettingEnabled = enabled;
}

void TzProfileSettingDlg::setCheckProfileUsableCallBack(CheckProfileUsableCallBack callback, void *userData)
{
    m_checkUsableCallback = callback;
    m_checkUsableUserData = userData;
}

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

    disconnect(m_modelResetConnection);
    m_modelResetConnection = connect(model, &QAbstractItemModel::modelReset, this, [this] { followModelChanges(); });

    m_ui->cmbProfile->setProfileModel(model, index);
    return true;
}

QModelIndex TzProfileSettingDlg::selectedItemIndex() const
{
    return m_ui->cmbProfile->currentItemIndex();
}

void TzProfileSettingDlg::showEvent(QShowEvent *event)
{
    UxDialogBase::showEvent(event);
    if (profileAt(m_ui->cmbProfile->currentItemIndex()))
        m_ui->cmbProfile->setFocus(Qt::OtherFocusReason);
}

void TzProfileSettingDlg::closeEvent(QCloseEvent *event)
{
    switch (querySavingModification()) {
    case QDialogButtonBox::Yes:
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
    const QString url = UxProductInfo::instance()->extendParam(QStringLiteral("about3DUrl"), QString());
    m_ui->labelAbout3DUrl->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url, tr("Learn more about 3D format")));
}

void TzProfileSettingDlg::fillZoomModes()
{
    QComboBox *combo = m_ui->cmbZoomMode;
    combo->clear();
    for (const ZoomMode &mode : ZoomModes)
        combo->addItem(tr(mode.label), mode.code);
}

void TzProfileSettingDlg::fillAnaglyphModes()
{
    QComboBox *combo = m_ui->cmb3DAnaglyph;
    combo->clear();
    int code = AnaglyphFirst;
    for (const char *mode : AnaglyphModes) {
        const QString text = tr(mode);
        combo->addItem(text, code++);
        combo->setItemData(combo->count() - 1, text, Qt::ToolTipRole);
    }
}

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
    m_ui->btnProfileDelete->setEnabled(userGroup && userGroup->itemIndex(item) != -1);

    const bool video = item->audioFormat == 0;
    for (QWidget *widget : std::initializer_list<QWidget *>{m_ui->cmbVideoCodecs, m_ui->cmbResolutions,
                                                            m_ui->cmbOutputAspectRatio, m_ui->cmbFrameRates,
                                                            m_ui->cmbVideoBitrates, m_ui->cmbZoomMode}) {
        widget->setEnabled(video);
    }
    m_ui->chk3DEnable->setEnabled(video);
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

bool TzProfileSettingDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        const QString text = helpTextFor(watched);
        if (!text.isEmpty())
            updateHelpNotice(text);
    }
    return UxDialogBase::eventFilter(watched, event);
}

QString TzProfileSettingDlg::helpTextFor(const QObject *widget) const
{
    if (widget == m_ui->cmbVideoCodecs)
        return tr("The \"Encoder\" stands for Video Codec, convert media files to the selected format.");
    if (widget == m_ui->cmbResolutions)
        return tr("The \"Resolution\" means the video size in Width(pixels)*Height(pixels).  You can choose a "
                  "similar size for your playback device screen resolution.");
    if (widget == m_ui->cmbOutputAspectRatio)
        return tr("The \"Aspect Ratio\" means width to height ratio according to the screen aspect of the playback "
                  "device. The supported input formats like 4:3, 16:9 or 1.33:1, 1.77:1.Note: For the characteristic "
                  "of certain encoder itself, the setting may not be applied.");
    if (widget == m_ui->cmbFrameRates)
        return tr("Set how many frames should be displayed per second (FPS). Higher frame rate increases the "
                  "smoothness when played back, and usually 25--30 frame per second can provide you with a very "
                  "good viewing experience.");
    if (widget == m_ui->cmbVideoBitrates)
        return tr("The \"Video Bitrate\" refers to either a constant number of bits used to Encode each second of "
                  "video, or the average number per second (in kbit/s). The Video Bitrate is bigger, the image "
                  "quality is better.");
    if (widget == m_ui->cmbZoomMode)
        return tr("The \"Zoom Mode\" can deal with the blank edge when the aspect ratio of the original and the "
                  "output is different.");
    if (widget == m_ui->cmbAudioCodecs)
        return tr("The \"Encoder\" stands for Audio Codec, convert media files to the selected format.");
    if (widget == m_ui->cmbSampleRates)
        return tr("The \"Sample Rate\" refers to the sampling Frequency of an analog to digital conversion (or "
                  "analog capture). Sample Rate is measured in samples per second, where 1 Sample per second is "
                  "equivalent to a sampling frequency of 1Hz. The higher Sample Rate, the better aural effect.");
    if (widget == m_ui->cmbChannels)
        return tr("In this setting, you can select the number of channals including 1(Mono), 2(Stereo) and "
                  "5.1.Note: Your selected audio track input has the same channels when using 5.1 channels or "
                  "higher audio output.");
    if (widget == m_ui->cmbAudioBitrates)
        return tr("The \"Audio Bitrate\" refers to either a constant number of bits used to Encode each second of "
                  "audio, or the average number per second (in kbit/s). The Audio Bitrate is bigger, the sound "
                  "quality is better.");
    if (widget == m_ui->cmbProfile)
        return tr("Select the output format from the \"Profile\" list.");

    if (widget == m_ui->chk3DEnable)
        return tr("Check this option to turn on 3D settings. Uncheck to turn off 3D settings.");
    if (widget == m_ui->radio3DAnaglyph || widget == m_ui->cmb3DAnaglyph)
        return tr("Anaglyph images are used to provide a stereoscopic 3D effect, when viewed with glasses where the "
                  "two lenses are different (usually chromatically opposite) colors, such as red and cyan. Images "
                  "are made up of two color layers, superimposed, but offset with respect to each other to produce "
                  "a depth effect. To view Anaglyph 3D video, all you need is a pair of archetypical 3D glasses. No "
                  "special hardware or software needed.");
    // The split-screen choice explains the layout currently picked under it.
    const bool splitScreen = widget == m_ui->radio3DSplitScreen;
    if (widget == m_ui->radio3DSideHalf || (splitScreen && m_ui->radio3DSideHalf->isChecked()))
        return tr("Side-by-Side(Half-Width) 3D video consists of two halves on the left and right, with the entire "
                  "frame for the left eye scaled down horizontally to fit the left-half of the frame, and the entire "
                  "frame for the right eye scaled down horizontally to fit the right side of the frame. More "
                  "specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a "
                  "pair of assorted glasses.");
    if (widget == m_ui->radio3DSide || (splitScreen && m_ui->radio3DSide->isChecked()))
        return tr("Side-by-Side 3D video consists of the entire frame on the left and right, with the left eye "
                  "horizontally to fit the left side of the frame, and the right eye horizontally to fit the right "
                  "side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, "
                  "including a 3D PC or 3D TV and a pair of assorted glasses.");
    if (widget == m_ui->radioTopBottomHalf || (splitScreen && m_ui->radioTopBottomHalf->isChecked()))
        return tr("Top and Bottom(Half-Height) 3D video consists of two halves on the top and bottom, with the "
                  "entire frame for the left eye scaled down vertically to fit the top-half of the frame, and the "
                  "entire frame for the right eye scaled down vertically to fit the bottom side of the frame. More "
                  "specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a "
                  "pair of assorted glasses.");
    if (widget == m_ui->radioTopBottom || (splitScreen && m_ui->radioTopBottom->isChecked()))
        return tr("Top and Bottom 3D video consists of the entire frame on the top and bottom, with the left eye "
                  "vertically to fit the top side of the frame, and the right eye vertically to fit the bottom side "
                  "of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a "
                  "3D PC or 3D TV and a pair of assorted glasses.");
    if (widget == m_ui->slider3DDepth || widget == m_ui->spin3DDepth)
        return tr("Adjust 3D Depth to achieve the perfect visual effect and comfort level. The more 3D Depth, the "
                  "stronger space sense but the lower comfort level.");
    if (widget == m_ui->chk3DSwitchLR)
        return tr("Change the viewed frame of left and right eyes to adjust the output effect. Checking this option "
                  "and unchecking, you can get the opposite space sense.");
    return {};
}

void TzProfileSettingDlg::updateHelpNotice(const QString &text)
{
    m_ui->lblNotice->setText(text);
}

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

void TzProfileSettingDlg::accept()
{
    if (isProfileUsable())
        UxDialogBase::accept();
}

void TzProfileSettingDlg::reject()
{
    switch (querySavingModification()) {
    case QDialogButtonBox::Yes:
        accept();
        break;
    case QDialogButtonBox::No:
        UxDialogBase::reject();
        break;
    default:
        break;
    }
}

bool TzProfileSettingDlg::isProfileUsable()
{
    TzProfileItem *item = profileAt(selectedItemIndex());
    if (!item)
        return false;
    if (!m_checkUsableCallback)
        return true;
    TzProfileItem candidate(item, nullptr);
    if (!retriveSettingValue(&candidate, true))
        return false;
    return m_checkUsableCallback(m_checkUsableUserData, &candidate);
}

void TzProfileSettingDlg::onBtnBoxClicked(QAbstractButton *button)
{
    if (m_ui->buttonBox->standardButton(button) == QDialogButtonBox::RestoreDefaults)
        restoreDefaultSettings();
}

void TzProfileSettingDlg::initcmbVideoCodecs(TzProfileItem *item, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbVideoCodecs;
    combo->clear();
    if (item->audioFormat != 0)
        return;
    fillList(combo, item->videoCodecs, ValueKind::Text);
    selectData(combo, output ? engineText(output->outVideoCodec, sizeof output->outVideoCodec)
                             : item->videoCodecName);
}

void TzProfileSettingDlg::initcmbResolutions(TzProfileItem *item, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbResolutions;
    combo->clear();
    if (item->audioFormat != 0)
        return;
    for (const QString &entry : item->resolutions.split(QLatin1Char(','))) {
        if (!entry.isEmpty())
            combo->addItem(entry, entry);
    }
    selectDataOrEdit(combo, output ? sizeText(output->outWidth, output->outHeight)
                                   : sizeText(item->width, item->height));
}

void TzProfileSettingDlg::initcmbOutputAspectRatio(TzProfileItem *item, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbOutputAspectRatio;
    combo->clear();
    if (item->audioFormat != 0)
        return;
    combo->addItem(tr("Auto"), QStringLiteral("0:0"));
    combo->addItem(QStringLiteral("4:3"), QStringLiteral("4:3"));
    combo->addItem(QStringLiteral("16:9"), QStringLiteral("16:9"));
    selectDataOrEdit(combo, output ? ratioText(output->outRatioWidth, output->outRatioHeight)
                                   : ratioText(item->displayRatioWidth, item->displayRatioHeight));
}

void TzProfileSettingDlg::initcmbFrameRates(TzProfileItem *item, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbFrameRates;
    combo->clear();
    if (item->audioFormat != 0)
        return;
    fillList(combo, item->frameRates, ValueKind::Integer, [](const ListEntry &entry, const QVariant &) {
        if (entry.label == QLatin1String("Keep Original"))
            return TzProfileSettingDlg::tr("Keep Original");
        return entry.label;
    });
    selectData(combo, output ? output->outFrameRate : item->frameRate);
}

void TzProfileSettingDlg::initcmbVideoBitrates(TzProfileItem *item, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbVideoBitrates;
    combo->clear();
    if (item->audioFormat != 0)
        return;
    fillList(combo, item->videoBitRates, ValueKind::Integer);
    selectData(combo, output ? output->outVideoBitRate : item->videoBitRate);
}

void TzProfileSettingDlg::initcmbZoomMode(TzProfileItem *item, const CIInput *input, const COOutput *output)
{
    Q_UNUSED(output)
    QComboBox *combo = m_ui->cmbZoomMode;
    if (item->audioFormat != 0) {
        combo->clear();
        return;
    }
    fillZoomModes();
    int position = 0;
    if (m_profileModel && m_profileModel->isUserProfile(item))
        position = combo->findData(m_profileModel->getprofileextdata(item->profileID()));
    if (input)
        position = combo->findData(input->inZoomMode);
    combo->setCurrentIndex(position);
}

void TzProfileSettingDlg::initcmbAudioCodecs(TzProfileItem *item, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbAudioCodecs;
    fillList(combo, item->audioCodecs, ValueKind::Text);
    selectData(combo, output ? engineText(output->outAudioCodec, sizeof output->outAudioCodec)
                             : item->audioCodecName);
}

void TzProfileSettingDlg::initcmbSampleRates(TzProfileItem *item, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbSampleRates;
    fillList(combo, item->sampleRates, ValueKind::Integer);
    selectData(combo, output ? output->outSampleRate : item->sampleRate);
}

void TzProfileSettingDlg::initcmbChannels(TzProfileItem *item, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbChannels;
    fillList(combo, item->channels, ValueKind::Integer, [](const ListEntry &entry, const QVariant &value) {
        switch (value.toInt()) {
        case 1:
            return TzProfileSettingDlg::tr("1 Channel Mono");
        case 2:
            return TzProfileSettingDlg::tr("2 Channels Stereo");
        case 6:
            return TzProfileSettingDlg::tr("5.1 Channels");
        default:
            return entry.label;
        }
    });
    selectData(combo, output ? output->outChannels : item->channel);
}

void TzProfileSettingDlg::initcmbAudioBitrates(TzProfileItem *item, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbAudioBitrates;
    fillList(combo, item->audioBitRates, ValueKind::Integer);
    selectData(combo, output ? output->outAudioBitRate : item->audioBitRate);
}

void TzProfileSettingDlg::restoreDefaultSettings()
{
    TzProfileItem *item = profileAt(m_ui->cmbProfile->currentItemIndex());
    if (!item)
        return;

    if (item->audioFormat == 0) {
        selectData(m_ui->cmbVideoCodecs, item->videoCodecName);
        selectDataOrEdit(m_ui->cmbResolutions, sizeText(item->width, item->height));
        selectDataOrEdit(m_ui->cmbOutputAspectRatio, ratioText(item->displayRatioWidth, item->displayRatioHeight));
        selectData(m_ui->cmbFrameRates, item->frameRate);
        selectData(m_ui->cmbVideoBitrates, item->videoBitRate);
        set3DOutputType(item->output3D, item->depth3D, item->switchLR3D);
    }
    selectData(m_ui->cmbAudioCodecs, item->audioCodecName);
    selectData(m_ui->cmbSampleRates, item->sampleRate);
    selectData(m_ui->cmbChannels, item->channel);
    selectData(m_ui->cmbAudioBitrates, item->audioBitRate);
    m_ui->cmbZoomMode->setCurrentIndex(0);
}

bool TzProfileSettingDlg::CalcPrimeNumber(int &numerator, int &denominator)
{
    if (numerator <= 0 || denominator <= 0)
        return false;
    int a = numerator;
    int b = denominator;
    while (b != 0) {
        const int rest = a % b;
        a = b;
        b = rest;
    }
    numerator /= a;
    denominator /= a;
    return true;
}

bool TzProfileSettingDlg::readResolution(int &width, int &height) const
{
    const QStringList parts = m_ui->cmbResolutions->currentText().split(QLatin1Char('*'));
    if (parts.size() != 2)
        return false;
    bool widthOk = false;
    bool heightOk = false;
    const int w = parts.at(0).toInt(&widthOk);
    const int h = parts.at(1).toInt(&heightOk);
    if (!widthOk || !heightOk || w % 2 != 0 || h % 2 != 0)
        return false;
    if (w < 64 || w > 4096 || h < 64 || h > 2160)
        return false;
    width = w;
    height = h;
    return true;
}

bool TzProfileSettingDlg::readAspectRatio(int &numerator, int &denominator)
{
    const QString text = m_ui->cmbOutputAspectRatio->currentText();
    if (text == tr("Auto")) {
        numerator = 0;
        denominator = 0;
        return true;
    }

    const QStringList parts = text.split(QLatin1Char(':'));
    const QLatin1String ratio133("1.33");
    const QLatin1String ratio177("1.77");
    int n = 0;
    int d = 0;
    if (parts.size() == 1) {
        if (parts.at(0) == ratio133) {
            n = 4;
            d = 3;
        } else if (parts.at(0) == ratio177) {
            n = 16;
            d = 9;
        } else {
            n = hundredths(parts.at(0));
            d = 100;
            CalcPrimeNumber(n, d);
        }
    } else if (parts.size() == 2) {
        if (parts.at(0) == ratio133 && parts.at(1) == QLatin1String("1")) {
            n = 4;
            d = 3;
        } else if (parts.at(0) == ratio177 && parts.at(1) == QLatin1String("1")) {
            n = 16;
            d = 9;
        } else {
            n = hundredths(parts.at(0));
            d = hundredths(parts.at(1));
            CalcPrimeNumber(n, d);
        }
    }
    if (n <= 0 || d <= 0)
        return false;
    numerator = n;
    denominator = d;
    return true;
}

bool TzProfileSettingDlg::acceptsMultiChannel(const QString &codec) const
{
    for (const QString &entry : m_multiChannelCodecs) {
        if (entry.section(QLatin1Char('$'), 0, 0) == codec)
            return true;
    }
    return false;
}

bool TzProfileSettingDlg::isAudioParameterValid(const QString &codec, int sampleRate, int channels, int bitRate,
                                                QString &message)
{
    if (codec == QLatin1String("libfaac")) {
        const RateLimit *limit = findLimit(LibfaacLimits, sampleRate);
        // Without a channel count there is no per-channel share to limit.
        if (limit && channels > 0 && bitRate / channels > limit->maximumKbps * 1000) {
            message = tr("Audio Bitrate is larger than %1 kbps.").arg(limit->maximumKbps * channels);
            return false;
        }
        return true;
    }

    if (codec == QLatin1String("ac3")) {
        const RateLimit *limit = findLimit(Ac3Limits, sampleRate);
        if (!limit)
            return true;
        if (bitRate > limit->maximumKbps * 1000) {
            message = tr("Audio Bitrate is larger than %1 kbps.").arg(limit->maximumKbps);
            return false;
        }
        if (bitRate < limit->minimumKbps * 1000) {
            message = tr("Audio Bitrate is smaller than %1 kbps.").arg(limit->minimumKbps);
            return false;
        }
        return true;
    }

    if (codec == QLatin1String("mp2")) {
        int step = 0;
        int minimum = 0;
        int maximum = 0;
        if (sampleRate == 16000 || sampleRate == 22050) {
            step = bitRate >= 64000 ? 16000 : 8000;
            minimum = 8;
            maximum = 160;
        } else if (sampleRate == 32000 || sampleRate == 44100 || sampleRate == 48000) {
            step = 16000;
            minimum = 32;
            maximum = 384;
        } else {
            return true;
        }
        if (bitRate % step != 0) {
            message = tr("Audio Bitrate must be multiples of 16.");
            return false;
        }
        if (bitRate > maximum * 1000) {
            message = tr("Audio Bitrate is larger than %1 kbps.").arg(maximum);
            return false;
        }
        if (bitRate < minimum * 1000) {
            message = tr("Audio Bitrate is smaller than %1 kbps.").arg(minimum);
            return false;
        }
        return true;
    }

    return true;
}

void TzProfileSettingDlg::onCmbAudioCodecsChanged(int index)
{
    const QString codec = m_ui->cmbAudioCodecs->itemData(index).toString();
    const int position = m_ui->cmbChannels->currentIndex();
    const int channels = m_ui->cmbChannels->itemData(position).toInt();
    if (channels == 6 && !acceptsMultiChannel(codec))
        m_ui->cmbChannels->setCurrentIndex(position > 0 ? position - 1 : position + 1);
    else if (channels == 1 && codec == QLatin1String("wmapro_dmo"))
        m_ui->cmbChannels->setCurrentIndex(position + 1);
}

void TzProfileSettingDlg::onCmbChannelsChanged(int index)
{
    const QString codec = m_ui->cmbAudioCodecs->currentData().toString();
    const int channels = m_ui->cmbChannels->itemData(index).toInt();
    const bool noMultiChannel = channels == 6 && !acceptsMultiChannel(codec);
    const bool noMono = !noMultiChannel && channels == 1 && codec == QLatin1String("wmapro_dmo");
    if (!noMultiChannel && !noMono)
        return;
    UxMessageBox::warning(this, windowTitle(), tr("The Channels you selected does not support the Audio Encoder."),
                          QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Cancel);
    if (noMultiChannel)
        m_ui->cmbChannels->setCurrentIndex(index >= 1 ? index - 1 : index + 1);
    else
        m_ui->cmbChannels->setCurrentIndex(index + 1);
}

void TzProfileSettingDlg::init3DSettingsData(TzProfileItem *item, const CIInput *input, const COOutput *output)
{
    Q_UNUSED(output)
    int outputType = 0;
    int depth = 0;
    bool switchLR = false;
    if (input) {
        if ((input->GetInputControl() & InputHas3DSettings) && input->in3DOutput != 0) {
            outputType = input->in3DOutput;
            depth = input->in3DDepth;
            switchLR = input->in3DSwitchLR != 0;
        }
    } else if (item && item->output3D != 0) {
        outputType = item->output3D;
        depth = item->depth3D;
        switchLR = item->switchLR3D;
    }
    set3DOutputType(outputType, depth, switchLR);
}

void TzProfileSettingDlg::set3DOutputType(int outputType, int depth, bool switchLR)
{
    QComboBox *anaglyph = m_ui->cmb3DAnaglyph;
    m_ui->chk3DEnable->setChecked(outputType > 0);
    if (outputType > 0) {
        if (outputType >= AnaglyphFirst && outputType <= AnaglyphLast) {
            m_ui->radio3DAnaglyph->setChecked(true);
            anaglyph->setCurrentIndex(anaglyph->findData(outputType));
            m_ui->radio3DSideHalf->setChecked(true);
        } else if (outputType >= 1 && outputType <= 4) {
            m_ui->radio3DSplitScreen->setChecked(true);
            QRadioButton *const layouts[] = {m_ui->radio3DSide, m_ui->radio3DSideHalf, m_ui->radioTopBottom,
                                             m_ui->radioTopBottomHalf};
            layouts[outputType - 1]->setChecked(true);
            anaglyph->setCurrentIndex(anaglyph->findData(AnaglyphFullColor));
        }
        m_ui->slider3DDepth->setValue(depth);
        m_ui->spin3DDepth->setValue(depth);
        m_ui->chk3DSwitchLR->setChecked(switchLR);
        return;
    }
    anaglyph->setCurrentIndex(anaglyph->findData(AnaglyphFullColor));
    m_ui->radio3DSplitScreen->setChecked(true);
    m_ui->radio3DSideHalf->setChecked(true);
    m_ui->slider3DDepth->setValue(DefaultDepth);
    m_ui->spin3DDepth->setValue(DefaultDepth);
    m_ui->chk3DSwitchLR->setChecked(false);
}

int TzProfileSettingDlg::get3DOutputType(int &depth, bool &switchLR, bool ignoreEnable)
{
    if (!ignoreEnable && !m_ui->chk3DEnable->isChecked()) {
        depth = 0;
        switchLR = false;
        return 0;
    }
    int outputType = 0;
    if (m_ui->radio3DAnaglyph->isChecked()) {
        outputType = m_ui->cmb3DAnaglyph->currentData().toInt();
    } else if (m_ui->radio3DSplitScreen->isChecked()) {
        if (m_ui->radio3DSide->isChecked())
            outputType = 1;
        else if (m_ui->radio3DSideHalf->isChecked())
            outputType = 2;
        else if (m_ui->radioTopBottom->isChecked())
            outputType = 3;
        else if (m_ui->radioTopBottomHalf->isChecked())
            outputType = 4;
    }
    depth = m_ui->spin3DDepth->value();
    switchLR = m_ui->chk3DSwitchLR->isChecked();
    return outputType;
}

void TzProfileSettingDlg::update3DControlsState()
{
    const bool enabled = m_ui->chk3DEnable->isChecked();
    m_ui->radio3DAnaglyph->setEnabled(enabled);
    m_ui->radio3DSplitScreen->setEnabled(enabled);
    m_ui->chk3DSwitchLR->setEnabled(enabled);
    m_ui->cmb3DAnaglyph->setEnabled(enabled && m_ui->radio3DAnaglyph->isChecked());
    const bool split = enabled && m_ui->radio3DSplitScreen->isChecked();
    for (QRadioButton *radio : {m_ui->radio3DSideHalf, m_ui->radio3DSide, m_ui->radioTopBottomHalf,
                                m_ui->radioTopBottom}) {
        radio->setEnabled(split);
    }
    const bool depth = enabled && (!m_input || m_input->inTypeCode != InputTypeFixedDepth);
    m_ui->slider3DDepth->setEnabled(depth);
    m_ui->spin3DDepth->setEnabled(depth);
}

void TzProfileSettingDlg::on3DEnableStateChanged(int state)
{
    Q_UNUSED(state)
    update3DControlsState();
    on3DSettingChanged();
}

void TzProfileSettingDlg::on3DOutputTypeChanged()
{
    update3DControlsState();
    on3DSettingChanged();
}

QString TzProfileSettingDlg::previewImageFor(int outputType) const
{
    switch (outputType) {
    case 1:
        return m_image3D_SBS_LR;
    case 3:
        return m_image3D_SBS_TB;
    case 4:
        return m_image3D_SBS_TB_HALF;
    case 10:
        return m_image3D_ANAGLYPH_RC_GRAY;
    case 11:
        return m_image3D_ANAGLYPH_RC_HALF;
    case 12:
        return m_image3D_ANAGLYPH_RC_COLOR;
    case 13:
        return m_image3D_ANAGLYPH_RC_DUBOIS;
    case 14:
        return m_image3D_ANAGLYPH_GM_GRAY;
    case 15:
        return m_image3D_ANAGLYPH_GM_HALF;
    case 16:
        return m_image3D_ANAGLYPH_GM_COLOR;
    case 17:
        return m_image3D_ANAGLYPH_YB_GRAY;
    case 18:
        return m_image3D_ANAGLYPH_YB_HALF;
    case 19:
        return m_image3D_ANAGLYPH_YB_COLOR;
    default:
        return m_image3D_SBS_LR_HALF;
    }
}

void TzProfileSettingDlg::on3DSettingChanged()
{
    int depth = 0;
    bool switchLR = false;
    const QString path = previewImageFor(get3DOutputType(depth, switchLR, true));
    QPixmap picture;
    if (!path.isEmpty())
        picture.load(path);
    QLabel *preview = m_ui->label3DPreview;
    if (!picture.isNull())
        picture = picture.scaled(preview->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    preview->setPixmap(picture);
}

bool TzProfileSettingDlg::retriveSettingValue(TzProfileItem *item, bool showMessage)
{
    if (!item)
        return false;

    const bool video = item->audioFormat == 0;
    int width = 0;
    int height = 0;
    int ratioWidth = 0;
    int ratioHeight = 0;
    QString videoCodec;
    int frameRate = 0;
    int videoBitRate = 0;
    int outputType = 0;
    int depth = 0;
    bool switchLR = false;
    if (video) {
        if (!readResolution(width, height)) {
            if (showMessage)
                showInformation(tr("Please input valid resolution. Both width and height must be multiples of 2, "
                                   "and range from 64*64 to 4096*2160."));
            return false;
        }
        if (!readAspectRatio(ratioWidth, ratioHeight)) {
            if (showMessage)
                showInformation(tr("Please input valid output aspect ratio. Valid input like \"16:9\", \"1.77:1\" "
                                   "or \"1.77\"."));
            return false;
        }
        videoCodec = m_ui->cmbVideoCodecs->currentData().toString();
        frameRate = m_ui->cmbFrameRates->currentData().toInt();
        videoBitRate = m_ui->cmbVideoBitrates->currentData().toInt();
        outputType = get3DOutputType(depth, switchLR, false);
    }

    const QString audioCodec = m_ui->cmbAudioCodecs->currentData().toString();
    const int sampleRate = m_ui->cmbSampleRates->currentData().toInt();
    const int channels = m_ui->cmbChannels->currentData().toInt();
    const int audioBitRate = m_ui->cmbAudioBitrates->currentData().toInt();
    QString message;
    if (!isAudioParameterValid(audioCodec, sampleRate, channels, audioBitRate, message)) {
        showInformation(message);
        return false;
    }

    if (video) {
        item->videoCodecName = videoCodec;
        item->width = width;
        item->height = height;
        item->frameRate = frameRate;
        item->videoBitRate = videoBitRate;
        item->displayRatioWidth = ratioWidth;
        item->displayRatioHeight = ratioHeight;
        item->output3D = outputType;
        item->depth3D = depth;
        item->switchLR3D = switchLR;
    }
    item->audioCodecName = audioCodec;
    item->sampleRate = sampleRate;
    item->channel = channels;
    item->audioBitRate = audioBitRate;
    return true;
}

void TzProfileSettingDlg::showInformation(const QString &text)
{
    UxMessageBox::information(this, windowTitle(), text, QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Cancel);
}

bool TzProfileSettingDlg::getUserSettings(TzProfileItem *item)
{
    if (!item)
        return false;
    TzProfileItem *current = profileAt(m_ui->cmbProfile->currentItemIndex());
    if (!current)
        return false;
    item->copy(current);
    return retriveSettingValue(item, false);
}

int TzProfileSettingDlg::getzoomSetting() const
{
    return m_ui->cmbZoomMode->currentData().toInt();
}

bool TzProfileSettingDlg::isModified()
{
    const QModelIndex current = m_ui->cmbProfile->currentItemIndex();
    TzProfileItem *item = profileAt(current);
    if (!item)
        return false;
    TzProfileItem chosen(item, nullptr);
    retriveSettingValue(&chosen, false);

    if (!m_input || !m_output)
        return false;
    if (current != m_initIndex)
        return true;
    if (m_zoomSettingEnabled && m_ui->cmbZoomMode->isEnabled() && getzoomSetting() != m_input->inZoomMode)
        return true;

    const COOutput &out = *m_output;
    if (engineAscii(out.outVideoCodec, sizeof out.outVideoCodec) != chosen.videoCodecName
        || out.outWidth != chosen.width || out.outHeight != chosen.height || out.outFrameRate != chosen.frameRate
        || out.outVideoBitRate != chosen.videoBitRate || out.outRatioWidth != chosen.displayRatioWidth
        || out.outRatioHeight != chosen.displayRatioHeight
        || engineAscii(out.outAudioCodec, sizeof out.outAudioCodec) != chosen.audioCodecName
        || out.outSampleRate != chosen.sampleRate || out.outAudioBitRate != chosen.audioBitRate
        || out.outChannels != chosen.channel) {
        return true;
    }

    if (m_input->GetInputControl() & InputHas3DSettings) {
        if (!show3DSettings())
            return false;
        if (m_input->in3DOutput != chosen.output3D || m_input->in3DSwitchLR != (chosen.switchLR3D ? 1 : 0))
            return true;
        if (!m_ui->slider3DDepth->isEnabled())
            return false;
        return m_input->in3DDepth != chosen.depth3D;
    }
    return chosen.output3D != 0;
}

void TzProfileSettingDlg::onBtnProfileSaveAsClicked()
{
    TzProfileItem *source = profileAt(m_ui->cmbProfile->currentItemIndex());
    TzProfileUserGroup *userGroup = m_profileModel ? m_profileModel->groupUserDefined() : nullptr;
    // Without a user-defined group a new profile could never be shown or removed.
    if (!source || !userGroup)
        return;

    QString name;
    for (;;) {
        UxInputDialog prompt(this);
        prompt.setWindowTitle(tr("Save As..."));
        prompt.setLabelText(tr("Please input the new profile's name:"));
        prompt.setTextValue(source->name());
        prompt.setMaxInputLength(255);
        if (prompt.exec() != QDialog::Accepted)
            return;
        name = prompt.textValue();

        TzProfileAllGroup *all = m_profileModel->groupAll();
        if (!all || !all->findProfileByName(name))
            break;
        const QMessageBox::StandardButton answer = UxMessageBox::warning(
            this, tr("Save As..."), tr("The name you specified already exists, please input another one."),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
    }

    // The settings are read into a free copy first, so a refused read leaves
    // nothing behind in the model.
    TzProfileItem candidate(source, nullptr);
    if (!retriveSettingValue(&candidate, true))
        return;

    auto *item = new TzProfileItem(&candidate, m_profileModel);
    item->setProfileID(userGroup->nextProfileID());
    item->setNativeName(name);
    item->setModel(m_profileModel);
    const QModelIndex index = m_profileModel->addUserProfile(item);
    // Every id the model can show is taken: nothing was added.
    if (m_profileModel->cachedItemIndex(item) < 0) {
        delete item;
        UxMessageBox::warning(this, tr("Save As..."), tr("There is no room for another user defined profile."),
                              QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    m_profileModel->addprofileextdata(item->profileID(), getzoomSetting());
    if (!index.isValid())
        return;
    m_ui->cmbProfile->setCurrentItemIndex(index);
    m_profileModel->addRecentUsedProfile(index);
}

void TzProfileSettingDlg::onBtnProfileDeleteClicked()
{
    TzProfileItem *item = profileAt(m_ui->cmbProfile->currentItemIndex());
    TzProfileUserGroup *userGroup = m_profileModel ? m_profileModel->groupUserDefined() : nullptr;
    if (!item || !userGroup || userGroup->itemIndex(item) == -1)
        return;

    const QMessageBox::StandardButton answer = UxMessageBox::warning(
        this, tr("Delete"), tr("Delete user defined profile \"%1\", are you sure?").arg(item->name()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Cancel);
    if (answer != QMessageBox::Yes)
        return;

    // Only one removal waits at a time; an earlier one is carried out now
    // rather than forgotten.
    if (m_itemToRemove && m_itemToRemove != item)
        removeUserProfile();
    m_itemToRemove = item;

    const int count = userGroup->itemCount();
    const int row = userGroup->itemIndex(item);
    const QModelIndex groupIndex = m_profileModel->groupModelIndex(userGroup);
    QModelIndex next;
    if (count >= 2) {
        next = m_profileModel->index(row < count - 1 ? row + 1 : row - 1, 0, groupIndex);
    } else {
        const QModelIndex defaultIndex = m_profileModel->defaultIndex();
        TzProfileItem *defaultItem = profileAt(defaultIndex);
        if (defaultItem && !m_profileModel->isUserProfile(defaultItem)) {
            next = defaultIndex;
        } else {
            UxProductInfo *product = UxProductInfo::instance();
            const int groupID = product->extendParam(QStringLiteral("profile_group_id"), QString()).toInt();
            const int profileID = product->extendParam(QStringLiteral("profile_item_id"), QString()).toInt();
            TzProfileGroup *group = m_profileModel->groupByID(groupID);
            TzProfileItem *fallback = m_profileModel->profileByID(profileID);
            if (group && fallback && fallback != item)
                next = m_profileModel->index(group->itemIndex(fallback), 0, m_profileModel->groupModelIndex(group));
        }
    }

    m_profileModel->setDefaultIndex(next);
    m_ui->cmbProfile->setCurrentItemIndex(next);
    QTimer::singleShot(1, this, &TzProfileSettingDlg::removeUserProfile);
}

void TzProfileSettingDlg::removeUserProfile()
{
    if (!m_itemToRemove || !m_profileModel)
        return;
    TzProfileItem *item = m_itemToRemove;
    m_itemToRemove = nullptr;
    const int profileID = item->profileID();
    m_profileModel->removeUserProfile(item);
    m_profileModel->removeprofileextdata(profileID);
    // Rows below the removed profile moved up, in its group and in the list of
    // all profiles.
    followModelChanges();
}

QModelIndex TzProfileSettingDlg::rederivedIndex(const QModelIndex &index) const
{
    const QModelIndex fresh = TzProfileIDs::rederivedIndex(m_profileModel, index);
    return fresh.isValid() ? fresh : index;
}

// A model index is only a row and an id; after a reset or a removal the row
// may name another profile. Both indexes are rebuilt from their group and
// profile ids, so they go on naming the profile they named.
void TzProfileSettingDlg::followModelChanges()
{
    m_initIndex = rederivedIndex(m_initIndex);
    const QModelIndex current = m_ui->cmbProfile->currentItemIndex();
    const QModelIndex fresh = rederivedIndex(current);
    if (fresh == current)
        return;
    // Same profile, new row: nothing to reload, and the user's edits stay.
    const QSignalBlocker blocker(m_ui->cmbProfile);
    m_ui->cmbProfile->setCurrentItemIndex(fresh);
}

QString TzProfileSettingDlg::image3D_SBS_LR() const
{
    return m_image3D_SBS_LR;
}

void TzProfileSettingDlg::setImage3D_SBS_LR(const QString &path)
{
    m_image3D_SBS_LR = path;
}

QString TzProfileSettingDlg::image3D_SBS_LR_HALF() const
{
    return m_image3D_SBS_LR_HALF;
}

void TzProfileSettingDlg::setImage3D_SBS_LR_HALF(const QString &path)
{
    m_image3D_SBS_LR_HALF = path;
}

QString TzProfileSettingDlg::image3D_SBS_TB() const
{
    return m_image3D_SBS_TB;
}

void TzProfileSettingDlg::setImage3D_SBS_TB(const QString &path)
{
    m_image3D_SBS_TB = path;
}

QString TzProfileSettingDlg::image3D_SBS_TB_HALF() const
{
    return m_image3D_SBS_TB_HALF;
}

void TzProfileSettingDlg::setImage3D_SBS_TB_HALF(const QString &path)
{
    m_image3D_SBS_TB_HALF = path;
}

QString TzProfileSettingDlg::image3D_ANAGLYPH_RC_GRAY() const
{
    return m_image3D_ANAGLYPH_RC_GRAY;
}

void TzProfileSettingDlg::setImage3D_ANAGLYPH_RC_GRAY(const QString &path)
{
    m_image3D_ANAGLYPH_RC_GRAY = path;
}

QString TzProfileSettingDlg::image3D_ANAGLYPH_RC_HALF() const
{
    return m_image3D_ANAGLYPH_RC_HALF;
}

void TzProfileSettingDlg::setImage3D_ANAGLYPH_RC_HALF(const QString &path)
{
    m_image3D_ANAGLYPH_RC_HALF = path;
}

QString TzProfileSettingDlg::image3D_ANAGLYPH_RC_COLOR() const
{
    return m_image3D_ANAGLYPH_RC_COLOR;
}

void TzProfileSettingDlg::setImage3D_ANAGLYPH_RC_COLOR(const QString &path)
{
    m_image3D_ANAGLYPH_RC_COLOR = path;
}

QString TzProfileSettingDlg::image3D_ANAGLYPH_RC_DUBOIS() const
{
    return m_image3D_ANAGLYPH_RC_DUBOIS;
}

void TzProfileSettingDlg::setImage3D_ANAGLYPH_RC_DUBOIS(const QString &path)
{
    m_image3D_ANAGLYPH_RC_DUBOIS = path;
}

QString TzProfileSettingDlg::image3D_ANAGLYPH_GM_GRAY() const
{
    return m_image3D_ANAGLYPH_GM_GRAY;
}

void TzProfileSettingDlg::setImage3D_ANAGLYPH_GM_GRAY(const QString &path)
{
    m_image3D_ANAGLYPH_GM_GRAY = path;
}

QString TzProfileSettingDlg::image3D_ANAGLYPH_GM_HALF() const
{
    return m_image3D_ANAGLYPH_GM_HALF;
}

void TzProfileSettingDlg::setImage3D_ANAGLYPH_GM_HALF(const QString &path)
{
    m_image3D_ANAGLYPH_GM_HALF = path;
}

QString TzProfileSettingDlg::image3D_ANAGLYPH_GM_COLOR() const
{
    return m_image3D_ANAGLYPH_GM_COLOR;
}

void TzProfileSettingDlg::setImage3D_ANAGLYPH_GM_COLOR(const QString &path)
{
    m_image3D_ANAGLYPH_GM_COLOR = path;
}

QString TzProfileSettingDlg::image3D_ANAGLYPH_YB_GRAY() const
{
    return m_image3D_ANAGLYPH_YB_GRAY;
}

void TzProfileSettingDlg::setImage3D_ANAGLYPH_YB_GRAY(const QString &path)
{
    m_image3D_ANAGLYPH_YB_GRAY = path;
}

QString TzProfileSettingDlg::image3D_ANAGLYPH_YB_HALF() const
{
    return m_image3D_ANAGLYPH_YB_HALF;
}

void TzProfileSettingDlg::setImage3D_ANAGLYPH_YB_HALF(const QString &path)
{
    m_image3D_ANAGLYPH_YB_HALF = path;
}

QString TzProfileSettingDlg::image3D_ANAGLYPH_YB_COLOR() const
{
    return m_image3D_ANAGLYPH_YB_COLOR;
}

void TzProfileSettingDlg::setImage3D_ANAGLYPH_YB_COLOR(const QString &path)
{
    m_image3D_ANAGLYPH_YB_COLOR = path;
}
