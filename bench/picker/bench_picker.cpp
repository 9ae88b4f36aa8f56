// The picker over a catalogue of 20,000 profiles, each against the same work
// done by stock widgets over the same names in the same run:
// - typing one character into the search field while "All Profiles" is
//   shown, against a QSortFilterProxyModel with the same pattern over a
//   QStringListModel, shown in a QListView;
// - opening the popup on a profile of "All Profiles", against opening a plain
//   QComboBox (its QListView popup) over the same names.
// Prints both ratios.

#include <TzProfileBox>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

const int ProfileCount = 20000;
const int GroupCount = 500;
const int Rounds = 7;
const double TypingTarget = 1.5;
const double OpeningTarget = 2.0;

// Best of several rounds in nanoseconds; prepare runs untimed before each.
qint64 measure(const std::function<void()> &prepare, const std::function<void()> &pass)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < Rounds; ++round) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        pass();
        best = std::min(best, timer.nsecsElapsed());
    }
    return std::max<qint64>(best, 1);
}

// Lets the views lay out and paint what the timed step changed.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

TzProfileGroup *attach(TzProfileModel *model, TzProfileGroup *group, TzProfileGroup *root)
{
    group->setModel(model);
    model->appendCachedGroup(group);
    root->appendGroup(group, root->groupCount());
    return group;
}

QString profileName(int number)
{
    static const char *const kinds[] = {"MP4 Video", "AVI Xvid", "iPhone H.264", "Audio MP3", "WebM VP8",
                                        "MKV HEVC",  "FLV Flash", "Android HD",   "DVD MPEG-2", "WMV Windows"};
    return QStringLiteral("%1 %2").arg(QLatin1String(kinds[number % 10])).arg(number);
}

void report(QTextStream &out, const char *what, qint64 ours, qint64 baseline, double target)
{
    const double ratio = double(ours) / double(baseline);
    out << what << ": " << ours / 1000 << " us, baseline " << baseline / 1000 << " us, ratio "
        << QString::number(ratio, 'f', 2)
        << (ratio <= target ? QStringLiteral(" (within %1x)\n") : QStringLiteral(" (OVER %1x)\n")).arg(target);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    QTemporaryDir icons;
    const QString largeIcon = icons.filePath(QStringLiteral("large.png"));
    QImage(48, 48, QImage::Format_ARGB32).save(largeIcon);

    TzProfileModel model;
    auto *root = const_cast<TzProfileGroup *>(model.rootGroup());
    auto *all = new TzProfileAllGroup(1, QStringLiteral("All Profiles"), &model);
    attach(&model, all, root);
    attach(&model, new TzProfileRecentGroup(2, QStringLiteral("Recent Used"), &model), root);
    attach(&model, new TzProfileUserGroup(3, QStringLiteral("User Defined"), &model), root);
    QVector<TzProfileGroup *> groups;
    for (int g = 0; g < GroupCount; ++g)
        groups.append(attach(&model, new TzProfileGroup(100 + g, QStringLiteral("Group %1").arg(g), &model), root));
    QStringList names;
    for (int p = 0; p < ProfileCount; ++p) {
        auto *profile = new TzProfileItem(&model);
        profile->setProfileID(1 + p);
        profile->setModel(&model);
        profile->setNativeName(profileName(p));
        profile->setNativeDescription(QStringLiteral("Description of profile %1").arg(p));
        profile->setIconLarge(largeIcon);
        model.appendCachedItem(profile);
        groups.at(p % GroupCount)->appendItem(profile, p / GroupCount);
        names << profile->nativeName();
    }
    for (int i = 0; i < root->groupCount(); ++i)
        root->groupByIndex(i)->buildDescendantItemList();
    const QModelIndex allIndex = model.groupModelIndex(all);
    const QModelIndex current = model.index(ProfileCount / 2, 0, allIndex);

    // Typing one character into the search over all profiles.
    TzProfileBox box;
    box.setProfileModel(&model, current);
    box.show();
    box.showPopup();
    settle();
    auto *search = box.view()->findChild<QLineEdit *>(QStringLiteral("editSearch"));
    search->setFocus();
    settle();
    const qint64 typing = measure([&] { search->clear(); settle(); },
                                  [&] {
                                      search->insert(QStringLiteral("v"));
                                      settle();
                                  });
    box.hidePopup();
    settle();

    QStringListModel plainNames(names);
    QSortFilterProxyModel plainProxy;
    plainProxy.setSourceModel(&plainNames);
    QListView plainList;
    plainList.setModel(&plainProxy);
    plainList.resize(box.view()->size());
    plainList.show();
    settle();
    const qint64 plainTyping = measure(
        [&] {
            plainProxy.setFilterRegularExpression(QRegularExpression(QStringLiteral(".*"),
                                                                     QRegularExpression::CaseInsensitiveOption));
            settle();
        },
        [&] {
            plainProxy.setFilterRegularExpression(QRegularExpression(QStringLiteral(".*v.*"),
                                                                     QRegularExpression::CaseInsensitiveOption));
            settle();
        });
    plainList.hide();

    // Opening the popup on a profile of "All Profiles".
    const qint64 opening = measure([&] { box.hidePopup(); settle(); },
                                   [&] {
                                       box.showPopup();
                                       settle();
                                   });
    box.hidePopup();
    settle();

    QComboBox plainBox;
    plainBox.setModel(&plainNames);
    plainBox.setCurrentIndex(ProfileCount / 2);
    plainBox.show();
    settle();
    const qint64 plainOpening = measure([&] { plainBox.hidePopup(); settle(); },
                                        [&] {
                                            plainBox.showPopup();
                                            settle();
                                        });
    plainBox.hidePopup();

    out << "catalogue: " << ProfileCount << " profiles in " << GroupCount << " groups\n";
    report(out, "typing one character over \"All Profiles\"", typing, plainTyping, TypingTarget);
    report(out, "opening the popup on \"All Profiles\"", opening, plainOpening, OpeningTarget);
    return 0;
}
