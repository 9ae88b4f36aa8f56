#include "tzencoderule_p.h"

#include <QFile>

namespace {

struct Row {
    qint64 maxPixels;
    int threads;
    qint64 memoryMiB;
};

// Measured with x264 and libmp3lame at each size, from 1080p inputs: where
// another thread stops paying for itself, and the memory one encode reached
// with ffmpeg's own threads (decoding the input takes the most of it).
const Row Rows[] = {
    {0, 1, 100},
    {1280 * 720, 2, 700},
    {1920 * 1080, 4, 1000},
    {Q_INT64_C(0x7fffffffffffffff), 8, 1700},
};

} // namespace

TzEncodeRule TzEncodeRule::of(qint64 framePixels)
{
    for (const Row &row : Rows) {
        if (framePixels <= row.maxPixels)
            return {row.threads, row.memoryMiB * 1024};
    }
    return {};
}

int TzEncodeRule::jobs(int cores, int left, int running, qint64 availableKiB) const
{
    int count = qMin(left, (cores + threads - 1) / threads);
    if (availableKiB >= 0)
        count = int(qMin<qint64>(count, running + availableKiB / memoryKiB));
    return qMax(1, count);
}

int TzEncodeRule::threadsEach(int cores, int jobs)
{
    return jobs > 1 ? (cores + jobs - 1) / jobs : 0;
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
