#pragma once

#include "tzprofile_export.h"

#include <QObject>
#include <QPixmap>
#include <QSharedPointer>
#include <QString>

class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class TzDeferredPixmap;
class TzProfileModel;

// A node of the profile tree: a group or a profile. Every node belongs to a
// TzProfileModel, which is its QObject parent.
class TZPROFILE_EXPORT TzProfileModelItem : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(TzProfileModelItem)

public:
    enum ItemType {
        Type_Group = 1,
        Type_Item = 2,
    };
    Q_ENUM(ItemType)

    explicit TzProfileModelItem(QObject *parent = nullptr);
    ~TzProfileModelItem() override;

    virtual ItemType itemType() const = 0;

    // Painting of the picker rows; see TzProfileItemDelegate.
    virtual int preferredWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const = 0;
    virtual int preferredHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const = 0;
    virtual void paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const = 0;
    virtual QPixmap showIcon() const = 0;

    // The name to show: translated, except for user-defined profiles.
    QString name() const;
    QString nativeName() const;
    void setNativeName(const QString &name);

    // The description to show, always translated.
    QString description() const;
    QString nativeDescription() const;
    void setNativeDescription(const QString &description);

    QPixmap icon() const;
    QPixmap iconLarge() const;
    // Loads the icon from filePath and scales it by the display zoom of this
    // moment. The file is read when the icon is first asked for.
    void setIcon(const QString &filePath);
    void setIconLarge(const QString &filePath);

    int getFlags() const;
    void setFlags(int flags);
    int getSequence() const;
    void setSequence(int sequence);

    TzProfileModel *model() const;
    void setModel(TzProfileModel *model);

private:
    friend class TzProfileGroup;
    friend class TzProfileItem;
    friend class TzProfileModel;

    // The models keep lookup tables over their caches; a new id or native name
    // of a node that a cache lists makes them rebuild those tables.
    void cachedKeyChanged();

    QString m_nativeName;
    QSharedPointer<TzDeferredPixmap> m_icon;
    QSharedPointer<TzDeferredPixmap> m_iconLarge;
    QString m_nativeDescription;
    // Texts as last shown, valid while the application's translations stay
    // as they were when the texts were looked up.
    mutable QString m_shownDescription;
    mutable quint64 m_shownDescriptionEpoch = 0;
    int m_sequence = 0;
    int m_flags = 0;
    int m_cacheCount = 0; // how many model caches list this node

    // What a display name reads sits together at the end, next to the first
    // field of a subclass (a profile's id): a pass over thousands of rows
    // then touches one or two cache lines of each node instead of four.

    // How many user groups list this profile: only those can keep their
    // names untranslated, which spares the others the lookup.
    int m_userGroupCount = 0;
    TzProfileModel *m_model = nullptr; // not owned
    // The name as last shown, valid as the description is.
    mutable quint64 m_shownNameEpoch = 0;
    mutable QString m_shownName;
};
