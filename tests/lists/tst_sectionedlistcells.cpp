/*
 * Checks the list's cells first as pure geometry and then with real objects. The layout tests pass
 * sizes and flags to the static layoutForSize functions and compare rectangles, so they need no
 * cell. The object tests fill a fresh ManagedObjectContext, call processPendingChanges, hand the
 * cell a SectionedListRowItem and read its fields back. Others compare text fitting with Qt's font
 * metrics, and a reused cell's pixels with a new cell's. A data-driven test takes its rows from
 * the function of the same name ending in _data, whose values must follow the column order.
 */
#include "ListViewTestSupport.h"
#include "support/TestSupport.h"

#include "core/lists/SectionedListController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "lists/core/SectionedListEventCellView.h"
#include "lists/core/SectionedListFamilyCellView.h"
#include "lists/core/SectionedListPersonCellView.h"
#include "lists/core/SectionedListPlaceCellView.h"
#include "lists/core/SectionedListSectionCellView.h"
#include "lists/core/SectionedListView.h"

#include "platform/L10n.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace ListViewTestSupport;

using PersonInput = SectionedListPersonCellView::LayoutInput;
using FamilyInput = SectionedListFamilyCellView::LayoutInput;
using PlaceInput = SectionedListPlaceCellView::LayoutInput;
// addColumn and QFETCH carry these structs through Qt's meta type system. The macro specialises a
// Qt template, so it stays at global scope and ahead of the first use.
Q_DECLARE_METATYPE(PersonInput)
Q_DECLARE_METATYPE(PlaceInput)
Q_DECLARE_METATYPE(FamilyInput)

class TestSectionedListCells : public QObject
{
    Q_OBJECT

private slots:
    // All rows share the same margins: the picture square is 40 wide at x 4, text starts at 48 and
    // ends 6 before the right edge. At width 300 the name gets 300 - 6 - 48 = 246. A lone name is
    // centred in the 48 high row: (48 - 15) / 2 = 16, rounded down.
    void personLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<PersonInput>("input");
        QTest::addColumn<QRect>("mainImage");
        QTest::addColumn<QRect>("name");
        QTest::addColumn<QRect>("detail");
        QTest::addColumn<QRect>("label");
        QTest::addColumn<QRect>("personGroup");

        PersonInput plain;
        plain.nameSize = QSize(100, 15);
        // Without a thumbnail the gender icon sits 16 by 16 in the middle of the picture square.
        QTest::newRow("gender icon, name only, 300")
            << 300 << plain << QRect(14, 14, 20, 20) << QRect(48, 16, 246, 15) << QRect() << QRect()
            << QRect();
        // Only the name gives way in a narrower row: 200 - 6 - 48 = 146. The expected icon stays
        // 20 by 20 at 4 + (40 - 20) / 2 = 14.
        QTest::newRow("gender icon, name only, 200")
            << 200 << plain << QRect(14, 14, 20, 20) << QRect(48, 16, 146, 15) << QRect() << QRect()
            << QRect();
        PersonInput thumb = plain;
        thumb.hasThumbnail = true;
        // Two lines are centred as one block with a gap of 1: 15 + 1 + 13 = 29, so the name starts
        // at (48 - 29) / 2 = 9 and the date at 9 + 15 + 1 = 25.
        thumb.detailSize = QSize(60, 13);
        QTest::newRow("thumbnail and birth date")
            << 300 << thumb << QRect(4, 4, 40, 40) << QRect(48, 9, 246, 15)
            << QRect(48, 25, 246, 13) << QRect() << QRect();
        // Icons are placed from the right edge at 294, each 16 wide with a gap of 4: the group at
        // 278, the label at 258. The name stops 4 before the label: 258 - 4 - 48 = 206.
        PersonInput icons = plain;
        icons.hasLabel = true;
        icons.hasPersonGroup = true;
        // Right to left: (FamilySearch absent, takes no room) group, label.
        QTest::newRow("group and label icons")
            << 300 << icons << QRect(14, 14, 20, 20) << QRect(48, 16, 206, 15) << QRect()
            << QRect(258, 16, 16, 16) << QRect(278, 16, 16, 16);
        PersonInput labelOnly = plain;
        labelOnly.hasLabel = true;
        QTest::newRow("label icon only, 200")
            << 200 << labelOnly << QRect(14, 14, 20, 20) << QRect(48, 16, 126, 15) << QRect()
            << QRect(178, 16, 16, 16) << QRect();
    }
    void personLayout()
    {
        QFETCH(int, width);
        QFETCH(PersonInput, input);
        const auto layout = SectionedListPersonCellView::layoutForSize(QSize(width, 48), input);
        QTEST(layout.mainImage, "mainImage");
        QTEST(layout.name, "name");
        QTEST(layout.detail, "detail");
        QTEST(layout.label, "label");
        QTEST(layout.personGroup, "personGroup");
        // The text start does not depend on whether a thumbnail or an icon is shown. No row asks
        // for the FamilySearch icon, so its rectangle must stay null.
        QCOMPARE(layout.textX, 48);
        QCOMPARE(layout.familySearch, QRect());
    }

    // Two equal columns, 2 apart, lie inside margins of 6. At width 300 a column is (300 - 12 - 2)
    // / 2 = 143: icon 16, gap 2, name 125. The second column therefore starts at 6 + 143 + 2 =
    // 151.
    void familyLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<FamilyInput>("input");
        QTest::addColumn<bool>("twoLines");
        QTest::addColumn<QRect>("partner1Image");
        QTest::addColumn<QRect>("partner1");
        QTest::addColumn<QRect>("partner2Image");
        QTest::addColumn<QRect>("partner2");
        QTest::addColumn<QRect>("detail");
        QTest::addColumn<QRect>("children");
        QTest::addColumn<QRect>("label");

        FamilyInput names;
        names.partner1Size = QSize(100, 15);
        names.partner2Size = QSize(80, 17);
        // One line: both names at the height of the taller one.
        QTest::newRow("one line, 300")
            << 300 << names << false << QRect(6, 18, 16, 16) << QRect(24, 17, 125, 17)
            << QRect(151, 18, 16, 16) << QRect(169, 17, 125, 17) << QRect() << QRect() << QRect();
        // At width 200 a column is 93, and its icon and gap leave 75 for the name. The 16 wide
        // label takes 8 from each name, giving 67, so the second name ends at 111 + 67 = 178,
        // exactly where the label begins.
        FamilyInput labelled = names;
        labelled.hasLabel = true;
        // Column 93, names 85 wide: the label takes 8 points of each column.
        QTest::newRow("one line with label, 200")
            << 200 << labelled << false << QRect(6, 18, 16, 16) << QRect(24, 17, 67, 17)
            << QRect(93, 18, 16, 16) << QRect(111, 17, 67, 17) << QRect() << QRect()
            << QRect(178, 18, 16, 16);
        // A date and a children text bring the second line. The names move up to y 10 and the
        // lower line ends at 29 + 13 = 42, leaving 10 free at both ends. The children text starts
        // 2 after the date and takes the rest of the line, 294 - 68 = 226, although it asks for
        // only 90.
        FamilyInput dated = names;
        dated.partner2Size = QSize(80, 15);
        dated.detailSize = QSize(60, 13);
        dated.childrenSize = QSize(90, 13);
        QTest::newRow("two lines, 300")
            << 300 << dated << true << QRect(6, 10, 16, 16) << QRect(24, 10, 125, 15)
            << QRect(151, 10, 16, 16) << QRect(169, 10, 125, 15) << QRect(6, 29, 60, 13)
            << QRect(68, 29, 226, 13) << QRect();
        // A date alone is enough for the second line. The QRect() listed for children is not
        // compared in this row; familyLayout checks only the height.
        FamilyInput longDate = dated;
        longDate.detailSize = QSize(120, 13);
        longDate.childrenSize = QSize();
        QTest::newRow("two lines, date capped at 80, 200")
            << 200 << longDate << true << QRect(6, 10, 16, 16) << QRect(24, 10, 75, 15)
            << QRect(101, 10, 16, 16) << QRect(119, 10, 75, 15) << QRect(6, 29, 80, 13) << QRect()
            << QRect();
    }
    void familyLayout()
    {
        QFETCH(int, width);
        QFETCH(FamilyInput, input);
        const auto layout = SectionedListFamilyCellView::layoutForSize(QSize(width, 52), input);
        QTEST(layout.twoLines, "twoLines");
        QTEST(layout.partner1Image, "partner1Image");
        QTEST(layout.partner1, "partner1");
        QTEST(layout.partner2Image, "partner2Image");
        QTEST(layout.partner2, "partner2");
        QTEST(layout.detail, "detail");
        // Without children text only a height of 0 is required. Position and width stay open,
        // because a rectangle without height shows nothing.
        if (!input.childrenSize.isEmpty())
            QTEST(layout.children, "children");
        else
            QCOMPARE(layout.children.height(), 0);
        QTEST(layout.label, "label");
    }

    // Alignment 0 is leading and 1 is centred. In the 26 high row the 18 high name sits at y 4 and
    // the 16 high image at y 5. A name starts at 2, or at 6 + 16 + 4 = 26 after an image.
    void sectionLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("hasImage");
        QTest::addColumn<bool>("hasName");
        QTest::addColumn<int>("nameWidth");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRect>("image");
        QTest::addColumn<QRect>("name");
        QTest::newRow("empty header") << 300 << false << false << 0 << 0 << QRect() << QRect();
        QTest::newRow("name, leading")
            << 300 << false << true << 100 << 0 << QRect() << QRect(2, 4, 100, 18);
        QTest::newRow("image and name")
            << 300 << true << true << 100 << 0 << QRect(6, 5, 16, 16) << QRect(26, 4, 100, 18);
        QTest::newRow("image only")
            << 300 << true << false << 0 << 0 << QRect(6, 5, 16, 16) << QRect();
        QTest::newRow("name, centred")
            << 300 << false << true << 100 << 1 << QRect() << QRect(96, 4, 100, 18);
        QTest::newRow("long name is cut to the row")
            << 200 << false << true << 1000 << 0 << QRect() << QRect(2, 4, 192, 18);
    }
    void sectionLayout()
    {
        QFETCH(int, width);
        QFETCH(bool, hasImage);
        QFETCH(bool, hasName);
        QFETCH(int, nameWidth);
        QFETCH(int, alignment);
        const auto layout = SectionedListSectionCellView::layoutForSize(
            QSize(width, 26), hasImage, hasName, QSize(nameWidth, 18), alignment);
        QTEST(layout.image, "image");
        QTEST(layout.name, "name");
    }

    // A missing part must take its separator with it: the dash appears only when something follows
    // the title, the comma only between a date and a place.
    void eventNameLine_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("expected");
        QTest::newRow("date and place") << "12 Mar 1890"
                                        << "Bristol (St Mary)"
                                        << "Birth - 12 Mar 1890, Bristol (St Mary)";
        QTest::newRow("place only") << ""
                                    << "Bristol"
                                    << "Birth - Bristol";
        QTest::newRow("date only") << "1890"
                                   << ""
                                   << "Birth - 1890";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "Birth";
        // Texts are never read as formats.
        QTest::newRow("percent signs stay text") << "%2 1890"
                                                 << "%1 Town"
                                                 << "Birth - %2 1890, %1 Town";
    }
    // The percent row fails if nameLine fills in its texts with one arg call after another,
    // because QString::arg would then replace the %1 or %2 that an earlier text brought along.
    void eventNameLine()
    {
        QFETCH(QString, date);
        QFETCH(QString, place);
        QTEST(SectionedListEventCellView::nameLine(QStringLiteral("Birth"), date, place),
              "expected");
    }

    // Places are filled from the right edge at 294: badge at 294 - 20 = 274, coordinate icon at
    // 274 - 4 - 16 = 254, and the name from 6 to 250, which is 244 wide. With neither, the name is
    // 294 - 6 = 288 wide.
    void placeLayout_data()
    {
        QTest::addColumn<PlaceInput>("input");
        QTest::addColumn<QRect>("badge");
        QTest::addColumn<QRect>("coordinate");
        QTest::addColumn<QRect>("name");
        PlaceInput plain;
        plain.nameSize = QSize(80, 15);
        // Without place details the badge is hidden and the name takes its room.
        QTest::newRow("no details") << plain << QRect() << QRect() << QRect(6, 16, 288, 15);
        PlaceInput badge = plain;
        badge.badgeSize = QSize(20, 16);
        badge.hasCoordinate = true;
        QTest::newRow("badge and coordinate")
            << badge << QRect(274, 16, 20, 16) << QRect(254, 16, 16, 16) << QRect(6, 16, 244, 15);
    }
    void placeLayout()
    {
        QFETCH(PlaceInput, input);
        const auto layout = SectionedListPlaceCellView::layoutForSize(QSize(300, 48), input);
        QTEST(layout.badge, "badge");
        QTEST(layout.coordinate, "coordinate");
        QTEST(layout.name, "name");
    }

    // Configures one cell for two people in turn, the first with a label and a birth date, the
    // second with neither. What the second person lacks must be cleared, since the cell still
    // holds the first one's values.
    void reusedPersonCellKeepsNothingOfThePreviousPerson()
    {
        ManagedObjectContext context;
        prepareContext(context, QStringLiteral("DB"));
        Person *anna = addPerson(context, QStringLiteral("Anna"), QStringLiteral("Smith"),
                                 Person::Female, QStringLiteral("12 MAR 1890"));
        BaseObject *label = context.insertNewObject(QStringLiteral("Label"));
        label->setValue(QStringLiteral("color"), QStringLiteral("#ff0000"));
        anna->assignLabel(label);
        Person *nameless = addPerson(context, QString(), QString(), Person::Male);
        context.processPendingChanges();

        SectionedListPersonCellView cell;
        cell.setFrameSize(QSize(300, 48));
        cell.sectionedListViewConfigureCellViewWithObject(nullptr,
                                                          SectionedListRowItem::forObject(anna));
        QCOMPARE(cell.textField().text, QStringLiteral("Anna Smith"));
        QVERIFY(!cell.additionalInfoTextField().text.isEmpty());
        QVERIFY(cell.labelImageView().hasImage());
        QVERIFY(cell.mainImageView().isPlaceholder);
        QCOMPARE(cell.separatorLeftInset(), 48.0);
        // Kept for a comparison, so no fixed width is needed: the label takes 16 plus a gap of 4,
        // the 20 that the name gets back below.
        const int nameWidthWithLabel = cell.textField().frame.width();

        cell.sectionedListViewConfigureCellViewWithObject(
            nullptr, SectionedListRowItem::forObject(nameless));
        QCOMPARE(cell.textField().text,
                 L10n::core(QStringLiteral("_Common_UnnamedPerson"), QStringLiteral("CoreCommon")));
        QVERIFY(cell.additionalInfoTextField().text.isEmpty());
        QVERIFY(!cell.labelImageView().hasImage());
        QCOMPARE(cell.labelImageView().frame, QRect());
        // The absent label gives its room to the name, which is centred alone.
        QCOMPARE(cell.textField().frame.width(), nameWidthWithLabel + 20);
        // QRect::center works with the last row inside the rectangle, so text centred in 48 gives
        // 23 for any height: 15 high at 16 gives (16 + 30) / 2 = 23, and 14 high at 17 gives 47 /
        // 2, rounded down to 23.
        QCOMPARE(cell.textField().frame.center().y(), 23);
        QVERIFY(cell.mainImageView().hasImage());
        QCOMPARE(cell.mainImageView().image.text(QStringLiteral("ArborloreImageName")),
                 QStringLiteral("PersonMaleIcon"));

        // Other kinds of items leave the cell as it is.
        Family *family = context.createNewFamily();
        // A family reaches a person cell here, and the checks expect what the nameless man left
        // behind: no birth date, but still a name text.
        cell.sectionedListViewConfigureCellViewWithObject(nullptr,
                                                          SectionedListRowItem::forObject(family));
        QVERIFY(cell.additionalInfoTextField().text.isEmpty());
        QVERIFY(!cell.textField().text.isEmpty());
    }

    // The tool tip is there only for text that is cut. At width 600 the name has 546 to itself and
    // fits; at 140 it has 86 and the tip must give the full name.
    void truncatedNamesShowTheirTextAsToolTip()
    {
        ManagedObjectContext context;
        prepareContext(context, QStringLiteral("DB"));
        Person *p = addPerson(context, QStringLiteral("Maximiliana Wilhelmina Theodora"),
                              QStringLiteral("von Hohenberg-Schwarzenstein"), Person::Female);
        context.processPendingChanges();
        SectionedListPersonCellView cell;
        cell.setFrameSize(QSize(600, 48));
        cell.sectionedListViewConfigureCellViewWithObject(nullptr,
                                                          SectionedListRowItem::forObject(p));
        const QPoint inName = cell.textField().frame.center();
        QVERIFY(cell.toolTipAt(inName).isEmpty());
        // Resizing relays the cell at once.
        cell.setFrameSize(QSize(140, 48));
        // The cell is not configured again, so the new width shows that setFrameSize did the
        // layout. The centre is taken afresh because the old one, near x 320, lies outside the 140
        // wide cell.
        QCOMPARE(cell.textField().frame.width(), 140 - 6 - 48);
        QCOMPARE(cell.toolTipAt(cell.textField().frame.center()), p->fullName());
    }

    void familyCellShowsUnknownPartnerAndChildren()
    {
        ManagedObjectContext context;
        prepareContext(context, QStringLiteral("DB"));
        Family *family = context.createNewFamily();
        family->setMan(
            addPerson(context, QStringLiteral("John"), QStringLiteral("Smith"), Person::Male));
        // The children are added as Zed, Amy, Bea, which is neither the expected order nor the
        // alphabetical one, so only sorting by birth date gives Bea (1890), Zed (1895), Amy.
        family->addChildToFamily(addPerson(context, QStringLiteral("Zed"), QStringLiteral("Smith"),
                                           Person::Male, QStringLiteral("1895")));
        family->addChildToFamily(
            addPerson(context, QStringLiteral("Amy"), QStringLiteral("Smith"), Person::Female));
        family->addChildToFamily(addPerson(context, QStringLiteral("Bea"), QStringLiteral("Smith"),
                                           Person::Female, QStringLiteral("1890")));
        context.processPendingChanges();
        SectionedListFamilyCellView cell;
        cell.setFrameSize(QSize(300, 52));
        cell.sectionedListViewConfigureCellViewWithObject(nullptr,
                                                          SectionedListRowItem::forObject(family));
        QCOMPARE(cell.partner1TextField().text, QStringLiteral("John Smith"));
        QVERIFY(cell.partner1ImageView().hasImage());
        QCOMPARE(cell.partner2TextField().text,
                 L10n::core(QStringLiteral("_Common_UnknownPerson"), QStringLiteral("CoreCommon")));
        QVERIFY(!cell.partner2ImageView().hasImage());
        // Oldest first, undated last.
        QCOMPARE(cell.childrenTextField().text, QStringLiteral("Bea, Zed, Amy"));
        QVERIFY(cell.partner1TextField().frame.y() < 26);
        QCOMPARE(cell.separatorLeftInset(), 24.0);
    }

    // A field shows exactly what eliding by the font's metrics gives, at widths around the
    // text's own, and measures again when its text or font changes.
    void textFieldFitsAndElidesAsTheMetricsDo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::newRow("name, middle") << QStringLiteral("Maximiliana von Hohenberg") << int(Qt::ElideMiddle);
        QTest::newRow("date, right") << QStringLiteral("12 MAR 1890 – 3 JUN 1961") << int(Qt::ElideRight);
        QTest::newRow("one letter") << QStringLiteral("W") << int(Qt::ElideMiddle);
        // Qt reads \x9c as a separator between alternative texts, and elidedText returns one that
        // fits. A field that handed back its whole text whenever the width suffices would fail
        // this row.
        QTest::newRow("variants") << QStringLiteral("Maximiliana von Hohenberg\x9cMax H.")
                                  << int(Qt::ElideRight);
    }
    void textFieldFitsAndElidesAsTheMetricsDo()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        SectionedListCellTextField field;
        field.font = SectionedListBaseCellView::cellFontOfSize(12, QFont::Medium);
        field.elideMode = Qt::TextElideMode(mode);
        field.text = text;
        const QFontMetrics metrics(field.font);
        const qreal advance = QFontMetricsF(field.font).horizontalAdvance(text);
        QCOMPARE(field.advance(), advance);
        // Walks through the whole widths on both sides of the rounded advance, where the switch
        // from cut to full text happens. An advance of 150.4 is tried from 138 to 154.
        for (int width = int(std::floor(advance)) - 12; width <= int(std::ceil(advance)) + 3; ++width)
            QCOMPARE(field.textFittedToWidth(width), metrics.elidedText(text, field.elideMode, width));

        // Text and font are public members, so no setter runs that could drop a stored width. The
        // field has to notice the change itself, even when setPixelSize alters its font in place.
        field.text = QStringLiteral("Jo");
        QCOMPARE(field.advance(), QFontMetricsF(field.font).horizontalAdvance(field.text));
        field.font.setPixelSize(30);
        QCOMPARE(field.advance(), QFontMetricsF(field.font).horizontalAdvance(field.text));
        // The fitted width is rounded up before 4 is added: an advance of 23.2 gives 24 + 4 = 28.
        QCOMPARE(field.fittedSize().width(),
                 int(std::ceil(QFontMetricsF(field.font).horizontalAdvance(field.text))) + 4);
    }

    // The reused cell keeps tinted placeholders; each paint still shows what a new cell paints
    // in the same state, whether the row is selected or the cell was resized in between.
    void reusedCellPaintsAsANewCell_data()
    {
        // The two lists run in parallel, one entry per paint, and must be equally long, because
        // the loop counts by selected and indexes both. The second row changes the width first,
        // then only the selection.
        QTest::addColumn<QList<bool>>("selected");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("selection toggles") << QList<bool>{false, true, false} << QList<int>{300, 300, 300};
        QTest::newRow("resized") << QList<bool>{false, false, true} << QList<int>{300, 200, 200};
    }
    void reusedCellPaintsAsANewCell()
    {
        QFETCH(QList<bool>, selected);
        QFETCH(QList<int>, widths);
        ManagedObjectContext context;
        prepareContext(context, QStringLiteral("DB"));
        Person *anna = addPerson(context, QStringLiteral("Anna"), QStringLiteral("Smith"),
                                 Person::Female, QStringLiteral("12 MAR 1890"));
        context.processPendingChanges();
        // Sets size, background style and object on every call before painting, so two images of
        // the same state can differ only by what a cell kept from earlier calls.
        const auto paintCell = [anna](SectionedListPersonCellView &cell, bool emphasized, int width) {
            cell.setFrameSize(QSize(width, 48));
            cell.setBackgroundStyle(emphasized);
            cell.sectionedListViewConfigureCellViewWithObject(nullptr,
                                                              SectionedListRowItem::forObject(anna));
            QImage image(width, 48, QImage::Format_ARGB32_Premultiplied);
            image.fill(emphasized ? Qt::darkBlue : Qt::white);
            QPainter painter(&image);
            cell.paint(painter, image.rect(), emphasized ? QColor(Qt::white) : QColor(Qt::black));
            return image;
        };
        SectionedListPersonCellView reused;
        for (int i = 0; i < selected.size(); ++i) {
            SectionedListPersonCellView fresh;
            const QImage expected = paintCell(fresh, selected[i], widths[i]);
            // Makes sure that Anna, who has no picture, is drawn with a placeholder; otherwise the
            // comparison would not cover the tinted image at all.
            QVERIFY(fresh.mainImageView().isPlaceholder);
            QCOMPARE(paintCell(reused, selected[i], widths[i]), expected);
        }
    }

    void emptySectionHeaderAndLongSectionName()
    {
        ManagedObjectContext context;
        prepareContext(context, QStringLiteral("DB"));
        addPerson(context, QStringLiteral("Al"), QStringLiteral("Zimmer"), Person::Male);
        context.processPendingChanges();
        SectionedListController controller(&context, QStringLiteral("Person"), 0);
        QCOMPARE(controller.numberOfSections(), 1);
        SectionedListSectionCellView cell;
        QCOMPARE(SectionedListSectionCellView::cellHeight(), 26);
        QCOMPARE(cell.sectionNameTextField().elideMode, Qt::ElideMiddle);
        cell.setFrameSize(QSize(300, 26));
        cell.sectionedListViewConfigureCellViewWithObject(
            nullptr, SectionedListRowItem::forSection(controller.sectionAtIndex(0)));
        QVERIFY(cell.hasName());
        QVERIFY(!cell.drawSeparator());
        QVERIFY(cell.toolTipAt(cell.sectionNameTextField().frame.center()).isEmpty());
        // By the rule in sectionLayout_data a long name gets the row width less 8, here 14 - 8 =
        // 6. That is too little for the section name, so the tool tip must supply it.
        cell.setFrameSize(QSize(14, 26));
        QCOMPARE(cell.toolTipAt(cell.sectionNameTextField().frame.center()),
                 controller.sectionAtIndex(0)->sectionName());
    }
};

// The moc include after the macro is required because the Q_OBJECT class is defined in this source
// file and not in a header.
ALR_TEST_MAIN(TestSectionedListCells)
#include "tst_sectionedlistcells.moc"
