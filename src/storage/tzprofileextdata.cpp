#include "tzprofileextdata.h"

#include "tzxmlfile_p.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

int childValue(const QDomElement &parent, const QString &tagName)
{
    return parent.firstChildElement(tagName).attribute(QStringLiteral("value")).toInt();
}

void appendValue(QDomDocument &document, QDomElement &parent, const QString &tagName, int value)
{
    QDomElement element = document.createElement(tagName);
    element.setAttribute(QStringLiteral("value"), QString::number(value));
    parent.appendChild(element);
}

} // namespace

TzProfileExtData::TzProfileExtData(QObject *parent)
    : QObject(parent)
{
}

TzProfileExtData::~TzProfileExtData() = default;

void TzProfileExtData::loadFromFile(const QString &filePath)
{
    QDomDocument document;
    if (!TzXmlFile::load(filePath, document))
        return;

    const QList<QDomElement> items = TzXmlFile::collectElements(document, QStringLiteral("Item"));
    // Backwards, so that of two entries for one profile the earlier one wins.
    for (int i = items.size() - 1; i >= 0; --i) {
        const QDomElement &item = items.at(i);
        setValue(childValue(item, QStringLiteral("ProfileID")), childValue(item, QStringLiteral("Zoom")));
    }
}

void TzProfileExtData::saveToFile(const QString &filePath)
{
    QDomDocument document = TzXmlFile::create(QStringLiteral("UsedProfileZoom"));
    QDomElement root = document.documentElement();
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (it.key() < 1)
            continue;
        QDomElement item = document.createElement(QStringLiteral("Item"));
        appendValue(document, item, QStringLiteral("ProfileID"), it.key());
        appendValue(document, item, QStringLiteral("Zoom"), it.value());
        root.appendChild(item);
    }
    TzXmlFile::save(filePath, document);
}

void TzProfileExtData::setValue(int profileID, int value)
{
    m_values.insert(profileID, value);
}

void TzProfileExtData::removeValue(int profileID)
{
    m_values.remove(profileID);
}

int TzProfileExtData::valueFor(int profileID) const
{
    return m_values.value(profileID, 1);
}
