/*
 * Holds the zoom factor in a file-level variable, apart from the singleton that stores the icon
 * path.
 */
#include "uxresourcemgr.h"

namespace {
double s_zoomDPI = 1.0;
}

UxResourceMgr *UxResourceMgr::instance()
{
    static UxResourceMgr manager;
    return &manager;
}

double UxResourceMgr::getZoomDPI()
{
    return s_zoomDPI;
}

void UxResourceMgr::setZoomDPI(double zoom)
{
    // Zero, negative and NaN factors leave the previous zoom in force.
    if (zoom > 0.0)
        s_zoomDPI = zoom;
}

QString UxResourceMgr::profileIconsPath() const
{
    return m_profileIconsPath;
}

void UxResourceMgr::setProfileIconsPath(const QString &path)
{
    m_profileIconsPath = path;
}
