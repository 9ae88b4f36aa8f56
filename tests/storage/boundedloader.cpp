// Child process of tst_hostilecatalogue: loads a profile set with the
// address space limited to what the process holds before the load plus a
// given amount, so that a load needing more fails instead of swapping.
// Usage: boundedloader <catalogue> <set id> <headroom in MiB>
// Prints "<top-level rows> <profiles shown in all of them> <first profile id>".
// Exit status: 0 after a load, 1 when the load returned false, 2 for wrong
// arguments, 3 when the limit cannot be set; a load beyond the limit aborts.

#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define BOUNDEDLOADER_NO_LIMIT
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BOUNDEDLOADER_NO_LIMIT
#endif
#endif

namespace {

// The process's address space now, in bytes; 0 when unknown.
qulonglong addressSpace()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("VmSize:\\s*(\\d+) kB")).match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toULongLong() * 1024 : 0;
}

bool limitAddressSpace(qulonglong headroom)
{
#ifdef BOUNDEDLOADER_NO_LIMIT
    // The sanitizer's shadow memory makes an address-space limit meaningless.
    Q_UNUSED(headroom);
    return true;
#else
    const qulonglong now = addressSpace();
    if (now == 0)
        return false;
    rlimit limit = {};
    if (getrlimit(RLIMIT_AS, &limit) != 0)
        return false;
    limit.rlim_cur = rlim_t(now + headroom);
    return setrlimit(RLIMIT_AS, &limit) == 0;
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool setOK = false;
    bool headroomOK = false;
    const int setID = args.value(2).toInt(&setOK);
    const qulonglong headroom = args.value(3).toULongLong(&headroomOK) * 1024 * 1024;
    if (args.size() != 4 || !setOK || !headroomOK)
        return 2;

    TzProfileModel model;
    if (!limitAddressSpace(headroom))
        return 3;
    if (!model.loadProfileFromDB(args.at(1), setID, QString(), QString(), QString()))
        return 1;

    const TzProfileGroup *root = model.rootGroup();
    qint64 shown = 0;
    for (int g = 0; g < root->groupCount(); ++g)
        shown += root->groupByIndex(g)->itemCount();
    const TzProfileGroup *first = root->groupByIndex(0);
    const TzProfileItem *firstItem = first ? first->item(0) : nullptr;
    QTextStream(stdout) << root->groupCount() << ' ' << shown << ' ' << (firstItem ? firstItem->profileID() : -1)
                        << '\n';
    return 0;
}
