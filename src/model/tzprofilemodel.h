#pragma once

#include "tzprofile_export.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QSet>

#include <memory>

class TzProfileAllGroup;
class TzProfileExtData;
class TzProfileGroup;
class TzProfileItem;
class TzProfileModelItem;
class TzProfileRecentGroup;
class TzProfileStorage;
class TzProfileUserGroup;
class TzTranslationWatch;

// The catalogue of conversion profiles as a two-level item model: the
// top-level groups, and under each the profiles it shows.
//
// The internal id of an index holds a group id in its high 16 bits and a
// profile id in its low 16 bits, or 65535 there for the index of a group.
class TZPROFILE_EXPORT TzProfileModel : public QAbstractItemModel
{
    Q_OBJECT
    Q_DISABLE_COPY(TzProfileModel)

public:
    explicit TzProfileModel(QObject *parent = nullptr);
    ~TzProfileModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // These only announce a change to the views; the data changes through
    // addUserProfile() and removeUserProfile().
    bool insertRows(int position, int count, const QModelIndex &parent = QModelIndex()) override;
    bool insertColumns(int position, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int position, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeColumns(int position, int count, const QModelIndex &parent = QModelIndex()) override;

    const TzProfileGroup *rootGroup() const;
    TzProfileGroup *groupByID(int groupID) const;
    TzProfileGroup *groupByNativeName(const QString &nativeName) const;
    TzProfileGroup *groupByModelIndex(const QModelIndex &index) const;
    TzProfileItem *profileByID(int profileID) const;
    TzProfileItem *profileByModelIndex(const QModelIndex &index) const;
    TzProfileModelItem *modelItemByModelIndexID(int internalID) const;
    QModelIndex groupModelIndex(const TzProfileGroup *group) const;
    QModelIndex indexByGroupIDAndProfileID(int groupID, int profileID) const;

    TzProfileAllGroup *groupAll() const;
    TzProfileRecentGroup *groupRecentUsed() const;
    TzProfileUserGroup *groupUserDefined() const;

    bool appendCachedGroup(TzProfileGroup *group);
    bool appendCachedItem(TzProfileItem *item);
    bool removeCachedItem(TzProfileItem *item);
    int cachedItemCount() const;
    TzProfileItem *cachedItemByIndex(int index) const;
    int cachedItemIndex(TzProfileItem *item) const;

    // A profile whose id no index can carry, or that another profile holds,
    // gets the user group's next id. Invalid when no id is free; the profile
    // is then not in the model, and the caller deletes it.
    QModelIndex addUserProfile(TzProfileItem *item);
    bool removeUserProfile(TzProfileItem *item);
    bool isUserProfile(TzProfileItem *item) const;
    void addRecentUsedProfile(const QModelIndex &index);
    bool removeRecentUsedProfile(const QModelIndex &index);

    // Writes the user-defined profiles at the given indexes (each once, in
    // the order given), or all of them, to filePath in the user file's
    // format, replacing the file only once its whole new content is written.
    // False when nothing was written, also when an index names no
    // user-defined profile.
    bool exportUserProfiles(const QString &filePath, const QModelIndexList &profiles = {});
    // Adds the profiles of a file in that format as new user-defined
    // profiles, each under a free id; existing profiles stay as they are. A
    // name another profile shows gets the first free suffix " (2)",
    // " (3)", ... Icons are looked up in the resource manager's icon folder.
    // The rows added to the user group; none when the file does not load or
    // the ids left cannot take all of its profiles.
    QModelIndexList importUserProfiles(const QString &filePath);
    // Renames a user-defined profile. False for any other row, and for an
    // empty name or one another profile shows.
    bool renameUserProfile(const QModelIndex &index, const QString &name);
    // Adds a user-defined profile with the settings and zoom mode of the
    // profile at index (from the catalogue or the user's own), named
    // "<name> (copy)", made unique as on import. Its row in the user group,
    // or invalid when index names no profile or no id is free.
    QModelIndex duplicateUserProfile(const QModelIndex &index);

    QPixmap moreIcon() const;
    QPixmap cudaIcon() const;
    QPixmap atiIcon() const;
    void setMoreIcon(const QString &filePath);
    void setCUDAIcon(const QString &filePath);
    void setATIIcon(const QString &filePath);
    bool cudaShow() const;
    bool atiShow() const;
    void setCUDAShow(bool show);
    void setATIShow(bool show);
    QColor flagColor() const;
    void setFlagColor(const QColor &color);
    QModelIndex defaultIndex() const;
    void setDefaultIndex(const QModelIndex &index);

    // Loads one profile set of the catalogue database, then the user's files.
    bool loadProfileFromDB(const QString &dbPath, int setID, const QString &iconFolder,
                           const QString &userProfileFile, const QString &recentUsedFile);
    // Loads the XML source form of the catalogue straight into the model.
    bool loadProfile(const QString &groupsFile, const QString &profilesFile, const QString &iconFolder);
    // Fills the catalogue database at dbPath from its XML source form.
    void initDBByXML(const QString &dbPath, const QString &groupsFile, const QString &profilesFile);

    // The saves return false when the file could not be written whole; the
    // model keeps what it holds. Saving the user-defined profiles merges what
    // another host saved to the same file since this model last read or
    // wrote it, as reloadUserProfiles() does.
    bool saveUserProfiles(const QString &filePath);
    bool saveRecentUsedProfiles(const QString &filePath);
    // Takes in what another host changed in the user-defined profile file:
    // its additions appear, what it deleted and this model left alone goes.
    // False, changing nothing, when the file cannot be read.
    bool reloadUserProfiles(const QString &filePath);
    // Profiles of the user file that the model cannot show, because no id
    // is free for them; they stay in the file through every save.
    int hiddenUserProfileCount() const;

    TzProfileExtData *getProfileExtData() const;
    bool loadprofileextdata(const QString &folder);
    bool saveprofileextdata(const QString &folder);
    bool addprofileextdata(int profileID, int value);
    bool removeprofileextdata(int profileID);
    int getprofileextdata(int profileID);

Q_SIGNALS:
    void userprofileDelete(const QModelIndex &idxItem);
    // A save or a reload kept this model's version of these user-defined
    // profiles over what another host changed in them (or deleted) since
    // this model last read or wrote the file.
    void userProfileEditsOverridden(const QList<int> &profileIDs);

protected:
    TzProfileGroup *group(int index) const;
    int groupIndex(TzProfileGroup *group) const;

private:
    friend class TzProfileModelInternals;
    friend class TzProfileStorage;
    struct Lookups;

    TzProfileItem *takeCachedItem(TzProfileItem *item);
    bool holdsFreeProfileID(const TzProfileItem *item) const;
    TzProfileItem *profileAtRow(const QModelIndex &index) const;
    TzProfileItem *userProfileAt(const QModelIndex &index) const;
    bool isProfileNameTaken(const QString &name, const TzProfileItem *except = nullptr) const;
    QSet<QString> shownProfileNames() const;
    static QString freeProfileName(const QString &name, const QSet<QString> &taken);
    void announceProfileChanged(TzProfileItem *item);
    const Lookups &specialGroups() const;
    // The storage layer makes and ends the model's storage.
    void attachStorage();
    void detachStorage();

    TzProfileGroup *m_rootGroup = nullptr;
    QPixmap m_moreIcon;
    QPixmap m_cudaIcon;
    bool m_cudaShow = true;
    QPixmap m_atiIcon;
    bool m_atiShow = true;
    QColor m_flagColor = QColor(255, 0, 0, 255);
    // The nodes are children of the model; a profile leaves the model
    // through removeCachedItem(), which deletes it.
    QList<TzProfileGroup *> m_cachedGroups;
    QList<TzProfileItem *> m_cachedItems;
    QModelIndex m_defaultIndex;
    // The files behind the model: extension data and the user file's state.
    TzProfileStorage *m_storage = nullptr;
    TzTranslationWatch *m_translationWatch = nullptr;
    // Lookup tables over the two caches.
    const std::unique_ptr<Lookups> m_lookups;
};
