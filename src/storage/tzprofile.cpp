#include "tzprofile.h"

#include "tzprofilefields_p.h"
#include "tzprofilegroup.h"
#include "tzprofileindexid_p.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"
#include "tzuserfilesync_p.h"
#include "tzxmlfile_p.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamWriter>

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
    QVector<TzUserFileSync::Entry> profiles;
    QByteArray bytesDigest;
    const bool readable = TzUserFileSync::readEntries(filePath, profiles, &bytesDigest);
    // What the file held is what a later save merges against; nothing, when
    // it could not be read.
    TzUserFileSync::remember(model, filePath, iconFolder, profiles, bytesDigest);
    if (!readable)
        return false;

    // A profile whose id a model index cannot carry keeps its settings under
    // the next free id instead; that id is known once every usable id is seen.
    for (const TzUserFileSync::Entry &profile : qAsConst(profiles)) {
        if (TzProfileIDs::isAddressableProfileID(profile.profileID))
            group->updateNextProfileID(profile.profileID);
    }
    for (int i = 0; i < profiles.size(); ++i) {
        const TzUserFileSync::Entry &profile = profiles.at(i);
        int id = profile.profileID;
        if (!TzProfileIDs::isAddressableProfileID(id)) {
            id = group->nextProfileID();
            if (!TzProfileIDs::isAddressableProfileID(id))
                continue;
        }
        auto *item = new TzProfileItem(model);
        item->setProfileID(id);
        item->setModel(model);
        TzProfileFields::apply(profile.values, iconFolder, item);
        model->appendCachedItem(item);
        group->updateNextProfileID(id);
        group->appendItem(item, i);
    }
    return true;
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

    // Backwards: adding puts an entry in front, so the file's first entry ends
    // up the most recent one. An entry is a row shown by its profile id; one
    // that no model index can carry would be a row without an index.
    for (int i = int(entries.size()) - 1; i >= 0; --i) {
        if (TzProfileIDs::isAddressableProfileID(entries.at(i).second))
            group->addRecentProfile(entries.at(i).first, entries.at(i).second);
    }
    return true;
}

bool TzProfile::writeUserProfileFile(TzProfileUserGroup *group, const QString &filePath)
{
    return group && TzUserFileSync::save(group->model(), group, filePath);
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
