/*
 * Loads the XML files of a catalogue, sorts their record elements by kind and collects findings
 * about them, each with its file, line and column. read() loads all the files before it checks a
 * record, because the links of one record may name ids held in another file. checkTakenIDs() is a
 * separate step for afterwards, which looks the ids of the loaded records up in a database.
 * Between the methods a record is known by its kind and its position in that kind's list; the sets
 * of records with errors and of taken ids are kept by the same pair. findings() hands out the
 * result in file order.
 */
#include "cataloguesource.h"

#include "tooltext.h"

#include "tzprofiledb_p.h"
#include "tzprofileindexid_p.h"

#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

const QString valueAttribute = QStringLiteral("value");

// Read by the direct load of the XML form into a model, not by the import.
const QStringList directLoadOnly = {
    QStringLiteral("Flags"),       QStringLiteral("A3DOutput"),         QStringLiteral("A3DDepth"),
    QStringLiteral("A3DSwitchLR"), QStringLiteral("DisplayRatioWidth"), QStringLiteral("DisplayRatioHeight"),
};

// Depth first, stopping at the first record: wrappers hold theirs near the top.
bool holdsRecord(const QDomElement &element, const QStringList &recordNames)
{
    // Only what lies below the element is tested, not the element itself. An element with another
    // name is searched in turn, so a record is found at whatever depth it lies.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (recordNames.contains(child.tagName()) || holdsRecord(child, recordNames))
            return true;
    }
    return false;
}

} // namespace

namespace {

// By Kind: the record's element and the element of its id (a profile has
// none; its first element is its name).
const struct
{
    const char *record;
    const char *id;
} recordElements[] = {
    {"ProfileGroup", "GroupId"},
    {"Profile", "ProfileName"},
    {"InputFilter", "FilterId"},
    {"InputSet", "InputSetId"},
};

} // namespace

QString CatalogueSource::recordName(Kind kind)
{
    // The kind is used as the index without a test of its range, so a new kind needs a row at its
    // own place in the table.
    return QLatin1String(recordElements[kind].record);
}

QString CatalogueSource::recordIDElement(Kind kind)
{
    // For a profile this is the element of its name. Code that wants an id has to treat profiles
    // separately, as idOf() and checkRepeatedIDs() do.
    return QLatin1String(recordElements[kind].id);
}

// Lists the elements a record may hold: name, type, whether it is required, and the lowest and
// highest number. Values left out take the defaults of Field. checkRecord() calls an element
// unknown if it is not in this list.
QList<CatalogueSource::Field> CatalogueSource::fieldsOf(Kind kind)
{
    switch (kind) {
    case Group:
        return {{QStringLiteral("GroupId"), Field::Integer, true, 0, TzProfileIDs::MaxGroupID},
                {QStringLiteral("GroupName"), Field::Text, true},
                {QStringLiteral("GroupDescription"), Field::Text},
                {QStringLiteral("GroupIcon"), Field::Text}};
    case Profile: {
        QList<Field> fields;
        // Taken from the database's own field list, so a field added there is accepted here
        // without an edit. Of these only the name is required.
        for (const TzProfileDB::ProfileField &column : TzProfileDB::profileFields()) {
            const QString element = QLatin1String(column.element);
            fields.append(
                {element, column.isInteger ? Field::Integer : Field::Text, element == QLatin1String("ProfileName")});
        }
        fields.append({QStringLiteral("Groups"), Field::IdList, false, 0, TzProfileIDs::MaxGroupID});
        // Listed so that they do not count as unknown; checkValue() adds a note that the import
        // does not read them.
        for (const QString &element : directLoadOnly)
            fields.append({element, element == QLatin1String("A3DSwitchLR") ? Field::Switch : Field::Integer});
        return fields;
    }
    case Filter:
        return {{QStringLiteral("FilterId"), Field::Integer, true},
                {QStringLiteral("FilterName"), Field::Text, true},
                {QStringLiteral("FilterPatterns"), Field::Text},
                {QStringLiteral("FilterAudio"), Field::Integer}};
    case InputSet:
        return {{QStringLiteral("InputSetId"), Field::Integer, true},
                {QStringLiteral("SupportAllFiles"), Field::Integer},
                {QStringLiteral("Filters"), Field::IdList}};
    }
    return {};
}

QString CatalogueSource::closest(const QString &name, const QStringList &names)
{
    QString best;
    // One more than the largest distance accepted: a name 3 edits away is still suggested, one 4
    // away is not. Among equally close names the first wins, and with none close enough the result
    // is empty.
    int bestDistance = 4;
    for (const QString &candidate : names) {
        const int distance = ToolText::editDistance(name.toCaseFolded(), candidate.toCaseFolded());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

// Stops with false at the first file that cannot be loaded and names it in unreadableFile; no
// record has been checked by then. Findings about the contents do not make it fail, so a caller
// has to look at findings() as well.
bool CatalogueSource::read(const QString &groupsFile, const QString &profilesFile, const QString &filtersFile,
                           QString *unreadableFile, TzXmlFile::Refusal *refusal)
{
    // One file may hold several kinds of records.
    QHash<QString, QList<Kind>> kindsOfFile;
    // The path is the key, so a file given for two purposes gathers its kinds in one list and is
    // parsed once. Paths are compared as text.
    kindsOfFile[groupsFile].append(Group);
    kindsOfFile[profilesFile].append(Profile);
    if (!filtersFile.isEmpty())
        kindsOfFile[filtersFile] << Filter << InputSet;
    // A file loaded already is skipped, since its first pass covered all its kinds. Without a
    // filters file there are simply no records of the two kinds it would hold.
    for (const QString &file : {groupsFile, profilesFile, filtersFile}) {
        if (!file.isEmpty() && !m_documents.contains(file)
            && !readFile(file, kindsOfFile.value(file), unreadableFile, refusal))
            return false;
    }
    // Starts only when all files are in, because checkLinks() compares ids across kinds.
    for (Kind kind : {Group, Profile, Filter, InputSet}) {
        for (int position = 0; position < m_records.value(kind).size(); ++position)
            checkRecord(kind, position);
        checkRepeatedIDs(kind);
    }
    return true;
}

// Stores nothing about a file that fails to load. On success the document, the file's place in the
// order and the records of each wanted kind are kept together.
bool CatalogueSource::readFile(const QString &filePath, const QList<Kind> &kinds, QString *unreadableFile,
                               TzXmlFile::Refusal *refusal)
{
    QDomDocument document;
    if (!TzXmlFile::load(filePath, document, TzXmlFile::CatalogueFileElements, refusal)) {
        *unreadableFile = filePath;
        return false;
    }
    m_documents.insert(filePath, document);
    m_files.append(filePath);
    for (Kind kind : kinds) {
        m_fileOfKind.insert(kind, filePath);
        m_records.insert(kind, TzXmlFile::collectElements(document, recordName(kind)));
    }
    checkUnread(filePath, document.documentElement(), kinds);
    return true;
}

// Goes down from the given element into wrappers that hold a wanted record somewhere below. The
// records themselves are left to checkRecord(). Other elements are reported once as a whole,
// without a finding for each thing inside.
void CatalogueSource::checkUnread(const QString &filePath, const QDomElement &element, const QList<Kind> &kinds)
{
    QStringList read;
    for (Kind kind : kinds)
        read.append(recordName(kind));
    // The names of the kinds not wanted here tell a record given in the wrong file from a misspelt
    // or foreign element.
    const QStringList all = {recordName(Group), recordName(Profile), recordName(Filter), recordName(InputSet)};
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (read.contains(name))
            continue;
        // Tested before the name, so a wrapper may be called anything as long as a wanted record
        // lies in it.
        if (holdsRecord(child, read)) {
            checkUnread(filePath, child, kinds);
        } else if (all.contains(name)) {
            // Uses the variant that takes a path: the element is none of the records read, so
            // there is no position to mark as having errors.
            addFinding(filePath, child,
                       tr("<%1> is not read from this file: give the file that holds it as the %2")
                           .arg(name,
                                name == recordName(Group)         ? tr("groups file")
                                    : name == recordName(Profile) ? tr("profiles file")
                                                                  : tr("--filters file")),
                       Finding::Error);
        } else {
            const QString guess = closest(name, read);
            addFinding(filePath, child,
                       guess.isEmpty() ? tr("unknown element <%1>, which holds no record; it is not read").arg(name)
                                       : tr("unknown element <%1>; did you mean <%2>?").arg(name, guess),
                       Finding::Error);
        }
    }
}

// Checks one record in steps: its attributes, each child against the list of known fields, the
// required fields it lacks, and last the ids it links to.
void CatalogueSource::checkRecord(Kind kind, int position)
{
    const QDomElement record = m_records.value(kind).at(position);
    const QString name = recordName(kind);
    const QDomNamedNodeMap attributes = record.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        addFinding(kind, position, record,
                   tr("<%1> takes no attributes, not \"%2\"; each value is a child element such as <%3 value=\"...\"/>")
                       .arg(name, attributes.item(i).nodeName(), recordIDElement(kind)));

    // The list of fields is the same for all records of a kind, so it is built for the first one
    // and kept.
    if (!m_fieldsOfKind.contains(kind))
        m_fieldsOfKind.insert(kind, fieldsOf(kind));
    const QList<Field> &fields = m_fieldsOfKind[kind];
    // Holds the names in the order of fields, so an index found here also picks the matching field
    // below.
    QStringList known;
    for (const Field &field : fields)
        known.append(field.element);
    QSet<QString> seen;
    for (QDomElement child = record.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString element = child.tagName();
        const int at = known.indexOf(element);
        if (at < 0) {
            const QString guess = closest(element, known);
            if (kind == Profile && element == QLatin1String("Id"))
                addFinding(kind, position, child,
                           tr("<Id> is not read: a profile's id is its position in the file, counted from 1"));
            else
                addFinding(kind, position, child,
                           guess.isEmpty()
                               ? tr("unknown element <%1> in <%2>; docs/catalogue-xml.md lists the elements of a <%2>")
                                     .arg(element, name)
                               : tr("unknown element <%1> in <%2>; did you mean <%3>?").arg(element, name, guess));
            continue;
        }
        // A second element of the same name is reported and its value left unchecked, since it is
        // not read.
        if (seen.contains(element)) {
            addFinding(kind, position, child,
                       tr("<%1> is given twice; only the first is read, so keep one").arg(element));
            continue;
        }
        seen.insert(element);
        checkValue(kind, position, fields.at(at), child);
    }
    // An element with a bad value is in seen as well, so it gets the finding about its value and
    // is not also called absent.
    for (const Field &field : fields) {
        if (field.required && !seen.contains(field.element))
            addFinding(kind, position, record,
                       tr("<%1> has no <%2>; add <%2 value=\"...\"/>").arg(name, field.element));
    }
    // Positions count from 0 and ids from 1, so the record at position MaxProfileID is the first
    // one beyond the limit.
    if (kind == Profile && position + 1 > TzProfileIDs::MaxProfileID)
        addFinding(kind, position, record,
                   tr("this profile would get the id %1, which the model cannot address: a catalogue holds at most %2 "
                      "profiles")
                       .arg(position + 1)
                       .arg(TzProfileIDs::MaxProfileID));
    if (kind == Profile)
        checkLinks(kind, position, QStringLiteral("Groups"), Group);
    else if (kind == InputSet)
        checkLinks(kind, position, QStringLiteral("Filters"), Filter);
}

// Reports what is wrong with the element's form before looking at the value, so one element can
// give several findings.
void CatalogueSource::checkValue(Kind kind, int position, const Field &field, const QDomElement &element)
{
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QString attribute = attributes.item(i).nodeName();
        if (attribute != valueAttribute)
            addFinding(
                kind, position, element,
                tr("unknown attribute \"%1\" of <%2>; its value goes in \"value\"").arg(attribute, field.element));
    }
    // Trimming lets line breaks and indentation between the tags pass. The second test catches
    // child elements that contain no text.
    if (!element.text().trimmed().isEmpty() || !element.firstChildElement().isNull())
        addFinding(kind, position, element,
                   tr("<%1> holds content, which is not read; write <%1 value=\"...\"/>").arg(field.element));
    if (!element.hasAttribute(valueAttribute)) {
        addFinding(kind, position, element,
                   tr("<%1> has no \"value\" attribute; write <%1 value=\"...\"/>").arg(field.element));
        // Without the attribute there is nothing left to check, and an empty value would only add
        // a misleading second finding.
        return;
    }
    // Given as a note, which leaves the record free of errors.
    if (kind == Profile && directLoadOnly.contains(field.element))
        addFinding(kind, position, element,
                   tr("<%1> is read by the direct load only; the import leaves its column at the schema's default")
                       .arg(field.element),
                   Finding::Note);

    const QString value = element.attribute(valueAttribute);
    // Parsed as a 64-bit number, so one too large for int is still measured against the field's
    // limits. An empty text does not parse and is refused.
    const auto isNumber = [&field](const QString &text) {
        bool ok = false;
        const qint64 number = text.toLongLong(&ok);
        return ok && number >= field.minimum && number <= field.maximum;
    };
    switch (field.type) {
    case Field::Text:
        break;
    case Field::Integer:
        // A minimum of INT_MIN stands for a field without a range of its own, and its message
        // leaves the limits out.
        if (!isNumber(value))
            addFinding(kind, position, element,
                       field.minimum == INT_MIN
                           ? tr("<%1 value=\"%2\">: not an integer; write a decimal number").arg(field.element, value)
                           : tr("<%1 value=\"%2\">: not an integer from %3 to %4; write a decimal number in that range")
                                 .arg(field.element, value, QString::number(field.minimum),
                                      QString::number(field.maximum)));
        break;
    case Field::Switch:
        if (value != QLatin1String("0") && value != QLatin1String("1"))
            addFinding(kind, position, element, tr("<%1 value=\"%2\">: not 0 or 1").arg(field.element, value));
        break;
    case Field::IdList: {
        // Empty parts are dropped: "3,,5," is read as 3 and 5, and an empty value is a list
        // without ids, not an error.
        const QStringList ids = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &id : ids) {
            if (!isNumber(id))
                addFinding(kind, position, element,
                           tr("<%1 value=\"%2\">: \"%3\" is not an id from %4 to %5; ids are separated by \",\"")
                               .arg(field.element, value, id, QString::number(field.minimum),
                                    QString::number(field.maximum)));
        }
        break;
    }
    }
}

// Reports ids in the list that no record of the target kind has. Only the first list element
// counts, as with other repeated elements.
void CatalogueSource::checkLinks(Kind kind, int position, const QString &listElement, Kind target)
{
    const QDomElement list = m_records.value(kind).at(position).firstChildElement(listElement);
    if (list.isNull())
        return;
    // Collected when first needed and then reused for all records. This relies on all files being
    // loaded before the first check. The entry is made even if the target kind has no records, so
    // the work is not repeated.
    if (!m_idsOfKind.contains(target)) {
        QSet<int> &targetIDs = m_idsOfKind[target];
        for (int i = 0; i < m_records.value(target).size(); ++i)
            targetIDs.insert(idOf(target, i));
    }
    const QSet<int> &targetIDs = m_idsOfKind[target];
    const QStringList ids = list.attribute(valueAttribute).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &id : ids) {
        bool isNumber = false;
        const int linked = id.toInt(&isNumber);
        // checkValue() has reported an id that is no number already, so it is passed over here.
        if (!isNumber || targetIDs.contains(linked))
            continue;
        addFinding(
            kind, position, list,
            target == Group
                ? tr("<%1> names group %2, which the groups file does not hold; add that group or drop the id")
                      .arg(listElement)
                      .arg(linked)
                : tr("<%1> names filter %2, which the --filters file does not hold; add that filter or drop the id")
                      .arg(listElement)
                      .arg(linked));
    }
}

void CatalogueSource::checkRepeatedIDs(Kind kind)
{
    // Profile ids follow from the position in the file and cannot repeat.
    if (kind == Profile)
        return;
    const QString idElement = recordIDElement(kind);
    QHash<int, int> firstLine;
    const QList<QDomElement> records = m_records.value(kind);
    for (int position = 0; position < records.size(); ++position) {
        const QDomElement idNode = records.at(position).firstChildElement(idElement);
        // checkRecord() reports the absent id. Without this test, records lacking one would be
        // compared by whatever number idOf() makes of nothing.
        if (idNode.isNull())
            continue;
        const int id = idOf(kind, position);
        if (firstLine.contains(id))
            addFinding(kind, position, idNode,
                       tr("<%1 value=\"%2\">: the id is given already at line %3; give this one another id")
                           .arg(idElement)
                           .arg(id)
                           .arg(firstLine.value(id)));
        else
            firstLine.insert(id, idNode.lineNumber());
    }
}

// Marks the records whose id the database holds already, for isTaken() to answer later. This
// happens in both modes; replacing only leaves out the findings. It needs the records that read()
// has loaded.
void CatalogueSource::checkTakenIDs(const QSqlDatabase &database, const QString &dbPath, bool replacing)
{
    const struct
    {
        Kind kind;
        const char *sql;
        // QT_TRANSLATE_NOOP only marks the word for the translators. The translation itself is
        // looked up by the tr() call below.
        const char *what;
    } tables[] = {
        {Group, "select 1 from profile_group where id = :id", QT_TRANSLATE_NOOP("tzprofile", "group")},
        {Profile, "select 1 from profile_item where id = :id", QT_TRANSLATE_NOOP("tzprofile", "profile")},
        {Filter, "select 1 from input_filter where id = :id", QT_TRANSLATE_NOOP("tzprofile", "filter")},
        {InputSet, "select 1 from input_set where id = :id", QT_TRANSLATE_NOOP("tzprofile", "input set")},
    };
    for (const auto &table : tables) {
        QSqlQuery query(database);
        // Prepared once for each table and run again with a new id for each record.
        query.prepare(QLatin1String(table.sql));
        const QList<QDomElement> records = m_records.value(table.kind);
        for (int position = 0; position < records.size(); ++position) {
            query.bindValue(QStringLiteral(":id"), idOf(table.kind, position));
            if (!query.exec() || !query.next())
                continue;
            m_taken[table.kind].insert(position);
            if (replacing)
                continue;
            const QString what = tr(table.what);
            addFinding(table.kind, position, records.at(position),
                       table.kind == Profile
                           ? tr("%1 holds profile %2 (the id of the profile at this position) already; --replace "
                                "writes this one over it")
                                 .arg(dbPath)
                                 .arg(idOf(table.kind, position))
                           : tr("%1 holds %2 %3 already; --replace writes this one over it")
                                 .arg(dbPath, what)
                                 .arg(idOf(table.kind, position)),
                       Finding::Taken);
        }
    }
}

QList<QDomElement> CatalogueSource::records(Kind kind) const
{
    return m_records.value(kind);
}

// Only findings of severity Error count. A record that merely has notes, or whose id is taken,
// gives false here.
bool CatalogueSource::hasErrors(Kind kind, int position) const
{
    return m_errors.value(kind).contains(position);
}

bool CatalogueSource::isTaken(Kind kind, int position) const
{
    return m_taken.value(kind).contains(position);
}

// A profile's id is its position counted from 1, so the first one gets 1. The others are read from
// their id element, where a text that is no number becomes 0. The position must lie inside the
// list, as at() does not allow for one beyond it.
int CatalogueSource::idOf(Kind kind, int position) const
{
    if (kind == Profile)
        return position + 1;
    const QDomElement record = m_records.value(kind).at(position);
    return TzXmlFile::childText(record, recordIDElement(kind)).toInt();
}

// Sorts a copy by file, line and column, with the files in the order they were read. The checks
// run kind by kind, so in a file with several kinds the findings do not arise in line order. The
// stable sort keeps those about the same spot in the order they were made.
QList<CatalogueSource::Finding> CatalogueSource::findings() const
{
    QList<Finding> findings = m_findings;
    const QStringList files = m_files;
    std::stable_sort(findings.begin(), findings.end(), [&files](const Finding &a, const Finding &b) {
        if (a.file != b.file)
            return files.indexOf(a.file) < files.indexOf(b.file);
        return a.line == b.line ? a.column < b.column : a.line < b.line;
    });
    return findings;
}

// Finds the file through the record's kind. Only an error marks the position; as the positions
// form a set, several errors in one record count once.
void CatalogueSource::addFinding(Kind kind, int position, const QDomNode &node, const QString &message,
                                 Finding::Severity severity)
{
    if (severity == Finding::Error)
        m_errors[kind].insert(position);
    addFinding(m_fileOfKind.value(kind), node, message, severity);
}

// The line and column are copied out of the node, so sorting and printing do not need the
// document.
void CatalogueSource::addFinding(const QString &filePath, const QDomNode &node, const QString &message,
                                 Finding::Severity severity)
{
    m_findings.append({severity, filePath, node.lineNumber(), node.columnNumber(), message});
}
