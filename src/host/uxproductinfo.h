#pragma once

#include "tzprofile_export.h"

#include <QHash>
#include <QString>

// The host product's parameters, such as "enableShow3DSettings" or "about3DUrl".
class TZPROFILE_EXPORT UxProductInfo
{
public:
    static UxProductInfo *instance();

    // The product's value for key, or defaultValue when the product sets none.
    QString extendParam(const QString &key, const QString &defaultValue) const;
    void setExtendParam(const QString &key, const QString &value);

private:
    UxProductInfo() = default;
    Q_DISABLE_COPY(UxProductInfo)

    QHash<QString, QString> m_params;
};
