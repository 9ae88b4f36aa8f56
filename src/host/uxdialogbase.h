#pragma once

#include "tzprofile_export.h"

#include <QDialog>

class QMenuBar;

// Base of the host's dialogs. The host's own frame and title bar are not part
// of this build; a derived dialog behaves as a plain QDialog.
class TZPROFILE_EXPORT UxDialogBase : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(UxDialogBase)

public:
    explicit UxDialogBase(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~UxDialogBase() override;

    // Called once at the end of a derived dialog's constructor.
    void postCreateDerivedDialog(bool hasCloseButton, bool hasMaximizeButton, QMenuBar *menuBar);
};
