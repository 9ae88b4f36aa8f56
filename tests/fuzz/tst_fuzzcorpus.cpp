#include "fuzzentries.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Every file of fuzz/corpus/<target>/ goes through the entry function of its
// fuzz program, as libFuzzer would feed it: the seeds, and every input a fuzz
// run found, kept there as a regression test. The built sample catalogue is
// replayed through the two database readers as well.
class tst_FuzzCorpus : public QObject
{
    Q_OBJECT

private:
    static QString corpusDir(const QString &target)
    {
        return QStringLiteral(TZPROFILE_FUZZ_CORPUS_DIR "/") + target;
    }

private Q_SLOTS:
    // A target whose folder went missing would replay nothing without notice.
    void everyTargetHasSeeds()
    {
        for (const TzFuzz::Target &target : TzFuzz::targets())
            QVERIFY2(!QDir(corpusDir(target.name)).entryList(QDir::Files).isEmpty(), qPrintable(target.name));
    }

    void replay_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("filePath");

        for (const TzFuzz::Target &target : TzFuzz::targets()) {
            const QDir dir(corpusDir(target.name));
            const QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
            for (const QString &file : files) {
                const QString row = target.name + QLatin1Char('/') + file;
                QTest::newRow(qPrintable(row)) << target.name << dir.filePath(file);
            }
        }
        const QString sample = QStringLiteral(TZPROFILE_SAMPLE_CATALOGUE_DIR "/catalogue.db");
        QTest::newRow("cataloguedb/sample catalogue") << QStringLiteral("cataloguedb") << sample;
        QTest::newRow("inputfilter/sample catalogue") << QStringLiteral("inputfilter") << sample;
    }

    void replay()
    {
        QFETCH(QString, target);
        QFETCH(QString, filePath);
        const TzFuzz::Entry entry = TzFuzz::entryByName(target);
        QVERIFY(entry);
        QFile file(filePath);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(filePath));
        QVERIFY(entry(file.readAll()));
    }
};

QTEST_MAIN(tst_FuzzCorpus)
#include "tst_fuzzcorpus.moc"
