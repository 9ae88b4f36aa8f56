#pragma once

#include "tzprofilemodel.h"
#include "tztranslationwatch_p.h"

#include <QList>

// Moves whenever a node that a model's cache lists takes another id or native
// name; the lookup tables over the caches rebuild when it moved. Every lookup
// reads it: a variable, not a call.
extern quint64 tzCachedKeyStamp;

// What the loaders, the nodes and the tests reach of a model beyond its
// public interface.
class TzProfileModelInternals
{
public:
    // The loaders attach the top-level groups to it.
    static TzProfileGroup *rootGroup(TzProfileModel *model) { return model->m_rootGroup; }
    static const QList<TzProfileGroup *> &cachedGroups(const TzProfileModel *model) { return model->m_cachedGroups; }
    static const QList<TzProfileItem *> &cachedItems(const TzProfileModel *model) { return model->m_cachedItems; }
    // Takes the profile out of the cache without deleting it.
    static TzProfileItem *takeCachedItem(TzProfileModel *model, TzProfileItem *item)
    {
        return model->takeCachedItem(item);
    }
    // The user file's reader changes the model's structure in one reset.
    static void beginResetModel(TzProfileModel *model) { model->beginResetModel(); }
    static void endResetModel(TzProfileModel *model) { model->endResetModel(); }
    // The epoch of the translations the model's nodes show their texts in.
    static quint64 translationEpoch(const TzProfileModel *model) { return model->m_translationWatch->epoch(); }
};
