/*
 * Shows AlertPresenter as a window sheet and as an application-modal alert, and checks which
 * response comes back through the handler or from runModal(). Buttons answer 1000, 1001, 1002 in
 * the order they were added, and the tests click them through buttonForResponse() once the alert
 * is open. A click is answered before click() returns, so the checks can follow directly without
 * running the event loop. Other tests cover the suppression box, Escape, aborting, teardown, and a
 * presenter that outlives its window.
 */
#include "support/TestSupport.h"

#include "platform/widgets/AlertPresenter.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QTimer>

class TestAlertPresenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buttonsAnswerInOrder_data();
    void buttonsAnswerInOrder();
    void suppressionStateIsReported();
    void escapeNeedsCancelButton();
    void applicationModalRun();
    void abortAndTeardown();
    void outlivesItsWindow();
    void screenshot();
};

void TestAlertPresenter::buttonsAnswerInOrder_data()
{
    // clickIndex counts buttons in the order added, so the expected answer is 1000 + clickIndex.
    QTest::addColumn<int>("clickIndex");
    QTest::addColumn<int>("expected");
    QTest::newRow("first") << 0 << 1000;
    QTest::newRow("second") << 1 << 1001;
    QTest::newRow("third") << 2 << 1002;
}

void TestAlertPresenter::buttonsAnswerInOrder()
{
    QFETCH(int, clickIndex);
    QFETCH(int, expected);
    QWidget window;
    window.show();
    AlertPresenter alert;
    alert.setMessageText(QStringLiteral("Save changes?"));
    // The response code is known as soon as the button is added, before any message box has to
    // exist.
    QCOMPARE(alert.addButtonWithTitle(QStringLiteral("Save")), 1000);
    QCOMPARE(alert.addButtonWithTitle(QStringLiteral("Cancel")), 1001);
    QCOMPARE(alert.addButtonWithTitle(QStringLiteral("Don't Save")), 1002);
    QList<int> responses;
    QVERIFY(alert.beginSheetModalForWindow(&window, [&](int r) { responses.append(r); }));
    // A second sheet is refused while the first is open, and its handler is dropped. That handler
    // would append a negative number, which the comparison of the whole list below would reveal.
    QVERIFY(!alert.beginSheetModalForWindow(&window, [&](int r) { responses.append(-r); }));
    QVERIFY(alert.isOpen());
    QCOMPARE(alert.messageBox()->windowModality(), Qt::WindowModal);
    // The first button added becomes the default one. The cast gives both sides the same pointer
    // type, which QCOMPARE needs.
    QCOMPARE(static_cast<QAbstractButton *>(alert.messageBox()->defaultButton()),
             alert.buttonForResponse(1000));
    alert.buttonForResponse(1000 + clickIndex)->click();
    // Comparing the whole list also proves that the handler ran exactly once.
    QCOMPARE(responses, QList<int>{expected});
    QVERIFY(!alert.isOpen());
}

void TestAlertPresenter::suppressionStateIsReported()
{
    QWidget window;
    window.show();
    AlertPresenter alert;
    alert.setMessageText(QStringLiteral("Delete the person?"));
    alert.addButtonWithTitle(QStringLiteral("Delete"));
    alert.addButtonWithTitle(QStringLiteral("Cancel"));
    alert.setShowsSuppressionButton(true);
    alert.setSuppressionButtonTitle(QStringLiteral("Do not ask again"));
    bool checkedInHandler = false;
    int response = 0;
    QVERIFY(alert.beginSheetModalForWindow(&window, [&](int r) {
        response = r;
        // Read inside the handler, because that is where a caller decides whether to store the
        // choice. The state must still be available then, and also after the alert has closed.
        checkedInHandler = alert.isSuppressionButtonChecked();
    }));
    QCheckBox *box = alert.messageBox()->checkBox();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Do not ask again"));
    QVERIFY(!box->isChecked());
    box->click();
    alert.buttonForResponse(1000)->click();
    QCOMPARE(response, 1000);
    QVERIFY(checkedInHandler);
    QVERIFY(alert.isSuppressionButtonChecked());

    // Without the box nothing is reported as checked.
    AlertPresenter plain;
    plain.addButtonWithTitle(QStringLiteral("OK"));
    // An empty handler is accepted; the response is simply not passed on.
    QVERIFY(plain.beginSheetModalForWindow(&window, {}));
    QVERIFY(!plain.messageBox()->checkBox());
    plain.buttonForResponse(1000)->click();
    QVERIFY(!plain.isSuppressionButtonChecked());
}

void TestAlertPresenter::escapeNeedsCancelButton()
{
    QWidget window;
    window.show();
    AlertPresenter alert;
    alert.addButtonWithTitle(QStringLiteral("Replace"));
    alert.addButtonWithTitle(QStringLiteral("Cancel"));
    int response = 0;
    QVERIFY(alert.beginSheetModalForWindow(&window, [&](int r) { response = r; }));
    // Escape answers with the code of the Cancel button, which is 1001 here because it was added
    // second. The alert below also has two buttons but other titles, so the number of buttons
    // alone does not give Escape a meaning.
    QTest::keyClick(alert.messageBox(), Qt::Key_Escape);
    QCOMPARE(response, 1001);

    // Two buttons and none cancels: Escape does nothing; the alert stays open.
    AlertPresenter noCancel;
    noCancel.addButtonWithTitle(QStringLiteral("Merge"));
    noCancel.addButtonWithTitle(QStringLiteral("Keep Both"));
    // Set back to 0 so that an answer from Escape would show; the first alert left 1001 here.
    response = 0;
    QVERIFY(noCancel.beginSheetModalForWindow(&window, [&](int r) { response = r; }));
    QTest::keyClick(noCancel.messageBox(), Qt::Key_Escape);
    QVERIFY(noCancel.isOpen());
    QCOMPARE(response, 0);
    noCancel.buttonForResponse(1001)->click();
    QCOMPARE(response, 1001);
}

void TestAlertPresenter::applicationModalRun()
{
    AlertPresenter alert;
    alert.setMessageText(QStringLiteral("The database is read-only."));
    alert.setAlertStyle(AlertPresenter::Style::Informational);
    // No buttons added: one OK button answering 1000.
    bool wasModal = false;
    // Must be queued before runModal(), which blocks in an event loop of its own until a button
    // answers. The timer fires inside that loop; without its click the test would hang.
    QTimer::singleShot(0, [&] {
        wasModal = QApplication::activeModalWidget() == alert.messageBox();
        alert.buttonForResponse(1000)->click();
    });
    QCOMPARE(alert.runModal(), 1000);
    QVERIFY(wasModal);
    QCOMPARE(alert.messageBox()->icon(), QMessageBox::Information);
    // The OK button supplied by default is not listed: only titles added by the caller are
    // reported.
    QCOMPARE(alert.buttonTitles(), QStringList());
}

void TestAlertPresenter::abortAndTeardown()
{
    QWidget window;
    window.show();
    AlertPresenter alert;
    alert.addButtonWithTitle(QStringLiteral("OK"));
    int response = 0;
    int calls = 0;
    QVERIFY(alert.beginSheetModalForWindow(&window, [&](int r) {
        response = r;
        ++calls;
    }));
    // Aborting closes the sheet through the same handler as a click, with AbortResponse as the
    // answer, and calls it once.
    alert.abort();
    QCOMPARE(response, int(AlertPresenter::AbortResponse));
    QCOMPARE(calls, 1);
    alert.teardown();
    // A second teardown must do nothing. After it there is no message box, and new sheets are
    // refused.
    alert.teardown();
    QVERIFY(!alert.messageBox());
    QVERIFY(!alert.beginSheetModalForWindow(&window, {}));

    // Released from inside its own handler.
    auto *owned = new AlertPresenter;
    owned->addButtonWithTitle(QStringLiteral("OK"));
    QVERIFY(owned->beginSheetModalForWindow(&window, [&](int r) {
        response = r;
        // The presenter goes away while its button's click is still being delivered, so
        // AlertPresenter must not touch its members after calling the handler.
        delete owned;
    }));
    owned->buttonForResponse(1000)->click();
    QCOMPARE(response, 1000);
    // Objects handed to deleteLater() are destroyed now, so that a mistake in their cleanup shows
    // up in this test and not in a later one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestAlertPresenter::outlivesItsWindow()
{
    // Declared before both windows, so it is destroyed after them.
    AlertPresenter alert;
    alert.addButtonWithTitle(QStringLiteral("OK"));
    alert.addButtonWithTitle(QStringLiteral("Cancel"));
    {
        QWidget first;
        first.show();
        QVERIFY(alert.beginSheetModalForWindow(&first, {}));
        alert.buttonForResponse(1000)->click();
    } // the box went with its window
    QWidget second;
    second.show();
    int response = 0;
    QVERIFY(alert.beginSheetModalForWindow(&second, [&](int r) { response = r; }));
    // The presenter keeps its list of buttons and builds a new box from it: two buttons, neither
    // none nor four.
    QCOMPARE(alert.messageBox()->buttons().size(), 2);
    alert.buttonForResponse(1001)->click();
    QCOMPARE(response, 1001);
}

void TestAlertPresenter::screenshot()
{
    QWidget window;
    window.resize(500, 300);
    window.show();
    AlertPresenter alert;
    alert.setAlertStyle(AlertPresenter::Style::Warning);
    alert.setMessageText(QStringLiteral("Do you want to remove the selected person?"));
    alert.setInformativeText(
        QStringLiteral("The person and all their events will be removed from the family tree."));
    alert.addButtonWithTitle(QStringLiteral("Remove"));
    alert.addButtonWithTitle(QStringLiteral("Cancel"));
    alert.setShowsSuppressionButton(true);
    QVERIFY(alert.beginSheetModalForWindow(&window, {}));
    // The alert has to be open while it is grabbed, which is why Cancel is clicked only
    // afterwards.
    QVERIFY(QFile::exists(TestSupport::grabToPng(alert.messageBox(), QStringLiteral("alert"))));
    alert.buttonForResponse(1001)->click();
}

ALR_TEST_MAIN(TestAlertPresenter)
#include "tst_alertpresenter.moc"
