/*
 * Builds a label, a line edit and OK and Cancel buttons into a dialog whose exec() can be answered
 * by a hook. The text is read back through textValue() once exec() has returned.
 */
#include "uxinputdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// One hook shared by all prompts, created on first use.
UxInputDialog::ExecHook &execHook()
{
    static UxInputDialog::ExecHook hook;
    return hook;
}
} // namespace

UxInputDialog::UxInputDialog(QWidget *parent)
    : QDialog(parent)
    , m_label(new QLabel(this))
    , m_edit(new QLineEdit(this))
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
    m_label->setBuddy(m_edit);
}

UxInputDialog::~UxInputDialog() = default;

void UxInputDialog::setLabelText(const QString &text)
{
    m_label->setText(text);
}

QString UxInputDialog::labelText() const
{
    return m_label->text();
}

void UxInputDialog::setTextValue(const QString &text)
{
    m_edit->setText(text);
    // Selected so that typing replaces the suggested text.
    m_edit->selectAll();
}

QString UxInputDialog::textValue() const
{
    return m_edit->text();
}

void UxInputDialog::setMaxInputLength(int length)
{
    // QLineEdit cuts a text that is already longer than the new limit.
    m_edit->setMaxLength(length);
}

int UxInputDialog::maxInputLength() const
{
    return m_edit->maxLength();
}

void UxInputDialog::setExecHook(ExecHook hook)
{
    execHook() = std::move(hook);
}

int UxInputDialog::exec()
{
    if (execHook()) {
        const int result = execHook()(this);
        // Makes result() agree with the returned value, as after a modal run. setResult() by
        // itself closes nothing and emits no finished signal.
        setResult(result);
        return result;
    }
    return QDialog::exec();
}
