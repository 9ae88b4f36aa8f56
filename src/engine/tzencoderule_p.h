#pragma once

#include "tzprofile_export.h"

#include <QtGlobal>

// How many encodes of a kind a batch runs at once, and how many threads
// each gets, when the host leaves it to the queue.
//
// Each kind of encode uses a few threads well and more ever less: an audio
// encoder runs on one, a video encoder on more the larger its picture (x264
// at 720p from a 1080p input runs 2.0 times as fast on two threads, 3.1 on
// four, 3.8 on six). A thread that gains little still costs its share of
// the cores, so a batch runs as many encodes at once as give each about
// that many threads, spread in even rounds (up to half as many again at
// once, rather than a last round of a few); fewer items than that share
// the cores among them, and one item alone gets ffmpeg's own choice, but
// for a smaller filter pool where that is measured to be faster. An
// encode starts only while the free memory holds it.
struct TZPROFILE_AUTOTEST_EXPORT TzEncodeRule
{
    // The threads one encode uses well.
    int threads = 1;
    // The most one encode takes of memory.
    qint64 memoryKiB = 0;
    // The filter threads of an encode that has the machine to itself; 0
    // leaves them to ffmpeg (one per core).
    int filterThreads = 0;

    // framePixels: the picture written; 0 for an encode without video.
    static TzEncodeRule of(qint64 framePixels);
    // Encodes to run at once while left items have not been encoded
    // (the running ones included), running of them encode now and
    // availableKiB of memory is free (-1: unknown).
    int jobs(int cores, int left, int running, qint64 availableKiB) const;
    // The threads each of jobs encodes at once gets; 0 when one encode has
    // the machine to itself, which ffmpeg's own choice suits best.
    static int threadsEach(int cores, int jobs);
    // The filter threads to ask of an encode alone on cores; 0 where
    // ffmpeg's own number (one per core) is not larger.
    int filterThreadsAlone(int cores) const;
    // MemAvailable of the kernel; -1 where it cannot be read.
    static qint64 availableMemoryKiB();
};
