#include "tzxmlfile_p.h"

#include "tzfilelock_p.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDomNode>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

// Even the catalogue's XML source of tens of thousands of profiles stays well
// below this; it is read whole into a document.
constexpr qint64 MaxDocumentFileSize = 64 * 1024 * 1024;

// Our formats nest three or four levels. The DOM builder recurses per level
// and slows down quadratically with depth, so deep input is refused first.
constexpr int MaxDepth = 64;

// Every element of our formats carries one attribute; the DOM checks each new
// attribute against all earlier ones of the element.
constexpr int MaxAttributes = 64;

constexpr qint64 ChunkSize = 64 * 1024;

// Tells versions of one file apart; nothing depends on it being hard to forge.
constexpr QCryptographicHash::Algorithm DigestAlgorithm = QCryptographicHash::Md5;

// Longer chains of links than this are loops, as the system sees them.
constexpr int MaxLinkHops = 40;

bool isWritable(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

bool isWhitespace(const QByteArray &data)
{
    for (const char c : data) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

// The save's bytes on their way into the file, through the reader that will
// read them: buffered, so that the many small writes of the XML writer cost
// one file write per chunk.
class CheckedDevice : public QIODevice
{
public:
    CheckedDevice(QSaveFile *file, TzXmlFile::RecordReader *reader)
        : m_file(file)
        , m_reader(reader)
        , m_hash(DigestAlgorithm)
    {
        m_buffer.reserve(int(ChunkSize));
    }

    bool flushChunk()
    {
        if (m_buffer.isEmpty())
            return m_ok;
        m_ok = m_ok && m_reader->addData(m_buffer) && m_file->write(m_buffer) == m_buffer.size();
        m_hash.addData(m_buffer);
        m_buffer.clear();
        return m_ok;
    }

    QByteArray digest() const { return m_hash.result(); }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 length) override
    {
        m_buffer.append(data, int(length));
        if (m_buffer.size() >= ChunkSize && !flushChunk())
            return -1;
        return length;
    }

private:
    QSaveFile *m_file = nullptr;
    TzXmlFile::RecordReader *m_reader = nullptr;
    QByteArray m_buffer;
    QCryptographicHash m_hash;
    bool m_ok = true;
};

// A copy of the bytes at targetPath next to hostPath, under a name no earlier
// copy holds; its path, or an empty string when it could not be made.
QString copyAside(const QString &hostPath, const QString &targetPath)
{
    const QString base = hostPath + QStringLiteral(".unreadable");
    QString aside = base;
    for (int n = 1; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = base + QLatin1Char('.') + QString::number(n);
    return QFile::copy(targetPath, aside) ? aside : QString();
}

// A save killed before its commit leaves its temporary file, named after the
// file and six random letters or digits, holding nothing or the start of one
// of our files. Only such files go; the caller holds the file's lock, so no
// other save is writing one.
void removeLeftovers(const QString &targetPath)
{
    const QFileInfo target(targetPath);
    const QRegularExpression shape(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QByteArray declaration = QByteArrayLiteral("<?xml");
    const QDir folder = target.absoluteDir();
    const QFileInfoList candidates = folder.entryInfoList({target.fileName() + QStringLiteral(".??????")},
                                                          QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &candidate : candidates) {
        if (candidate.isSymLink() || !shape.match(candidate.fileName()).hasMatch())
            continue;
        QFile file(candidate.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray start = file.read(declaration.size());
        file.close();
        if (start.isEmpty() || start == declaration)
            QFile::remove(candidate.filePath());
    }
}

} // namespace

namespace TzXmlFile {

RecordReader::RecordReader(const QString &recordName, const QStringList &fields, qint64 maxSize, int maxElements)
    : m_recordName(recordName)
    , m_fields(fields)
    , m_maxSize(maxSize)
    , m_maxElements(maxElements)
{
}

void RecordReader::setHandler(const Handler &handler)
{
    m_handler = handler;
}

bool RecordReader::addData(const QByteArray &data)
{
    if (m_refused)
        return false;
    m_size += data.size();
    if (m_size > m_maxSize) {
        refuse(Refusal::TooLarge);
        return false;
    }
    // The reader ends at the root's end tag; only blanks may follow in a later piece.
    if (m_ended) {
        if (!isWhitespace(data))
            refuse(Refusal::NotWellFormed);
        return !m_refused;
    }
    m_reader.addData(data);
    readAvailable();
    return !m_refused;
}

bool RecordReader::finish()
{
    if (!m_refused && !m_ended)
        refuse(Refusal::NotWellFormed);
    return !m_refused;
}

Refusal RecordReader::refusal() const
{
    return m_refusal;
}

void RecordReader::refuse(Refusal::Reason reason)
{
    m_refused = true;
    m_refusal.reason = reason;
    m_refusal.line = m_reader.lineNumber();
    m_refusal.column = m_reader.columnNumber();
}

int RecordReader::recordCount() const
{
    return m_records;
}

void RecordReader::readAvailable()
{
    while (!m_refused && !m_ended) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::Invalid:
            // Premature end: the rest is still to come.
            if (m_reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                refuse(Refusal::NotWellFormed);
            return;
        case QXmlStreamReader::EndDocument:
            m_ended = true;
            return;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            refuse(Refusal::DtdDeclared);
            return;
        case QXmlStreamReader::StartElement: {
            const Refusal::Reason reason = startRefusal();
            if (reason != Refusal::None)
                refuse(reason);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!m_open.isEmpty() && m_open.last().depth == m_depth) {
                OpenRecord record = m_open.takeLast();
                ++m_records;
                if (m_handler)
                    m_handler(record.position, std::move(record.values));
            }
            --m_depth;
            break;
        default:
            break;
        }
    }
}

Refusal::Reason RecordReader::startRefusal()
{
    if (++m_depth > MaxDepth)
        return Refusal::TooDeep;
    if (++m_elements > m_maxElements)
        return Refusal::TooManyElements;
    const QXmlStreamAttributes attributes = m_reader.attributes();
    if (attributes.size() > MaxAttributes)
        return Refusal::TooManyAttributes;

    const auto name = m_reader.qualifiedName();
    // A field of the innermost open record: the first child of each name counts.
    // A check that takes no fields builds no strings.
    if (!m_fields.isEmpty() && !m_open.isEmpty() && m_open.last().depth == m_depth - 1) {
        OpenRecord &record = m_open.last();
        // Our own files list the fields in order; look there first.
        int field = -1;
        if (record.nextField < m_fields.size() && name == m_fields.at(record.nextField))
            field = record.nextField;
        else
            field = int(m_fields.indexOf(name.toString()));
        if (field != -1 && !record.values.at(field).isNull()) {
            field = -1;
        } else if (field != -1) {
            // Never a null string: the field is there, so a later twin must not count.
            const auto value = attributes.value(QLatin1String("value"));
            record.values[field] = value.isEmpty() ? QStringLiteral("") : value.toString();
            record.nextField = field + 1;
        }
    }
    if (m_depth > 1 && !m_recordName.isEmpty() && name == m_recordName) {
        OpenRecord record;
        record.depth = m_depth;
        record.position = m_records + m_open.size();
        record.values.resize(m_fields.size());
        m_open.append(record);
    }
    return Refusal::None;
}

bool readRecords(const QString &filePath, RecordReader &reader, QByteArray *bytesDigest)
{
    // Only regular files: opening a pipe or a device could block or never end.
    if (filePath.isEmpty() || !QFileInfo(filePath).isFile())
        return false;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(DigestAlgorithm);
    QByteArray chunk;
    do {
        chunk = file.read(ChunkSize);
        if (!reader.addData(chunk))
            return false;
        if (bytesDigest)
            hash.addData(chunk);
    } while (chunk.size() == ChunkSize);
    if (file.error() != QFileDevice::NoError || !reader.finish())
        return false;
    if (bytesDigest)
        *bytesDigest = hash.result();
    return true;
}

QByteArray bytesDigest(const QString &filePath)
{
    QFile file(filePath);
    if (!QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(DigestAlgorithm);
    return hash.addData(&file) ? hash.result() : QByteArray();
}

bool load(const QString &filePath, QDomDocument &document, int maxElements, Refusal *refusal)
{
    document = QDomDocument();
    Refusal unused;
    Refusal &why = refusal ? *refusal : unused;
    why = Refusal();
    why.reason = Refusal::Unreadable;
    // Only regular files: opening a pipe or a device could block or never end.
    if (filePath.isEmpty() || !QFileInfo(filePath).isFile())
        return false;

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    why.reason = Refusal::TooLarge;
    if (file.size() > MaxDocumentFileSize) {
        file.close();
        return false;
    }
    // Read up to one byte beyond the bound, so that a file that grows while
    // it is read, or whose size is not known in advance, is refused as well.
    // In pieces: asking for the whole bound at once would reserve it every time.
    QByteArray data;
    data.reserve(int(file.size()) + 1);
    char chunk[16384];
    qint64 length = 0;
    while (data.size() <= MaxDocumentFileSize && (length = file.read(chunk, sizeof chunk)) > 0)
        data.append(chunk, int(length));
    file.close();
    if (data.size() > MaxDocumentFileSize)
        return false;
    // What the DOM builder cannot be trusted with is refused first.
    RecordReader check(QString(), QStringList(), MaxDocumentFileSize, maxElements);
    if (!check.addData(data) || !check.finish()) {
        why = check.refusal();
        return false;
    }

    QString errorMessage;
    int errorLine = 0;
    int errorColumn = 0;
    QDomDocument parsed;
    if (!parsed.setContent(data, &errorMessage, &errorLine, &errorColumn)) {
        why.reason = Refusal::NotWellFormed;
        why.line = errorLine;
        why.column = errorColumn;
        return false;
    }
    why = Refusal();
    document = parsed;
    return true;
}

QList<QDomElement> collectElements(const QDomDocument &document, const QString &tagName)
{
    QList<QDomElement> elements;
    const QDomNodeList nodes = document.documentElement().elementsByTagName(tagName);
    elements.reserve(nodes.count());
    for (int i = 0; i < nodes.count(); ++i)
        elements.append(nodes.at(i).toElement());
    return elements;
}

QString childText(const QDomElement &parent, const QString &tagName)
{
    const QString value = parent.firstChildElement(tagName).attribute(QStringLiteral("value"));
    return value.isNull() ? QStringLiteral("") : value;
}

QString withoutUnwritableCharacters(const QString &text)
{
    // The length of the writable character at position i, 0 for one to drop.
    const auto writableLength = [&text](int i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate())
            return i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 0;
        return !c.isSurrogate() && isWritable(c.unicode()) ? 1 : 0;
    };
    int i = 0;
    int length = 0;
    while (i < text.size() && (length = writableLength(i)) > 0)
        i += length;
    if (i == text.size())
        return text;

    QString kept = text.left(i);
    for (; i < text.size(); i += qMax(length, 1)) {
        length = writableLength(i);
        kept.append(text.mid(i, length));
    }
    return kept;
}

QString resolvedPath(const QString &filePath)
{
    QString path = filePath;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        const QFileInfo info(path);
        if (!info.isSymLink())
            return path;
        const QString target = info.symLinkTarget();
        if (target.isEmpty())
            return path;
        path = target;
    }
    return path;
}

bool saveStreamed(const QString &hostPath, const QString &targetPath, bool oldFileReadable, const QString &rootName,
                  const QString &recordName, const std::function<int(QXmlStreamWriter &)> &writeContent,
                  QByteArray *writtenDigest)
{
    if (hostPath.isEmpty() || targetPath.isEmpty())
        return false;

    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;

    RecordReader check(recordName, QStringList());
    CheckedDevice device(&file, &check);
    device.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&device);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument();
    writer.writeStartElement(rootName);
    const int written = writeContent(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    // The file's own buffer is emptied here: a write that fails while it is
    // emptied on commit may go unnoticed.
    if (writer.hasError() || !device.flushChunk() || !check.finish() || check.recordCount() != written
        || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }

    // A file that is there but does not read as one of ours may still hold
    // what the user had; its bytes are kept next to the new one.
    QString aside;
    if (!oldFileReadable && QFileInfo::exists(targetPath)) {
        aside = copyAside(hostPath, targetPath);
        if (aside.isEmpty()) {
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        if (!aside.isEmpty())
            QFile::remove(aside);
        return false;
    }
    removeLeftovers(targetPath);
    if (writtenDigest)
        *writtenDigest = device.digest();
    return true;
}

bool saveLocked(const QString &filePath, const QString &rootName, const QString &recordName,
                const std::function<int(QXmlStreamWriter &)> &writeContent)
{
    if (filePath.isEmpty())
        return false;
    const QString target = resolvedPath(filePath);
    const TzFileLock lock(target);
    if (!lock.isLocked())
        return false;
    RecordReader old(recordName, QStringList());
    const bool oldReadable = !QFileInfo::exists(target) || readRecords(target, old);
    return saveStreamed(filePath, target, oldReadable, rootName, recordName, writeContent);
}

} // namespace TzXmlFile
