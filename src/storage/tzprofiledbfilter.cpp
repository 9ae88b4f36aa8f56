/*
 * Fills a file input filter from the catalogue database, and writes the filter and input set rows
 * that such a load reads back. A load goes from the set's own row to its filter ids and from those
 * to the filter rows, whose patterns end up in the joined pattern texts and in the set of
 * extensions. Both directions use the connection in m_database, so a catalogue has to be open
 * first, and for the inserts one opened for writing.
 */
#include "tzprofiledb_p.h"

#include "tzfileinputfilter.h"
#include "tzxmlfile_p.h"

#include <QDomElement>

#include <QSqlQuery>
#include <QVariant>

namespace {

// Puts the separator only between entries: "*.mp4" followed by "*.avi" gives "*.mp4; *.avi".
void appendPatterns(QString &target, const QString &patterns)
{
    if (!target.isEmpty())
        target += QLatin1String("; ");
    target += patterns;
}

} // namespace

bool TzProfileDB::loadInputFilter(int setID, TzFileInputFilter *filter)
{
    // A null filter means there is nothing to fill, which counts as success. A set without filters
    // is no failure either: the lists then stay cleared and the counts 0.
    if (!filter)
        return true;

    // Each load describes exactly one input set: a second load replaces the
    // first instead of adding its filters to it.
    filter->m_filterNames.clear();
    filter->m_patternsByName.clear();
    filter->m_allPatterns.clear();
    filter->m_audioPatterns.clear();
    filter->m_videoPatterns.clear();
    filter->m_filterCount = 0;
    filter->m_audioFilterCount = 0;
    filter->m_videoFilterCount = 0;
    filter->m_supportedExtensions.clear();
    filter->m_supportsAllFiles = false;

    {
        // The braces end this query, and release its statement, before the next one starts. A set
        // without a row leaves m_supportsAllFiles false.
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select support_allfiles from input_set where id=%1").arg(setID));
        if (query.next())
            filter->m_supportsAllFiles = query.value(0).toInt() != 0;
    }

    // The ids are stored as text. Only what reads as a number goes into the
    // next query, formatted by us, so no text of the catalogue becomes SQL.
    QStringList filterIDs;
    {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select filter_id from input_set_filter where set_id=%1").arg(setID));
        while (query.next()) {
            bool isNumber = false;
            // Text such as "12" passes and "12a" is skipped. Reading 64 bits keeps a large id from
            // being cut down to another filter's number.
            const qlonglong id = query.value(0).toString().toLongLong(&isNumber);
            if (isNumber)
                filterIDs.append(QString::number(id));
        }
    }

    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    // Ids 3 and 7 give the list "3, 7", and an id stored twice still yields its row once. Without
    // ids the list is empty, which SQLite accepts and matches with nothing. The statement asks for
    // no order, so none may be relied on.
    query.exec(QStringLiteral("select name, extern_fmt, audio_fmt from input_filter where id in (%1)")
                   .arg(filterIDs.join(QStringLiteral(", "))));
    const QString wildcard = QStringLiteral("*.");
    while (query.next()) {
        const QString name = query.value(0).toString();
        const QString patterns = query.value(1).toString();
        const bool isAudio = query.value(2).toInt() != 0;

        filter->m_filterNames.append(name);
        filter->m_patternsByName.insert(name, patterns);
        ++filter->m_filterCount;
        appendPatterns(filter->m_allPatterns, patterns);
        if (isAudio) {
            appendPatterns(filter->m_audioPatterns, patterns);
            ++filter->m_audioFilterCount;
        } else {
            appendPatterns(filter->m_videoPatterns, patterns);
            ++filter->m_videoFilterCount;
        }

        // From "*.MP4; *.mkv" this makes "MP4; mkv", and splitting, trimming and lowering give
        // "mp4" and "mkv". A lookup therefore needs the extension in lower case and without its
        // dot.
        QString extensions = patterns;
        extensions.remove(wildcard);
        const QStringList pieces = extensions.split(QLatin1Char(';'));
        for (const QString &piece : pieces)
            filter->m_supportedExtensions.insert(piece.trimmed().toLower());
    }
    return true;
}

bool TzProfileDB::insertInputFilter(const QDomElement &element)
{
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("insert into input_filter (id, name, extern_fmt, audio_fmt) "
                                 "values (:id, :name, :patterns, :audio)"));
    query.bindValue(QStringLiteral(":id"), TzXmlFile::childText(element, QStringLiteral("FilterId")).toInt());
    query.bindValue(QStringLiteral(":name"), TzXmlFile::childText(element, QStringLiteral("FilterName")));
    query.bindValue(QStringLiteral(":patterns"), TzXmlFile::childText(element, QStringLiteral("FilterPatterns")));
    // Text that is not a number becomes 0, which loadInputFilter takes as a video filter.
    query.bindValue(QStringLiteral(":audio"), TzXmlFile::childText(element, QStringLiteral("FilterAudio")).toInt());
    return query.exec();
}

bool TzProfileDB::insertInputSet(const QDomElement &element)
{
    const int setID = TzXmlFile::childText(element, QStringLiteral("InputSetId")).toInt();
    QSqlQuery set(m_database);
    set.prepare(QStringLiteral("insert into input_set (id, support_allfiles) values (:id, :all)"));
    set.bindValue(QStringLiteral(":id"), setID);
    set.bindValue(QStringLiteral(":all"), TzXmlFile::childText(element, QStringLiteral("SupportAllFiles")).toInt());
    if (!set.exec())
        return false;
    QSqlQuery filter(m_database);
    filter.prepare(QStringLiteral("insert into input_set_filter (set_id, filter_id) values (:set, :filter)"));
    const QStringList filterIDs = TzXmlFile::childText(element, QStringLiteral("Filters")).split(QLatin1Char(','));
    for (const QString &filterID : filterIDs) {
        // "1, 2,,5" gives the ids 1, 2 and 5: blanks are trimmed and empty pieces skipped. The id
        // is bound as text; loadInputFilter checks later that it reads as a number.
        if (filterID.trimmed().isEmpty())
            continue;
        filter.bindValue(QStringLiteral(":set"), setID);
        filter.bindValue(QStringLiteral(":filter"), filterID.trimmed());
        if (!filter.exec())
            return false;
    }
    return true;
}
