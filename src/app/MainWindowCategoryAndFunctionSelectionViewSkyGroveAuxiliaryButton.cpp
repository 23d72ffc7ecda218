#include "app/MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton.h"

#include "app/MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonBadgeView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonProgressIndicator.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/PopoverWindow.h"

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
    m_indicator->setGeometry(int(width() * 0.5 - 5), int(height() * 0.5 - 3), 7, 7);
    cloudKitCoordinatorDatabaseHandlerDidChangeState(0);
}

SkyGroveButton::~MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton()
{
    SkyGroveButton::teardown();
}

void SkyGroveButton::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_widget) {
        m_widget->close();
        m_widget->deleteLater();
    }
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

void SkyGroveButton::cloudKitCoordinatorDatabaseHandlerDidChangeState(int state)
{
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
    if (m_widget && m_widget->isShown()) {
        m_widget->close();
        return;
    }
    if (m_sinceWidgetClosed.isValid() && m_sinceWidgetClosed.elapsed() < ReopenGuardMilliseconds)
        return;
    // Cloud sharing is not available here: the widget says so.
    auto *popover = new PopoverWindow(PopoverWindow::Behaviour::Transient, window());
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *title = new QLabel(L10n::app(QStringLiteral("_MainWindow_SkyGroveWidgetTitle")), content);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *text = new QLabel(L10n::app(QStringLiteral("_MainWindow_SkyGroveNotAvailableMessage")), content);
    text->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(text);
    popover->setContentWidget(content);
    popover->setContentSize(QSize(260, 84));
    connect(popover, &PopoverWindow::didClose, this, [this, popover] {
        m_sinceWidgetClosed.start();
        popover->deleteLater();
    });
    m_widget = popover;
    ++m_openCount;
    popover->showRelativeToRect(rect(), this, PopoverWindow::Edge::Bottom);
}
