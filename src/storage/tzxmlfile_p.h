#pragma once

#include "tzprofile_export.h"
#include "tzprofileindexid_p.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>
#include <QPair>
#include <QVector>
#include <QXmlStreamReader>

#include <functional>

class QFile;
class QXmlStreamWriter;

// Reading and writing of the library's small XML files (user profiles,
// recently used list, "profileext.data", the catalogue's XML source).
namespace TzXmlFile {

// The user's files hold at most one profile per id a model index can carry,
// each a "Profile" element with its 33 fields, under one root element; the
// recently used list and "profileext.data" hold far fewer elements. What the
// writer can produce, the reader takes.
constexpr int MaxUserProfiles = TzProfileIDs::MaxProfileID + 1;
constexpr int ElementsPerProfile = 34;
constexpr int UserFileElements = 1 + MaxUserProfiles * ElementsPerProfile;
// A user file's records: every profile a model can show and as many more
// that it carries without showing them. More are not one of our files, and
// reading them would cost memory out of all proportion to their bytes.
constexpr int MaxUserFileRecords = 2 * MaxUserProfiles;
// The catalogue's XML source holds up to 65535 profiles of some thirty elements each.
constexpr int CatalogueFileElements = 2500000;

// The user's files are streamed, never held as a document: room for every
// addressable profile with some four kilobytes of text each. A save that
// would need more fails rather than write a file its reader refuses.
constexpr qint64 MaxUserFileSize = Q_INT64_C(256) * 1024 * 1024;

// Why a reader refused a file, for those who have to fix it; where the
// input was not well-formed, the line and column of the fault.
struct Refusal
{
    enum Reason {
        None,
        Unreadable,
        TooLarge,
        DtdDeclared,
        TooDeep,
        TooManyElements,
        TooManyAttributes,
        NotWellFormed,
    };
    Reason reason = None;
    qint64 line = 0;
    qint64 column = 0;
};

// Parses the file at filePath into document. False, with document left
// empty, when the file is missing, unreadable, not well-formed, declares a
// DTD, nests too deeply or holds more than maxElements elements to be one of
// our files; with refusal, also why.
TZPROFILE_EXPORT bool load(const QString &filePath, QDomDocument &document, int maxElements = UserFileElements,
                           Refusal *refusal = nullptr);

// Every element named tagName below the document element, at any depth, in
// document order.
TZPROFILE_AUTOTEST_EXPORT QList<QDomElement> collectElements(const QDomDocument &document, const QString &tagName);

// The "value" attribute of the first child element of parent named tagName;
// an empty, never a null, string when either is missing, as the catalogue
// import binds a null string as SQL NULL.
TZPROFILE_AUTOTEST_EXPORT QString childText(const QDomElement &parent, const QString &tagName);

// text without the characters XML 1.0 cannot carry (controls other than tab,
// line feed and carriage return, U+FFFE, U+FFFF, unpaired surrogates).
TZPROFILE_AUTOTEST_EXPORT QString withoutUnwritableCharacters(const QString &text);

// The streaming reader of the user's files, fed in pieces. It refuses what
// the DOM builder could not be trusted with (a DTD, deep nesting, many
// attributes or elements) and input that is not well-formed. Every element
// named recordName below the document element, at any depth, is a record:
// for each of fields, the "value" attribute of the record's first child
// element of that name (a null string when there is none), handed to the
// handler as the record closes, with its position in document order; callers
// keep what they were given only when finish() accepts the whole input. A
// save runs its new bytes through the same reader before it keeps them.
class TZPROFILE_EXPORT RecordReader
{
public:
    using Values = QVector<QString>;
    using Handler = std::function<void(int position, Values &&values)>;

    RecordReader(const QString &recordName, const QStringList &fields, qint64 maxSize = MaxUserFileSize,
                 int maxElements = UserFileElements);

    void setHandler(const Handler &handler);

    // False once the input is refused; feeding more changes nothing then.
    bool addData(const QByteArray &data);
    // True when everything fed makes one of our files.
    bool finish();

    int recordCount() const;
    int elementCount() const;
    // The value of the document element's attribute name; empty without one.
    QString rootAttribute(const QString &name) const;
    // Why the input was refused; None while it is accepted.
    Refusal refusal() const;

private:
    void readAvailable();
    Refusal::Reason startRefusal();
    void refuse(Refusal::Reason reason);

    struct OpenRecord
    {
        int depth = 0;
        int position = 0;
        int nextField = 0;
        Values values;
    };

    QXmlStreamReader m_reader;
    QString m_recordName;
    QStringList m_fields;
    Handler m_handler;
    QVector<OpenRecord> m_open;
    QXmlStreamAttributes m_rootAttributes;
    qint64 m_maxSize = 0;
    qint64 m_size = 0;
    int m_maxElements = 0;
    int m_elements = 0;
    int m_depth = 0;
    int m_records = 0;
    bool m_ended = false;
    bool m_refused = false;
    Refusal m_refusal;
};

enum class FileKind { Missing, Regular, Other };

// What is at filePath, links not followed: nothing, a regular file, or
// something else (a link, a pipe, a device, a folder).
TZPROFILE_AUTOTEST_EXPORT FileKind fileKind(const QString &filePath);

// Whether the two paths name one file (links followed, hard links too).
TZPROFILE_AUTOTEST_EXPORT bool isSameFile(const QString &first, const QString &second);

// Opens the regular file at filePath (links followed) read-only into file;
// false, opening nothing, for anything else. Never blocks on a pipe.
TZPROFILE_AUTOTEST_EXPORT bool openRegularFile(QFile &file, const QString &filePath);

// Feeds the regular file at filePath to reader; false when it is missing,
// not a regular file, unreadable or refused (reader.refusal() tells why).
// With bytesDigest, also the digest of the bytes read (see bytesDigest()).
TZPROFILE_EXPORT bool readRecords(const QString &filePath, RecordReader &reader, QByteArray *bytesDigest = nullptr);

// A digest of the bytes of the file at filePath, telling one version of a
// file from another; empty when it cannot be read.
TZPROFILE_AUTOTEST_EXPORT QByteArray bytesDigest(const QString &filePath);

// The file a save of filePath replaces: the end of its chain of symbolic
// links, or filePath itself.
TZPROFILE_AUTOTEST_EXPORT QString resolvedPath(const QString &filePath);

// A new name for the temporary file a save of targetPath writes first, next
// to it. Saves remove only such names, for the file they save, once they are
// done.
TZPROFILE_AUTOTEST_EXPORT QString temporaryPath(const QString &targetPath);

// What changes while a save of targetPath runs: the sizes of its temporary
// files, and the file's own size and time once it is replaced.
TZPROFILE_AUTOTEST_EXPORT QByteArray saveProgress(const QString &targetPath);

// Attributes of the root element, in the order written.
using Attributes = QVector<QPair<QString, QString>>;

// Writes a new file over targetPath, streamed: writeContent writes the
// elements below the root rootName and returns how many elements named
// recordName it wrote. The bytes go to a temporary file of ours next to the
// target and are read back once, as they are written; unless they read back
// as exactly that many records and reach the disk, nothing is replaced and
// the result is false. The new file keeps the old one's permissions and,
// where the system allows, its owner and group. Anything at targetPath but a
// regular file is left alone (false). When the file there does not read as
// one of ours (oldFileReadable false) its bytes are kept first, as a copy
// next to hostPath (the path the host named, perhaps a link to targetPath).
// After a successful save, the temporary files killed saves of the same file
// left behind are removed; nothing else. With writtenDigest, the digest of
// the bytes saved (see bytesDigest()).
TZPROFILE_AUTOTEST_EXPORT bool saveStreamed(const QString &hostPath, const QString &targetPath, bool oldFileReadable,
                                            const QString &rootName, const Attributes &rootAttributes,
                                            const QString &recordName,
                                            const std::function<int(QXmlStreamWriter &)> &writeContent,
                                            QByteArray *writtenDigest = nullptr);

// Saves one of the user's files as saveStreamed() does, holding the file's
// lock (TzFileLock) from the check of the old file to the commit: a symbolic
// link at filePath is kept and the file it points to replaced. False when
// the lock could not be taken or the file not be saved.
TZPROFILE_AUTOTEST_EXPORT bool saveLocked(const QString &filePath, const QString &rootName, const QString &recordName,
                                          const std::function<int(QXmlStreamWriter &)> &writeContent);

} // namespace TzXmlFile
