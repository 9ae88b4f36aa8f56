#pragma once

#include "tzprofile_export.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QStringList>

class TzProfileItem;

// What the installed ffmpeg can encode, read from its own help on first use of
// each encoder ("ffmpeg -h encoder=NAME") and kept for the object's lifetime.
class TZPROFILE_EXPORT TzEngineCapabilities
{
    Q_DECLARE_TR_FUNCTIONS(TzEngineCapabilities)

public:
    // ffmpegProgram empty: ffmpeg on the PATH.
    explicit TzEngineCapabilities(const QString &ffmpegProgram = QString());

    // False when ffmpeg cannot be found or run; errorString() says so.
    bool isAvailable() const;
    QString program() const;

    bool hasEncoder(const QString &name) const;
    // Empty lists mean that the encoder names no limit.
    QList<int> sampleRates(const QString &encoder) const;
    QStringList channelLayouts(const QString &encoder) const;
    QStringList pixelFormats(const QString &encoder) const;

    // Whether profile's settings make a command this ffmpeg runs: its
    // encoders exist and take its sample rate, channel count and pixel
    // format, and its container takes them. When not, why() tells the user.
    bool canEncode(const TzProfileItem &profile);
    QString why() const;

    // For TzProfileSettingDlg::setCheckProfileUsableCallBack, with a
    // TzEngineCapabilities as the user data: tells the user why a profile is
    // refused, in a message box over the active window.
    static bool checkProfileUsable(void *capabilities, TzProfileItem *profile);

    // Channels of an ffmpeg channel layout name ("5.1(side)" is 6), 0 when unknown.
    static int channelCount(const QString &layout);

private:
    struct Encoder {
        bool exists = false;
        QList<int> sampleRates;
        QStringList channelLayouts;
        QStringList pixelFormats;
    };
    const Encoder &encoder(const QString &name) const;
    bool refuse(const QString &reason);

    QString m_program;
    mutable QHash<QString, Encoder> m_encoders;
    QString m_why;
};
