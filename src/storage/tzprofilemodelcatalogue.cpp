/*
 * Fills the model from two catalogue XML files, groups before profiles and stopping at the first
 * that fails, or imports such a pair into a database without involving the model.
 */
#include "tzprofilemodel.h"

#include "tzprofile.h"
#include "tzprofiledb_p.h"

bool TzProfileModel::loadProfile(const QString &groupsFile, const QString &profilesFile, const QString &iconFolder)
{
    setMoreIcon(iconFolder + QStringLiteral("/group_more.png"));
    TzProfile profile;
    if (!profile.readCatalogueGroupFile(groupsFile, iconFolder, this))
        return false;
    return profile.readCatalogueProfileFile(profilesFile, iconFolder, this);
}

void TzProfileModel::initDBByXML(const QString &dbPath, const QString &groupsFile, const QString &profilesFile)
{
    TzProfileDB db;
    db.importCatalogueXml(dbPath, groupsFile, profilesFile);
}
