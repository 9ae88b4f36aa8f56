#include "tzenginecommand.h"

#include "cooutput.h"
#include "tzengineextraparam_p.h"
#include "tzprofileitem.h"

#include <QFileInfo>
#include <QHash>

#include <climits>
#include <cstring>

namespace {

// The settings a command is made of, from the profile or the task.
struct Settings {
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

QString codecName(const char (&text)[32])
{
    return QString::fromLocal8Bit(text, static_cast<int>(qstrnlen(text, sizeof text))).trimmed();
}

Settings settingsOf(const TzProfileItem &profile, const COOutput *output)
{
    Settings s;
    if (output) {
        s.videoCodec = codecName(output->outVideoCodec);
        s.width = output->outWidth;
        s.height = output->outHeight;
        s.frameRate = output->outFrameRate;
        s.videoBitRate = output->outVideoBitRate;
        s.ratioWidth = output->outRatioWidth;
        s.ratioHeight = output->outRatioHeight;
        s.audioCodec = codecName(output->outAudioCodec);
        s.sampleRate = output->outSampleRate;
        s.channels = output->outChannels;
        s.audioBitRate = output->outAudioBitRate;
        return s;
    }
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

QString frameRateText(int frameRate)
{
    switch (frameRate) {
    case 23:
        return QStringLiteral("24000/1001");
    case 29:
        return QStringLiteral("30000/1001");
    case 59:
        return QStringLiteral("60000/1001");
    default:
        return QString::number(frameRate);
    }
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
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_') && c != QLatin1Char('-'))
            return false;
    }
    return !name.startsWith(QLatin1Char('-'));
}

bool isLosslessAudio(const QString &codec)
{
    return codec.startsWith(QLatin1String("pcm_")) || codec.startsWith(QLatin1String("adpcm_"))
        || codec == QLatin1String("flac") || codec == QLatin1String("alac") || codec == QLatin1String("wavpack");
}

bool appendVideoFilters(const TzProfileItem &profile, const Settings &s, QStringList *filters, QString *errorString)
{
    if (profile.output3D != 0) {
        const QString layout = stereoLayout(profile.output3D);
        if (layout.isEmpty()) {
            *errorString = TzEngineCommand::tr("3D output mode %1 has no conversion").arg(profile.output3D);
            return false;
        }
        const QString input = profile.switchLR3D ? QStringLiteral("sbsr") : QStringLiteral("sbsl");
        filters->append(QStringLiteral("stereo3d=%1:%2").arg(input, layout));
    }
    if (s.width > 0 && s.height > 0) {
        filters->append(QStringLiteral("scale=%1:%2").arg(s.width).arg(s.height));
        filters->append(QStringLiteral("setsar=1"));
    }
    if (s.ratioWidth > 0 && s.ratioHeight > 0)
        filters->append(QStringLiteral("setdar=%1/%2").arg(s.ratioWidth).arg(s.ratioHeight));
    return true;
}

// Numbers reach the command from catalogues and user files: each must lie
// where the encoders take it, or the command is refused with the reason.
bool checkNumbers(const Settings &s, bool audioOnly, QString *errorString)
{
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

} // namespace

bool TzEngineCommand::isFileExtension(const QString &extension)
{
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

QString TzEngineCommand::pixelFormat(const QString &videoCodec)
{
    if (videoCodec == QLatin1String("mjpeg") || videoCodec == QLatin1String("amv"))
        return QStringLiteral("yuvj420p");
    return QStringLiteral("yuv420p");
}

QString TzEngineCommand::localFileUrl(const QString &path)
{
    return QStringLiteral("file:") + QFileInfo(path).absoluteFilePath();
}

bool TzEngineCommand::build(const TzProfileItem &profile, const COOutput *output, const QString &inputPath,
                            const QString &outputPath, QStringList *arguments, QString *errorString)
{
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

    QStringList args = {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-y"),
                        QStringLiteral("-i"), localFileUrl(inputPath)};
    if (audioOnly) {
        args << QStringLiteral("-map") << QStringLiteral("0:a:0") << QStringLiteral("-vn");
    } else {
        args << QStringLiteral("-map") << QStringLiteral("0:v:0");
        if (!s.audioCodec.isEmpty())
            args << QStringLiteral("-map") << QStringLiteral("0:a:0?");
        QStringList filters;
        if (!appendVideoFilters(profile, s, &filters, errorString))
            return false;
        args << QStringLiteral("-c:v") << s.videoCodec << QStringLiteral("-pix_fmt") << pixelFormat(s.videoCodec);
        if (!filters.isEmpty())
            args << QStringLiteral("-vf") << filters.join(QLatin1Char(','));
        // A rate the user picked wins over the profile's keep-original flag,
        // which the settings dialog leaves as the catalogue set it.
        if (s.frameRate > 0)
            args << QStringLiteral("-r") << frameRateText(s.frameRate);
        if (s.videoBitRate > 0)
            args << QStringLiteral("-b:v") << QStringLiteral("%1k").arg(s.videoBitRate);
    }
    if (s.audioCodec.isEmpty()) {
        args << QStringLiteral("-an");
    } else {
        args << QStringLiteral("-c:a") << s.audioCodec;
        if (s.sampleRate > 0)
            args << QStringLiteral("-ar") << QString::number(s.sampleRate);
        if (s.channels > 0)
            args << QStringLiteral("-ac") << QString::number(s.channels);
        if (s.audioBitRate > 0 && !isLosslessAudio(s.audioCodec))
            args << QStringLiteral("-b:a") << QString::number(s.audioBitRate < 1000 ? s.audioBitRate * 1000 : s.audioBitRate);
        // The AMV container interleaves exactly one audio block per video
        // frame, and refuses blocks of any other size.
        if (format == QLatin1String("amv") && s.sampleRate > 0 && s.frameRate > 0)
            args << QStringLiteral("-block_size") << QString::number(s.sampleRate / s.frameRate);
    }
    args << QStringLiteral("-sn") << QStringLiteral("-dn");
    if (!profile.extraParam.trimmed().isEmpty()
        && !TzEngineExtraParam::appendArguments(profile.extraParam, audioOnly ? QString() : s.videoCodec, format, &args,
                                                errorString))
        return false;
    args << QStringLiteral("-f") << format << localFileUrl(outputPath);
    *arguments = args;
    return true;
}
