#pragma once

#include "demopreviews.h"
#include "demotask.h"

#include <QMainWindow>
#include <QMultiHash>
#include <QStringList>
#include <QVector>

class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TzFileInputFilter;
class TzProfileBox;
class TzProfileModel;
class TzProfileSettingDlg;
class DemoConversion;
class DemoFileSync;
class DemoUserFiles;

// The converter's main window: the profile box, the list of files to convert
// with the profile and settings of each, and the buttons that add files and
// open the settings dialog. Every change the model reports (a save-as or
// delete in the dialog, a pick recorded as recently used) is written back to
// the user's files at the next turn of the event loop.
class DemoWindow : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY(DemoWindow)

public:
    DemoWindow(TzProfileModel *model, const TzFileInputFilter *filter, const DemoUserFiles *userFiles,
               QWidget *parent = nullptr);
    ~DemoWindow() override;

    TzProfileBox *profileBox() const;

    // Adds the files whose type the catalogue can open, with the box's
    // current profile, and names the refused ones in a message. Returns how
    // many were added. Each is probed meanwhile; one that holds nothing to
    // convert leaves the list again when its answer comes, and those of one
    // round of answers are named in one message.
    int addFiles(const QStringList &paths);
    int fileCount() const;
    const DemoTask &task(int row) const;
    int currentRow() const;
    void setCurrentRow(int row);

    // Initialises dialog for the file in row. The dialog reads a copy of the
    // file's task records, so the list may change while it runs. The caller
    // runs it and hands it to applySettings() when it was accepted.
    bool initSettingsDialog(int row, TzProfileSettingDlg *dialog);
    bool applySettings(int row, TzProfileSettingDlg *dialog);

    DemoConversion *conversion() const;
    // Converts every file of the list into the output folder.
    bool convert();

public Q_SLOTS:
    void chooseFiles();
    // Runs the settings dialog for the selected file.
    void editSettings();

private:
    void onProfileChosen(const QModelIndex &index);
    void onFileSelectionChanged();
    void onUserProfileDeleted(const QModelIndex &index);
    void onInputProbed(const QString &path, const QString &why);
    void showTask(int row);
    void showTasks();
    void updateButtons();
    void saveUserFiles();

    TzProfileModel *m_model = nullptr; // not owned
    const TzFileInputFilter *m_filter = nullptr; // not owned
    const DemoUserFiles *m_userFiles = nullptr; // not owned
    TzProfileBox *m_profileBox = nullptr;
    QTreeWidget *m_files = nullptr;
    QPushButton *m_addFiles = nullptr;
    QPushButton *m_settings = nullptr;
    QLabel *m_hint = nullptr;
    QTimer *m_saveTimer = nullptr;
    DemoFileSync *m_fileSync = nullptr;
    DemoConversion *m_conversion = nullptr;
    QVector<DemoTask> m_tasks;
    // The rows whose file is being probed, by the path given.
    QMultiHash<QString, QTreeWidgetItem *> m_probing;
    QStringList m_probeRefusals;
    DemoTask m_dialogTask;
    DemoPreviews m_previews;
};
