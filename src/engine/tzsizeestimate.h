#pragma once

#include "tzprofile_export.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

class TzMediaProbe;
class TzProfileItem;
struct COOutput;

// The size a conversion's output is expected to have, before it runs: from
// the bitrates the command asks for and the input's length. Where the rate
// is not fixed (a constant-quality encode, a lossless audio encoder, an
// encoder that keeps to its bitrate only loosely or spends less where the
// picture or sound asks for less) it is a range from the sparest to the
// richest output such an encoder makes; where it is, low and high are the
// same. Sums of estimates give a queue's total.
class TZPROFILE_EXPORT TzSizeEstimate
{
    Q_DECLARE_TR_FUNCTIONS(TzSizeEstimate)

public:
    TzSizeEstimate() = default;
    TzSizeEstimate(qint64 low, qint64 high);

    // What converting input with profile (the task's output settings over
    // it when output is given) writes; invalid when the settings make no
    // command or the input's length is unknown.
    static TzSizeEstimate of(const TzProfileItem &profile, const COOutput *output, const TzMediaProbe &input);
    // The same for an ffmpeg command as TzEngineCommand::build() makes it.
    static TzSizeEstimate ofCommand(const QStringList &arguments, const TzMediaProbe &input);

    bool isValid() const { return m_high > 0; }
    bool isRange() const { return m_low != m_high; }
    // In bytes.
    qint64 low() const { return m_low; }
    qint64 high() const { return m_high; }

    // "about 12.3 MB", or "8.1 MB to 20.4 MB" for a range; empty when invalid.
    QString toString(const QLocale &locale = QLocale()) const;

    TzSizeEstimate &operator+=(const TzSizeEstimate &other);
    friend TzSizeEstimate operator+(TzSizeEstimate a, const TzSizeEstimate &b) { return a += b; }
    bool operator==(const TzSizeEstimate &other) const { return m_low == other.m_low && m_high == other.m_high; }
    bool operator!=(const TzSizeEstimate &other) const { return !(*this == other); }

private:
    qint64 m_low = 0;
    qint64 m_high = 0;
};

Q_DECLARE_METATYPE(TzSizeEstimate)
