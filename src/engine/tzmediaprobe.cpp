/*
 * Runs ffprobe on one file and keeps what its JSON answer says about the container, the first real
 * video stream and the first audio stream. The blocking and the asynchronous call share the same
 * path: prepare resets the object and opens the input, the process inherits that descriptor, and
 * take turns its outcome into fields or an error text. The input has to stay open while ffprobe
 * runs, because the child is given the descriptor and not the path.
 */
#include "tzmediaprobe.h"

#include "tzenginecommand.h"
#include "tzinputfile_p.h"
#include "tzprobetimelimit_p.h"
#include "tzprocess_p.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QtNumeric>

#include <memory>

TzMediaProbe::TzMediaProbe() = default;

namespace {

// A stream's length: its own field, or the "H:MM:SS.fraction" tag in which
// Matroska files keep it; 0 for what is no length.
double streamDuration(const QJsonObject &stream)
{
    double seconds = stream.value(QLatin1String("duration")).toString().toDouble();
    // A missing or unreadable field converts to 0 and leads to the tag.
    if (!(qIsFinite(seconds) && seconds > 0)) {
        const QString tag = stream.value(QLatin1String("tags")).toObject().value(QLatin1String("DURATION")).toString();
        const QStringList parts = tag.split(QLatin1Char(':'));
        // "0:01:30.5" gives 0 * 3600 + 1 * 60 + 30.5 = 90.5 seconds. A minus sign anywhere, or a
        // count of parts other than three, gives 0.
        seconds = parts.size() == 3 && !tag.contains(QLatin1Char('-'))
            ? parts.at(0).toDouble() * 3600 + parts.at(1).toDouble() * 60 + parts.at(2).toDouble()
            : 0;
    }
    return qIsFinite(seconds) && seconds > 0 ? seconds : 0;
}

// Errors are the only log output asked for, which lets take use the last line of standard error as
// the reason.
QStringList argumentsFor(const QString &url)
{
    return {QStringLiteral("-v"),           QStringLiteral("error"),        QStringLiteral("-print_format"),
            QStringLiteral("json"),         QStringLiteral("-show_format"), QStringLiteral("-show_streams"),
            url};
}

} // namespace

// Names the file by its path, whereas probe and probeAsync pass the descriptor's URL.
QStringList TzMediaProbe::arguments(const QString &filePath)
{
    return argumentsFor(TzEngineCommand::localFileUrl(filePath));
}

QString TzMediaProbe::defaultProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
}

// Resets the object first, because read fills the stream fields only while no stream of that kind
// has been found; a second probe would otherwise keep the first one's streams.
bool TzMediaProbe::prepare(const QString &filePath, const QString &program, TzInputFile *input)
{
    *this = TzMediaProbe();
    if (program.isEmpty()) {
        m_errorString = tr("ffprobe was not found; install ffmpeg or put it on the PATH");
        return false;
    }
    if (input->open(filePath))
        return true;
    // A name that does not survive the encoding would be looked up as another one, so its own
    // error is kept instead of "does not exist".
    const bool missing = TzInputFile::isFaithfulName(filePath) && !QFileInfo::exists(filePath);
    m_errorString = missing ? tr("%1 does not exist").arg(QDir::toNativeSeparators(filePath)) : input->errorString();
    return false;
}

// Expects a process that has ended. The outcome is checked before the exit code, and the output is
// parsed only after an exit with code 0.
bool TzMediaProbe::take(const QString &filePath, TzProcess *process)
{
    const QString shown = QDir::toNativeSeparators(filePath);
    switch (process->outcome()) {
    case TzProcess::FailedToStart:
        m_errorString = tr("ffprobe could not be started: %1").arg(QDir::toNativeSeparators(process->program()));
        return false;
    case TzProcess::TimedOut:
        m_errorString = tr("ffprobe took too long to read %1").arg(shown);
        return false;
    case TzProcess::Exited:
        break;
    default:
        m_errorString = tr("ffprobe could not read %1").arg(shown);
        return false;
    }
    if (process->exitCode() != 0) {
        // Splitting empty output still gives one element, so constLast has a line to return.
        const QList<QByteArray> lines = process->readAllStandardError().trimmed().split('\n');
        // Keeps the text after the last ": ", so "clip.txt: Invalid data found" is shown as
        // "Invalid data found".
        m_errorString = tr("%1 is no media file ffmpeg reads: %2")
                            .arg(shown, QString::fromLocal8Bit(lines.constLast()).trimmed().section(QLatin1String(": "), -1));
        return false;
    }
    if (!read(process->readAllStandardOutput()))
        return false;
    if (!m_hasVideo && !m_hasAudio) {
        m_errorString = tr("%1 holds no audio or video stream").arg(shown);
        return false;
    }
    return true;
}

// Blocks until ffprobe ends or reaches the time limit. The input is a local object and so stays
// open until take has returned.
bool TzMediaProbe::probe(const QString &filePath, const QString &ffprobeProgram)
{
    const QString program = ffprobeProgram.isEmpty() ? defaultProgram() : ffprobeProgram;
    TzInputFile input;
    if (!prepare(filePath, program, &input))
        return false;
    TzProcess process;
    process.setTimeLimit(tzProbeTimeLimit);
    process.setInheritedDescriptor(input.fd());
    process.runToEnd(program, argumentsFor(input.childUrl()));
    return take(filePath, &process);
}

// The result arrives through done, called in the context's thread. When context is destroyed
// first, the process is discarded and done is not called.
void TzMediaProbe::probeAsync(const QString &filePath, QObject *context, std::function<void(const TzMediaProbe &)> done,
                              const QString &ffprobeProgram)
{
    const QString program = ffprobeProgram.isEmpty() ? defaultProgram() : ffprobeProgram;
    auto input = std::make_shared<TzInputFile>();
    auto result = std::make_shared<TzMediaProbe>();
    if (!result->prepare(filePath, program, input.get())) {
        // Queued, so that done does not run before probeAsync has returned, even when the input is
        // refused at once.
        QMetaObject::invokeMethod(context, [done, result]() { done(*result); }, Qt::QueuedConnection);
        return;
    }
    auto *process = new TzProcess;
    process->setTimeLimit(tzProbeTimeLimit);
    process->setInheritedDescriptor(input->fd());
    QObject::connect(context, &QObject::destroyed, process, [process]() { TzProcess::discard(process); });
    // The captured input keeps the descriptor open for as long as this connection exists. The
    // handlers are connected before run, so an early end is not missed.
    QObject::connect(process, &TzProcess::ended, context, [process, input, result, filePath, done]() {
        // Has to come before the discard, as it reads the outcome and the output from the process.
        result->take(filePath, process);
        TzProcess::discard(process);
        done(*result);
    });
    process->run(program, argumentsFor(input->childUrl()));
}

bool TzMediaProbe::read(const QByteArray &json)
{
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    // Unreadable JSON also ends here, since it parses to an empty object.
    if (root.isEmpty()) {
        m_errorString = tr("ffprobe gave no answer");
        return false;
    }
    const QJsonObject format = root.value(QLatin1String("format")).toObject();
    m_formatName = format.value(QLatin1String("format_name")).toString();
    // ffprobe writes durations and the sample rate as JSON strings but sizes and channels as
    // numbers, hence the different conversions. A missing duration becomes 0.
    m_duration = qMax(0.0, format.value(QLatin1String("duration")).toString().toDouble());
    const QJsonArray streams = root.value(QLatin1String("streams")).toArray();
    for (const QJsonValue &value : streams) {
        const QJsonObject stream = value.toObject();
        const QString type = stream.value(QLatin1String("codec_type")).toString();
        // Cover pictures are video streams of one frame, not a video.
        const bool isPicture = stream.value(QLatin1String("disposition")).toObject().value(QLatin1String("attached_pic")).toInt() != 0;
        // Later video streams are ignored. A song with a cover keeps m_hasVideo false and counts
        // as audio only.
        if (type == QLatin1String("video") && !m_hasVideo && !isPicture) {
            m_hasVideo = true;
            m_videoCodec = stream.value(QLatin1String("codec_name")).toString();
            m_width = stream.value(QLatin1String("width")).toInt();
            m_height = stream.value(QLatin1String("height")).toInt();
            // Containers that store times per packet give the real rate only as the average.
            const QString average = stream.value(QLatin1String("avg_frame_rate")).toString();
            // An average of "0/0" means none is known, so the stream's nominal rate is used. The
            // rate stays a fraction in text, such as "30000/1001".
            m_frameRate = average.isEmpty() || average.startsWith(QLatin1String("0/"))
                ? stream.value(QLatin1String("r_frame_rate")).toString()
                : average;
            m_pixelFormat = stream.value(QLatin1String("pix_fmt")).toString();
        } else if (type == QLatin1String("audio") && !m_hasAudio) {
            m_hasAudio = true;
            m_audioCodec = stream.value(QLatin1String("codec_name")).toString();
            m_sampleRate = stream.value(QLatin1String("sample_rate")).toString().toInt();
            m_channels = stream.value(QLatin1String("channels")).toInt();
            m_audioDuration = streamDuration(stream);
        }
    }
    return true;
}
