#include "cataloguefixture.h"

#include <TzFileInputFilter>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// Input sets of the fixture:
//  1: all files allowed; two video filters (one with two patterns) and one audio filter
//  2: one filter
//  3: two audio filters and one video filter, no row in input_set
//  4: two filters of the same name
//  5: all files allowed, no filters
//  6: ids that are no numbers, and one with a leading zero
//  7: mixed-case patterns separated by "; ", ending in ";"
//  8: filter names for translation
const QStringList fixtureRows = {
    QStringLiteral("insert into input_filter values (1, 'MP4 Video', '*.mp4', 0)"),
    QStringLiteral("insert into input_filter values (2, 'AVI Video', '*.avi;*.divx', 0)"),
    QStringLiteral("insert into input_filter values (3, 'MP3 Audio', '*.mp3', 1)"),
    QStringLiteral("insert into input_filter values (4, 'WAV Audio', '*.wav', 1)"),
    QStringLiteral("insert into input_filter values (5, 'Video', '*.mkv', 0)"),
    QStringLiteral("insert into input_filter values (6, 'Video', '*.webm', 0)"),
    QStringLiteral("insert into input_filter values (7, 'Mixed', '*.MOV; *.Mts;*.exe;', 0)"),
    QStringLiteral("insert into input_filter values (8, 'Vidéo MP4', '*.mp4', 0)"),
    QStringLiteral("insert into input_filter values (9, '视频', '*.flv', 0)"),
    QStringLiteral("insert into input_filter values (10, '音频', '*.ogg', 1)"),
    QStringLiteral("insert into input_set values (1, 1)"),
    QStringLiteral("insert into input_set values (2, 0)"),
    QStringLiteral("insert into input_set values (4, 0)"),
    QStringLiteral("insert into input_set values (5, 1)"),
    QStringLiteral("insert into input_set_filter values (1, '1')"),
    QStringLiteral("insert into input_set_filter values (1, '2')"),
    QStringLiteral("insert into input_set_filter values (1, '3')"),
    QStringLiteral("insert into input_set_filter values (2, '3')"),
    QStringLiteral("insert into input_set_filter values (3, '3')"),
    QStringLiteral("insert into input_set_filter values (3, '4')"),
    QStringLiteral("insert into input_set_filter values (3, '1')"),
    QStringLiteral("insert into input_set_filter values (4, '5')"),
    QStringLiteral("insert into input_set_filter values (4, '6')"),
    QStringLiteral("insert into input_set_filter values (6, '1) or (1=1')"),
    QStringLiteral("insert into input_set_filter values (6, 'MP3')"),
    QStringLiteral("insert into input_set_filter values (6, '02')"),
    QStringLiteral("insert into input_set_filter values (7, '7')"),
    QStringLiteral("insert into input_set_filter values (8, '8')"),
    QStringLiteral("insert into input_set_filter values (8, '9')"),
    QStringLiteral("insert into input_set_filter values (8, '10')"),
};

// Answers like a loaded translation catalogue with a few German entries.
class FakeTranslator : public QTranslator
{
public:
    // Source texts arrive as UTF-8 bytes and are decoded before comparing, so names outside ASCII
    // can match. The context must match too: the fixed "All Files" label and the filter names from
    // the database are looked up under different contexts.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        const QString source = QString::fromUtf8(sourceText);
        if (qstrcmp(context, "TzFileInputFilter") == 0 && source == QLatin1String("All Files"))
            return QStringLiteral("Alle Dateien");
        if (qstrcmp(context, "TzProfile_InputFilter") == 0 && source == QStringLiteral("Vidéo MP4"))
            return QStringLiteral("MP4-Video");
        if (qstrcmp(context, "TzProfile_InputFilter") == 0 && source == QStringLiteral("视频"))
            return QStringLiteral("Video");
        // A null string tells Qt that this translator has no entry, so the source text is used. An
        // empty but non-null string would count as a translation and blank the name.
        return {};
    }

    // A QTranslator with no file loaded reports itself empty, and installTranslator() returns
    // false for an empty one, which would fail the QVERIFY around it.
    bool isEmpty() const override { return false; }
};

} // namespace

// Qt Test runs the private slots as tests, apart from init() and the _data slots, which supply the
// rows for the slot they are named after.
class tst_FileInputFilter : public QObject
{
    Q_OBJECT

private:
    // Usable once init() has created m_dir.
    QString databasePath() const { return m_dir->filePath(QStringLiteral("catalogue.db")); }

    // Deleting the QTemporaryDir also removes the directory on disk, so replacing the pointer
    // clears away the previous run's files.
    std::unique_ptr<QTemporaryDir> m_dir;

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row. If a check fails
    // here, the test itself is not run.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        QVERIFY(CatalogueFixture::createCatalogue(databasePath(), fixtureRows));
    }

    void filterString_data()
    {
        QTest::addColumn<int>("setID");
        QTest::addColumn<QString>("expected");

        // A summary entry for video or audio needs at least two filters of that kind: set 1 has
        // two video filters and one audio filter, so no audio summary appears. Filters are joined
        // with "; ", while the ";" stored inside "*.avi;*.divx" stays as it is.
        QTest::newRow("two video filters, one audio filter, all files")
            << 1
            << QStringLiteral("All Supported Files (*.mp4; *.avi;*.divx; *.mp3);;"
                              "Supported Video Files (*.mp4; *.avi;*.divx);;"
                              "MP4 Video (*.mp4);;AVI Video (*.avi;*.divx);;MP3 Audio (*.mp3);;All Files (*.*)");
        // With a single filter there is no summary entry at all.
        QTest::newRow("one filter") << 2 << QStringLiteral("MP3 Audio (*.mp3)");
        // The links of set 3 are inserted in the order 3, 4, 1, yet the entries are expected in
        // the order of the filter ids: 1, 3, 4. Having no row in input_set neither fails the load
        // nor adds "All Files".
        QTest::newRow("two audio filters, one video filter")
            << 3
            << QStringLiteral("All Supported Files (*.mp4; *.mp3; *.wav);;Supported Audio Files (*.mp3; *.wav);;"
                              "MP4 Video (*.mp4);;MP3 Audio (*.mp3);;WAV Audio (*.wav)");
        QTest::newRow("one name twice")
            << 4
            << QStringLiteral("All Supported Files (*.mkv; *.webm);;Supported Video Files (*.mkv; *.webm);;"
                              "Video (*.webm);;Video (*.webm)");
        QTest::newRow("all files only") << 5 << QStringLiteral("All Files (*.*)");
        // Pasted unchecked into a query, "1) or (1=1" would select every filter. Just "02" counts
        // as a number, and it finds filter 2.
        QTest::newRow("ids that are no numbers stay out of the query") << 6 << QStringLiteral("AVI Video (*.avi;*.divx)");
        // A set that does not exist is no error: the load still returns true and the string is
        // empty.
        QTest::newRow("unknown set") << 99 << QString();
    }

    void filterString()
    {
        QFETCH(int, setID);
        QFETCH(QString, expected);

        TzFileInputFilter filter;
        QVERIFY(filter.loadFileInputFilterFromDB(databasePath(), setID));
        QCOMPARE(filter.openFileInputfilterString(), expected);
    }

    void extensionSupport_data()
    {
        QTest::addColumn<int>("setID");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("supported");

        QTest::newRow("listed") << 3 << QStringLiteral("wav") << true;
        QTest::newRow("upper-case argument") << 3 << QStringLiteral("MP4") << true;
        QTest::newRow("not listed") << 3 << QStringLiteral("divx") << false;
        // Extensions are passed without the dot, so ".mov" is refused although the set lists
        // "*.MOV".
        QTest::newRow("leading dot") << 7 << QStringLiteral(".mov") << false;
        QTest::newRow("mixed-case pattern") << 7 << QStringLiteral("mov") << true;
        QTest::newRow("pattern after \"; \"") << 7 << QStringLiteral("mts") << true;
        QTest::newRow("empty after a trailing ;") << 7 << QString() << true;
        QTest::newRow("empty without one") << 2 << QString() << false;
        QTest::newRow("exe even when listed") << 7 << QStringLiteral("exe") << false;
        QTest::newRow("anything when all files are allowed") << 5 << QStringLiteral("xyz") << true;
        // exe and dll are refused in whatever case they are written, even by a set that allows all
        // files.
        QTest::newRow("EXE when all files are allowed") << 5 << QStringLiteral("EXE") << false;
        QTest::newRow("Dll when all files are allowed") << 5 << QStringLiteral("Dll") << false;
    }

    void extensionSupport()
    {
        QFETCH(int, setID);
        QFETCH(QString, extension);
        QFETCH(bool, supported);

        TzFileInputFilter filter;
        QVERIFY(filter.loadFileInputFilterFromDB(databasePath(), setID));
        QCOMPARE(filter.isInputFileExtSupported(extension), supported);
    }

    // Names are looked up without losing what Latin-1 cannot hold, and the
    // untranslated ones are shown as stored.
    void translatedNames()
    {
        FakeTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        TzFileInputFilter filter;
        QVERIFY(filter.loadFileInputFilterFromDB(databasePath(), 8));
        // The only missing entry among the three names is the one for "音频", which therefore
        // appears as stored. The summary labels have no entry either and stay English.
        const QString text = filter.openFileInputfilterString();
        QCoreApplication::removeTranslator(&translator);

        QCOMPARE(text, QStringLiteral("All Supported Files (*.mp4; *.flv; *.ogg);;"
                                      "Supported Video Files (*.mp4; *.flv);;"
                                      "MP4-Video (*.mp4);;Video (*.flv);;音频 (*.ogg)"));
        // This load runs with no translator installed, and the label still comes out in German
        // below. So "All Files" has to be translated when the string is built, not while loading.
        QVERIFY(filter.loadFileInputFilterFromDB(databasePath(), 5));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QCOMPARE(filter.openFileInputfilterString(), QStringLiteral("Alle Dateien (*.*)"));
        QCoreApplication::removeTranslator(&translator);
    }

    void loadingAgainReplacesTheSet()
    {
        TzFileInputFilter filter;
        QVERIFY(filter.loadFileInputFilterFromDB(databasePath(), 1));
        QVERIFY(filter.loadFileInputFilterFromDB(databasePath(), 3));

        // An object that never held set 1 gives the reference: any entry left over from the first
        // load would make the strings differ.
        TzFileInputFilter fresh;
        QVERIFY(fresh.loadFileInputFilterFromDB(databasePath(), 3));
        QCOMPARE(filter.openFileInputfilterString(), fresh.openFileInputfilterString());
        // Set 1's extensions and its "all files" are gone.
        QVERIFY(!filter.isInputFileExtSupported(QStringLiteral("divx")));
        // No filter lists xyz, so it could be accepted only if the all-files permission of set 1
        // had remained.
        QVERIFY(!filter.isInputFileExtSupported(QStringLiteral("xyz")));
        QVERIFY(filter.isInputFileExtSupported(QStringLiteral("wav")));
    }

    void catalogueThatDoesNotOpen_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Empty content means that no file is written, so the path does not exist.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a database") << QByteArray(4096, 'x');
    }

    void catalogueThatDoesNotOpen()
    {
        QFETCH(QByteArray, content);
        // Separate from databasePath(), so the good catalogue stays available for the second half
        // of the test.
        const QString path = m_dir->filePath(QStringLiteral("other.db"));
        if (!content.isEmpty())
            QVERIFY(CatalogueFixture::writeFile(path, content));

        TzFileInputFilter empty;
        QVERIFY(!empty.loadFileInputFilterFromDB(path, 1));
        QCOMPARE(empty.openFileInputfilterString(), QString());
        QVERIFY(!empty.isInputFileExtSupported(QStringLiteral("mp4")));

        // A loaded set survives a failed load.
        TzFileInputFilter loaded;
        QVERIFY(loaded.loadFileInputFilterFromDB(databasePath(), 2));
        QVERIFY(!loaded.loadFileInputFilterFromDB(path, 1));
        QCOMPARE(loaded.openFileInputfilterString(), QStringLiteral("MP3 Audio (*.mp3)"));
        QVERIFY(loaded.isInputFileExtSupported(QStringLiteral("mp3")));
        // Opening a missing database can create an empty file. The failed loads must leave none
        // behind, and must not delete the file that was there.
        QCOMPARE(QFile::exists(path), !content.isEmpty());
    }
};

// Supplies main() with the application object that installing a translator relies on. The moc
// output is included below because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_MAIN(tst_FileInputFilter)
#include "tst_fileinputfilter.moc"
