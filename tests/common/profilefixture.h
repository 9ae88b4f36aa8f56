#pragma once

#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include "tzprofilemodel_p.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QtGlobal>

// Small in-memory catalogues, built through the same calls the loaders make,
// and the files and messages around them.
namespace ProfileFixture {

// The loaders attach the top-level groups to it.
inline TzProfileGroup *root(TzProfileModel *model)
{
    return TzProfileModelInternals::rootGroup(model);
}

template <typename Group = TzProfileGroup>
Group *addGroup(TzProfileModel *model, int id, const QString &name, bool topLevel = true, int sequence = 0)
{
    auto *group = new Group(id, name, model);
    group->setModel(model);
    model->appendCachedGroup(group);
    if (topLevel)
        root(model)->appendGroup(group, sequence);
    return group;
}

inline TzProfileItem *addProfile(TzProfileModel *model, int id, const QString &name,
                                 TzProfileGroup *group = nullptr, int sequence = 0)
{
    auto *profile = new TzProfileItem(model);
    profile->setProfileID(id);
    profile->setModel(model);
    profile->setNativeName(name);
    model->appendCachedItem(profile);
    if (group)
        group->appendItem(profile, sequence);
    return profile;
}

inline void flattenTopLevel(TzProfileModel *model)
{
    for (int i = 0; i < model->rootGroup()->groupCount(); ++i)
        root(model)->groupByIndex(i)->buildDescendantItemList();
}

// The groups the profile files are read into, outside the model's rows.
inline TzProfileUserGroup *addUserGroup(TzProfileModel *model)
{
    return addGroup<TzProfileUserGroup>(model, 3, QStringLiteral("User Defined"), false);
}

inline TzProfileRecentGroup *addRecentGroup(TzProfileModel *model)
{
    return addGroup<TzProfileRecentGroup>(model, 2, QStringLiteral("Recent Used"), false);
}

inline QString writeImage(const QString &path, int width, int height, const QColor &colour = Qt::blue)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path, "PNG");
    return path;
}

// Answers lookups in the catalogue's translation context from a table keyed
// by the source text as the library hands it over (its bytes).
class TableTranslator : public QTranslator
{
public:
    QHash<QByteArray, QString> table;

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "TzProfile_Profile") != 0)
            return {};
        return table.value(QByteArray(sourceText));
    }
    bool isEmpty() const override { return false; }
};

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
    TzProfileItem *item = addProfile(model, id, name, group, group->directItemCount());
    fill(item, seed, name, description);
    return item;
}

} // namespace ProfileFixture
