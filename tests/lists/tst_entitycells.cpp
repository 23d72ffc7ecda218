#include "ListViewTestSupport.h"
#include "support/TestSupport.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonGroup.h"
#include "core/model/Story.h"
#include "core/model/ToDo.h"
#include "lists/core/SectionedListBaseObjectCellView.h"
#include "lists/core/SectionedListPersonGroupCellView.h"
#include "lists/core/SectionedListStoryCellView.h"
#include "lists/core/SectionedListToDoCellView.h"
#include "lists/core/SectionedListView.h"

#include <QTest>

class TestEntityCells : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::isolateEnvironment(); }

    void cellClassPerEntity_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("height");
        QTest::newRow("to-do") << "ToDo" << "SectionedListToDoCellView" << 48;
        QTest::newRow("story") << "Story" << "SectionedListStoryCellView" << 40;
        QTest::newRow("group") << "PersonGroup" << "SectionedListPersonGroupCellView" << 48;
        QTest::newRow("media") << "BaseMedia" << "SectionedListBaseMediaCellView" << 48;
        QTest::newRow("picture") << "MediaPicture" << "SectionedListBaseMediaCellView" << 48;
        QTest::newRow("any") << "BaseObject" << "SectionedListBaseObjectCellView" << 48;
        QTest::newRow("fact") << "PersonFact" << "SectionedListBaseObjectCellView" << 48;
        QTest::newRow("scope") << "Scope" << "" << 0;
    }
    void cellClassPerEntity()
    {
        QFETCH(QString, entity);
        QFETCH(QString, identifier);
        QFETCH(int, height);
        const SectionedListCellViewClass cls = SectionedListView::sectionedListCellViewClassForEntityName(entity);
        QCOMPARE(cls.identifier, identifier);
        QCOMPARE(cls.cellHeight, height);
    }

    void toDoRowShowsTheElapsedDueDate_data()
    {
        QTest::addColumn<int>("daysFromToday");
        QTest::addColumn<bool>("elapsed");
        QTest::newRow("yesterday") << -1 << true;
        QTest::newRow("tomorrow") << 1 << false;
    }
    void toDoRowShowsTheElapsedDueDate()
    {
        QFETCH(int, daysFromToday);
        QFETCH(bool, elapsed);
        ManagedObjectContext context;
        ListViewTestSupport::prepareContext(context, QStringLiteral("TODO"));
        auto *toDo = static_cast<ToDo *>(context.insertNewObject(QStringLiteral("ToDo")));
        toDo->setTitle(QStringLiteral("Find the baptism"));
        toDo->setDueDate(QDate::currentDate().addDays(daysFromToday));
        SectionedListToDoCellView cell;
        cell.setFrameSize(QSize(300, 48));
        cell.sectionedListViewConfigureCellViewWithObject(nullptr, SectionedListRowItem::forObject(toDo));
        QCOMPARE(cell.textField().text, QStringLiteral("Find the baptism"));
        QCOMPARE(cell.dueDateImageView().hasImage(), elapsed);
        QCOMPARE(cell.dueDateImageView().toolTip.isEmpty(), !elapsed);
        if (elapsed) {
            QCOMPARE(cell.dueDateImageView().frame.right(), 300 - 6 - 1);
            QVERIFY(cell.textField().frame.right() < cell.dueDateImageView().frame.left());
        }
        QCOMPARE(cell.toolTipAt(cell.dueDateImageView().frame.center()).isEmpty(), !elapsed);
    }

    void toDoDetailLine_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both") << "Research" << "1 Mar" << "Research \u2013 1 Mar";
        QTest::newRow("date only") << "" << "1 Mar" << "1 Mar";
        QTest::newRow("type only") << "Research" << "" << "Research";
        QTest::newRow("neither") << "" << "" << "";
    }
    void toDoDetailLine()
    {
        QFETCH(QString, type);
        QFETCH(QString, date);
        QFETCH(QString, expected);
        QCOMPARE(SectionedListToDoCellView::detailLine(type, date), expected);
    }

    void groupMemberCountUsesSingularForOne()
    {
        QCOMPARE(SectionedListPersonGroupCellView::memberCountText(1), QStringLiteral("1 person"));
        QCOMPARE(SectionedListPersonGroupCellView::memberCountText(3), QStringLiteral("3 persons"));
        ManagedObjectContext context;
        ListViewTestSupport::prepareContext(context, QStringLiteral("GROUP"));
        auto *group = static_cast<PersonGroup *>(context.insertNewObject(QStringLiteral("PersonGroup")));
        group->setName(QStringLiteral("Emigrants"));
        SectionedListPersonGroupCellView cell;
        cell.setFrameSize(QSize(300, 48));
        cell.sectionedListViewConfigureCellViewWithObject(nullptr, SectionedListRowItem::forObject(group));
        QCOMPARE(cell.additionalInfoTextField().text, QStringLiteral("0 persons"));
        QCOMPARE(cell.imageView().frame, QRect(6, 6, 36, 36));
    }

    void storyLayoutOneAndTwoLines()
    {
        const auto one = SectionedListStoryCellView::storyLayoutForSize(QSize(300, 40), false, QSize(80, 15),
                                                                        QSize(), false);
        QCOMPARE(one.image, QRect(6, 6, 28, 28));
        QCOMPARE(one.name.x(), 6 + 28 + 4);
        QCOMPARE(one.name.y(), (40 - 15) / 2);
        QVERIFY(one.detail.isNull());
        const auto two = SectionedListStoryCellView::storyLayoutForSize(QSize(300, 40), true, QSize(80, 15),
                                                                        QSize(60, 12), false);
        QVERIFY(two.name.bottom() < two.detail.top());
        QCOMPARE(two.label, QRect(300 - 6 - 16, 12, 16, 16));
        QCOMPARE(two.name.width(), 300 - 38 - 4 - 4 - 16);
    }

    void reusedRowKeepsNothingOfThePreviousObject()
    {
        ManagedObjectContext context;
        ListViewTestSupport::prepareContext(context, QStringLiteral("REUSE"));
        auto *story = static_cast<Story *>(context.insertNewObject(QStringLiteral("Story")));
        story->setTitle(QStringLiteral("Crossing"));
        auto *group = static_cast<PersonGroup *>(context.insertNewObject(QStringLiteral("PersonGroup")));
        SectionedListBaseObjectCellView cell;
        cell.setFrameSize(QSize(300, 48));
        cell.sectionedListViewConfigureCellViewWithObject(nullptr, SectionedListRowItem::forObject(story));
        QCOMPARE(cell.textField().text, QStringLiteral("Crossing"));
        cell.sectionedListViewConfigureCellViewWithObject(nullptr, SectionedListRowItem::forObject(group));
        QCOMPARE(cell.textField().text, QStringLiteral("Unnamed"));
    }
};

QTEST_MAIN(TestEntityCells)
#include "tst_entitycells.moc"
