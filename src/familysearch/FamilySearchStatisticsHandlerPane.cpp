/*
 * Shows FamilySearch statistics as badges, turns a chosen badge into a picker of its persons, and
 * opens the picked person's edit pane. The handler is created and started once the pane has been
 * added, stopped when the pane is about to be removed, and given back to the document manager at
 * teardown. In between, its busy state decides whether the progress message or the badges are in
 * front.
 */
#include "familysearch/FamilySearchStatisticsHandlerPane.h"

#include "core/model/Person.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "familysearch/InfoBadgeView.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QVBoxLayout>

FamilySearchStatisticsHandlerPane::FamilySearchStatisticsHandlerPane(const FunctionPaneDescriptionPtr &description)
    : FamilySearchBasePane(description)
{
    // Repeats the class name given to the registration macro at the end of the file; the compiler
    // does not check that the two agree.
    setRegisteredClassName(QStringLiteral("FamilySearchStatisticsHandlerPane"));
}

FamilySearchStatisticsHandlerPane::~FamilySearchStatisticsHandlerPane()
{
    // Covers a pane destroyed without teardown(). After teardown() the pointer is already empty,
    // so the handler is not returned twice.
    if (m_statisticsHandler)
        m_statisticsHandler->teardownAndReturnToDocumentManager();
}

QString FamilySearchStatisticsHandlerPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::app(QStringLiteral("_FamilySearchStatisticsHandlerPaneName"), QStringLiteral("FamilySearch"));
}

QImage FamilySearchStatisticsHandlerPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchMaskIcon"), true, QSize(32, 32));
}

// Builds the widgets only. The badges view gets its delegate and its data later, in
// pathPaneContainerControllerDidFinishAddingPane(), where the handler is created.
QWidget *FamilySearchStatisticsHandlerPane::createContainerViewForContent()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("FamilySearchStatisticsHandlerPaneContent"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, topLayoutMargin(), 0, bottomLayoutMargin());
    m_infoBadgesViewScrollView = new QScrollArea(view);
    m_infoBadgesViewScrollView->setObjectName(QStringLiteral("infoBadgesViewScrollView"));
    m_infoBadgesViewScrollView->setFrameShape(QFrame::NoFrame);
    m_infoBadgesViewScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With resizing off, the scroll area leaves the badges view at the size that view gives itself
    // instead of stretching it to the viewport.
    m_infoBadgesViewScrollView->setWidgetResizable(false);
    m_infoBadgesViewScrollView->viewport()->setAutoFillBackground(false);
    m_infoBadgesView = new InfoBadgesView;
    // The scroll area takes ownership of the badges view, which is why the view is created without
    // a parent.
    m_infoBadgesViewScrollView->setWidget(m_infoBadgesView);
    layout->addWidget(m_infoBadgesViewScrollView, 1);
    // Kept so that layoutMarginsChanged() can reach the layout and apply new margins.
    m_container = view;
    return view;
}

void FamilySearchStatisticsHandlerPane::pathPaneContainerControllerDidFinishAddingPane()
{
    FamilySearchBasePane::pathPaneContainerControllerDidFinishAddingPane();
    FamilySearchDocumentManager *manager = familySearchDocumentManager();
    // Without a document manager there is no handler, and the badges view stays without delegate
    // and data.
    if (!manager)
        return;
    // Removing the pane only stops the handler, so a pane that is added again finds it here.
    // Creating and registering inside this test keeps the pane from being added as a delegate a
    // second time.
    if (!m_statisticsHandler) {
        m_statisticsHandler = manager->newHandler<FamilySearchStatisticsHandler>();
        m_statisticsHandler->addDelegate(this);
    }
    // Runs on each adding, so it also restarts a handler that paneWillBeRemoved() has stopped. The
    // badges are read from the handler after this call.
    m_statisticsHandler->start();
    if (m_infoBadgesView) {
        m_infoBadgesView->setDelegate(this);
        m_infoBadgesView->setInfoBadgesDescription(m_statisticsHandler->infoBadgesDescriptionToDisplay());
    }
}

void FamilySearchStatisticsHandlerPane::paneWillBeRemoved()
{
    FamilySearchBasePane::paneWillBeRemoved();
    if (m_statisticsHandler)
        m_statisticsHandler->stop();
}

void FamilySearchStatisticsHandlerPane::teardown()
{
    // The picker goes first, because its commit action leads back into this pane. The lock gives
    // null if no picker was opened or it is already gone.
    if (auto widget = m_selectionWidget.lock())
        widget->close();
    if (m_infoBadgesView)
        m_infoBadgesView->teardown();
    if (m_statisticsHandler) {
        m_statisticsHandler->teardownAndReturnToDocumentManager();
        // Emptied after the return so that the destructor, or a second teardown(), does not hand
        // the same handler back again.
        m_statisticsHandler.reset();
    }
    FamilySearchBasePane::teardown();
}

void FamilySearchStatisticsHandlerPane::layoutMarginsChanged()
{
    FamilySearchBasePane::layoutMarginsChanged();
    // The margins can change before the content is built or after Qt has deleted it; the new
    // values are then picked up when the container is next created.
    if (m_container && m_container->layout())
        m_container->layout()->setContentsMargins(0, topLayoutMargin(), 0, bottomLayoutMargin());
}

void FamilySearchStatisticsHandlerPane::familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler)
{
    // A null handler counts as not busy and brings the badges to the front.
    if (handler && handler->isBusy())
        displayProgressViewWithMessage(L10n::core(QStringLiteral("_Common_PleaseWaitPlaceholder"), QStringLiteral("CoreCommon")));
    else
        displayContainerViewForContentAsFrontView();
}

void FamilySearchStatisticsHandlerPane::infoBadgesViewDidSelectInfoBadgeDescription(InfoBadgesView *,
                                                                                    const InfoBadgeDescription &,
                                                                                    const QString &guiActionIdentifier,
                                                                                    InfoBadgeView *badgeView)
{
    // The badge view is required as well, since the picker is anchored to it below.
    if (!m_statisticsHandler || !badgeView)
        return;
    QList<Person *> persons;
    // The identifiers are compared exactly, including case. An unknown one ends in the return
    // below and opens nothing.
    if (guiActionIdentifier == QLatin1String("DisplayMatched"))
        persons = m_statisticsHandler->matchedPersonsToDisplay();
    else if (guiActionIdentifier == QLatin1String("DisplayAutoMatched"))
        persons = m_statisticsHandler->autoMatchedPersonsToDisplay();
    else if (guiActionIdentifier == QLatin1String("DisplayUnmatched"))
        persons = m_statisticsHandler->unmatchedPersonsToDisplay();
    else
        return;
    ObjectList objects;
    objects.reserve(persons.size());
    // The const view keeps the loop from detaching the list, which would copy its entries if they
    // were shared.
    for (Person *person : std::as_const(persons))
        objects.push_back(person);
    // No persons, no picker.
    std::shared_ptr<PersonSelectionWidget> widget = PersonSelectionWidget::initWithPersonsToDisplay(objects);
    if (!widget)
        return;
    // The picker may outlive the pane. The guarded pointer then reads null and the commit action
    // does nothing.
    QPointer<FamilySearchStatisticsHandlerPane> self(this);
    // The commit action runs only with a target.
    widget->setCommitTarget(this);
    widget->setCommitAction([self](BaseFloatingWidget *w) {
        if (self)
            self->showPersonFromSelectionWidget(w);
    });
    // Stored weakly: the local shared pointer ends with this function, so the pane does not keep
    // the picker alive.
    m_selectionWidget = widget;
    // The rectangle is in the badge's own coordinates, so it has to be passed together with the
    // badge view.
    widget->showWithRect(badgeView->rect(), badgeView, BaseFloatingWidget::Edge::Bottom);
}

void FamilySearchStatisticsHandlerPane::showPersonFromSelectionWidget(BaseFloatingWidget *widget)
{
    // A null widget or one of another type gives a null selection and so a null person, which the
    // test below turns into a plain return.
    auto *selection = qobject_cast<PersonSelectionWidget *>(widget);
    Person *person = selection ? selection->selectedPerson() : nullptr;
    PathPaneContainerController *controller = pathPaneContainerController();
    if (!person || !controller)
        return;
    // A person without an edit pane description leaves the current panes as they are.
    if (FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(person))
        controller->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
}

ALR_REGISTER_FUNCTION_PANE(FamilySearchStatisticsHandlerPane)
