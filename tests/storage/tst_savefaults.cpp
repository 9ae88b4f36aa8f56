#include "savefixture.h"
#include "tzxmlfile_p.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamWriter>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

// A save that cannot be completed, because the disk is full, the folder may
// not be written or its bytes do not read back, fails and leaves the previous
// file as it was, byte for byte, and nothing next to it.
namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file of the folder with a hash of its content.
QStringList folderState(const QString &folder)
{
    QStringList state;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names) {
        const QByteArray hash = QCryptographicHash::hash(readFile(folder + QLatin1Char('/') + name),
                                                         QCryptographicHash::Sha1);
        state.append(name + QLatin1Char(' ') + QString::fromLatin1(hash.toHex()));
    }
    return state;
}

// The previous files hold two entries, the save attempted over them forty.
const int OldCount = 2;
const int NewCount = 40;

bool saveInProcess(const QString &kind, const QString &folder, int count)
{
    TzProfileModel model;
    SaveFixture::populate(&model, count);
    return SaveFixture::save(&model, kind, folder);
}

// Runs the child that saves with every file limited to limit bytes (no limit
// when negative); its exit status.
int saveLimited(const QString &kind, const QString &folder, int count, qint64 limit)
{
    QStringList args = {kind, folder, QString::number(count)};
    if (limit >= 0)
        args.append(QString::number(limit));
    QProcess child;
    child.start(QStringLiteral(TZPROFILE_LIMITEDSAVER), args);
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit)
        return -1;
    return child.exitCode();
}

// What a writer hands to a save whose read-back is to refuse it: the faults
// of readBackRefused().
enum class Fault {
    None,
    CountOneShort,
    CountOneOver,
    TooDeepFirst,
    TooDeepMiddle,
    TooDeepLast,
    TooManyAttributesLast,
    MarkupInText,
};

// count records of some kilobyte each, so that a few thousand fill many of
// the chunks the save reads back, with the fault before, among or after them; the
// number of records it claims to have written.
int writeRecords(QXmlStreamWriter &writer, int count, Fault fault)
{
    // Below the root, one level deeper than the reader takes.
    const auto nest = [&writer] {
        for (int depth = 0; depth < 64; ++depth)
            writer.writeStartElement(QStringLiteral("Deep"));
        for (int depth = 0; depth < 64; ++depth)
            writer.writeEndElement();
    };
    if (fault == Fault::TooDeepFirst)
        nest();
    // Text that reads like the start of the next record until it is escaped.
    const QString filler = fault == Fault::MarkupInText
        ? QStringLiteral("\n    <Profile>\n    <Profile ").repeated(40)
        : QString(1000, QLatin1Char('x'));
    for (int i = 0; i < count; ++i) {
        if (fault == Fault::TooDeepMiddle && i == count / 2)
            nest();
        writer.writeStartElement(QStringLiteral("Profile"));
        writer.writeEmptyElement(QStringLiteral("Id"));
        writer.writeAttribute(QStringLiteral("value"), QString::number(i));
        writer.writeEmptyElement(QStringLiteral("Filler"));
        writer.writeAttribute(QStringLiteral("value"), filler);
        writer.writeEndElement();
    }
    if (fault == Fault::TooDeepLast)
        nest();
    if (fault == Fault::TooManyAttributesLast) {
        writer.writeEmptyElement(QStringLiteral("Wide"));
        for (int i = 0; i < 65; ++i)
            writer.writeAttribute(QStringLiteral("a%1").arg(i), QString());
    }
    if (fault == Fault::CountOneShort)
        return count + 1;
    if (fault == Fault::CountOneOver)
        return count - 1;
    return count;
}

#ifdef Q_OS_LINUX
// A file system mounted over a folder for the length of one test; only root
// may mount, and a container may forbid it even to root.
class Mount
{
public:
    Mount(const QString &target, const char *type, unsigned long flags, const char *options,
          const QString &source = QString())
        : m_target(QFile::encodeName(target))
    {
        const QByteArray from = source.isEmpty() ? QByteArray(type) : QFile::encodeName(source);
        m_mounted = ::geteuid() == 0 && ::mount(from.constData(), m_target.constData(), type, flags, options) == 0;
    }

    ~Mount()
    {
        if (m_mounted)
            ::umount(m_target.constData());
    }

    bool isMounted() const { return m_mounted; }

    bool remountReadOnly()
    {
        return ::mount(nullptr, m_target.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }

private:
    Q_DISABLE_COPY(Mount)

    QByteArray m_target;
    bool m_mounted = false;
};
#endif

} // namespace

Q_DECLARE_METATYPE(Fault)

class tst_SaveFaults : public QObject
{
    Q_OBJECT

private:
    static void addKinds()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("user-defined profiles") << QStringLiteral("user");
        QTest::newRow("recently used") << QStringLiteral("recent");
        QTest::newRow("extension data") << QStringLiteral("ext");
    }

private Q_SLOTS:

    void fileSizeLimit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("extra");

        // The most bytes any file may hold: share of the new file's size plus extra.
        const QStringList kinds = {QStringLiteral("user"), QStringLiteral("recent"), QStringLiteral("ext")};
        for (const QString &kind : kinds) {
            QTest::addRow("%s, nothing may be written", qPrintable(kind)) << kind << 0.0 << 0;
            QTest::addRow("%s, one byte", qPrintable(kind)) << kind << 0.0 << 1;
            QTest::addRow("%s, half the file", qPrintable(kind)) << kind << 0.5 << 0;
            QTest::addRow("%s, one byte short", qPrintable(kind)) << kind << 1.0 << -1;
            QTest::addRow("%s, just enough", qPrintable(kind)) << kind << 1.0 << 0;
        }
    }

    // The disk fills up in the middle of the save: the write fails where the
    // limit is reached. With just enough room the new file is saved whole.
    void fileSizeLimit()
    {
        QFETCH(QString, kind);
        QFETCH(double, share);
        QFETCH(int, extra);
        QTemporaryDir dir;
        QTemporaryDir scratch;
        QVERIFY(dir.isValid() && scratch.isValid());
        const QString file = SaveFixture::filePath(kind, dir.path());

        QCOMPARE(saveLimited(kind, scratch.path(), NewCount, -1), 0);
        const QByteArray newContent = readFile(SaveFixture::filePath(kind, scratch.path()));
        QCOMPARE(saveLimited(kind, dir.path(), OldCount, -1), 0);
        const QByteArray oldContent = readFile(file);
        QVERIFY(oldContent.size() > 0 && newContent.size() > oldContent.size());
        const QStringList before = folderState(dir.path());

        const qint64 limit = qint64(newContent.size() * share) + extra;
        QCOMPARE(saveLimited(kind, dir.path(), NewCount, limit), limit >= newContent.size() ? 0 : 1);
        if (limit >= newContent.size()) {
            QCOMPARE(readFile(file), newContent);
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        } else {
            QCOMPARE(readFile(file), oldContent);
            QCOMPARE(folderState(dir.path()), before);
        }
    }

    void readBackRefused_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("saves");

        // Three thousand records make some fifty chunks, each read back as it
        // is written.
        QTest::newRow("no fault") << Fault::None << 3000 << true;
        QTest::newRow("one record fewer than claimed") << Fault::CountOneShort << 3000 << false;
        QTest::newRow("one record more than claimed") << Fault::CountOneOver << 3000 << false;
        QTest::newRow("no record, one claimed") << Fault::CountOneShort << 0 << false;
        QTest::newRow("too deep, in the first chunk") << Fault::TooDeepFirst << 3000 << false;
        QTest::newRow("too deep, halfway") << Fault::TooDeepMiddle << 3000 << false;
        QTest::newRow("too deep, in the last chunk") << Fault::TooDeepLast << 3000 << false;
        QTest::newRow("too many attributes, in the last chunk") << Fault::TooManyAttributesLast << 3000 << false;
        QTest::newRow("too deep, in a file of one chunk") << Fault::TooDeepLast << 1 << false;
        QTest::newRow("values that read like markup") << Fault::MarkupInText << 3000 << true;
    }

    // Bytes that do not read back as the file the writer meant are never
    // committed: the save fails and leaves the folder as it was. Those that
    // do are kept, every record of them.
    void readBackRefused()
    {
        QFETCH(Fault, fault);
        QFETCH(int, count);
        QFETCH(bool, saves);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("records.xml"));
        const auto save = [&file](int records, Fault how) {
            return TzXmlFile::saveLocked(file, QStringLiteral("Records"), QStringLiteral("Profile"),
                                         [=](QXmlStreamWriter &writer) { return writeRecords(writer, records, how); });
        };
        QVERIFY(save(OldCount, Fault::None));
        const QByteArray oldContent = readFile(file);
        const QStringList before = folderState(dir.path());

        const bool saved = save(count, fault);
        QCOMPARE(saved, saves);
        if (saved) {
            TzXmlFile::RecordReader reader(QStringLiteral("Profile"), {});
            QVERIFY(TzXmlFile::readRecords(file, reader));
            QCOMPARE(reader.recordCount(), count);
        } else {
            QCOMPARE(readFile(file), oldContent);
            QCOMPARE(folderState(dir.path()), before);
        }
    }

    // The digest a save hands back is the one its file reads with.
    void writtenDigestIsTheFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("records.xml"));
        QByteArray written;
        QVERIFY(TzXmlFile::saveStreamed(
            file, file, true, QStringLiteral("Records"), {}, QStringLiteral("Profile"),
            [](QXmlStreamWriter &writer) { return writeRecords(writer, 3000, Fault::None); }, &written));
        QVERIFY(!written.isEmpty());
        QCOMPARE(written, TzXmlFile::bytesDigest(file));
    }

    void readOnlyFolder_data() { addKinds(); }

    // Without write access to the folder the new file cannot even be begun.
    void readOnlyFolder()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(saveInProcess(kind, folder, OldCount));
        const QString file = SaveFixture::filePath(kind, folder);
        const QByteArray oldContent = readFile(file);
        const QStringList before = folderState(folder);

        const QFile::Permissions writable = QFile::permissions(folder);
        QVERIFY(QFile::setPermissions(folder, writable & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup
                                                           | QFile::WriteOther)));
        bool writableAnyway = false;
        bool saved = false;
        {
#ifdef Q_OS_LINUX
            // The permissions do not hold for root; a read-only mount does.
            Mount readOnly(folder, nullptr, MS_BIND, nullptr, folder);
            if (readOnly.isMounted())
                QVERIFY(readOnly.remountReadOnly());
#endif
            writableAnyway = QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly);
            saved = writableAnyway || saveInProcess(kind, folder, NewCount);
        }
        QVERIFY(QFile::setPermissions(folder, writable));
        if (writableAnyway)
            QSKIP("the folder stays writable: running as root without the right to mount");
        QVERIFY(!saved);
        QCOMPARE(readFile(file), oldContent);
        QCOMPARE(folderState(folder), before);
    }

    void fullFileSystem_data() { addKinds(); }

    // A real full disk: a small memory file system, filled up to the last
    // block before the save. Needs root.
    void fullFileSystem()
    {
#ifdef Q_OS_LINUX
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Mount tmpfs(dir.path(), "tmpfs", 0, "size=256k");
        if (!tmpfs.isMounted())
            QSKIP("mounting a file system needs root");
        QVERIFY(saveInProcess(kind, dir.path(), OldCount));
        const QString file = SaveFixture::filePath(kind, dir.path());
        const QByteArray oldContent = readFile(file);
        {
            QFile filler(dir.filePath(QStringLiteral("filler")));
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(1024, 'x');
            while (filler.write(block) == block.size()) {
            }
            while (filler.write(block.left(1)) == 1) {
            }
        }
        const QStringList before = folderState(dir.path());

        QVERIFY(!saveInProcess(kind, dir.path(), NewCount));
        QCOMPARE(readFile(file), oldContent);
        QCOMPARE(folderState(dir.path()), before);
#else
        QSKIP("needs a Linux memory file system");
#endif
    }
};

QTEST_MAIN(tst_SaveFaults)
#include "tst_savefaults.moc"
