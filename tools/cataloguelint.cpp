/*
 * Looks through an open SQLite catalogue for rows that contradict each other or cannot be used,
 * and returns what it finds as lines of text. run() calls the checks in a fixed order; each
 * queries the one shared connection and appends its lines through report(). All but the last judge
 * the rows as stored, while checkVisibility() loads the profile sets through the model and
 * compares what they show with the profile table. Two orders matter: checkValueSizes() fills the
 * set of profiles that checkVisibility() leaves out, and the model loading has to come after the
 * other queries. A query that fails returns no rows and so adds no findings, so the tables and
 * columns of requiredTables() should be there before run() is called.
 */
#include "cataloguelint.h"

#include "toolprofileset.h"

#include <TzEngineCommand>
#include <TzProfileChoice>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include "tzprofiledb_p.h"
#include "tzprofileindexid_p.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <climits>

namespace {

// A finding stays one readable line however many rows share the fault.
QString shortList(const QStringList &labels)
{
    // Five labels or fewer are listed in full. Seven give the first five followed by "and 2 more".
    constexpr int Shown = 5;
    if (labels.size() <= Shown)
        return labels.join(QStringLiteral(", "));
    return CatalogueLint::tr("%1 and %2 more").arg(labels.mid(0, Shown).join(QStringLiteral(", "))).arg(labels.size() - Shown);
}

// The list is taken by value, so sorting it leaves the caller's order alone: {7, 3, 5} gives "3,
// 5, 7".
QString joinNumbers(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    QStringList texts;
    for (int number : qAsConst(numbers))
        texts.append(QString::number(number));
    return texts.join(QStringLiteral(", "));
}

// The groups of every cycle of links (strongly connected components with
// more than one group, or one group that links to itself), found without
// recursion so that long chains of groups cannot exhaust the stack.
QList<QList<int>> findCycles(const QMap<int, QList<int>> &children)
{
    // One suspended visit. nextChild is the index of the link to follow next, so the visit resumes
    // where it stopped once a child is finished.
    struct Frame
    {
        int group;
        int nextChild;
    };
    // order numbers the groups by first visit. lowLink is the smallest such number found reachable
    // from a group through groups still on the stack. The stack holds visited groups that are not
    // yet assigned to a component, and onStack mirrors it for quick lookup.
    QHash<int, int> order;
    QHash<int, int> lowLink;
    QSet<int> onStack;
    QList<int> stack;
    QList<QList<int>> cycles;
    int counter = 0;

    // The map is walked by ascending group id, so the same links always give the cycles in the
    // same order. Groups that occur only as children are no keys here and are reached through
    // their parents.
    for (auto it = children.constBegin(); it != children.constEnd(); ++it) {
        if (order.contains(it.key()))
            continue;
        QList<Frame> frames{{it.key(), 0}};
        order.insert(it.key(), counter);
        lowLink.insert(it.key(), counter);
        ++counter;
        stack.append(it.key());
        onStack.insert(it.key());
        while (!frames.isEmpty()) {
            Frame &frame = frames.last();
            // A group without child links is not in the map. value() then gives an empty list and
            // the visit ends at once.
            const QList<int> next = children.value(frame.group);
            if (frame.nextChild < next.size()) {
                // The index moves on before the child is pushed. Appending to frames may move its
                // storage and leave the frame reference dangling, so nothing may use frame after
                // the append below.
                const int child = next.at(frame.nextChild++);
                if (!order.contains(child)) {
                    order.insert(child, counter);
                    lowLink.insert(child, counter);
                    ++counter;
                    stack.append(child);
                    onStack.insert(child);
                    frames.append({child, 0});
                } else if (onStack.contains(child)) {
                    // The child is still on the stack, so this link leads back into an unfinished
                    // component. A visited child that has left the stack belongs to a closed
                    // component and must not lower the number.
                    lowLink[frame.group] = std::min(lowLink.value(frame.group), order.value(child));
                }
                continue;
            }
            // Copied, because removeLast() destroys the frame that the reference points to.
            const int group = frame.group;
            frames.removeLast();
            // Whatever the finished group can reach, the group it was visited from can reach too,
            // so the smaller number is handed up.
            if (!frames.isEmpty())
                lowLink[frames.last().group] = std::min(lowLink.value(frames.last().group), lowLink.value(group));
            // Only the first visited group of a component keeps its own number; the others stay on
            // the stack until that one is finished. With links 1 to 2, 2 to 3 and 3 to 2 the visit
            // numbers are 0, 1 and 2. Group 3 drops to 1 and is passed over, group 2 keeps 1 and
            // takes {3, 2} off the stack, and group 1 comes off alone.
            if (lowLink.value(group) != order.value(group))
                continue;
            QList<int> component;
            int member = 0;
            do {
                member = stack.takeLast();
                onStack.remove(member);
                component.append(member);
            } while (member != group);
            // A group alone in its component counts only if it links to itself. Without this test
            // every group outside a cycle would be listed as one.
            if (component.size() > 1 || children.value(group).contains(group))
                cycles.append(component);
        }
    }
    return cycles;
}

// Decides how entries are read and compared: Text by string, Integer by number, both as value and
// label, while a Resolution entry is a bare width*height without a label.
enum class ChoiceKind {
    Text,
    Integer,
    Resolution,
};

// One column of profile_item that holds a comma separated list of choices, with what is needed to
// check the profile's own setting against it.
struct ChoiceList
{
    const char *column;
    ChoiceKind kind;
    // Lists marked as video are passed over for audio-only profiles.
    bool isVideo;
    // The column holding the profile's current value; the resolution's is
    // width*height.
    const char *current;
};

// The order fixes the column positions in the query of checkChoiceLists(), which selects and reads
// back two columns for each row of this table. Both sides loop over the table, so a row added here
// needs no change there.
const ChoiceList choiceLists[] = {
    {"video_codecs", ChoiceKind::Text, true, "video_codec_name"},
    {"resolutions", ChoiceKind::Resolution, true, nullptr},
    {"frame_rates", ChoiceKind::Integer, true, "frame_rate"},
    {"video_bitrates", ChoiceKind::Integer, true, "video_bitrate"},
    {"audio_codecs", ChoiceKind::Text, false, "audio_codec_name"},
    {"sample_rates", ChoiceKind::Integer, false, "sample_rate"},
    {"channels", ChoiceKind::Integer, false, "channel"},
    {"audio_bitrates", ChoiceKind::Integer, false, "audio_bitrate"},
};

// Whether the statement stopped at a value beyond the connection's length
// limit (SQLite's SQLITE_TOOBIG).
bool stoppedAtOversizedValue(const QSqlQuery &query)
{
    // The driver hands out the native code as text, hence the comparison with a string. A
    // statement that simply ran out of rows has no such code and gives false.
    return query.lastError().nativeErrorCode() == QLatin1String("18");
}

// toInt() fails for an empty text and for a number beyond the int range, so both are refused along
// with 0 and negative numbers.
bool isPositiveNumber(const QString &text)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    return isNumber && number > 0;
}

} // namespace

// Copying a QSqlDatabase gives another handle to the same connection, not a second connection, so
// closing it elsewhere closes it for the lint too.
CatalogueLint::CatalogueLint(const QSqlDatabase &database, const QString &dbPath)
    : m_database(database)
    , m_dbPath(dbPath)
{
}

QList<QPair<QString, QStringList>> CatalogueLint::requiredTables()
{
    QStringList profileColumns{QStringLiteral("id"), QStringLiteral("audio_format"), QStringLiteral("os_restraint"),
                               QStringLiteral("width"), QStringLiteral("height")};
    // Taken from choiceLists, so a list added there is required here as well without a second
    // edit.
    for (const ChoiceList &list : choiceLists) {
        profileColumns.append(QLatin1String(list.column));
        // The resolution has no column of its own for the current value. Its width and height are
        // in the list above already.
        if (list.current)
            profileColumns.append(QLatin1String(list.current));
    }
    return {
        {QStringLiteral("profile_group"), {QStringLiteral("id")}},
        {QStringLiteral("profile_group_group"),
         {QStringLiteral("parent_id"), QStringLiteral("child_id"), QStringLiteral("sequence")}},
        {QStringLiteral("profile_group_item"),
         {QStringLiteral("group_id"), QStringLiteral("item_id"), QStringLiteral("sequence")}},
        {QStringLiteral("profile_item"), profileColumns},
        {QStringLiteral("profile_set_group_inclusive"),
         {QStringLiteral("set_id"), QStringLiteral("group_id"), QStringLiteral("visible"), QStringLiteral("sequence")}},
        {QStringLiteral("profile_set_item_exclusive"),
         {QStringLiteral("set_id"), QStringLiteral("group_id"), QStringLiteral("item_id")}},
        {QStringLiteral("input_set_filter"), {QStringLiteral("set_id"), QStringLiteral("filter_id")}},
        {QStringLiteral("input_filter"), {QStringLiteral("id")}},
    };
}

QStringList CatalogueLint::run()
{
    // Lines of an earlier call are dropped, so the result describes this run alone.
    m_findings.clear();
    checkSequences();
    checkCycles();
    checkLinks();
    checkAddressableIDs();
    // Has to run before checkVisibility(), which reads the set of unloadable profiles filled here.
    // In the other order those profiles would be reported a second time, as shown by no set.
    checkValueSizes();
    checkChoiceLists();
    checkOutputSettings();
    // Last: the models it loads open the catalogue under the connection name this one holds.
    checkVisibility();
    return m_findings;
}

// The table text may name two tables joined by a comma, as when a clash of sequence numbers spans
// both link tables.
void CatalogueLint::report(const QString &table, const QString &text)
{
    m_findings.append(table + QLatin1String(": ") + text);
}

// Gathers the links of both tables into one map first and judges them afterwards. Checked one
// table at a time, a child group and a profile with the same number under one parent would go
// unnoticed.
void CatalogueLint::checkSequences()
{
    // A group's child groups and own profiles share one row of sequence
    // numbers; the flattening needs them distinct and not negative.
    struct Child
    {
        QString table;
        QString label;
    };
    // Parent, then sequence, then the children at that number. QMap keeps both keys sorted, so
    // findings come in ascending order and a repeated link is first met at its lowest sequence.
    QMap<int, QMap<int, QList<Child>>> byParent;
    const struct
    {
        QString table;
        QString sql;
        QString childLabel;
    } sources[] = {
        {QStringLiteral("profile_group_group"),
         QStringLiteral("select parent_id, child_id, sequence from profile_group_group order by parent_id, sequence, child_id"),
         tr("group %1")},
        {QStringLiteral("profile_group_item"),
         QStringLiteral("select group_id, item_id, sequence from profile_group_item order by group_id, sequence, item_id"),
         tr("profile %1")},
    };
    for (const auto &source : sources) {
        QSqlQuery query(m_database);
        // Rows are read once from start to end, so the driver need not keep those already passed.
        query.setForwardOnly(true);
        // The result is not tested: after a failed exec() the first next() is false and the table
        // contributes nothing.
        query.exec(source.sql);
        while (query.next()) {
            const int parent = query.value(0).toInt();
            const QString child = source.childLabel.arg(query.value(1).toInt());
            const int sequence = query.value(2).toInt();
            // A negative number is reported here and still entered in the map, so it can also turn
            // up in a clash below.
            if (sequence < 0)
                report(source.table, tr("group %1 holds %2 at negative sequence %3").arg(parent).arg(child).arg(sequence));
            byParent[parent][sequence].append({source.table, child});
        }
    }
    for (auto parent = byParent.constBegin(); parent != byParent.constEnd(); ++parent) {
        // linked holds the links met so far under this parent at whatever sequence, repeated those
        // already reported. A link stored three times thus gives one finding, not two.
        QSet<QPair<QString, QString>> linked;
        QSet<QPair<QString, QString>> repeated;
        for (auto slot = parent.value().constBegin(); slot != parent.value().constEnd(); ++slot) {
            QStringList tables;
            QStringList labels;
            for (const Child &child : slot.value()) {
                const QPair<QString, QString> link(child.table, child.label);
                if (linked.contains(link)) {
                    if (!repeated.contains(link))
                        report(child.table, tr("group %1 links %2 more than once").arg(QString::number(parent.key()), child.label));
                    repeated.insert(link);
                    // A repeat does not reach labels, so one link stored twice at the same number
                    // is reported as a repeated link and not also as a clash of two children.
                    continue;
                }
                linked.insert(link);
                if (!tables.contains(child.table))
                    tables.append(child.table);
                labels.append(child.label);
            }
            // One child at a number is the normal case. With group 2 and profile 9 both at
            // sequence 4 of group 1, the finding names both tables and ends in "(group 2, profile
            // 9)".
            if (labels.size() < 2)
                continue;
            report(tables.join(QStringLiteral(", ")),
                   tr("group %1 uses sequence %2 more than once (%3)")
                       .arg(parent.key())
                       .arg(slot.key())
                       .arg(shortList(labels)));
        }
    }
}

// Builds the map of links from the rows alone, whether or not the groups exist, and reports each
// component that findCycles() returns as one line.
void CatalogueLint::checkCycles()
{
    QMap<int, QList<int>> children;
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    // Repeated links are dropped here, since they cannot change which groups form a cycle and
    // checkSequences() reports them.
    query.exec(QStringLiteral("select distinct parent_id, child_id from profile_group_group order by parent_id, child_id"));
    while (query.next())
        children[query.value(0).toInt()].append(query.value(1).toInt());

    const QList<QList<int>> cycles = findCycles(children);
    for (const QList<int> &cycle : cycles) {
        // findCycles() returns a single group only if it links to itself. A group that does so
        // inside a larger cycle is named with that cycle only. Larger ones come in stack order, so
        // joinNumbers() sorts them for the message.
        if (cycle.size() == 1)
            report(QStringLiteral("profile_group_group"), tr("group %1 links to itself").arg(cycle.first()));
        else
            report(QStringLiteral("profile_group_group"),
                   tr("groups %1 link to each other in a cycle").arg(joinNumbers(cycle)));
    }
}

// Reads the ids of groups, profiles and filters into sets once and compares the link rows with
// them in memory, which avoids a query per row. The two ends of a link are tested separately, so a
// row with both ends absent gives two findings.
void CatalogueLint::checkLinks()
{
    // Ids are read as 64-bit numbers, the range of SQLite integers. Cut down to int, a large id
    // could pass for a different one that exists.
    auto ids = [this](const QString &sql) {
        QSet<qlonglong> result;
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(sql);
        while (query.next())
            result.insert(query.value(0).toLongLong());
        return result;
    };
    const QSet<qlonglong> groups = ids(QStringLiteral("select id from profile_group"));
    const QSet<qlonglong> profiles = ids(QStringLiteral("select id from profile_item"));
    const QSet<qlonglong> filters = ids(QStringLiteral("select id from input_filter"));

    const QString missingGroup = tr("row (%1) names missing group %2");
    const QString missingProfile = tr("row (%1) names missing profile %2");
    {
        // The block ends the query's life, and with it the statement, before the next table is
        // read.
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select parent_id, child_id from profile_group_group order by parent_id, child_id"));
        while (query.next()) {
            const qlonglong parent = query.value(0).toLongLong();
            const qlonglong child = query.value(1).toLongLong();
            const QString row = tr("parent %1, child %2").arg(parent).arg(child);
            if (!groups.contains(parent))
                report(QStringLiteral("profile_group_group"), missingGroup.arg(row).arg(parent));
            if (!groups.contains(child))
                report(QStringLiteral("profile_group_group"), missingGroup.arg(row).arg(child));
        }
    }
    {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select group_id, item_id from profile_group_item order by group_id, item_id"));
        while (query.next()) {
            const qlonglong group = query.value(0).toLongLong();
            const qlonglong profile = query.value(1).toLongLong();
            const QString row = tr("group %1, profile %2").arg(group).arg(profile);
            if (!groups.contains(group))
                report(QStringLiteral("profile_group_item"), missingGroup.arg(row).arg(group));
            if (!profiles.contains(profile))
                report(QStringLiteral("profile_group_item"), missingProfile.arg(row).arg(profile));
        }
    }
    {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select set_id, group_id from profile_set_group_inclusive order by set_id, group_id"));
        while (query.next()) {
            // Only the group is looked up; the set number serves to name the row and is not
            // compared with a table.
            const qlonglong group = query.value(1).toLongLong();
            if (!groups.contains(group))
                report(QStringLiteral("profile_set_group_inclusive"),
                       missingGroup.arg(tr("set %1, group %2").arg(query.value(0).toLongLong()).arg(group)).arg(group));
        }
    }
    {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral(
            "select set_id, group_id, item_id from profile_set_item_exclusive order by set_id, group_id, item_id"));
        while (query.next()) {
            const qlonglong group = query.value(1).toLongLong();
            const qlonglong profile = query.value(2).toLongLong();
            const QString row =
                tr("set %1, group %2, profile %3").arg(query.value(0).toLongLong()).arg(group).arg(profile);
            if (!groups.contains(group))
                report(QStringLiteral("profile_set_item_exclusive"), missingGroup.arg(row).arg(group));
            if (!profiles.contains(profile))
                report(QStringLiteral("profile_set_item_exclusive"), missingProfile.arg(row).arg(profile));
        }
    }
    {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select set_id, filter_id from input_set_filter order by set_id, filter_id"));
        while (query.next()) {
            // Read as text so that an id that is no number can be told apart. Converted straight
            // to a number, "abc" would become 0 and be taken for filter 0.
            const QString text = query.value(1).toString();
            const QString row = tr("set %1, filter %2").arg(query.value(0).toLongLong()).arg(text);
            bool isNumber = false;
            const qlonglong filter = text.toLongLong(&isNumber);
            if (!isNumber)
                report(QStringLiteral("input_set_filter"), tr("row (%1) names no filter: the id is not a number").arg(row));
            else if (!filters.contains(filter))
                report(QStringLiteral("input_set_filter"), tr("row (%1) names missing filter %2").arg(row, QString::number(filter)));
        }
    }
}

// The range test is part of the SQL, so a catalogue with good ids returns no rows. Both ends of
// the range are allowed. The ids are read as 64-bit numbers because those returned here may well
// lie outside int.
void CatalogueLint::checkAddressableIDs()
{
    {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select id from profile_item where id < 0 or id > %1 order by id").arg(TzProfileIDs::MaxProfileID));
        while (query.next())
            report(QStringLiteral("profile_item"),
                   tr("profile %1 cannot be addressed by the model (profile ids must lie in 0..%2)")
                       .arg(query.value(0).toLongLong())
                       .arg(TzProfileIDs::MaxProfileID));
    }
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    query.exec(QStringLiteral("select id from profile_group where id < 0 or id > %1 order by id").arg(TzProfileIDs::MaxGroupID));
    while (query.next())
        report(QStringLiteral("profile_group"),
               tr("group %1 cannot be addressed by the model (group ids must lie in 0..%2)")
                   .arg(query.value(0).toLongLong())
                   .arg(TzProfileIDs::MaxGroupID));
}

// Works in two steps. A scan of the whole table shows whether some value is beyond the limit, but
// it stops at the first one and cannot say which column it was. Only then is each value of each
// row read by its own query, which is slow but names them all.
void CatalogueLint::checkValueSizes()
{
    const struct
    {
        QString table;
        QString label;
        QStringList columns;
        // Receives the ids of rows that cannot be loaded. It is null for groups, whose ids are not
        // collected.
        QSet<int> *unloadable;
    } tables[] = {
        {QStringLiteral("profile_group"), tr("group %1"),
         {QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("icon")}, nullptr},
        {QStringLiteral("profile_item"), tr("profile %1"),
         {QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("icon"), QStringLiteral("icon_large"),
          QStringLiteral("format_ext"), QStringLiteral("format_name"), QStringLiteral("video_codec_name"),
          QStringLiteral("audio_codec_name"), QStringLiteral("extra_param"), QStringLiteral("video_codecs"),
          QStringLiteral("resolutions"), QStringLiteral("frame_rates"), QStringLiteral("video_bitrates"),
          QStringLiteral("audio_codecs"), QStringLiteral("sample_rates"), QStringLiteral("channels"),
          QStringLiteral("audio_bitrates")},
         &m_unloadableProfiles},
    };
    for (const auto &table : tables) {
        const QString columns = table.columns.join(QStringLiteral(", "));
        {
            // Nearly always the whole table reads in one pass.
            QSqlQuery scan(m_database);
            scan.setForwardOnly(true);
            // A table that lacks one of the columns cannot be scanned and is passed over whole.
            if (!scan.exec(QStringLiteral("select %1 from %2").arg(columns, table.table)))
                continue;
            // The body is empty because stepping through the rows is enough to run into an
            // oversized value.
            while (scan.next()) {
            }
            // next() is false at the end of the rows as well as on an error, so the error code has
            // to decide between the two.
            if (!stoppedAtOversizedValue(scan))
                continue;
        }
        // Selecting just the two ids keeps the large columns out of the statement, so the value
        // being looked for cannot stop it. The row id picks exactly one row for the queries below.
        QList<QPair<qint64, qint64>> rows; // (row id, id)
        {
            QSqlQuery query(m_database);
            query.setForwardOnly(true);
            query.exec(QStringLiteral("select rowid, id from %1 order by id").arg(table.table));
            while (query.next())
                rows.append(qMakePair(query.value(0).toLongLong(), query.value(1).toLongLong()));
        }
        for (const auto &row : qAsConst(rows)) {
            for (const QString &column : table.columns) {
                QSqlQuery query(m_database);
                query.setForwardOnly(true);
                query.exec(QStringLiteral("select %1 from %2 where rowid=%3").arg(column, table.table).arg(row.first));
                // A value that can be read is fine, and a failure for another reason is not a
                // matter of size, so neither is reported.
                if (query.next() || !stoppedAtOversizedValue(query))
                    continue;
                report(table.table, tr("%1: %2 holds a value of more than %3 MiB; it is not loaded")
                                        .arg(table.label.arg(row.second), column)
                                        .arg(TzProfileDB::MaxValueLength / (1024 * 1024)));
                // The range test comes before the cast, which would turn a larger id into some
                // other profile's number. Ids outside the range are reported by
                // checkAddressableIDs() and need no entry here.
                if (table.unloadable && row.second >= 0 && row.second <= TzProfileIDs::MaxProfileID)
                    table.unloadable->insert(int(row.second));
            }
        }
    }
}

// Collects the ids of the profiles shown by all sets together and reports the rows of profile_item
// that are not among them. Being shown by one set is enough.
void CatalogueLint::checkVisibility()
{
    const QList<int> sets = ToolProfileSet::setIDs(m_database);
    // Filled completely, and its query closed, before the first model is loaded, because the
    // models take over the connection name that m_database uses.
    QList<QPair<qlonglong, int>> profiles;
    {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select id, os_restraint from profile_item order by id"));
        while (query.next())
            profiles.append(qMakePair(query.value(0).toLongLong(), query.value(1).toInt()));
    }

    // What a set shows is what the model makes of it, exclusions, system
    // restrictions and the all-profiles group included.
    QSet<int> shown;
    for (int set : qAsConst(sets)) {
        TzProfileModel model;
        // A set that cannot be loaded counts as showing nothing, so its profiles are reported
        // unless another set shows them.
        if (!model.loadProfileFromDB(m_dbPath, set, QString(), QString(), QString()))
            continue;
        const TzProfileGroup *root = model.rootGroup();
        // Goes through the groups directly below the root and their items, and no deeper.
        for (int g = 0; g < root->groupCount(); ++g) {
            const TzProfileGroup *group = root->groupByIndex(g);
            for (int i = 0; i < group->itemCount(); ++i) {
                if (const TzProfileItem *item = group->item(i))
                    shown.insert(item->profileID());
            }
        }
    }

    for (const auto &profile : qAsConst(profiles)) {
        // Profiles kept for other systems are shown there, not here; those
        // the model cannot address are reported as such and never loaded.
        if (!TzProfileDB::isForThisSystem(profile.second))
            continue;
        const qlonglong id = profile.first;
        // The range is tested first, so the casts to int here and below cannot change the id.
        if (id < 0 || id > TzProfileIDs::MaxProfileID || m_unloadableProfiles.contains(int(id)))
            continue;
        if (!shown.contains(int(id)))
            report(QStringLiteral("profile_item"), tr("profile %1 is shown by no profile set").arg(id));
    }
}

// Checks the form of each entry, then whether the profile's current value is among them. One query
// delivers everything: id, audio_format, width and height at columns 0 to 3, then for each row of
// choiceLists the list and its current value.
void CatalogueLint::checkChoiceLists()
{
    QStringList columns{QStringLiteral("id"), QStringLiteral("audio_format"), QStringLiteral("width"),
                        QStringLiteral("height")};
    for (const ChoiceList &list : choiceLists) {
        columns.append(QLatin1String(list.column));
        // A literal fills the place of the column that the resolution does not have, so that each
        // list takes up exactly two columns.
        columns.append(list.current ? QLatin1String(list.current) : QLatin1String("''"));
    }
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    query.exec(QStringLiteral("select %1 from profile_item order by id").arg(columns.join(QStringLiteral(", "))));
    const QString table = QStringLiteral("profile_item");
    while (query.next()) {
        const int id = query.value(0).toInt();
        const bool isAudioOnly = query.value(1).toInt() != 0;
        // The first pair begins at column 4, so resolutions is read at 6 and 7 and sample_rates at
        // 14 and 15.
        int column = 4;
        for (const ChoiceList &list : choiceLists) {
            const QString text = query.value(column).toString();
            const QVariant current = query.value(column + 1);
            // Moved on before the test below can skip the list; otherwise all later lists of the
            // row would read the wrong columns.
            column += 2;
            // An audio-only profile offers no video settings at all, and an
            // empty list offers nothing to choose from.
            if ((list.isVideo && isAudioOnly) || text.isEmpty())
                continue;

            const QString name = QLatin1String(list.column);
            QStringList values;
            const QStringList entries = text.split(QLatin1Char(','));
            // split() keeps empty parts, so a doubled comma yields an empty entry and the later
            // ones keep their place in the count. Messages count from 1.
            for (int e = 0; e < entries.size(); ++e) {
                const QString &entry = entries.at(e);
                if (list.kind == ChoiceKind::Resolution) {
                    const QStringList sides = entry.split(QLatin1Char('*'));
                    // "1920*1080" passes. "1920x1080" has one side only, and "1920*0" has a side
                    // that is not positive.
                    if (sides.size() != 2 || !isPositiveNumber(sides.at(0)) || !isPositiveNumber(sides.at(1)))
                        report(table, tr("profile %1: %2 entry %3 \"%4\" is not width*height")
                                          .arg(id)
                                          .arg(name)
                                          .arg(e + 1)
                                          .arg(entry));
                    // Kept even when malformed, since the current size is compared with the whole
                    // text of the entries.
                    values.append(entry);
                    continue;
                }
                const TzProfileChoice choice = TzProfileChoice::fromEntry(entry);
                const QString &value = choice.value;
                // Stays true for text lists, which keeps them out of the integer message below.
                bool isNumber = true;
                if (list.kind == ChoiceKind::Integer)
                    value.toInt(&isNumber);
                // The form is tested before the number, so an entry gets one finding at most.
                if (!choice.hasLabel || value.isEmpty())
                    report(table, tr("profile %1: %2 entry %3 \"%4\" is not value$label")
                                      .arg(id)
                                      .arg(name)
                                      .arg(e + 1)
                                      .arg(entry));
                else if (!isNumber)
                    report(table, tr("profile %1: %2 entry %3 \"%4\" has no integer value")
                                      .arg(id)
                                      .arg(name)
                                      .arg(e + 1)
                                      .arg(entry));
                values.append(value);
            }

            // Compared the way the settings dialog looks the value up.
            QString currentText;
            bool found = false;
            switch (list.kind) {
            case ChoiceKind::Resolution:
                // Width 1280 and height 720 become "1280*720", the form in which the entries are
                // written.
                currentText = QStringLiteral("%1*%2").arg(query.value(2).toInt()).arg(query.value(3).toInt());
                found = values.contains(currentText);
                currentText = tr("width*height %1").arg(currentText);
                break;
            case ChoiceKind::Text:
                found = values.contains(current.toString());
                currentText = QStringLiteral("%1 \"%2\"").arg(QLatin1String(list.current), current.toString());
                break;
            case ChoiceKind::Integer:
                // Compared as numbers, so an entry written "048000" matches a sample rate of
                // 48000.
                found = std::any_of(values.cbegin(), values.cend(),
                                    [&current](const QString &value) { return value.toInt() == current.toInt(); });
                currentText = QStringLiteral("%1 %2").arg(QLatin1String(list.current)).arg(current.toInt());
                break;
            }
            if (!found)
                report(table, tr("profile %1: current %2 is not in %3").arg(id).arg(currentText, name));
        }
    }
}

// Reads each number together with its SQLite storage class. A column may hold text or a fraction
// whatever type it was declared with, and reading it as a number would hide that.
void CatalogueLint::checkOutputSettings()
{
    // The numbers the engine hands to ffmpeg, with the most it takes.
    const struct {
        const char *column;
        // The largest value accepted, itself included. It is 64 bits wide so that the stored
        // number can be compared without being cut down to int first.
        qint64 maximum;
    } numbers[] = {
        {"width", TzEngineCommand::MaxFrameSize},  {"height", TzEngineCommand::MaxFrameSize},
        {"frame_rate", TzEngineCommand::MaxFrameRate}, {"video_bitrate", INT_MAX},
        {"sample_rate", 768000},                    {"channel", 64},
        {"audio_bitrate", INT_MAX},
    };
    QStringList columns{QStringLiteral("id"), QStringLiteral("format_ext")};
    // Adds the value and its type side by side after id and format_ext: number i is at column 2 +
    // 2 * i and its type one further, so frame_rate, with i = 2, is at 6 and 7.
    for (const auto &number : numbers)
        columns << QLatin1String(number.column) << QStringLiteral("typeof(%1)").arg(QLatin1String(number.column));
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select %1 from profile_item order by id").arg(columns.join(QStringLiteral(", ")))))
        return;
    const QString table = QStringLiteral("profile_item");
    while (query.next()) {
        const qlonglong id = query.value(0).toLongLong();
        const QString extension = query.value(1).toString();
        // A catalogue may leave out what its host never converts with.
        if (!extension.isEmpty() && !TzEngineCommand::isFileExtension(extension))
            report(table, tr("profile %1: format_ext \"%2\" is not a file extension (1 to 16 letters and digits)")
                              .arg(id)
                              .arg(extension));
        for (int i = 0; i < int(sizeof numbers / sizeof numbers[0]); ++i) {
            const QVariant value = query.value(2 + 2 * i);
            const bool isInteger = query.value(3 + 2 * i).toString() == QLatin1String("integer");
            // NULL passes as a setting left out. 64 channels pass and 65 are outside the range,
            // while a frame rate of 29.97 has the type real and is reported as no integer.
            if (value.isNull() || (isInteger && value.toLongLong() >= 0 && value.toLongLong() <= numbers[i].maximum))
                continue;
            report(table, isInteger ? tr("profile %1: %2 %3 is outside 0 to %4")
                                          .arg(id)
                                          .arg(QLatin1String(numbers[i].column))
                                          .arg(value.toLongLong())
                                          .arg(numbers[i].maximum)
                                    : tr("profile %1: %2 \"%3\" is not an integer")
                                          .arg(id)
                                          .arg(QLatin1String(numbers[i].column), value.toString()));
        }
    }
}
