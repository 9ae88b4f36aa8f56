/*
 * Runs a conversion queue against real ffmpeg and ffprobe processes and checks what ends up on
 * disk. A typical test fills a profile from a row of settings, hands it with an input and an
 * output path to addJob, waits in the event loop until the queue is idle, then reads the job's
 * state, error text and output path. Outputs are judged by probing them again, by their size and
 * mode, or by listing the folder, so that leftover work folders and stray files show up too. The
 * tests share one temporary folder and one short clip, made before the first of them runs. Other
 * tests check the prober and the encoder capability queries directly.
 */
#include "enginefixture.h"

#include <TzEngineCapabilities>
#include <TzEngineCommand>
#include <TzMediaProbe>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

using namespace EngineFixture;

// Needed before the type can be registered or held in a QVariant, and the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(TzConversionQueue::State)

namespace {

// A small exFAT image mounted through FUSE; mounting needs root, a loop
// device and /dev/fuse, so why says what was missing where it cannot be.
struct ExfatMount
{
    // Serves as the mount point. Members are destroyed after the destructor's body has run, so the
    // folder is removed only once the unmount has been tried.
    QTemporaryDir folder;
    // Empty until losetup has attached the image. The destructor uses it to tell whether there is
    // anything to undo.
    QString loopDevice;
    QString why;

    // Succeeds only when the program starts, ends within 30 seconds, does not crash and returns 0.
    // On failure why receives the program's name and its error output; on success why is left
    // alone.
    bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
    {
        QProcess process;
        process.start(program, arguments);
        const bool ran = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
        // The trim matters for losetup, whose printed device path ends in a newline that would
        // otherwise become part of the path.
        if (output)
            *output = process.readAllStandardOutput().trimmed();
        if (!ran)
            why = QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
        return ran;
    }

    // Builds the file system in steps: size a 16M image, format it, attach it to a free loop
    // device, mount that device on the folder. A false return leaves the reason in why, and the
    // test then skips instead of failing.
    bool mount(const QString &image)
    {
        if (::geteuid() != 0) {
            why = QStringLiteral("mounting a FUSE file system needs root");
            return false;
        }
        QByteArray device;
        // The chain stops at the first command that fails, so why names that command and no later
        // one overwrites it.
        if (!run(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("16M"), image})
            || !run(QStringLiteral("mkfs.exfat"), {image})
            || !run(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image}, &device))
            return false;
        // Stored before the mount is attempted, so a failed mount still gets its loop device
        // detached by the destructor.
        loopDevice = QString::fromLocal8Bit(device);
        return run(QStringLiteral("mount.exfat-fuse"), {loopDevice, folder.path()});
    }

    ~ExfatMount()
    {
        if (loopDevice.isEmpty())
            return;
        // Unmounting comes first because a loop device stays in use while its file system is
        // mounted. If the mount itself failed, this command fails too and the detach still
        // follows.
        run(QStringLiteral("umount"), {folder.path()});
        run(QStringLiteral("losetup"), {QStringLiteral("-d"), loopDevice});
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and they share m_folder. A file
// left behind by one test is therefore seen by the later ones: neverOverwrites expects the suffix
// (2), which holds only while no earlier test has left a wav named after the clip. Tests that run
// after it ask for a free name, use a name of their own or work in a separate folder.
class tst_ConversionQueue : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Written once by initTestCase and only read, or hard-linked, afterwards. Its pictures are 320
    // by 240 at 25 frames per second, the values expected wherever a profile leaves them at zero.
    QString m_clip;

    // The queue's own folders, where ffmpeg writes.
    QStringList leftovers() const
    {
        return QDir(m_folder.path()).entryList({QStringLiteral(".tzprofile-*")}, QDir::AllEntries | QDir::Hidden);
    }

    // An executable script in the test's folder; empty when it cannot be written.
    QString program(const QString &name, const QByteArray &script) const
    {
        QFile file(m_folder.filePath(name));
        const bool written = file.open(QIODevice::WriteOnly) && file.write(script) == script.size();
        // Closed before the script is used, because Linux refuses to execute a file that is still
        // open for writing.
        file.close();
        return written && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
            ? file.fileName()
            : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // QSignalSpy records signal arguments as QVariant and needs the type to be known at run
        // time, so this precedes the first spy.
        qRegisterMetaType<TzConversionQueue::State>();
        // A failure in initTestCase makes Qt Test skip all the test functions, so a machine
        // without the two programs gives one clear message instead of a row of odd failures.
        if (ffmpeg().isEmpty() || TzMediaProbe::defaultProgram().isEmpty())
            QFAIL("ffmpeg and ffprobe are needed (scripts/install-deps.sh installs them)");
        // The name begins with a dash and holds a space and a colon, which a command line or
        // ffmpeg's own protocol syntax could take for something else. convertsThroughTheQueue
        // checks that the name survives into the output unchanged apart from its extension.
        m_clip = m_folder.filePath(QStringLiteral("-clip concat:x.mkv"));
        QVERIFY(makeClip(m_clip, 2));
    }

    // Three kinds of profile in one queue, two at a time; each output is read
    // back with ffprobe.
    void convertsThroughTheQueue()
    {
        struct Case {
            Settings settings;
            const char *videoCodec;
            const char *frameRate;
            const char *audioCodec;
        };
        // A zero width, height or frame rate means the source's value is kept: the avi row sets
        // none of them and expects 320 by 240 at 25/1. The mp3 row is audio only, so its empty
        // video expectations are never compared.
        const QList<Case> cases = {
            {{"mp4", "mp4", 0, "libx264", 160, 120, 15, "aac", 44100, 1, 96000}, "h264", "15/1", "aac"},
            {{"mp3", "mp3", 1, "", 0, 0, 0, "libmp3lame", 22050, 1, 64000}, "", "", "mp3"},
            {{"avi", "avi", 0, "mpeg4", 0, 0, 0, "pcm_s16le", 48000, 2, 0}, "mpeg4", "25/1", "pcm_s16le"},
        };
        TzConversionQueue queue;
        // With three jobs and two places, one job has to wait for another to end, so the hand-over
        // to a waiting job is exercised as well.
        queue.setMaxRunning(2);
        QSignalSpy progress(&queue, &TzConversionQueue::jobProgress);
        QList<int> jobs;
        for (const Case &c : cases) {
            TzProfileItem profile;
            apply(profile, c.settings);
            QString error;
            const QString output = queue.freeOutputPath(m_folder.path(), m_clip, profile.formatExt);
            // A negative number means the job was refused at once, with the reason in error.
            // Otherwise the number identifies the job in all later calls.
            jobs.append(queue.addJob(profile, nullptr, m_clip, output, &error));
            QVERIFY2(jobs.constLast() >= 0, qPrintable(error));
        }
        // The jobs advance only while the event loop runs, which happens in this wait. States,
        // progress and output files are read after it.
        QVERIFY(waitUntilIdle(queue));

        for (int i = 0; i < cases.size(); ++i) {
            const Case &c = cases.at(i);
            QVERIFY2(queue.state(jobs.at(i)) == TzConversionQueue::Done, qPrintable(queue.errorString(jobs.at(i))));
            QCOMPARE(queue.progress(jobs.at(i)), 1.0);
            TzMediaProbe probe;
            QVERIFY2(probe.probe(queue.outputPath(jobs.at(i))), qPrintable(probe.errorString()));
            QCOMPARE(probe.hasVideo(), !c.settings.audioOnly);
            if (!c.settings.audioOnly) {
                QCOMPARE(probe.videoCodec(), QLatin1String(c.videoCodec));
                QCOMPARE(probe.width(), c.settings.width ? c.settings.width : 320);
                QCOMPARE(probe.height(), c.settings.height ? c.settings.height : 240);
                QCOMPARE(probe.frameRate(), QLatin1String(c.frameRate));
            }
            QCOMPARE(probe.audioCodec(), QLatin1String(c.audioCodec));
            QCOMPARE(probe.sampleRate(), c.settings.sampleRate);
            QCOMPARE(probe.channels(), c.settings.channels);
        }
        // Progress came from the input's length, in steps below the end too.
        bool partway = false;
        // The signal's second argument is the share done, with 1.0 as the end. One value below
        // that is enough to show that progress is not just reported once at completion.
        for (const QList<QVariant> &signal : qAsConst(progress))
            partway = partway || signal.at(1).toDouble() < 1.0;
        QVERIFY(partway);
        QVERIFY(leftovers().isEmpty());
        QCOMPARE(QFileInfo(queue.outputPath(jobs.at(0))).fileName(), QStringLiteral("-clip concat:x.mp4"));
    }

    void neverOverwrites()
    {
        TzProfileItem profile;
        apply(profile, {"wav", "wav", 1, "", 0, 0, 0, "pcm_s16le", 8000, 1, 0});
        TzConversionQueue queue;
        const QString first = queue.freeOutputPath(m_folder.path(), m_clip, QStringLiteral("wav"));
        QVERIFY(queue.addJob(profile, nullptr, m_clip, first) >= 0);
        // Asked before the event loop has run, so the first output need not exist yet. The answer
        // has to be (2) all the same, which means that names promised to queued jobs count as
        // taken along with files on disk.
        const QString second = queue.freeOutputPath(m_folder.path(), m_clip, QStringLiteral("wav"));
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("-clip concat:x (2).wav"));
        QVERIFY(waitUntilIdle(queue));
        QVERIFY(leftovers().isEmpty());
    }

    // A file that appears under a job's name while it runs is kept; the
    // output takes the next free name. exFAT through FUSE, as on many memory
    // cards, has neither the no-replace rename nor hard links.
    void keepsAFileThatAppearsUnderItsName_data()
    {
        QTest::addColumn<bool>("onExfat");
        QTest::newRow("local folder") << false;
        QTest::newRow("exFAT through FUSE") << true;
    }

    void keepsAFileThatAppearsUnderItsName()
    {
        QFETCH(bool, onExfat);
        // Declared before the queue and so destroyed after it: the queue has let go of the card
        // before the file system is unmounted.
        ExfatMount mount;
        if (onExfat && !mount.mount(m_folder.filePath(QStringLiteral("card.img"))))
            QSKIP(qPrintable(mount.why));
        const QDir folder(onExfat ? mount.folder.path() : m_folder.path());
        TzProfileItem profile;
        apply(profile, {"wav", "wav", 1, "", 0, 0, 0, "pcm_s16le", 8000, 1, 0});
        TzConversionQueue queue;
        const QString taken = folder.filePath(QStringLiteral("taken.wav"));
        const int job = queue.addJob(profile, nullptr, m_clip, taken);
        // The file is created after the job was accepted but before the event loop gets a turn.
        // The name was free when the job was added and is taken by the time the output is to be
        // put there.
        QFile other(taken);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("someone else's");
        other.close();
        QVERIFY(waitUntilIdle(queue));
        QVERIFY2(queue.state(job) == TzConversionQueue::Done, qPrintable(queue.errorString(job)));
        QCOMPARE(queue.outputPath(job), folder.filePath(QStringLiteral("taken (2).wav")));
        // The foreign file holds 14 bytes, so a size above 1000 shows that this is converted sound
        // and not that text under another name.
        QVERIFY(QFileInfo(queue.outputPath(job)).size() > 1000);
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("someone else's"));
        QVERIFY(folder.entryList({QStringLiteral(".tzprofile-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
        // Both files are removed because the local run works in the shared folder.
        QFile::remove(taken);
        QFile::remove(queue.outputPath(job));
    }

    void cancelLeavesNoFile()
    {
        const QString longClip = m_folder.filePath(QStringLiteral("long.mkv"));
        QVERIFY(makeClip(longClip, 60));
        TzProfileItem profile;
        // A large picture at 50 frames per second makes the encode slow enough to be still running
        // when cancelAll is called.
        apply(profile, {"matroska", "mkv", 0, "libx264", 1920, 1080, 50, "aac", 48000, 2, 128000});
        TzConversionQueue queue;
        QSignalSpy progress(&queue, &TzConversionQueue::jobProgress);
        QSignalSpy finished(&queue, &TzConversionQueue::jobFinished);
        const QString output = m_folder.filePath(QStringLiteral("cancelled.mkv"));
        const int running = queue.addJob(profile, nullptr, longClip, output);
        const int waiting = queue.addJob(profile, nullptr, longClip, m_folder.filePath(QStringLiteral("never.mkv")));
        // No event has been processed since addJob, so the job is still at its first state.
        QCOMPARE(queue.state(waiting), TzConversionQueue::Probing);
        // The first progress signal proves that an encode is under way. Only then is there a work
        // folder, and the next check makes sure of it; without that, the empty leftovers at the
        // end would prove nothing.
        QVERIFY(progress.wait(120000));
        QVERIFY(!leftovers().isEmpty());
        queue.cancelAll();
        QVERIFY(waitUntilIdle(queue));
        QCOMPARE(queue.state(running), TzConversionQueue::Cancelled);
        QCOMPARE(queue.state(waiting), TzConversionQueue::Cancelled);
        // Cancelled jobs report their end like others do, with one signal each, including the one
        // that had been added second.
        QCOMPARE(finished.count(), 2);
        QVERIFY(!QFileInfo::exists(output));
        QVERIFY(!QFileInfo::exists(m_folder.filePath(QStringLiteral("never.mkv"))));
        QVERIFY(leftovers().isEmpty());
    }

    void failureReportsFfmpegsMessage()
    {
        TzProfileItem profile;
        // The ac3 encoder does not accept 22050 Hz. The queue starts the job all the same, so the
        // refusal comes from ffmpeg and its text has to carry the rate through to errorString and
        // to the third argument of jobFinished.
        apply(profile, {"ac3", "ac3", 1, "", 0, 0, 0, "ac3", 22050, 2, 192000});
        TzConversionQueue queue;
        QSignalSpy finished(&queue, &TzConversionQueue::jobFinished);
        const QString output = m_folder.filePath(QStringLiteral("refused.ac3"));
        const int job = queue.addJob(profile, nullptr, m_clip, output);
        QVERIFY(waitUntilIdle(queue));
        QCOMPARE(queue.state(job), TzConversionQueue::Failed);
        QVERIFY2(queue.errorString(job).contains(QLatin1String("22050")), qPrintable(queue.errorString(job)));
        QCOMPARE(finished.constFirst().at(2).toString(), queue.errorString(job));
        QVERIFY(!QFileInfo::exists(output));
        QVERIFY(leftovers().isEmpty());
    }

    void missingFfmpegIsAnError()
    {
        TzProfileItem profile;
        apply(profile, {"wav", "wav", 1, "", 0, 0, 0, "pcm_s16le", 8000, 1, 0});
        TzConversionQueue queue;
        // Both programs are missing, yet the expected message is about ffmpeg: a failed ffprobe
        // alone does not end a job, as ffprobeThatCannotStartEnds shows.
        queue.setPrograms(m_folder.filePath(QStringLiteral("no-ffmpeg")), m_folder.filePath(QStringLiteral("no-ffprobe")));
        const int job = queue.addJob(profile, nullptr, m_clip, m_folder.filePath(QStringLiteral("none.wav")));
        QVERIFY(waitUntilIdle(queue));
        QCOMPARE(queue.state(job), TzConversionQueue::Failed);
        QVERIFY2(queue.errorString(job).contains(QLatin1String("could not be started")), qPrintable(queue.errorString(job)));
        QVERIFY(leftovers().isEmpty());
    }

    void capabilityCheck_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channels");
        // Part of the text that why() must contain. An empty value means that the profile has to
        // be accepted.
        QTest::addColumn<QString>("refusal");
        QTest::newRow("ac3 at 22050 Hz") << "ac3" << "ac3" << 22050 << 2 << "22050 Hz";
        QTest::newRow("ac3 at 48000 Hz 5.1") << "ac3" << "ac3" << 48000 << 6 << "";
        QTest::newRow("aac 5.1") << "aac" << "adts" << 48000 << 6 << "";
        QTest::newRow("opus at 44100 Hz") << "libopus" << "opus" << 44100 << 2 << "44100 Hz";
        QTest::newRow("adpcm 5.1") << "adpcm_ima_amv" << "wav" << 22050 << 6 << "6 channels";
        QTest::newRow("missing encoder") << "no_such_encoder" << "wav" << 44100 << 2 << "not available";
        // MP3 itself allows 32000 Hz, so this refusal depends on the pairing with flv. A check
        // that looked at the codec's own rates alone would let it through.
        QTest::newRow("mp3 at 32 kHz in flv") << "libmp3lame" << "flv" << 32000 << 2 << "32000 Hz";
    }

    void capabilityCheck()
    {
        QFETCH(QString, codec);
        QFETCH(QString, format);
        QFETCH(int, sampleRate);
        QFETCH(int, channels);
        QFETCH(QString, refusal);
        TzProfileItem profile;
        // A complete video profile serves as the base and each row replaces only the container and
        // the audio values, so a refusal can be traced to those.
        apply(profile, {"mp4", "mp4", 0, "mpeg4", 320, 240, 25, "aac", 44100, 2, 128000});
        profile.formatName = format;
        profile.audioCodecName = codec;
        profile.sampleRate = sampleRate;
        profile.channel = channels;
        TzEngineCapabilities capabilities;
        QVERIFY(capabilities.isAvailable());
        QCOMPARE(capabilities.canEncode(profile), refusal.isEmpty());
        // Tells something only for the refused rows, since every string contains the empty one.
        QVERIFY2(capabilities.why().contains(refusal), qPrintable(capabilities.why()));
    }

    // Hostile extensions and input names: each is converted inside the
    // output folder or refused, and nothing else appears anywhere.
    void outputStaysInTheFolder_data()
    {
        QTest::addColumn<QByteArray>("inputName");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("outputStart");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("plain") << QByteArray("clip.mkv") << "wav" << QByteArray("clip.wav") << "";
        QTest::newRow("extension out of the folder")
            << QByteArray("clip.mkv") << "x/../../../../tmp/ESCAPED.mp4" << QByteArray() << "is not a file extension";
        // Pasted onto a path, two dots would name a parent folder. Like the row above, it has to
        // be rejected as an extension and not cleaned up into a usable one.
        QTest::newRow("extension up") << QByteArray("clip.mkv") << ".." << QByteArray() << "is not a file extension";
        QTest::newRow("dot-file") << QByteArray(".mkv") << "wav" << QByteArray(".mkv.wav") << "";
        // 245 letters and .mkv make 249 bytes, close to the 255 that NAME_MAX allows on Linux.
        // Only the first 200 letters are required in the output, which leaves the queue free to
        // shorten the name to make room.
        QTest::newRow("249 bytes") << QByteArray(245, 'a') + ".mkv" << "wav" << QByteArray(200, 'a') << "";
        QTest::newRow("not UTF-8, beside its lossy decode")
            << QByteArray("bad\xff.mkv") << "wav" << QByteArray() << "not valid in the system's encoding";
    }

    void outputStaysInTheFolder()
    {
        QFETCH(QByteArray, inputName);
        QFETCH(QString, extension);
        QFETCH(QByteArray, outputStart);
        QFETCH(QString, refusal);
        QTemporaryDir base;
        QVERIFY(QDir(base.path()).mkdir(QStringLiteral("in")) && QDir(base.path()).mkdir(QStringLiteral("out")));
        const QByteArray in = QFile::encodeName(base.filePath(QStringLiteral("in"))) + '/';
        const QString out = base.filePath(QStringLiteral("out"));
        // Uses the raw bytes with the system call because a name that is not valid UTF-8 cannot
        // pass through QString unchanged. A hard link costs no copy and is still a regular file.
        QVERIFY(::link(QFile::encodeName(m_clip).constData(), (in + inputName).constData()) == 0);
        // The file the lossy decode of the name names.
        const QByteArray sibling = QFile::encodeName(QFile::decodeName(in + inputName));
        // For bad\xff.mkv the decoded name encodes to different bytes, so a second file is placed
        // there. Converting it would look like success with the wrong input, which is why the row
        // demands a refusal. For ordinary names both are equal and one link is enough.
        if (sibling != in + inputName)
            QVERIFY(::link(QFile::encodeName(m_clip).constData(), sibling.constData()) == 0);

        TzProfileItem profile;
        apply(profile, {"wav", "wav", 1, "", 0, 0, 0, "pcm_s16le", 8000, 1, 0});
        profile.formatExt = extension;
        TzConversionQueue queue;
        const QString input = QFile::decodeName(in + inputName);
        QString output = queue.freeOutputPath(out, input, extension);
        QCOMPARE(output.isEmpty(), !TzEngineCommand::isFileExtension(extension));
        // With no path offered, addJob is tried with a harmless one, so that it has to catch the
        // bad extension in the profile by itself.
        if (output.isEmpty())
            output = out + QStringLiteral("/fallback.wav");
        QString error;
        const int job = queue.addJob(profile, nullptr, input, output, &error);
        // A refusal may come at once from addJob or later from the running job. Either way its
        // text ends up in error, and the checks below need not know which it was.
        if (job >= 0) {
            QVERIFY(waitUntilIdle(queue));
            error = queue.errorString(job);
        }
        // The folder's own clean-up reads names through the lossy decode.
        ::unlink((in + inputName).constData());
        ::unlink(sibling.constData());
        const QStringList written = QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (!refusal.isEmpty()) {
            QVERIFY2(error.contains(refusal), qPrintable(error));
            QCOMPARE(written, QStringList());
        } else {
            QVERIFY2(job >= 0 && queue.state(job) == TzConversionQueue::Done, qPrintable(error));
            QCOMPARE(written.size(), 1);
            const QByteArray name = QFile::encodeName(written.constFirst());
            // Measured on the encoded name because NAME_MAX counts bytes, not characters.
            QVERIFY2(name.startsWith(outputStart) && name.endsWith(".wav") && name.size() <= NAME_MAX, name.constData());
            QCOMPARE(queue.outputPath(job), out + QLatin1Char('/') + written.constFirst());
        }
        QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("in"), QStringLiteral("out")}));
        // With a test folder directly under /tmp, joining the extension to out/clip. gives a path
        // whose four steps up cancel clip.x, out, the test folder and tmp, and so lands at
        // /tmp/ESCAPED.mp4.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/ESCAPED.mp4")));
    }

    void outputModeFollowsTheUmask_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("mode");
        // The expected mode is 0666 without the umask's bits: 0666 less 022 gives 0644. A file
        // first made private and then renamed would keep 0600 and fail here and in the last row.
        QTest::newRow("022") << 022 << 0644;
        QTest::newRow("077") << 077 << 0600;
        QTest::newRow("002") << 002 << 0664;
    }

    void outputModeFollowsTheUmask()
    {
        QFETCH(int, umask);
        QFETCH(int, mode);
        TzProfileItem profile;
        apply(profile, {"wav", "wav", 1, "", 0, 0, 0, "pcm_s16le", 8000, 1, 0});
        TzConversionQueue queue;
        // The local variable hides the function, hence the leading colons. The mask belongs to the
        // whole process, so it is put back before the first check that could return early, and it
        // covers the wait because the output is created there.
        const mode_t previous = ::umask(mode_t(umask));
        const int job = queue.addJob(profile, nullptr, m_clip, queue.freeOutputPath(m_folder.path(), m_clip, QStringLiteral("wav")));
        const bool idle = waitUntilIdle(queue);
        ::umask(previous);
        QVERIFY(idle);
        QVERIFY2(queue.state(job) == TzConversionQueue::Done, qPrintable(queue.errorString(job)));
        struct stat status = {};
        QCOMPARE(::stat(QFile::encodeName(queue.outputPath(job)).constData(), &status), 0);
        // The mask drops the file type bits, leaving the permissions alone.
        QCOMPARE(int(status.st_mode & 0777), mode);
        QFile::remove(queue.outputPath(job));
    }

    // Another account that may write into the output folder moves the
    // folder ffmpeg writes in away, puts a link to its own folder in its
    // place and plants a dangling link at the output's name while the
    // encode runs: neither reaches anything outside the folder.
    void racesInTheFolderChangeNothingOutside()
    {
        QTemporaryDir base;
        const QDir dir(base.path());
        QVERIFY(dir.mkdir(QStringLiteral("out")) && dir.mkdir(QStringLiteral("victim")));
        const QString out = base.filePath(QStringLiteral("out"));
        QFile victim(base.filePath(QStringLiteral("victim/output")));
        QVERIFY(victim.open(QIODevice::WriteOnly) && victim.write("victim") == 6);
        victim.close();
        const QString longClip = m_folder.filePath(QStringLiteral("race.mkv"));
        QVERIFY(makeClip(longClip, 30));

        TzProfileItem profile;
        apply(profile, {"matroska", "mkv", 0, "libx264", 640, 480, 25, "aac", 48000, 2, 128000});
        TzConversionQueue queue;
        // One thread slows the encode, giving the renames and links below time to happen while
        // ffmpeg is still writing.
        queue.setThreadsPerJob(1);
        QSignalSpy progress(&queue, &TzConversionQueue::jobProgress);
        const QString output = queue.freeOutputPath(out, longClip, profile.formatExt);
        const int job = queue.addJob(profile, nullptr, longClip, output);
        // Waits for real progress, so the work folder exists and is in use when it is moved.
        QVERIFY(progress.wait(120000));

        const QStringList own = QDir(out).entryList({QStringLiteral(".tzprofile-*")}, QDir::Dirs | QDir::Hidden);
        QCOMPARE(own.size(), 1);
        // Renaming a folder does not disturb files already open in it, so ffmpeg goes on writing
        // into what is now called moved, while the old path leads to the victim folder.
        QVERIFY(QDir(out).rename(own.constFirst(), QStringLiteral("moved")));
        QVERIFY(QFile::link(base.filePath(QStringLiteral("victim")), out + QLatin1Char('/') + own.constFirst()));
        const QString outside = base.filePath(QStringLiteral("created-outside.mkv"));
        // The link's target does not exist, so opening the output's name for writing would create
        // a file outside the folder. The name must count as taken although a plain existence test,
        // which follows links, says it is free.
        QVERIFY(QFile::link(outside, output));
        QVERIFY(waitUntilIdle(queue));

        QVERIFY2(queue.state(job) == TzConversionQueue::Done, qPrintable(queue.errorString(job)));
        QCOMPARE(queue.outputPath(job), out + QStringLiteral("/race (2).mkv"));
        TzMediaProbe probe;
        QVERIFY2(probe.probe(queue.outputPath(job)), qPrintable(probe.errorString()));
        // The planted link is still there and its target was never created, so the output was
        // neither written through it nor put in its place.
        QVERIFY(QFileInfo(output).isSymLink());
        QVERIFY(!QFileInfo::exists(outside));
        QVERIFY(victim.open(QIODevice::ReadOnly));
        QCOMPARE(victim.readAll(), QByteArray("victim"));
        // The listing catches files added through the swapped link, and the content check before
        // it catches a changed or deleted victim.
        QCOMPARE(QDir(base.filePath(QStringLiteral("victim"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("output")});
    }

    // A FIFO would block ffprobe and ffmpeg for good; it and the other
    // kinds of file that are no regular file end their job at its start.
    void nonRegularInputsEndWithAReason_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("device") << "device";
    }

    void nonRegularInputsEndWithAReason()
    {
        QFETCH(QString, kind);
        QTemporaryDir base;
        QString input = base.filePath(QStringLiteral("input.mkv"));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(input).constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir(base.path()).mkdir(QStringLiteral("input.mkv")));
        else
            input = QStringLiteral("/dev/zero");
        TzProfileItem profile;
        apply(profile, {"wav", "wav", 1, "", 0, 0, 0, "pcm_s16le", 8000, 1, 0});
        TzConversionQueue queue;
        const int job = queue.addJob(profile, nullptr, input, base.filePath(QStringLiteral("out.wav")));
        QVERIFY(waitUntilIdle(queue));
        QCOMPARE(queue.state(job), TzConversionQueue::Failed);
        QVERIFY2(queue.errorString(job).contains(QLatin1String("is not a regular file")), qPrintable(queue.errorString(job)));

        TzMediaProbe probe;
        // The same refusal is checked on the prober itself, in its blocking and its asynchronous
        // form, since both can be called without a queue.
        QVERIFY(!probe.probe(input));
        QVERIFY2(probe.errorString().contains(QLatin1String("is not a regular file")), qPrintable(probe.errorString()));
        QString answer;
        TzMediaProbe::probeAsync(input, &queue, [&answer](const TzMediaProbe &probe) { answer = probe.errorString(); });
        // The answer arrives through the event loop, which this macro keeps running while it
        // waits. The callback fills in the text, so a non-empty string marks its arrival.
        QTRY_VERIFY(!answer.isEmpty());
        QVERIFY2(answer.contains(QLatin1String("is not a regular file")), qPrintable(answer));
    }

    // A program that cannot be executed (here: its interpreter is gone).
    void ffprobeThatCannotStartEnds()
    {
        // The file exists and is executable, so looking for the program finds it. The failure
        // comes only when the system tries to run it.
        const QString broken = program(QStringLiteral("broken-ffprobe"), "#!/nonexistent/interpreter\n");
        QVERIFY(!broken.isEmpty());

        TzMediaProbe probe;
        QVERIFY(!probe.probe(m_clip, broken));
        QVERIFY2(probe.errorString().contains(QLatin1String("could not be started")), qPrintable(probe.errorString()));
        QObject context;
        QString answer;
        TzMediaProbe::probeAsync(m_clip, &context, [&answer](const TzMediaProbe &probe) { answer = probe.errorString(); },
                                 broken);
        QTRY_VERIFY(!answer.isEmpty());
        QVERIFY2(answer.contains(QLatin1String("could not be started")), qPrintable(answer));

        // Without the length the queue still converts, with no progress told.
        TzProfileItem profile;
        apply(profile, {"wav", "wav", 1, "", 0, 0, 0, "pcm_s16le", 8000, 1, 0});
        TzConversionQueue queue;
        // Only ffprobe is replaced. The null string for ffmpeg has to leave a working one in
        // place, as the job is expected to finish.
        queue.setPrograms(QString(), broken);
        const int job = queue.addJob(profile, nullptr, m_clip, queue.freeOutputPath(m_folder.path(), m_clip, QStringLiteral("wav")));
        QVERIFY(waitUntilIdle(queue));
        QVERIFY2(queue.state(job) == TzConversionQueue::Done, qPrintable(queue.errorString(job)));
        QFile::remove(queue.outputPath(job));
    }

    // Answers asked for in advance come without waiting, and agree with
    // those asked for at once.
    void capabilitiesPrefetched()
    {
        TzEngineCapabilities prefetched;
        QObject context;
        bool done = false;
        // The made-up encoder is included so that a negative answer is prefetched too, and does
        // not keep the callback from being called.
        prefetched.prefetch({QStringLiteral("mpeg1video"), QStringLiteral("ac3"), QStringLiteral("no_such_encoder")}, &context,
                            [&done]() { done = true; });
        QTRY_VERIFY(done);
        // A second object with nothing prefetched gives the reference answers, so the comparison
        // does not depend on which rates the installed ffmpeg supports.
        TzEngineCapabilities direct;
        QCOMPARE(prefetched.hasEncoder(QStringLiteral("no_such_encoder")), false);
        QCOMPARE(prefetched.sampleRates(QStringLiteral("ac3")), direct.sampleRates(QStringLiteral("ac3")));
        QCOMPARE(prefetched.frameRates(QStringLiteral("mpeg1video")), direct.frameRates(QStringLiteral("mpeg1video")));
        QVERIFY(prefetched.frameRates(QStringLiteral("mpeg1video")).contains(QStringLiteral("25/1")));

        // A rate outside the codec's list is refused with the list.
        TzProfileItem profile;
        // MPEG-1 video allows a fixed set of frame rates, with 25 in it and 20 not. The audio
        // codec mp2 was not among the prefetched names, so canEncode also has to cope with a codec
        // it has not asked about yet.
        apply(profile, {"mpeg", "mpg", 0, "mpeg1video", 320, 240, 20, "mp2", 44100, 2, 128000});
        QVERIFY(!prefetched.canEncode(profile));
        QVERIFY2(prefetched.why().contains(QLatin1String("frame rate of 20 fps")), qPrintable(prefetched.why()));
        profile.frameRate = 25;
        QVERIFY2(prefetched.canEncode(profile), qPrintable(prefetched.why()));
    }

    // An encoder that hangs without a word is stopped, and its job ends.
    void stalledEncodeEnds()
    {
        // With exec the shell turns into sleep instead of starting it as a child, so stopping the
        // one process leaves nothing running behind.
        const QString hanging = program(QStringLiteral("hanging-ffmpeg"), "#!/bin/sh\nexec sleep 600\n");
        QVERIFY(!hanging.isEmpty());
        TzProfileItem profile;
        apply(profile, {"wav", "wav", 1, "", 0, 0, 0, "pcm_s16le", 8000, 1, 0});
        TzConversionQueue queue;
        queue.setPrograms(hanging, QString());
        // Far below the script's 600 seconds, so the job can only end in time by being stopped.
        queue.setStallTimeout(1);
        const int job = queue.addJob(profile, nullptr, m_clip, m_folder.filePath(QStringLiteral("stalled.wav")));
        QVERIFY(waitUntilIdle(queue));
        QCOMPARE(queue.state(job), TzConversionQueue::Failed);
        QVERIFY2(queue.errorString(job).contains(QLatin1String("made no progress")), qPrintable(queue.errorString(job)));
        QVERIFY(!QFileInfo::exists(m_folder.filePath(QStringLiteral("stalled.wav"))));
        QVERIFY(leftovers().isEmpty());
    }
};

// Guiless gives the tests an event loop without needing a display. The moc include has to follow
// the class, as Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_ConversionQueue)
#include "tst_conversionqueue.moc"
