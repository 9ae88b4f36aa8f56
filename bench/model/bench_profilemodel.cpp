// Lookups and the all-profiles pass of a large catalogue, each against the
// same work over a plain QVector + QHash in the same run. Prints the ratios.

#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <limits>
#include <functional>

namespace {

const int ProfileCount = 20000;
const int GroupCount = 500;
const int Rounds = 15;
const double Target = 3.0;

struct Record
{
    int id = 0;
    QString name;
};

// The best of several rounds of each pass, the two passes taken in turns so
// that a busy machine slows both alike; in nanoseconds. The checksum keeps
// the work from being optimised away.
struct Timings
{
    qint64 subject = std::numeric_limits<qint64>::max();
    qint64 baseline = std::numeric_limits<qint64>::max();

    double ratio() const { return double(subject) / double(std::max<qint64>(baseline, 1)); }
};

Timings measure(const std::function<qint64()> &subject, const std::function<qint64()> &baseline, qint64 &checksum)
{
    Timings timings;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        checksum += subject();
        timings.subject = std::min(timings.subject, timer.nsecsElapsed());
        timer.restart();
        checksum += baseline();
        timings.baseline = std::min(timings.baseline, timer.nsecsElapsed());
    }
    return timings;
}

void report(QTextStream &out, const char *what, const Timings &timings)
{
    out << what << ": " << timings.subject / 1000 << " us, baseline " << timings.baseline / 1000 << " us, ratio "
        << QString::number(timings.ratio(), 'f', 2) << (timings.ratio() <= Target ? " (within 3x)" : " (OVER 3x)")
        << Qt::endl;
}

TzProfileGroup *attach(TzProfileModel *model, TzProfileGroup *group, TzProfileGroup *root)
{
    group->setModel(model);
    model->appendCachedGroup(group);
    root->appendGroup(group, 0);
    return group;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);

    QElapsedTimer loadTimer;
    loadTimer.start();
    TzProfileModel model;
    // Loading goes through the root group as the loaders do.
    auto *root = const_cast<TzProfileGroup *>(model.rootGroup());
    TzProfileAllGroup *all = new TzProfileAllGroup(1, QStringLiteral("All Profiles"), &model);
    attach(&model, all, root);
    attach(&model, new TzProfileRecentGroup(2, QStringLiteral("Recent Used"), &model), root);
    attach(&model, new TzProfileUserGroup(3, QStringLiteral("User Defined"), &model), root);
    QVector<TzProfileGroup *> groups;
    for (int g = 0; g < GroupCount; ++g)
        groups.append(attach(&model, new TzProfileGroup(100 + g, QStringLiteral("Group %1").arg(g), &model), root));

    QVector<Record> records;
    QHash<int, int> recordByID;
    for (int p = 0; p < ProfileCount; ++p) {
        auto *profile = new TzProfileItem(&model);
        const int id = 1 + p;
        profile->setProfileID(id);
        profile->setModel(&model);
        profile->setNativeName(QStringLiteral("Profile number %1").arg(id));
        model.appendCachedItem(profile);
        groups.at(p % GroupCount)->appendItem(profile, p / GroupCount);
        recordByID.insert(id, int(records.size()));
        records.append({id, profile->nativeName()});
    }
    for (int i = 0; i < model.rootGroup()->groupCount(); ++i)
        root->groupByIndex(i)->buildDescendantItemList();
    const qint64 loadNs = loadTimer.nsecsElapsed();

    const QModelIndex allIndex = model.groupModelIndex(model.groupAll());
    qint64 checksum = 0;

    const Timings pass = measure(
        [&] {
            qint64 sum = 0;
            const int rows = model.rowCount(allIndex);
            for (int row = 0; row < rows; ++row)
                sum += model.data(model.index(row, 0, allIndex), Qt::DisplayRole).toString().size();
            return sum;
        },
        [&] {
            qint64 sum = 0;
            const int rows = int(records.size());
            for (int row = 0; row < rows; ++row) {
                const int id = records.at(row).id;
                sum += QVariant(records.at(recordByID.value(id)).name).toString().size();
            }
            return sum;
        },
        checksum);

    const Timings lookup = measure(
        [&] {
            qint64 sum = 0;
            for (int id = 1; id <= ProfileCount; ++id)
                sum += qint64(quintptr(model.profileByID(id)) & 0xFF);
            return sum;
        },
        [&] {
            qint64 sum = 0;
            for (int id = 1; id <= ProfileCount; ++id)
                sum += qint64(quintptr(&records.at(recordByID.value(id))) & 0xFF);
            return sum;
        },
        checksum);

    out << "catalogue: " << ProfileCount << " profiles in " << GroupCount << " groups, built in "
        << loadNs / 1000000 << " ms (checksum " << checksum << ")" << Qt::endl;
    report(out, "index+data(DisplayRole) over \"All Profiles\"", pass);
    report(out, "profileByID for every id", lookup);
    return 0;
}
