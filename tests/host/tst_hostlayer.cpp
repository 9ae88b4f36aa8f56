/*
 * Tests the zoom factor, product parameters, message boxes and input dialogs. A handler or hook
 * lets a test answer a dialog from code so that nothing blocks, while one test clicks a button of
 * a real box. Zoom, handler and hook are static state shared by all tests, so cleanup() puts them
 * back.
 */
#include <UxInputDialog>
#include <UxMessageBox>
#include <UxProductInfo>
#include <UxResourceMgr>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class tst_HostLayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function, even a failed one. A handler left behind would
    // answer in place of the real window that messageBoxReturnsPressedButton() needs.
    void cleanup()
    {
        UxMessageBox::setHandler({});
        UxInputDialog::setExecHook({});
        UxResourceMgr::setZoomDPI(1.0);
    }

    void zoomRejectsNonPositiveFactors()
    {
        QCOMPARE(UxResourceMgr::getZoomDPI(), 1.0);
        UxResourceMgr::setZoomDPI(1.5);
        QCOMPARE(UxResourceMgr::getZoomDPI(), 1.5);
        // Zero is ignored, not stored, so the 1.5 set before stays.
        UxResourceMgr::setZoomDPI(0.0);
        QCOMPARE(UxResourceMgr::getZoomDPI(), 1.5);
    }

    void productParameterFallsBackToDefault()
    {
        UxProductInfo *info = UxProductInfo::instance();
        QCOMPARE(info->extendParam(QStringLiteral("no-such-key"), QStringLiteral("fallback")),
                 QStringLiteral("fallback"));
        info->setExtendParam(QStringLiteral("about3DUrl"), QStringLiteral("https://example.org/3d"));
        // The empty default shows that the stored value is returned, not the fallback.
        QCOMPARE(info->extendParam(QStringLiteral("about3DUrl"), QString()), QStringLiteral("https://example.org/3d"));
    }

    void messageBoxHandlerAnswersInsteadOfWindow()
    {
        UxMessageBox::Kind seenKind = UxMessageBox::Information;
        QString seenText;
        UxMessageBox::setHandler([&](UxMessageBox::Kind kind, QWidget *, const QString &, const QString &text,
                                     QMessageBox::StandardButtons, QMessageBox::StandardButton,
                                     QMessageBox::StandardButton) {
            seenKind = kind;
            seenText = text;
            return QMessageBox::No;
        });
        QCOMPARE(UxMessageBox::question(nullptr, QStringLiteral("t"), QStringLiteral("Save?"),
                                        QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::No);
        QCOMPARE(seenKind, UxMessageBox::Question);
        QCOMPARE(seenText, QStringLiteral("Save?"));
    }

    void messageBoxReturnsPressedButton()
    {
        // Queued before warning() blocks: the timer fires inside the box's own event loop, when
        // the box is the active modal widget. Queued after the call, it would come too late to
        // close the box.
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            box->button(QMessageBox::Cancel)->click();
        });
        QCOMPARE(UxMessageBox::warning(nullptr, QStringLiteral("t"), QStringLiteral("text"),
                                       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok),
                 QMessageBox::Cancel);
    }

    void inputDialogLimitsLength()
    {
        UxInputDialog dialog;
        dialog.setMaxInputLength(5);
        // Text set from code is cut too: of eight letters the first five stay.
        dialog.setTextValue(QStringLiteral("abcdefgh"));
        QCOMPARE(dialog.textValue(), QStringLiteral("abcde"));
    }

    void inputDialogHookRunsInsteadOfModalLoop()
    {
        // The hook's return value becomes the result of exec(), and the text it sets stays in the
        // dialog.
        UxInputDialog::setExecHook([](UxInputDialog *dialog) {
            dialog->setTextValue(QStringLiteral("typed"));
            return int(QDialog::Accepted);
        });
        UxInputDialog dialog;
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.textValue(), QStringLiteral("typed"));
    }
};

QTEST_MAIN(tst_HostLayer)
#include "tst_hostlayer.moc"
