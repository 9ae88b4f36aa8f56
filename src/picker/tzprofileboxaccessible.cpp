/*
 * Tells assistive tools which profile a closed box shows and lets them open its popup. The factory
 * function makes the interface for a box, and each query reads the box's model and index afresh,
 * so no copy here can go stale.
 */
#include "tzprofileboxaccessible_p.h"

#include "tzprofilebox.h"
#include "tzprofilemodel.h"
#include "tzprofilemodelitem.h"

TzProfileBoxAccessible::TzProfileBoxAccessible(TzProfileBox *box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

QString TzProfileBoxAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return currentProfileName(box());
    return QAccessibleWidget::text(type);
}

QStringList TzProfileBoxAccessible::actionNames() const
{
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void TzProfileBoxAccessible::doAction(const QString &actionName)
{
    if (actionName == showMenuAction() || actionName == pressAction())
        box()->showPopup();
    else
        QAccessibleWidget::doAction(actionName);
}

QString TzProfileBoxAccessible::currentProfileName(const TzProfileBox *box)
{
    const TzProfileModel *model = box->profileModel();
    const QModelIndex index = box->currentItemIndex();
    if (!model || !index.isValid())
        return QString();
    const TzProfileModelItem *node = model->modelItemByModelIndexID(int(index.internalId()));
    // A group node gives an empty text, since its name is not that of a chosen profile.
    return node && node->itemType() == TzProfileModelItem::Type_Item ? node->name() : QString();
}

QAccessibleInterface *TzProfileBoxAccessible::create(const QString &className, QObject *object)
{
    auto *box = qobject_cast<TzProfileBox *>(object);
    // Qt asks for an interface by each class name up the inheritance chain; null for other names
    // lets it go on to the next.
    if (!box || className != QLatin1String(TzProfileBox::staticMetaObject.className()))
        return nullptr;
    return new TzProfileBoxAccessible(box);
}

TzProfileBox *TzProfileBoxAccessible::box() const
{
    // The cast holds because the constructor takes nothing but a TzProfileBox.
    return static_cast<TzProfileBox *>(widget());
}
