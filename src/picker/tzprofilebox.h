#pragma once

#include "tzprofile_export.h"

#include <QComboBox>
#include <QList>
#include <QMetaObject>
#include <QModelIndex>

class QStyleOptionComboBox;
class TzProfileModel;
class TzProfileView;

// A combo box that pops up the two-pane profile picker and shows the
// current profile when closed.
class TZPROFILE_EXPORT TzProfileBox : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY(TzProfileBox)
    Q_PROPERTY(QModelIndex currentItemIndex READ currentItemIndex WRITE setCurrentItemIndex)
    Q_PROPERTY(SearchMode searchMode READ searchMode WRITE setSearchMode)

public:
    enum ShowMode {
        ShowIconAndName = 1,
        ShowLargeIcon = 2,
    };
    Q_ENUM(ShowMode)

    // How the picker's search field finds profiles. NameSearch matches the
    // typed text as a pattern in the names. WordSearch finds the profiles
    // whose name or description holds every typed word, in any order,
    // ignoring letter case and the punctuation and spacing inside words
    // ("h264" finds "H.264"), the name matches first.
    enum SearchMode {
        NameSearch,
        WordSearch,
    };
    Q_ENUM(SearchMode)

    explicit TzProfileBox(QWidget *parent = nullptr);
    ~TzProfileBox() override;

    bool setProfileModel(TzProfileModel *model, const QModelIndex &index);
    TzProfileModel *profileModel() const;

    void setShowMode(int mode);
    ShowMode showMode() const;

    QModelIndex currentItemIndex() const;
    void setCurrentItemIndex(const QModelIndex &index);

    void setSearchMode(SearchMode mode);
    SearchMode searchMode() const;

    void showPopup() override;

public Q_SLOTS:
    void on_view_currentItemIndexChanged(const QModelIndex &idxItem);

Q_SIGNALS:
    void currentItemIndexChanged(const QModelIndex &idxItem);

protected:
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    void initStyleOption(QStyleOptionComboBox *option) const override;
#else
    // QComboBox does not declare this method virtual in Qt 5, so override would not compile and
    // only calls made through this class reach it.
    void initStyleOption(QStyleOptionComboBox *option) const;
#endif
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshCurrentItemIndex();
    void announceCurrentProfile();

    TzProfileModel *m_profileModel = nullptr; // not owned
    TzProfileView *m_view = nullptr; // owned by the combo box's popup
    QModelIndex m_currentItemIndex;
    int m_showMode = ShowIconAndName;
    SearchMode m_searchMode = NameSearch;
    QList<QMetaObject::Connection> m_modelConnections;
};
