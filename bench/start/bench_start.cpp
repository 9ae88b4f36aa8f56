// The demo's start to its first painted window against a minimal Qt program
// that shows a QComboBox filled with the same catalogue's profile names, each
// launched as a process on the offscreen platform, in turns, the same number
// of times. Prints the median and the fastest start of each and their ratios.
// Usage: bench_start [catalogue.db [icon folder]] (default: the sample
// catalogue the demo loads). Run as "bench_start --floor catalogue.db", it is
// that minimal program.

#include "demofirstpaint.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace {

const int Launches = 20;
const double Target = 1.5;
const int LaunchTimeout = 30000;

int runFloor(int argc, char **argv, const QString &dbPath)
{
    QApplication app(argc, argv);
    QStringList names;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("floor"));
        db.setDatabaseName(dbPath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            return 1;
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select name from profile_item"));
        while (query.next())
            names.append(query.value(0).toString());
    }
    QComboBox box;
    box.addItems(names);
    DemoFirstPaint::reportIfAsked(&box);
    box.show();
    return QApplication::exec();
}

// Milliseconds from the launch to the program's report of its first paint;
// negative when it never reports.
double timeToFirstPaint(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    QByteArray output;
    while (!output.contains("painted\n") && process.waitForReadyRead(LaunchTimeout))
        output += process.readAllStandardOutput();
    const double elapsed = timer.nsecsElapsed() / 1e6;
    if (!process.waitForFinished(LaunchTimeout))
        process.kill();
    return output.contains("painted\n") ? elapsed : -1.0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

QString ms(double value)
{
    return QString::number(value, 'f', 1) + QStringLiteral(" ms");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--floor") == 0)
        return runFloor(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments();
    const QString catalogue = args.size() > 1 ? args.at(1) : QStringLiteral(TZPROFILE_SAMPLE_CATALOGUE);
    QStringList demoArguments{QStringLiteral("--catalogue"), catalogue};
    if (args.size() > 2)
        demoArguments << QStringLiteral("--icons") << args.at(2);

    // Both start as a first-time user would: no settings, no user files.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TZPROFILE_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));

    const QString self = QCoreApplication::applicationFilePath();
    const QString demo = QStringLiteral(TZPROFILE_DEMO_PROGRAM);
    if (demo.isEmpty()) {
        out << "built without the demo (TZPROFILE_BUILD_EXAMPLES=OFF): nothing to time" << Qt::endl;
        return 1;
    }
    // One launch of each first, untimed: the files are in the page cache.
    if (timeToFirstPaint(self, {QStringLiteral("--floor"), catalogue}, environment) < 0
        || timeToFirstPaint(demo, demoArguments, environment) < 0) {
        out << "a program did not report its first paint" << Qt::endl;
        return 1;
    }
    std::vector<double> floorTimes;
    std::vector<double> demoTimes;
    for (int launch = 0; launch < Launches; ++launch) {
        floorTimes.push_back(timeToFirstPaint(self, {QStringLiteral("--floor"), catalogue}, environment));
        demoTimes.push_back(timeToFirstPaint(demo, demoArguments, environment));
    }
    if (*std::min_element(floorTimes.begin(), floorTimes.end()) < 0
        || *std::min_element(demoTimes.begin(), demoTimes.end()) < 0) {
        out << "a program did not report its first paint" << Qt::endl;
        return 1;
    }

    const double floorMedian = median(floorTimes);
    const double demoMedian = median(demoTimes);
    const double floorFastest = *std::min_element(floorTimes.begin(), floorTimes.end());
    const double demoFastest = *std::min_element(demoTimes.begin(), demoTimes.end());
    const double ratio = demoMedian / floorMedian;
    out << "catalogue: " << catalogue << " (" << Launches << " launches each)" << Qt::endl;
    out << "  combo box floor:    " << ms(floorMedian) << " median, " << ms(floorFastest) << " fastest" << Qt::endl;
    out << "  demo:               " << ms(demoMedian) << " median, " << ms(demoFastest) << " fastest" << Qt::endl;
    out << "  ratio:              " << QString::number(ratio, 'f', 2) << " of the medians, "
        << QString::number(demoFastest / floorFastest, 'f', 2) << " of the fastest (target <= " << Target << ")"
        << Qt::endl;
    return ratio <= Target ? 0 : 1;
}
