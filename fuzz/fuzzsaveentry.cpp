/*
 * Turns the input into as many as 64 user-defined profiles, saves them through one model, reads
 * the file into a second and compares the two groups item by item. Bytes hands out values from the
 * input and, once it is used up, zeros and empty texts, so any input is valid. textField() and
 * numberField() list the fields for both filling and comparing, so a field added there is covered
 * on both sides. Texts are compared after carried() has dropped what XML cannot hold, and ids are
 * checked separately because some have to change.
 */
#include "fuzzentries.h"

#include <TzProfile>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include "tzprofileindexid_p.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

// Profiles made from the input bytes are saved and read back. Every text
// field gets arbitrary UTF-16 (controls, noncharacters, unpaired surrogates),
// every number and id arbitrary 32 bits.
namespace {

// A forward-only cursor over the input. Callers need no error handling, since reading past the end
// is allowed; the loop that creates profiles uses atEnd() to know when to stop.
class Bytes
{
public:
    explicit Bytes(const QByteArray &data)
        : m_data(data)
    {
    }

    bool atEnd() const { return m_position >= m_data.size(); }

    quint8 byte() { return atEnd() ? 0 : quint8(m_data.at(m_position++)); }

    // The first byte is the highest: 00 00 01 02 gives 258 and FF FF FF FF gives -1. If only 01 is
    // left, zeros fill the rest and the result is 16777216. The shifting is done unsigned because
    // it may reach the sign bit.
    qint32 number()
    {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | byte();
        return qint32(value);
    }

    // The first byte is the length in UTF-16 units, at most 255, and each unit takes two bytes.
    // The end of the input cuts the text short: length 3 followed by four bytes gives two units.
    QString text()
    {
        const int length = byte();
        QString text;
        for (int i = 0; i < length && !atEnd(); ++i)
            text.append(QChar(ushort(byte() << 8 | byte())));
        return text;
    }

private:
    QByteArray m_data;
    int m_position = 0;
};

// Returns null past the last entry, so callers loop until null and need no count. The result
// points into the item and can be written through. Reordering the list changes which field a given
// input fills.
QString *textField(TzProfileItem *item, int field)
{
    QString *const fields[] = {&item->iconFile,      &item->iconLargeFile, &item->formatExt,      &item->formatName,
                               &item->videoCodecName, &item->audioCodecName, &item->extraParam,  &item->videoCodecs,
                               &item->resolutions,    &item->frameRates,     &item->videoBitRates, &item->audioCodecs,
                               &item->sampleRates,    &item->audioBitRates,  &item->channels};
    return field < int(sizeof fields / sizeof fields[0]) ? fields[field] : nullptr;
}

// Works like textField(), with the same null at the end, for the integer fields.
int *numberField(TzProfileItem *item, int field)
{
    int *const fields[] = {&item->audioFormat, &item->output3D,         &item->depth3D,        &item->width,
                           &item->height,      &item->keepOriFrameRate, &item->frameRate,      &item->videoBitRate,
                           &item->displayRatioWidth, &item->displayRatioHeight, &item->sampleRate,
                           &item->audioBitRate, &item->channel};
    return field < int(sizeof fields / sizeof fields[0]) ? fields[field] : nullptr;
}

// What XML 1.0 can carry of text, worked out here on its own.
QString carried(const QString &text)
{
    QString kept;
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        // A complete surrogate pair is kept as a whole and its low half skipped. An unpaired
        // surrogate falls through to the ranges below, which leave out D800 to DFFF, and is
        // dropped, as are FFFE and FFFF.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept += text.mid(i, 2);
            ++i;
        } else if (c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)) {
            kept += QChar(c);
        }
    }
    return kept;
}

// The profile id is left out because the caller has its own rule for it. carried() is applied to
// the original and the reread item alike, so characters lost in XML do not count as a difference.
QStringList fieldsOf(TzProfileItem *item)
{
    QStringList fields = {carried(item->nativeName()), carried(item->nativeDescription()),
                          QString::number(item->getFlags()), QString::number(item->switchLR3D)};
    for (int i = 0; textField(item, i); ++i)
        fields.append(carried(*textField(item, i)));
    for (int i = 0; numberField(item, i); ++i)
        fields.append(QString::number(*numberField(item, i)));
    return fields;
}

} // namespace

namespace TzFuzz {

bool saveAndReload(const QByteArray &data)
{
    static const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("UserProfile.xml"));
    // The folder is shared by all calls in the process. Removing the old file ensures that a save
    // which writes nothing cannot pass by reading back the previous input's profiles.
    QFile::remove(file);

    Bytes bytes(data);
    TzProfileModel saved;
    auto *savedGroup = new TzProfileUserGroup(3, QStringLiteral("User Defined"), &saved);
    savedGroup->setModel(&saved);
    saved.appendCachedGroup(savedGroup);
    QVector<int> ids;
    // The end is checked only between profiles, so the last one may be completed with zeros and
    // empty texts. Empty input makes no profile and tests saving an empty group.
    while (!bytes.atEnd() && ids.size() < 64) {
        auto *item = new TzProfileItem(&saved);
        item->setModel(&saved);
        item->setProfileID(bytes.number());
        item->setNativeName(bytes.text());
        item->setNativeDescription(bytes.text());
        item->setFlags(bytes.number());
        item->switchLR3D = bytes.byte() & 1;
        for (int i = 0; textField(item, i); ++i)
            *textField(item, i) = bytes.text();
        for (int i = 0; numberField(item, i); ++i)
            *numberField(item, i) = bytes.number();
        saved.appendCachedItem(item);
        savedGroup->appendItem(item, savedGroup->itemCount());
        // Taken from the item after both appends, not from the raw number, so the checks below
        // start from the id the item has when it is saved.
        ids.append(item->profileID());
    }
    if (!saved.saveUserProfiles(file))
        return false;

    TzProfileModel read;
    auto *readGroup = new TzProfileUserGroup(3, QStringLiteral("User Defined"), &read);
    readGroup->setModel(&read);
    read.appendCachedGroup(readGroup);
    if (!TzProfile().readUserProfileFile(readGroup, file, QString()) || readGroup->itemCount() != ids.size())
        return false;
    QSet<int> readIDs;
    for (int i = 0; i < ids.size(); ++i) {
        // Items are matched by position, so the order of the saved file has to survive as well.
        TzProfileItem *item = readGroup->item(i);
        // Ids an index can carry, once each, stay; the others take free ones.
        const bool keeps = TzProfileIDs::isAddressableProfileID(ids.at(i)) && ids.indexOf(ids.at(i)) == i;
        // With addressable ids 7 and 7, the first item must return as 7 and the second with any id
        // not seen so far. A replacement that takes an id a later item is entitled to keep is
        // caught when that later item is checked.
        if ((keeps && item->profileID() != ids.at(i)) || readIDs.contains(item->profileID()))
            return false;
        readIDs.insert(item->profileID());
        if (fieldsOf(item) != fieldsOf(savedGroup->item(i)))
            return false;
    }
    return true;
}

} // namespace TzFuzz
