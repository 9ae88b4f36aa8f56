#pragma once

#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Small in-memory catalogues for the storage tests: the special groups the
// profile files are read into, and profiles with every field set.
namespace ProfileFixture {

// The library writes no log, and Qt must not write one on its behalf either
// (no "duplicate connection name", no "connection is still in use"): tests
// record every message and fail on any.
class MessageRecorder
{
public:
    static void install() { previous() = qInstallMessageHandler(record); }
    static void uninstall() { qInstallMessageHandler(previous()); }
    static QStringList take()
    {
        QStringList taken;
        taken.swap(messages());
        return taken;
    }

private:
    static QStringList &messages()
    {
        static QStringList recorded;
        return recorded;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        messages().append(message);
        if (previous())
            previous()(type, context, message);
    }
};

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline TzProfileUserGroup *addUserGroup(TzProfileModel *model)
{
    auto *group = new TzProfileUserGroup(3, QStringLiteral("User Defined"), model);
    group->setModel(model);
    model->appendCachedGroup(group);
    return group;
}

inline TzProfileRecentGroup *addRecentGroup(TzProfileModel *model)
{
    auto *group = new TzProfileRecentGroup(2, QStringLiteral("Recent Used"), model);
    group->setModel(model);
    model->appendCachedGroup(group);
    return group;
}

// Every field gets a value derived from seed, distinct from the others and
// from the initial values, so that a field read into the wrong member shows.
inline void fill(TzProfileItem *item, int seed, const QString &name, const QString &description)
{
    const QString s = QString::number(seed);
    item->setNativeName(name);
    item->setNativeDescription(description);
    item->setFlags(seed * 2 + 1);
    item->iconFile = QStringLiteral("icon%1.png").arg(s);
    item->iconLargeFile = QStringLiteral("icon%1_large.png").arg(s);
    item->formatExt = QStringLiteral("ext") + s;
    item->formatName = QStringLiteral("format") + s;
    item->audioFormat = seed + 1;
    item->output3D = seed + 2;
    item->depth3D = -(seed + 3);
    item->switchLR3D = true;
    item->videoCodecName = QStringLiteral("vcodec") + s;
    item->width = seed + 4;
    item->height = seed + 5;
    item->keepOriFrameRate = seed + 6;
    item->frameRate = seed + 7;
    item->videoBitRate = 2147483647 - seed;
    item->displayRatioWidth = seed + 8;
    item->displayRatioHeight = seed + 9;
    item->audioCodecName = QStringLiteral("acodec") + s;
    item->sampleRate = seed + 10;
    item->audioBitRate = seed + 11;
    item->channel = seed + 12;
    item->extraParam = QStringLiteral("a=1:b=%1").arg(s);
    item->videoCodecs = QStringLiteral("libx264$H.264,mpeg4$MPEG-4 ") + s;
    item->resolutions = QStringLiteral("1920*1080,1280*") + s;
    item->frameRates = QStringLiteral("0$Keep Original,25$") + s;
    item->videoBitRates = QStringLiteral("1000$1000 kbps,") + s;
    item->audioCodecs = QStringLiteral("aac$AAC,") + s;
    item->sampleRates = QStringLiteral("44100$44100 Hz,") + s;
    item->audioBitRates = QStringLiteral("128000$128 kbps,") + s;
    item->channels = QStringLiteral("1$Mono,2$Stereo,") + s;
}

inline TzProfileItem *addUserProfile(TzProfileModel *model, TzProfileUserGroup *group, int id, int seed,
                                     const QString &name, const QString &description = QString())
{
    auto *item = new TzProfileItem(model);
    item->setModel(model);
    item->setProfileID(id);
    fill(item, seed, name, description);
    model->appendCachedItem(item);
    group->appendItem(item, group->directItemCount());
    return item;
}

} // namespace ProfileFixture
