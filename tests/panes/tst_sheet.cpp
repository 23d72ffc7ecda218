/*
 * Drives a test subclass of BaseSheet through opening, sizing, answering, closing and teardown,
 * and checks what the window, the handler and the lifecycle hooks show afterwards. Test functions
 * set the public fields of TestSheet first and open it second, because the content and bar are
 * built from those fields during opening. Button clicks or Escape then end the session, and the
 * answer comes back through the handler, the return value of openAsModal or modalSessionResult.
 * The calls list records which hooks ran and in what order. Real windows are shown, so many tests
 * wait for the parent to be exposed before they go on.
 */
#include "support/TestSupport.h"

#include "panes/BaseSheet.h"
#include "panes/NibCache.h"
#include "platform/CommonColorsHelper.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

namespace {

// A main window with a category tint, as the document windows have.
class TintedWindow : public QMainWindow, public WindowTintColorProtocol
{
public:
    // Public, so a test can compare the colour found on the sheet's header with the very value the
    // window hands out.
    QColor tint = QColor(200, 40, 40);
    QColor customWindowTintColor() const override { return tint; }
};

// A sheet built in code the way subclasses build theirs: content, and a bottom bar whose buttons
// set the result and close.
class TestSheet : public BaseSheet
{
    Q_OBJECT
public:
    // The fields down to barHeight are inputs and must be set before the first opening. The
    // content is created once and kept for later openings, so a later change to contentSize or
    // bottomBarHeight would not reach the widgets.
    QSize contentSize{300, 100};
    // Zero or less means that no bar is made; the sheet is then expected to have no footer view
    // either.
    int bottomBarHeight = 40;
    QString title = QStringLiteral("Choose a Tree");
    // Empty by default, and in that case the content comes from the creation hook below. A name
    // sends the sheet to the nib route, where the tests expect that hook not to run.
    QString nib;
    QSize minimum{200, 200};
    QSize maximum{2000, 2000};
    int style = 0;
    bool buildContent = true;
    // Lays the bar out and bounds its height (fixed, or a minimum) instead of sizing it.
    enum class BarHeight { Resized, Fixed, Minimum } barHeight = BarHeight::Resized;
    // The three buttons exist only once the creation hook has run with a bar. QPointer turns null
    // when a button is deleted, so a press after teardown would dereference null.
    QPointer<QPushButton> confirmButton;
    QPointer<QPushButton> cancelButton;
    QPointer<QPushButton> declineButton;
    // One entry per hook call, in order of arrival, so a test can check both the sequence and that
    // a hook ran just once.
    QStringList calls;

    QString nibName() const override { return nib; }
    QString titleForHeader() const override { return title; }
    QSize minSheetSize() const override { return minimum; }
    QSize maxSheetSize() const override { return maximum; }
    int headerStyle() const override { return style; }
    // Mutable because the override that fills it is const. It keeps the size asked for before the
    // minimum and maximum are applied: in the first sizing row 300x178 is asked for and the window
    // becomes 300x200.
    mutable QSize askedSize;
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight,
                                              int titleBarHeight) const override
    {
        // The base calculation is passed through unchanged, so the tests measure BaseSheet's own
        // answer and not one made here.
        askedSize = BaseSheet::initialSheetSizeWithBottomBarHeight(bottomBarHeight, titleBarHeight);
        return askedSize;
    }

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override
    {
        // Logged before the early return, so "create" shows that the hook was called even when it
        // assigns nothing.
        calls << QStringLiteral("create");
        if (!buildContent)
            return;
        auto *content = new QWidget;
        // The plain resize is the size the sheet has to work from, as this widget has neither a
        // layout nor size bounds.
        content->resize(contentSize);
        auto *label = new QLabel(QStringLiteral("Which tree should be opened?"), content);
        label->move(20, 30);
        setContentView(content);
        if (bottomBarHeight <= 0)
            return;
        // The bar is made without a parent and handed over below; its buttons are its children and
        // go when it goes.
        auto *bar = new QWidget;
        if (barHeight == BarHeight::Fixed)
            bar->setFixedHeight(bottomBarHeight);
        else if (barHeight == BarHeight::Minimum)
            bar->setMinimumHeight(bottomBarHeight);
        else
            bar->resize(contentSize.width(), bottomBarHeight);
        confirmButton = new QPushButton(QStringLiteral("Open"), bar);
        confirmButton->setGeometry(200, 8, 90, 24);
        cancelButton = new QPushButton(QStringLiteral("Cancel"), bar);
        cancelButton->setGeometry(100, 8, 90, 24);
        declineButton = new QPushButton(QStringLiteral("Decline"), bar);
        declineButton->setGeometry(10, 8, 80, 24);
        connect(confirmButton, &QPushButton::clicked, this, [this] {
            // The result is stored before close, so that it is in place when the session ends and
            // the handler is told.
            setModalSessionResult(1);
            close(confirmButton);
        });
        // Sets no result, so the answer is whatever the sheet already holds: 0 on a fresh sheet. A
        // sheet that was confirmed earlier still needs its result put back to 0 before this button
        // can stand for cancel.
        connect(cancelButton, &QPushButton::clicked, this, [this] { close(cancelButton); });
        connect(declineButton, &QPushButton::clicked, this, [this] {
            // Abort reaches the handler as -1001, the value the decline rows expect.
            setModalSessionResult(ResultCode::Abort);
            close(declineButton);
        });
        setBottomBarContentView(bar);
    }
    void sheetWillAppear() override { calls << QStringLiteral("willAppear"); }
    void sheetDidAppear() override { calls << QStringLiteral("didAppear"); }
    void sheetWillClose() override { calls << QStringLiteral("willClose"); }
};

// The sheet must be open, with its bar built, since the buttons and the window are used unchecked.
// Escape goes to the sheet's window as a real key event, so it tests the window's own key handling
// and not a button. An unknown word does nothing.
void press(TestSheet &sheet, const QString &how)
{
    if (how == QLatin1String("confirm"))
        sheet.confirmButton->click();
    else if (how == QLatin1String("cancel"))
        sheet.cancelButton->click();
    else if (how == QLatin1String("decline"))
        sheet.declineButton->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(sheet.sheet(), Qt::Key_Escape);
}

// Shows the window a sheet opens on, at the size the tests assume.
bool showParent(QMainWindow &parent)
{
    parent.resize(800, 600);
    parent.show();
    // The outcome is returned and not checked here, because QVERIFY leaves just the function it
    // stands in; the calling test has to make the check in order to stop.
    return QTest::qWaitForWindowExposed(&parent);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without that ending. A new test must therefore be declared in this
// section to run at all.
class TestSheetBase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sizing_data();
    void sizing();
    void barOfBoundedHeightKeepsItsHeight_data();
    void barOfBoundedHeightKeepsItsHeight();
    void resultReachesTheHandlerInEveryMode_data();
    void resultReachesTheHandlerInEveryMode();
    void reopeningAnOpenSheetDoesNothing();
    void sheetWithoutContentAnswersCancel();
    void missingNibIsLogged();
    void nibComesFromTheNibCache();
    void takesTheTintOfItsWindow();
    void keepsItselfAliveWhileOpen();
    void closingAClosedSheetOnlyClearsOpen();
    void windowDeletedUnderAnOpenSheet();
    void teardownTwice();
    void screenshot();
};

// The asked height is content plus bar plus a header of 38 where there is one. The window is that
// size held between minimum and maximum, and the content frame is what remains between header and
// footer.
void TestSheetBase::sizing_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<int>("bottomBar");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("contentFrame");
    QTest::addColumn<bool>("hasHeader");

    const QSize min(200, 200), max(2000, 2000);
    // Asked: 100 + 40 + 38 = 178. The minimum raises the height to 200, and the extra 22 go to the
    // content: 200 - 38 - 40 = 122.
    QTest::newRow("title and bar, grown to the minimum")
        << QSize(300, 100) << 40 << "Title" << 0 << min << max << QSize(300, 178)
        << QSize(300, 200) << QRect(0, 38, 300, 122) << true;
    // An empty title takes the 38 of the header away, so 140 is asked for and the content starts
    // at the top, with 200 - 40 = 160.
    QTest::newRow("no title") << QSize(300, 100) << 40 << "" << 0 << min << max
                              << QSize(300, 140) << QSize(300, 200) << QRect(0, 0, 300, 160)
                              << false;
    // The title is present here, so the style alone removes the header; the numbers match the row
    // without a title.
    QTest::newRow("style 2 has no header") << QSize(300, 100) << 40 << "Title" << 2 << min << max
                                           << QSize(300, 140) << QSize(300, 200)
                                           << QRect(0, 0, 300, 160) << false;
    // No bar, and a size above the minimum: 300 + 38 = 338 passes through unclamped and the
    // content keeps its full 300.
    QTest::newRow("style 1 has a header") << QSize(300, 300) << 0 << "Title" << 1 << min << max
                                          << QSize(300, 338) << QSize(300, 338)
                                          << QRect(0, 38, 300, 300) << true;
    // Here the maximum is smaller than the content in width and the total in height. Header and
    // footer keep their heights and the content gives way: 150 - 38 - 40 = 72.
    QTest::newRow("clamped by the maximum") << QSize(300, 100) << 40 << "Title" << 0 << min
                                            << QSize(250, 150) << QSize(300, 178)
                                            << QSize(250, 150) << QRect(0, 38, 250, 72) << true;
    // Both directions are cut: 2500x2178 becomes 2000x2000, which leaves the content 2000 - 78 =
    // 1922 high.
    QTest::newRow("larger than the default maximum")
        << QSize(2500, 2100) << 40 << "Title" << 0 << min << max << QSize(2500, 2178)
        << QSize(2000, 2000) << QRect(0, 38, 2000, 1922) << true;
}

void TestSheetBase::sizing()
{
    QFETCH(QSize, content);
    QFETCH(int, bottomBar);
    QFETCH(QString, title);
    QFETCH(int, style);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(QSize, asked);
    QFETCH(QSize, window);
    QFETCH(QRect, contentFrame);
    QFETCH(bool, hasHeader);

    QMainWindow parent;
    QVERIFY(showParent(parent));

    TestSheet sheet;
    sheet.contentSize = content;
    sheet.bottomBarHeight = bottomBar;
    sheet.title = title;
    sheet.style = style;
    sheet.minimum = minimum;
    sheet.maximum = maximum;
    sheet.openAsSheetModalForWindow(&parent);
    QVERIFY(sheet.isOpen());
    QVERIFY(sheet.sheet());

    // Checked apart from the window size, so a failure tells whether the request or the clamping
    // went wrong.
    QCOMPARE(sheet.askedSize, asked);
    QCOMPARE(sheet.sheet()->size(), window);
    QCOMPARE(sheet.contentView()->geometry(), contentFrame);
    QCOMPARE(sheet.backgroundView()->geometry(), contentFrame);
    QCOMPARE(sheet.headerView() != nullptr, hasHeader);
    if (hasHeader) {
        // The header spans the window's width at a fixed height of 38, whatever the clamping did
        // to the rest.
        QCOMPARE(sheet.headerView()->geometry(), QRect(0, 0, window.width(), 38));
        QCOMPARE(sheet.headerView()->style(), style);
    }
    if (bottomBar > 0) {
        QCOMPARE(sheet.footerView()->geometry(),
                 QRect(0, window.height() - bottomBar, window.width(), bottomBar));
        // Starts at 0,0 because the position is relative to the footer, which the bar's content
        // fills completely.
        QCOMPARE(sheet.bottomBarContentView()->geometry(),
                 QRect(0, 0, window.width(), bottomBar));
    } else {
        QVERIFY(!sheet.footerView());
    }
    // The window title is set whenever there is a title, header or not.
    QCOMPARE(sheet.sheet()->windowTitle(), title);
    sheet.close();
}

// A bottom bar whose height is set by its bounds rather than by a resize gets a footer of that
// height, and its buttons lie whole inside the window.
void TestSheetBase::barOfBoundedHeightKeepsItsHeight_data()
{
    // The enum travels as an int, which spares registering it as a metatype for the data table;
    // the test casts it back.
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("height");
    QTest::newRow("fixed, above the layout's hint") << int(TestSheet::BarHeight::Fixed) << 48;
    QTest::newRow("fixed, below the layout's hint") << int(TestSheet::BarHeight::Fixed) << 20;
    QTest::newRow("minimum, above the layout's hint") << int(TestSheet::BarHeight::Minimum) << 56;
}

void TestSheetBase::barOfBoundedHeightKeepsItsHeight()
{
    QFETCH(int, how);
    QFETCH(int, height);
    QMainWindow parent;
    QVERIFY(showParent(parent));

    TestSheet sheet;
    sheet.barHeight = TestSheet::BarHeight(how);
    sheet.bottomBarHeight = height;
    sheet.openAsSheetModalForWindow(&parent);
    QVERIFY(sheet.isOpen());
    const QSize window = sheet.sheet()->size();
    // Works from the actual window height, since the minimum may have stretched it. With a bar of
    // 48 the request is 100 + 38 + 48 = 186, the window becomes 200 high and the footer starts at
    // 152.
    QCOMPARE(sheet.footerView()->geometry(), QRect(0, window.height() - height, window.width(), height));
    QCOMPARE(sheet.bottomBarContentView()->height(), height);
    // QRect::bottom() is the last row inside the rectangle, hence the - 1: with a footer starting
    // at 152 the content ends on row 151, with no gap or overlap.
    QCOMPARE(sheet.contentView()->geometry().bottom(), window.height() - height - 1);
    sheet.close();
}

void TestSheetBase::resultReachesTheHandlerInEveryMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expected");
    // Three modes times four ways to answer give twelve rows. The expected value depends on the
    // answer alone, so the modes must agree; Escape has to give the same 0 as Cancel.
    for (const char *mode : {"sheet", "modal", "window"}) {
        QTest::addRow("%s confirm", mode) << mode << "confirm" << 1;
        QTest::addRow("%s cancel", mode) << mode << "cancel" << 0;
        QTest::addRow("%s decline", mode) << mode << "decline" << -1001;
        QTest::addRow("%s escape", mode) << mode << "escape" << 0;
    }
}

void TestSheetBase::resultReachesTheHandlerInEveryMode()
{
    QFETCH(QString, mode);
    QFETCH(QString, how);
    QFETCH(int, expected);

    TintedWindow parent;
    parent.resize(800, 600);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    TestSheet sheet;
    QList<qint64> results;
    if (mode == QLatin1String("sheet")) {
        sheet.openAsSheetModalForWindow(&parent, [&](qint64 code) { results << code; });
        QVERIFY(sheet.openedAsSheet());
        QCOMPARE(sheet.windowForSheet(), &parent);
        QCOMPARE(sheet.sheet()->windowModality(), Qt::WindowModal);
        // Opening as a sheet returns at once, so no answer may have arrived before something is
        // pressed.
        QVERIFY(results.isEmpty());
        press(sheet, how);
        QCOMPARE(results, QList<qint64>{expected});
    } else if (mode == QLatin1String("modal")) {
        bool wasModal = false;
        // Queued before openAsModal because that call does not return until the sheet is answered;
        // the timer fires in its event loop and does the pressing. Without it the test would wait
        // forever.
        QTimer::singleShot(0, &sheet, [&] {
            // Noted here and checked after the call returns, so the press happens whatever the
            // value is and the loop can end.
            wasModal = QApplication::activeModalWidget() == sheet.sheet();
            press(sheet, how);
        });
        const qint64 answer = sheet.openAsModal();
        QCOMPARE(answer, qint64(expected));
        QVERIFY(wasModal);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!sheet.windowForSheet());
    } else {
        sheet.openAsWindow();
        QVERIFY(sheet.openedAsWindow());
        QVERIFY(sheet.sheet()->isVisible());
        QCOMPARE(sheet.sheet()->windowModality(), Qt::NonModal);
        press(sheet, how);
        // This mode takes no handler and returns nothing, so the answer is read from the sheet
        // after it has closed.
        QCOMPARE(sheet.modalSessionResult(), qint64(expected));
    }
    QVERIFY(!sheet.isOpen());
    QVERIFY(!sheet.sheet()->isVisible());
    QCOMPARE(sheet.calls, (QStringList{"create", "willAppear", "didAppear", "willClose"}));

    // The sheet opens again with the window it built the first time.
    BaseSheetWindow *firstWindow = sheet.sheet();
    // The first round may have left 1 or -1001 behind. The cancel button sets no result itself, so
    // the value goes back to 0 before the second round.
    sheet.setModalSessionResult(0);
    sheet.openAsSheetModalForWindow(&parent, [&](qint64 code) { results << code; });
    QCOMPARE(sheet.sheet(), firstWindow);
    QCOMPARE(sheet.calls.count(QStringLiteral("create")), 1);
    sheet.cancelButton->click();
    // In sheet mode the list already holds the first answer, so the last entry is the one that
    // belongs to this opening.
    QCOMPARE(results.last(), qint64(0));
}

// While a sheet is open, a further call to any of the three open methods must change nothing: the
// first handler stays in place, and the later one is dropped without an answer.
void TestSheetBase::reopeningAnOpenSheetDoesNothing()
{
    QMainWindow parent;
    parent.resize(800, 600);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    TestSheet sheet;
    QStringList answers;
    sheet.openAsSheetModalForWindow(&parent, [&](qint64 code) { answers << QStringLiteral("first %1").arg(code); });
    BaseSheetWindow *window = sheet.sheet();
    sheet.openAsSheetModalForWindow(&parent, [&](qint64 code) { answers << QStringLiteral("second %1").arg(code); });
    sheet.openAsWindow();
    // Has to return 0 straight away. No press is queued here, so a nested event loop would never
    // end.
    QCOMPARE(sheet.openAsModal(), qint64(0));
    QVERIFY(answers.isEmpty());
    QCOMPARE(sheet.sheet(), window);
    QVERIFY(sheet.openedAsSheet());
    QCOMPARE(sheet.calls.count(QStringLiteral("willAppear")), 1);
    // The sheet's window is a child of the window it opened on, so a second one built by mistake
    // would show up in this count.
    QCOMPARE(parent.findChildren<BaseSheetWindow *>().size(), 1);

    sheet.confirmButton->click();
    QCOMPARE(answers, QStringList{QStringLiteral("first 1")});
}

// If creation assigns no content view, no window is built and the appear hooks do not run. The
// caller still gets 0, the same answer as for cancel, so it need not treat this case apart.
void TestSheetBase::sheetWithoutContentAnswersCancel()
{
    QMainWindow parent;
    parent.resize(800, 600);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    TestSheet sheet;
    sheet.buildContent = false;
    QList<qint64> results;
    sheet.openAsSheetModalForWindow(&parent, [&](qint64 code) { results << code; });
    // Compared directly after opening, with no event loop in between: the failure answer arrives
    // before the open call returns.
    QCOMPARE(results, QList<qint64>{0});
    QVERIFY(!sheet.isOpen());
    QVERIFY(!sheet.sheet());
    QCOMPARE(sheet.openAsModal(), qint64(0));
    sheet.openAsWindow();
    QVERIFY(!sheet.isOpen());
    QVERIFY(!sheet.calls.contains(QStringLiteral("willAppear")));

    // Without a window to open on, the handler still gets its answer.
    TestSheet other;
    // The added 100 tells this answer from the 0 already in the list. If the handler were not
    // called, last() would give 0 and not 100.
    other.openAsSheetModalForWindow(nullptr, [&](qint64 code) { results << code + 100; });
    QCOMPARE(results.last(), qint64(100));
    QVERIFY(!other.isOpen());
}

void TestSheetBase::missingNibIsLogged()
{
    QMainWindow parent;
    parent.show();
    TestSheet sheet;
    sheet.nib = QStringLiteral("NoSuchSheet");
    // Must come before the opening that logs the text. It also makes the test fail if the warning
    // does not appear exactly as written.
    QTest::ignoreMessage(QtWarningMsg, "Failed to load Sheet Window Nib 'NoSuchSheet'");
    QList<qint64> results;
    sheet.openAsSheetModalForWindow(&parent, [&](qint64 code) { results << code; });
    QCOMPARE(results, QList<qint64>{0});
    // A nib that cannot be found is a failure in itself; the sheet must not fall back on building
    // its content in code.
    QVERIFY(!sheet.calls.contains(QStringLiteral("create")));
}

void TestSheetBase::nibComesFromTheNibCache()
{
    QObject *builtFor = nullptr;
    // The builder writes to a local variable by reference, so it may run only while this function
    // does. The name is used by this test alone, which keeps other tests from calling it.
    NibCache::registerNib(QStringLiteral("SheetTestNib"), [&](QObject *owner) {
        builtFor = owner;
        NibContents contents;
        contents.contentView = new QLabel(QStringLiteral("Built by the nib"));
        contents.contentView->setObjectName(QStringLiteral("fromNib"));
        contents.contentView->resize(320, 240);
        return contents;
    });
    QMainWindow parent;
    parent.show();
    TestSheet sheet;
    sheet.nib = QStringLiteral("SheetTestNib");
    sheet.openAsSheetModalForWindow(&parent, [](qint64) {});
    QVERIFY(sheet.isOpen());
    // The builder is given the sheet itself as owner, not its window or the parent.
    QCOMPARE(builtFor, &sheet);
    QVERIFY(!sheet.calls.contains(QStringLiteral("create")));
    QVERIFY(sheet.contentView());
    QCOMPARE(sheet.contentView()->objectName(), QStringLiteral("fromNib"));
    sheet.close();
}

void TestSheetBase::takesTheTintOfItsWindow()
{
    TintedWindow parent;
    parent.resize(800, 600);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    // Works the fill out again with the same helper and the current appearance, so the comparison
    // holds in light and dark mode alike; dark mode adds a second blend towards black.
    const auto expectedHeader = [](const QColor &tint) {
        QColor fill = CommonColorsHelper::blendedColor(
            tint, 0.8, CommonColorsHelper::predominentBackgroundColor());
        if (CommonColorsHelper::isDarkAppearance())
            fill = CommonColorsHelper::blendedColor(fill, 0.4, Qt::black);
        return fill;
    };

    TestSheet sheet;
    sheet.openAsSheetModalForWindow(&parent);
    QCOMPARE(sheet.sheet()->parentWindowToUseForTintColor(), &parent);
    QCOMPARE(tintColorIfAvailableOrNull(sheet.headerView()), parent.tint);
    QCOMPARE(sheet.headerView()->backgroundFillColor(), expectedHeader(parent.tint));
    sheet.close();
    // The window outlives the close but must forget whose tint it used, or the modal opening below
    // would still be coloured by the old parent.
    QVERIFY(!sheet.sheet()->parentWindowToUseForTintColor());

    // Opened as modal, the sheet has no window to take a tint from, so the application's general
    // tint is expected. The check and the close are queued first because openAsModal blocks until
    // the sheet closes.
    QTimer::singleShot(0, &sheet, [&] {
        QCOMPARE(sheet.headerView()->backgroundFillColor(),
                 expectedHeader(CommonColorsHelper::generalAppTintColor()));
        sheet.close();
    });
    sheet.openAsModal();
}

void TestSheetBase::keepsItselfAliveWhileOpen()
{
    QMainWindow parent;
    parent.resize(800, 600);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    auto sheet = std::make_shared<TestSheet>();
    std::weak_ptr<TestSheet> watch = sheet;
    int answered = -1;
    sheet->openAsSheetModalForWindow(&parent, [&](qint64 code) { answered = int(code); });
    // Copied out while the sheet can still be reached; after the reset below the test holds just a
    // weak pointer.
    QPointer<QPushButton> confirm = sheet->confirmButton;
    // Drops the one strong reference the test has. That the weak pointer stays valid proves that
    // the open sheet holds a reference to itself.
    sheet.reset();
    QVERIFY(!watch.expired());
    confirm->click();
    QCOMPARE(answered, 1);
    // Released after the current event, not inside the button's action.
    QVERIFY(!watch.expired());
    // Retries while events are processed, which gives the deferred release its chance to run.
    QTRY_VERIFY(watch.expired());
}

void TestSheetBase::windowDeletedUnderAnOpenSheet()
{
    // The window a sheet was lent to goes first (a document window closing with a sheet on it):
    // the sheet ends without touching its half-destroyed window, and lets itself go.
    auto parent = std::make_unique<QMainWindow>();
    parent->resize(800, 600);
    parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(parent.get()));
    auto sheet = std::make_shared<TestSheet>();
    std::weak_ptr<TestSheet> watch = sheet;
    sheet->openAsSheetModalForWindow(parent.get());
    QVERIFY(sheet->isOpen());
    // The test lets go first, so that when the parent is destroyed nothing but the sheet's own
    // reference keeps it alive.
    sheet.reset();
    parent.reset();
    QVERIFY(!watch.expired());
    // Each lock() makes a temporary strong reference that ends with its statement; one stored in a
    // variable would keep the sheet alive and make the last check fail.
    QVERIFY(!watch.lock()->isOpen());
    QVERIFY(!watch.lock()->sheet());
    QVERIFY(!watch.lock()->windowForSheet());
    QTRY_VERIFY(watch.expired());
    // The heap is still sound: a new window and sheet work as before.
    QMainWindow next;
    next.show();
    TestSheet again;
    again.openAsSheetModalForWindow(&next);
    QVERIFY(again.isOpen());
    again.close();
}

void TestSheetBase::closingAClosedSheetOnlyClearsOpen()
{
    TestSheet sheet;
    // Nothing was opened, so there is no window here; close has to cope with that and must not run
    // sheetWillClose.
    sheet.close();
    QVERIFY(!sheet.isOpen());
    QVERIFY(sheet.calls.isEmpty());
}

void TestSheetBase::teardownTwice()
{
    QMainWindow parent;
    parent.show();
    TestSheet sheet;
    QList<qint64> results;
    sheet.openAsSheetModalForWindow(&parent, [&](qint64 code) { results << code; });
    QPointer<QWidget> content = sheet.contentView();
    sheet.teardown();
    // The second call finds everything gone already. It must neither crash nor answer the handler
    // again, which the single 0 below confirms.
    sheet.teardown();
    // Tearing down an open sheet ends it: the handler still hears of it.
    QCOMPARE(results, QList<qint64>{0});
    QVERIFY(!sheet.sheet());
    // The window pointer is cleared at once, whereas the content widget may be deleted later from
    // the event loop, hence the retry.
    QTRY_VERIFY(!content);
}

void TestSheetBase::screenshot()
{
    TintedWindow parent;
    parent.resize(800, 600);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    TestSheet sheet;
    // Large enough to escape the minimum height: 140 + 38 + 40 = 218, so the picture shows the
    // layout unstretched.
    sheet.contentSize = QSize(420, 140);
    sheet.openAsSheetModalForWindow(&parent);
    QVERIFY(QTest::qWaitForWindowExposed(sheet.sheet()));
    const QString path = TestSupport::grabToPng(sheet.sheet(), QStringLiteral("sheet-base"));
    // Only the existence of the picture is tested, not what it shows.
    QVERIFY(QFile::exists(path));
    sheet.close();
}

// TestSheet and TestSheetBase carry Q_OBJECT in a source file and not in a header, so the
// generated moc code has to be included after them.
ALR_TEST_MAIN(TestSheetBase)
#include "tst_sheet.moc"
