#pragma once

#include "tzprofile_export.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;

// A modal one-line text prompt of the host.
class TZPROFILE_EXPORT UxInputDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(UxInputDialog)

public:
    explicit UxInputDialog(QWidget *parent = nullptr);
    ~UxInputDialog() override;

    void setLabelText(const QString &text);
    QString labelText() const;
    void setTextValue(const QString &text);
    QString textValue() const;
    void setMaxInputLength(int length);
    int maxInputLength() const;

    // When set, exec() hands the prompt to the hook instead of running it
    // modally; the hook may change the text and returns the dialog's result.
    using ExecHook = std::function<int(UxInputDialog *dialog)>;
    static void setExecHook(ExecHook hook);

public Q_SLOTS:
    int exec() override;

private:
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
};
