#pragma once

#include <TzEngineCapabilities>

#include <QCoreApplication>
#include <QHash>
#include <QWidget>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TzConversionQueue;
class TzProfileItem;
class TzProfileModel;
struct DemoTask;

// The conversion row of the demo: the output folder (kept in the user's
// folder), Convert and Cancel, the overall progress, and for each file of the
// list its progress bar and result in two columns of its own.
class DemoConversion : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(DemoConversion)

public:
    DemoConversion(TzProfileModel *model, QTreeWidget *files, const QString &settingsFolder, QWidget *parent = nullptr);
    ~DemoConversion() override;

    // Asks ffprobe whether path can be converted at all (it exists and holds
    // a stream ffmpeg reads) without waiting for the answer, which
    // inputProbed() brings; until then the file's row reads "probing…".
    void probeInput(const QString &path);
    bool isProbing() const;
    // The state of a file not being converted: "probing…" while its probe
    // runs, a warning when its profile makes videos and it has none.
    void describe(QTreeWidgetItem *item, const DemoTask &task, const TzProfileItem *profile) const;

    QString outputFolder() const;
    void setOutputFolder(const QString &folder);
    bool isConverting() const;
    TzEngineCapabilities *capabilities();
    TzConversionQueue *queue() const;

    // Converts every task with its profile and settings; false, with nothing
    // started, when the folder cannot be written, a conversion is running or
    // a file is still being probed.
    bool start(const QVector<DemoTask> &tasks);

public Q_SLOTS:
    void chooseOutputFolder();
    void cancel();

Q_SIGNALS:
    void startRequested();
    void finished();
    // why is empty when path can be converted, else it tells the user why not.
    void inputProbed(const QString &path, const QString &why);
    // No probe is running any more.
    void probesFinished();

private:
    void onJobProgress(int job, double fraction);
    void onJobFinished(int job, int state, const QString &message);
    void startProbes();
    void updateOverall();
    void updateButtons();

    TzProfileModel *m_model = nullptr; // not owned
    QTreeWidget *m_files = nullptr; // not owned
    QString m_settingsFile;
    TzEngineCapabilities m_capabilities;
    TzConversionQueue *m_queue = nullptr;
    QLineEdit *m_folder = nullptr;
    QPushButton *m_browse = nullptr;
    QPushButton *m_convert = nullptr;
    QPushButton *m_cancel = nullptr;
    QProgressBar *m_overall = nullptr;
    // Per job: the list row it converts.
    QHash<int, int> m_rowOfJob;
    QHash<QString, bool> m_hasVideo;
    // Absolute paths with a probe running, each with its count.
    QHash<QString, int> m_probing;
    QStringList m_waitingProbes;
    int m_runningProbes = 0;
};
