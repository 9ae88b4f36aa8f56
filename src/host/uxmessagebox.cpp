/*
 * Funnels three kinds of message box through one function, show(). That function either passes the
 * whole request to the installed handler or builds a QMessageBox, runs it modally and translates
 * the clicked button back. The handler is a single process-wide setting, so it affects every
 * caller.
 */
#include "uxmessagebox.h"

namespace {

// A function-local static, so it exists by the time a setHandler() call from another static
// initializer needs it.
UxMessageBox::Handler &handler()
{
    static UxMessageBox::Handler h;
    return h;
}

QMessageBox::Icon iconFor(UxMessageBox::Kind kind)
{
    switch (kind) {
    case UxMessageBox::Question:
        return QMessageBox::Question;
    case UxMessageBox::Warning:
        return QMessageBox::Warning;
    case UxMessageBox::Information:
        break;
    }
    // Placed after the switch, so a value outside the enumeration gets this icon too.
    return QMessageBox::Information;
}

QMessageBox::StandardButton show(UxMessageBox::Kind kind, QWidget *parent, const QString &title,
                                 const QString &text, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton,
                                 QMessageBox::StandardButton escapeButton)
{
    // The handler's answer is returned as it is, without a check that it is one of the offered
    // buttons.
    if (handler())
        return handler()(kind, parent, title, text, buttons, defaultButton, escapeButton);

    QMessageBox box(iconFor(kind), title, text, buttons, parent);
    // With NoButton the choice of the default button is left to QMessageBox.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // button() gives null for a button that is not in the box, so an escape button the caller did
    // not offer is ignored.
    if (escapeButton != QMessageBox::NoButton && box.button(escapeButton))
        box.setEscapeButton(escapeButton);
    box.exec();
    // Turns the clicked button into its enum value; it gives NoButton when there is no clicked
    // button.
    return box.standardButton(box.clickedButton());
}

} // namespace

// Takes effect from the next box on; an empty handler brings the real window back.
void UxMessageBox::setHandler(Handler h)
{
    handler() = std::move(h);
}

QMessageBox::StandardButton UxMessageBox::question(QWidget *parent, const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton,
                                                   QMessageBox::StandardButton escapeButton)
{
    return show(Question, parent, title, text, buttons, defaultButton, escapeButton);
}

QMessageBox::StandardButton UxMessageBox::warning(QWidget *parent, const QString &title, const QString &text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton,
                                                  QMessageBox::StandardButton escapeButton)
{
    return show(Warning, parent, title, text, buttons, defaultButton, escapeButton);
}

QMessageBox::StandardButton UxMessageBox::information(QWidget *parent, const QString &title, const QString &text,
                                                      QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton,
                                                      QMessageBox::StandardButton escapeButton)
{
    return show(Information, parent, title, text, buttons, defaultButton, escapeButton);
}
