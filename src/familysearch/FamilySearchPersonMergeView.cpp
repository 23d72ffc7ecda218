/*
 * Shows the compare table for two persons and carries the merge between a
 * FamilySearchPersonMergeHandler and the owner of the view. Calls such as start() and
 * performMerge() go down to the handler; its callbacks come back up and end as a dialog, a table
 * update or a call to the delegate. The widgets come from a nib factory registered under the
 * view's name, which loadNib() needs when the constructor runs. There is no handler without a
 * manager or after teardown(), so the forwarding methods check for it first.
 */
#include "familysearch/FamilySearchPersonMergeView.h"

#include "familysearch/FamilySearchCompareTableView.h"
#include "familysearch/FamilySearchStandardAnswers.h"
#include "panes/NibCache.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Initialised at program load, so that the factory is in place when a view's constructor calls
// loadNib().
const bool nibRegistered = [] {
    NibCache::registerNib(QStringLiteral("FamilySearchPersonMergeView"), [](QObject *owner) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(500, 500);
        auto *layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *scrollArea = new QScrollArea(view);
        scrollArea->setObjectName(QStringLiteral("compareTableViewScrollView"));
        scrollArea->setFrameShape(QFrame::NoFrame);
        scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The table keeps its own size instead of being stretched to the viewport, so it has to
        // size itself. A table wider than the viewport gets no horizontal bar.
        scrollArea->setWidgetResizable(false);
        auto *table = new FamilySearchCompareTableView;
        scrollArea->setWidget(table);
        layout->addWidget(scrollArea);
        // The cast works although the owner is still under construction, because its constructor
        // body is already running. An owner of another class would get the widgets without
        // outlets.
        if (auto *mergeView = qobject_cast<FamilySearchPersonMergeView *>(owner))
            mergeView->setNibOutlets(scrollArea, table);
        contents.contentView = view;
        return contents;
    });
    return true;
}();

} // namespace

FamilySearchPersonMergeView::FamilySearchPersonMergeView(FamilySearchDocumentManager *manager, QWidget *parent)
    : NibLoadingView(parent), m_documentManager(manager)
{
    Q_UNUSED(nibRegistered)
    setObjectName(QStringLiteral("FamilySearchPersonMergeView"));
    resize(500, 500);
    loadNib();
    // The handler comes after loadNib(), so a callback finds the table in place. Without a manager
    // the view stays a bare table.
    if (manager) {
        m_mergeHandler = manager->newHandler<FamilySearchPersonMergeHandler>();
        m_mergeHandler->addDelegate(this);
    }
}

// The owner may have called teardown() before; the handler part is then skipped, because its
// pointer was reset.
FamilySearchPersonMergeView::~FamilySearchPersonMergeView()
{
    teardown();
}

void FamilySearchPersonMergeView::resizeEvent(QResizeEvent *event)
{
    NibLoadingView::resizeEvent(event);
    if (contentView())
        contentView()->setGeometry(rect());
}

void FamilySearchPersonMergeView::setNibOutlets(QScrollArea *scrollArea, FamilySearchCompareTableView *table)
{
    m_compareTableViewScrollArea = scrollArea;
    m_compareTableView = table;
}

// The handler drops this view as delegate before it is torn down, so nothing it reports while
// ending reaches a view that is half dismantled. Only then is it returned to the manager and
// released.
void FamilySearchPersonMergeView::teardown()
{
    m_documentManager.clear();
    if (m_mergeHandler) {
        m_mergeHandler->removeDelegate(this);
        m_mergeHandler->teardownAndReturnToDocumentManager();
        m_mergeHandler.reset();
    }
    m_delegate = nullptr;
    if (m_compareTableView)
        m_compareTableView->teardown();
    NibLoadingView::teardown();
}

QString FamilySearchPersonMergeView::survivorFamilySearchPersonID() const
{
    return m_mergeHandler ? m_mergeHandler->survivorFamilySearchPersonID() : QString();
}

void FamilySearchPersonMergeView::setSurvivorFamilySearchPersonID(const QString &id)
{
    if (m_mergeHandler)
        m_mergeHandler->setSurvivorFamilySearchPersonID(id);
}

QString FamilySearchPersonMergeView::duplicateFamilySearchPersonID() const
{
    return m_mergeHandler ? m_mergeHandler->duplicateFamilySearchPersonID() : QString();
}

void FamilySearchPersonMergeView::setDuplicateFamilySearchPersonID(const QString &id)
{
    if (m_mergeHandler)
        m_mergeHandler->setDuplicateFamilySearchPersonID(id);
}

// The table receives its description here, after the handler has started. Later changes of that
// description only need the rebuild() in the update callback.
void FamilySearchPersonMergeView::start()
{
    if (!m_mergeHandler)
        return;
    m_mergeHandler->start();
    if (m_compareTableView)
        m_compareTableView->setCompareTableDescription(m_mergeHandler->compareTableDescription());
}

void FamilySearchPersonMergeView::stop()
{
    if (m_mergeHandler)
        m_mergeHandler->stop();
}

void FamilySearchPersonMergeView::performMerge()
{
    if (m_mergeHandler)
        m_mergeHandler->performMerge();
}

void FamilySearchPersonMergeView::familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler)
{
    Q_UNUSED(handler)
    if (m_delegate)
        m_delegate->familySearchPersonMergeViewDidUpdateState(this);
}

// An error is passed to the delegate as a state update too, so that an owner whose buttons follow
// the handler looks at it again after a failure. Critical and other errors are treated alike.
void FamilySearchPersonMergeView::familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                                                       bool critical)
{
    Q_UNUSED(handler) Q_UNUSED(critical)
    FamilySearchStandardAnswers::showError(window(), error);
    if (m_delegate)
        m_delegate->familySearchPersonMergeViewDidUpdateState(this);
}

// The handler gets its answer through completionHandler, which is handed on to the dialog and not
// called in this method.
void FamilySearchPersonMergeView::familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *handler,
                                                                                const Question &question,
                                                                                std::function<void(int answer)> completionHandler)
{
    Q_UNUSED(handler)
    FamilySearchStandardAnswers::askQuestion(window(), question, std::move(completionHandler));
}

void FamilySearchPersonMergeView::familySearchHandlerWantsReasonForChange(FamilySearchBaseHandler *handler,
                                                                          const QString &changeDescription,
                                                                          std::function<void(const QString &, bool)> completionHandler)
{
    Q_UNUSED(handler)
    // A merge writes to the service like every other change: the user gives a reason.
    FamilySearchStandardAnswers::askReasonForChange(window(), m_documentManager, changeDescription, std::move(completionHandler));
}

void FamilySearchPersonMergeView::familySearchPersonMergeHandlerHasUpdatedCompareTableDescription(FamilySearchPersonMergeHandler *)
{
    if (m_compareTableView)
        m_compareTableView->rebuild();
}

// The IDs are read from the handler at this moment, not remembered from the setters, so the
// delegate hears what the handler holds once the merge is done.
void FamilySearchPersonMergeView::familySearchPersonMergeHandlerDidPerformMerge(FamilySearchPersonMergeHandler *handler)
{
    if (m_delegate && handler)
        m_delegate->familySearchPersonMergeViewDidMergeFamilySearchPersonID(this, handler->survivorFamilySearchPersonID(),
                                                                            handler->duplicateFamilySearchPersonID());
}

void FamilySearchPersonMergeView::familySearchPersonMergeHandlerDidReceivePersonIDsDidChange(FamilySearchPersonMergeHandler *)
{
    if (m_delegate)
        m_delegate->familySearchPersonMergeViewDidReceivePersonIDsDidChange(this);
}
