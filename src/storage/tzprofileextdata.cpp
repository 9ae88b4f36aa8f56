/*
 * Keeps a map from profile id to zoom value and moves it to and from an XML file of Item records.
 * Loading collects the records by position before it touches the map, so a file that fails to read
 * changes nothing. Loaded entries are laid over those already held, and saving writes the whole
 * map.
 */
#include "tzprofileextdata.h"

#include "tzxmlfile_p.h"

#include <QPair>
#include <QVector>
#include <QXmlStreamWriter>

TzProfileExtData::TzProfileExtData(QObject *parent)
    : QObject(parent)
{
}

TzProfileExtData::~TzProfileExtData() = default;

bool TzProfileExtData::loadFromFile(const QString &filePath)
{
    QVector<QPair<int, int>> items;
    TzXmlFile::RecordReader reader(QStringLiteral("Item"), {QStringLiteral("ProfileID"), QStringLiteral("Zoom")});
    reader.setHandler([&items](int position, TzXmlFile::RecordReader::Values &&values) {
        // The list grows to fit the position reported. A place that receives no record stays at id
        // 0 and value 0, and saving skips that id.
        if (position >= items.size())
            items.resize(position + 1);
        items[position] = qMakePair(values.at(0).toInt(), values.at(1).toInt());
    });
    if (!TzXmlFile::readRecords(filePath, reader))
        return false;
    // Backwards, so that of two entries for one profile the earlier one wins.
    for (int i = int(items.size()) - 1; i >= 0; --i)
        setValue(items.at(i).first, items.at(i).second);
    return true;
}

bool TzProfileExtData::saveToFile(const QString &filePath)
{
    const auto writeItems = [this](QXmlStreamWriter &writer) {
        const QString value = QStringLiteral("value");
        int written = 0;
        // The map runs in ascending id order, so equal contents are written in the same order. Ids
        // below 1 are left out and not counted.
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
            if (it.key() < 1)
                continue;
            writer.writeStartElement(QStringLiteral("Item"));
            writer.writeEmptyElement(QStringLiteral("ProfileID"));
            writer.writeAttribute(value, QString::number(it.key()));
            writer.writeEmptyElement(QStringLiteral("Zoom"));
            writer.writeAttribute(value, QString::number(it.value()));
            writer.writeEndElement();
            ++written;
        }
        return written;
    };
    return TzXmlFile::saveLocked(filePath, QStringLiteral("UsedProfileZoom"), QStringLiteral("Item"), writeItems);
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
