#include "freeform/FreeformControlsPopupButtonControl.h"

#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/FreeformControlsPopupButtonControlDescription.h"
#include "corewidgets/EffectButton.h"
#include "freeform/FreeformControlsBorderedNSPopupButton.h"
#include "freeform/FreeformControlsButtonControl.h"
#include "freeform/FreeformControlsIconContentDrawing.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/widgets/ViewAnimator.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <cmath>

namespace {

const QColor RedTint = QColor::fromRgbF(1, 0.3f, 0.3f, 1);

} // namespace

FreeformControlsPopupButtonControl::FreeformControlsPopupButtonControl() = default;

FreeformControlsPopupButtonControl::~FreeformControlsPopupButtonControl()
{
    teardown();
}

FreeformControlsPopupButtonControlDescription *
FreeformControlsPopupButtonControl::popupDescription() const
{
    return dynamic_cast<FreeformControlsPopupButtonControlDescription *>(controlDescription());
}

QWidget *FreeformControlsPopupButtonControl::buttonWidget() const
{
    if (m_effectButton)
        return m_effectButton;
    if (m_iconPopupButton)
        return m_iconPopupButton;
    if (m_pullDownButton)
        return m_pullDownButton;
    return m_popupButton;
}

QWidget *FreeformControlsPopupButtonControl::firstKeyView() const
{
    return buttonWidget();
}

void FreeformControlsPopupButtonControl::buildContentViews()
{
    FreeformControlsBaseLabeledControl::buildContentViews();
    FreeformControlsPopupButtonControlDescription *d = popupDescription();
    m_builtLook = d ? d->look() : 0;
    const bool pullsDown = d && d->pullsDown();
    if (m_builtLook >= 5 && m_builtLook <= 7) {
        m_effectButton = new EffectButton(this);
        FreeformControlsButtonControl::configureEffectButton(m_effectButton);
        m_effectButton->setCallMouseUpDirectlyAfterCallingDownAction(true);
        connect(m_effectButton, &EffectButton::pressed, this,
                &FreeformControlsPopupButtonControl::effectButtonDown);
        m_effectButton->setGeometry(QRect());
        m_effectButton->show();
    } else if (m_builtLook == 3 || m_builtLook == 4) {
        m_iconPopupButton = new FreeformControlsIconNSPopupButton(this);
        m_iconPopupButton->setShouldDrawTitle(m_builtLook == 4);
        connect(m_iconPopupButton, &FreeformControlsIconNSPopupButton::willPopUp, this,
                &FreeformControlsPopupButtonControl::popupWillOpen);
        m_iconPopupButton->setGeometry(QRect());
        m_iconPopupButton->show();
    } else if (m_builtLook >= 0 && m_builtLook <= 2 && pullsDown) {
        m_pullDownButton = new QPushButton(this);
        connect(m_pullDownButton, &QPushButton::clicked, this, [this] {
            popupWillOpen();
            popUpMenuFrom(m_pullDownButton, QPoint(0, m_pullDownButton->height()));
        });
        m_pullDownButton->setGeometry(QRect());
        m_pullDownButton->show();
    } else if (m_builtLook >= 0 && m_builtLook <= 2) {
        m_popupButton = new FreeformControlsBorderedNSPopupButton(this);
        m_popupButton->setBordered(m_builtLook != 0);
        m_popupButton->setIsOnTintedBackground(m_builtLook == 2);
        m_popupButton->setWillPopUpHandler([this] { popupWillOpen(); });
        connect(m_popupButton, QOverload<int>::of(&QComboBox::activated), this,
                &FreeformControlsPopupButtonControl::popupSelectionChanged);
        m_popupButton->setGeometry(QRect());
        m_popupButton->show();
    }
}

void FreeformControlsPopupButtonControl::rebuildMenu(bool forOpening)
{
    FreeformControlsPopupButtonControlDescription *d = popupDescription();
    delete m_menu.data();
    m_menu = nullptr;
    if (!d)
        return;
    const FreeformControlsMenuItems items = forOpening ? d->itemsToUseWhenOpeningPopupControl()
                                                       : d->items();
    m_menu = buildMenuFromFreeformControlMenuItems(items, !d->pullsDown());
    if (m_menu) {
        m_menu->setParent(this, m_menu->windowFlags());
        connectValueItems(m_menu);
    }
}

void FreeformControlsPopupButtonControl::connectValueItems(QMenu *menu)
{
    // Items without an action of their own assign their value; the others run through the
    // menu builder's target.
    const QList<QAction *> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        FreeformControlsBaseMenuItem *core = coreItemForAction(actions.at(i));
        if (!core || core->kind() != FreeformControlsBaseMenuItem::Item)
            continue;
        if (!static_cast<FreeformControlsMenuItem *>(core)->hasTargetAndAction())
            connect(actions.at(i), &QAction::triggered, this,
                    [this, i] { popupSelectionChanged(i); });
    }
}

void FreeformControlsPopupButtonControl::fillComboFromMenu()
{
    if (!m_popupButton)
        return;
    m_filling = true;
    m_popupButton->clear();
    if (m_menu) {
        for (QAction *action : m_menu->actions()) {
            if (action->isSeparator())
                m_popupButton->insertSeparator(m_popupButton->count());
            else
                m_popupButton->addItem(action->icon(), action->text());
        }
    }
    m_filling = false;
}

void FreeformControlsPopupButtonControl::controlDescriptionHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::controlDescriptionHasBeenChanged();
    FreeformControlsPopupButtonControlDescription *d = popupDescription();
    if (!d)
        return;
    const qreal fontSize = sizeMode() == 2 ? TQDrawing_FontHelper::smallSystemFontSize()
                                           : TQDrawing_FontHelper::systemFontSize();
    rebuildMenu(false);
    if (QWidget *widget = buttonWidget()) {
        widget->setEnabled(d->enabled());
        if (!m_effectButton)
            widget->setFont(TQDrawing_FontHelper::systemFontOfSize(fontSize));
    }
    if (m_popupButton)
        fillComboFromMenu();
    if (m_iconPopupButton) {
        QMenu *copy = buildMenuFromFreeformControlMenuItems(d->items(), !d->pullsDown());
        m_iconPopupButton->setMenu(copy);
        if (copy)
            connectValueItems(copy);
    }
    if (m_pullDownButton) {
        const QList<QAction *> actions = m_menu ? m_menu->actions() : QList<QAction *>();
        m_pullDownButton->setText(actions.isEmpty() ? QString() : actions.first()->text());
    }
    if (m_effectButton) {
        m_effectButton->setTitleFontSize(int(fontSize));
        m_effectButton->setTitleFontWeight(m_builtLook == 6 ? QFont::DemiBold : QFont::Normal);
        updateEffectButtonPropertiesForChangedSelectionOrMenu();
    }
    updateSelectedItemInPopup();
}

void FreeformControlsPopupButtonControl::valueHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::valueHasBeenChanged();
    updateSelectedItemInPopup();
    updateEffectButtonPropertiesForChangedSelectionOrMenu();
}

void FreeformControlsPopupButtonControl::updateSelectedItemInPopup()
{
    FreeformControlsPopupButtonControlDescription *d = popupDescription();
    if (!d)
        return;
    const int index = d->findSelectedItemIndex();
    if (index == FreeformControlsPopupButtonControlDescription::NotFound)
        return;
    if (m_popupButton && index < m_popupButton->count()) {
        m_filling = true;
        m_popupButton->setCurrentIndex(index);
        m_filling = false;
    }
    if (m_iconPopupButton)
        m_iconPopupButton->selectItemAtIndex(index);
}

void FreeformControlsPopupButtonControl::popupSelectionChanged(int index)
{
    FreeformControlsPopupButtonControlDescription *d = popupDescription();
    if (!d || m_filling || !m_menu || index < 0 || index >= m_menu->actions().size())
        return;
    FreeformControlsBaseMenuItem *core = coreItemForAction(m_menu->actions().at(index));
    if (!core || core->kind() != FreeformControlsBaseMenuItem::Item)
        return;
    auto *item = static_cast<FreeformControlsMenuItem *>(core);
    if (item->hasTargetAndAction()) {
        item->perform();
        itemWithTargetAndActionHasBeenCalled(item);
        return;
    }
    d->assignValue(item->representedObject());
}

void FreeformControlsPopupButtonControl::itemWithTargetAndActionHasBeenCalled(
    FreeformControlsBaseMenuItem *item)
{
    FreeformControlsBaseLabeledControl::itemWithTargetAndActionHasBeenCalled(item);
    updateSelectedItemInPopup();
}

void FreeformControlsPopupButtonControl::popupWillOpen()
{
    FreeformControlsPopupButtonControlDescription *d = popupDescription();
    if (!d || d->itemsToUseWhenOpeningPopupControl().empty())
        return;
    rebuildMenu(true);
    if (m_popupButton) {
        fillComboFromMenu();
        updateSelectedItemInPopup();
    }
}

void FreeformControlsPopupButtonControl::popUpMenuFrom(QWidget *widget, const QPoint &point)
{
    if (!m_menu || !widget)
        return;
    FreeformControlsPopupButtonControlDescription *d = popupDescription();
    QMenu *shown = m_menu;
    if (d && d->pullsDown() && !m_menu->actions().isEmpty()) {
        // The first item of a pull-down is its title.
        shown = new QMenu(this);
        shown->setAttribute(Qt::WA_DeleteOnClose);
        const QList<QAction *> actions = m_menu->actions();
        for (int i = 1; i < actions.size(); ++i)
            shown->addAction(actions.at(i));
    }
    m_lastPoppedUp = shown;
    shown->popup(widget->mapToGlobal(point));
}

void FreeformControlsPopupButtonControl::effectButtonDown()
{
    rebuildMenu(false);
    popupWillOpen();
    if (m_effectButton)
        popUpMenuFrom(m_effectButton, QPoint(int(0.7 * m_effectButton->width()),
                                             int(0.7 * m_effectButton->height())));
}

void FreeformControlsPopupButtonControl::updateEffectButtonPropertiesForChangedSelectionOrMenu()
{
    FreeformControlsPopupButtonControlDescription *d = popupDescription();
    if (!m_effectButton || !d || !m_menu)
        return;
    const QList<QAction *> actions = m_menu->actions();
    const int index = d->pullsDown() ? 0 : d->findSelectedItemIndex();
    if (index < 0 || index >= actions.size())
        return;
    m_effectButton->setTitle(actions.at(index)->text());
    m_effectButton->setPlatformIcon(actions.at(index)->icon().pixmap(64, 64).toImage());
}

void FreeformControlsPopupButtonControl::updateEffectButtonTintColor()
{
    if (m_effectButton)
        m_effectButton->setPlatformContentTintColor(
            m_builtLook == 7 ? RedTint : tintColorIfAvailableOrDefaultColor(this));
}

void FreeformControlsPopupButtonControl::tintColorHasBeenChangedForced(bool)
{
    updateEffectButtonTintColor();
    update();
}

void FreeformControlsPopupButtonControl::showEvent(QShowEvent *event)
{
    FreeformControlsBaseLabeledControl::showEvent(event);
    updateEffectButtonTintColor();
}

void FreeformControlsPopupButtonControl::layoutContentViewsAnimated(bool animated)
{
    FreeformControlsBaseLabeledControl::layoutContentViewsAnimated(animated);
    QWidget *widget = buttonWidget();
    if (!widget)
        return;
    const QRect C = contentRect();
    QRect frame = C;
    if (m_builtLook == 0 && m_popupButton)
        frame = QRect(C.x() - 2, C.y() + 1, C.width() + 4, C.height() + 1);
    else if (m_builtLook == 3)
        frame = QRect(C.x(), C.y() + 1, C.width(), C.height());
    ViewAnimator animator(animated && hasBeenLayoutedBefore());
    animator.setFrame(widget, frame);
}

int FreeformControlsPopupButtonControl::requiredHeightForWidth(int width)
{
    const double s = sizeModeScaling();
    if (m_effectButton)
        return int(80 * s);
    int height = 0;
    if (m_builtLook == 4)
        height = int(48 * s);
    else if (m_builtLook == 3)
        height = int(16 * s);
    else if (m_popupButton)
        height = int(std::ceil(float(m_popupButton->sizeThatFits(QSize(width, 1 << 20)).height()))) +
                 (m_builtLook == 0 ? 1 : 0);
    else if (m_pullDownButton)
        height = m_pullDownButton->sizeHint().height();
    else
        return 0;
    return height + FreeformControlsBaseLabeledControl::requiredHeightForWidth(width);
}

int FreeformControlsPopupButtonControl::preferredWidth()
{
    FreeformControlsPopupButtonControlDescription *d = popupDescription();
    const int padding = d ? d->additionalLeftRightPadding() : 0;
    const double s = sizeModeScaling();
    if (m_effectButton)
        return m_effectButton->requiredWidthForFullNameAndDetails();
    if (m_builtLook == 4 && m_iconPopupButton)
        return int(m_iconPopupButton->sizeThatFits(QSize(500, 500)).width() +
                   s * (2 * padding + 12));
    if (m_builtLook == 3)
        return int(s * (2 * padding + 16));
    QWidget *widget = buttonWidget();
    if (!widget)
        return 0;
    const int fitted = m_popupButton ? m_popupButton->sizeThatFits(QSize(1 << 20, 1 << 20)).width()
                                     : widget->sizeHint().width();
    return std::max(int(fitted + s * (2 * padding + 14)),
                    FreeformControlsBaseLabeledControl::preferredWidth());
}

bool FreeformControlsPopupButtonControl::isResponderAndCanBecomeKeyAtPoint(const QPoint &)
{
    return true;
}

void FreeformControlsPopupButtonControl::teardown()
{
    if (m_popupTornDown)
        return;
    m_popupTornDown = true;
    if (m_effectButton)
        m_effectButton->teardown();
    delete m_effectButton.data();
    delete m_popupButton.data();
    delete m_iconPopupButton.data();
    delete m_pullDownButton.data();
    delete m_menu.data();
    FreeformControlsBaseLabeledControl::teardown();
}
