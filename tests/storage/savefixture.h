#pragma once

#include "profilefixture.h"

#include <QDir>
#include <QString>

// The three files a host saves for the user, filled with count entries so
// that a larger count gives a larger file. Shared by tst_savefaults and its
// child process.
namespace SaveFixture {

// "user": the user-defined profile file, "recent": the recently used file,
// "ext": "profileext.data". The kind's file in folder.
inline QString filePath(const QString &kind, const QString &folder)
{
    if (kind == QLatin1String("user"))
        return folder + QStringLiteral("/UserProfile.xml");
    if (kind == QLatin1String("recent"))
        return folder + QStringLiteral("/RecentUsed.xml");
    return folder + QStringLiteral("/profileext.data");
}

inline void populate(TzProfileModel *model, int count)
{
    TzProfileUserGroup *user = ProfileFixture::addUserGroup(model);
    TzProfileRecentGroup *recent = ProfileFixture::addRecentGroup(model);
    for (int i = 0; i < count; ++i) {
        ProfileFixture::addUserProfile(model, user, 10000 + i, i, QStringLiteral("Profile %1").arg(i),
                                       QStringLiteral("Gespeichert \u20ac %1").arg(i));
        recent->addRecentProfile(10 + i, 10000 + i);
        model->addprofileextdata(10000 + i, i % 6);
    }
}

// Saves the kind's file into folder the way a host does; false when it could not.
inline bool save(TzProfileModel *model, const QString &kind, const QString &folder)
{
    if (kind == QLatin1String("user"))
        return model->saveUserProfiles(filePath(kind, folder));
    if (kind == QLatin1String("recent"))
        return model->saveRecentUsedProfiles(filePath(kind, folder));
    return model->saveprofileextdata(folder);
}

} // namespace SaveFixture
