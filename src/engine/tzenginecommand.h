#pragma once

#include "tzprofile_export.h"

#include <QCoreApplication>
#include <QSize>
#include <QStringList>

class TzProfileItem;
struct CIInput;
struct COOutput;

// Builds the ffmpeg argument list that converts one input file into one output
// file with a profile's settings. Nothing is run and nothing is looked up on
// the system, so the same settings always give the same arguments.
//
// Units are the catalogue's: video bitrate in kbit/s, audio bitrate in bit/s
// (a value below 1000 is taken as kbit/s), sample rate in Hz. The frame rates
// 23, 29 and 59 stand for the NTSC rates 24000/1001, 30000/1001 and
// 60000/1001; a rate of 0 keeps the input's rate (keepOriFrameRate only marks
// such profiles).
//
// The frame: a width and a height both given are the frame written, also
// when that enlarges the picture, because devices and discs take their frame
// sizes only and the size is the user's own pick from the profile's list; a
// size with a side of 0 keeps the input's frame and display aspect as they
// are (only an aspect chosen as well is written over it). The display aspect
// of a given frame is the one chosen (the task's or the profile's ratio),
// else the catalogue's "aspect" extra parameter, else the frame's own with
// square pixels. The zoom mode fits the input's display aspect (its size
// times its sample aspect) into it: Letterbox scales to fit and pads, Pan &
// Scan scales to fill and crops, Medium goes halfway between (part crop,
// part pad), Full stretches.
//
// A chosen frame rate is written as that many pictures a second, repeating
// or dropping the input's; a rate of 0 keeps the input's timing.
//
// Rate control: the encoders of the MPEG-1/2, H.263, MPEG-4 Visual and
// Motion JPEG families hold their bitrate with a one-second buffer and may
// use their whole quantiser range (coarser with trellis), so that the rate
// holds on detailed pictures at low rates and on plain ones at high rates;
// disc containers get their standard's rate limits, buffer and mux rate,
// and a bitrate above the disc's limit is refused. The AMV encoder has one
// fixed quality and takes no bitrate.
//
// 3D output assumes a side-by-side input with the left view first (the right
// view first when switchLR3D is set) and converts it with the stereo3d
// filter: codes 1 to 4 to the split-screen layouts, 10 to 19 to the anaglyph
// kinds. The depth is not applied: ffmpeg has no filter that shifts parallax.
// Other codes are refused.
//
// Both paths are always passed as local files, whatever their names look
// like; the output is overwritten, so the caller chooses it.
class TZPROFILE_EXPORT TzEngineCommand
{
    Q_DECLARE_TR_FUNCTIONS(TzEngineCommand)

public:
    // profile's settings, with output's eleven settings over them when output
    // is given (as TzProfileItem::adjustByOutput takes them). False, with the
    // reason in errorString and arguments untouched, when the settings cannot
    // make a command: no container, no encoder for the profile's kind, a
    // file extension that is more than a plain extension, a number outside
    // what the encoders take, a 3D mode without a filter, or an extra
    // parameter that is not allowed.
    // The zoom mode is the profile's extension data in its model (Letterbox
    // when it has none).
    static bool build(const TzProfileItem &profile, const COOutput *output, const QString &inputPath,
                      const QString &outputPath, QStringList *arguments, QString *errorString);
    // The zoom mode is the task's (input's inZoomMode) when input is given.
    static bool build(const TzProfileItem &profile, const CIInput *input, const COOutput *output,
                      const QString &inputPath, const QString &outputPath, QStringList *arguments,
                      QString *errorString);

    // The zoom mode a command applies: the task's (input's inZoomMode) when
    // input is given, else the profile's extension data in its model
    // (Letterbox when it has none).
    static int zoomMode(const TzProfileItem &profile, const CIInput *input);

    // The frame the command writes for an input of inputSize.
    static QSize frameSize(const TzProfileItem &profile, const COOutput *output, const QSize &inputSize);
    // The display aspect (width / height) the command writes for an input of
    // inputSize shown at inputAspect.
    static double displayAspect(const TzProfileItem &profile, const COOutput *output, const QSize &inputSize,
                                double inputAspect);
    enum RateControl {
        // No bitrate, or an encoder that writes at one fixed quality (AMV).
        NoRateControl,
        // The encoder's own average over the whole file.
        AverageRate,
        // Held with a rate buffer (the families above and the discs).
        HeldRate,
    };
    static RateControl videoRateControl(const TzProfileItem &profile, const COOutput *output);

    // Whether extension is one a file name can end with and nothing more:
    // 1 to 16 ASCII letters and digits (no dot, separator or "..").
    static bool isFileExtension(const QString &extension);

    // The largest width and height, and the highest frame rate, a command
    // asks of an encoder.
    static constexpr int MaxFrameSize = 16384;
    static constexpr int MaxFrameRate = 1000;

    // The frame rate as the command gives it to ffmpeg ("30000/1001" for 29).
    static QString frameRate(int frameRate);
    // The same in frames a second (29.97... for 29).
    static double framesPerSecond(int frameRate);

    // The pixel format the command asks of a video encoder.
    static QString pixelFormat(const QString &videoCodec);

    // The path as ffmpeg reads it when it may only be a local file.
    static QString localFileUrl(const QString &path);
};
