#pragma once

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Reports on stderr how far an import has got, once it has run for a second.
// The import itself runs on the main thread inside the library and says
// nothing while it works, so a watcher thread counts the rows that have
// arrived through a connection of its own.
class ImportProgress
{
public:
    using Printer = std::function<void(const QString &line)>;

    ImportProgress(const QString &dbPath, qint64 rowsBefore, qint64 rowsExpected, Printer printer);
    ~ImportProgress();

    void start();
    // Returns once the watcher has finished; after that it prints nothing.
    void stop();

private:
    Q_DISABLE_COPY(ImportProgress)

    void watch();

    QString m_dbPath;
    qint64 m_rowsBefore = 0;
    qint64 m_rowsExpected = 0;
    Printer m_printer;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
};
