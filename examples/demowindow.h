#pragma once

#include "demopreviews.h"
#include "demotask.h"

#include <QMainWindow>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <functional>

class QAction;
class QLabel;
class QPushButton;
class QSystemTrayIcon;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;
class TzFileInputFilter;
class TzProfileBox;
class TzProfileModel;
class TzProfileSettingDlg;
class DemoConversion;
class DemoFileSync;
class DemoUserFiles;

// The converter's main window: the profile box, the list of files to convert
// with the profile and settings of each, the buttons and menus that add,
// remove, retry and convert files, and the settings dialog. Files and folders
// may also be dropped on it. Every change the model reports (a save-as or
// delete in the dialog, a pick recorded as recently used) is written back to
// the user's files at the next turn of the event loop.
class DemoWindow : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY(DemoWindow)

public:
    // Opens a folder or a file of the desktop; the tests record instead.
    using UrlOpener = std::function<bool(const QUrl &url)>;

    DemoWindow(TzProfileModel *model, const TzFileInputFilter *filter, const DemoUserFiles *userFiles,
               QWidget *parent = nullptr);
    ~DemoWindow() override;

    TzProfileBox *profileBox() const;
    void setUrlOpener(const UrlOpener &opener);

    // Adds the files whose type the catalogue can open, with the default
    // profile; files already in the list are passed over. Each is probed
    // meanwhile: one that holds nothing to convert leaves the list again when
    // its answer comes. The refused files of one round are named in one
    // message. Returns how many were added.
    int addFiles(const QStringList &paths);
    // Adds the files of the folders and of the folders below them whose
    // extension the catalogue lists, once they are listed (off the GUI
    // thread); others are passed over without a word.
    void addFolders(const QStringList &folders);
    // Folders are being listed for files to add, or their files added.
    bool isListingFolders() const;
    // Keeps the list in filePath, one of the user's own files, and shows the
    // files it holds with what became of them: the list of the last run of
    // the demo. A file that was converting when the demo ended waits again.
    // False, told in the status bar, when the list cannot be kept there.
    bool keepQueueIn(const QString &filePath);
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
    // Converts the files of the list not converted yet into the output folder.
    bool convert();
    // The status line's text.
    QString statusText() const;
    // Shows in the box the profile of the rows it acts on.
    void showProfileOfRows();

public Q_SLOTS:
    void chooseFiles();
    void chooseFolder();
    // Runs the settings dialog for the selected file.
    void editSettings();
    void removeSelected();
    void clearFinished();
    void cancelSelected();
    void retrySelected();
    // Asks the size the selected files are to have and sets their video
    // bitrates for it.
    void chooseTargetSize();
    void showFile();
    void openOutputFolder();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QAction *addWindowAction(const QString &text, const char *name, void (DemoWindow::*slot)());
    void buildMenus();
    int addPaths(const QStringList &paths, QStringList *refused);
    bool addFile(const QString &path, QStringList *refused);
    void tellRefused(const QStringList &refused);
    void tellLaterRefusals();
    void addListedSlice();
    void placeKeyboardOn(int row);
    void onProfileChosen(const QModelIndex &index);
    void onFileSelectionChanged();
    void onUserProfileDeleted(const QModelIndex &index);
    void onInputProbed(QTreeWidgetItem *item, const QString &why);
    void onConversionFinished();
    void showContextMenu(const QPoint &position);
    QList<int> selectedRows() const;
    // The rows the profile box acts on: the selected ones, or all.
    QList<int> profileRows() const;
    void rememberPath(QTreeWidgetItem *item, const QString &path);
    bool hasFile(const QString &path) const;
    void removeRow(int row);
    // Hands the row's task to its queue item; false, told in the status bar
    // and with the task as it was, while the row converts.
    bool applyTask(int row, const DemoTask &before);
    void showTask(int row);
    void showTasks();
    void updateActions();
    void saveUserFiles();

    TzProfileModel *m_model = nullptr; // not owned
    const TzFileInputFilter *m_filter = nullptr; // not owned
    const DemoUserFiles *m_userFiles = nullptr; // not owned
    TzProfileBox *m_profileBox = nullptr;
    QLabel *m_profileScope = nullptr;
    QTreeWidget *m_files = nullptr;
    QPushButton *m_settings = nullptr;
    QAction *m_addFilesAction = nullptr;
    QAction *m_addFolderAction = nullptr;
    QAction *m_quitAction = nullptr;
    QAction *m_removeAction = nullptr;
    QAction *m_clearFinishedAction = nullptr;
    QAction *m_cancelAction = nullptr;
    QAction *m_retryAction = nullptr;
    QAction *m_targetSizeAction = nullptr;
    QAction *m_showFileAction = nullptr;
    QAction *m_openFolderAction = nullptr;
    QAction *m_settingsAction = nullptr;
    QLabel *m_hint = nullptr;
    QSystemTrayIcon *m_tray = nullptr;
    QTimer *m_saveTimer = nullptr;
    DemoFileSync *m_fileSync = nullptr;
    DemoConversion *m_conversion = nullptr;
    int m_folderScans = 0;
    UrlOpener m_openUrl;
    QVector<DemoTask> m_tasks;
    // The files of the list by their canonical paths, to pass over those
    // added again under another name.
    QSet<QString> m_canonicalPaths;
    QStringList m_laterRefusals;
    // Files of folders' listings not added yet.
    QStringList m_listedFiles;
    QTimer *m_sliceTimer = nullptr;
    DemoTask m_dialogTask;
    DemoPreviews m_previews;
};
