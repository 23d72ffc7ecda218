/*
 * Tests the multi-column list from its column description down to single cells. Fixture supplies
 * three persons, with a generated tree besides them on request, and make builds the view through
 * which tests reach header, table, connector and controller. Column order, widths, hidden state
 * and sorting are kept in the user defaults under an autosave name; as those defaults are shared,
 * init clears the entry before each test. Cell classes are also configured by hand, without a
 * table, to check text, pictures and geometry. Host records what the view reports and answers its
 * questions from plain flags.
 */
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include "lists/core/SectionedListTableViewConnector.h"
#include "lists/multicolumn/SectionedMultiColumnListCheckBoxCellView.h"
#include "lists/multicolumn/SectionedMultiColumnListImageCellView.h"
#include "lists/multicolumn/SectionedMultiColumnListPictureCellView.h"
#include "lists/multicolumn/SectionedMultiColumnListSectionCellView.h"
#include "lists/multicolumn/SectionedMultiColumnListTableView.h"
#include "lists/multicolumn/SectionedMultiColumnListTableViewConnector.h"
#include "lists/multicolumn/SectionedMultiColumnListTextCellView.h"
#include "lists/multicolumn/SectionedMultiColumnListView.h"
#include "lists/multicolumn/SectionedMultiColumnListViewDelegateProtocol.h"

#include "core/database/SampleTree.h"
#include "core/dates/DateParser.h"
#include "core/lists/SectionedListController.h"
#include "core/model/BaseMedia.h"
#include "core/model/MediaRelation.h"
#include "core/model/ThumbnailCache.h"
#include "core/store/CoreDataPackageController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AppearanceController.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cmath>

using Info = SectionedMultiColumnListInformation;

namespace {

const QString Autosave = QStringLiteral("AutosaveNameForLargeSectionedMultiColumnList-Person");

// Answers the view's questions from public flags and records its messages, so a test can change an
// answer between two calls.
class Host : public SectionedMultiColumnListViewDelegateProtocol
{
public:
    bool deletes = true;
    bool allowDelete = true;
    bool offersOptions = false;
    ObjectList doubleClicked;
    QList<ObjectList> deletions;
    int checkedChanges = 0;
    // Kept and not called, so that the list stays in the state it has while the options of a cell
    // are open.
    std::function<void()> pendingCompletion;
    void sectionedMultiColumnListViewDidDoubleClickObject(SectionedMultiColumnListView *, BaseObject *o) override
    {
        doubleClicked.push_back(o);
    }
    bool implementsDeleteObjects() const override { return deletes; }
    void sectionedMultiColumnListViewDeleteObjects(SectionedMultiColumnListView *, const ObjectList &objects) override
    {
        deletions << objects;
    }
    bool sectionedMultiColumnListViewIsAllowedToDeleteObject(SectionedMultiColumnListView *, BaseObject *) override
    {
        return allowDelete;
    }
    void sectionedMultiColumnListViewChangedCheckedObjects(SectionedMultiColumnListView *) override { ++checkedChanges; }
    bool shouldShowOptionsButtonForObject(BaseObject *, int, const QString &, SectionedMultiColumnListView *) override
    {
        return offersOptions;
    }
    void handleOptionsButtonClicked(QWidget *, BaseObject *, int, const QString &, SectionedMultiColumnListView *,
                                    const std::function<void()> &completion) override
    {
        pendingCompletion = completion;
    }
};

struct Fixture
{
    // The context and the host are declared ahead of the view, so the view, which was given
    // pointers to both, is destroyed before them.
    ManagedObjectContext context;
    Host host;
    std::unique_ptr<SectionedMultiColumnListView> view;

    explicit Fixture(int persons = 0)
    {
        context.addStandardObjectsIfMissing();
        if (persons > 0)
            SyntheticTreeGenerator::generate(&context, {persons, 7});
        // Added out of alphabetical order, so that a sorted list differs from the order of
        // creation. The shared first name means that sorting by first name leaves these three
        // equal.
        for (const char *last : {"Weber", "Adler", "Meyer"}) {
            Person *p = context.createNewPerson();
            p->setLastName(QString::fromLatin1(last));
            p->setFirstName(QStringLiteral("Anna"));
        }
        context.processPendingChanges();
    }
    // Builds the view with an empty column description and sets host and check-box column before
    // the real one, so that both are known when the columns are set up. The autosave name has to
    // be in the description when it is handed over, since the stored layout is looked up under it.
    // The fixture keeps ownership, and a second call replaces the earlier view.
    SectionedMultiColumnListView *make(bool checkBoxes = false, const QString &autosave = Autosave)
    {
        view = std::make_unique<SectionedMultiColumnListView>(QRect(0, 0, 1000, 500), Info(), false, &context);
        view->setSectionedMultiColumnListViewDelegate(&host);
        view->setShouldShowCheckBoxColumn(checkBoxes);
        Info info = Info::defaultMultiColumnListInformationForEntityName(QStringLiteral("Person"));
        info.setAutosaveName(autosave);
        view->setMultiColumnListInformation(info);
        view->show();
        return view.get();
    }
    // Skips section headers, for which objectAtRow gives null, and returns -1 for a list without
    // objects. In a grouped list the result is 1, else 0.
    int firstObjectRow() const
    {
        for (int row = 0; row < view->tableViewConnector()->numberOfRows(); ++row)
            if (view->objectAtRow(row))
                return row;
        return -1;
    }
};

} // namespace

class TestSectionedMultiColumnListView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before each test function and each data row; without it a layout stored by
    // one test would shape the columns of the next.
    void init() { UserDefaults::standardUserDefaults().removeObjectForKey(Autosave); }

    void informationForEveryEntity()
    {
        for (const QString &entity : Info::entityNamesWithInformation()) {
            const Info info = Info::defaultMultiColumnListInformationForEntityName(entity);
            QVERIFY2(!info.isNull(), qPrintable(entity));
            QVERIFY(info.hasColumn(info.columnIdentifierForDefaultColumn()));
            for (const QString &column : info.columnOrder()) {
                QVERIFY(!info.tableCellViewClassForColumnWithIdentifier(column).isEmpty());
                QVERIFY(!info.objectAttributeInformationForColumnWithIdentifier(column).isNull());
                QVERIFY(info.columnMinWidthForColumnWithIdentifier(column)
                        <= info.columnDefaultWidthForColumnWithIdentifier(column));
            }
        }
        QVERIFY(Info::defaultMultiColumnListInformationForEntityName(QStringLiteral("Nothing")).isNull());
    }

    void firstUse()
    {
        Fixture f;
        auto *view = f.make();
        const Info info = view->multiColumnListInformation();
        QCOMPARE(view->visualColumnOrder(), info.columnOrder());
        QCOMPARE(view->columnWidth(QStringLiteral("FirstName")), info.columnDefaultWidthForColumnWithIdentifier(QStringLiteral("FirstName")));
        QCOMPARE(view->sortedColumnIdentifier(), QStringLiteral("LastName"));
        QVERIFY(view->sortedAscending());
        for (const char *hidden : {"NamePrefix", "NameMiddle", "NameSuffix", "HasMedia", "ChangeDate", "CreationDate"})
            QVERIFY2(view->isColumnHidden(QString::fromLatin1(hidden)), hidden);
        QVERIFY(!view->isColumnHidden(QStringLiteral("BirthDate")));
        QStringList names;
        // Section headers are passed over, so names holds the persons in display order: created as
        // Weber, Adler, Meyer, they appear sorted by last name.
        for (int row = 0; row < view->tableViewConnector()->numberOfRows(); ++row)
            if (BaseObject *o = view->objectAtRow(row))
                names << static_cast<Person *>(o)->lastName();
        QCOMPARE(names, (QStringList{"Adler", "Meyer", "Weber"}));
    }

    void aRememberedLayoutComesBack()
    {
        {
            // The first view lives in a scope of its own, so it is gone before the stored layout
            // is altered and read by a second one.
            Fixture f;
            auto *view = f.make();
            QHeaderView *header = view->tableView()->horizontalHeader();
            // columnForIdentifier gives the logical index. moveSection wants visual positions and
            // so needs visualIndex first, while resizeSection below takes the logical index as it
            // is.
            header->moveSection(header->visualIndex(view->columnForIdentifier(QStringLiteral("BirthDate"))), 0);
            header->resizeSection(view->columnForIdentifier(QStringLiteral("FirstName")), 210);
            view->setColumnHidden(QStringLiteral("Gender"), true);
            view->sortAfterColumnWithIdentifier(QStringLiteral("FirstName"), false);
            // The layout is expected in the user defaults once teardown has run; the lines after
            // the scope read it from there.
            view->teardown();
        }
        QVariantMap stored = UserDefaults::standardUserDefaults().dictionaryForKey(Autosave);
        QCOMPARE(stored.value(SectionedMultiColumnListView::SortedColumnKey).toString(), QStringLiteral("FirstName"));
        QCOMPARE(stored.value(SectionedMultiColumnListView::SortedAscendingKey).toBool(), false);

        // A column that went away and a damaged entry are skipped; a too-large width is clamped.
        QVariantList columns = stored.value(SectionedMultiColumnListView::ColumnInformationsKey).toList();
        columns.prepend(QVariantMap{{SectionedMultiColumnListView::ColumnIdentifierKey, QStringLiteral("Vanished")}});
        columns.append(QStringLiteral("not a map"));
        for (QVariant &entry : columns) {
            // The appended string turns into an empty map here, has no identifier and is passed
            // over like the other columns; it stays in the list for the view to cope with.
            QVariantMap map = entry.toMap();
            if (map.value(SectionedMultiColumnListView::ColumnIdentifierKey).toString() != QLatin1String("Age"))
                continue;
            map.insert(SectionedMultiColumnListView::ColumnWidthKey, 99999.0);
            // QVariant would convert the text "yes" to true, yet the column has to stay visible: a
            // flag stored as text must not hide it.
            map.insert(SectionedMultiColumnListView::ColumnHiddenKey, QStringLiteral("yes"));
            entry = map;
        }
        stored.insert(SectionedMultiColumnListView::ColumnInformationsKey, columns);
        UserDefaults::standardUserDefaults().setObject(Autosave, stored);

        Fixture f;
        auto *view = f.make(true);
        const QStringList order = view->visualColumnOrder();
        // The layout was stored without a check-box column. Switched on now, that column still
        // comes first and moves BirthDate from position 0 to 1.
        QCOMPARE(order.first(), Info::CheckBoxColumnIdentifier);
        QCOMPARE(order.at(1), QStringLiteral("BirthDate"));
        QCOMPARE(view->columnWidth(QStringLiteral("FirstName")), 210);
        QCOMPARE(view->columnWidth(QStringLiteral("Age")), view->multiColumnListInformation().columnMaxWidthForColumnWithIdentifier(QStringLiteral("Age")));
        QVERIFY(!view->isColumnHidden(QStringLiteral("Age")));
        QVERIFY(view->isColumnHidden(QStringLiteral("Gender")));
        QCOMPARE(view->sortedColumnIdentifier(), QStringLiteral("FirstName"));
        QVERIFY(!view->sortedAscending());
        const int box = view->columnForIdentifier(Info::CheckBoxColumnIdentifier);
        QCOMPARE(view->tableView()->horizontalHeader()->sectionResizeMode(box), QHeaderView::Fixed);
    }

    void sameInformationStoresNothing()
    {
        Fixture f;
        auto *view = f.make();
        int writes = 0;
        // The observer is registered for this test object and counts through a reference to a
        // local variable, so it has to be removed before the function ends.
        UserDefaults::standardUserDefaults().addObserver(this, Autosave, [&](const QString &, const QVariant &) { ++writes; });
        Info info = view->multiColumnListInformation();
        view->setMultiColumnListInformation(info);
        QCOMPARE(writes, 0);
        // init has cleared the entry, so the first store has something to write; an equal layout
        // stored again below does not touch the defaults.
        view->storeTableColumnInformation();
        QCOMPARE(writes, 1);
        view->storeTableColumnInformation(); // unchanged: not written again
        QCOMPARE(writes, 1);
        UserDefaults::standardUserDefaults().removeObserver(this);
    }

    void optionsMenuActsAtOnce()
    {
        Fixture f;
        auto *view = f.make(true);
        view->setShouldUseSections(true);
        // The caller owns the menu. Its first action switches the sections and further actions
        // stand for columns, named by their localized titles.
        std::unique_ptr<QMenu> menu(view->newColumnOptionsMenu(nullptr));
        const QList<QAction *> actions = menu->actions();
        QVERIFY(actions.first()->isChecked()); // sections
        QAction *birth = nullptr;
        for (QAction *a : actions) {
            QVERIFY(a->text() != Info::CheckBoxColumnIdentifier);
            if (a->text() == L10n::core(QStringLiteral("_SectionedList_Column_BirthDate"), QStringLiteral("CoreSectionedList")))
                birth = a;
        }
        QVERIFY(birth && birth->isChecked());
        // toggle() emits toggled but not triggered, so the menu has to act on the change of state
        // itself, without a confirming step.
        birth->toggle();
        QVERIFY(view->isColumnHidden(QStringLiteral("BirthDate")));
        actions.first()->toggle();
        QVERIFY(!view->shouldUseSections());
        QVERIFY(!view->tableViewConnector()->rowItemAtRow(0).isSection());
    }

    void headerClickSorts()
    {
        Fixture f;
        auto *view = f.make();
        const int last = view->columnForIdentifier(QStringLiteral("LastName"));
        // Emits the header's signal directly, which needs no pixel position. The list starts
        // sorted by LastName ascending, so a click on that same column reverses it and Weber comes
        // first; a click on another column starts ascending again.
        emit view->tableView()->horizontalHeader()->sectionClicked(last);
        QVERIFY(!view->sortedAscending());
        QCOMPARE(static_cast<Person *>(view->objectAtRow(f.firstObjectRow()))->lastName(), QStringLiteral("Weber"));
        QVERIFY(view->sectionedListController()->useReversedSorting());
        emit view->tableView()->horizontalHeader()->sectionClicked(view->columnForIdentifier(QStringLiteral("FirstName")));
        QCOMPARE(view->sortedColumnIdentifier(), QStringLiteral("FirstName"));
        QVERIFY(view->sortedAscending());
    }

    void doubleClickReturnAndDelete()
    {
        Fixture f;
        auto *view = f.make();
        view->setAllowsDeletion(true);
        const int row = f.firstObjectRow();
        view->selectObjectAfterDoubleClick(row);
        QCOMPARE(f.host.doubleClicked.size(), size_t(1));
        if (row > 0) {
            view->selectObjectAfterDoubleClick(row - 1); // a section row
            QCOMPARE(f.host.doubleClicked.size(), size_t(1));
        }
        view->selectObjectAfterDoubleClick(9999);
        QCOMPARE(f.host.doubleClicked.size(), size_t(1));

        QVERIFY(!view->keyPressed(QStringLiteral("\r"), view->tableView())); // nothing selected
        view->setSelectedObjects({view->objectAtRow(row)});
        QVERIFY(view->keyPressed(QStringLiteral("\r"), view->tableView()));
        QCOMPARE(f.host.doubleClicked.size(), size_t(2));

        // The return value is false although the deletion did reach the host, as the count below
        // shows, so it cannot be read as a sign of failure.
        QVERIFY(!view->aquaSelectionContextualTableViewPerformDeleteAction(view->tableView()));
        QCOMPARE(f.host.deletions.size(), 1);
        view->setAllowsDeletion(false);
        view->aquaSelectionContextualTableViewPerformDeleteAction(view->tableView());
        QCOMPARE(f.host.deletions.size(), 1);
        QVERIFY(!view->sectionedListControllerAllowsDeletion(view->sectionedListController()));
        view->setSectionedMultiColumnListViewDelegate(nullptr);
        // With no delegate there is nobody to allow a deletion, so the answer is no, not yes by
        // default.
        QVERIFY(!view->sectionedListControllerIsAllowedToDeleteObject(nullptr, view->objectAtRow(row)));
    }

    void checkBoxes()
    {
        Fixture f;
        auto *view = f.make(true);
        const QSet<BaseObject *> same = view->checkedObjects();
        view->setCheckedObjects(same);
        QCOMPARE(f.host.checkedChanges, 0);
        view->checkAllObjects();
        QCOMPARE(f.host.checkedChanges, 1);
        QCOMPARE(view->checkedObjects().size(), 3);
        BaseObject *first = view->objectAtRow(f.firstObjectRow());
        view->changedCheckBoxStateToForObject(false, first);
        QVERIFY(!view->checkBoxStateForObject(first));
        QCOMPARE(f.host.checkedChanges, 2);

        // A check box without its list ignores clicks.
        SectionedMultiColumnListCheckBoxCellView lone;
        lone.configureCellViewInSectionedMultiColumnListView(nullptr, QVariant::fromValue(first), {});
        // The point is the middle of a 28 by 32 cell, so the click is refused for the missing list
        // and not for its position.
        QVERIFY(!lone.mouseClicked(QPoint(14, 16), QSize(28, 32)));
    }

    void scrollingAndInsets()
    {
        // 400 generated persons make the list much taller than its 500 points, so there is room to
        // scroll.
        Fixture f(400);
        auto *view = f.make();
        const QPoint before = view->currentScrollPosition();
        // A position of (-1, -1) stands for none and is ignored.
        view->setCurrentScrollPosition(QPoint(-1, -1));
        QCOMPARE(view->currentScrollPosition(), before);
        view->setCurrentScrollPosition(QPoint(0, 300));
        QCOMPARE(view->currentScrollPosition().y(), 300);
        view->setContentInsets(QMargins(0, 20, 0, 0));
        // A top inset of 20 counts into the position: the same content that was at 300 is now
        // reported at 300 - 20 = 280.
        QCOMPARE(view->currentScrollPosition().y(), 280);
    }

    void cells()
    {
        Fixture f;
        Person *p = f.context.createNewPerson();
        SectionedMultiColumnListTextCellView text;
        text.configureCellViewInSectionedMultiColumnListView(nullptr, QVariant::fromValue<BaseObject *>(p),
                                                             {{Info::KeyPathToDisplayKey, QStringLiteral("lastName")}});
        QCOMPARE(text.text(), QString());
        // Four points are left free on both sides, 100 - 2 * 4 = 92, and the 15 points of text are
        // centred with the start rounded down: (32 - 15) / 2 = 8.
        QCOMPARE(text.textRectInCell(QSize(100, 32)), QRect(4, 8, 92, 15));

        SectionedMultiColumnListImageCellView image;
        p->setGender(Person::Male);
        const QVariantMap column{{Info::KeyPathToDisplayKey, QStringLiteral("genderImage")}, {Info::HasTemplateImageKey, true}};
        image.configureCellViewInSectionedMultiColumnListView(nullptr, QVariant::fromValue<BaseObject *>(p), column);
        QVERIFY(!image.image().isNull());
        QVERIFY(image.isTemplate());
        p->setGender(Person::UnknownGender);
        // The same cell object is configured again, as happens when one cell serves many rows; the
        // image of the previous person must not stay behind.
        image.configureCellViewInSectionedMultiColumnListView(nullptr, QVariant::fromValue<BaseObject *>(p), column);
        QVERIFY(image.image().isNull());

        int called = 0;
        text.showOptionsButtonWithClickedCallback([&] { called = 1; });
        text.showOptionsButtonWithClickedCallback([&] { called = 2; });
        text.clickedOptionsButton();
        QCOMPARE(called, 2);
        // The button is 20 points square at the right edge, 100 - 20 = 80, and centred in height,
        // (32 - 20) / 2 = 6.
        QCOMPARE(text.optionsButtonRectInCell(QSize(100, 32)), QRect(80, 6, 20, 20));
    }

    // Pictures arrive from the shared cache off the main thread: the cell waits with a
    // placeholder, the list paints again on arrival, an unreadable picture gives way to the next.
    void pictureCellsWaitForThumbnails()
    {
        // Declared before the package, so that the directory the package was opened in is removed
        // after the package is gone.
        QTemporaryDir dir;
        const auto package = SampleTreeFixture::openShippedSamplePackage(dir.path());
        QVERIFY(package);
        ManagedObjectContext *context = package->managedObjectContext();
        BaseObject *goodPicture = nullptr;
        // Not every picture has to be readable, so the first one that yields a thumbnail is taken.
        for (BaseObject *o : context->allObjectsOfEntity(QStringLiteral("MediaPicture")))
            if (!ThumbnailCache::sharedCache().thumbnailForFile(static_cast<BaseMedia *>(o)->pictureFilePath(), QSize(64, 64), {}).isNull()) {
                goodPicture = o;
                break;
            }
        QVERIFY2(goodPicture, "the sample tree has pictures");
        BaseObject *broken = context->insertNewObject(QStringLiteral("MediaPicture"));
        broken->setValue(QStringLiteral("fileName"), QStringLiteral("broken.jpg"));
        // The file name is set first because the path is derived from it; the bytes then written
        // there are no image format, so decoding fails.
        QFile junk(static_cast<BaseMedia *>(broken)->pictureFilePath());
        QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write("not a picture") > 0);
        junk.close();
        Person *person = context->createNewPerson();
        person->setLastName(QStringLiteral("Pictured"));
        // The order matters: the broken picture is related first, so the cell has to fail on it
        // before it tries the good one.
        MediaRelation::createMediaRelation(person, broken);
        MediaRelation::createMediaRelation(person, goodPicture);
        Person *plain = context->createNewPerson();
        context->processPendingChanges();
        // The search above already had the good thumbnail made; left in the cache, it would be
        // there at once and the cell would not have to wait.
        ThumbnailCache::sharedCache().clear();

        Info info = Info::defaultMultiColumnListInformationForEntityName(QStringLiteral("Person"));
        QCOMPARE(info.tableCellViewClassForColumnWithIdentifier(QStringLiteral("Picture")), Info::PictureCellClass);
        QVERIFY(info.columnIsShownByDefault(QStringLiteral("Picture")));
        SectionedMultiColumnListView view(QRect(0, 0, 800, 400), info, false, context);
        const QVariantMap column = info.columnInformationForColumnWithIdentifier(QStringLiteral("Picture"));
        SectionedMultiColumnListPictureCellView cell;
        const auto configure = [&](Person *p) {
            cell.configureCellViewInSectionedMultiColumnListView(&view, QVariant::fromValue<BaseObject *>(p), column);
        };
        // Without pictures there is nothing to request, so the cell is empty and not waiting.
        configure(plain);
        QVERIFY(cell.image().isNull() && !cell.isWaitingForPicture());

        // The broken file first, then the good one: each waits once, then is known.
        for (int step = 0; step < 2; ++step) {
            // Step 0 requests the broken file and step 1, with that one known to be unreadable,
            // the good one. QTRY_COMPARE keeps the event loop running until the answer has
            // arrived.
            configure(person);
            QVERIFY2(cell.isWaitingForPicture(), qPrintable(QString::number(step)));
            QVERIFY(cell.image().isNull());
            QTRY_COMPARE(ThumbnailCache::sharedCache().pendingRequestCount(), 0);
        }
        configure(person);
        QVERIFY(!cell.isWaitingForPicture());
        QCOMPARE(cell.image().size(), QSize(64, 64));
        // The 64 by 64 thumbnail is drawn as a square of the cell height, centred in width: (40 -
        // 32) / 2 = 4.
        QCOMPARE(cell.pictureRectInCell(QSize(40, 32)), QRect(4, 0, 32, 32));

        // A list torn down before the picture arrives is not painted.
        ThumbnailCache::sharedCache().clear();
        auto gone = std::make_unique<SectionedMultiColumnListView>(QRect(0, 0, 800, 400), info, false, context);
        cell.configureCellViewInSectionedMultiColumnListView(gone.get(), QVariant::fromValue<BaseObject *>(person), column);
        QVERIFY(cell.isWaitingForPicture());
        // The request is still on its way when the list is torn down and destroyed. The wait
        // afterwards lets the answer come in with no list left to repaint.
        gone->teardown();
        gone.reset();
        QTRY_COMPARE(ThumbnailCache::sharedCache().pendingRequestCount(), 0);
        view.teardown();

        // The persons with pictures on top, as the user sees them once the pictures are in.
        SectionedMultiColumnListView shown(QRect(0, 0, 1000, 420), info, false, context);
        shown.sortAfterColumnWithIdentifier(QStringLiteral("Picture"), false);
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        // A person whose first picture is unreadable waits a second round for the next one.
        for (int round = 0; round < 3; ++round) {
            // Drawing the visible cells is what starts their requests, so each round paints and
            // then waits. Round 0 asks for first pictures, round 1 for the next after unreadable
            // ones, and round 2 paints with these known.
            shown.grab();
            QTRY_COMPARE(ThumbnailCache::sharedCache().pendingRequestCount(), 0);
        }
        TestSupport::grabToPng(&shown, QStringLiteral("multi-column-person-list-pictures"));
        shown.teardown();
    }

    void sectionCellLayout()
    {
        Fixture f;
        auto *view = f.make();
        view->setShouldUseSections(true);
        const SectionedListRowItem item = view->tableViewConnector()->rowItemAtRow(0);
        QVERIFY(item.isSection());
        SectionedMultiColumnListSectionCellView cell;
        cell.configureCellViewInSectionedMultiColumnListView(view, QVariant::fromValue(item.section), {});
        QVERIFY(cell.hasName() && !cell.hasImage());
        // Measured to the whole point above, so that the drawn name is never elided by a fraction.
        const int nameWidth =
            int(std::ceil(QFontMetricsF(TQDrawing_FontHelper::semiboldSystemFontOfSize(13))
                              .horizontalAdvance(cell.name()))) +
            1;
        QRect nameRect;
        cell.layoutInCell(QSize(300, 22), nullptr, &nameRect);
        // Left-aligned, the name starts 4 points before an inset of 2, at x = -2, and its 18
        // points of height are centred in 22: (22 - 18) / 2 = 2.
        QCOMPARE(nameRect, QRect(2 - 4, 2, nameWidth, 18));
        // Centred: the start is rounded down to whole points.
        cell.setCellAlignment(1);
        // Leaves a single spare point, whose half rounds down to 0, so the name starts at the same
        // -2 as when aligned left.
        const int w = 4 + nameWidth + 1;
        cell.layoutInCell(QSize(w, 22), nullptr, &nameRect);
        QCOMPARE(nameRect.x(), 2 + 0 - 4);
        // Aligned right, the whole spare width goes in front: for a name 50 points wide that is
        // 300 - 4 - 50 = 246, and x = 2 + 246 - 4 = 244.
        cell.setCellAlignment(2);
        cell.layoutInCell(QSize(300, 22), nullptr, &nameRect);
        QCOMPARE(nameRect.x(), 2 + (300 - 4 - nameWidth) - 4);
    }

    void placeSectionsTakeTheFirstNamedPart_data()
    {
        QTest::addColumn<int>("persons");
        QTest::newRow("small tree") << 0;
        QTest::newRow("10 000 persons") << 10000;
    }
    void placeSectionsTakeTheFirstNamedPart()
    {
        // Files pad places to a fixed number of parts (",,,Kent,England"); the sections are
        // named by the first named part's initial and every header is drawn whole.
        QFETCH(int, persons);
        Fixture f(persons);
        int padded = 0;
        // Each third place gets three empty parts in front. Its first named part stays the same,
        // so its section must not change either.
        for (BaseObject *place : f.context.allObjectsOfEntity(QStringLiteral("Place")))
            if (++padded % 3 == 0)
                static_cast<Place *>(place)->setPlaceName(QStringLiteral(",,,") +
                                                          static_cast<Place *>(place)->placeName());
        // The initials expected are K, L, B and B; the empty name stands for a birth without a
        // place and belongs to the section for unknown.
        const QStringList names{",,,Kent,England", ",,London,England", ",Brazil",
                                "Bavaria,,,Germany", ""};
        for (const QString &name : names) {
            Person *p = f.context.createNewPerson();
            p->setLastName(QStringLiteral("Padded"));
            PersonEvent *birth =
                p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
            if (!name.isEmpty()) {
                auto *place = static_cast<Place *>(f.context.createNewPlace());
                place->setPlaceName(name);
                birth->setAssignedPlace(place);
            }
        }
        f.context.processPendingChanges();
        auto *view = f.make();
        view->resize(1000, 500);
        view->setShouldUseSections(true);
        QHeaderView *header = view->tableView()->horizontalHeader();
        const int column = view->columnForIdentifier(QStringLiteral("BirthPlace"));
        QVERIFY(column >= 0 && !header->isSectionHidden(column));
        // A real click, 10 points into the column at half the header's height, so the path from
        // mouse to sorting is covered too. The column has to be visible for that.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
        QCOMPARE(view->sortedColumnIdentifier(), QStringLiteral("BirthPlace"));

        SectionedListTableViewConnector *connector = view->tableViewConnector();
        QStringList sections;
        SectionedMultiColumnListSectionCellView cell;
        for (int row = 0; row < connector->numberOfRows(); ++row) {
            const SectionedListRowItem item = connector->rowItemAtRow(row);
            if (!item.isSection())
                continue;
            sections << item.section->sectionName();
            // The header as the list draws it over the whole row.
            cell.configureCellViewInSectionedMultiColumnListView(
                view, QVariant::fromValue(item.section), {});
            QRect nameRect;
            cell.layoutInCell(
                QSize(view->tableView()->viewport()->width(), connector->heightOfRowAtRow(row)),
                nullptr, &nameRect);
            // elidedText returns its input unchanged when the width suffices, so equality means
            // that the header is not shortened.
            QCOMPARE(QFontMetrics(TQDrawing_FontHelper::semiboldSystemFontOfSize(13))
                         .elidedText(cell.name(), Qt::ElideMiddle, nameRect.width()),
                     cell.name());
        }
        // U+2026 is the ellipsis, which must not be part of a section name itself.
        for (const QString &section : sections)
            QVERIFY2(!section.startsWith(QLatin1Char(',')) && !section.contains(QChar(0x2026)),
                     qPrintable(section));
        for (const QString expected : {"K", "L", "B"})
            QVERIFY2(sections.contains(expected), qPrintable(sections.join(u'|')));
        QCOMPARE(sections.count(QStringLiteral("L")), 1);
        QVERIFY(sections.contains(L10n::core(QStringLiteral("_SectionedList_Section_Unknown"),
                                             QStringLiteral("CoreSectionedList"))));
        if (persons == 0)
            QVERIFY(
                !TestSupport::grabToPng(view, QStringLiteral("multicolumn-sections-by-birth-place"))
                     .isEmpty());
    }

    void datesShownInTheDatePreferencesForm()
    {
        DateParser::initDateParser(); // as the program does at start-up
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setString(DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier,
                           "en");
        defaults.setString(DateParser::DefaultStringFromDateFormatString, "d MMM y");
        Fixture f;
        // The two lists belong together by index. Month case, "ABT" and "bet" are brought into one
        // form, while "sometime" is no date and comes through unchanged.
        const QStringList stored{"24 MAY 1819", "ABT 1821", "3 Mar 1850", "bet 1850 and 1855",
                                 "sometime"};
        const QStringList shown{"24 May 1819", "abt 1821", "3 Mar 1850", "bet. 1850 and 1855",
                                "sometime"};
        QList<Person *> people;
        for (const QString &date : stored) {
            Person *p = f.context.createNewPerson();
            p->setLastName(QStringLiteral("Dated"));
            p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
                ->setDate(date);
            people << p;
        }
        f.context.processPendingChanges();
        auto *view = f.make();
        const QVariantMap column =
            view->multiColumnListInformation().columnInformationForColumnWithIdentifier(
                QStringLiteral("BirthDate"));
        SectionedMultiColumnListTextCellView cell;
        // Configures the cell anew for each call, so the text follows the defaults in force at
        // that moment; the German checks below rely on it.
        auto cellText = [&](Person *p) {
            cell.configureCellViewInSectionedMultiColumnListView(
                view, QVariant::fromValue<BaseObject *>(p), column);
            return cell.text();
        };
        for (int i = 0; i < people.size(); ++i)
            QCOMPARE(cellText(people[i]), shown[i]);
        // The stored text stays for export.
        QCOMPARE(people[0]->cachedBirthDate(), stored[0]);
        defaults.setString(DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier,
                           "de");
        QCOMPARE(cellText(people[0]), QStringLiteral("24 Mai 1819"));
        QCOMPARE(cellText(people[1]), QStringLiteral("um 1821"));
        // The defaults are shared by the tests in this program, so the language goes back to
        // English and the format entry is removed.
        defaults.setString(DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier,
                           "en");
        defaults.removeObjectForKey(DateParser::DefaultStringFromDateFormatString);
    }

    void everyTreesDatesShownInOneForm_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::newRow("sample tree") << "sample";
        QTest::newRow("10 000 persons") << "synthetic";
    }
    void everyTreesDatesShownInOneForm()
    {
        // Whatever form a tree's dates were imported or typed in, the list shows them in one:
        // no GEDCOM month token is left in a cell of a date the parser reads.
        QFETCH(QString, tree);
        DateParser::initDateParser();
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setString(DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, "en");
        defaults.setString(DateParser::DefaultStringFromDateFormatString, "d MMM y");
        Fixture f;
        QVERIFY(SampleTreeFixture::fillScreenshotTree(&f.context, tree));
        auto *view = f.make();
        SectionedMultiColumnListTextCellView cell;
        // Matches whole words in capitals: "24 MAY 1819" is found, "24 May 1819" is not.
        static const QRegularExpression gedcomMonth(
            QStringLiteral("\\b(JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC|ABT|BEF|AFT|BET)\\b"));
        int readable = 0;
        for (const QString columnName : {"BirthDate", "DeathDate"}) {
            const QVariantMap column =
                view->multiColumnListInformation().columnInformationForColumnWithIdentifier(columnName);
            for (BaseObject *person : f.context.allObjectsOfEntity(QStringLiteral("Person"))) {
                const QString stored = person->value(columnName == QLatin1String("BirthDate")
                                                         ? QStringLiteral("cached_birthDate")
                                                         : QStringLiteral("cached_deathDate"))
                                           .toString();
                cell.configureCellViewInSectionedMultiColumnListView(view, QVariant::fromValue(person), column);
                // A text the parser cannot read has to appear as stored, and it is not counted.
                if (!DateParser::reformatDateStringToDefaultFormat(stored)) {
                    QCOMPARE(cell.text(), stored);
                    continue;
                }
                ++readable;
                QVERIFY2(!gedcomMonth.match(cell.text()).hasMatch(), qPrintable(stored + QStringLiteral(" → ") + cell.text()));
                // Both texts are parsed again and compared in GEDCOM form, so a readable display
                // that changed the date itself would be noticed.
                QCOMPARE(DateParser::dateFromString(cell.text())->gedcomString(),
                         DateParser::dateFromString(stored)->gedcomString());
            }
        }
        // Keeps the test from passing on a tree where hardly a date was checked; both columns
        // count together.
        QVERIFY(readable > 20);
        defaults.removeObjectForKey(DateParser::DefaultStringFromDateFormatString);
    }

    void hoverAndOptionsButton()
    {
        Fixture f;
        f.host.offersOptions = true;
        auto *view = f.make();
        SectionedMultiColumnListTableView *table = view->tableView();
        const int row = f.firstObjectRow();
        const int first = view->columnForIdentifier(QStringLiteral("FirstName"));
        const int last = view->columnForIdentifier(QStringLiteral("LastName"));
        // The middle of the cell is enough to hover it; the options column follows the pointer
        // from cell to cell within the row.
        table->updateHoverForLocation(table->visualRect(table->model()->index(row, first)).center());
        QCOMPARE(table->hoveredRow(), row);
        QCOMPARE(view->hoveredOptionsColumn(), first);
        table->updateHoverForLocation(table->visualRect(table->model()->index(row, last)).center());
        QCOMPARE(table->hoveredRow(), row);
        QCOMPARE(view->hoveredOptionsColumn(), last);

        // A click on the button freezes the tracking until the host completes.
        const QRect cell = table->visualRect(table->model()->index(row, last));
        bool freeze = false;
        // The point is relative to the cell: 10 points from the right edge lies inside the button,
        // which takes up the last 20. The click hands the host its completion callback and reports
        // through freeze that hover tracking has to stop.
        QVERIFY(view->handleClickInCell(row, last, QPoint(cell.width() - 10, cell.height() / 2), cell.size(), &freeze));
        QVERIFY(freeze);
        QVERIFY(f.host.pendingCompletion);

        table->updateHoverForLocation(QPoint(5, 100000)); // below the rows
        view->hoverMovedToRowAndColumn(-1, -1);
        QCOMPARE(view->hoveredOptionsRow(), -1);
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        AppearanceController appearance(qApp);
        appearance.applyAppearanceSetting(dark ? AppearanceController::ForceDark : AppearanceController::ForceLight);
        // The colour helper is told of the change separately, here and when the light appearance
        // is put back at the end.
        CommonColorsHelper::userInterfaceAppearanceChanged();
        Fixture f(300);
        f.host.offersOptions = true;
        auto *view = f.make();
        view->resize(1280, 700);
        view->setShouldUseSections(true);
        // Lets the new size and the section rows take effect before cell positions are read from
        // the table.
        QApplication::processEvents();
        SectionedMultiColumnListTableView *table = view->tableView();
        // Three rows below the first object, so that the picture also shows the list with the
        // pointer over a row.
        const int row = f.firstObjectRow() + 3;
        table->updateHoverForLocation(
            table->visualRect(table->model()->index(row, view->columnForIdentifier(QStringLiteral("BirthPlace")))).center());
        QVERIFY(!TestSupport::grabToPng(view, dark ? QStringLiteral("lists_multicolumn_persons_dark")
                                                   : QStringLiteral("lists_multicolumn_persons_light"))
                     .isEmpty());
        appearance.applyAppearanceSetting(AppearanceController::ForceLight);
        CommonColorsHelper::userInterfaceAppearanceChanged();
    }
};

ALR_TEST_MAIN(TestSectionedMultiColumnListView)
#include "tst_sectionedmulticolumnlistview.moc"
