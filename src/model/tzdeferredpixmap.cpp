/*
 * Loads an icon once, at the zoom given to create(), when pixmap() is first called.
 */
#include "tzdeferredpixmap_p.h"

#include "tzprofilepixmap_p.h"

QSharedPointer<TzDeferredPixmap> TzDeferredPixmap::create(const QString &filePath, double zoom)
{
    if (filePath.isEmpty())
        return {};
    return QSharedPointer<TzDeferredPixmap>::create(filePath, zoom);
}

TzDeferredPixmap::TzDeferredPixmap(const QString &filePath, double zoom)
    : m_filePath(filePath)
    , m_zoom(zoom)
{
}

QPixmap TzDeferredPixmap::pixmap()
{
    // Tests a flag rather than the pixmap, so a null result is kept too.
    if (!m_decoded) {
        m_pixmap = tzLoadZoomedPixmap(m_filePath, m_zoom);
        m_decoded = true;
    }
    return m_pixmap;
}
