#pragma once

#include "tzprofile_export.h"

#include <QString>
#include <QStringList>

class TzProfileModelItem;

// The badges a picker row shows beside its name, in words, for those who
// hear the row rather than see it. The rules are those of the painting.
TZPROFILE_AUTOTEST_EXPORT QStringList tzBadgeTexts(const TzProfileModelItem *node);

// A row as a screen reader reads it: the name, then the badges.
TZPROFILE_AUTOTEST_EXPORT QString tzAccessibleRowText(const TzProfileModelItem *node);
