/*
 * Offers file exchange and editing of the user's profiles in a menu and keeps the model's default
 * profile up to date. Actions work on the profile chosen in the box, change the model and then,
 * where a new profile appears, move the box to it. Signals from the box and the model lead back
 * here to enable the right actions and to look the default up again. That default is remembered as
 * a pair of ids in the settings, with a second pair from the constructor to fall back on.
 */
#include "demoprofilesmenu.h"

#include <TzProfileBox>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>
#include <UxInputDialog>
#include <UxMessageBox>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QSettings>

namespace {

// The two values are one key: a profile is looked up by both ids together, so they are written and
// read as a pair.
const QString DefaultGroupKey = QStringLiteral("DefaultProfile/groupID");
const QString DefaultProfileKey = QStringLiteral("DefaultProfile/profileID");

QString chooseFileInDialog(QWidget *parent, const QString &title, bool saving)
{
    const QString filter = DemoProfilesMenu::tr("Profile files (*.xml)");
    if (saving)
        return QFileDialog::getSaveFileName(parent, title, QDir::home().filePath(QStringLiteral("profiles.xml")),
                                            filter);
    return QFileDialog::getOpenFileName(parent, title, QDir::homePath(), filter);
}

// The group is the parent row of the profile. -1 stands for no group, the same value that
// keptDefault reads when nothing is stored.
int groupIDOf(const TzProfileModel *model, const QModelIndex &index)
{
    const TzProfileGroup *group = model->groupByModelIndex(index.parent());
    return group ? group->groupID() : -1;
}

} // namespace

DemoProfilesMenu::DemoProfilesMenu(TzProfileModel *model, TzProfileBox *box, QSettings *settings,
                                   const QModelIndex &fallback, QMainWindow *window)
    : QMenu(tr("&Profiles"), window)
    , m_model(model)
    , m_box(box)
    , m_settings(settings)
    , m_window(window)
    , m_chooseFile(chooseFileInDialog)
{
    setObjectName(QStringLiteral("menuProfiles"));
    // Kept as ids instead of the index, which would go stale once rows are inserted or removed.
    // Without a usable fallback both ids stay -1.
    if (const TzProfileItem *profile = fallback.isValid() ? model->profileByModelIndex(fallback) : nullptr) {
        m_fallbackGroupID = groupIDOf(model, fallback);
        m_fallbackProfileID = profile->profileID();
    }

    // The object name gives each action a fixed handle that does not change with the translated
    // text.
    const auto addMenuAction = [this](const QString &text, const char *name, void (DemoProfilesMenu::*slot)()) {
        QAction *action = addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_export = addMenuAction(tr("&Export..."), "actionExportProfiles", &DemoProfilesMenu::exportProfiles);
    m_import = addMenuAction(tr("&Import..."), "actionImportProfiles", &DemoProfilesMenu::importProfiles);
    addSeparator();
    m_rename = addMenuAction(tr("&Rename..."), "actionRenameProfile", &DemoProfilesMenu::renameProfile);
    m_duplicate = addMenuAction(tr("&Duplicate"), "actionDuplicateProfile", &DemoProfilesMenu::duplicateProfile);
    m_setDefault = addMenuAction(tr("Set as &Default"), "actionSetDefaultProfile", &DemoProfilesMenu::setAsDefault);
    window->menuBar()->addMenu(this);

    // Worked out once more right before the menu opens, which also covers changes that none of the
    // signals below report.
    connect(this, &QMenu::aboutToShow, this, &DemoProfilesMenu::updateActions);
    connect(m_box, &TzProfileBox::currentItemIndexChanged, this, &DemoProfilesMenu::updateActions);
    // Rows move when user profiles come and go; the default is found again
    // by its ids.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(m_model, signal, this, &DemoProfilesMenu::refreshDefault);
        connect(m_model, signal, this, &DemoProfilesMenu::updateActions);
    }
    connect(m_model, &QAbstractItemModel::modelReset, this, &DemoProfilesMenu::refreshDefault);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DemoProfilesMenu::updateActions);
    // No signal has arrived yet, so the first default and the first state of the actions are set
    // by hand.
    refreshDefault();
    updateActions();
}

DemoProfilesMenu::~DemoProfilesMenu() = default;

// Replaces the file dialog for both export and import, for instance to run them without a user.
// The function must not be empty, since calling an empty std::function throws
// std::bad_function_call.
void DemoProfilesMenu::setFileChooser(const FileChooser &chooser)
{
    m_chooseFile = chooser;
}

void DemoProfilesMenu::exportProfiles()
{
    // Checked here although the action is disabled in this case, because the method is public and
    // can be called without the menu.
    const TzProfileUserGroup *user = m_model->groupUserDefined();
    if (!user || user->itemCount() == 0)
        return;
    const QString title = tr("Export Profiles");
    const QString path = m_chooseFile(m_window, title, true);
    if (path.isEmpty())
        return;
    if (!m_model->exportUserProfiles(path))
        warn(title, tr("The profiles could not be written to %1.").arg(QDir::toNativeSeparators(path)));
}

void DemoProfilesMenu::importProfiles()
{
    const QString title = tr("Import Profiles");
    const QString path = m_chooseFile(m_window, title, false);
    if (path.isEmpty())
        return;
    const QModelIndexList added = m_model->importUserProfiles(path);
    // An empty list is the one sign of failure, so the message names both possible reasons.
    if (added.isEmpty()) {
        warn(title, tr("No profiles were imported from %1: it holds no user defined profiles that can be read, or "
                       "there is no room for them.")
                        .arg(QDir::toNativeSeparators(path)));
        return;
    }
    // With several profiles imported, the first of them becomes the current one.
    m_box->setCurrentItemIndex(added.first());
    updateActions();
}

void DemoProfilesMenu::renameProfile()
{
    const QModelIndex current = m_box->currentItemIndex();
    TzProfileItem *profile = current.isValid() ? m_model->profileByModelIndex(current) : nullptr;
    // Built-in profiles cannot be renamed; the test comes before the prompt so that nobody types a
    // name in vain.
    if (!profile || !m_model->isUserProfile(profile))
        return;
    const QString title = tr("Rename Profile");
    UxInputDialog prompt(m_window);
    prompt.setWindowTitle(title);
    prompt.setLabelText(tr("New name of the profile:"));
    prompt.setTextValue(profile->name());
    prompt.setMaxInputLength(255);
    if (prompt.exec() != QDialog::Accepted)
        return;
    const QString name = prompt.textValue();
    // The model answers just yes or no, so the message is chosen from the name: an empty one asks
    // for a name, and any other refusal is put down to a name already in use.
    if (m_model->renameUserProfile(current, name))
        return;
    if (name.isEmpty())
        warn(title, tr("A profile needs a name."));
    else
        warn(title, tr("Another profile is already called \"%1\".").arg(name));
}

void DemoProfilesMenu::duplicateProfile()
{
    const QModelIndex current = m_box->currentItemIndex();
    if (!current.isValid())
        return;
    // The source may be a built-in profile as well, since updateActions asks for a current profile
    // and a user group, not for a profile of the user's own.
    const QModelIndex copy = m_model->duplicateUserProfile(current);
    if (!copy.isValid()) {
        warn(tr("Duplicate Profile"),
             tr("The profile could not be duplicated: there is no room for another user defined profile."));
        return;
    }
    m_box->setCurrentItemIndex(copy);
    updateActions();
}

void DemoProfilesMenu::setAsDefault()
{
    const QModelIndex current = m_box->currentItemIndex();
    const TzProfileItem *profile = current.isValid() ? m_model->profileByModelIndex(current) : nullptr;
    if (!profile)
        return;
    // Stored before the model is told, because refreshDefault reads the settings: with the old ids
    // still there, the next change of rows would bring the old default back.
    m_settings->setValue(DefaultGroupKey, groupIDOf(m_model, current));
    m_settings->setValue(DefaultProfileKey, profile->profileID());
    // Writes the choice out now instead of leaving it to QSettings to do later.
    m_settings->sync();
    m_model->setDefaultIndex(current);
}

// Derives every state afresh from the box and the model, so it can be called at any time and in
// any order. With a built-in profile chosen and an empty user group, Import, Duplicate and Set as
// Default are on, while Export and Rename are off.
void DemoProfilesMenu::updateActions()
{
    const QModelIndex current = m_box->currentItemIndex();
    TzProfileItem *profile = current.isValid() ? m_model->profileByModelIndex(current) : nullptr;
    const TzProfileUserGroup *user = m_model->groupUserDefined();
    m_export->setEnabled(user && user->itemCount() > 0);
    m_import->setEnabled(user);
    m_rename->setEnabled(profile && m_model->isUserProfile(profile));
    m_duplicate->setEnabled(profile && user);
    m_setDefault->setEnabled(profile);
}

void DemoProfilesMenu::refreshDefault()
{
    m_model->setDefaultIndex(keptDefault());
}

// Looks for the stored ids first, then for the fallback. The settings are left alone when the
// stored profile is missing: if ids 3 and 7 vanish from the model, the fallback stands in, and
// once 3 and 7 return they are the default again.
QModelIndex DemoProfilesMenu::keptDefault() const
{
    const QModelIndex kept = m_model->indexByGroupIDAndProfileID(m_settings->value(DefaultGroupKey, -1).toInt(),
                                                                 m_settings->value(DefaultProfileKey, -1).toInt());
    if (kept.isValid())
        return kept;
    return m_model->indexByGroupIDAndProfileID(m_fallbackGroupID, m_fallbackProfileID);
}

void DemoProfilesMenu::warn(const QString &title, const QString &text)
{
    UxMessageBox::warning(m_window, title, text, QMessageBox::Ok);
}
