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

#include <deque>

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

// The save's bytes read back on a thread of their own while the writer makes
// the next ones: reading costs more than writing, so a save then takes about
// as long as its reading alone. Few chunks wait at a time, which bounds the
// memory the save adds; the writer waits while they are all taken.
class ReadBack
{
public:
    explicit ReadBack(TzXmlFile::RecordReader *reader)
        : m_reader(reader)
    {
        // Where no thread can be had, the reader reads each chunk as it comes.
        m_threaded = m_task.start([this] { readQueued(); });
    }

    ~ReadBack() { stop(); }

    // False once the reader refused what it was given: the rest need not be written.
    bool add(QByteArray &&chunk)
    {
        if (!m_threaded)
            return m_reader->addData(chunk);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_taken.wait(lock, [this] { return m_refused || m_chunks.size() < MaxQueuedChunks; });
        if (m_refused)
            return false;
        m_chunks.push_back(std::move(chunk));
        m_queued.notify_one();
        return true;
    }

    // Waits until the reader has read every chunk; true when it took them
    // all as one of our files.
    bool finish()
    {
        stop();
        return m_reader->finish();
    }

private:
    Q_DISABLE_COPY(ReadBack)

    static constexpr std::size_t MaxQueuedChunks = 8;

    void readQueued()
    {
        while (true) {
            QByteArray chunk;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_queued.wait(lock, [this] { return !m_chunks.empty() || m_closed; });
                if (m_chunks.empty())
                    return;
                chunk = std::move(m_chunks.front());
                m_chunks.pop_front();
                m_taken.notify_one();
            }
            if (!m_reader->addData(chunk)) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_refused = true;
                m_chunks.clear();
                m_taken.notify_one();
                return;
            }
        }
    }

    // Lets the thread read what is queued and end; the reader is the
    // caller's again afterwards.
    void stop()
    {
        if (!m_threaded)
            return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_closed = true;
            m_queued.notify_one();
        }
        m_task.wait();
        m_threaded = false;
    }

    TzXmlFile::RecordReader *m_reader = nullptr; // not owned
    std::mutex m_mutex;
    // Guarded by m_mutex.
    std::condition_variable m_queued;
    std::condition_variable m_taken;
    std::deque<QByteArray> m_chunks;
    bool m_closed = false;
    bool m_refused = false;

    bool m_threaded = false;
    TzXmlFile::BackgroundTask m_task;
};

// The reader of a save's bytes, on cache lines of its own: the thread that
// reads back changes it with every element, the writer its device with every
// write, and where the two share a line, each slows the other down.
struct alignas(128) SeparateReader
{
    explicit SeparateReader(const QString &recordName)
        : reader(recordName, QStringList())
    {
    }

    TzXmlFile::RecordReader reader;
};

// The save's bytes on their way into the file and through the reader that
// will read them: buffered, so that the many small writes of the XML writer
// cost one file write and one hand-over per chunk.
class CheckedDevice : public QIODevice
{
public:
    CheckedDevice(QSaveFile *file, TzXmlFile::RecordReader *reader)
        : m_file(file)
        , m_readBack(reader)
        , m_hash(DigestAlgorithm)
    {
        m_buffer.reserve(int(ChunkSize));
    }

    // The last bytes out and every byte read back: true when the file got
    // them all and the reader took them as one of our files.
    bool finish()
    {
        const bool flushed = flushChunk();
        return m_readBack.finish() && flushed;
    }

    QByteArray digest() const { return m_hash.result(); }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 length) override
    {
        // Chunks stay within what was reserved for them.
        if (m_buffer.size() + length > ChunkSize && !flushChunk())
            return -1;
        m_buffer.append(data, int(length));
        return length;
    }

private:
    bool flushChunk()
    {
        if (m_buffer.isEmpty() || !m_ok)
            return m_ok;
        m_ok = m_file->write(m_buffer) == m_buffer.size();
        if (m_ok) {
            m_hash.addData(m_buffer);
            // The chunk goes to the reader as it is, and the next one starts afresh.
            m_ok = m_readBack.add(std::move(m_buffer));
        }
        m_buffer = QByteArray();
        m_buffer.reserve(int(ChunkSize));
        return m_ok;
    }

    QSaveFile *m_file = nullptr; // not owned
    ReadBack m_readBack;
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

BackgroundTask::~BackgroundTask()
{
    wait();
}

bool BackgroundTask::start(const std::function<void()> &work)
{
    wait();
    m_work = work;
    m_running = true;
    m_thread.reset(QThread::create([this] {
        m_work();
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
        m_ended.notify_all();
    }));
    m_thread->start();
    // A thread that started is running or, done already, finished; one that
    // could not start is neither, and will not run the work.
    if (m_thread->isRunning() || m_thread->isFinished())
        return true;
    m_running = false;
    m_thread.reset();
    return false;
}

void BackgroundTask::wait()
{
    if (!m_thread)
        return;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ended.wait(lock, [this] { return !m_running; });
    }
    // The work is done; what is left is the thread's own end.
    m_thread->wait();
    m_thread.reset();
}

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

    SeparateReader separate(recordName);
    RecordReader &check = separate.reader;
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
    if (writer.hasError() || !device.finish() || check.recordCount() != written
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
