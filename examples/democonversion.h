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

    // Whether path can be converted at all: it exists and holds a stream
    // ffmpeg reads. When not, why tells the user.
    bool probeInput(const QString &path, QString *why);
    // The state of a file not being converted: a warning when its profile
    // makes videos and it has none.
    void describe(QTreeWidgetItem *item, const DemoTask &task, const TzProfileItem *profile) const;

    QString outputFolder() const;
    void setOutputFolder(const QString &folder);
    bool isConverting() const;
    TzEngineCapabilities *capabilities();
    TzConversionQueue *queue() const;

    // Converts every task with its profile and settings; false, with nothing
    // started, when the folder cannot be written or a conversion is running.
    bool start(const QVector<DemoTask> &tasks);

public Q_SLOTS:
    void chooseOutputFolder();
    void cancel();

Q_SIGNALS:
    void startRequested();
    void finished();

private:
    void onJobProgress(int job, double fraction);
    void onJobFinished(int job, int state, const QString &message);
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
};
