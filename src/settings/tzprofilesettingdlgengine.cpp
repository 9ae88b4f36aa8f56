/*
 * Adapts the engine's encoding check to the dialog's callback form. A null engine or profile is
 * refused silently, while a profile the engine refuses also brings up its reason before false is
 * returned.
 */
#include "tzprofilesettingdlg.h"

#include "tzenginecapabilities.h"
#include "tzprofileitem.h"
#include "uxmessagebox.h"

#include <QApplication>

// The engine only says why; telling the user is the dialog's part.
bool TzProfileSettingDlg::checkEncodable(void *capabilities, TzProfileItem *profile)
{
    auto *engine = static_cast<TzEngineCapabilities *>(capabilities);
    if (!engine || !profile)
        return false;
    if (engine->canEncode(*profile))
        return true;
    UxMessageBox::warning(QApplication::activeWindow(), tr("Profile Settings"), engine->why(), QMessageBox::Ok,
                          QMessageBox::NoButton, QMessageBox::Cancel);
    return false;
}
