#pragma once

#include <QObject>

class QFileSystemWatcher;
class QWidget;
class TzProfileModel;
class DemoUserFiles;

// Keeps the user's files and the model in step while the demo runs: saves
// when the window asks, tells the user once when a save fails (the profiles
// stay in memory and every later change tries again), and takes in what
// another running demo saved to the same user-defined profile file.
class DemoFileSync : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(DemoFileSync)

public:
    DemoFileSync(TzProfileModel *model, const DemoUserFiles *userFiles, QWidget *window);
    ~DemoFileSync() override;

    bool save();

private:
    void onFolderChanged();
    void watch();

    TzProfileModel *m_model = nullptr; // not owned
    const DemoUserFiles *m_userFiles = nullptr; // not owned
    QWidget *m_window = nullptr; // not owned
    QFileSystemWatcher *m_watcher = nullptr;
    bool m_failureShown = false;
};
