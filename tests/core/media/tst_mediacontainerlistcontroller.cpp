// The media list of a tree: grouping and sorting, the title search, following changes,
// selection, export into a folder, deleting with its question and undo, and the files of
// deleted media leaving the package when it closes.

#include "core/media/MediaContainerListController.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/store/CoreDataPackageController.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Writes down what the list reports. Counts and titles pile up over all calls, so a test clears
// them or compares with an earlier count when it wants the effect of one step alone.
class RecordingListDelegate : public MediaContainerListControllerDelegate
{
public:
    int updates = 0;
    int selectionChanges = 0;
    QStringList addedTitles;
    QStringList removedTitles;
    MediaContainerListItems lastSelection;
    void mediaContainerListControllerDidChangeSelectedItemsTo(MediaContainerListController *,
                                                              const MediaContainerListItems &selected,
                                                              const MediaContainerListItems &) override
    {
        ++selectionChanges;
        lastSelection = selected;
    }
    void mediaContainerListControllerDidUpdate(MediaContainerListController *, const MediaContainerListItems &added,
                                               const MediaContainerListItems &removed,
                                               const MediaContainerListItems &, const MediaContainerListItems &) override
    {
        ++updates;
        // Group headings are left out, so a test that adds one medium finds one title here even
        // when new headings came with it.
        for (auto *item : added)
            if (!item->isGroupItem())
                addedTitles << item->title();
        for (auto *item : removed)
            if (!item->isGroupItem())
                removedTitles << item->title();
    }
};

// The tree as lines: a group "title:" and a medium "- title", indented two blanks per level.
QStringList describe(const MediaContainerListController &list)
{
    QStringList lines;
    // Named as a std::function because the lambda calls itself: it reaches its own variable by
    // reference, which works as long as add is alive, that is until describe() returns.
    std::function<void(MediaContainerListControllerBaseItem *)> add = [&](MediaContainerListControllerBaseItem *item) {
        // Level 0 gives no indent and level 2 gives four blanks, so a portrait below "Persons" and
        // "Ann Lee" becomes "    - Portrait".
        const QString indent(item->level() * 2, QLatin1Char(' '));
        if (!item->isGroupItem()) {
            lines << indent + QStringLiteral("- ") + item->title();
            return;
        }
        lines << indent + item->title() + QLatin1Char(':');
        // The cast is unchecked. It holds because items that are not groups have already returned
        // above.
        for (auto *sub : static_cast<MediaContainerListControllerGroupItem *>(item)->subItems())
            add(sub);
    };
    for (auto *item : list.topLevelItems())
        add(item);
    return lines;
}

// Keeps the order of the items, so every comparison with these titles checks the sorting as well
// as the content.
QStringList titles(const MediaContainerListItems &items)
{
    QStringList result;
    for (auto *item : items)
        result << item->title();
    return result;
}

} // namespace

// QTest runs init() before and cleanup() after each test function, and once more for each data
// row, so no test sees the changes of another. Most tests change the context, call
// processPendingChanges(), and then look at the list or its delegate. The _data() functions run
// before init(), so the objects of the fixture cannot be used in them.
class TestMediaContainerListController : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir and therefore destroyed before it, so the package goes while its folder
    // still exists. The raw pointers below are set anew by init() from this package and belong to
    // its context.
    std::unique_ptr<CoreDataPackageController> m_package;
    ManagedObjectContext *m_context = nullptr;
    Person *m_person = nullptr;
    PersonEvent *m_birth = nullptr;
    BaseObject *m_source = nullptr;
    // Both counters run on through all tests and are never set back, so no file name and no
    // package name comes up twice in one run.
    int m_files = 0;
    int m_packages = 0;

    // A medium of the kind with a file in the media folder, attached to the container.
    BaseMedia *addMedia(const QString &entity, const QString &title, BaseObject *container, const QString &date = {},
                        const QByteArray &bytes = QByteArrayLiteral("content"))
    {
        const QString suffix = entity == QLatin1String("MediaPDF") ? QStringLiteral("pdf") : QStringLiteral("jpg");
        const QString name = QStringLiteral("file%1.%2").arg(++m_files).arg(suffix);
        QFile file(QDir(m_package->mediaFolderPath()).filePath(name));
        // QVERIFY leaves the function with a bare return, which a function returning a pointer
        // does not allow. The lambda returns nothing and so gives it a place. After a failure the
        // test is marked as failed, but addMedia() itself goes on.
        [&] {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }();
        auto *media = static_cast<BaseMedia *>(m_context->insertNewObject(entity));
        media->setValue(QStringLiteral("title"), title);
        media->setValue(QStringLiteral("fileName"), name);
        // Without a date the value is not set at all; the grouping by year then lists the medium
        // under "Without Date".
        if (!date.isEmpty())
            media->setValue(QStringLiteral("date"), date);
        if (container)
            MediaRelation::createMediaRelation(container, media);
        return media;
    }
    // The list is already running when it is returned, so whatever a test sets on it afterwards
    // has to take effect on a filled list. Tests that need a setting or a delegate in place before
    // the first fill build the list themselves.
    std::unique_ptr<MediaContainerListController> startedList(const ObjectList &containers = {})
    {
        auto list = std::make_unique<MediaContainerListController>(m_package.get(), containers);
        list->start();
        return list;
    }

private slots:
    void initTestCase()
    {
        TestSupport::isolateEnvironment();
        // Fixes the default locale for the whole process, so that texts depending on it do not
        // vary with the settings of the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    // A person with a portrait, her birth with a picture and a source with a scanned document.
    void init()
    {
        // The number gives each run of init() a package of its own within the one temporary
        // folder.
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Media%1.alrpkg").arg(++m_packages))));
        QVERIFY(m_package->open().isNull());
        // Needed before the first addMedia(): opening a QFile for writing creates the file but not
        // the folders above it.
        QVERIFY(QDir().mkpath(m_package->mediaFolderPath()));
        m_context = m_package->managedObjectContext();
        m_person = m_context->createNewPerson();
        m_person->setFirstName(QStringLiteral("Ann"));
        m_person->setLastName(QStringLiteral("Lee"));
        m_birth = m_person->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
        m_birth->setDate(QStringLiteral("1850"));
        m_source = m_context->createNewSourceAndAssignDefaultTemplate(false);
        m_source->setValue(QStringLiteral("title"), QStringLiteral("Parish Register"));
        addMedia(QStringLiteral("MediaPicture"), QStringLiteral("Portrait"), m_person, QStringLiteral("1900"));
        addMedia(QStringLiteral("MediaPicture"), QStringLiteral("Baptism"), m_birth, QStringLiteral("1850"));
        addMedia(QStringLiteral("MediaPDF"), QStringLiteral("Register Page"), m_source);
        // Every test starts from a saved database that names all three files. The row "deleted,
        // not saved" depends on this, because there the saved state still holds the portrait when
        // the package closes.
        m_context->processPendingChanges();
        QVERIFY(m_package->save().isNull());
    }
    void cleanup()
    {
        // Also runs after a failed test. The test of unreferenced files has already closed the
        // package by then, so close() is called a second time there and has to bear it.
        if (m_package)
            m_package->close();
        m_package.reset();
    }

    // Modes 1 and 2 differ only in where the event's picture goes.
    void groupingModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("expected");
        // EVENT stands in for the description of the birth, which does not exist yet when the rows
        // are made; the test puts it in.
        QTest::newRow("1 events apart") << 1
                                        << QStringList{"Persons:", "  Ann Lee:", "    - Portrait", "Events:",
                                                       "  EVENT:", "    - Baptism", "Sources:",
                                                       "  Parish Register:", "    - Register Page"};
        // The birth has no heading of its own here. Its picture joins the person's own one in a
        // single group sorted by title, so "Baptism" comes before "Portrait".
        QTest::newRow("2 events in their person")
            << 2 << QStringList{"Persons:", "  Ann Lee:", "    - Baptism", "    - Portrait", "Sources:",
                                "  Parish Register:", "    - Register Page"};
        QTest::newRow("3 kind of media") << 3
                                         << QStringList{"Pictures:", "  - Baptism", "  - Portrait", "PDF Documents:",
                                                        "  - Register Page"};
        QTest::newRow("4 year") << 4
                                << QStringList{"1850:", "  - Baptism", "1900:", "  - Portrait", "Without Date:",
                                               "  - Register Page"};
    }
    void groupingModes()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, expected);
        // Replaces part of the line, so the indent and the colon around the placeholder stay as
        // the row gives them.
        expected.replaceInStrings(QStringLiteral("EVENT"), m_birth->objectDescription());
        auto list = std::make_unique<MediaContainerListController>(m_package.get());
        // Set before start(), so the first fill already uses the mode, whereas startedList() would
        // begin with the default one.
        list->setGroupingMode(mode);
        list->start();
        QCOMPARE(describe(*list), expected);
        // allItems() holds media without headings: mode 1 gives nine lines, six of them headings,
        // and three items.
        QCOMPARE(list->allItems().size(), 3);
    }

    void sortingWithinGroups_data()
    {
        QTest::addColumn<int>("sorting");
        QTest::addColumn<QStringList>("personMedia");
        // "Baptism" belongs to the birth but is expected among Ann's media, because the list is
        // left in its default grouping, which puts events into their person.
        QTest::newRow("title") << 0 << QStringList{"Baptism", "Letter", "Portrait"};
        // Undated last.
        QTest::newRow("date") << 1 << QStringList{"Baptism", "Portrait", "Letter"};
        // Pictures come before PDF documents, and within one kind the title decides: "Baptism",
        // "Portrait", then the PDF "Letter".
        QTest::newRow("kind") << 2 << QStringList{"Baptism", "Portrait", "Letter"};
    }
    void sortingWithinGroups()
    {
        QFETCH(int, sorting);
        QFETCH(QStringList, personMedia);
        addMedia(QStringLiteral("MediaPDF"), QStringLiteral("Letter"), m_person);
        m_context->processPendingChanges();
        auto list = startedList();
        list->setSortingMode(sorting);
        QCOMPARE(list->sortingMode(), sorting);
        // Both casts and both first() calls rely on the persons coming first and on Ann being the
        // only person of the fixture.
        auto *persons = static_cast<MediaContainerListControllerGroupItem *>(list->topLevelItems().first());
        auto *ann = static_cast<MediaContainerListControllerGroupItem *>(persons->subItems().first());
        QCOMPARE(titles(ann->subItems()), personMedia);
    }

    void groupingChangeAdjustsSorting()
    {
        auto list = startedList();
        list->setGroupingMode(1);
        // Sorting 2 has to be accepted first, or the fall back to 0 below would prove nothing.
        list->setSortingMode(2);
        QCOMPARE(list->sortingMode(), 2);
        QVERIFY(!MediaContainerListController::possibleSortingModesForGroupingMode(3).contains(2));
        // Grouping by kind does not offer sorting by kind, so the list drops from sorting 2 to 0
        // by itself instead of keeping a mode that is not on offer.
        list->setGroupingMode(3);
        QCOMPARE(list->sortingMode(), 0);
        // A sorting the grouping does not offer is refused.
        list->setSortingMode(2);
        QCOMPARE(list->sortingMode(), 0);
        // Walks through every pair on offer, so a sorting mode added to some grouping without a
        // title is noticed here.
        for (int mode : {1, 2, 3, 4})
            for (int sorting : MediaContainerListController::possibleSortingModesForGroupingMode(mode))
                QVERIFY(!MediaContainerListController::localizedTitleForSortingMode(sorting).isEmpty());
    }

    void switchesLeaveOutKindsOfObjectsAndMedia_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QStringList>("shown");
        // The event counts on its own: with persons switched off the portrait goes, but the
        // picture of Ann's birth stays. A medium whose container is switched off vanishes
        // altogether and does not move to the unattached ones.
        QTest::newRow("persons") << int(MediaContainerListController::EvaluatePersons)
                                 << QStringList{"Baptism", "Register Page"};
        QTest::newRow("person events") << int(MediaContainerListController::EvaluatePersonEvents)
                                       << QStringList{"Portrait", "Register Page"};
        QTest::newRow("sources") << int(MediaContainerListController::EvaluateSources)
                                 << QStringList{"Baptism", "Portrait"};
        QTest::newRow("pictures") << int(MediaContainerListController::EvaluatePictures)
                                  << QStringList{"Register Page"};
        QTest::newRow("PDF documents") << int(MediaContainerListController::EvaluatePDFs)
                                       << QStringList{"Baptism", "Portrait"};
    }
    void switchesLeaveOutKindsOfObjectsAndMedia()
    {
        QFETCH(int, which);
        QFETCH(QStringList, shown);
        auto list = startedList();
        // Switched while the list runs and checked at once, without processPendingChanges(): the
        // context has not changed, so the list must rebuild by itself.
        list->setEvaluates(MediaContainerListController::Switch(which), false);
        QCOMPARE(titles(list->allItems()), shown);
    }

    // Words at blanks, empty pieces ignored, all words needed, case and accents folded.
    void titleSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("one word") << "page" << QStringList{"Register Page"};
        // Splitting at each blank gives "register", an empty piece and "page". The empty piece is
        // dropped and both words occur in "Register Page".
        QTest::newRow("two blanks give two words") << "register  page" << QStringList{"Register Page"};
        QTest::newRow("both words needed") << "register  portrait" << QStringList{};
        QTest::newRow("accents and case") << "BAPTÍSM" << QStringList{"Baptism"};
        // No word is left after splitting, so there is no condition and everything is shown, as
        // opposed to nothing.
        QTest::newRow("only blanks") << "   " << QStringList{"Baptism", "Portrait", "Register Page"};
    }
    void titleSearch()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        auto list = startedList();
        list->setItemsFilterPredicate(MediaContainerListController::titleSearchPredicate(text));
        QCOMPARE(titles(list->allItems()), shown);
    }

    // Typed text is data of the filter, never pattern or query text.
    void searchTextIsNoPattern()
    {
        addMedia(QStringLiteral("MediaPicture"), QStringLiteral("100% (copy)"), m_person);
        m_context->processPendingChanges();
        auto list = startedList();
        // "%" is a wildcard in SQL, "(copy)" is a group in a regular expression and "0% (" would
        // not even be a valid one. Taken literally, each occurs in the new title and in no other.
        for (const QString &text : {QStringLiteral("%"), QStringLiteral("(copy)"), QStringLiteral("0% (")}) {
            list->setItemsFilterPredicate(MediaContainerListController::titleSearchPredicate(text));
            QCOMPARE(titles(list->allItems()), QStringList{"100% (copy)"});
        }
        // As a wildcard this would match all four media; as plain text it occurs in no title.
        list->setItemsFilterPredicate(MediaContainerListController::titleSearchPredicate(QStringLiteral("*")));
        QVERIFY(list->allItems().isEmpty());
    }

    // The list follows the context: new media appear, renamed ones move, the selection stays.
    void followsChangesAndKeepsTheSelection()
    {
        // Declared before the list and so destroyed after it, which keeps the list from outliving
        // its delegate when a failed check leaves the function early.
        RecordingListDelegate delegate;
        auto list = std::make_unique<MediaContainerListController>(m_package.get());
        // Added before start(), so the first fill is reported too, with all three titles as added.
        list->addDelegate(&delegate);
        list->start();
        QCOMPARE(delegate.addedTitles.size(), 3);
        delegate.addedTitles.clear();
        // Ann has just one relation of her own, the one to the portrait; "Baptism" hangs on her
        // birth.
        list->objectsToSelectInitially({m_person->toMany(QStringLiteral("mediaRelations")).front()}, true);
        QCOMPARE(titles(list->selectedItems()), QStringList{"Portrait"});
        // Kept to compare addresses: after adding and renaming, the selection must hold this very
        // item and not a new one with the same content.
        MediaContainerListControllerBaseItem *portrait = list->selectedItems().first();

        addMedia(QStringLiteral("MediaPicture"), QStringLiteral("Wedding"), m_person);
        m_context->processPendingChanges();
        QCOMPARE(delegate.addedTitles, QStringList{"Wedding"});
        QCOMPARE(list->selectedItems(), MediaContainerListItems{portrait});

        // The front relation is still the portrait's, as the wedding picture was attached after
        // it.
        static_cast<MediaRelation *>(m_person->toMany(QStringLiteral("mediaRelations")).front())
            ->baseMedia()
            ->setValue(QStringLiteral("title"), QStringLiteral("Another Portrait"));
        m_context->processPendingChanges();
        // Tree order, not one alphabet: the first three are sorted within Ann's group, and
        // "Register Page" follows because the sources come after the persons.
        QCOMPARE(titles(list->allItems()), (QStringList{"Another Portrait", "Baptism", "Wedding", "Register Page"}));
        QCOMPARE(list->selectedItems(), MediaContainerListItems{portrait});

        // Taken as a starting value, since the initial selection may already have been counted.
        const int selections = delegate.selectionChanges;
        m_context->deleteObject(static_cast<MediaRelation *>(m_person->toMany(QStringLiteral("mediaRelations")).front())->baseMedia());
        m_context->processPendingChanges();
        // Nothing has cleared removedTitles since the start, so this also shows that renaming was
        // not reported as a removal followed by an addition.
        QCOMPARE(delegate.removedTitles, QStringList{"Another Portrait"});
        QVERIFY(list->selectedItems().isEmpty());
        // Losing the selected item must be told exactly once.
        QCOMPARE(delegate.selectionChanges, selections + 1);
        list->removeDelegate(&delegate);
    }

    void selectionMovesThroughTheMedia()
    {
        auto list = startedList();
        // With nothing selected, going forward picks the first medium. The way is "Baptism",
        // "Portrait", "Register Page", straight across the groups, and headings are passed over.
        QVERIFY(list->canSelectNextItem());
        QVERIFY(list->selectNextItem());
        QCOMPARE(titles(list->selectedItems()), QStringList{"Baptism"});
        QVERIFY(!list->canSelectPreviousItem());
        QVERIFY(!list->selectPreviousItem());
        QVERIFY(list->selectNextItem());
        QVERIFY(list->selectNextItem());
        QCOMPARE(titles(list->selectedItems()), QStringList{"Register Page"});
        // A refused step leaves the selection where it was: going back from here reaches
        // "Portrait", the one before "Register Page".
        QVERIFY(!list->selectNextItem());
        QVERIFY(list->selectPreviousItem());
        QCOMPARE(titles(list->selectedItems()), QStringList{"Portrait"});

        // Initial selection: a medium picks its items; nothing found picks the first medium.
        BaseObject *register_ = static_cast<MediaRelation *>(m_source->toMany(QStringLiteral("mediaRelations")).front())->baseMedia();
        list->objectsToSelectInitially({register_}, true);
        QCOMPARE(titles(list->selectedItems()), QStringList{"Register Page"});
        // With false, finding nothing clears the selection; with true, as below, it falls back to
        // the first medium.
        list->objectsToSelectInitially({}, false);
        QVERIFY(list->selectedItems().isEmpty());
        list->objectsToSelectInitially({}, true);
        QCOMPARE(titles(list->selectedItems()), QStringList{"Baptism"});
        // Groups' objects come back as themselves, relations as relations.
        const MediaContainerListItems found = list->findItemsForObjects({m_person});
        // A person is found as her heading alone, without the media below it.
        QCOMPARE(found.size(), 1);
        QVERIFY(found.first()->isGroupItem());
        QCOMPARE(list->objectsFromItems(found), ObjectList{m_person});
    }

    // The list of one object: its media only (with its events' in grouping mode 2).
    void listOfOneContainer()
    {
        auto list = std::make_unique<MediaContainerListController>(m_package.get(), ObjectList{m_person});
        list->setGroupingMode(2);
        list->start();
        // "Register Page" is missing because it is attached only to the source, which is not among
        // the containers given.
        QCOMPARE(titles(list->allItems()), (QStringList{"Baptism", "Portrait"}));
        QCOMPARE(list->mediaContainersToRepresent(), ObjectList{m_person});
    }

    void mediaAttachedToNothingComeLast()
    {
        addMedia(QStringLiteral("MediaPicture"), QStringLiteral("Loose Photo"), nullptr);
        m_context->processPendingChanges();
        auto list = startedList();
        // Only the last two lines are compared, so the groups before them may change without
        // touching this test.
        QCOMPARE(describe(*list).mid(describe(*list).size() - 2),
                 (QStringList{"Not Attached to Any Object:", "  - Loose Photo"}));
        auto *loose = static_cast<MediaContainerListControllerMediaRelationItem *>(list->allItems().last());
        // Without a relation the item can only stand for the medium itself, and that is what
        // objectsFromItems() gives back.
        QVERIFY(!loose->mediaRelation());
        QCOMPARE(list->objectsFromItems({loose}), ObjectList{loose->media()});
    }

    // Two media of one title give two files; a title with separators stays inside the folder.
    void exportIntoFolder()
    {
        // Different bytes for each file, so the checks below can tell which medium went into which
        // file.
        addMedia(QStringLiteral("MediaPicture"), QStringLiteral("Same"), m_person, {}, "one");
        addMedia(QStringLiteral("MediaPicture"), QStringLiteral("Same"), m_person, {}, "two");
        addMedia(QStringLiteral("MediaPicture"), QStringLiteral("../x"), m_person, {}, "three");
        m_context->processPendingChanges();
        auto list = startedList();
        MediaContainerListItems items;
        for (auto *item : list->allItems())
            if (item->title() == QLatin1String("Same") || item->title() == QLatin1String("../x"))
                items << item;
        QCOMPARE(items.size(), 3);
        QVERIFY(list->canExportItems(items));

        QTemporaryDir target;
        // The temporary QFile closes at the end of the statement and leaves an empty file, so the
        // name "Same.jpg" is taken before the export begins.
        QVERIFY(QFile(target.filePath(QStringLiteral("Same.jpg"))).open(QIODevice::WriteOnly));
        QStringList written;
        QVERIFY(list->exportItems(items, QUrl::fromLocalFile(target.path()), &written).isNull());
        QStringList names;
        for (const QString &path : written) {
            // Each file must lie directly in the target, which a title like "../x" would break if
            // it were used as a path.
            QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(target.path()).absoluteFilePath());
            names << QFileInfo(path).fileName();
        }
        // The items come in tree order, with "../x" first. "Same.jpg" is taken, so the first
        // "Same" becomes "Same (2)" and the second "Same (3)".
        QCOMPARE(names, (QStringList{"_x.jpg", "Same (2).jpg", "Same (3).jpg"}));
        QFile first(target.filePath(QStringLiteral("Same (2).jpg")));
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("one"));
        // The file that was there is kept.
        QCOMPARE(QFileInfo(target.filePath(QStringLiteral("Same.jpg"))).size(), 0);
        QVERIFY(QDir(m_dir.path()).entryList({QStringLiteral("x*")}).isEmpty());

        // One item to a chosen file.
        auto *one = static_cast<MediaContainerListControllerMediaRelationItem *>(items.first());
        QCOMPARE(one->suffixWhenExportingAsFile(), QStringLiteral("jpg"));
        // The leading dots of "../x" are dropped and the slash becomes an underscore. The suffix
        // is not part of the proposed name.
        QCOMPARE(one->proposedFileName(), QStringLiteral("_x"));
        QVERIFY(list->exportItem(one, QUrl::fromLocalFile(target.filePath(QStringLiteral("chosen.jpg")))).isNull());
        // Five bytes are the content "three", so it was the medium "../x" that was written.
        QCOMPARE(QFileInfo(target.filePath(QStringLiteral("chosen.jpg"))).size(), 5);
    }

    void exportFailuresAreReported()
    {
        auto list = startedList();
        const MediaContainerListItems items = list->allItems();
        QTemporaryDir target;
        // A folder that is not there, and a file where the folder should be.
        QVERIFY(list->exportItems(items, QUrl::fromLocalFile(target.filePath(QStringLiteral("missing")))));
        QFile plain(target.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QVERIFY(list->exportItems(items, QUrl::fromLocalFile(plain.fileName())));
        QVERIFY(list->exportItem(items.first(), QUrl::fromLocalFile(target.filePath(QStringLiteral("missing/x.jpg")))));
        // A folder the program may not write to (permissions mean nothing to the super user).
        if (geteuid() != 0) {
            const QString locked = target.filePath(QStringLiteral("locked"));
            QVERIFY(QDir().mkpath(locked));
            QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            const Error error = list->exportItems(items, QUrl::fromLocalFile(locked));
            // Given back before the checks, because a failing QVERIFY leaves the function at once
            // and the folder would stay locked.
            QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QVERIFY(error);
            QVERIFY(!error.localizedDescription().isEmpty());
        }
        // A medium whose file is gone.
        auto *portrait = static_cast<MediaContainerListControllerMediaRelationItem *>(items.at(1));
        QVERIFY(QFile::remove(portrait->media()->mediaFilePath()));
        QVERIFY(!list->canExportItems({portrait}));
        // exportItem() has to report the missing file itself, even for a caller that did not ask
        // canExportItems() first.
        QVERIFY(list->exportItem(portrait, QUrl::fromLocalFile(target.filePath(QStringLiteral("p.jpg")))));
    }

    void cleanedFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("plain") << "Ann's portrait" << "Ann's portrait";
        QTest::newRow("separators") << "a/b\\c" << "a_b_c";
        // Nothing is left after the dots are dropped, so callers must be ready for an empty name.
        QTest::newRow("parent folder") << ".." << "";
        // Only the dots at the very start go, which leaves "/../etc/passwd"; then each slash
        // becomes an underscore. Dots further inside stay.
        QTest::newRow("leading dots") << "../../etc/passwd" << "_.._etc_passwd";
        // Control characters, tab and line break included, are removed without a replacement,
        // unlike separators.
        QTest::newRow("control characters") << QString("a\x01\tb\nc") << "abc";
        QTest::newRow("long") << QString(300, QLatin1Char('a')) << QString(120, QLatin1Char('a'));
    }
    void cleanedFileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, cleaned);
        QCOMPARE(MediaContainerListController::cleanedFileName(name), cleaned);
    }

    // A picture attached twice offers both answers; each is one undo step.
    void deletingAsksAndUndoesInOneStep_data()
    {
        // The answer is the index of the button pressed. The picture starts with two relations, so
        // "only here" leaves one and "cancel" leaves both.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("mediumDeleted");
        QTest::addColumn<int>("relationsLeft");
        QTest::newRow("only here") << 0 << false << 1;
        QTest::newRow("everywhere") << 1 << true << 0;
        QTest::newRow("cancel") << 2 << false << 2;
    }
    void deletingAsksAndUndoesInOneStep()
    {
        QFETCH(int, answer);
        QFETCH(bool, mediumDeleted);
        QFETCH(int, relationsLeft);
        auto *portrait = static_cast<BaseMedia *>(
            static_cast<MediaRelation *>(m_person->toMany(QStringLiteral("mediaRelations")).front())->baseMedia());
        MediaRelation::createMediaRelation(m_source, portrait);
        m_context->processPendingChanges();
        // Ends the undo step of the preparation. Otherwise undo() could take back the second
        // relation together with the deletion, and the two relations expected at the end would not
        // be there.
        m_context->closeUndoGroup();
        auto list = startedList();
        MediaContainerListItems personItems;
        // The portrait appears once for each relation, so the title alone would find two items;
        // the container picks the one at the person.
        for (auto *item : list->allItems())
            if (static_cast<MediaContainerListControllerMediaRelationItem *>(item)->mediaContainer() == m_person
                && item->title() == QLatin1String("Portrait"))
                personItems << item;
        QCOMPARE(personItems.size(), 1);

        QStringList buttons;
        QString message;
        list->deleteMediaItems(personItems, [&](const QString &, const QString &m, const QStringList &b,
                                                const std::function<void(int)> &completion) {
            message = m;
            buttons = b;
            // Answers while the question is still being asked, so the deletion is done when
            // deleteMediaItems() returns and can be checked right away.
            completion(answer);
        });
        QCOMPARE(buttons.size(), 3);
        QVERIFY2(message.contains(QStringLiteral("Portrait")), qPrintable(message));
        QCOMPARE(portrait->isDeleted(), mediumDeleted);
        // Relations marked as deleted may still be listed, so only the others are counted.
        int left = 0;
        for (BaseObject *relation : portrait->mediaContainerRelations())
            left += relation->isDeleted() ? 0 : 1;
        QCOMPARE(mediumDeleted ? 0 : left, relationsLeft);
        // Cancelling made no change, so there is no deletion for undo() to take back.
        if (answer == 2)
            return;
        // A single call must bring back everything the answer removed; were the deletion split
        // into several steps, a part would still be missing.
        m_context->undo();
        m_context->processPendingChanges();
        QVERIFY(!portrait->isDeleted());
        QCOMPARE(int(portrait->mediaContainerRelations().size()), 2);
        QCOMPARE(titles(list->allItems()).count(QStringLiteral("Portrait")), 2);
    }

    void deletingMediaOnlyHereAsksPlainly()
    {
        auto list = startedList();
        QStringList buttons;
        list->deleteMediaItems(list->allItems(), [&](const QString &, const QString &, const QStringList &b,
                                                     const std::function<void(int)> &completion) {
            buttons = b;
            completion(0);
        });
        // Each medium has only one relation, so there is no choice between here and everywhere.
        // Three buttons appear only in the case of the test above.
        QCOMPARE(buttons.size(), 2);
        QVERIFY(list->allItems().isEmpty());
        QCOMPARE(m_context->mediaCountInContext(), 0);
        m_context->undo();
        m_context->processPendingChanges();
        // All three media were deleted together and return with one undo().
        QCOMPARE(m_context->mediaCountInContext(), 3);
        QCOMPARE(list->allItems().size(), 3);
    }

    void readOnlyDeletesNothing()
    {
        auto list = startedList();
        m_context->setReadOnly(true);
        bool asked = false;
        list->deleteMediaItems(list->allItems(),
                               [&](const QString &, const QString &, const QStringList &, const std::function<void(int)> &) {
                                   asked = true;
                               });
        // Set back before the checks, so a failing one cannot leave the context read-only for
        // cleanup().
        m_context->setReadOnly(false);
        QVERIFY(!asked);
        QCOMPARE(m_context->mediaCountInContext(), 3);
    }

    // A deleted medium's file stays while undo could bring it back, and leaves the package
    // when the database closes with no medium naming it.
    void unreferencedFilesLeaveWhenTheDatabaseCloses_data()
    {
        QTest::addColumn<bool>("undo");
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("fileKept");
        // Once deleted and saved, no medium names the file and closing removes it. After undo() a
        // medium names it again. Without saving, the database on disk still has the portrait from
        // init(), so its file must stay.
        QTest::newRow("deleted and saved") << false << true << false;
        QTest::newRow("deleted and undone") << true << true << true;
        QTest::newRow("deleted, not saved") << false << false << true;
    }
    void unreferencedFilesLeaveWhenTheDatabaseCloses()
    {
        QFETCH(bool, undo);
        QFETCH(bool, save);
        QFETCH(bool, fileKept);
        auto *portrait = static_cast<BaseMedia *>(
            static_cast<MediaRelation *>(m_person->toMany(QStringLiteral("mediaRelations")).front())->baseMedia());
        // The paths are read now, because the medium is deleted further down and the package is
        // closed before they are needed.
        const QString path = portrait->mediaFilePath();
        const QString otherPath = static_cast<BaseMedia *>(static_cast<MediaRelation *>(
            m_source->toMany(QStringLiteral("mediaRelations")).front())->baseMedia())->mediaFilePath();
        // A file no medium named from the start, and a hidden one that is left alone.
        QFile stray(QDir(m_package->mediaFolderPath()).filePath(QStringLiteral("stray.jpg")));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.close();
        QFile hidden(QDir(m_package->mediaFolderPath()).filePath(QStringLiteral(".hidden")));
        QVERIFY(hidden.open(QIODevice::WriteOnly));
        hidden.close();

        auto list = startedList();
        MediaContainerListItems items;
        for (auto *item : list->allItems())
            if (item->title() == QLatin1String("Portrait"))
                items << item;
        // Attached only to the person, the portrait brings the plain question, where answer 0
        // deletes the medium itself.
        list->deleteMediaItems(items, [](const QString &, const QString &, const QStringList &,
                                         const std::function<void(int)> &completion) { completion(0); });
        QVERIFY(portrait->isDeleted());
        // Deleting alone must not touch the file, or undo() would bring back a medium without its
        // content.
        QVERIFY(QFileInfo::exists(path));
        if (undo) {
            m_context->undo();
            m_context->processPendingChanges();
        }
        if (save)
            QVERIFY(m_package->save().isNull());
        // The list was built on this package, so it goes before the package closes.
        list.reset();
        m_package->close();
        QCOMPARE(QFileInfo::exists(path), fileKept);
        QVERIFY(QFileInfo::exists(otherPath));
        QVERIFY(QFileInfo::exists(hidden.fileName()));
        // The stray file shows when the clearing happens at all: it goes in both rows that save,
        // even in the one with undo, and stays when changes were left unsaved.
        QCOMPARE(QFileInfo::exists(stray.fileName()), !save);
    }
};

// Runs with a QCoreApplication and so needs no display. The moc file is included below because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMediaContainerListController)
#include "tst_mediacontainerlistcontroller.moc"
