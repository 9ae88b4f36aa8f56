#pragma once

#include "tzprofile_export.h"

#include <QMessageBox>

#include <functional>

// Modal message boxes of the host. Each call shows a QMessageBox and returns
// the button the user pressed.
class TZPROFILE_EXPORT UxMessageBox
{
public:
    enum Kind { Question, Warning, Information };

    // Replaces the modal box: when set, every call is answered by the handler
    // instead of showing a window (hosts use it for scripted runs, tests to
    // answer the box without a user).
    using Handler = std::function<QMessageBox::StandardButton(
        Kind kind, QWidget *parent, const QString &title, const QString &text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
        QMessageBox::StandardButton escapeButton)>;
    static void setHandler(Handler handler);

    static QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                                QMessageBox::StandardButton escapeButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                               QMessageBox::StandardButton escapeButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                                   QMessageBox::StandardButton escapeButton = QMessageBox::NoButton);

private:
    UxMessageBox() = delete;
};
