#pragma once

#include <TzConversionQueue>
#include <TzEngineCommand>
#include <TzProfileItem>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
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

inline QString quoted(const QString &argument)
{
    QString text = argument;
    return QLatin1Char('\'') + text.replace(QLatin1String("'"), QLatin1String("'\\''")) + QLatin1Char('\'');
}

// Writes, for each input, a shell script running the ffmpeg command the
// queue would run into outputFolder (with ffmpeg's own threads), and a list
// of those scripts for "xargs -n 1 sh". The list's path, or empty.
inline QString writeJobs(const TzProfileItem &profile, const QStringList &inputs, const QString &outputFolder,
                         const QString &folder)
{
    QDir().mkpath(outputFolder);
    const QString listPath = QDir(folder).filePath(QStringLiteral("jobs.txt"));
    QFile list(listPath);
    if (!list.open(QIODevice::WriteOnly))
        return {};
    for (int i = 0; i < inputs.size(); ++i) {
        QStringList arguments;
        QString error;
        const QString output = QDir(outputFolder).filePath(QStringLiteral("%1.%2").arg(i).arg(profile.formatExt));
        if (!TzEngineCommand::build(profile, nullptr, inputs.at(i), output, &arguments, &error))
            return {};
        QStringList line = {QStringLiteral("exec ffmpeg -loglevel error -nostats")};
        for (const QString &argument : qAsConst(arguments))
            line.append(quoted(argument));
        const QString script = QDir(folder).filePath(QStringLiteral("job-%1.sh").arg(i));
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(line.join(QLatin1Char(' ')).toUtf8() + '\n');
        list.write(QFile::encodeName(script) + '\n');
    }
    return listPath;
}

// The wall time of converting inputs into outputFolder with a queue set up
// by setUp (its defaults when it does nothing); -1 when one failed.
template<typename SetUp>
qint64 convertWithQueue(const TzProfileItem &profile, const QStringList &inputs, const QString &outputFolder, SetUp setUp)
{
    QDir().mkpath(outputFolder);
    TzConversionQueue queue;
    setUp(&queue);
    QEventLoop loop;
    QObject::connect(&queue, &TzConversionQueue::allFinished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    for (const QString &input : inputs)
        queue.addFile(profile, nullptr, input, outputFolder);
    loop.exec();
    const qint64 elapsed = clock.elapsed();
    QDir(outputFolder).removeRecursively();
    return queue.count(TzConversionQueue::Done) == inputs.size() ? elapsed : -1;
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
