#pragma once

#include <QTemporaryDir>

class TzProfileSettingDlg;

// The pictures of the settings dialog's 3D preview. A converter ships its
// own; the demo draws one scene in each of the fourteen 3D layouts, once,
// into a temporary folder.
class DemoPreviews
{
public:
    DemoPreviews();

    // Hands every preview picture to dialog; false when they could not be written.
    bool applyTo(TzProfileSettingDlg *dialog);

private:
    Q_DISABLE_COPY(DemoPreviews)

    bool create();

    QTemporaryDir m_folder;
    bool m_created = false;
};
