/*
 * Finds out what the installed ffmpeg can encode by running its help for one encoder at a time and
 * picking the lists of limits out of the text. Answers land in one table, filled either by
 * encoder(), which blocks until ffmpeg ends, or by prefetch(), which runs several queries in the
 * background and reports through the event loop. The public getters read the table through
 * encoder(). canEncode() first has TzEngineCommand build a command from the profile, then compares
 * the settings with those lists and with a few container limits, and leaves the reason of a
 * refusal for why().
 */
#include "tzenginecapabilities.h"

#include "tzenginecommand.h"
#include "tzprofileitem.h"

#include "tzprocess_p.h"

#include <QStandardPaths>

namespace {

// The words after label on the first line that starts with it, leading blanks aside. A missing
// line gives an empty list, which callers read as "no limit".
QStringList listAfter(const QString &help, const QString &label)
{
    const QStringList lines = help.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(label))
            return trimmed.mid(label.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return {};
}

// Layout names hold spaces only in the "N channels (...)" form.
QStringList channelLayoutsOf(const QString &help)
{
    const QStringList words = listAfter(help, QStringLiteral("Supported channel layouts:"));
    QStringList layouts;
    for (int i = 0; i < words.size(); ++i) {
        // "stereo 3 channels (FL+FR+LFE) 5.1" splits into five words and comes back as three
        // layouts. The bound on i + 2 keeps a cut-off line from being joined past its end; its
        // words are then taken singly.
        if (i + 2 < words.size() && words.at(i + 1) == QLatin1String("channels")) {
            layouts.append(words.mid(i, 3).join(QLatin1Char(' ')));
            // The loop's own step adds the third word.
            i += 2;
        } else {
            layouts.append(words.at(i));
        }
    }
    return layouts;
}

// Limits of containers that their muxers check, not their encoders.
struct ContainerRule {
    // Compared with the profile's trimmed container name.
    const char *format;
    const char *audioCodec; // empty: every encoder
    QList<int> sampleRates;
    int maxChannels;
};

const QList<ContainerRule> &containerRules()
{
    static const QList<ContainerRule> rules = {
        {"flv", "libmp3lame", {44100, 22050, 11025}, 2},
        {"amv", "", {22050}, 1},
    };
    return rules;
}

// In milliseconds, for each query on its own rather than for a whole prefetch.
const int QueryTimeLimit = 30000;
// Queries of one prefetch() at once.
const int QueriesAtOnce = 4;

} // namespace

// The table is made here and never replaced, so the weak pointer a prefetch takes stays good as
// long as the table is owned.
TzEngineCapabilities::TzEngineCapabilities(const QString &ffmpegProgram)
    : m_program(ffmpegProgram.isEmpty() ? defaultProgram() : ffmpegProgram)
    , m_encoders(std::make_shared<EncoderTable>())
{
}

QString TzEngineCapabilities::defaultProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

bool TzEngineCapabilities::isAvailable() const
{
    // Asking for one encoder proves that the program really starts and answers. The first call may
    // therefore block until the time limit, unless the answer was prefetched.
    return !m_program.isEmpty() && hasEncoder(QStringLiteral("pcm_s16le"));
}

QString TzEngineCapabilities::program() const
{
    return m_program;
}

QStringList TzEngineCapabilities::helpArguments(const QString &name)
{
    return {QStringLiteral("-hide_banner"), QStringLiteral("-h"), QStringLiteral("encoder=") + name};
}

TzEngineCapabilities::Encoder TzEngineCapabilities::encoderFromHelp(const QString &name, const QByteArray &output)
{
    Encoder found;
    const QString help = QString::fromLocal8Bit(output);
    // The blank after the name makes the match exact: help that begins "Encoder libx264rgb " does
    // not pass for libx264. Any other text, such as an error message, leaves exists false.
    found.exists = help.startsWith(QStringLiteral("Encoder ") + name + QLatin1Char(' '));
    for (const QString &rate : listAfter(help, QStringLiteral("Supported sample rates:")))
        found.sampleRates.append(rate.toInt());
    found.channelLayouts = channelLayoutsOf(help);
    found.pixelFormats = listAfter(help, QStringLiteral("Supported pixel formats:"));
    found.frameRates = listAfter(help, QStringLiteral("Supported framerates:"));
    return found;
}

// The reference points into the hash, so it holds only until the table next changes; the getters
// copy what they need at once.
const TzEngineCapabilities::Encoder &TzEngineCapabilities::encoder(const QString &name) const
{
    auto it = m_encoders->constFind(name);
    if (it != m_encoders->constEnd())
        return *it;
    // A query that fails or runs out of time is stored too, as an encoder that does not exist. It
    // is not repeated for this name, so one hanging program costs the wait once per encoder.
    Encoder found;
    if (!m_program.isEmpty() && !name.isEmpty()) {
        TzProcess process;
        process.setTimeLimit(QueryTimeLimit);
        if (process.runToEnd(m_program, helpArguments(name)) == TzProcess::Exited)
            found = encoderFromHelp(name, process.readAllStandardOutput());
    }
    return *m_encoders->insert(name, found);
}

// The state of one prefetch() call, kept alive by the callbacks that hold it. It has its own copy
// of the program path and needs nothing from the TzEngineCapabilities object.
struct TzEngineCapabilities::Prefetch {
    QString program;
    QStringList names;
    int running = 0;
    std::weak_ptr<EncoderTable> table;
    QObject *context = nullptr;
    std::function<void()> done;
};

void TzEngineCapabilities::prefetch(const QStringList &encoders, QObject *context, std::function<void()> done)
{
    auto pending = std::make_shared<Prefetch>();
    pending->program = m_program;
    for (const QString &name : encoders) {
        // Known names and repeats are dropped, so asking again for the same encoders starts no
        // process.
        if (!m_program.isEmpty() && !name.isEmpty() && !m_encoders->contains(name) && !pending->names.contains(name))
            pending->names.append(name);
    }
    pending->table = m_encoders;
    pending->context = context;
    pending->done = std::move(done);
    // Queued even when no name is left to ask: done then runs from the event loop, never from
    // inside prefetch().
    QMetaObject::invokeMethod(context, [pending]() { prefetchNext(pending); }, Qt::QueuedConnection);
}

// Each answer starts the next query; the last one calls done.
void TzEngineCapabilities::prefetchNext(const std::shared_ptr<Prefetch> &pending)
{
    // With five names, four processes start here and the first answer makes room for the fifth.
    while (pending->running < QueriesAtOnce && !pending->names.isEmpty()) {
        const QString name = pending->names.takeFirst();
        auto *process = new TzProcess;
        ++pending->running;
        process->setTimeLimit(QueryTimeLimit);
        // Each process has no parent, so one still running when context dies has to be discarded
        // here; the handler below is cut off by then, since context is its receiver.
        QObject::connect(pending->context, &QObject::destroyed, process, [process]() { TzProcess::discard(process); });
        QObject::connect(process, &TzProcess::ended, pending->context, [pending, process, name]() {
            const Encoder found = process->outcome() == TzProcess::Exited
                ? encoderFromHelp(name, process->readAllStandardOutput())
                : Encoder();
            TzProcess::discard(process);
            // If the table's owners are gone, the answer is dropped but the chain goes on to done.
            if (const std::shared_ptr<EncoderTable> table = pending->table.lock())
                table->insert(name, found);
            --pending->running;
            prefetchNext(pending);
        });
        process->run(pending->program, helpArguments(name));
    }
    // An empty name list is not enough, as up to four queries may still be running; only the last
    // answer finds both at zero.
    if (pending->running == 0 && pending->names.isEmpty() && pending->done) {
        const std::function<void()> done = std::move(pending->done);
        // A moved-from std::function has no defined content, so it is cleared explicitly. This
        // happens before the call, which keeps done from running twice should it lead back here.
        pending->done = nullptr;
        done();
    }
}

bool TzEngineCapabilities::hasEncoder(const QString &name) const
{
    return encoder(name).exists;
}

QList<int> TzEngineCapabilities::sampleRates(const QString &name) const
{
    return encoder(name).sampleRates;
}

QStringList TzEngineCapabilities::channelLayouts(const QString &name) const
{
    return encoder(name).channelLayouts;
}

QStringList TzEngineCapabilities::pixelFormats(const QString &name) const
{
    return encoder(name).pixelFormats;
}

QStringList TzEngineCapabilities::frameRates(const QString &name) const
{
    return encoder(name).frameRates;
}

int TzEngineCapabilities::channelCount(const QString &layout)
{
    static const QHash<QString, int> counts = {
        {QStringLiteral("mono"), 1},        {QStringLiteral("stereo"), 2},     {QStringLiteral("downmix"), 2},
        {QStringLiteral("2.1"), 3},         {QStringLiteral("3.0"), 3},        {QStringLiteral("3.0(back)"), 3},
        {QStringLiteral("4.0"), 4},         {QStringLiteral("quad"), 4},       {QStringLiteral("quad(side)"), 4},
        {QStringLiteral("3.1"), 4},         {QStringLiteral("5.0"), 5},        {QStringLiteral("5.0(side)"), 5},
        {QStringLiteral("4.1"), 5},         {QStringLiteral("5.1"), 6},        {QStringLiteral("5.1(side)"), 6},
        {QStringLiteral("6.0"), 6},         {QStringLiteral("6.0(front)"), 6}, {QStringLiteral("hexagonal"), 6},
        {QStringLiteral("6.1"), 7},         {QStringLiteral("6.1(back)"), 7},  {QStringLiteral("6.1(front)"), 7},
        {QStringLiteral("7.0"), 7},         {QStringLiteral("7.0(front)"), 7}, {QStringLiteral("7.1"), 8},
        {QStringLiteral("7.1(wide)"), 8},   {QStringLiteral("7.1(wide-side)"), 8}, {QStringLiteral("octagonal"), 8},
    };
    if (counts.contains(layout))
        return counts.value(layout);
    // ffmpeg's form for layouts without a name: "3 channels (FL+FR+LFE)" gives 3.
    if (layout.contains(QLatin1String(" channels")))
        return layout.section(QLatin1Char(' '), 0, 0).toInt();
    return 0;
}

bool TzEngineCapabilities::refuse(const QString &reason)
{
    m_why = reason;
    return false;
}

bool TzEngineCapabilities::canEncode(const TzProfileItem &profile)
{
    // Keeps the reason of an earlier refusal from outliving a later success.
    m_why.clear();
    if (m_program.isEmpty())
        return refuse(tr("ffmpeg was not found; install ffmpeg or put it on the PATH."));
    QStringList arguments;
    QString error;
    // The file names are placeholders, as nothing is run. The build catches bad numbers,
    // containers and names before any encoder is asked for.
    if (!TzEngineCommand::build(profile, nullptr, QStringLiteral("in"), QStringLiteral("out"), &arguments, &error))
        return refuse(tr("These settings cannot be converted: %1.").arg(error));

    const QString video = profile.videoCodecName.trimmed();
    if (profile.audioFormat == 0) {
        if (!hasEncoder(video))
            return refuse(tr("The video encoder \"%1\" is not available in this ffmpeg.").arg(video));
        const QStringList formats = pixelFormats(video);
        const QString wanted = TzEngineCommand::pixelFormat(video);
        if (!formats.isEmpty() && !formats.contains(wanted))
            return refuse(tr("The video encoder \"%1\" does not take the pixel format %2.").arg(video, wanted));
        const QStringList rates = frameRates(video);
        QString rate = TzEngineCommand::frameRate(profile.frameRate);
        // ffmpeg lists rates as fractions: 25 becomes "25/1" to match, while 29 is already
        // "30000/1001".
        if (!rate.contains(QLatin1Char('/')))
            rate += QLatin1String("/1");
        if (profile.frameRate > 0 && !rates.isEmpty() && !rates.contains(rate))
            return refuse(tr("The video encoder \"%1\" does not take a frame rate of %2 fps; it takes %3.")
                              .arg(video, TzEngineCommand::frameRate(profile.frameRate), rates.join(QStringLiteral(", "))));
    }

    const QString audio = profile.audioCodecName.trimmed();
    if (audio.isEmpty())
        return true;
    if (!hasEncoder(audio))
        return refuse(tr("The audio encoder \"%1\" is not available in this ffmpeg.").arg(audio));
    const QList<int> rates = sampleRates(audio);
    if (profile.sampleRate > 0 && !rates.isEmpty() && !rates.contains(profile.sampleRate)) {
        QStringList rateTexts;
        for (int rate : rates)
            rateTexts.append(QString::number(rate));
        return refuse(tr("The audio encoder \"%1\" does not take a sample rate of %2 Hz; it takes %3 Hz.")
                          .arg(audio)
                          .arg(profile.sampleRate)
                          .arg(rateTexts.join(QStringLiteral(", "))));
    }
    const QStringList layouts = channelLayouts(audio);
    if (profile.channel > 0 && !layouts.isEmpty()) {
        bool found = false;
        // Several layouts can share a count: 6 channels are met by "5.1" as well as "5.1(side)".
        // An unknown layout counts 0 and so never matches.
        for (const QString &layout : layouts)
            found = found || channelCount(layout) == profile.channel;
        if (!found)
            return refuse(tr("The audio encoder \"%1\" does not write %2 channels.").arg(audio, QString::number(profile.channel)));
    }
    for (const ContainerRule &rule : containerRules()) {
        // MP3 at 48000 Hz in FLV is refused below although the encoder takes it; another encoder
        // in FLV skips the rule.
        if (profile.formatName.trimmed() != QLatin1String(rule.format)
            || (*rule.audioCodec && audio != QLatin1String(rule.audioCodec)))
            continue;
        if (profile.sampleRate > 0 && !rule.sampleRates.contains(profile.sampleRate))
            return refuse(tr("The container \"%1\" does not take audio at %2 Hz.").arg(profile.formatName, QString::number(profile.sampleRate)));
        // A channel count of 0, not chosen, passes.
        if (profile.channel > rule.maxChannels)
            return refuse(tr("The container \"%1\" does not take %2 audio channels.").arg(profile.formatName, QString::number(profile.channel)));
    }
    return true;
}

QString TzEngineCapabilities::why() const
{
    return m_why;
}
