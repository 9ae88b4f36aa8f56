// Draws the sample catalogue's icons: every icon file the catalogue names and
// the picker's decorations. Usage: tzprofile-iconmaker <catalogue.db> <folder>

#include <QColor>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <QVariant>

#include <functional>

namespace {

// Sizes are in drawing units, not image pixels: canvas() multiplies them by the ratio, so a large
// icon at ratio 2 becomes an image of 96 by 96.
constexpr int SmallSize = 32;
constexpr int LargeSize = 48;

// A stable colour per family name, so that icons of one family match.
QColor familyColor(const QString &family)
{
    // The hash only has to give the same bytes on every run, which Qt's own seeded qHash would not
    // promise.
    const QByteArray hash = QCryptographicHash::hash(family.toUtf8(), QCryptographicHash::Md5);
    // char may be signed, and without the cast a byte from 0x80 up would give a negative hue. The
    // byte is scaled to the colour circle: 128 gives 180 and 255 gives 358, so the result stays
    // below 360.
    const int hue = (static_cast<unsigned char>(hash.at(0)) * 360) / 256;
    return QColor::fromHsv(hue, 150, 200);
}

// The text drawn on a format icon: "fmt_mp4" shows "MP4".
QString formatLabel(const QString &family)
{
    // Drops the first four characters without checking what they are. A family of four characters
    // or fewer gives an empty label, and the icon is then drawn without text.
    QString label = family.mid(4).toUpper();
    if (label == QLatin1String("MPEG"))
        label = QStringLiteral("MPG");
    return label;
}

// Centres text in rect with the largest font that fits. The size starts at half the height of rect
// and drops a pixel at a time until the text is no wider than rect. It stops at 6 pixels even if
// the text is still too wide. Changes the painter's font and pen, so callers draw their label
// last.
void drawLabel(QPainter &painter, const QRectF &rect, const QString &text, const QColor &color)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(qMax(6, static_cast<int>(rect.height() * 0.5)));
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(text) > rect.width())
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, text);
}

// A sheet of film with the format's name on it.
void drawFormat(QPainter &painter, int size, const QString &family)
{
    const QColor base = familyColor(family);
    // All measures are fractions of the side, so one routine serves both icon sizes. The outline
    // is 1 unit wide at size 32 and 1.5 at size 48.
    const qreal s = size;
    const QRectF sheet(s * 0.08, s * 0.12, s * 0.84, s * 0.76);
    painter.setPen(QPen(base.darker(160), qMax(1.0, s / 32)));
    painter.setBrush(base);
    painter.drawRoundedRect(sheet, s * 0.1, s * 0.1);

    // Sprocket holes along the top and bottom edges.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    const qreal hole = s * 0.07;
    // A hole and the gap after it are equally wide, hence the step of two holes. The condition
    // asks for room for a whole hole, so that none sticks out past the right edge.
    for (qreal x = sheet.left() + hole; x + hole < sheet.right(); x += hole * 2) {
        painter.drawRect(QRectF(x, sheet.top() + hole * 0.6, hole, hole));
        // The bottom row starts 1.6 holes above the edge and is one hole high, which leaves the
        // same margin of 0.6 hole as the top row.
        painter.drawRect(QRectF(x, sheet.bottom() - hole * 1.6, hole, hole));
    }
    // Each row of holes ends 1.6 holes from its edge, so an inset of 2 keeps the label clear of
    // both. At size 32 this leaves a height of 15.36, and drawLabel starts with a font of 7
    // pixels.
    drawLabel(painter, sheet.adjusted(s * 0.06, hole * 2, -s * 0.06, -hole * 2), formatLabel(family), Qt::white);
}

// A note on a disc for the audio formats.
void drawAudio(QPainter &painter, int size, const QString &family)
{
    const QColor base = familyColor(family);
    const qreal s = size;
    painter.setPen(QPen(base.darker(160), qMax(1.0, s / 32)));
    painter.setBrush(base);
    painter.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
    // The corners of this box lie about 0.41 s from the centre, inside the disc's radius of 0.44
    // s, so a label that fits the box stays on the disc.
    drawLabel(painter, QRectF(s * 0.14, s * 0.3, s * 0.72, s * 0.4), formatLabel(family), Qt::white);
}

// Chooses the shape by how the family name ends, so whatever stands before the ending affects only
// the colour. A name with no known ending gets the pocket player. The dark pen and brush set first
// are shared by the branches, which change the brush as they go from body to screen.
void drawDevice(QPainter &painter, int size, const QString &family)
{
    const QColor base = familyColor(family);
    const qreal s = size;
    const qreal line = qMax(1.0, s / 24);
    painter.setPen(QPen(QColor(40, 40, 40), line));
    painter.setBrush(QColor(60, 60, 60));
    const QColor screen = base.lighter(130);

    if (family.endsWith(QLatin1String("iphone")) || family.endsWith(QLatin1String("android"))) {
        const QRectF body(s * 0.28, s * 0.04, s * 0.44, s * 0.92);
        painter.drawRoundedRect(body, s * 0.08, s * 0.08);
        painter.setBrush(screen);
        painter.drawRect(body.adjusted(s * 0.04, s * 0.1, -s * 0.04, -s * 0.1));
    } else if (family.endsWith(QLatin1String("ipad")) || family.endsWith(QLatin1String("tablet"))) {
        const QRectF body(s * 0.12, s * 0.06, s * 0.76, s * 0.88);
        painter.drawRoundedRect(body, s * 0.08, s * 0.08);
        painter.setBrush(screen);
        painter.drawRect(body.adjusted(s * 0.06, s * 0.08, -s * 0.06, -s * 0.08));
    } else if (family.endsWith(QLatin1String("tv"))) {
        const QRectF body(s * 0.04, s * 0.14, s * 0.92, s * 0.6);
        painter.drawRect(body);
        painter.setBrush(screen);
        painter.drawRect(body.adjusted(s * 0.05, s * 0.05, -s * 0.05, -s * 0.05));
        // The brush still holds the screen colour here, and the stand should match the frame.
        painter.setBrush(QColor(60, 60, 60));
        painter.drawRect(QRectF(s * 0.3, s * 0.8, s * 0.4, s * 0.06));
    } else if (family.endsWith(QLatin1String("console"))) {
        QPainterPath pad;
        pad.addRoundedRect(QRectF(s * 0.06, s * 0.28, s * 0.88, s * 0.44), s * 0.2, s * 0.2);
        painter.setBrush(base);
        painter.drawPath(pad);
        painter.setBrush(Qt::white);
        // The two bars cross at (0.28 s, 0.49 s), the centre of both, and so form the direction
        // pad; the two circles are the buttons.
        painter.drawRect(QRectF(s * 0.2, s * 0.46, s * 0.16, s * 0.06));
        painter.drawRect(QRectF(s * 0.25, s * 0.41, s * 0.06, s * 0.16));
        painter.drawEllipse(QRectF(s * 0.64, s * 0.4, s * 0.08, s * 0.08));
        painter.drawEllipse(QRectF(s * 0.74, s * 0.5, s * 0.08, s * 0.08));
    } else if (family.endsWith(QLatin1String("settopbox"))) {
        painter.drawRoundedRect(QRectF(s * 0.1, s * 0.36, s * 0.8, s * 0.3), s * 0.06, s * 0.06);
        painter.setBrush(screen);
        painter.drawEllipse(QRectF(s * 0.72, s * 0.46, s * 0.1, s * 0.1));
    } else {
        // A pocket player: a screen above a wheel.
        const QRectF body(s * 0.22, s * 0.06, s * 0.56, s * 0.88);
        painter.drawRoundedRect(body, s * 0.1, s * 0.1);
        painter.setBrush(screen);
        painter.drawRect(QRectF(s * 0.3, s * 0.14, s * 0.4, s * 0.34));
        painter.setBrush(QColor(200, 200, 200));
        painter.drawEllipse(QRectF(s * 0.36, s * 0.56, s * 0.28, s * 0.28));
    }
}

// A folder with the group's initial.
void drawGroup(QPainter &painter, int size, const QString &family)
{
    const QColor base = familyColor(family);
    const qreal s = size;
    painter.setPen(QPen(base.darker(150), qMax(1.0, s / 32)));
    painter.setBrush(base.lighter(115));
    // The outline runs clockwise from the top left: along the raised tab, down its slope to the
    // top of the body, then round the body. closeSubpath draws the left side.
    QPainterPath folder;
    folder.moveTo(s * 0.06, s * 0.2);
    folder.lineTo(s * 0.4, s * 0.2);
    folder.lineTo(s * 0.48, s * 0.3);
    folder.lineTo(s * 0.94, s * 0.3);
    folder.lineTo(s * 0.94, s * 0.86);
    folder.lineTo(s * 0.06, s * 0.86);
    folder.closeSubpath();
    painter.drawPath(folder);
    // Removes the six characters of "group_", then keeps at most two letters of the first word:
    // "group_web_video" becomes "WEB_VIDEO", then "WEB", then "WE".
    QString label = family.mid(6).toUpper();
    label = label.section(QLatin1Char('_'), 0, 0).left(2);
    drawLabel(painter, QRectF(s * 0.1, s * 0.36, s * 0.8, s * 0.46), label, Qt::white);
}

// A canvas of size pixels times ratio, painted on in the pixels of size.
QImage canvas(const QSize &size, int ratio)
{
    // The image itself does not record the ratio, so whoever paints on it must first call
    // painter.scale(ratio, ratio). Without that, the drawing would fill only a quarter of the
    // image at ratio 2.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the parts left unpainted must be transparent.
    image.fill(Qt::transparent);
    return image;
}

// Draws a small rounded label. A height of 14 makes drawLabel start with a font of 7 pixels, and
// the text has the width less one unit at each side.
QImage badge(int width, int height, const QColor &color, const QString &text, int ratio)
{
    QImage image = canvas(QSize(width, height), ratio);
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 3, 3);
    drawLabel(painter, QRectF(1, 0, width - 2, height), text, Qt::white);
    return image;
}

// Draws an open chevron pointing right. It takes nothing but the ratio, so it can be handed to
// saveAtBothDensities as it is.
QImage moreArrow(int ratio)
{
    QImage image = canvas(QSize(12, 16), ratio);
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(4, 3), QPointF(9, 8), QPointF(4, 13)}));
    return image;
}

// Works out everything from the file name: "fmt_mp4_large.png" loses its extension, then "_large",
// which selects size 48 and leaves the family "fmt_mp4". Both sizes of an icon thus share one
// family, and with it their colour and shape.
QImage catalogueIcon(const QString &fileName, int ratio)
{
    QString family = fileName.section(QLatin1Char('.'), 0, 0);
    const bool large = family.endsWith(QLatin1String("_large"));
    if (large)
        family.chop(6);
    const int size = large ? LargeSize : SmallSize;

    QImage image = canvas(QSize(size, size), ratio);
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    painter.setRenderHint(QPainter::Antialiasing);
    // Audio formats have the same prefix as the video ones, so they must be listed by name. One
    // that is not listed here is drawn as a sheet of film.
    static const QSet<QString> audioFormats = {
        QStringLiteral("fmt_mp3"), QStringLiteral("fmt_aac"), QStringLiteral("fmt_ogg"), QStringLiteral("fmt_wma"),
        QStringLiteral("fmt_ac3"), QStringLiteral("fmt_amr"), QStringLiteral("fmt_flac"), QStringLiteral("fmt_wav")};
    // The last branch takes any name the others do not, so every name yields an icon.
    if (family.startsWith(QLatin1String("group_")))
        drawGroup(painter, size, family);
    else if (family.startsWith(QLatin1String("dev_")))
        drawDevice(painter, size, family);
    else if (audioFormats.contains(family))
        drawAudio(painter, size, family);
    else
        drawFormat(painter, size, family);
    return image;
}

// Reads the distinct icon names from the catalogue. ok becomes true only if the database opened
// and the query ran, so an empty list with ok true means a catalogue that names no icons.
QStringList catalogueIconNames(const QString &dbPath, bool *ok)
{
    QStringList names;
    *ok = false;
    {
        // The connection and the query live in a block of their own because removeDatabase, called
        // after it, expects that nothing uses the connection any more.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("iconmaker"));
        db.setDatabaseName(dbPath);
        // Read-only mode also makes a wrong path fail to open, where SQLite would otherwise create
        // an empty database there.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            // The plain "union" drops duplicates, so an icon shared by several rows is drawn once.
            QSqlQuery query(db);
            *ok = query.exec(QStringLiteral("select icon from profile_group union select icon from profile_item "
                                            "union select icon_large from profile_item"));
            // After a failed exec, next() returns false and the loop is skipped. A null in the
            // table reads as an empty string and is left out below.
            while (query.next()) {
                const QString name = query.value(0).toString();
                if (!name.isEmpty())
                    names.append(name);
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("iconmaker"));
    return names;
}

// Every icon is written twice: name.png, and name@2x.png with twice the
// pixels a side, which the loader takes on screens of device pixel ratio 2.
bool saveAtBothDensities(const QDir &folder, const QString &name, const std::function<QImage(int)> &draw)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString dense = dot < 0 ? name + QStringLiteral("@2x") : name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
    // The first result is kept aside so that the dense file is attempted even if this one fails.
    const bool normalWritten = draw(1).save(folder.filePath(name), "PNG");
    return draw(2).save(folder.filePath(dense), "PNG") && normalWritten;
}

} // namespace

// Returns 0 when everything was written, 1 when reading or writing failed, and 2 for a wrong
// number of arguments.
int main(int argc, char *argv[])
{
    // Drawn without a display: the build runs this on machines without one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set before it.
    // Drawing text also needs a QGuiApplication, not just a QCoreApplication.
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: tzprofile-iconmaker <catalogue.db> <icon folder>\n";
        return 2;
    }
    bool ok = false;
    const QStringList names = catalogueIconNames(args.at(1), &ok);
    if (!ok) {
        err << "cannot read the icon names of " << args.at(1) << '\n';
        return 1;
    }
    QDir folder(args.at(2));
    // Creates the folder with any missing parents, and succeeds if it already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "cannot create " << args.at(2) << '\n';
        return 1;
    }

    bool written = true;
    // The call stands to the left of &&, here and below, so one failure does not stop the
    // remaining icons from being written.
    for (const QString &name : names)
        written = saveAtBothDensities(folder, name, [&name](int ratio) { return catalogueIcon(name, ratio); }) && written;
    written = saveAtBothDensities(folder, QStringLiteral("group_more.png"), moreArrow) && written;
    // This badge and the next have the same text and differ only in colour.
    written = saveAtBothDensities(folder, QStringLiteral("flag_cuda.png"),
                                  [](int ratio) { return badge(30, 14, QColor(118, 185, 0), QStringLiteral("GPU"), ratio); })
        && written;
    written = saveAtBothDensities(folder, QStringLiteral("flag_ati.png"),
                                  [](int ratio) { return badge(30, 14, QColor(220, 40, 40), QStringLiteral("GPU"), ratio); })
        && written;
    written = saveAtBothDensities(folder, QStringLiteral("4knew.png"),
                                  [](int ratio) { return badge(30, 14, QColor(255, 140, 0), QStringLiteral("NEW"), ratio); })
        && written;
    if (!written) {
        err << "cannot write the icons into " << args.at(2) << '\n';
        return 1;
    }
    return 0;
}
