// The audio rules: which channel counts an encoder takes, and the bitrate
// limits of the encoders that have them.
#include "tzprofilesettingdlg.h"
#include "tzprofilesettingdlg_p.h"
#include "ui_tzprofilesettingdlg.h"

#include "tzprofilechoice.h"
#include "uxmessagebox.h"

#include <QComboBox>

namespace {

// One row per sample rate, matched exactly. Limits are in kbps and are multiplied by 1000 before
// they are compared with a bitrate in bits per second.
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

// These limits hold for the whole stream whatever the channel count, so they are not multiplied by
// the channels as the "libfaac" ones are.
constexpr RateLimit Ac3Limits[] = {
    {16000, 16, 320}, {22050, 16, 320}, {32000, 32, 640}, {44100, 32, 640}, {48000, 32, 640},
};

// Taking the array by reference keeps its length, so a row added to a table is searched without
// further changes. A rate that is not listed gives null, which the callers treat as having no
// limit.
template<std::size_t N>
const RateLimit *findLimit(const RateLimit (&table)[N], int sampleRate)
{
    for (const RateLimit &limit : table) {
        if (limit.sampleRate == sampleRate)
            return &limit;
    }
    return nullptr;
}

} // namespace

// The same codec may stand here under several labels, such as pcm_s16be for AIFF and AU. The
// lookup ignores the label, so one entry is enough to let the codec through.
QStringList TzProfileSettings::multiChannelCodecs()
{
    return {
        QStringLiteral("libfaac$AAC"),          QStringLiteral("pcm_s16le$PCM s16le"),
        QStringLiteral("pcm_s16be$AIFF"),       QStringLiteral("pcm_s16be$AU"),
        QStringLiteral("pcm_s16le$WAV"),        QStringLiteral("ac3$AC3"),
        QStringLiteral("wmapro_dmo$WMA9"),      QStringLiteral("flac$FLAC"),
        QStringLiteral("pcm_s24be$AIFF 24bit"), QStringLiteral("pcm_s24le$WAV 24bit"),
        QStringLiteral("alac$ALAC"),
    };
}

// The comparison is exact and case-sensitive, and with an empty list every codec is refused.
bool TzProfileSettingDlg::acceptsMultiChannel(const QString &codec) const
{
    for (const QString &entry : m_multiChannelCodecs) {
        if (TzProfileChoice::fromEntry(entry).value == codec)
            return true;
    }
    return false;
}

bool TzProfileSettingDlg::isAudioParameterValid(const QString &codec, int sampleRate, int channels, int bitRate,
                                                QString &message)
{
    if (codec == QLatin1String("libfaac")) {
        // At 48000 Hz with 2 channels, 576000 / 2 is 288000 and just passes, while 640000 / 2 is
        // 320000 and fails. The message then names the total for all channels, 288 * 2 = 576 kbps.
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
        // Both bounds are inclusive: at 48000 Hz exactly 640000 and exactly 32000 are accepted.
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
            // At the two low rates the grid gets coarser from 64000 upwards: 56000 is a multiple
            // of 8000 and passes, but 72000 leaves 8000 when divided by 16000 and is refused.
            step = bitRate >= 64000 ? 16000 : 8000;
            minimum = 8;
            maximum = 160;
        } else if (sampleRate == 32000 || sampleRate == 44100 || sampleRate == 48000) {
            step = 16000;
            minimum = 32;
            maximum = 384;
        } else {
            // Leaving here also keeps step from being 0 in the modulo below.
            return true;
        }
        // The grid is tested before the range. A bitrate of 0 is a multiple of any step and is
        // therefore caught by the minimum, and 400000 at 48000 Hz passes the grid but exceeds 384
        // kbps.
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
    // Moves to the neighbouring entry, preferably the one before. In a list of 1, 2 and 6
    // channels, position 2 becomes position 1, which is stereo.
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
    // The box is modal and comes before the correction, so the refused entry is still visible
    // while the user reads the warning.
    UxMessageBox::warning(this, windowTitle(), tr("The Channels you selected does not support the Audio Encoder."),
                          QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Cancel);
    // Changing the index can bring the combo's signal back to this slot. With channels 1, 2, 6 and
    // "mp2", index 2 becomes 1, and a second run for 2 channels ends at the early return.
    if (noMultiChannel)
        m_ui->cmbChannels->setCurrentIndex(index >= 1 ? index - 1 : index + 1);
    else
        m_ui->cmbChannels->setCurrentIndex(index + 1);
}

