#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>

// What the engine benchmarks share: running the baseline's shell line and
// printing min, median and max of the ratios of three turns.
namespace BenchRun {

inline qint64 shell(const QString &line, const QString &folder)
{
    QElapsedTimer clock;
    clock.start();
    QProcess sh;
    sh.setWorkingDirectory(folder);
    sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), line});
    if (!sh.waitForFinished(-1) || sh.exitCode() != 0)
        return -1;
    return clock.elapsed();
}

inline bool makeClip(const QString &path, const QString &picture, int seconds)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                  QStringLiteral("-i"), QStringLiteral("%1:duration=%2").arg(picture).arg(seconds), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=%1").arg(seconds),
                  QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                  QStringLiteral("-c:a"), QStringLiteral("aac"), path});
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitCode() == 0;
}

// "ratio min/median/max", and whether the median keeps to the goal.
inline QString ratios(QVector<double> values, double goal, bool *kept)
{
    std::sort(values.begin(), values.end());
    const double median = values.at(values.size() / 2);
    *kept = median <= goal;
    return QStringLiteral("%1 / %2 / %3 (goal %4: %5)")
        .arg(values.constFirst(), 0, 'f', 3)
        .arg(median, 0, 'f', 3)
        .arg(values.constLast(), 0, 'f', 3)
        .arg(goal, 0, 'f', 2)
        .arg(*kept ? QStringLiteral("kept") : QStringLiteral("MISSED"));
}

} // namespace BenchRun
