#pragma once

#include "tzprofile_export.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

// Reading and writing of the library's small XML files (user profiles,
// recently used list, "profileext.data", the catalogue's XML source).
namespace TzXmlFile {

// Parses the file at filePath into document. False, with document left
// empty, when the file is missing, unreadable, not well-formed, declares a
// DTD or nests too deeply to be one of our files.
TZPROFILE_AUTOTEST_EXPORT bool load(const QString &filePath, QDomDocument &document);

// Every element named tagName below the document element, at any depth, in
// document order.
TZPROFILE_AUTOTEST_EXPORT QList<QDomElement> collectElements(const QDomDocument &document, const QString &tagName);

// A new document holding the XML declaration and an empty root element.
TZPROFILE_AUTOTEST_EXPORT QDomDocument create(const QString &rootName);

// Writes document as UTF-8 with an indentation of 4. The previous file stays
// intact unless the whole new content was written. False when nothing was written.
TZPROFILE_AUTOTEST_EXPORT bool save(const QString &filePath, const QDomDocument &document);

} // namespace TzXmlFile
