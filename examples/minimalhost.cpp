#include <CIInput>
#include <COOutput>
#include <TzProfileBox>
#include <TzProfileItem>
#include <TzProfileModel>
#include <TzProfileSettingDlg>

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardPaths>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString userFile = dir + QStringLiteral("/userprofiles.xml");
    const QString recentFile = dir + QStringLiteral("/recentprofiles.xml");

    // Load before any view is attached: loading sends no change notifications.
    TzProfileModel model;
    model.loadProfileFromDB(QStringLiteral("catalogue.db"), 1, QStringLiteral("icons"), userFile, recentFile);
    model.loadprofileextdata(dir);

    QWidget window;
    auto *box = new TzProfileBox(&window);
    auto *settings = new QPushButton(QObject::tr("Settings..."), &window);
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(box, 1);
    layout->addWidget(settings);
    box->setProfileModel(&model, model.index(0, 0, model.index(0, 0)));

    CIInput input; // the media engine's records of the current conversion task
    COOutput output;
    QObject::connect(settings, &QPushButton::clicked, &window, [&] {
        TzProfileSettingDlg dialog(&window);
        dialog.init(&model, box->currentItemIndex(), &input, &output);
        TzProfileItem chosen;
        if (dialog.exec() == QDialog::Accepted && dialog.getUserSettings(&chosen))
            box->setCurrentItemIndex(dialog.selectedItemIndex()); // and hand `chosen` to the engine
    });
    window.show();
    const int result = app.exec();

    // The library writes nothing by itself: the host saves the user's additions.
    QDir().mkpath(dir);
    model.saveUserProfiles(userFile);
    model.saveRecentUsedProfiles(recentFile);
    model.saveprofileextdata(dir);
    return result;
}
