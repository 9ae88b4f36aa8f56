/*
 * Finds out whether a given ffmpeg can carry out a profile by asking the program for its encoder
 * help and reading the limits out of the text. Lookups go through encoder(), which runs ffmpeg at
 * most once per name and keeps the answer, so the first question about a name blocks the calling
 * thread and later ones do not. canEncode lets TzEngineCommand::build judge the settings first,
 * then compares encoders, pixel format, sample rate, channels and container limits, stopping at
 * the first mismatch. The reason stays in m_why, which checkProfileUsable shows to the user.
 */
#include "tzenginecapabilities.h"

#include "tzenginecommand.h"
#include "tzprofileitem.h"
#include "uxmessagebox.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Takes the words after label from the first line that starts with it once trimmed, so indentation
// does not matter. "Supported sample rates: 48000 44100" gives "48000" and "44100"; without such a
// line the list is empty, which canEncode takes as no limit.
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
        // "3 channels (FL+FR+LFE)" arrives as three words and is joined again here. The step of 2
        // and the loop's own ++i together move past all three.
        if (i + 2 < words.size() && words.at(i + 1) == QLatin1String("channels")) {
            layouts.append(words.mid(i, 3).join(QLatin1Char(' ')));
            i += 2;
        } else {
            layouts.append(words.at(i));
        }
    }
    return layouts;
}

// Limits of containers that their muxers check, not their encoders.
struct ContainerRule {
    const char *format;
    const char *audioCodec; // empty: every encoder
    // In Hz. A profile rate of 0 is not compared with them.
    QList<int> sampleRates;
    int maxChannels;
};

// A rule that names an encoder binds only that one: flv with libmp3lame at 48000 Hz is refused,
// while flv with another encoder skips the rule.
const QList<ContainerRule> &containerRules()
{
    static const QList<ContainerRule> rules = {
        {"flv", "libmp3lame", {44100, 22050, 11025}, 2},
        {"amv", "", {22050}, 1},
    };
    return rules;
}

} // namespace

// An empty argument means a search of the PATH; when that finds nothing m_program stays empty, and
// no process is started later. A given path is taken as it is.
TzEngineCapabilities::TzEngineCapabilities(const QString &ffmpegProgram)
    : m_program(ffmpegProgram.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("ffmpeg")) : ffmpegProgram)
{
}

bool TzEngineCapabilities::isAvailable() const
{
    // Asking for a plain PCM encoder doubles as a test that the program starts and answers.
    return !m_program.isEmpty() && hasEncoder(QStringLiteral("pcm_s16le"));
}

QString TzEngineCapabilities::program() const
{
    return m_program;
}

// The reference points into m_encoders, where a later insert may move the entries, so callers copy
// what they need at once. Failures are kept as well: after a timeout the name counts as missing
// for the object's lifetime. An empty name is stored as missing without running anything.
const TzEngineCapabilities::Encoder &TzEngineCapabilities::encoder(const QString &name) const
{
    auto it = m_encoders.constFind(name);
    if (it != m_encoders.constEnd())
        return *it;
    Encoder found;
    if (!m_program.isEmpty() && !name.isEmpty()) {
        QProcess process;
        process.start(m_program, {QStringLiteral("-hide_banner"), QStringLiteral("-h"), QStringLiteral("encoder=") + name});
        // Also false when the program could not be started, which leaves found at its defaults.
        if (process.waitForFinished(30000)) {
            const QString help = QString::fromLocal8Bit(process.readAllStandardOutput());
            // The space after the name makes the whole name match, so help about an encoder whose
            // name merely begins the same way does not count.
            found.exists = help.startsWith(QStringLiteral("Encoder ") + name + QLatin1Char(' '));
            for (const QString &rate : listAfter(help, QStringLiteral("Supported sample rates:")))
                found.sampleRates.append(rate.toInt());
            found.channelLayouts = channelLayoutsOf(help);
            found.pixelFormats = listAfter(help, QStringLiteral("Supported pixel formats:"));
        } else {
            process.kill();
            // The killed process is waited for, so that the QProcess is not destroyed while it
            // still runs.
            process.waitForFinished();
        }
    }
    return *m_encoders.insert(name, found);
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
    // Unnamed layouts carry their count in front: "3 channels (FL+FR+LFE)" gives 3.
    if (layout.contains(QLatin1String(" channels")))
        return layout.section(QLatin1Char(' '), 0, 0).toInt();
    return 0;
}

// Returns false in every case, so that a check can store its reason and leave in one statement.
bool TzEngineCapabilities::refuse(const QString &reason)
{
    m_why = reason;
    return false;
}

bool TzEngineCapabilities::canEncode(const TzProfileItem &profile)
{
    // Clears the reason of an earlier call, so why() is empty after a success.
    m_why.clear();
    if (m_program.isEmpty())
        return refuse(tr("ffmpeg was not found; install ffmpeg or put it on the PATH."));
    QStringList arguments;
    QString error;
    // The two paths only fill the places that build requires to be non-empty; no file is opened.
    // Passing this also means that a video profile names a video encoder.
    if (!TzEngineCommand::build(profile, nullptr, QStringLiteral("in"), QStringLiteral("out"), &arguments, &error))
        return refuse(tr("These settings cannot be converted: %1.").arg(error));

    const QString video = profile.videoCodecName.trimmed();
    if (profile.audioFormat == 0) {
        if (!hasEncoder(video))
            return refuse(tr("The video encoder \"%1\" is not available in this ffmpeg.").arg(video));
        const QStringList formats = pixelFormats(video);
        const QString wanted = TzEngineCommand::pixelFormat(video);
        // The format compared is the one build writes after -pix_fmt, so both must keep taking it
        // from TzEngineCommand::pixelFormat.
        if (!formats.isEmpty() && !formats.contains(wanted))
            return refuse(tr("The video encoder \"%1\" does not take the pixel format %2.").arg(video, wanted));
    }

    const QString audio = profile.audioCodecName.trimmed();
    // Without an audio encoder the command has no sound, so the audio and container checks below
    // do not apply.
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
        // Layouts are compared by their count alone: 6 channels are met by "5.1" as well as
        // "5.1(side)". An unknown layout counts 0 and cannot match, as profile.channel is above 0
        // here.
        for (const QString &layout : layouts)
            found = found || channelCount(layout) == profile.channel;
        if (!found)
            return refuse(tr("The audio encoder \"%1\" does not write %2 channels.").arg(audio).arg(profile.channel));
    }
    for (const ContainerRule &rule : containerRules()) {
        if (profile.formatName.trimmed() != QLatin1String(rule.format)
            || (*rule.audioCodec && audio != QLatin1String(rule.audioCodec)))
            continue;
        if (profile.sampleRate > 0 && !rule.sampleRates.contains(profile.sampleRate))
            return refuse(tr("The container \"%1\" does not take audio at %2 Hz.").arg(profile.formatName).arg(profile.sampleRate));
        if (profile.channel > rule.maxChannels)
            return refuse(tr("The container \"%1\" does not take %2 audio channels.").arg(profile.formatName).arg(profile.channel));
    }
    return true;
}

QString TzEngineCapabilities::why() const
{
    return m_why;
}

// capabilities must point to a TzEngineCapabilities, since the cast cannot check it. A null
// argument gives false without a message box.
bool TzEngineCapabilities::checkProfileUsable(void *capabilities, TzProfileItem *profile)
{
    auto *engine = static_cast<TzEngineCapabilities *>(capabilities);
    if (!engine || !profile)
        return false;
    if (engine->canEncode(*profile))
        return true;
    UxMessageBox::warning(QApplication::activeWindow(), tr("Profile Settings"), engine->why(), QMessageBox::Ok,
                          QMessageBox::NoButton, QMessageBox::Cancel);
    return false;
}
