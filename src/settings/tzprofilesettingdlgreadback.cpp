// Reading the widgets back into a profile, and the two actions that change the
// model at once: Save As and Delete.
#include "tzprofilesettingdlg.h"
#include "tzprofilesettingdlg_p.h"
#include "ui_tzprofilesettingdlg.h"

#include "ciinput.h"
#include "cooutput.h"
#include "tzprofilebox.h"
#include "tzprofilegroup.h"
#include "tzprofileindexid_p.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"
#include "uxinputdialog.h"
#include "uxmessagebox.h"
#include "uxproductinfo.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTimer>

// Gathers the widget values into locals, checks them, and copies them into a profile item only
// once all have passed, so a refused read leaves that item as it was. The callers hand it a copy
// of the selected profile, which supplies the fields no widget covers and keeps the model's own
// item untouched. The same read serves the host's query, the comparison with the running settings
// and Save As. Deleting takes two steps: the selection moves to a neighbour first, and a timer
// then removes the item through m_itemToRemove. Since a removal shifts rows, the indexes the
// dialog holds are rebuilt afterwards.
bool TzProfileSettingDlg::retriveSettingValue(TzProfileItem *item, bool showMessage)
{
    if (!item)
        return false;

    // An audioFormat of 0 means the profile carries video. For any other value the video widgets
    // are neither read nor checked, and the item's video fields keep what they held.
    const bool video = item->audioFormat == 0;
    int width = 0;
    int height = 0;
    int ratioWidth = 0;
    int ratioHeight = 0;
    QString videoCodec;
    int frameRate = 0;
    int videoBitRate = 0;
    int outputType = 0;
    int depth = 0;
    bool switchLR = false;
    if (video) {
        if (!readResolution(width, height)) {
            if (showMessage)
                showInformation(tr("Please input valid resolution. Both width and height must be multiples of 2, "
                                   "and range from 64*64 to 4096*2160."));
            return false;
        }
        if (!readAspectRatio(ratioWidth, ratioHeight)) {
            if (showMessage)
                showInformation(tr("Please input valid output aspect ratio. Valid input like \"16:9\", \"1.77:1\" "
                                   "or \"1.77\"."));
            return false;
        }
        videoCodec = m_ui->cmbVideoCodecs->currentData().toString();
        frameRate = m_ui->cmbFrameRates->currentData().toInt();
        videoBitRate = m_ui->cmbVideoBitrates->currentData().toInt();
        outputType = get3DOutputType(depth, switchLR, false);
    }

    const QString audioCodec = m_ui->cmbAudioCodecs->currentData().toString();
    const int sampleRate = m_ui->cmbSampleRates->currentData().toInt();
    const int channels = m_ui->cmbChannels->currentData().toInt();
    const int audioBitRate = m_ui->cmbAudioBitrates->currentData().toInt();
    QString message;
    if (!isAudioParameterValid(audioCodec, sampleRate, channels, audioBitRate, message)) {
        showInformation(message);
        return false;
    }

    if (video) {
        item->videoCodecName = videoCodec;
        item->width = width;
        item->height = height;
        item->frameRate = frameRate;
        item->videoBitRate = videoBitRate;
        item->displayRatioWidth = ratioWidth;
        item->displayRatioHeight = ratioHeight;
        item->output3D = outputType;
        item->depth3D = depth;
        item->switchLR3D = switchLR;
    }
    item->audioCodecName = audioCodec;
    item->sampleRate = sampleRate;
    item->channel = channels;
    item->audioBitRate = audioBitRate;
    return true;
}

void TzProfileSettingDlg::showInformation(const QString &text)
{
    UxMessageBox::information(this, windowTitle(), text, QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Cancel);
}

// Fills item with the selected profile as the widgets now show it. The stored profile is copied in
// before the widgets are read, so item has already been overwritten when a refused read makes this
// return false.
bool TzProfileSettingDlg::getUserSettings(TzProfileItem *item)
{
    if (!item)
        return false;
    TzProfileItem *current = profileAt(m_ui->cmbProfile->currentItemIndex());
    if (!current)
        return false;
    item->copy(current);
    return retriveSettingValue(item, false);
}

int TzProfileSettingDlg::getzoomSetting() const
{
    // With nothing selected, or data that is no number, this gives 0.
    return m_ui->cmbZoomMode->currentData().toInt();
}

// Compares the dialog with what the engine was given in m_input and m_output, not with the stored
// profile. The checks run from cheap to detailed, and the 3D settings come last because their
// outcome decides the result.
bool TzProfileSettingDlg::isModified()
{
    const QModelIndex current = m_ui->cmbProfile->currentItemIndex();
    TzProfileItem *item = profileAt(current);
    if (!item)
        return false;
    // A free copy takes the widget values, so asking whether something changed never alters the
    // model.
    TzProfileItem chosen(item, nullptr);
    retriveSettingValue(&chosen, false);

    if (!m_input || !m_output)
        return false;
    // Picking another profile counts as a change even if its values are all equal. This relies on
    // m_initIndex being kept up to date by followModelChanges when rows move.
    if (current != m_initIndex)
        return true;
    // The zoom mode lives outside the profile item, so it needs its own comparison, and it counts
    // only while the user can change it.
    if (m_zoomSettingEnabled && m_ui->cmbZoomMode->isEnabled() && getzoomSetting() != m_input->inZoomMode)
        return true;

    const COOutput &out = *m_output;
    // The codec names are passed with sizeof, so these fields must stay arrays; with a pointer the
    // size would be that of the pointer.
    if (TzProfileSettings::engineAscii(out.outVideoCodec, sizeof out.outVideoCodec) != chosen.videoCodecName
        || out.outWidth != chosen.width || out.outHeight != chosen.height || out.outFrameRate != chosen.frameRate
        || out.outVideoBitRate != chosen.videoBitRate || out.outRatioWidth != chosen.displayRatioWidth
        || out.outRatioHeight != chosen.displayRatioHeight
        || TzProfileSettings::engineAscii(out.outAudioCodec, sizeof out.outAudioCodec) != chosen.audioCodecName
        || out.outSampleRate != chosen.sampleRate || out.outAudioBitRate != chosen.audioBitRate
        || out.outChannels != chosen.channel) {
        return true;
    }

    // When the input carries 3D settings they are the reference. With the 3D settings hidden the
    // user cannot have changed them, so they are left out of the comparison.
    if (m_input->GetInputControl() & TzProfileSettings::InputHas3DSettings) {
        if (!TzProfileSettings::show3DSettings())
            return false;
        // The flag is compared as a number: a stored 1 matches a checked switch and 0 an unchecked
        // one, while any other value reads as a change.
        if (m_input->in3DOutput != chosen.output3D || m_input->in3DSwitchLR != (chosen.switchLR3D ? 1 : 0))
            return true;
        // A disabled depth slider means the depth has no say, so a differing value there is not a
        // change.
        if (!m_ui->slider3DDepth->isEnabled())
            return false;
        return m_input->in3DDepth != chosen.depth3D;
    }
    // Without 3D settings in the input there is nothing to compare with, so any output type other
    // than 0 is itself the change.
    return chosen.output3D != 0;
}

// Stores the current widget values as a new user profile based on the selected one, then selects
// it and puts it among the recent ones. The name is settled first, then the values are checked,
// and the model is touched last, so cancelling or a refused value changes nothing.
void TzProfileSettingDlg::onBtnProfileSaveAsClicked()
{
    TzProfileItem *source = profileAt(m_ui->cmbProfile->currentItemIndex());
    TzProfileUserGroup *userGroup = m_profileModel ? m_profileModel->groupUserDefined() : nullptr;
    // Without a user-defined group a new profile could never be shown or removed.
    if (!source || !userGroup)
        return;

    QString name;
    // Asks again until the name is unused or the user gives up. The prompt starts from the
    // source's name each time, so accepting it unchanged while that profile is in the group of all
    // profiles leads to the warning and another round.
    for (;;) {
        UxInputDialog prompt(this);
        prompt.setWindowTitle(tr("Save As..."));
        prompt.setLabelText(tr("Please input the new profile's name:"));
        prompt.setTextValue(source->name());
        prompt.setMaxInputLength(255);
        if (prompt.exec() != QDialog::Accepted)
            return;
        name = prompt.textValue();

        TzProfileAllGroup *all = m_profileModel->groupAll();
        if (!all || !all->findProfileByName(name))
            break;
        const QMessageBox::StandardButton answer = UxMessageBox::warning(
            this, tr("Save As..."), tr("The name you specified already exists, please input another one."),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
    }

    // The settings are read into a free copy first, so a refused read leaves
    // nothing behind in the model.
    TzProfileItem candidate(source, nullptr);
    if (!retriveSettingValue(&candidate, true))
        return;

    auto *item = new TzProfileItem(&candidate, m_profileModel);
    item->setProfileID(userGroup->nextProfileID());
    item->setNativeName(name);
    // The catalogue's description tells of the catalogue's values, which the
    // user has just changed.
    item->setNativeDescription(tr("Based on \"%1\"").arg(source->name()));
    item->setModel(m_profileModel);
    const QModelIndex index = m_profileModel->addUserProfile(item);
    // Every id the model can show is taken: nothing was added.
    if (m_profileModel->cachedItemIndex(item) < 0) {
        // An item missing from the model's cache was not taken over, so it is still this method's
        // to delete.
        delete item;
        UxMessageBox::warning(this, tr("Save As..."), tr("There is no room for another user defined profile."),
                              QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // The zoom mode is no field of the item, so it is stored beside it under the profile id.
    // removeUserProfile drops it again by the same id.
    m_profileModel->addprofileextdata(item->profileID(), getzoomSetting());
    if (!index.isValid())
        return;
    m_ui->cmbProfile->setCurrentItemIndex(index);
    m_profileModel->addRecentUsedProfile(index);
}

void TzProfileSettingDlg::onBtnProfileDeleteClicked()
{
    TzProfileItem *item = profileAt(m_ui->cmbProfile->currentItemIndex());
    TzProfileUserGroup *userGroup = m_profileModel ? m_profileModel->groupUserDefined() : nullptr;
    // An index of -1 means the selected profile is not in the user group, so catalogue profiles
    // cannot be deleted here.
    if (!item || !userGroup || userGroup->itemIndex(item) == -1)
        return;

    const QMessageBox::StandardButton answer = UxMessageBox::warning(
        this, tr("Delete"), tr("Delete user defined profile \"%1\", are you sure?").arg(item->name()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Cancel);
    if (answer != QMessageBox::Yes)
        return;

    // Only one removal waits at a time; an earlier one is carried out now
    // rather than forgotten.
    if (m_itemToRemove && m_itemToRemove != item)
        removeUserProfile();
    m_itemToRemove = item;

    // Count and row are read after the earlier removal above, which may have shifted both.
    const int count = userGroup->itemCount();
    const int row = userGroup->itemIndex(item);
    const QModelIndex groupIndex = m_profileModel->groupModelIndex(userGroup);
    QModelIndex next;
    if (count >= 2) {
        // The row below takes over, or the one above when the last is deleted: of 3 profiles,
        // deleting row 1 selects row 2, and deleting row 2 selects row 1.
        next = m_profileModel->index(row < count - 1 ? row + 1 : row - 1, 0, groupIndex);
    } else {
        const QModelIndex defaultIndex = m_profileModel->defaultIndex();
        TzProfileItem *defaultItem = profileAt(defaultIndex);
        // Here the item is the group's last profile, so a default that is a user profile would be
        // the very one about to go. The product's configured group and profile are tried instead.
        if (defaultItem && !m_profileModel->isUserProfile(defaultItem)) {
            next = defaultIndex;
        } else {
            UxProductInfo *product = UxProductInfo::instance();
            const int groupID = product->extendParam(QStringLiteral("profile_group_id"), QString()).toInt();
            const int profileID = product->extendParam(QStringLiteral("profile_item_id"), QString()).toInt();
            TzProfileGroup *group = m_profileModel->groupByID(groupID);
            TzProfileItem *fallback = m_profileModel->profileByID(profileID);
            // If either id names nothing, or the profile is the one being deleted, next stays
            // invalid.
            if (group && fallback && fallback != item)
                next = m_profileModel->index(group->itemIndex(fallback), 0, m_profileModel->groupModelIndex(group));
        }
    }

    m_profileModel->setDefaultIndex(next);
    m_ui->cmbProfile->setCurrentItemIndex(next);
    // The removal waits for the event loop, so it runs after this handler has returned and the box
    // has already left the item.
    QTimer::singleShot(1, this, &TzProfileSettingDlg::removeUserProfile);
}

void TzProfileSettingDlg::removeUserProfile()
{
    if (!m_itemToRemove || !m_profileModel)
        return;
    TzProfileItem *item = m_itemToRemove;
    // Cleared before the model changes, so a timer left over from a removal already carried out
    // finds nothing to do unless another deletion is waiting.
    m_itemToRemove = nullptr;
    // The id is read while the item is still in the model; the item is not used after its removal,
    // but its extra data is still to be dropped.
    const int profileID = item->profileID();
    m_profileModel->removeUserProfile(item);
    m_profileModel->removeprofileextdata(profileID);
    // Rows below the removed profile moved up, in its group and in the list of
    // all profiles.
    followModelChanges();
}

QModelIndex TzProfileSettingDlg::rederivedIndex(const QModelIndex &index) const
{
    const QModelIndex fresh = TzProfileIDs::rederivedIndex(m_profileModel, index);
    // When no index can be rebuilt, the old one is returned, so callers see no change rather than
    // an invalid index.
    return fresh.isValid() ? fresh : index;
}

// A model index is only a row and an id; after a reset or a removal the row
// may name another profile. Both indexes are rebuilt from their group and
// profile ids, so they go on naming the profile they named.
void TzProfileSettingDlg::followModelChanges()
{
    m_initIndex = rederivedIndex(m_initIndex);
    const QModelIndex current = m_ui->cmbProfile->currentItemIndex();
    const QModelIndex fresh = rederivedIndex(current);
    if (fresh == current)
        return;
    // Same profile, new row: nothing to reload, and the user's edits stay.
    const QSignalBlocker blocker(m_ui->cmbProfile);
    m_ui->cmbProfile->setCurrentItemIndex(fresh);
}

