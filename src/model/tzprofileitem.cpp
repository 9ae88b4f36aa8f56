/*
 * Holds a profile's settings and draws its row in the picker. The settings come either from
 * another profile through copy() or from a task's input and output records through
 * adjustByOutput(), and both refuse null sources before touching a field. The codec tests read the
 * resulting width and height, so their answers change with the settings. Painting asks the owning
 * model for the badge pixmaps and TzProfileBadges whether to show them, then lays out name,
 * description and badges inside the rectangle the view passes.
 */
#include "tzprofileitem.h"

#include "ciinput.h"
#include "cooutput.h"
#include "tzprofilebadges_p.h"
#include "tzprofilemodel.h"
#include "tzprofilepixmap_p.h"
#include "tztaskrecords_p.h"
#include "uxresourcemgr.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionViewItem>


namespace {

// Shared by the CUDA and ATI tests. The limits are inclusive: 1920 x 1080 passes, 1920 x 1088 does
// not, and a size left at 0 passes too. Blanks around the codec name are ignored, but case counts,
// so " libx264 " matches and "LibX264" does not.
bool isHardwareEncodable(const TzProfileItem *profile, const QString &codecName)
{
    if (profile->width > 1920 || profile->height > 1080)
        return false;
    return codecName.trimmed() == QLatin1String("libx264");
}

} // namespace

TzProfileItem::TzProfileItem(QObject *parent)
    : TzProfileModelItem(parent)
{
}

TzProfileItem::TzProfileItem(const TzProfileItem *source, QObject *parent)
    : TzProfileModelItem(parent)
{
    copy(source);
}

TzProfileItem::~TzProfileItem() = default;

bool TzProfileItem::copy(const TzProfileItem *source)
{
    if (!source)
        return false;
    // Description and flags go through the base class accessors, the icons and settings straight
    // into the fields. A setting added to the class has to be added here as well, or copies keep
    // their old value for it.
    setNativeDescription(source->nativeDescription());
    m_icon = source->m_icon;
    m_iconLarge = source->m_iconLarge;
    setFlags(source->getFlags());

    iconFile = source->iconFile;
    iconLargeFile = source->iconLargeFile;
    formatExt = source->formatExt;
    formatName = source->formatName;
    audioFormat = source->audioFormat;
    output3D = source->output3D;
    depth3D = source->depth3D;
    switchLR3D = source->switchLR3D;
    videoCodecName = source->videoCodecName;
    width = source->width;
    height = source->height;
    keepOriFrameRate = source->keepOriFrameRate;
    frameRate = source->frameRate;
    videoBitRate = source->videoBitRate;
    displayRatioWidth = source->displayRatioWidth;
    displayRatioHeight = source->displayRatioHeight;
    audioCodecName = source->audioCodecName;
    sampleRate = source->sampleRate;
    audioBitRate = source->audioBitRate;
    channel = source->channel;
    extraParam = source->extraParam;
    videoCodecs = source->videoCodecs;
    resolutions = source->resolutions;
    frameRates = source->frameRates;
    videoBitRates = source->videoBitRates;
    audioCodecs = source->audioCodecs;
    sampleRates = source->sampleRates;
    audioBitRates = source->audioBitRates;
    channels = source->channels;
    return true;
}

bool TzProfileItem::adjustByOutput(const CIInput *input, const COOutput *output)
{
    if (!input || !output)
        return false;
    TzTaskRecords::takeOutputSettings(*output, this);
    // The 3D settings come from the input record, not the output. They are written after the
    // helper has run, so these values stand whatever it stored.
    output3D = input->in3DOutput;
    depth3D = input->in3DDepth;
    switchLR3D = input->in3DSwitchLR != 0;
    return true;
}

bool TzProfileItem::is3DProfile() const
{
    // Bit 0 marks 3D, the same bit TzProfileGroup tests: flags of 5 give true, flags of 4 give
    // false.
    return (getFlags() & 1) != 0;
}

bool TzProfileItem::isCUDASupportVideoCodec(const QString &codecName) const
{
    return isHardwareEncodable(this, codecName);
}

bool TzProfileItem::isATISupportVideoCodec(const QString &codecName) const
{
    // The listed profiles are refused whatever the codec or size; the others follow the same rule
    // as CUDA.
    switch (m_profileID) {
    case 37:
    case 213:
    case 265:
    case 269:
    case 270:
    case 287:
        return false;
    default:
        return isHardwareEncodable(this, codecName);
    }
}

int TzProfileItem::profileID() const
{
    return m_profileID;
}

void TzProfileItem::setProfileID(int id)
{
    // The model finds profiles by this id through lookup tables, so a real change has to be
    // reported. Setting the same id again returns early and leaves those tables valid.
    if (id == m_profileID)
        return;
    m_profileID = id;
    cachedKeyChanged();
}

TzProfileModelItem::ItemType TzProfileItem::itemType() const
{
    return Type_Item;
}

int TzProfileItem::preferredWidth(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return 0;
}

int TzProfileItem::preferredHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    const double zoom = UxResourceMgr::getZoomDPI();
    const QPixmap shown = iconLarge();
    // At a zoom of 1.5 a row without an icon is 60 high, and one with an icon of logical height 48
    // is 12 + 48 = 60. The zoom scales the margin here, not the icon's height.
    if (shown.isNull())
        return int(zoom * 40.0);
    return int(zoom * 8.0) + tzLogicalSize(shown).height();
}

void TzProfileItem::paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    if (!painter)
        return;
    painter->save();

    const TzProfileModel *owner = model();
    const bool cudaWanted = TzProfileBadges::showsCuda(this);
    const bool atiWanted = TzProfileBadges::showsAti(this);
    const QPixmap cuda = owner ? owner->cudaIcon() : QPixmap();
    const QPixmap ati = owner ? owner->atiIcon() : QPixmap();
    const QSize cudaSize = tzLogicalSize(cuda);
    const QSize atiSize = tzLogicalSize(ati);

    QFont font = painter->font();
    font.setWeight(QFont::Bold);
    painter->setFont(font);

    const QRect row = option.rect;
    const int middle = (row.top() + row.bottom()) / 2;
    const int textLeft = tzLogicalSize(iconLarge()).width() + 10;

    int nameRight = row.right();
    // Room is kept for the badges that will be drawn. With a right edge of 299 and two badges 32
    // wide, the name ends at 299 - 32 - 32 - 4 = 231, and the CUDA badge drawn below starts at
    // 233.
    if (cudaWanted && atiWanted)
        nameRight = row.right() - cudaSize.width() - atiSize.width() - 4;
    else if (cudaWanted)
        nameRight = row.right() - cudaSize.width() - 4;
    else if (atiWanted)
        nameRight = row.right() - atiSize.width() - 4;
    const QRect nameRect(QPoint(textLeft, row.top()), QPoint(nameRight, middle));
    const QString elidedName = QFontMetrics(font).elidedText(name(), option.textElideMode, nameRect.width());
    painter->drawText(nameRect, int(option.displayAlignment), elidedName);

    font.setWeight(QFont::Normal);
    painter->setFont(font);
    // The description has the lower half of the row to itself, so it may run the full width under
    // the badges.
    const QRect descriptionRect(QPoint(textLeft, middle), QPoint(row.right(), row.bottom()));
    const QString elidedDescription =
        QFontMetrics(font).elidedText(description(), option.textElideMode, descriptionRect.width());
    painter->drawText(descriptionRect, int(option.displayAlignment), elidedDescription);

    // Centre line of the upper half: for a row from 0 to 59, middle is 29 and this is 14, so a
    // badge 16 high starts at 6.
    const int badgeLine = (row.top() + middle) / 2;
    if (cudaWanted) {
        const int left = row.right() - cudaSize.width() - (atiWanted ? atiSize.width() : 0) - 2;
        painter->drawPixmap(left, badgeLine - cudaSize.height() / 2, cuda);
    }
    if (atiWanted)
        painter->drawPixmap(row.right() - atiSize.width() - 2, badgeLine - atiSize.height() / 2, ati);

    painter->restore();
}

QPixmap TzProfileItem::showIcon() const
{
    return iconLarge();
}
