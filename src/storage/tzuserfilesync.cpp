#include "tzuserfilesync_p.h"

#include "tzfilelock_p.h"
#include "tzprofileextdata.h"
#include "tzprofilefields_p.h"
#include "tzprofilegroup.h"
#include "tzprofileindexid_p.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"
#include "tzprofilemodel_p.h"
#include "tzprofilestorage_p.h"
#include "tzxmlfile_p.h"

#include <QFileInfo>
#include <QHash>
#include <QMultiHash>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

using Entry = TzUserFileSync::Entry;
using Key = TzUserFileSync::Key;
using State = TzUserFileSync::State;

constexpr int Carried = TzUserFileSync::Carried;

const QString NextIDAttribute = QStringLiteral("nextId");
const QString LineageAttribute = QStringLiteral("lineage");

template<typename IDOf, typename List>
QVector<Key> keysOf(const List &list, IDOf idOf)
{
    QVector<Key> keys;
    keys.reserve(list.size());
    QHash<qint64, int> seen;
    for (const auto &element : list) {
        const qint64 id = idOf(element);
        keys.append(qMakePair(id, seen[id]++));
    }
    return keys;
}

QString newLineage()
{
    return QString::number(QRandomGenerator::system()->generate64(), 16);
}

QList<TzProfileItem *> itemsOf(const TzProfileUserGroup *group)
{
    QList<TzProfileItem *> items;
    items.reserve(group->itemCount());
    for (int i = 0; i < group->itemCount(); ++i) {
        if (TzProfileItem *item = group->item(i))
            items.append(item);
    }
    return items;
}

// The model's user-defined profiles and the digests of their fields,
// gathered once for the comparisons. The fields themselves are gathered
// again as they are written: a large file need not be held twice.
struct Ours
{
    explicit Ours(const TzProfileUserGroup *group)
        : items(itemsOf(group))
    {
        digests.reserve(items.size());
        for (int i = 0; i < items.size(); ++i) {
            digests.append(TzProfileFields::digestOf(items.at(i)));
            position.insert(items.at(i)->profileID(), i);
        }
    }

    QList<TzProfileItem *> items;
    QVector<quint64> digests;
    QHash<int, int> position;
};

// What a merge changes in the model and what the file gets besides it.
struct Plan
{
    QSet<TzProfileItem *> removals;
    // A profile and the entry of the file whose fields it takes.
    QVector<QPair<TzProfileItem *, int>> updates;
    // A profile of ours and the id it moves to.
    QVector<QPair<TzProfileItem *, int>> renumbered;
    // An entry of the file and the id it is shown under.
    QVector<QPair<int, int>> additions;
    // Entries of the file carried without being shown.
    QVector<Entry> hidden;
    // The id each entry of the file has in the model afterwards: -1 for none,
    // Carried for one it carries unshown.
    QVector<int> modelIDs;
    QList<int> overridden;
    // Whether a profile of the file is written under another id than the
    // file gives it.
    bool movesTheirs = false;

    bool changesModel() const
    {
        return !removals.isEmpty() || !updates.isEmpty() || !renumbered.isEmpty() || !additions.isEmpty();
    }
};

// Whether the file continues the one last seen, so that what it lacks of
// that one was deleted.
bool sameLineage(const State &state, const TzUserFileSync::Contents &theirs)
{
    return state.known && theirs.lineage == state.file.lineage;
}

// Plans the merge of theirs (the file now) into ours. False when a profile
// of ours that has to move finds no free id.
bool planMerge(const State &state, const TzUserFileSync::Contents &theirs, const Ours &ours,
               TzProfileUserGroup *group, Plan &plan)
{
    const QVector<Entry> &entries = theirs.entries;
    const bool continued = sameLineage(state, theirs);
    const QVector<Key> theirKeys = keysOf(entries, [](const Entry &entry) { return entry.profileID; });
    QHash<Key, int> theirPosition;
    for (int i = 0; i < theirKeys.size(); ++i)
        theirPosition.insert(theirKeys.at(i), i);

    plan.modelIDs.fill(-1, entries.size());
    QVector<bool> matched(entries.size(), false);
    QVector<bool> based(ours.items.size(), false);
    QVector<bool> paired(ours.items.size(), false);
    const QVector<Entry> &baseEntries = state.file.entries;
    const QVector<Key> baseKeys = keysOf(baseEntries, [](const Entry &entry) { return entry.profileID; });
    for (int i = 0; i < baseEntries.size(); ++i) {
        // Carried entries were never the model's: the file decides on them.
        const int modelID = state.modelIDs.at(i);
        if (modelID == Carried)
            continue;
        const quint64 baseDigest = baseEntries.at(i).digest;
        const int our = modelID < 0 ? -1 : ours.position.value(modelID, -1);
        int their = theirPosition.value(baseKeys.at(i), -1);
        // Of another lineage, only a profile as it was is known to be the same one.
        if (!continued && their != -1 && entries.at(their).digest != baseDigest)
            their = -1;
        if (our != -1)
            based[our] = true;
        if (their != -1)
            matched[their] = true;
        const bool ourChange = our != -1 && ours.digests.at(our) != baseDigest;
        const bool theirChange = their != -1 && entries.at(their).digest != baseDigest;
        if (our == -1) {
            // Deleted here: it stays deleted unless the other side changed it.
            if (theirChange)
                matched[their] = false;
            continue;
        }
        TzProfileItem *item = ours.items.at(our);
        if (their == -1 && continued) {
            if (ourChange)
                plan.overridden.append(item->profileID());
            else
                plan.removals.insert(item);
            continue;
        }
        if (their == -1)
            continue;
        paired[our] = true;
        plan.modelIDs[their] = item->profileID();
        if (theirChange && !ourChange)
            plan.updates.append(qMakePair(item, their));
        else if (theirChange && ours.digests.at(our) != entries.at(their).digest)
            plan.overridden.append(item->profileID());
    }

    // Which of ours holds each id once the plan is carried out.
    QHash<int, int> holders;
    for (int i = 0; i < ours.items.size(); ++i) {
        if (!plan.removals.contains(ours.items.at(i)))
            holders.insert(ours.items.at(i)->profileID(), i);
    }
    const TzProfileModel *model = group->model();
    const auto isOurs = [&ours](const TzProfileItem *item) {
        const int our = ours.position.value(item->profileID(), -1);
        return our != -1 && ours.items.at(our) == item;
    };
    // Held by a profile that keeps it: one of ours, or the catalogue's.
    const auto holdsID = [model, &holders, &isOurs](int id) {
        const TzProfileItem *holder = model->profileByID(id);
        return holders.contains(id) || (holder && !isOurs(holder));
    };

    // Of another lineage, a profile of the file with the very fields of one of
    // ours that nothing paired is that one, under the file's id where that
    // is free: the ids the other hosts know stay.
    if (!continued) {
        QMultiHash<quint64, int> unpaired;
        for (int i = 0; i < ours.items.size(); ++i) {
            if (!paired.at(i) && !plan.removals.contains(ours.items.at(i)))
                unpaired.insert(ours.digests.at(i), i);
        }
        for (int i = 0; i < entries.size() && !unpaired.isEmpty(); ++i) {
            const auto found = matched.at(i) ? unpaired.end() : unpaired.find(entries.at(i).digest);
            if (found == unpaired.end())
                continue;
            const int our = found.value();
            unpaired.erase(found);
            matched[i] = true;
            based[our] = true;
            TzProfileItem *item = ours.items.at(our);
            const qint64 fileID = entries.at(i).profileID;
            int id = item->profileID();
            if (fileID != id && TzProfileIDs::isAddressableProfileID(fileID) && !holdsID(int(fileID))) {
                holders.remove(id);
                id = int(fileID);
                holders.insert(id, our);
                plan.renumbered.append(qMakePair(item, id));
            }
            plan.movesTheirs = plan.movesTheirs || fileID != id;
            plan.modelIDs[i] = id;
        }
    }
    QSet<int> taken;
    for (auto it = holders.cbegin(); it != holders.cend(); ++it)
        taken.insert(it.key());

    // The other side's additions keep their ids where they can; one of ours
    // added under the same id gives way, as the other hosts know the id.
    QVector<int> needingIDs;
    QVector<int> oursToMove;
    for (int i = 0; i < entries.size(); ++i) {
        if (matched.at(i))
            continue;
        const qint64 fileID = entries.at(i).profileID;
        if (!TzProfileIDs::isAddressableProfileID(fileID)) {
            needingIDs.append(i);
            continue;
        }
        const int id = int(fileID);
        const int our = holders.value(id, -1);
        if (our != -1 && !based.at(our)) {
            // Its id is the other side's now.
            based[our] = true;
            oursToMove.append(our);
            plan.additions.append(qMakePair(i, id));
            plan.modelIDs[i] = id;
            continue;
        }
        if (holdsID(id) || taken.contains(id)) {
            needingIDs.append(i);
            continue;
        }
        taken.insert(id);
        plan.additions.append(qMakePair(i, id));
        plan.modelIDs[i] = id;
    }
    // Ours first: without an id for each, nothing changes.
    const QList<int> freeIDs = group->nextProfileIDs(int(oursToMove.size() + needingIDs.size()), taken);
    if (freeIDs.size() < oursToMove.size())
        return false;
    for (int i = 0; i < oursToMove.size(); ++i)
        plan.renumbered.append(qMakePair(ours.items.at(oursToMove.at(i)), freeIDs.at(i)));
    for (int i = 0; i < needingIDs.size(); ++i) {
        const int their = needingIDs.at(i);
        const int free = int(oursToMove.size()) + i;
        if (free < freeIDs.size()) {
            plan.movesTheirs = true;
            plan.additions.append(qMakePair(their, freeIDs.at(free)));
            plan.modelIDs[their] = freeIDs.at(free);
        } else {
            plan.hidden.append(entries.at(their));
            plan.modelIDs[their] = Carried;
        }
    }
    return true;
}

void applyMerge(TzProfileStorage *storage, TzProfileUserGroup *group, const TzUserFileSync::Contents &theirs,
                const Plan &plan)
{
    TzProfileModel *model = storage->model();
    const QString &iconFolder = storage->userFile().iconFolder;
    if (plan.changesModel()) {
        TzProfileModelInternals::beginResetModel(model);
        for (TzProfileItem *item : qAsConst(plan.removals)) {
            group->removeItem(item);
            TzProfileModelInternals::takeCachedItem(model, item);
            delete item;
        }
        for (const auto &update : plan.updates)
            TzProfileFields::apply(TzProfileFields::unpack(theirs.entries.at(update.second).fields), iconFolder,
                                   update.first);
        TzProfileExtData *extData = storage->extData();
        for (const auto &move : plan.renumbered) {
            const int oldID = move.first->profileID();
            const int zoom = extData->valueFor(oldID);
            move.first->setProfileID(move.second);
            extData->removeValue(oldID);
            extData->setValue(move.second, zoom);
        }
        for (const auto &addition : plan.additions) {
            auto *item = new TzProfileItem(model);
            item->setProfileID(addition.second);
            item->setModel(model);
            TzProfileFields::apply(TzProfileFields::unpack(theirs.entries.at(addition.first).fields), iconFolder,
                                   item);
            model->appendCachedItem(item);
            group->updateNextProfileID(item->profileID());
            group->appendItem(item, group->itemCount());
        }
        TzProfileModelInternals::endResetModel(model);
    }
    if (!plan.overridden.isEmpty())
        Q_EMIT model->userProfileEditsOverridden(plan.overridden);
}

// The state once the model and the file agree on theirs.
void rememberFile(State &state, const QString &filePath, const TzUserFileSync::Contents &theirs,
                  const QVector<int> &modelIDs)
{
    state.filePath = filePath;
    state.known = true;
    state.file = theirs;
    state.modelIDs = modelIDs;
    for (int i = 0; i < modelIDs.size(); ++i) {
        if (modelIDs.at(i) != Carried)
            state.file.entries[i].fields.clear();
    }
}

// The file's next id: past what it says, what this group hands out and
// every id written. 0, and not written, where a reader finds it from the
// profiles themselves, as every reader has: a file that did not hand out
// more ids than it holds reads as it always has.
int nextIDFor(const TzUserFileSync::Contents &theirs, const TzProfileUserGroup *group,
              const QVector<Entry> &written)
{
    qint64 highest = TzProfileIDs::FirstUserProfileID - 1;
    for (const Entry &entry : written) {
        if (TzProfileIDs::isAddressableProfileID(entry.profileID))
            highest = qMax(highest, entry.profileID);
    }
    const qint64 next = qMin<qint64>(qMax<qint64>(theirs.nextID, group->profileIDCounter()),
                                     TzProfileIDs::MaxProfileID + 1);
    return next > highest + 1 ? int(next) : 0;
}

// The file as it is now, into theirs; false when it does not read as one of
// ours. A file whose bytes are those last seen holds what it held then.
bool readTheirs(const State &state, const QString &target, TzUserFileSync::Contents &theirs)
{
    const QByteArray lastDigest = state.known ? state.file.bytesDigest : QByteArray();
    if (!lastDigest.isEmpty() && TzXmlFile::bytesDigest(target) == lastDigest) {
        theirs = state.file;
        return true;
    }
    return TzUserFileSync::readFile(target, theirs);
}

// What the file is to hold once the plan is carried out: the model's
// profiles in their order, then those carried. Without their text, which is
// gathered as it is written.
TzUserFileSync::Contents resultOf(const Ours &ours, const Plan &plan, const QList<TzProfileItem *> &merged,
                                  const TzUserFileSync::Contents &theirs, const QString &lineage,
                                  const TzProfileUserGroup *group)
{
    // The digests gathered before the merge still hold for the profiles it
    // left as they were.
    QHash<const TzProfileItem *, int> unchanged;
    for (int i = 0; i < ours.items.size(); ++i) {
        if (!plan.removals.contains(ours.items.at(i)))
            unchanged.insert(ours.items.at(i), i);
    }
    for (const auto &update : plan.updates)
        unchanged.remove(update.first);

    TzUserFileSync::Contents result;
    result.lineage = lineage;
    result.entries.reserve(merged.size() + plan.hidden.size());
    for (const TzProfileItem *item : merged) {
        const int our = unchanged.value(item, -1);
        const quint64 digest = our != -1 ? ours.digests.at(our) : TzProfileFields::digestOf(item);
        result.entries.append({item->profileID(), digest, QString()});
    }
    result.entries.append(plan.hidden);
    result.nextID = nextIDFor(theirs, group, result.entries);
    return result;
}

bool sameProfiles(const TzUserFileSync::Contents &first, const TzUserFileSync::Contents &second)
{
    if (first.entries.size() != second.entries.size() || first.nextID != second.nextID)
        return false;
    for (int i = 0; i < first.entries.size(); ++i) {
        if (first.entries.at(i).profileID != second.entries.at(i).profileID
            || first.entries.at(i).digest != second.entries.at(i).digest)
            return false;
    }
    return true;
}

// Writes result, the model's profiles and then those carried, over target.
bool writeResult(const QString &filePath, const QString &target, bool oldFileReadable,
                 const QList<TzProfileItem *> &merged, const QVector<Entry> &carried,
                 TzUserFileSync::Contents &result)
{
    TzXmlFile::Attributes attributes;
    if (result.nextID > 0)
        attributes.append(qMakePair(NextIDAttribute, QString::number(result.nextID)));
    if (!result.lineage.isEmpty())
        attributes.append(qMakePair(LineageAttribute, result.lineage));
    return TzXmlFile::saveStreamed(
        filePath, target, oldFileReadable, QStringLiteral("UserProfileSet"), attributes, QStringLiteral("Profile"),
        [&](QXmlStreamWriter &writer) {
            for (const TzProfileItem *item : merged)
                TzProfileFields::write(writer, item->profileID(), TzProfileFields::valuesOf(item));
            for (const Entry &entry : carried)
                TzProfileFields::write(writer, entry.profileID, TzProfileFields::unpack(entry.fields));
            return int(merged.size() + carried.size());
        },
        &result.bytesDigest);
}

// The merge in three steps: plan what changes, apply it to the model, write
// the result (unless only reloading, or the file holds it already).
bool sync(TzProfileStorage *storage, TzProfileUserGroup *group, const QString &filePath, bool write)
{
    if (!storage || !group || filePath.isEmpty())
        return false;
    const QString target = TzXmlFile::resolvedPath(filePath);
    const QString key = TzUserFileSync::normalizedPath(filePath);
    std::unique_ptr<TzFileLock> lock;
    if (write) {
        lock.reset(new TzFileLock(target));
        if (!lock->isLocked())
            return false;
    }

    State &state = storage->userFile();
    if (state.filePath != key) {
        const QString iconFolder = state.iconFolder;
        state = State();
        state.iconFolder = iconFolder;
    }
    const TzXmlFile::FileKind kind = TzXmlFile::fileKind(target);
    if (kind == TzXmlFile::FileKind::Other)
        return false;
    TzUserFileSync::Contents theirs;
    const bool readable = kind == TzXmlFile::FileKind::Regular && readTheirs(state, target, theirs);
    // A file that is gone or broken has nothing to merge: it is no sign that
    // the other side deleted every profile.
    if (!readable && !write)
        return false;

    const Ours ours(group);
    Plan plan;
    if (readable) {
        if (!planMerge(state, theirs, ours, group, plan))
            return false;
        applyMerge(storage, group, theirs, plan);
    } else {
        for (int i = 0; i < state.modelIDs.size(); ++i) {
            if (state.modelIDs.at(i) == Carried)
                plan.hidden.append(state.file.entries.at(i));
        }
    }

    // A file that replaces one that could not be read starts a lineage of
    // its own: to a host that knew the old one, it says nothing of deletions.
    // So does one merged without a common past that gives a profile of the
    // file another id: the id may name another profile to the other hosts.
    QString lineage;
    if (readable && (sameLineage(state, theirs) || !plan.movesTheirs))
        lineage = theirs.lineage;
    else if (kind == TzXmlFile::FileKind::Regular)
        lineage = newLineage();
    const QList<TzProfileItem *> merged = itemsOf(group);
    TzUserFileSync::Contents result = resultOf(ours, plan, merged, theirs, lineage, group);
    if (!write || (readable && sameProfiles(result, theirs))) {
        if (readable)
            rememberFile(state, key, theirs, plan.modelIDs);
        return true;
    }

    const bool oldFileReadable = readable || kind == TzXmlFile::FileKind::Missing;
    if (!writeResult(filePath, target, oldFileReadable, merged, plan.hidden, result)) {
        if (readable)
            rememberFile(state, key, theirs, plan.modelIDs);
        return false;
    }
    QVector<int> modelIDs(result.entries.size(), Carried);
    for (int i = 0; i < merged.size(); ++i)
        modelIDs[i] = merged.at(i)->profileID();
    rememberFile(state, key, result, modelIDs);
    return true;
}

} // namespace

QString TzUserFileSync::normalizedPath(const QString &filePath)
{
    return QFileInfo(TzXmlFile::resolvedPath(filePath)).absoluteFilePath();
}

bool TzUserFileSync::readFile(const QString &filePath, Contents &contents)
{
    contents = Contents();
    QVector<Entry> read;
    TzXmlFile::RecordReader reader(QStringLiteral("Profile"), TzProfileFields::names());
    reader.setHandler([&read](int position, TzXmlFile::RecordReader::Values &&values) {
        if (position >= read.size())
            read.resize(position + 1);
        Entry &entry = read[position];
        entry.profileID = values.at(0).toLongLong();
        values.removeFirst();
        const TzProfileFields::Values normalized = TzProfileFields::normalized(values);
        entry.digest = TzProfileFields::digest(normalized);
        entry.fields = TzProfileFields::pack(normalized);
    });
    if (!TzXmlFile::readRecords(filePath, reader, &contents.bytesDigest))
        return false;
    contents.entries = read;
    contents.lineage = reader.rootAttribute(LineageAttribute);
    contents.nextID = qBound(0, reader.rootAttribute(NextIDAttribute).toInt(), TzProfileIDs::MaxProfileID + 1);
    return true;
}

bool TzUserFileSync::load(TzProfileStorage *storage, TzProfileUserGroup *group, const QString &filePath,
                          const QString &iconFolder)
{
    TzProfileModel *model = storage->model();
    State &state = storage->userFile();
    state = State();
    state.filePath = normalizedPath(filePath);
    state.iconFolder = iconFolder;
    Contents contents;
    if (!readFile(filePath, contents)) {
        // No file is a file without profiles; one that does not read is unknown.
        state.known = TzXmlFile::fileKind(TzXmlFile::resolvedPath(filePath)) == TzXmlFile::FileKind::Missing;
        return false;
    }
    if (contents.nextID > 0)
        group->updateNextProfileID(contents.nextID - 1);

    // The id each profile keeps: its own unless no index can carry it, or
    // the catalogue or an earlier profile of the file holds it.
    const QVector<Entry> &entries = contents.entries;
    QVector<int> ids(entries.size(), -1);
    QSet<int> kept;
    for (int i = 0; i < entries.size(); ++i) {
        const qint64 id = entries.at(i).profileID;
        if (TzProfileIDs::isAddressableProfileID(id) && !model->profileByID(int(id)) && !kept.contains(int(id))) {
            kept.insert(int(id));
            group->updateNextProfileID(int(id));
            ids[i] = int(id);
        }
    }
    // The others take free ids, in file order, as long as there are any.
    const QList<int> freeIDs = group->nextProfileIDs(int(std::count(ids.cbegin(), ids.cend(), -1)), kept);
    int nextFree = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const Entry &entry = entries.at(i);
        if (ids.at(i) < 0) {
            // Without a free id the profile is carried, not shown.
            if (nextFree == freeIDs.size()) {
                ids[i] = Carried;
                continue;
            }
            ids[i] = freeIDs.at(nextFree++);
            // The recent list follows the profile, unless several had its id.
            if (entry.profileID >= std::numeric_limits<int>::min() && entry.profileID <= std::numeric_limits<int>::max()) {
                const int fileID = int(entry.profileID);
                group->m_renumberedIDs.insert(fileID, group->m_renumberedIDs.contains(fileID) ? -1 : ids.at(i));
            }
        }
        auto *item = new TzProfileItem(model);
        item->setProfileID(ids.at(i));
        item->setModel(model);
        TzProfileFields::apply(TzProfileFields::unpack(entry.fields), iconFolder, item);
        model->appendCachedItem(item);
        group->appendItem(item, i);
    }
    rememberFile(state, state.filePath, contents, ids);
    return true;
}

bool TzUserFileSync::save(TzProfileStorage *storage, TzProfileUserGroup *group, const QString &filePath)
{
    return sync(storage, group, filePath, true);
}

bool TzUserFileSync::reload(TzProfileStorage *storage, TzProfileUserGroup *group, const QString &filePath)
{
    return sync(storage, group, filePath, false);
}

bool TzUserFileSync::writeProfiles(const QString &filePath, const QList<TzProfileItem *> &items)
{
    return TzXmlFile::saveLocked(filePath, QStringLiteral("UserProfileSet"), QStringLiteral("Profile"),
                                 [&items](QXmlStreamWriter &writer) {
                                     for (const TzProfileItem *item : items)
                                         TzProfileFields::write(writer, item->profileID(),
                                                                TzProfileFields::valuesOf(item));
                                     return int(items.size());
                                 });
}
