#pragma once

#include "tzprofile_export.h"
#include "tzuserfilesync_p.h"

#include <QString>

class TzProfileExtData;
class TzProfileModel;

// Everything of a model that lives in files: its extension data and what it
// knows of its user file. The model owns one from its construction to its
// destruction; the model's load and save calls forward to it.
class TZPROFILE_AUTOTEST_EXPORT TzProfileStorage
{
    Q_DISABLE_COPY(TzProfileStorage)

public:
    explicit TzProfileStorage(TzProfileModel *model);

    static TzProfileStorage *of(const TzProfileModel *model);

    TzProfileModel *model() const;
    // A child of the model, as hosts have always found it.
    TzProfileExtData *extData() const;
    TzUserFileSync::State &userFile();

    bool loadCatalogue(const QString &dbPath, int setID, const QString &iconFolder, const QString &userProfileFile,
                       const QString &recentUsedFile);
    // False without writing when filePath is a link, anything but a regular
    // file, or the user file itself.
    bool exportProfiles(const QString &filePath, const QList<TzProfileItem *> &items);
    int hiddenUserProfileCount() const;

private:
    TzProfileModel *m_model = nullptr; // not owned
    TzProfileExtData *m_extData = nullptr; // owned by the model
    TzUserFileSync::State m_userFile;
};
