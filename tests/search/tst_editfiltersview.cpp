/*
 * Drives the filter editor in a shown window over a few persons and labels, and checks what it
 * lays out, stores and reports. Most tests build a Fixture, which owns the context, the window and
 * a delegate that records calls. Edits enter through the filters controller or through simulated
 * keys, clicks and menu picks. Results are read back from view geometry, from the filters'
 * selection dictionaries and from the recorded calls. Layout can be deferred, so tests that depend
 * on finished geometry call settle() first, and tests that count reports clear the recorder after
 * their own setup edits.
 */
#include "support/TestSupport.h"

#include "search/EditCompoundFilterBarView.h"
#include "search/EditFilterBaseObjectSelectionComponentView.h"
#include "search/EditCompoundFilterCompoundModeView.h"
#include "search/EditCompoundFilterView.h"
#include "search/EditDropPlaceholderFilterView.h"
#include "search/EditFilterDateComponentView.h"
#include "search/EditFilterSelectionComponentView.h"
#include "search/EditFilterTextComponentView.h"
#include "search/EditFiltersView.h"
#include "search/EditFiltersViewAddFilterWidget.h"
#include "search/EditFiltersViewDelegateProtocol.h"
#include "search/EditSubFilterView.h"

#include "controls/ControlsMenuPresenter.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "core/model/Label.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Scope.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/query/EditFiltersController.h"
#include "core/query/QueryObjectsControllerFiltersContainer.h"
#include "core/query/QueryObjectsControllerLeafFilter.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AppearanceController.h"
#include "platform/widgets/ViewAnimator.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace K = FilterComponentKeys;
using Compound = QueryObjectsControllerCompoundFilter;

namespace {

// Class names are passed as strings because the controller creates filters by name and type
// number. The same type number is used with different classes, so the pair has to be kept
// together.
const QString TextClass = QStringLiteral("QueryObjectsControllerTextFilter");
const QString DateClass = QStringLiteral("QueryObjectsControllerDateFilter");
const QString LabelClass = QStringLiteral("QueryObjectsControllerLabelFilter");

// A leaf without components.
class BareFilter : public QueryObjectsControllerBaseFilter
{
public:
    // The view under test gets a valid filter with nothing to show, so the measured height is that
    // of the empty row alone.
    BareFilter()
        : QueryObjectsControllerBaseFilter(QStringLiteral("BareFilter"), 0, QStringLiteral("Person"))
    {
    }
    // Matches everything, since there is no selection that could narrow it.
    Predicate predicate(ManagedObjectContext *) const override { return Predicate::truePredicate(); }
    // A fresh instance is a full copy because the class adds no state of its own. A field added
    // here would have to be copied as well.
    std::shared_ptr<QueryObjectsControllerBaseFilter> deepCopy() const override { return std::make_shared<BareFilter>(); }
};

// A filter view of a fixed height, standing in for a leaf in the compound's column.
class FixedHeightFilterView : public EditBaseFilterView
{
public:
    // Each view gets its own BareFilter, so two of these in one column never share a filter.
    FixedHeightFilterView(int height, EditFiltersView *editor)
        : EditBaseFilterView(std::make_shared<BareFilter>(), editor)
        , m_height(height)
    {
    }
    // Ignores the width it is offered. The column's total can then be worked out by hand from the
    // heights given to the constructor.
    int layoutSubViewsAndReturnHeightForWidth(int, bool, bool) override { return m_height; }

private:
    // Set once in the constructor, so repeated layout passes return the same height.
    int m_height;
};

// Records reports in the order they arrive, so a test can compare the whole list and catch an
// extra or a missing call, not just the presence of one.
class DelegateRecorder : public EditFiltersViewDelegateProtocol
{
public:
    // Starts empty but also collects the reports caused by a test's own add() calls. Tests that
    // check a later action clear it just before that action.
    QStringList calls;
    void filtersContainerWasModifiedForEditFiltersView(EditFiltersView *) override { calls << "modified"; }
    void filtersContainerWasResetForEditFiltersView(EditFiltersView *) override { calls << "reset"; }
};

// Members are destroyed in reverse order of declaration, so the context, declared first, outlives
// the window and the widgets the window owns.
struct Fixture
{
    // Must stay ahead of the window, because the editor is handed a pointer to it.
    ManagedObjectContext context;
    QWidget window;
    // Allocated with the window passed to its constructor and not deleted here.
    EditFiltersView *editor = nullptr;
    DelegateRecorder recorder;

    // Tests rely on this data: one person named Jones for the picker test, and two labels for the
    // menu of the label component. Changing the names or their number changes the expected values
    // further down.
    explicit Fixture(QSize size = QSize(400, 600))
    {
        for (const char *last : {"Smith", "Jones", "Smithson", "Brown"})
            context.createNewPerson()->setLastName(QString::fromLatin1(last));
        for (const char *name : {"Ancestors", "Brick wall"}) {
            BaseObject *label = context.insertNewObject(QStringLiteral("Label"));
            label->setValue(QStringLiteral("name"), QString::fromLatin1(name));
            label->setValue(QStringLiteral("color"), QStringLiteral("#d04a5a"));
        }
        // Runs before the editor exists, so the inserted objects are already processed when the
        // editor first reads the context.
        context.processPendingChanges();
        window.resize(size);
        editor = new EditFiltersView(QRect(QPoint(), size), &context, &window);
        // The delegate is set before the scope is loaded, so a report caused by loading would be
        // recorded too. reportsReachTheDelegate() relies on there being none.
        editor->setDelegate(&recorder);
        editor->newScopeWithEmptyFiltersContainerForEntityName(QStringLiteral("Person"), {});
        // Several tests check isVisible(), which Qt answers with false for a child of a window
        // that was not shown.
        window.show();
    }
    EditFiltersController *controller() const { return editor->editFiltersController(); }
    // Looked up on each call and not cached, because loading another scope or resetting the
    // container can replace the root.
    Compound *root() const { return controller()->rootCompoundFilter(); }
    QueryObjectsControllerBaseFilter *add(const QString &cls, int type, Compound *group = nullptr,
                                          const QVariantMap &selection = {})
    {
        // A null group means the root. The new filter goes through the controller, as an edit by
        // the user would, so it causes a "modified" report.
        return controller()->addFilterWithFilterClass(cls, type, selection, group ? group : root());
    }
    Compound *addGroup(Compound *group = nullptr, int type = Compound::Any)
    {
        // The cast is unchecked and holds because ClassName makes the controller create a compound
        // filter.
        return static_cast<Compound *>(add(Compound::ClassName, type, group));
    }
    template <typename T> T *viewOf(const QueryObjectsControllerBaseFilter *filter) const
    {
        // Gives null both when the filter has no view and when its view is of another type, so a
        // test that expects a certain view checks the result before using it.
        return qobject_cast<T *>(editor->filterViewForFilter(filter));
    }
    // Keeps the event loop running until the deferred layout pass is done. Geometry read before
    // that may still be from the previous pass.
    void settle() { QTRY_VERIFY(!editor->isLayoutPending()); }
};

} // namespace

class TestEditFiltersView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and before every data row, so no row inherits
    // settings from the one before it.
    void init()
    {
        UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("AnimateGUIElements"));
        // The hooks installed below capture local variables of their test by reference. Clearing
        // the hook keeps a later menu from calling one whose test has already ended.
        ControlsMenuPresenter::setHookForTesting({});
    }

    // --- The editor --------------------------------------------------------------------------

    void animatedRequestsCoalesce()
    {
        Fixture f;
        f.settle();
        // Passes are counted relative to this value, because building the fixture has already
        // caused some.
        const int before = f.editor->layoutPassCount();
        f.editor->layoutAnimated(true);
        // Long enough to let the event loop turn, yet the first request must still be waiting
        // afterwards. The second request then joins it: two requests, one pass.
        QTest::qWait(5);
        f.editor->layoutAnimated(true);
        QVERIFY(f.editor->isLayoutPending());
        f.settle();
        QCOMPARE(f.editor->layoutPassCount(), before + 1);
        QVERIFY(f.editor->lastLayoutPassWasAnimated());

        // An animated request followed by one that is not: one pass, not animated.
        f.editor->layoutAnimated(true);
        // A request without animation is carried out inside the call, which is why the checks that
        // follow do not settle. It also takes over the request that was waiting.
        f.editor->layoutAnimated(false);
        QVERIFY(!f.editor->isLayoutPending());
        QCOMPARE(f.editor->layoutPassCount(), before + 2);
        QVERIFY(!f.editor->lastLayoutPassWasAnimated());
        // Gives a leftover timer from the animated request time to fire. If it had not been
        // cancelled, the count would become before + 3 in total and the next comparison would
        // fail.
        QTest::qWait(30);
        QCOMPARE(f.editor->layoutPassCount(), before + 2);
    }

    void containerFillsTheVisibleHeight()
    {
        Fixture f;
        // The insets stand for bars of 30 at the top and 40 at the bottom. The root view then
        // starts at y = 30 + 10 = 40, with a margin of 10 on the left and right as well, hence the
        // width less 20.
        f.editor->setContentInsets(QMargins(0, 30, 0, 40));
        f.add(TextClass, 2);
        f.settle();
        const int viewportHeight = f.editor->scrollView()->viewport()->height();
        // The container fills the part between the bars; the document holds the bars' areas too.
        QCOMPARE(f.editor->editFiltersContainerView()->height(), viewportHeight);
        QCOMPARE(f.editor->rootCompoundFilterView()->geometry().topLeft(), QPoint(10, 30 + 10));
        QCOMPARE(f.editor->rootCompoundFilterView()->width(), f.editor->scrollView()->viewport()->width() - 20);

        // A container taller than the editor scrolls.
        for (int i = 0; i < 14; ++i)
            f.add(TextClass, 1);
        // Fifteen leaf rows at 54 or more each come to at least 810, well over the 600 of the
        // window, so the container has to outgrow the viewport.
        f.settle();
        QVERIFY(f.editor->editFiltersContainerView()->height() > viewportHeight);
        QVERIFY(f.editor->scrollView()->verticalScrollBar()->maximum() > 0);
    }

    void topInsetChangeKeepsTheContentStill()
    {
        Fixture f;
        for (int i = 0; i < 16; ++i)
            f.add(TextClass, 1);
        f.settle();
        // Sixteen rows give the scroll bar a range, without which the value 50 would be clamped to
        // 0 and the test would prove nothing.
        f.editor->scrollView()->verticalScrollBar()->setValue(50);
        auto *root = f.editor->rootCompoundFilterView();
        // Measured in the editor's coordinates, that is, where the user sees the root, and not
        // where it lies in the scrolled document.
        const QPoint before = root->mapTo(f.editor, QPoint(0, 0));
        // A top inset of 20 moves the root 20 further down in the document. For the point on
        // screen to stay put, the scroll position has to follow by the same amount, from 50 to 70.
        f.editor->setContentInsets(QMargins(0, 20, 0, 0));
        QCOMPARE(root->mapTo(f.editor, QPoint(0, 0)), before);
    }

    void viewsAreReusedAndANewRootReplacesTheTree()
    {
        Fixture f;
        Compound *group = f.addGroup();
        auto *text = f.add(TextClass, 2, group);
        f.settle();
        // QPointer turns null when its widget is destroyed, which lets the test tell a view that
        // was merely taken out of the tree from one that is really gone.
        QPointer<EditBaseFilterView> groupView = f.editor->filterViewForFilter(group);
        QPointer<EditBaseFilterView> textView = f.editor->filterViewForFilter(text);
        QVERIFY(groupView && textView);
        QCOMPARE(textView->parentWidget(), groupView.data());

        // Another edit keeps the same views.
        f.add(DateClass, 10);
        QCOMPARE(f.editor->filterViewForFilter(group), groupView.data());
        QCOMPARE(f.editor->filterViewForFilter(text), textView.data());

        // Moving a filter to the root moves its view.
        QVERIFY(f.controller()->moveFilter(text, f.root(), 0));
        QCOMPARE(f.editor->filterViewForFilter(text), textView.data());
        QCOMPARE(textView->parentWidget(), f.editor->rootCompoundFilterView());

        // Removing a filter drops its view.
        f.controller()->removeFilter(group);
        QVERIFY(!f.editor->filterViewForFilter(group));
        // Retried, because the view may be deleted from the event loop after the call has
        // returned. The lookup on the line above has to change at once.
        QTRY_VERIFY(!groupView);

        // A new root replaces every view of the old tree.
        QPointer<EditCompoundFilterView> oldRoot = f.editor->rootCompoundFilterView();
        f.editor->newScopeWithEmptyFiltersContainerForEntityName(QStringLiteral("Person"), {});
        QVERIFY(f.editor->rootCompoundFilterView() != oldRoot.data());
        QVERIFY(!f.editor->filterViewForFilter(text));
        QTRY_VERIFY(!oldRoot && !textView);
        // The one view left is the new root itself. Any other number would mean that views of the
        // old tree are still attached to the container.
        QCOMPARE(f.editor->editFiltersContainerView()->findChildren<EditBaseFilterView *>().size(), 1);
    }

    void reportsReachTheDelegate()
    {
        Fixture f;
        f.add(TextClass, 2);
        // An exact comparison: one edit gives one report, and loading the scope in the fixture
        // gave none.
        QCOMPARE(f.recorder.calls, QStringList{"modified"});
        bool called = false;
        f.editor->resetFiltersContainerWithCompletionHandler([&] { called = true; });
        // Checked without waiting, so the handler has to run before the reset call returns when
        // there is nothing to ask the user.
        QVERIFY(called);
        QCOMPARE(f.recorder.calls, (QStringList{"modified", "reset"}));
        QVERIFY(f.root()->subFilters().empty());
    }

    void savingAScopeShowsNoSheet()
    {
        Fixture f;
        Scope *scope = Scope::createScopeWithName(QStringLiteral("Mine"), QStringLiteral("Person"), &f.context);
        // Starting from a container that belongs to a scope is what makes the save silent. Compare
        // savingANewSearchAsksForAName(), where there is no scope yet and a sheet opens.
        f.editor->setFiltersContainer(scope->restoredOrNewFiltersContainer());
        f.add(TextClass, 2, nullptr, {{K::Text, QStringLiteral("smith")}});
        QVERIFY(f.editor->filtersContainerIsModified());
        Scope *saved = nullptr;
        // Starts as true, so finding false afterwards proves that the handler ran.
        bool cancelled = true;
        f.editor->saveFiltersContainerToScopeWithCompletionHandler([&](Scope *s, QObject *unused, bool c) {
            saved = s;
            cancelled = c;
            QVERIFY(!unused);
        });
        QCOMPARE(saved, scope);
        QVERIFY(!cancelled);
        QVERIFY(!f.editor->saveSheetController());
        QVERIFY(!f.editor->filtersContainerIsModified());
        // Asks the scope for its container again, to show that the added filter was stored in the
        // scope and not just marked as unmodified in the editor.
        QCOMPARE(scope->restoredOrNewFiltersContainer()->rootCompoundFilter()->subFilters().size(), size_t(1));
    }

    void savingANewSearchAsksForAName()
    {
        Fixture f;
        f.add(TextClass, 2, nullptr, {{K::Text, QStringLiteral("smith")}});
        int calls = 0;
        // A marker that is never dereferenced. It differs from null, so the null seen after
        // cancelling must have been written by the handler.
        Scope *saved = reinterpret_cast<Scope *>(1);
        bool cancelled = false;
        auto handler = [&](Scope *s, QObject *, bool c) {
            ++calls;
            saved = s;
            cancelled = c;
        };
        f.editor->saveFiltersContainerToScopeWithCompletionHandler(handler);
        CustomSaveSheetController *sheet = f.editor->saveSheetController();
        QVERIFY(sheet);
        QVERIFY(sheet->discardButton()->isHidden());
        // The handler has to wait for the user's decision. Opening the sheet alone must not report
        // a result.
        QCOMPARE(calls, 0);
        sheet->cancelChanges();
        QCOMPARE(calls, 1);
        QCOMPARE(saved, nullptr);
        QVERIFY(cancelled);

        // The first attempt was cancelled, so the search still has no scope and the same call has
        // to ask again. The sheet is fetched anew because the earlier pointer belongs to the
        // closed one.
        f.editor->saveFiltersContainerToScopeWithCompletionHandler(handler);
        sheet = f.editor->saveSheetController();
        sheet->saveNameField()->setText(QStringLiteral("The Smiths"));
        // The text was set by code, so the sheet is told of the change by hand before saving.
        sheet->controlTextDidChange();
        sheet->saveChanges();
        QCOMPARE(calls, 2);
        QVERIFY(saved && !cancelled);
        QCOMPARE(saved->scopeName(), QStringLiteral("The Smiths"));
        // After the save the container belongs to the new scope, so a further save would have a
        // scope to write to.
        QCOMPARE(f.controller()->scopeForFiltersContainer(), saved);
    }

    // --- Leaf filter views -------------------------------------------------------------------

    void leafRows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<QList<QRect>>("frames");
        QTest::addColumn<int>("height");
        // Heights are built from a margin of 12 above and below and a row slot of at least 30.
        // With no components one empty slot remains: 12 + 30 + 12 = 54.
        QTest::newRow("no components") << 400 << QList<QSize>{} << QList<QRect>{} << 54;
        // A lower component is centred in its slot: 12 + (30 - 24) / 2 = 15.
        QTest::newRow("one row of 24") << 400 << QList<QSize>{{100, 24}} << QList<QRect>{{36, 15, 100, 24}} << 54;
        // Components start at 36 and are 10 apart: 36, then 36 + 150 + 10 = 196. A third would end
        // at 356 + 150 = 506, past the right limit of 400 - 36 = 364, so it wraps. The second slot
        // starts at 12 + 30 + 6 = 48, which puts the component at 49 and the total at 48 + 30 + 12
        // = 90.
        QTest::newRow("three of 150 at 400") << 400 << QList<QSize>{{150, 28}, {150, 28}, {150, 28}}
                                             << QList<QRect>{{36, 13, 150, 28}, {196, 13, 150, 28}, {36, 49, 150, 28}}
                                             << 90;
        // A component that is too wide even for a row of its own is cut to 400 - 72 = 328 and
        // stays in the first row, without an empty row before it.
        QTest::newRow("wider than W - 72") << 400 << QList<QSize>{{500, 28}} << QList<QRect>{{36, 13, 328, 28}} << 54;
        // The first row's 40 also becomes the slot height of the second. That slot starts at 12 +
        // 40 + 6 = 58, and the component of 20 is centred in it at 58 + 10 = 68.
        QTest::newRow("tall first row raises later rows")
            << 300 << QList<QSize>{{200, 40}, {200, 20}} << QList<QRect>{{36, 12, 200, 40}, {36, 68, 200, 20}}
            << 12 + 40 + 6 + 40 + 12;
    }
    void leafRows()
    {
        QFETCH(int, width);
        QFETCH(QList<QSize>, sizes);
        QFETCH(QList<QRect>, frames);
        QFETCH(int, height);
        int h = 0;
        // The function takes sizes from a callback and needs no widgets, so the row rules can be
        // checked with plain numbers. The callback ignores the width offered to it.
        const QList<QRect> result = EditSubFilterView::componentFramesForWidth(
            width, int(sizes.size()), [&](int i, int) { return sizes[i]; }, &h);
        QCOMPARE(result, frames);
        QCOMPARE(h, height);
    }

    void leafViews()
    {
        Fixture f;
        EditSubFilterView bare(std::make_shared<BareFilter>(), f.editor);
        // Agrees with the "no components" row of leafRows(), this time through a real view.
        QCOMPARE(bare.layoutSubViewsAndReturnHeightForWidth(400, false, false), 54);
        EditDropPlaceholderFilterView placeholder(f.editor);
        QCOMPARE(placeholder.layoutSubViewsAndReturnHeightForWidth(400, false, false), 44);
        // The placeholder keeps 44 until it is given a height, and afterwards returns that height
        // unchanged.
        placeholder.setPlaceholderHeight(90);
        QCOMPARE(placeholder.layoutSubViewsAndReturnHeightForWidth(400, false, false), 90);

        // A text filter: operator, text and options, in the order of the component keys.
        auto *text = f.add(TextClass, 2);
        f.settle();
        auto *view = f.viewOf<EditSubFilterView>(text);
        QVERIFY(view);
        QCOMPARE(view->componentViews().size(), 3);
        // Position matters here: the component at index 0 is the operator menu and index 1 the
        // text field, so reordering the component keys breaks this test.
        QVERIFY(qobject_cast<EditFilterSelectionComponentView *>(view->componentViews()[0]));
        QVERIFY(qobject_cast<EditFilterTextComponentView *>(view->componentViews()[1]));
        for (auto *component : view->componentViews())
            QVERIFY(view->rect().contains(component->geometry()));
    }

    void leafRowsStartWithTheFieldsName_data()
    {
        QTest::addColumn<QString>("filterClass");
        QTest::addColumn<int>("type");
        QTest::newRow("birth date") << DateClass << 10;
        QTest::newRow("text") << TextClass << 2;
        QTest::newRow("label") << LabelClass << 24;
    }
    void leafRowsStartWithTheFieldsName()
    {
        // "before [1800]" alone does not say which date is tested; the row names it first.
        QFETCH(QString, filterClass);
        QFETCH(int, type);
        Fixture f;
        auto *filter = f.add(filterClass, type);
        f.settle();
        auto *view = f.viewOf<EditSubFilterView>(filter);
        QVERIFY(view);
        // Built from the filter's own class, type and entity, so the expected text follows the
        // localisation and is not written out in the test.
        const QString name = QueryObjectsControllerBaseFilter::localizedNameForFilterClass(
            filter->filterClassName(), filter->filterType(), filter->entityName());
        QVERIFY(!name.isEmpty());
        QLabel *label = view->filterNameLabel();
        QVERIFY(label);
        QTRY_VERIFY(label->isVisible());
        QCOMPARE(label->text(), name);
        // The label must get its full width; a narrower one would cut the name off.
        QVERIFY(label->width() >= label->sizeHint().width());
        QVERIFY(view->rect().contains(label->geometry()));
        for (auto *component : view->componentViews()) {
            if (!component->isVisible())
                continue;
            // A component may stand to the left of the label's end if it has wrapped to a row
            // below. In the label's own row it has to begin where the label ends or further right.
            const bool laterRow = component->geometry().top() >= label->geometry().bottom();
            QVERIFY2(laterRow || component->geometry().left() >= label->geometry().right(),
                     qPrintable(name));
        }
    }

    // --- Compound filter views ---------------------------------------------------------------

    void compoundColumnAndBar()
    {
        Fixture f;
        Compound *group = f.addGroup();
        f.settle();
        auto *view = f.viewOf<EditCompoundFilterView>(group);
        QVERIFY(view && !view->isRootCompoundFilterView());
        QVERIFY(view->dragView() && view->removeFilterButton());
        // These views are put into the column directly, bypassing the controller, so no filter in
        // the tree stands behind them and the test deletes them itself.
        auto *a = new FixedHeightFilterView(54, f.editor);
        auto *b = new FixedHeightFilterView(90, f.editor);
        view->addSubFilterView(a, 0);
        // An index past the end is clamped: 5 becomes 1, since there is one view in the column.
        view->addSubFilterView(b, 5);
        QCOMPARE(view->indexOfSubFilterView(b), 1);
        // 54 + 8 + 90 = 152, where 8 is the gap between two views. The bar takes the full height
        // and is 36 wide. The column begins 10 to its right at 46, which leaves 300 - 46 = 254 for
        // the second view at y = 54 + 8 = 62.
        QCOMPARE(view->layoutSubViewsAndReturnHeightForWidth(300, true, false), 152);
        QCOMPARE(view->barView()->geometry(), QRect(0, 0, 36, 152));
        QCOMPARE(b->geometry(), QRect(46, 62, 254, 90));

        // Has to come before the call. Qt Test also fails the test if the announced warning never
        // arrives, so this checks the warning as well.
        QTest::ignoreMessage(QtWarningMsg, "replaceSubFilterView failed");
        // Refused because b is already in the column; replacing a with it would list the same view
        // twice.
        QVERIFY(!view->replaceSubFilterView(a, b));
        view->removeSubFilterView(a);
        // Removing a view that is no longer in the column does nothing, and b stays.
        view->removeSubFilterView(a);
        QCOMPARE(view->subFilterViews().size(), 1);
        view->removeSubFilterView(b);
        // Removing a view from the column does not delete it, so both are freed here.
        delete a;
        delete b;
    }

    void rootBarHasOnlyTheAddButtonAndTheLabel()
    {
        Fixture f;
        f.settle();
        auto *root = f.editor->rootCompoundFilterView();
        QVERIFY(root->isRootCompoundFilterView());
        QVERIFY(!root->dragView());
        QVERIFY(!root->removeFilterButton());
        // A new root combines its filters with "ALL", whereas addGroup() creates "ANY" groups
        // unless told otherwise.
        QCOMPARE(root->compoundModeView()->compoundModeString(), QStringLiteral("ALL"));
        // The label's height depends on the font, so it is measured and not written as a number.
        // The root bar is then button and label with 8 above, between and below.
        const int label = root->compoundModeView()->requiredSizeForWidth(20).height();
        QCOMPARE(root->layoutSubViewsAndReturnHeightForWidth(300, false, false),
                 8 + root->addFilterButton()->height() + 8 + label + 8);
    }

    void choosingACombination()
    {
        Fixture f;
        Compound *group = f.addGroup(nullptr, Compound::All);
        f.settle();
        auto *view = f.viewOf<EditCompoundFilterView>(group);
        f.recorder.calls.clear();
        int pick = 0;
        // The hook answers in place of the user and returns the chosen action. It reads pick by
        // reference, so changing the variable is enough to choose another entry.
        ControlsMenuPresenter::setHookForTesting([&](QMenu *menu, const QPoint &, QWidget *) {
            return menu->actions().value(pick);
        });
        view->compoundModeView()->popUpMenu();
        // Entry 0 is "ALL", which the group was created with. Choosing it again must not mark the
        // container as modified.
        QVERIFY(f.recorder.calls.isEmpty()); // the type already in force
        pick = 1;
        view->compoundModeView()->popUpMenu();
        QCOMPARE(f.recorder.calls, QStringList{"modified"});
        QCOMPARE(group->compoundFilterType(), int(Compound::Any));
        // The type is kept in the filter and shown by both the bar and the label, so all three are
        // checked for being in step after the one report.
        QCOMPARE(view->barView()->compoundFilterType(), int(Compound::Any));
        QCOMPARE(view->compoundModeView()->compoundModeString(), QStringLiteral("ANY"));
    }

    void emptyGroupHint()
    {
        Fixture f;
        Compound *group = f.addGroup();
        f.settle();
        auto *view = f.viewOf<EditCompoundFilterView>(group);
        QVERIFY(view->placeholderTextField());
        QVERIFY(!view->placeholderTextField()->text().startsWith(QLatin1Char('_')));
        // The hint is shown and hidden through its opacity and the widget itself stays, so the
        // test reads the alpha and not isVisible(). The value changes within the edit, without a
        // settle().
        QCOMPARE(ViewAnimator::alpha(view->placeholderTextField()), 1.0);
        auto *text = f.add(TextClass, 2, group);
        QCOMPARE(ViewAnimator::alpha(view->placeholderTextField()), 0.0);
        f.controller()->removeFilter(text);
        QCOMPARE(ViewAnimator::alpha(view->placeholderTextField()), 1.0);
    }

    void removeButtonOfALeaf()
    {
        Fixture f;
        auto *text = f.add(TextClass, 2);
        f.settle();
        auto *view = f.viewOf<EditSubFilterView>(text);
        // The button is faint, not hidden, while nothing points at it, and a click still works.
        QCOMPARE(ViewAnimator::alpha(view->removeFilterButton()), 0.3);
        view->removeFilterButton()->click();
        QVERIFY(f.root()->subFilters().empty());
        QVERIFY(!f.editor->filterViewForFilter(text));
    }

    // --- Component views ---------------------------------------------------------------------

    void typedTextIsWrittenOnceAfterAPause()
    {
        Fixture f;
        auto *filter = f.add(TextClass, 2);
        f.settle();
        auto *text = qobject_cast<EditFilterTextComponentView *>(f.viewOf<EditSubFilterView>(filter)->componentViewForKey(K::Text));
        // Drops the "modified" caused by add(), so what follows is due to typing alone.
        f.recorder.calls.clear();
        QTest::keyClicks(text->textField(), QStringLiteral("smi"));
        QVERIFY(f.recorder.calls.isEmpty());
        // While the user is still typing, neither the filter nor the delegate has heard of the
        // text. After the pause the three keys arrive as one write and one report.
        QCOMPARE(filter->selectionDictionary().value(K::Text).toString(), QString());
        QTRY_COMPARE(f.recorder.calls, QStringList{"modified"});
        QCOMPARE(filter->selectionDictionary().value(K::Text).toString(), QStringLiteral("smi"));

        // Clearing writes the empty text, it does not remove the key.
        text->textField()->selectAll();
        QTest::keyClick(text->textField(), Qt::Key_Backspace);
        QTRY_COMPARE(f.recorder.calls.size(), 2);
        // An empty text and a missing key both read as an empty string, so contains() is needed to
        // tell them apart. Dates behave differently: see dateComponentRemovesAnEmptyDate().
        QVERIFY(filter->selectionDictionary().contains(K::Text));
        QCOMPARE(filter->selectionDictionary().value(K::Text).toString(), QString());
    }

    void regularExpressionComponent()
    {
        Fixture f;
        auto *filter = f.add(TextClass, 2, nullptr, {{K::StringComparisonOperator, QStringLiteral("matchesKey")}});
        f.settle();
        auto *text = qobject_cast<EditFilterTextComponentView *>(f.viewOf<EditSubFilterView>(filter)->componentViewForKey(K::Text));
        QVERIFY(text->helpButton());
        // An unclosed bracket makes the expression invalid. The colour is updated while typing,
        // without waiting for the delayed write.
        QTest::keyClicks(text->textField(), QStringLiteral("(smi"));
        const QColor red = text->textField()->palette().color(QPalette::Text);
        // Loose bounds, so the test accepts whatever shade of red the current appearance uses.
        QVERIFY(red.red() > 150 && red.green() < 100);
        QVERIFY(!text->textField()->toolTip().isEmpty());
        // Typed at the end, this completes "(smi)", which is valid, and the colour has to change
        // back.
        QTest::keyClicks(text->textField(), QStringLiteral(")"));
        QVERIFY(text->textField()->palette().color(QPalette::Text) != red);

        // Switching the comparison away removes the help button.
        filter->selectionDictionary().insert(K::StringComparisonOperator, QStringLiteral("containsKey"));
        f.controller()->changedFilter(filter);
        QVERIFY(!text->helpButton());
    }

    void textComponentSizes()
    {
        Fixture f;
        auto *filter = f.add(TextClass, 2, nullptr, {{K::Text, QStringLiteral("Ab")}});
        f.settle();
        auto *text = qobject_cast<EditFilterTextComponentView *>(f.viewOf<EditSubFilterView>(filter)->componentViewForKey(K::Text));
        QVERIFY(EditFilterTextComponentView::fittingSizeOfLineEdit(text->textField()).width() < 100);
        // The short text needs less than 100, so the minimum of 100 applies, and 8 is added: 108.
        // When just 60 is offered, the available width wins over the minimum.
        QCOMPARE(text->layoutSubViewsAndReturnSizeForWidth(400, false, false).width(), 108);
        QCOMPARE(text->layoutSubViewsAndReturnSizeForWidth(60, false, false).width(), 60);
    }

    void dateComponentRemovesAnEmptyDate()
    {
        Fixture f;
        auto *filter = f.add(DateClass, 10, nullptr, {{K::Date, QStringLiteral("1850")}});
        f.settle();
        auto *date = qobject_cast<EditFilterDateComponentView *>(f.viewOf<EditSubFilterView>(filter)->componentViewForKey(K::Date));
        QVERIFY(date);
        QCOMPARE(date->dateTextFieldView()->stringValue(), QStringLiteral("1850"));
        // A date field has a fixed width of 162 plus the same 8, whatever date it holds.
        QCOMPARE(date->layoutSubViewsAndReturnSizeForWidth(400, false, false).width(), 162 + 8);
        date->dateTextFieldView()->setStringValue(QString());
        // The change is reported by hand, as setting the value from code is not an edit by the
        // user.
        date->dateTextFieldViewDidChange(date->dateTextFieldView());
        // An emptied date loses its key altogether. The removal is retried, as it need not happen
        // within the call.
        QTRY_VERIFY(!filter->selectionDictionary().contains(K::Date));
    }

    void selectionComponent()
    {
        Fixture f;
        auto *filter = f.add(TextClass, 2);
        f.settle();
        auto *op = qobject_cast<EditFilterSelectionComponentView *>(
            f.viewOf<EditSubFilterView>(filter)->componentViewForKey(K::StringComparisonOperator));
        QVERIFY(op->selectedMenuItem());
        QCOMPARE(op->selectedMenuItem()->data().toString(), QStringLiteral("containsKey"));
        f.recorder.calls.clear();
        // Choosing the entry that is already selected neither writes nor reports.
        op->changedSelection(op->selectedMenuItem());
        QVERIFY(f.recorder.calls.isEmpty());
        // The test depends on the menu order: entry 1 has to be the "beginsWithKey" operator,
        // which is checked after the pick.
        QAction *begins = op->menu()->actions().at(1);
        ControlsMenuPresenter::setHookForTesting([&](QMenu *, const QPoint &, QWidget *) { return begins; });
        op->popUpMenu();
        QCOMPARE(f.recorder.calls, QStringList{"modified"});
        QCOMPARE(filter->selectionDictionary().value(K::StringComparisonOperator).toString(), QStringLiteral("beginsWithKey"));
        QCOMPARE(op->textField()->text(), begins->text());
    }

    void objectComponentChoosesInItsPicker()
    {
        Fixture f;
        auto *filter = f.add(QStringLiteral("QueryObjectsControllerRelatedObjectFilter"), 40);
        f.settle();
        auto *field = qobject_cast<EditFilterBaseObjectSelectionComponentView *>(
            f.viewOf<EditSubFilterView>(filter)->componentViewForKey(K::Object));
        QVERIFY(field);
        QCOMPARE(field->entityName(), QStringLiteral("Person"));
        QVERIFY(field->canSelectBaseObject());
        QVERIFY(field->textField()->isEnabled());
        field->selectBaseObject();
        auto *picker = qobject_cast<PersonSelectionWidget *>(BaseFloatingWidget::currentTopmostWidgetInWindow(&f.window));
        QVERIFY(picker);
        Person *jones = nullptr;
        for (BaseObject *o : f.context.allPersonsInContext())
            if (static_cast<Person *>(o)->lastName() == QLatin1String("Jones"))
                jones = static_cast<Person *>(o);
        picker->setSelectedObjects({jones});
        // Cleared after the selection is made in the picker, so the single report that follows
        // comes from commit().
        f.recorder.calls.clear();
        picker->commit();
        // The filter stores the person's unique ID as a string, not a pointer, while the field
        // shows the name.
        QCOMPARE(filter->selectionDictionary().value(K::Object).toString(), jones->uniqueID());
        QCOMPARE(f.recorder.calls, QStringList{"modified"});
        QVERIFY(field->textField()->text().contains(QStringLiteral("Jones")));
    }

    void labelComponentShowsTheAppliedLabel()
    {
        Fixture f;
        auto *filter = f.add(LabelClass, 24);
        f.settle();
        auto *label = qobject_cast<EditFilterSelectionComponentView *>(f.viewOf<EditSubFilterView>(filter)->componentViewForKey(K::Label));
        QVERIFY(label);
        // One entry for each of the two labels the fixture created.
        QCOMPARE(label->menu()->actions().size(), 2);
        QCOMPARE(label->selectedMenuItem()->text(), QStringLiteral("Ancestors"));
        // Nobody chose a label, yet the first one is both shown and written to the filter, so what
        // the row displays is also what it tests for.
        QCOMPARE(filter->selectionDictionary().value(K::Label).toString(), label->selectedMenuItem()->data().toString());
        // The label's colour dot widens the token by 16.
        const int withIcon = label->layoutSubViewsAndReturnSizeForWidth(400, false, false).width();
        QVERIFY(!label->image().isNull());
        const QFontMetrics fm(label->textField()->font());
        // Text width, 2 for the text field, 16 for the dot and 8 for the token. The advance is
        // measured with the field's own font, so the sum holds with any font.
        QCOMPARE(withIcon, fm.horizontalAdvance(label->textField()->text()) + 2 + 16 + 8);
    }

    // --- The add-filter widget ---------------------------------------------------------------

    void addFilterRows_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("empty: everything") << QString() << QStringList{"#Names", "Élan", "Edgar", "#Dates", "Born"};
        // "Dates" contains an "e" too but is not listed: a section is never matched by its own
        // name and appears only when one of its filters matches.
        QTest::newRow("case and accents ignored") << QStringLiteral("e") << QStringList{"#Names", "Élan", "Edgar"};
        QTest::newRow("one section") << QStringLiteral("bo") << QStringList{"#Dates", "Born"};
        // Without a match the list is empty, with no section rows left behind.
        QTest::newRow("no match") << QStringLiteral("zz") << QStringList{};
    }
    void addFilterRows()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, rows);
        // fromUtf8 is needed for the accented name; the accent is the point of the second data
        // row.
        auto item = [](const char *name) { return QVariantMap{{"FilterName", QString::fromUtf8(name)}}; };
        const QVariantList sections{
            QVariantMap{{"SectionName", "Names"}, {"FilterItems", QVariantList{item("Élan"), item("Edgar")}}},
            QVariantMap{{"SectionName", "Dates"}, {"FilterItems", QVariantList{item("Born")}}}};
        QStringList shown;
        for (const QVariant &row : EditFiltersViewAddFilterWidget::flattenedAvailableFiltersFromAvailableFilters(sections, search)) {
            const QVariantMap map = row.toMap();
            // Section rows are marked with "#", so one list of strings can check both the order
            // and the kind of each row.
            shown << (EditFiltersViewAddFilterWidget::isSectionRow(map) ? "#" + map.value("SectionName").toString()
                                                                       : map.value("FilterName").toString());
        }
        QCOMPARE(shown, rows);
    }

    void addFilterWidgetAddsToItsGroup()
    {
        Fixture f;
        Compound *group = f.addGroup();
        f.settle();
        auto *groupView = f.viewOf<EditCompoundFilterView>(group);
        // Opened from the group's own button and not the root's, since the widget has to add to
        // the group whose button was clicked.
        groupView->addFilterButton()->click();
        BaseFloatingWidget *open = BaseFloatingWidget::currentTopmostWidgetInWindow(&f.window);
        auto *widget = qobject_cast<EditFiltersViewAddFilterWidget *>(open);
        QVERIFY(widget);
        QCOMPARE(widget->entityName(), QStringLiteral("Person"));
        // A reference to the widget's current rows, used only before the search text changes them.
        const QVariantList &rows = widget->filteredFlattenedAvailableFilters();
        QVERIFY(EditFiltersViewAddFilterWidget::isSectionRow(rows.first().toMap()));
        QVERIFY(!(widget->tableView()->model()->flags(widget->tableView()->model()->index(0, 0)) & Qt::ItemIsSelectable));
        widget->selectRow(0); // a section row adds nothing
        QVERIFY(group->subFilters().empty());
        QTest::keyClicks(widget->searchField(), QStringLiteral("last"));
        // The section row and one match. This is why the filter to add is at row 1.
        QCOMPARE(widget->filteredFlattenedAvailableFilters().size(), 2);
        // Choosing a filter closes the widget, which may also delete it. The guard lets the last
        // check accept either outcome without touching a deleted object.
        QPointer<EditFiltersViewAddFilterWidget> guard(widget);
        widget->selectRow(1);
        QCOMPARE(group->subFilters().size(), size_t(1));
        QCOMPARE(group->subFilters().front()->filterClassName(), TextClass);
        QTRY_VERIFY(!guard || !guard->isOpen());
    }

    // --- What a person sees ------------------------------------------------------------------

    void screenshots_data()
    {
        QTest::addColumn<int>("appearance");
        QTest::newRow("light") << 1;
        QTest::newRow("dark") << 2;
    }
    void screenshots()
    {
        QFETCH(int, appearance);
        AppearanceController appearanceController(qApp);
        // Applied before the fixture is built, so its widgets are created with the right colours
        // from the start.
        appearanceController.applyAppearanceSetting(appearance == 2 ? AppearanceController::ForceDark
                                                                     : AppearanceController::ForceLight);
        // Tells the shared colours of the switch; it is repeated after the appearance is set back
        // at the end.
        CommonColorsHelper::userInterfaceAppearanceChanged();

        Fixture f(QSize(620, 560));
        SyntheticTreeGenerator::generate(&f.context, {60, 3});
        f.window.activateWindow();
        f.add(TextClass, 2, nullptr, {{K::Text, QStringLiteral("son")}});
        // This group holds a date range, a nested "ALL" group and an empty group, so one picture
        // shows nesting, two date fields in a row and the hint of an empty group.
        Compound *any = f.addGroup(nullptr, Compound::Any);
        f.add(DateClass, 10, any, {{K::DateComparisonOperator, QStringLiteral("betweenKey")},
                                   {K::Date, QStringLiteral("1800")}, {K::SecondDate, QStringLiteral("1900")}});
        Compound *all = f.addGroup(any, Compound::All);
        f.add(QStringLiteral("QueryObjectsControllerFetchFilter"), 17, all, {{K::PlaceText, QStringLiteral("berg")}});
        f.add(LabelClass, 24, all);
        f.addGroup(any, Compound::All);
        // The bracket is left open on purpose, so the picture includes the red text of an invalid
        // expression.
        f.add(TextClass, 1, nullptr, {{K::StringComparisonOperator, QStringLiteral("matchesKey")},
                                      {K::Text, QStringLiteral("^Jo(h")}});
        f.settle();
        const QString name = QStringLiteral("search_editfiltersview_") + (appearance == 2 ? "dark" : "light");
        // Checks that the picture was written, not what it looks like; judging that is left to a
        // person.
        QVERIFY(QFile::exists(TestSupport::grabToPng(&f.window, name)));

        // The add-filter widget is captured once, in the light appearance, so its file name needs
        // no suffix.
        if (appearance == 1) {
            f.viewOf<EditCompoundFilterView>(any)->addFilterButton()->click();
            auto *widget = qobject_cast<EditFiltersViewAddFilterWidget *>(
                BaseFloatingWidget::currentTopmostWidgetInWindow(&f.window));
            QVERIFY(widget);
            QTest::keyClicks(widget->searchField(), QStringLiteral("da"));
            QVERIFY(QFile::exists(TestSupport::grabToPng(widget->popover(), QStringLiteral("search_addfilterwidget"))));
            widget->close();
        }
        // The appearance belongs to the whole application, so it is set back to light for whatever
        // runs next.
        appearanceController.applyAppearanceSetting(AppearanceController::ForceLight);
        CommonColorsHelper::userInterfaceAppearanceChanged();
    }
};

// The moc file has to be included after the class because a class with Q_OBJECT that is declared
// in a source file, not a header, gets its meta-object code this way.
ALR_TEST_MAIN(TestEditFiltersView)
#include "tst_editfiltersview.moc"
