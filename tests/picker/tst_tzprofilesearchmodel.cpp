#include "tzprofilesearchmodel_p.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTest>

namespace {
QStringList shownNames(const QAbstractItemModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data().toString();
    return names;
}

// Names whose matches lie scattered, so a new pattern removes and brings
// back many separate runs of rows.
QStringList scatteredNames()
{
    static const char *const kinds[] = {"MP4 Video", "AVI (Xvid)", "iPhone H.264", "Audio MP3", "a.b Clip"};
    QStringList names;
    for (int i = 0; i < 200; ++i)
        names << QStringLiteral("%1 %2").arg(QLatin1String(kinds[i % 5])).arg(i);
    return names;
}
} // namespace

// The name filter decides every row at once; what it shows must be what the
// stock proxy shows for the same expression, before and after the rows change.
class tst_TzProfileSearchModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameFilterShowsWhatTheStockProxyShows_data()
    {
        QTest::addColumn<QStringList>("patterns");
        QTest::newRow("narrowing") << QStringList{QStringLiteral(".*v.*"), QStringLiteral(".*vi.*"),
                                                  QStringLiteral(".*vid.*")};
        QTest::newRow("widening and switching")
            << QStringList{QStringLiteral(".*xvid.*"), QStringLiteral(".*i.*"), QStringLiteral(".*mp.*"),
                           QStringLiteral(".*a.b.*"), QStringLiteral(".*")};
        QTest::newRow("nothing, then everything") << QStringList{QStringLiteral("(?!)"), QStringLiteral(".*")};
    }

    void nameFilterShowsWhatTheStockProxyShows()
    {
        QFETCH(QStringList, patterns);
        QStringListModel names(scatteredNames());
        TzProfileSearchModel search;
        QAbstractItemModelTester tester(&search, QAbstractItemModelTester::FailureReportingMode::QtTest);
        search.setSourceModel(&names);
        QSortFilterProxyModel stock;
        stock.setSourceModel(&names);
        // The picker's list holds a current row across the changes.
        QItemSelectionModel selection(&search);
        selection.setCurrentIndex(search.index(1, 0), QItemSelectionModel::ClearAndSelect);
        const QString current = selection.currentIndex().data().toString();
        bool stillResult = true;

        for (const QString &pattern : qAsConst(patterns)) {
            const QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption);
            search.setNameFilter(expression);
            stock.setFilterRegularExpression(expression);
            QCOMPARE(search.filterRegularExpression(), expression);
            QCOMPARE(shownNames(search), shownNames(stock));
            // It stays current as long as it is a result.
            stillResult = stillResult && shownNames(search).contains(current);
            if (stillResult)
                QCOMPARE(selection.currentIndex().data().toString(), current);
        }

        // Rows changed later are filtered by the expression in force.
        names.setData(names.index(0, 0), QStringLiteral("Vorbis Audio"));
        names.insertRows(1, 2);
        names.setData(names.index(1, 0), QStringLiteral("VP9 WebM"));
        names.setData(names.index(2, 0), QStringLiteral("Opus"));
        names.removeRows(10, 5);
        QCOMPARE(shownNames(search), shownNames(stock));
    }
};

QTEST_GUILESS_MAIN(tst_TzProfileSearchModel)
#include "tst_tzprofilesearchmodel.moc"
