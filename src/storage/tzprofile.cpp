#include "tzprofile.h"

#include "tzprofilegroup.h"
#include "tzprofileindexid_p.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"
#include "tzxmlfile_p.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSet>

#include <limits>

namespace {

int childInt(const QDomElement &parent, const QString &tagName)
{
    return TzXmlFile::childText(parent, tagName).toInt();
}

void appendText(QDomDocument &document, QDomElement &parent, const QString &tagName, const QString &value)
{
    QDomElement element = document.createElement(tagName);
    element.setAttribute(QStringLiteral("value"), value);
    parent.appendChild(element);
}

void appendInt(QDomDocument &document, QDomElement &parent, const QString &tagName, int value)
{
    appendText(document, parent, tagName, QString::number(value));
}

// The id as the file gives it (0 when missing or not a number), wide enough
// that a large one is not mistaken for the id it wraps to.
qint64 fileProfileID(const QDomElement &element)
{
    return childText(element, QStringLiteral("Id")).toLongLong();
}

// The id each profile element keeps, in file order, or -1 for one that needs
// another: its id no index can carry, or the catalogue or an earlier element
// holds it. The group's counter passes every id kept.
QList<int> keptProfileIDs(const QList<QDomElement> &profiles, const TzProfileModel *model, TzProfileUserGroup *group)
{
    QList<int> ids;
    ids.reserve(profiles.size());
    QSet<int> seen;
    for (const QDomElement &element : profiles) {
        const qint64 id = fileProfileID(element);
        const bool keeps =
            TzProfileIDs::isAddressableProfileID(id) && !model->profileByID(int(id)) && !seen.contains(int(id));
        if (keeps) {
            seen.insert(int(id));
            group->updateNextProfileID(int(id));
        }
        ids.append(keeps ? int(id) : -1);
    }
    return ids;
}

} // namespace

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
    QDomDocument document;
    if (!TzXmlFile::load(filePath, document))
        return false;

    const QList<QDomElement> profiles = TzXmlFile::collectElements(document, QStringLiteral("Profile"));
    const QList<int> ids = keptProfileIDs(profiles, model, group);
    const QSet<int> kept(ids.cbegin(), ids.cend());
    for (int i = 0; i < profiles.size(); ++i) {
        const QDomElement &element = profiles.at(i);
        int id = ids.at(i);
        if (id < 0) {
            // A profile whose id no index can carry, or that another profile
            // holds, keeps its settings under a free id.
            id = group->nextProfileID(kept);
            if (id < 0)
                break;
            // The recent list follows the profile, unless several had its id.
            const qint64 fileID = fileProfileID(element);
            if (fileID >= std::numeric_limits<int>::min() && fileID <= std::numeric_limits<int>::max())
                group->m_renumberedIDs.insert(int(fileID), group->m_renumberedIDs.contains(int(fileID)) ? -1 : id);
        }
        auto *item = new TzProfileItem(model);
        item->setProfileID(id);
        item->setModel(model);
        readProfileFields(element, iconFolder, item);
        model->appendCachedItem(item);
        group->appendItem(item, i);
    }
    return true;
}

bool TzProfile::readRecentUsedFile(TzProfileRecentGroup *group, const QString &filePath)
{
    if (!group)
        return false;
    QDomDocument document;
    if (!TzXmlFile::load(filePath, document))
        return false;

    const QList<QDomElement> entries = TzXmlFile::collectElements(document, QStringLiteral("Profile"));
    const TzProfileModel *model = group->model();
    const TzProfileUserGroup *userGroup = model ? model->groupUserDefined() : nullptr;
    // Backwards: adding puts an entry in front, so the file's first entry ends
    // up the most recent one. An entry is a row shown by its profile id; one
    // that no model index can carry would be a row without an index.
    for (int i = entries.size() - 1; i >= 0; --i) {
        const QDomElement &entry = entries.at(i);
        const int groupID = childInt(entry, QStringLiteral("GroupID"));
        int profileID = childInt(entry, QStringLiteral("ProfileID"));
        if (userGroup)
            profileID = followRenumbering(model, userGroup, groupID, profileID);
        if (TzProfileIDs::isAddressableProfileID(profileID))
            group->addRecentProfile(groupID, profileID);
    }
    return true;
}

void TzProfile::writeUserProfileFile(TzProfileUserGroup *group, const QString &filePath)
{
    if (!group)
        return;
    QDomDocument document = TzXmlFile::create(QStringLiteral("UserProfileSet"));
    QDomElement root = document.documentElement();
    for (int i = 0; i < group->itemCount(); ++i) {
        TzProfileItem *item = group->item(i);
        if (!item)
            continue;
        QDomElement element = document.createElement(QStringLiteral("Profile"));
        appendInt(document, element, QStringLiteral("Id"), item->profileID());
        writeProfileFields(item, element, document);
        root.appendChild(element);
    }
    TzXmlFile::save(filePath, document);
}

void TzProfile::writeRecentUsedFile(TzProfileRecentGroup *group, const QString &filePath)
{
    if (!group)
        return;
    QDomDocument document = TzXmlFile::create(QStringLiteral("RecentUsedProfileSet"));
    QDomElement root = document.documentElement();
    for (int i = 0; i < group->itemCount(); ++i) {
        int groupID = 0;
        int profileID = 0;
        group->recentEntry(i, groupID, profileID);
        if (groupID < 1)
            continue;
        QDomElement element = document.createElement(QStringLiteral("Profile"));
        appendInt(document, element, QStringLiteral("GroupID"), groupID);
        appendInt(document, element, QStringLiteral("ProfileID"), profileID);
        root.appendChild(element);
    }
    TzXmlFile::save(filePath, document);
}

void TzProfile::readProfileFields(const QDomElement &element, const QString &iconFolder, TzProfileItem *item)
{
    if (!item)
        return;
    const QString slash = QStringLiteral("/");

    item->setNativeName(TzXmlFile::childText(element, QStringLiteral("ProfileName")));
    item->iconFile = TzXmlFile::childText(element, QStringLiteral("ProfileIcon"));
    item->setIcon(iconFolder + slash + item->iconFile);
    item->iconLargeFile = TzXmlFile::childText(element, QStringLiteral("ProfileIconLarge"));
    item->setIconLarge(iconFolder + slash + item->iconLargeFile);
    item->setNativeDescription(TzXmlFile::childText(element, QStringLiteral("Description")));
    item->setFlags(childInt(element, QStringLiteral("Flags")));
    item->formatExt = TzXmlFile::childText(element, QStringLiteral("FormatExt"));
    item->formatName = TzXmlFile::childText(element, QStringLiteral("FormatName"));
    item->audioFormat = childInt(element, QStringLiteral("AudioFormat"));
    item->output3D = childInt(element, QStringLiteral("A3DOutput"));
    item->depth3D = childInt(element, QStringLiteral("A3DDepth"));
    item->switchLR3D = childInt(element, QStringLiteral("A3DSwitchLR")) == 1;
    item->videoCodecName = TzXmlFile::childText(element, QStringLiteral("VideoCodecName"));
    item->width = childInt(element, QStringLiteral("Width"));
    item->height = childInt(element, QStringLiteral("Height"));
    item->keepOriFrameRate = childInt(element, QStringLiteral("KeepOriFrameRate"));
    item->frameRate = childInt(element, QStringLiteral("FrameRate"));
    item->videoBitRate = childInt(element, QStringLiteral("VideoBitRate"));
    item->displayRatioWidth = childInt(element, QStringLiteral("DisplayRatioWidth"));
    item->displayRatioHeight = childInt(element, QStringLiteral("DisplayRatioHeight"));
    item->audioCodecName = TzXmlFile::childText(element, QStringLiteral("AudioCodecName"));
    item->sampleRate = childInt(element, QStringLiteral("SampleRate"));
    item->audioBitRate = childInt(element, QStringLiteral("AudioBitRate"));
    item->channel = childInt(element, QStringLiteral("Channel"));
    item->extraParam = TzXmlFile::childText(element, QStringLiteral("ExtraParam"));
    item->resolutions = TzXmlFile::childText(element, QStringLiteral("Resolutions"));
    item->frameRates = TzXmlFile::childText(element, QStringLiteral("FrameRates"));
    item->videoCodecs = TzXmlFile::childText(element, QStringLiteral("VideoCodecs"));
    item->videoBitRates = TzXmlFile::childText(element, QStringLiteral("VideoBitRates"));
    item->sampleRates = TzXmlFile::childText(element, QStringLiteral("SampleRates"));
    item->channels = TzXmlFile::childText(element, QStringLiteral("Channels"));
    item->audioCodecs = TzXmlFile::childText(element, QStringLiteral("AudioCodecs"));
    item->audioBitRates = TzXmlFile::childText(element, QStringLiteral("AudioBitRates"));
}

void TzProfile::writeProfileFields(TzProfileItem *item, QDomElement &element, QDomDocument &document)
{
    if (!item)
        return;
    appendText(document, element, QStringLiteral("ProfileName"), item->nativeName());
    appendText(document, element, QStringLiteral("ProfileIcon"), item->iconFile);
    appendText(document, element, QStringLiteral("ProfileIconLarge"), item->iconLargeFile);
    appendText(document, element, QStringLiteral("Description"), item->nativeDescription());
    appendInt(document, element, QStringLiteral("Flags"), item->getFlags());
    appendText(document, element, QStringLiteral("FormatExt"), item->formatExt);
    appendText(document, element, QStringLiteral("FormatName"), item->formatName);
    appendInt(document, element, QStringLiteral("AudioFormat"), item->audioFormat);
    appendInt(document, element, QStringLiteral("A3DOutput"), item->output3D);
    appendInt(document, element, QStringLiteral("A3DDepth"), item->depth3D);
    appendInt(document, element, QStringLiteral("A3DSwitchLR"), item->switchLR3D ? 1 : 0);
    appendText(document, element, QStringLiteral("VideoCodecName"), item->videoCodecName);
    appendInt(document, element, QStringLiteral("Width"), item->width);
    appendInt(document, element, QStringLiteral("Height"), item->height);
    appendInt(document, element, QStringLiteral("KeepOriFrameRate"), item->keepOriFrameRate);
    appendInt(document, element, QStringLiteral("FrameRate"), item->frameRate);
    appendInt(document, element, QStringLiteral("VideoBitRate"), item->videoBitRate);
    appendInt(document, element, QStringLiteral("DisplayRatioWidth"), item->displayRatioWidth);
    appendInt(document, element, QStringLiteral("DisplayRatioHeight"), item->displayRatioHeight);
    appendText(document, element, QStringLiteral("AudioCodecName"), item->audioCodecName);
    appendInt(document, element, QStringLiteral("SampleRate"), item->sampleRate);
    appendInt(document, element, QStringLiteral("AudioBitRate"), item->audioBitRate);
    appendInt(document, element, QStringLiteral("Channel"), item->channel);
    appendText(document, element, QStringLiteral("ExtraParam"), item->extraParam);
    appendText(document, element, QStringLiteral("Resolutions"), item->resolutions);
    appendText(document, element, QStringLiteral("FrameRates"), item->frameRates);
    appendText(document, element, QStringLiteral("VideoCodecs"), item->videoCodecs);
    appendText(document, element, QStringLiteral("VideoBitRates"), item->videoBitRates);
    appendText(document, element, QStringLiteral("SampleRates"), item->sampleRates);
    appendText(document, element, QStringLiteral("Channels"), item->channels);
    appendText(document, element, QStringLiteral("AudioCodecs"), item->audioCodecs);
    appendText(document, element, QStringLiteral("AudioBitRates"), item->audioBitRates);
}
