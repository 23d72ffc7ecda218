/*
 * Draws object lists in real windows and saves them as PNG images. Both tests go the same way:
 * fill a ManagedObjectContext, process its pending changes, create a SectionedListView on it,
 * select an object, show the window and grab it once exposed. The checks cover the way there, such
 * as a successful import, a non-empty list and a non-empty grab result, while how the picture
 * looks is left to the eye.
 */
#include "ListViewTestSupport.h"
#include "support/TestSupport.h"

#include "controls/AquaSelectionContextualTableView.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/lists/SectionedListController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "lists/core/SectionedListTableViewConnector.h"
#include "lists/core/SectionedListView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>


// Lists of the sample tree and of a large tree, grabbed for a person to look at.
class TestSectionedListScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void sampleTreeLists_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<bool>("sections");
        QTest::addColumn<bool>("dark");
        // Five entities, two groupings and two appearances give 20 rows, with names such as
        // "Person sectioned dark" and "Family light".
        for (const char *entity : {"Person", "Family", "Place", "Source", "PersonEvent"}) {
            for (bool sections : {true, false}) {
                for (bool dark : {false, true}) {
                    QTest::addRow("%s%s%s", entity, sections ? " sectioned" : "",
                                  dark ? " dark" : " light")
                        << QString::fromLatin1(entity) << sections << dark;
                }
            }
        }
    }
    void sampleTreeLists()
    {
        QFETCH(QString, entity);
        QFETCH(bool, sections);
        QFETCH(bool, dark);
        const QString sample =
            QDir(QStringLiteral(ARBORLORE_TEST_DATA_DIR))
                .filePath(QStringLiteral("../../resources/sample/Sample Tree.ged"));
        ManagedObjectContext context;
        ListViewTestSupport::prepareContext(context, QStringLiteral("SAMPLE"));
        GedcomImporter importer(&context);
        // The import counts as successful when its result is null.
        QVERIFY(importer.importFileAtPath(sample).isNull());
        context.processPendingChanges();
        ListViewTestSupport::setDarkAppearance(dark);
        auto view = SectionedListView::create({}, entity, false, &context);
        QVERIFY(view);
        view->setShouldUseSections(sections);
        view->resize(300, 560);
        const ObjectList listed = view->allObjectsInList();
        QVERIFY(!listed.empty());
        // Takes the third object, or the last one of a shorter list: two objects give index 1, one
        // gives 0. The check for an empty list has to come first, since an unsigned size of 0
        // minus 1 wraps around and index 2 would be asked of an empty list.
        view->setSelectedObjects({listed.at(qMin<size_t>(2, listed.size() - 1))});
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->tableView()->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(!TestSupport::grabToPng(view.get(),
                                        QStringLiteral("objectlist_%1%2_%3")
                                            .arg(entity.toLower(), sections ? "_sectioned" : "",
                                                 dark ? "dark" : "light"))
                     .isEmpty());
        // The appearance is set through a static call and not on this view, so it is put back for
        // the tests that follow.
        ListViewTestSupport::setDarkAppearance(false);
    }

    void largeTreeList()
    {
        ManagedObjectContext context;
        ListViewTestSupport::prepareContext(context, QStringLiteral("LARGE"));
        SyntheticTreeOptions options;
        options.personCount = 10000;
        SyntheticTreeGenerator::generate(&context, options);
        context.processPendingChanges();
        auto view = SectionedListView::create({}, QStringLiteral("Person"), false, &context);
        view->resize(300, 800);
        QCOMPARE(view->sectionedListController()->numberOfListedObjects(), 10000);
        // Section headers take rows of their own, so a grouped list of 10000 persons needs more
        // than 10000 rows.
        QVERIFY(view->tableViewConnector()->numberOfRows() > 10000);
        view->setSelectedObjects({view->allObjectsInList().at(5000)});
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QVERIFY(!TestSupport::grabToPng(view.get(), QStringLiteral("objectlist_person_10000"))
                     .isEmpty());
    }
};

ALR_TEST_MAIN(TestSectionedListScreenshots)
#include "tst_sectionedlistscreenshots.moc"
