/*
 * Derives a row's badge words from its type, its ids and the switches of its model, then joins
 * them to the name for the spoken text.
 */
#include "tzprofilebadges_p.h"

#include "tzprofilegroup.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"

#include <QCoreApplication>

namespace {
constexpr int NewBadgeGroupID = 65;
} // namespace

QStringList tzBadgeTexts(const TzProfileModelItem *node)
{
    QStringList badges;
    if (!node)
        return badges;
    if (node->itemType() == TzProfileModelItem::Type_Group) {
        if (static_cast<const TzProfileGroup *>(node)->groupID() == NewBadgeGroupID)
            badges << QCoreApplication::translate("TzProfileGroup", "New");
        return badges;
    }
    // The cast relies on every node that is not a group being a TzProfileItem.
    const auto *profile = static_cast<const TzProfileItem *>(node);
    const TzProfileModel *owner = profile->model();
    if (!owner)
        return badges;
    // The two badges are independent, so a profile can carry both, CUDA first.
    if (owner->cudaShow() && profile->isCUDASupportVideoCodec(profile->videoCodecName))
        badges << QCoreApplication::translate("TzProfileItem", "GPU (CUDA)");
    if (owner->atiShow() && profile->isATISupportVideoCodec(profile->videoCodecName))
        badges << QCoreApplication::translate("TzProfileItem", "GPU (ATI)");
    return badges;
}

QString tzAccessibleRowText(const TzProfileModelItem *node)
{
    if (!node)
        return {};
    // A profile "HD" with both badges reads "HD, GPU (CUDA), GPU (ATI)".
    QStringList parts{node->name()};
    parts << tzBadgeTexts(node);
    return parts.join(QStringLiteral(", "));
}
