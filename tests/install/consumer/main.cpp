/*
 * Uses the library from a separate small program, including public headers it does not otherwise
 * need so that they must at least be found and compile. The exit code is the result: 0 if the
 * objects start out empty, 1 otherwise.
 */
#include <CIInput>
#include <COOutput>
#include <TzFileInputFilter>
#include <TzProfile>
#include <TzProfileBox>
#include <TzProfileExtData>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>
#include <TzProfileModelItem>
#include <TzProfileSettingDlg>
#include <UxDialogBase>
#include <UxProductInfo>
#include <UxResourceMgr>

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    TzProfileModel model;
    TzProfileBox box;
    box.setProfileModel(&model, QModelIndex());
    TzFileInputFilter filter;

    // Nothing has been loaded, so these are the values of fresh objects.
    const bool empty = model.rowCount() == 0 && filter.openFileInputfilterString().isEmpty()
        && model.getprofileextdata(1) == 1 && UxResourceMgr::getZoomDPI() == 1.0;
    return empty ? 0 : 1;
}
