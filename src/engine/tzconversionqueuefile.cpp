/*
 * Turns a list of queued items into an XML file and back, as one flat row of text values per item.
 * The order of the Field enum ties everything together: the name table, the row built for writing
 * and the row taken apart on reading all follow it, and the profile's own values come after it.
 * Writing builds each row and streams it through TzXmlFile's locked save. Reading collects the
 * rows into a list of its own and hands that over only when every item parsed, so one bad item
 * refuses the whole file. Such a file can then be renamed out of the way under a name not yet
 * taken.
 */
#include "tzconversionqueuefile_p.h"

#include "tzxmlfile_p.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <cstring>

namespace {

const char RootName[] = "ConversionQueue";
const char RecordName[] = "Item";
const char ValueName[] = "value";

// The item's own fields, before the profile's (TzProfileFields::names()).
enum Field {
    // These values index a row, so a new field needs the same place here, in ItemFieldNames and in
    // valuesOf(), and a line in itemOf().
    Input,
    OutputPath,
    State,
    Error,
    TaskOutput,
    OutVideoCodec,
    OutWidth,
    OutHeight,
    OutFrameRate,
    OutVideoBitRate,
    OutRatioWidth,
    OutRatioHeight,
    OutAudioCodec,
    OutSampleRate,
    OutChannels,
    OutAudioBitRate,
    ZoomMode,
    ItemFieldCount,
};

// The size is fixed by the enum: one name too many does not compile, but one too few does, and
// leaves a null entry at the end.
const char *const ItemFieldNames[ItemFieldCount] = {
    "Input",         "OutputPath",      "State",         "Error",          "TaskOutput",    "OutVideoCodec",
    "OutWidth",      "OutHeight",       "OutFrameRate",  "OutVideoBitRate", "OutRatioWidth", "OutRatioHeight",
    "OutAudioCodec", "OutSampleRate",   "OutChannels",   "OutAudioBitRate", "ZoomMode",
};

// The 17 item names take indexes 0 to 16, so the first profile name is at ItemFieldCount (17),
// where the profile's id is kept.
const QStringList &fieldNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char *name : ItemFieldNames)
            list.append(QLatin1String(name));
        return list + TzProfileFields::names();
    }();
    return names;
}

// Bytes that XML and the eye both take as they are stay readable.
const QByteArray KeptBytes = QByteArrayLiteral("/ ()[]-_.,+~");

// A percent sign is not among the kept bytes and becomes %25, so decoding is unambiguous. In
// UTF-8, "/a b/é.mp4" is written as "/a b/%C3%A9.mp4".
QString encodedBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toPercentEncoding(KeptBytes));
}

QString encodedPath(const QString &path)
{
    return encodedBytes(QFile::encodeName(path));
}

QString decodedPath(const QString &text)
{
    return QFile::decodeName(QByteArray::fromPercentEncoding(text.toLatin1()));
}

// The length is bounded by the array, so a name that fills it without a closing null is not read
// past its end.
QString codecText(const char (&text)[32])
{
    return encodedBytes(QByteArray(text, static_cast<int>(qstrnlen(text, sizeof text))));
}

// Takes at most 31 bytes, which leaves a closing null in the 32, and refuses an embedded null,
// which would cut the name short. The target is untouched on failure.
bool readCodec(const QString &text, char (&target)[32])
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(text.toLatin1());
    if (bytes.size() >= int(sizeof target) || bytes.contains('\0'))
        return false;
    std::memset(target, 0, sizeof target);
    std::memcpy(target, bytes.constData(), size_t(bytes.size()));
    return true;
}

bool readNumber(const QString &text, int *target)
{
    bool ok = false;
    *target = text.toInt(&ok);
    return ok;
}

// The casts of the row's order: 17 item values, then the profile's id, then the rest of the
// profile's fields.
QVector<QString> valuesOf(const TzQueuedItem &item)
{
    const COOutput &o = item.output;
    QVector<QString> values = {
        encodedPath(item.inputPath),
        encodedPath(item.outputPath),
        item.state,
        TzXmlFile::withoutUnwritableCharacters(item.errorString),
        QString::number(item.hasOutput ? 1 : 0),
        codecText(o.outVideoCodec),
        QString::number(o.outWidth),
        QString::number(o.outHeight),
        QString::number(o.outFrameRate),
        QString::number(o.outVideoBitRate),
        QString::number(o.outRatioWidth),
        QString::number(o.outRatioHeight),
        codecText(o.outAudioCodec),
        QString::number(o.outSampleRate),
        QString::number(o.outChannels),
        QString::number(o.outAudioBitRate),
        QString::number(item.zoomMode),
        QString::number(item.profileId),
    };
    return values + item.profile;
}

// On false the item may be half filled, so the caller has to discard it. The state is taken as
// text and only has to be non-empty.
bool itemOf(const QVector<QString> &values, TzQueuedItem *item)
{
    if (values.size() != fieldNames().size() || values.at(Input).isEmpty() || values.at(OutputPath).isEmpty()
        || values.at(State).isEmpty())
        return false;
    item->inputPath = decodedPath(values.at(Input));
    item->outputPath = decodedPath(values.at(OutputPath));
    item->state = values.at(State);
    item->errorString = values.at(Error);
    int hasOutput = 0;
    COOutput &o = item->output;
    const bool numbers = readNumber(values.at(TaskOutput), &hasOutput) && readNumber(values.at(OutWidth), &o.outWidth)
        && readNumber(values.at(OutHeight), &o.outHeight) && readNumber(values.at(OutFrameRate), &o.outFrameRate)
        && readNumber(values.at(OutVideoBitRate), &o.outVideoBitRate)
        && readNumber(values.at(OutRatioWidth), &o.outRatioWidth)
        && readNumber(values.at(OutRatioHeight), &o.outRatioHeight)
        && readNumber(values.at(OutSampleRate), &o.outSampleRate) && readNumber(values.at(OutChannels), &o.outChannels)
        && readNumber(values.at(OutAudioBitRate), &o.outAudioBitRate) && readNumber(values.at(ZoomMode), &item->zoomMode)
        && readNumber(values.at(ItemFieldCount), &item->profileId);
    if (!numbers || !readCodec(values.at(OutVideoCodec), o.outVideoCodec)
        || !readCodec(values.at(OutAudioCodec), o.outAudioCodec))
        return false;
    item->hasOutput = hasOutput != 0;
    // Skips the 17 item values and the profile's id, so the profile starts at index 18.
    item->profile = TzProfileFields::normalized(values.mid(ItemFieldCount + 1));
    return true;
}

} // namespace

namespace TzConversionQueueFile {

bool write(const QString &filePath, const QVector<TzQueuedItem> &items)
{
    return TzXmlFile::saveLocked(filePath, QLatin1String(RootName), QLatin1String(RecordName),
                                 [&items](QXmlStreamWriter &writer) {
                                     const QStringList &names = fieldNames();
                                     for (const TzQueuedItem &item : items) {
                                         const QVector<QString> values = valuesOf(item);
                                         writer.writeStartElement(QLatin1String(RecordName));
                                         // The shorter of the two lists ends the loop, so a
                                         // profile with too few values cannot cause a read out of
                                         // range.
                                         for (int i = 0; i < names.size() && i < values.size(); ++i) {
                                             writer.writeEmptyElement(names.at(i));
                                             writer.writeAttribute(QLatin1String(ValueName), values.at(i));
                                         }
                                         writer.writeEndElement();
                                     }
                                     return int(items.size());
                                 });
}

bool read(const QString &filePath, QVector<TzQueuedItem> *items)
{
    // exists() follows links and is false for a dangling one; the link test keeps that from
    // passing as an empty queue.
    if (!QFileInfo::exists(filePath) && !QFileInfo(filePath).isSymLink()) {
        items->clear();
        return true;
    }
    QVector<TzQueuedItem> read;
    bool whole = true;
    TzXmlFile::RecordReader reader(QLatin1String(RecordName), fieldNames());
    reader.setHandler([&read, &whole](int, TzXmlFile::RecordReader::Values &&values) {
        TzQueuedItem item;
        // After the first bad item the rest are no longer parsed, only appended as defaults; the
        // list is dropped below anyway.
        whole = whole && itemOf(values, &item);
        read.append(item);
    });
    if (!TzXmlFile::readRecords(filePath, reader) || !whole)
        return false;
    *items = read;
    return true;
}

QString keepAside(const QString &filePath)
{
    const QString base = filePath + QStringLiteral(".unreadable");
    QString aside = base;
    for (int n = 2; n < 1000; ++n) {
        // A rename that finds the name taken fails rather than replace it.
        if (QFile::rename(filePath, aside))
            return aside;
        // The rename failed although the name is free, so the cause is something else and other
        // names would not help.
        if (!QFileInfo::exists(aside) && !QFileInfo(aside).isSymLink())
            return {};
        // The suffix starts at 2: the names tried are ".unreadable", ".unreadable.2" and so on up
        // to ".unreadable.998".
        aside = base + QLatin1Char('.') + QString::number(n);
    }
    return {};
}

} // namespace TzConversionQueueFile
