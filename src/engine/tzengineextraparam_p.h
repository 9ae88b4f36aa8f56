#pragma once

#include "tzprofile_export.h"

#include <QCoreApplication>
#include <QStringList>

// A profile's extra parameter text comes from catalogues and user files, so it
// is never handed to ffmpeg as it is: each option is looked up in a short list
// of encoder and container options with the values they may take, and passed
// on only when it belongs to the encoder or container the command uses.
class TZPROFILE_AUTOTEST_EXPORT TzEngineExtraParam
{
    Q_DECLARE_TR_FUNCTIONS(TzEngineCommand)

public:
    // The text is either "key=value:key=value" or "-key value -key value".
    // Appends the ffmpeg options for videoCodec and formatName to arguments;
    // options of other encoders or containers are left out. False, with the
    // reason in errorString and arguments untouched, when the text holds an
    // option outside the list, a value the option does not take, or cannot
    // be read.
    static bool appendArguments(const QString &text, const QString &videoCodec, const QString &formatName,
                                QStringList *arguments, QString *errorString);

    // The display aspect the text names ("aspect=16/9", or "-aspect 16:9"),
    // for the engine's own filters rather than an ffmpeg option. False when
    // the text names none or cannot be read.
    static bool displayAspect(const QString &text, int *width, int *height);
};
