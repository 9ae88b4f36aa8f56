#include "tzprofile.h"

#include "tzprofilefields_p.h"
#include "tzprofilegroup.h"
#include "tzprofileindexid_p.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"
#include "tzprofilestorage_p.h"
#include "tzuserfilesync_p.h"
#include "tzxmlfile_p.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamWriter>


// The id a recent entry names once the user file was read. An entry follows a
// renumbered user profile when its old id now names nothing, or names a
// profile of the catalogue while the entry was picked in the user group.
int TzProfile::followRenumbering(const TzProfileModel *model, const TzProfileUserGroup *userGroup, int groupID,
                                 int profileID)
{
    const int renumbered = userGroup->m_renumberedIDs.value(profileID, -1);
    if (renumbered < 0)
        return profileID;
    TzProfileItem *holder = model->profileByID(profileID);
    if (!holder || (groupID == userGroup->groupID() && !model->isUserProfile(holder)))
        return renumbered;
    return profileID;
}

TzProfile::TzProfile() = default;

TzProfile &TzProfile::operator=(const TzProfile &other)
{
    Q_UNUSED(other)
    return *this;
}

bool TzProfile::readUserProfileFile(TzProfileUserGroup *group, const QString &filePath, const QString &iconFolder)
{
    // The profiles read belong to the group's model; without one nothing
    // could own them.
    TzProfileModel *model = group ? group->model() : nullptr;
    if (!model)
        return false;
    // New ids start past every profile the model holds, so that a profile
    // saved later never takes an id the catalogue uses.
    for (int i = 0; i < model->cachedItemCount(); ++i) {
        const int id = model->cachedItemByIndex(i)->profileID();
        if (TzProfileIDs::isAddressableProfileID(id))
            group->updateNextProfileID(id);
    }
    group->m_renumberedIDs.clear();
    return TzUserFileSync::load(TzProfileStorage::of(model), group, filePath, iconFolder);
}

bool TzProfile::readRecentUsedFile(TzProfileRecentGroup *group, const QString &filePath)
{
    if (!group)
        return false;
    QVector<QPair<int, int>> entries;
    TzXmlFile::RecordReader reader(QStringLiteral("Profile"), {QStringLiteral("GroupID"), QStringLiteral("ProfileID")});
    reader.setHandler([&entries](int position, TzXmlFile::RecordReader::Values &&values) {
        if (position >= entries.size())
            entries.resize(position + 1);
        entries[position] = qMakePair(values.at(0).toInt(), values.at(1).toInt());
    });
    if (!TzXmlFile::readRecords(filePath, reader))
        return false;

    const TzProfileModel *model = group->model();
    const TzProfileUserGroup *userGroup = model ? model->groupUserDefined() : nullptr;
    // Backwards: adding puts an entry in front, so the file's first entry ends
    // up the most recent one. An entry is a row shown by its profile id; one
    // that no model index can carry would be a row without an index.
    for (int i = int(entries.size()) - 1; i >= 0; --i) {
        const int groupID = entries.at(i).first;
        int profileID = entries.at(i).second;
        if (userGroup)
            profileID = followRenumbering(model, userGroup, groupID, profileID);
        if (TzProfileIDs::isAddressableProfileID(profileID))
            group->addRecentProfile(groupID, profileID);
    }
    return true;
}

bool TzProfile::writeUserProfileFile(TzProfileUserGroup *group, const QString &filePath)
{
    return group && TzUserFileSync::save(TzProfileStorage::of(group->model()), group, filePath);
}

bool TzProfile::writeRecentUsedFile(TzProfileRecentGroup *group, const QString &filePath)
{
    if (!group)
        return false;
    const auto writeEntries = [group](QXmlStreamWriter &writer) {
        const QString value = QStringLiteral("value");
        int written = 0;
        for (int i = 0; i < group->itemCount(); ++i) {
            int groupID = 0;
            int profileID = 0;
            group->recentEntry(i, groupID, profileID);
            if (groupID < 1)
                continue;
            writer.writeStartElement(QStringLiteral("Profile"));
            writer.writeEmptyElement(QStringLiteral("GroupID"));
            writer.writeAttribute(value, QString::number(groupID));
            writer.writeEmptyElement(QStringLiteral("ProfileID"));
            writer.writeAttribute(value, QString::number(profileID));
            writer.writeEndElement();
            ++written;
        }
        return written;
    };
    return TzXmlFile::saveLocked(filePath, QStringLiteral("RecentUsedProfileSet"), QStringLiteral("Profile"),
                                 writeEntries);
}

void TzProfile::readProfileFields(const QDomElement &element, const QString &iconFolder, TzProfileItem *item)
{
    if (!item)
        return;
    const QStringList &names = TzProfileFields::names();
    TzProfileFields::Values values;
    for (int i = 1; i < names.size(); ++i)
        values.append(TzXmlFile::childText(element, names.at(i)));
    TzProfileFields::apply(TzProfileFields::normalized(values), iconFolder, item);
}

void TzProfile::writeProfileFields(TzProfileItem *item, QDomElement &element, QDomDocument &document)
{
    if (!item)
        return;
    const QStringList &names = TzProfileFields::names();
    const TzProfileFields::Values values = TzProfileFields::valuesOf(item);
    for (int i = 1; i < names.size(); ++i) {
        QDomElement field = document.createElement(names.at(i));
        field.setAttribute(QStringLiteral("value"), values.at(i - 1));
        element.appendChild(field);
    }
}
