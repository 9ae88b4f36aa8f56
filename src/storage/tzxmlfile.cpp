#include "tzxmlfile_p.h"

#include "tzfilelock_p.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDomNode>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QThread>
#include <QXmlStreamWriter>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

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

constexpr qint64 ChunkSize = 32 * 1024;

// Names a save's temporary files; nothing depends on it being hard to forge.
constexpr QCryptographicHash::Algorithm CheckAlgorithm = QCryptographicHash::Md5;

// Tells versions of one file apart, within one run of the program: the
// blocks of 64 KiB at their places in the file, each hashed twice, however
// the bytes come in. Nothing depends on it being hard to forge, and it costs
// a small part of what reading the file back costs.
class BytesDigest
{
public:
    BytesDigest() { m_block.reserve(int(BlockSize)); }

    void addData(const QByteArray &bytes)
    {
        const char *data = bytes.constData();
        qint64 left = bytes.size();
        while (left > 0) {
            const qint64 taken = qMin(left, BlockSize - m_block.size());
            m_block.append(data, int(taken));
            data += taken;
            left -= taken;
            if (m_block.size() == BlockSize)
                addBlock();
        }
    }

    QByteArray result()
    {
        if (!m_block.isEmpty())
            addBlock();
        QByteArray digest;
        for (const quint64 part : {m_first, m_second, quint64(m_size)})
            digest.append(reinterpret_cast<const char *>(&part), int(sizeof part));
        return digest;
    }

private:
    static constexpr qint64 BlockSize = 64 * 1024;

    void addBlock()
    {
        const size_t size = size_t(m_block.size());
        m_first = m_first * 0x100000001b3u ^ quint64(qHashBits(m_block.constData(), size, 0x9e3779b9u));
        m_second = m_second * 0x9e3779b97f4a7c15u ^ quint64(qHashBits(m_block.constData(), size, 0x85ebca6bu));
        m_size += m_block.size();
        m_block.clear();
    }

    QByteArray m_block;
    quint64 m_first = 0xcbf29ce484222325u;
    quint64 m_second = 0x6a09e667f3bcc908u;
    qint64 m_size = 0;
};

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

// A save writes its new bytes beside the file under a name of its own: hidden,
// the file's name, our tag, a random token and a check of name and token.
// Only a name whose check holds was made by a save, so a leftover of a killed
// save is told apart from every file of the user's, whatever its name.
const QString TemporaryTag = QStringLiteral(".tzsave-");
constexpr int TokenLength = 16;
constexpr int CheckLength = 12;

QString temporaryCheck(const QString &fileName, const QString &token)
{
    const QByteArray text = "TzProfile save\n" + fileName.toUtf8() + '\n' + token.toLatin1();
    return QString::fromLatin1(QCryptographicHash::hash(text, CheckAlgorithm).toHex().left(CheckLength));
}

QString temporaryPrefix(const QString &fileName)
{
    return QLatin1Char('.') + fileName + TemporaryTag;
}

QString temporaryName(const QString &fileName)
{
    const QString token = QString::number(QRandomGenerator::system()->generate64(), 16)
                              .rightJustified(TokenLength, QLatin1Char('0'));
    return temporaryPrefix(fileName) + token + QLatin1Char('-') + temporaryCheck(fileName, token);
}

bool isTemporaryOf(const QString &candidate, const QString &fileName)
{
    const QString prefix = temporaryPrefix(fileName);
    if (!candidate.startsWith(prefix) || candidate.size() != prefix.size() + TokenLength + 1 + CheckLength)
        return false;
    const QString token = candidate.mid(prefix.size(), TokenLength);
    return candidate.at(prefix.size() + TokenLength) == QLatin1Char('-')
        && candidate.right(CheckLength) == temporaryCheck(fileName, token);
}

// The temporary files of saves of targetPath, by our names only.
QFileInfoList temporariesOf(const QString &targetPath)
{
    const QFileInfo target(targetPath);
    QFileInfoList temporaries;
    const QFileInfoList candidates = target.absoluteDir().entryInfoList(
        {temporaryPrefix(target.fileName()) + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &candidate : candidates) {
        if (!candidate.isSymLink() && isTemporaryOf(candidate.fileName(), target.fileName()))
            temporaries.append(candidate);
    }
    return temporaries;
}

// A save killed before its rename leaves its temporary file; only names our
// saves make go. The caller holds the file's lock, so no other save is
// writing one.
void removeLeftovers(const QString &targetPath)
{
    for (const QFileInfo &leftover : temporariesOf(targetPath))
        QFile::remove(leftover.filePath());
}

// The save's bytes read back, and digested, on one worker while the writer
// makes the next ones: reading them costs more than writing them. Few chunks
// wait at a time, which bounds the memory a save adds; the writer waits
// while they are taken. Where no thread can be had, the writer reads them.
class ReadBack
{
public:
    explicit ReadBack(const QString &recordName)
        : m_reader(recordName, QStringList())
        , m_worker(QThread::create([this] { work(); }))
    {
        m_worker->start();
        // A thread that could not start is neither running nor finished.
        if (!m_worker->isRunning() && !m_worker->isFinished())
            m_worker.reset();
    }

    ~ReadBack() { stop(); }

    // False once the bytes were refused: the rest need not be written.
    bool add(QByteArray &&chunk)
    {
        m_hash.addData(chunk);
        if (!m_worker)
            return take(chunk);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_taken.wait(lock, [this] { return m_refused || m_queue.size() < MaxQueued; });
        if (m_refused)
            return false;
        m_queue.push_back(std::move(chunk));
        m_queued.notify_one();
        return true;
    }

    // Waits until every byte was taken; true when they read as one of our files.
    bool finish()
    {
        stop();
        return !m_refused && m_reader.finish();
    }

    int recordCount() const { return m_reader.recordCount(); }
    QByteArray digest() { return m_hash.result(); }

private:
    Q_DISABLE_COPY(ReadBack)

    static constexpr std::size_t MaxQueued = 4;

    bool take(const QByteArray &chunk)
    {
        if (m_reader.addData(chunk))
            return true;
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_refused = true;
        m_queue.clear();
        m_taken.notify_one();
        return false;
    }

    void work()
    {
        while (true) {
            QByteArray chunk;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_queued.wait(lock, [this] { return m_closed || !m_queue.empty(); });
                if (m_queue.empty())
                    return;
                chunk = std::move(m_queue.front());
                m_queue.pop_front();
                m_taken.notify_one();
            }
            if (!take(chunk))
                return;
        }
    }

    void stop()
    {
        if (!m_worker)
            return;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_closed = true;
            m_queued.notify_one();
        }
        m_worker->wait();
        m_worker.reset();
    }

    // The worker's while it runs, the caller's once it has ended.
    TzXmlFile::RecordReader m_reader;
    BytesDigest m_hash;

    std::mutex m_mutex;
    // Guarded by m_mutex.
    std::condition_variable m_queued;
    std::condition_variable m_taken;
    std::deque<QByteArray> m_queue;
    bool m_closed = false;
    bool m_refused = false;

    // Last, so that the worker has ended before what it uses goes.
    std::unique_ptr<QThread> m_worker;
};

// The save's bytes on their way into the file and to the read-back:
// buffered, so that the many small writes of the XML writer cost one file
// write and one hand-over per chunk.
class CheckedDevice : public QIODevice
{
public:
    CheckedDevice(QFile *file, const QString &recordName)
        : m_file(file)
        , m_readBack(recordName)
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

    QByteArray digest() { return m_readBack.digest(); }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 length) override
    {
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

    QFile *m_file = nullptr; // not owned
    ReadBack m_readBack;
    QByteArray m_buffer;
    bool m_ok = true;
};

// The new file takes the old one's permissions and, where the system lets
// us, its owner and group: a shared folder's group keeps its access.
void takeOwnership(QFile &file, const QString &oldPath)
{
#ifdef Q_OS_UNIX
    struct stat old;
    if (::stat(QFile::encodeName(oldPath).constData(), &old) != 0 || !S_ISREG(old.st_mode))
        return;
    const int fd = file.handle();
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
        // A group this user is not in cannot be given; the file stays the saver's.
    }
    ::fchmod(fd, old.st_mode & 07777);
#else
    file.setPermissions(QFile::permissions(oldPath));
#endif
}

bool syncToDisk(QFile &file)
{
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return file.flush();
#endif
}

// Puts the new file in the old one's place in one step.
bool replaceFile(const QString &newPath, const QString &oldPath)
{
#ifdef Q_OS_WIN
    return ::MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(newPath).utf16()),
                         reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(oldPath).utf16()),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    return ::rename(QFile::encodeName(newPath).constData(), QFile::encodeName(oldPath).constData()) == 0;
#endif
}

// A copy of the bytes of the regular file at targetPath next to hostPath,
// under a name no earlier copy holds; its path, or an empty string when it
// could not be made.
QString copyAside(const QString &hostPath, const QString &targetPath)
{
    QFile source;
    if (!TzXmlFile::openRegularFile(source, targetPath))
        return QString();
    const QString base = hostPath + QStringLiteral(".unreadable");
    QString aside = base;
    for (int n = 1; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = base + QLatin1Char('.') + QString::number(n);
    QFile copy(aside);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QString();
    QByteArray chunk;
    bool copied = true;
    do {
        chunk = source.read(ChunkSize);
        copied = copy.write(chunk) == chunk.size();
    } while (copied && chunk.size() == ChunkSize);
    copied = copied && source.error() == QFileDevice::NoError && copy.flush();
    copy.close();
    if (!copied) {
        QFile::remove(aside);
        return QString();
    }
    return aside;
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

int RecordReader::elementCount() const
{
    return m_elements;
}

QString RecordReader::rootAttribute(const QString &name) const
{
    return m_rootAttributes.value(name).toString();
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
    if (m_depth == 1)
        m_rootAttributes = attributes;
    if (m_depth > 1 && !m_recordName.isEmpty() && name == m_recordName) {
        if (m_records + m_open.size() >= MaxUserFileRecords)
            return Refusal::TooManyElements;
        OpenRecord record;
        record.depth = m_depth;
        record.position = m_records + m_open.size();
        record.values.resize(m_fields.size());
        m_open.append(record);
    }
    return Refusal::None;
}

FileKind fileKind(const QString &filePath)
{
    const QFileInfo info(filePath);
    if (!info.exists() && !info.isSymLink())
        return FileKind::Missing;
    return info.isFile() && !info.isSymLink() ? FileKind::Regular : FileKind::Other;
}

bool isSameFile(const QString &first, const QString &second)
{
#ifdef Q_OS_UNIX
    struct stat a;
    struct stat b;
    return ::stat(QFile::encodeName(first).constData(), &a) == 0
        && ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
#else
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(second).canonicalFilePath();
#endif
}

bool openRegularFile(QFile &file, const QString &filePath)
{
    if (filePath.isEmpty())
        return false;
#ifdef Q_OS_UNIX
    // Opened without waiting, then looked at: a pipe put in the file's place
    // between a check and the opening would block the opening for good.
    const int fd = ::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    file.setFileName(filePath);
    return QFileInfo(filePath).isFile() && file.open(QIODevice::ReadOnly);
#endif
}

bool readRecords(const QString &filePath, RecordReader &reader, QByteArray *bytesDigest)
{
    // Only regular files: opening a pipe or a device could block or never end.
    QFile file;
    if (!openRegularFile(file, filePath))
        return false;
    BytesDigest hash;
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
    QFile file;
    if (!openRegularFile(file, filePath))
        return QByteArray();
    BytesDigest hash;
    QByteArray chunk;
    do {
        chunk = file.read(ChunkSize);
        hash.addData(chunk);
    } while (chunk.size() == ChunkSize);
    return file.error() == QFileDevice::NoError ? hash.result() : QByteArray();
}

bool load(const QString &filePath, QDomDocument &document, int maxElements, Refusal *refusal)
{
    document = QDomDocument();
    Refusal unused;
    Refusal &why = refusal ? *refusal : unused;
    why = Refusal();
    why.reason = Refusal::Unreadable;
    // Only regular files: opening a pipe or a device could block or never end.
    QFile file;
    if (!openRegularFile(file, filePath))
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

QByteArray saveProgress(const QString &targetPath)
{
    QByteArray progress;
    const QFileInfo target(targetPath);
    progress += QByteArray::number(target.size()) + ' ' + QByteArray::number(target.lastModified().toMSecsSinceEpoch());
    for (const QFileInfo &temporary : temporariesOf(targetPath))
        progress += ' ' + temporary.fileName().toUtf8() + ' ' + QByteArray::number(temporary.size());
    return progress;
}

QString temporaryPath(const QString &targetPath)
{
    const QFileInfo target(targetPath);
    return target.absolutePath() + QLatin1Char('/') + temporaryName(target.fileName());
}

bool saveStreamed(const QString &hostPath, const QString &targetPath, bool oldFileReadable, const QString &rootName,
                  const Attributes &rootAttributes, const QString &recordName,
                  const std::function<int(QXmlStreamWriter &)> &writeContent, QByteArray *writtenDigest)
{
    if (hostPath.isEmpty() || targetPath.isEmpty())
        return false;
    // A pipe, a device or a folder in the file's place is nothing of ours to replace.
    const FileKind kind = fileKind(targetPath);
    if (kind == FileKind::Other)
        return false;

    QFile file(temporaryPath(targetPath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Text))
        return false;
    if (kind == FileKind::Regular)
        takeOwnership(file, targetPath);

    const int indent = 4;
    CheckedDevice device(&file, recordName);
    device.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&device);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(indent);
    writer.writeStartDocument();
    writer.writeStartElement(rootName);
    for (const auto &attribute : rootAttributes)
        writer.writeAttribute(attribute.first, attribute.second);
    const int written = writeContent(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    const bool complete = !writer.hasError() && device.finish() && device.recordCount() == written
        && file.flush() && syncToDisk(file) && file.error() == QFileDevice::NoError;
    file.close();
    if (!complete) {
        file.remove();
        return false;
    }

    // A file that is there but does not read as one of ours may still hold
    // what the user had; its bytes are kept next to the new one.
    QString aside;
    if (!oldFileReadable && kind == FileKind::Regular) {
        aside = copyAside(hostPath, targetPath);
        if (aside.isEmpty()) {
            file.remove();
            return false;
        }
    }
    if (!replaceFile(file.fileName(), targetPath)) {
        file.remove();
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
    const bool oldReadable = fileKind(target) == FileKind::Missing || readRecords(target, old);
    return saveStreamed(filePath, target, oldReadable, rootName, {}, recordName, writeContent);
}

} // namespace TzXmlFile
