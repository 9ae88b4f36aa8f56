#include "profilefixture.h"

#include "tzprofilepixmap_p.h"

#include <TzProfileItem>
#include <UxResourceMgr>

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ProfileFixture;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

// The address space this process holds now, in bytes.
qint64 addressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

enum ChildResult { Passed = 0, OversizedDecoded = 10, SaneIconLost = 11, NoLimit = 12 };

// Runs in a child under an address-space limit: the oversized icons must
// cost nothing, so a sane icon loaded after them still fits.
int loadUnderLimit(const QStringList &oversized, const QString &sane, qint64 headroom)
{
    const qint64 inUse = addressSpaceInUse();
    const rlimit limit{rlim_t(inUse + headroom), rlim_t(inUse + headroom)};
    if (inUse < 0 || setrlimit(RLIMIT_AS, &limit) != 0)
        return NoLimit;
    QList<TzProfileItem *> kept;
    for (const QString &path : oversized) {
        auto *profile = new TzProfileItem;
        profile->setIconLarge(path);
        kept << profile;
        if (!profile->iconLarge().isNull())
            return OversizedDecoded;
    }
    TzProfileItem saneProfile;
    saneProfile.setIconLarge(sane);
    return saneProfile.iconLarge().isNull() ? SaneIconLost : Passed;
}

} // namespace

class tst_ProfileIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { UxResourceMgr::setZoomDPI(1.0); }

    // Sides up to the cap decode at the zoomed size; beyond it nothing is
    // decoded, whatever the zoom would make of it.
    void decodedAtTheDrawnSize_data()
    {
        QTest::addColumn<QSize>("fileSize");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSize>("expected");

        QTest::newRow("natural size") << QSize(48, 48) << 1.0 << QSize(48, 48);
        QTest::newRow("shrunk by the reader") << QSize(64, 32) << 0.5 << QSize(32, 16);
        QTest::newRow("grown by the zoom") << QSize(32, 32) << 1.5 << QSize(48, 48);
        QTest::newRow("at the cap") << QSize(tzMaxIconSide, 16) << 1.0 << QSize(tzMaxIconSide, 16);
        QTest::newRow("one pixel wider than the cap") << QSize(tzMaxIconSide + 1, 16) << 1.0 << QSize();
        QTest::newRow("one pixel taller than the cap") << QSize(16, tzMaxIconSide + 1) << 0.25 << QSize();
    }

    void decodedAtTheDrawnSize()
    {
        QFETCH(QSize, fileSize);
        QFETCH(double, zoom);
        QFETCH(QSize, expected);
        QTemporaryDir dir;
        const QString path = writeImage(dir.filePath(QStringLiteral("icon.png")), fileSize.width(), fileSize.height());
        UxResourceMgr::setZoomDPI(zoom);
        TzProfileItem profile;
        profile.setIcon(path);
        QCOMPARE(profile.icon().isNull(), expected.isEmpty());
        if (!expected.isEmpty()) {
            QCOMPARE(profile.icon().size(), expected);
            QCOMPARE(profile.icon().toImage().pixelColor(expected.width() / 2, expected.height() / 2),
                     QColor(Qt::blue));
        }
    }

    // Nine icons of 5600 x 5600 pixels (a few kilobytes each on disk) would
    // take over a gigabyte decoded; under a limit of a few hundred megabytes
    // none may be decoded (the first would still fit) and a sane icon loaded
    // after them must still find room.
    void oversizedIconsCostNoMemory()
    {
        if (AddressSanitizer)
            QSKIP("The sanitizer reserves the address space a limit would count");
        QTemporaryDir dir;
        QImage huge(5600, 5600, QImage::Format_RGB32);
        huge.fill(Qt::darkGreen);
        const QString first = dir.filePath(QStringLiteral("huge0.png"));
        QVERIFY(huge.save(first, "PNG"));
        huge = QImage();
        QStringList oversized{first};
        for (int i = 1; i < 9; ++i) {
            oversized << dir.filePath(QStringLiteral("huge%1.png").arg(i));
            QVERIFY(QFile::copy(first, oversized.last()));
        }
        const QString sane = writeImage(dir.filePath(QStringLiteral("sane.png")), 512, 512);

        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0)
            _exit(loadUnderLimit(oversized, sane, qint64(400) * 1024 * 1024));
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status), "the child died");
        QCOMPARE(WEXITSTATUS(status), int(Passed));
    }
};

QTEST_MAIN(tst_ProfileIcons)
#include "tst_profileicons.moc"
