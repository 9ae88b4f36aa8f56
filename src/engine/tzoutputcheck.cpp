/*
 * Runs ffprobe on a finished output and judges from its JSON whether the conversion is complete.
 * check() blocks, while checkAsync() also asks for packets and reports through a callback; both
 * hand the JSON to read(), which fills the fields and starts from a blank object.
 * incompleteReason() then compares those fields with the streams the command mapped and with a
 * length, which expectedLength() can supply. It must therefore come after a read, and an object
 * without one is reported as no media file.
 */
#include "tzoutputcheck_p.h"

#include "tzinputfile_p.h"
#include "tzprobetimelimit_p.h"
#include "tzprocess_p.h"
#include "tzrational_p.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

// Why a run of ffprobe gave no answer to read.
QString failureOf(const TzProcess &process)
{
    // The default case covers a crash and a non-zero exit code, and also a clean exit whose JSON
    // read() refused, because callers come here for that too.
    switch (process.outcome()) {
    case TzProcess::FailedToStart:
        return TzOutputCheck::tr("ffprobe could not be started: %1").arg(QDir::toNativeSeparators(process.program()));
    case TzProcess::TimedOut:
        return TzOutputCheck::tr("ffprobe took too long to read the output");
    default:
        return TzOutputCheck::tr("ffprobe cannot read the output");
    }
}

// The length within which an output still holds all of its input: a frame
// or an audio block more or less at either end, and a little more for long
// inputs whose timestamps the new frame rate rounds.
double durationTolerance(double inputDuration)
{
    // The two limits meet at 25 s: an input of 10 s gets 0.5 s, one of 100 s gets 2 s.
    return qMax(0.5, inputDuration * 0.02);
}

} // namespace

QStringList TzOutputCheck::arguments(const QString &url, bool packets)
{
    QStringList arguments = {QStringLiteral("-v"),           QStringLiteral("error"),       QStringLiteral("-print_format"),
                             QStringLiteral("json"),         QStringLiteral("-show_format"), QStringLiteral("-show_streams")};
    // Listing packets makes ffprobe go through the whole file instead of little more than its
    // headers, so it is asked for separately. Limiting the entries to two fields keeps the JSON
    // small.
    if (packets)
        arguments << QStringLiteral("-show_entries") << QStringLiteral("packet=stream_index,size");
    arguments << url;
    return arguments;
}

bool TzOutputCheck::check(const QString &filePath)
{
    *this = TzOutputCheck();
    const QString program = TzMediaProbe::defaultProgram();
    // Declared outside the run so that the opened file lives until runToEnd() has returned; the
    // child reads it through the inherited descriptor.
    TzInputFile input;
    if (program.isEmpty() || !input.open(filePath)) {
        m_errorString = program.isEmpty() ? tr("ffprobe was not found") : input.errorString();
        return false;
    }
    TzProcess process;
    process.setTimeLimit(tzProbeTimeLimit);
    process.setInheritedDescriptor(input.fd());
    process.runToEnd(program, arguments(input.childUrl(), false));
    if (process.succeeded() && read(process.readAllStandardOutput()))
        return true;
    // read() resets the whole object, errorString included, so the reason is set after it.
    m_errorString = failureOf(process);
    return false;
}

void TzOutputCheck::checkAsync(const QString &filePath, QObject *context,
                               std::function<void(const TzOutputCheck &, const QString &)> done)
{
    const QString program = TzMediaProbe::defaultProgram();
    auto input = std::make_shared<TzInputFile>();
    if (program.isEmpty() || !input->open(filePath)) {
        const QString reason = program.isEmpty() ? tr("ffprobe was not found") : input->errorString();
        // Queued even though the answer is known already, so that done never runs inside
        // checkAsync() and the caller can finish its own setup first. With context as the
        // receiver, the call is dropped if context goes before it is delivered.
        QMetaObject::invokeMethod(context, [done, reason]() { done(TzOutputCheck(), reason); }, Qt::QueuedConnection);
        return;
    }
    auto *process = new TzProcess;
    process->setTimeLimit(tzProbeTimeLimit);
    process->setInheritedDescriptor(input->fd());
    // The process has no parent, so the end of context has to dispose of it. The connection to
    // ended below goes with context and could not do so.
    QObject::connect(context, &QObject::destroyed, process, [process]() { TzProcess::discard(process); });
    // The lambda holds a share of input, which keeps the file open as long as the connection
    // exists.
    QObject::connect(process, &TzProcess::ended, context, [process, input, done]() {
        TzOutputCheck check;
        const bool read = process->succeeded() && check.read(process->readAllStandardOutput());
        // The output and the outcome are both taken from process before discard() hands it over
        // for deletion.
        const QString failure = read ? QString() : failureOf(*process);
        TzProcess::discard(process);
        done(check, failure);
    });
    process->run(program, arguments(input->childUrl(), true));
}

// Parses the JSON twice: the probe takes the general facts, then this method reads what the probe
// does not offer, namely stream lengths, sample aspect and packets. A refusal by the probe leaves
// the other fields at their defaults.
bool TzOutputCheck::read(const QByteArray &json)
{
    *this = TzOutputCheck();
    if (!m_media.read(json))
        return false;
    m_duration = m_media.duration();
    m_frameRate = tzRationalValue(m_media.frameRate());
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    // Stream indexes start at 0, so -1 matches no packet when there is no video.
    int videoIndex = -1;
    double longestStream = 0;
    const QJsonArray streams = root.value(QLatin1String("streams")).toArray();
    for (const QJsonValue &value : streams) {
        const QJsonObject stream = value.toObject();
        // Taken before the filter below, so audio streams count as well. A stream without a
        // duration yields 0 and changes nothing.
        longestStream = qMax(longestStream, stream.value(QLatin1String("duration")).toString().toDouble());
        // The stream the probe took for the video: its first that is no cover picture.
        if (videoIndex >= 0 || !m_media.hasVideo() || stream.value(QLatin1String("codec_type")).toString() != QLatin1String("video")
            || stream.value(QLatin1String("disposition")).toObject().value(QLatin1String("attached_pic")).toInt() != 0)
            continue;
        videoIndex = stream.value(QLatin1String("index")).toInt();
        // ffprobe writes this ratio with a colon, which tzRationalValue() does not split on. A
        // frame of 720x576 with 16:15 gives 720 * 1.0667 / 576, about 1.33; an unknown 0:1 gives 0
        // and is treated as square pixels.
        const double sampleAspect =
            tzRationalValue(stream.value(QLatin1String("sample_aspect_ratio")).toString().replace(QLatin1Char(':'), QLatin1Char('/')));
        m_displayAspect = m_media.height() > 0
            ? m_media.width() * (sampleAspect > 0 ? sampleAspect : 1.0) / m_media.height()
            : 0;
    }
    // First fallback for the length; the second one below needs the packet count and so has to
    // wait for the loop.
    if (m_duration <= 0)
        m_duration = longestStream;
    qint64 videoBytes = 0;
    int videoPackets = 0;
    // Tests for the key and not for entries, so a run that listed packets but found none still
    // counts as having them.
    m_hasPackets = root.contains(QLatin1String("packets"));
    const QJsonArray packets = root.value(QLatin1String("packets")).toArray();
    for (const QJsonValue &value : packets) {
        const QJsonObject packet = value.toObject();
        if (packet.value(QLatin1String("stream_index")).toInt() == videoIndex) {
            videoBytes += packet.value(QLatin1String("size")).toString().toLongLong();
            ++videoPackets;
        }
    }
    // Some containers (AMV) store no length at all; their video has one
    // packet per frame.
    if (m_duration <= 0 && m_frameRate > 0)
        m_duration = videoPackets / m_frameRate;
    // 1,250,000 bytes over 10 s make 1000 kbit/s. Without a length the rate stays 0 instead of
    // dividing by zero.
    m_videoBitRate = m_duration > 0 ? videoBytes * 8 / m_duration / 1000 : 0;
    return true;
}

double TzOutputCheck::expectedLength(const QStringList &command, const TzMediaProbe &input)
{
    // Whole arguments are compared, so the command has to spell its stream maps exactly like this.
    const bool audioOnly = command.contains(QLatin1String("0:a:0")) && !command.contains(QLatin1String("0:v:0"));
    return audioOnly && input.audioDuration() > 0 ? input.audioDuration() : input.duration();
}

QString TzOutputCheck::incompleteReason(const QStringList &command, double inputDuration) const
{
    if (m_media.formatName().isEmpty())
        return tr("the output is no media file ffprobe reads");
    if (command.contains(QLatin1String("0:v:0")) && !m_media.hasVideo())
        return tr("the output holds no video");
    if (command.contains(QLatin1String("0:a:0")) && !m_media.hasAudio())
        return tr("the output holds no audio");
    // A container that stores no length (AMV) cannot be measured here.
    if (inputDuration <= 0 || m_duration <= 0)
        return QString();
    // The difference counts both ways, so an output that is too long fails too. For 60 s of input
    // the tolerance is 1.2 s: 58.9 s passes and 58.7 s does not.
    if (qAbs(m_duration - inputDuration) > durationTolerance(inputDuration))
        return tr("the output holds %1 s of the input's %2 s")
            .arg(m_duration, 0, 'f', 1)
            .arg(inputDuration, 0, 'f', 1);
    return QString();
}
