#pragma once

#include <QAccessibleWidget>

class TzProfileBox;

// A closed box shows a profile, while the combo box underneath holds the
// profile's group: screen readers get the profile's name as the value.
class TzProfileBoxAccessible : public QAccessibleWidget
{
public:
    explicit TzProfileBoxAccessible(TzProfileBox *box);

    QString text(QAccessible::Text type) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    static QString currentProfileName(const TzProfileBox *box);
    static QAccessibleInterface *create(const QString &className, QObject *object);

private:
    TzProfileBox *box() const;
};
