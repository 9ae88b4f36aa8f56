#pragma once

#include "tzprofile_export.h"

#include <QString>

#include <cstddef>

struct COOutput;
class TzProfileItem;

// How the media engine's task records read as profile settings; the one
// place for the model, the settings dialog and the engine.
namespace TzTaskRecords {

// A text field of the records is NUL-terminated only when the text is
// shorter than the field.
TZPROFILE_AUTOTEST_EXPORT int textLength(const char *field, std::size_t size);
// Such a field in the local 8-bit code page, as the engine writes it. Kept
// as it stands: the engine trims the codec names it runs with, whatever
// their source.
TZPROFILE_AUTOTEST_EXPORT QString text(const char *field, std::size_t size);

// The record's eleven output settings (encoders, size, rate, bitrates,
// display aspect, sample rate, channels) over item's.
TZPROFILE_AUTOTEST_EXPORT void takeOutputSettings(const COOutput &output, TzProfileItem *item);

} // namespace TzTaskRecords
