#pragma once

#include "tzmediaprobe.h"
#include "tzprofile_export.h"

#include <QCoreApplication>
#include <QStringList>

#include <functional>

class QObject;

// What a written output holds, as ffprobe reads it back: a conversion is only
// finished when its output is a whole file of the input's length with the
// streams the command wrote. Exported for the command-line tool's verify.
class TZPROFILE_EXPORT TzOutputCheck
{
    Q_DECLARE_TR_FUNCTIONS(TzOutputCheck)

public:
    // ffprobe's arguments for the file ffprobe reads as url; with packets,
    // also every packet's size, which the bitrates are counted from.
    static QStringList arguments(const QString &url, bool packets);

    // Reads filePath back with its packets without waiting: done is called
    // later on context's thread, with an empty reason when ffprobe answered
    // and with why not otherwise, and not at all once context is gone.
    static void checkAsync(const QString &filePath, QObject *context,
                           std::function<void(const TzOutputCheck &, const QString &)> done);

    // Reads filePath back without its packets and waits for ffprobe, 30
    // seconds at most, for callers that may block. False, with the reason in
    // errorString, when ffprobe could not read it.
    bool check(const QString &filePath);

    // Reads the JSON of an arguments() run. False when it holds no answer.
    bool read(const QByteArray &json);

    // The length in seconds that the output of command holds when it
    // converts all of input: that of the input's audio stream where only
    // the audio is kept (it may end before the video), else the input's.
    static double expectedLength(const QStringList &command, const TzMediaProbe &input);

    // Why the output of a command is no finished conversion of an input of
    // inputDuration seconds (0: unknown); empty when it is one.
    QString incompleteReason(const QStringList &command, double inputDuration) const;

    // Codecs, frame size, sample rate and channels as ffprobe gives them.
    const TzMediaProbe &media() const { return m_media; }
    // In seconds; the longest stream's, or the video's frames at its rate,
    // when the container gives none.
    double duration() const { return m_duration; }
    // Width over height as shown, the frame times its sample aspect.
    double displayAspect() const { return m_displayAspect; }
    double frameRate() const { return m_frameRate; }
    // kbit/s over the duration, from the packets; 0 without them.
    double videoBitRate() const { return m_videoBitRate; }
    bool hasPackets() const { return m_hasPackets; }
    QString errorString() const { return m_errorString; }

private:
    TzMediaProbe m_media;
    double m_duration = 0;
    double m_displayAspect = 0;
    double m_frameRate = 0;
    double m_videoBitRate = 0;
    bool m_hasPackets = false;
    QString m_errorString;
};
