/*
 * Walks the demo through a fixed series of states and saves a picture of each. The order matters,
 * as every step builds on the same live window: it is shown first, then converts, then opens its
 * picker, and last lends its current file to the settings dialog. Between steps a short nested
 * event loop lets the widgets catch up. The first failure ends the run and leaves its reason in
 * the error text, while the list of written files keeps what was saved before.
 */
#include "demoscreenshots.h"

#include "democonversion.h"
#include "demowindow.h"

#include <TzConversionQueue>

#include <TzProfileBox>
#include <TzProfileSettingDlg>

#include <QAbstractItemView>
#include <QDir>
#include <QEventLoop>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

namespace {

// Lets the queued work of the widgets (layouts, deferred drawing, the
// picker's single-shot timers) run before a picture is taken.
void settle(int milliseconds = 60)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

DemoScreenshots::DemoScreenshots(DemoWindow *window)
    : m_window(window)
{
}

bool DemoScreenshots::render(const QString &folder)
{
    m_written.clear();
    m_error.clear();
    if (!QDir().mkpath(folder)) {
        m_error = tr("Cannot create the folder %1.").arg(QDir::toNativeSeparators(folder));
        return false;
    }

    m_window->show();
    settle();
    if (!save(m_window->grab(), folder, QStringLiteral("main-window.png")))
        return false;
    if (!renderConversion(folder))
        return false;

    TzProfileBox *box = m_window->profileBox();
    box->showPopup();
    settle();
    QAbstractItemView *picker = box->view();
    // The top-level window is pictured, not the view alone, so that everything around the list is
    // in the picture too.
    QWidget *popup = picker->window();
    if (!save(popup->grab(), folder, QStringLiteral("picker-group.png")))
        return false;

    // A search runs over all profiles once the field has the focus.
    auto *search = picker->findChild<QLineEdit *>(QStringLiteral("editSearch"));
    if (!search) {
        m_error = tr("The picker has no search field.");
        return false;
    }
    search->setFocus(Qt::OtherFocusReason);
    // A window that is not active, as on a platform without a real screen, may not pass on the
    // focus. The event is then sent by hand, so that the picker still reacts as if the field had
    // been entered.
    if (!search->hasFocus()) {
        QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(search, &focusIn);
    }
    search->setText(QStringLiteral("mp4"));
    settle();
    // The result is kept until the popup is closed, so a failed save does not leave it open.
    const bool searched = save(popup->grab(), folder, QStringLiteral("picker-search.png"));
    box->hidePopup();
    settle();
    if (!searched)
        return false;

    // Shown, not run: a modal loop would wait for a user.
    TzProfileSettingDlg dialog(m_window);
    // With no current row, -1 becomes 0 and the first file is used.
    if (!m_window->initSettingsDialog(qMax(m_window->currentRow(), 0), &dialog)) {
        m_error = tr("There is no file to open the settings dialog for.");
        return false;
    }
    dialog.show();
    settle(120);
    const bool shown = save(dialog.grab(), folder, QStringLiteral("settings-dialog.png"));
    dialog.hide();
    return shown;
}

bool DemoScreenshots::renderConversion(const QString &folder)
{
    DemoConversion *conversion = m_window->conversion();
    TzConversionQueue *queue = conversion->queue();
    // Connected before convert() starts, so that no early signal is missed. A quit() sent before
    // the loop runs is lost, which is why exec() is entered only while a conversion is still going
    // on; otherwise it would wait for a signal that has already passed.
    QEventLoop loop;
    const QMetaObject::Connection moved = QObject::connect(queue, &TzConversionQueue::jobProgress, &loop, [&](int, double fraction) {
        // The job number is ignored: the first job to report 0.2 or more ends the wait.
        if (fraction >= 0.2)
            loop.quit();
    });
    QObject::connect(conversion, &DemoConversion::finished, &loop, &QEventLoop::quit);
    if (!m_window->convert()) {
        m_error = tr("The files could not be converted.");
        return false;
    }
    if (conversion->isConverting())
        loop.exec();
    // Further progress must not end the second wait below, which is there for the finished signal
    // after the cancel.
    QObject::disconnect(moved);
    settle();
    const bool saved = save(m_window->grab(), folder, QStringLiteral("conversion.png"));
    conversion->cancel();
    if (conversion->isConverting())
        loop.exec();
    return saved;
}

QStringList DemoScreenshots::writtenFiles() const
{
    return m_written;
}

QString DemoScreenshots::errorString() const
{
    return m_error;
}

bool DemoScreenshots::save(const QPixmap &picture, const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    if (picture.isNull() || !picture.save(path, "PNG")) {
        m_error = tr("Cannot write %1.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    m_written << path;
    return true;
}
