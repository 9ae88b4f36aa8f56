#pragma once

#include <QString>

namespace ToolText {

// How many single-character edits turn one text into the other, for
// suggesting what the user may have meant.
int editDistance(const QString &a, const QString &b);

} // namespace ToolText
