/*
 * Checks how TzEngineCommand::build turns a conversion profile, with optional task settings on
 * top, into an ffmpeg argument list, or refuses it with a reason. The table-driven tests start
 * from one filled profile and let an edit function per row change a few fields, so a row shows
 * just what differs from the common case. Accepted settings are compared as fragments of the
 * joined command, which pins both the values and the order of neighbouring arguments. Refused
 * settings must return false, name the reason and leave the caller's list alone. Nothing here runs
 * ffmpeg; the tests look at the arguments alone.
 */
#include <COOutput>
#include <TzEngineCommand>
#include <TzProfileItem>

#include <QTest>

#include <cstring>

namespace {

// A video profile as most catalogue rows look; the table rows change a few fields.
void fillVideoProfile(TzProfileItem &p)
{
    // Rows that don't override these values rely on them: 1280x720 gives square pixels at 16:9,
    // and 25 frames per second appears literally in many expected strings. A change here means
    // recalculating those rows.
    p.formatName = QStringLiteral("mp4");
    p.formatExt = QStringLiteral("mp4");
    p.videoCodecName = QStringLiteral("libx264");
    p.width = 1280;
    p.height = 720;
    p.frameRate = 25;
    p.videoBitRate = 2000;
    p.audioCodecName = QStringLiteral("aac");
    p.sampleRate = 44100;
    p.channel = 2;
    p.audioBitRate = 128000;
}

using Edit = std::function<void(TzProfileItem &)>;

// Joins the arguments with single spaces so that a test can match several neighbours at once, such
// as "-r 25 -b:v 2000k". The joined text is for comparison only, since it no longer shows where
// one argument ends.
QString commandOf(const TzProfileItem &profile, const COOutput *output = nullptr, QString *error = nullptr)
{
    QStringList arguments;
    QString errorString;
    if (!TzEngineCommand::build(profile, output, QStringLiteral("/media/in.mov"), QStringLiteral("/media/out.mp4"),
                                &arguments, &errorString)) {
        // The reason is handed over only on failure and only if the caller asked for it; an empty
        // result is the sign of refusal.
        if (error)
            *error = errorString;
        return QString();
    }
    return arguments.join(QLatin1Char(' '));
}

} // namespace

// QtTest keeps table cells as meta-type values, so the function type must be registered before
// addColumn and QFETCH can use it. The macro specialises a Qt template and therefore stands
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

class tst_EngineCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest pairs this with buildsCommand by the _data suffix and runs that test once per row.
    void buildsCommand_data()
    {
        // Cells are streamed in this column order with exactly these types, which is why the
        // lambdas below are wrapped in Edit explicitly.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");

        // The unedited profile. The question mark in "0:a:0?" lets ffmpeg go on when the input has
        // no sound. The fragment ending in "-b:v 2000k -c:a" also proves that no rate limit slips
        // in between for libx264.
        QTest::newRow("video profile") << Edit([](TzProfileItem &) {})
                                       << QStringList{QStringLiteral("-i file:/media/in.mov -map 0:v:0 -map 0:a:0?"),
                                                      QStringLiteral("-c:v libx264 -pix_fmt yuv420p -vf scale=w="),
                                                      QStringLiteral(",pad=w=1280:h=720:"),
                                                      QStringLiteral(",setsar=1/1,fps=25 -r 25 -b:v 2000k -c:a"),
                                                      QStringLiteral("-c:a aac -ar 44100 -ac 2 -b:a 128000"),
                                                      QStringLiteral("-f mp4 file:/media/out.mp4")}
                                       << QStringList{QStringLiteral("-vn"), QStringLiteral("-an")};
        // The trailing space in "-r " makes the search match that option alone and not longer
        // names that begin with the same letters.
        QTest::newRow("keep original rate")
            << Edit([](TzProfileItem &p) { p.keepOriFrameRate = 1; p.frameRate = 0; })
            << QStringList{QStringLiteral("-b:v 2000k")} << QStringList{QStringLiteral("-r "), QStringLiteral("fps=")};
        // The flag counts only while no rate is picked: with frameRate 0 the row above writes no
        // rate, with 30 the number wins.
        QTest::newRow("picked rate wins over keep flag")
            << Edit([](TzProfileItem &p) { p.keepOriFrameRate = 1; p.frameRate = 30; })
            << QStringList{QStringLiteral("-r 30 ")} << QStringList();
        // Whole numbers stand for the fractional broadcast rates: 29 becomes 30000/1001, about
        // 29.97, and the film row turns 23 into 24000/1001, about 23.976. The filter and the -r
        // option must carry the same fraction.
        QTest::newRow("ntsc rates") << Edit([](TzProfileItem &p) { p.frameRate = 29; })
                                    << QStringList{QStringLiteral(",fps=30000/1001 -r 30000/1001")} << QStringList();
        QTest::newRow("film rate") << Edit([](TzProfileItem &p) { p.frameRate = 23; })
                                   << QStringList{QStringLiteral("-r 24000/1001")} << QStringList();
        QTest::newRow("no size keeps the input's")
            << Edit([](TzProfileItem &p) { p.width = 0; p.height = 0; })
            << QStringList{QStringLiteral("-vf fps=25 -r 25")} << QStringList{QStringLiteral("scale="), QStringLiteral("setsar")};
        // One zero side is enough to drop scaling altogether; the 480 is ignored rather than
        // combined with a guessed width.
        QTest::newRow("half a size keeps the input's")
            << Edit([](TzProfileItem &p) { p.width = 0; p.height = 480; })
            << QStringList{QStringLiteral("-vf fps=25 -r 25")} << QStringList{QStringLiteral("scale="), QStringLiteral("setsar")};
        // Pixel shape is the display ratio divided by the frame ratio: (4/3) / (1280/720) =
        // (4*720) / (3*1280) = 2880/3840 = 3/4.
        QTest::newRow("display ratio over the frame's")
            << Edit([](TzProfileItem &p) { p.displayRatioWidth = 4; p.displayRatioHeight = 3; })
            << QStringList{QStringLiteral("dar/(4/3)"), QStringLiteral(",setsar=3/4,fps=25 ")} << QStringList();
        // The aspect from the extra parameter is folded into the filter chain as the same 3/4, so
        // it must not turn up a second time as an option of its own.
        QTest::newRow("catalogue's aspect") << Edit([](TzProfileItem &p) { p.extraParam = QStringLiteral("aspect=4/3"); })
                                            << QStringList{QStringLiteral(",setsar=3/4,fps=25 ")}
                                            << QStringList{QStringLiteral("-aspect")};
        // 16:9 on 1280x720 gives 11520/11520, so 1/1; had the catalogue's 4:3 won, the result
        // would be 3/4. The dash spelling also shows that the colon in "4:3" belongs to the value
        // and doesn't start another option.
        QTest::newRow("chosen ratio over the catalogue's")
            << Edit([](TzProfileItem &p) {
                   p.extraParam = QStringLiteral("-aspect 4:3");
                   p.displayRatioWidth = 16;
                   p.displayRatioHeight = 9;
               })
            << QStringList{QStringLiteral(",setsar=1/1,fps=25 ")} << QStringList();
        // Without a target size there is no frame ratio to divide by, so the display ratio is set
        // directly with setdar instead of a computed setsar.
        QTest::newRow("kept size with a chosen ratio")
            << Edit([](TzProfileItem &p) { p.width = 0; p.height = 0; p.displayRatioWidth = 4; p.displayRatioHeight = 3; })
            << QStringList{QStringLiteral("-vf setdar=4/3,fps=25 ")} << QStringList{QStringLiteral("scale=")};
        // The one bit rate is used three times here, as target, ceiling and buffer size; the
        // libx264 row below gets the target alone.
        QTest::newRow("h.263 holds its rate")
            << Edit([](TzProfileItem &p) { p.formatName = QStringLiteral("3gp"); p.videoCodecName = QStringLiteral("h263"); p.videoBitRate = 128; })
            << QStringList{QStringLiteral("-b:v 128k -maxrate 128k -bufsize 128k -trellis 1 -qmin 1 -lmin 118 -lmax 20000 ")} << QStringList();
        QTest::newRow("x264 averages its rate") << Edit([](TzProfileItem &) {})
                                                << QStringList{QStringLiteral("-b:v 2000k")}
                                                << QStringList{QStringLiteral("-maxrate"), QStringLiteral("-bufsize"), QStringLiteral("-trellis")};
        // Minimum, target and maximum are equal, which is what makes the rate constant. The mux
        // options must come before "-f vcd", as they apply to the output that follows them.
        QTest::newRow("vcd is written at its constant rate")
            << Edit([](TzProfileItem &p) { p.formatName = QStringLiteral("vcd"); p.videoCodecName = QStringLiteral("mpeg1video"); p.videoBitRate = 1150; })
            << QStringList{QStringLiteral("-b:v 1150k -minrate 1150k -maxrate 1150k -bufsize 327680"),
                           QStringLiteral("-muxrate 1411200 -packetsize 2324 -f vcd")}
            << QStringList();
        // Unlike the VCD row, the ceiling of 9000k lies above the requested 6000k, and no minimum
        // is expected.
        QTest::newRow("dvd within its limits")
            << Edit([](TzProfileItem &p) { p.formatName = QStringLiteral("dvd"); p.videoCodecName = QStringLiteral("mpeg2video"); p.videoBitRate = 6000; })
            << QStringList{QStringLiteral("-b:v 6000k -maxrate 9000k -bufsize 1835008 -g 15 -trellis 1 -qmin 1 -lmin 118 -lmax 20000"),
                           QStringLiteral("-muxrate 10080000 -packetsize 2048 -f dvd")}
            << QStringList();
        QTest::newRow("motion jpeg takes full-range pixels and holds its rate")
            << Edit([](TzProfileItem &p) { p.videoCodecName = QStringLiteral("mjpeg"); })
            << QStringList{QStringLiteral("-pix_fmt yuvj420p"), QStringLiteral("-b:v 2000k -maxrate 2000k -bufsize 2000k -trellis 1 ")}
            << QStringList();
        // The edit leaves the video encoder, frame rate and video bit rate filled in, so this
        // proves that audioFormat suppresses them. The audio map has no question mark here:
        // without a sound stream there would be nothing to write.
        QTest::newRow("audio only")
            << Edit([](TzProfileItem &p) {
                   p.audioFormat = 1;
                   p.formatName = QStringLiteral("mp3");
                   p.audioCodecName = QStringLiteral("libmp3lame");
               })
            << QStringList{QStringLiteral("-map 0:a:0 -vn -c:a libmp3lame"), QStringLiteral("-f mp3 ")}
            << QStringList{QStringLiteral("-c:v"), QStringLiteral("-r "), QStringLiteral("-b:v"), QStringLiteral("0:v")};
        // An empty audio encoder means a video without sound, whereas an empty video encoder is
        // refused further down.
        QTest::newRow("video without audio") << Edit([](TzProfileItem &p) { p.audioCodecName.clear(); })
                                             << QStringList{QStringLiteral("-an")}
                                             << QStringList{QStringLiteral("0:a"), QStringLiteral("-c:a")};
        QTest::newRow("lossless audio takes no bitrate")
            << Edit([](TzProfileItem &p) { p.audioCodecName = QStringLiteral("pcm_s16le"); p.audioBitRate = 1411000; })
            << QStringList{QStringLiteral("-c:a pcm_s16le -ar 44100 -ac 2")} << QStringList{QStringLiteral("-b:a")};
        // The block size is samples per frame: 22050 / 25 = 882. Changing either the sample rate
        // or the frame rate changes it.
        QTest::newRow("amv: audio blocks match the frame rate, no bitrate")
            << Edit([](TzProfileItem &p) {
                   p.formatName = QStringLiteral("amv");
                   p.videoCodecName = QStringLiteral("amv");
                   p.audioCodecName = QStringLiteral("adpcm_ima_amv");
                   p.sampleRate = 22050;
                   p.channel = 1;
               })
            << QStringList{QStringLiteral("-c:a adpcm_ima_amv -ar 22050 -ac 1 -block_size 882")}
            << QStringList{QStringLiteral("-b:v")};
        // Profiles hold audio rates in two units. A small number such as 192 is taken as kbit/s
        // and becomes 192000, while the 128000 of the base profile passes through unchanged.
        QTest::newRow("audio bitrate in kbit/s") << Edit([](TzProfileItem &p) { p.audioBitRate = 192; })
                                                 << QStringList{QStringLiteral("-b:a 192000")} << QStringList();
        // Parts separated by colons become separate options, each with the :v stream suffix, and
        // land before the container.
        QTest::newRow("extra parameter of the chosen encoder")
            << Edit([](TzProfileItem &p) { p.extraParam = QStringLiteral("profile=high:level=4.1"); })
            << QStringList{QStringLiteral("-profile:v high -level:v 4.1 -f mp4")} << QStringList();
        // A known option that doesn't suit the chosen encoder is dropped silently and the build
        // still succeeds; a name that isn't known at all makes it fail, as refusesSettings shows.
        QTest::newRow("extra parameter of another encoder is left out")
            << Edit([](TzProfileItem &p) { p.videoCodecName = QStringLiteral("mpeg4"); p.extraParam = QStringLiteral("profile=high:tag=hvc1"); })
            << QStringList{QStringLiteral("-c:v mpeg4")} << QStringList{QStringLiteral("-profile"), QStringLiteral("-tag")};
        QTest::newRow("hevc tag") << Edit([](TzProfileItem &p) { p.videoCodecName = QStringLiteral("libx265"); p.extraParam = QStringLiteral("profile=main:tag=hvc1"); })
                                  << QStringList{QStringLiteral("-profile:v main -tag:v hvc1")} << QStringList();
        // The same silent drop, decided by the container instead of the encoder; the next row
        // keeps the option for mp4.
        QTest::newRow("container option only for its container")
            << Edit([](TzProfileItem &p) { p.formatName = QStringLiteral("matroska"); p.extraParam = QStringLiteral("movflags=faststart"); })
            << QStringList{QStringLiteral("-f matroska")} << QStringList{QStringLiteral("movflags")};
        QTest::newRow("mp4 fast start") << Edit([](TzProfileItem &p) { p.extraParam = QStringLiteral("movflags=faststart"); })
                                        << QStringList{QStringLiteral("-movflags faststart -f mp4")} << QStringList();
        // The 3D conversion has to come first in the chain because it changes the picture's
        // dimensions; scaling afterwards brings the result to the requested size.
        QTest::newRow("anaglyph from side by side")
            << Edit([](TzProfileItem &p) { p.output3D = 13; p.depth3D = 5; })
            << QStringList{QStringLiteral("-vf stereo3d=sbsl:arcd,scale=")} << QStringList();
        // Swapping the eyes changes the input layout from sbsl to sbsr, not the output layout.
        QTest::newRow("swapped half-height")
            << Edit([](TzProfileItem &p) { p.output3D = 4; p.switchLR3D = true; })
            << QStringList{QStringLiteral("-vf stereo3d=sbsr:ab2l,scale")} << QStringList();
    }

    void buildsCommand()
    {
        QFETCH(Edit, edit);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // A fresh profile per row keeps one row's edit from leaking into the next.
        TzProfileItem profile;
        fillVideoProfile(profile);
        edit(profile);
        QString error;
        const QString command = commandOf(profile, nullptr, &error);
        // Checked first so that a refusal prints its reason; an empty command would also satisfy
        // every "absent" check.
        QVERIFY2(!command.isEmpty(), qPrintable(error));
        QVERIFY(command.startsWith(QLatin1String("-hide_banner -nostdin -y -i ")));
        // qAsConst keeps the range loop from detaching the fetched list.
        for (const QString &part : qAsConst(present))
            QVERIFY2(command.contains(part), qPrintable(command));
        for (const QString &part : qAsConst(absent))
            QVERIFY2(!command.contains(part), qPrintable(command));
    }

    // Every task value differs from the profile's, so a fragment can match only if the task
    // setting won.
    void taskSettingsOverTheProfile()
    {
        TzProfileItem profile;
        fillVideoProfile(profile);
        COOutput output;
        // The codec fields are plain character buffers, so a name has to fit together with its
        // terminating zero.
        std::strcpy(output.outVideoCodec, "mpeg4");
        output.outWidth = 640;
        output.outHeight = 360;
        output.outFrameRate = 30;
        output.outVideoBitRate = 900;
        std::strcpy(output.outAudioCodec, "ac3");
        output.outSampleRate = 48000;
        output.outChannels = 6;
        output.outAudioBitRate = 384000;
        const QString command = commandOf(profile, &output);
        QVERIFY2(command.contains(QLatin1String("-c:v mpeg4 -pix_fmt yuv420p -vf scale=w='round(640*")), qPrintable(command));
        QVERIFY2(command.contains(QLatin1String(",pad=w=640:h=360:")), qPrintable(command));
        // 640x360 is 16:9 again, hence 1/1. The ceiling after 900k shows that the rate rules
        // follow the task's encoder, mpeg4, and not the profile's libx264.
        QVERIFY2(command.contains(QLatin1String(",setsar=1/1,fps=30 -r 30 -b:v 900k -maxrate 900k")), qPrintable(command));
        QVERIFY2(command.contains(QLatin1String("-c:a ac3 -ar 48000 -ac 6 -b:a 384000")), qPrintable(command));
    }

    // Names that ffmpeg would otherwise take for options, protocols or other inputs.
    void pathsAreAlwaysLocalFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("dash") << QStringLiteral("/media/-i");
        QTest::newRow("concat") << QStringLiteral("/media/concat:a.mp4|b.mp4");
        QTest::newRow("http") << QStringLiteral("/media/http:example.invalid");
        QTest::newRow("pipe") << QStringLiteral("/media/pipe:1");
    }

    void pathsAreAlwaysLocalFiles()
    {
        QFETCH(QString, path);
        TzProfileItem profile;
        fillVideoProfile(profile);
        QStringList arguments;
        QString error;
        // The same string serves as input and output, so one row covers both positions.
        QVERIFY(TzEngineCommand::build(profile, nullptr, path, path, &arguments, &error));
        QCOMPARE(arguments.at(arguments.indexOf(QStringLiteral("-i")) + 1), QStringLiteral("file:") + path);
        QCOMPARE(arguments.constLast(), QStringLiteral("file:") + path);
        // The list is searched by whole elements, so "file:/media/-i" from the first row doesn't
        // count as a second "-i".
        QCOMPARE(arguments.count(QStringLiteral("-i")), 1);
        // A relative name is made absolute, so "-x" never stands alone.
        QVERIFY(TzEngineCommand::build(profile, nullptr, QStringLiteral("-x.mov"), QStringLiteral("pipe:1"), &arguments,
                                       &error));
        // Only the prefix is compared, since the absolute path depends on the directory the test
        // runs in.
        QVERIFY(arguments.at(arguments.indexOf(QStringLiteral("-i")) + 1).startsWith(QLatin1String("file:/")));
        QVERIFY(arguments.constLast().startsWith(QLatin1String("file:/")));
    }

    void refusesSettings_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("reason");

        // The extra parameter may be written as "-name value" or as "name=value" parts joined by
        // colons. This row and the next check that both spellings are refused alike, and that a
        // valid first part doesn't excuse a bad one after it.
        QTest::newRow("-i") << Edit([](TzProfileItem &p) { p.extraParam = QStringLiteral("-i /etc/passwd"); })
                            << QStringLiteral("would read another input file");
        QTest::newRow("i=") << Edit([](TzProfileItem &p) { p.extraParam = QStringLiteral("profile=high:i=/etc/passwd"); })
                            << QStringLiteral("would read another input file");
        QTest::newRow("-f device") << Edit([](TzProfileItem &p) { p.extraParam = QStringLiteral("-f v4l2"); })
                                   << QStringLiteral("another container or a device");
        QTest::newRow("-filter_script") << Edit([](TzProfileItem &p) { p.extraParam = QStringLiteral("-filter_script /tmp/x"); })
                                        << QStringLiteral("from another file");
        QTest::newRow("-filter_complex_script")
            << Edit([](TzProfileItem &p) { p.extraParam = QStringLiteral("-filter_complex_script /tmp/x"); })
            << QStringLiteral("from another file");
        QTest::newRow("-attach") << Edit([](TzProfileItem &p) { p.extraParam = QStringLiteral("-attach /etc/passwd"); })
                                 << QStringLiteral("would add another file");
        // The stream suffix ":t" must not hide the option's name from the check.
        QTest::newRow("-dump_attachment")
            << Edit([](TzProfileItem &p) { p.extraParam = QStringLiteral("-dump_attachment:t /tmp/out"); })
            << QStringLiteral("would write other files");
        // The builder puts its own -y at the front of the command; the same flag from a profile is
        // still refused.
        QTest::newRow("-y") << Edit([](TzProfileItem &p) { p.extraParam = QStringLiteral("-y"); })
                            << QStringLiteral("overwriting files other than the output");
        QTest::newRow("unknown option") << Edit([](TzProfileItem &p) { p.extraParam = QStringLiteral("metadata=title=x"); })
                                        << QStringLiteral("not one of the encoder options");
        // The option is accepted elsewhere with "high", so this exercises the check on values
        // rather than on names.
        QTest::newRow("value outside the list")
            << Edit([](TzProfileItem &p) { p.extraParam = QStringLiteral("profile=high/../../x"); })
            << QStringLiteral("does not take the value");
        QTest::newRow("unreadable") << Edit([](TzProfileItem &p) { p.extraParam = QStringLiteral("profile"); })
                                    << QStringLiteral("cannot read the extra parameter");
        // ffmpeg takes devices through the same -f option as containers, and the segment format in
        // the next row writes a series of files; both break the rule of one output file.
        QTest::newRow("output device") << Edit([](TzProfileItem &p) { p.formatName = QStringLiteral("alsa"); })
                                       << QStringLiteral("not a container format that writes one file");
        QTest::newRow("segments") << Edit([](TzProfileItem &p) { p.formatName = QStringLiteral("segment"); })
                                  << QStringLiteral("not a container format that writes one file");
        QTest::newRow("encoder that looks like an option")
            << Edit([](TzProfileItem &p) { p.videoCodecName = QStringLiteral("-filter_script"); })
            << QStringLiteral("not an encoder name");
        QTest::newRow("no container") << Edit([](TzProfileItem &p) { p.formatName.clear(); })
                                      << QStringLiteral("no container format");
        QTest::newRow("no video encoder") << Edit([](TzProfileItem &p) { p.videoCodecName.clear(); })
                                          << QStringLiteral("no video encoder");
        // Extensions are checked although build receives a complete output path and doesn't need
        // one for these arguments.
        QTest::newRow("extension that climbs out of the folder")
            << Edit([](TzProfileItem &p) { p.formatExt = QStringLiteral("x/../../../../tmp/ESCAPED.mp4"); })
            << QStringLiteral("is not a file extension");
        QTest::newRow("extension with a dot") << Edit([](TzProfileItem &p) { p.formatExt = QStringLiteral("tar.gz"); })
                                              << QStringLiteral("is not a file extension");
        QTest::newRow("no extension") << Edit([](TzProfileItem &p) { p.formatExt.clear(); })
                                      << QStringLiteral("is not a file extension");
        QTest::newRow("extension of 17 letters")
            << Edit([](TzProfileItem &p) { p.formatExt = QStringLiteral("abcdefghijklmnopq"); })
            << QStringLiteral("is not a file extension");
        QTest::newRow("extension beyond ASCII") << Edit([](TzProfileItem &p) { p.formatExt = QStringLiteral("m\u00f64"); })
                                                << QStringLiteral("is not a file extension");
        // The largest 32-bit integer; the message must name the value and the permitted range.
        QTest::newRow("frame rate without end")
            << Edit([](TzProfileItem &p) { p.frameRate = 2147483647; }) << QStringLiteral("frame rate 2147483647 is outside 0 to 1000");
        // One past the upper limit, to pin the boundary itself.
        QTest::newRow("width beyond 16384") << Edit([](TzProfileItem &p) { p.width = 16385; })
                                            << QStringLiteral("width 16385 is outside 0 to 16384");
        QTest::newRow("negative sample rate") << Edit([](TzProfileItem &p) { p.sampleRate = -44100; })
                                              << QStringLiteral("sample rate -44100 is outside");
        // Codes 4 and 13 are accepted above; one without a matching filter is refused instead of
        // being written without 3D.
        QTest::newRow("3D code without a filter") << Edit([](TzProfileItem &p) { p.output3D = 7; })
                                                  << QStringLiteral("3D output mode 7");
        QTest::newRow("aspect that is no ratio") << Edit([](TzProfileItem &p) { p.extraParam = QStringLiteral("aspect=wide"); })
                                                 << QStringLiteral("does not take the value");
    }

    void refusesSettings()
    {
        QFETCH(Edit, edit);
        QFETCH(QString, reason);
        TzProfileItem profile;
        fillVideoProfile(profile);
        edit(profile);
        // The marker shows whether a refused build touched the caller's list; it must come back
        // with this single entry.
        QStringList arguments = {QStringLiteral("untouched")};
        QString error;
        QVERIFY(!TzEngineCommand::build(profile, nullptr, QStringLiteral("/in"), QStringLiteral("/out"), &arguments, &error));
        // The tables hold only the telling part of each message, so the test looks for it inside
        // the whole text.
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(arguments, QStringList{QStringLiteral("untouched")});
    }
};

// The guiless main sets up a QCoreApplication, so the tests need no display. The moc output is
// included after it because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_EngineCommand)
#include "tst_enginecommand.moc"
