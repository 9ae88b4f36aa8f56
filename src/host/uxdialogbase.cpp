/*
 * Sets the title bar buttons and the optional menu bar of a derived dialog.
 */
#include "uxdialogbase.h"

#include <QLayout>
#include <QMenuBar>

UxDialogBase::UxDialogBase(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
}

UxDialogBase::~UxDialogBase() = default;

void UxDialogBase::postCreateDerivedDialog(bool hasCloseButton, bool hasMaximizeButton, QMenuBar *menuBar)
{
    // Changing window flags hides a visible widget, so this belongs before the dialog is shown.
    setWindowFlag(Qt::WindowCloseButtonHint, hasCloseButton);
    setWindowFlag(Qt::WindowMaximizeButtonHint, hasMaximizeButton);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The layout must exist by now, otherwise the menu bar is not attached.
    if (menuBar && layout())
        layout()->setMenuBar(menuBar);
}
