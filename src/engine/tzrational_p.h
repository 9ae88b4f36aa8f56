#pragma once

#include <QString>

// A rate or ratio as ffmpeg and ffprobe write it, "30000/1001" or "25", as a
// number; 0 for a zero or missing denominator, which ffprobe gives for "not
// known".
inline double tzRationalValue(const QString &text)
{
    const int slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return text.toDouble();
    const double denominator = text.mid(slash + 1).toDouble();
    return denominator > 0 ? text.left(slash).toDouble() / denominator : 0;
}
