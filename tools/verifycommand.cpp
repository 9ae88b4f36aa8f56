/*
 * Encodes a generated clip with the profiles of a catalogue and compares what ffprobe reads back
 * with what each profile asks for. run() collects the work in m_cases: a case for each profile as
 * it stands and, with --choices, one for each list entry that changes a setting. encodeAll() feeds
 * the cases to the conversion queue and writes each outcome back into its case, mostly from
 * callbacks inside its own event loop. printTable() and printSummary() just read m_cases, so they
 * have to come after it.
 */
#include "verifycommand.h"

#include "toolconnection.h"
#include "toolinterrupt.h"
#include "toolprofileset.h"
#include "tzoutputcheck_p.h"
#include "tzprocess_p.h"
#include "tzscratchfolder_p.h"

#include <TzConversionQueue>
#include <TzEngineCapabilities>
#include <TzEngineCommand>
#include <TzMediaProbe>
#include <TzProfileChoice>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

namespace {

// Size and rate are also what mismatch() takes as the input's, from which it works out what to
// expect where a profile leaves a value to the source. 320 by 240 is the 4:3 that the help text
// promises.
const int clipWidth = 320;
const int clipHeight = 240;
const int clipRate = 25;
const int clipTimeLimit = 60000;
// The scratch folder in the temporary folder; one a killed run left there
// is removed by the next run.
const char scratchPrefix[] = "tzprofile-verify-";
// Long enough that the first picture, which every encoder spends the most on,
// does not decide the bitrate.
const int clipSeconds = 4;

// The codec ffprobe names for what an encoder writes.
QString codecOf(const QString &encoder)
{
    // Only encoders whose name differs from their codec's need an entry. "libx264" gives "h264",
    // while "aac" or "ac3" is not listed and comes back unchanged. A new encoder with a name of
    // its own has to be added here, or its correct output is reported as the wrong codec.
    static const QHash<QString, QString> codecs = {
        {QStringLiteral("libx264"), QStringLiteral("h264")},     {QStringLiteral("libx265"), QStringLiteral("hevc")},
        {QStringLiteral("libxvid"), QStringLiteral("mpeg4")},    {QStringLiteral("flv"), QStringLiteral("flv1")},
        {QStringLiteral("libvpx-vp9"), QStringLiteral("vp9")},   {QStringLiteral("libvpx"), QStringLiteral("vp8")},
        {QStringLiteral("libtheora"), QStringLiteral("theora")}, {QStringLiteral("libmp3lame"), QStringLiteral("mp3")},
        {QStringLiteral("libshine"), QStringLiteral("mp3")},     {QStringLiteral("libopus"), QStringLiteral("opus")},
        {QStringLiteral("libvorbis"), QStringLiteral("vorbis")}, {QStringLiteral("libopencore_amrnb"), QStringLiteral("amr_nb")},
        {QStringLiteral("libtwolame"), QStringLiteral("mp2")},   {QStringLiteral("libaom-av1"), QStringLiteral("av1")},
    };
    return codecs.value(encoder, encoder);
}

// The name ffprobe gives a container that a muxer wrote: its demuxer's,
// which reads a family of muxers' files.
QString demuxerOf(const QString &muxer)
{
    // ffprobe reports the demuxer's whole name list, so the values must match it letter for
    // letter: an "ipod" output is read back as "mov,mp4,m4a,3gp,3g2,mj2". Muxers that are not
    // listed, such as "avi" or "mpegts", are expected under their own name.
    static const QHash<QString, QString> families = {
        {QStringLiteral("mp4"), QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2")},
        {QStringLiteral("mov"), QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2")},
        {QStringLiteral("ipod"), QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2")},
        {QStringLiteral("3gp"), QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2")},
        {QStringLiteral("3g2"), QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2")},
        {QStringLiteral("psp"), QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2")},
        {QStringLiteral("ismv"), QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2")},
        {QStringLiteral("f4v"), QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2")},
        {QStringLiteral("matroska"), QStringLiteral("matroska,webm")},
        {QStringLiteral("webm"), QStringLiteral("matroska,webm")},
        {QStringLiteral("dvd"), QStringLiteral("mpeg")},
        {QStringLiteral("vcd"), QStringLiteral("mpeg")},
        {QStringLiteral("svcd"), QStringLiteral("mpeg")},
        {QStringLiteral("vob"), QStringLiteral("mpeg")},
        {QStringLiteral("ogv"), QStringLiteral("ogg")},
        {QStringLiteral("oga"), QStringLiteral("ogg")},
        {QStringLiteral("opus"), QStringLiteral("ogg")},
        {QStringLiteral("mp2"), QStringLiteral("mp3")},
        {QStringLiteral("adts"), QStringLiteral("aac")},
        {QStringLiteral("amv"), QStringLiteral("avi")},
    };
    return families.value(muxer, muxer);
}

// The container a player takes a file of this extension for; empty for an
// extension no player ties to one.
QString demuxerOfExtension(const QString &extension)
{
    static const QHash<QString, QString> muxers = {
        {QStringLiteral("mp4"), QStringLiteral("mp4")},   {QStringLiteral("m4v"), QStringLiteral("mp4")},
        {QStringLiteral("m4a"), QStringLiteral("mp4")},   {QStringLiteral("m4r"), QStringLiteral("mp4")},
        {QStringLiteral("mov"), QStringLiteral("mov")},   {QStringLiteral("3gp"), QStringLiteral("3gp")},
        {QStringLiteral("3g2"), QStringLiteral("3g2")},   {QStringLiteral("mkv"), QStringLiteral("matroska")},
        {QStringLiteral("mka"), QStringLiteral("matroska")}, {QStringLiteral("webm"), QStringLiteral("webm")},
        {QStringLiteral("avi"), QStringLiteral("avi")},   {QStringLiteral("wmv"), QStringLiteral("asf")},
        {QStringLiteral("wma"), QStringLiteral("asf")},   {QStringLiteral("asf"), QStringLiteral("asf")},
        {QStringLiteral("flv"), QStringLiteral("flv")},   {QStringLiteral("mpg"), QStringLiteral("mpeg")},
        {QStringLiteral("mpeg"), QStringLiteral("mpeg")}, {QStringLiteral("vob"), QStringLiteral("mpeg")},
        {QStringLiteral("ts"), QStringLiteral("mpegts")}, {QStringLiteral("m2ts"), QStringLiteral("mpegts")},
        {QStringLiteral("ogg"), QStringLiteral("ogg")},   {QStringLiteral("ogv"), QStringLiteral("ogg")},
        {QStringLiteral("oga"), QStringLiteral("ogg")},   {QStringLiteral("opus"), QStringLiteral("ogg")},
        {QStringLiteral("mp3"), QStringLiteral("mp3")},   {QStringLiteral("mp2"), QStringLiteral("mp3")},
        {QStringLiteral("aac"), QStringLiteral("adts")},  {QStringLiteral("ac3"), QStringLiteral("ac3")},
        {QStringLiteral("wav"), QStringLiteral("wav")},   {QStringLiteral("aiff"), QStringLiteral("aiff")},
        {QStringLiteral("aif"), QStringLiteral("aiff")},  {QStringLiteral("flac"), QStringLiteral("flac")},
        {QStringLiteral("wv"), QStringLiteral("wv")},     {QStringLiteral("amv"), QStringLiteral("amv")},
    };
    // The lookup takes two steps, so that the result can be compared with the container expected
    // from the profile's format. "M4V" gives "mp4" and then the mov family's list; "aac" gives
    // "adts" and then "aac". An unknown extension gives an empty string, and mismatch() then skips
    // the extension check.
    const QString muxer = muxers.value(extension.toLower());
    return muxer.isEmpty() ? QString() : demuxerOf(muxer);
}

// How far a measured video bitrate may lie from the profile's: the encoders
// that hold their rate with a buffer meet it closely (the first picture and
// the buffer's fill leave them a little off on four seconds); the others average it
// over longer stretches than the clip, so only a rate that is not the
// profile's at all (another rate control overriding it) falls outside.
const double heldRateTolerance = 0.2;
// Used both ways, as a divisor for the lower bound and a multiplier for the upper.
const double averageRateFactor = 2;

// Both rates are in kbps. For a profile of 1000, an encoder that holds its rate passes from 800 to
// 1200 and one that averages it from 500 to 2000.
bool isBitRateMet(const TzProfileItem &settings, double measured)
{
    const double target = settings.videoBitRate;
    switch (TzEngineCommand::videoRateControl(settings, nullptr)) {
    case TzEngineCommand::HeldRate:
        return qAbs(measured - target) <= target * heldRateTolerance;
    case TzEngineCommand::AverageRate:
        return measured >= target / averageRateFactor && measured <= target * averageRateFactor;
    // Without rate control the profile's bitrate has no effect on the output, so whatever was
    // measured passes.
    case TzEngineCommand::NoRateControl:
        break;
    }
    return true;
}

// Display aspects as the encoders store them: MPEG-1 and the MPEG-2 headers
// know only a table of pixel shapes.
const double aspectTolerance = 0.01;

} // namespace

VerifyCommand::VerifyCommand(QTextStream &out, QTextStream &err)
    : ToolSubcommand(out, err)
{
}

// Everything that can be refused cheaply, such as options, set ids, missing programs and profile
// ids, is checked before the scratch folder is made and the first encode starts. Each of these
// ends with Failure; Findings is kept for a run that was carried out and found something.
int VerifyCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Encodes a generated four-second 4:3 clip with every profile of a catalogue through the conversion engine "
           "and checks each output with ffprobe: the container (against the profile's format and the file "
           "extension), the video and audio codecs, the frame size and display aspect the engine writes, the frame "
           "rate, the sample rate, the channels and, for profiles with a video bitrate, the measured video bitrate "
           "(within 20% for the encoders that hold their rate with a buffer, between half and twice the rate for "
           "the others; none for an encoder without rate control). The engine itself fails an "
           "output without its streams or of another length than the clip's. With --choices, also each entry of "
           "every choice list, one setting changed at a time; entries the engine's check refuses are listed as "
           "refused. The exit status is 1 when any encode fails."));
    parser.addPositionalArgument(QStringLiteral("verify"), tr("Verify a catalogue."), QStringLiteral("verify"));
    parser.addPositionalArgument(QStringLiteral("db"), tr("The catalogue database."));
    const QCommandLineOption setOption(QStringLiteral("set"), tr("Only this profile set (default: every set)."), tr("N"));
    const QCommandLineOption choicesOption(QStringLiteral("choices"), tr("Also encode every choice-list entry."));
    const QCommandLineOption jobsOption(QStringLiteral("jobs"), tr("Encodes run at once (default: one per core, fewer when free memory is short)."),
                                        tr("N"));
    const QCommandLineOption failuresOption(QStringLiteral("failures-only"), tr("Print only the rows that did not pass."));
    const QCommandLineOption profileOption(QStringLiteral("profile"),
                                           tr("Only the profile of this id; may be given more than once (default: every profile)."),
                                           tr("ID"));
    parser.addOptions({setOption, profileOption, choicesOption, jobsOption, failuresOption});
    QStringList positional;
    int status = Success;
    if (!parse(parser, arguments, 1, &positional, &status))
        return status;
    const QString dbPath = positional.constFirst();

    // Without --jobs the queue's own default stays in force, as parseJobs() is then not called.
    int jobs = TzConversionQueue::defaultMaxRunning();
    if (parser.isSet(jobsOption) && !parseJobs(parser, jobsOption, &jobs))
        return Failure;

    QList<int> setIDs;
    {
        // The block closes this connection before loadProfiles() opens the catalogue again for
        // each set.
        ToolConnection connection;
        if (!connection.open(dbPath))
            return fail(connection.errorString());
        setIDs = ToolProfileSet::setIDs(connection.database());
    }
    if (parser.isSet(setOption)) {
        int setID = 0;
        if (!parseSetID(parser, setOption.names().constFirst(), &setID))
            return Failure;
        // Checked against the ids already read. The catalogue is opened again only to word the
        // message.
        if (!setIDs.contains(setID)) {
            ToolConnection connection;
            connection.open(dbPath);
            return fail(ToolProfileSet::unknownSetMessage(connection.database(), dbPath, setID));
        }
        setIDs = {setID};
    }

    // Both programs are needed, ffmpeg to make the clip and ffprobe to read the outputs. If this
    // were found out later, each case would fail for the same reason.
    const QString ffmpeg = TzEngineCapabilities::defaultProgram();
    if (ffmpeg.isEmpty() || TzMediaProbe::defaultProgram().isEmpty())
        return fail(tr("ffmpeg and ffprobe are needed; install ffmpeg or put it on the PATH"));

    QSet<int> profileIDs;
    // Repeated ids collapse in the set. One value that is not a number ends the run, even when the
    // others are good.
    for (const QString &value : parser.values(profileOption)) {
        bool isNumber = false;
        profileIDs.insert(value.toInt(&isNumber));
        if (!isNumber)
            return fail(tr("--profile: \"%1\" is not a number").arg(value));
    }

    // Handed to each profile copy as its owner. m_cases keeps plain pointers to those copies, so
    // this object has to live until the table and the summary are printed.
    QObject owner;
    QList<TzProfileItem *> profiles;
    if (!loadProfiles(dbPath, setIDs, &owner, &profiles))
        return Failure;
    // Without --profile nothing is filtered. Ids that match no profile are passed over as long as
    // one does: 3 and 99 verify profile 3 alone if there is no 99.
    if (!profileIDs.isEmpty()) {
        const QList<TzProfileItem *> all = profiles;
        profiles.clear();
        for (TzProfileItem *profile : all) {
            if (profileIDs.contains(profile->profileID()))
                profiles.append(profile);
        }
        if (profiles.isEmpty())
            return fail(tr("%1: no profile of the ids given").arg(dbPath));
    }
    // The empty second value, the change, marks a case as the profile's current settings.
    // encodeAll() and printSummary() both tell the two kinds of case apart by it.
    for (TzProfileItem *profile : qAsConst(profiles))
        m_cases.append({profile, QString(), QString(), false, false});
    // Added after all the current settings, so the table lists those first and the choices of each
    // profile after them.
    if (parser.isSet(choicesOption)) {
        for (TzProfileItem *profile : qAsConst(profiles))
            addChoiceCases(profile, &owner);
    }

    // Done before create(), because the new folder starts with the same prefix that this call
    // looks for.
    TzScratchFolder::removeLeftovers(QDir::tempPath(), QLatin1String(scratchPrefix));
    TzScratchFolder folder;
    if (!folder.create(QDir::tempPath(), QLatin1String(scratchPrefix)))
        return fail(folder.errorString());
    const QString clipPath = folder.path() + QStringLiteral("/clip.mkv");
    if (!makeClip(ffmpeg, clipPath))
        return fail(tr("cannot generate the test clip with %1").arg(ffmpeg));
    ToolInterrupt interrupt;
    encodeAll(clipPath, folder.path(), jobs, &interrupt);
    // The results are incomplete after an interrupt, so neither table nor summary is printed and
    // the exit status is the interrupt's.
    if (interrupt.isInterrupted()) {
        m_err << tr("tzprofile: interrupted") << '\n';
        return interrupt.exitStatus();
    }

    printTable(parser.isSet(failuresOption));
    return printSummary(parser.isSet(choicesOption));
}

// The counts of what passed; the exit status they make.
int VerifyCommand::printSummary(bool withChoices)
{
    // Passed, refused and failed choices add up to their total, because encodeAll() does not mark
    // a case both failed and refused. Of 40 choices with 30 passed and 6 refused, 4 are printed as
    // failed.
    int currentTotal = 0, currentPassed = 0, choiceTotal = 0, choicePassed = 0, choiceRefused = 0;
    for (const Case &c : qAsConst(m_cases)) {
        if (c.change.isEmpty()) {
            ++currentTotal;
            currentPassed += c.failed ? 0 : 1;
        } else {
            ++choiceTotal;
            choicePassed += c.failed || c.refused ? 0 : 1;
            choiceRefused += c.refused ? 1 : 0;
        }
    }
    m_out << '\n'
          << tr("Current settings: %1 of %n profile(s) encode as they say", nullptr, currentTotal).arg(currentPassed)
          << '\n';
    if (withChoices)
        m_out << tr("Choices: %1 of %n entry(s) encode as they say, %2 refused by the engine check, %3 fail", nullptr,
                    choiceTotal)
                     .arg(choicePassed)
                     .arg(choiceRefused)
                     .arg(choiceTotal - choicePassed - choiceRefused)
              << '\n';
    m_out.flush();
    // A refused choice is an expected answer and does not change the exit status. A current
    // setting that the engine refuses was marked failed, so it does.
    const bool anyFailed = currentPassed < currentTotal || choicePassed + choiceRefused < choiceTotal;
    return anyFailed ? Findings : Success;
}

bool VerifyCommand::loadProfiles(const QString &dbPath, const QList<int> &setIDs, QObject *owner,
                                 QList<TzProfileItem *> *profiles)
{
    // A profile that belongs to several sets is verified once, as the first of those sets gives
    // it. Otherwise it would be encoded and counted again for each set.
    QSet<int> seen;
    QString lastError;
    for (int setID : setIDs) {
        ToolProfileSet set;
        // A set that cannot be loaded does not end the run. Its message is kept in case no set
        // yields a profile.
        if (!set.load(dbPath, setID)) {
            lastError = set.errorString();
            continue;
        }
        const QList<TzProfileItem *> loaded = set.profiles();
        for (const TzProfileItem *profile : loaded) {
            if (seen.contains(profile->profileID()))
                continue;
            seen.insert(profile->profileID());
            // The originals belong to the model of the set, which is destroyed at the end of this
            // pass, so the cases need copies. Id and native name are set on the copy because the
            // --profile filter and the table read them there.
            auto *copy = new TzProfileItem(profile, owner);
            copy->setNativeName(profile->nativeName());
            copy->setProfileID(profile->profileID());
            profiles->append(copy);
        }
    }
    // A set without profiles says why; among others it is only left out.
    if (profiles->isEmpty()) {
        // lastError is empty here only when there were no sets to try: a set that fails leaves its
        // message, and one that loads has at least one profile.
        fail(lastError.isEmpty() ? tr("%1: the catalogue has no profile sets").arg(dbPath) : lastError);
        return false;
    }
    return true;
}

// Adds a case for each list entry that differs from the profile, with that one setting changed and
// the others left as they are. Changes are not combined, so a failure points at a single entry,
// and the number of cases is the sum of the lists' lengths and not their product.
void VerifyCommand::addChoiceCases(TzProfileItem *profile, QObject *owner)
{
    using Apply = std::function<bool(TzProfileItem *, const TzProfileChoice &)>;
    struct List {
        QString name;
        QString choices;
        bool video;
        Apply apply;
    };
    auto number = [](const TzProfileChoice &choice) { return choice.value.toInt(); };
    // Each function compares the entry with the current value and returns false if they are equal;
    // otherwise it stores the entry and returns true. The comma operator does the storing and
    // yields true in one expression. A numeric entry that does not parse is taken as 0.
    const QList<List> lists = {
        {QStringLiteral("video encoder"), profile->videoCodecs, true,
         [](TzProfileItem *p, const TzProfileChoice &c) { return p->videoCodecName != c.value && (p->videoCodecName = c.value, true); }},
        {QStringLiteral("resolution"), profile->resolutions, true,
         [](TzProfileItem *p, const TzProfileChoice &c) {
             // "640*480" gives 640 and 480; a part that is missing or not a number gives 0. Width
             // and height count as one setting, so an entry is skipped only if both are equal.
             const int w = c.value.section(QLatin1Char('*'), 0, 0).toInt();
             const int h = c.value.section(QLatin1Char('*'), 1, 1).toInt();
             if (w == p->width && h == p->height)
                 return false;
             p->width = w;
             p->height = h;
             return true;
         }},
        {QStringLiteral("frame rate"), profile->frameRates, true,
         [number](TzProfileItem *p, const TzProfileChoice &c) { return p->frameRate != number(c) && (p->frameRate = number(c), true); }},
        {QStringLiteral("video bitrate"), profile->videoBitRates, true,
         [number](TzProfileItem *p, const TzProfileChoice &c) { return p->videoBitRate != number(c) && (p->videoBitRate = number(c), true); }},
        {QStringLiteral("audio encoder"), profile->audioCodecs, false,
         [](TzProfileItem *p, const TzProfileChoice &c) { return p->audioCodecName != c.value && (p->audioCodecName = c.value, true); }},
        {QStringLiteral("sample rate"), profile->sampleRates, false,
         [number](TzProfileItem *p, const TzProfileChoice &c) { return p->sampleRate != number(c) && (p->sampleRate = number(c), true); }},
        {QStringLiteral("channels"), profile->channels, false,
         [number](TzProfileItem *p, const TzProfileChoice &c) { return p->channel != number(c) && (p->channel = number(c), true); }},
        {QStringLiteral("audio bitrate"), profile->audioBitRates, false,
         [number](TzProfileItem *p, const TzProfileChoice &c) { return p->audioBitRate != number(c) && (p->audioBitRate = number(c), true); }},
    };
    for (const List &list : lists) {
        // A nonzero audioFormat marks an audio-only profile. Its video lists would make cases that
        // change nothing in the output.
        if (list.video && profile->audioFormat != 0)
            continue;
        for (const TzProfileChoice &choice : TzProfileChoice::fromList(list.choices)) {
            // Each entry starts from a fresh copy of the profile, not from the previous variant,
            // or the changes would pile up.
            auto *variant = new TzProfileItem(profile, owner);
            variant->setNativeName(profile->nativeName());
            variant->setProfileID(profile->profileID());
            // The entry equal to the current value is already covered by the profile's own case.
            // For a stereo profile with choices of 1 and 2 channels, just the 1 becomes a case.
            if (!list.apply(variant, choice)) {
                delete variant;
                continue;
            }
            const QString shown = choice.label.isEmpty() ? choice.value : choice.label;
            m_cases.append({variant, QStringLiteral("%1 %2").arg(list.name, shown), QString(), false, false});
        }
    }
}

bool VerifyCommand::makeClip(const QString &ffmpeg, const QString &path)
{
    TzProcess process;
    process.setTimeLimit(clipTimeLimit);
    // The sine source is mono, so -ac 2 gives profiles a stereo input. The sound is stored as PCM
    // and the picture with ffmpeg's built-in mpeg4 encoder, which needs no external library.
    // -nostdin keeps ffmpeg from reading the terminal, and -shortest ends the file with the
    // shorter stream.
    process.runToEnd(ffmpeg, {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-v"),
                           QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                           // A moving picture with heavy grain, as busy as filmed footage
                           // gets, so that every encoder needs the bits it is given: not
                           // noise over every pixel, which no encoder of the older
                           // families can fit into a low rate for its frame.
                           QStringLiteral("testsrc2=size=%1x%2:rate=%3:duration=%4,noise=alls=12:allf=t")
                               .arg(clipWidth)
                               .arg(clipHeight)
                               .arg(clipRate)
                               .arg(clipSeconds),
                           QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(clipSeconds), QStringLiteral("-ac"),
                           QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-q:v"),
                           QStringLiteral("4"), QStringLiteral("-c:a"), QStringLiteral("pcm_s16le"),
                           QStringLiteral("-shortest"), QStringLiteral("-f"), QStringLiteral("matroska"),
                           TzEngineCommand::localFileUrl(path)});
    return process.succeeded();
}

// Runs the cases through the queue and returns when the last encode and the last check of an
// output are done. Outcomes are written into m_cases by index. The callbacks use this function's
// locals by reference, which works because the loop at the end keeps the function from returning
// while they are still due.
void VerifyCommand::encodeAll(const QString &clipPath, const QString &folder, int jobs, ToolInterrupt *interrupt)
{
    TzEngineCapabilities capabilities;
    TzConversionQueue queue;
    queue.setMaxRunning(jobs);
    // The work is spread by running several encodes side by side, so each one gets a single
    // thread; more would compete for the same cores.
    queue.setThreadsPerJob(1);
    queue.setDraftEncoding(true);
    // Leads from the queue's job number back to the index in m_cases. The two differ as soon as a
    // case is refused, because it gets no job.
    QHash<int, int> caseOfJob;
    // Counts outputs still being checked. Their encodes have already left the queue, so an idle
    // queue alone does not mean that the work is over.
    int probesRunning = 0;
    QEventLoop loop;

    auto checkOutput = [&](int caseIndex, const QString &outputPath) {
        ++probesRunning;
        // The check ends after checkOutput() has returned, so the index and the path are captured
        // by value; references to these parameters would dangle by then.
        TzOutputCheck::checkAsync(outputPath, &queue, [&, caseIndex, outputPath](const TzOutputCheck &probe, const QString &error) {
            Case &c = m_cases[caseIndex];
            if (!error.isEmpty()) {
                c.failed = true;
                c.result = error;
            } else {
                // The clip's size, its aspect of 320 / 240 = 1.333 and its 25 fps stand for the
                // input. An empty result means that the output matches.
                c.result = mismatch(*c.settings, probe, QSize(clipWidth, clipHeight), double(clipWidth) / clipHeight,
                                    clipRate);
                c.failed = !c.result.isEmpty();
            }
            // Removed as soon as it is checked, so that a long run does not fill the temporary
            // folder with one file for each case.
            QFile::remove(outputPath);
            // The count goes down first, so that the last check sees 0. If encodes are still
            // waiting or running, the loop goes on and a later callback ends it.
            if (--probesRunning == 0 && queue.isIdle())
                loop.quit();
        });
    };

    QObject::connect(&queue, &TzConversionQueue::jobFinished, &queue,
                     [&](int job, TzConversionQueue::State state, const QString &message) {
                         const int caseIndex = caseOfJob.value(job);
                         // A finished encode is not a pass yet: the verdict comes from the check
                         // that starts here. Other states end the case with the queue's message.
                         if (state == TzConversionQueue::Done) {
                             checkOutput(caseIndex, queue.outputPath(job));
                             return;
                         }
                         m_cases[caseIndex].failed = true;
                         m_cases[caseIndex].result = message;
                     });
    // The loop needs two places to quit because either side can finish last. If a check is still
    // running when the queue empties, nothing happens here and that check's callback quits; if the
    // last encode failed, no check follows and this is what ends the loop.
    QObject::connect(&queue, &TzConversionQueue::allFinished, &loop, [&]() {
        if (probesRunning == 0)
            loop.quit();
    });
    // An interrupt cancels the queue and leaves the loop to end in the usual way; run() then asks
    // whether there was one.
    QObject::connect(interrupt, &ToolInterrupt::interrupted, &queue, &TzConversionQueue::cancelAll);

    for (int i = 0; i < m_cases.size(); ++i) {
        Case &c = m_cases[i];
        // Asked before queueing, so that settings the engine cannot encode cost no encode. For a
        // choice this is a refusal; for a profile's current settings it is a failure, since the
        // profile cannot be used as it stands.
        if (!capabilities.canEncode(*c.settings)) {
            c.result = capabilities.why();
            c.refused = !c.change.isEmpty();
            c.failed = c.change.isEmpty();
            continue;
        }
        // The case index keeps the names apart for encodes that run at once: case 12 of an mp4
        // profile writes 12.mp4.
        const QString output = QStringLiteral("%1/%2.%3").arg(folder).arg(i).arg(c.settings->formatExt);
        QString error;
        const int job = queue.addJob(*c.settings, nullptr, clipPath, output, &error);
        // A negative number means that no job was made. No signal will come for this case, so its
        // result is set here.
        if (job < 0) {
            c.failed = true;
            c.result = error;
            continue;
        }
        caseOfJob.insert(job, i);
    }
    // If no case reached the queue, nothing would ever quit the loop and the command would hang,
    // so it is entered only when there is something to wait for.
    if (!queue.isIdle() || probesRunning > 0)
        loop.exec();
}

// Compares one output with its settings and returns the differences joined by "; ", or an empty
// string if there are none. It goes on after the first difference, so one row can show a wrong
// codec and a wrong size together.
QString VerifyCommand::mismatch(const TzProfileItem &settings, const TzOutputCheck &probe, const QSize &inputSize,
                                double inputAspect, double inputRate)
{
    const TzMediaProbe &media = probe.media();
    QStringList problems;
    const QString container = demuxerOf(settings.formatName.trimmed());
    const QString extension = settings.formatExt.trimmed();
    const QString extensionContainer = demuxerOfExtension(extension);
    // The extension is looked at only when the container is right, so one mistake is not reported
    // twice. A matroska profile with the extension "mp4" passes the first test and fails the
    // second, as players would take the file for one of the mov family.
    if (media.formatName() != container)
        problems << tr("container %1, not %2").arg(media.formatName(), container);
    else if (!extensionContainer.isEmpty() && extensionContainer != container)
        problems << tr("container %1 behind \".%2\", which is read as %3").arg(container, extension, extensionContainer);
    if (settings.audioFormat == 0) {
        const QString codec = codecOf(settings.videoCodecName.trimmed());
        // Frame and aspect are computed by the engine's own functions from the same settings and
        // input, so the check expects what the engine means to write, including any adjustment it
        // makes. A frame rate of 0 or less stands for the input's rate.
        const QSize frame = TzEngineCommand::frameSize(settings, nullptr, inputSize);
        const double aspect = TzEngineCommand::displayAspect(settings, nullptr, inputSize, inputAspect);
        const double rate = settings.frameRate > 0 ? TzEngineCommand::framesPerSecond(settings.frameRate) : inputRate;
        // The tests that follow ask for hasVideo() again, so that a missing stream gives the one
        // problem "no video" and not a wrong size and rate as well.
        if (!media.hasVideo())
            problems << tr("no video");
        else if (media.videoCodec() != codec)
            problems << tr("video %1, not %2").arg(media.videoCodec(), codec);
        if (media.hasVideo() && QSize(media.width(), media.height()) != frame)
            problems << tr("size %1*%2, not %3*%4").arg(media.width()).arg(media.height()).arg(frame.width()).arg(frame.height());
        // The tolerance is relative: around 4:3 it allows about 0.013 either way.
        if (media.hasVideo() && qAbs(probe.displayAspect() - aspect) > aspect * aspectTolerance)
            problems << tr("display aspect %1, not %2").arg(probe.displayAspect(), 0, 'f', 3).arg(aspect, 0, 'f', 3);
        // Half a percent lets close variants of a rate pass and keeps real differences apart:
        // 29.97 against 30 is 0.1% off, 24 against 25 is 4%.
        if (media.hasVideo() && qAbs(probe.frameRate() - rate) > rate * 0.005)
            problems << tr("%1 fps, not %2").arg(probe.frameRate(), 0, 'g', 5).arg(rate, 0, 'g', 5);
        // The bitrate is worked out from packets, so without them there is nothing to judge and
        // the test is skipped.
        if (media.hasVideo() && probe.hasPackets() && !isBitRateMet(settings, probe.videoBitRate()))
            problems << tr("video %1 kbps, not %2 kbps").arg(qRound(probe.videoBitRate())).arg(settings.videoBitRate);
    } else if (media.hasVideo()) {
        problems << tr("video in an audio-only output");
    }
    // An empty encoder name means that the profile has no sound, and then an audio stream is the
    // problem.
    const QString audio = settings.audioCodecName.trimmed();
    if (audio.isEmpty()) {
        if (media.hasAudio())
            problems << tr("audio where the profile has none");
    } else if (!media.hasAudio()) {
        problems << tr("no audio");
    } else {
        if (media.audioCodec() != codecOf(audio))
            problems << tr("audio %1, not %2").arg(media.audioCodec(), codecOf(audio));
        // A sample rate or channel count of 0 sets no demand, so whatever the output has is
        // accepted.
        if (settings.sampleRate > 0 && media.sampleRate() != settings.sampleRate)
            problems << tr("%1 Hz, not %2").arg(media.sampleRate()).arg(settings.sampleRate);
        if (settings.channel > 0 && media.channels() != settings.channel)
            problems << tr("%n channel(s), not %1", nullptr, media.channels()).arg(settings.channel);
    }
    return problems.join(QStringLiteral("; "));
}

void VerifyCommand::printTable(bool failuresOnly)
{
    // Filtered before the widths are measured, so a long name in a hidden row does not widen the
    // table. With failuresOnly, refused choices are still shown, as they did not pass either.
    QList<Case> shown;
    for (const Case &c : qAsConst(m_cases)) {
        if (!failuresOnly || c.failed || c.refused)
            shown.append(c);
    }
    // Seven is the length of the headings "Profile" and "Setting", and also of "current", which
    // stands in for an empty change and is not measured below.
    int nameWidth = 7;
    int changeWidth = 7;
    for (const Case &c : qAsConst(shown)) {
        // Measured after printable(), which can lengthen a name: one escape character takes four
        // columns as \x1b. The raw length would break the alignment.
        nameWidth = qMax(nameWidth, printable(c.settings->nativeName()).size());
        changeWidth = qMax(changeWidth, printable(c.change).size());
    }
    // A positive width aligns to the right, for the ids, and a negative one to the left, for the
    // texts. The rows below use the same widths in the same order.
    m_out << QStringLiteral("%1  %2  %3  %4")
                 .arg(tr("Id"), 5)
                 .arg(tr("Profile"), -nameWidth)
                 .arg(tr("Setting"), -changeWidth)
                 .arg(tr("Result"))
          << '\n';
    for (const Case &c : qAsConst(shown)) {
        // The result holds a mismatch, an engine message or the reason for a refusal. It goes
        // through printable() below, so a message of several lines stays in one row.
        const QString verdict = c.failed ? tr("FAIL: %1").arg(c.result)
                                         : c.refused ? tr("refused: %1").arg(c.result) : tr("ok");
        m_out << QStringLiteral("%1  %2  %3  %4")
                     .arg(c.settings->profileID(), 5)
                     .arg(printable(c.settings->nativeName()), -nameWidth)
                     .arg(printable(c.change.isEmpty() ? tr("current") : c.change), -changeWidth)
                     .arg(printable(verdict))
              << '\n';
    }
}
