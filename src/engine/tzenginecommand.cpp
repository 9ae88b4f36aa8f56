/*
 * Turns a profile, or a task's record laid over it, into the argument list of one ffmpeg run.
 * settingsOf() gathers the settings first, and the rest works from that copy. build() checks them,
 * then appends the input, the stream maps, the video filters and rate control, the audio options,
 * the muxer options, the profile's extra parameters and last the output. The list reaches the
 * caller only when every step succeeds; otherwise errorString holds the reason. The small public
 * queries use the same helpers as build(), so they share its reading of aspect, frame rate and
 * bitrate.
 */
#include "tzenginecommand.h"

#include "ciinput.h"
#include "cooutput.h"
#include "tzengineextraparam_p.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"
#include "tztaskrecords_p.h"

#include <QFileInfo>
#include <QHash>

#include <climits>
#include <cstring>
#include <numeric>

namespace {

// The settings a command is made of, from the profile or the task.
struct Settings {
    // Zero in a number means "not chosen": its option or filter is then left out.
    QString videoCodec;
    int width = 0;
    int height = 0;
    int frameRate = 0;
    int videoBitRate = 0;
    int ratioWidth = 0;
    int ratioHeight = 0;
    QString audioCodec;
    int sampleRate = 0;
    int channels = 0;
    int audioBitRate = 0;
};

// The task's record reads as the settings dialog takes it over the profile
// (TzProfileItem::adjustByOutput). Encoder names are trimmed, whatever their
// source: ffmpeg's names hold no blanks.
Settings settingsOf(const TzProfileItem &profile, const COOutput *output)
{
    // The record is read into a fresh item, so none of the profile's own numbers or encoder names
    // come through here. The null output ends the recursion after this one step.
    if (output) {
        TzProfileItem task;
        TzTaskRecords::takeOutputSettings(*output, &task);
        return settingsOf(task, nullptr);
    }
    Settings s;
    s.videoCodec = profile.videoCodecName.trimmed();
    s.width = profile.width;
    s.height = profile.height;
    s.frameRate = profile.frameRate;
    s.videoBitRate = profile.videoBitRate;
    s.ratioWidth = profile.displayRatioWidth;
    s.ratioHeight = profile.displayRatioHeight;
    s.audioCodec = profile.audioCodecName.trimmed();
    s.sampleRate = profile.sampleRate;
    s.channels = profile.channel;
    s.audioBitRate = profile.audioBitRate;
    return s;
}

// The frame rate the engine writes for a catalogue rate, as a fraction.
QPair<int, int> trueFrameRate(int frameRate)
{
    // 23 becomes 24000/1001, about 23.976, while 24 stays 24/1. The denominator is never zero,
    // which the divisions further down rely on.
    switch (frameRate) {
    case 23:
        return {24000, 1001};
    case 29:
        return {30000, 1001};
    case 59:
        return {60000, 1001};
    default:
        return {frameRate, 1};
    }
}

QString frameRateText(int frameRate)
{
    const QPair<int, int> rate = trueFrameRate(frameRate);
    return rate.second == 1 ? QString::number(rate.first) : QStringLiteral("%1/%2").arg(rate.first).arg(rate.second);
}

// These codes arrive as plain numbers from a task's input or the profile model, so the values have
// to stay as they are. Codes in the gaps, such as 2, are refused.
enum ZoomMode {
    ZoomFull = 0,
    ZoomLetterbox = 1,
    ZoomPanScan = 4,
    ZoomMedium = 5,
};

bool isZoomMode(int code)
{
    return code == ZoomFull || code == ZoomLetterbox || code == ZoomPanScan || code == ZoomMedium;
}

// The display aspect chosen for the frame: the task's or profile's ratio,
// else the one the catalogue names for its frame; (0, 0) when neither.
QPair<int, int> chosenAspect(const TzProfileItem &profile, const Settings &s)
{
    // Both sides must be set; half a ratio counts as none and the catalogue's is looked up.
    if (s.ratioWidth > 0 && s.ratioHeight > 0)
        return {s.ratioWidth, s.ratioHeight};
    int width = 0;
    int height = 0;
    if (TzEngineExtraParam::displayAspect(profile.extraParam, &width, &height))
        return {width, height};
    return {0, 0};
}

// The fraction in lowest terms: 9216 over 6480 share 144 and give "64/45". Both numbers must be
// above zero.
QString reduced(qint64 numerator, qint64 denominator)
{
    const qint64 divisor = std::gcd(numerator, denominator);
    return QStringLiteral("%1/%2").arg(numerator / divisor).arg(denominator / divisor);
}

// One side of the scaled picture: the frame's side times how far the input's
// display aspect (ffmpeg's "dar") reaches beyond the frame's along it, as
// little as fits (Letterbox), as much as fills (Pan & Scan) or halfway.
QString pictureSide(int frameSide, const QString &reach, int zoom)
{
    // Take a 16:9 input for a 640x480 frame shown at 4:3. The reach is 1.333 for the width and
    // 0.75 for the height. Letterbox gives 640x360, Pan & Scan 854x480, and the halfway mode
    // 746x420.
    const QString fit = QStringLiteral("min(1,%1)").arg(reach);
    const QString fill = QStringLiteral("max(1,%1)").arg(reach);
    const QString factor = zoom == ZoomLetterbox ? fit
        : zoom == ZoomPanScan                    ? fill
                                                 : QStringLiteral("(%1+%2)/2").arg(fit, fill);
    // Halving, rounding and doubling makes the side even, as 4:2:0 pictures need: 853.3 becomes
    // 854. The quotes keep the comma inside min() and max() from ending the filter.
    return QStringLiteral("'round(%1*%2/2)*2'").arg(frameSide).arg(factor);
}

void appendZoomFilters(const QSize &frame, QPair<int, int> aspect, int zoom, QStringList *filters)
{
    // Without a chosen aspect the frame's own sides serve, which makes the pixels square: the
    // setsar below comes out as 1/1.
    if (aspect.first <= 0)
        aspect = {frame.width(), frame.height()};
    // Full stretches the input to the frame whatever its shape, so nothing is left to crop or pad.
    if (zoom == ZoomFull) {
        filters->append(QStringLiteral("scale=%1:%2").arg(frame.width()).arg(frame.height()));
    } else {
        const QString target = QStringLiteral("(%1/%2)").arg(aspect.first).arg(aspect.second);
        const int w = frame.width();
        const int h = frame.height();
        filters->append(QStringLiteral("scale=w=%1:h=%2")
                            .arg(pictureSide(w, QStringLiteral("dar/") + target, zoom),
                                 pictureSide(h, target + QStringLiteral("/dar"), zoom)));
        // Cropping has to come before padding, as pad refuses a picture larger than its target.
        // min() leaves a side that is already small enough alone: 746x420 becomes 640x420 here,
        // and pad then adds 30 lines above and 30 below. The pad offsets are kept even as well.
        filters->append(QStringLiteral("crop=w='min(iw,%1)':h='min(ih,%2)'").arg(w).arg(h));
        filters->append(QStringLiteral("pad=w=%1:h=%2:x='trunc((ow-iw)/4)*2':y='trunc((oh-ih)/4)*2'").arg(w).arg(h));
    }
    // The pixel shape that makes the stored frame show at the chosen aspect: 16:9 in 720x576 needs
    // 64/45. It also replaces whatever pixel shape the scaling left on the stream.
    filters->append(QStringLiteral("setsar=%1")
                        .arg(reduced(qint64(aspect.first) * frame.height(), qint64(aspect.second) * frame.width())));
}

// The stereo3d output layout of each 3D code.
QString stereoLayout(int code)
{
    static const QHash<int, QString> layouts = {
        {1, QStringLiteral("sbsl")},  {2, QStringLiteral("sbs2l")}, {3, QStringLiteral("abl")},
        {4, QStringLiteral("ab2l")},  {10, QStringLiteral("arbg")}, {11, QStringLiteral("arch")},
        {12, QStringLiteral("arcc")}, {13, QStringLiteral("arcd")}, {14, QStringLiteral("agmg")},
        {15, QStringLiteral("agmh")}, {16, QStringLiteral("agmc")}, {17, QStringLiteral("aybg")},
        {18, QStringLiteral("aybh")}, {19, QStringLiteral("aybc")},
    };
    // An unknown code gives an empty string, which the caller turns into a refusal.
    return layouts.value(code);
}

// Containers that write one ordinary file. Devices, and muxers that write
// further files of their own (segments, playlists, image series, tee), are
// not among them.
bool isFileContainer(const QString &format)
{
    static const QStringList formats = {
        QStringLiteral("3g2"),      QStringLiteral("3gp"),     QStringLiteral("ac3"),      QStringLiteral("adts"),
        QStringLiteral("aiff"),     QStringLiteral("amr"),     QStringLiteral("amv"),      QStringLiteral("asf"),
        QStringLiteral("au"),       QStringLiteral("avi"),     QStringLiteral("caf"),      QStringLiteral("dv"),
        QStringLiteral("dvd"),      QStringLiteral("eac3"),    QStringLiteral("f4v"),      QStringLiteral("flac"),
        QStringLiteral("flv"),      QStringLiteral("ipod"),    QStringLiteral("ismv"),     QStringLiteral("m4v"),
        QStringLiteral("matroska"), QStringLiteral("mov"),     QStringLiteral("mp2"),      QStringLiteral("mp3"),
        QStringLiteral("mp4"),      QStringLiteral("mpeg"),    QStringLiteral("mpegts"),   QStringLiteral("mxf"),
        QStringLiteral("nut"),      QStringLiteral("oga"),     QStringLiteral("ogg"),      QStringLiteral("ogv"),
        QStringLiteral("opus"),     QStringLiteral("psp"),     QStringLiteral("rm"),       QStringLiteral("svcd"),
        QStringLiteral("swf"),      QStringLiteral("vcd"),     QStringLiteral("vob"),      QStringLiteral("w64"),
        QStringLiteral("wav"),      QStringLiteral("webm"),    QStringLiteral("wv"),
    };
    return formats.contains(format);
}

bool isEncoderName(const QString &name)
{
    // Only ASCII letters, digits, "_" and "-" pass. An empty name passes as well, since a video
    // profile may have no audio; build() refuses the empty names that matter.
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_') && c != QLatin1Char('-'))
            return false;
    }
    return !name.startsWith(QLatin1Char('-'));
}

bool isLosslessAudio(const QString &codec)
{
    // Encoders that get no "-b:a". ADPCM is lossy, but like PCM its data rate follows from the
    // sample rate and channels, not from a requested bitrate.
    return codec.startsWith(QLatin1String("pcm_")) || codec.startsWith(QLatin1String("adpcm_"))
        || codec == QLatin1String("flac") || codec == QLatin1String("alac") || codec == QLatin1String("wavpack");
}

bool appendVideoFilters(const TzProfileItem &profile, const Settings &s, int zoom, QStringList *filters,
                        QString *errorString)
{
    // The 3D conversion comes first, while the two views still lie in the input's own layout;
    // scaling, cropping or padding before it would move the border between them.
    if (profile.output3D != 0) {
        const QString layout = stereoLayout(profile.output3D);
        if (layout.isEmpty()) {
            *errorString = TzEngineCommand::tr("3D output mode %1 has no conversion").arg(profile.output3D);
            return false;
        }
        // The input is taken as two views side by side, with the left eye's first unless the
        // profile swaps them.
        const QString input = profile.switchLR3D ? QStringLiteral("sbsr") : QStringLiteral("sbsl");
        filters->append(QStringLiteral("stereo3d=%1:%2").arg(input, layout));
    }
    // Checked even when no frame size is set and the mode would go unused, so a bad code is
    // refused in either case.
    if (!isZoomMode(zoom)) {
        *errorString = TzEngineCommand::tr("zoom mode %1 has no conversion").arg(zoom);
        return false;
    }
    const QPair<int, int> aspect = chosenAspect(profile, s);
    // With no complete frame size the picture keeps its pixels and a chosen aspect is only marked
    // on it. With neither, no filter is added here.
    if (s.width > 0 && s.height > 0)
        appendZoomFilters(QSize(s.width, s.height), aspect, zoom, filters);
    else if (aspect.first > 0)
        filters->append(QStringLiteral("setdar=%1/%2").arg(aspect.first).arg(aspect.second));
    // A chosen rate is written as that many pictures a second: "-r" alone
    // leaves the pictures of a slower input as they are in the containers
    // that take any timing, and the encoder, given the rate, spends too
    // little on each.
    if (s.frameRate > 0)
        filters->append(QStringLiteral("fps=%1").arg(frameRateText(s.frameRate)));
    return true;
}

// Numbers reach the command from catalogues and user files: each must lie
// where the encoders take it, or the command is refused with the reason.
bool checkNumbers(const Settings &s, bool audioOnly, QString *errorString)
{
    // The names are only marked for translation in this table and translated when a message is
    // made. A maximum of INT_MAX means that only negative values are refused.
    const struct {
        const char *name;
        int value;
        int maximum;
        bool video;
    } numbers[] = {
        {QT_TRANSLATE_NOOP("TzEngineCommand", "width"), s.width, TzEngineCommand::MaxFrameSize, true},
        {QT_TRANSLATE_NOOP("TzEngineCommand", "height"), s.height, TzEngineCommand::MaxFrameSize, true},
        {QT_TRANSLATE_NOOP("TzEngineCommand", "frame rate"), s.frameRate, TzEngineCommand::MaxFrameRate, true},
        {QT_TRANSLATE_NOOP("TzEngineCommand", "video bitrate"), s.videoBitRate, INT_MAX, true},
        {QT_TRANSLATE_NOOP("TzEngineCommand", "display aspect width"), s.ratioWidth, TzEngineCommand::MaxFrameSize, true},
        {QT_TRANSLATE_NOOP("TzEngineCommand", "display aspect height"), s.ratioHeight, TzEngineCommand::MaxFrameSize, true},
        {QT_TRANSLATE_NOOP("TzEngineCommand", "sample rate"), s.sampleRate, 768000, false},
        {QT_TRANSLATE_NOOP("TzEngineCommand", "channel count"), s.channels, 64, false},
        {QT_TRANSLATE_NOOP("TzEngineCommand", "audio bitrate"), s.audioBitRate, INT_MAX, false},
    };
    for (const auto &number : numbers) {
        // Zero passes, as it stands for "not chosen". An audio-only profile is not held to the
        // video rows, whose values never reach its command.
        if ((number.video && audioOnly) || (number.value >= 0 && number.value <= number.maximum))
            continue;
        *errorString = TzEngineCommand::tr("the %1 %2 is outside 0 to %3")
                           .arg(TzEngineCommand::tr(number.name))
                           .arg(number.value)
                           .arg(number.maximum);
        return false;
    }
    return true;
}

// What a disc standard allows the video stream, and how its container is
// written.
struct DiscRate {
    // constant holds the stream at exactly the chosen rate. A muxRate of 0 leaves the muxer's own.
    // maxKbps is in kbit/s, muxRate in bit/s and packetSize in bytes.
    const char *format;
    int maxKbps;
    bool constant;
    int bufferBits;
    int muxRate;
    int packetSize;
};

const DiscRate *discRateOf(const QString &format)
{
    // DVD: 9000 kbit/s leaves AC-3 at 448 kbit/s and the packs room within
    // the disc's 10.08 Mbit/s.
    static const DiscRate rates[] = {
        {"dvd", 9000, false, 1835008, 10080000, 2048},
        {"vcd", 1150, true, 327680, 1411200, 2324},
        {"svcd", 2516, false, 1835008, 0, 2324},
    };
    // The result points into the static table and stays valid; null tells the callers that the
    // container is no disc format.
    for (const DiscRate &rate : rates) {
        if (format == QLatin1String(rate.format))
            return &rate;
    }
    return nullptr;
}

// For these encoders the chosen rate is also made a ceiling with a buffer. Others, such as
// libx264, get "-b:v" alone outside the disc formats and only average the rate.
bool isBufferedRateEncoder(const QString &codec)
{
    static const QStringList encoders = {
        QStringLiteral("h263"),       QStringLiteral("h263p"), QStringLiteral("mpeg1video"), QStringLiteral("mpeg2video"),
        QStringLiteral("mpeg4"),      QStringLiteral("flv"),   QStringLiteral("wmv1"),       QStringLiteral("wmv2"),
        QStringLiteral("msmpeg4v2"),  QStringLiteral("msmpeg4"), QStringLiteral("mjpeg"),
    };
    return encoders.contains(codec);
}

// These encoders' rate control keeps to quantisers 2 to 31 by default. At
// 31, detailed pictures at a low rate for their frame still take more than
// the rate: trellis quantisation with a Lagrange limit far above that
// quantiser's (31 * 118) drops coefficients instead. At 2, plain pictures
// at a high rate take less: quantiser 1 (a Lagrange floor of 118) lets the
// rate be spent. Either way the rate holds.
void appendRateHeadroom(const QString &codec, QStringList *args)
{
    if (isBufferedRateEncoder(codec))
        *args << QStringLiteral("-trellis") << QStringLiteral("1") << QStringLiteral("-qmin") << QStringLiteral("1")
              << QStringLiteral("-lmin") << QStringLiteral("118") << QStringLiteral("-lmax") << QStringLiteral("20000");
}

// videoRateControl() asks the same question, so its answer agrees with the options written here.
bool takesBitRate(const QString &codec)
{
    return codec != QLatin1String("amv");
}

bool appendRateControl(const QString &format, const Settings &s, QStringList *args, QString *errorString)
{
    // With no rate nothing is added, the disc options included, and the encoder's own defaults
    // apply.
    if (s.videoBitRate <= 0 || !takesBitRate(s.videoCodec))
        return true;
    const QString rate = QStringLiteral("%1k").arg(s.videoBitRate);
    *args << QStringLiteral("-b:v") << rate;
    const DiscRate *disc = discRateOf(format);
    if (disc) {
        // A rate above the disc's limit is refused rather than lowered silently: 9000 passes for
        // DVD, 9001 does not.
        if (s.videoBitRate > disc->maxKbps) {
            *errorString = TzEngineCommand::tr("a %1 disc takes video of at most %2 kbps, not %3 kbps")
                               .arg(format.toUpper())
                               .arg(disc->maxKbps)
                               .arg(s.videoBitRate);
            return false;
        }
        // A VCD at 1150 gets 1150k as target, minimum and maximum. A DVD at 5000 aims at 5000k but
        // may rise to the disc's 9000k in hard scenes.
        if (disc->constant)
            *args << QStringLiteral("-minrate") << rate << QStringLiteral("-maxrate") << rate;
        else
            *args << QStringLiteral("-maxrate") << QStringLiteral("%1k").arg(disc->maxKbps);
        *args << QStringLiteral("-bufsize") << QString::number(disc->bufferBits);
        // Pictures of a group: half a second, as the players seek by.
        *args << QStringLiteral("-g") << QString::number(s.frameRate == 25 ? 15 : 18);
        if (format == QLatin1String("svcd"))
            *args << QStringLiteral("-scan_offset") << QStringLiteral("1");
        appendRateHeadroom(s.videoCodec, args);
        return true;
    }
    // A buffer of the same figure as the rate holds one second of video: 1500k for both lets the
    // stream stray from 1500 kbit/s only within that second.
    if (isBufferedRateEncoder(s.videoCodec))
        *args << QStringLiteral("-maxrate") << rate << QStringLiteral("-bufsize") << rate;
    appendRateHeadroom(s.videoCodec, args);
    return true;
}

// These options belong to the container, so audio-only output gets them too. For svcd only the
// packet size is written.
void appendMuxRate(const QString &format, QStringList *args)
{
    const DiscRate *disc = discRateOf(format);
    if (!disc)
        return;
    if (disc->muxRate > 0)
        *args << QStringLiteral("-muxrate") << QString::number(disc->muxRate);
    *args << QStringLiteral("-packetsize") << QString::number(disc->packetSize);
}

} // namespace

bool TzEngineCommand::isFileExtension(const QString &extension)
{
    // The dot does not belong to the extension: "mp4" passes, ".mp4" does not. Since only ASCII
    // letters and digits are let through, it cannot carry a path separator or a blank into a file
    // name.
    if (extension.isEmpty() || extension.size() > 16)
        return false;
    for (const QChar c : extension) {
        if (c.unicode() >= 128 || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

QString TzEngineCommand::frameRate(int frameRate)
{
    return frameRateText(frameRate);
}

double TzEngineCommand::framesPerSecond(int frameRate)
{
    // 29 gives about 29.97 and 0 gives 0, so a caller that divides by the result must check for
    // it.
    const QPair<int, int> rate = trueFrameRate(frameRate);
    return double(rate.first) / rate.second;
}

QString TzEngineCommand::pixelFormat(const QString &videoCodec)
{
    // Motion JPEG pictures use the full range of values, which the "j" format states; the other
    // encoders get the usual limited range.
    if (videoCodec == QLatin1String("mjpeg") || videoCodec == QLatin1String("amv"))
        return QStringLiteral("yuvj420p");
    return QStringLiteral("yuv420p");
}

// The prefix makes ffmpeg treat the rest as a plain path. Without it a name such as "a:b.mp4"
// would be read as protocol "a", and one starting with "-" as an option.
QString TzEngineCommand::localFileUrl(const QString &path)
{
    return QStringLiteral("file:") + QFileInfo(path).absoluteFilePath();
}

int TzEngineCommand::zoomMode(const TzProfileItem &profile, const CIInput *input)
{
    // A task's input carries its own mode, which wins over the profile's. A profile outside any
    // model falls back to Letterbox. The code is returned unchecked; appendVideoFilters() refuses
    // the unknown ones.
    if (input)
        return input->inZoomMode;
    TzProfileModel *model = profile.model();
    return model ? model->getprofileextdata(profile.profileID()) : int(ZoomLetterbox);
}

QSize TzEngineCommand::frameSize(const TzProfileItem &profile, const COOutput *output, const QSize &inputSize)
{
    const Settings s = settingsOf(profile, output);
    // A size with only one side set counts as no size, just as in the filters.
    return s.width > 0 && s.height > 0 ? QSize(s.width, s.height) : inputSize;
}

double TzEngineCommand::displayAspect(const TzProfileItem &profile, const COOutput *output, const QSize &inputSize,
                                      double inputAspect)
{
    const Settings s = settingsOf(profile, output);
    const QPair<int, int> aspect = chosenAspect(profile, s);
    if (aspect.first > 0)
        return double(aspect.first) / aspect.second;
    const QSize frame = frameSize(profile, output, inputSize);
    // A picture that keeps the input's size keeps its aspect too, even with pixels that are not
    // square. Any other frame counts as having square pixels: 1280x720 gives about 1.78.
    return frame == inputSize ? inputAspect : double(frame.width()) / frame.height();
}

TzEngineCommand::RateControl TzEngineCommand::videoRateControl(const TzProfileItem &profile, const COOutput *output)
{
    const Settings s = settingsOf(profile, output);
    // The same conditions in the same order as appendRateControl(), so the two must be changed
    // together.
    if (s.videoBitRate <= 0 || !takesBitRate(s.videoCodec))
        return NoRateControl;
    return discRateOf(profile.formatName.trimmed()) || isBufferedRateEncoder(s.videoCodec) ? HeldRate : AverageRate;
}

bool TzEngineCommand::build(const TzProfileItem &profile, const COOutput *output, const QString &inputPath,
                            const QString &outputPath, QStringList *arguments, QString *errorString)
{
    // Without an input the zoom mode comes from the profile's model.
    return build(profile, nullptr, output, inputPath, outputPath, arguments, errorString);
}

bool TzEngineCommand::build(const TzProfileItem &profile, const CIInput *input, const COOutput *output,
                            const QString &inputPath, const QString &outputPath, QStringList *arguments,
                            QString *errorString)
{
    // Everything is checked before the first argument is made. arguments and errorString must not
    // be null: they are written without a test. arguments keeps its old content on failure.
    const Settings s = settingsOf(profile, output);
    const bool audioOnly = profile.audioFormat != 0;
    const QString format = profile.formatName.trimmed();
    if (!isFileExtension(profile.formatExt)) {
        *errorString = tr("\"%1\" is not a file extension (1 to 16 letters and digits)").arg(profile.formatExt);
        return false;
    }
    if (inputPath.isEmpty() || outputPath.isEmpty()) {
        *errorString = tr("no input or output file given");
        return false;
    }
    if (!checkNumbers(s, audioOnly, errorString))
        return false;
    if (format.isEmpty()) {
        *errorString = tr("the profile names no container format");
        return false;
    }
    if (!isFileContainer(format)) {
        *errorString = tr("\"%1\" is not a container format that writes one file").arg(format);
        return false;
    }
    // One message serves both encoders: if the video name is good, the audio name must be the bad
    // one.
    if (!isEncoderName(s.videoCodec) || !isEncoderName(s.audioCodec)) {
        *errorString = tr("\"%1\" is not an encoder name").arg(isEncoderName(s.videoCodec) ? s.audioCodec : s.videoCodec);
        return false;
    }
    if (!audioOnly && s.videoCodec.isEmpty()) {
        *errorString = tr("the profile names no video encoder");
        return false;
    }
    if (audioOnly && s.audioCodec.isEmpty()) {
        *errorString = tr("the profile names no audio encoder");
        return false;
    }

    // "-y" overwrites without a question, which nobody could answer since "-nostdin" keeps ffmpeg
    // away from the standard input.
    QStringList args = {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-y"),
                        QStringLiteral("-i"), localFileUrl(inputPath)};
    if (audioOnly) {
        // There is no "?" here, so ffmpeg fails on an input without sound instead of writing an
        // empty file.
        args << QStringLiteral("-map") << QStringLiteral("0:a:0") << QStringLiteral("-vn");
    } else {
        args << QStringLiteral("-map") << QStringLiteral("0:v:0");
        // The "?" makes the sound optional: a silent input still converts to a silent video.
        if (!s.audioCodec.isEmpty())
            args << QStringLiteral("-map") << QStringLiteral("0:a:0?");
        QStringList filters;
        if (!appendVideoFilters(profile, s, zoomMode(profile, input), &filters, errorString))
            return false;
        args << QStringLiteral("-c:v") << s.videoCodec << QStringLiteral("-pix_fmt") << pixelFormat(s.videoCodec);
        // The filters share one "-vf" and run in the order they were added; a second "-vf" would
        // replace the first.
        if (!filters.isEmpty())
            args << QStringLiteral("-vf") << filters.join(QLatin1Char(','));
        // A rate the user picked wins over the profile's keep-original flag,
        // which the settings dialog leaves as the catalogue set it.
        if (s.frameRate > 0)
            args << QStringLiteral("-r") << frameRateText(s.frameRate);
        if (!appendRateControl(format, s, &args, errorString))
            return false;
    }
    if (s.audioCodec.isEmpty()) {
        args << QStringLiteral("-an");
    } else {
        args << QStringLiteral("-c:a") << s.audioCodec;
        if (s.sampleRate > 0)
            args << QStringLiteral("-ar") << QString::number(s.sampleRate);
        if (s.channels > 0)
            args << QStringLiteral("-ac") << QString::number(s.channels);
        // The value may be in kbit/s or bit/s, told apart by its size: 128 becomes 128000, and
        // 128000 stays. Video rates are read as kbit/s without such a test.
        if (s.audioBitRate > 0 && !isLosslessAudio(s.audioCodec))
            args << QStringLiteral("-b:a") << QString::number(s.audioBitRate < 1000 ? s.audioBitRate * 1000 : s.audioBitRate);
        // The AMV container interleaves exactly one audio block per video
        // frame, and refuses blocks of any other size: a rate whose frames
        // do not each take a whole number of samples (the NTSC rates) cannot
        // be written.
        if (format == QLatin1String("amv") && s.sampleRate > 0 && s.frameRate > 0) {
            // At 22050 Hz and 30 fps each frame takes 735 samples. At 29, 22050 * 1001 is
            // 22072050, which 30000 does not divide, so the profile is refused.
            const QPair<int, int> rate = trueFrameRate(s.frameRate);
            const qint64 samples = qint64(s.sampleRate) * rate.second;
            if (samples % rate.first != 0) {
                *errorString = tr("AMV takes only frame rates that divide its sample rate of %1 Hz evenly, not %2 fps")
                                   .arg(s.sampleRate)
                                   .arg(double(rate.first) / rate.second, 0, 'f', 2);
                return false;
            }
            args << QStringLiteral("-block_size") << QString::number(samples / rate.first);
        }
    }
    args << QStringLiteral("-sn") << QStringLiteral("-dn");
    // ffmpeg applies options to the next file named, so the muxer options and the extra parameters
    // both have to stand before the output.
    appendMuxRate(format, &args);
    // An audio-only profile hands over an empty encoder name, even where a video encoder is set,
    // as its command encodes no video.
    if (!profile.extraParam.trimmed().isEmpty()
        && !TzEngineExtraParam::appendArguments(profile.extraParam, audioOnly ? QString() : s.videoCodec, format, &args,
                                                errorString))
        return false;
    // "-f" fixes the container, which ffmpeg would otherwise guess from the output's extension.
    args << QStringLiteral("-f") << format << localFileUrl(outputPath);
    *arguments = args;
    return true;
}
