/*
 * Turns icon files into pixmaps scaled for the display and keeps them until the application ends.
 * A load looks in the cache first and decodes on a miss or when the file's size or time has
 * changed. Decoding tries the "@2x" sibling on dense screens and falls back to the plain file
 * whenever that fails.
 */
#include "tzprofilepixmap_p.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>

#include <cmath>


namespace {

struct CachedPixmap
{
    QPixmap pixmap;
    QDateTime modified;
    qint64 size = -1;
};



struct PixmapCache
{
    // By file path, then by zoom and screen ratio, so one file can hold several sizes at once.
    QHash<QString, QHash<QPair<double, double>, CachedPixmap>> files;
    bool cleanupRegistered = false;
};

PixmapCache &pixmapCache()
{
    static PixmapCache cache;
    return cache;
}

// Pixmaps must go before the GUI application does.
void dropPixmapCache()
{
    pixmapCache().files.clear();
    // Post routines run once, so a later application in the same process has to register this one
    // again with its first stored pixmap.
    pixmapCache().cleanupRegistered = false;
}

int zoomedLength(int length, double zoom)
{
    // Rounds half up: a side of 15 at zoom 1.5 is 22.5 and becomes 23.
    return int(std::floor(length * zoom + 0.5));
}

double screenRatio()
{
    const auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    return application ? qMax(1.0, double(application->devicePixelRatio())) : 1.0;
}

// The file of the same name with "@2x" before the suffix, as artists
// deliver pictures for high-density screens.
QString highDensityVariant(const QString &filePath)
{
    const QFileInfo info(filePath);
    const QString suffix = info.suffix();
    QString base = filePath;
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    const QString variant = base + QStringLiteral("@2x") + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    return QFileInfo(variant).isFile() ? variant : QString();
}

bool saneSize(const QSize &size, int maxSide)
{
    return size.isValid() && !size.isEmpty() && size.width() <= maxSide && size.height() <= maxSide;
}

// Decodes the file at pixels; shrinking happens inside the reader, so no
// larger image than needed is kept; growing is the plain pixel repeat.
QImage decodedAt(QImageReader &reader, const QSize &stored, const QSize &pixels)
{
    // The scaled size must be set before read() to have an effect.
    if (pixels.width() < stored.width() || pixels.height() < stored.height())
        reader.setScaledSize(pixels);
    QImage image = reader.read();
    if (!image.isNull() && image.size() != pixels)
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image;
}

QPixmap decodePixmap(const QString &filePath, double zoom, double ratio)
{
    QImageReader reader(filePath);
    const QSize natural = reader.size();
    if (!saneSize(natural, tzMaxIconSide))
        return {};
    // Fits the aspect into the rounded box, so a side can come out smaller: 10 by 3 at zoom 1.5
    // has a box of 15 by 5 and becomes 15 by 4.
    const QSize logical = natural.scaled(zoomedLength(natural.width(), zoom), zoomedLength(natural.height(), zoom),
                                         Qt::KeepAspectRatio);
    // A small zoom can round a side down to 0.
    if (logical.isEmpty())
        return {};

    if (ratio > 1.0) {
        const QString variant = highDensityVariant(filePath);
        QImageReader dense(variant);
        const QSize denseSize = variant.isEmpty() ? QSize() : dense.size();
        // The sibling has about twice the pixels a side, hence the doubled limit.
        if (saneSize(denseSize, 2 * tzMaxIconSide)) {
            // Rounded up so that the pixels cover the logical size: 15 at ratio 1.5 needs 22.5 and
            // gets 23.
            const QSize pixels(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio)));
            const QImage image = decodedAt(dense, denseSize, pixels);
            if (!image.isNull()) {
                QPixmap pixmap = QPixmap::fromImage(image);
                pixmap.setDevicePixelRatio(ratio);
                return pixmap;
            }
        }
    }
    // Without finer pixels the painter's own scaling looks the same and
    // keeps a quarter of the memory.
    return QPixmap::fromImage(decodedAt(reader, natural, logical));
}

} // namespace

QPixmap tzLoadZoomedPixmap(const QString &filePath, double zoom)
{
    const QFileInfo info(filePath);
    if (filePath.isEmpty() || !info.isFile())
        return {};

    const double ratio = screenRatio();
    const QPair<double, double> scale(zoom, ratio);
    PixmapCache &cache = pixmapCache();
    // This reference stays valid through the decoding, which does not touch the cache.
    auto &variants = cache.files[filePath];
    const auto cached = variants.constFind(scale);
    if (cached != variants.constEnd() && cached->size == info.size() && cached->modified == info.lastModified())
        return cached->pixmap;

    const QPixmap pixmap = decodePixmap(filePath, zoom, ratio);
    // Failures are not stored, so the next call tries the file again.
    if (pixmap.isNull())
        return {};
    CachedPixmap entry;
    entry.pixmap = pixmap;
    entry.modified = info.lastModified();
    entry.size = info.size();
    variants.insert(scale, entry);
    if (!cache.cleanupRegistered && QCoreApplication::instance()) {
        qAddPostRoutine(dropPixmapCache);
        cache.cleanupRegistered = true;
    }
    return pixmap;
}

QSize tzLogicalSize(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return {0, 0};
    const qreal ratio = pixmap.devicePixelRatio();
    if (ratio == 1.0)
        return pixmap.size();
    // Undoes the rounding up in decodePixmap(): 23 pixels at ratio 1.5 are 15.33 and give 15
    // again.
    return QSize(int(std::lround(pixmap.width() / ratio)), int(std::lround(pixmap.height() / ratio)));
}
