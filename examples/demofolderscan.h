#pragma once

#include <QStringList>
#include <QThread>

#include <functional>

// Lists the files below folders whose extension a test accepts, sorted by
// path, on a thread of its own: a folder of many thousand entries dropped
// on the window does not stop it. Links to folders are not followed, so a
// link back up ends.
class DemoFolderScan : public QThread
{
    Q_OBJECT
    Q_DISABLE_COPY(DemoFolderScan)

public:
    // Called on the scan's thread.
    using AcceptSuffix = std::function<bool(const QString &suffix)>;

    DemoFolderScan(const QStringList &folders, const AcceptSuffix &accept, QObject *parent = nullptr);
    // Stops a walk that goes on and waits for its thread.
    ~DemoFolderScan() override;

Q_SIGNALS:
    // The walk has ended; not emitted for one stopped early.
    void listed(const QStringList &paths);

protected:
    void run() override;

private:
    const QStringList m_folders;
    const AcceptSuffix m_accept;
};
