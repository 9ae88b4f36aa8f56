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
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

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

// One stretch of a save's bytes read back, as a file of its own.
struct RecordsRead
{
    explicit RecordsRead(const QString &recordName)
        : reader(recordName, QStringList())
    {
    }

    bool take(const QByteArray &bytes) { return reader.addData(bytes); }

    TzXmlFile::RecordReader reader;
};

// The digest of all the bytes of a save, in their order.
struct BytesDigested
{
    bool take(const QByteArray &bytes)
    {
        hash.addData(bytes);
        return true;
    }

    QCryptographicHash hash{DigestAlgorithm};
};

// The save's bytes read back and digested while the writer makes the next
// ones. Reading costs more than writing, so the bytes are read in lanes, each
// by a reader of its own on a thread of its own: a lane takes a stretch of
// the bytes that begins and ends between two records below the root, and
// reads it as a file, with the root's start tag before the stretch where the
// stretch does not open the file and the root's end tag after it where it
// does not close it. The writer escapes every '<' of a value, so a new line,
// the indent of the root's children and a record's start tag can only be
// such a record. A stretch that does not begin and end between the root's
// children does not read as a file either, so the lanes take the bytes
// exactly when one reader taking them all would; their records and elements
// add up to the file's. The digest, of all the bytes, has a lane of its own.
// Few bytes wait at a time, which bounds the memory the save adds; the writer
// waits while they are all taken.
class ReadBack
{
public:
    ReadBack(const QString &rootName, const QString &recordName, int indent)
        : m_rootStart('<' + rootName.toUtf8() + '>')
        , m_rootEnd("</" + rootName.toUtf8() + '>')
        , m_recordStart('\n' + QByteArray(indent, ' ') + '<' + recordName.toUtf8())
        , m_recordName(recordName)
    {
        start(&m_digest);
        startReading();
    }

    ~ReadBack() { stop(); }

    // False once a lane refused what it was given: the rest need not be written.
    bool add(QByteArray &&chunk)
    {
        m_size += chunk.size();
        if (m_size > TzXmlFile::MaxUserFileSize) {
            refuse();
            return false;
        }
        // Shared, not copied.
        if (!feed(&m_digest, QByteArray(chunk)))
            return false;
        const int split = m_laneSize >= LaneSize ? recordStartIn(chunk) : -1;
        if (split == -1) {
            m_laneSize += chunk.size();
            return feed(m_lanes.back().get(), std::move(chunk));
        }
        if (!feed(m_lanes.back().get(), chunk.left(split)) || !feed(m_lanes.back().get(), QByteArray(m_rootEnd)))
            return false;
        close(m_lanes.back().get());
        startReading();
        QByteArray rest = m_rootStart;
        rest.append(chunk.constData() + split, chunk.size() - split);
        m_laneSize = rest.size();
        return feed(m_lanes.back().get(), std::move(rest));
    }

    // Waits until every lane has taken its bytes; true when each read them as
    // one of our files and together they stay within what a user file holds.
    bool finish()
    {
        stop();
        if (m_refused)
            return false;
        int elements = 0;
        for (const std::unique_ptr<Lane<RecordsRead>> &lane : m_lanes) {
            if (!lane->consumer.reader.finish())
                return false;
            elements += lane->consumer.reader.elementCount();
        }
        // Every lane after the first read a root of its own.
        return elements - int(m_lanes.size() - 1) <= TzXmlFile::UserFileElements;
    }

    int recordCount() const
    {
        int records = 0;
        for (const std::unique_ptr<Lane<RecordsRead>> &lane : m_lanes)
            records += lane->consumer.reader.recordCount();
        return records;
    }

    // Once finish() has returned.
    QByteArray digest() const { return m_digest.consumer.hash.result(); }

private:
    Q_DISABLE_COPY(ReadBack)

    // A lane's part of a large file: small enough that the last lane, read
    // after the writer is done, adds little to the save.
    static constexpr qint64 LaneSize = 512 * 1024;
    static constexpr qint64 MaxQueuedSize = 3 * 1024 * 1024;

    // Bytes taken on a thread of its own, on cache lines of its own: each
    // consumer changes its state with every piece it takes, the writer its
    // device with every write, and where two share a line, each slows the
    // other down.
    template <typename Consumer>
    struct alignas(128) Lane
    {
        template <typename... Args>
        explicit Lane(Args &&...args)
            : consumer(std::forward<Args>(args)...)
        {
        }

        Consumer consumer;
        // Guarded by m_mutex while the lane's thread runs.
        std::condition_variable queued;
        std::deque<QByteArray> chunks;
        bool closed = false;

        bool threaded = false;
        TzXmlFile::BackgroundTask task;
    };

    // Where a record below the root starts in chunk, -1 when none does.
    int recordStartIn(const QByteArray &chunk) const
    {
        for (int from = 0;;) {
            const int at = int(chunk.indexOf(m_recordStart, from));
            if (at == -1)
                return -1;
            const int end = at + int(m_recordStart.size());
            // The name ends there: the tag closes, or its attributes follow.
            if (end < chunk.size() && (chunk.at(end) == '>' || chunk.at(end) == '/' || chunk.at(end) == ' '))
                return at;
            from = at + 1;
        }
    }

    void startReading()
    {
        m_lanes.push_back(std::make_unique<Lane<RecordsRead>>(m_recordName));
        start(m_lanes.back().get());
    }

    template <typename Consumer>
    void start(Lane<Consumer> *lane)
    {
        // Where no thread can be had, the lane takes each chunk as it comes.
        lane->threaded = lane->task.start([this, lane] { takeQueued(lane); });
    }

    template <typename Consumer>
    bool feed(Lane<Consumer> *lane, QByteArray &&bytes)
    {
        if (!lane->threaded) {
            if (lane->consumer.take(bytes))
                return true;
            refuse();
            return false;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_taken.wait(lock, [this] { return m_refused || m_queuedSize < MaxQueuedSize; });
        if (m_refused)
            return false;
        m_queuedSize += bytes.size();
        lane->chunks.push_back(std::move(bytes));
        lane->queued.notify_one();
        return true;
    }

    template <typename Consumer>
    void close(Lane<Consumer> *lane)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        lane->closed = true;
        lane->queued.notify_one();
    }

    template <typename Consumer>
    void takeQueued(Lane<Consumer> *lane)
    {
        while (true) {
            QByteArray chunk;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                lane->queued.wait(lock, [this, lane] { return m_refused || !lane->chunks.empty() || lane->closed; });
                if (m_refused || lane->chunks.empty())
                    return;
                chunk = std::move(lane->chunks.front());
                lane->chunks.pop_front();
                m_queuedSize -= chunk.size();
                m_taken.notify_one();
            }
            if (!lane->consumer.take(chunk)) {
                refuse();
                return;
            }
        }
    }

    template <typename Consumer>
    void dropQueued(Lane<Consumer> *lane)
    {
        m_queuedSize -= std::accumulate(lane->chunks.cbegin(), lane->chunks.cend(), qint64(0),
                                        [](qint64 size, const QByteArray &chunk) { return size + chunk.size(); });
        lane->chunks.clear();
        lane->queued.notify_one();
    }

    // What waits to be taken is dropped, and every lane ends.
    void refuse()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_refused = true;
        dropQueued(&m_digest);
        for (const std::unique_ptr<Lane<RecordsRead>> &lane : m_lanes)
            dropQueued(lane.get());
        m_taken.notify_one();
    }

    // Lets the threads take what is queued and end; the readers and the
    // digest are the caller's again afterwards.
    void stop()
    {
        close(&m_digest);
        for (const std::unique_ptr<Lane<RecordsRead>> &lane : m_lanes)
            close(lane.get());
        m_digest.task.wait();
        for (const std::unique_ptr<Lane<RecordsRead>> &lane : m_lanes)
            lane->task.wait();
    }

    const QByteArray m_rootStart;
    const QByteArray m_rootEnd;
    const QByteArray m_recordStart;
    const QString m_recordName;
    // The writer's alone.
    std::vector<std::unique_ptr<Lane<RecordsRead>>> m_lanes;
    qint64 m_size = 0;
    qint64 m_laneSize = 0;

    std::mutex m_mutex;
    // Guarded by m_mutex.
    std::condition_variable m_taken;
    qint64 m_queuedSize = 0;
    bool m_refused = false;

    // Last, so that its thread has ended before what it uses goes.
    Lane<BytesDigested> m_digest;
};

// The save's bytes on their way into the file and through the reader that
// will read them: buffered, so that the many small writes of the XML writer
// cost one file write and one hand-over per chunk.
class CheckedDevice : public QIODevice
{
public:
    CheckedDevice(QSaveFile *file, const QString &rootName, const QString &recordName, int indent)
        : m_file(file)
        , m_readBack(rootName, recordName, indent)
    {
        m_buffer.reserve(int(ChunkSize));
    }

    // The last bytes out and every byte read back: true when the file got
    // them all and they read back as one of our files.
    bool finish()
    {
        const bool flushed = flushChunk();
        return m_readBack.finish() && flushed;
    }

    int recordCount() const { return m_readBack.recordCount(); }

    QByteArray digest() const { return m_readBack.digest(); }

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
        // The chunk goes to be read back as it is, and the next one starts afresh.
        if (m_ok)
            m_ok = m_readBack.add(std::move(m_buffer));
        m_buffer = QByteArray();
        m_buffer.reserve(int(ChunkSize));
        return m_ok;
    }

    QSaveFile *m_file = nullptr; // not owned
    ReadBack m_readBack;
    QByteArray m_buffer;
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

int RecordReader::elementCount() const
{
    return m_elements;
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

    const int indent = 4;
    CheckedDevice device(&file, rootName, recordName, indent);
    device.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&device);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(indent);
    writer.writeStartDocument();
    writer.writeStartElement(rootName);
    const int written = writeContent(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    // The file's own buffer is emptied here: a write that fails while it is
    // emptied on commit may go unnoticed.
    if (writer.hasError() || !device.finish() || device.recordCount() != written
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
