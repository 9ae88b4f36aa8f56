#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QTextStream>

class TzConversionQueue;

// What "tzprofile convert" tells while it converts: each running file's
// progress, speed and time left, and the whole batch's. On a terminal that
// is one line written over as it changes; elsewhere (a log, a pipe) one
// plain line each time a file gets another tenth further.
class ConvertProgress
{
    Q_DECLARE_TR_FUNCTIONS(tzprofile)
    Q_DISABLE_COPY(ConvertProgress)

public:
    ConvertProgress(TzConversionQueue *queue, QTextStream &err, bool terminal);
    ~ConvertProgress();

    // Takes the updating line away, so that another message starts at the
    // beginning of a line; it comes back with the next report.
    void clearLine();

private:
    void report(int id);
    QString fileText(int id) const;
    QString overallText() const;
    int lineWidth() const;

    TzConversionQueue *m_queue;
    QTextStream &m_err;
    bool m_terminal;
    bool m_lineShown = false;
    QHash<int, int> m_tenthsShown;
    QMetaObject::Connection m_connection;
};
