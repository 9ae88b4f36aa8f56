// Child process of tst_usersaves: one of several hosts sharing a user file.
// Each round takes in the other hosts' changes, deletes this host's profile of
// the round before when the round is even, adds one profile and saves; a save
// that finds the file locked is tried again. Usage: concurrentsaver <file> <tag> <rounds>
// Exit status: 0 when every round was saved, 1 when a save kept failing, 2 for wrong arguments.

#include "profilefixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return 2;
    const QString file = args.at(1);
    const int rounds = args.at(3).toInt();

    TzProfileModel model;
    TzProfileUserGroup *group = ProfileFixture::addUserGroup(&model);
    for (int round = 0; round < rounds; ++round) {
        model.reloadUserProfiles(file);
        if (round > 0 && round % 2 == 0) {
            const QString previous = QStringLiteral("%1-%2").arg(args.at(2)).arg(round - 1);
            for (int i = 0; i < group->itemCount(); ++i) {
                TzProfileItem *item = group->item(i);
                if (item->nativeName() == previous) {
                    group->removeItem(item);
                    model.removeCachedItem(item);
                    break;
                }
            }
        }
        const int id = group->nextProfileID();
        ProfileFixture::addUserProfile(&model, group, id, round, QStringLiteral("%1-%2").arg(args.at(2)).arg(round));
        QElapsedTimer trying;
        trying.start();
        while (!model.saveUserProfiles(file)) {
            if (trying.elapsed() > 30000)
                return 1;
            QThread::msleep(1);
        }
    }
    return 0;
}
