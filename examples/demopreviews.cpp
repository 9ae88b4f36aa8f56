/*
 * Draws one small landscape, turns it into a picture for each 3D layout and hands the file paths
 * to the settings dialog. A table drives both halves of the work: writing the files walks it to
 * pick the drawing routine and file name, and filling the dialog walks it again to pass each path
 * to the matching setter. The files are made at the first request and reused later. They live in a
 * temporary folder that goes away with the object.
 */
#include "demopreviews.h"

#include <TzProfileSettingDlg>

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace {

enum class Layout { SideBySide, TopAndBottom, Anaglyph };
enum class Glasses { RedCyan, GreenMagenta, AmberBlue };
enum class Colours { Grey, Half, Full, Dubois };

// One row of the table: where the picture is stored, which dialog setter receives its path, and
// how it is drawn. half is read for the split layouts, glasses and colours for the anaglyph one.
struct Preview
{
    const char *file;
    void (TzProfileSettingDlg::*setter)(const QString &);
    Layout layout;
    bool half; // split screen: each view squeezed into its half
    Glasses glasses;
    Colours colours;
};

// The {} entries of the split layouts stand for the first enumerator, RedCyan and Grey, but
// splitScreen never sees them. A new row needs a file name of its own, or it would overwrite
// another row's picture.
const Preview previews[] = {
    {"sbs-lr.png", &TzProfileSettingDlg::setImage3D_SBS_LR, Layout::SideBySide, false, {}, {}},
    {"sbs-lr-half.png", &TzProfileSettingDlg::setImage3D_SBS_LR_HALF, Layout::SideBySide, true, {}, {}},
    {"sbs-tb.png", &TzProfileSettingDlg::setImage3D_SBS_TB, Layout::TopAndBottom, false, {}, {}},
    {"sbs-tb-half.png", &TzProfileSettingDlg::setImage3D_SBS_TB_HALF, Layout::TopAndBottom, true, {}, {}},
    {"rc-grey.png", &TzProfileSettingDlg::setImage3D_ANAGLYPH_RC_GRAY, Layout::Anaglyph, false, Glasses::RedCyan,
     Colours::Grey},
    {"rc-half.png", &TzProfileSettingDlg::setImage3D_ANAGLYPH_RC_HALF, Layout::Anaglyph, false, Glasses::RedCyan,
     Colours::Half},
    {"rc-colour.png", &TzProfileSettingDlg::setImage3D_ANAGLYPH_RC_COLOR, Layout::Anaglyph, false, Glasses::RedCyan,
     Colours::Full},
    {"rc-dubois.png", &TzProfileSettingDlg::setImage3D_ANAGLYPH_RC_DUBOIS, Layout::Anaglyph, false, Glasses::RedCyan,
     Colours::Dubois},
    {"gm-grey.png", &TzProfileSettingDlg::setImage3D_ANAGLYPH_GM_GRAY, Layout::Anaglyph, false,
     Glasses::GreenMagenta, Colours::Grey},
    {"gm-half.png", &TzProfileSettingDlg::setImage3D_ANAGLYPH_GM_HALF, Layout::Anaglyph, false,
     Glasses::GreenMagenta, Colours::Half},
    {"gm-colour.png", &TzProfileSettingDlg::setImage3D_ANAGLYPH_GM_COLOR, Layout::Anaglyph, false,
     Glasses::GreenMagenta, Colours::Full},
    {"yb-grey.png", &TzProfileSettingDlg::setImage3D_ANAGLYPH_YB_GRAY, Layout::Anaglyph, false, Glasses::AmberBlue,
     Colours::Grey},
    {"yb-half.png", &TzProfileSettingDlg::setImage3D_ANAGLYPH_YB_HALF, Layout::Anaglyph, false, Glasses::AmberBlue,
     Colours::Half},
    {"yb-colour.png", &TzProfileSettingDlg::setImage3D_ANAGLYPH_YB_COLOR, Layout::Anaglyph, false, Glasses::AmberBlue,
     Colours::Full},
};

const QSize PictureSize(320, 180);

// A landscape: sky, sun, two hills and a house.
QImage scene()
{
    QImage image(PictureSize, QImage::Format_RGB32);
    const qreal w = image.width();
    const qreal h = image.height();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(70, 140, 220));
    sky.setColorAt(1, QColor(200, 228, 250));
    // A new QImage has uninitialised pixels. The gradient covers the whole picture, so it must be
    // painted first and no separate fill is needed.
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 200, 60));
    painter.drawEllipse(QPointF(w * 0.78, h * 0.28), h * 0.13, h * 0.13);
    painter.setBrush(QColor(60, 120, 60));
    painter.drawPolygon(QPolygonF({{0, h}, {w * 0.3, h * 0.42}, {w * 0.62, h}}));
    painter.setBrush(QColor(90, 160, 80));
    // Painted after the first hill and so in front of it where they overlap, from 0.35 to 0.62 of
    // the width.
    painter.drawPolygon(QPolygonF({{w * 0.35, h}, {w * 0.72, h * 0.55}, {w, h * 0.8}, {w, h}}));
    painter.setBrush(QColor(200, 70, 50));
    painter.drawRect(QRectF(w * 0.12, h * 0.7, w * 0.14, h * 0.2));
    return image;
}

// Places the same view twice, without any shift between the eyes, on a black picture of the usual
// size.
QImage splitScreen(const QImage &view, bool sideBySide, bool half)
{
    QImage image(PictureSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize part = sideBySide ? QSize(image.width() / 2, image.height()) : QSize(image.width(), image.height() / 2);
    for (int eye = 0; eye < 2; ++eye) {
        const QPoint origin = sideBySide ? QPoint(eye * part.width(), 0) : QPoint(0, eye * part.height());
        // A half-size layout squeezes each view; a full one keeps its shape.
        const QSize size = half ? part : view.size().scaled(part, Qt::KeepAspectRatio);
        // Centres the view in its half. Side by side, a half is 160x180: the full layout scales
        // the 320x180 view to 160x90 and moves it down by 45, leaving black bars above and below,
        // while the half layout fills 160x180 with no offset. Top and bottom, a full view is again
        // 160x90, now 80 pixels in from the left of a 320x90 half.
        const QPoint offset((part.width() - size.width()) / 2, (part.height() - size.height()) / 2);
        painter.drawImage(QRect(origin + offset, size), view);
    }
    painter.setPen(QColor(255, 255, 255, 160));
    if (sideBySide)
        painter.drawLine(part.width(), 0, part.width(), image.height());
    else
        painter.drawLine(0, part.height(), image.width(), part.height());
    return image;
}

// Reduces the colour of a pixel before its channels are shared out between the lenses. Half
// averages each channel with the grey value: pure red (255, 0, 0) has grey 87 and becomes (171,
// 43, 43). Dubois passes the pixel through unchanged, because its mix is made later, in anaglyph.
QColor withColours(QRgb pixel, Colours colours)
{
    const int grey = qGray(pixel);
    switch (colours) {
    case Colours::Grey:
        return QColor(grey, grey, grey);
    case Colours::Half:
        return QColor((qRed(pixel) + grey) / 2, (qGreen(pixel) + grey) / 2, (qBlue(pixel) + grey) / 2);
    case Colours::Full:
    case Colours::Dubois:
        break;
    }
    return QColor(pixel);
}

// The left view through one lens, the right view, shifted, through the other.
QImage anaglyph(const QImage &view, Glasses glasses, Colours colours)
{
    QImage image(PictureSize, QImage::Format_RGB32);
    // 320 / 40 gives 8 pixels. The right view is read that far to the right and held at the last
    // column, so x = 311 reads column 319 and so do the columns after it; without the limit the
    // read would leave the picture.
    const int shift = image.width() / 40;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor left = withColours(view.pixel(x, y), colours);
            const QColor right = withColours(view.pixel(std::min(x + shift, image.width() - 1), y), colours);
            // The switch takes each channel from the eye whose lens lets it through. For Dubois
            // the red is then replaced by a mix with the weights 5, 4 and 1 over 9. They add up to
            // 10, so white comes to 283 and needs the cap at 255.
            QColor result;
            switch (glasses) {
            case Glasses::RedCyan:
                result = QColor(left.red(), right.green(), right.blue());
                break;
            case Glasses::GreenMagenta:
                result = QColor(right.red(), left.green(), right.blue());
                break;
            case Glasses::AmberBlue:
                result = QColor(left.red(), left.green(), right.blue());
                break;
            }
            // The Dubois mix takes the red lens's share from all three
            // channels, which keeps the picture brighter.
            if (colours == Colours::Dubois)
                result.setRed(std::min(255, (left.red() * 5 + left.green() * 4 + left.blue()) / 9));
            image.setPixel(x, y, result.rgb());
        }
    }
    return image;
}

} // namespace

DemoPreviews::DemoPreviews() = default;

// The dialog is given paths, not pictures, and QTemporaryDir removes the folder on destruction, so
// the paths hold only as long as this object lives. m_created stays false after a failure, which
// makes the next call try again from the start.
bool DemoPreviews::applyTo(TzProfileSettingDlg *dialog)
{
    if (!m_created)
        m_created = create();
    if (!m_created)
        return false;
    const QDir folder(m_folder.path());
    for (const Preview &preview : previews)
        (dialog->*preview.setter)(folder.filePath(QString::fromLatin1(preview.file)));
    return true;
}

bool DemoPreviews::create()
{
    // False when the temporary folder itself could not be made.
    if (!m_folder.isValid())
        return false;
    const QImage view = scene();
    const QDir folder(m_folder.path());
    for (const Preview &preview : previews) {
        QImage picture;
        switch (preview.layout) {
        case Layout::SideBySide:
        case Layout::TopAndBottom:
            picture = splitScreen(view, preview.layout == Layout::SideBySide, preview.half);
            break;
        case Layout::Anaglyph:
            picture = anaglyph(view, preview.glasses, preview.colours);
            break;
        }
        // Gives up at the first picture that cannot be written. Those already saved stay in the
        // folder and are overwritten by the next attempt.
        if (!picture.save(folder.filePath(QString::fromLatin1(preview.file)), "PNG"))
            return false;
    }
    return true;
}
