// The 3D area: loading a 3D setting into its widgets and reading it back,
// the enabling rules and the preview picture.
#include "tzprofilesettingdlg.h"
#include "tzprofilesettingdlg_p.h"
#include "ui_tzprofilesettingdlg.h"

#include "ciinput.h"
#include "tzprofileitem.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QPixmap>

namespace {

// Input type whose 3D depth cannot be changed.
constexpr int InputTypeFixedDepth = 0x1001;

// The ten codes from 10 to 19 match the ten rows of AnaglyphModes and the last ten preview slots.
// A new mode needs a row in the table, a higher AnaglyphLast and a larger m_previewImages.
constexpr int AnaglyphFirst = 10;
constexpr int AnaglyphLast = 19;
// Preselected in the combo box whenever the loaded setting is not an anaglyph one, so a switch to
// anaglyph starts from a valid mode.
constexpr int AnaglyphFullColor = 12;
constexpr int DefaultDepth = 5;

// In code order 10 to 19.
const char *const AnaglyphModes[] = {
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Red/cyan anaglyph, monochrome"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Red/cyan anaglyph, half color"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Red/cyan anaglyph, full color"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Red/cyan anaglyph, high quality Dubois"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Green/magenta anaglyph, monochrome"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Green/magenta anaglyph, half color"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Green/magenta anaglyph, full color"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Amber/blue anaglyph, monochrome"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Amber/blue anaglyph, half color"),
    QT_TRANSLATE_NOOP("TzProfileSettingDlg", "Amber/blue anaglyph, full color"),
};

// The preview pictures are kept in 3D code order: the split-screen codes 1 to
// 4, then the anaglyph codes. 3D off, and any code without a picture of its
// own, shows the half-width side-by-side picture (code 2).
int previewSlot(int outputType)
{
    // Codes start at 1 and slots at 0, so code 3 lands in slot 2.
    if (outputType >= 1 && outputType <= 4)
        return outputType - 1;
    // Anaglyph slots follow the four split-screen ones: code 10 gives slot 4, and code 19 gives
    // slot 13, the last of the fourteen.
    if (outputType >= AnaglyphFirst && outputType <= AnaglyphLast)
        return outputType - AnaglyphFirst + 4;
    return 1;
}

// Tab enters an exclusive group on the button that last had the focus. After
// a setting was loaded that is its checked button, so focus and choice agree.
void makeCheckedButtonTheTabStop(QButtonGroup *group)
{
    // With nothing checked, the policies stay as they are, so the group does not lose its Tab
    // entry.
    const QAbstractButton *checked = group->checkedButton();
    if (!checked)
        return;
    const QList<QAbstractButton *> buttons = group->buttons();
    for (QAbstractButton *button : buttons) {
        const int policy = button->focusPolicy();
        // Only the Tab bit changes, so click focus survives: a strong focus policy of 11 becomes
        // 10 on an unchecked button. The checked button gets the bit back, as an earlier load may
        // have removed it.
        button->setFocusPolicy(Qt::FocusPolicy(button == checked ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
    }
}

} // namespace

// Has to run before a setting is loaded, because set3DOutputType() finds the mode by the code
// stored here. In an empty list findData() returns -1 and nothing would be selected.
void TzProfileSettingDlg::fillAnaglyphModes()
{
    QComboBox *combo = m_ui->cmb3DAnaglyph;
    combo->clear();
    int code = AnaglyphFirst;
    for (const char *mode : AnaglyphModes) {
        // The table holds only marked source strings. Translating them here means that a refill
        // picks up the current language.
        const QString text = tr(mode);
        // The code goes into the item data, so readers never depend on the row number. Row 0
        // carries 10 and row 9 carries 19.
        combo->addItem(text, code++);
        combo->setItemData(combo->count() - 1, text, Qt::ToolTipRole);
    }
}

// A non-null input decides alone: if it has no 3D setting, 3D is loaded as off even when the
// profile has one. The item counts only when there is no input.
void TzProfileSettingDlg::init3DSettingsData(TzProfileItem *item, const CIInput *input, const COOutput *output)
{
    Q_UNUSED(output)
    int outputType = 0;
    int depth = 0;
    bool switchLR = false;
    if (input) {
        // Both the flag and a non-zero code are required; otherwise the locals keep their zeros,
        // which mean 3D off.
        if ((input->GetInputControl() & TzProfileSettings::InputHas3DSettings) && input->in3DOutput != 0) {
            outputType = input->in3DOutput;
            depth = input->in3DDepth;
            switchLR = input->in3DSwitchLR != 0;
        }
    } else if (item && item->output3D != 0) {
        outputType = item->output3D;
        depth = item->depth3D;
        switchLR = item->switchLR3D;
    }
    // For code 0 the zero depth is not shown: set3DOutputType() puts in its own defaults.
    set3DOutputType(outputType, depth, switchLR);
}

// Expects 0 for off, 1 to 4 for split screen or 10 to 19 for anaglyph. Both radio groups and the
// combo box receive a choice in each of these cases, including the parts that are not in use, so
// the user can switch kind without meeting an empty selection.
void TzProfileSettingDlg::set3DOutputType(int outputType, int depth, bool switchLR)
{
    QComboBox *anaglyph = m_ui->cmb3DAnaglyph;
    m_ui->chk3DEnable->setChecked(outputType > 0);
    if (outputType > 0) {
        if (outputType >= AnaglyphFirst && outputType <= AnaglyphLast) {
            m_ui->radio3DAnaglyph->setChecked(true);
            anaglyph->setCurrentIndex(anaglyph->findData(outputType));
            // The layout buttons form a separate group from the anaglyph and split-screen pair, so
            // this does not undo the choice above. It only presets the layout for a later switch
            // to split screen.
            m_ui->radio3DSideHalf->setChecked(true);
        } else if (outputType >= 1 && outputType <= 4) {
            m_ui->radio3DSplitScreen->setChecked(true);
            // The order must follow the codes, since the code minus one is the index: code 4 picks
            // radioTopBottomHalf.
            QRadioButton *const layouts[] = {m_ui->radio3DSide, m_ui->radio3DSideHalf, m_ui->radioTopBottom,
                                             m_ui->radioTopBottomHalf};
            layouts[outputType - 1]->setChecked(true);
            anaglyph->setCurrentIndex(anaglyph->findData(AnaglyphFullColor));
        }
        // The slider and the spin box show the same depth, so both are set. get3DOutputType()
        // reads back the spin box alone.
        m_ui->slider3DDepth->setValue(depth);
        m_ui->spin3DDepth->setValue(depth);
        m_ui->chk3DSwitchLR->setChecked(switchLR);
    } else {
        anaglyph->setCurrentIndex(anaglyph->findData(AnaglyphFullColor));
        m_ui->radio3DSplitScreen->setChecked(true);
        m_ui->radio3DSideHalf->setChecked(true);
        m_ui->slider3DDepth->setValue(DefaultDepth);
        m_ui->spin3DDepth->setValue(DefaultDepth);
        m_ui->chk3DSwitchLR->setChecked(false);
    }
    // Has to come after the buttons are checked, because the Tab stop follows the checked button
    // of each group.
    makeCheckedButtonTheTabStop(m_ui->radio3DAnaglyph->group());
    makeCheckedButtonTheTabStop(m_ui->radio3DSideHalf->group());
}

int TzProfileSettingDlg::get3DOutputType(int &depth, bool &switchLR, bool ignoreEnable)
{
    // Off is reported as code 0 with neutral depth and switch values, whatever the disabled
    // widgets still show.
    if (!ignoreEnable && !m_ui->chk3DEnable->isChecked()) {
        depth = 0;
        switchLR = false;
        return 0;
    }
    int outputType = 0;
    if (m_ui->radio3DAnaglyph->isChecked()) {
        // Without a current item the data is an invalid QVariant, which converts to 0.
        outputType = m_ui->cmb3DAnaglyph->currentData().toInt();
    } else if (m_ui->radio3DSplitScreen->isChecked()) {
        if (m_ui->radio3DSide->isChecked())
            outputType = 1;
        else if (m_ui->radio3DSideHalf->isChecked())
            outputType = 2;
        else if (m_ui->radioTopBottom->isChecked())
            outputType = 3;
        else if (m_ui->radioTopBottomHalf->isChecked())
            outputType = 4;
    }
    // Read whether or not the spin box is enabled, so a depth the user cannot edit is still
    // returned.
    depth = m_ui->spin3DDepth->value();
    switchLR = m_ui->chk3DSwitchLR->isChecked();
    return outputType;
}

// Works only from the current widget states and m_input, so it can be called repeatedly and in any
// order with respect to other refreshes.
void TzProfileSettingDlg::update3DControlsState()
{
    const bool enabled = m_ui->chk3DEnable->isChecked();
    m_ui->radio3DAnaglyph->setEnabled(enabled);
    m_ui->radio3DSplitScreen->setEnabled(enabled);
    m_ui->chk3DSwitchLR->setEnabled(enabled);
    // The mode list needs both 3D switched on and anaglyph chosen; the layout buttons below follow
    // the same rule for split screen.
    m_ui->cmb3DAnaglyph->setEnabled(enabled && m_ui->radio3DAnaglyph->isChecked());
    const bool split = enabled && m_ui->radio3DSplitScreen->isChecked();
    for (QRadioButton *radio : {m_ui->radio3DSideHalf, m_ui->radio3DSide, m_ui->radioTopBottomHalf,
                                m_ui->radioTopBottom}) {
        radio->setEnabled(split);
    }
    // Without an input the depth stays editable. With 3D on and an input of the fixed-depth type,
    // both depth widgets are greyed out while the other 3D controls remain usable.
    const bool depth = enabled && (!m_input || m_input->inTypeCode != InputTypeFixedDepth);
    m_ui->slider3DDepth->setEnabled(depth);
    m_ui->spin3DDepth->setEnabled(depth);
}

// The state argument is not needed because the check box itself is read again.
void TzProfileSettingDlg::on3DEnableStateChanged(int state)
{
    Q_UNUSED(state)
    update3DControlsState();
    on3DSettingChanged();
}

void TzProfileSettingDlg::on3DOutputTypeChanged()
{
    update3DControlsState();
    on3DSettingChanged();
}

QString TzProfileSettingDlg::previewImageFor(int outputType) const
{
    return m_previewImages[previewSlot(outputType)];
}

// Depth and the left/right switch do not influence the picture; the two locals exist only because
// get3DOutputType() fills them.
void TzProfileSettingDlg::on3DSettingChanged()
{
    int depth = 0;
    bool switchLR = false;
    // Passing true keeps the preview on the chosen layout while 3D is switched off, instead of
    // falling to code 0.
    const QString path = previewImageFor(get3DOutputType(depth, switchLR, true));
    QPixmap picture;
    // An empty path or a failed load leaves the pixmap null. Scaling is then skipped, and setting
    // the null pixmap clears the label, so no outdated picture remains.
    if (!path.isEmpty())
        picture.load(path);
    // The picture is stretched to the label's size at this moment, without keeping its
    // proportions. A later resize needs another call to fit it again.
    QLabel *preview = m_ui->label3DPreview;
    if (!picture.isNull())
        picture = picture.scaled(preview->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    preview->setPixmap(picture);
}

// Each preview property names the picture of one 3D code.
#define TZ_PREVIEW_PROPERTY(getter, setter, outputType)                                                              \
    QString TzProfileSettingDlg::getter() const                                                                      \
    {                                                                                                                \
        return m_previewImages[previewSlot(outputType)];                                                             \
    }                                                                                                                \
    void TzProfileSettingDlg::setter(const QString &path)                                                            \
    {                                                                                                                \
        m_previewImages[previewSlot(outputType)] = path;                                                             \
    }

// The names must match the READ and WRITE entries of the Q_PROPERTY declarations, and the number
// must be the code that the picture illustrates. Code 1 resolves to slot 0 and code 10 to slot 4,
// so the gap between 4 and 10 takes no space in the array.
TZ_PREVIEW_PROPERTY(image3D_SBS_LR, setImage3D_SBS_LR, 1)
TZ_PREVIEW_PROPERTY(image3D_SBS_LR_HALF, setImage3D_SBS_LR_HALF, 2)
TZ_PREVIEW_PROPERTY(image3D_SBS_TB, setImage3D_SBS_TB, 3)
TZ_PREVIEW_PROPERTY(image3D_SBS_TB_HALF, setImage3D_SBS_TB_HALF, 4)
TZ_PREVIEW_PROPERTY(image3D_ANAGLYPH_RC_GRAY, setImage3D_ANAGLYPH_RC_GRAY, 10)
TZ_PREVIEW_PROPERTY(image3D_ANAGLYPH_RC_HALF, setImage3D_ANAGLYPH_RC_HALF, 11)
TZ_PREVIEW_PROPERTY(image3D_ANAGLYPH_RC_COLOR, setImage3D_ANAGLYPH_RC_COLOR, 12)
TZ_PREVIEW_PROPERTY(image3D_ANAGLYPH_RC_DUBOIS, setImage3D_ANAGLYPH_RC_DUBOIS, 13)
TZ_PREVIEW_PROPERTY(image3D_ANAGLYPH_GM_GRAY, setImage3D_ANAGLYPH_GM_GRAY, 14)
TZ_PREVIEW_PROPERTY(image3D_ANAGLYPH_GM_HALF, setImage3D_ANAGLYPH_GM_HALF, 15)
TZ_PREVIEW_PROPERTY(image3D_ANAGLYPH_GM_COLOR, setImage3D_ANAGLYPH_GM_COLOR, 16)
TZ_PREVIEW_PROPERTY(image3D_ANAGLYPH_YB_GRAY, setImage3D_ANAGLYPH_YB_GRAY, 17)
TZ_PREVIEW_PROPERTY(image3D_ANAGLYPH_YB_HALF, setImage3D_ANAGLYPH_YB_HALF, 18)
TZ_PREVIEW_PROPERTY(image3D_ANAGLYPH_YB_COLOR, setImage3D_ANAGLYPH_YB_COLOR, 19)

#undef TZ_PREVIEW_PROPERTY
