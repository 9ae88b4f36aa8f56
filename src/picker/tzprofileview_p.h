#pragma once

#include "tzprofile_export.h"
#include "tzprofilebox.h"

#include <QAbstractItemView>
#include <QHash>
#include <QMetaObject>
#include <QModelIndex>
#include <QString>

#include <memory>

class QLabel;
class QTimer;
class TzProfileGroup;
class TzProfileItemDelegate;
class TzProfileItemModel;
class TzProfileSearchModel;
class TzProfileModel;

namespace Ui {
class TzProfileView;
}

// The two-pane profile picker that TzProfileBox pops up: the top-level
// groups on the left, the profiles of the shown group on the right, and a
// search field over all profiles under the groups.
//
// It derives from QAbstractItemView so that a QComboBox accepts it as its
// popup view; it answers the few view operations the combo box asks of it,
// while the two child lists do the real display.
class TZPROFILE_AUTOTEST_EXPORT TzProfileView : public QAbstractItemView
{
    Q_OBJECT
    Q_DISABLE_COPY(TzProfileView)
    Q_PROPERTY(QModelIndex currentItemIndex READ currentItemIndex WRITE setCurrentItemIndex)
    Q_PROPERTY(QString clrSerchDefault READ clrSerchDefault WRITE setClrSerchDefault)

public:
    explicit TzProfileView(QWidget *parent = nullptr);
    ~TzProfileView() override;

    void setModel(QAbstractItemModel *model) override;

    QModelIndex currentItemIndex() const;
    void setCurrentItemIndex(const QModelIndex &index);

    QString clrSerchDefault() const;
    void setClrSerchDefault(const QString &color);

    // How typed text finds profiles: by the name pattern (the default) or
    // by words in the names and descriptions.
    void setSearchMode(TzProfileBox::SearchMode mode);
    TzProfileBox::SearchMode searchMode() const;

    // Prepares the picker each time the combo box is about to show it.
    void resetForPopup(const QModelIndex &index);

    // The width at which both panes show their names uncut (at least the
    // minimum width); fitPopupToContents widens the popup around the view
    // towards it, within the screen.
    int preferredWidth() const;
    void fitPopupToContents();

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

Q_SIGNALS:
    void currentItemIndexChanged(const QModelIndex &idxItem);

public Q_SLOTS:
    void on_profileGroup_clicked(const QModelIndex &idxGroup);
    void on_profileGroup_entered(const QModelIndex &idxGroup);
    void on_profileGroup_more();
    void on_profileGroup_currentChanged(const QModelIndex &current, const QModelIndex &previous);
    void on_profileItem_clicked(const QModelIndex &idxFilter);
    void on_profileItem_entered(const QModelIndex &idxFilter);
    void on_profileItem_parent();
    void on_editSearch_textChanged(const QString &strSearchText);
    void on_btnCleanSearch_clicked();
    void on_btnGroupPageDown();
    void on_btnGroupPageUp();
    void on_btnItemPageDown();
    void on_btnItemPageUp();
    void onlblsearchpClicked();

private Q_SLOTS:
    void showGroup();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;

private:
    bool showGroupItems(const QModelIndex &idxGroup, bool search, const QString &text);
    void updateTexts();
    void applyFilter(const QString &pattern);
    void applySearch(const QString &text);
    void updateNoMatchNotice();
    void focusProfileList(bool fromStart);
    void setSearchHintWanted(bool wanted);
    void updateSearchHintVisibility();
    void setHoveredGroupCurrent(const QModelIndex &group);
    void updateSearchHintGeometry();
    QString searchHint() const;
    QModelIndex proxyIndexOf(const QModelIndex &index) const;
    void refreshCurrentItemIndex();
    void forgetContentSizes() const;
    void forgetContentSizesOnZoom() const;
    int groupPaneWidth() const;
    int itemPaneWidth() const;
    int paneWidth(const QWidget *pane, const QWidget *list, int namesWidth) const;
    bool hasUniformRows(const TzProfileGroup *group) const;

    const std::unique_ptr<Ui::TzProfileView> ui;
    TzProfileModel *m_profileModel = nullptr; // not owned
    QModelIndex m_currentItemIndex;
    TzProfileItemModel *m_itemModel = nullptr;
    TzProfileSearchModel *m_filterModel = nullptr;
    bool m_searchIdle = true;
    bool m_placeholderShown = true;
    QLabel *m_placeholderLabel = nullptr;
    QString m_clrSerchDefault = QStringLiteral("#818181");
    TzProfileItemDelegate *m_delegate = nullptr;
    TzProfileBox::SearchMode m_searchMode = TzProfileBox::NameSearch;
    QLabel *m_noMatchLabel = nullptr;
    // Until a group of the current model is shown the right list stays empty.
    bool m_groupShown = false;
    // The right list shows search results (the search field put them there).
    bool m_searchShown = false;
    // Where the hint should be by the search states; it hides while the
    // field holds text.
    bool m_searchHintWanted = true;
    // A hover makes its group current without showing it before the delay.
    bool m_hoverMovesCurrent = false;
    QTimer *m_hoverTimer = nullptr;
    // What the panes' contents need, per shown group; measured once while
    // the catalogue, font, style, language and zoom stay the same.
    mutable double m_contentZoom = 0.0;
    mutable int m_groupNamesWidth = -1;
    mutable QHash<const TzProfileGroup *, int> m_itemNamesWidths;
    mutable QHash<const TzProfileGroup *, bool> m_uniformGroups;
    QMetaObject::Connection m_groupCurrentConnection;
    QList<QMetaObject::Connection> m_modelConnections;
};
