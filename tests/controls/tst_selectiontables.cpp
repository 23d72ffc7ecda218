/*
 * Tests the table and outline views that draw a help text when empty, stripes beyond their rows
 * and joined selection shapes, and that pass right clicks and keys on to delegates. Layout, stripe
 * and shape calculations are checked as pure functions with plain rectangles, while the mouse
 * tests and the screenshot need a window that is really shown. One delegate class records what the
 * views ask for and lets a test switch their answers. The help text also depends on a shared user
 * default, which is set again before each test.
 */
#include "support/TestSupport.h"

#include "ControlsTestHelpers.h"

#include "controls/AquaSelectionContextualOutlineView.h"
#include "controls/AquaSelectionContextualTableView.h"
#include "controls/AquaSelectionTableRowView.h"
#include "controls/ControlsSpinner.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"

#include "platform/UserDefaults.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>
#include <QTimer>

using namespace AquaSelectionViewSupport;

namespace {

// A view does not take ownership of its model in setModel, so callers pass the view as parent to
// have both deleted together. With 0 rows the model still has its two columns.
QStandardItemModel *makeModel(int rows, QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    model->setColumnCount(2);
    for (int i = 0; i < rows; ++i) {
        auto *name = new QStandardItem(QStringLiteral("Person %1").arg(i));
        // The outline test expects these user role values, such as "obj2" for row 2, as the
        // objects handed to the menu delegate.
        name->setData(QStringLiteral("obj%1").arg(i), Qt::UserRole);
        model->appendRow({name, new QStandardItem(QStringLiteral("%1").arg(1900 + i))});
    }
    return model;
}

// Serves as keyboard and menu delegate at once. Tests change the public flags between events and
// read the counters and lists afterwards.
class Delegates : public AquaSelectionKeyboardDelegate, public AquaSelectionContextualMenuDelegate
{
public:
    bool deletes = true;
    bool refuseSelection = false;
    int deleteCalls = 0;
    QStringList typed;
    // One entry per menu request, each holding the full list of objects for that request, so
    // last() belongs to the latest click.
    QList<QVariantList> menuObjects;
    // This value occurs in no model, so finding it in menuObjects proves that the table took its
    // objects from the delegate.
    QVariantList tableObjects{QStringLiteral("from-delegate")};

    bool implementsDeleteAction() const override { return deletes; }
    bool aquaSelectionContextualTableViewPerformDeleteAction(QAbstractItemView *) override
    {
        ++deleteCalls;
        return true;
    }
    bool keyPressed(const QString &characters, QAbstractItemView *) override
    {
        typed << characters;
        // Only "x" is reported as handled. For other characters false leaves the key to the view.
        return characters == QStringLiteral("x");
    }
    QMenu *menuForSelectedObjects(const QVariantList &objects) override
    {
        menuObjects << objects;
        auto *menu = new QMenu;
        menu->addAction(QStringLiteral("Edit"));
        return menu;
    }
    std::optional<QVariantList> selectedObjectsForContextualMenu() override { return tableObjects; }
    std::optional<bool> outlineViewShouldSelectItem(const QModelIndex &) override
    {
        // The refusal flag is inverted: refuseSelection set to true answers "should select" with
        // false.
        return !refuseSelection;
    }
};

// Qt lists a row here only if all its columns are selected, and in no promised order, hence the
// sort.
QList<int> selectedRows(QAbstractItemView *view)
{
    QList<int> rows;
    for (const QModelIndex &i : view->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The events go to the viewport, because that is the widget which gets the mouse input of an item
// view. So y is in viewport coordinates, like the results of visualRect and rowViewportPosition.
void rightClick(QAbstractItemView *view, int y)
{
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, QPoint(20, y));
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, QPoint(20, y));
}

// The event is delivered synchronously and straight to the widget, so the view needs neither to be
// shown nor to have the focus.
void sendKey(QWidget *w, Qt::Key key, const QString &text = QString())
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestSelectionTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One test removes this default halfway through. Setting it here keeps the later tests
    // independent of that, even if a check fails and returns before the default is restored.
    void init()
    {
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("showHelpTextInEmptyList"),
                                                     true);
    }

    void emptyTextAppearsAfterTheCheckDelay()
    {
        AquaSelectionInfoTableView table;
        table.resize(400, 300);
        auto *model = makeModel(0, &table);
        table.setModel(model);
        table.setEmptyListInformativeString(QStringLiteral("No persons yet"));
        // Setting the model only starts the check. Until the timer has fired, the text stays
        // hidden although the list is already empty.
        QVERIFY(table.checkTimerIsPending());
        QVERIFY(!table.shouldDrawEmptyInformationString());
        // The wait is shorter than the delay, so reloadData arrives while the first check is still
        // pending.
        QTest::qWait(200);
        table.reloadData(); // no second timer
        QCOMPARE(table.findChildren<QTimer *>().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(table.shouldDrawEmptyInformationString(), 600);

        // Hidden while the spinner shows, while the setting is off and for an empty text.
        table.showProgressIndicator(true);
        QVERIFY(!table.shouldDrawEmptyInformationString());
        QCOMPARE(table.progressIndicator()->size(), QSize(32, 32));
        // The spinner is centred in the 400 x 300 table: half the size minus half of 32 gives
        // (184, 134).
        QCOMPARE(table.progressIndicator()->pos(), QPoint(200 - 16, 150 - 16));
        QVERIFY(table.progressIndicator()->isAnimating());
        table.showProgressIndicator(false);
        QVERIFY(table.shouldDrawEmptyInformationString());
        // Removing the key, rather than storing false, shows that a missing setting counts as off.
        UserDefaults::standardUserDefaults().removeObjectForKey(
            QStringLiteral("showHelpTextInEmptyList"));
        QVERIFY(!table.shouldDrawEmptyInformationString());
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("showHelpTextInEmptyList"),
                                                     true);
        // A row hides the text.
        model->appendRow(new QStandardItem(QStringLiteral("Ann")));
        // The text is checked only after a check started by the new row has run, so the result is
        // the settled one.
        QTRY_VERIFY_WITH_TIMEOUT(!table.checkTimerIsPending(), 700);
        QVERIFY(!table.shouldDrawEmptyInformationString());
    }

    void emptyTextWithoutDelayShowsAtOnce()
    {
        AquaSelectionInfoTableView table;
        // Switched off before the model is set, so that setting the model and the text leads to no
        // waiting time.
        table.setShouldDelayShowingEmptyListPlaceholder(false);
        table.setModel(makeModel(0, &table));
        table.setEmptyListInformativeString(QStringLiteral("Nothing"));
        QVERIFY(table.shouldDrawEmptyInformationString());
        // An empty text switches the placeholder off even though the list is still empty.
        table.setEmptyListInformativeString(QString());
        QVERIFY(!table.shouldDrawEmptyInformationString());

        // The outline keeps the default delay, so it has to go through the same timer as the
        // table.
        AquaSelectionInfoOutlineView outline;
        outline.setModel(makeModel(0, &outline));
        outline.setEmptyListInformativeString(QStringLiteral("Nothing"));
        QVERIFY(outline.checkTimerIsPending());
        QTRY_VERIFY_WITH_TIMEOUT(outline.shouldDrawEmptyInformationString(), 700);
    }

    // A font size of -1 leaves the choice to the layout. The expected box width is the bounds
    // width less 100, but 600 at most: 501 gives 401, 150 gives 50, and 1000 gives 600 instead of
    // 900.
    void emptyTextLayout_data()
    {
        QTest::addColumn<QSizeF>("bounds");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<double>("pixelSize");
        QTest::addColumn<double>("boxWidth");
        // 501 and 500 lie on both sides of the limit: a width of 500 still gets the standard size,
        // even with a height of 600.
        QTest::newRow("large bounds use 16") << QSizeF(501, 501) << -1.0 << 16.0 << 401.0;
        QTest::newRow("narrow bounds use the standard size")
            << QSizeF(500, 600) << -1.0 << TQDrawing_FontHelper::systemFontSize() << 400.0;
        QTest::newRow("a given size") << QSizeF(1000, 800) << 20.0 << 20.0 << 600.0;
        QTest::newRow("narrow list")
            << QSizeF(150, 300) << -1.0 << TQDrawing_FontHelper::systemFontSize() << 50.0;
    }
    void emptyTextLayout()
    {
        QFETCH(QSizeF, bounds);
        QFETCH(double, fontSize);
        QFETCH(double, pixelSize);
        QFETCH(double, boxWidth);
        const EmptyTextLayout layout = emptyListInformationLayout(
            QStringLiteral("No persons"), QRectF(QPointF(), bounds), fontSize);
        // The column is named pixelSize, but the value is compared with the font's point size.
        QCOMPARE(layout.font.pointSizeF(), pixelSize);
        QCOMPARE(layout.boxWidth, boxWidth);
        QVERIFY(layout.drawn);
        // Centred, integral, and the plate 26.5 larger on every side.
        QVERIFY(qAbs(layout.textRect.center().x() - bounds.width() / 2) <= 1);
        QCOMPARE(layout.plateRect, layout.textRect.adjusted(-26.5, -26.5, 26.5, 26.5));
    }

    void tooTallTextIsNotDrawn()
    {
        const QString text = QStringLiteral("word ").repeated(400);
        // The first call has plenty of height and only serves to measure the wrapped text. The
        // width stays at 400 in the later calls, so that only the available height changes.
        const EmptyTextLayout tall = emptyListInformationLayout(text, QRectF(0, 0, 400, 2000), -1);
        const double h = tall.textRect.height();
        QVERIFY(h > 100);
        // The limit lies between 30 and 32 above the text height. Both sides are tested relative
        // to the measured height, which depends on the font.
        QVERIFY(!emptyListInformationLayout(text, QRectF(0, 0, 400, h + 30), -1).drawn);
        QVERIFY(emptyListInformationLayout(text, QRectF(0, 0, 400, h + 32), -1).drawn);
    }

    void stripesContinueAboveAndBelowTheRows()
    {
        QList<RowRect> rows;
        for (int i = 0; i < 3; ++i)
            rows.append({i, QRectF(0, i * 20, 100, 20)});
        // The area reaches from y = -30 to 120, while the rows fill 0 to 60. Stripe n starts at n
        // * 20 and only odd numbers yield a rectangle, so -2, 0, 2 and 4 are missing from the
        // result.
        const QList<QRectF> stripes =
            alternateStripes(QRectF(0, -30, 100, 150), rows, 3, 60, 0, 20);
        // The comparison includes the order: real rows first, then the stripes below them, then
        // those above.
        const QList<QRectF> expected{
            QRectF(0, 20, 100, 20),  // row 1
            QRectF(0, 60, 100, 20),  // stripe 3, right below the last row
            QRectF(0, 100, 100, 20), // stripe 5
            QRectF(0, -20, 100, 20), // stripe -1, above row 0
        };
        QCOMPARE(stripes, expected);
        // No rows: stripes start at the origin with number 0.
        QCOMPARE(alternateStripes(QRectF(0, 0, 100, 45), {}, 0, 0, 0, 20),
                 QList<QRectF>{QRectF(0, 20, 100, 20)});
    }

    void selectionShapesJoinContiguousRows()
    {
        QList<RowRect> rows;
        for (int i = 0; i < 6; ++i)
            rows.append({i, QRectF(0, i * 20, 100, 20)});
        // Rows 1 and 2 touch and become one shape of height 40 from y = 20. Row 3 is not selected,
        // so row 4 gets a shape of its own at y = 80.
        const QList<QRectF> shapes =
            selectionShapes(rows, [](int r) { return r == 1 || r == 2 || r == 4; });
        QCOMPARE(shapes, (QList<QRectF>{QRectF(0, 20, 100, 40), QRectF(0, 80, 100, 20)}));
        // The drawn shape is inset by 5 at the left and right and by 1 at the top and bottom: 100
        // x 40 becomes 90 x 38.
        QCOMPARE(AquaSelectionTableRowView::selectionShapeRect(QRectF(0, 20, 100, 40)),
                 QRectF(5, 21, 90, 38));
        // A tinted selection keeps the tint in the light key look, and fades when inactive.
        const QColor tint(200, 0, 0);
        QCOMPARE(AquaSelectionTableRowView::selectionColor(tint, true, nullptr), tint);
        QCOMPARE(AquaSelectionTableRowView::selectionColor(tint, false, nullptr),
                 CommonColorsHelper::blendedColor(
                     tint, 0.6, CommonColorsHelper::predominentBackgroundColor()));
    }

    void rightClickSelectionRules()
    {
        AquaSelectionContextualTableView table;
        table.resize(300, 300);
        table.setModel(makeModel(5, &table));
        Delegates delegates;
        table.setContextualMenuDelegate(&delegates);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        ControlsTestHelpers::MenuRecorder recorder;
        const int rowH = table.rowHeight(0);
        // Aims at the middle of a row. The position is computed at each call, so it follows the
        // current layout.
        auto y = [&](int row) { return table.rowViewportPosition(row) + rowH / 2; };

        // Three selected rows stay selected and the menu is for all of them.
        for (int r : {0, 1, 2})
            table.selectionModel()->select(table.model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Row 4 is not part of the selection. With several rows selected a click elsewhere still
        // leaves them alone.
        rightClick(&table, y(4));
        QCOMPARE(selectedRows(&table), (QList<int>{0, 1, 2}));
        QCOMPARE(recorder.shown.size(), 1);
        QCOMPARE(delegates.menuObjects.last(), delegates.tableObjects);

        // With one selected row the clicked row becomes the selection.
        table.selectRow(0);
        rightClick(&table, y(3));
        QCOMPARE(selectedRows(&table), QList<int>{3});
        QCOMPARE(recorder.shown.size(), 2);

        // Outside every row the selection stays.
        rightClick(&table, table.viewport()->height() - 3);
        QCOMPARE(selectedRows(&table), QList<int>{3});

        // A plain left click opens nothing.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(20, y(1)));
        // The count is 3 because the right click below the rows opened a menu too. The left click
        // adds none and only moves the selection to row 1.
        QCOMPARE(recorder.shown.size(), 3);
        QCOMPARE(selectedRows(&table), QList<int>{1});
        // The delegate was declared after the table and is destroyed before it, so the table has
        // to let go of it first.
        table.setContextualMenuDelegate(nullptr);
    }

    void outlineMenuUsesItemsAndAsksBeforeSelecting()
    {
        AquaSelectionContextualOutlineView outline;
        outline.resize(300, 300);
        outline.setModel(makeModel(4, &outline));
        Delegates delegates;
        outline.setContextualMenuDelegate(&delegates);
        outline.show();
        QVERIFY(QTest::qWaitForWindowExposed(&outline));
        ControlsTestHelpers::MenuRecorder recorder;
        const QRect row2 = outline.visualRect(outline.model()->index(2, 0));
        // Nothing is selected yet, so the clicked row becomes the selection and its own object
        // goes to the menu, not the list the delegate offers.
        rightClick(&outline, row2.center().y());
        QCOMPARE(selectedRows(&outline), QList<int>{2});
        QCOMPARE(delegates.menuObjects.last(), QVariantList{QStringLiteral("obj2")});

        delegates.refuseSelection = true;
        const QRect row3 = outline.visualRect(outline.model()->index(3, 0));
        rightClick(&outline, row3.center().y());
        // A refused row neither replaces the selection nor opens a menu, so the count stays at 1.
        QCOMPARE(selectedRows(&outline), QList<int>{2});
        QCOMPARE(recorder.shown.size(), 1);
        outline.setContextualMenuDelegate(nullptr);
    }

    void deleteAndReturnKeys()
    {
        AquaSelectionContextualTableView table;
        table.setModel(makeModel(3, &table));
        Delegates delegates;
        int doubleActions = 0;
        table.setKeyboardDelegate(&delegates);
        // In the table both backspace and forward delete ask the delegate to delete, one call for
        // each key.
        sendKey(&table, Qt::Key_Backspace);
        sendKey(&table, Qt::Key_Delete);
        QCOMPARE(delegates.deleteCalls, 2);
        QVERIFY(table.validateDeleteMenuItem());
        // The menu command ends in the same delegate call as the keys, so it raises the same
        // counter.
        table.performDelete();
        QCOMPARE(delegates.deleteCalls, 3);
        sendKey(&table, Qt::Key_X, QStringLiteral("x"));
        QCOMPARE(delegates.typed, QStringList{"x"});
        // Return without a double action behaves as usual; with one it fires it.
        sendKey(&table, Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(doubleActions, 0);
        table.setDoubleAction([&] { ++doubleActions; });
        sendKey(&table, Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(doubleActions, 1);
        // With deletion switched off the menu item is invalid and the key no longer reaches the
        // delegate, so the counter stays at 3.
        delegates.deletes = false;
        QVERIFY(!table.validateDeleteMenuItem());
        sendKey(&table, Qt::Key_Backspace);
        QCOMPARE(delegates.deleteCalls, 3);

        AquaSelectionContextualOutlineView outline;
        outline.setModel(makeModel(3, &outline));
        delegates.deletes = true;
        outline.setKeyboardDelegate(&delegates);
        sendKey(&outline, Qt::Key_Delete); // forward delete is not a delete here
        QCOMPARE(delegates.deleteCalls, 3);
        sendKey(&outline, Qt::Key_Backspace);
        QCOMPARE(delegates.deleteCalls, 4);
        // The table outlives the delegate on this stack frame, so it must be detached before the
        // function returns.
        table.setKeyboardDelegate(nullptr);
        outline.setKeyboardDelegate(nullptr);
    }

    void screenshotOfStripedTableWithSelection_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshotOfStripedTableWithSelection()
    {
        // Runs once for each data row, first in the light and then in the dark appearance.
        QFETCH(bool, dark);
        ControlsTestHelpers::setDarkAppearance(dark);
        QWidget window;
        window.resize(420, 520);
        auto *table = new AquaSelectionContextualTableView(&window);
        table->setGeometry(0, 0, 420, 260);
        table->setAlternatingRowColors(true);
        table->setModel(makeModel(5, table));
        table->horizontalHeader()->setStretchLastSection(true);
        table->setColumnWidth(0, 260);
        // Rows 1 and 2 are neighbours, so the picture shows one joined selection shape.
        table->selectionModel()->select(table->model()->index(1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        table->selectionModel()->select(table->model()->index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        auto *empty = new AquaSelectionContextualTableView(&window);
        empty->setGeometry(0, 260, 420, 260);
        empty->setAlternatingRowColors(true);
        empty->setShouldDelayShowingEmptyListPlaceholder(false);
        empty->setModel(makeModel(0, empty));
        empty->setEmptyListInformativeString(
            QStringLiteral("No persons in this list yet. Add one with the + button below."));
        window.show();
        // The selection is drawn in the key look only in an active window with the focus in the
        // table, so both are arranged and awaited before the image is taken.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        table->setFocus();
        QTRY_VERIFY(table->selectionUsesKeyLook());
        QVERIFY(empty->shouldDrawEmptyInformationString());

        const QImage image = table->viewport()->grab().toImage();
        // The first stripe below the last row (number 5) has the alternate colour.
        const int belowY =
            table->rowViewportPosition(4) + table->rowHeight(4) + table->rowHeight(4) / 2;
        QCOMPARE(image.pixelColor(2, belowY).rgb(), table->alternateRowColor().rgb());
        const int nextY = belowY + table->rowHeight(4);
        QCOMPARE(image.pixelColor(2, nextY).rgb(), table->normalRowColor().rgb());
        // The selection colour fills the middle of row 1.
        const QColor selected = image.pixelColor(150, table->rowViewportPosition(1) + 5);
        QCOMPARE(selected.rgb(),
                 AquaSelectionTableRowView::selectionColor(QColor(), true, table).rgb());
        TestSupport::grabToPng(&window, dark ? QStringLiteral("selectiontable_dark")
                                             : QStringLiteral("selectiontable_light"));
        // The appearance is set beyond this test, so it goes back to light for whatever runs next.
        ControlsTestHelpers::setDarkAppearance(false);
    }
};

ALR_TEST_MAIN(TestSelectionTables)
#include "tst_selectiontables.moc"
