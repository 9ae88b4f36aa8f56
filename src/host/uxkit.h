#pragma once

#include "tzprofile_export.h"

class QWidget;

// Styling helpers of the host's dialog library.
class TZPROFILE_EXPORT UxKit
{
public:
    // Gives a dialog's client frame the flat look of the host's dialogs.
    static void customStyleNoEtchWin8(QWidget *frame);

private:
    UxKit() = delete;
};
