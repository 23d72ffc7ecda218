/*
 * Runs the sheets that export or remove part of a tree: the slice controller asks for pages, and
 * the base sheet swaps them in one at a time. Requests wait in a queue, and m_animationIsRunning
 * blocks the next swap until finishSwap() has put the new page and its buttons in place. The two
 * subclasses set themselves as the controller's delegate, start the work and answer its callbacks
 * with pages. Teardown cuts the delegate, the animation and the queue, after which no further swap
 * starts.
 */
#include "merge/SliceBaseSheet.h"

#include "core/model/ManagedObjectContext.h"
#include "merge/BulkChangeGuard.h"
#include "merge/SliceContentView.h"
#include "panes/AutoSaveSuspension.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

namespace {

// One handler shared by all export sheets, created empty on first use. The reference lets the
// setter replace it.
std::function<void(const QUrl &)> &openDocumentHandler()
{
    static std::function<void(const QUrl &)> handler;
    return handler;
}

// Keeps the page filling the content and the bottom buttons placed when the sheet resizes.
class ResizeWatcher : public QObject
{
public:
    // The watched widget is the parent, so the watcher is deleted with it and needs no pointer of
    // its own.
    ResizeWatcher(QWidget *watched, std::function<void()> onResize)
        : QObject(watched), m_onResize(std::move(onResize))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            m_onResize();
        // The event is only observed: false lets the widget handle it as usual.
        return false;
    }

private:
    std::function<void()> m_onResize;
};

} // namespace

SliceBaseSheet::SliceBaseSheet(ManagedObjectContext *context, QObject *parent)
    : BaseSheet(parent), m_sliceController(std::make_unique<SliceController>(context))
{
    AutoSaveSuspension::suspend();
    // Pairs the suspension with exactly one resume() in the destructor.
    m_autoSaveSuspended = true;
}

SliceBaseSheet::~SliceBaseSheet()
{
    // Named with its class because virtual dispatch doesn't reach subclasses from a destructor.
    // After an earlier teardown the call returns at once.
    SliceBaseSheet::teardown();
    // Once, whatever way the sheet ended.
    if (m_autoSaveSuspended) {
        m_autoSaveSuspended = false;
        AutoSaveSuspension::resume();
    }
}

void SliceBaseSheet::teardown()
{
    if (m_sheetTornDown)
        return;
    // Set first: from here on updateBottomButtons() and tryNextViewTransition() do nothing, even
    // if a call below leads back to them.
    m_sheetTornDown = true;
    if (m_animation)
        m_animation->stop();
    if (m_sliceController) {
        // The delegate is cleared before the controller's teardown, so that the controller can't
        // call back into a sheet that is closing.
        m_sliceController->setSliceControllerDelegate(nullptr);
        m_sliceController->teardown();
    }
    if (m_currentContentView) {
        m_currentContentView->teardown();
        m_currentContentView->deleteLater();
    }
    // Queued pages have not become the current page, so the step above misses them.
    for (const Transition &t : std::as_const(m_waitingViewTransitions))
        if (t.view)
            t.view->deleteLater();
    m_waitingViewTransitions.clear();
    removeBottomButtons();
    BaseSheet::teardown();
}

void SliceBaseSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("SliceSheetContent"));
    content->resize(1024, 552);
    new ResizeWatcher(content, [this] {
        // During a swap the animation moves the page; its finished handler applies the new size
        // instead.
        if (m_currentContentView && !m_animationIsRunning)
            m_currentContentView->setGeometry(pageFrame());
    });
    setContentView(content);
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("SliceSheetBottomBar"));
    bar->resize(1024, 48);
    new ResizeWatcher(bar, [this] { updateBottomButtons(); });
    setBottomBarContentView(bar);
}

QRect SliceBaseSheet::pageFrame() const
{
    // Before the content view exists, the size it will be created with is used.
    return contentView() ? contentView()->rect() : QRect(0, 0, 1024, 552);
}

QList<QPushButton *> SliceBaseSheet::rightAlignedBottomButtons() const
{
    QList<QPushButton *> buttons;
    // The pointers turn null when a page deletes its buttons; such entries are left out.
    for (const QPointer<QPushButton> &b : m_rightButtons)
        if (b)
            buttons << b;
    return buttons;
}

void SliceBaseSheet::replaceCurrentContentViewWithContentView(SliceContentView *page, int animation)
{
    // Pages asked for in quick succession appear in the order of the requests, each after the swap
    // before it has finished.
    m_waitingViewTransitions.append({page, animation});
    tryNextViewTransition();
}

void SliceBaseSheet::tryNextViewTransition()
{
    if (m_animationIsRunning || m_waitingViewTransitions.isEmpty() || m_sheetTornDown)
        return;
    const Transition next = m_waitingViewTransitions.takeFirst();
    animateReplaceCurrentContentViewWithContentView(next.view, next.animation);
}

void SliceBaseSheet::animateReplaceCurrentContentViewWithContentView(SliceContentView *page, int animation)
{
    m_animationIsRunning = true;
    removeBottomButtons();
    // With the user's animation setting off, each swap is done at once, whatever was asked for.
    const int effective =
        UserDefaults::standardUserDefaults().boolForKey(QStringLiteral("AnimateGUIElements")) ? animation : NoAnimation;
    SliceContentView *old = m_currentContentView;
    if (old)
        old->willBeRemoved();
    const QRect frame = pageFrame();
    if (page) {
        page->setParent(contentView());
        QRect start = frame;
        // The new page starts one width outside the frame: at a width of 1024, x is 1024 for
        // SlideForward and -1024 for SlideBackward.
        if (effective == SlideBackward)
            start.translate(-frame.width(), 0);
        else if (effective == SlideForward)
            start.translate(frame.width(), 0);
        page->setGeometry(start);
        if (effective == Fade) {
            auto *opacity = new QGraphicsOpacityEffect(page);
            opacity->setOpacity(0);
            page->setGraphicsEffect(opacity);
        }
        page->show();
        page->raise();
    }
    // Set before the animation starts, so progress reports already reach the new page while it
    // moves in.
    m_currentContentView = page;
    // Without a new page there is nothing to animate; the old one is just removed.
    if (effective == NoAnimation || !page) {
        finishSwap(old, page);
        return;
    }
    auto *animator = new QVariantAnimation(this);
    m_animation = animator;
    animator->setDuration(SwapDurationMs);
    animator->setEasingCurve(QEasingCurve::InOutQuad);
    animator->setStartValue(0.0);
    animator->setEndValue(1.0);
    // Either page can be deleted while the animation runs, so the lambdas hold guarded pointers
    // and test them.
    const QPointer<SliceContentView> oldPage(old);
    const QPointer<SliceContentView> newPage(page);
    connect(animator, &QVariantAnimation::valueChanged, this, [=](const QVariant &value) {
        const double t = value.toDouble();
        const int w = frame.width();
        // For a fade only the new page changes; it lies on top, and the old one stays still
        // beneath it.
        if (effective == Fade) {
            if (auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(newPage ? newPage->graphicsEffect() : nullptr))
                opacity->setOpacity(t);
            return;
        }
        // Both pages move the same way, edge to edge. At a width of 1024 and t = 0.25,
        // SlideForward puts the new page at x = 768 and the old one at -256.
        const int direction = effective == SlideForward ? 1 : -1;
        if (newPage)
            newPage->move(frame.x() + int(direction * w * (1 - t)), frame.y());
        if (oldPage)
            oldPage->move(frame.x() - int(direction * w * t), frame.y());
    });
    connect(animator, &QVariantAnimation::finished, this, [this, oldPage, newPage, animator] {
        animator->deleteLater();
        if (newPage) {
            // Setting null deletes the opacity effect. The frame is read anew because the sheet
            // may have been resized during the swap.
            newPage->setGraphicsEffect(nullptr);
            newPage->setGeometry(pageFrame());
        }
        finishSwap(oldPage, newPage);
    });
    animator->start();
}

// The common end of swaps with and without animation. wasAdded() runs while m_animationIsRunning
// is still set, so a page requested from inside it is queued. The flag falls only after the
// buttons are placed, and then the queue goes on.
void SliceBaseSheet::finishSwap(SliceContentView *oldPage, SliceContentView *newPage)
{
    if (newPage)
        newPage->wasAdded();
    // A page that replaces itself must not be torn down.
    if (oldPage && oldPage != newPage) {
        oldPage->teardown();
        oldPage->hide();
        oldPage->deleteLater();
    }
    updateBottomButtons();
    m_animationIsRunning = false;
    tryNextViewTransition();
}

// The page's buttons are only hidden and taken off the bar, as the page may hand out the same ones
// again. The Cancel button is made for this sheet at each swap and is therefore deleted.
void SliceBaseSheet::removeBottomButtons()
{
    for (const QPointer<QPushButton> &b : std::as_const(m_rightButtons))
        if (b) {
            b->hide();
            b->setParent(nullptr);
        }
    m_rightButtons.clear();
    if (m_cancelButton)
        m_cancelButton->deleteLater();
    m_cancelButton = nullptr;
}

void SliceBaseSheet::updateBottomButtons()
{
    QWidget *bar = bottomBarContentView();
    if (!bar || m_sheetTornDown)
        return;
    SliceContentView *page = m_currentContentView;
    // Buttons are fetched only when the list is empty, which is the case after
    // removeBottomButtons(). A resize finds them present and just places them again.
    if (m_rightButtons.isEmpty() && page) {
        for (QPushButton *b : page->rightAlignedBottomButtons())
            m_rightButtons << b;
        if (page->shouldAddCancelButton()) {
            m_cancelButton = page->bottomButtonWithTitle(
                L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")), [this] { shouldCancel(); });
            m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
            m_cancelButton->setShortcut(QKeySequence(Qt::Key_Escape));
            // Added last, so Cancel stands to the left of the page's own buttons.
            m_rightButtons << m_cancelButton;
        }
    }
    // Right to left: the first ends 15 points from the right edge, each next 8 points left of it.
    int right = bar->width() - 15;
    // In a bar 1024 wide, a first button of 100 goes to x = 909, and a second of 80 then ends at
    // 901 and goes to x = 821. Deleted buttons leave no gap.
    for (const QPointer<QPushButton> &b : std::as_const(m_rightButtons)) {
        if (!b)
            continue;
        b->setParent(bar);
        b->move(right - b->width(), (bar->height() - b->height()) / 2);
        b->show();
        right -= b->width() + 8;
    }
}

void SliceBaseSheet::sliceControllerDidReachProgressLevel(SliceController *, float level, const QString &progress,
                                                          const QString &status)
{
    // Reports that reach another page are ignored.
    if (auto *page = qobject_cast<SliceProgressView *>(m_currentContentView.data())) {
        page->setProgress(level);
        page->setSliceStatus(status);
        page->setSliceProgress(progress);
    }
}

// The delegate is cleared before close(), so the controller can't send this sheet more requests
// while it closes.
void SliceBaseSheet::endForController()
{
    if (m_sliceController)
        m_sliceController->setSliceControllerDelegate(nullptr);
    close();
}

void SliceBaseSheet::sliceControllerCanceledSlicing(SliceController *)
{
    endForController();
}

void SliceBaseSheet::sliceControllerRequestsCloseFinishedView(SliceController *)
{
    endForController();
}

// ---------------------------------------------------------------------------------------------

namespace {

// Filled by position in applyTexts() calls: a new field in the middle would shift the texts after
// it in both sheets.
struct SelectionTexts
{
    const char *left, *right, *commit, *addSelected, *removeSelected, *addAll, *removeAll, *addDescendants,
        *removeDescendants, *addAncestors, *removeAncestors;
};

void applyTexts(SlicePersonGroupSelectionView *page, const SelectionTexts &t)
{
    auto text = [](const char *key) { return SliceContentView::text(QString::fromLatin1(key)); };
    PersonGroupSelectionView *view = page->personGroupSelectionView();
    view->setLeftHeaderText(text(t.left));
    view->setRightHeaderText(text(t.right));
    page->setCommitButtonText(text(t.commit));
    view->setAddSelectedPersonsButtonText(text(t.addSelected));
    view->setRemoveSelectedPersonsButtonText(text(t.removeSelected));
    view->setAddAllPersonsButtonText(text(t.addAll));
    view->setRemoveAllPersonsButtonText(text(t.removeAll));
    view->setAddDescendantsOfSelectedPersonButtonText(text(t.addDescendants));
    view->setRemoveDescendantsOfSelectedPersonButtonText(text(t.removeDescendants));
    view->setAddAncestorsOfSelectedPersonButtonText(text(t.addAncestors));
    view->setRemoveAncestorsOfSelectedPersonButtonText(text(t.removeAncestors));
    // Called last, when all the button texts are set.
    view->updateCenterButtons();
}

} // namespace

void SliceExportSubtreeSheet::setOpenDocumentHandler(std::function<void(const QUrl &)> handler)
{
    openDocumentHandler() = std::move(handler);
}

void SliceExportSubtreeSheet::sheetWillAppear()
{
    // The delegate has to be set before the start, or the controller's request for the first page
    // would find no sheet.
    SliceBaseSheet::sheetWillAppear();
    sliceController()->setSliceControllerDelegate(this);
    sliceController()->startExportSubtree();
}

void SliceExportSubtreeSheet::viewPersonGroupSelectionForSliceController(SliceController *)
{
    presentContentView<SlicePersonGroupSelectionView>(NoAnimation, [](SlicePersonGroupSelectionView *page) {
        applyTexts(page, {"_Slice_ExportSubtree_LeftHeader", "_Slice_ExportSubtree_RightHeader",
                          "_Slice_ExportSubtree_CommitButton", "_Slice_ExportSubtree_AddSelectedPersons",
                          "_Slice_ExportSubtree_RemoveSelectedPerson", "_Slice_ExportSubtree_AddAllPersons",
                          "_Slice_ExportSubtree_RemoveAllPersons", "_Slice_ExportSubtree_AddDescendantsOfPerson",
                          "_Slice_ExportSubtree_RemoveDescendantsOfPerson", "_Slice_ExportSubtree_AddAncestorsOfPerson",
                          "_Slice_ExportSubtree_RemoveAncestorsOfPerson"});
    });
}

void SliceExportSubtreeSheet::viewProgressViewForSliceController(SliceController *)
{
    presentContentView<SliceProgressView>(NoAnimation, [](SliceProgressView *page) {
        page->setHeaderText(SliceContentView::text(QStringLiteral("_Slice_ExportSubtree_Progress_Header")));
    });
}

void SliceExportSubtreeSheet::sliceControllerFinishedSlicing(SliceController *)
{
    presentContentView<SliceExportSubtreeFinishedView>(SlideForward);
}

void SliceExportSubtreeSheet::sliceControllerRequestsOpenExportedSubtreeAtURL(SliceController *, const QUrl &url)
{
    // Only a local package is opened, and only if a handler was set. In each case the sheet then
    // closes.
    if (url.isLocalFile() && url.toLocalFile().endsWith(QLatin1String(".alrpkg")) && openDocumentHandler())
        openDocumentHandler()(url);
    endForController();
}

// The sheet doesn't close itself here. It asks the controller, whose
// sliceControllerCanceledSlicing() call then closes it.
void SliceExportSubtreeSheet::shouldCancel()
{
    if (sliceController())
        sliceController()->delegateRequestsCanceling();
}

void SliceRemoveSubtreeSheet::sheetWillAppear()
{
    SliceBaseSheet::sheetWillAppear();
    sliceController()->setSliceControllerDelegate(this);
    sliceController()->startRemoveSubtree();
}

void SliceRemoveSubtreeSheet::viewPersonGroupSelectionForSliceController(SliceController *)
{
    QPointer<SliceRemoveSubtreeSheet> self(this);
    presentContentView<SlicePersonGroupSelectionView>(NoAnimation, [self](SlicePersonGroupSelectionView *page) {
        applyTexts(page, {"_Slice_RemoveSubtree_LeftHeader", "_Slice_RemoveSubtree_RightHeader",
                          "_Slice_RemoveSubtree_CommitButton", "_Slice_RemoveSubtree_AddSelectedPersons",
                          "_Slice_RemoveSubtree_RemoveSelectedPersons", "_Slice_RemoveSubtree_AddAllPersons",
                          "_Slice_RemoveSubtree_RemoveAllPersons", "_Slice_RemoveSubtree_AddDescendantsOfPerson",
                          "_Slice_RemoveSubtree_RemoveDescendantsOfPerson", "_Slice_RemoveSubtree_AddAncestorsOfPerson",
                          "_Slice_RemoveSubtree_RemoveAncestorsOfPerson"});
        // The page stores this handler, so it holds sheet and page by guarded pointers: neither is
        // kept alive or used after it is gone.
        QPointer<SlicePersonGroupSelectionView> guardedPage(page);
        // Puts the question of askAndRemovePersons() between the page's commit button and the
        // controller, a step the export sheet doesn't have.
        page->setCommitHandler([self, guardedPage](const ObjectList &persons) {
            if (self)
                self->askAndRemovePersons(persons, guardedPage);
        });
    });
}

void SliceRemoveSubtreeSheet::askAndRemovePersons(const ObjectList &persons,
                                                  QPointer<SlicePersonGroupSelectionView> page)
{
    // Like every change over the whole tree: the counts first, with the offer of a backup.
    SliceController *controller = sliceController();
    if (!controller)
        return;
    const auto text = [](const char *key) { return SliceContentView::text(QString::fromLatin1(key)); };
    QPointer<SliceRemoveSubtreeSheet> self(this);
    BulkChangeGuard::Request request;
    request.window = sheet();
    request.context = controller->managedObjectContext();
    request.message = text("_Slice_RemoveSubtree_ConfirmHeadline");
    // arg() fills the lowest numbered marker first, so in the text the number of persons takes the
    // lower one and the number of families the next.
    request.informative = text("_Slice_RemoveSubtree_ConfirmInformative")
                              .arg(SliceController::removablePersonCount(persons))
                              .arg(SliceController::familiesLeftEmptyByRemoving(persons));
    request.undoActionName = text("_Slice_RemoveSubtree_UndoActionName");
    // The persons are captured by value, so the list stays valid after this method returns; the
    // sheet and its controller are tested again when the work runs.
    request.work = [self, persons] {
        if (self && self->sliceController())
            self->sliceController()->delegateSelectedPersons(persons);
    };
    // If nothing was changed, the page is told, provided it still exists, that its commit was
    // declined.
    request.finished = [page](bool changed) {
        if (!changed && page)
            page->commitDeclined();
    };
    BulkChangeGuard::run(request);
}

void SliceRemoveSubtreeSheet::viewProgressViewForSliceController(SliceController *)
{
    presentContentView<SliceProgressView>(NoAnimation);
}

void SliceRemoveSubtreeSheet::sliceControllerFinishedSlicing(SliceController *)
{
    presentContentView<SliceRemoveSubtreeFinishedView>(SlideForward);
}

// As for the export, the controller decides and its callback closes the sheet.
void SliceRemoveSubtreeSheet::shouldCancel()
{
    if (sliceController())
        sliceController()->delegateRequestsCanceling();
}
