/*
 * Turns the queue's progress signals into text on the error stream for as long as the object
 * lives. A signal either redraws one terminal line, the batch first and then the running files,
 * or, away from a terminal, adds a line when a file reaches another tenth. Drawing sets a flag
 * that tells clearLine whether there is a line to wipe.
 */
#include "convertprogress.h"

#include "toolcommands.h"

#include <TzConversionQueue>

#include <QFileInfo>

#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

const int FallbackWidth = 80;

} // namespace

ConvertProgress::ConvertProgress(TzConversionQueue *queue, QTextStream &err, bool terminal)
    : m_queue(queue)
    , m_err(err)
    , m_terminal(terminal)
{
    m_connection = QObject::connect(queue, &TzConversionQueue::jobProgress, queue, [this](int id) { report(id); });
}

ConvertProgress::~ConvertProgress()
{
    // The lambda holds this object while its context is the queue, so a queue that lives on would
    // call into a destroyed object.
    QObject::disconnect(m_connection);
}

void ConvertProgress::clearLine()
{
    if (!m_lineShown)
        return;
    m_err << '\r' << QString(lineWidth(), QLatin1Char(' ')) << '\r';
    m_err.flush();
    m_lineShown = false;
}

QString ConvertProgress::fileText(int id) const
{
    const QString name = ToolCommands::printable(QFileInfo(m_queue->inputPath(id)).fileName());
    QString text = tr("%1: %2%").arg(name, QString::number(int(m_queue->progress(id) * 100)));
    if (m_queue->speed(id) > 0)
        text += tr(", %1x").arg(m_queue->speed(id), 0, 'f', 1);
    if (m_queue->timeLeft(id) >= 0)
        text += tr(", %1 left").arg(TzConversionQueue::durationText(m_queue->timeLeft(id)));
    return text;
}

QString ConvertProgress::overallText() const
{
    return tr("all: %1").arg(m_queue->summary());
}

int ConvertProgress::lineWidth() const
{
    winsize size = {};
    // One column stays free, because a full row can wrap and the carriage return would then miss
    // its start.
    if (::ioctl(fileno(stderr), TIOCGWINSZ, &size) == 0 && size.ws_col > 1)
        return size.ws_col - 1;
    return FallbackWidth - 1;
}

void ConvertProgress::report(int id)
{
    if (!m_terminal) {
        const int tenths = int(m_queue->progress(id) * 10);
        // Progress 0.37 gives 3. Tenth 0 equals the default and is not told, nor is the finished
        // file.
        if (tenths == m_tenthsShown.value(id, 0) || tenths >= 10)
            return;
        m_tenthsShown.insert(id, tenths);
        m_err << fileText(id) << "; " << overallText() << '\n';
        m_err.flush();
        return;
    }
    QStringList files;
    const QVector<int> ids = m_queue->ids();
    for (int other : ids) {
        if (m_queue->state(other) == TzConversionQueue::Running)
            files.append(fileText(other));
    }
    const QString line = (overallText() + QLatin1String(" | ") + files.join(QLatin1String(" | "))).left(lineWidth());
    m_err << '\r' << line.leftJustified(lineWidth());
    m_err.flush();
    m_lineShown = true;
}
