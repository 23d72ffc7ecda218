/*
 * Drives a list of check box rows through its public calls and its table model. Rows are added
 * first and appear once finishedAdding() is called; checked identifiers are held apart from the
 * rows, so they can name a row that does not exist. Toggling goes through the model's setData(),
 * the way a delegate would do it.
 */
#include "support/TestSupport.h"

#include "lists/pickers/CheckBoxSelectionView.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTest>

class TestCheckBoxSelectionView : public QObject
{
    Q_OBJECT

private slots:
    void iconsAreShownAtSixteenPoints_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("shown");
        // Larger icons shrink to 16 by 16, while smaller ones keep their size and are not blown
        // up.
        QTest::newRow("32") << QSize(32, 32) << QSize(16, 16);
        QTest::newRow("16") << QSize(16, 16) << QSize(16, 16);
        QTest::newRow("12") << QSize(12, 12) << QSize(12, 12);
    }
    void iconsAreShownAtSixteenPoints()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, shown);
        CheckBoxSelectionView view(QRect(0, 0, 200, 200));
        QImage icon(size, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        view.addRowWithIdentifier(1, QStringLiteral("One"), icon, false);
        view.finishedAdding();
        QCOMPARE(view.iconOfRow(0).size(), shown);
    }

    void rowsShowAfterTheNextRefresh()
    {
        CheckBoxSelectionView view(QRect(0, 0, 200, 200));
        view.addRowWithIdentifier(1, QStringLiteral("b"), {}, false);
        view.finishedAdding();
        view.addRowWithIdentifier(2, QStringLiteral("A"), {}, true);
        // The second row has been added but finishedAdding() has not been called again, so the
        // table still shows one.
        QCOMPARE(view.numberOfRows(), 1);
        view.sortRowsByLabel();
        view.finishedAdding();
        QCOMPARE(view.numberOfRows(), 2);
        // "A" was added after "b", so finding it first shows that the sort took effect.
        QCOMPARE(view.tableView()->model()->index(0, CheckBoxSelectionView::LabelColumn).data().toString(),
                 QStringLiteral("A"));
    }

    void unknownIdentifiersAreKeptAndTogglesReported()
    {
        CheckBoxSelectionView view(QRect(0, 0, 200, 200));
        view.addRowWithIdentifier(QStringLiteral("a"), QStringLiteral("A"), {}, false);
        view.finishedAdding();
        view.setCheckedIdentifiers({QStringLiteral("zz")});
        // No row has the identifier "zz", yet it must survive, or opening and saving a selection
        // would silently drop it.
        QCOMPARE(view.checkedIdentifiers(), QVariantList{QStringLiteral("zz")});
        int actions = 0;
        view.setChangesAction([&](CheckBoxSelectionView *) { ++actions; });
        QSignalSpy spy(&view, &CheckBoxSelectionView::checkedIdentifiersChanged);
        QAbstractItemModel *model = view.tableView()->model();
        // One toggle must reach both listeners, the action and the signal, exactly once.
        model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        QCOMPARE(actions, 1);
        QCOMPARE(spy.count(), 1);
        QVERIFY(view.checkedIdentifiers().contains(QStringLiteral("a")));
        QVERIFY(view.checkedIdentifiers().contains(QStringLiteral("zz")));
        // Sending Checked a second time unchecks the row: the model flips the state and does not
        // go by the value passed.
        model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        QVERIFY(!view.checkedIdentifiers().contains(QStringLiteral("a")));
    }

    void clickingALabelSelectsNothing()
    {
        CheckBoxSelectionView view(QRect(0, 0, 200, 200));
        view.addRowWithIdentifier(1, QStringLiteral("One"), {}, false);
        view.finishedAdding();
        view.show();
        const QRect cell = view.tableView()->visualRect(view.tableView()->model()->index(0, 2));
        // visualRect() gives viewport coordinates, so the click goes to the viewport and not to
        // the table itself.
        QTest::mouseClick(view.tableView()->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(view.tableView()->selectionModel()->selectedIndexes().isEmpty());
        // A click on the label must not tick the box either.
        QVERIFY(view.checkedIdentifiers().isEmpty());
    }
};

ALR_TEST_MAIN(TestCheckBoxSelectionView)
#include "tst_checkboxselectionview.moc"
