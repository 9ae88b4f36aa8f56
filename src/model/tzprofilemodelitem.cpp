#include "tzprofilemodelitem.h"

#include "tzdeferredpixmap_p.h"
#include "tzprofilegroup.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"
#include "tzprofilemodel_p.h"
#include "tzprofilepixmap_p.h"
#include "uxresourcemgr.h"

#include <QCoreApplication>

quint64 tzCachedKeyStamp = 0;

namespace {

// The catalogue holds names in any script; the lookup key is their UTF-8 form.
QString translatedText(const QString &text)
{
    if (text.isEmpty())
        return text;
    const QByteArray key = text.toUtf8();
    const QString translation = QCoreApplication::translate("TzProfile_Profile", key.constData());
    // Without a translation the key comes back decoded; hand out the stored
    // text itself, which the decoding need not reproduce exactly.
    if (translation == text || translation == QString::fromUtf8(key))
        return text;
    return translation;
}

// Out of line: the texts are looked up once per node and epoch, and read on
// every row a view shows.
Q_NEVER_INLINE void lookUpShownText(const QString &text, QString &shown, quint64 &shownEpoch, quint64 epoch)
{
    shown = translatedText(text);
    shownEpoch = epoch;
}

// A node outside a model looks its texts up every time.
QString shownText(const TzProfileModel *model, const QString &text, QString &shown, quint64 &shownEpoch)
{
    const quint64 epoch = model ? TzProfileModelInternals::translationEpoch(model) : 0;
    if (epoch == 0 || epoch != shownEpoch)
        lookUpShownText(text, shown, shownEpoch, epoch);
    return shown;
}

} // namespace

TzProfileModelItem::TzProfileModelItem(QObject *parent)
    : QObject(parent)
{
}

TzProfileModelItem::~TzProfileModelItem() = default;

QString TzProfileModelItem::name() const
{
    if (m_userGroupCount > 0 && m_model) {
        // Users name their own profiles; those names are never translated.
        const TzProfileUserGroup *userGroup = m_model->groupUserDefined();
        if (userGroup && itemType() == Type_Item
            && userGroup->itemIndex(static_cast<TzProfileItem *>(const_cast<TzProfileModelItem *>(this))) != -1)
            return m_nativeName;
    }
    return shownText(m_model, m_nativeName, m_shownName, m_shownNameEpoch);
}

QString TzProfileModelItem::nativeName() const
{
    return m_nativeName;
}

void TzProfileModelItem::setNativeName(const QString &name)
{
    if (name == m_nativeName)
        return;
    m_nativeName = name;
    m_shownNameEpoch = 0;
    cachedKeyChanged();
}

QString TzProfileModelItem::description() const
{
    return shownText(m_model, m_nativeDescription, m_shownDescription, m_shownDescriptionEpoch);
}

QString TzProfileModelItem::nativeDescription() const
{
    return m_nativeDescription;
}

void TzProfileModelItem::setNativeDescription(const QString &description)
{
    m_nativeDescription = description;
    m_shownDescriptionEpoch = 0;
}

QPixmap TzProfileModelItem::icon() const
{
    return m_icon ? m_icon->pixmap() : QPixmap();
}

QPixmap TzProfileModelItem::iconLarge() const
{
    return m_iconLarge ? m_iconLarge->pixmap() : QPixmap();
}

void TzProfileModelItem::setIcon(const QString &filePath)
{
    m_icon = TzDeferredPixmap::create(filePath, UxResourceMgr::getZoomDPI());
}

void TzProfileModelItem::setIconLarge(const QString &filePath)
{
    m_iconLarge = TzDeferredPixmap::create(filePath, UxResourceMgr::getZoomDPI());
}

int TzProfileModelItem::getFlags() const
{
    return m_flags;
}

void TzProfileModelItem::setFlags(int flags)
{
    m_flags = flags;
}

int TzProfileModelItem::getSequence() const
{
    return m_sequence;
}

void TzProfileModelItem::setSequence(int sequence)
{
    m_sequence = sequence;
}

TzProfileModel *TzProfileModelItem::model() const
{
    return m_model;
}

void TzProfileModelItem::setModel(TzProfileModel *model)
{
    m_model = model;
}

void TzProfileModelItem::cachedKeyChanged()
{
    if (m_cacheCount > 0)
        ++tzCachedKeyStamp;
}
