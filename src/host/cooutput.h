/*
 * Mirrors a block of memory whose layout is set elsewhere, so order, types and array sizes of the
 * fields are all part of the contract. The assertions at the end tie each named field to its
 * offset.
 */
#pragma once

#include <cstddef>

// The media engine's record of the current output settings of one conversion
// task, read at fixed byte offsets. Codec names are NUL-terminated 8-bit texts.
struct COOutput
{
    // Holds the first 0x224 bytes in place, so that the codec name starts at that offset.
    char reserved0[0x224] = {};
    // Room for 31 characters and the terminator; 0x224 + 32 puts outWidth at 0x244.
    char outVideoCodec[32] = {};
    int outWidth = 0;
    int outHeight = 0;
    int outFrameRate = 0;
    int outVideoBitRate = 0;
    int outRatioWidth = 0;
    int outRatioHeight = 0;
    char outAudioCodec[32] = {};
    int outSampleRate = 0;
    int outChannels = 0;
    int outAudioBitRate = 0;
};

// These stop the build when a field moves, for instance where int is not four bytes wide.
static_assert(offsetof(COOutput, outVideoCodec) == 0x224, "COOutput layout");
static_assert(offsetof(COOutput, outWidth) == 0x244, "COOutput layout");
static_assert(offsetof(COOutput, outHeight) == 0x248, "COOutput layout");
static_assert(offsetof(COOutput, outFrameRate) == 0x24C, "COOutput layout");
static_assert(offsetof(COOutput, outVideoBitRate) == 0x250, "COOutput layout");
static_assert(offsetof(COOutput, outRatioWidth) == 0x254, "COOutput layout");
static_assert(offsetof(COOutput, outRatioHeight) == 0x258, "COOutput layout");
static_assert(offsetof(COOutput, outAudioCodec) == 0x25C, "COOutput layout");
static_assert(offsetof(COOutput, outSampleRate) == 0x27C, "COOutput layout");
static_assert(offsetof(COOutput, outChannels) == 0x280, "COOutput layout");
static_assert(offsetof(COOutput, outAudioBitRate) == 0x284, "COOutput layout");
