#pragma once

#include "tzprofilemodelitem.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>

#include <memory>

class TzProfileItem;

// A group of profiles and sub-groups. The group flattens its whole subtree
// into the ordered list of profiles the picker shows for it.
class TZPROFILE_EXPORT TzProfileGroup : public TzProfileModelItem
{
    Q_OBJECT
    Q_DISABLE_COPY(TzProfileGroup)

public:
    explicit TzProfileGroup(QObject *parent = nullptr);
    TzProfileGroup(int groupID, const QString &nativeName, QObject *parent);
    ~TzProfileGroup() override;

    int groupID() const;
    void setGroupID(int id);
    bool is3DGroup() const;

    virtual bool buildDescendantItemList();
    virtual int itemCount() const;
    virtual int itemIndex(TzProfileItem *item) const;
    virtual TzProfileItem *item(int index) const;
    virtual int groupIndex(const TzProfileGroup *group) const;
    virtual TzProfileGroup *groupByIndex(int index) const;
    virtual int groupCount() const;
    virtual bool appendGroup(TzProfileGroup *group, int sequence);
    virtual int directItemCount() const;
    virtual bool appendItem(TzProfileItem *item, int sequence);
    virtual bool removeItem(TzProfileItem *item);
    virtual TzProfileItem *findProfileByName(const QString &name);

    // Drops the profiles that the profile set excludes from this group.
    void deleteExclusiveItem(QString dbPath, int setID);
    // Drops the profiles with these ids from the flattened list; the direct
    // profiles and the child groups stay.
    void removeDescendantItems(const QSet<int> &profileIDs);

    ItemType itemType() const override;
    int preferredWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    int preferredHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QPixmap showIcon() const override;

protected:
    bool appendDescendantGroup(TzProfileGroup *group);
    bool appendDescendantItem(TzProfileItem *item);

private:
    friend class TzProfileUserGroup;
    struct Positions;

    int directItemPosition(const TzProfileItem *item) const;

    int m_groupID = 0;
    // Lookup tables over the three lists below.
    const std::unique_ptr<Positions> m_positions;

protected:
    QList<QPair<TzProfileGroup *, int>> childGroups; // not owned
    QList<QPair<TzProfileItem *, int>> directItems; // not owned
    QList<TzProfileItem *> descendantItems; // not owned
};

// Lists every profile of the model, in the order the model holds them.
class TZPROFILE_EXPORT TzProfileAllGroup : public TzProfileGroup
{
    Q_OBJECT
    Q_DISABLE_COPY(TzProfileAllGroup)

public:
    TzProfileAllGroup(int groupID, const QString &nativeName, QObject *parent);
    ~TzProfileAllGroup() override;

    bool buildDescendantItemList() override;
    int itemCount() const override;
    int itemIndex(TzProfileItem *item) const override;
    TzProfileItem *item(int index) const override;
};

// Lists the profiles picked last, newest first.
class TZPROFILE_EXPORT TzProfileRecentGroup : public TzProfileGroup
{
    Q_OBJECT
    Q_DISABLE_COPY(TzProfileRecentGroup)

public:
    TzProfileRecentGroup(int groupID, const QString &nativeName, QObject *parent);
    ~TzProfileRecentGroup() override;

    int itemCount() const override;
    int itemIndex(TzProfileItem *item) const override;
    TzProfileItem *item(int index) const override;

    void addRecentProfile(int groupID, int profileID);
    int removeRecentProfile(int groupID, int profileID);
    int groupIDOfProfile(int profileID) const;
    void recentEntry(int index, int &groupID, int &profileID) const;

private:
    QList<QPair<int, int>> recentEntries; // (group id, profile id), newest first
};

// Lists the profiles the user saved.
class TZPROFILE_EXPORT TzProfileUserGroup : public TzProfileGroup
{
    Q_OBJECT
    Q_DISABLE_COPY(TzProfileUserGroup)

public:
    TzProfileUserGroup(int groupID, const QString &nativeName, QObject *parent);
    ~TzProfileUserGroup() override;

    bool buildDescendantItemList() override;
    int itemCount() const override;
    int itemIndex(TzProfileItem *item) const override;
    TzProfileItem *item(int index) const override;

    // Hands out the id of the next user-defined profile: the counter's value
    // when a model index can carry it and no profile of the model holds it,
    // else the next such id after it, else any free one. -1 when every id a
    // model index can carry is taken.
    int nextProfileID();
    // The same, also passing over the ids in reserved: those of profiles
    // about to join the model.
    int nextProfileID(const QSet<int> &reserved);
    // Up to count ids, the ones count calls of nextProfileID() would hand
    // out, found in one pass; fewer when not as many are free.
    QList<int> nextProfileIDs(int count, const QSet<int> &reserved);
    void updateNextProfileID(int profileID);
    // The id from which nextProfileID() looks for a free one.
    int profileIDCounter() const;

private:
    friend class TzProfile;
    friend class TzUserFileSync;

    QList<int> freeProfileIDs(int count, const QSet<int> &reserved) const;

    int m_nextProfileID = 10000;
    // Ids of the profiles the last reading of the user file had to renumber:
    // the id in the file, and the id given, or -1 when several had that id.
    QHash<int, int> m_renumberedIDs;
};
