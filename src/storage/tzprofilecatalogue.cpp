#include "tzprofile.h"

#include "tzprofilegroup.h"
#include "tzprofileindexid_p.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"
#include "tzprofilemodel_p.h"
#include "tzxmlfile_p.h"

#include <QDomDocument>
#include <QDomElement>

#include <limits>

namespace {

// The XML source form gives its profiles no ids. Every profile loaded from it
// takes the next number, shared by all models of the process and never
// reset, so two direct loads never hand out the same id.
int nextCatalogueProfileID = 0;

} // namespace

bool TzProfile::readCatalogueGroupFile(const QString &filePath, const QString &iconFolder, TzProfileModel *model)
{
    if (!model)
        return false;
    QDomDocument document;
    if (!TzXmlFile::load(filePath, document, TzXmlFile::CatalogueFileElements))
        return false;
    const QList<QDomElement> groups = TzXmlFile::collectElements(document, QStringLiteral("ProfileGroup"));
    for (const QDomElement &group : groups)
        readCatalogueGroup(group, iconFolder, model);
    return true;
}

bool TzProfile::readCatalogueProfileFile(const QString &filePath, const QString &iconFolder, TzProfileModel *model)
{
    if (!model)
        return false;
    QDomDocument document;
    if (!TzXmlFile::load(filePath, document, TzXmlFile::CatalogueFileElements))
        return false;
    const QList<QDomElement> profiles = TzXmlFile::collectElements(document, QStringLiteral("Profile"));
    for (const QDomElement &profile : profiles)
        readCatalogueProfile(profile, iconFolder, model);
    return true;
}

void TzProfile::readCatalogueGroup(const QDomElement &element, const QString &iconFolder, TzProfileModel *model)
{
    if (!model)
        return;
    auto *group = new TzProfileGroup(TzXmlFile::childText(element, QStringLiteral("GroupId")).toInt(),
                                     TzXmlFile::childText(element, QStringLiteral("GroupName")), model);
    group->setModel(model);
    group->setIcon(iconFolder + QLatin1Char('/') + TzXmlFile::childText(element, QStringLiteral("GroupIcon")));
    model->appendCachedGroup(group);
    // A top-level row whose id no model index can carry would have no index.
    if (TzProfileIDs::isAddressableGroupID(group->groupID()))
        TzProfileModelInternals::rootGroup(model)->appendGroup(group, 0);
}

void TzProfile::readCatalogueProfile(const QDomElement &element, const QString &iconFolder, TzProfileModel *model)
{
    if (!model)
        return;
    const QStringList groupIDs = TzXmlFile::childText(element, QStringLiteral("Groups")).split(QLatin1Char(','), Qt::SkipEmptyParts);

    auto *item = new TzProfileItem(model);
    item->setProfileID(nextCatalogueProfileID);
    // Long-running hosts must not count past the largest id into overflow.
    if (nextCatalogueProfileID < std::numeric_limits<int>::max())
        ++nextCatalogueProfileID;
    item->setModel(model);
    readProfileFields(element, iconFolder, item);
    model->appendCachedItem(item);

    for (const QString &text : groupIDs) {
        // A piece that is no number names no group; read as 0 it would land
        // the profile in a group with id 0.
        bool isNumber = false;
        const int groupID = text.toInt(&isNumber);
        if (!isNumber)
            continue;
        if (TzProfileGroup *group = model->groupByID(groupID))
            group->appendItem(item, 0);
    }
}
