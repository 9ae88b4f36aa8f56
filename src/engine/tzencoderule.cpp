#include "tzencoderule_p.h"

#include <QFile>

#include <iterator>

namespace {

struct Row {
    qint64 maxPixels;
    int threads;
    qint64 memoryMiB;
    int filterThreads;
};

// Audio encoders run on one thread. The 720p row is measured: x264 from a
// 1080p input runs 2.0 times as fast on two threads and 3.1 on four, in
// 360 to 650 MB (most of it the input's decoder, with ffmpeg's own
// threads). Each larger picture doubles the threads an encode uses well,
// up to the 2160p x265 encodes, which take 1.7 GB.
//
// An encode alone scales its input down on a filter pool of one thread per
// core by default, whose slices of each picture wait on ffmpeg's one
// thread that also feeds the decoder, encodes the audio and writes the
// file, while the encoder's threads hold the cores. Measured on 15 cores:
// x264 at 720p from a 1080p input runs 7 to 11% faster on 6 filter
// threads (4 and 8 do nearly as well, 2 and 1 are slower than 15), from a
// 2160p input 7%, from a 720p input, which is not scaled, the same; x264
// at 480p about 3% faster; MPEG-4 at 480p and VP9 at 720p, whose encoders
// hold the time, do not change. A 1080p output of a 1080p input is not
// scaled either and gains nothing, so the larger rows keep ffmpeg's
// number.
const Row Rows[] = {
    {0, 1, 100, 0},
    {1280 * 720, 2, 700, 6},
    {1920 * 1080, 4, 1000, 0},
    {Q_INT64_C(0x7fffffffffffffff), 8, 1700, 0},
};

} // namespace

TzEncodeRule TzEncodeRule::of(qint64 framePixels)
{
    const Row *row = std::begin(Rows);
    while (framePixels > row->maxPixels && row + 1 != std::end(Rows))
        ++row;
    return {row->threads, row->memoryMiB * 1024, row->filterThreads};
}

int TzEncodeRule::jobs(int cores, int left, int running, qint64 availableKiB) const
{
    const int most = (cores + threads - 1) / threads;
    // The items go in even rounds: a last round of a few would leave most
    // cores idle while it runs (32 on 15 cores go 16 and 16, not 15, 15, 2).
    const int rounds = qMax(1, qRound(double(left) / most));
    int count = (left + rounds - 1) / rounds;
    if (availableKiB >= 0 && memoryKiB > 0)
        count = int(qMin<qint64>(count, running + availableKiB / memoryKiB));
    return qMax(1, count);
}

int TzEncodeRule::threadsEach(int cores, int jobs)
{
    return jobs > 1 ? (cores + jobs - 1) / jobs : 0;
}

int TzEncodeRule::filterThreadsAlone(int cores) const
{
    return filterThreads > 0 && filterThreads < cores ? filterThreads : 0;
}

qint64 TzEncodeRule::availableMemoryKiB()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray key("MemAvailable:");
    for (QByteArray line = meminfo.readLine(); !line.isEmpty(); line = meminfo.readLine()) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}
