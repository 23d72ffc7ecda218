/*
 * Arranges a search form above a web page with a person list to their right, and lets the choice
 * in the list fill the form. The accessors look the sub views up by class name in the container
 * view on each call, so they can answer null. A chosen person goes into the form and into the
 * pane's description, which is read again when the list asks for its initial selection. Rectangles
 * and splitter positions both build on personSplitterPosition, which keeps them aligned.
 */
#include "research/WebSearchPane.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "lists/inspector/SectionedPersonListSubViewController.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "research/WebSearchPane_SearchParameters.h"
#include "research/WebSearchPane_WebView.h"
#include "stats/TovaneStats.h"

#include <algorithm>

namespace {

// A person that is still in its tree.
Person *usablePerson(const QVariant &value)
{
    // An empty variant gives null here. Callers wrap a person as a BaseObject pointer, the same
    // type that is read back.
    auto *object = value.value<BaseObject *>();
    if (!object || !object->isKindOfEntity(QStringLiteral("Person")) || object->isDeleted()
        || !object->managedObjectContext())
        return nullptr;
    // The entity check above is what permits the unchecked cast.
    return static_cast<Person *>(object);
}

} // namespace

WebSearchPane::WebSearchPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
}

WebSearchPane::~WebSearchPane() = default;

QString WebSearchPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::core(QStringLiteral("_FunctionTitle_WebSearchPaneName"), QStringLiteral("CoreFunctionPaneNames"));
}

QImage WebSearchPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return ImageCatalog::imageNamed(QStringLiteral("WebSearchMaskIcon"), QSize(16, 16));
}

bool WebSearchPane::manuallyCreateContentView()
{
    auto *view = new FunctionPaneContainerView;
    view->resize(300, 300);
    view->setFunctionPaneController(this);
    setContentView(view);
    return true;
}

// The accessors and rectOfSubViewController compare against these same names, so a further sub
// view needs an entry here and a rectangle there.
QStringList WebSearchPane::subViewControllerClassNames() const
{
    return {SearchParametersName, WebViewName, PersonListName};
}

QStringList WebSearchPane::searchEngineClassNames()
{
    return BaseSearchEngine::searchEngineClassNames();
}

// Null when there is no container view, and also when the sub view is absent or of another type;
// callers have to check.
SectionedPersonListSubViewController *WebSearchPane::sectionedPersonList() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<SectionedPersonListSubViewController *>(view->functionPaneSubViewControllerWithName(PersonListName))
                : nullptr;
}

WebSearchPane_SearchParameters *WebSearchPane::searchParameters() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<WebSearchPane_SearchParameters *>(view->functionPaneSubViewControllerWithName(SearchParametersName))
                : nullptr;
}

WebSearchPane_WebView *WebSearchPane::webView() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<WebSearchPane_WebView *>(view->functionPaneSubViewControllerWithName(WebViewName)) : nullptr;
}

// Tries the person kept in the description, then the tree's start person, then any person. Each
// candidate passes usablePerson, so a remembered person deleted since then is skipped. With no
// candidate the result is an empty list, not an empty optional.
std::optional<ObjectList> WebSearchPane::objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *)
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return ObjectList{};
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    Person *person = description ? usablePerson(description->attribute(PersonObjectKey)) : nullptr;
    if (!person)
        person = usablePerson(QVariant::fromValue(static_cast<BaseObject *>(context->startPerson())));
    if (!person)
        person = usablePerson(QVariant::fromValue(static_cast<BaseObject *>(context->anyPersonInContext())));
    return person ? ObjectList{person} : ObjectList{};
}

void WebSearchPane::segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *, const ObjectList &objects)
{
    // Only the first object counts, in keeping with the list's single selection.
    Person *person = objects.empty() ? nullptr : usablePerson(QVariant::fromValue(objects.front()));
    // A null person is passed on as well, because it empties the form; below it likewise clears
    // the remembered person.
    if (WebSearchPane_SearchParameters *form = searchParameters())
        form->fillInfoFromPerson(person);
    if (const FunctionPaneDescriptionPtr description = functionPaneDescription())
        description->setAttribute(PersonObjectKey, person ? QVariant::fromValue(static_cast<BaseObject *>(person)) : QVariant());
}

bool WebSearchPane::isReadOnlyForWriting() const
{
    ManagedObjectContext *context = managedObjectContext();
    // Without a context there is nothing to write to, so that counts as read-only.
    return isInReadOnlyMode() || !context || context->isReadOnly();
}

bool WebSearchPane::isPersonListShown() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view && !view->isSubViewControllerHidden(PersonListName);
}

int WebSearchPane::personSplitterPosition(const QRect &bounds) const
{
    const QString key = QStringLiteral("SplitterUserInfo_%1_%2").arg(className(), PersonSplitterIdentifier);
    // A missing entry reads as 0, and the clamp keeps an odd stored value from moving the list out
    // of its range.
    const int offset = std::clamp(
        UserDefaults::standardUserDefaults().dictionaryForKey(key).value(QStringLiteral("offset")).toInt(), 0,
        MaximumPersonSplitterOffset);
    // With a width of 1000 and offset 0 the splitter stands at 740; with the largest offset, 70,
    // it stands at 810 and the list is narrower by that much.
    return bounds.width() - PersonListWidth + offset;
}

QRect WebSearchPane::rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                             FunctionPaneContainerView *)
{
    if (!column)
        return {};
    const bool shown = isPersonListShown();
    const int position = personSplitterPosition(bounds);
    // While the list is hidden, form and page take the full width.
    const int width = shown ? position : bounds.width();
    const QString name = column->className();
    // The form is 169 high, which leaves the pixel before position 170 to the splitter.
    if (name == SearchParametersName)
        return QRect(bounds.x(), bounds.y() + column->topLayoutMargin(), width, ParametersSplitterPosition - 1);
    // The top margin moves the page down and is taken off its height again, together with the
    // bottom margin. With a height of 600 and margins of 20 and 10, the page starts at 190, is 400
    // high and ends at 590, still inside the bounds.
    if (name == WebViewName)
        return QRect(bounds.x(), bounds.y() + ParametersSplitterPosition + column->topLayoutMargin(), width,
                     bounds.height() - ParametersSplitterPosition - column->topLayoutMargin()
                         - column->bottomLayoutMargin());
    if (name == PersonListName) {
        if (shown)
            return QRect(position + 1, bounds.y(), bounds.width() - position - 1, bounds.height());
        // A hidden list is parked just beyond the right edge and keeps its current width, so it is
        // not squeezed.
        const int listWidth = column->view() ? column->view()->width() : PersonListWidth;
        return QRect(bounds.x() + bounds.width(), bounds.y(), listWidth, bounds.height());
    }
    return {};
}

QList<FunctionPaneContainerViewSplitterView *> WebSearchPane::subViewControllerSplittersForBounds(const QRect &)
{
    QList<FunctionPaneContainerViewSplitterView *> splitters;
    FunctionPaneContainerView *view = functionPaneContainerView();
    // The person splitter exists only while the list is shown; the one below the form is made in
    // either case.
    if (isPersonListShown()) {
        auto *person = new FunctionPaneContainerViewSplitterView(PersonSplitterIdentifier,
                                                                 FunctionPaneContainerViewSplitterView::Vertical, this);
        person->setSetsRightMarginForBars(true);
        if (view)
            person->setAttachedSubViewControllerForVisualization(view->functionPaneSubViewControllerWithName(PersonListName),
                                                                 FunctionPaneContainerViewSplitterView::MinXEdge);
        splitters << person;
    }
    // Between the form and the page: it always returns to its place.
    auto *parameters = new FunctionPaneContainerViewSplitterView(ParametersSplitterIdentifier,
                                                                 FunctionPaneContainerViewSplitterView::Horizontal, this);
    parameters->setCanBeMoved(false);
    if (view)
        parameters->setAttachedSubViewControllerForVisualization(view->functionPaneSubViewControllerWithName(WebViewName),
                                                                 FunctionPaneContainerViewSplitterView::MinYEdge);
    splitters << parameters;
    return splitters;
}

// The return value is the position along the axis the splitter divides, and the two rays are its
// extent along the other. The vertical person splitter runs from top to bottom; the horizontal one
// runs from the left edge to the person splitter, or to the right edge when the list is hidden. An
// unknown splitter gives -1 and leaves the rays untouched.
int WebSearchPane::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
                                      const QRect &bounds, FunctionPaneContainerView *)
{
    if (!splitter)
        return -1;
    if (splitter->identifier() == PersonSplitterIdentifier) {
        minimumRay = bounds.top();
        maximumRay = bounds.bottom();
        return personSplitterPosition(bounds);
    }
    if (splitter->identifier() == ParametersSplitterIdentifier) {
        minimumRay = bounds.left();
        maximumRay = isPersonListShown() ? personSplitterPosition(bounds) : bounds.right();
        return ParametersSplitterPosition;
    }
    return -1;
}

void WebSearchPane::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                                  const QRect &)
{
    // An offset of 60 dragged by 25 would be 85 and stops at 70. The layout takes its offset from
    // the user defaults entry, not from this object, so a drag shows there only once that entry
    // has changed.
    if (splitter && splitter->identifier() == PersonSplitterIdentifier)
        splitter->setOffset(std::clamp(splitter->offset() + delta, 0, MaximumPersonSplitterOffset));
}

void WebSearchPane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("WebSearchPane"));
}

#ifdef ARBORLORE_HAS_WEBENGINE
// The class is compiled either way, but registers itself as a pane only in builds with the web
// engine.
ALR_REGISTER_FUNCTION_PANE(WebSearchPane)
#endif
