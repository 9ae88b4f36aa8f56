#pragma once

#include <TzEngineCapabilities>

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QSet>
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
// columns of its own. Every file of the list is an item of the library's
// queue, which may keep itself in a file and so outlive the window. The
// queue is held between runs: Convert runs the items that wait, and a file
// added or retried during a run joins it. A row is converted once: it keeps
// its result until it is retried or given other settings.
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

    // Keeps the queue in filePath, reading what it holds; false, with the
    // reason in the queue's fileErrorString(), when it cannot be kept there.
    bool keepQueueIn(const QString &filePath);
    // The queue's items as rows of the list, in its order; those that wait
    // are probed again, as a file may have gone or changed since.
    QList<QTreeWidgetItem *> restoredRows(QVector<DemoTask> *tasks);
    // Asks ffmpeg in the background what the catalogue's encoders accept, so
    // that the settings dialog's check need not wait for it.
    void prefetchCapabilities();

    // Whether a row waits for the queue's probe to tell whether its file can
    // be converted at all (it exists and holds a stream ffmpeg reads).
    bool isProbing() const;

    // Queues task's file as item's row, waiting for Convert; false, with
    // why, when its settings make no command. The row reads "probing…"
    // until the queue's probe of the file answers, which inputProbed()
    // brings.
    bool addRow(QTreeWidgetItem *item, const DemoTask &task, QString *why);
    // Gives the row task's profile and settings; a row that had ended is to
    // be converted again. False, with why, while the row converts.
    bool setTask(QTreeWidgetItem *item, const DemoTask &task, QString *why);
    // Gives the row the video bitrate that makes its file about bytes
    // large; false, with why, while it converts or when no bitrate can.
    bool setTargetSize(QTreeWidgetItem *item, qint64 bytes, QString *why);
    // The task the row's item converts.
    DemoTask task(QTreeWidgetItem *item) const;
    // Takes the row out of the queue, stopping its conversion first.
    void removeRow(QTreeWidgetItem *item);
    // Shows the row's state, progress and, before it converts, the size to
    // expect or why it may fail.
    void showRow(QTreeWidgetItem *item);

    QString outputFolder() const;
    void setOutputFolder(const QString &folder);
    bool isConverting() const;
    TzEngineCapabilities *capabilities();
    TzConversionQueue *queue() const;

    // Converts the rows into the output folder, beside the rows converting
    // already; false, with nothing started, when the folder cannot be
    // written, a file is still being probed or no row is given.
    bool start(const QList<QTreeWidgetItem *> &items);
    // Converts the ended rows again, each into the folder it was made in.
    bool retry(const QList<QTreeWidgetItem *> &items);
    RowState rowState(QTreeWidgetItem *item) const;
    static bool hasEnded(RowState state);
    // The converted file of a row that is Done.
    QString outputFile(QTreeWidgetItem *item) const;
    // Stops the row's conversion if it runs; its result is kept.
    void cancelRow(QTreeWidgetItem *item);
    // How many rows are Ready; Convert is offered while there are some.
    void setWaitingCount(int count);
    // What the last run came to, as "3 converted, 1 failed".
    QString summary() const;

public Q_SLOTS:
    void chooseOutputFolder();
    // Stops the run: what converts and what waits for its turn.
    void cancel();

Q_SIGNALS:
    void startRequested();
    void openFolderRequested();
    // A row started, ended or was given other settings.
    void rowStateChanged();
    void finished();
    // why is empty when the row's file can be converted, else it tells the
    // user why not. A row removed before the answer hears nothing.
    void inputProbed(QTreeWidgetItem *item, const QString &why);
    // No row waits for a probe any more.
    void probesFinished();

private:
    void adopt(QTreeWidgetItem *item, int job);
    void awaitProbe(int job);
    void answerProbe(int job);
    void tellProbed(int job, const QString &why);
    void joinRun(int job);
    void moveToFolder(int job, const QString &folder);
    void runQueue();
    void onItemChanged(const QModelIndex &index);
    void showNewSettings(QTreeWidgetItem *item);
    void onQueueEnded();
    QProgressBar *progressBar(QTreeWidgetItem *item, bool create);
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
    // The items of the run that goes on, or of the last one.
    QList<int> m_runJobs;
    int m_waiting = 0;
    // The items whose row stays only if their first probe finds a stream.
    QSet<int> m_probing;
};
