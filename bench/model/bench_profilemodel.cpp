// The all-profiles data pass and the id lookups of a catalogue of 20,000
// profiles in 453 top-level groups, and of 65,534 profiles (every
// addressable id), each against the fast way of doing the same job in the
// same run: the data pass against a QStandardItemModel holding the same
// names under one parent, the lookups against a plain QVector + QHash.
// Prints each figure in milliseconds and as a ratio to its floor.

#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QStandardItemModel>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <functional>

namespace {

const int TopLevelGroups = 453;
const int Rounds = 15;
const double PassTarget = 1.7;
const double LookupTarget = 3.0;

struct Record
{
    int id = 0;
    QString name;
};

// The median of several rounds of each pass, the two passes taken in turns
// so that a busy machine slows both alike; in nanoseconds. The checksum
// keeps the work from being optimised away.
struct Timings
{
    qint64 subject = 0;
    qint64 baseline = 0;

    double ratio() const { return double(subject) / double(std::max<qint64>(baseline, 1)); }
};

qint64 median(QVector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

Timings measure(const std::function<qint64()> &subject, const std::function<qint64()> &baseline, qint64 &checksum)
{
    QVector<qint64> subjects;
    QVector<qint64> baselines;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        checksum += subject();
        subjects << timer.nsecsElapsed();
        timer.restart();
        checksum += baseline();
        baselines << timer.nsecsElapsed();
    }
    return {median(subjects), median(baselines)};
}

void report(QTextStream &out, const char *what, const Timings &timings, double target)
{
    out << what << ": " << QString::number(timings.subject / 1e6, 'f', 2) << " ms, floor "
        << QString::number(timings.baseline / 1e6, 'f', 2) << " ms, ratio " << QString::number(timings.ratio(), 'f', 2)
        << (timings.ratio() <= target ? QStringLiteral(" (within %1x)") : QStringLiteral(" (OVER %1x)")).arg(target)
        << Qt::endl;
}

TzProfileGroup *attach(TzProfileModel *model, TzProfileGroup *group, TzProfileGroup *root)
{
    group->setModel(model);
    model->appendCachedGroup(group);
    root->appendGroup(group, 0);
    return group;
}

void run(QTextStream &out, int profileCount)
{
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
    for (int g = 3; g < TopLevelGroups; ++g)
        groups.append(attach(&model, new TzProfileGroup(100 + g, QStringLiteral("Group %1").arg(g), &model), root));

    QVector<Record> records;
    QHash<int, int> recordByID;
    for (int p = 0; p < profileCount; ++p) {
        auto *profile = new TzProfileItem(&model);
        const int id = p;
        profile->setProfileID(id);
        profile->setModel(&model);
        profile->setNativeName(QStringLiteral("Profile number %1").arg(id));
        model.appendCachedItem(profile);
        TzProfileGroup *group = groups.at(p % groups.size());
        group->appendItem(profile, group->directItemCount());
        recordByID.insert(id, int(records.size()));
        records.append({id, profile->nativeName()});
    }
    for (int i = 0; i < model.rootGroup()->groupCount(); ++i)
        root->groupByIndex(i)->buildDescendantItemList();
    const qint64 loadNs = loadTimer.nsecsElapsed();

    const QModelIndex allIndex = model.groupModelIndex(model.groupAll());
    // The floor holds the names in the order "All Profiles" lists them.
    QStandardItemModel standard;
    auto *standardAll = new QStandardItem(QStringLiteral("All Profiles"));
    for (int row = 0; row < model.rowCount(allIndex); ++row)
        standardAll->appendRow(new QStandardItem(model.index(row, 0, allIndex).data().toString()));
    standard.appendRow(standardAll);
    const QModelIndex standardAllIndex = standard.index(0, 0);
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
            const int rows = standard.rowCount(standardAllIndex);
            for (int row = 0; row < rows; ++row)
                sum += standard.data(standard.index(row, 0, standardAllIndex), Qt::DisplayRole).toString().size();
            return sum;
        },
        checksum);

    const Timings lookup = measure(
        [&] {
            qint64 sum = 0;
            for (int id = 0; id < profileCount; ++id)
                sum += qint64(quintptr(model.profileByID(id)) & 0xFF);
            return sum;
        },
        [&] {
            qint64 sum = 0;
            for (int id = 0; id < profileCount; ++id)
                sum += qint64(quintptr(&records.at(recordByID.value(id))) & 0xFF);
            return sum;
        },
        checksum);

    out << "catalogue: " << profileCount << " profiles in " << TopLevelGroups << " top-level groups, built in "
        << loadNs / 1000000 << " ms (checksum " << checksum << ")" << Qt::endl;
    report(out, "  index+data(DisplayRole) over \"All Profiles\" against a QStandardItemModel", pass, PassTarget);
    report(out, "  profileByID for every id against a QHash", lookup, LookupTarget);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    for (int profiles : {20000, 65534})
        run(out, profiles);
    return 0;
}
