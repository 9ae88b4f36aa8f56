#pragma once

#include <cstddef>

// The media engine's record of the input side of one conversion task. Only the
// fields below are read by the library; the engine lays them out at fixed byte
// offsets, so the gaps are kept as reserved space.
struct CIInput
{
    int inputControl = 0;
    char reserved0[0x58 - 0x04] = {};
    int inZoomMode = 0;
    char reserved1[0x170 - 0x5C] = {};
    int inTypeCode = 0;
    char reserved2[0x17C - 0x174] = {};
    int in3DOutput = 0;
    int in3DDepth = 0;
    int in3DSwitchLR = 0;

    // Bit 0x20 set: the task carries its own 3D settings.
    int GetInputControl() const { return inputControl; }
};

static_assert(offsetof(CIInput, inputControl) == 0x00, "CIInput layout");
static_assert(offsetof(CIInput, inZoomMode) == 0x58, "CIInput layout");
static_assert(offsetof(CIInput, inTypeCode) == 0x170, "CIInput layout");
static_assert(offsetof(CIInput, in3DOutput) == 0x17C, "CIInput layout");
static_assert(offsetof(CIInput, in3DDepth) == 0x180, "CIInput layout");
static_assert(offsetof(CIInput, in3DSwitchLR) == 0x184, "CIInput layout");
