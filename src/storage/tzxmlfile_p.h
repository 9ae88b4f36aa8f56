#pragma once

#include "tzprofile_export.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

// Reading and writing of the library's small XML files (user profiles,
// recently used list, "profileext.data", the catalogue's XML source).
namespace TzXmlFile {

// The most elements a file may hold; a larger one is refused before its
// document is built, which costs some three hundred bytes and two
// microseconds per element. The user's files are small; the catalogue's XML
// source holds up to 65535 profiles of some thirty elements each.
constexpr int UserFileElements = 250000;
constexpr int CatalogueFileElements = 2500000;

// Parses the file at filePath into document. False, with document left
// empty, when the file is missing, unreadable, not well-formed, declares a
// DTD, nests too deeply or holds more than maxElements elements to be one of
// our files.
TZPROFILE_AUTOTEST_EXPORT bool load(const QString &filePath, QDomDocument &document,
                                    int maxElements = UserFileElements);

// Every element named tagName below the document element, at any depth, in
// document order.
TZPROFILE_AUTOTEST_EXPORT QList<QDomElement> collectElements(const QDomDocument &document, const QString &tagName);

// The "value" attribute of the first child element of parent named tagName;
// an empty, never a null, string when either is missing, as the catalogue
// import binds a null string as SQL NULL.
TZPROFILE_AUTOTEST_EXPORT QString childText(const QDomElement &parent, const QString &tagName);

// A new document holding the XML declaration and an empty root element.
TZPROFILE_AUTOTEST_EXPORT QDomDocument create(const QString &rootName);

// Writes document as UTF-8 with an indentation of 4. The previous file stays
// intact unless the whole new content was written. False when nothing was written.
TZPROFILE_AUTOTEST_EXPORT bool save(const QString &filePath, const QDomDocument &document);

} // namespace TzXmlFile
