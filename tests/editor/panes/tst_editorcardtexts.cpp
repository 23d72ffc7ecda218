// What the editors' cards show over the shipped sample tree: the records' own texts and pictures,
// never the name of a model class.

#include "EditPaneTestSupport.h"
#include "core/edit/BaseEditListContentController.h"
#include "core/model/BaseMedia.h"
#include "core/model/MediaRelation.h"
#include "core/store/CoreDataPackageController.h"
#include "corewidgets/RoundImageView.h"
#include "editor/renderer/EditListContentControllerView.h"
#include "lists/inspector/SectionedListSubViewController.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "support/ReadableTextChecks.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>

namespace {

// Every text the editor shows: the rows' titles, subtitles and details, and the labels and fields.
QStringList shownTexts(QWidget *window)
{
    // The rows' texts come from the card's row objects, whether or not a row is scrolled into
    // view. Labels and fields are read from the widgets and count only while visible.
    QStringList texts;
    for (auto *list : window->findChildren<EditListContentControllerView *>())
        for (EditListContentControllerRowView *row : list->rowViews())
            if (row->row())
                texts << row->row()->title() << row->row()->subtitle() << row->row()->detail();
    for (auto *label : window->findChildren<QLabel *>())
        if (label->isVisible())
            texts << label->text();
    for (auto *field : window->findChildren<QLineEdit *>())
        if (field->isVisible())
            texts << field->text();
    // Removes null and empty strings alike, such as the subtitle of a row that has none.
    texts.removeAll(QString());
    return texts;
}

// Finds the card by the class name of its list controller and passes over lists that have no
// controller. Null means that the editor shows no media card.
EditListContentControllerView *mediaCard(QWidget *window)
{
    for (auto *list : window->findChildren<EditListContentControllerView *>())
        if (list->listController() && list->listController()->className() == QLatin1String("EditMediaContentController"))
            return list;
    return nullptr;
}

} // namespace

class TestEditorCardTexts : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Gives each run its own copy of the sample tree in m_dir: the six editor rows take tree1 to
    // tree6 and the media card test tree7 when all run in order.
    int m_trees = 0;

private Q_SLOTS:
    void initTestCase() { TestSupport::isolateEnvironment(); }

    // Each editor over records of the sample tree that have notes, citations, media and
    // relatives: no card shows a class name.
    void everyEditorCardShowsDataNotClassNames_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("entity");
        QTest::newRow("person") << "EditPerson" << "Person";
        QTest::newRow("family") << "EditFamily" << "Family";
        QTest::newRow("place") << "EditPlace" << "Place";
        QTest::newRow("source") << "EditSource" << "Source";
        QTest::newRow("story") << "EditStory" << "Story";
        QTest::newRow("group") << "EditPersonGroup" << "PersonGroup";
    }

    void everyEditorCardShowsDataNotClassNames()
    {
        QFETCH(QString, function);
        QFETCH(QString, entity);
        auto package = SampleTreeFixture::openShippedSamplePackage(m_dir.filePath(QStringLiteral("tree%1").arg(++m_trees)));
        QVERIFY(package);
        ManagedObjectContext *context = package->managedObjectContext();
        OpenedPane o(context, function);
        QVERIFY(o.pane());
        const ObjectList objects = context->allObjectsOfEntity(entity);
        int shown = 0;
        // Checks up to six records that the editor really takes on. A record that does not become
        // the shown one is skipped without being counted: if the first two of ten are refused, the
        // third to the eighth are checked.
        for (BaseObject *object : objects) {
            if (shown == 6)
                break;
            o.pane()->sectionedListSubViewController()->setSelectedObjects({object});
            settle();
            if (o.shown() != object)
                continue;
            ++shown;
            // The message names the record and the offending text, since one data row covers
            // several records.
            for (const QString &text : shownTexts(o.window.get()))
                QVERIFY2(ReadableTextChecks::classNameIn(text).isEmpty(),
                         qPrintable(object->objectDescription() + QStringLiteral(": ") + text));
        }
        // Guards against a loop that checked nothing. No record shown is accepted only when the
        // tree has none of that entity.
        QVERIFY2(shown > 0 || objects.empty(), qPrintable(function));
    }

    // A person's media card lists each medium by its title with its thumbnail.
    void theMediaCardShowsEachMediumsTitleAndThumbnail()
    {
        auto package = SampleTreeFixture::openShippedSamplePackage(m_dir.filePath(QStringLiteral("tree%1").arg(++m_trees)));
        QVERIFY(package);
        ManagedObjectContext *context = package->managedObjectContext();
        Person *person = nullptr;
        // Takes the first person with any media; without one there would be no rows to compare,
        // and the test stops at the check below.
        for (BaseObject *object : context->allPersonsInContext())
            if (!object->mediaRelations().empty()) {
                person = static_cast<Person *>(object);
                break;
            }
        QVERIFY(person);
        OpenedPane o(context, QStringLiteral("EditPerson"));
        o.pane()->sectionedListSubViewController()->setSelectedObjects({person});
        settle();
        EditListContentControllerView *card = mediaCard(o.window.get());
        QVERIFY(card);
        // One row per relation. The order is not compared, as each row is checked against the
        // relation it carries itself.
        QCOMPARE(card->rowViews().size(), person->mediaRelations().size());
        for (EditListContentControllerRowView *row : card->rowViews()) {
            // A row stands for the relation between person and medium, not for the medium, so
            // title and icon are looked up through baseMedia().
            auto *relation = dynamic_cast<MediaRelation *>(row->row()->object());
            QVERIFY(relation && relation->baseMedia());
            const QString title = relation->baseMedia()->objectDescription();
            QVERIFY(!title.isEmpty());
            QCOMPARE(row->row()->title(), title);
            // QImage compares by content, so this copy of the medium's icon can be told from the
            // thumbnail. Thumbnails arrive later through the event loop, hence the wait of up to
            // ten seconds for each row.
            const QImage generic = TQDrawing_ImagesHelper::imageNamed(relation->baseMedia()->objectIcon(), QSize(64, 64));
            // The picture itself replaces the medium's icon once its thumbnail is read.
            QTRY_VERIFY_WITH_TIMEOUT(row->iconView() && !row->iconView()->image().isNull()
                                         && row->iconView()->image() != generic,
                                     10000);
        }
        // Only the nearest scroll area around the card is moved, so that the card is in the
        // picture grabbed below.
        for (QWidget *up = card->parentWidget(); up; up = up->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
                scroll->ensureWidgetVisible(card);
                break;
            }
        settle(6);
        QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("editor-media-card")).isEmpty());
    }
};

// The moc output follows the class because its Q_OBJECT declaration is in this source file and not
// in a header.
ALR_TEST_MAIN(TestEditorCardTexts)
#include "tst_editorcardtexts.moc"
