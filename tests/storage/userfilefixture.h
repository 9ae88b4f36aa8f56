#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Catalogues and user files for the tests of the user's profiles.
namespace UserFileFixture {

const int UserGroupID = 3;

// A catalogue with the three special groups and a group "Video" (10)
// holding the given profiles.
inline QStringList catalogueRows(const QList<int> &profileIDs)
{
    QStringList rows;
    const QStringList groups = {QStringLiteral("All Profiles"), QStringLiteral("Recent Used"),
                                QStringLiteral("User Defined"), QStringLiteral("Video")};
    const QList<int> groupIDs = {1, 2, UserGroupID, 10};
    for (int i = 0; i < groups.size(); ++i) {
        rows << QStringLiteral("insert into profile_group (id, name) values (%1, '%2')").arg(groupIDs.at(i)).arg(groups.at(i))
             << QStringLiteral("insert into profile_set_group_inclusive (set_id, group_id, visible, sequence) "
                               "values (1, %1, 1, %2)")
                    .arg(groupIDs.at(i))
                    .arg(i);
    }
    for (int i = 0; i < profileIDs.size(); ++i) {
        rows << QStringLiteral("insert into profile_item (id, name) values (%1, 'Profile %1')").arg(profileIDs.at(i))
             << QStringLiteral("insert into profile_group_item (group_id, item_id, sequence) values (10, %1, %2)")
                    .arg(profileIDs.at(i))
                    .arg(i);
    }
    return rows;
}

// User profiles with the ids as written, named after names or else "u0",
// "u1", ..., and 640, 641, ... wide.
inline QByteArray userFile(const QStringList &ids, const QStringList &names = {})
{
    QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UserProfileSet>\n";
    for (int i = 0; i < ids.size(); ++i) {
        const QByteArray name = i < names.size() ? names.at(i).toUtf8() : "u" + QByteArray::number(i);
        content += "<Profile><Id value=\"" + ids.at(i).toUtf8() + "\"/><ProfileName value=\"" + name
                   + "\"/><Width value=\"" + QByteArray::number(640 + i) + "\"/></Profile>\n";
    }
    return content + "</UserProfileSet>\n";
}

} // namespace UserFileFixture
