/*
 * Turns a profile item into a list of texts, one for each row of a single table, and such a list
 * back into the item. The table fixes the order, so an index means the same field whether a list
 * is applied, packed into one string, digested or written as XML. The kind of a row selects how
 * its value is read, cleaned and set. Lists of uncertain length or content can be normalized
 * first, which gives them the full length and the number format that lists taken from an item
 * have.
 */
#include "tzprofilefields_p.h"

#include "tzprofileitem.h"
#include "tzxmlfile_p.h"

#include <QHash>
#include <QVariant>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>

namespace {

// A Setting is a number the engine turns into an encoder option, read
// through settingNumber.
enum class Kind { Name, Description, SmallIcon, LargeIcon, Flags, Text, Number, Setting, Switch };

// The kind decides which member pointer has to be set: text for Text and both icon kinds, number
// for Number and Setting. The other kinds go through accessors or switchLR3D and leave both null.
// A row with the wrong combination would dereference a null member pointer.
struct Field
{
    // Also the XML element name, so renaming one changes the file format.
    const char *name;
    Kind kind;
    QString TzProfileItem::*text;
    int TzProfileItem::*number;
};

// Rows 2 to 33 of the file format, in their order.
const Field Fields[] = {
    {"ProfileName", Kind::Name, nullptr, nullptr},
    {"ProfileIcon", Kind::SmallIcon, &TzProfileItem::iconFile, nullptr},
    {"ProfileIconLarge", Kind::LargeIcon, &TzProfileItem::iconLargeFile, nullptr},
    {"Description", Kind::Description, nullptr, nullptr},
    {"Flags", Kind::Flags, nullptr, nullptr},
    {"FormatExt", Kind::Text, &TzProfileItem::formatExt, nullptr},
    {"FormatName", Kind::Text, &TzProfileItem::formatName, nullptr},
    {"AudioFormat", Kind::Number, nullptr, &TzProfileItem::audioFormat},
    {"A3DOutput", Kind::Number, nullptr, &TzProfileItem::output3D},
    {"A3DDepth", Kind::Number, nullptr, &TzProfileItem::depth3D},
    {"A3DSwitchLR", Kind::Switch, nullptr, nullptr},
    {"VideoCodecName", Kind::Text, &TzProfileItem::videoCodecName, nullptr},
    {"Width", Kind::Setting, nullptr, &TzProfileItem::width},
    {"Height", Kind::Setting, nullptr, &TzProfileItem::height},
    {"KeepOriFrameRate", Kind::Number, nullptr, &TzProfileItem::keepOriFrameRate},
    {"FrameRate", Kind::Setting, nullptr, &TzProfileItem::frameRate},
    {"VideoBitRate", Kind::Setting, nullptr, &TzProfileItem::videoBitRate},
    {"DisplayRatioWidth", Kind::Setting, nullptr, &TzProfileItem::displayRatioWidth},
    {"DisplayRatioHeight", Kind::Setting, nullptr, &TzProfileItem::displayRatioHeight},
    {"AudioCodecName", Kind::Text, &TzProfileItem::audioCodecName, nullptr},
    {"SampleRate", Kind::Setting, nullptr, &TzProfileItem::sampleRate},
    {"AudioBitRate", Kind::Setting, nullptr, &TzProfileItem::audioBitRate},
    {"Channel", Kind::Setting, nullptr, &TzProfileItem::channel},
    {"ExtraParam", Kind::Text, &TzProfileItem::extraParam, nullptr},
    {"Resolutions", Kind::Text, &TzProfileItem::resolutions, nullptr},
    {"FrameRates", Kind::Text, &TzProfileItem::frameRates, nullptr},
    {"VideoCodecs", Kind::Text, &TzProfileItem::videoCodecs, nullptr},
    {"VideoBitRates", Kind::Text, &TzProfileItem::videoBitRates, nullptr},
    {"SampleRates", Kind::Text, &TzProfileItem::sampleRates, nullptr},
    {"Channels", Kind::Text, &TzProfileItem::channels, nullptr},
    {"AudioCodecs", Kind::Text, &TzProfileItem::audioCodecs, nullptr},
    {"AudioBitRates", Kind::Text, &TzProfileItem::audioBitRates, nullptr},
};
// 32, for the rows 2 to 33; row 1 is the id, which is not part of a value list.
constexpr int FieldCount = int(sizeof Fields / sizeof Fields[0]);

// The text before cleaning; valuesOf and digestOf strip unwritable characters from it. Kinds that
// break out of the switch are those with a text member.
QString textOf(const TzProfileItem *item, const Field &field)
{
    switch (field.kind) {
    case Kind::Name:
        return item->nativeName();
    case Kind::Description:
        return item->nativeDescription();
    case Kind::Flags:
        return QString::number(item->getFlags());
    case Kind::Number:
    case Kind::Setting:
        return QString::number(item->*field.number);
    case Kind::Switch:
        return item->switchLR3D ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::SmallIcon:
    case Kind::LargeIcon:
    case Kind::Text:
        break;
    }
    return item->*field.text;
}

// Two independent hashes of the fields, each closed by a character no field
// holds once written.
class Digest
{
public:
    // Multiplying the old state before mixing in the next hash makes the order of the fields
    // count, so swapping two values normally changes the result. qHash promises no fixed values
    // across Qt versions, so digests suit comparison within a run.
    void add(QStringView value)
    {
        m_low = m_low * 1000003u ^ quint64(qHash(value, 0x5a17u)) ^ 0x1;
        m_high = m_high * 998244353u ^ quint64(qHash(value, 0x3c6ef372u)) ^ 0x2;
    }

    // The number as its decimal text, without making a string of it.
    void addNumber(int number)
    {
        // Filled from the end: -42 stores '2', '4' and then '-'. The longest int, -2147483648,
        // takes 11 characters. Its negation does not fit an int, hence the 64-bit rest, and the do
        // loop makes 0 come out as "0".
        char16_t digits[12];
        int start = int(sizeof digits / sizeof digits[0]);
        qint64 rest = number < 0 ? -qint64(number) : qint64(number);
        do {
            digits[--start] = char16_t(u'0' + rest % 10);
            rest /= 10;
        } while (rest > 0);
        if (number < 0)
            digits[--start] = u'-';
        add(QStringView(digits + start, int(sizeof digits / sizeof digits[0]) - start));
    }

    // The lower half comes from m_low alone; the upper half mixes the low 32 bits of m_high with
    // the top of m_low.
    quint64 result() const { return (m_high << 32) ^ m_low; }

private:
    quint64 m_low = 0;
    quint64 m_high = 0;
};

} // namespace

namespace TzProfileFields {

// Limits instead of wrapping: 5000000000 becomes 2147483647, not an unrelated smaller number.
int settingNumber(qint64 number)
{
    return int(std::clamp<qint64>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int settingNumber(const QVariant &value)
{
    bool isInteger = false;
    const qint64 number = value.toLongLong(&isInteger);
    // Reached when the value does not convert to 64 bits, as with "abc", which gives 0.
    return isInteger ? settingNumber(number) : value.toInt();
}

const QStringList &names()
{
    static const QStringList all = [] {
        // "Id" takes index 0, so the name of Fields[i] is at i + 1; write relies on that shift.
        QStringList list = {QStringLiteral("Id")};
        for (const Field &field : Fields)
            list.append(QLatin1String(field.name));
        return list;
    }();
    return all;
}

Values valuesOf(const TzProfileItem *item)
{
    Values values;
    values.reserve(FieldCount);
    for (const Field &field : Fields)
        values.append(TzXmlFile::withoutUnwritableCharacters(textOf(item, field)));
    return values;
}

// The result has exactly FieldCount entries: missing ones are filled in as "0" or an empty text,
// and surplus ones are dropped.
Values normalized(const Values &read)
{
    Values values;
    values.reserve(FieldCount);
    for (int i = 0; i < FieldCount; ++i) {
        const QString text = i < read.size() ? read.at(i) : QString();
        switch (Fields[i].kind) {
        case Kind::Flags:
        case Kind::Number:
            // Rewriting the number gives equal values equal texts, "007" and "7" for example. Text
            // beyond the int range becomes 0 here, while a Setting is limited to the nearest int.
            values.append(QString::number(text.toInt()));
            break;
        case Kind::Setting:
            values.append(QString::number(settingNumber(text)));
            break;
        case Kind::Switch:
            // Only 1 switches on; "2" becomes "0". apply uses the same test.
            values.append(text.toInt() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
            break;
        default:
            values.append(text.isNull() ? QStringLiteral("") : TzXmlFile::withoutUnwritableCharacters(text));
            break;
        }
    }
    return values;
}

// Fields beyond the end of a short list keep what the item already holds. To reset them as well,
// pass a normalized list.
void apply(const Values &values, const QString &iconFolder, TzProfileItem *item)
{
    const QString prefix = iconFolder + QLatin1Char('/');
    for (int i = 0; i < FieldCount && i < values.size(); ++i) {
        const Field &field = Fields[i];
        const QString &text = values.at(i);
        switch (field.kind) {
        case Kind::Name:
            item->setNativeName(text);
            break;
        case Kind::Description:
            item->setNativeDescription(text);
            break;
        case Kind::SmallIcon:
            item->*field.text = text;
            // The member keeps the bare file name, which is what valuesOf reads back, while the
            // icon gets the path: "a.png" in folder "icons" sets "icons/a.png".
            item->setIcon(prefix + text);
            break;
        case Kind::LargeIcon:
            item->*field.text = text;
            item->setIconLarge(prefix + text);
            break;
        case Kind::Flags:
            item->setFlags(text.toInt());
            break;
        case Kind::Number:
            item->*field.number = text.toInt();
            break;
        case Kind::Setting:
            item->*field.number = settingNumber(text);
            break;
        case Kind::Switch:
            item->switchLR3D = text.toInt() == 1;
            break;
        case Kind::Text:
            item->*field.text = text;
            break;
        }
    }
}

QString pack(const Values &values)
{
    // What an empty list normalizes to. A profile equal to it packs into a null string, which
    // unpack turns back into the same list.
    static const Values empty = normalized(Values());
    // No field holds U+0000: XML cannot carry it.
    if (values == empty)
        return QString();
    QString packed;
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            packed.append(QChar(0));
        packed.append(values.at(i));
    }
    return packed;
}

Values unpack(const QString &packed)
{
    if (packed.isNull())
        return normalized(Values());
    // Splitting keeps empty fields, so positions survive. The pieces are taken as they are,
    // without being normalized again.
    const QStringList fields = packed.split(QChar(0));
    return Values(fields.cbegin(), fields.cend());
}

quint64 digest(const Values &values)
{
    Digest digest;
    for (const QString &value : values)
        digest.add(value);
    return digest.result();
}

// Feeds the texts of valuesOf in the same table order, but builds no strings for numbers and
// switches. A change to how textOf forms those has to be made here too, or the result no longer
// matches digest for the same item.
quint64 digestOf(const TzProfileItem *item)
{
    Digest digest;
    for (const Field &field : Fields) {
        switch (field.kind) {
        case Kind::Flags:
            digest.addNumber(item->getFlags());
            break;
        case Kind::Number:
        case Kind::Setting:
            digest.addNumber(item->*field.number);
            break;
        case Kind::Switch:
            digest.add(item->switchLR3D ? QStringView(u"1") : QStringView(u"0"));
            break;
        default:
            // Cleaned as in valuesOf, so a character that cannot be written does not make an item
            // differ from its written form.
            digest.add(TzXmlFile::withoutUnwritableCharacters(textOf(item, field)));
            break;
        }
    }
    return digest.result();
}

void write(QXmlStreamWriter &writer, qint64 profileID, const Values &values)
{
    // The names as strings made once: the writer takes nothing else.
    const QStringList &elements = names();
    const QString value = QStringLiteral("value");
    writer.writeStartElement(QStringLiteral("Profile"));
    // An attribute belongs to the element started last, so each value has to follow its own
    // element directly.
    writer.writeEmptyElement(elements.at(0));
    writer.writeAttribute(value, QString::number(profileID));
    // A short list writes fewer elements. The texts should already be free of characters XML
    // cannot carry, as nothing is cleaned here.
    for (int i = 0; i < FieldCount && i < values.size(); ++i) {
        writer.writeEmptyElement(elements.at(i + 1));
        writer.writeAttribute(value, values.at(i));
    }
    writer.writeEndElement();
}

} // namespace TzProfileFields
