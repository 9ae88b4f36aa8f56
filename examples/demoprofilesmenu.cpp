/*
 * Builds the menu and carries out its actions on the profile the box shows: each asks the model
 * for the change, then moves the box to the result where there is a new one. The default profile
 * takes a round trip: the settings hold its group and profile id, refreshDefault() turns those
 * into the model's default index, and updateActions() reads that index back for the check mark,
 * the menu text and the tool tip. So refreshDefault() has to run before updateActions() whenever
 * the rows have changed.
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
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QXmlStreamReader>

namespace {

// The two ids belong together: setAsDefault() writes both and keptDefault() looks a profile up by
// the pair.
const QString DefaultGroupKey = QStringLiteral("DefaultProfile/groupID");
const QString DefaultProfileKey = QStringLiteral("DefaultProfile/profileID");
const QString ExchangeFolderKey = QStringLiteral("Profiles/exchangeFolder");

// Why a file gave no profiles, in the words of the XML reader where it is
// not well-formed: the line and column the author has to look at.
QString importFailure(const QString &path)
{
    // Reads the file a second time, only after an import gave nothing, and tells four cases apart
    // in order: unreadable, not well-formed, without any profile, and with profiles that were all
    // turned down.
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DemoProfilesMenu::tr("No profiles were imported from %1: the file cannot be read.").arg(shown);
    QXmlStreamReader reader(&file);
    int profiles = 0;
    while (!reader.atEnd()) {
        // Counts Profile elements at any depth; the total is used only once the reader has reached
        // the end without an error.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("Profile"))
            ++profiles;
    }
    if (reader.hasError()) {
        // All four values go into one arg() call, so a path that itself holds something like %2 is
        // not filled in again. The reader counts lines from 1 but columns from 0.
        return DemoProfilesMenu::tr("No profiles were imported from %1: it is not well-formed XML at line %2, "
                                    "column %3 (%4).")
            .arg(shown, QString::number(reader.lineNumber()), QString::number(reader.columnNumber()),
                 reader.errorString());
    }
    if (profiles == 0)
        return DemoProfilesMenu::tr("No profiles were imported from %1: it holds no user defined profiles.").arg(shown);
    return DemoProfilesMenu::tr("No profiles were imported from %1: none of its %n profile(s) could be read, or "
                                "there is no room for more user defined profiles.",
                                nullptr, profiles)
        .arg(shown);
}

// A profile's parent row is its group. Gives -1 when the index has no group above it, the same
// value keptDefault() uses for an id that was not stored.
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
{
    // The default chooser, which setFileChooser() can replace. It starts in the home folder until
    // rememberFolderOf() has stored another one.
    m_chooseFile = [this](QWidget *parent, const QString &title, bool saving) {
        const QString folder = m_settings->value(ExchangeFolderKey, QDir::homePath()).toString();
        const QString filter = tr("Profile files (*.xml)");
        if (saving)
            return QFileDialog::getSaveFileName(parent, title, QDir(folder).filePath(QStringLiteral("profiles.xml")),
                                                filter);
        return QFileDialog::getOpenFileName(parent, title, folder, filter);
    };
    setObjectName(QStringLiteral("menuProfiles"));
    // Ids are kept instead of the index, since an index goes stale once rows move. Without a
    // usable fallback both stay -1.
    if (const TzProfileItem *profile = fallback.isValid() ? model->profileByModelIndex(fallback) : nullptr) {
        m_fallbackGroupID = groupIDOf(model, fallback);
        m_fallbackProfileID = profile->profileID();
    }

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
    m_duplicate = addMenuAction(tr("D&uplicate"), "actionDuplicateProfile", &DemoProfilesMenu::duplicateProfile);
    m_setDefault = addMenuAction(tr("Set as &Default"), "actionSetDefaultProfile", &DemoProfilesMenu::setAsDefault);
    // A click flips the check mark before triggered() arrives. Choosing the profile that is
    // already the default would leave it unchecked, did setAsDefault() not end in updateActions(),
    // which sets the mark again.
    m_setDefault->setCheckable(true);
    addSeparator();
    // Has no text yet; updateActions() puts the default profile's name in.
    m_useDefault = addMenuAction(QString(), "actionUseDefaultProfile", &DemoProfilesMenu::useDefault);
    // The menu bar does not take ownership; the menu lives as long as the window, its parent.
    window->menuBar()->addMenu(this);

    // Refreshing on opening also catches changes that come with none of the signals below, such as
    // a new name for the default profile.
    connect(this, &QMenu::aboutToShow, this, &DemoProfilesMenu::updateActions);
    connect(m_box, &TzProfileBox::currentItemIndexChanged, this, &DemoProfilesMenu::updateActions);
    // Rows move when user profiles come and go; the default is found again
    // by its ids.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        // Slots run in the order they were connected, so the default index is renewed before
        // updateActions() reads it. Swapping the two would show the state from before the change.
        connect(m_model, signal, this, &DemoProfilesMenu::refreshDefault);
        connect(m_model, signal, this, &DemoProfilesMenu::updateActions);
    }
    connect(m_model, &QAbstractItemModel::modelReset, this, &DemoProfilesMenu::refreshDefault);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DemoProfilesMenu::updateActions);
    refreshDefault();
    updateActions();
}

DemoProfilesMenu::~DemoProfilesMenu() = default;

void DemoProfilesMenu::setFileChooser(const FileChooser &chooser)
{
    m_chooseFile = chooser;
}

void DemoProfilesMenu::exportProfiles()
{
    // Tested here as well as in updateActions(), because the method is public and can be called
    // while the action is disabled.
    const TzProfileUserGroup *user = m_model->groupUserDefined();
    if (!user || user->itemCount() == 0)
        return;
    const QString title = tr("Export Profiles");
    const QString path = m_chooseFile(m_window, title, true);
    if (path.isEmpty())
        return;
    // Stored before the export is tried, so the next dialog opens in this folder even when writing
    // fails.
    rememberFolderOf(path);
    if (!m_model->exportUserProfiles(path))
        warn(title, tr("The profiles could not be written to %1.").arg(QDir::toNativeSeparators(path)));
}

void DemoProfilesMenu::importProfiles()
{
    const QString title = tr("Import Profiles");
    const QString path = m_chooseFile(m_window, title, false);
    if (path.isEmpty())
        return;
    rememberFolderOf(path);
    // The model returns the indexes of the new profiles. An empty list is the only sign of
    // failure, and importFailure() then finds out the reason.
    const QModelIndexList added = m_model->importUserProfiles(path);
    if (added.isEmpty()) {
        warn(title, importFailure(path));
        return;
    }
    // With three profiles added, the first of them is selected. This has to come before tell(), as
    // currentName() reads the name from the box.
    m_box->setCurrentItemIndex(added.first());
    updateActions();
    tell(tr("%n profile(s) imported; \"%1\" is selected.", nullptr, added.size()).arg(currentName()));
}

void DemoProfilesMenu::renameProfile()
{
    // Only the user's own profiles can be renamed; for others this returns without a word, and
    // updateActions() keeps the action disabled.
    const QModelIndex current = m_box->currentItemIndex();
    TzProfileItem *profile = current.isValid() ? m_model->profileByModelIndex(current) : nullptr;
    if (!profile || !m_model->isUserProfile(profile))
        return;
    const QString title = tr("Rename Profile");
    QString name = profile->name();
    // Each round opens a new prompt filled with the last text typed. The loop ends when the model
    // takes the name or when the user cancels the prompt or the warning.
    for (;;) {
        UxInputDialog prompt(m_window);
        prompt.setWindowTitle(title);
        prompt.setLabelText(tr("New name of the profile:"));
        prompt.setTextValue(name);
        prompt.setMaxInputLength(255);
        if (prompt.exec() != QDialog::Accepted)
            return;
        name = prompt.textValue();
        // The model decides whether a name fits. A refusal is explained as an empty name or, for
        // any other text, as one already in use.
        if (m_model->renameUserProfile(current, name))
            return;
        // Asked again with what was typed, until a name fits or the user gives up.
        const QString why = name.isEmpty() ? tr("A profile needs a name.")
                                           : tr("Another profile is already called \"%1\".").arg(name);
        if (UxMessageBox::warning(m_window, title, why, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
                                  QMessageBox::Cancel)
            != QMessageBox::Ok)
            return;
    }
}

void DemoProfilesMenu::duplicateProfile()
{
    const QModelIndex current = m_box->currentItemIndex();
    if (!current.isValid())
        return;
    // The source need not be one of the user's profiles: updateActions() offers this for any
    // current profile while the user defined group exists.
    const QModelIndex copy = m_model->duplicateUserProfile(current);
    if (!copy.isValid()) {
        warn(tr("Duplicate Profile"),
             tr("The profile could not be duplicated: there is no room for another user defined profile."));
        return;
    }
    m_box->setCurrentItemIndex(copy);
    updateActions();
    tell(tr("Duplicated as \"%1\", which is selected.").arg(currentName()));
}

void DemoProfilesMenu::setAsDefault()
{
    const QModelIndex current = m_box->currentItemIndex();
    const TzProfileItem *profile = current.isValid() ? m_model->profileByModelIndex(current) : nullptr;
    if (!profile)
        return;
    m_settings->setValue(DefaultGroupKey, groupIDOf(m_model, current));
    m_settings->setValue(DefaultProfileKey, profile->profileID());
    // Written out at once instead of at some later time, so the choice does not depend on how the
    // program ends.
    m_settings->sync();
    // Has to precede updateActions(), which compares the current profile with the model's default
    // index.
    m_model->setDefaultIndex(current);
    updateActions();
    tell(tr("\"%1\" is now the default profile: new files and the next start use it.").arg(profile->name()));
}

void DemoProfilesMenu::useDefault()
{
    const QModelIndex kept = m_model->defaultIndex();
    // When the default index leads to no profile, the box keeps its selection.
    if (m_model->profileByModelIndex(kept))
        m_box->on_view_currentItemIndexChanged(kept);
}

void DemoProfilesMenu::updateActions()
{
    // Works everything out afresh from the box and the model and keeps no state, so it can be
    // called at any time and as often as needed.
    const QModelIndex current = m_box->currentItemIndex();
    TzProfileItem *profile = current.isValid() ? m_model->profileByModelIndex(current) : nullptr;
    const TzProfileUserGroup *user = m_model->groupUserDefined();
    m_export->setEnabled(user && user->itemCount() > 0);
    m_import->setEnabled(user);
    m_rename->setEnabled(profile && m_model->isUserProfile(profile));
    m_duplicate->setEnabled(profile && user);
    m_setDefault->setEnabled(profile);
    const QModelIndex kept = m_model->defaultIndex();
    const TzProfileItem *defaultProfile = kept.isValid() ? m_model->profileByModelIndex(kept) : nullptr;
    // Compares the profile objects, not the indexes, so the row through which the box reached the
    // profile does not matter.
    m_setDefault->setChecked(profile && profile == defaultProfile);
    // The default is named where the user looks for it: here and on the box.
    const QString defaultName = defaultProfile ? defaultProfile->name() : QString();
    // A single & in a menu text marks a shortcut key, so a profile called "R&B" is passed as
    // "R&&B" to be shown as typed. The replacement works on a copy, as the tool tip needs the
    // plain name.
    m_useDefault->setText(tr("Use De&fault: %1").arg(QString(defaultName).replace(QLatin1Char('&'), QLatin1String("&&"))));
    m_useDefault->setEnabled(defaultProfile);
    m_useDefault->setVisible(defaultProfile);
    m_box->setToolTip(defaultProfile ? tr("Default profile: %1").arg(defaultName) : QString());
}

void DemoProfilesMenu::refreshDefault()
{
    m_model->setDefaultIndex(keptDefault());
}

void DemoProfilesMenu::rememberFolderOf(const QString &path)
{
    // Keeps the folder without the file name: /data/sets/profiles.xml is stored as /data/sets.
    m_settings->setValue(ExchangeFolderKey, QFileInfo(path).absolutePath());
}

QString DemoProfilesMenu::currentName() const
{
    const TzProfileItem *profile = m_model->profileByModelIndex(m_box->currentItemIndex());
    return profile ? profile->name() : QString();
}

void DemoProfilesMenu::tell(const QString &text)
{
    // The message goes away after 10000 ms, that is ten seconds.
    m_window->statusBar()->showMessage(text, 10000);
}

QModelIndex DemoProfilesMenu::keptDefault() const
{
    // A setting that is absent reads as -1. When the lookup fails, the stored ids are left alone,
    // so a kept profile that turns up again becomes the default at the next refreshDefault().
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
