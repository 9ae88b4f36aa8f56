#pragma once

#include "tzprofile_export.h"

#include <QListView>
#include <QTimer>

// A list view of the host's common controls that scrolls smoothly while
// asked to (the picker asks while the pointer rests on a scroll button),
// pages on request and tells whether it can scroll further either way.
//
// Return, Enter and Space on the current row count as a click on that row,
// so that a keyboard user picks rows the way a mouse user does; Left and
// Right are reported instead of moving the cursor. It never scrolls
// sideways.
class TZPROFILE_EXPORT UxAutoScrollListView : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY(UxAutoScrollListView)

public:
    explicit UxAutoScrollListView(QWidget *parent = nullptr);
    ~UxAutoScrollListView() override;

    // Whether the list can scroll further up or down right now; the signals
    // below report every change of these.
    bool canScrollUp() const;
    bool canScrollDown() const;

    // Rows span the visible width: their texts are elided, never scrolled to.
    QRect visualRect(const QModelIndex &index) const override;

public Q_SLOTS:
    void autoScrollUp(bool start);
    void autoScrollDown(bool start);
    void on_btnPageUp_clicked();
    void on_btnPageDown_clicked();

Q_SIGNALS:
    void needAutoScrollUp(bool canScroll);
    void needAutoScrollDown(bool canScroll);
    void enteredSignal(const QModelIndex &index);
    void cursorMoveLeft();
    void cursorMoveRight();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void updateGeometries() override;

private:
    void scrollStep();
    void updateReach();

    QTimer m_scrollTimer;
    int m_scrollDirection = 0; // -1 up, +1 down, 0 still
    // What was last reported through needAutoScrollUp/needAutoScrollDown.
    bool m_reachUp = false;
    bool m_reachDown = false;
};
