// A sectioned FamilySearch view over a handler whose state the test sets: which sections
// exist and in which order, the switcher above them, the front section across rebuilds and
// while the handler is busy, and the sheet that hosts such a view.

#include "core/familysearch/FamilySearchBaseHandler.h"
#include "familysearch/FamilySearchBaseSectionedView.h"
#include "familysearch/FamilySearchProgressPlaceholderView.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"
#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"
#include "familysearch/FamilySearchSectionedViewSheet.h"
#include "panes/WindowAdditions.h"
#include "support/TestSupport.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Opens the protected setState to the tests. They look at the view straight after set(), without
// running the event loop, so they count on the view reacting to the state change within the call.
class SettableHandler : public FamilySearchBaseHandler
{
public:
    SettableHandler()
        : FamilySearchBaseHandler(nullptr)
    {
    }
    void set(qint32 state) { setState(state); }
};

// Counts what the view sends; shows its class and how often it was updated.
class CountingSection : public FamilySearchSectionedViewBaseSectionView
{
    Q_OBJECT
public:
    explicit CountingSection(FamilySearchBaseSectionedView *view)
        : FamilySearchSectionedViewBaseSectionView(view)
    {
        auto *layout = new QVBoxLayout(this);
        m_label = new QLabel(this);
        layout->addWidget(m_label);
        // These two counters are shared by every section class in this program, so the tests
        // compare them with a value taken beforehand and not with a fixed number.
        ++made;
        ++alive;
    }
    ~CountingSection() override { --alive; }
    // metaObject() is virtual, so the name is that of the most derived class, and mid(7) drops the
    // seven letters of "Section": "SectionAlpha" becomes "Alpha". A subclass without Q_OBJECT
    // would report "CountingSection" and get the title "gSection".
    QString title() const override { return QString::fromLatin1(metaObject()->className()).mid(7); }
    void update() override
    {
        ++updates;
        m_label->setText(QStringLiteral("%1 updated %2 times").arg(title()).arg(updates));
    }
    void viewWillBecomeFrontView() override { ++becameFront; }
    void viewDidResignFrontView() override { ++resignedFront; }
    void teardown() override
    {
        tornDown = true;
        FamilySearchSectionedViewBaseSectionView::teardown();
    }
    int updates = 0;
    int becameFront = 0;
    int resignedFront = 0;
    bool tornDown = false;
    static inline int made = 0;
    static inline int alive = 0;

private:
    QLabel *m_label;
};

// The section classes differ in name alone. Each has its own Q_OBJECT so that className() tells
// them apart, which the titles, the class lists and the lookup by name all rest on.
class SectionAlpha : public CountingSection
{
    Q_OBJECT
public:
    using CountingSection::CountingSection;
};
class SectionBeta : public CountingSection
{
    Q_OBJECT
public:
    using CountingSection::CountingSection;
};
class SectionGamma : public CountingSection
{
    Q_OBJECT
public:
    using CountingSection::CountingSection;
};
// A subclass stands in for its base class's name.
class SectionGammaSpecial : public SectionGamma
{
    Q_OBJECT
public:
    using SectionGamma::SectionGamma;
};

// The roster is public and may be changed at any time. A change shows when the handler next goes
// through StateWorking to StateFinished, which is why the tests set both states after assigning
// m_roster.
class RosterView : public FamilySearchBaseSectionedView
{
    Q_OBJECT
public:
    RosterView(SettableHandler *handler, const QStringList &roster)
        : m_roster(roster)
    {
        resize(800, 600);
        // Called from this class's own constructor body, after m_roster is filled, so that a call
        // to sectionViewClassNames() during the set-up reaches the override here and finds the
        // roster. With a handler that is already finished, the sections exist when the constructor
        // returns.
        initWithFamilySearchHandler(handler);
    }
    QStringList sectionViewClassNames() const override { return m_roster; }
    QString proposedTitle() const override { return QStringLiteral("Roster"); }
    QSize minimumViewSize() const override { return QSize(700, 500); }
    QStringList m_roster;
};

// Lists the sections in the view's order under their real class names, so a subclass that stands
// in for its base appears here under its own name.
QStringList classesOf(const FamilySearchBaseSectionedView &view)
{
    QStringList names;
    for (const auto &section : view.sectionViews())
        names << QString::fromLatin1(section->metaObject()->className());
    return names;
}

// Gives an empty list when the view has no switcher at all, so the absence of the bar has to be
// checked separately.
QStringList tabsOf(const FamilySearchBaseSectionedView &view)
{
    QStringList titles;
    if (QTabBar *bar = view.sectionViewsSegmentedControl())
        for (int i = 0; i < bar->count(); ++i)
            titles << bar->tabText(i);
    return titles;
}

// The cast is unchecked. It holds because the classes registered in initTestCase all derive from
// CountingSection; a null result stays null. The object found may be a subclass of the class
// named.
CountingSection *section(const FamilySearchBaseSectionedView &view, const char *name)
{
    return static_cast<CountingSection *>(view.sectionViewForClassName(QLatin1String(name)));
}

void clickTab(const FamilySearchBaseSectionedView &view, int index)
{
    QTabBar *bar = view.sectionViewsSegmentedControl();
    // A failing QVERIFY returns from this helper alone: the failure is recorded, but the calling
    // test goes on with its next line.
    QVERIFY(bar && bar->isVisible());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

} // namespace

class TestFamilySearchSectionedView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. The rosters hold plain strings, so a class has to be registered
    // under its name before a view can make a section from it.
    void initTestCase()
    {
        auto &registry = FamilySearchSectionViewRegistry::instance();
        registry.registerClass<SectionAlpha>(QStringLiteral("SectionAlpha"));
        registry.registerClass<SectionBeta>(QStringLiteral("SectionBeta"));
        registry.registerClass<SectionGamma>(QStringLiteral("SectionGamma"));
        registry.registerClass<SectionGammaSpecial>(QStringLiteral("SectionGammaSpecial"));
    }

    void rebuildKeepsEachClassInstanceInTheNewOrder()
    {
        SettableHandler handler;
        handler.set(FamilySearchBaseHandler::StateFinished);
        RosterView view(&handler, {QStringLiteral("SectionAlpha"), QStringLiteral("SectionBeta"), QStringLiteral("SectionGamma")});
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(classesOf(view), QStringList({"SectionAlpha", "SectionBeta", "SectionGamma"}));
        QCOMPARE(tabsOf(view), QStringList({"Alpha", "Beta", "Gamma"}));
        CountingSection *alpha = section(view, "SectionAlpha");
        CountingSection *beta = section(view, "SectionBeta");
        CountingSection *gamma = section(view, "SectionGamma");
        // Nobody has chosen a section yet, so the first of the roster is in front.
        QCOMPARE(view.frontSectionView(), alpha);
        // The user picks Gamma; its state is its own.
        clickTab(view, 2);
        QCOMPARE(view.frontSectionView(), gamma);
        QVERIFY(gamma->isVisible() && !alpha->isVisible());
        // Exactly one notice on either side: the switch must not tell a section twice that it came
        // to the front or left it.
        QCOMPARE(gamma->becameFront, 1);
        QCOMPARE(alpha->resignedFront, 1);
        // A dynamic property belongs to this one object. Finding 42 again after the rebuild shows
        // that the section was kept and not replaced by a new one of the same class.
        gamma->setProperty("userState", 42);

        // A new roster: Gamma first, Beta gone, Alpha kept.
        const int madeBefore = CountingSection::made;
        view.m_roster = {QStringLiteral("SectionGamma"), QStringLiteral("SectionAlpha")};
        // The plain pointer would dangle once the section is deleted; the QPointer turns null
        // instead and can be tested.
        QPointer<CountingSection> betaGuard(beta);
        handler.set(FamilySearchBaseHandler::StateWorking);
        QVERIFY(view.progressPlaceholderView() && view.progressPlaceholderView()->isVisible());
        QVERIFY(!view.contentContainerView()->isVisible());
        handler.set(FamilySearchBaseHandler::StateFinished);
        QVERIFY(!view.progressPlaceholderView());
        // With no further constructor call, both sections of the new roster must be the old
        // instances in a new order.
        QCOMPARE(CountingSection::made, madeBefore);
        QCOMPARE(classesOf(view), QStringList({"SectionGamma", "SectionAlpha"}));
        QCOMPARE(section(view, "SectionGamma"), gamma);
        QCOMPARE(section(view, "SectionAlpha"), alpha);
        QCOMPARE(gamma->property("userState").toInt(), 42);
        QVERIFY(!betaGuard); // torn down and gone
        QCOMPARE(tabsOf(view), QStringList({"Gamma", "Alpha"}));
        // Gamma stayed in front, was updated again and the switcher follows its new place.
        QCOMPARE(view.frontSectionView(), gamma);
        // Gamma was chosen at index 2 and now stands at index 0. The selection follows the
        // section, not the position.
        QCOMPARE(view.sectionViewsSegmentedControl()->currentIndex(), 0);
        // Two sections still mean a switcher, which takes the top 40 of the 800 by 600 view and
        // leaves (0, 40, 800, 560) for the section.
        QCOMPARE(gamma->geometry(), view.rect().adjusted(0, 40, 0, 0));
        TestSupport::grabToPng(&view, QStringLiteral("familysearch-sectionedview-two-sections"));

        // A subclass answers for its base's name and keeps its instance under either name.
        view.m_roster = {QStringLiteral("SectionGammaSpecial")};
        handler.set(FamilySearchBaseHandler::StateWorking);
        handler.set(FamilySearchBaseHandler::StateFinished);
        CountingSection *special = section(view, "SectionGammaSpecial");
        // A reuse works in one direction: a Gamma is no SectionGammaSpecial, so a new object is
        // made here. Below, the roster names the base again and the existing special object
        // satisfies it.
        QVERIFY(special && special != gamma);
        view.m_roster = {QStringLiteral("SectionGamma")};
        handler.set(FamilySearchBaseHandler::StateWorking);
        handler.set(FamilySearchBaseHandler::StateFinished);
        QCOMPARE(section(view, "SectionGamma"), special);
    }

    void oneSectionShowsNoSwitcherAndFillsTheView()
    {
        SettableHandler handler;
        handler.set(FamilySearchBaseHandler::StateFinished);
        RosterView view(&handler, {QStringLiteral("SectionAlpha"), QStringLiteral("SectionBeta")});
        view.show();
        QVERIFY(view.sectionViewsSegmentedControl() && view.sectionViewsSegmentedControlLine());
        // The line is the last pixel row of the strip: y = 39 with height 1 ends where the section
        // begins at 40.
        QCOMPARE(view.sectionViewsSegmentedControlLine()->geometry(), QRect(0, 39, 800, 1));
        // The switcher is centred in its 40-point strip.
        const QRect bar = view.sectionViewsSegmentedControl()->geometry();
        // Half of 800 is 400. The tolerance of one pixel covers the integer rounding of a centre.
        QVERIFY(qAbs(bar.center().x() - 400) <= 1);
        QVERIFY(bar.bottom() < 40);

        clickTab(view, 1);
        CountingSection *beta = section(view, "SectionBeta");
        QCOMPARE(view.frontSectionView(), beta);
        // Beta leaves the roster: the first section comes to the front, alone, on the whole view.
        view.m_roster = {QStringLiteral("SectionAlpha")};
        handler.set(FamilySearchBaseHandler::StateWorking);
        handler.set(FamilySearchBaseHandler::StateFinished);
        QVERIFY(!view.sectionViewsSegmentedControl());
        QVERIFY(!view.sectionViewsSegmentedControlLine());
        // The search also finds hidden bars and bars merely waiting for deletion, so the switcher
        // has to be gone from the view by the end of the rebuild.
        QVERIFY(view.findChildren<QTabBar *>().isEmpty());
        CountingSection *alpha = section(view, "SectionAlpha");
        QCOMPARE(view.frontSectionView(), alpha);
        QCOMPARE(alpha->geometry(), view.rect());
        view.resize(900, 650);
        // The section follows a later resize too, and without a switcher no strip is taken off its
        // top.
        QCOMPARE(alpha->geometry(), QRect(0, 0, 900, 650));

        // Nothing listed: no section and no switcher.
        view.m_roster.clear();
        handler.set(FamilySearchBaseHandler::StateWorking);
        handler.set(FamilySearchBaseHandler::StateFinished);
        QVERIFY(view.sectionViews().empty());
        // A front section left over from the previous roster would be a pointer to a deleted
        // object, so it has to be null here.
        QVERIFY(!view.frontSectionView());
    }

    void frontSectionAskedWhileBusyAppliesAfterTheRebuild_data()
    {
        // The roster holds Alpha alone while the view is busy; rosterAfter replaces it before the
        // handler finishes. Then front is the section expected: the last one asked for if the new
        // roster has it, otherwise the first of the roster.
        QTest::addColumn<QStringList>("rosterAfter");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("front");
        QTest::newRow("asked section appears") << QStringList{"SectionAlpha", "SectionBeta", "SectionGamma"}
                                               << QStringList{"SectionGamma"} << "SectionGamma";
        QTest::newRow("the latest ask wins") << QStringList{"SectionAlpha", "SectionBeta", "SectionGamma"}
                                             << QStringList{"SectionGamma", "SectionBeta"} << "SectionBeta";
        QTest::newRow("asked section missing") << QStringList{"SectionAlpha", "SectionBeta"}
                                               << QStringList{"SectionGamma"} << "SectionAlpha";
    }

    void frontSectionAskedWhileBusyAppliesAfterTheRebuild()
    {
        QFETCH(QStringList, rosterAfter);
        QFETCH(QStringList, asked);
        QFETCH(QString, front);
        SettableHandler handler;
        // Set before the view is made, so that the view meets a busy handler during its set-up and
        // not as a later change.
        handler.set(FamilySearchBaseHandler::StateWorking);
        RosterView view(&handler, {QStringLiteral("SectionAlpha")});
        view.show();
        // Busy from the start: only the placeholder, no sections yet.
        QVERIFY(view.progressPlaceholderView());
        QVERIFY(view.progressPlaceholderView()->message().contains(QStringLiteral("Please wait")));
        QVERIFY(view.sectionViews().empty());
        for (const QString &name : asked)
            view.setFrontSectionViewOfClassNameAsFrontViewNowOrWhenProgressIsDone(name);
        // One name is remembered, not a queue: with Gamma and then Beta asked for, Beta is what
        // remains.
        QCOMPARE(view.pendingFrontSectionClassName(), asked.last());
        view.m_roster = rosterAfter;
        handler.set(FamilySearchBaseHandler::StateFinished);
        QCOMPARE(QString::fromLatin1(view.frontSectionView()->metaObject()->className()), front);
        // The switcher has to agree with the front section, for example index 2 when Gamma is in
        // front of three sections.
        QCOMPARE(view.sectionViewsSegmentedControl()->currentIndex(), int(rosterAfter.indexOf(front)));
        // The name is dropped even when the new roster lacks it. Otherwise a section that appears
        // in a later rebuild would suddenly jump to the front.
        QVERIFY(view.pendingFrontSectionClassName().isEmpty());
        // The name asked is not applied again by later rebuilds.
        clickTab(view, 0);
        // The rebuild after the click is the proof: a name still pending would bring Gamma or Beta
        // forward again, while Alpha is expected to stay.
        handler.set(FamilySearchBaseHandler::StateWorking);
        handler.set(FamilySearchBaseHandler::StateFinished);
        QCOMPARE(QString::fromLatin1(view.frontSectionView()->metaObject()->className()), QStringLiteral("SectionAlpha"));
        // Not busy: the ask acts at once, and a missing class changes nothing.
        view.setFrontSectionViewOfClassNameAsFrontViewNowOrWhenProgressIsDone(QStringLiteral("SectionBeta"));
        QCOMPARE(view.frontSectionView(), section(view, "SectionBeta"));
        view.setFrontSectionViewOfClassNameAsFrontViewNowOrWhenProgressIsDone(QStringLiteral("NoSuchSection"));
        QCOMPARE(view.frontSectionView(), section(view, "SectionBeta"));
    }

    void teardownTearsDownEverySectionAndLeavesTheHandler()
    {
        SettableHandler handler;
        handler.set(FamilySearchBaseHandler::StateFinished);
        // Taken before the view exists, so the comparison after the inner block covers its
        // sections alone.
        const int aliveBefore = CountingSection::alive;
        {
            RosterView view(&handler, {QStringLiteral("SectionAlpha"), QStringLiteral("SectionBeta")});
            // The view listens to the handler as one of its delegates, and teardown has to take it
            // off that list again.
            QCOMPARE(handler.delegates().count(), 1);
            QPointer<CountingSection> alpha = section(view, "SectionAlpha");
            view.teardown();
            // Checked with no event loop in between: teardown deletes the sections itself and does
            // not leave them for later.
            QVERIFY(!alpha);
            QCOMPARE(handler.delegates().count(), 0);
            // A state change after teardown reaches nothing.
            handler.set(FamilySearchBaseHandler::StateWorking);
            QVERIFY(view.sectionViews().empty());
        }
        QCOMPARE(CountingSection::alive, aliveBefore);
        // The handler belongs to the test. It outlives the view and still takes new states.
        QCOMPARE(handler.state(), qint32(FamilySearchBaseHandler::StateWorking));
    }

    void sheetHostsTheViewWithDone()
    {
        QWidget window;
        window.resize(1400, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The size rule every opener uses.
        QCOMPARE(WindowAdditions::sizeForSheetWithXSpacing(&window, 50, 200, QSize(1000, 750)), QSize(1000, 700));
        window.resize(900, 800);
        // Width and height are each the smaller of the wanted size and the window less its
        // spacing. At 1400 by 900 that is min(1000, 1350) by min(750, 700), at 900 by 800 it is
        // min(1000, 850) by min(750, 600).
        QCOMPARE(WindowAdditions::sizeForSheetWithXSpacing(&window, 50, 200, QSize(1000, 750)), QSize(850, 600));
        window.resize(1400, 900);

        SettableHandler handler;
        handler.set(FamilySearchBaseHandler::StateFinished);
        // Made on the heap without a parent, because the sheet takes the view over. The QPointer
        // lets the end of the test see that the view was deleted.
        QPointer<RosterView> view = new RosterView(&handler, {QStringLiteral("SectionAlpha"), QStringLiteral("SectionBeta")});
        view->resize(WindowAdditions::sizeForSheetWithXSpacing(&window, 50, 200, QSize(1000, 750)));
        auto sheet = std::make_shared<FamilySearchSectionedViewSheet>(view);
        QCOMPARE(sheet->titleForHeader(), QStringLiteral("Roster"));
        QCOMPARE(sheet->minSheetSize(), QSize(700, 500));
        QCOMPARE(sheet->maxSheetSize(), QSize(4000, 4000));
        QVERIFY(sheet->isResizable());
        // Starts at a value that the sheet does not report here, so that the 0 expected after Done
        // proves that the callback ran.
        qint64 result = -1;
        sheet->openAsSheetModalForWindow(&window, [&result](qint64 r) { result = r; });
        QVERIFY(sheet->isOpen());
        QCOMPARE(sheet->contentView(), view.data());
        QVERIFY(view->isVisible());
        // The sheet opens at the size the view was given before, not at its minimum of 700 by 500.
        QCOMPARE(view->size(), QSize(1000, 700));
        QPushButton *done = sheet->doneButton();
        QVERIFY(done && done->isVisible());
        QCOMPARE(done->text(), QStringLiteral("Done"));
        QVERIFY(done->isDefault());
        // Right-aligned, 12 points from the bar's edge.
        const QWidget *bar = sheet->bottomBarContentView();
        QCOMPARE(bar->width() - (done->x() + done->width()), 12);
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("familysearch-sectionedview-sheet"));
        QTest::mouseClick(done, Qt::LeftButton);
        // Closing may need a few turns of the event loop, so this waits instead of checking once.
        QTRY_VERIFY(!sheet->isOpen());
        QCOMPARE(result, qint64(0));
        sheet->teardown();
        // Tearing down the sheet deletes the hosted view, possibly a little later. The view then
        // has to be off the handler's delegate list as well.
        QTRY_VERIFY(!view);
        QCOMPARE(handler.delegates().count(), 0);
    }
};

// The classes with Q_OBJECT are declared in this .cpp, so their moc output has to be included
// here, after the declarations.
ALR_TEST_MAIN(TestFamilySearchSectionedView)
#include "tst_familysearchsectionedview.moc"
