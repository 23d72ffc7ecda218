/*
 * Tests the merge conflict sheet from the inside out: first the column arithmetic and the rows of
 * the properties table, then the whole sheet driven by a ConflictResolutionController. A click on
 * a row changes the resolution code of its property; once no property of the conflict is
 * undecided, Resolve becomes enabled, and resolving or cancelling lets the controller go on to the
 * next conflict or finish. Conflicts and properties are handed over as unique_ptr, so tests keep
 * raw pointers to those they check afterwards. The interface class is registered before
 * resolveConflicts, as the controller gets its interface through a static factory.
 */
#include "support/TestSupport.h"

#include "core/merge/ConflictResolutionController.h"
#include "core/merge/ConflictResolutionControllerConflict.h"
#include "core/store/CoreDataPackageController.h"
#include "merge/ConflictResolutionControllerMacUserInterface.h"
#include "merge/ConflictResolutionControllerMacUserInterfaceConflictView.h"
#include "merge/ConflictResolutionControllerMacUserInterfacePropertiesTableView.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

using Property = ConflictResolutionControllerConflictBaseProperty;
using LeftRight = ConflictResolutionControllerConflictBaseLeftRightProperty;
using Table = ConflictResolutionControllerMacUserInterfacePropertiesTableView;
using Row = ConflictResolutionControllerMacUserInterfacePropertiesTableViewLeftRightPropertyView;

namespace {

// A conflict of two text rows: the first undecided, the second as given.
struct CountedConflict
{
    std::unique_ptr<ConflictResolutionControllerConflict> conflict = std::make_unique<ConflictResolutionControllerConflict>();
    // With the default, the first row is the only undecided one and a single click on it settles
    // the conflict. Passing Undecided leaves two rows to decide.
    explicit CountedConflict(int secondResolution = Property::Fixed)
    {
        auto a = std::make_unique<LeftRight>(QStringLiteral("First Name"), QStringLiteral("Ann"), QStringLiteral("Anna"));
        // The resolution is set while the property is still held here; after the move the local
        // pointer is empty.
        a->setResolution(Property::Undecided);
        conflict->addProperty(std::move(a));
        auto b = std::make_unique<LeftRight>(QStringLiteral("Last Name"), QStringLiteral("Lee"), QStringLiteral("Leigh"));
        b->setResolution(secondResolution);
        conflict->addProperty(std::move(b));
        conflict->setExplanationString(QStringLiteral("Two versions of this person disagree."));
        conflict->setUserIdentifications(QStringLiteral("This computer"), QStringLiteral("The other computer"));
    }
};

// Clicks the middle of a column at half the row's height. For the left value at width 800 that is
// x = 150 + 309 / 2 = 304. The column must be computed for the row's actual width, or the click
// may land in a neighbouring one.
void clickColumn(Row *row, const ConflictPropertyColumn &column)
{
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(column.start + column.length / 2, row->height() / 2));
}

} // namespace

class TestConflictSheet : public QObject
{
    Q_OBJECT

private slots:
    void columnsAtWidth800()
    {
        // The end is exclusive: each column starts at the number where the one before it ends, so
        // the four cover the width without gap or overlap.
        const auto range = [](const ConflictPropertyColumn &c) { return QPair<int, int>(c.start, c.end()); };
        QCOMPARE(range(Table::viewXRangeForPropertyLabelForWidth(800)), (QPair<int, int>(0, 150)));
        // The name takes 150 and the mark 32, which leaves 618 of 800 and so 309 for each value:
        // 150 + 309 = 459, and 491 + 309 = 800.
        QCOMPARE(range(Table::viewXRangeForPropertyLeftSideValueForWidth(800)), (QPair<int, int>(150, 459)));
        QCOMPARE(range(Table::viewXRangeForPropertyResolutionForWidth(800)), (QPair<int, int>(459, 491)));
        QCOMPARE(range(Table::viewXRangeForPropertyRightSideValueForWidth(800)), (QPair<int, int>(491, 800)));
    }

    // Every code with every click: the left value, the right value, the mark.
    void clicksGiveTheNextCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("next");
        // Rows are the current codes 0 to 4, columns the three clicks. Codes 0 and 2 never change.
        // From 1, 3 or 4 a click on the left value gives 3 and on the right value 4, while the
        // mark turns 1 into 3 and then switches between 3 and 4.
        const int table[5][3] = {{0, 0, 0}, {3, 4, 3}, {2, 2, 2}, {3, 4, 4}, {3, 4, 3}};
        const char *clicks[] = {"left", "right", "mark"};
        // Makes 15 named cases; "3 mark", for example, starts at code 3 and expects 4.
        for (int code = 0; code < 5; ++code)
            for (int c = 0; c < 3; ++c)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(code).arg(QLatin1String(clicks[c]))))
                    << code << QString::fromLatin1(clicks[c]) << table[code][c];
    }
    void clicksGiveTheNextCode()
    {
        QFETCH(int, code);
        QFETCH(QString, click);
        QFETCH(int, next);
        ConflictResolutionControllerConflict conflict;
        auto owned = std::make_unique<LeftRight>(QStringLiteral("Gender"), QStringLiteral("Male"), QStringLiteral("Female"));
        owned->setResolution(code);
        // The conflict takes ownership on the next line, so this pointer is the way to read the
        // code after the click.
        Property *property = owned.get();
        conflict.addProperty(std::move(owned));
        Table table(QRect(0, 0, 800, 10));
        table.setPropertiesToDisplay(conflict.conflictPropertiesToPresent());
        table.show();
        // The mouse events need a laid out, visible table; the columns used below also assume that
        // the row has the full width of 800.
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QCOMPARE(int(table.propertyViews().size()), 1);
        auto *row = static_cast<Row *>(table.propertyViews().front());
        QCOMPARE(row->width(), 800);
        // No choice involved: no mark.
        QCOMPARE(row->resolutionButton() == nullptr, code == 0);
        // For code 0 with "mark" there is no button, so no branch clicks anything and the code has
        // to stay 0.
        if (click == QLatin1String("left"))
            clickColumn(row, Table::viewXRangeForPropertyLeftSideValueForWidth(800));
        else if (click == QLatin1String("right"))
            clickColumn(row, Table::viewXRangeForPropertyRightSideValueForWidth(800));
        else if (row->resolutionButton())
            QTest::mouseClick(row->resolutionButton(), Qt::LeftButton);
        QCOMPARE(property->resolution(), next);
    }

    // Undecided rows are red, decided ones green with the kept column stronger, codes 0 and 2
    // untinted; in the dark appearance the tints are twice as strong.
    void tints_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("rowAlpha");  // over the name column, of 255
        QTest::addColumn<int>("leftAlpha"); // over the left value column
        QTest::addColumn<QString>("hue");
        QTest::newRow("0") << 0 << false << 0 << 0 << "";
        QTest::newRow("2") << 2 << false << 0 << 0 << "";
        QTest::newRow("1") << 1 << false << 19 << 19 << "red";
        QTest::newRow("1 dark") << 1 << true << 38 << 38 << "red";
        // The kept column has a second tint over that of the row. Layers do not simply add up:
        // alpha 51 over 19 gives 51 + 19 × 0.8, about 66, and in the dark 102 over 38 gives 102 +
        // 38 × 0.6, about 125, a little less than twice as much.
        QTest::newRow("3") << 3 << false << 19 << 66 << "green";
        QTest::newRow("3 dark") << 3 << true << 38 << 125 << "green";
        // With 4 the right value is kept, so the left column shows only the tint of the row.
        QTest::newRow("4") << 4 << false << 19 << 19 << "green";
    }
    void tints()
    {
        QFETCH(int, code);
        QFETCH(bool, dark);
        QFETCH(int, rowAlpha);
        QFETCH(int, leftAlpha);
        QFETCH(QString, hue);
        TestSupport::setDarkAppearance(dark);
        ConflictResolutionControllerConflict conflict;
        // Empty texts leave no glyphs at the sampled points, where they would change the measured
        // alpha.
        auto owned = std::make_unique<LeftRight>(QString(), QString(), QString());
        owned->setResolution(code);
        conflict.addProperty(std::move(owned));
        Table table(QRect(0, 0, 800, 10));
        table.setPropertiesToDisplay(conflict.conflictPropertiesToPresent());
        auto *row = table.propertyViews().front();
        QImage image(row->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Rendering without the window background onto a transparent image leaves the tint as the
        // only source of alpha, so it can be read directly from the pixels.
        row->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // Reset before the checks, because a failing check leaves the function at once and would
        // keep the dark appearance for the tests after it.
        TestSupport::setDarkAppearance(false);
        const int y = row->height() / 3;
        // At width 800, x = 60 lies in the name column (0 to 150) and x = 300 in the left value
        // column (150 to 459).
        const QColor overName = image.pixelColor(60, y);
        const QColor overLeft = image.pixelColor(300, y);
        // The small tolerance allows for rounding when the colours are blended.
        QVERIFY2(qAbs(overName.alpha() - rowAlpha) <= 2, qPrintable(QString::number(overName.alpha())));
        QVERIFY2(qAbs(overLeft.alpha() - leftAlpha) <= 3, qPrintable(QString::number(overLeft.alpha())));
        if (hue == QLatin1String("red"))
            QVERIFY(overName.red() > overName.green());
        if (hue == QLatin1String("green"))
            QVERIFY(overName.green() > overName.red());
    }

    // A number is shown as text, an image fitted into its column; a property that is not of the
    // left/right kind gets no row and is logged.
    void valuesAndOtherKinds()
    {
        ConflictResolutionControllerConflict conflict;
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        auto values = std::make_unique<LeftRight>(QStringLiteral("Children"), QVariant(42), QVariant(picture));
        values->setResolution(Property::Undecided);
        conflict.addProperty(std::move(values));
        // The base class has no left and right value, so this one produces the warning expected
        // below instead of a row.
        conflict.addProperty(std::make_unique<Property>(QStringLiteral("Notes")));
        auto hidden = std::make_unique<LeftRight>(QStringLiteral("Hidden"), QStringLiteral("a"), QStringLiteral("b"));
        hidden->setShouldBeDisplayed(false);
        conflict.addProperty(std::move(hidden));
        Table table(QRect(0, 0, 800, 10));
        // Has to be announced before the call that logs it; Qt Test also fails the test if the
        // message never comes.
        QTest::ignoreMessage(QtWarningMsg, "No View Class for Property Notes");
        table.setPropertiesToDisplay(conflict.conflictPropertiesToPresent());
        // Of three properties only "Children" gets a row: "Notes" is of another kind and "Hidden"
        // is not to be displayed.
        QCOMPARE(int(table.propertyViews().size()), 1);
        auto *row = static_cast<Row *>(table.propertyViews().front());
        QVERIFY(row->leftValueLabel());
        QCOMPARE(row->leftValueLabel()->text(), QStringLiteral("42"));
        QVERIFY(!row->rightValueLabel());
        QVERIFY(row->rightValueImageView());
        const QRect image = row->rightValueImageView()->geometry();
        const ConflictPropertyColumn right = Table::viewXRangeForPropertyRightSideValueForWidth(800);
        // QRect::right() is the last pixel inside the image, while end() is the first one after
        // the column, hence the strict comparison.
        QVERIFY(image.left() >= right.start && image.right() < right.end());
        // The picture is 200 by 100, so fitting it must keep the width at twice the height, give
        // or take rounding.
        QVERIFY(qAbs(image.width() - 2 * image.height()) <= 2);
        // The table was created 10 high and has taken on the height of its single row.
        QCOMPARE(table.height(), row->height());
    }

    // The sheet over a scripted controller: it opens on the given window with the spinner,
    // shows each conflict with Resolve disabled until nothing is undecided, sends one resolution
    // for a double click, ignores the withdrawal of another conflict and an empty conflict, and
    // closes at the end.
    void sheetOverAScriptedController()
    {
        QWidget window;
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ConflictResolutionControllerMacUserInterface::registerAsUserInterface();
        ConflictResolutionController controller;
        controller.setAttachmentInformationForUserInterface(&window);
        CountedConflict first;
        CountedConflict second(Property::Undecided);
        // Taken before the conflicts are moved into the vector, after which first.conflict and
        // second.conflict are empty.
        ConflictResolutionControllerConflict *firstConflict = first.conflict.get();
        ConflictResolutionControllerConflict *secondConflict = second.conflict.get();
        std::vector<std::unique_ptr<ConflictResolutionControllerConflict>> conflicts;
        conflicts.push_back(std::move(first.conflict));
        conflicts.push_back(std::move(second.conflict));
        // Starting at -1 tells a completion that was never called from one that reports zero.
        int resolved = -1, cancelled = -1;
        controller.resolveConflicts(std::move(conflicts), [&](int r, int c) {
            resolved = r;
            cancelled = c;
        });
        auto *sheet = dynamic_cast<ConflictResolutionControllerMacUserInterface *>(controller.userInterface());
        QVERIFY(sheet);
        QVERIFY(sheet->isOpen());
        QCOMPARE(sheet->windowForSheet(), &window);
        QCOMPARE(sheet->currentlyPresentedConflict(), firstConflict);
        QVERIFY(!sheet->isSpinning());
        // Belongs to the conflict on show; a newly presented conflict has a view of its own, so
        // the pointer is fetched again further down.
        auto *view = sheet->currentlyPresentedConflictView();
        QVERIFY(view && view->isVisible());
        QVERIFY(view->conflictResolutionButtons().isEmpty());
        QPushButton *resolve = view->resolveButton();
        QVERIFY(resolve && resolve->isVisible() && !resolve->isEnabled());
        QCOMPARE(view->rightBottomButtons().size(), 2); // Resolve, Cancel
        QVERIFY(view->leftSideUserIdentificationLabel() && view->rightSideUserIdentificationLabel());
        // Gives the event loop time to paint before the picture is taken.
        QTest::qWait(50);
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("conflict-sheet"));

        // Another conflict's withdrawal changes nothing.
        sheet->conflictIsDone(secondConflict);
        QCOMPARE(sheet->currentlyPresentedConflictView(), view);

        // The front row is "First Name", the undecided one. Keeping its right value leaves nothing
        // undecided, which enables Resolve.
        auto *row = static_cast<Row *>(view->propertiesTableView()->propertyViews().front());
        clickColumn(row, Table::viewXRangeForPropertyRightSideValueForWidth(row->width()));
        QVERIFY(resolve->isEnabled());
        // A double click followed by another click must still count as one resolution; the total
        // of 1 at the end of the test confirms it.
        QTest::mouseDClick(resolve, Qt::LeftButton);
        QTest::mouseClick(resolve, Qt::LeftButton);
        QVERIFY(firstConflict->isFinished() && firstConflict->wasResolved());
        // The button is switched off as soon as the conflict is resolved, which stops the further
        // clicks.
        QVERIFY(!resolve->isEnabled());
        // Withdrawn: the spinner waits for the next one.
        QVERIFY(sheet->isSpinning() || sheet->currentlyPresentedConflict() == secondConflict);
        // The next conflict may arrive only through the event loop, so the test waits for it,
        // whereas the first was on show when resolveConflicts returned.
        QTRY_COMPARE(sheet->currentlyPresentedConflict(), secondConflict);
        QVERIFY(!sheet->isSpinning());

        // An empty conflict removes the view and leaves the spinner as it was.
        sheet->presentConflict(nullptr);
        QVERIFY(!sheet->currentlyPresentedConflictView());
        QVERIFY(!sheet->isSpinning());
        sheet->presentConflict(secondConflict);
        view = sheet->currentlyPresentedConflictView();
        // Cancel is the last of the two bottom buttons, after Resolve.
        QPushButton *cancel = view->rightBottomButtons().last();
        QTest::mouseClick(cancel, Qt::LeftButton);
        // One conflict resolved and one cancelled. The completion runs later through the event
        // loop, and by then the controller has let go of its interface, so sheet must not be used
        // any more.
        QTRY_COMPARE(resolved, 1);
        QCOMPARE(cancelled, 1);
        QVERIFY(!controller.userInterface());
    }

    // A database with no open document: the sheet is a free window.
    void freeWindowWithoutADocument()
    {
        ConflictResolutionControllerMacUserInterface::registerAsUserInterface();
        // The lookup knows no window for the package, and a sheet without a window must open all
        // the same.
        ConflictResolutionControllerMacUserInterface::setWindowForPackageControllerLookup(
            [](CoreDataPackageController *) -> QWidget * { return nullptr; });
        CoreDataPackageController package;
        ConflictResolutionController controller;
        controller.setAttachmentInformationForUserInterface(&package);
        CountedConflict one;
        std::vector<std::unique_ptr<ConflictResolutionControllerConflict>> conflicts;
        conflicts.push_back(std::move(one.conflict));
        // Called without a completion, which is optional; the end shows in the controller's
        // interface becoming null.
        controller.resolveConflicts(std::move(conflicts));
        auto *sheet = dynamic_cast<ConflictResolutionControllerMacUserInterface *>(controller.userInterface());
        QVERIFY(sheet && sheet->isOpen());
        QVERIFY(!sheet->windowForSheet());
        sheet->currentlyPresentedConflictView()->rightBottomButtons().last()->click();
        QTRY_VERIFY(!controller.userInterface());
        // Lookup and factory are static and would outlive this test, so both are emptied again.
        ConflictResolutionControllerMacUserInterface::setWindowForPackageControllerLookup({});
        ConflictResolutionController::setUserInterfaceFactory({});
    }
};

ALR_TEST_MAIN(TestConflictSheet)
#include "tst_conflictsheet.moc"
