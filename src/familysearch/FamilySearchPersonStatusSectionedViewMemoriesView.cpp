/*
 * Shows a person's memories in a grid above a strip with a download button, and runs the download
 * of them all and the upload of one picture. update() feeds the grid from the status handler; the
 * grid reports clicks back through its delegate methods. A download runs in a batch handler owned
 * by this view, whose state changes lead to updateUserInterfaceState(), the one place that sets
 * the button, grid and spinner. An upload goes from the media picker through
 * mediaSelectionWidgetDidCommit() to the same edit sheet that a click on a memory opens.
 */
#include "familysearch/FamilySearchPersonStatusSectionedViewMemoriesView.h"

#include "controls/ControlsSpinner.h"
#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "core/model/BaseMedia.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "familysearch/FamilySearchBaseSectionedView.h"
#include "familysearch/FamilySearchErrorPresentationHelper.h"
#include "familysearch/FamilySearchMemoryEditSheet.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "platform/L10n.h"

#include <QJsonObject>

namespace {

// Looks up this view's own titles, all under the same "FamilySearch" name. The key is read as
// Latin-1, so it should stay a plain ASCII literal.
QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

} // namespace

FamilySearchPersonStatusSectionedViewMemoriesView::FamilySearchPersonStatusSectionedViewMemoriesView(
    FamilySearchBaseSectionedView *handlerView)
    : FamilySearchSectionedViewBaseSectionView(handlerView)
{
    setObjectName(QStringLiteral("FamilySearchPersonStatusSectionedViewMemoriesView"));
    m_memoriesContentView = new FamilySearchMemoriesContentView(handlerView ? handlerView->documentManager() : nullptr, this);
    m_memoriesContentView->setDelegate(this);
    m_downloadButton = new QPushButton(text("_FamilySearchPersonStatusSectionedViewMemoriesView_DownloadAllMemoriesButton"), this);
    m_downloadButton->setObjectName(QStringLiteral("downloadAllMemoriesToLocalButton"));
    m_downloadButton->adjustSize();
    connect(m_downloadButton, &QPushButton::clicked, this, &FamilySearchPersonStatusSectionedViewMemoriesView::downloadAllMemoriesToLocal);
    m_bottomLine = new QFrame(this);
    m_bottomLine->setFrameShape(QFrame::HLine);
    m_bottomLine->setFrameShadow(QFrame::Sunken);
    m_progressIndicator = new ControlsSpinner(this);
    m_progressIndicator->setObjectName(QStringLiteral("progressIndicator"));
    // The size is fixed here because layoutContent() only moves the spinner and uses its width and
    // height to centre it.
    m_progressIndicator->resize(32, 32);
    m_progressIndicator->hide();
    // Both calls need the child widgets made above: the first places them, the second sets the
    // button and spinner for a view with no memories and no batch yet.
    layoutContent();
    updateUserInterfaceState();
}

FamilySearchPersonStatusSectionedViewMemoriesView::~FamilySearchPersonStatusSectionedViewMemoriesView()
{
    // teardown() resets the pointer, so this acts only when the view is destroyed without it; a
    // batch still held is then handed back here.
    if (m_batchHandler)
        m_batchHandler->teardownAndReturnToDocumentManager();
}

void FamilySearchPersonStatusSectionedViewMemoriesView::teardown()
{
    if (m_memoriesContentView) {
        m_memoriesContentView->teardown();
        delete m_memoriesContentView;
    }
    if (m_batchHandler) {
        // The view leaves as delegate first, so that nothing the batch reports while it shuts down
        // comes back into a view being taken apart.
        m_batchHandler->removeDelegate(this);
        m_batchHandler->teardownAndReturnToDocumentManager();
        m_batchHandler.reset();
    }
    FamilySearchSectionedViewBaseSectionView::teardown();
}

FamilySearchPersonStatusHandler *FamilySearchPersonStatusSectionedViewMemoriesView::statusHandler() const
{
    // The cast gives null when the enclosing view runs another kind of handler; callers treat that
    // like having no handler.
    return handlerView() ? qobject_cast<FamilySearchPersonStatusHandler *>(handlerView()->handler()) : nullptr;
}

ObjectList FamilySearchPersonStatusSectionedViewMemoriesView::allMediaIncludingFromEventsAndFacts(const Person *person)
{
    ObjectList media;
    if (!person)
        return media;
    // Appends one container's media in relation order. The same steps serve the person, each event
    // and each fact, since all of them have media relations.
    auto add = [&media](const BaseObject *container) {
        for (BaseObject *object : container->mediaRelations()) {
            BaseObject *medium = static_cast<MediaRelation *>(object)->baseMedia();
            // A relation may have no medium, and a deleted one is left out. The search through the
            // list keeps each medium single: a portrait attached to both the person and the birth
            // event appears once, at the person's place.
            if (medium && !medium->isDeleted() && std::find(media.begin(), media.end(), medium) == media.end())
                media.push_back(medium);
        }
    };
    add(person);
    for (BaseObject *event : person->events())
        add(event);
    for (BaseObject *fact : person->facts())
        add(fact);
    return media;
}

void FamilySearchPersonStatusSectionedViewMemoriesView::update()
{
    // The handler supplies the bare list, while listFromJson() takes an object, so the list is
    // wrapped under the "sourceDescriptions" key first.
    if (FamilySearchPersonStatusHandler *handler = statusHandler(); handler && m_memoriesContentView)
        m_memoriesContentView->setMemoriesToDisplay(FamilySearchMemory::listFromJson(
            QJsonObject{{QStringLiteral("sourceDescriptions"), handler->memoriesToDisplay()}}));
    // Comes after the grid is filled, because whether the button is enabled depends on the
    // memories the grid now holds. It also runs without a handler, which turns the button off.
    updateUserInterfaceState();
}

void FamilySearchPersonStatusSectionedViewMemoriesView::viewWillBecomeFrontView()
{
    // The grid is started when the section comes to the front, not in update(), which only hands
    // it the list.
    if (m_memoriesContentView)
        m_memoriesContentView->start();
}

void FamilySearchPersonStatusSectionedViewMemoriesView::downloadAllMemoriesToLocal()
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    FamilySearchDocumentManager *manager = handler ? handler->documentManager() : nullptr;
    // Without a document manager no batch handler can be made; a batch already running is left
    // alone.
    if (!manager)
        return;
    // A second download replaces the first: only the new one reports here.
    if (m_batchHandler) {
        m_batchHandler->removeDelegate(this);
        m_batchHandler->teardownAndReturnToDocumentManager();
        m_batchHandler.reset();
    }
    // The delegate and the person's ID are set before start(), so the batch knows what to fetch
    // and its first reports already reach this view.
    m_batchHandler = manager->newHandler<FamilySearchPersonMemoriesBatchDownloadHandler>();
    m_batchHandler->addDelegate(this);
    m_batchHandler->setPersonIDsToDownloadMemories({handler->familySearchIDToUseOnFamilySearch()});
    m_batchHandler->start();
    // Shows the spinner at once, or leaves it hidden if the batch has already finished inside
    // start().
    updateUserInterfaceState();
}

void FamilySearchPersonStatusSectionedViewMemoriesView::updateUserInterfaceState()
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    Person *person = handler ? handler->localPerson() : nullptr;
    const QList<FamilySearchMemory> memories =
        m_memoriesContentView ? m_memoriesContentView->memoriesToDisplay() : QList<FamilySearchMemory>();
    // A finished batch handler is kept until the next download or teardown(), so the pointer alone
    // does not mean that a batch is running; the state has to be asked as well.
    const bool batchRunning = m_batchHandler && m_batchHandler->state() != FamilySearchBaseHandler::StateFinished;
    // The order of the tests matters: the check for memories already present locally comes last
    // and is reached only with a person, a filled grid and no batch running. With three memories
    // shown and all three present locally, the button is off.
    if (m_downloadButton)
        m_downloadButton->setEnabled(person && !memories.isEmpty() && !batchRunning
                                     && !FamilySearchPersonMemoriesBatchDownloadHandler::areAllMemoriesAlreadyPresentLocallyForPerson(
                                         memories, person));
    // Grid and spinner take turns: while a batch runs the grid is hidden and the spinner turns in
    // the middle of the section.
    if (m_memoriesContentView)
        m_memoriesContentView->setVisible(!batchRunning);
    if (m_progressIndicator) {
        m_progressIndicator->setVisible(batchRunning);
        if (batchRunning)
            m_progressIndicator->startAnimation();
        else
            m_progressIndicator->stopAnimation();
    }
}

void FamilySearchPersonStatusSectionedViewMemoriesView::resizeEvent(QResizeEvent *event)
{
    FamilySearchSectionedViewBaseSectionView::resizeEvent(event);
    layoutContent();
}

void FamilySearchPersonStatusSectionedViewMemoriesView::layoutContent()
{
    const QRect b = rect();
    const int buttonHeight = m_downloadButton ? m_downloadButton->sizeHint().height() : 0;
    // The strip is the button's height plus 12 pixels above and below. In a section 400 high with
    // a button of 30, the strip is 54: the grid gets 346, the line sits at y 346 and the button at
    // 346 + 12 = 358.
    const int strip = buttonHeight + 24;
    // In a section lower than the strip the difference would be negative, so the grid's height
    // stops at 0.
    if (m_memoriesContentView)
        m_memoriesContentView->setGeometry(b.x(), b.y(), b.width(), qMax(0, b.height() - strip));
    if (m_downloadButton) {
        // The size hint is applied again at each layout, so the button's real height matches the
        // one the strip was computed from.
        m_downloadButton->resize(m_downloadButton->sizeHint());
        m_downloadButton->move(12, b.height() - strip + (strip - buttonHeight) / 2);
    }
    if (m_bottomLine)
        m_bottomLine->setGeometry(b.x(), b.height() - strip, b.width(), 1);
    if (m_progressIndicator)
        m_progressIndicator->move(b.center() - QPoint(m_progressIndicator->width() / 2, m_progressIndicator->height() / 2));
}

void FamilySearchPersonStatusSectionedViewMemoriesView::familySearchHandlerDidUpdateState(FamilySearchBaseHandler *)
{
    // Which handler reports and its new state are not looked at here; the refresh reads the state
    // from the batch handler the view holds.
    updateUserInterfaceState();
}

void FamilySearchPersonStatusSectionedViewMemoriesView::familySearchPersonMemoriesBatchDownloadHandlerDidCompleteDownload(
    FamilySearchPersonMemoriesBatchDownloadHandler *, const QString &message, const QString &informative)
{
    // The controls are brought up to date before the closing report goes up on this view's window.
    updateUserInterfaceState();
    FamilySearchErrorPresentationHelper::presentFamilySearchAlert(message, informative, window());
}

void FamilySearchPersonStatusSectionedViewMemoriesView::openMemoryEditSheet(const std::optional<FamilySearchMemory> &memory,
                                                                           MediaRelation *relation)
{
    // Serves two cases: a memory without a relation opens an existing memory, and a relation
    // without a memory starts an upload of that picture.
    FamilySearchPersonStatusHandler *handler = statusHandler();
    if (!handler)
        return;
    auto sheet = std::make_shared<FamilySearchMemoryEditSheet>(handler->documentManager(), memory,
                                                               handler->familySearchIDToUseOnFamilySearch(),
                                                               handler->localPerson(), relation);
    // Only a weak reference is kept, for memoryEditSheet(); this view does not keep the sheet
    // alive after the function returns.
    m_memoryEditSheet = sheet;
    // The sheet may close after this view is gone. The guarded pointer turns null then and the
    // callback does nothing, where a captured "this" would dangle.
    QPointer<FamilySearchPersonStatusSectionedViewMemoriesView> self(this);
    sheet->openAsSheetModalForWindow(window(), [self](qint64) {
        if (self)
            self->updateUserInterfaceState();
    });
}

void FamilySearchPersonStatusSectionedViewMemoriesView::familySearchMemoriesContentViewDidClickOnMemory(
    FamilySearchMemoriesContentView *, const FamilySearchMemory &memory)
{
    openMemoryEditSheet(memory, nullptr);
}

bool FamilySearchPersonStatusSectionedViewMemoriesView::familySearchMemoriesContentViewShouldShowUploadItem(
    FamilySearchMemoriesContentView *)
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    return handler && handler->canUploadMemories();
}

QString FamilySearchPersonStatusSectionedViewMemoriesView::familySearchMemoriesContentViewRequestsTitleForUploadItem(
    FamilySearchMemoriesContentView *)
{
    return text("_FamilySearchPersonStatusSectionedViewMemoriesView_UploadButtonTitle");
}

QString FamilySearchPersonStatusSectionedViewMemoriesView::familySearchMemoriesContentViewRequestsSubTitleForUploadItem(
    FamilySearchMemoriesContentView *)
{
    return text("_FamilySearchPersonStatusSectionedViewMemoriesView_UploadButtonSubTitle");
}

void FamilySearchPersonStatusSectionedViewMemoriesView::familySearchMemoriesContentViewDidClickOnUploadItem(
    FamilySearchMemoriesContentView *, QWidget *itemView, const QRect &itemRect)
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    Person *person = handler ? handler->localPerson() : nullptr;
    // The picker needs the person's object context for its list and the clicked item as its
    // anchor; if either is missing, it is not opened.
    if (!person || !person->managedObjectContext() || !itemView)
        return;
    auto widget = std::make_shared<MediaSelectionWidget>(person->managedObjectContext());
    // One picture per upload: the commit reads just the first selected medium.
    widget->setAllowsMultiselect(false);
    widget->setPermittedMedia(allMediaIncludingFromEventsAndFacts(person));
    widget->setAddButtonTitle(text("_FamilySearchPersonStatusSectionedViewMemoriesView_WidgetUploadButtonTitle"));
    widget->setCommitTarget(this);
    QPointer<FamilySearchPersonStatusSectionedViewMemoriesView> self(this);
    widget->setCommitAction([self](BaseFloatingWidget *committed) {
        if (self)
            self->mediaSelectionWidgetDidCommit(committed);
    });
    // A weak reference, as with the edit sheet: it lets others find the picker while it exists but
    // does not hold it open.
    m_mediaSelectionWidget = widget;
    // The anchor is a 20 by 20 square in the item view's coordinates, around the middle of the
    // item, or of the whole view when no valid rectangle came. For an item at (100, 50), 81 wide
    // and 61 high, the centre is (140, 80) and the square starts at (130, 70).
    const QPoint centre = itemRect.isValid() ? itemRect.center() : itemView->rect().center();
    widget->showWithRect(QRect(centre - QPoint(10, 10), QSize(20, 20)), itemView, BaseFloatingWidget::Edge::Left);
}

void FamilySearchPersonStatusSectionedViewMemoriesView::mediaSelectionWidgetDidCommit(BaseFloatingWidget *widget)
{
    auto *picker = qobject_cast<MediaSelectionWidget *>(widget);
    FamilySearchPersonStatusHandler *handler = statusHandler();
    Person *person = handler ? handler->localPerson() : nullptr;
    // The handler and person are looked up again, as they may have changed while the picker was
    // open. An empty selection ends the upload quietly.
    if (!picker || !person || picker->selectedMedia().empty())
        return;
    BaseObject *medium = picker->selectedMedia().front();
    // Only a picture of the person itself is uploaded.
    for (BaseObject *object : person->mediaRelations()) {
        auto *relation = static_cast<MediaRelation *>(object);
        // The edit sheet takes the relation between person and picture, not the picture alone, so
        // the person's own relations are searched for it. A deleted relation is passed over, and
        // the first live one ends the search.
        if (relation->baseMedia() == medium && !relation->isDeleted()) {
            openMemoryEditSheet(std::nullopt, relation);
            return;
        }
    }
}

// Nothing in this file constructs the section; the class is handed to the section view registry
// instead.
ALR_REGISTER_FAMILYSEARCH_SECTION_VIEW(FamilySearchPersonStatusSectionedViewMemoriesView)
