#pragma once

#include "tzprofile_export.h"

#include <QString>
#include <QStringList>

class TzProfileGroup;
class TzProfileItem;
class TzProfileModelItem;

// When a row carries a badge: one rule for the painting, the delegate's
// sizes and the words below.
namespace TzProfileBadges {

// The catalogue's group of new profiles.
TZPROFILE_AUTOTEST_EXPORT bool showsNew(const TzProfileGroup *group);
// The model shows the badge and the profile's current encoder runs on that GPU.
TZPROFILE_AUTOTEST_EXPORT bool showsCuda(const TzProfileItem *profile);
TZPROFILE_AUTOTEST_EXPORT bool showsAti(const TzProfileItem *profile);

} // namespace TzProfileBadges

// The badges a picker row shows beside its name, in words, for those who
// hear the row rather than see it. The rules are those of the painting.
TZPROFILE_AUTOTEST_EXPORT QStringList tzBadgeTexts(const TzProfileModelItem *node);

// A row as a screen reader reads it: the name, then the badges.
TZPROFILE_AUTOTEST_EXPORT QString tzAccessibleRowText(const TzProfileModelItem *node);
