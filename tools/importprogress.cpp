/*
 * Runs a watcher thread that, after a first second, counts the rows of the import's two tables
 * through its own read-only connection and hands a progress line to the printer about once a
 * second. start() launches watch(); stop(), which the destructor also calls, raises m_stopping
 * under the mutex, wakes the thread and joins it.
 */
#include "importprogress.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <chrono>

namespace {

const QString &watcherConnectionName()
{
    static const QString name = QStringLiteral("tzprofile-progress");
    return name;
}

// Rows in the two tables the import writes; -1 when they cannot be counted.
qint64 countRows(const QSqlDatabase &database)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select (select count(*) from profile_group) + (select count(*) from profile_item)"))
        || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

} // namespace

ImportProgress::ImportProgress(const QString &dbPath, qint64 rowsBefore, qint64 rowsExpected, Printer printer)
    : m_dbPath(dbPath)
    , m_rowsBefore(rowsBefore)
    , m_rowsExpected(rowsExpected)
    , m_printer(std::move(printer))
{
}

ImportProgress::~ImportProgress()
{
    stop();
}

void ImportProgress::start()
{
    if (m_thread.joinable())
        return;
    // Cleared before the thread exists, so start() works again after a stop().
    m_stopping = false;
    m_thread = std::thread([this] { watch(); });
}

void ImportProgress::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void ImportProgress::watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_stopping; }))
        return;

    // The connection belongs to this thread: it is made, used and dropped here.
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), watcherConnectionName());
        database.setDatabaseName(m_dbPath);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open()) {
            do {
                // Counting runs unlocked so that stop() can raise its flag meanwhile; the flag is
                // read again before printing.
                lock.unlock();
                const qint64 rows = countRows(database);
                lock.lock();
                if (m_stopping)
                    break;
                // A failed count (-1) prints nothing. With 100 rows before, 120 now and 50
                // expected, the line says 20 of 50.
                if (rows >= 0)
                    m_printer(QCoreApplication::translate("tzprofile", "Importing: %1 of %2 rows written")
                                  .arg(rows - m_rowsBefore)
                                  .arg(m_rowsExpected));
            } while (!m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_stopping; }));
            database.close();
        }
    }
    // The block above has destroyed the handle and its queries, which removeDatabase() requires.
    QSqlDatabase::removeDatabase(watcherConnectionName());
}
