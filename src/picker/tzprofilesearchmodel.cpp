#include "tzprofilesearchmodel_p.h"

TzProfileSearchModel::TzProfileSearchModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

TzProfileSearchModel::~TzProfileSearchModel() = default;

void TzProfileSearchModel::setSourceModel(QAbstractItemModel *model)
{
    if (model == sourceModel())
        return;
    QSortFilterProxyModel::setSourceModel(model);
    for (const QMetaObject::Connection &connection : qAsConst(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    forgetFoldedTexts();
    if (!model)
        return;
    // New rows make the folded texts stale; a running search is matched again.
    const auto forget = [this] { forgetFoldedTexts(); };
    m_sourceConnections << connect(model, &QAbstractItemModel::modelReset, this, forget)
                        << connect(model, &QAbstractItemModel::layoutChanged, this, forget)
                        << connect(model, &QAbstractItemModel::rowsInserted, this, forget)
                        << connect(model, &QAbstractItemModel::rowsRemoved, this, forget)
                        << connect(model, &QAbstractItemModel::dataChanged, this, forget);
}

void TzProfileSearchModel::setNameFilter(const QRegularExpression &expression)
{
    // The base class applies a new expression one run of rows at a time, and
    // each run moves every row after it: a pass over thousands of scattered
    // matches costs their square. Decide every row once instead, lay the
    // list out anew, and only then hand the base class the expression, which
    // then finds nothing left to change.
    m_matchesAll = expression.pattern() == QLatin1String(".*");
    QAbstractItemModel *source = sourceModel();
    const int rows = source ? source->rowCount() : 0;
    m_nameVerdicts.resize(m_matchesAll ? 0 : rows);
    for (int row = 0; row < m_nameVerdicts.size(); ++row) {
        const QModelIndex key = source->index(row, filterKeyColumn());
        m_nameVerdicts[row] = source->data(key, filterRole()).toString().contains(expression);
    }
    relayout(sortColumn());
    setFilterRegularExpression(expression);
    m_nameVerdicts.clear();
}

void TzProfileSearchModel::setSearchWords(const QString &text)
{
    const QStringList words = foldedWords(text);
    if (words.isEmpty()) {
        m_text.clear();
        if (m_words.isEmpty())
            return;
        m_words.clear();
        relayout(-1);
        return;
    }
    if (words == m_words && m_foldedValid)
        return;

    // Every row that holds the longer text's words held the shorter one's.
    const bool narrowing = m_foldedValid && !m_words.isEmpty() && text.startsWith(m_text);
    foldRows();
    const int rows = m_foldedNames.size();
    if (!narrowing)
        m_ranks.fill(NameMatch, rows);
    bool byName = false;
    bool byDescription = false;
    for (int row = 0; row < rows; ++row) {
        if (m_ranks.at(row) == NoMatch)
            continue;
        const Rank rank = rankOf(row, words);
        m_ranks[row] = rank;
        byName = byName || rank == NameMatch;
        byDescription = byDescription || rank == DescriptionMatch;
    }
    m_words = words;
    m_text = text;
    // Sorting is needed only when both kinds of match are there; the rows
    // keep their order within each kind.
    relayout(byName && byDescription ? 0 : -1);
}

bool TzProfileSearchModel::isWordSearchActive() const
{
    return !m_words.isEmpty();
}

void TzProfileSearchModel::forgetFoldedTexts()
{
    m_foldedValid = false;
    m_foldedNames.clear();
    m_foldedDescriptions.clear();
    if (m_words.isEmpty())
        return;
    // The rows changed under a running search: match them all again.
    const QString text = m_text;
    m_words.clear();
    m_text.clear();
    setSearchWords(text);
}

QString TzProfileSearchModel::folded(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            result += c.toCaseFolded();
    }
    return result;
}

QStringList TzProfileSearchModel::foldedWords(const QString &text)
{
    QStringList words;
    const QStringList parts = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString foldedPart = folded(part);
        if (!foldedPart.isEmpty())
            words << foldedPart;
    }
    return words;
}

bool TzProfileSearchModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_words.isEmpty())
        return sourceRow < m_ranks.size() && m_ranks.at(sourceRow) != NoMatch;
    if (!sourceParent.isValid() && sourceRow < m_nameVerdicts.size())
        return m_nameVerdicts.at(sourceRow);
    return m_matchesAll || QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool TzProfileSearchModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const Rank leftRank = m_ranks.value(left.row(), NoMatch);
    const Rank rightRank = m_ranks.value(right.row(), NoMatch);
    if (leftRank != rightRank)
        return leftRank < rightRank;
    return left.row() < right.row();
}

// Rows that left or joined the filter are laid out again as a whole rather
// than removed and inserted run by run (see setNameFilter).
void TzProfileSearchModel::relayout(int column)
{
    if (sortColumn() != column)
        sort(column);
    invalidate();
}

void TzProfileSearchModel::foldRows()
{
    if (m_foldedValid)
        return;
    QAbstractItemModel *source = sourceModel();
    const int rows = source ? source->rowCount() : 0;
    m_foldedNames.resize(rows);
    m_foldedDescriptions.resize(rows);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = source->index(row, 0);
        m_foldedNames[row] = folded(source->data(index, Qt::DisplayRole).toString());
        m_foldedDescriptions[row] = folded(source->data(index, Qt::ToolTipRole).toString());
    }
    m_foldedValid = true;
}

TzProfileSearchModel::Rank TzProfileSearchModel::rankOf(int row, const QStringList &words) const
{
    const QString &name = m_foldedNames.at(row);
    const QString &description = m_foldedDescriptions.at(row);
    Rank rank = NameMatch;
    for (const QString &word : words) {
        if (name.contains(word))
            continue;
        if (!description.contains(word))
            return NoMatch;
        rank = DescriptionMatch;
    }
    return rank;
}
