// Child process of tst_savefaults: saves one of the user's files with the
// size of every file it writes limited, as a full disk would refuse the
// write; SIGXFSZ is ignored, so a write beyond the limit fails with EFBIG.
// Usage: limitedsaver <user|recent|ext> <folder> <entry count> [<size limit in bytes>]
// Exit status: 0 when the save returned true, 1 when it returned false,
// 2 for wrong arguments, 3 when the limit cannot be set.

#include "savefixture.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <sys/resource.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4 && args.size() != 5)
        return 2;

    TzProfileModel model;
    SaveFixture::populate(&model, args.at(3).toInt());

    if (args.size() == 5) {
        bool isNumber = false;
        const qulonglong limit = args.at(4).toULongLong(&isNumber);
        if (!isNumber)
            return 2;
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit fileSize = {};
        if (getrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            return 3;
        fileSize.rlim_cur = rlim_t(limit);
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            return 3;
    }
    return SaveFixture::save(&model, args.at(1), args.at(2)) ? 0 : 1;
}
