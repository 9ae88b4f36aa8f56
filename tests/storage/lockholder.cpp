// Child process of tst_userfilecases: holds the lock of a user file as a
// save of another host would, for the given time, writing a temporary file
// of a save all the while (progress 1) or not at all (progress 0).
// Usage: lockholder <file> <milliseconds> <progress>
// Exit status: 0 after the time, 1 when the lock could not be taken, 2 for wrong arguments.

#include "tzfilelock_p.h"
#include "tzxmlfile_p.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return 2;
    const TzFileLock lock(args.at(1));
    if (!lock.isLocked())
        return 1;
    QFile temporary(TzXmlFile::temporaryPath(args.at(1)));
    if (!temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return 1;
    std::fputs("locked\n", stdout);
    std::fflush(stdout);

    QElapsedTimer held;
    held.start();
    while (!held.hasExpired(args.at(2).toInt())) {
        if (args.at(3) == QLatin1String("1")) {
            temporary.write(QByteArray(4096, ' '));
            temporary.flush();
        }
        QThread::msleep(100);
    }
    temporary.remove();
    return 0;
}
