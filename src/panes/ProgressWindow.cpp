/*
 * Shows a modal progress panel during work that blocks the main thread, and keeps it painted by
 * running short nested event loops. open and close are counted: the first open shows the panel and
 * the matching last close hides it, while the object holds a reference to itself in between.
 * Setters change the widgets; some redraw at once, others wait for the throttled redraw that
 * setProgress triggers. teardown ends everything for good, and open does nothing after it.
 */
#include "ProgressWindow.h"

#include "platform/ReleaseLater.h"

#include "platform/L10n.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/ImageCatalog.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace {
constexpr int PanelWidth = 460;
constexpr int PanelHeight = 140;
constexpr int IconSide = 64;
constexpr int TextX = 104;
// 460 - 104 - 20 = 336, which leaves a right margin of 20.
constexpr int TextWidth = PanelWidth - TextX - 20;

QProgressBar *makeBar(QWidget *container, bool indeterminate)
{
    auto *bar = new QProgressBar(container);
    bar->setTextVisible(false);
    // Qt draws a bar whose minimum and maximum are both 0 as a busy indicator.
    if (indeterminate)
        bar->setRange(0, 0);
    else
        bar->setRange(0, 100);
    const int height = bar->sizeHint().height();
    // Centred vertically: a bar 20 high in the container of 24 starts at y = 2.
    const int y = int(std::lround((container->height() - height) / 2.0));
    bar->setGeometry(0, y, container->width(), height);
    bar->hide();
    return bar;
}
} // namespace

ProgressWindow::ProgressWindow(QWidget *windowForSheet)
    : m_windowForSheet(windowForSheet ? windowForSheet->window() : nullptr)
{
    buildPanel();
    // A negative value selects the indeterminate bar; makeBar left both hidden.
    setProgress(-1);
}

ProgressWindow::~ProgressWindow()
{
    teardown();
}

void ProgressWindow::buildPanel()
{
    // The panel has no parent to delete it, so teardown has to. CustomizeWindowHint drops the
    // default title bar buttons, leaving just the title.
    auto *panel = new QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    panel->setWindowTitle(L10n::app("_ProgressWindow_Title"));
    panel->setFixedSize(PanelWidth, PanelHeight);
    // The panel is ended by its owner only: neither Escape nor the window manager closes it.
    panel->installEventFilter(this);
    m_progressWindow = panel;

    m_iconView = new QLabel(panel);
    m_iconView->setGeometry(20, 20, IconSide, IconSide);
    m_iconView->setAlignment(Qt::AlignCenter);
    const QImage appIcon = ImageCatalog::imageNamed(QStringLiteral("AppIcon"),
                                                    QSize(IconSide, IconSide));
    if (!appIcon.isNull())
        m_iconView->setPixmap(QPixmap::fromImage(appIcon));

    m_headlineText = new QLabel(panel);
    m_headlineText->setGeometry(TextX, 18, TextWidth, 20);
    m_headlineText->setFont(TQDrawing_FontHelper::boldSystemFontOfSize(
        TQDrawing_FontHelper::systemFontSize()));

    m_informativeText = new QLabel(panel);
    m_informativeText->setGeometry(TextX, 40, TextWidth, 32);
    m_informativeText->setWordWrap(true);
    m_informativeText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_informativeText->setFont(TQDrawing_FontHelper::systemFontOfSize(
        TQDrawing_FontHelper::smallSystemFontSize()));

    m_progressIndicatorContainerView = new QWidget(panel);
    m_progressIndicatorContainerView->setGeometry(TextX, 74, TextWidth, 24);

    m_cancelButton = new QPushButton(L10n::core("_Common_CancelButton", "CoreCommon"), panel);
    // Push buttons in a dialog are auto-default otherwise, and Return could then trigger Cancel.
    m_cancelButton->setAutoDefault(false);
    const QSize buttonSize = m_cancelButton->sizeHint();
    // Right-aligned with the text column, which ends at 104 + 336 = 440: a button 80 wide starts
    // at x = 360.
    m_cancelButton->setGeometry(TextX + TextWidth - buttonSize.width(), 100, buttonSize.width(),
                                buttonSize.height());
    m_cancelButton->hide();
    connect(m_cancelButton, &QPushButton::clicked, this, &ProgressWindow::cancelButtonPressed);

    // At its full width the text reaches into the place the Cancel button takes when shown.
    m_progressText = new QLabel(panel);
    m_progressText->setGeometry(TextX, 100, TextWidth, buttonSize.height());
    m_progressText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_progressText->setFont(TQDrawing_FontHelper::systemFontOfSize(
        TQDrawing_FontHelper::smallSystemFontSize()));

    m_determinateProgressIndicator = makeBar(m_progressIndicatorContainerView, false);
    m_indeterminateProgressIndicator = makeBar(m_progressIndicatorContainerView, true);
}

bool ProgressWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_progressWindow) {
        // A close request is swallowed while the panel is open; once the count is back at 0 or
        // teardown has begun it passes through.
        if (event->type() == QEvent::Close && !m_tornDown && m_openCount > 0) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // QDialog would otherwise reject itself on Escape and hide the panel while the work
            // goes on.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool ProgressWindow::isShown() const
{
    return m_progressWindow && m_progressWindow->isVisible();
}

bool ProgressWindow::isIndeterminate() const
{
    // isHidden reflects the bar's own hide and show calls, so the answer is right even before the
    // panel is on screen, when isVisible would be false.
    return m_indeterminateProgressIndicator && !m_indeterminateProgressIndicator->isHidden();
}

// Handles events for RunLoopMilliseconds, then returns. Timers and clicks, Cancel included, are
// delivered inside this call, so a caller must expect members to have changed, and even teardown
// to have run, when it comes back.
void ProgressWindow::runEventLoopBriefly()
{
    QEventLoop loop;
    QTimer::singleShot(RunLoopMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void ProgressWindow::placePanel()
{
    if (m_windowForSheet) {
        // Like a sheet: centred across the document window, near its top.
        const QRect frame = m_windowForSheet->frameGeometry();
        // For a document window at x = 100 and 1000 wide, a panel 460 wide lands at x = 370. The
        // top is then set to that of the window's contents, below its title bar.
        QRect r(QPoint(0, 0), m_progressWindow->frameGeometry().size());
        r.moveCenter(frame.center());
        r.moveTop(m_windowForSheet->geometry().top());
        m_progressWindow->move(r.topLeft());
        return;
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect r(QPoint(0, 0), m_progressWindow->frameGeometry().size());
    r.moveCenter(screen->availableGeometry().center());
    m_progressWindow->move(r.topLeft());
}

void ProgressWindow::open()
{
    if (m_tornDown || !m_progressWindow)
        return;
    if (m_openCount == 0) {
        if (!m_selfRetain)
            m_selfRetain = weak_from_this().lock();
        // Qt applies modality when a window is shown, so this has to come before show().
        m_progressWindow->setWindowModality(Qt::ApplicationModal);
        // Forces the native window into existence; before that windowHandle() is null and no
        // transient parent could be set.
        m_progressWindow->winId();
        if (m_windowForSheet && m_progressWindow->windowHandle())
            m_progressWindow->windowHandle()->setTransientParent(
                m_windowForSheet->windowHandle());
        placePanel();
        m_progressWindow->show();
        placePanel(); // again now that the frame is known
        m_progressWindow->raise();
        m_progressWindow->activateWindow();
        // Gives the panel a chance to paint before the caller goes on with its blocking work.
        runEventLoopBriefly();
    }
    ++m_openCount;
}

void ProgressWindow::close()
{
    if (m_openCount <= 0) {
        qWarning().noquote() << QStringLiteral("ProgressWindow closed more often than opened");
        return;
    }
    --m_openCount;
    // After two opens, the first close just lowers the count to 1 and the second hides the panel.
    if (m_openCount > 0)
        return;
    if (m_progressWindow) {
        if (!m_windowForSheet)
            runEventLoopBriefly();
        // Checked again because the event loop above may have run teardown, which clears the
        // pointer.
        if (m_progressWindow) {
            m_progressWindow->hide();
            m_progressWindow->setWindowModality(Qt::NonModal);
        }
    }
    if (m_selfRetain) {
        ReleaseLater::release(std::move(m_selfRetain));
        // Leaves the member surely empty, so the next open takes a fresh reference.
        m_selfRetain.reset();
    }
}

// Values from 0 up are percentages: 37.6 shows as 38 and 250 as 100, though m_progress keeps the
// 250. A negative value switches to the indeterminate bar and leaves m_progress as it was.
void ProgressWindow::setProgress(float progress)
{
    if (!m_determinateProgressIndicator || !m_indeterminateProgressIndicator)
        return;
    if (progress >= 0) {
        m_indeterminateProgressIndicator->hide();
        m_determinateProgressIndicator->show();
        m_progress = progress;
        m_determinateProgressIndicator->setValue(int(std::lround(std::min(progress, 100.0f))));
    } else {
        m_determinateProgressIndicator->hide();
        // Repeated negative values find the bar already showing, so the extra event loop runs only
        // on the switch.
        if (m_indeterminateProgressIndicator->isHidden()) {
            m_indeterminateProgressIndicator->show();
            // The bar moves by itself once it is drawn.
            if (isShown())
                runEventLoopBriefly();
        }
    }
    updateProgressIfNeeded();
}

void ProgressWindow::updateProgressIfNeeded()
{
    if (!isShown())
        return;
    // Limits the cost of frequent progress calls: one that comes too soon returns here, and its
    // changes show later. Before the first redraw the timer is invalid, so that call goes through.
    if (m_lastUpdateDate.isValid() && m_lastUpdateDate.elapsed() <= RedrawIntervalMilliseconds)
        return;
    for (QWidget *view : {static_cast<QWidget *>(m_informativeText.data()),
                          static_cast<QWidget *>(m_determinateProgressIndicator.data()),
                          static_cast<QWidget *>(m_indeterminateProgressIndicator.data()),
                          static_cast<QWidget *>(m_progressText.data())}) {
        if (view)
            view->update();
    }
    runEventLoopBriefly();
    // Started after the event loop, so the time spent in it does not count towards the interval.
    m_lastUpdateDate.start();
}

// Bypasses the throttle, for changes such as headline and icon that should appear at once.
void ProgressWindow::instantlyRedisplaySubview(QWidget *view)
{
    if (!view)
        return;
    view->update();
    if (isShown())
        runEventLoopBriefly();
}

void ProgressWindow::setHeadlineTextString(const QString &text)
{
    if (!m_headlineText)
        return;
    m_headlineText->setText(text);
    instantlyRedisplaySubview(m_headlineText);
}

void ProgressWindow::setIcon(const QImage &icon)
{
    if (!m_iconView)
        return;
    if (icon.isNull()) {
        m_iconView->clear();
    } else {
        // Fits the icon into the square without distortion: 128 x 64 becomes 64 x 32.
        m_iconView->setPixmap(QPixmap::fromImage(
            icon.scaled(QSize(IconSide, IconSide), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    instantlyRedisplaySubview(m_iconView);
}

void ProgressWindow::setInformativeTextString(const QString &text)
{
    // Shown with the next due redraw.
    if (m_informativeText)
        m_informativeText->setText(text);
}

void ProgressWindow::setProgressTextUnderIndicator(const QString &text)
{
    if (m_progressText)
        m_progressText->setText(text.isNull() ? QString() : text);
}

void ProgressWindow::setCancelAction(CancelAction action)
{
    m_cancelAction = std::move(action);
    updateCancelButtonVisibility();
}

void ProgressWindow::setCancelTarget(QObject *target)
{
    m_cancelTarget = target;
    updateCancelButtonVisibility();
}

// The button shows only while both target and action are set, so the two setters may be called in
// either order.
void ProgressWindow::updateCancelButtonVisibility()
{
    if (!m_cancelButton || !m_progressText)
        return;
    const bool wanted = m_cancelTarget && m_cancelAction;
    const int give = m_cancelButton->width() + CancelButtonGap;
    QRect textFrame = m_progressText->geometry();
    // The width changes only when the button's state flips; otherwise repeated calls would keep
    // shrinking or growing the text. If give is 90, the text goes from 336 to 246 and back to 336.
    if (wanted && m_cancelButton->isHidden()) {
        m_cancelButton->show();
        textFrame.setWidth(textFrame.width() - give);
        m_progressText->setGeometry(textFrame);
    } else if (!wanted && !m_cancelButton->isHidden()) {
        m_cancelButton->hide();
        textFrame.setWidth(textFrame.width() + give);
        m_progressText->setGeometry(textFrame);
    }
}

void ProgressWindow::cancelButtonPressed()
{
    if (m_cancelTarget && m_cancelAction) {
        const CancelAction action = m_cancelAction; // the action may replace itself
        action();
    }
}

void ProgressWindow::teardown()
{
    // The destructor calls this too, so a second run must do nothing.
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_cancelAction = nullptr;
    m_cancelTarget.clear();
    if (m_progressWindow) {
        m_progressWindow->removeEventFilter(this);
        m_progressWindow->hide();
        // Deferred because teardown can be reached from the Cancel button's own click, and
        // deleting the panel then would destroy the button while it is still handling the signal.
        m_progressWindow->deleteLater();
    }
    m_progressWindow.clear();
    m_openCount = 0;
    if (m_selfRetain) {
        // Not at once: the retain may be the last reference to this object.
        ReleaseLater::release(std::move(m_selfRetain));
        m_selfRetain.reset();
    }
}
