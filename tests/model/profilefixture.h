#pragma once

#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>

#include <QHash>
#include <QImage>
#include <QString>
#include <QTranslator>

// Builds small catalogues through the same calls the loaders make.
namespace ProfileFixture {

// The loaders attach top-level groups to the root group as friends of the
// model; tests reach it the only other way there is.
inline TzProfileGroup *root(TzProfileModel *model)
{
    return const_cast<TzProfileGroup *>(model->rootGroup());
}

template <typename Group = TzProfileGroup>
Group *addGroup(TzProfileModel *model, int id, const QString &name, bool topLevel = true)
{
    auto *group = new Group(id, name, model);
    group->setModel(model);
    model->appendCachedGroup(group);
    if (topLevel)
        root(model)->appendGroup(group, 0);
    return group;
}

inline TzProfileItem *addProfile(TzProfileModel *model, int id, const QString &name,
                                 TzProfileGroup *group = nullptr, int sequence = 0)
{
    auto *profile = new TzProfileItem(model);
    profile->setProfileID(id);
    profile->setModel(model);
    profile->setNativeName(name);
    model->appendCachedItem(profile);
    if (group)
        group->appendItem(profile, sequence);
    return profile;
}

inline void flattenTopLevel(TzProfileModel *model)
{
    for (int i = 0; i < model->rootGroup()->groupCount(); ++i)
        root(model)->groupByIndex(i)->buildDescendantItemList();
}

inline QString writeImage(const QString &path, int width, int height, const QColor &colour = Qt::blue)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path, "PNG");
    return path;
}

// Answers lookups in the catalogue's translation context from a table keyed
// by the source text as the library hands it over (its bytes).
class TableTranslator : public QTranslator
{
public:
    QHash<QByteArray, QString> table;

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "TzProfile_Profile") != 0)
            return {};
        return table.value(QByteArray(sourceText));
    }
    bool isEmpty() const override { return false; }
};

} // namespace ProfileFixture
