#pragma once

#include "tzprofile_export.h"

#include <QObject>
#include <QPixmap>
#include <QString>

class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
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
    // Loads the icon from filePath and scales it by the display zoom.
    void setIcon(const QString &filePath);
    void setIconLarge(const QString &filePath);

    int getFlags() const;
    void setFlags(int flags);
    int getSequence() const;
    void setSequence(int sequence);

    TzProfileModel *model() const;
    void setModel(TzProfileModel *model);

private:
    TzProfileModel *m_model = nullptr; // not owned
    QString m_nativeName;
    QPixmap m_icon;
    QPixmap m_iconLarge;
    QString m_nativeDescription;
    int m_sequence = 0;
    int m_flags = 0;
};
