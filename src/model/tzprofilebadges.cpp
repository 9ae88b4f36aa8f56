/*
 * Decides which badges a row carries and puts them into words. tzBadgeTexts() picks the rules by
 * node type, and tzAccessibleRowText() appends its answer to the node's name. Nothing is cached
 * here, so each call reads the current encoder and model settings.
 */
#include "tzprofilebadges_p.h"

#include "tzprofilegroup.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"

#include <QCoreApplication>

namespace {
constexpr int NewBadgeGroupID = 65;
} // namespace

bool TzProfileBadges::showsNew(const TzProfileGroup *group)
{
    return group && group->groupID() == NewBadgeGroupID;
}

bool TzProfileBadges::showsCuda(const TzProfileItem *profile)
{
    // Without a model there is no cudaShow() to ask, so the answer is false.
    const TzProfileModel *owner = profile ? profile->model() : nullptr;
    return owner && owner->cudaShow() && profile->isCUDASupportVideoCodec(profile->videoCodecName);
}

bool TzProfileBadges::showsAti(const TzProfileItem *profile)
{
    const TzProfileModel *owner = profile ? profile->model() : nullptr;
    return owner && owner->atiShow() && profile->isATISupportVideoCodec(profile->videoCodecName);
}

QStringList tzBadgeTexts(const TzProfileModelItem *node)
{
    QStringList badges;
    if (!node)
        return badges;
    if (node->itemType() == TzProfileModelItem::Type_Group) {
        if (TzProfileBadges::showsNew(static_cast<const TzProfileGroup *>(node)))
            badges << QCoreApplication::translate("TzProfileGroup", "New");
        return badges;
    }
    // Whatever is not a group is cast to a profile; another node type would need its own branch
    // above.
    const auto *profile = static_cast<const TzProfileItem *>(node);
    if (TzProfileBadges::showsCuda(profile))
        badges << QCoreApplication::translate("TzProfileItem", "GPU (CUDA)");
    if (TzProfileBadges::showsAti(profile))
        badges << QCoreApplication::translate("TzProfileItem", "GPU (ATI)");
    return badges;
}

QString tzAccessibleRowText(const TzProfileModelItem *node)
{
    if (!node)
        return {};
    // With the badge "New", a group named "Web" reads "Web, New".
    QStringList parts{node->name()};
    parts << tzBadgeTexts(node);
    return parts.join(QStringLiteral(", "));
}
