/*
 * Tests how profile groups flatten their tree into the list they show, and how the user, recent
 * and all groups differ from a plain one. LinkedTree turns a line of links into groups and
 * profiles of one model; a test then calls buildDescendantItemList() and compares the names read
 * back through item(). A plain group shows the list from that build, so it has to be built before
 * it is read. The user group follows its direct items, the all group the model's cache, and the
 * recent group its own list of group and profile numbers.
 */
#include "profilefixture.h"

#include <QTest>

using namespace ProfileFixture;

namespace {

// A group tree written as links "parent>child:sequence", appended in the
// order given; upper-case names are groups, lower-case names profiles. The
// tree is flattened from group R.
class LinkedTree
{
public:
    // "R>G:0" gives parent R, child G and sequence 0. The left side is taken as a group whatever
    // its case, and the child name must not be empty because its first letter is read. Groups and
    // profiles are made at first mention, so a link may point back to an earlier group and form a
    // cycle.
    explicit LinkedTree(const QString &links)
    {
        for (const QString &link : links.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString parent = link.section(QLatin1Char('>'), 0, 0);
            const QString child = link.section(QLatin1Char('>'), 1).section(QLatin1Char(':'), 0, 0);
            const int sequence = link.section(QLatin1Char(':'), 1).toInt();
            if (child.at(0).isUpper())
                group(parent)->appendGroup(group(child), sequence);
            else
                group(parent)->appendItem(profile(child), sequence);
        }
    }

    // Makes the group at first use, numbered from 1, and leaves it out of the model's root group.
    // Asking for a name that no link mentions therefore returns a new, unattached group, not null.
    TzProfileGroup *group(const QString &name)
    {
        if (!m_groups.contains(name))
            m_groups.insert(name, addGroup(&model, m_groups.size() + 1, name, false));
        return m_groups.value(name);
    }

    // One object per name: a profile named in two links is the same profile attached twice, which
    // the duplicate tests depend on.
    TzProfileItem *profile(const QString &name)
    {
        if (!m_profiles.contains(name))
            m_profiles.insert(name, addProfile(&model, m_profiles.size() + 1, name));
        return m_profiles.value(name);
    }

    // Reads the list the way a view would, by index. Each index below itemCount() must give a
    // profile, since the result of item() is used unchecked.
    static QString shown(const TzProfileGroup *group)
    {
        QStringList names;
        for (int i = 0; i < group->itemCount(); ++i)
            names.append(group->item(i)->nativeName());
        return names.join(QLatin1Char(' '));
    }

    TzProfileModel model;

private:
    QHash<QString, TzProfileGroup *> m_groups;
    QHash<QString, TzProfileItem *> m_profiles;
};

// Writes entries as "group/profile", newest first. It reads the stored numbers, not item(), so
// entries without an existing profile appear too; -1 would show up if recentEntry() left a number
// unset.
QString recentEntries(const TzProfileRecentGroup *recent)
{
    QStringList entries;
    for (int i = 0; i < recent->itemCount(); ++i) {
        int group = -1;
        int profile = -1;
        recent->recentEntry(i, group, profile);
        entries.append(QStringLiteral("%1/%2").arg(group).arg(profile));
    }
    return entries.join(QLatin1Char(' '));
}

} // namespace

class tst_ProfileGroup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expected order: a sub-group's profiles take the place of the sub-group, a profile is listed
    // once at its first place, and a sub-group comes before a profile with the same number.
    void flattening_data()
    {
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("expected");

        QTest::newRow("child group expands at its own slot")
            << "R>G:0 G>a:0 G>b:1 R>c:1 R>d:2" << "a b c d";
        QTest::newRow("gaps between sequence numbers") << "R>a:3 R>b:7" << "a b";
        QTest::newRow("group between profiles") << "R>a:0 R>G:1 R>b:2 G>x:0 G>y:1" << "a x y b";
        // b is reached through G first, so H adds only c.
        QTest::newRow("profile reachable twice listed at first place")
            << "R>G:0 R>H:1 G>a:0 G>b:1 H>b:0 H>c:1" << "a b c";
        // S expands under G and gives a; under H it adds nothing more, leaving b.
        QTest::newRow("shared sub-group listed once")
            << "R>G:0 R>H:1 G>S:0 H>S:0 S>a:0 H>b:1" << "a b";
        // Each sub-group has number 0 and its sibling profile 1, so the innermost profile comes
        // first.
        QTest::newRow("deep nesting") << "R>A:0 A>B:0 B>C:0 C>a:0 B>b:1 A>c:1 R>d:1" << "a b c d";
        // Input the walk over slots alone would never finish.
        QTest::newRow("group and profile share a number") << "R>a:1 R>G:1 G>x:0" << "x a";
        // Equal numbers keep the order in which the profiles were appended.
        QTest::newRow("repeated profile numbers") << "R>a:0 R>b:0 R>c:1" << "a b c";
        QTest::newRow("negative numbers") << "R>a:-5 R>b:-1 R>c:0" << "a b c";
        // Not a plain sort by number, which would give d b a c.
        QTest::newRow("out of order after the walk") << "R>a:5 R>b:2 R>c:7 R>d:1" << "a d b c";
        // b has the smaller number, yet the order of appending stands.
        QTest::newRow("huge numbers") << "R>a:2147483647 R>b:2000000000" << "a b";
        // R is already being flattened when G leads back to it, so the link adds nothing and the
        // walk goes on with a and b.
        QTest::newRow("cycle back to the flattened group") << "R>G:0 G>R:0 G>a:1 R>b:1" << "a b";
        QTest::newRow("cycle between sub-groups") << "R>G:0 G>H:0 H>G:0 H>a:1 G>b:1" << "a b";
        QTest::newRow("group lists itself") << "R>R:0 R>a:1" << "a";
    }

    void flattening()
    {
        QFETCH(QString, links);
        LinkedTree tree(links);
        TzProfileGroup *root = tree.group(QStringLiteral("R"));
        QVERIFY(root->buildDescendantItemList());
        QTEST(LinkedTree::shown(root), "expected");
        // A second build must succeed as well and must not add the profiles again.
        QVERIFY(root->buildDescendantItemList());
        QTEST(LinkedTree::shown(root), "expected");
    }

    // Each group of a chain holds one profile after its sub-group; below 32
    // levels nothing more is listed.
    void flatteningStopsBelowTheNestingCap()
    {
        QStringList links;
        QString parent = QStringLiteral("R");
        // Depth 0 is R with p0, depth 1 is G1 with p1, down to p40. Sub-groups have number 0 and
        // profiles 1, so deeper profiles are listed first.
        for (int depth = 0; depth <= 40; ++depth) {
            const QString child = QStringLiteral("G%1").arg(depth + 1);
            links << QStringLiteral("%1>%2:0").arg(parent, child) << QStringLiteral("%1>p%2:1").arg(parent).arg(depth);
            parent = child;
        }
        LinkedTree tree(links.join(QLatin1Char(' ')));
        TzProfileGroup *root = tree.group(QStringLiteral("R"));
        QVERIFY(root->buildDescendantItemList());
        const QStringList shown = LinkedTree::shown(root).split(QLatin1Char(' '));
        // Depths 0 to 32 make 33 profiles; p33 to p40 lie too deep and are left out.
        QCOMPARE(shown.size(), 33);
        QCOMPARE(shown.constFirst(), QStringLiteral("p32"));
        QCOMPARE(shown.constLast(), QStringLiteral("p0"));
    }

    void flatteningIsBuiltOnce()
    {
        LinkedTree tree(QStringLiteral("R>a:0 R>b:1"));
        TzProfileGroup *root = tree.group(QStringLiteral("R"));
        root->buildDescendantItemList();
        root->appendItem(tree.profile(QStringLiteral("c")), 2);
        // c was attached after the build, so the shown list lacks it and its index is -1.
        QCOMPARE(LinkedTree::shown(root), QStringLiteral("a b"));
        QCOMPARE(root->itemIndex(tree.profile(QStringLiteral("b"))), 1);
        QCOMPARE(root->itemIndex(tree.profile(QStringLiteral("c"))), -1);
        QVERIFY(!root->item(-1));
        QVERIFY(!root->item(2));
    }

    void appendAndRemoveDirectItems()
    {
        LinkedTree tree(QStringLiteral("R>a:0 R>b:1 R>a:2"));
        TzProfileGroup *root = tree.group(QStringLiteral("R"));
        TzProfileItem *a = tree.profile(QStringLiteral("a"));
        QVERIFY(!root->appendItem(nullptr, 0));
        QVERIFY(!root->appendGroup(nullptr, 0));
        QVERIFY(!root->removeItem(nullptr));
        // a is attached twice and counts twice as a direct item.
        QCOMPARE(root->directItemCount(), 3);
        root->buildDescendantItemList();

        // A plain group keeps showing what it was flattened to.
        QVERIFY(root->removeItem(a));
        // Each call takes away one attachment of a: 3, then 2, then 1. The third call finds none
        // and returns false.
        QCOMPARE(root->directItemCount(), 2);
        QCOMPARE(root->itemIndex(a), 0);
        QVERIFY(root->removeItem(a));
        QVERIFY(!root->removeItem(a));
        QCOMPARE(root->directItemCount(), 1);
    }

    void childGroupLookups()
    {
        LinkedTree tree(QStringLiteral("R>G:0 R>H:1 R>G:2"));
        TzProfileGroup *root = tree.group(QStringLiteral("R"));
        QCOMPARE(root->groupCount(), 3);
        // G is attached at 0 and 2; the lookup gives the first place, while groupByIndex(2) still
        // reaches the second.
        QCOMPARE(root->groupIndex(tree.group(QStringLiteral("G"))), 0);
        QCOMPARE(root->groupIndex(tree.group(QStringLiteral("H"))), 1);
        QCOMPARE(root->groupIndex(tree.group(QStringLiteral("X"))), -1);
        QCOMPARE(root->groupByIndex(2), tree.group(QStringLiteral("G")));
        QVERIFY(!root->groupByIndex(3));
        QVERIFY(!root->groupByIndex(-1));
    }

    void userGroupShowsItsDirectItems()
    {
        TzProfileModel model;
        auto *user = addGroup<TzProfileUserGroup>(&model, 3, QStringLiteral("User Defined"));
        TzProfileItem *a = addProfile(&model, 10000, QStringLiteral("a"), user);
        TzProfileItem *b = addProfile(&model, 10001, QStringLiteral("b"), user);
        QVERIFY(user->buildDescendantItemList());
        QCOMPARE(user->itemCount(), 2);
        QCOMPARE(user->item(1), b);
        QVERIFY(!user->item(2));
        QVERIFY(user->removeItem(a));
        // Unlike a plain group, the removal shows at once without a new build, and b moves from
        // index 1 to 0.
        QCOMPARE(user->itemCount(), 1);
        QCOMPARE(user->item(0), b);
        QCOMPARE(user->itemIndex(b), 0);
        QCOMPARE(user->itemIndex(a), -1);
    }

    void nextProfileIDs()
    {
        TzProfileUserGroup user(3, QStringLiteral("User Defined"), nullptr);
        QCOMPARE(user.nextProfileID(), 10000);
        QCOMPARE(user.nextProfileID(), 10001);
        // The number passed in counts as taken: after 10005 the next is 10006. A lower one such as
        // 10 changes nothing, so numbers never go back and 10007 follows.
        user.updateNextProfileID(10005);
        QCOMPARE(user.nextProfileID(), 10006);
        user.updateNextProfileID(10);
        QCOMPARE(user.nextProfileID(), 10007);
    }

    void allGroupShowsTheCache()
    {
        TzProfileModel model;
        auto *all = addGroup<TzProfileAllGroup>(&model, 1, QStringLiteral("All Profiles"));
        TzProfileItem *a = addProfile(&model, 4, QStringLiteral("a"));
        TzProfileItem *b = addProfile(&model, 2, QStringLiteral("b"), all);
        QVERIFY(all->buildDescendantItemList());
        // b is in the cache and also attached to the group, but is listed once. The order is that
        // of caching, not of numbers: a with 4 comes before b with 2.
        QCOMPARE(all->itemCount(), 2);
        QCOMPARE(all->item(0), a);
        QCOMPARE(all->itemIndex(b), 1);
        QVERIFY(!all->item(2));

        // With no model there is no cache to read, so the group must act as empty.
        TzProfileAllGroup detached(9, QStringLiteral("All Profiles"), nullptr);
        QCOMPARE(detached.itemCount(), 0);
        QCOMPARE(detached.itemIndex(a), -1);
        QVERIFY(!detached.item(0));
    }

    void recentEntries_data()
    {
        QTest::addColumn<QString>("picks");
        QTest::addColumn<QString>("expected");

        QTest::newRow("newest first") << "5/1 5/2" << "5/2 5/1";
        // The sixth pick pushes out the oldest, 5/1.
        QTest::newRow("five at most") << "5/1 5/2 5/3 5/4 5/5 5/6" << "5/6 5/5 5/4 5/3 5/2";
        // 5/2 leaves its old place before it goes to the front, so the list stays at five and 5/1
        // is kept.
        QTest::newRow("repeat moves to front and keeps five")
            << "5/1 5/2 5/3 5/4 5/5 5/2" << "5/2 5/5 5/4 5/3 5/1";
        // The profile number alone decides what is a repeat: 6/1 takes the place of 5/1.
        QTest::newRow("other group replaces the entry") << "5/1 5/2 6/1" << "6/1 5/2";
    }

    void recentEntries()
    {
        QFETCH(QString, picks);
        TzProfileRecentGroup recent(2, QStringLiteral("Recent Used"), nullptr);
        for (const QString &pick : picks.split(QLatin1Char(' ')))
            recent.addRecentProfile(pick.section(QLatin1Char('/'), 0, 0).toInt(),
                                    pick.section(QLatin1Char('/'), 1).toInt());
        // The leading :: is needed because the test slot of the same name hides the helper.
        QTEST(::recentEntries(&recent), "expected");
    }

    void recentRemovalAndLookup()
    {
        TzProfileModel model;
        auto *recent = addGroup<TzProfileRecentGroup>(&model, 2, QStringLiteral("Recent Used"));
        TzProfileItem *a = addProfile(&model, 1, QStringLiteral("a"));
        recent->addRecentProfile(5, 1);
        // No profile 99 exists. Being the newest, this entry takes index 0 and moves a to index 1.
        recent->addRecentProfile(6, 99);
        QCOMPARE(recent->groupIDOfProfile(1), 5);
        QCOMPARE(recent->groupIDOfProfile(7), -1);

        // An entry whose profile does not exist counts but shows nothing.
        QCOMPARE(recent->itemCount(), 2);
        QVERIFY(!recent->item(0));
        QCOMPARE(recent->item(1), a);
        QCOMPARE(recent->itemIndex(a), 1);

        // Group and profile must both match, so 6/1 removes nothing although 5/1 and 6/99 are
        // there. The result is the number of entries removed.
        QCOMPARE(recent->removeRecentProfile(6, 1), 0);
        QCOMPARE(recent->removeRecentProfile(5, 1), 1);
        QCOMPARE(::recentEntries(recent), QStringLiteral("6/99"));
        QCOMPARE(recent->itemIndex(a), -1);
    }

    void findProfileByDisplayName()
    {
        // The capital letter makes Video a group, to check that the search by name finds profiles
        // only.
        LinkedTree tree(QStringLiteral("R>a:0 R>Video:1"));
        TzProfileGroup *root = tree.group(QStringLiteral("R"));
        // Only the profile's own name changes; the tree still finds it under "a". The search is
        // case-sensitive, so "phone" does not match.
        tree.profile(QStringLiteral("a"))->setNativeName(QStringLiteral("Phone"));
        root->buildDescendantItemList();
        QCOMPARE(root->findProfileByName(QStringLiteral("Phone")), tree.profile(QStringLiteral("a")));
        QVERIFY(!root->findProfileByName(QStringLiteral("phone")));
        QVERIFY(!root->findProfileByName(QStringLiteral("Video")));
    }
};

QTEST_MAIN(tst_ProfileGroup)
#include "tst_profilegroup.moc"
