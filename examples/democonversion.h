#pragma once

#include <TzEngineCapabilities>

#include <QCoreApplication>
#include <QHash>
#include <QList>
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
// folder), Convert, Cancel All and "Open output folder", the overall
// progress, and for each file of the list its progress bar and result in two
// columns of its own. A row is converted once: it keeps its result until it
// is retried or reset.
class DemoConversion : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(DemoConversion)

public:
    enum RowState {
        // Not converted yet: Convert takes it.
        Ready,
        Queued,
        Converting,
        Done,
        Failed,
        Cancelled,
    };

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

    // Converts each row with its task's profile and settings, beside the
    // rows converting already; false, with nothing started, when the folder
    // cannot be written, a file is still being probed or no row could be
    // queued.
    bool start(const QList<QTreeWidgetItem *> &items, const QVector<DemoTask> &tasks);
    RowState rowState(QTreeWidgetItem *item) const;
    static bool hasEnded(RowState state);
    // The converted file of a row that is Done.
    QString outputFile(QTreeWidgetItem *item) const;
    // Stops the row's conversion if it runs; its result is kept.
    void cancelRow(QTreeWidgetItem *item);
    // Makes the row Ready again, stopping what runs for it: before it is
    // removed, or when its profile changed.
    void resetRow(QTreeWidgetItem *item);
    // How many rows are Ready; Convert is offered while there are some.
    void setWaitingCount(int count);
    // What the last run came to, as "3 converted, 1 failed".
    QString summary() const;

public Q_SLOTS:
    void chooseOutputFolder();
    void cancel();

Q_SIGNALS:
    void startRequested();
    void openFolderRequested();
    // A row started, ended or was reset.
    void rowStateChanged();
    void finished();
    // why is empty when path can be converted, else it tells the user why not.
    void inputProbed(const QString &path, const QString &why);
    // No probe is running any more.
    void probesFinished();

private:
    void onJobProgress(int job, double fraction);
    void onJobFinished(int job, int state, const QString &message);
    void startProbes();
    void showFailure(QTreeWidgetItem *item, const QString &reason);
    void updateOverall();
    void showOverallText(const QString &format);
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
    QPushButton *m_openFolder = nullptr;
    QProgressBar *m_overall = nullptr;
    // The rows by their items, which stay the same when other rows go.
    QHash<int, QTreeWidgetItem *> m_itemOfJob;
    QHash<QTreeWidgetItem *, int> m_jobOfItem;
    // Rows that could not be queued, with why.
    QHash<QTreeWidgetItem *, QString> m_refused;
    // The rows of the run that goes on while rows are added to it.
    QList<QTreeWidgetItem *> m_runItems;
    int m_waiting = 0;
    QHash<QString, bool> m_hasVideo;
    // Absolute paths with a probe running, each with its count.
    QHash<QString, int> m_probing;
    QStringList m_waitingProbes;
    int m_runningProbes = 0;
};
