#pragma once

#include <QString>

class TzProfileModel;

// The user's own files, kept in one folder: the user-defined profiles, the
// recently used list, "profileext.data" with the zoom modes and the list
// of files to convert.
class DemoUserFiles
{
public:
    explicit DemoUserFiles(const QString &folder);

    QString folder() const;
    QString userProfileFile() const;
    QString recentUsedFile() const;
    // The list of files to convert, kept between runs.
    QString queueFile() const;

    // Loads one profile set of the catalogue together with the user's files.
    bool load(TzProfileModel *model, const QString &catalogue, int setID, const QString &iconFolder) const;
    // Writes all three files; the folder is created when it does not exist
    // yet. False, naming the first file not saved, when one could not be.
    bool save(TzProfileModel *model, QString *failedFile = nullptr) const;

private:
    QString m_folder;
};
