#include "demowindow.h"

#include "democonversion.h"
#include "demofilesync.h"
#include "demouserfiles.h"

#include <TzFileInputFilter>
#include <TzProfileBox>
#include <TzProfileItem>
#include <TzProfileModel>
#include <TzProfileSettingDlg>
#include <UxMessageBox>
#include <UxProductInfo>
#include <UxResourceMgr>

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum Column { FileColumn, ProfileColumn, SettingsColumn };

int zoomed(int size)
{
    return static_cast<int>(size * UxResourceMgr::getZoomDPI());
}

bool show3DSettings()
{
    return UxProductInfo::instance()->extendParam(QStringLiteral("enableShow3DSettings"), QString()).toInt() == 1;
}

} // namespace

DemoWindow::DemoWindow(TzProfileModel *model, const TzFileInputFilter *filter, const DemoUserFiles *userFiles,
                       QWidget *parent)
    : QMainWindow(parent)
    , m_model(model)
    , m_filter(filter)
    , m_userFiles(userFiles)
{
    setObjectName(QStringLiteral("DemoWindow"));
    setWindowTitle(tr("TzProfile Demo Converter"));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);

    auto *profileRow = new QHBoxLayout;
    auto *profileLabel = new QLabel(tr("Output profile:"), central);
    m_profileBox = new TzProfileBox(central);
    m_profileBox->setObjectName(QStringLiteral("profileBox"));
    m_profileBox->setMinimumWidth(zoomed(320));
    profileLabel->setBuddy(m_profileBox);
    profileRow->addWidget(profileLabel);
    profileRow->addWidget(m_profileBox, 1);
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
    layout->addWidget(m_files, 1);

    auto *buttonRow = new QHBoxLayout;
    m_addFiles = new QPushButton(tr("Add files..."), central);
    m_addFiles->setObjectName(QStringLiteral("btnAddFiles"));
    m_settings = new QPushButton(tr("Settings..."), central);
    m_settings->setObjectName(QStringLiteral("btnSettings"));
    buttonRow->addWidget(m_addFiles);
    buttonRow->addWidget(m_settings);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);
    m_conversion = new DemoConversion(m_model, m_files, m_userFiles->folder(), central);
    layout->addWidget(m_conversion);
    setCentralWidget(central);

    m_hint = new QLabel(this);
    statusBar()->addWidget(m_hint, 1);

    m_saveTimer = new QTimer(this);
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(0);
    m_fileSync = new DemoFileSync(m_model, m_userFiles, this);

    m_profileBox->setProfileModel(m_model, m_model->defaultIndex());

    connect(m_addFiles, &QPushButton::clicked, this, &DemoWindow::chooseFiles);
    connect(m_settings, &QPushButton::clicked, this, &DemoWindow::editSettings);
    connect(m_files, &QTreeWidget::itemSelectionChanged, this, &DemoWindow::onFileSelectionChanged);
    connect(m_files, &QTreeWidget::itemDoubleClicked, this, &DemoWindow::editSettings);
    connect(m_profileBox, &TzProfileBox::currentItemIndexChanged, this, &DemoWindow::onProfileChosen);
    connect(m_saveTimer, &QTimer::timeout, this, &DemoWindow::saveUserFiles);
    connect(m_conversion, &DemoConversion::startRequested, this, &DemoWindow::convert);
    connect(m_conversion, &DemoConversion::inputProbed, this, &DemoWindow::onInputProbed);
    // A save-as in the settings dialog inserts a row into the user group, a
    // delete removes one, a recorded pick resets the model.
    connect(m_model, &QAbstractItemModel::rowsInserted, m_saveTimer, qOverload<>(&QTimer::start));
    connect(m_model, &QAbstractItemModel::rowsRemoved, m_saveTimer, qOverload<>(&QTimer::start));
    connect(m_model, &QAbstractItemModel::modelReset, m_saveTimer, qOverload<>(&QTimer::start));
    connect(m_model, &TzProfileModel::userprofileDelete, this, &DemoWindow::onUserProfileDeleted);
    // A renamed profile changes only data: its name in the list, and the file.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &DemoWindow::showTasks);
    connect(m_model, &QAbstractItemModel::dataChanged, m_saveTimer, qOverload<>(&QTimer::start));

    resize(zoomed(780), zoomed(440));
    updateButtons();
}

DemoWindow::~DemoWindow() = default;

TzProfileBox *DemoWindow::profileBox() const
{
    return m_profileBox;
}

int DemoWindow::addFiles(const QStringList &paths)
{
    QStringList refused;
    int added = 0;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!m_filter->isInputFileExtSupported(info.suffix())) {
            refused << tr("%1: its type cannot be converted").arg(info.fileName());
            continue;
        }
        DemoTask task;
        task.filePath = path;
        task.useProfile(m_model, m_profileBox->currentItemIndex());
        m_tasks.append(task);
        auto *item = new QTreeWidgetItem;
        m_files->addTopLevelItem(item);
        m_probing.insert(path, item);
        m_conversion->probeInput(path);
        showTask(m_tasks.size() - 1);
        ++added;
    }
    if (added > 0 && currentRow() < 0)
        setCurrentRow(m_tasks.size() - added);
    updateButtons();
    if (!refused.isEmpty()) {
        UxMessageBox::warning(this, tr("Add Files"),
                              tr("These files were not added:\n\n%1")
                                  .arg(refused.join(QLatin1Char('\n'))),
                              QMessageBox::Ok);
    }
    return added;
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

bool DemoWindow::initSettingsDialog(int row, TzProfileSettingDlg *dialog)
{
    if (row < 0 || row >= m_tasks.size())
        return false;
    m_dialogTask = m_tasks.at(row);
    m_previews.applyTo(dialog);
    dialog->setZoomSettingEnabled(true);
    dialog->setCheckProfileUsableCallBack(&TzEngineCapabilities::checkProfileUsable, m_conversion->capabilities());
    return dialog->init(m_model, m_dialogTask.profileIndex(m_model), &m_dialogTask.input, &m_dialogTask.output);
}

bool DemoWindow::applySettings(int row, TzProfileSettingDlg *dialog)
{
    if (row < 0 || row >= m_tasks.size())
        return false;
    TzProfileItem settings;
    if (!dialog->getUserSettings(&settings))
        return false;
    if (!m_tasks[row].useSettings(m_model, dialog->selectedItemIndex(), settings, dialog->getzoomSetting(),
                                  show3DSettings()))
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
    return m_conversion->start(m_tasks);
}

void DemoWindow::chooseFiles()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, tr("Add Files"), QStandardPaths::writableLocation(QStandardPaths::MoviesLocation),
        m_filter->openFileInputfilterString());
    addFiles(paths);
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
        const QSignalBlocker blocker(m_profileBox);
        m_profileBox->setCurrentItemIndex(m_model->defaultIndex());
    }
    m_saveTimer->start();
}

void DemoWindow::onProfileChosen(const QModelIndex &index)
{
    const QList<QTreeWidgetItem *> selected = m_files->selectedItems();
    for (QTreeWidgetItem *item : selected) {
        const int row = m_files->indexOfTopLevelItem(item);
        m_tasks[row].useProfile(m_model, index);
        showTask(row);
    }
}

void DemoWindow::onFileSelectionChanged()
{
    const int row = currentRow();
    if (row >= 0 && m_files->selectedItems().size() == 1) {
        const QModelIndex index = m_tasks.at(row).profileIndex(m_model);
        if (index.isValid()) {
            const QSignalBlocker blocker(m_profileBox);
            m_profileBox->setCurrentItemIndex(index);
            m_profileBox->update();
        }
    }
    updateButtons();
}

void DemoWindow::onInputProbed(const QString &path, const QString &why)
{
    QTreeWidgetItem *item = m_probing.take(path);
    const int row = m_files->indexOfTopLevelItem(item);
    if (row < 0)
        return;
    if (why.isEmpty()) {
        showTask(row);
    } else {
        m_tasks.remove(row);
        delete m_files->takeTopLevelItem(row);
        m_probeRefusals << why;
        updateButtons();
    }
    if (m_conversion->isProbing() || m_probeRefusals.isEmpty())
        return;
    const QStringList refused = m_probeRefusals;
    m_probeRefusals.clear();
    UxMessageBox::warning(this, tr("Add Files"), tr("These files were not added:\n\n%1").arg(refused.join(QLatin1Char('\n'))),
                          QMessageBox::Ok);
}

void DemoWindow::onUserProfileDeleted(const QModelIndex &index)
{
    const TzProfileItem *deleted = m_model->profileByModelIndex(index);
    if (!deleted)
        return;
    const int id = deleted->profileID();
    for (int row = 0; row < m_tasks.size(); ++row) {
        if (m_tasks.at(row).profileID != id)
            continue;
        if (!m_tasks[row].useProfile(m_model, m_model->defaultIndex())) {
            m_tasks[row].groupID = -1;
            m_tasks[row].profileID = -1;
        }
        showTask(row);
    }
}

void DemoWindow::showTask(int row)
{
    QTreeWidgetItem *item = m_files->topLevelItem(row);
    if (!item)
        return;
    const DemoTask &task = m_tasks.at(row);
    const TzProfileItem *profile = m_model->profileByID(task.profileID);
    item->setText(FileColumn, QFileInfo(task.filePath).fileName());
    item->setToolTip(FileColumn, task.filePath);
    item->setText(ProfileColumn, profile ? profile->name() : tr("(no profile)"));
    item->setIcon(ProfileColumn, profile ? QIcon(profile->icon()) : QIcon());
    const QString summary = task.summary(profile);
    item->setText(SettingsColumn, summary);
    item->setToolTip(SettingsColumn, summary);
    m_conversion->describe(item, task, profile);
}

void DemoWindow::showTasks()
{
    for (int row = 0; row < m_tasks.size(); ++row)
        showTask(row);
}

void DemoWindow::updateButtons()
{
    m_settings->setEnabled(currentRow() >= 0);
    m_hint->setText(m_tasks.isEmpty()
                        ? tr("Add the files you want to convert, then choose their output profile.")
                        : tr("%n file(s) to convert. Double-click a file to adjust its settings.", nullptr,
                             m_tasks.size()));
}

void DemoWindow::saveUserFiles()
{
    m_fileSync->save();
}
