#pragma once

#include "tzprofile_export.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class QObject;
class TzProfileItem;

// What the installed ffmpeg can encode, read from its own help on first use of
// each encoder ("ffmpeg -h encoder=NAME", 30 seconds at most) and kept for the
// object's lifetime. A host that must not wait asks in advance with prefetch().
class TZPROFILE_EXPORT TzEngineCapabilities
{
    Q_DECLARE_TR_FUNCTIONS(TzEngineCapabilities)

public:
    // ffmpegProgram empty: defaultProgram().
    explicit TzEngineCapabilities(const QString &ffmpegProgram = QString());

    // ffmpeg on the PATH; empty when there is none.
    static QString defaultProgram();

    // False when ffmpeg cannot be found or run; errorString() says so.
    bool isAvailable() const;
    QString program() const;

    bool hasEncoder(const QString &name) const;
    // Empty lists mean that the encoder names no limit.
    QList<int> sampleRates(const QString &encoder) const;
    QStringList channelLayouts(const QString &encoder) const;
    QStringList pixelFormats(const QString &encoder) const;
    // As ffmpeg gives them ("30000/1001"); empty for an encoder that takes any.
    QStringList frameRates(const QString &encoder) const;

    // Asks ffmpeg about encoders without waiting; the calls above then
    // answer at once. done, when given, is called on context's thread once
    // every answer is in; nothing is called once context is gone.
    void prefetch(const QStringList &encoders, QObject *context, std::function<void()> done = {});

    // Whether profile's settings make a command this ffmpeg runs: its
    // encoders exist and take its sample rate, channel count and pixel
    // format, and its container takes them. When not, why() tells the user.
    bool canEncode(const TzProfileItem &profile);
    QString why() const;

    // Channels of an ffmpeg channel layout name ("5.1(side)" is 6), 0 when unknown.
    static int channelCount(const QString &layout);

private:
    struct Encoder {
        bool exists = false;
        QList<int> sampleRates;
        QStringList channelLayouts;
        QStringList pixelFormats;
        QStringList frameRates;
    };
    using EncoderTable = QHash<QString, Encoder>;
    struct Prefetch;
    static void prefetchNext(const std::shared_ptr<Prefetch> &pending);
    const Encoder &encoder(const QString &name) const;
    static QStringList helpArguments(const QString &name);
    static Encoder encoderFromHelp(const QString &name, const QByteArray &help);
    bool refuse(const QString &reason);

    QString m_program;
    // Shared with the answers still on their way.
    std::shared_ptr<EncoderTable> m_encoders;
    QString m_why;
};
