#include "tzuserfilesync_p.h"

#include "tzfilelock_p.h"
#include "tzprofileextdata.h"
#include "tzprofilegroup.h"
#include "tzprofileindexid_p.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"
#include "tzprofilemodel_p.h"
#include "tzxmlfile_p.h"

#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QSet>

#include <memory>

namespace {

// A profile of a file is known by its id and, for ids the file repeats, by
// how many profiles with the same id come before it.
using Key = QPair<qint64, int>;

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

// What the model knows of the user file it read or wrote last: which file,
// the digest of its bytes and its profiles, without their text.
class UserFileState : public QObject
{
    Q_OBJECT

public:
    explicit UserFileState(QObject *parent)
        : QObject(parent)
    {
    }

    QString filePath;
    QString iconFolder;
    QByteArray bytesDigest;
    QVector<TzUserFileSync::Entry> entries;
};

UserFileState *stateOf(TzProfileModel *model)
{
    return model->findChild<UserFileState *>(QString(), Qt::FindDirectChildrenOnly);
}

QString fileKey(const QString &filePath)
{
    return QFileInfo(TzXmlFile::resolvedPath(filePath)).absoluteFilePath();
}

void setState(TzProfileModel *model, const QString &filePath, const QString &iconFolder,
              const QVector<TzUserFileSync::Entry> &entries, const QByteArray &bytesDigest)
{
    UserFileState *state = stateOf(model);
    if (!state)
        state = new UserFileState(model);
    state->filePath = filePath;
    state->iconFolder = iconFolder;
    state->bytesDigest = bytesDigest;
    state->entries.clear();
    state->entries.reserve(entries.size());
    for (const TzUserFileSync::Entry &entry : entries)
        state->entries.append({entry.profileID, entry.digest, {}});
}

// The one place that hands out ids for profiles that need another one: an
// id neither side uses. -1 when no addressable id is left.
int takeFreeProfileID(TzProfileUserGroup *group, const QSet<int> &taken)
{
    return group->nextProfileID(taken);
}

// The user file as it is now: its profiles and the digest of its bytes, when
// it reads as one of ours.
struct FileNow
{
    QVector<TzUserFileSync::Entry> entries;
    QByteArray bytesDigest;
    bool readable = false;
};

// The file at filePath, read on a thread of its own while the caller gathers
// the model's fields: for a large file, hashing or reading it takes about as
// long. When its bytes are those last seen (lastDigest), so are its profiles
// (lastEntries), and it is not read again.
class FileReading
{
public:
    FileReading(const QString &filePath, const QByteArray &lastDigest,
                const QVector<TzUserFileSync::Entry> &lastEntries)
        : m_filePath(filePath)
        , m_lastDigest(lastDigest)
        , m_lastEntries(lastEntries)
    {
        if (!m_filePath.isEmpty())
            m_threaded = m_task.start([this] { read(); });
    }

    FileNow take()
    {
        m_task.wait();
        // Where no thread could be had, the file is read now.
        if (!m_filePath.isEmpty() && !m_threaded)
            read();
        return std::move(m_now);
    }

private:
    Q_DISABLE_COPY(FileReading)

    void read()
    {
        if (!m_lastDigest.isEmpty() && TzXmlFile::bytesDigest(m_filePath) == m_lastDigest) {
            m_now.entries = m_lastEntries;
            m_now.bytesDigest = m_lastDigest;
            m_now.readable = true;
        } else {
            m_now.readable = TzUserFileSync::readEntries(m_filePath, m_now.entries, &m_now.bytesDigest);
        }
    }

    const QString m_filePath;
    const QByteArray m_lastDigest;
    const QVector<TzUserFileSync::Entry> m_lastEntries;
    FileNow m_now;
    bool m_threaded = false;
    // Last, so that the thread has ended before what it uses goes.
    TzXmlFile::BackgroundTask m_task;
};

// From this many profiles on, gathering their fields is worth a second thread.
constexpr int ProfilesWorthAThread = 1000;

// The fields of items and their digests, gathered once, for the comparisons
// and for writing. For many profiles this takes a while, and the second half
// is gathered on a thread of its own.
void gatherFields(const QList<TzProfileItem *> &items, QVector<TzProfileFields::Values> &values,
                  QVector<quint64> &digests)
{
    const int count = int(items.size());
    values.resize(count);
    digests.resize(count);
    // Each thread fills elements of its own, through pointers taken before either starts.
    TzProfileFields::Values *const valueAt = values.data();
    quint64 *const digestAt = digests.data();
    const auto gather = [&items, valueAt, digestAt](int from, int to) {
        for (int i = from; i < to; ++i) {
            valueAt[i] = TzProfileFields::valuesOf(items.at(i));
            digestAt[i] = TzProfileFields::digest(valueAt[i]);
        }
    };
    const int half = count / 2;
    TzXmlFile::BackgroundTask secondHalf;
    const bool threaded =
        count >= ProfilesWorthAThread && secondHalf.start([&gather, half, count] { gather(half, count); });
    gather(0, threaded ? half : count);
    secondHalf.wait();
}

int writeItems(QXmlStreamWriter &writer, const QList<TzProfileItem *> &items)
{
    for (const TzProfileItem *item : items)
        TzProfileFields::write(writer, item->profileID(), TzProfileFields::valuesOf(item));
    return int(items.size());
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

} // namespace

bool TzUserFileSync::readEntries(const QString &filePath, QVector<Entry> &entries, QByteArray *bytesDigest)
{
    entries.clear();
    QVector<Entry> read;
    TzXmlFile::RecordReader reader(QStringLiteral("Profile"), TzProfileFields::names());
    reader.setHandler([&read](int position, TzXmlFile::RecordReader::Values &&values) {
        if (position >= read.size())
            read.resize(position + 1);
        Entry &entry = read[position];
        entry.profileID = values.at(0).toLongLong();
        values.removeFirst();
        entry.values = TzProfileFields::normalized(values);
        entry.digest = TzProfileFields::digest(entry.values);
    });
    if (!TzXmlFile::readRecords(filePath, reader, bytesDigest))
        return false;
    entries = read;
    return true;
}

void TzUserFileSync::remember(TzProfileModel *model, const QString &filePath, const QString &iconFolder,
                              const QVector<Entry> &entries, const QByteArray &bytesDigest)
{
    if (model)
        setState(model, fileKey(filePath), iconFolder, entries, bytesDigest);
}

bool TzUserFileSync::save(TzProfileModel *model, TzProfileUserGroup *group, const QString &filePath)
{
    return sync(model, group, filePath, true);
}

bool TzUserFileSync::reload(TzProfileModel *model, TzProfileUserGroup *group, const QString &filePath)
{
    return sync(model, group, filePath, false);
}

bool TzUserFileSync::writeProfiles(const QString &filePath, const QList<TzProfileItem *> &items)
{
    return TzXmlFile::saveLocked(filePath, QStringLiteral("UserProfileSet"), QStringLiteral("Profile"),
                                 [&items](QXmlStreamWriter &writer) { return writeItems(writer, items); });
}

bool TzUserFileSync::sync(TzProfileModel *model, TzProfileUserGroup *group, const QString &filePath, bool write)
{
    if (!model || !group || filePath.isEmpty())
        return false;
    const QString target = TzXmlFile::resolvedPath(filePath);
    const QString key = QFileInfo(target).absoluteFilePath();
    std::unique_ptr<TzFileLock> lock;
    if (write) {
        lock.reset(new TzFileLock(target));
        if (!lock->isLocked())
            return false;
    }

    // The file as last seen, and as it is now.
    const UserFileState *state = stateOf(model);
    const bool known = state && state->filePath == key;
    const QString iconFolder = state ? state->iconFolder : QString();
    const bool exists = QFileInfo::exists(target);
    FileReading reading(exists ? target : QString(), known ? state->bytesDigest : QByteArray(),
                        known ? state->entries : QVector<Entry>());

    const QList<TzProfileItem *> ours = itemsOf(group);
    const QVector<Key> ourKeys = keysOf(ours, [](const TzProfileItem *item) { return item->profileID(); });
    QVector<TzProfileFields::Values> ourValues;
    QVector<quint64> ourDigests;
    gatherFields(ours, ourValues, ourDigests);

    FileNow now = reading.take();
    const QVector<Entry> theirs = std::move(now.entries);
    const QByteArray theirDigest = now.bytesDigest;
    const bool readable = now.readable;
    // A file that is gone or broken has nothing to merge: it is no sign that
    // the other side deleted every profile.
    if (!readable && !write)
        return false;

    QHash<Key, quint64> base;
    if (known && readable) {
        const QVector<Key> baseKeys = keysOf(state->entries, [](const Entry &entry) { return entry.profileID; });
        for (int i = 0; i < baseKeys.size(); ++i)
            base.insert(baseKeys.at(i), state->entries.at(i).digest);
    }
    QHash<Key, int> theirPosition;
    const QVector<Key> theirKeys = keysOf(theirs, [](const Entry &entry) { return entry.profileID; });
    for (int i = 0; i < theirKeys.size(); ++i)
        theirPosition.insert(theirKeys.at(i), i);

    // What has to change in the model.
    QSet<TzProfileItem *> removals;
    QVector<QPair<TzProfileItem *, int>> updates;
    QVector<TzProfileItem *> renumbered;
    QVector<int> additions;
    QVector<bool> matched(theirs.size(), false);
    for (int i = 0; readable && i < ours.size(); ++i) {
        const auto baseDigest = base.constFind(ourKeys.at(i));
        const int their = theirPosition.value(ourKeys.at(i), -1);
        if (their != -1)
            matched[their] = true;
        if (baseDigest != base.constEnd()) {
            const bool untouchedHere = ourDigests.at(i) == *baseDigest;
            if (their == -1 && untouchedHere)
                removals.insert(ours.at(i));
            else if (their != -1 && untouchedHere && theirs.at(their).digest != *baseDigest)
                updates.append(qMakePair(ours.at(i), their));
        } else if (their != -1 && theirs.at(their).digest != ourDigests.at(i)) {
            // Both sides added a profile under this id.
            renumbered.append(ours.at(i));
            matched[their] = false;
        }
    }
    for (int i = 0; i < theirs.size(); ++i) {
        if (matched.at(i))
            continue;
        const auto baseDigest = base.constFind(theirKeys.at(i));
        // Deleted here and untouched there: it goes.
        if (baseDigest == base.constEnd() || theirs.at(i).digest != *baseDigest)
            additions.append(i);
    }

    // New ids, before anything changes: when none is left, nothing does.
    QSet<int> taken;
    for (const TzProfileItem *item : ours)
        taken.insert(item->profileID());
    for (const Entry &entry : qAsConst(theirs)) {
        if (TzProfileIDs::isAddressableProfileID(entry.profileID))
            taken.insert(int(entry.profileID));
    }
    QVector<int> newIDs;
    for (int i = 0; i < renumbered.size(); ++i) {
        const int id = takeFreeProfileID(group, taken);
        if (id == -1)
            return false;
        taken.insert(id);
        newIDs.append(id);
    }
    QVector<int> addedIDs;
    for (const int their : qAsConst(additions)) {
        // The other side may have read an older catalogue, or written ids no index can carry.
        const qint64 fileID = theirs.at(their).profileID;
        int id = TzProfileIDs::isAddressableProfileID(fileID) ? int(fileID) : -1;
        TzProfileItem *holder = id != -1 ? model->profileByID(id) : nullptr;
        if (id == -1 || (holder && !model->isUserProfile(holder))) {
            id = takeFreeProfileID(group, taken);
            if (id == -1)
                return false;
            taken.insert(id);
        }
        addedIDs.append(id);
    }

    const bool changesModel = !removals.isEmpty() || !updates.isEmpty() || !renumbered.isEmpty() || !additions.isEmpty();
    if (changesModel) {
        TzProfileModelInternals::beginResetModel(model);
        for (TzProfileItem *item : qAsConst(removals)) {
            group->removeItem(item);
            TzProfileModelInternals::takeCachedItem(model, item);
            delete item;
        }
        for (const auto &update : qAsConst(updates))
            TzProfileFields::apply(theirs.at(update.second).values, iconFolder, update.first);
        TzProfileExtData *extData = model->getProfileExtData();
        for (int i = 0; i < renumbered.size(); ++i) {
            TzProfileItem *item = renumbered.at(i);
            const int oldID = item->profileID();
            const int zoom = extData->valueFor(oldID);
            item->setProfileID(newIDs.at(i));
            extData->removeValue(oldID);
            extData->setValue(newIDs.at(i), zoom);
        }
        for (int i = 0; i < additions.size(); ++i) {
            auto *item = new TzProfileItem(model);
            item->setProfileID(addedIDs.at(i));
            item->setModel(model);
            TzProfileFields::apply(theirs.at(additions.at(i)).values, iconFolder, item);
            model->appendCachedItem(item);
            group->updateNextProfileID(item->profileID());
            group->appendItem(item, group->itemCount());
        }
        TzProfileModelInternals::endResetModel(model);
    }

    // The model as the file will hold it.
    const QList<TzProfileItem *> merged = itemsOf(group);
    QVector<Entry> result;
    result.reserve(merged.size());
    // For each profile of merged, where its fields are in ourValues.
    QVector<int> writtenValues;
    writtenValues.reserve(merged.size());
    {
        // Fields already gathered, of the profiles whose text did not change.
        QHash<const TzProfileItem *, int> unchanged;
        for (int i = 0; i < ours.size(); ++i) {
            if (!removals.contains(ours.at(i)))
                unchanged.insert(ours.at(i), i);
        }
        for (const auto &update : qAsConst(updates))
            unchanged.remove(update.first);
        for (const TzProfileItem *item : merged) {
            const int our = unchanged.value(item, -1);
            if (our == -1) {
                ourValues.append(TzProfileFields::valuesOf(item));
                ourDigests.append(TzProfileFields::digest(ourValues.last()));
            }
            writtenValues.append(our == -1 ? int(ourValues.size()) - 1 : our);
            result.append({item->profileID(), ourDigests.at(writtenValues.last()), {}});
        }
    }

    bool sameAsFile = readable && result.size() == theirs.size();
    for (int i = 0; sameAsFile && i < result.size(); ++i)
        sameAsFile = result.at(i).profileID == theirs.at(i).profileID && result.at(i).digest == theirs.at(i).digest;
    if (!write || sameAsFile) {
        if (readable)
            setState(model, key, iconFolder, theirs, theirDigest);
        return true;
    }

    QByteArray writtenDigest;
    const bool saved = TzXmlFile::saveStreamed(
        filePath, target, readable || !exists, QStringLiteral("UserProfileSet"), QStringLiteral("Profile"),
        [&](QXmlStreamWriter &writer) {
            for (int i = 0; i < merged.size(); ++i) {
                // Written once, then let go: the file need not be held twice.
                TzProfileFields::Values values;
                values.swap(ourValues[writtenValues.at(i)]);
                TzProfileFields::write(writer, merged.at(i)->profileID(), values);
            }
            return int(merged.size());
        },
        &writtenDigest);
    if (saved)
        setState(model, key, iconFolder, result, writtenDigest);
    else if (readable)
        setState(model, key, iconFolder, theirs, theirDigest);
    return saved;
}

#include "tzuserfilesync.moc"
