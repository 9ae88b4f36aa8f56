#include "tzprofilegroup.h"

#include "tzpositionindex_p.h"
#include "tzprofilebadges_p.h"
#include "tzprofileitem.h"
#include "tzprofilemodel.h"
#include "tzprofilepixmap_p.h"
#include "uxresourcemgr.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSet>
#include <QStyleOptionViewItem>
#include <QVector>

#include <algorithm>

struct TzProfileGroup::Positions
{
    TzPositionIndex<const TzProfileGroup *> childGroups;
    TzPositionIndex<const TzProfileItem *> directItems;
    TzPositionIndex<const TzProfileItem *> descendantItems;
};

namespace {

const auto pairNode = [](const auto &pair) { return pair.first; };
const auto itemNode = [](const TzProfileItem *item) { return item; };

// Catalogues nest their groups three or four levels deep. Below this depth
// the flattening lists nothing more, which keeps the lists of a pathological
// catalogue (thousands of groups each nested in the previous one) linear in
// its size instead of quadratic.
constexpr int MaxNestingDepth = 32;

// One step of the flattening: either a child group to expand or a profile.
struct FlatStep
{
    TzProfileGroup *group = nullptr;
    TzProfileItem *item = nullptr;
};

// The order in which a group's children are flattened. Slot s = 0, 1, 2, ...
// takes the next child group if its sequence number is s, else the next
// profile if its number is s. Numbers that repeat, are negative or come out
// of order stop that walk; what is left is then taken in ascending sequence
// order, a group before a profile on equal numbers.
QVector<FlatStep> flatteningOrder(const QList<QPair<TzProfileGroup *, int>> &groups,
                                  const QList<QPair<TzProfileItem *, int>> &items)
{
    QVector<FlatStep> steps;
    steps.reserve(int(groups.size() + items.size()));
    qsizetype g = 0;
    qsizetype i = 0;
    qint64 slot = 0;
    while (g < groups.size() || i < items.size()) {
        const bool groupReachable = g < groups.size() && groups.at(g).second >= slot;
        const bool itemReachable = i < items.size() && items.at(i).second >= slot;
        if (!groupReachable && !itemReachable)
            break;
        // Slots that match nothing are skipped in one go.
        slot = groupReachable ? groups.at(g).second : items.at(i).second;
        if (itemReachable)
            slot = std::min<qint64>(slot, items.at(i).second);
        if (groupReachable && groups.at(g).second == slot) {
            steps.append({groups.at(g).first, nullptr});
            ++g;
        } else {
            steps.append({nullptr, items.at(i).first});
            ++i;
        }
        ++slot;
    }

    struct Rest
    {
        int sequence;
        FlatStep step;
    };
    QVector<Rest> rest;
    for (; g < groups.size(); ++g)
        rest.append({groups.at(g).second, {groups.at(g).first, nullptr}});
    for (; i < items.size(); ++i)
        rest.append({items.at(i).second, {nullptr, items.at(i).first}});
    std::stable_sort(rest.begin(), rest.end(), [](const Rest &a, const Rest &b) {
        return a.sequence < b.sequence || (a.sequence == b.sequence && a.step.group && !b.step.group);
    });
    for (const Rest &r : qAsConst(rest))
        steps.append(r.step);
    return steps;
}

} // namespace

TzProfileGroup::TzProfileGroup(QObject *parent)
    : TzProfileModelItem(parent)
    , m_positions(new Positions)
{
}

TzProfileGroup::TzProfileGroup(int groupID, const QString &nativeName, QObject *parent)
    : TzProfileModelItem(parent)
    , m_groupID(groupID)
    , m_positions(new Positions)
{
    setNativeName(nativeName);
}

TzProfileGroup::~TzProfileGroup() = default;

int TzProfileGroup::groupID() const
{
    return m_groupID;
}

void TzProfileGroup::setGroupID(int id)
{
    if (id == m_groupID)
        return;
    m_groupID = id;
    cachedKeyChanged();
}

bool TzProfileGroup::is3DGroup() const
{
    return (getFlags() & 1) != 0;
}

bool TzProfileGroup::buildDescendantItemList()
{
    return appendDescendantGroup(this);
}

void TzProfileGroup::removeDescendantItems(const QSet<int> &profileIDs)
{
    if (profileIDs.isEmpty())
        return;
    QList<TzProfileItem *> kept;
    kept.reserve(descendantItems.size());
    for (TzProfileItem *item : qAsConst(descendantItems)) {
        if (!profileIDs.contains(item->profileID()))
            kept.append(item);
    }
    descendantItems = kept;
}

int TzProfileGroup::itemCount() const
{
    return int(descendantItems.size());
}

int TzProfileGroup::itemIndex(TzProfileItem *item) const
{
    return m_positions->descendantItems.position(descendantItems, item, itemNode);
}

TzProfileItem *TzProfileGroup::item(int index) const
{
    if (index < 0 || index >= descendantItems.size())
        return nullptr;
    return descendantItems.at(index);
}

int TzProfileGroup::groupIndex(const TzProfileGroup *group) const
{
    return m_positions->childGroups.position(childGroups, group, pairNode);
}

TzProfileGroup *TzProfileGroup::groupByIndex(int index) const
{
    if (index < 0 || index >= childGroups.size())
        return nullptr;
    return childGroups.at(index).first;
}

int TzProfileGroup::groupCount() const
{
    return int(childGroups.size());
}

bool TzProfileGroup::appendGroup(TzProfileGroup *group, int sequence)
{
    if (!group)
        return false;
    childGroups.append(qMakePair(group, sequence));
    m_positions->childGroups.appended(childGroups, pairNode);
    return true;
}

int TzProfileGroup::directItemCount() const
{
    return int(directItems.size());
}

bool TzProfileGroup::appendItem(TzProfileItem *item, int sequence)
{
    if (!item)
        return false;
    directItems.append(qMakePair(item, sequence));
    m_positions->directItems.appended(directItems, pairNode);
    if (qobject_cast<TzProfileUserGroup *>(this))
        ++static_cast<TzProfileModelItem *>(item)->m_userGroupCount;
    return true;
}

bool TzProfileGroup::removeItem(TzProfileItem *item)
{
    if (!item)
        return false;
    const int position = directItemPosition(item);
    if (position < 0)
        return false;
    directItems.removeAt(position);
    if (qobject_cast<TzProfileUserGroup *>(this))
        --static_cast<TzProfileModelItem *>(item)->m_userGroupCount;
    return true;
}

TzProfileItem *TzProfileGroup::findProfileByName(const QString &name)
{
    const int count = itemCount();
    for (int i = 0; i < count; ++i) {
        TzProfileItem *profile = item(i);
        if (profile && profile->name() == name)
            return profile;
    }
    return nullptr;
}

bool TzProfileGroup::appendDescendantGroup(TzProfileGroup *group)
{
    if (!group)
        return true;

    // Depth-first over an explicit stack, so that deep hierarchies cannot
    // exhaust the call stack. A group that is being expanded is not entered
    // again (a cycle of links), and neither is one expanded before in this
    // pass: everything it lists is already in place. The stack holds the
    // group itself and at most MaxNestingDepth levels below it.
    struct Frame
    {
        QVector<FlatStep> steps;
        int next = 0;
        TzProfileGroup *group = nullptr;
    };
    QSet<const TzProfileGroup *> entered;
    QVector<Frame> stack;
    entered.insert(group);
    stack.append({flatteningOrder(group->childGroups, group->directItems), 0, group});
    while (!stack.isEmpty()) {
        Frame &frame = stack.last();
        if (frame.next >= frame.steps.size()) {
            stack.removeLast();
            continue;
        }
        const FlatStep step = frame.steps.at(frame.next++);
        if (step.item) {
            appendDescendantItem(step.item);
        } else if (step.group && stack.size() <= MaxNestingDepth && !entered.contains(step.group)) {
            entered.insert(step.group);
            stack.append({flatteningOrder(step.group->childGroups, step.group->directItems), 0, step.group});
        }
    }
    return true;
}

bool TzProfileGroup::appendDescendantItem(TzProfileItem *item)
{
    if (m_positions->descendantItems.contains(descendantItems, item, itemNode))
        return true;
    descendantItems.append(item);
    m_positions->descendantItems.appended(descendantItems, itemNode);
    return true;
}

int TzProfileGroup::directItemPosition(const TzProfileItem *item) const
{
    return m_positions->directItems.position(directItems, item, pairNode);
}

TzProfileModelItem::ItemType TzProfileGroup::itemType() const
{
    return Type_Group;
}

int TzProfileGroup::preferredWidth(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return 0;
}

int TzProfileGroup::preferredHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    const double zoom = UxResourceMgr::getZoomDPI();
    const QPixmap shown = icon();
    if (shown.isNull())
        return int(zoom * 20.0);
    return int(zoom * 4.0) + tzLogicalSize(shown).height();
}

void TzProfileGroup::paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    if (!painter)
        return;
    // One badge for the whole process, loaded when first needed.
    static QPixmap newBadge;

    painter->save();

    const TzProfileModel *owner = model();
    const QPixmap more = owner ? owner->moreIcon() : QPixmap();
    const QSize moreSize = tzLogicalSize(more);

    QFont bold = painter->font();
    bold.setWeight(QFont::Bold);
    QFont small = bold;
    if (small.pointSize() > 2)
        small.setPointSize(small.pointSize() - 2);
    else if (small.pixelSize() > 2)
        small.setPixelSize(small.pixelSize() - 2);
    const QString newText = QLatin1Char(' ') + tr("New");

    const QRect row = option.rect;
    QRect nameRect(QPoint(tzLogicalSize(icon()).width() + 10, row.top()), QPoint(row.right() - moreSize.width(), row.bottom()));
    const QRect anchor = nameRect;
    // 3D groups keep room for the new text after their name.
    if (is3DGroup())
        nameRect.setRight(nameRect.right() - QFontMetrics(small).horizontalAdvance(newText));

    const QFontMetrics boldMetrics(bold);
    const QString elided = boldMetrics.elidedText(name(), option.textElideMode, nameRect.width());
    const int textWidth = boldMetrics.horizontalAdvance(elided);

    painter->setFont(bold);
    painter->drawText(nameRect, int(option.displayAlignment), elided);

    if (TzProfileBadges::showsNew(this)) {
        if (newBadge.isNull())
            newBadge = tzLoadZoomedPixmap(UxResourceMgr::instance()->profileIconsPath() + QStringLiteral("/4knew.png"), 1.0);
        painter->drawPixmap(anchor.left() + textWidth + 2, row.top(), newBadge);
    }

    painter->drawPixmap(row.right() - moreSize.width(), (row.top() + row.bottom()) / 2 - moreSize.height() / 2, more);

    painter->restore();
}

QPixmap TzProfileGroup::showIcon() const
{
    return icon();
}
