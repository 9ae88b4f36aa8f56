/*
 * Copies the output settings of an engine record into a profile item. The codec fields are
 * fixed-size char arrays, so takeOutputSettings passes each with its sizeof to text, which
 * converts only the bytes textLength counts.
 */
#include "tztaskrecords_p.h"

#include "cooutput.h"
#include "tzprofileitem.h"

#include <cstring>

int TzTaskRecords::textLength(const char *field, std::size_t size)
{
    // A full field has no terminator to find: in 8 bytes, "h264" gives 4 and eight letters give 8.
    const auto *end = static_cast<const char *>(std::memchr(field, '\0', size));
    return end ? int(end - field) : int(size);
}

QString TzTaskRecords::text(const char *field, std::size_t size)
{
    return QString::fromLocal8Bit(field, textLength(field, size));
}

void TzTaskRecords::takeOutputSettings(const COOutput &output, TzProfileItem *item)
{
    item->videoCodecName = text(output.outVideoCodec, sizeof output.outVideoCodec);
    item->width = output.outWidth;
    item->height = output.outHeight;
    item->frameRate = output.outFrameRate;
    item->videoBitRate = output.outVideoBitRate;
    item->displayRatioWidth = output.outRatioWidth;
    item->displayRatioHeight = output.outRatioHeight;
    item->audioCodecName = text(output.outAudioCodec, sizeof output.outAudioCodec);
    item->sampleRate = output.outSampleRate;
    item->channel = output.outChannels;
    item->audioBitRate = output.outAudioBitRate;
}
