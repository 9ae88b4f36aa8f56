#pragma once

#include <QMenu>
#include <QModelIndex>

#include <functional>

class QAction;
class QMainWindow;
class QSettings;
class TzProfileBox;
class TzProfileModel;

// The "Profiles" menu of the demo's main window: exporting, importing,
// renaming and duplicating the user's own profiles, and choosing the default
// profile, which the settings keep across starts by its group and profile id,
// and which the menu and the box's tool tip name. Import and export start in
// the folder used last.
// The window saves the user's files after every change these make.
class DemoProfilesMenu : public QMenu
{
    Q_OBJECT
    Q_DISABLE_COPY(DemoProfilesMenu)

public:
    // Asks for the file to export to (saving) or to import from; empty when
    // the user cancels.
    using FileChooser = std::function<QString(QWidget *parent, const QString &title, bool saving)>;

    // Adds itself to the window's menu bar and makes the kept default profile
    // the model's default, or fallback while that profile is gone.
    DemoProfilesMenu(TzProfileModel *model, TzProfileBox *box, QSettings *settings, const QModelIndex &fallback,
                     QMainWindow *window);
    ~DemoProfilesMenu() override;

    void setFileChooser(const FileChooser &chooser);

    // Each acts on the box's current profile where it needs one.
    void exportProfiles();
    void importProfiles();
    void renameProfile();
    void duplicateProfile();
    void setAsDefault();
    // Picks the default profile in the box.
    void useDefault();

private:
    void updateActions();
    void refreshDefault();
    QModelIndex keptDefault() const;
    void warn(const QString &title, const QString &text);
    // Says in the status line what an action did.
    void tell(const QString &text);
    void rememberFolderOf(const QString &path);
    QString currentName() const;

    TzProfileModel *m_model = nullptr; // not owned
    TzProfileBox *m_box = nullptr; // not owned
    QSettings *m_settings = nullptr; // not owned
    QMainWindow *m_window = nullptr; // not owned
    FileChooser m_chooseFile;
    int m_fallbackGroupID = -1;
    int m_fallbackProfileID = -1;
    QAction *m_export = nullptr;
    QAction *m_import = nullptr;
    QAction *m_rename = nullptr;
    QAction *m_duplicate = nullptr;
    QAction *m_setDefault = nullptr;
    QAction *m_useDefault = nullptr;
};
