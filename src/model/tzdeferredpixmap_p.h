#pragma once

#include <QPixmap>
#include <QSharedPointer>
#include <QString>

// An icon file decoded the first time it is drawn. A catalogue names far
// more icons than a window shows at once, and decoding all of them while the
// catalogue loads would hold back the window's first paint. The nodes that
// name the same file share one instance, and so one decoding.
class TzDeferredPixmap
{
public:
    // The zoom is taken now: the icon comes out as if it had been loaded at
    // this moment. Null for an empty path.
    static QSharedPointer<TzDeferredPixmap> create(const QString &filePath, double zoom);

    TzDeferredPixmap(const QString &filePath, double zoom);

    QPixmap pixmap();

private:
    QString m_filePath;
    double m_zoom;
    bool m_decoded = false;
    QPixmap m_pixmap;
};
