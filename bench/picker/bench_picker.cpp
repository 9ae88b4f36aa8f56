// The picker over a catalogue of 20,000 profiles in 453 top-level groups, and
// over 65,534 profiles (every addressable id), each against the fast way of
// doing the same job with stock widgets over the same names in the same run:
// - one search keystroke while "All Profiles" is shown, the list laid out and
//   painted, against a QSortFilterProxyModel with the same pattern over a
//   QStringListModel in a QListView with uniform item sizes; the same with
//   the word search over names and descriptions, against the same floor;
// - opening the popup on a profile of "All Profiles", against showing a
//   popup QListView with uniform item sizes over the same names, scrolled to
//   the same row (a QComboBox is no floor: it measures every text).
// Prints each figure in milliseconds and as a ratio to its floor.

#include <TzProfileBox>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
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

namespace {

const int TopLevelGroups = 453;
const int Rounds = 7;
const double TypingTarget = 1.5;
const double OpeningTarget = 3.0;

// Median of several rounds in nanoseconds, the subject and its floor taken
// in turns so that a busy machine slows both alike; prepare runs untimed
// before each pass.
struct Timings
{
    qint64 subject = 0;
    qint64 floor = 0;
    double ratio() const { return double(subject) / double(std::max<qint64>(floor, 1)); }
};

qint64 median(QVector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

qint64 timed(const std::function<void()> &pass)
{
    QElapsedTimer timer;
    timer.start();
    pass();
    return timer.nsecsElapsed();
}

Timings measure(const std::function<void()> &prepareSubject, const std::function<void()> &subject,
                const std::function<void()> &prepareFloor, const std::function<void()> &floor)
{
    QVector<qint64> subjects;
    QVector<qint64> floors;
    for (int round = 0; round < Rounds; ++round) {
        prepareSubject();
        subjects << timed(subject);
        prepareFloor();
        floors << timed(floor);
    }
    return {median(subjects), median(floors)};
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

void report(QTextStream &out, const QString &what, const Timings &timings, double target)
{
    out << what << ": " << QString::number(timings.subject / 1e6, 'f', 2) << " ms, floor "
        << QString::number(timings.floor / 1e6, 'f', 2) << " ms, ratio " << QString::number(timings.ratio(), 'f', 2)
        << (timings.ratio() <= target ? QStringLiteral(" (within %1x)") : QStringLiteral(" (OVER %1x)")).arg(target)
        << Qt::endl;
}

struct Catalogue
{
    explicit Catalogue(int profiles, const QString &largeIcon)
    {
        auto *root = const_cast<TzProfileGroup *>(model.rootGroup());
        all = new TzProfileAllGroup(1, QStringLiteral("All Profiles"), &model);
        attach(&model, all, root);
        attach(&model, new TzProfileRecentGroup(2, QStringLiteral("Recent Used"), &model), root);
        attach(&model, new TzProfileUserGroup(3, QStringLiteral("User Defined"), &model), root);
        QVector<TzProfileGroup *> groups;
        for (int g = 3; g < TopLevelGroups; ++g)
            groups << attach(&model, new TzProfileGroup(100 + g, QStringLiteral("Group %1").arg(g), &model), root);
        for (int p = 0; p < profiles; ++p) {
            auto *profile = new TzProfileItem(&model);
            profile->setProfileID(p);
            profile->setModel(&model);
            profile->setNativeName(profileName(p));
            profile->setNativeDescription(QStringLiteral("Description of profile %1").arg(p));
            profile->setIconLarge(largeIcon);
            model.appendCachedItem(profile);
            TzProfileGroup *group = groups.at(p % groups.size());
            group->appendItem(profile, group->directItemCount());
            names << profile->nativeName();
        }
        for (int i = 0; i < root->groupCount(); ++i)
            root->groupByIndex(i)->buildDescendantItemList();
    }

    TzProfileModel model;
    TzProfileAllGroup *all = nullptr;
    QStringList names;
};

void run(QTextStream &out, int profiles, const QString &largeIcon)
{
    Catalogue catalogue(profiles, largeIcon);
    const QModelIndex allIndex = catalogue.model.groupModelIndex(catalogue.all);
    const int currentRow = profiles / 2;
    const QModelIndex current = catalogue.model.index(currentRow, 0, allIndex);

    TzProfileBox box;
    box.setProfileModel(&catalogue.model, current);
    box.show();
    box.showPopup();
    settle();
    const QSize popupSize = box.view()->size();
    auto *search = box.view()->findChild<QLineEdit *>(QStringLiteral("editSearch"));
    // The offscreen popup never becomes active; give the field its focus-in
    // directly, which is what starts a search.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(search, &focusIn);
    settle();

    QStringListModel plainNames(catalogue.names);
    QSortFilterProxyModel plainProxy;
    plainProxy.setSourceModel(&plainNames);
    QListView plainList;
    plainList.setUniformItemSizes(true);
    plainList.setModel(&plainProxy);
    plainList.resize(popupSize);
    plainList.show();
    settle();
    const auto plainFilter = [&](const QString &pattern) {
        plainProxy.setFilterRegularExpression(QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption));
    };

    const auto measureTyping = [&] {
        return measure([&] { search->clear(); settle(); },
                       [&] {
                           search->insert(QStringLiteral("v"));
                           settle();
                       },
                       [&] { plainFilter(QStringLiteral(".*")); settle(); },
                       [&] {
                           plainFilter(QStringLiteral(".*v.*"));
                           settle();
                       });
    };
    const Timings typing = measureTyping();
    // The same keystroke with the word search a host may switch on, over
    // the names and descriptions, against the same floor.
    box.setSearchMode(TzProfileBox::WordSearch);
    const Timings wordTyping = measureTyping();
    box.setSearchMode(TzProfileBox::NameSearch);
    box.hidePopup();
    plainList.hide();
    settle();

    QListView plainPopup;
    plainPopup.setWindowFlags(Qt::Popup);
    plainPopup.setUniformItemSizes(true);
    plainPopup.setModel(&plainNames);
    plainPopup.resize(popupSize);
    const Timings opening = measure([&] { box.hidePopup(); settle(); },
                                    [&] {
                                        box.showPopup();
                                        settle();
                                    },
                                    [&] { plainPopup.hide(); settle(); },
                                    [&] {
                                        plainPopup.setCurrentIndex(plainNames.index(currentRow));
                                        plainPopup.show();
                                        plainPopup.scrollTo(plainPopup.currentIndex());
                                        settle();
                                    });
    box.hidePopup();
    plainPopup.hide();
    settle();

    out << "catalogue: " << profiles << " profiles in " << TopLevelGroups << " top-level groups" << Qt::endl;
    report(out, QStringLiteral("  search keystroke over \"All Profiles\", laid out"), typing, TypingTarget);
    report(out, QStringLiteral("  search keystroke, word search over names and descriptions"), wordTyping,
           TypingTarget);
    report(out, QStringLiteral("  popup opening on \"All Profiles\""), opening, OpeningTarget);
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
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    image.save(largeIcon);

    for (int profiles : {20000, 65534})
        run(out, profiles, largeIcon);
    return 0;
}
