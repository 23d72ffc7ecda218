/*
 * Checks the list cells that show to-dos, stories, groups, media and records of other kinds. The
 * cell tests insert an object into a fresh context, size a cell, configure it with a row item and
 * read back the texts, images and frames it worked out; no window is needed for that. Several pass
 * no list view, so configuring a cell has to work without one. The screenshot and thumbnail tests
 * use a real SectionedListView, the latter with a package on disk, since pictures are decoded in
 * the background.
 */
#include "ListViewTestSupport.h"
#include "support/TestSupport.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/ThumbnailCache.h"
#include "core/store/CoreDataPackageController.h"
#include "core/model/Person.h"
#include "core/model/PersonGroup.h"
#include "core/model/Story.h"
#include "core/model/ToDo.h"
#include "lists/core/SectionedListBaseMediaCellView.h"
#include "lists/core/SectionedListBaseObjectCellView.h"
#include "core/edit/EditStorySectionRelationsInPopoverController.h"
#include "core/dates/DateParser.h"
#include "lists/core/SectionedListPersonGroupCellView.h"
#include "lists/core/SectionedListStoryCellView.h"
#include "lists/core/SectionedListToDoCellView.h"
#include "lists/core/SectionedListView.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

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
        // Specific media kinds such as MediaPicture share the cell of BaseMedia.
        QTest::newRow("media") << "BaseMedia" << "SectionedListBaseMediaCellView" << 48;
        QTest::newRow("picture") << "MediaPicture" << "SectionedListBaseMediaCellView" << 48;
        QTest::newRow("any") << "BaseObject" << "SectionedListBaseObjectCellView" << 48;
        // PersonFact has no cell of its own and gets the general one that also serves BaseObject.
        QTest::newRow("fact") << "PersonFact" << "SectionedListBaseObjectCellView" << 48;
        // An entity without any cell is marked by an empty identifier and height 0.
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
        // Counted from today, so the rows keep their meaning whenever the test is run.
        toDo->setDueDate(QDate::currentDate().addDays(daysFromToday));
        SectionedListToDoCellView cell;
        cell.setFrameSize(QSize(300, 48));
        // The list view is null here, so the cell must take all it shows from the row item.
        cell.sectionedListViewConfigureCellViewWithObject(nullptr, SectionedListRowItem::forObject(toDo));
        QCOMPARE(cell.textField().text, QStringLiteral("Find the baptism"));
        QCOMPARE(cell.dueDateImageView().hasImage(), elapsed);
        QCOMPARE(cell.dueDateImageView().toolTip.isEmpty(), !elapsed);
        if (elapsed) {
            // QRect::right() is x + width - 1. The mark ends 6 short of the 300 wide cell, so its
            // last pixel column is 293.
            QCOMPARE(cell.dueDateImageView().frame.right(), 300 - 6 - 1);
            // The title has to give way to the mark and may not run beneath it.
            QVERIFY(cell.textField().frame.right() < cell.dueDateImageView().frame.left());
        }
        // Asks by position, as hovering does. Without an elapsed date there must be no tool tip
        // even at the mark's place.
        QCOMPARE(cell.toolTipAt(cell.dueDateImageView().frame.center()).isEmpty(), !elapsed);
    }

    void toDoDetailLine_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("expected");
        // The dash, with a space on each side, appears only when both parts are present, so a lone
        // part carries no stray separator.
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
        // The new group has no members, and zero takes the plural form.
        QCOMPARE(cell.additionalInfoTextField().text, QStringLiteral("0 persons"));
        // The image is a square with a margin of 6 all round: 48 - 2 * 6 = 36.
        QCOMPARE(cell.imageView().frame, QRect(6, 6, 36, 36));
    }

    void storyLayoutOneAndTwoLines()
    {
        const auto one = SectionedListStoryCellView::storyLayoutForSize(QSize(300, 40), false, QSize(80, 15),
                                                                        QSize(), false);
        // Again a margin of 6 on each side: 40 - 2 * 6 = 28.
        QCOMPARE(one.image, QRect(6, 6, 28, 28));
        QCOMPARE(one.name.x(), 6 + 28 + 4);
        // A single line is centred vertically. The division is between integers, so 25 / 2 puts
        // the name at y 12.
        QCOMPARE(one.name.y(), (40 - 15) / 2);
        QVERIFY(one.detail.isNull());
        const auto two = SectionedListStoryCellView::storyLayoutForSize(QSize(300, 40), true, QSize(80, 15),
                                                                        QSize(60, 12), false);
        QVERIFY(two.name.bottom() < two.detail.top());
        // The label keeps 6 from the right edge, so it starts at x 278, and it is centred in the
        // height: (40 - 16) / 2 = 12.
        QCOMPARE(two.label, QRect(300 - 6 - 16, 12, 16, 16));
        // The name starts at x 38 and gets 238, so it ends at 275, before the label at 278.
        QCOMPARE(two.name.width(), 300 - 38 - 4 - 4 - 16);
    }

    void newRowsScreenshots_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<bool>("dark");
        // Three entities in two appearances make six rows, with names such as "Story dark".
        for (const char *entity : {"ToDo", "Story", "PersonGroup"})
            for (bool dark : {false, true})
                QTest::addRow("%s%s", entity, dark ? " dark" : " light") << QString::fromLatin1(entity) << dark;
    }
    // Fills a list with four objects of one entity and saves a picture of it. It checks only that
    // a picture was produced; how it looks is left to whoever opens it.
    void newRowsScreenshots()
    {
        QFETCH(QString, entity);
        QFETCH(bool, dark);
        ManagedObjectContext context;
        ListViewTestSupport::prepareContext(context, QStringLiteral("SHOTS"));
        Person *ann = ListViewTestSupport::addPerson(context, QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
        // The last title is empty, so the picture also shows a row without a name.
        const QStringList titles{QStringLiteral("Find the baptism record"), QStringLiteral("The crossing of 1851"),
                                 QStringLiteral("Emigrants to Canada"), QString()};
        for (int i = 0; i < titles.size(); ++i) {
            BaseObject *o = context.insertNewObject(entity);
            if (entity == QLatin1String("ToDo")) {
                static_cast<ToDo *>(o)->setTitle(titles.at(i));
                // The four due dates are 30 and 10 days ago and 10 and 30 days ahead, which gives
                // two rows with an elapsed date and two without.
                static_cast<ToDo *>(o)->setDueDate(QDate::currentDate().addDays(i * 20 - 30));
            } else if (entity == QLatin1String("Story")) {
                static_cast<Story *>(o)->setTitle(titles.at(i));
                o->setValue(QStringLiteral("subtitle"), QStringLiteral("1851 – 1870"));
            } else {
                static_cast<PersonGroup *>(o)->setName(titles.at(i));
                // Only the first group gets a member, so the picture holds both the singular and
                // the plural count.
                if (i == 0)
                    o->addToMany(QStringLiteral("persons"), ann);
            }
        }
        context.processPendingChanges();
        // Set before the view is created, so the list is built in the right appearance from the
        // start.
        ListViewTestSupport::setDarkAppearance(dark);
        auto view = SectionedListView::create({}, entity, false, &context);
        QVERIFY(view);
        view->setShouldUseSections(false);
        view->resize(320, 220);
        // front() needs a list that is not empty, which the four objects inserted above provide.
        // One row is selected so that the picture shows the selection too.
        view->setSelectedObjects({view->allObjectsInList().front()});
        view->show();
        // Runs the event loop for a moment, so that showing and painting can take place before the
        // grab.
        QTest::qWait(20);
        QVERIFY(!TestSupport::grabToPng(view.get(), QStringLiteral("list-%1-%2").arg(entity, dark ? "dark" : "light"))
                     .isEmpty());
    }

    // Media rows never decode while they are configured: the icon stands in until the shared
    // cache has the picture (a PDF by its first page), then the rows are painted again with it.
    void mediaRowsWaitForTheirThumbnails_data()
    {
        // Both cell classes are tried with both file kinds, as each class has to ask for its
        // thumbnail itself.
        QTest::addColumn<QString>("entity");
        QTest::addColumn<bool>("objectCell");
        QTest::newRow("picture, media row") << "MediaPicture" << false;
        QTest::newRow("PDF, media row") << "MediaPDF" << false;
        QTest::newRow("picture, object row") << "MediaPicture" << true;
        QTest::newRow("PDF, object row") << "MediaPDF" << true;
    }
    // Configures the same cell twice, before and after the shared cache has done its work. The
    // first time it must show the placeholder, the second time the decoded picture.
    void mediaRowsWaitForTheirThumbnails()
    {
        QFETCH(QString, entity);
        QFETCH(bool, objectCell);
        // Declared before the package, so the folder is removed only after the package has been
        // destroyed.
        QTemporaryDir dir;
        CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Rows.alrpkg"))));
        QVERIFY(package.open().isNull());
        QVERIFY(QDir().mkpath(package.mediaFolderPath()));
        const bool pdf = entity == QLatin1String("MediaPDF");
        const QString fileName = pdf ? QStringLiteral("doc.pdf") : QStringLiteral("pic.png");
        const QString path = QDir(package.mediaFolderPath()).filePath(fileName);
        if (pdf) {
            // Painter and writer live only in this block. They are destroyed at its end, the
            // painter first, which completes the PDF before anything reads it.
            QPdfWriter writer(path);
            QPainter painter(&writer);
            painter.fillRect(QRect(0, 0, writer.width(), writer.height()), Qt::blue);
        } else {
            QImage picture(200, 150, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            QVERIFY(picture.save(path));
        }
        ManagedObjectContext *context = package.managedObjectContext();
        BaseObject *media = context->insertNewObject(entity);
        // Only the bare name is stored; the file itself lies in the package's media folder.
        media->setValue(QStringLiteral("fileName"), fileName);
        media->setValue(QStringLiteral("title"), QStringLiteral("Harbour"));
        context->processPendingChanges();
        // The cache is shared by the whole process, so pictures from an earlier row must not be
        // found in it.
        ThumbnailCache::sharedCache().clear();
        auto view = SectionedListView::create({}, QStringLiteral("BaseMedia"), false, context);
        QVERIFY(view);
        // Held through the base class, so the steps below are the same for both kinds of cell.
        std::unique_ptr<SectionedListBaseCellView> cell;
        if (objectCell)
            cell = std::make_unique<SectionedListBaseObjectCellView>();
        else
            cell = std::make_unique<SectionedListBaseMediaCellView>();
        cell->setFrameSize(QSize(300, 48));
        // The count runs on across the data rows, so it is compared with this value and not with
        // zero.
        const int decodes = ThumbnailCache::sharedCache().decodeCount();
        cell->sectionedListViewConfigureCellViewWithObject(view.get(), SectionedListRowItem::forObject(media));
        // The icon at first: the picture is decoded by the cache's workers, never here.
        QVERIFY(cell->mainImageView().isPlaceholder);
        // Keeps running the event loop until no request is left, or fails after Qt's timeout. This
        // is what lets the workers deliver their result.
        QTRY_COMPARE(ThumbnailCache::sharedCache().pendingRequestCount(), 0);
        // Exactly one decode: the first configuration asked for the picture once and did not cause
        // it to be decoded twice.
        QCOMPARE(ThumbnailCache::sharedCache().decodeCount(), decodes + 1);
        // Nothing repaints this free-standing cell, so it is configured by hand again, as a
        // repainted row would be.
        cell->sectionedListViewConfigureCellViewWithObject(view.get(), SectionedListRowItem::forObject(media));
        QVERIFY(!cell->mainImageView().isPlaceholder);
        const QImage &image = cell->mainImageView().image;
        const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
        // The limits leave room for small colour shifts from scaling or PDF rendering, yet still
        // tell the blue picture from an icon of another colour.
        QVERIFY2(centre.blue() > 200 && centre.red() < 60, qPrintable(centre.name()));
        package.close();
    }

    // In a list of any records (a story section's "About" picker) persons of one name are told
    // apart by their life dates, in the written form; a record without dates by the day it
    // changed.
    void anyRecordRowTellsPersonsApartByTheirLives()
    {
        ManagedObjectContext context;
        ListViewTestSupport::prepareContext(context, QStringLiteral("LIVES"));
        Person *elder = Person::createNewPerson(&context);
        elder->setFirstName(QStringLiteral("Edmund"));
        elder->setLastName(QStringLiteral("Ashgrove"));
        elder->setBirthDate(QStringLiteral("12 MAR 1820"));
        elder->setDeathDate(QStringLiteral("24 MAY 1890"));
        Person *younger = Person::createNewPerson(&context);
        younger->setFirstName(QStringLiteral("Edmund"));
        younger->setLastName(QStringLiteral("Ashgrove"));
        younger->setBirthDate(QStringLiteral("ABT 1851"));
        context.processPendingChanges();
        SectionedListBaseObjectCellView cell;
        cell.setFrameSize(QSize(300, 48));
        cell.sectionedListViewConfigureCellViewWithObject(nullptr, SectionedListRowItem::forObject(elder));
        // The expected text is built with the same parser the date form comes from, so the test
        // fixes how the two dates are joined and not how each is written.
        QCOMPARE(cell.additionalInfoTextField().text,
                 DateParser::displayStringForDateString(QStringLiteral("12 MAR 1820")) + QStringLiteral(" – ")
                     + DateParser::displayStringForDateString(QStringLiteral("24 MAY 1890")));
        cell.sectionedListViewConfigureCellViewWithObject(nullptr, SectionedListRowItem::forObject(younger));
        // With a birth date alone there is no dash and no empty second half.
        QCOMPARE(cell.additionalInfoTextField().text, QStringLiteral("abt 1851"));
        auto *group = static_cast<PersonGroup *>(context.insertNewObject(QStringLiteral("PersonGroup")));
        cell.sectionedListViewConfigureCellViewWithObject(nullptr, SectionedListRowItem::forObject(group));
        // The group has no dates of its own, so the day it changed is shown, which is today
        // because it was just created.
        QCOMPARE(cell.additionalInfoTextField().text, DateParser::stringFromDateInDefaultFormat(QDate::currentDate()));
        // The picker of what a section is about lists records, not the links and logs behind them.
        const QStringList excluded = EditStorySectionRelationsInPopoverController::excludedEntityNames();
        // Only a sample of the entities is checked, so a new entity is not covered until it is
        // added to one of these two lists.
        for (const char *kept : {"Person", "Family", "Place", "Source", "PersonEvent", "MediaPicture"})
            QVERIFY2(!excluded.contains(QLatin1String(kept)), kept);
        for (const char *left : {"Story", "StorySection", "ChangeLogEntry", "ChangeLogSubEntry", "MediaRelation",
                                 "SourceRelation", "AdditionalName", "ResearchAssistantMark"})
            QVERIFY2(excluded.contains(QLatin1String(left)), left);
    }

    // One cell serves many rows in turn, so configuring it must overwrite whatever the last object
    // left. The group has no name; if the cell skipped an empty title, "Crossing" would still be
    // there instead of "Unnamed".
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

// Creates the QApplication that the cells and list views need. The moc include must follow,
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestEntityCells)
#include "tst_entitycells.moc"
