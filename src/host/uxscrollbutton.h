#pragma once

#include "tzprofile_export.h"

#include <QToolButton>

// A flat tool button of the host's common controls that paints an up or
// down arrow; the picker puts one above and one below each of its lists.
class TZPROFILE_EXPORT UxScrollButton : public QToolButton
{
    Q_OBJECT
    Q_DISABLE_COPY(UxScrollButton)
    Q_PROPERTY(ArrowDirection arrowDirection READ arrowDirection WRITE setArrowDirection)

public:
    enum ArrowDirection {
        ArrowUp,
        ArrowDown,
    };
    Q_ENUM(ArrowDirection)

    explicit UxScrollButton(QWidget *parent = nullptr);
    ~UxScrollButton() override;

    ArrowDirection arrowDirection() const;
    void setArrowDirection(ArrowDirection direction);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ArrowDirection m_arrowDirection = ArrowUp;
};
