/*
 * Presents one profile's options as combo boxes and turns what the user picks or types back into
 * values. The lists are filled from a profile item, while the selected entries come from a task's
 * output record if one is given and from the item itself if not. The method bodies are split over
 * several sources that meet in m_ui, so a combo filled in one of them is read or corrected in
 * another. The model and the task's records are held as plain pointers and have to outlive their
 * use here.
 */
#pragma once

#include "tzprofile_export.h"
#include "uxdialogbase.h"

#include <QDialogButtonBox>
#include <QMetaObject>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>

// Pointers and references are all this header needs of these types, so a source that reads their
// members has to include their headers itself.
class QAbstractButton;
class TzProfileItem;
class TzProfileModel;
struct CIInput;
struct COOutput;

namespace Ui {
// Has the same name as the dialog class and is told apart only by its namespace. A source that
// touches a widget includes the generated header, because the type is incomplete here.
class TzProfileSettingDlg;
}

// The modal dialog in which the user picks the profile of one conversion task
// and adjusts its video, audio and 3D settings, saves them as a user-defined
// profile or deletes one.
class TZPROFILE_EXPORT TzProfileSettingDlg : public UxDialogBase
{
    Q_OBJECT
    Q_DISABLE_COPY(TzProfileSettingDlg)
    Q_PROPERTY(QString image3D_SBS_LR READ image3D_SBS_LR WRITE setImage3D_SBS_LR
               DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString image3D_SBS_LR_HALF READ image3D_SBS_LR_HALF WRITE setImage3D_SBS_LR_HALF
               DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString image3D_SBS_TB READ image3D_SBS_TB WRITE setImage3D_SBS_TB
               DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString image3D_SBS_TB_HALF READ image3D_SBS_TB_HALF WRITE setImage3D_SBS_TB_HALF
               DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString image3D_ANAGLYPH_RC_GRAY READ image3D_ANAGLYPH_RC_GRAY WRITE setImage3D_ANAGLYPH_RC_GRAY
               DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString image3D_ANAGLYPH_RC_HALF READ image3D_ANAGLYPH_RC_HALF WRITE setImage3D_ANAGLYPH_RC_HALF
               DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString image3D_ANAGLYPH_RC_COLOR READ image3D_ANAGLYPH_RC_COLOR WRITE setImage3D_ANAGLYPH_RC_COLOR
               DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString image3D_ANAGLYPH_RC_DUBOIS READ image3D_ANAGLYPH_RC_DUBOIS
               WRITE setImage3D_ANAGLYPH_RC_DUBOIS DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString image3D_ANAGLYPH_GM_GRAY READ image3D_ANAGLYPH_GM_GRAY WRITE setImage3D_ANAGLYPH_GM_GRAY
               DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString image3D_ANAGLYPH_GM_HALF READ image3D_ANAGLYPH_GM_HALF WRITE setImage3D_ANAGLYPH_GM_HALF
               DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString image3D_ANAGLYPH_GM_COLOR READ image3D_ANAGLYPH_GM_COLOR WRITE setImage3D_ANAGLYPH_GM_COLOR
               DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString image3D_ANAGLYPH_YB_GRAY READ image3D_ANAGLYPH_YB_GRAY WRITE setImage3D_ANAGLYPH_YB_GRAY
               DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString image3D_ANAGLYPH_YB_HALF READ image3D_ANAGLYPH_YB_HALF WRITE setImage3D_ANAGLYPH_YB_HALF
               DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString image3D_ANAGLYPH_YB_COLOR READ image3D_ANAGLYPH_YB_COLOR WRITE setImage3D_ANAGLYPH_YB_COLOR
               DESIGNABLE true SCRIPTABLE true STORED true)

public:
    // Host check run on a candidate profile before the dialog may be accepted.
    using CheckProfileUsableCallBack = bool (*)(void *, TzProfileItem *);

    explicit TzProfileSettingDlg(QWidget *parent = nullptr);
    ~TzProfileSettingDlg() override;

    // Must be called before init(): it decides whether init() keeps the zoom row.
    void setZoomSettingEnabled(bool enabled);
    // The user data is untyped and must be what the callback casts it to. With checkEncodable that
    // is a TzEngineCapabilities; a pointer to anything else would be undefined behaviour. The
    // dialog cannot delete a void pointer, so the host keeps ownership.
    void setCheckProfileUsableCallBack(CheckProfileUsableCallBack callback, void *userData);
    // A check for setCheckProfileUsableCallBack that asks the engine, with a
    // TzEngineCapabilities as the user data: a refused profile's reason is
    // shown to the user in a message box over the active window.
    static bool checkEncodable(void *capabilities, TzProfileItem *profile);

    // Either record may be null for the list fillers. Without output they select the profile's own
    // values, and without input the zoom mode comes from a user profile's stored code or falls
    // back to the first row.
    bool init(TzProfileModel *model, const QModelIndex &index, const CIInput *input, const COOutput *output);

    // A QModelIndex is meant to be used at once, since a change of the model can make it stale.
    QModelIndex selectedItemIndex() const;
    bool isModified();
    bool getUserSettings(TzProfileItem *item);
    int getzoomSetting() const;

    // These accessors back the Q_PROPERTY lines, and moc generates calls to them by name, so a
    // rename has to be made in both places. As properties the paths can also be set by name, for
    // instance from a style sheet with the qproperty- syntax.
    QString image3D_SBS_LR() const;
    void setImage3D_SBS_LR(const QString &path);
    QString image3D_SBS_LR_HALF() const;
    void setImage3D_SBS_LR_HALF(const QString &path);
    QString image3D_SBS_TB() const;
    void setImage3D_SBS_TB(const QString &path);
    QString image3D_SBS_TB_HALF() const;
    void setImage3D_SBS_TB_HALF(const QString &path);
    QString image3D_ANAGLYPH_RC_GRAY() const;
    void setImage3D_ANAGLYPH_RC_GRAY(const QString &path);
    QString image3D_ANAGLYPH_RC_HALF() const;
    void setImage3D_ANAGLYPH_RC_HALF(const QString &path);
    QString image3D_ANAGLYPH_RC_COLOR() const;
    void setImage3D_ANAGLYPH_RC_COLOR(const QString &path);
    QString image3D_ANAGLYPH_RC_DUBOIS() const;
    void setImage3D_ANAGLYPH_RC_DUBOIS(const QString &path);
    QString image3D_ANAGLYPH_GM_GRAY() const;
    void setImage3D_ANAGLYPH_GM_GRAY(const QString &path);
    QString image3D_ANAGLYPH_GM_HALF() const;
    void setImage3D_ANAGLYPH_GM_HALF(const QString &path);
    QString image3D_ANAGLYPH_GM_COLOR() const;
    void setImage3D_ANAGLYPH_GM_COLOR(const QString &path);
    QString image3D_ANAGLYPH_YB_GRAY() const;
    void setImage3D_ANAGLYPH_YB_GRAY(const QString &path);
    QString image3D_ANAGLYPH_YB_HALF() const;
    void setImage3D_ANAGLYPH_YB_HALF(const QString &path);
    QString image3D_ANAGLYPH_YB_COLOR() const;
    void setImage3D_ANAGLYPH_YB_COLOR(const QString &path);

    // Returning true keeps the event from the watched object, so an event that is only observed
    // has to be passed on.
    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void accept() override;
    // QDialog also comes here for the Escape key, not just for a button.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

    // Translated combo labels are stored as finished strings, so they keep the old language until
    // their list is filled again or their text is replaced.
    void retranslateUi();
    bool loadProfileItemData(const QModelIndex &index, const CIInput *input, const COOutput *output);
    void updateUIControlsState(const QModelIndex &index);
    QDialogButtonBox::StandardButton querySavingModification();
    bool isProfileUsable();
    void updateHelpNotice(const QString &text);

    // The ten fillers clear their combo before adding anything, so they can be called again for
    // another profile. They dereference item without a test, so it must not be null. The six video
    // ones, zoom included, leave the combo empty when the item's audioFormat is not 0; the four
    // audio ones fill it in either case.
    void initcmbVideoCodecs(TzProfileItem *item, const COOutput *output);
    void initcmbResolutions(TzProfileItem *item, const COOutput *output);
    void initcmbOutputAspectRatio(TzProfileItem *item, const COOutput *output);
    void initcmbFrameRates(TzProfileItem *item, const COOutput *output);
    void initcmbVideoBitrates(TzProfileItem *item, const COOutput *output);
    // The one filler that takes its task value from the input record instead of the output record.
    void initcmbZoomMode(TzProfileItem *item, const CIInput *input, const COOutput *output);
    void initcmbAudioCodecs(TzProfileItem *item, const COOutput *output);
    void initcmbSampleRates(TzProfileItem *item, const COOutput *output);
    void initcmbChannels(TzProfileItem *item, const COOutput *output);
    void initcmbAudioBitrates(TzProfileItem *item, const COOutput *output);
    // Changes selections only and relies on the lists already being filled for the current
    // profile.
    void restoreDefaultSettings();
    // Reduces the ratio to lowest terms in place. If either term is zero or negative it returns
    // false and leaves both untouched.
    bool CalcPrimeNumber(int &numerator, int &denominator);

    // bitRate is in bits per second, although the limits in the messages are in kbps. The message
    // is written only when the result is false, and a codec without rules of its own is accepted.
    bool isAudioParameterValid(const QString &codec, int sampleRate, int channels, int bitRate, QString &message);

    void init3DSettingsData(TzProfileItem *item, const CIInput *input, const COOutput *output);
    // Takes the same three values that a profile keeps as output3D, depth3D and switchLR3D, which
    // is how Restore Defaults calls it.
    void set3DOutputType(int outputType, int depth, bool switchLR);
    int get3DOutputType(int &depth, bool &switchLR, bool ignoreEnable);
    void update3DControlsState();

    bool retriveSettingValue(TzProfileItem *item, bool showMessage);

private Q_SLOTS:
    void onCurrentItemIndexChanged(const QModelIndex &idxItem);
    void onBtnProfileSaveAsClicked();
    void onBtnProfileDeleteClicked();
    void on3DEnableStateChanged(int state);
    void on3DOutputTypeChanged();
    void on3DSettingChanged();
    void onBtnBoxClicked(QAbstractButton *button);
    // Corrects the channel count without a message, whereas onCmbChannelsChanged warns the user
    // before it does so.
    void onCmbAudioCodecsChanged(int index);
    void onCmbChannelsChanged(int index);
    void removeUserProfile();

private:
    void translateRestoreDefaults();
    // The result can be null and has to be tested, as restoreDefaultSettings does.
    TzProfileItem *profileAt(const QModelIndex &index) const;
    QString helpTextFor(const QObject *widget) const;
    QString previewImageFor(int outputType) const;
    void fillZoomModes();
    void fillAnaglyphModes();
    bool acceptsMultiChannel(const QString &codec) const;
    // The two readers work on the visible text, so typed values count as well as listed ones, and
    // they write their results only on success. This one can be const; readAspectRatio cannot,
    // because it calls the non-const CalcPrimeNumber.
    bool readResolution(int &width, int &height) const;
    bool readAspectRatio(int &numerator, int &denominator);
    void showInformation(const QString &text);
    QModelIndex rederivedIndex(const QModelIndex &index) const;
    void followModelChanges();

    Ui::TzProfileSettingDlg *m_ui = nullptr;
    TzProfileModel *m_profileModel = nullptr; // not owned
    // Pending removal after a confirmed delete; a guarded pointer because the
    // removal runs later and the model owns the profile.
    QPointer<TzProfileItem> m_itemToRemove;
    // Entries have the form "codec$label", and only the codec part is compared. A codec may occur
    // more than once under different labels.
    QStringList m_multiChannelCodecs;
    bool m_zoomSettingEnabled = false;
    // Null until a host sets a check, so it has to be tested before a call.
    CheckProfileUsableCallBack m_checkUsableCallback = nullptr;
    void *m_checkUsableUserData = nullptr;
    // A plain index does not follow inserted or removed rows as a QPersistentModelIndex would, and
    // a model reset invalidates it.
    QModelIndex m_initIndex;
    const CIInput *m_input = nullptr; // not owned
    const COOutput *m_output = nullptr; // not owned
    // The preview pictures in 3D code order, behind the fourteen properties.
    QString m_previewImages[14];
    // Keeping the handle allows this one connection to be cut without disturbing others to the
    // same model.
    QMetaObject::Connection m_modelResetConnection;
};
