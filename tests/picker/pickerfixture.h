#pragma once

#include "profilefixture.h"

#include <UxResourceMgr>

#include <QColor>
#include <QTemporaryDir>

#include <memory>

// A small catalogue built the way the loaders build one, with icons: every
// node a child of the model, cached, the top-level groups appended to the
// root and flattened. Rows of the model, top to bottom:
//   0 "All Profiles" (1)   every profile below, in cache order
//   1 "Recent Used" (2)    empty until a pick is recorded
//   2 "User Defined" (3)   empty
//   3 "Video" (10)         100 "MP4 (HD) Video", 101 "mp4 (hd) small", 102 "MP4 HD Plain"
//   4 "Clips" (11)         110 "a.b Clip", 111 "axb Clip", 112 "ab Clip"
//   5 "3D Movies" (20)     3D flag; 120 "3D Side by Side"
//   6 "Long" (30)          300 ... 339 "Long Profile 00" ... "Long Profile 39"
// Icons are solid squares written to a temporary folder: groups 32 px
// (blue), profiles 48 px (green), both scaled by the zoom when loaded, so
// build the fixture after setting the zoom.
struct PickerFixture
{
    static QColor groupIconColor() { return QColor(0, 0, 255); }
    static QColor profileIconColor() { return QColor(0, 160, 0); }
    static QColor cudaColor() { return QColor(255, 0, 0); }
    static QColor atiColor() { return QColor(255, 0, 255); }

    enum Row { AllRow, RecentRow, UserRow, VideoRow, ClipsRow, ThreeDRow, LongRow };

    PickerFixture()
        : model(new TzProfileModel)
    {
        groupIcon = writeIcon(QStringLiteral("group.png"), QSize(32, 32), groupIconColor());
        profileIcon = writeIcon(QStringLiteral("profile.png"), QSize(48, 48), profileIconColor());
        model->setCUDAIcon(writeIcon(QStringLiteral("cuda.png"), QSize(16, 12), cudaColor()));
        model->setATIIcon(writeIcon(QStringLiteral("ati.png"), QSize(14, 10), atiColor()));

        root = ProfileFixture::root(model.get());
        all = addGroup<TzProfileAllGroup>(1, QStringLiteral("All Profiles"));
        recent = addGroup<TzProfileRecentGroup>(2, QStringLiteral("Recent Used"));
        user = addGroup<TzProfileUserGroup>(3, QStringLiteral("User Defined"));
        video = addGroup(10, QStringLiteral("Video"));
        clips = addGroup(11, QStringLiteral("Clips"));
        threeD = addGroup(20, QStringLiteral("3D Movies"));
        threeD->setFlags(1);
        longGroup = addGroup(30, QStringLiteral("Long"));

        addProfile(video, 100, QStringLiteral("MP4 (HD) Video"));
        addProfile(video, 101, QStringLiteral("mp4 (hd) small"));
        addProfile(video, 102, QStringLiteral("MP4 HD Plain"));
        addProfile(clips, 110, QStringLiteral("a.b Clip"));
        addProfile(clips, 111, QStringLiteral("axb Clip"));
        addProfile(clips, 112, QStringLiteral("ab Clip"));
        addProfile(threeD, 120, QStringLiteral("3D Side by Side"));
        for (int i = 0; i < 40; ++i)
            addProfile(longGroup, 300 + i, QStringLiteral("Long Profile %1").arg(i, 2, 10, QLatin1Char('0')));

        ProfileFixture::flattenTopLevel(model.get());
    }

    QModelIndex groupIndex(int row) const { return model->index(row, 0); }
    QModelIndex profileIndex(int groupRow, int row) const { return model->index(row, 0, groupIndex(groupRow)); }
    QModelIndex indexOf(int groupRow, int profileID) const
    {
        return model->indexByGroupIDAndProfileID(model->groupByModelIndex(groupIndex(groupRow))->groupID(),
                                                 profileID);
    }

    TzProfileItem *addProfile(TzProfileGroup *group, int id, const QString &name,
                              const QString &description = QString())
    {
        TzProfileItem *profile = ProfileFixture::addProfile(model.get(), id, name, group, group->directItemCount());
        profile->setNativeDescription(description.isEmpty() ? name + QStringLiteral(" description") : description);
        profile->setIcon(groupIcon);
        profile->setIconLarge(profileIcon);
        return profile;
    }

    template <typename Group = TzProfileGroup>
    Group *addGroup(int id, const QString &name)
    {
        auto *group = ProfileFixture::addGroup<Group>(model.get(), id, name, true, root->groupCount());
        group->setIcon(groupIcon);
        return group;
    }

    QString writeIcon(const QString &name, const QSize &size, const QColor &color)
    {
        return ProfileFixture::writeImage(dir.filePath(name), size.width(), size.height(), color);
    }

    QTemporaryDir dir;
    QString groupIcon;
    QString profileIcon;
    std::unique_ptr<TzProfileModel> model;
    TzProfileGroup *root = nullptr;
    TzProfileAllGroup *all = nullptr;
    TzProfileRecentGroup *recent = nullptr;
    TzProfileUserGroup *user = nullptr;
    TzProfileGroup *video = nullptr;
    TzProfileGroup *clips = nullptr;
    TzProfileGroup *threeD = nullptr;
    TzProfileGroup *longGroup = nullptr;
};
