#include "tzsizeestimate.h"

#include "tzenginecommand.h"
#include "tzmediaprobe.h"
#include "tzprofileitem.h"
#include "tzrational_p.h"

#include <QRegularExpression>

namespace {

// Encoders that aim at a quality, not a rate, unless given one; their
// output per pixel and frame spans this much (bits) between a still,
// flat picture and a busy, noisy one.
const double SparseBitsPerPixel = 0.01;
const double RichBitsPerPixel = 0.15;
// Encoders of single pictures at one fixed quality (Motion JPEG, AMV)
// given no bitrate: bits per pixel and frame.
const double SparsePictureBits = 0.5;
const double RichPictureBits = 3.0;
// What the other video encoders write without a bitrate (ffmpeg's
// defaults: 256 kbit/s for VP8, 200 kbit/s for the rest).
const double DefaultVp8Rate = 256000;
const double DefaultVideoRate = 200000;
// Lossy audio without a bitrate: the encoders' defaults lie in this span.
const double SparseAudioRate = 64000;
const double RichAudioRate = 256000;
// Video encoders that keep to a bitrate only loosely: what they write lies
// between these shares of it.
const double SparseLooseVideo = 0.75;
const double RichLooseVideo = 1.5;
// Encoders that take an audio bitrate as the average they aim at, and
// spend less where the sound asks for less.
const double SparseVariableAudio = 0.6;
const double RichVariableAudio = 1.1;
// Lossless audio keeps this share of the 16-bit samples.
const double SparseLossless = 0.3;
const double RichLossless = 0.75;

struct Span {
    double low = 0;
    double high = 0;
    Span &operator+=(const Span &other)
    {
        low += other.low;
        high += other.high;
        return *this;
    }
};

Span exactly(double bytes)
{
    return {bytes, bytes};
}

QString valueAfter(const QStringList &arguments, const char *option)
{
    const int at = arguments.indexOf(QLatin1String(option));
    return at >= 0 ? arguments.value(at + 1) : QString();
}

// "64000", "2000k"; 0 when absent.
double bitsPerSecond(const QString &text)
{
    if (text.endsWith(QLatin1Char('k')))
        return text.chopped(1).toDouble() * 1000;
    return text.toDouble();
}

bool aimsAtQuality(const QString &codec)
{
    return codec == QLatin1String("libx264") || codec == QLatin1String("libx265") || codec == QLatin1String("libvpx-vp9")
        || codec == QLatin1String("libaom-av1");
}

bool keepsLooselyToRate(const QString &codec)
{
    return codec.startsWith(QLatin1String("libvpx")) || codec == QLatin1String("mjpeg") || codec == QLatin1String("amv");
}

int bitsPerPixel(const QString &pixelFormat)
{
    if (pixelFormat.contains(QLatin1String("444")) || pixelFormat == QLatin1String("rgb24"))
        return 24;
    if (pixelFormat.contains(QLatin1String("422")))
        return 16;
    return 12;
}

Span videoBytes(const QStringList &arguments, const TzMediaProbe &input, double seconds)
{
    const QString codec = valueAfter(arguments, "-c:v");
    if (codec.isEmpty() || !input.hasVideo())
        return {};
    const double rate = bitsPerSecond(valueAfter(arguments, "-b:v"));
    const bool quality = arguments.contains(QLatin1String("-crf:v")) || (rate <= 0 && aimsAtQuality(codec));
    const bool pictures = codec == QLatin1String("mjpeg") || codec == QLatin1String("amv");
    if (!quality && rate > 0 && keepsLooselyToRate(codec))
        return {rate * SparseLooseVideo / 8 * seconds, rate * RichLooseVideo / 8 * seconds};
    if (!quality && rate > 0)
        return exactly(rate / 8 * seconds);
    if (!quality && !pictures && codec != QLatin1String("rawvideo"))
        return exactly((codec == QLatin1String("libvpx") ? DefaultVp8Rate : DefaultVideoRate) / 8 * seconds);

    // The frame written: the last of the filters that sets both sides in
    // numbers (a plain scale, or the pad around a zoomed picture).
    static const QRegularExpression frame(QStringLiteral("(?:scale=|pad=w=)(\\d+):(?:h=)?(\\d+)"));
    QRegularExpressionMatch size;
    for (QRegularExpressionMatchIterator it = frame.globalMatch(valueAfter(arguments, "-vf")); it.hasNext();)
        size = it.next();
    const double width = size.hasMatch() ? size.captured(1).toDouble() : input.width();
    const double height = size.hasMatch() ? size.captured(2).toDouble() : input.height();
    const QString frameRate = valueAfter(arguments, "-r");
    const double frames = (frameRate.isEmpty() ? tzRationalValue(input.frameRate()) : tzRationalValue(frameRate)) * seconds;
    const double pixels = width * height * frames;
    if (pictures)
        return {pixels * SparsePictureBits / 8, pixels * RichPictureBits / 8};
    if (!quality)
        return exactly(pixels * bitsPerPixel(valueAfter(arguments, "-pix_fmt")) / 8);
    return {pixels * SparseBitsPerPixel / 8, pixels * RichBitsPerPixel / 8};
}

int sampleBits(const QString &codec)
{
    static const QRegularExpression bits(QStringLiteral("^pcm_[suf](\\d+)"));
    const QRegularExpressionMatch match = bits.match(codec);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

Span audioBytes(const QStringList &arguments, const TzMediaProbe &input, double seconds)
{
    const QString codec = valueAfter(arguments, "-c:a");
    if (codec.isEmpty() || !input.hasAudio())
        return {};
    const QString sampleRate = valueAfter(arguments, "-ar");
    const QString channels = valueAfter(arguments, "-ac");
    const double samples = (sampleRate.isEmpty() ? input.sampleRate() : sampleRate.toDouble()) * seconds
        * (channels.isEmpty() ? input.channels() : channels.toDouble());
    if (const int bits = sampleBits(codec))
        return exactly(samples * bits / 8);
    if (codec == QLatin1String("flac") || codec == QLatin1String("alac") || codec == QLatin1String("wavpack"))
        return {samples * 2 * SparseLossless, samples * 2 * RichLossless};
    const double rate = bitsPerSecond(valueAfter(arguments, "-b:a"));
    const bool variable = codec == QLatin1String("libvorbis") || codec == QLatin1String("libopus");
    if (rate > 0 && variable)
        return {rate * SparseVariableAudio / 8 * seconds, rate * RichVariableAudio / 8 * seconds};
    if (rate > 0)
        return exactly(rate / 8 * seconds);
    return {SparseAudioRate / 8 * seconds, RichAudioRate / 8 * seconds};
}

// Headers, indexes and packet framing on top of the streams.
double containerFactor(const QString &format)
{
    if (format == QLatin1String("mpegts") || format == QLatin1String("mpeg") || format == QLatin1String("vob")
        || format == QLatin1String("dvd") || format == QLatin1String("svcd") || format == QLatin1String("vcd"))
        return 1.06;
    return 1.01;
}

} // namespace

TzSizeEstimate::TzSizeEstimate(qint64 low, qint64 high)
    : m_low(qMax<qint64>(0, qMin(low, high)))
    , m_high(qMax<qint64>(0, qMax(low, high)))
{
}

TzSizeEstimate TzSizeEstimate::of(const TzProfileItem &profile, const COOutput *output, const TzMediaProbe &input)
{
    QStringList arguments;
    QString error;
    if (!TzEngineCommand::build(profile, output, QStringLiteral("input"), QStringLiteral("output"), &arguments, &error))
        return {};
    return ofCommand(arguments, input);
}

TzSizeEstimate TzSizeEstimate::ofCommand(const QStringList &arguments, const TzMediaProbe &input)
{
    const double seconds = input.duration();
    if (seconds <= 0)
        return {};
    Span bytes = videoBytes(arguments, input, seconds);
    bytes += audioBytes(arguments, input, seconds);
    const double factor = containerFactor(valueAfter(arguments, "-f"));
    return {qRound64(bytes.low * factor), qRound64(bytes.high * factor)};
}

QString TzSizeEstimate::toString(const QLocale &locale) const
{
    if (!isValid())
        return {};
    if (!isRange())
        return tr("about %1").arg(locale.formattedDataSize(m_high, 1, QLocale::DataSizeSIFormat));
    return tr("%1 to %2").arg(locale.formattedDataSize(m_low, 1, QLocale::DataSizeSIFormat),
                              locale.formattedDataSize(m_high, 1, QLocale::DataSizeSIFormat));
}

TzSizeEstimate &TzSizeEstimate::operator+=(const TzSizeEstimate &other)
{
    m_low += other.m_low;
    m_high += other.m_high;
    return *this;
}
