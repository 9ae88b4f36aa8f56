/*
 * Runs the main window of a converter, where files are listed in a tree, given an output profile
 * and settings, and handed to a conversion panel. The tasks and the tree's top-level items run in
 * parallel: a task's index is its item's row, so both must change together. Files come in at once
 * from a dialog or a drop, in slices from a folder scan, or as rows restored from a saved queue. A
 * changed task is offered to the conversion, which may refuse it, and the row is then drawn again.
 * Buttons, counts and hints are worked out afresh from the row states afterwards.
 */
#include "demowindow.h"

#include "democonversion.h"
#include "demofilesync.h"
#include "demofolderscan.h"
#include "demouserfiles.h"

#include <TzConversionQueue>
#include <TzFileInputFilter>
#include <TzProfileBox>
#include <TzProfileItem>
#include <TzProfileModel>
#include <TzProfileSettingDlg>
#include <UxInputDialog>
#include <UxMessageBox>
#include <UxProductInfo>
#include <UxResourceMgr>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The values serve as column numbers of the tree, so their order has to match the header labels
// set in the constructor.
enum Column { FileColumn, ProfileColumn, SettingsColumn };

// Holds the path under which the row was entered in m_canonicalPaths, so that removeRow() can take
// out exactly that entry.
const int CanonicalPathRole = Qt::UserRole;
// Files of a folder's listing added in one turn of the event loop.
const int FilesPerSlice = 200;

int zoomed(int size)
{
    // The cast cuts off a fraction instead of rounding it: with a factor of 1.25, 160 becomes 200
    // and 25 would become 31.
    return static_cast<int>(size * UxResourceMgr::getZoomDPI());
}

bool show3DSettings()
{
    // toInt() gives 0 for text that is no number, so such a value leaves the settings off just as
    // 0 does.
    return UxProductInfo::instance()->extendParam(QStringLiteral("enableShow3DSettings"), QString()).toInt() == 1;
}

QString canonicalPath(const QString &path)
{
    const QFileInfo info(path);
    // canonicalFilePath() resolves links and dots but is empty for a file that does not exist. The
    // absolute path stands in then, so that missing files do not all share one empty key.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The local files and folders of a drag; a drag of anything else is refused.
QStringList localPaths(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        // Checked URL by URL: a drag that mixes web links or vanished files with local ones still
        // yields the local ones.
        if (url.isLocalFile() && QFileInfo::exists(url.toLocalFile()))
            paths << url.toLocalFile();
    }
    return paths;
}

// A push button that stands for action: its text, state and trigger.
QPushButton *actionButton(QAction *action, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(action->text(), parent);
    button->setObjectName(QLatin1String(name));
    // Text and tooltip are copied once, here; later changes of the action carry over the enabled
    // state alone. An action's tooltip therefore has to be set before its button is made.
    button->setToolTip(action->toolTip());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // The button is the context object of this connection, so the lambda is dropped with it and
    // cannot reach a deleted button.
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

// The profile box and the file list draw no focus of their own in every
// style; a frame follows the keyboard onto them.
class FocusFrameFollower : public QObject
{
public:
    // The window is the parent of the follower and deletes it, which is why the constructor of
    // DemoWindow can create one without keeping the pointer.
    FocusFrameFollower(const QList<QWidget *> &widgets, QWidget *window)
        : QObject(window)
        , m_widgets(widgets)
        , m_frame(new QFocusFrame(window))
    {
        m_frame->hide();
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            // The frame lives beside the widget it marks and may go first
            // while the window is torn down.
            if (!m_frame)
                return;
            QWidget *target = nullptr;
            for (QWidget *widget : qAsConst(m_widgets)) {
                // The focus may sit on a child, such as an edit field inside the box; the frame
                // then goes around the whole watched widget.
                if (now && (now == widget || widget->isAncestorOf(now)))
                    target = widget;
            }
            // With the focus elsewhere, in another window or nowhere, target is null: the frame is
            // detached and hidden.
            m_frame->setWidget(target);
            m_frame->setVisible(target);
        });
    }

private:
    QList<QWidget *> m_widgets;
    QPointer<QFocusFrame> m_frame;
};

} // namespace

// Builds in order of need: the actions first, since buttons and menus are made from them, then the
// file list, which the conversion panel is given, then the connections. updateActions() comes last
// because it uses nearly all of these. The model, the filter and the user files are kept as plain
// pointers and used throughout, so they must outlive the window.
DemoWindow::DemoWindow(TzProfileModel *model, const TzFileInputFilter *filter, const DemoUserFiles *userFiles,
                       QWidget *parent)
    : QMainWindow(parent)
    , m_model(model)
    , m_filter(filter)
    , m_userFiles(userFiles)
    , m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("DemoWindow"));
    setWindowTitle(tr("TzProfile Demo Converter"));
    setAcceptDrops(true);

    m_addFilesAction = addWindowAction(tr("&Add Files..."), "actionAddFiles", &DemoWindow::chooseFiles);
    m_addFilesAction->setShortcut(QKeySequence::Open);
    m_addFolderAction = addWindowAction(tr("Add F&older..."), "actionAddFolder", &DemoWindow::chooseFolder);
    // Passed without a slot, because close() returns a bool and does not fit the slot type
    // addWindowAction() takes. Going through close() brings quitting to closeEvent(), with its
    // question about running conversions.
    m_quitAction = addWindowAction(tr("&Quit"), "actionQuit", nullptr);
    m_quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quitAction->setMenuRole(QAction::QuitRole);
    connect(m_quitAction, &QAction::triggered, this, &QWidget::close);
    m_removeAction = addWindowAction(tr("Re&move"), "actionRemoveFiles", &DemoWindow::removeSelected);
    m_removeAction->setShortcut(QKeySequence::Delete);
    m_removeAction->setToolTip(tr("Remove the selected files from the list"));
    m_clearFinishedAction = addWindowAction(tr("Clear F&inished"), "actionClearFinished", &DemoWindow::clearFinished);
    m_clearFinishedAction->setToolTip(tr("Remove the files converted from the list"));
    m_cancelAction = addWindowAction(tr("Ca&ncel"), "actionCancelFiles", &DemoWindow::cancelSelected);
    m_retryAction = addWindowAction(tr("Re&try"), "actionRetryFiles", &DemoWindow::retrySelected);
    m_targetSizeAction = addWindowAction(tr("Target Si&ze..."), "actionTargetSize", &DemoWindow::chooseTargetSize);
    m_targetSizeAction->setToolTip(tr("Set the video bitrate of the selected files for the size they are to have"));
    m_showFileAction = addWindowAction(tr("Show file"), "actionShowFile", &DemoWindow::showFile);
    m_openFolderAction = addWindowAction(tr("Open output folder"), "actionOpenOutputFolder", &DemoWindow::openOutputFolder);
    m_settingsAction = addWindowAction(tr("&Settings..."), "actionSettings", &DemoWindow::editSettings);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);

    auto *profileRow = new QHBoxLayout;
    auto *profileLabel = new QLabel(tr("Output p&rofile:"), central);
    m_profileBox = new TzProfileBox(central);
    m_profileBox->setObjectName(QStringLiteral("profileBox"));
    m_profileBox->setMinimumWidth(zoomed(320));
    // The row gives the box its width; measuring every group's name and icon
    // for it would decode all group icons before the window first shows.
    m_profileBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_profileBox->setSearchMode(TzProfileBox::WordSearch);
    profileLabel->setBuddy(m_profileBox);
    m_profileScope = new QLabel(central);
    m_profileScope->setObjectName(QStringLiteral("lblProfileScope"));
    profileRow->addWidget(profileLabel);
    profileRow->addWidget(m_profileBox, 1);
    profileRow->addWidget(m_profileScope);
    layout->addLayout(profileRow);

    m_files = new QTreeWidget(central);
    m_files->setObjectName(QStringLiteral("lstFiles"));
    m_files->setHeaderLabels({tr("File"), tr("Profile"), tr("Settings")});
    m_files->setRootIsDecorated(false);
    m_files->setAlternatingRowColors(true);
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_files->setIconSize(QSize(zoomed(24), zoomed(24)));
    m_files->header()->resizeSection(FileColumn, zoomed(160));
    m_files->header()->resizeSection(ProfileColumn, zoomed(200));
    m_files->setContextMenuPolicy(Qt::CustomContextMenu);
    // Delete removes files only where it means that: in the list.
    m_removeAction->setShortcutContext(Qt::WidgetShortcut);
    // A widget shortcut works only in widgets that hold the action, so the list needs it in
    // addition to the window.
    m_files->addAction(m_removeAction);
    layout->addWidget(m_files, 1);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(actionButton(m_addFilesAction, "btnAddFiles", central));
    buttonRow->addWidget(actionButton(m_addFolderAction, "btnAddFolder", central));
    buttonRow->addWidget(actionButton(m_removeAction, "btnRemoveFiles", central));
    buttonRow->addWidget(actionButton(m_clearFinishedAction, "btnClearFinished", central));
    m_settings = actionButton(m_settingsAction, "btnSettings", central);
    buttonRow->addWidget(m_settings);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);
    m_conversion = new DemoConversion(m_model, m_files, m_userFiles->folder(), central);
    layout->addWidget(m_conversion);
    setCentralWidget(central);
    new FocusFrameFollower({m_profileBox, m_files}, this);

    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("lblStatus"));
    statusBar()->addWidget(m_hint, 1);
    buildMenus();

    // Single shot with no delay: it fires once control is back in the event loop. Several model
    // changes made in one go restart it and end in a single save.
    m_saveTimer = new QTimer(this);
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(0);
    // Repeats on every turn of the event loop while files from a folder scan are left, and is
    // stopped by addListedSlice() when the last is in.
    m_sliceTimer = new QTimer(this);
    m_sliceTimer->setInterval(0);
    connect(m_sliceTimer, &QTimer::timeout, this, &DemoWindow::addListedSlice);
    m_fileSync = new DemoFileSync(m_model, m_userFiles, this);

    // Done before currentItemIndexChanged is connected below, so the initial default does not
    // arrive in onProfileChosen() as if the user had picked it.
    m_profileBox->setProfileModel(m_model, m_model->defaultIndex());

    connect(m_files, &QTreeWidget::itemSelectionChanged, this, &DemoWindow::onFileSelectionChanged);
    connect(m_files, &QTreeWidget::itemDoubleClicked, this, &DemoWindow::editSettings);
    connect(m_files, &QWidget::customContextMenuRequested, this, &DemoWindow::showContextMenu);
    connect(m_profileBox, &TzProfileBox::currentItemIndexChanged, this, &DemoWindow::onProfileChosen);
    connect(m_saveTimer, &QTimer::timeout, this, &DemoWindow::saveUserFiles);
    connect(m_conversion, &DemoConversion::startRequested, this, &DemoWindow::convert);
    connect(m_conversion, &DemoConversion::inputProbed, this, &DemoWindow::onInputProbed);
    connect(m_conversion, &DemoConversion::probesFinished, this, &DemoWindow::tellLaterRefusals);
    connect(m_conversion, &DemoConversion::openFolderRequested, this, &DemoWindow::openOutputFolder);
    connect(m_conversion, &DemoConversion::rowStateChanged, this, &DemoWindow::updateActions);
    connect(m_conversion, &DemoConversion::finished, this, &DemoWindow::onConversionFinished);
    // The list is saved after every change; a disk that refuses it is told.
    connect(m_conversion->queue(), &TzConversionQueue::saveFailed, this,
            [this](const QString &reason) { statusBar()->showMessage(reason); });
    // A save-as in the settings dialog inserts a row into the user group, a
    // delete removes one, a recorded pick resets the model.
    connect(m_model, &QAbstractItemModel::rowsInserted, m_saveTimer, qOverload<>(&QTimer::start));
    connect(m_model, &QAbstractItemModel::rowsRemoved, m_saveTimer, qOverload<>(&QTimer::start));
    connect(m_model, &QAbstractItemModel::modelReset, m_saveTimer, qOverload<>(&QTimer::start));
    connect(m_model, &TzProfileModel::userprofileDelete, this, &DemoWindow::onUserProfileDeleted);
    // A renamed profile changes only data: its name in the list, and the file.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &DemoWindow::showTasks);
    connect(m_model, &QAbstractItemModel::dataChanged, m_saveTimer, qOverload<>(&QTimer::start));

    resize(zoomed(920), zoomed(460));
    updateActions();
}

DemoWindow::~DemoWindow() = default;

// The action is added to the window itself as well, so that its shortcut works without its menu
// being open. A null slot leaves the connecting to the caller.
QAction *DemoWindow::addWindowAction(const QString &text, const char *name, void (DemoWindow::*slot)())
{
    auto *action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    addAction(action);
    return action;
}

void DemoWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    file->addAction(m_addFilesAction);
    file->addAction(m_addFolderAction);
    file->addSeparator();
    file->addAction(m_quitAction);

    QMenu *queue = menuBar()->addMenu(tr("&Queue"));
    queue->setObjectName(QStringLiteral("menuQueue"));
    queue->addAction(m_settingsAction);
    queue->addAction(m_removeAction);
    queue->addAction(m_clearFinishedAction);
    queue->addSeparator();
    queue->addAction(m_cancelAction);
    queue->addAction(m_retryAction);
    queue->addAction(m_targetSizeAction);
    queue->addSeparator();
    queue->addAction(m_showFileAction);
    queue->addAction(m_openFolderAction);
}

TzProfileBox *DemoWindow::profileBox() const
{
    return m_profileBox;
}

// Replaces the desktop's own opener for both showFile() and openOutputFolder(). The opener has to
// return false when it could not open the URL, as the message to the user depends on it.
void DemoWindow::setUrlOpener(const UrlOpener &opener)
{
    m_openUrl = opener;
}

// Returns how many files became rows. What is refused on the spot is told here in one message; a
// file whose probe fails later is still in this count, and is told by tellLaterRefusals().
int DemoWindow::addFiles(const QStringList &paths)
{
    QStringList refused;
    const int added = addPaths(paths, &refused);
    tellRefused(refused);
    return added;
}

int DemoWindow::addPaths(const QStringList &paths, QStringList *refused)
{
    int added = 0;
    for (const QString &path : paths)
        added += addFile(path, refused) ? 1 : 0;
    // New rows are at the end, so size minus added is the first of them: with 3 rows before and 2
    // added, 5 - 2 gives row 3. A current row that exists already is left alone.
    if (added > 0 && currentRow() < 0)
        placeKeyboardOn(m_tasks.size() - added);
    showProfileOfRows();
    updateActions();
    return added;
}

void DemoWindow::tellRefused(const QStringList &refused)
{
    if (refused.isEmpty())
        return;
    UxMessageBox::warning(this, tr("Add Files"), tr("These files were not added:\n\n%1").arg(refused.join(QLatin1Char('\n'))),
                          QMessageBox::Ok);
}

// What was refused after the call that added it, by its probe or in a
// slice of a folder's listing, is told in one message once all is in.
void DemoWindow::tellLaterRefusals()
{
    // Called when probes finish, when a scan ends and after the last slice. Whichever comes last
    // finds nothing pending and shows the message; the earlier calls return here.
    if (m_conversion->isProbing() || isListingFolders() || m_laterRefusals.isEmpty())
        return;
    // Copied and cleared before the message is shown, so that refusals arriving while it is open
    // collect for the next message and are not lost.
    const QStringList refused = m_laterRefusals;
    m_laterRefusals.clear();
    tellRefused(refused);
}

// A folder of thousands of files is added a slice at a time, so that the
// window answers in between.
void DemoWindow::addListedSlice()
{
    // mid() gives fewer entries when fewer are left: 450 listed files go in as 200, 200 and 50.
    const QStringList slice = m_listedFiles.mid(0, FilesPerSlice);
    m_listedFiles.erase(m_listedFiles.begin(), m_listedFiles.begin() + slice.size());
    addPaths(slice, &m_laterRefusals);
    if (!m_listedFiles.isEmpty())
        return;
    m_sliceTimer->stop();
    // Still silent if another folder scan or a probe is running; the end of that one calls it
    // again.
    tellLaterRefusals();
}

// Returns true only when a row was added. A file already listed is passed over without an entry in
// refused, since nothing is wrong with it; a wrong type or a refusal by the conversion adds a line
// with the reason.
bool DemoWindow::addFile(const QString &path, QStringList *refused)
{
    if (hasFile(path))
        return false;
    const QFileInfo info(path);
    if (!m_filter->isInputFileExtSupported(info.suffix())) {
        *refused << tr("%1: its type cannot be converted").arg(info.fileName());
        return false;
    }
    DemoTask task;
    task.filePath = path;
    task.useProfile(m_model, m_model->defaultIndex());
    auto *item = new QTreeWidgetItem;
    QString why;
    // The item is not in the tree yet, so on a refusal nobody else owns it and it has to be
    // deleted here.
    if (!m_conversion->addRow(item, task, &why)) {
        delete item;
        *refused << tr("%1: %2").arg(info.fileName(), why);
        return false;
    }
    // Task and item are both appended at the end, which keeps index and row equal. showTask()
    // reads both, so it can only follow after them.
    m_tasks.append(task);
    rememberPath(item, path);
    m_files->addTopLevelItem(item);
    showTask(m_tasks.size() - 1);
    return true;
}

// Ties the conversion's queue to a file and turns the rows it restores into rows of the window.
// Returns false if the file could not be used even on the second try; the rows handed back are
// added in either case.
bool DemoWindow::keepQueueIn(const QString &filePath)
{
    TzConversionQueue *queue = m_conversion->queue();
    bool kept = m_conversion->keepQueueIn(filePath);
    if (!kept) {
        statusBar()->showMessage(queue->fileErrorString());
        // A file that was no list has been kept aside: a new list starts.
        kept = !QFileInfo::exists(filePath) && m_conversion->keepQueueIn(filePath);
    }
    QVector<DemoTask> tasks;
    // Items and tasks come as lists of the same order, paired by index. These rows skip addFile(),
    // and with it the type check and the default profile, as they bring their own settings.
    const QList<QTreeWidgetItem *> items = m_conversion->restoredRows(&tasks);
    for (int i = 0; i < items.size(); ++i) {
        QTreeWidgetItem *item = items.at(i);
        m_tasks.append(tasks.at(i));
        rememberPath(item, tasks.at(i).filePath);
        m_files->addTopLevelItem(item);
        showTask(m_tasks.size() - 1);
    }
    if (!items.isEmpty() && currentRow() < 0)
        placeKeyboardOn(0);
    showProfileOfRows();
    updateActions();
    return kept;
}

void DemoWindow::addFolders(const QStringList &folders)
{
    // The lambda takes a copy of the pointer and not the window, because the scan is a thread of
    // its own and should have no hold on the window's members.
    const TzFileInputFilter *filter = m_filter;
    auto *scan = new DemoFolderScan(
        folders, [filter](const QString &suffix) { return filter->isInputFileExtListed(suffix); }, this);
    // Counts running scans, as several folder drops may overlap. It goes down again only in the
    // finished handler, so isListingFolders() holds from here until then.
    ++m_folderScans;
    connect(scan, &DemoFolderScan::listed, this, [this](const QStringList &paths) {
        // Appended and not assigned: files of an earlier listing may still be waiting for their
        // slice.
        m_listedFiles += paths;
        m_sliceTimer->start();
    });
    connect(scan, &QThread::finished, this, [this, scan]() {
        --m_folderScans;
        scan->deleteLater();
        tellLaterRefusals();
    });
    scan->start();
}

bool DemoWindow::isListingFolders() const
{
    // Both parts are needed: a scan that has ended may leave files waiting, and a running one may
    // not have listed a file yet.
    return m_folderScans > 0 || !m_listedFiles.isEmpty();
}

// Stores the canonical path in the item and in the set together. Both must hold the same string,
// or removing the row would leave an entry behind and the file could not be added again.
void DemoWindow::rememberPath(QTreeWidgetItem *item, const QString &path)
{
    const QString canonical = canonicalPath(path);
    item->setData(FileColumn, CanonicalPathRole, canonical);
    m_canonicalPaths.insert(canonical);
}

bool DemoWindow::hasFile(const QString &path) const
{
    return m_canonicalPaths.contains(canonicalPath(path));
}

int DemoWindow::fileCount() const
{
    return m_tasks.size();
}

const DemoTask &DemoWindow::task(int row) const
{
    return m_tasks.at(row);
}

int DemoWindow::currentRow() const
{
    QTreeWidgetItem *item = m_files->currentItem();
    return item ? m_files->indexOfTopLevelItem(item) : -1;
}

void DemoWindow::setCurrentRow(int row)
{
    if (QTreeWidgetItem *item = m_files->topLevelItem(row))
        m_files->setCurrentItem(item);
}

// New rows get the keyboard but no selection: the profile box then still
// acts on every file, as its label says, and not on the first one alone.
void DemoWindow::placeKeyboardOn(int row)
{
    if (QTreeWidgetItem *item = m_files->topLevelItem(row))
        m_files->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
}

// Prepares the dialog for one row; false for a row out of range or when the dialog cannot be set
// up. Callers show the dialog afterwards and then pass it to applySettings().
bool DemoWindow::initSettingsDialog(int row, TzProfileSettingDlg *dialog)
{
    if (row < 0 || row >= m_tasks.size())
        return false;
    // The dialog gets pointers to the input and output of this copy. As a member it outlives the
    // call, and as a copy it keeps the row's task unchanged if the user cancels.
    m_dialogTask = m_tasks.at(row);
    m_previews.applyTo(dialog);
    dialog->setZoomSettingEnabled(true);
    dialog->setCheckProfileUsableCallBack(&TzProfileSettingDlg::checkEncodable, m_conversion->capabilities());
    if (auto *box = dialog->findChild<TzProfileBox *>(QStringLiteral("cmbProfile")))
        box->setSearchMode(TzProfileBox::WordSearch);
    return dialog->init(m_model, m_dialogTask.profileIndex(m_model), &m_dialogTask.input, &m_dialogTask.output);
}

bool DemoWindow::applySettings(int row, TzProfileSettingDlg *dialog)
{
    if (row < 0 || row >= m_tasks.size())
        return false;
    TzProfileItem settings;
    if (!dialog->getUserSettings(&settings))
        return false;
    // useSettings() changes the task in place, so applyTask() needs this copy to go back to when
    // the conversion refuses the new settings.
    const DemoTask before = m_tasks.at(row);
    if (!m_tasks[row].useSettings(m_model, dialog->selectedItemIndex(), settings, dialog->getzoomSetting(),
                                  show3DSettings())
        || !applyTask(row, before))
        return false;
    showTask(row);
    onFileSelectionChanged();
    return true;
}

DemoConversion *DemoWindow::conversion() const
{
    return m_conversion;
}

bool DemoWindow::convert()
{
    // Collects the rows that are ready, in list order; rows queued, converting or ended are left
    // out. Returns whether the conversion started.
    QList<QTreeWidgetItem *> items;
    for (int row = 0; row < m_tasks.size(); ++row) {
        QTreeWidgetItem *item = m_files->topLevelItem(row);
        if (m_conversion->rowState(item) == DemoConversion::Ready)
            items << item;
    }
    const bool started = m_conversion->start(items);
    updateActions();
    return started;
}

QString DemoWindow::statusText() const
{
    return m_hint->text();
}

void DemoWindow::chooseFiles()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, tr("Add Files"), QStandardPaths::writableLocation(QStandardPaths::MoviesLocation),
        m_filter->fileDialogFilterString());
    // A cancelled dialog gives an empty list, for which addFiles() adds nothing and shows no
    // message.
    addFiles(paths);
}

void DemoWindow::chooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Add Folder"), QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
    if (!folder.isEmpty())
        addFolders({folder});
}

void DemoWindow::editSettings()
{
    const int row = currentRow();
    if (row < 0)
        return;
    TzProfileSettingDlg dialog(this);
    if (!initSettingsDialog(row, &dialog))
        return;
    if (dialog.exec() == QDialog::Accepted)
        applySettings(row, &dialog);
    // A profile deleted in the dialog may have been the box's own.
    if (!m_model->profileByModelIndex(m_profileBox->currentItemIndex())) {
        // Blocked because going back to the default is no pick by the user: onProfileChosen()
        // would otherwise give that profile to the selected rows, or to all of them.
        const QSignalBlocker blocker(m_profileBox);
        m_profileBox->setCurrentItemIndex(m_model->defaultIndex());
    }
    // Started after a cancelled dialog too, since profiles saved or deleted while it was open are
    // changes to the model that cancelling does not take back.
    m_saveTimer->start();
}

void DemoWindow::removeSelected()
{
    QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // selectedRows() is sorted upwards, so this is the topmost row. After rows 2 and 4 are
    // removed, number 2 belongs to the former row 3.
    const int next = rows.first();
    // Removed from the bottom up, because each removal moves the rows below it: taking out row 2
    // first would turn row 4 into row 3.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : qAsConst(rows))
        removeRow(row);
    // The keyboard stays in the list, on the row after the removed ones.
    setCurrentRow(qMin(next, m_tasks.size() - 1));
    showProfileOfRows();
    updateActions();
}

void DemoWindow::clearFinished()
{
    // Runs backwards so that removing a row shifts only rows that have been looked at already.
    for (int row = m_tasks.size() - 1; row >= 0; --row) {
        if (m_conversion->rowState(m_files->topLevelItem(row)) == DemoConversion::Done)
            removeRow(row);
    }
    showProfileOfRows();
    updateActions();
}

// The conversion lets go of the item first, while it still exists. Callers refresh the profile box
// and the actions themselves, once after the last row and not for every one.
void DemoWindow::removeRow(int row)
{
    QTreeWidgetItem *item = m_files->topLevelItem(row);
    m_conversion->removeRow(item);
    // The name it had then: the file may have gone or moved since.
    m_canonicalPaths.remove(item->data(FileColumn, CanonicalPathRole).toString());
    m_tasks.removeAt(row);
    delete item;
}

// Expects the changed task in m_tasks already and its former state in before. If the conversion
// refuses the change, the reason goes to the status bar and the former state is put back, so that
// list and conversion keep agreeing.
bool DemoWindow::applyTask(int row, const DemoTask &before)
{
    QString why;
    if (m_conversion->setTask(m_files->topLevelItem(row), m_tasks.at(row), &why))
        return true;
    statusBar()->showMessage(tr("%1: %2").arg(QFileInfo(m_tasks.at(row).filePath).fileName(), why), 10000);
    m_tasks[row] = before;
    return false;
}

void DemoWindow::cancelSelected()
{
    const QList<int> rows = selectedRows();
    for (int row : rows)
        m_conversion->cancelRow(m_files->topLevelItem(row));
    updateActions();
}

void DemoWindow::retrySelected()
{
    QList<QTreeWidgetItem *> items;
    const QList<int> rows = selectedRows();
    for (int row : rows)
        items << m_files->topLevelItem(row);
    m_conversion->retry(items);
    updateActions();
}

void DemoWindow::chooseTargetSize()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    UxInputDialog prompt(this);
    prompt.setWindowTitle(tr("Target Size"));
    prompt.setLabelText(tr("Size of each converted file, in MB:"));
    if (prompt.exec() != QDialog::Accepted)
        return;
    bool isNumber = false;
    // Read by the user's locale, so that a decimal comma works where it is usual. The test below
    // is written as !(megabytes > 0) because it also catches a NaN, which megabytes <= 0 would let
    // through.
    const double megabytes = QLocale().toDouble(prompt.textValue().trimmed(), &isNumber);
    // A petabyte and more, or infinity, is no size a file is given.
    if (!isNumber || !(megabytes > 0) || megabytes > 1e9) {
        statusBar()->showMessage(tr("\"%1\" is no size in MB.").arg(prompt.textValue()), 10000);
        return;
    }
    for (int row : rows) {
        QTreeWidgetItem *item = m_files->topLevelItem(row);
        QString why;
        // A megabyte counts as 1,000,000 bytes here: 1.5 becomes 1500000. The upper limit of 1e9
        // gives 1e15 bytes, well within 64 bits.
        if (!m_conversion->setTargetSize(item, qRound64(megabytes * 1e6), &why)) {
            statusBar()->showMessage(tr("%1: %2").arg(QFileInfo(m_tasks.at(row).filePath).fileName(), why), 10000);
            // One refused file does not stop the others from getting their size.
            continue;
        }
        // The conversion works on its own record of the task. Its output is copied back, as a
        // later applyTask() hands over the task from this list and would otherwise undo the target
        // size.
        m_tasks[row].output = m_conversion->task(item).output;
        showTask(row);
    }
    updateActions();
}

void DemoWindow::showFile()
{
    const QString path = m_conversion->outputFile(m_files->currentItem());
    if (!path.isEmpty() && !m_openUrl(QUrl::fromLocalFile(path)))
        statusBar()->showMessage(tr("No program could show %1.").arg(QDir::toNativeSeparators(path)), 10000);
}

void DemoWindow::openOutputFolder()
{
    const QString folder = m_conversion->outputFolder();
    // Tested up front, so that a folder not created yet gets a message of its own and not the one
    // about a missing program.
    if (!QFileInfo(folder).isDir()) {
        statusBar()->showMessage(tr("The output folder %1 does not exist yet.").arg(QDir::toNativeSeparators(folder)),
                                 10000);
        return;
    }
    if (!m_openUrl(QUrl::fromLocalFile(folder)))
        statusBar()->showMessage(tr("No program could show %1.").arg(QDir::toNativeSeparators(folder)), 10000);
}

void DemoWindow::closeEvent(QCloseEvent *event)
{
    // Quitting stops the encodes and throws their half-written files away.
    if (m_conversion->isConverting()
        && UxMessageBox::question(this, tr("Quit"), tr("Files are still being converted. Stop them and quit?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    // Reached when nothing is converting or the user agreed to stop; after a No the event is
    // ignored and the window stays open.
    m_conversion->cancel();
    QMainWindow::closeEvent(event);
}

void DemoWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (localPaths(event->mimeData()).isEmpty())
        return;
    event->acceptProposedAction();
}

void DemoWindow::dragMoveEvent(QDragMoveEvent *event)
{
    if (localPaths(event->mimeData()).isEmpty())
        return;
    event->acceptProposedAction();
}

void DemoWindow::dropEvent(QDropEvent *event)
{
    const QStringList paths = localPaths(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    QStringList files;
    QStringList folders;
    // Folders are told apart because they need a scan, while files can be added at once. Files go
    // first, so they come before the folders' contents in the list.
    for (const QString &path : paths)
        (QFileInfo(path).isDir() ? folders : files) << path;
    if (!files.isEmpty())
        addFiles(files);
    if (!folders.isEmpty())
        addFolders(folders);
}

void DemoWindow::onProfileChosen(const QModelIndex &index)
{
    if (!m_model->profileByModelIndex(index))
        return;
    // The selected rows, or every row when none is selected, which is the scope the label beside
    // the box states.
    const QList<int> rows = profileRows();
    const int chosen = m_model->profileByModelIndex(index)->profileID();
    for (int row : rows) {
        // The profile a row has already leaves its result as it is.
        if (m_tasks.at(row).profileID == chosen)
            continue;
        // useProfile() drops the row's own adjustments, so the whole task is kept to restore it
        // should the conversion refuse the profile.
        const DemoTask before = m_tasks.at(row);
        if (m_tasks[row].useProfile(m_model, index))
            applyTask(row, before);
        showTask(row);
    }
    updateActions();
}

void DemoWindow::onFileSelectionChanged()
{
    showProfileOfRows();
    updateActions();
}

// The box shows the profile of the rows it acts on, or none when they use
// different ones, so that any pick applies; with no rows, the default
// profile that new files get.
void DemoWindow::showProfileOfRows()
{
    const QList<int> rows = profileRows();
    // The rows are compared with the first one. With profile IDs 5, 5 and 5 the box shows that
    // profile; with 5, 7 and 5 the index becomes invalid and the box shows none.
    QModelIndex shown = rows.isEmpty() ? m_model->defaultIndex() : m_tasks.at(rows.first()).profileIndex(m_model);
    for (int row : rows) {
        if (m_tasks.at(row).profileID != m_tasks.at(rows.first()).profileID)
            shown = QModelIndex();
    }
    // The box only displays here. Without the blocker the new index would go to onProfileChosen()
    // and change the very rows it was read from.
    const QSignalBlocker blocker(m_profileBox);
    m_profileBox->setCurrentItemIndex(shown);
    m_profileBox->update();
}

QList<int> DemoWindow::selectedRows() const
{
    QList<int> rows;
    const QList<QTreeWidgetItem *> selected = m_files->selectedItems();
    for (QTreeWidgetItem *item : selected)
        rows << m_files->indexOfTopLevelItem(item);
    // The selection is not promised to come in row order, while removeSelected() and
    // showProfileOfRows() take the first entry as the topmost row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Falls back to all rows when nothing is selected. Actions such as removing or cancelling use
// selectedRows() instead, so that they never act on the whole list unasked.
QList<int> DemoWindow::profileRows() const
{
    QList<int> rows = selectedRows();
    if (!rows.isEmpty())
        return rows;
    for (int row = 0; row < m_tasks.size(); ++row)
        rows << row;
    return rows;
}

void DemoWindow::onInputProbed(QTreeWidgetItem *item, const QString &why)
{
    const int row = m_files->indexOfTopLevelItem(item);
    // An item that is not in the tree has no task here, so there is no row to update or remove.
    if (row < 0)
        return;
    if (why.isEmpty()) {
        showTask(row);
    } else {
        // A failed probe removes a row that was accepted before. The reason is only collected
        // here, and shown with the others when the probes are finished.
        removeRow(row);
        m_laterRefusals << why;
        showProfileOfRows();
    }
    updateActions();
}

void DemoWindow::onUserProfileDeleted(const QModelIndex &index)
{
    const TzProfileItem *deleted = m_model->profileByModelIndex(index);
    if (!deleted)
        return;
    // The profile is still in the model at this point, which is how its ID can be looked up. The
    // rows are then matched by that number.
    const int id = deleted->profileID();
    for (int row = 0; row < m_tasks.size(); ++row) {
        if (m_tasks.at(row).profileID != id)
            continue;
        const DemoTask before = m_tasks.at(row);
        if (!m_tasks[row].useProfile(m_model, m_model->defaultIndex())) {
            // With no default profile to fall back on, both IDs return to the -1 a new DemoTask
            // starts with.
            m_tasks[row].groupID = -1;
            m_tasks[row].profileID = -1;
        } else {
            applyTask(row, before);
        }
        showTask(row);
    }
}

void DemoWindow::onConversionFinished()
{
    updateActions();
    const QString summary = m_conversion->summary();
    if (QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages()) {
        // Created on the first finished conversion and used again after that, so the click is
        // connected once and one click opens the folder once.
        if (!m_tray) {
            m_tray = new QSystemTrayIcon(this);
            m_tray->setIcon(windowIcon().isNull() ? style()->standardIcon(QStyle::SP_MediaPlay) : windowIcon());
            connect(m_tray, &QSystemTrayIcon::messageClicked, this, &DemoWindow::openOutputFolder);
        }
        m_tray->show();
        m_tray->showMessage(tr("Conversion finished"), summary);
    } else {
        // Takes the place of the tray message on desktops without a tray or without message
        // support.
        statusBar()->showMessage(tr("Conversion finished: %1").arg(summary), 10000);
    }
    QApplication::alert(this);
}

void DemoWindow::showContextMenu(const QPoint &position)
{
    QMenu menu(this);
    menu.addAction(m_settingsAction);
    menu.addSeparator();
    menu.addAction(m_cancelAction);
    menu.addAction(m_retryAction);
    menu.addAction(m_targetSizeAction);
    menu.addAction(m_removeAction);
    menu.addSeparator();
    menu.addAction(m_showFileAction);
    menu.addAction(m_openFolderAction);
    // exec() returns after the menu is closed, so a menu on the stack is enough; the actions
    // belong to the window and outlive it.
    menu.exec(m_files->viewport()->mapToGlobal(position));
}

// Writes the row from its task and may be called as often as needed. Both the task and the item
// must be in place; a row without an item is skipped.
void DemoWindow::showTask(int row)
{
    QTreeWidgetItem *item = m_files->topLevelItem(row);
    if (!item)
        return;
    const DemoTask &task = m_tasks.at(row);
    // Looked up anew on each call, so a renamed profile shows its new name. It may be null, for
    // which name and icon have substitutes.
    const TzProfileItem *profile = m_model->profileByID(task.profileID);
    item->setText(FileColumn, QFileInfo(task.filePath).fileName());
    item->setToolTip(FileColumn, task.filePath);
    item->setText(ProfileColumn, profile ? profile->name() : tr("(no profile)"));
    item->setIcon(ProfileColumn, profile ? QIcon(profile->icon()) : QIcon());
    const QString summary = task.summary(profile);
    item->setText(SettingsColumn, summary);
    item->setToolTip(SettingsColumn, summary);
    // Leaves the conversion to add its own display to the row, after the texts from the task are
    // set.
    m_conversion->showRow(item);
}

void DemoWindow::showTasks()
{
    for (int row = 0; row < m_tasks.size(); ++row)
        showTask(row);
}

// Derives the enabled actions, the count of waiting files and both labels from the current rows.
// It stores no state between calls, so it must be called after every change to the rows, their
// states or the selection.
void DemoWindow::updateActions()
{
    int waiting = 0;
    int running = 0;
    int done = 0;
    for (int row = 0; row < m_tasks.size(); ++row) {
        const DemoConversion::RowState state = m_conversion->rowState(m_files->topLevelItem(row));
        waiting += state == DemoConversion::Ready ? 1 : 0;
        // Queued and converting files count together: with rows Ready, Queued, Converting and
        // Done, waiting is 1, running 2 and done 1, and the hint speaks of converting 2 files.
        running += state == DemoConversion::Queued || state == DemoConversion::Converting ? 1 : 0;
        done += state == DemoConversion::Done ? 1 : 0;
    }
    bool cancellable = false;
    bool retriable = false;
    bool sizable = false;
    const QList<int> rows = selectedRows();
    for (int row : rows) {
        const DemoConversion::RowState state = m_conversion->rowState(m_files->topLevelItem(row));
        // For the selection one suitable row is enough to enable an action, even if others in it
        // do not qualify.
        cancellable = cancellable || state == DemoConversion::Queued || state == DemoConversion::Converting;
        retriable = retriable || DemoConversion::hasEnded(state);
        sizable = sizable || state != DemoConversion::Converting;
    }
    // Settings and showing a file act on the current row, which may exist without a selection;
    // removing, cancelling, retrying and the target size need selected rows.
    m_settingsAction->setEnabled(currentRow() >= 0);
    m_removeAction->setEnabled(!rows.isEmpty());
    m_clearFinishedAction->setEnabled(done > 0);
    m_cancelAction->setEnabled(cancellable);
    m_retryAction->setEnabled(retriable);
    m_targetSizeAction->setEnabled(sizable);
    m_showFileAction->setEnabled(!m_conversion->outputFile(m_files->currentItem()).isEmpty());
    m_conversion->setWaitingCount(waiting);

    // The order decides what is told: running files go before waiting ones, and the summary
    // appears only when neither is left.
    if (m_tasks.isEmpty())
        m_hint->setText(tr("Add the files you want to convert, then choose their output profile."));
    else if (running > 0)
        m_hint->setText(tr("Converting %n file(s)...", nullptr, running));
    else if (waiting > 0)
        m_hint->setText(tr("%n file(s) to convert. Double-click a file to adjust its settings.", nullptr, waiting));
    else
        m_hint->setText(m_conversion->summary());

    // Follows the same rule as profileRows(), so that the label names the rows a pick in the box
    // will change.
    const int scope = selectedRows().size();
    if (m_tasks.isEmpty())
        m_profileScope->setText(tr("new files get the default profile"));
    else if (scope > 0)
        m_profileScope->setText(tr("for the %n selected file(s)", nullptr, scope));
    else
        m_profileScope->setText(tr("for all %n file(s)", nullptr, m_tasks.size()));
}

void DemoWindow::saveUserFiles()
{
    m_fileSync->save();
}
