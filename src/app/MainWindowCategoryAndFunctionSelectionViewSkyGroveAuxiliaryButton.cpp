/*
 * Shows the sync state on a sidebar button and opens or closes the cloud control widget when
 * pressed. State reports enter through cloudKitCoordinatorDatabaseHandlerDidChangeState, which
 * stores the state, switches between badge and progress indicator, and has the icon redrawn. A
 * press also reads the handler's current state, so the button agrees with it once the widget
 * opens.
 */
#include "app/MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton.h"

#include "app/MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonBadgeView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonProgressIndicator.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowDocument.h"
#include "core/cloud/CloudKitCoordinator.h"
#include "welcome/CloudKitControlWidget.h"

#include <QLabel>
#include <QVBoxLayout>

using SkyGroveButton = MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton;

SkyGroveButton::MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton(
    MainWindowCategoryAndFunctionSelectionView *sidebar)
    : MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton(sidebar)
{
    setToolTip(L10n::app(QStringLiteral("_MainWindow_SkyGroveButtonTooltip")));
    m_badge = new MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonBadgeView(this);
    m_badge->setGeometry(width() - 20, 0, 20, 14);
    m_indicator = new MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonProgressIndicator(this);
    // For a button 22 by 24 this gives a 7 by 7 square at x 6, y 9. resizeEvent repeats the same
    // sums and must be kept in step.
    m_indicator->setGeometry(int(width() * 0.5 - 5), int(height() * 0.5 - 3), 7, 7);
    // Runs the normal state path once, so that badge, indicator and icon agree before the first
    // report. Both child views must exist by now, as it uses them without a test.
    cloudKitCoordinatorDatabaseHandlerDidChangeState(0);
}

SkyGroveButton::~MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton()
{
    SkyGroveButton::teardown();
}

// Can run before the destructor, which calls it again; the flag stops the second pass. The open
// widget and the indicator are shut down before the base class.
void SkyGroveButton::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_widget)
        m_widget->close();
    if (m_indicator)
        m_indicator->teardown();
    MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton::teardown();
}

void SkyGroveButton::resizeEvent(QResizeEvent *event)
{
    MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton::resizeEvent(event);
    if (m_badge)
        m_badge->setGeometry(width() - 20, 0, 20, 14);
    if (m_indicator)
        m_indicator->setGeometry(int(width() * 0.5 - 5), int(height() * 0.5 - 3), 7, 7);
}

QImage SkyGroveButton::iconMask() const
{
    QImage image = TQDrawing_ImagesHelper::imageNamed(
        m_state == WaitingState ? QStringLiteral("SkyGroveEmptyAuxiliaryButton")
                                : QStringLiteral("SkyGroveAuxiliaryButton"),
        QSize(44, 48));
    image.setDevicePixelRatio(2.0);
    return image;
}

// Badge and indicator are never shown together. Sending shows the up arrow, receiving the down
// arrow, and the combined state both; waiting shows the indicator, and other states show neither.
void SkyGroveButton::cloudKitCoordinatorDatabaseHandlerDidChangeState(int state)
{
    // Stored before the icon is redisplayed, because iconMask chooses its picture from m_state.
    m_state = state;
    if (state == ReceivingState || state == SendingState || state == SendingAndReceivingState) {
        m_badge->setShowUpArrow(state == SendingState || state == SendingAndReceivingState);
        m_badge->setShowDownArrow(state == ReceivingState || state == SendingAndReceivingState);
        m_badge->show();
        m_indicator->hideAndStop();
    } else if (state == WaitingState) {
        m_badge->hide();
        m_indicator->showAndAnimate();
    } else {
        m_badge->hide();
        m_indicator->hideAndStop();
    }
    redisplayIconAnimated(true);
}

void SkyGroveButton::iconLayerHasBeenUpdated()
{
    if (m_indicator)
        m_indicator->setDotAlpha(windowIsMain() ? 1.0 : 0.4);
}

void SkyGroveButton::mouseDownWithEvent(QMouseEvent *)
{
    press();
}

void SkyGroveButton::press()
{
    // A press while the widget is open acts as a toggle: it closes the widget and opens nothing.
    if (m_widget && m_widget->isOpen()) {
        m_widget->close();
        return;
    }
    // A widget of this window that closed a moment ago (a click outside it, or this button)
    // is not opened again by the same click.
    if (BaseFloatingWidget::isOrWasAnyWidgetVisibleInWindowVeryRecently(window()))
        return;
    // A missing sidebar or document, or one of another type, ends as a null controller. The widget
    // is still created with whatever handler the lookup returns.
    auto *document = dynamic_cast<MainWindowDocument *>(sidebar() ? sidebar()->document() : nullptr);
    CoreDataPackageController *controller = document ? document->coreDataPackageController() : nullptr;
    CloudKitCoordinatorDatabaseHandler *handler =
        CloudKitCoordinator::sharedCloudKitCoordinator()->databaseHandlerForPackageController(controller);
    auto widget = std::make_shared<CloudKitControlWidget>(handler, window());
    // Does not own the widget; the local shared pointer does until this method returns.
    m_widget = widget.get();
    ++m_openCount;
    // The widget keeps itself alive while it is open.
    widget->showAttachedToView(this, QSize(), BaseFloatingWidget::Edge::Bottom);
    if (handler)
        cloudKitCoordinatorDatabaseHandlerDidChangeState(handler->state());
}
