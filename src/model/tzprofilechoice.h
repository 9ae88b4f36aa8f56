#pragma once

#include "tzprofile_export.h"

#include <QList>
#include <QString>

// One entry of a profile's choice list (TzProfileItem::videoCodecs and the
// other lists): "value$label", the value before the first "$" and the label
// after it, up to a second "$". Entries of the resolution list are
// "width*height", which is then value and label.
class TZPROFILE_EXPORT TzProfileChoice
{
public:
    QString value;
    QString label;
    // False for an entry without "$", which is its own label.
    bool hasLabel = false;

    static TzProfileChoice fromEntry(const QString &entry);
    // The entries of a comma-separated list in order. Empty entries, also
    // what an empty list is, offer nothing and are left out.
    static QList<TzProfileChoice> fromList(const QString &list);
};
