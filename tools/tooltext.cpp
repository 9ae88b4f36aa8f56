/*
 * Computes the Levenshtein distance with two rows of the table instead of all of it. It compares
 * UTF-16 units exactly, so callers fold letter case first.
 */
#include "tooltext.h"

#include <QVector>

#include <algorithm>

namespace ToolText {

int editDistance(const QString &a, const QString &b)
{
    QVector<int> previous(b.size() + 1);
    QVector<int> current(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            const int substitution = previous[j - 1] + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    // The swap leaves the finished row in previous. For an empty a no row is computed and the
    // first one gives b's length.
    return previous[b.size()];
}

} // namespace ToolText
