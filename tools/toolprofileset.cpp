/*
 * Loads one profile set of a catalogue through the library's model and turns each way this can
 * come up empty into a message for the user. load() has to come first: it stores the path and set
 * id that later messages quote, and fills the model that profiles(), find() and closestNames()
 * read. Direct SQL serves to list the sets, to check that one exists and to explain an empty
 * result; which profiles belong to the set is left to the model.
 */
#include "toolprofileset.h"

#include "toolconnection.h"
#include "tooltext.h"

#include <TzProfileItem>

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace {

// Runs a count with the set id bound to :set, the name sql has to use. A query that cannot run
// counts as 0, so exists() then answers false and whyEmpty() takes it for no rows.
qint64 countForSet(const QSqlDatabase &database, const QString &sql, int setID)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(sql);
    query.bindValue(QStringLiteral(":set"), setID);
    return query.exec() && query.next() ? query.value(0).toLongLong() : 0;
}

QString profileLabel(const TzProfileItem *profile)
{
    return QStringLiteral("\"%1\" [%2]").arg(profile->nativeName(), QString::number(profile->profileID()));
}

} // namespace

TzProfileModel &ToolProfileSet::model()
{
    return m_model;
}

QList<TzProfileItem *> ToolProfileSet::profiles() const
{
    // The list is new but the pointers are the model's cached items, so a caller that needs a
    // profile for longer than this object has to copy it.
    QList<TzProfileItem *> profiles;
    for (int i = 0; i < m_model.cachedItemCount(); ++i)
        profiles.append(m_model.cachedItemByIndex(i));
    return profiles;
}

QString ToolProfileSet::errorString() const
{
    return m_errorString;
}

// A set is the groups it links; it has no table of its own.
QList<int> ToolProfileSet::setIDs(const QSqlDatabase &database)
{
    QList<int> ids;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // The table has a row for each group of a set, so without distinct a set of three groups would
    // be listed three times. If the query fails, the loop does not run and the list stays empty.
    query.exec(QStringLiteral("select distinct set_id from profile_set_group_inclusive order by set_id"));
    while (query.next())
        ids.append(query.value(0).toInt());
    return ids;
}

bool ToolProfileSet::exists(const QSqlDatabase &database, int setID)
{
    return countForSet(database,
                       QStringLiteral("select count(*) from profile_set_group_inclusive where set_id = :set"), setID)
        > 0;
}

QString ToolProfileSet::unknownSetMessage(const QSqlDatabase &database, const QString &dbPath, int setID)
{
    QStringList sets;
    for (int id : setIDs(database))
        sets.append(QString::number(id));
    if (sets.isEmpty())
        return tr("%1: unknown profile set %2; the catalogue has no profile sets (\"tzprofile import --links\" writes "
                  "one)")
            .arg(dbPath, QString::number(setID));
    return tr("%1: unknown profile set %2; its sets are %3")
        .arg(dbPath, QString::number(setID), sets.join(QStringLiteral(", ")));
}

bool ToolProfileSet::load(const QString &dbPath, int setID)
{
    // Stored before the first check, because whyEmpty() binds m_setID and quotes m_dbPath.
    m_dbPath = dbPath;
    m_setID = setID;
    {
        // This connection ends with the inner block, before the model opens its own. The set is
        // looked up here so that an unknown id gets the message that lists the known sets, not the
        // one for an empty set.
        ToolConnection connection;
        if (!connection.open(dbPath) || !connection.hasTables(ToolConnection::profileTables())) {
            m_errorString = connection.errorString();
            return false;
        }
        if (!exists(connection.database(), setID)) {
            m_errorString = unknownSetMessage(connection.database(), dbPath, setID);
            return false;
        }
    }
    // The model opens the catalogue under the one connection name itself.
    if (!m_model.loadProfileFromDB(dbPath, setID, QString(), QString(), QString())) {
        m_errorString = tr("%1: cannot load profile set %2").arg(dbPath, QString::number(setID));
        return false;
    }
    // The model can load without error and still hold no item. Callers rely on at least one
    // profile after true, so this counts as a failure, and the catalogue is opened again just to
    // find the reason.
    if (m_model.cachedItemCount() == 0) {
        ToolConnection connection;
        m_errorString = connection.open(dbPath) ? whyEmpty(connection.database()) : connection.errorString();
        return false;
    }
    return true;
}

QString ToolProfileSet::whyEmpty(const QSqlDatabase &database) const
{
    const QString setGroups = QStringLiteral("(select group_id from profile_set_group_inclusive where set_id = :set)");
    // Links are counted as rows, so a profile in two of the set's groups counts twice. An
    // exclusion names group and item together, so leaving a profile out of one group does not
    // touch its link in the other.
    const qint64 links = countForSet(
        database, QStringLiteral("select count(*) from profile_group_item where group_id in %1").arg(setGroups),
        m_setID);
    const qint64 kept = countForSet(
        database,
        QStringLiteral("select count(*) from profile_group_item l where group_id in %1 and not exists "
                       "(select 1 from profile_set_item_exclusive e where e.set_id = :set and e.group_id = l.group_id "
                       "and e.item_id = l.item_id)")
            .arg(setGroups),
        m_setID);
    QString why;
    // The order matters: with 0 links, kept is 0 too, and the second reason would be wrong. With 5
    // links and 5 exclusions kept is 0 and the set itself is the cause; with 5 links and 2
    // exclusions 3 are kept, so the loader must have dropped them.
    if (links == 0)
        why = tr("no profile is linked into its groups (profile_group_item); \"tzprofile import --links\" links each "
                 "profile into the groups its \"Groups\" element names");
    else if (kept == 0)
        why = tr("the set leaves out every profile linked into its groups (profile_set_item_exclusive)");
    else
        why = tr("the profiles linked into its groups are missing from profile_item or kept for another operating "
                 "system (os_restraint)");
    return tr("%1: profile set %2 has no profile to convert: %3").arg(m_dbPath, QString::number(m_setID), why);
}

TzProfileItem *ToolProfileSet::find(const QString &idOrName)
{
    // Cleared so that a successful search does not leave the message of an earlier failure behind.
    m_errorString.clear();
    const QList<TzProfileItem *> all = profiles();
    bool isNumber = false;
    const int id = idOrName.toInt(&isNumber);
    // A number that is no profile's id falls through to the names, so a profile called "720" can
    // still be found by typing 720.
    if (isNumber) {
        for (TzProfileItem *profile : all) {
            if (profile->profileID() == id)
                return profile;
        }
    }
    const auto matching = [&](Qt::CaseSensitivity sensitivity) {
        QList<TzProfileItem *> found;
        for (TzProfileItem *profile : all) {
            if (profile->nativeName().compare(idOrName, sensitivity) == 0
                || profile->name().compare(idOrName, sensitivity) == 0)
                found.append(profile);
        }
        return found;
    };
    // The exact pass goes first so that letter case can tell two names apart. With profiles "MP4"
    // and "mp4", typing "MP4" finds one at once, while "Mp4" finds none in the first pass and two
    // in the second, which is reported as ambiguous.
    for (Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        const QList<TzProfileItem *> found = matching(sensitivity);
        if (found.size() == 1)
            return found.constFirst();
        if (found.size() > 1) {
            QStringList labels;
            for (const TzProfileItem *profile : found)
                labels.append(profileLabel(profile));
            m_errorString = tr("%1: profile set %2 has several profiles named \"%3\": %4; give the id")
                                .arg(m_dbPath, QString::number(m_setID), idOrName, labels.join(QStringLiteral(", ")));
            return nullptr;
        }
    }
    m_errorString = tr("%1: profile set %2 has no profile \"%3\"; the closest names are %4")
                        .arg(m_dbPath, QString::number(m_setID), idOrName,
                             closestNames(idOrName).join(QStringLiteral(", ")));
    return nullptr;
}

// Names that hold what was typed come first, then the fewest edits away.
QStringList ToolProfileSet::closestNames(const QString &name) const
{
    const QString typed = name.toCaseFolded();
    struct Candidate
    {
        int rank;
        TzProfileItem *profile;
    };
    QList<Candidate> candidates;
    for (TzProfileItem *profile : profiles()) {
        const QString candidate = profile->nativeName().toCaseFolded();
        const int distance = ToolText::editDistance(typed, candidate);
        const bool holds = !typed.isEmpty() && (candidate.contains(typed) || typed.contains(candidate));
        // The large offset puts each name that holds the typed text, or is held by it, below zero
        // and ahead of the rest. For "ip", both "iPad" and "MP3" are 2 edits away, but they rank
        // -999998 and 2.
        candidates.append({holds ? distance - 1000000 : distance, profile});
    }
    // A stable sort keeps the model's order among names of equal rank.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.rank < b.rank; });
    QStringList closest;
    for (int i = 0; i < candidates.size() && i < 3; ++i)
        closest.append(profileLabel(candidates.at(i).profile));
    return closest;
}
