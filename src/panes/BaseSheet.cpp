/*
 * Builds a dialog window around a content view and takes it through opening and closing. The three
 * open methods all pass through prepareForOpening, which makes the content and the window only
 * while they do not exist, so a later opening shows the same window again. m_isOpen is the switch
 * they share: it is set just before the presenter is asked to show the window, and whichever of
 * close() and windowDidFinish() comes first clears it, leaving the other nothing to do. After
 * teardown() no opening succeeds.
 */
#include "BaseSheet.h"

#include "platform/ReleaseLater.h"

#include "BaseFloatingWidget.h"
#include "BaseSheetContentBackgroundView.h"
#include "BaseSheetFooterView.h"
#include "BaseSheetHeaderView.h"
#include "BaseSheetWindow.h"
#include "NibCache.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLayout>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {
// A view made in code without an explicit size answers its size hint, within its minimum and
// maximum sizes (a bar given a fixed height keeps that height, whatever its layout hints).
QSize effectiveSize(const QWidget *view)
{
    if (!view)
        return QSize();
    if (view->testAttribute(Qt::WA_Resized))
        return view->size();
    // Raising to the minimum comes before capping at the maximum: a bar fixed at 40 that hints 24
    // gives 40 both ways. An empty view hints -1 by -1, which the minimum of 0 lifts to 0.
    return view->sizeHint().expandedTo(view->minimumSize()).boundedTo(view->maximumSize());
}
} // namespace

BaseSheet::BaseSheet(QObject *parent)
    : QObject(parent)
{
}

BaseSheet::~BaseSheet()
{
    // A virtual call in a destructor stays in this class, so a subclass override of teardown() or
    // close() is not reached from here.
    teardown();
}

QSize BaseSheet::initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const
{
    const QSize content = effectiveSize(m_contentView);
    // The width comes from the content alone; a wider bottom bar does not widen the sheet. Content
    // of 300 by 150 with bars of 40 and 38 gives 300 by 228.
    return QSize(content.width(), content.height() + bottomBarHeight + titleBarHeight);
}

bool BaseSheet::loadNibNamed(const QString &name)
{
    const NibCache::Builder *nib = NibCache::nibNamed(name);
    if (!nib)
        return false;
    const NibContents contents = (*nib)(this);
    delete contents.topBar; // pane nibs only; a sheet sets its bottom bar in nibDidLoad
    if (!contents.contentView)
        return false;
    setContentView(contents.contentView);
    return true;
}

void BaseSheet::setContentView(QWidget *view)
{
    // Without this return, assigning the current view again would schedule it for deletion while
    // it is still in use.
    if (m_contentView == view)
        return;
    // Before the window exists nothing else would delete the replaced view. Afterwards it is a
    // child of the window's container and goes with that.
    if (m_contentView && !m_sheet)
        m_contentView->deleteLater();
    m_contentView = view;
}

void BaseSheet::setBottomBarContentView(QWidget *view)
{
    if (m_bottomBarContentView == view)
        return;
    if (m_bottomBarContentView && !m_sheet)
        m_bottomBarContentView->deleteLater();
    m_bottomBarContentView = view;
}

bool BaseSheet::createContentViewOrLoadNibIfNecessary()
{
    // Content from an earlier opening is kept, so the nib and creation hooks do not run again for
    // it.
    if (m_contentView)
        return true;
    const QString nib = nibName();
    if (!nib.isEmpty()) {
        // An overridden loader may answer true without assigning a content view, so both are
        // checked.
        if (!loadNibNamed(nib) || !m_contentView) {
            qWarning().noquote() << QStringLiteral("Failed to load Sheet Window Nib '%1'").arg(nib);
            return false;
        }
        // Runs before createSheet() measures the views, which is why a bottom bar assigned in this
        // hook still counts towards the window's size.
        nibDidLoad();
        return true;
    }
    manuallyCreateAndAssignContentViewAndBottomBarContentView();
    return m_contentView != nullptr;
}

void BaseSheet::createSheet()
{
    if (m_sheet || !m_contentView)
        return;
    const QString title = titleForHeader();
    m_bottomBarHeight = m_bottomBarContentView ? effectiveSize(m_bottomBarContentView).height() : 0;
    // A header needs both a title and a style other than 2. A height of 0 also means that no
    // header view is made below.
    m_titleBarHeight = (!title.isEmpty() && headerStyle() != 2) ? TitleBarHeight : 0;

    const QSize minimum = minSheetSize();
    const QSize maximum = maxSheetSize();
    // With the default limits, an initial 150 by 228 becomes 200 by 228.
    const QSize initial = initialSheetSizeWithBottomBarHeight(m_bottomBarHeight, m_titleBarHeight);
    // Per dimension; the maximum wins when the two conflict.
    const QSize size(std::min(std::max(initial.width(), minimum.width()), maximum.width()),
                     std::min(std::max(initial.height(), minimum.height()), maximum.height()));

    m_sheet = new BaseSheetWindow(this);
    if (!title.isEmpty())
        m_sheet->setWindowTitle(title);
    if (isResizable()) {
        // Bounded so that the window's minimum cannot exceed its maximum when a subclass gives
        // conflicting limits, in line with the clamping above.
        m_sheet->setMinimumSize(minimum.boundedTo(maximum));
        m_sheet->setMaximumSize(maximum);
        m_sheet->resize(size);
    } else {
        m_sheet->setFixedSize(size);
    }

    auto *container = new QWidget;
    container->resize(size);
    // setParent() hides a view that was visible before, so each view moved into the window is
    // shown explicitly afterwards.
    m_contentView->setParent(container);
    m_contentView->show();

    if (m_bottomBarContentView) {
        m_footerView = new BaseSheetFooterView(container);
        m_footerView->setBaseSheet(this);
        m_bottomBarContentView->setParent(m_footerView);
        m_bottomBarContentView->show();
    }
    if (m_titleBarHeight > 0) {
        m_headerView = new BaseSheetHeaderView(container);
        m_headerView->setBaseSheet(this);
        m_headerView->setStyle(headerStyle());
        m_headerView->setTitle(title);
    }
    m_backgroundView = new BaseSheetContentBackgroundView(container);
    // A child made last is stacked on top, so without this the background would cover the content.
    m_backgroundView->lower();

    m_sheet->setContainerView(container);
    connect(m_sheet, &BaseSheetWindow::containerResized, this, &BaseSheet::layoutSheet);
    // On the close() path m_isOpen is already false when this arrives, and windowDidFinish returns
    // at once.
    connect(m_sheet, &QDialog::finished, this, &BaseSheet::windowDidFinish);
    // A window that goes with the window it was lent to ends the sheet too.
    // By then only its QObject part is left: forget it before the window state is reset.
    connect(m_sheet, &QObject::destroyed, this, [this] {
        m_sheet.clear();
        windowDidFinish();
    });
    // Places the views now rather than waiting for the first containerResized.
    layoutSheet();
}

void BaseSheet::layoutSheet()
{
    if (!m_sheet || !m_sheet->containerView())
        return;
    const QSize size = m_sheet->containerView()->size();
    // The content gets what the bars leave, never less than 0. In a container 228 high with a
    // header of 38 and a footer of 40, it starts at 38 and is 150 high, and the footer starts at
    // 188.
    const QRect contentFrame(0, m_titleBarHeight, size.width(),
                             std::max(0, size.height() - m_bottomBarHeight - m_titleBarHeight));
    if (m_contentView)
        m_contentView->setGeometry(contentFrame);
    if (m_footerView) {
        m_footerView->setGeometry(0, size.height() - m_bottomBarHeight, size.width(),
                                  m_bottomBarHeight);
        if (m_bottomBarContentView)
            m_bottomBarContentView->setGeometry(0, 0, size.width(), m_bottomBarHeight);
    }
    if (m_headerView)
        m_headerView->setGeometry(0, 0, size.width(), m_titleBarHeight);
    if (m_backgroundView)
        m_backgroundView->setGeometry(contentFrame);
}

bool BaseSheet::prepareForOpening()
{
    if (m_tornDown)
        return false;
    // The content must come first, because createSheet() measures it and does nothing without it.
    if (!createContentViewOrLoadNibIfNecessary())
        return false;
    createSheet();
    return m_sheet != nullptr;
}

void BaseSheet::retainWhileOpen()
{
    // lock() answers null for a sheet that no shared_ptr manages; such a sheet is kept alive by
    // its owner alone.
    if (!m_selfRetain)
        m_selfRetain = weak_from_this().lock();
}

void BaseSheet::releaseRetainLater()
{
    if (!m_selfRetain)
        return;
    // After the current event: the caller of close() may still use the sheet.
    ReleaseLater::release(std::move(m_selfRetain));
    // Leaves the member empty whatever release() did with its argument, so that the next opening
    // takes a fresh reference.
    m_selfRetain.reset();
}

void BaseSheet::openAsSheetModalForWindow(QWidget *window)
{
    openAsSheetModalForWindow(window, {});
}

void BaseSheet::openAsSheetModalForWindow(QWidget *window, CompletionHandler completionHandler)
{
    if (m_isOpen)
        return;
    QWidget *parentWindow = window ? window->window() : nullptr;
    // Happens before the content is built, so floating widgets in that window close even when the
    // sheet then cannot open.
    if (parentWindow)
        BaseFloatingWidget::closeCurrentWidgetsInWindow(parentWindow);
    if (!parentWindow || !prepareForOpening()) {
        // Nothing can be shown: answer "cancelled" rather than never.
        if (completionHandler)
            completionHandler(ResultCode::Cancel);
        return;
    }
    m_openedAsSheet = true;
    m_openedAsWindow = false;
    retainWhileOpen();
    m_windowForSheet = parentWindow;
    m_sheet->setParentWindowToUseForTintColor(parentWindow);
    // The window already exists when this hook runs, but isOpen() still answers false.
    sheetWillAppear();
    // Set before the presenter is called, so that a window ending inside that call is still seen
    // as open and windowDidFinish can clean up.
    m_isOpen = true;
    const bool began = SheetPresenter::openAsSheetModalForWindow(
        m_sheet, parentWindow, [handler = std::move(completionHandler)](int result) {
            // Calling an empty std::function throws, and the overload without a handler passes
            // one.
            if (handler)
                handler(result);
        });
    if (!began) {
        // Undoes the steps above: the open flag, the tint window, the window pointer and the
        // self-reference.
        windowDidFinish();
        return;
    }
    sheetDidAppear();
}

qint64 BaseSheet::openAsModal()
{
    if (m_isOpen)
        return ResultCode::Cancel;
    if (!prepareForOpening())
        return ResultCode::Cancel;
    m_openedAsSheet = false;
    m_openedAsWindow = false;
    retainWhileOpen();
    // Keep this object alive through the modal run even when close() gives up the retain.
    const std::shared_ptr<BaseSheet> keepDuringRun = m_selfRetain;
    m_windowForSheet.clear();
    m_sheet->setParentWindowToUseForTintColor(nullptr);
    sheetWillAppear();
    m_isOpen = true;
    // The modal run puts the window on screen and then waits: the sheet has appeared then.
    connect(m_sheet, &BaseSheetWindow::shown, this, &BaseSheet::sheetDidAppear,
            Qt::SingleShotConnection);
    // Returns only when the modal run is over.
    SheetPresenter::openAsModal(m_sheet);
    // Still set only if neither close() nor the window's finished signal has cleared it during the
    // run.
    if (m_isOpen)
        windowDidFinish();
    // Answers the stored result, not the presenter's. No opening resets it, so it keeps its value
    // until setModalSessionResult is called again.
    return m_modalSessionResult;
}

void BaseSheet::openAsWindow()
{
    if (m_isOpen || !prepareForOpening())
        return;
    m_openedAsSheet = false;
    m_openedAsWindow = true;
    retainWhileOpen();
    m_windowForSheet.clear();
    m_sheet->setParentWindowToUseForTintColor(nullptr);
    sheetWillAppear();
    m_isOpen = true;
    if (!SheetPresenter::openAsWindow(m_sheet)) {
        windowDidFinish();
        return;
    }
    sheetDidAppear();
}

void BaseSheet::close(QObject *)
{
    if (!m_isOpen)
        return;
    // The sheet still counts as open here, so an override must not call close(), which would
    // recurse without end.
    sheetWillClose();
    // Cleared before the window ends: a completion handler may open the sheet again.
    m_isOpen = false;
    if (m_sheet) {
        m_sheet->setParentWindowToUseForTintColor(nullptr);
        SheetPresenter::endSheet(m_sheet, int(m_modalSessionResult));
    }
    m_windowForSheet.clear();
    releaseRetainLater();
}

void BaseSheet::windowDidFinish()
{
    // The window ended without close() (or could not be shown): keep the state true.
    if (!m_isOpen)
        return;
    m_isOpen = false;
    if (m_sheet)
        m_sheet->setParentWindowToUseForTintColor(nullptr);
    m_windowForSheet.clear();
    releaseRetainLater();
}

void BaseSheet::resizeToSize(const QSize &size)
{
    // The window's own limits still apply: a sheet that is not resizable has equal minimum and
    // maximum sizes and keeps its size.
    if (m_sheet)
        m_sheet->resize(size);
}

void BaseSheet::fitSheetToContent()
{
    if (!m_sheet || !m_contentView)
        return;
    QLayout *layout = m_contentView->layout();
    // Makes the layout take in parts that were just shown or hidden; otherwise the hints below
    // could still describe the old arrangement.
    if (layout)
        layout->activate();
    const int width = m_sheet->width();
    int contentHeight = m_contentView->sizeHint().height();
    // Wrapped text needs a height that depends on the width, while the plain size hint assumes the
    // content's preferred width.
    if (layout && layout->hasHeightForWidth())
        contentHeight = layout->totalHeightForWidth(width);
    contentHeight = std::max(contentHeight, m_contentView->minimumSizeHint().height());
    const QSize minimum = minSheetSize();
    const QSize maximum = maxSheetSize();
    // The bars count towards the limits: content of 100 with bars of 40 and 38 makes 178, which
    // the default minimum raises to 200.
    const int height = std::min(std::max(contentHeight + m_bottomBarHeight + m_titleBarHeight,
                                         minimum.height()),
                                maximum.height());
    if (isResizable())
        m_sheet->resize(width, height);
    else
        m_sheet->setFixedSize(width, height);
}

void BaseSheet::teardown()
{
    if (m_tornDown)
        return;
    // Closing comes before the flag and the clearing below, because it still needs the window to
    // end it and deliver the result.
    if (m_isOpen)
        close(this);
    m_tornDown = true;
    // The bars and the window hold plain pointers to this sheet and may outlive it until the
    // deferred deletion runs, so those pointers are cleared first.
    if (m_headerView)
        m_headerView->setBaseSheet(nullptr);
    if (m_footerView)
        m_footerView->setBaseSheet(nullptr);
    if (m_sheet) {
        // Keeps the hiding and the later destruction of the window from calling back into this
        // sheet.
        m_sheet->disconnect(this);
        m_sheet->setParentWindowToUseForTintColor(nullptr);
        m_sheet->setBaseSheet(nullptr);
        m_sheet->hide();
        // Later: teardown may run inside the window's own finished signal. The window takes
        // the content, footer, header and background views along.
        m_sheet->deleteLater();
    } else {
        // No window holds the views, so they have to be deleted one by one.
        if (m_contentView)
            m_contentView->deleteLater();
        if (m_bottomBarContentView)
            m_bottomBarContentView->deleteLater();
    }
    m_sheet.clear();
    m_contentView.clear();
    m_bottomBarContentView.clear();
    m_headerView.clear();
    m_footerView.clear();
    m_backgroundView.clear();
    m_userInfo.clear();
}
