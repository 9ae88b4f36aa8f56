// The ten video and audio option lists: filling them from a profile or the
// running task, Restore Defaults, and the two editable text forms.
#include "tzprofilesettingdlg.h"
#include "tzprofilesettingdlg_p.h"
#include "ui_tzprofilesettingdlg.h"

#include "ciinput.h"
#include "cooutput.h"
#include "tzprofilechoice.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"
#include "tztaskrecords_p.h"

#include <QComboBox>

#include <climits>
#include <cmath>

namespace {

// The code is what gets stored as item data, and it differs from the row: "Full" is row 3 but has
// code 0. Selecting by code therefore has to go through findData.
struct ZoomMode
{
    const char *label;
    int code;
};

// The order is the display order, and row 0 serves as the default both when the list is filled and
// on Restore Defaults, so moving "Letterbox" would change that default. The context given to the
// macro must match the class whose tr() looks the labels up later.
const ZoomMode ZoomModes[] = {
    {QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Letterbox"), 1},
    {QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Medium"), 5},
    {QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Pan & Scan"), 4},
    {QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Full"), 0},
};

// Decides the type of the item data, so that findData later compares an integer with an integer
// and a text with a text.
enum class ValueKind { Text, Integer };

// Text that is not a number becomes 0 as an integer, and so does an empty text.
QVariant itemValue(const QString &value, ValueKind kind)
{
    if (kind == ValueKind::Integer)
        return value.toInt();
    return value;
}

// Refills a combo from a choice list, one item per entry with its value as
// item data; relabel may replace the stored label.
void fillList(QComboBox *combo, const QString &list, ValueKind kind,
              QString (*relabel)(const TzProfileChoice &choice, const QVariant &value) = nullptr)
{
    combo->clear();
    for (const TzProfileChoice &choice : TzProfileChoice::fromList(list)) {
        const QVariant value = itemValue(choice.value, kind);
        combo->addItem(relabel ? relabel(choice, value) : choice.label, value);
    }
}

// If nothing matches, findData returns -1 and the combo ends up with no selection. If several
// entries share a value, the first one is selected.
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

// Has to produce the same form as the entries of the resolution list, for example "1280*720", or
// findData would not recognise a listed size. readResolution splits at the same star.
QString sizeText(int width, int height)
{
    return QStringLiteral("%1*%2").arg(width).arg(height);
}

// A ratio of 0 and 0 becomes "0:0", the data of the "Auto" entry, so an unset ratio selects that
// entry.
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

} // namespace

QString TzProfileSettings::engineAscii(const char *text, std::size_t size)
{
    return QString::fromLatin1(text, TzTaskRecords::textLength(text, size));
}

// Clearing drops the selection, so the caller has to choose the row afterwards.
void TzProfileSettingDlg::fillZoomModes()
{
    QComboBox *combo = m_ui->cmbZoomMode;
    combo->clear();
    for (const ZoomMode &mode : ZoomModes)
        combo->addItem(tr(mode.label), mode.code);
}

void TzProfileSettingDlg::initcmbVideoCodecs(TzProfileItem *item, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbVideoCodecs;
    combo->clear();
    // Returning only after the clear keeps the entries of a previously shown profile from
    // remaining.
    if (item->audioFormat != 0)
        return;
    fillList(combo, item->videoCodecs, ValueKind::Text);
    selectData(combo, output ? TzTaskRecords::text(output->outVideoCodec, sizeof output->outVideoCodec)
                             : item->videoCodecName);
}

void TzProfileSettingDlg::initcmbResolutions(TzProfileItem *item, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbResolutions;
    combo->clear();
    if (item->audioFormat != 0)
        return;
    // Each size serves as both label and data, and empty pieces are dropped: "1280*720,,640*480"
    // gives two entries. A size outside the list is shown as edit text by the call below.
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
    // Only the label is translated. The integer stays as item data, so selecting and reading back
    // do not depend on the language.
    fillList(combo, item->frameRates, ValueKind::Integer, [](const TzProfileChoice &entry, const QVariant &) {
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
    // Later sources override earlier ones: first row 0, then the code stored for a user profile,
    // then the task's own mode. A code of 5 is found at row 1, and an unknown code gives -1 and so
    // no selection.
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
    selectData(combo, output ? TzTaskRecords::text(output->outAudioCodec, sizeof output->outAudioCodec)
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
    // The three known counts are labelled from their value, so the label stored in the profile
    // shows only for other counts.
    fillList(combo, item->channels, ValueKind::Integer, [](const TzProfileChoice &entry, const QVariant &value) {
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
    // The defaults come from the profile now chosen in the profile box, including the one the user
    // may have just switched to.
    TzProfileItem *item = profileAt(m_ui->cmbProfile->currentItemIndex());
    if (!item)
        return;

    // The video combos are empty for a profile with another audioFormat, so there is nothing in
    // them to select.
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
    // Zoom goes back to the first row even for a user profile with a stored zoom code. On an empty
    // combo this selects nothing.
    m_ui->cmbZoomMode->setCurrentIndex(0);
}

bool TzProfileSettingDlg::CalcPrimeNumber(int &numerator, int &denominator)
{
    if (numerator <= 0 || denominator <= 0)
        return false;
    int a = numerator;
    int b = denominator;
    // Euclid's algorithm leaves the greatest common divisor in a. For 185 and 100 the remainders
    // are 85, 15, 10, 5 and 0, so a is 5 and the ratio becomes 37:20.
    while (b != 0) {
        const int rest = a % b;
        a = b;
        b = rest;
    }
    // Both terms were positive, so a is at least 1 and the divisions are exact.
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
    // Both sides must be even, so "1921*1080" is refused although it lies within the limits below.
    if (!widthOk || !heightOk || w % 2 != 0 || h % 2 != 0)
        return false;
    // The limits are inclusive: 64*64 and 4096*2160 are both accepted.
    if (w < 64 || w > 4096 || h < 64 || h > 2160)
        return false;
    // Assigned only after every test, so a failed read leaves the caller's values as they were.
    width = w;
    height = h;
    return true;
}

bool TzProfileSettingDlg::readAspectRatio(int &numerator, int &denominator)
{
    const QString text = m_ui->cmbOutputAspectRatio->currentText();
    // Compared in the current language, so the text must be the one initcmbOutputAspectRatio put
    // into the list. A typed "0:0" does not count as Auto; its terms become 0 and it is refused at
    // the end.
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
        // The usual short forms stand for the exact ratios. Without this case 1.33 would become
        // 133:100 instead of 4:3, and 1.77 would become 177:100 instead of 16:9.
        if (parts.at(0) == ratio133) {
            n = 4;
            d = 3;
        } else if (parts.at(0) == ratio177) {
            n = 16;
            d = 9;
        } else {
            n = hundredths(parts.at(0));
            d = 100;
            // The result can be ignored because a term of 0 is left unchanged and caught by the
            // final test.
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
            // Both terms are scaled by 100, which cancels out in the reduction: "2.35:1" becomes
            // 235 and 100, then 47:20, and "16:9" becomes 1600 and 900, then 16:9 again.
            n = hundredths(parts.at(0));
            d = hundredths(parts.at(1));
            CalcPrimeNumber(n, d);
        }
    }
    // Text with more than one colon also ends here, since n and d are still 0.
    if (n <= 0 || d <= 0)
        return false;
    numerator = n;
    denominator = d;
    return true;
}

