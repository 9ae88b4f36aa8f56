#pragma once

#include "tzprofile_export.h"

#include <QMap>
#include <QObject>

// Per-profile extension data: the zoom mode chosen for a user-defined
// profile, kept in "profileext.data".
class TZPROFILE_EXPORT TzProfileExtData : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(TzProfileExtData)

public:
    explicit TzProfileExtData(QObject *parent = nullptr);
    ~TzProfileExtData() override;

    // False when the file could not be read, or not be written whole.
    bool loadFromFile(const QString &filePath);
    bool saveToFile(const QString &filePath);

    void setValue(int profileID, int value);
    void removeValue(int profileID);
    // The stored value; 1 ("Letterbox") for an id without an entry.
    int valueFor(int profileID) const;

private:
    QMap<int, int> m_values;
};
