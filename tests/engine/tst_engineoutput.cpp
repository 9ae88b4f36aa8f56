/*
 * Encodes small synthetic clips and checks the finished files: picture area and shape, bit rate,
 * length, and which profiles are refused. The helpers generate a source with ffmpeg, turn a
 * profile into a command through TzEngineCommand, run it, and measure the result with ffprobe or
 * cropdetect. Most tests call the command builder directly, while two also go through
 * TzConversionQueue, which adds scheduling and its own judgement of the output. Sources and
 * outputs live in one temporary folder that the tests share, so some clips are made once and
 * reused by later rows.
 */
#include "enginefixture.h"

#include "tzoutputcheck_p.h"

#include <CIInput>
#include <TzEngineCommand>
#include <TzMediaProbe>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace EngineFixture;

namespace {

// Succeeds only on a normal exit with status 0 inside four minutes. A program that can't be
// started fails here too, because waitForFinished then returns false.
bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr,
         QByteArray *errors = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool ok = process.waitForFinished(240000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    // Both streams are handed over whatever the result was, so a caller can show what a failed
    // program printed.
    if (output)
        *output = process.readAllStandardOutput();
    if (errors)
        *errors = process.readAllStandardError();
    return ok;
}

// A white picture of the given frame and sample aspect, so that whatever is
// black in an output is a bar the engine added.
bool makePicture(const QString &path, const QSize &size, const QString &sampleAspect)
{
    // One second at 25 fps. The sample aspect goes into the filter text as written, so "12/11"
    // becomes setsar=12/11 and marks the pixels as wider than they are high without changing the
    // frame size.
    return run(ffmpeg(), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                          QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("color=c=white:size=%1x%2:rate=25:duration=1,setsar=%3")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(sampleAspect),
                          QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-q:v"), QStringLiteral("2"), path});
}

// Moving noise over a test picture, with a tone: every encoder needs all the
// bits it is given, and runs into its rate control.
bool makeBusyClip(const QString &path, int seconds)
{
    // The allf=t flag makes the noise differ from frame to frame, so motion prediction can't save
    // bits. The seconds value goes into both generators, which keeps picture and tone equally
    // long.
    return run(ffmpeg(), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                          QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("testsrc2=size=352x288:rate=25:duration=%1,noise=alls=30:allf=t").arg(seconds),
                          QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("sine=sample_rate=48000:duration=%1").arg(seconds), QStringLiteral("-ac"),
                          QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-q:v"),
                          QStringLiteral("3"), QStringLiteral("-c:a"), QStringLiteral("pcm_s16le"), path});
}

// A test picture of videoSeconds with a tone that ends after audioSeconds.
bool makeUnevenClip(const QString &path, int videoSeconds, int audioSeconds)
{
    // There is no -shortest among the arguments, so ffmpeg writes both streams to their own ends.
    // With 6 and 3 the file lasts 6 s and its audio stops at 3 s.
    return run(ffmpeg(), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                          QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("testsrc=size=320x240:rate=25:duration=%1").arg(videoSeconds),
                          QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("sine=sample_rate=48000:duration=%1").arg(audioSeconds),
                          QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"),
                          QStringLiteral("pcm_s16le"), path});
}

// Runs ffprobe on the file and lets the check parse the JSON it prints. The parse is reached only
// if ffprobe succeeded, so after a false result the check holds nothing worth comparing.
bool readBack(const QString &path, TzOutputCheck *check)
{
    QByteArray json;
    return run(TzMediaProbe::defaultProgram(), TzOutputCheck::arguments(path, true), &json) && check->read(json);
}

// The part of the frame that is not black, as ffmpeg's cropdetect finds it.
QSize pictureArea(const QString &path)
{
    // cropdetect reports through ffmpeg's log on standard error, so this command must not lower
    // the log level as the others do with -v error. The exit status is not looked at: a failed run
    // usually prints no crop and yields an invalid size, which no expected size matches.
    QByteArray errors;
    run(ffmpeg(), {QStringLiteral("-hide_banner"), QStringLiteral("-i"), path, QStringLiteral("-vf"),
                   QStringLiteral("cropdetect=limit=24:round=2:reset=0"), QStringLiteral("-f"), QStringLiteral("null"),
                   QStringLiteral("-")},
        nullptr, &errors);
    // A report such as crop=480:360:80:0 gives width 480 and height 360; the offsets after them
    // are not captured.
    const QRegularExpression crop(QStringLiteral("crop=(\\d+):(\\d+):"));
    QRegularExpressionMatchIterator it = crop.globalMatch(QString::fromLatin1(errors));
    QSize area;
    // With reset=0 the detected area only grows over the clip, so the last report covers all
    // frames and overwrites the earlier ones.
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        area = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    return area;
}

// Sets the container and video fields and leaves the audio fields as the profile had them. The one
// format string serves as both name and extension, so callers that need the two to differ must set
// them afterwards.
void fillProfile(TzProfileItem &p, const char *format, const char *videoCodec, const QSize &frame, int frameRate,
                 int videoBitRate)
{
    p.formatName = QLatin1String(format);
    p.formatExt = QLatin1String(format);
    p.videoCodecName = QLatin1String(videoCodec);
    p.width = frame.width();
    p.height = frame.height();
    p.frameRate = frameRate;
    p.videoBitRate = videoBitRate;
}

// Builds the command and runs it at once, without a queue. The error pointer is written through
// when ffmpeg fails, so it must not be null; a refusal by the builder leaves its own message
// there.
bool encode(const TzProfileItem &profile, const CIInput *input, const QString &from, const QString &to,
            QString *error)
{
    QStringList arguments;
    if (!TzEngineCommand::build(profile, input, nullptr, from, to, &arguments, error))
        return false;
    // The -v error in front keeps ffmpeg's banner and progress out of this text, so a failing test
    // shows little but the cause.
    QByteArray errors;
    if (!run(ffmpeg(), QStringList{QStringLiteral("-v"), QStringLiteral("error")} + arguments, nullptr, &errors)) {
        *error = QString::fromLocal8Bit(errors);
        return false;
    }
    return true;
}

} // namespace

// Each _data slot feeds rows to the slot of the same name, which Qt Test runs once per row. The
// folder member outlives all rows and is removed with the object, so file names must differ
// wherever one row must not see another's files.
class tst_EngineOutput : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    QString path(const QString &name) const { return m_folder.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip the test functions, so a missing tool is
        // reported once instead of in each row.
        if (ffmpeg().isEmpty() || TzMediaProbe::defaultProgram().isEmpty())
            QFAIL("ffmpeg and ffprobe are needed (scripts/install-deps.sh installs them)");
    }

    // Inputs of four display aspects into a 16:9 frame of 640x360 (and one
    // into a 4:3 DVD frame); the picture is what is not black.
    void zoomModes_data()
    {
        // The zoom column holds the engine's numeric codes: 0 is full, 1 letterbox, 4 pan & scan
        // and 5 medium. The picture column is the area expected to stay white inside the 640x360
        // frame.
        QTest::addColumn<QSize>("input");
        QTest::addColumn<QString>("sampleAspect");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("queued");

        const QSize frame(640, 360);
        // At full height a 4:3 picture is 360 * 4 / 3 = 480 wide, which leaves bars at the sides.
        QTest::newRow("4:3 letterbox") << QSize(320, 240) << "1" << 1 << QSize(480, 360) << false;
        // Medium lies halfway between letterbox and a filled frame: (480 + 640) / 2 = 560.
        QTest::newRow("4:3 medium") << QSize(320, 240) << "1" << 5 << QSize(560, 360) << false;
        QTest::newRow("4:3 pan & scan") << QSize(320, 240) << "1" << 4 << frame << false;
        QTest::newRow("4:3 full") << QSize(320, 240) << "1" << 0 << frame << false;
        QTest::newRow("16:9 letterbox") << QSize(320, 180) << "1" << 1 << frame << false;
        // 478/200 is 2.39, and 640 / 2.39 = 267.8, which is expected as the even height 268.
        QTest::newRow("2.39:1 letterbox") << QSize(478, 200) << "1" << 1 << QSize(640, 268) << false;
        // Halfway again, this time in height: (268 + 360) / 2 = 314.
        QTest::newRow("2.39:1 medium") << QSize(478, 200) << "1" << 5 << QSize(640, 314) << false;
        QTest::newRow("2.39:1 pan & scan") << QSize(478, 200) << "1" << 4 << frame << false;
        QTest::newRow("2.39:1 full") << QSize(478, 200) << "1" << 0 << frame << false;
        // 352x288 shown at 4:3: the frame alone would say 11:9.
        QTest::newRow("non-square 4:3 letterbox") << QSize(352, 288) << "12/11" << 1 << QSize(480, 360) << false;
        // 352/288 times 12/11 is exactly 4/3, which is why the letterbox row above expects the
        // same 480x360 as a square-pixel 4:3 input.
        QTest::newRow("non-square 4:3 full") << QSize(352, 288) << "12/11" << 0 << frame << false;
        // The task's mode reaches the engine through the queue too, over the
        // profile's default of Letterbox.
        QTest::newRow("4:3 full, queued") << QSize(320, 240) << "1" << 0 << frame << true;
    }

    void zoomModes()
    {
        QFETCH(QSize, input);
        QFETCH(QString, sampleAspect);
        QFETCH(int, zoom);
        QFETCH(QSize, picture);
        QFETCH(bool, queued);
        // Reduces the row name to characters that suit a file name: "4:3 full, queued" becomes
        // "43fullqueued". The names must remain distinct after this, since the source and output
        // of a row are named by it.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).remove(QRegularExpression(QStringLiteral("[^a-z0-9]")));
        const QString source = path(tag + QStringLiteral("-in.mkv"));
        QVERIFY(makePicture(source, input, sampleAspect));
        TzProfileItem profile;
        fillProfile(profile, "matroska", "libx264", QSize(640, 360), 25, 1000);
        CIInput task;
        task.inZoomMode = zoom;
        const QString output = path(tag + QStringLiteral("-out.mkv"));
        // The queue works asynchronously, so the output may be read only after it has gone idle.
        // The state is compared as well, because an idle queue may also hold a failed job.
        if (queued) {
            TzConversionQueue queue;
            const int job = queue.addJob(profile, &task, nullptr, source, output);
            QVERIFY(job >= 0);
            QVERIFY(waitUntilIdle(queue));
            QCOMPARE(queue.state(job), TzConversionQueue::Done);
        } else {
            QString error;
            QVERIFY2(encode(profile, &task, source, output, &error), qPrintable(error));
        }

        TzOutputCheck check;
        QVERIFY(readBack(output, &check));
        // The coded frame must be 640x360 in every mode: bars belong to the frame, and zooming
        // must not shrink it.
        QCOMPARE(QSize(check.media().width(), check.media().height()), QSize(640, 360));
        QVERIFY2(qAbs(check.displayAspect() - 16.0 / 9) < 0.01, qPrintable(QString::number(check.displayAspect())));
        const QSize area = pictureArea(output);
        // Four pixels of slack allow for rounding to even sizes and for lossy coding at the edge
        // between white and black. They are still far less than the distance between the modes,
        // such as 480 against 560.
        QVERIFY2(qAbs(area.width() - picture.width()) <= 4 && qAbs(area.height() - picture.height()) <= 4,
                 qPrintable(QStringLiteral("%1x%2").arg(area.width()).arg(area.height())));
    }

    // Without a task, the zoom mode is the profile's extension data, whose
    // default is Letterbox; a code outside the four is refused.
    void zoomModeOfTheProfile()
    {
        const QString source = path(QStringLiteral("default-in.mkv"));
        QVERIFY(makePicture(source, QSize(320, 240), QStringLiteral("1")));
        TzProfileItem profile;
        fillProfile(profile, "matroska", "libx264", QSize(640, 360), 25, 1000);
        const QString output = path(QStringLiteral("default-out.mkv"));
        QString error;
        QVERIFY2(encode(profile, nullptr, source, output, &error), qPrintable(error));
        // Compared exactly, as 4:3 in a frame 360 high gives 480 without rounding.
        QCOMPARE(pictureArea(output), QSize(480, 360));

        CIInput task;
        // 3 falls in the gap between the codes 0, 1, 4 and 5, so this also shows that the builder
        // doesn't just test for a range.
        task.inZoomMode = 3;
        QStringList arguments;
        QVERIFY(!TzEngineCommand::build(profile, &task, nullptr, source, output, &arguments, &error));
        QVERIFY2(error.contains(QLatin1String("zoom mode 3")), qPrintable(error));
    }

    // Disc frames are not square-pixelled: each is shown at the aspect its
    // profile names, the frame's own only when it names none.
    void discDisplayAspect_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("videoCodec");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<int>("frameRate");
        QTest::addColumn<QString>("extraParam");
        QTest::addColumn<double>("aspect");

        // A frame rate of 29 in these rows stands for 30000/1001 fps. The same 720x480 frame
        // appears with two aspects, so the result can't come from the frame size.
        QTest::newRow("DVD NTSC 4:3") << "dvd" << "mpeg2video" << QSize(720, 480) << 29 << "aspect=4/3" << 4.0 / 3;
        QTest::newRow("DVD NTSC 16:9") << "dvd" << "mpeg2video" << QSize(720, 480) << 29 << "aspect=16/9" << 16.0 / 9;
        QTest::newRow("DVD PAL 4:3") << "dvd" << "mpeg2video" << QSize(720, 576) << 25 << "aspect=4/3" << 4.0 / 3;
        QTest::newRow("SVCD NTSC 4:3") << "svcd" << "mpeg2video" << QSize(480, 480) << 29 << "aspect=4/3" << 4.0 / 3;
        QTest::newRow("VCD PAL 4:3") << "vcd" << "mpeg1video" << QSize(352, 288) << 25 << "aspect=4/3" << 4.0 / 3;
        // With no aspect named, 720/480 = 1.5 is expected, although the input is 16:9.
        QTest::newRow("MPEG-2 without an aspect") << "mpeg" << "mpeg2video" << QSize(720, 480) << 29 << ""
                                                  << 720.0 / 480;
    }

    void discDisplayAspect()
    {
        QFETCH(QString, format);
        QFETCH(QString, videoCodec);
        QFETCH(QSize, frame);
        QFETCH(int, frameRate);
        QFETCH(QString, extraParam);
        QFETCH(double, aspect);
        const QString source = path(QStringLiteral("disc-in.mkv"));
        // One source serves all rows, so it is made by whichever row runs first.
        if (!QFile::exists(source))
            QVERIFY(makePicture(source, QSize(320, 180), QStringLiteral("1")));
        TzProfileItem profile;
        fillProfile(profile, "", "", frame, frameRate, format == QLatin1String("vcd") ? 1150 : 2000);
        // These come from QString columns, which fillProfile can't take as it wants C strings;
        // that is why it was given empty ones above.
        profile.formatName = format;
        profile.formatExt = format;
        profile.videoCodecName = videoCodec;
        profile.audioCodecName = QStringLiteral("mp2");
        profile.sampleRate = 44100;
        profile.channel = 2;
        profile.audioBitRate = 224000;
        profile.extraParam = extraParam;
        const QString output = path(QStringLiteral("disc.mpg"));
        QString error;
        QVERIFY2(encode(profile, nullptr, source, output, &error), qPrintable(error));
        TzOutputCheck check;
        QVERIFY(readBack(output, &check));
        // The dvd, svcd and vcd muxers all write MPEG program streams, and ffprobe names them all
        // "mpeg".
        QCOMPARE(check.media().formatName(), QStringLiteral("mpeg"));
        QCOMPARE(QSize(check.media().width(), check.media().height()), frame);
        // MPEG-1 knows a table of pixel shapes only.
        QVERIFY2(qAbs(check.displayAspect() - aspect) < aspect * 0.01, qPrintable(QString::number(check.displayAspect())));
        // Asks the engine directly for the aspect it intends. The input's size and 16:9 shape are
        // passed along to show that they don't win over the profile; this value needs no tolerance
        // because no container has rounded it.
        QCOMPARE(TzEngineCommand::displayAspect(profile, nullptr, QSize(320, 180), 16.0 / 9), aspect);
    }

    // The families that hold their rate, on half a minute of moving noise.
    void bitRateIsMet_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("videoCodec");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<int>("frameRate");
        QTest::addColumn<int>("bitRate");

        QTest::newRow("3GP H.263 QCIF") << "3gp" << "h263" << QSize(176, 144) << 15 << 128;
        QTest::newRow("3GP H.263 CIF") << "3gp" << "h263" << QSize(352, 288) << 15 << 384;
        QTest::newRow("DVD") << "dvd" << "mpeg2video" << QSize(720, 480) << 29 << 6000;
        QTest::newRow("SVCD") << "svcd" << "mpeg2video" << QSize(480, 576) << 25 << 2000;
        QTest::newRow("VCD") << "vcd" << "mpeg1video" << QSize(352, 240) << 29 << 1150;
        QTest::newRow("MPEG-1 program stream") << "mpeg" << "mpeg1video" << QSize(352, 240) << 29 << 1150;
        // Below what the coarsest quantiser gives this picture at 720x480.
        QTest::newRow("MPEG-2 at a low rate for its frame") << "mpeg" << "mpeg2video" << QSize(720, 480) << 29 << 600;
        // Twice the input's rate: pictures are repeated, not only retimed.
        QTest::newRow("MPEG-4 at twice the input's rate") << "matroska" << "mpeg4" << QSize(640, 360) << 50 << 2000;
        // 3000 kbps at 25 fps leaves 15000 bytes for each picture, and Motion JPEG can't borrow
        // from neighbouring frames.
        QTest::newRow("Motion JPEG at a low rate for its frame") << "mov" << "mjpeg" << QSize(640, 480) << 25 << 3000;
    }

    void bitRateIsMet()
    {
        QFETCH(QString, format);
        QFETCH(QString, videoCodec);
        QFETCH(QSize, frame);
        QFETCH(int, frameRate);
        QFETCH(int, bitRate);
        const QString source = path(QStringLiteral("busy.mkv"));
        // The clip takes time to make, so the rows share it. Half a minute also gives the rate
        // control time to settle, so that the average means something.
        if (!QFile::exists(source))
            QVERIFY(makeBusyClip(source, 30));
        TzProfileItem profile;
        fillProfile(profile, "", "", frame, frameRate, bitRate);
        profile.formatName = format;
        profile.formatExt = format;
        profile.videoCodecName = videoCodec;
        const QString output = path(QStringLiteral("rate.") + format);
        QString error;
        QVERIFY2(encode(profile, nullptr, source, output, &error), qPrintable(error));
        TzOutputCheck check;
        QVERIFY(readBack(output, &check));
        // Guards the premise of the next check: only a profile whose rate is held can be expected
        // to land near its target.
        QCOMPARE(TzEngineCommand::videoRateControl(profile, nullptr), TzEngineCommand::HeldRate);
        // The measured rate may miss by 15 percent either way; for 1150 that is 977.5 to 1322.5.
        // Falling short counts as a failure just as overshooting does.
        QVERIFY2(qAbs(check.videoBitRate() - bitRate) <= bitRate * 0.15, qPrintable(QString::number(check.videoBitRate())));
    }

    // A disc whose bitrate its players cannot read is refused before ffmpeg
    // runs.
    void discAboveItsRateIsRefused()
    {
        TzProfileItem profile;
        fillProfile(profile, "dvd", "mpeg2video", QSize(720, 480), 29, 9800);
        QStringList arguments;
        QString error;
        // Only the builder is called, with paths that need not exist, so the refusal has to come
        // from the profile's numbers: 9800 against a limit of 9000.
        QVERIFY(!TzEngineCommand::build(profile, nullptr, QStringLiteral("/in.mkv"), QStringLiteral("/out.vob"),
                                        &arguments, &error));
        QVERIFY2(error.contains(QLatin1String("at most 9000 kbps")), qPrintable(error));
    }

    // One audio block per video frame: 882 samples at 25 fps; at 30000/1001
    // fps a frame takes 735.7 samples, which the container cannot hold.
    void amvAudioBlocks()
    {
        const QString source = path(QStringLiteral("amv-in.mkv"));
        QVERIFY(makeClip(source, 2));
        TzProfileItem profile;
        fillProfile(profile, "amv", "amv", QSize(176, 144), 25, 192);
        profile.audioCodecName = QStringLiteral("adpcm_ima_amv");
        profile.sampleRate = 22050;
        profile.channel = 1;
        const QString output = path(QStringLiteral("out.amv"));
        QStringList arguments;
        QString error;
        QVERIFY(TzEngineCommand::build(profile, nullptr, source, output, &arguments, &error));
        // 22050 / 25 = 882. If the option were absent, indexOf would give -1 and this would
        // compare the first argument, which fails the test instead of reading outside the list.
        QCOMPARE(arguments.at(arguments.indexOf(QStringLiteral("-block_size")) + 1), QStringLiteral("882"));
        QVERIFY2(encode(profile, nullptr, source, output, &error), qPrintable(error));

        // The builder has to refuse this one, since 22050 samples a second don't divide into whole
        // blocks at that rate.
        profile.frameRate = 29;
        QVERIFY(!TzEngineCommand::build(profile, nullptr, source, output, &arguments, &error));
        QVERIFY2(error.contains(QLatin1String("not 29.97 fps")), qPrintable(error));
    }

    // The audio's own length, as ffprobe gives it per stream or, for
    // Matroska, in a tag; what is no length counts as unknown.
    void audioDurationOfAnInput_data()
    {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<double>("seconds");

        QTest::newRow("field") << R"("duration": "3.500000")" << 3.5;
        // 1 * 3600 + 2 * 60 + 3.25 = 3723.25 seconds.
        QTest::newRow("matroska tag") << R"("tags": {"DURATION": "01:02:03.250000000"})" << 3723.25;
        QTest::newRow("field over tag") << R"("duration": "2.0", "tags": {"DURATION": "00:00:09.0"})" << 2.0;
        // Number parsing can accept "inf" as a value, so both places carry it here: neither the
        // field nor the tag may let an infinite length through.
        QTest::newRow("infinite") << R"("duration": "inf", "tags": {"DURATION": "inf:00:00"})" << 0.0;
        QTest::newRow("negative") << R"("tags": {"DURATION": "-00:00:05.0"})" << 0.0;
        QTest::newRow("none") << "" << 0.0;
    }

    void audioDurationOfAnInput()
    {
        QFETCH(QString, stream);
        QFETCH(double, seconds);
        // The row's text is spliced into the audio stream object. The comma is added only when
        // there is text, because a trailing one would make the JSON invalid.
        const QString json = QStringLiteral(R"({"format": {"format_name": "matroska,webm", "duration": "10.0"},
            "streams": [{"codec_type": "audio", "codec_name": "pcm_s16le"%1%2}]})")
                                 .arg(stream.isEmpty() ? QString() : QStringLiteral(", "), stream);
        TzMediaProbe probe;
        QVERIFY(probe.read(json.toUtf8()));
        QCOMPARE(probe.audioDuration(), seconds);
        const QStringList audioOnly = {QStringLiteral("-map"), QStringLiteral("0:a:0"), QStringLiteral("-vn")};
        // An extract without video is measured against the audio's own length. When that is
        // unknown, reported as 0, the container's 10 s takes its place.
        QCOMPARE(TzOutputCheck::expectedLength(audioOnly, probe), seconds > 0 ? seconds : 10.0);
        const QStringList video = {QStringLiteral("-map"), QStringLiteral("0:v:0"), QStringLiteral("-map"), QStringLiteral("0:a:0?")};
        // Once video is mapped the container's length counts, whatever the audio says: it remains
        // 10 s for audio of 2 s as well as for 3723.25 s.
        QCOMPARE(TzOutputCheck::expectedLength(video, probe), 10.0);
    }

    // ffmpeg that ends early with exit status 0 (here stopped by a time limit
    // on its input) leaves an output that is not the conversion: the job
    // fails with how much it holds, and nothing is left behind. An output is
    // measured against the streams it keeps: an audio extract against the
    // input's audio, which may end before its video.
    void outputIsReadBack_data()
    {
        QTest::addColumn<bool>("stoppedEarly");
        QTest::addColumn<bool>("audioOnly");
        QTest::addColumn<int>("audioSeconds");
        QTest::addColumn<QString>("failure");

        // The pattern leaves the tenths open, because a cut at 2 s may end a little later once the
        // last frame or audio packet is counted.
        QTest::newRow("stopped early") << true << false << 6 << "^the output holds 2\\.\\d s of the input's 6\\.0 s$";
        QTest::newRow("audio extract of audio shorter than the video") << false << true << 3 << "";
        QTest::newRow("video of the same input") << false << false << 3 << "";
    }

    void outputIsReadBack()
    {
        QFETCH(bool, stoppedEarly);
        QFETCH(bool, audioOnly);
        QFETCH(int, audioSeconds);
        QFETCH(QString, failure);
        // Names both the source file and the row's own output folder, so that the check for
        // leftovers sees nothing from other rows.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).remove(QRegularExpression(QStringLiteral("[^a-z]")));
        const QString source = path(tag + QStringLiteral("-in.mkv"));
        QVERIFY(makeUnevenClip(source, 6, audioSeconds));
        TzConversionQueue queue;
        if (stoppedEarly) {
            const QString limited = path(QStringLiteral("ffmpeg-limited"));
            QFile script(limited);
            QVERIFY(script.open(QIODevice::WriteOnly));
            // Placed before the queue's arguments, -t 2 applies to the first input, so ffmpeg
            // reads two seconds and ends as if all were well. exec replaces the shell, so the
            // queue deals with ffmpeg's own process and exit status.
            script.write(QStringLiteral("#!/bin/sh\nexec '%1' -t 2 \"$@\"\n").arg(ffmpeg()).toUtf8());
            // Must be closed before it is run: that writes out the buffered text, and Linux
            // refuses to execute a file still open for writing.
            script.close();
            QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
            queue.setPrograms(limited, QString());
        }
        TzProfileItem profile;
        if (audioOnly)
            apply(profile, {"wav", "wav", 1, "", 0, 0, 0, "pcm_s16le", 8000, 1, 0});
        else
            apply(profile, {"matroska", "mkv", 0, "mpeg4", 160, 120, 25, "aac", 44100, 2, 96000});
        // The source is kept outside this folder, so anything found in it later was put there by
        // the job.
        const QString folder = path(tag);
        QVERIFY(QDir().mkpath(folder));
        const QString output = folder + QStringLiteral("/out.") + profile.formatExt;
        const int job = queue.addJob(profile, nullptr, source, output);
        QVERIFY(job >= 0);
        QVERIFY(waitUntilIdle(queue));
        if (failure.isEmpty()) {
            QCOMPARE(queue.state(job), TzConversionQueue::Done);
            QVERIFY(QFile::exists(output));
        } else {
            QCOMPARE(queue.state(job), TzConversionQueue::Failed);
            QVERIFY2(queue.errorString(job).contains(QRegularExpression(failure)), qPrintable(queue.errorString(job)));
            // Hidden files are listed too, so a partial output under a dot name would also count
            // as left behind.
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
    }
};

// Creates a QCoreApplication, which gives the queue an event loop without needing a display. The
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(tst_EngineOutput)
#include "tst_engineoutput.moc"
