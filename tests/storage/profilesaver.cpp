// Child process of tst_profilefiles: saves the user-defined profile file over
// and over until the test kills it, with a line on stdout after each save. Usage: profilesaver <file> <profile count>

#include "profilefixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return 2;

    TzProfileModel model;
    TzProfileUserGroup *group = ProfileFixture::addUserGroup(&model);
    const int count = args.at(2).toInt();
    for (int i = 0; i < count; ++i)
        ProfileFixture::addUserProfile(&model, group, 10000 + i, i, QStringLiteral("new-%1").arg(i),
                                       QStringLiteral("Neu \u20ac %1").arg(i));

    std::fputs("ready\n", stdout);
    std::fflush(stdout);

    // Bounded, so that a test that dies before killing it leaves nothing behind.
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < 20000) {
        model.saveUserProfiles(args.at(1));
        std::fputs("saved\n", stdout);
        std::fflush(stdout);
    }
    return 0;
}
