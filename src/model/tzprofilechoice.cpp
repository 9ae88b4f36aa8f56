/*
 * Splits a comma-separated list into entries, and each entry at "$" into value and label.
 */
#include "tzprofilechoice.h"

#include <QStringList>

TzProfileChoice TzProfileChoice::fromEntry(const QString &entry)
{
    const QStringList parts = entry.split(QLatin1Char('$'));
    TzProfileChoice choice;
    choice.value = parts.at(0);
    choice.hasLabel = parts.size() > 1;
    // "a$b$c" gives value "a" and label "b"; "a$" gives an empty label, yet hasLabel is true.
    choice.label = choice.hasLabel ? parts.at(1) : entry;
    return choice;
}

QList<TzProfileChoice> TzProfileChoice::fromList(const QString &list)
{
    QList<TzProfileChoice> choices;
    const QStringList entries = list.split(QLatin1Char(','));
    for (const QString &entry : entries) {
        if (!entry.isEmpty())
            choices.append(fromEntry(entry));
    }
    return choices;
}
