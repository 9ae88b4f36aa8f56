// saveUserProfiles of 1,000, 10,000 and 65,534 user-defined profiles against
// the floor of any save of the same file: QXmlStreamWriter writing the same
// bytes into a buffer that is committed in one write. Every save reads its
// bytes back before it replaces the file; the one after a change also merges
// the file as it is now. Prints the times, the ratios and the peak memory the
// save adds per profile, each against its target, and fails when one is missed.

#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

const int Rounds = 5;
const int BytesPerProfileTarget = 2048;

// What a save of so many profiles may take: at most ratio times the floor,
// or at most milliseconds; 0 where there is no such target.
struct Target
{
    int count;
    double ratio;
    int milliseconds;
};

const Target Targets[] = {
    {1000, 0, 50},
    {10000, 2.0, 0},
    {65534, 0, 2500},
};

// Only name, description and video bit rate depend on the seed; seed 1234 gives a bit rate of
// 2234. Members not set here keep the values a new TzProfileItem has.
void fill(TzProfileItem *item, int seed)
{
    const QString s = QString::number(seed);
    item->setNativeName(QStringLiteral("Saved profile ") + s);
    item->setNativeDescription(QStringLiteral("H.264 and AAC, made with save-as from profile ") + s);
    item->iconFile = QStringLiteral("mp4.png");
    item->iconLargeFile = QStringLiteral("mp4_large.png");
    item->formatExt = QStringLiteral("mp4");
    item->formatName = QStringLiteral("MPEG-4");
    item->videoCodecName = QStringLiteral("libx264");
    item->width = 1280;
    item->height = 720;
    item->frameRate = 25;
    item->videoBitRate = 2000 + seed % 1000;
    item->audioCodecName = QStringLiteral("aac");
    item->sampleRate = 44100;
    item->audioBitRate = 128000;
    item->channel = 2;
    item->extraParam = QStringLiteral("-profile:v high");
    item->videoCodecs = QStringLiteral("libx264$H.264,mpeg4$MPEG-4");
    item->resolutions = QStringLiteral("1920*1080,1280*720,854*480,640*360");
    item->frameRates = QStringLiteral("0$Keep Original,23.976$23.976,25$25,29.97$29.97,30$30");
    item->videoBitRates = QStringLiteral("1000$1000 kbps,2000$2000 kbps,4000$4000 kbps");
    item->audioCodecs = QStringLiteral("aac$AAC,libmp3lame$MP3");
    item->sampleRates = QStringLiteral("44100$44100 Hz,48000$48000 Hz");
    item->audioBitRates = QStringLiteral("128000$128 kbps,192000$192 kbps");
    item->channels = QStringLiteral("1$Mono,2$Stereo");
}

// The file's bytes, written the fast way.
void writeFloor(QXmlStreamWriter &writer, const TzProfileUserGroup *group)
{
    // Built once and captured by the lambda, so the floor does not pay for a new attribute name at
    // each field.
    const QString value = QStringLiteral("value");
    const auto field = [&writer, &value](const char *name, const QString &text) {
        // Each field is an empty element with one attribute; number("Width", 1280) writes an
        // element Width whose value is 1280.
        writer.writeEmptyElement(QLatin1String(name));
        writer.writeAttribute(value, text);
    };
    const auto number = [&field](const char *name, int n) { field(name, QString::number(n)); };
    // Indentation is among the bytes that run compares, so these settings must match the output of
    // saveUserProfiles.
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("UserProfileSet"));
    for (int i = 0; i < group->itemCount(); ++i) {
        const TzProfileItem *p = group->item(i);
        writer.writeStartElement(QStringLiteral("Profile"));
        // Element names and their order must follow saveUserProfiles exactly. A field added to one
        // side only makes the comparison in run fail.
        number("Id", p->profileID());
        field("ProfileName", p->nativeName());
        field("ProfileIcon", p->iconFile);
        field("ProfileIconLarge", p->iconLargeFile);
        field("Description", p->nativeDescription());
        number("Flags", p->getFlags());
        field("FormatExt", p->formatExt);
        field("FormatName", p->formatName);
        number("AudioFormat", p->audioFormat);
        number("A3DOutput", p->output3D);
        number("A3DDepth", p->depth3D);
        number("A3DSwitchLR", p->switchLR3D ? 1 : 0);
        field("VideoCodecName", p->videoCodecName);
        number("Width", p->width);
        number("Height", p->height);
        number("KeepOriFrameRate", p->keepOriFrameRate);
        number("FrameRate", p->frameRate);
        number("VideoBitRate", p->videoBitRate);
        number("DisplayRatioWidth", p->displayRatioWidth);
        number("DisplayRatioHeight", p->displayRatioHeight);
        field("AudioCodecName", p->audioCodecName);
        number("SampleRate", p->sampleRate);
        number("AudioBitRate", p->audioBitRate);
        number("Channel", p->channel);
        field("ExtraParam", p->extraParam);
        field("Resolutions", p->resolutions);
        field("FrameRates", p->frameRates);
        field("VideoCodecs", p->videoCodecs);
        field("VideoBitRates", p->videoBitRates);
        field("SampleRates", p->sampleRates);
        field("Channels", p->channels);
        field("AudioCodecs", p->audioCodecs);
        field("AudioBitRates", p->audioBitRates);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
}

// Collects the whole document in memory and hands it over in one write. QSaveFile writes to a
// temporary file and replaces the target only on commit, which a short write never reaches.
bool saveFloor(const TzProfileUserGroup *group, const QString &filePath)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writeFloor(writer, group);
    QSaveFile file(filePath);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so run compares contents only after both saves
    // have reported success.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The process's peak and current resident size in kB, from /proc/self/status.
qint64 statusKiB(const QByteArray &key)
{
    // The key includes the colon, as in VmRSS:, since its length decides where the number starts.
    // The result is -1 if the file or the key is missing.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Lets the peak start again from the current size (Linux 4.0 and later).
bool resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// The median time of each pass over Rounds rounds, in nanoseconds. The
// passes take turns within a round, so that a machine busy with other work
// slows all of them alike and their ratios stay.
QVector<qint64> medians(const QVector<std::function<void(int)>> &passes)
{
    // Holds one list per pass. The results keep the order of the passes, and run picks them by
    // that position.
    QVector<QVector<qint64>> times(passes.size());
    for (int round = 0; round < Rounds; ++round) {
        for (int i = 0; i < passes.size(); ++i) {
            QElapsedTimer timer;
            timer.start();
            // The pass receives the round number, from which it can make a file name or choose a
            // profile.
            passes.at(i)(round);
            // At least 1, so a ratio to the floor never divides by zero.
            times[i].append(std::max<qint64>(timer.nsecsElapsed(), 1));
        }
    }
    QVector<qint64> result;
    for (QVector<qint64> &passTimes : times) {
        std::sort(passTimes.begin(), passTimes.end());
        // With five rounds this is index 2, the third fastest time.
        result.append(passTimes.at(Rounds / 2));
    }
    return result;
}

QString ms(qint64 ns)
{
    return QString::number(ns / 1e6, 'f', 1) + QStringLiteral(" ms");
}

// Fills model with count user-defined profiles; their group.
TzProfileUserGroup *populate(TzProfileModel *model, int count)
{
    // The group goes into the model's cache without being placed under the root group.
    auto *group = new TzProfileUserGroup(3, QStringLiteral("User Defined"), model);
    group->setModel(model);
    model->appendCachedGroup(group);
    for (int i = 0; i < count; ++i) {
        auto *item = new TzProfileItem(model);
        item->setModel(model);
        // Ids start at 0 and equal the position in the group, so item(n) is the profile with id n;
        // 65,534 profiles end at id 65533.
        item->setProfileID(i);
        fill(item, i);
        model->appendCachedItem(item);
        group->appendItem(item, i);
    }
    return group;
}

// True when the time meets the target; prints it either way.
bool report(QTextStream &out, const char *what, qint64 time, qint64 floor, const Target &target)
{
    const double ratio = double(time) / floor;
    bool met = true;
    QString goal;
    if (target.ratio > 0) {
        met = ratio <= target.ratio;
        goal = QStringLiteral("ratio <= %1").arg(target.ratio);
    } else {
        met = time <= qint64(target.milliseconds) * 1000000;
        goal = QStringLiteral("<= %1 ms").arg(target.milliseconds);
    }
    out << "  " << what << ms(time) << "  ratio " << QString::number(ratio, 'f', 2) << " (target " << goal << ")"
        << (met ? "" : "  MISSED") << Qt::endl;
    return met;
}

// 0 when every target of this count is met.
int run(const Target &target, QTextStream &out)
{
    const int count = target.count;
    QTemporaryDir dir;
    TzProfileModel model;
    TzProfileUserGroup *group = populate(&model, count);

    // The first save, before any other has left freed memory to reuse.
    const bool peakReset = resetPeak();
    const qint64 before = statusKiB("VmRSS:");
    model.saveUserProfiles(dir.filePath(QStringLiteral("first.xml")));
    const qint64 peak = statusKiB("VmHWM:");

    // Both write the same file.
    const QString check = dir.filePath(QStringLiteral("check.xml"));
    const QString checkFloor = dir.filePath(QStringLiteral("check-floor.xml"));
    if (!model.saveUserProfiles(check) || !saveFloor(group, checkFloor) || readFile(check) != readFile(checkFloor)) {
        out << "the save and the floor wrote different files" << Qt::endl;
        return 1;
    }
    const qint64 fileSize = readFile(check).size();

    // A new file each time, and the same file again with one profile changed.
    // The latter by a model of its own, which knows the file from its last save.
    TzProfileModel resaved;
    TzProfileUserGroup *resavedGroup = populate(&resaved, count);
    const QString again = dir.filePath(QStringLiteral("again.xml"));
    resaved.saveUserProfiles(again);
    const QVector<qint64> times = medians({
        [&](int round) { saveFloor(group, dir.filePath(QStringLiteral("floor-%1.xml").arg(round))); },
        [&](int round) { model.saveUserProfiles(dir.filePath(QStringLiteral("fresh-%1.xml").arg(round))); },
        [&](int round) {
            resavedGroup->item(round)->setNativeName(QStringLiteral("changed %1").arg(round));
            resaved.saveUserProfiles(again);
        },
    });
    const qint64 floor = times.at(0);

    out << count << " profiles, " << fileSize / 1024 << " KiB file" << Qt::endl;
    out << "  floor (stream writer into a buffer, one write): " << ms(floor) << Qt::endl;
    bool met = report(out, "saveUserProfiles, new file:     ", times.at(1), floor, target);
    met = report(out, "saveUserProfiles, one change:   ", times.at(2), floor, target) && met;
    if (before >= 0 && peak >= 0) {
        const double perProfile = (peak - before) * 1024.0 / count;
        const bool small = perProfile <= BytesPerProfileTarget;
        out << "  peak memory added by a save:    " << QString::number(perProfile, 'f', 0)
            << " bytes per profile (target <= " << BytesPerProfileTarget << ")"
            << (peakReset ? "" : " (peak not reset: upper bound)") << (small ? "" : "  MISSED") << Qt::endl;
        met = met && small;
    }
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    int missed = 0;
    for (const Target &target : Targets)
        missed += run(target, out);
    return missed == 0 ? 0 : 1;
}
