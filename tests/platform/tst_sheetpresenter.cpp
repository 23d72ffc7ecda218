/*
 * Checks how a dialog is opened as a sheet on a window, run modally or shown as a free window, and
 * how its result comes back. openAsSheetModalForWindow() returns at once and reports the result
 * later through a handler, called once per opening; openAsModal() blocks and returns the result
 * itself. A sheet may end through done(), closing, Escape or endSheet(), and each way leads to the
 * same handler. The caller keeps ownership: a parent lent to the dialog for the showing is taken
 * away again.
 */
#include "support/TestSupport.h"

#include "platform/widgets/SheetPresenter.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A sheet the way subclasses work: a button sets the result and ends the dialog.
class ConfirmSheet : public QDialog
{
public:
    QPushButton *confirm;
    QPushButton *cancel;
    ConfirmSheet()
    {
        auto *layout = new QVBoxLayout(this);
        confirm = new QPushButton(QStringLiteral("Confirm"), this);
        cancel = new QPushButton(QStringLiteral("Cancel"), this);
        layout->addWidget(confirm);
        layout->addWidget(cancel);
        connect(confirm, &QPushButton::clicked, this, [this] { done(SheetPresenter::Confirm); });
        // Closing a visible QDialog rejects it, so this button yields result 0 without naming a
        // code.
        connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    }
};
} // namespace

class TestSheetPresenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sheetHandsResultToHandlerOnce_data();
    void sheetHandsResultToHandlerOnce();
    void openingAnOpenSheetDoesNothing();
    void lentDialogIsGivenBack();
    void modalRunAnswersResult();
    void freeWindow();
};

void TestSheetPresenter::sheetHandsResultToHandlerOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expected");
    // The first column picks the way the sheet is ended, the second is the code the handler must
    // get. Confirm arrives as 1 and Abort as -1001, while 3 shows that other numbers pass through
    // unchanged.
    QTest::newRow("confirm button") << "confirm" << 1;
    QTest::newRow("cancel closes") << "cancel" << 0;
    QTest::newRow("escape") << "escape" << 0;
    QTest::newRow("decline") << "abort" << -1001;
    QTest::newRow("third choice") << "three" << 3;
}

void TestSheetPresenter::sheetHandsResultToHandlerOnce()
{
    QFETCH(QString, how);
    QFETCH(int, expected);
    QMainWindow window;
    auto *central = new QWidget;
    window.setCentralWidget(central);
    window.resize(500, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    ConfirmSheet sheet;
    QList<int> results;
    // Any widget of the window may be given: the sheet belongs to its window.
    QVERIFY(SheetPresenter::openAsSheetModalForWindow(&sheet, central,
                                                      [&](int code) { results.append(code); }));
    QVERIFY(sheet.isVisible());
    // Window modality blocks input to the window the sheet belongs to, not to the whole
    // application.
    QCOMPARE(sheet.windowModality(), Qt::WindowModal);
    QCOMPARE(SheetPresenter::windowForSheet(&sheet), &window);
    // Opening does not wait for an answer, so the handler has not run yet.
    QVERIFY(results.isEmpty());

    if (how == QLatin1String("confirm"))
        sheet.confirm->click();
    else if (how == QLatin1String("cancel"))
        sheet.cancel->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(&sheet, Qt::Key_Escape);
    else if (how == QLatin1String("abort"))
        SheetPresenter::endSheet(&sheet, SheetPresenter::Abort);
    else
        SheetPresenter::endSheet(&sheet, 3);

    // There is no waiting before this check: the handler must have run by the time the sheet has
    // ended.
    QCOMPARE(results, QList<int>{expected});
    QVERIFY(!sheet.isVisible());
    QVERIFY(!SheetPresenter::windowForSheet(&sheet));
    // Ending it again reaches nobody.
    sheet.done(7);
    QCOMPARE(results, QList<int>{expected});

    // A second opening gets its own handler call.
    QVERIFY(SheetPresenter::openAsSheetModalForWindow(&sheet, &window,
                                                      [&](int code) { results.append(code); }));
    sheet.confirm->click();
    QCOMPARE(results, (QList<int>{expected, 1}));
}

void TestSheetPresenter::openingAnOpenSheetDoesNothing()
{
    QWidget window;
    window.show();
    ConfirmSheet sheet;
    int first = 0, second = 0;
    QVERIFY(SheetPresenter::openAsSheetModalForWindow(&sheet, &window, [&](int) { ++first; }));
    QVERIFY(!SheetPresenter::openAsSheetModalForWindow(&sheet, &window, [&](int) { ++second; }));
    // A refused modal run has just an int to answer with, so to the caller it looks like a
    // cancelled one.
    QCOMPARE(SheetPresenter::openAsModal(&sheet), int(SheetPresenter::Cancel));
    QVERIFY(!SheetPresenter::openAsWindow(&sheet));
    sheet.close();
    // The refused openings neither replaced the first handler nor added the second.
    QCOMPARE(first, 1);
    QCOMPARE(second, 0);
    // Without a handler the sheet still opens and closes.
    QVERIFY(SheetPresenter::openAsSheetModalForWindow(&sheet, &window));
    sheet.confirm->click();
    QVERIFY(!SheetPresenter::openAsSheetModalForWindow(nullptr, &window));
    QVERIFY(!SheetPresenter::openAsSheetModalForWindow(&sheet, nullptr));
}

void TestSheetPresenter::lentDialogIsGivenBack()
{
    // QPointer turns null when the dialog is deleted, which shows whether the window took it
    // along.
    QPointer<QDialog> dialog = new QDialog;
    {
        QWidget window;
        window.show();
        QVERIFY(SheetPresenter::openAsSheetModalForWindow(dialog, &window, {}));
        // While shown, the dialog is a child of the window. A QWidget deletes its children, so the
        // dialog must be detached before the window goes.
        QCOMPARE(dialog->parentWidget(), &window);
        dialog->accept();
        QVERIFY(!dialog->parentWidget());
    }
    // The window is gone; the dialog still belongs to its owner.
    QVERIFY(dialog);
    delete dialog.data();

    // A dialog that was already the window's child stays its child.
    QWidget window;
    window.show();
    auto *child = new QDialog(&window);
    QVERIFY(SheetPresenter::openAsSheetModalForWindow(child, &window, {}));
    child->reject();
    // The parent from before the opening counts, not a plain null: here that is the window, which
    // goes on to delete the dialog.
    QCOMPARE(child->parentWidget(), &window);
}

void TestSheetPresenter::modalRunAnswersResult()
{
    ConfirmSheet sheet;
    bool wasModal = false;
    // Queued before the blocking call and fired by the event loop that runs inside it. Queued
    // afterwards, it could not end the run.
    QTimer::singleShot(0, &sheet, [&] {
        wasModal = QApplication::activeModalWidget() == &sheet;
        sheet.done(2);
    });
    QCOMPARE(SheetPresenter::openAsModal(&sheet), 2);
    QVERIFY(wasModal);
    QVERIFY(!sheet.isVisible());

    // The same sheet serves a second run, and cancelling gives 0, not the 2 left from the run
    // before.
    QTimer::singleShot(0, &sheet, [&] { sheet.cancel->click(); });
    QCOMPARE(SheetPresenter::openAsModal(&sheet), 0);
}

void TestSheetPresenter::freeWindow()
{
    ConfirmSheet sheet;
    sheet.resize(300, 200);
    QVERIFY(SheetPresenter::openAsWindow(&sheet));
    QVERIFY(sheet.isVisible());
    QVERIFY(sheet.isWindow());
    QCOMPARE(sheet.windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
    const QRect screen = sheet.screen()->availableGeometry();
    // QRect::center() rounds down (300 columns from 0 give 149), so two pixels of difference are
    // allowed.
    QVERIFY(qAbs(sheet.frameGeometry().center().x() - screen.center().x()) <= 2);
    sheet.close();
    QVERIFY(!sheet.isVisible());
}

ALR_TEST_MAIN(TestSheetPresenter)
#include "tst_sheetpresenter.moc"
