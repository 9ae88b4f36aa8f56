#pragma once

#include "tzprofile_export.h"

#include <QString>

class QDomDocument;
class QDomElement;
class TzProfileItem;
class TzProfileModel;
class TzProfileRecentGroup;
class TzProfileUserGroup;

// Reads and writes the profile XML files: the user-defined profiles, the
// recently used list and the XML source form of the catalogue. It holds no
// data; callers create one on the stack for each operation.
class TZPROFILE_EXPORT TzProfile
{
public:
    TzProfile();
    TzProfile &operator=(const TzProfile &other);

    bool readUserProfileFile(TzProfileUserGroup *group, const QString &filePath, const QString &iconFolder);
    bool readRecentUsedFile(TzProfileRecentGroup *group, const QString &filePath);
    // False when the file could not be written whole.
    bool writeUserProfileFile(TzProfileUserGroup *group, const QString &filePath);
    bool writeRecentUsedFile(TzProfileRecentGroup *group, const QString &filePath);

    void readProfileFields(const QDomElement &element, const QString &iconFolder, TzProfileItem *item);
    void writeProfileFields(TzProfileItem *item, QDomElement &element, QDomDocument &document);

    bool readCatalogueGroupFile(const QString &filePath, const QString &iconFolder, TzProfileModel *model);
    bool readCatalogueProfileFile(const QString &filePath, const QString &iconFolder, TzProfileModel *model);
    void readCatalogueGroup(const QDomElement &element, const QString &iconFolder, TzProfileModel *model);
    void readCatalogueProfile(const QDomElement &element, const QString &iconFolder, TzProfileModel *model);

private:
    static int followRenumbering(const TzProfileModel *model, const TzProfileUserGroup *userGroup, int groupID,
                                 int profileID);
};
