#pragma once

#include "tzprofile_export.h"

#include <QString>
#include <QStringList>
#include <QVector>

class QVariant;
class QXmlStreamWriter;
class TzProfileItem;

// The fields of a user-defined profile as its file holds them: one element
// each, in a fixed order, the value as text. Reading, writing and comparing
// profiles all go through this one table.
namespace TzProfileFields {

using Values = QVector<QString>;

// A number the engine turns into an encoder option (a size, a rate, a
// bitrate, a channel count), from a catalogue column or a file's text. An
// integer beyond int is held at int's nearest end, which the engine refuses,
// rather than cut down to its low 32 bits or read as 0, either of which may
// be a value the engine takes (2^32 + 25 would encode at 25 fps). Text that
// is no number reads as 0, as every integer of the catalogue does.
TZPROFILE_AUTOTEST_EXPORT int settingNumber(qint64 number);
TZPROFILE_AUTOTEST_EXPORT int settingNumber(const QVariant &value);

// "Id" and then the other fields, in the order they are written.
TZPROFILE_AUTOTEST_EXPORT const QStringList &names();

// The item's fields (without the id, which Values never holds) as they are
// written: text without what XML cannot carry, numbers in decimal.
TZPROFILE_AUTOTEST_EXPORT Values valuesOf(const TzProfileItem *item);
// Fields read from a file (null where an element is missing), brought into
// the form valuesOf() gives: what the item filled from them would write.
TZPROFILE_AUTOTEST_EXPORT Values normalized(const Values &read);
// Fills item from values; the icons are looked up in iconFolder.
TZPROFILE_AUTOTEST_EXPORT void apply(const Values &values, const QString &iconFolder, TzProfileItem *item);
// The values in one string, for the many profiles a file may hold that
// are only carried: null for a profile with every field empty or 0.
TZPROFILE_AUTOTEST_EXPORT QString pack(const Values &values);
TZPROFILE_AUTOTEST_EXPORT Values unpack(const QString &packed);
// Equal values give equal digests; different ones almost never do.
TZPROFILE_AUTOTEST_EXPORT quint64 digest(const Values &values);
// digest(valuesOf(item)), without gathering the values.
TZPROFILE_AUTOTEST_EXPORT quint64 digestOf(const TzProfileItem *item);

// One "Profile" element.
TZPROFILE_AUTOTEST_EXPORT void write(QXmlStreamWriter &writer, qint64 profileID, const Values &values);

} // namespace TzProfileFields
