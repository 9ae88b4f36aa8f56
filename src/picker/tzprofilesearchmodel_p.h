#pragma once

#include "tzprofile_export.h"

#include <QList>
#include <QMetaObject>
#include <QModelIndex>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QVector>

// The filter between the picker's flat list and its right pane. It matches
// names by a regular expression, or, with words set, finds the rows whose
// name or description holds every word, names first.
//
// Word matching ignores letter case and every character that is neither a
// letter nor a digit, so "h264" finds "H.264". The folded texts of the rows
// are kept until the rows change, and a text that only grew re-tests only the
// rows that matched before.
class TZPROFILE_AUTOTEST_EXPORT TzProfileSearchModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_DISABLE_COPY(TzProfileSearchModel)

public:
    explicit TzProfileSearchModel(QObject *parent = nullptr);
    ~TzProfileSearchModel() override;

    void setSourceModel(QAbstractItemModel *model) override;

    // Filters the names by expression; ".*" keeps every row, which spares
    // matching each name against it whenever the shown group changes.
    void setNameFilter(const QRegularExpression &expression);

    // Filters by the words of text; a text without words ends the word search.
    void setSearchWords(const QString &text);
    bool isWordSearchActive() const;
    // The rows' texts change with the language.
    void forgetFoldedTexts();

    static QString folded(const QString &text);
    static QStringList foldedWords(const QString &text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    enum Rank : qint8 { NoMatch = -1, NameMatch = 0, DescriptionMatch = 1 };

    void foldRows();
    Rank rankOf(int row, const QStringList &words) const;
    void relayout(int sortColumn);

    QList<QMetaObject::Connection> m_sourceConnections;
    bool m_matchesAll = false;
    // Each row's verdict under the expression being set, only while it is set.
    QVector<bool> m_nameVerdicts;
    QStringList m_words;
    QString m_text;
    QVector<QString> m_foldedNames;
    QVector<QString> m_foldedDescriptions;
    bool m_foldedValid = false;
    QVector<Rank> m_ranks;
};
