#include "tzxmlfile_p.h"

#include <QByteArray>
#include <QDomNode>
#include <QDomProcessingInstruction>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamReader>

namespace {

// Our files are a few kilobytes per profile; even the catalogue's XML source
// of tens of thousands of profiles stays well below this. Anything larger is
// not one of our files and is refused before it costs memory.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

// Our formats nest three or four levels. The DOM builder recurses per level
// and slows down quadratically with depth, so deep input is refused first.
constexpr int MaxDepth = 64;

// Every element of our formats carries one attribute; the DOM checks each new
// attribute against all earlier ones of the element.
constexpr int MaxAttributes = 64;

// A well-formedness pass that the DOM builder cannot be trusted with: no DTD
// (and so no entity declarations or expansion), bounded depth, attributes and
// elements.
bool isSafeToParse(const QByteArray &data, int maxElements)
{
    QXmlStreamReader reader(data);
    int depth = 0;
    int elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return false;
        case QXmlStreamReader::StartElement:
            if (++depth > MaxDepth || reader.attributes().size() > MaxAttributes || ++elements > maxElements)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return !reader.hasError();
}

} // namespace

namespace TzXmlFile {

bool load(const QString &filePath, QDomDocument &document, int maxElements)
{
    document = QDomDocument();
    // Only regular files: opening a pipe or a device could block or never end.
    if (filePath.isEmpty() || !QFileInfo(filePath).isFile())
        return false;

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > MaxFileSize) {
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
    while (data.size() <= MaxFileSize && (length = file.read(chunk, sizeof chunk)) > 0)
        data.append(chunk, int(length));
    file.close();
    if (data.size() > MaxFileSize || !isSafeToParse(data, maxElements))
        return false;

    QString errorMessage;
    int errorLine = 0;
    int errorColumn = 0;
    QDomDocument parsed;
    if (!parsed.setContent(data, &errorMessage, &errorLine, &errorColumn))
        return false;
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

QDomDocument create(const QString &rootName)
{
    QDomDocument document;
    document.appendChild(document.createElement(rootName));
    const QDomProcessingInstruction declaration = document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\""));
    document.insertBefore(declaration, document.firstChild());
    return document;
}

bool save(const QString &filePath, const QDomDocument &document)
{
    if (filePath.isEmpty())
        return false;

    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;

    QTextStream stream(&file);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    stream.setEncoding(QStringConverter::Utf8);
#else
    stream.setCodec("UTF-8");
#endif
    // Without EncodingFromTextStream the serialiser follows the declaration's
    // own encoding and, on Qt 6, writes characters outside Latin-1 as '?'.
    document.save(stream, 4, QDomNode::EncodingFromTextStream);
    stream.flush();
    if (stream.status() != QTextStream::Ok) {
        file.cancelWriting();
        return false;
    }

    // A file that is there but does not read as one of ours may still hold
    // what the user had; it is kept next to the new one instead of being
    // replaced by it.
    QString aside;
    if (QFileInfo::exists(filePath)) {
        QDomDocument existing;
        if (!load(filePath, existing)) {
            const QString asideBase = filePath + QStringLiteral(".unreadable");
            aside = asideBase;
            for (int n = 1; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
                aside = asideBase + QLatin1Char('.') + QString::number(n);
            if (!QFile::rename(filePath, aside)) {
                file.cancelWriting();
                return false;
            }
        }
    }
    if (file.commit())
        return true;
    // The new file did not take the old one's place after all.
    if (!aside.isEmpty())
        QFile::rename(aside, filePath);
    return false;
}

} // namespace TzXmlFile
