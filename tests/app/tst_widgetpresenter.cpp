/*
 * Checks the widget presenter by showing its dialogs for real: the name sheet must hand back the
 * clicked choice and the typed name through its callback, and the progress window must report open
 * and closed correctly. The name sheet test runs once for each row of its data function and finds
 * the sheet with visibleDialog(), as the presenter returns no handle to it. The two tests share no
 * state, since each creates its own presenter.
 */
#include "support/TestSupport.h"

#include "app/DocumentProgressWindow.h"
#include "app/WidgetApplicationPresenter.h"
#include "panes/CustomSaveSheetController.h"

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

// The program's presenter: the name sheet and the progress window as a person sees them.
class TestWidgetPresenter : public QObject
{
    Q_OBJECT

    static QDialog *visibleDialog()
    {
        // Top-level widgets are tried first. The second pass over all widgets catches a dialog
        // that is embedded in another window and therefore not top level. Null means that none is
        // visible yet, which lets the caller poll.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible())
                return dialog;
        }
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

private slots:
    void nameSheetAnswersWithTheTypedName_data()
    {
        QTest::addColumn<QString>("button");
        // The answer is stored as a plain int so that it can be compared with the int the callback
        // delivers.
        QTest::addColumn<int>("expected");
        QTest::newRow("save") << QStringLiteral("save") << int(ApplicationPresenter::NameSheetSave);
        QTest::newRow("discard") << QStringLiteral("discard")
                                 << int(ApplicationPresenter::NameSheetDiscard);
        QTest::newRow("cancel") << QStringLiteral("cancel")
                                << int(ApplicationPresenter::NameSheetCancel);
    }
    void nameSheetAnswersWithTheTypedName()
    {
        QFETCH(QString, button);
        QFETCH(int, expected);
        WidgetApplicationPresenter presenter;
        QMainWindow window;
        window.resize(700, 500);
        window.show();
        NameSheetRequest request;
        request.messageText = QStringLiteral("Name your family tree");
        request.informativeText = QStringLiteral("The family tree is kept under this name.");
        // Starts at -1 to stand for "not answered yet", so that the later comparison cannot
        // succeed before the callback has run.
        int result = -1;
        QString name;
        // The callback writes to locals by reference, so the test has to stay in this function
        // until the answer has arrived; the wait on the result below does that.
        presenter.beginNameSheet(&window, request, [&](int r, const QString &n) {
            result = r;
            name = n;
        });
        QDialog *sheet = nullptr;
        QTRY_VERIFY((sheet = visibleDialog()) != nullptr);
        auto *field = sheet->findChild<QLineEdit *>();
        QVERIFY(field);
        // Set before any button is pressed. The name is compared in every row, so discard and
        // cancel must pass on the typed text too, not just save.
        field->setText(QStringLiteral("Smith Family"));
        if (button == QStringLiteral("save"))
            TestSupport::grabToPng(sheet, QStringLiteral("app-name-sheet"));
        QPushButton *target = nullptr;
        const auto buttons = sheet->findChildren<QPushButton *>();
        // Matches by a fragment of the lower-cased label, since wording can differ: discard
        // accepts "discard" as well as "don", as in "Don't Save". If several buttons match, the
        // last one is clicked.
        for (QPushButton *candidate : buttons) {
            const QString text = candidate->text().toLower();
            if ((button == QStringLiteral("save") && text.contains(QStringLiteral("save"))) ||
                (button == QStringLiteral("discard") && (text.contains(QStringLiteral("discard")) ||
                                                         text.contains(QStringLiteral("don")))) ||
                (button == QStringLiteral("cancel") && text.contains(QStringLiteral("cancel"))))
                target = candidate;
        }
        QVERIFY2(target, qPrintable(button));
        target->click();
        // Polled, because the callback may come after the click has returned.
        QTRY_COMPARE(result, expected);
        QCOMPARE(name, QStringLiteral("Smith Family"));
        QTest::qWait(10);
    }

    void progressWindowOpensAndCloses()
    {
        WidgetApplicationPresenter presenter;
        auto progress = presenter.makeProgressWindow(nullptr);
        progress->setIconName(QStringLiteral("DocIcon"));
        progress->setHeadlineTextString(QStringLiteral("Opening the family tree…"));
        progress->setInformativeTextString(QStringLiteral("Holloway Family"));
        // A negative value is accepted as well as a percentage; the window must open normally with
        // it and take 50 afterwards.
        progress->setProgress(-1);
        progress->open();
        QVERIFY(progress->isOpen());
        progress->setProgress(50);
        progress->close();
        QVERIFY(!progress->isOpen());
        progress->close(); // an extra close is harmless
    }
};

ALR_TEST_MAIN(TestWidgetPresenter)
#include "tst_widgetpresenter.moc"
