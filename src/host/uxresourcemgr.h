#pragma once

#include "tzprofile_export.h"

#include <QString>

// The host's resources: the display zoom factor and the folder of the
// profile icons.
class TZPROFILE_EXPORT UxResourceMgr
{
public:
    static UxResourceMgr *instance();

    // Factor by which every display-dependent pixel size is multiplied; 1.0 at normal size.
    static double getZoomDPI();
    static void setZoomDPI(double zoom);

    QString profileIconsPath() const;
    void setProfileIconsPath(const QString &path);

private:
    UxResourceMgr() = default;
    Q_DISABLE_COPY(UxResourceMgr)

    QString m_profileIconsPath;
};
