/*
 * Runs a sheet that shows one merge page at a time and keeps the bottom bar in step with it. The
 * controller's delegate calls build a page and pass it to
 * replaceCurrentContentViewWithContentView: the bar is emptied, the page slides in or appears at
 * once, and finishSwap removes the old page and asks the new one for its buttons.
 * m_currentContentView names the new page from the start of the slide, and later steps compare
 * against it to tell whether they still apply. There is no controller until sheetWillAppear has
 * run.
 */
#include "MergeBaseSheet.h"

#include "merge/MergeContentView.h"
#include "merge/MergeConflictView.h"
#include "merge/MergeFailedView.h"
#include "merge/MergeQueryDuplicateObjectsView.h"
#include "merge/MergeQueryMatchingObjectView.h"
#include "merge/MergeSelectCorrectObjectView.h"

#include "core/merge/MergeController.h"
#include "core/merge/MergeDuplicateObjectsUserQuery.h"
#include "core/merge/MergeMatchingObjectUserQuery.h"
#include "core/merge/MergeSelectCorrectObjectUserQuery.h"
#include "panes/AutoSaveSuspension.h"
#include "platform/widgets/AlertPresenter.h"
#include "platform/widgets/ViewAnimator.h"

#include <QEvent>
#include <QLabel>

namespace {
constexpr int BarHeight = 52;
constexpr int ButtonInset = 15;
constexpr int ButtonGap = 8;
} // namespace

MergeBaseSheet::MergeBaseSheet(CoreDataPackageController *packageController, QObject *parent)
    : BaseSheet(parent)
    , m_packageController(packageController)
{
    AutoSaveSuspension::suspend();
    // Records that this sheet owes one resume(), which the destructor pays.
    m_autoSaveSuspended = true;
}

// Saving resumes after teardown, so the controller is shut down while automatic saving is still
// suspended.
MergeBaseSheet::~MergeBaseSheet()
{
    MergeBaseSheet::teardown();
    if (m_autoSaveSuspended) {
        m_autoSaveSuspended = false;
        AutoSaveSuspension::resume();
    }
}

void MergeBaseSheet::teardown()
{
    if (m_sheetTornDown)
        return;
    m_sheetTornDown = true;
    if (m_cancelAlert) {
        m_cancelAlert->teardown();
        m_cancelAlert.reset();
    }
    if (m_mergeController) {
        // The delegate goes first, so the controller cannot call this sheet through it while
        // shutting down. The object itself is kept until the sheet is destroyed, so
        // mergeController() still returns it.
        m_mergeController->setMergeControllerDelegate(nullptr);
        m_mergeController->teardown();
    }
    dropCurrentPage();
    removeBottomButtons();
    if (m_cancelButton)
        m_cancelButton->deleteLater();
    if (m_statusLabel)
        m_statusLabel->deleteLater();
    m_statusMessage.clear();
    m_packageController = nullptr;
    BaseSheet::teardown();
}

std::unique_ptr<MergeController> MergeBaseSheet::makeMergeController()
{
    return std::make_unique<MergeController>();
}

void MergeBaseSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->resize(1100, 680);
    setContentView(content);
    auto *bar = new QWidget;
    bar->resize(1100, BarHeight);
    bar->setMinimumHeight(BarHeight);
    setBottomBarContentView(bar);
    // The page follows the content view; the bar's buttons follow its edges.
    struct Follow : QObject
    {
        MergeBaseSheet *sheet;
        Follow(MergeBaseSheet *s, QObject *parent) : QObject(parent), sheet(s) {}
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() != QEvent::Resize)
                return false;
            // During a slide the animator sets the page's geometry, so a resize must not
            // interfere; finishSwap fits the page to the size the content view has by then.
            if (watched == sheet->contentView() && sheet->currentContentView()
                && !ViewAnimator::isAnimating(sheet->currentContentView()))
                sheet->currentContentView()->setGeometry(sheet->contentView()->rect());
            if (watched == sheet->bottomBarContentView())
                sheet->updateBottomButtons();
            return false;
        }
    };
    auto *follow = new Follow(this, content);
    content->installEventFilter(follow);
    bar->installEventFilter(follow);
}

// Adds the bars to the 680 high content: a bottom bar of 52 and a title bar of 28 give 1100 by
// 760.
QSize MergeBaseSheet::initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const
{
    return QSize(1100, 680 + bottomBarHeight + titleBarHeight);
}

void MergeBaseSheet::sheetWillAppear()
{
    BaseSheet::sheetWillAppear();
    // The factory is virtual; called from the constructor, it would not reach a subclass's
    // override. The delegate is still unset here and must be set before the merge starts.
    m_mergeController = makeMergeController();
}

// Compares the class name exactly, so a page of a derived class counts as another page. On a
// match, make is not called and the page on show keeps the arguments it was built with.
void MergeBaseSheet::presentContentView(const char *className,
                                        const std::function<MergeContentView *(const QRect &)> &make, int animation)
{
    if (m_currentContentView && qstrcmp(m_currentContentView->metaObject()->className(), className) == 0)
        return;
    if (!contentView())
        return;
    replaceCurrentContentViewWithContentView(make(contentView()->rect()), animation);
}

// The new page may be null, which leaves the sheet empty. With content 1100 wide, a sliding page
// goes from x = 1100 to 0 and the old one from 0 to -1100. The bar has no buttons until finishSwap
// runs.
void MergeBaseSheet::replaceCurrentContentViewWithContentView(MergeContentView *page, int animation)
{
    removeBottomButtons();
    const bool animated = animation == SlideFromRight && ViewAnimator::animationsEnabled();
    MergeContentView *oldPage = m_currentContentView;
    if (oldPage)
        oldPage->willBeRemoved();
    QWidget *content = contentView();
    if (page && content) {
        QRect frame = content->rect();
        if (animated)
            frame.translate(frame.width(), 0);
        // setParent hides a widget, so show() must follow it.
        page->setParent(content);
        page->setGeometry(frame);
        page->show();
    }
    // Callers see the new page from here on. If page C replaces B while B is still sliding in over
    // A, the completion for A and B finds C current: it removes A but neither calls wasAdded on B
    // nor fills the bar.
    m_currentContentView = page;
    if (!animated) {
        finishSwap(oldPage, page);
        return;
    }
    ViewAnimator animator(true, SlideDurationMs / 1000.0);
    if (oldPage)
        animator.setFrame(oldPage, oldPage->geometry().translated(-oldPage->width(), 0));
    if (page)
        animator.setFrame(page, content->rect());
    // Pages and sheet may be deleted before the slide ends; the weak pointers then turn null and
    // their part is skipped.
    QPointer<MergeContentView> oldRef(oldPage);
    QPointer<MergeContentView> newRef(page);
    QPointer<MergeBaseSheet> self(this);
    animator.setCompletionHandler([self, oldRef, newRef] {
        if (self)
            self->finishSwap(oldRef, newRef);
    });
    animator.start();
}

void MergeBaseSheet::finishSwap(MergeContentView *oldPage, MergeContentView *newPage)
{
    if (newPage && newPage == m_currentContentView) {
        if (contentView())
            newPage->setGeometry(contentView()->rect());
        newPage->wasAdded();
    }
    // The comparison spares a page that was handed in again as its own replacement.
    if (oldPage && oldPage != m_currentContentView) {
        oldPage->teardown();
        oldPage->hide();
        // The page may be the sender of what led here.
        oldPage->deleteLater();
    }
    // Also true when both are null, which leaves the bar without buttons.
    if (newPage == m_currentContentView)
        updateBottomButtons();
}

void MergeBaseSheet::dropCurrentPage()
{
    if (!m_currentContentView)
        return;
    MergeContentView *page = m_currentContentView;
    // Cleared before the page is torn down, so code reached from there finds no current page. This
    // does not touch the bar, so callers pair it with removeBottomButtons.
    m_currentContentView = nullptr;
    page->teardown();
    page->hide();
    page->deleteLater();
}

QList<QPushButton *> MergeBaseSheet::placed(const QList<QPointer<QPushButton>> &buttons)
{
    QList<QPushButton *> out;
    for (const QPointer<QPushButton> &button : buttons)
        if (button)
            out.append(button);
    return out;
}

void MergeBaseSheet::removeBottomButtons()
{
    // Taking a button off the bar must not delete it, since the page keeps it for the next time.
    // Cancel belongs to the sheet, so it is only hidden.
    for (QPushButton *button : placed(m_leftButtons))
        button->setParent(nullptr);
    for (QPushButton *button : placed(m_rightButtons))
        if (button != m_cancelButton)
            button->setParent(nullptr);
    if (m_cancelButton)
        m_cancelButton->hide();
    m_leftButtons.clear();
    m_rightButtons.clear();
}

// Rebuilds the bar after a swap and when the bar is resized. The old buttons come off first,
// because the page may now return a different set.
void MergeBaseSheet::updateBottomButtons()
{
    QWidget *bar = bottomBarContentView();
    MergeContentView *page = m_currentContentView;
    if (!bar)
        return;
    for (QPushButton *button : placed(m_leftButtons))
        button->setParent(nullptr);
    for (QPushButton *button : placed(m_rightButtons))
        if (button != m_cancelButton)
            button->setParent(nullptr);
    m_leftButtons.clear();
    m_rightButtons.clear();
    if (m_cancelButton)
        m_cancelButton->hide();
    if (!page)
        return;
    const int w = bar->width();
    const int h = bar->height();
    int x = ButtonInset;
    for (QPushButton *button : page->leftAlignedBottomButtons()) {
        button->setParent(bar);
        button->move(x, (h - button->height()) / 2);
        button->show();
        x += button->width() + ButtonGap;
        m_leftButtons.append(button);
    }
    QList<QPushButton *> right = page->rightAlignedBottomButtons();
    if (page->shouldAddCancelButton()) {
        if (!m_cancelButton) {
            m_cancelButton = new QPushButton(MergeContentView::text(QStringLiteral("_Common_CancelButton")), bar);
            m_cancelButton->setAutoDefault(false);
            m_cancelButton->resize(m_cancelButton->sizeHint().width() + 20, m_cancelButton->sizeHint().height());
            connect(m_cancelButton, &QPushButton::clicked, this, [this] { shouldCancelMerge(); });
        }
        right.append(m_cancelButton);
    }
    // Works from the right edge inwards, so Cancel, appended last, ends up leftmost. On a bar 1100
    // wide r starts at 1085; a 90 wide button goes to 995 and leaves r at 987, then an 80 wide
    // Cancel goes to 907 and leaves r at 899.
    int r = w - ButtonInset;
    for (QPushButton *button : right) {
        r -= button->width();
        button->setParent(bar);
        button->move(r, (h - button->height()) / 2);
        button->show();
        r -= ButtonGap;
        m_rightButtons.append(button);
    }
    if (!m_statusMessage.isEmpty() && page->shouldShowStatusMessage()) {
        if (!m_statusLabel) {
            m_statusLabel = new QLabel(bar);
            m_statusLabel->setAlignment(Qt::AlignCenter);
            QPalette p = m_statusLabel->palette();
            p.setColor(QPalette::WindowText, p.color(QPalette::PlaceholderText));
            m_statusLabel->setPalette(p);
        }
        m_statusLabel->setParent(bar);
        const int labelHeight = m_statusLabel->sizeHint().height();
        // The space between the two groups: x = 15 and r = 899 give 884. If the groups overlap,
        // the width is 0 and not negative.
        const int width = std::max(0, r - x);
        m_statusLabel->setText(m_statusLabel->fontMetrics().elidedText(m_statusMessage, Qt::ElideRight, width));
        m_statusLabel->setToolTip(m_statusMessage);
        m_statusLabel->setGeometry(x, (h - labelHeight) / 2, width, labelHeight);
        m_statusLabel->show();
    } else if (m_statusLabel) {
        m_statusLabel->clear();
        m_statusLabel->hide();
    }
}

void MergeBaseSheet::updateStatusMessage(const QString &message)
{
    // True when the message turns from empty to filled or back, so the label must come or go and
    // the bar is rebuilt.
    const bool appears = m_statusMessage.isEmpty() != message.isEmpty();
    m_statusMessage = message;
    // A page that shows the status line keeps it current (the bar itself stays as it is).
    if (m_currentContentView && m_currentContentView->shouldShowStatusMessage() && m_statusLabel
        && m_statusLabel->isVisible() && !appears) {
        m_statusLabel->setText(
            m_statusLabel->fontMetrics().elidedText(m_statusMessage, Qt::ElideRight, m_statusLabel->width()));
        m_statusLabel->setToolTip(m_statusMessage);
    } else if (appears && m_currentContentView && m_currentContentView->shouldShowStatusMessage()
               && !m_rightButtons.isEmpty()) {
        // Skipped while the bar has no right buttons, as during a slide; finishSwap then picks up
        // the stored message.
        updateBottomButtons();
    }
}

void MergeBaseSheet::shouldCancelMerge()
{
    if (m_mergeController)
        m_mergeController->delegateRequestsCancelingMerge();
}

void MergeBaseSheet::close(QObject *sender)
{
    // Escape and the window's close button: only where the page offers Cancel, and as Cancel.
    if (sender && sender == sheet()) {
        if (m_currentContentView && m_currentContentView->shouldAddCancelButton())
            shouldCancelMerge();
        return;
    }
    BaseSheet::close(sender);
}

void MergeBaseSheet::presentUserQuery(MergeUserQuery *query, MergeController *)
{
    if (auto *matching = dynamic_cast<MergeMatchingObjectUserQuery *>(query)) {
        // The next question about the same kind of object keeps the page.
        if (auto *page = qobject_cast<MergeQueryMatchingObjectView *>(currentContentView());
            page && page->userQuery() && page->userQuery()->entityName() == matching->entityName()) {
            page->setUserQuery(matching);
            return;
        }
        // The factory may return null; the page on show then stays.
        if (MergeQueryMatchingObjectView *page = MergeQueryMatchingObjectView::queryMatchingObjectViewForUserQuery(matching))
            replaceCurrentContentViewWithContentView(page, SlideFromRight);
        return;
    }
    if (auto *select = dynamic_cast<MergeSelectCorrectObjectUserQuery *>(query)) {
        // The 100 by 100 frame does not last; the swap sets the page's real geometry.
        replaceCurrentContentViewWithContentView(new MergeSelectCorrectObjectView(QRect(0, 0, 100, 100), select),
                                                 SlideFromRight);
        return;
    }
    // Every duplicates question gets a page of its own.
    if (auto *duplicates = dynamic_cast<MergeDuplicateObjectsUserQuery *>(query))
        if (MergeQueryDuplicateObjectsView *page =
                MergeQueryDuplicateObjectsView::queryMergeDuplicateObjectsViewForUserQuery(duplicates))
            replaceCurrentContentViewWithContentView(page, SlideFromRight);
}

void MergeBaseSheet::presentConflict(ConflictResolutionControllerConflict *conflict, MergeController *controller)
{
    if (conflict && contentView())
        replaceCurrentContentViewWithContentView(new MergeConflictView(contentView()->rect(), conflict, controller),
                                                 SlideFromRight);
}

void MergeBaseSheet::mergeControllerFailedMerging(MergeController *controller, const Error &error)
{
    if (contentView())
        replaceCurrentContentViewWithContentView(new MergeFailedView(contentView()->rect(), controller, error),
                                                 SlideFromRight);
}

void MergeBaseSheet::mergeControllerWillCancelMerging(MergeController *)
{
    removeBottomButtons();
    dropCurrentPage();
}

// The page is left alone here, as mergeControllerWillCancelMerging drops it.
void MergeBaseSheet::mergeControllerCanceledMerging(MergeController *controller)
{
    closeForController(controller, false);
}

void MergeBaseSheet::mergeControllerRequestsClose(MergeController *controller)
{
    closeForController(controller, true);
}

void MergeBaseSheet::closeForController(MergeController *controller, bool dropPage)
{
    // Cut first, so the controller sends nothing more to a sheet that is closing.
    if (controller)
        controller->setMergeControllerDelegate(nullptr);
    if (dropPage) {
        removeBottomButtons();
        dropCurrentPage();
    }
    // Named with its class to pass by the overridden close() and its test of the sender.
    BaseSheet::close(this);
}
