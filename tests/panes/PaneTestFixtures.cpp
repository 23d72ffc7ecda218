/*
 * Supplies the panes, columns and window for the pane tests, and records in one shared log what
 * the pane framework calls on them. A description carries the pane name and attributes, and those
 * attributes decide the title, whether a pane accepts an update and whether its bottom bar gets a
 * button. TestPaneWindow::present() builds such a description and passes it to the container
 * controller, which works with the registered class names. The column pane computes its layout
 * from a stored splitter offset, so a drag takes effect through that offset.
 */
#include "PaneTestFixtures.h"

#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarLongPressButton.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarDelegate.h"
#include "platform/ImageCatalog.h"
#include "platform/UserDefaults.h"

#include <QEventLoop>
#include <QFormLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Created on first use and kept for the whole run, so the counts of one test carry over to the
// next until reset() is called.
PaneLog &PaneLog::instance()
{
    static PaneLog log;
    return log;
}

// Assigns a fresh object over the existing one, so references obtained from instance() stay valid.
void PaneLog::reset()
{
    *this = PaneLog();
}

// A null title leaves the attribute out, and the pane then shows its pane name. An empty but
// non-null title is stored and shown as empty.
FunctionPaneDescriptionPtr makeDescription(const QString &paneName, const QString &title)
{
    auto description = FunctionPaneDescription::create(paneName);
    if (!title.isNull())
        description->setAttribute(QStringLiteral("title"), title);
    return description;
}

// The value is kept in the user defaults, so it holds until the next call and not just for one
// test.
void setAnimations(bool on)
{
    UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), on);
}

void spinEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TestPane::TestPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
    // Together with the count in the destructor this gives the panes still alive: created minus
    // destroyed.
    ++PaneLog::instance().created;
}

TestPane::~TestPane()
{
    ++PaneLog::instance().destroyed;
}

QString TestPane::displayNameWithDescription(const FunctionPaneDescription &description)
{
    const QVariant title = description.attribute(QStringLiteral("title"));
    return title.isValid() ? title.toString() : description.functionPaneName();
}

void TestPane::didBeginOrderInPaneAnimation(int transition)
{
    // Noted before the base class handles the transition, so the codes stand in the order in which
    // the calls arrive.
    PaneLog::instance().orderInCodes.append(transition);
    BaseFunctionPaneController::didBeginOrderInPaneAnimation(transition);
}

// Needs a description with a true "updatable" attribute and this pane's own class name. A missing
// attribute reads as false, so panes refuse the update unless a test asks for it.
bool TestPane::canUpdateWithFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description) const
{
    return description && description->attribute(QStringLiteral("updatable")).toBool() &&
           description->functionPaneName() == className();
}

void TestPane::populateBottomButtonBar(ButtonBar *bar)
{
    // Without a description, or without the attribute, the bar stays empty.
    if (functionPaneDescription() &&
        functionPaneDescription()->attribute(QStringLiteral("bottomButton")).toBool())
        bar->addView(new QPushButton(QStringLiteral("Add")), false, ButtonBar::Left);
}

bool TestPane::unhandledEventReceivedInWindows(QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F5)
        return false;
    // Press and release of F5 are both consumed, but only the press is counted, so one keystroke
    // adds 1.
    if (event->type() == QEvent::KeyPress)
        ++PaneLog::instance().keysConsumed;
    return true;
}

bool TestPane::manuallyCreateContentView()
{
    auto *view = new QWidget;
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(20, 70, 20, 20);
    auto *button = new QPushButton(QStringLiteral("Action"), view);
    // The object name lets a test find the button without a member for it.
    button->setObjectName(QStringLiteral("paneButton"));
    layout->addWidget(new QLabel(className(), view));
    layout->addWidget(button);
    layout->addStretch();
    setContentView(view);
    return true;
}

// Logs one entry as class name, colon and title. A ListTestPane without a title gives
// "ListTestPane:".
void TestPane::nibDidLoad()
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    PaneLog::instance().loaded.append(QStringLiteral("%1:%2").arg(
        className(),
        description ? description->attribute(QStringLiteral("title")).toString() : QString()));
}

ColumnTestPane::ColumnTestPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
}

QImage ColumnTestPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return ImageCatalog::imageNamed(QStringLiteral("HelpButton"), QSize(15, 15));
}

// Only the sort key of the list column has a default. Other keys give an invalid QVariant.
QVariant ColumnTestPane::paneClassDefaultValueForKey(const QString &key)
{
    if (key == QLatin1String("PersonListTestColumn_sortKey"))
        return QStringLiteral("lastName");
    return {};
}

// These names must match the registrations below and the comparisons in the layout methods, which
// tell the columns apart by name.
QStringList ColumnTestPane::subViewControllerClassNames() const
{
    return {QStringLiteral("PersonListTestColumn"), QStringLiteral("PersonDetailsTestColumn")};
}

// The default width plus the stored offset, which reads as 0 when nothing is stored. The key ends
// in the name given to the splitter in subViewControllerSplittersForBounds(), so the two must be
// changed together.
int ColumnTestPane::listWidth() const
{
    const QString key = QStringLiteral("SplitterUserInfo_ColumnTestPane_personListSplitter");
    const int offset = UserDefaults::standardUserDefaults()
                           .dictionaryForKey(key)
                           .value(QStringLiteral("offset"))
                           .toInt();
    return DefaultListWidth + offset;
}

// With bounds 900 wide and a list width of 240, the list covers x 0 to 239, pixel 240 is left for
// the splitter, and the details start at 241 with a width of 659. If the list is hidden, the
// details get all 900.
QRect ColumnTestPane::rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                              const QRect &bounds, FunctionPaneContainerView *view)
{
    // The columns lie between the navigation bar and the bottom bar.
    const bool listHidden = view->isSubViewControllerHidden(QStringLiteral("PersonListTestColumn"));
    const int width = listWidth();
    const int top = topLayoutMargin();
    // Kept at 1 or more, since the margins can exceed the height of a very low window.
    const int height = qMax(1, bounds.height() - top - bottomLayoutMargin());
    // A hidden list keeps its size and lies just outside the left edge, so it can slide in and out
    // without being squeezed.
    if (column->className() == QLatin1String("PersonListTestColumn"))
        return listHidden ? QRect(-width, top, width, height) : QRect(0, top, width, height);
    const int x = listHidden ? 0 : width + 1;
    return QRect(x, top, bounds.width() - x, height);
}

QList<FunctionPaneContainerViewSplitterView *>
ColumnTestPane::subViewControllerSplittersForBounds(const QRect &)
{
    // With the list hidden there is no border to drag, so there is no splitter either.
    if (functionPaneContainerView() && functionPaneContainerView()->isSubViewControllerHidden(
                                           QStringLiteral("PersonListTestColumn")))
        return {};
    return {new FunctionPaneContainerViewSplitterView(
        QStringLiteral("personListSplitter"), FunctionPaneContainerViewSplitterView::Vertical,
        this)};
}

// Returns the x position, which is the free pixel between the columns. The two references receive
// the y range of the line, from below the top margin to above the bottom margin.
int ColumnTestPane::positionOfSplitter(FunctionPaneContainerViewSplitterView *, int &minimumRay,
                                       int &maximumRay, const QRect &bounds,
                                       FunctionPaneContainerView *)
{
    minimumRay = topLayoutMargin();
    maximumRay = bounds.height() - bottomLayoutMargin();
    return listWidth();
}

// The column rectangles are computed from the margins, so they are laid out again after the base
// class has done its part. The container view can still be missing at this point.
void ColumnTestPane::layoutMarginsChanged()
{
    BaseFunctionPaneController::layoutMarginsChanged();
    if (FunctionPaneContainerView *view = functionPaneContainerView())
        view->layoutSubViewControllersAndAnimate(false);
}

void ColumnTestPane::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter,
                                                   int delta, const QRect &)
{
    ++PaneLog::instance().drags;
    PaneLog::instance().lastDelta = delta;
    // The offset stays between -150 and 200: at 180, a drag by 50 gives 200 and not 230. The log
    // keeps the unlimited 50.
    splitter->setOffset(qBound(-150, splitter->offset() + delta, 200));
}

void ColumnTestPane::populateBottomButtonBar(ButtonBar *bar)
{
    auto *add = PaneBarButtons::makeButton(
        QStringLiteral("HelpButton"), QStringLiteral("Add Person"), QString(), {}, {2, 8, 4, 8});
    bar->addView(add, true, ButtonBar::Left);
    auto *search = standardSearchFieldForBarWithWidth(180);
    search->setPlaceholderText(QStringLiteral("Search"));
    bar->addView(search, false, ButtonBar::Right);
}

bool ColumnTestPane::manuallyCreateContentView()
{
    auto *view = new FunctionPaneContainerView;
    // The container gets its column rectangles and splitters from this pane, so the two are linked
    // before the view is put in place.
    view->setFunctionPaneController(this);
    setContentView(view);
    return true;
}

// The names are fixed, so the column needs no document or model behind it.
bool PersonListTestColumn::manuallyCreateContentView()
{
    auto *list = new QListWidget;
    list->setFrameShape(QFrame::NoFrame);
    for (const char *name : {"Ada Lovelace", "Charles Babbage", "Mary Somerville", "John Herschel",
                             "Caroline Herschel", "Michael Faraday"})
        list->addItem(QString::fromLatin1(name));
    list->setCurrentRow(0);
    setContentView(list);
    return true;
}

bool PersonDetailsTestColumn::manuallyCreateContentView()
{
    auto *view = new QWidget;
    auto *form = new QFormLayout(view);
    form->setContentsMargins(24, 24, 24, 24);
    form->addRow(QStringLiteral("Given names"), new QLineEdit(QStringLiteral("Ada"), view));
    form->addRow(QStringLiteral("Surname"), new QLineEdit(QStringLiteral("Lovelace"), view));
    form->addRow(QStringLiteral("Birth"),
                 new QLineEdit(QStringLiteral("10 December 1815, London"), view));
    setContentView(view);
    return true;
}

// Makes the classes available by name. A pane named in a category or description, or a column
// named by its pane, needs its entry here.
ALR_REGISTER_FUNCTION_PANE(ListTestPane)
ALR_REGISTER_FUNCTION_PANE(ChartTestPane)
ALR_REGISTER_FUNCTION_PANE(ReportTestPane)
ALR_REGISTER_FUNCTION_PANE(EditTestPane)
ALR_REGISTER_FUNCTION_PANE(NotDeferrableTestPane)
ALR_REGISTER_FUNCTION_PANE(InvalidTestPane)
ALR_REGISTER_FUNCTION_PANE(SlowTestPane)
ALR_REGISTER_FUNCTION_PANE(DelayingTestPane)
ALR_REGISTER_FUNCTION_PANE(ColumnTestPane)
ALR_REGISTER_SUBVIEW_CONTROLLER(PersonListTestColumn)
ALR_REGISTER_SUBVIEW_CONTROLLER(PersonDetailsTestColumn)

TestPaneWindow::TestPaneWindow(FakeDocument *document)
{
    resize(900, 600);
    // The document learns its window before initializeContent() receives the document.
    document->m_window = this;
    // Kept as a member because categoryForPane() searches the same list. Some registered panes,
    // such as EditTestPane and InvalidTestPane, stand in no category.
    categories = {std::make_shared<PathPaneCategory>(
                      QStringLiteral("Edit"), QColor::fromRgbF(0.2f, 0.45f, 0.75f),
                      QStringList{QStringLiteral("ListTestPane"), QStringLiteral("ColumnTestPane"),
                                  QStringLiteral("SlowTestPane")}),
                  std::make_shared<PathPaneCategory>(QStringLiteral("Charts"),
                                                     QColor::fromRgbF(0.1f, 0.6f, 0.6f),
                                                     QStringList{QStringLiteral("ChartTestPane")}),
                  std::make_shared<PathPaneCategory>(
                      QStringLiteral("Reports"), QColor::fromRgbF(0.75f, 0.4f, 0.1f),
                      QStringList{QStringLiteral("ReportTestPane")})};
    initializeContent(document);
    // The controller exists only after initializeContent(). It gets the categories first and then
    // an empty set of descriptions, so no pane has been asked for until present() is called.
    pathPaneContainerController()->setAvailablePaneCategories(categories);
    pathPaneContainerController()->setFunctionPaneDescriptionContainer(
        std::make_shared<FunctionPaneDescriptionsContainer>());
}

PathPaneCategoryPtr TestPaneWindow::categoryForPane(const QString &paneName) const
{
    return PathPaneCategory::categoryOfFunctionWithPaneName(paneName, categories);
}

// Changes the descriptions through the controller instead of creating a pane directly, so the
// controller decides what happens to the panes.
void TestPaneWindow::present(const QString &paneName, const QString &title)
{
    pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
        makeDescription(paneName, title));
}
