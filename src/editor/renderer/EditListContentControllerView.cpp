#include "editor/renderer/EditListContentControllerView.h"

#include "corewidgets/RoundImageView.h"
#include "corewidgets/ShadowView.h"
#include "editor/renderer/EditControllerView.h"
#include "editor/renderer/EditControllerViewContentProviderView.h"
#include "editor/renderer/EditSnapshotAnimationOverlay.h"
#include "core/forms/FreeformControlsMenuItem.h"
#include "freeform/FreeformControlsBaseControl.h"
#include "freeform/FreeformControlsPopoverEditors.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/ViewAnimator.h"
#include "platform/widgets/WindowTint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QEasingCurve>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr qreal ShadowHeight = 3.5;

int ms(double seconds)
{
    return int(seconds * 1000.0);
}

} // namespace

// ---- Row view ---------------------------------------------------------------------------------

EditListContentControllerRowView::EditListContentControllerRowView(
    EditListContentControllerView *listView, BaseEditListContentControllerRowPtr row)
    : m_listView(listView)
    , m_row(std::move(row))
{
    setGeometry(QRect());
    m_row->addDelegate(this);
    m_lastUpdateMagicNumber = m_row->updateMagicNumber();
    m_lastLayoutMagicNumber = -1;
    if (FreeformControlsDescriptionPtr controls = m_row->controlsDescriptionPointer()) {
        m_controlsView = new FreeformControlsView(QRect(), controls, this);
        m_controlsView->setAutomaticallyRebuildOnUpdate(false);
        m_controlsView->setAutomaticallyLayoutOnFrameChange(false);
        m_controlsView->setDelegate(this);
        m_controlsView->show();
    }
    BaseEditListContentController *list = listView ? listView->listController() : nullptr;
    if (list && list->canHaveRowIcons()) {
        m_iconView = new RoundImageView(this);
        m_iconView->setCornerRadius(4);
        m_iconView->setGeometry(QRect());
        m_iconView->show();
    }
    // A row with actions takes the focus on a click, so that Delete and Return reach it.
    if (hasRowActions()) {
        setFocusPolicy(Qt::ClickFocus);
        m_menuOptionsButton = new FreeformControlsMenuOptionsButton(this, this);
        m_menuOptionsButton->setToolTip(QString());
        m_menuOptionsButton->setGeometry(QRect());
        m_menuOptionsButton->hide();
    }
    watchControls();
    updateBackgroundAndShadows();
    updateRowIcon();
}

BaseEditListContentController *EditListContentControllerRowView::listController() const
{
    return m_listView ? m_listView->listController() : nullptr;
}

bool EditListContentControllerRowView::hasRowActions() const
{
    BaseEditListContentController *list = listController();
    return list && m_row && (list->canOpenRow(m_row.get()) || list->canRemoveRow(m_row.get()));
}

int EditListContentControllerRowView::menuButtonReserve() const
{
    return m_menuOptionsButton ? int(20 * scaling()) + 8 : 0;
}

void EditListContentControllerRowView::watchControls()
{
    if (!m_controlsView)
        return;
    m_controlsView->installEventFilter(this);
    for (QWidget *child : m_controlsView->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool EditListContentControllerRowView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ChildAdded) {
        if (auto *added = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            added->installEventFilter(this);
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !m_row || m_tornDown || !(focusPolicy() & Qt::ClickFocus))
        return false;
    // Fields and buttons keep their clicks (also on their inner parts, as a text field's
    // viewport); what takes no focus belongs to the row.
    for (QWidget *w = widget; w && w != this; w = w->parentWidget())
        if ((w->focusPolicy() & Qt::ClickFocus) || qobject_cast<QAbstractButton *>(w) || w->focusProxy())
            return false;
    if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    setFocus(Qt::MouseFocusReason);
    if (type == QEvent::MouseButtonDblClick) {
        openRow();
        return true;
    }
    return false;
}

QMenu *EditListContentControllerRowView::menuForMenuOptionsButton(FreeformControlsMenuOptionsButton *)
{
    BaseEditListContentController *list = listController();
    if (!list || !m_row)
        return nullptr;
    return FreeformControlsBaseControl::buildMenuFromFreeformControlMenuItems(
        list->menuItemsForRow(m_row.get()), false, this, 1);
}

void EditListContentControllerRowView::openRow()
{
    BaseEditListContentController *list = listController();
    if (!list || !m_row)
        return;
    const BaseEditListContentControllerRow::PopoverEditor &editor = m_row->popoverEditorToOpen();
    if (!editor.className.isEmpty() && editor.object) {
        FreeformControlsPopoverEditors::openControllerClassForObject(editor.className, editor.object, this,
                                                                    editor.auxiliaryInformation);
        return;
    }
    if (list->canOpenRow(m_row.get()))
        list->rowWasOpened(m_row.get());
}

void EditListContentControllerRowView::removeRow()
{
    BaseEditListContentController *list = listController();
    if (list && m_row && list->canRemoveRow(m_row.get()))
        list->removeRow(m_row.get());
}

EditListContentControllerRowView::~EditListContentControllerRowView()
{
    teardown();
}

void EditListContentControllerRowView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_backgroundAnimation)
        m_backgroundAnimation->stop();
    if (m_controlsView) {
        m_controlsView->setDelegate(nullptr);
        m_controlsView->teardown();
        delete m_controlsView;
        m_controlsView = nullptr;
    }
    delete m_iconView;
    m_iconView = nullptr;
    if (m_menuOptionsButton) {
        m_menuOptionsButton->teardown();
        delete m_menuOptionsButton.data();
    }
    m_listView = nullptr;
    if (m_row)
        m_row->removeDelegate(this);
    m_row.reset();
    for (ShadowView **shadow : {&m_topShadowView, &m_bottomShadowView}) {
        if (*shadow) {
            (*shadow)->teardown();
            delete *shadow;
            *shadow = nullptr;
        }
    }
}

double EditListContentControllerRowView::scaling() const
{
    return m_listView ? m_listView->scaling() : 1.0;
}

QColor EditListContentControllerRowView::tint() const
{
    return tintColorIfAvailableOrDefaultColor(m_listView ? static_cast<const QWidget *>(m_listView.data())
                                                         : this);
}

bool EditListContentControllerRowView::needsToRebuild() const
{
    return m_row && m_row->updateMagicNumber() != m_lastUpdateMagicNumber;
}

bool EditListContentControllerRowView::needsToLayout() const
{
    return m_row && qint64(m_row->updateMagicNumber()) != m_lastLayoutMagicNumber;
}

void EditListContentControllerRowView::setIsAlternateRow(bool alternate)
{
    if (alternate == m_isAlternateRow)
        return;
    m_isAlternateRow = alternate;
    updateBackgroundAndShadows();
}

void EditListContentControllerRowView::setIsLastRow(bool last)
{
    if (last == m_isLastRow)
        return;
    m_isLastRow = last;
    updateSeparatorAnimated(false);
}

int EditListContentControllerRowView::iconWidth() const
{
    return int(32 * scaling());
}

int EditListContentControllerRowView::iconLeftSpacing() const
{
    return int(16 * scaling());
}

int EditListContentControllerRowView::textRowHeight() const
{
    if (!m_row)
        return 0;
    const double s = scaling();
    QFont title = font();
    title.setPointSizeF(13 * s);
    int height = QFontMetrics(title).height();
    if (!m_row->subtitle().isEmpty()) {
        QFont small = font();
        small.setPointSizeF(11 * s);
        height += QFontMetrics(small).height();
    }
    return std::max(int(36 * s), height + int(14 * s));
}

int EditListContentControllerRowView::requiredHeightForWidth(int width)
{
    const int free = (m_hasSpaceForIcon ? width - iconWidth() - iconLeftSpacing() : width) - menuButtonReserve();
    if (m_controlsView)
        return m_controlsView->requiredHeightForWidth(std::max(0, free));
    return textRowHeight();
}

void EditListContentControllerRowView::rebuildControlsViewIfReplaced()
{
    FreeformControlsDescriptionPtr controls = m_row ? m_row->controlsDescriptionPointer() : nullptr;
    FreeformControlsDescription *shown =
        m_controlsView ? m_controlsView->freeformControlsDescription() : nullptr;
    if (controls.get() == shown)
        return;
    if (m_controlsView) {
        m_controlsView->setDelegate(nullptr);
        m_controlsView->setParent(nullptr);
        m_controlsView->teardown();
        m_controlsView->deleteLater();
        m_controlsView = nullptr;
    }
    if (controls) {
        m_controlsView = new FreeformControlsView(QRect(), controls, this);
        m_controlsView->setAutomaticallyRebuildOnUpdate(false);
        m_controlsView->setAutomaticallyLayoutOnFrameChange(false);
        m_controlsView->setDelegate(this);
        m_controlsView->show();
        watchControls();
    }
}

void EditListContentControllerRowView::rebuildRow()
{
    if (!m_row)
        return;
    updateRowIcon();
    rebuildControlsViewIfReplaced();
    if (m_controlsView)
        m_controlsView->rebuild(true);
    m_lastUpdateMagicNumber = m_row->updateMagicNumber();
    update();
}

void EditListContentControllerRowView::updateRowIcon()
{
    if (!m_row)
        return;
    if (m_iconView) {
        const QString name = m_row->platformIcon();
        const QImage image =
            name.isEmpty() ? QImage()
                           : TQDrawing_ImagesHelper::imageNamed(name, QSize(64, 64));
        m_iconView->setImage(image, TQDrawing_ImagesHelper::isTemplateImage(image));
        m_iconView->raise();
    }
    m_hasSpaceForIcon = m_iconView && !m_iconView->image().isNull() && !m_row->isRowExpanded();
}

void EditListContentControllerRowView::layoutContentAnimated(bool animated)
{
    if (!m_row)
        return;
    // Laid out for the frame the row is given, also while it is still moving there.
    const QRect B(QPoint(0, 0), ViewAnimator::targetFrame(this).size());
    const int Wi = iconWidth();
    const int Si = iconLeftSpacing();
    const bool animate = animated && m_hasBeenLayoutedBefore && EditControllerView::animationsEnabled();
    if (m_iconView && !m_iconView->image().isNull()) {
        const qreal opacity = m_hasSpaceForIcon ? m_row->platformIconOpacity() : 0.0;
        if (!qFuzzyCompare(ViewAnimator::alpha(m_iconView) + 1, opacity + 1)) {
            ViewAnimator animator(animate, EditControllerView::defaultAnimationDuration());
            animator.setAlpha(m_iconView, opacity);
        }
        const QSizeF size = m_iconView->image().size();
        if (size.width() > 0 && size.height() > 0) {
            const qreal inset = m_iconView->imageInset();
            const QRectF fitted = TQDrawing_GeometryHelper::scaledRectInBounds(
                QRectF(B.x() + Si, B.y() + 4, Wi, B.height() - 8), size);
            const QRect frame = fitted.adjusted(-inset, -inset, inset, inset).toAlignedRect();
            ViewAnimator animator(animate && !ViewAnimator::isZeroFrame(m_iconView->geometry()),
                                  EditControllerView::defaultAnimationDuration());
            animator.setFrame(m_iconView, frame);
        }
    } else if (m_iconView) {
        ViewAnimator::setFrameDirectly(m_iconView, QRect());
    }
    if (m_controlsView) {
        QRect frame = B;
        if (m_hasSpaceForIcon)
            frame.adjust(Si + Wi, 0, 0, 0);
        frame.adjust(0, 0, -menuButtonReserve(), 0);
        m_controlsView->setNewFrame(frame, animate);
    }
    if (m_menuOptionsButton) {
        const int b = int(20 * scaling());
        m_menuOptionsButton->setGeometry(B.right() + 1 - b - 6, B.center().y() - b / 2, b, b);
        m_menuOptionsButton->setVisible(m_mouseIsInside || hasFocus());
        m_menuOptionsButton->raise();
    }
    updateBackgroundAndShadows();
    updateSeparatorAnimated(animated);
    m_lastLayoutMagicNumber = qint64(m_row->updateMagicNumber());
}

ShadowView *EditListContentControllerRowView::makeShadow(const QRect &frame, int direction)
{
    auto *shadow = new ShadowView(frame, this);
    shadow->setType(3);
    shadow->setDirection(direction);
    shadow->setShadowOpacity(0.2);
    ViewAnimator::setAlphaDirectly(shadow, 0.0);
    shadow->show();
    ViewAnimator animator(true, EditControllerView::defaultAnimationDuration());
    animator.setAlpha(shadow, 1.0);
    return shadow;
}

void EditListContentControllerRowView::fadeOutAndRemoveShadow(ShadowView *&shadow)
{
    if (!shadow)
        return;
    QPointer<ShadowView> leaving = shadow;
    shadow = nullptr;
    ViewAnimator animator(true, EditControllerView::defaultAnimationDuration());
    animator.setAlpha(leaving, 0.0);
    animator.setCompletionHandler([leaving] {
        if (leaving) {
            leaving->teardown();
            leaving->deleteLater();
        }
    });
}

void EditListContentControllerRowView::updateBackgroundAndShadows()
{
    if (!m_row || m_tornDown)
        return;
    const bool dark = CommonColorsHelper::userInterfaceAppearance() != 0;
    const QColor tintColor = tint();
    const int style = m_listView ? m_listView->style() : 0;
    BaseEditListContentController *list = m_listView ? m_listView->listController() : nullptr;
    QColor color;
    const int sh = int(std::ceil(ShadowHeight));
    if (m_row->isRowExpanded()) {
        color = CommonColorsHelper::colorWithAlpha(tintColor, 0.1);
        if (!m_topShadowView)
            m_topShadowView = makeShadow(QRect(0, 0, width(), sh), ShadowView::FromTop);
        if (!m_isLastRow) {
            if (!m_bottomShadowView)
                m_bottomShadowView =
                    makeShadow(QRect(0, height() - sh, width(), sh), ShadowView::FromBottom);
        } else {
            fadeOutAndRemoveShadow(m_bottomShadowView);
        }
    } else {
        const int index = list ? list->indexOfRow(m_row.get()) : -1;
        if (m_mouseIsInside && list && list->canExpandRow(index)) {
            float h = 0, s = 0, v = 0, a = 0;
            tintColor.toHsv().getHsvF(&h, &s, &v, &a);
            if (h >= 0)
                color = QColor::fromHsvF(h, 0.5f, 1.0f, dark ? 0.2f : 0.4f);
            else
                color = CommonColorsHelper::colorWithAlpha(
                    CommonColorsHelper::invertedPredominantBackgroundColor(), 0.1);
        } else if (m_isAlternateRow || (list && !list->shouldUseAlternatingRowColors())) {
            color = dark ? QColor(0, 0, 0, int(0.15 * 255))
                         : CommonColorsHelper::colorWithAlpha(tintColor, 0.025);
        } else if (style == 1 || style == 2) {
            color = CommonColorsHelper::colorWithAlpha(
                CommonColorsHelper::predominentBackgroundColor(), 0.5);
        } else {
            color = dark ? QColor(0, 0, 0, int(0.25 * 255))
                         : CommonColorsHelper::colorWithAlpha(tintColor, 0.075);
        }
        fadeOutAndRemoveShadow(m_topShadowView);
        fadeOutAndRemoveShadow(m_bottomShadowView);
    }
    const QColor shadowColor =
        dark ? QColor() : CommonColorsHelper::blendedColor(tintColor, 0.5, QColor(0, 0, 0));
    for (ShadowView *shadow : {m_topShadowView, m_bottomShadowView})
        if (shadow)
            shadow->setShadowPlatformColor(shadowColor);
    if (m_topShadowView)
        m_topShadowView->setGeometry(0, 0, width(), sh);
    if (m_bottomShadowView)
        m_bottomShadowView->setGeometry(0, height() - sh, width(), sh);

    if (color == m_targetBackgroundColor)
        return;
    m_targetBackgroundColor = color;
    if (m_backgroundAnimation)
        m_backgroundAnimation->stop();
    if (m_backgroundColor.isValid() && parentWidget() && EditControllerView::animationsEnabled()) {
        auto *animation = new QVariantAnimation(this);
        animation->setStartValue(m_backgroundColor);
        animation->setEndValue(color);
        animation->setDuration(ms(EditControllerView::defaultAnimationDuration()));
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_backgroundColor = v.value<QColor>();
            update();
        });
        m_backgroundAnimation = animation;
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        m_backgroundColor = color;
        update();
    }
}

void EditListContentControllerRowView::updateSeparatorAnimated(bool animated)
{
    Q_UNUSED(animated)
    update();
}

void EditListContentControllerRowView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_backgroundColor.isValid())
        painter.fillRect(rect(), m_backgroundColor);
    // The row that Delete and Return act on.
    if (hasFocus())
        painter.fillRect(rect(), CommonColorsHelper::colorWithAlpha(tint(), 0.18));
    if (!m_isLastRow) {
        const qreal p = 1.0 / std::max(1.0, devicePixelRatioF());
        const bool dark = CommonColorsHelper::userInterfaceAppearance() != 0;
        const QColor separator = dark ? QColor(0, 0, 0, 128)
                                      : CommonColorsHelper::colorWithAlpha(tint(), 0.3);
        painter.fillRect(QRectF(0, height() - p, width(), p), separator);
    }
    if (m_controlsView || !m_row)
        return;
    // A row without a form shows its texts.
    const double s = scaling();
    const int left = (m_hasSpaceForIcon ? iconLeftSpacing() + iconWidth() : 0) + int(12 * s);
    const int right = int(12 * s) + menuButtonReserve();
    QRect area = rect().adjusted(left, 0, -right, 0);
    QFont small = font();
    small.setPointSizeF(11 * s);
    QFont title = font();
    title.setPointSizeF(13 * s);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!m_row->detail().isEmpty()) {
        painter.setFont(small);
        painter.setPen(CommonColorsHelper::secondaryLabelColor());
        const QFontMetrics metrics(small);
        const int w = std::min(area.width() / 2, metrics.horizontalAdvance(m_row->detail()) + 2);
        painter.drawText(QRect(area.right() - w + 1, area.y(), w, area.height()),
                         Qt::AlignRight | Qt::AlignVCenter,
                         metrics.elidedText(m_row->detail(), Qt::ElideRight, w));
        area.adjust(0, 0, -(w + int(8 * s)), 0);
    }
    const QFontMetrics titleMetrics(title);
    const QFontMetrics smallMetrics(small);
    const int block = titleMetrics.height() + (m_row->subtitle().isEmpty() ? 0 : smallMetrics.height());
    int y = area.y() + (area.height() - block) / 2;
    painter.setFont(title);
    painter.setPen(CommonColorsHelper::labelColor());
    painter.drawText(QRect(area.x(), y, area.width(), titleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(m_row->title(), Qt::ElideRight, area.width()));
    y += titleMetrics.height();
    if (!m_row->subtitle().isEmpty()) {
        painter.setFont(small);
        painter.setPen(CommonColorsHelper::secondaryLabelColor());
        painter.drawText(QRect(area.x(), y, area.width(), smallMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         smallMetrics.elidedText(m_row->subtitle(), Qt::ElideRight, area.width()));
    }
}

void EditListContentControllerRowView::mouseEnteredRow()
{
    m_mouseIsInside = true;
    if (m_menuOptionsButton) {
        m_menuOptionsButton->show();
        m_menuOptionsButton->raise();
    }
    updateBackgroundAndShadows();
}

void EditListContentControllerRowView::mouseExitedRow()
{
    m_mouseIsInside = false;
    if (m_menuOptionsButton && !hasFocus())
        m_menuOptionsButton->hide();
    updateBackgroundAndShadows();
}

void EditListContentControllerRowView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_menuOptionsButton)
        m_menuOptionsButton->show();
    update();
}

void EditListContentControllerRowView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (m_menuOptionsButton && !m_mouseIsInside)
        m_menuOptionsButton->hide();
    update();
}

void EditListContentControllerRowView::mousePressEvent(QMouseEvent *event)
{
    m_pressedOnRow = event->button() == Qt::LeftButton;
    // A row with actions keeps its click: the editor behind it would take the focus away.
    if (focusPolicy() & Qt::ClickFocus) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void EditListContentControllerRowView::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressedOnRow && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressedOnRow = false;
    // A row that names a popover editor opens it at a click.
    if (click && m_row && !m_row->popoverEditorToOpen().className.isEmpty()) {
        event->accept();
        openRow();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void EditListContentControllerRowView::contextMenuEvent(QContextMenuEvent *event)
{
    BaseEditListContentController *list = listController();
    if (!list || !m_row) {
        QWidget::contextMenuEvent(event);
        return;
    }
    event->accept();
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    presentFreeformControlsMenuItemsInRow(list->menuItemsForRow(m_row.get()));
}

void EditListContentControllerRowView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (BaseEditListContentController *list = listController(); list && m_row && list->canRemoveRow(m_row.get())) {
            event->accept();
            removeRow();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (hasRowActions()) {
            event->accept();
            openRow();
            return;
        }
        break;
    case Qt::Key_Menu:
        if (BaseEditListContentController *list = listController(); list && m_row) {
            event->accept();
            QMenu *menu = menuForMenuOptionsButton(nullptr);
            if (menu) {
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(mapToGlobal(rect().center()));
            }
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void EditListContentControllerRowView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    mouseEnteredRow();
}

void EditListContentControllerRowView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_mouseIsInside)
        mouseExitedRow();
}

void EditListContentControllerRowView::mouseDoubleClickEvent(QMouseEvent *event)
{
    BaseEditListContentController *list = listController();
    if (list && m_row && event->button() == Qt::LeftButton && m_row->popoverEditorToOpen().className.isEmpty()) {
        event->accept();
        openRow();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void EditListContentControllerRowView::editListContentControllerRowWillExpandOrCollapse(
    BaseEditListContentControllerRow *)
{
    if (m_listView && m_listView->editControllerView())
        m_listView->editControllerView()->resignFirstResponderInWindow();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_tornDown)
                return;
            updateRowIcon();
            updateBackgroundAndShadows();
            updateSeparatorAnimated(true);
            // The row's height and the others' opacity change with it: the card lays out again.
            if (!m_listView || !m_listView->editContentController())
                return;
            m_listView->editContentController()->noteLayoutChanged();
            m_listView->updateIfNecessary();
            if (EditControllerViewContentProviderView *owner = m_listView->contentProviderView())
                owner->layoutContentAnimated(EditControllerView::animationsEnabled());
        },
        Qt::QueuedConnection);
}

void EditListContentControllerRowView::presentFreeformControlsMenuItemsInRow(
    const FreeformControlsMenuItems &items)
{
    QMenu *menu = FreeformControlsBaseControl::buildMenuFromFreeformControlMenuItems(items, false,
                                                                                     this, 1);
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(QCursor::pos());
}

void EditListContentControllerRowView::itemSelected(QAction *action)
{
    FreeformControlsBaseMenuItem *item = FreeformControlsBaseControl::coreItemForAction(action);
    if (!item || (item->kind() != FreeformControlsBaseMenuItem::Item &&
                  item->kind() != FreeformControlsBaseMenuItem::ItemWithSubMenu))
        return;
    static_cast<FreeformControlsMenuItem *>(item)->perform();
}

void EditListContentControllerRowView::makeKeyViewWithUserInfo(const QVariantMap &userInfo)
{
    if (!m_controlsView)
        return;
    const QString identifier = userInfo.value(QStringLiteral("controlIdentifier")).toString();
    if (FreeformControlsBaseControl *control =
            identifier.isEmpty() ? nullptr : m_controlsView->findControlForIdentifier(identifier)) {
        control->shouldBecomeKeyView();
        return;
    }
    if (QWidget *first = m_controlsView->findFirstKeyView())
        first->setFocus(Qt::OtherFocusReason);
}

// ---- List view --------------------------------------------------------------------------------

EditListContentControllerView::EditListContentControllerView() = default;

EditListContentControllerView::~EditListContentControllerView()
{
    teardown();
}

void EditListContentControllerView::initWithEditContentController(
    BaseEditContentControllerPtr editContentController, EditControllerViewContentProviderView *owner)
{
    BaseDecoratedEditContentControllerView::initWithEditContentController(
        std::move(editContentController), owner);
}

BaseEditListContentController *EditListContentControllerView::listController() const
{
    return dynamic_cast<BaseEditListContentController *>(editContentController());
}

void EditListContentControllerView::teardown()
{
    if (m_listTornDown)
        return;
    m_listTornDown = true;
    for (EditListContentControllerRowView *rowView : m_rowViews) {
        rowView->teardown();
        delete rowView;
    }
    m_rowViews.clear();
    m_rowToRowViewMap.clear();
    BaseDecoratedEditContentControllerView::teardown();
}

EditListContentControllerRowView *
EditListContentControllerView::rowViewForRow(const BaseEditListContentControllerRow *row) const
{
    return m_rowToRowViewMap.value(row);
}

void EditListContentControllerView::updateContent()
{
    BaseDecoratedEditContentControllerView::updateContent();
    rebuildRows();
}

void EditListContentControllerView::rebuildRows()
{
    BaseEditListContentController *list = listController();
    if (!list || m_listTornDown)
        return;
    const auto &rows = list->rows();
    std::vector<EditListContentControllerRowView *> newViews;
    std::vector<EditListContentControllerRowView *> toRebuild;
    const bool invert = (style() == 1 || style() == 2) && rows.size() % 2 == 1;
    for (size_t i = 0; i < rows.size(); ++i) {
        const BaseEditListContentControllerRowPtr &row = rows[i];
        EditListContentControllerRowView *view = m_rowToRowViewMap.value(row.get());
        if (!view) {
            view = new EditListContentControllerRowView(this, row);
            m_rowToRowViewMap.insert(row.get(), view);
            if (m_firstRebuildCompleted)
                view->setIsNewlyInserted(true);
        }
        newViews.push_back(view);
        if (view->needsToRebuild())
            toRebuild.push_back(view);
        const bool odd = i % 2 == 1;
        view->setIsAlternateRow(invert ? !odd : odd);
        view->setIsLastRow(i + 1 == rows.size());
    }
    for (EditListContentControllerRowView *old : m_rowViews) {
        if (std::find(newViews.begin(), newViews.end(), old) != newViews.end())
            continue;
        m_rowToRowViewMap.remove(old->row());
        old->setParent(nullptr);
        old->teardown();
        old->deleteLater();
    }
    m_rowViews = newViews;
    for (EditListContentControllerRowView *view : toRebuild)
        view->rebuildRow();
    m_firstRebuildCompleted = true;
}

void EditListContentControllerView::layoutContentViewsAnimated(bool animated)
{
    BaseDecoratedEditContentControllerView::layoutContentViewsAnimated(animated);
    BaseEditListContentController *list = listController();
    if (!list)
        return;
    const QRect C = contentRect();
    int y = C.y();
    const bool anyExpanded = list->isAnyRowExpanded();
    struct Pending
    {
        EditListContentControllerRowView *view;
        QRect frame;
        bool pop;
        qreal opacity;
    };
    std::vector<Pending> pending;
    for (size_t i = 0; i < m_rowViews.size(); ++i) {
        EditListContentControllerRowView *view = m_rowViews[i];
        const int H = view->requiredHeightForWidth(C.width());
        const QRect frame(C.x(), y, C.width(), H);
        const bool needsLayout = view->needsToLayout() || view->width() != C.width();
        setFrameOfSubview(view, frame, animated && view->hasBeenLayoutedBefore());
        if (needsLayout)
            view->layoutContentAnimated(animated);
        else if (view->size() != frame.size())
            view->layoutContentAnimated(false);
        const bool expanded = view->row() && view->row()->isRowExpanded();
        const qreal opacity = !anyExpanded || expanded ? 1.0 : 0.3;
        if (view->isNewlyInserted()) {
            view->setIsNewlyInserted(false);
            if (EditControllerView::animationsEnabled() && (!anyExpanded || expanded) &&
                list->shouldAnimateOrderInOfRow(view->row()))
                pending.push_back({view, frame, list->shouldAddNewRowPopUpAnimationToRow(int(i)),
                                   opacity});
        }
        setAlphaOfSubview(view, opacity, animated);
        view->setHasBeenLayoutedBefore(true);
        y += H;
    }
    updateRowSuperviewsDependingOnVisiblity();
    for (const Pending &p : pending)
        addOrderInAnimationToRowView(p.view, p.frame, p.pop, p.opacity);
}

int EditListContentControllerView::requiredHeightForWidth(int width)
{
    const QRect content = contentRectForBounds(QRect(0, 0, width, 1000));
    int height = 0;
    for (EditListContentControllerRowView *view : m_rowViews)
        height += view->requiredHeightForWidth(content.width());
    return height + BaseDecoratedEditContentControllerView::requiredHeightForWidth(width);
}

void EditListContentControllerView::visibleRectDidChange()
{
    BaseDecoratedEditContentControllerView::visibleRectDidChange();
    updateRowSuperviewsDependingOnVisiblity();
}

void EditListContentControllerView::updateRowSuperviewsDependingOnVisiblity()
{
    EditControllerViewContentProviderView *owner = contentProviderView();
    QWidget *container = viewForSubviews();
    if (!owner || !container)
        return;
    const QRect visible = owner->visibleRectOfView(container);
    if (visible.isEmpty())
        return;
    for (EditListContentControllerRowView *view : m_rowViews) {
        const QRect frame = ViewAnimator::targetFrame(view);
        if (frame.intersects(visible)) {
            if (view->parentWidget() != container) {
                view->setParent(container);
                view->show();
            }
        } else if (view->parentWidget()) {
            view->hide();
            view->setParent(nullptr);
        }
    }
}

void EditListContentControllerView::addOrderInAnimationToRowView(
    EditListContentControllerRowView *rowView, const QRect &frame, bool popAllowed,
    qreal finalOpacity)
{
    const double d = EditControllerView::defaultAnimationDuration();
    OrderInAnimation info;
    info.pop = popAllowed;
    if (popAllowed) {
        info.popScales = {0.6, 1.03, 1.0};
        info.popKeyTimes = {0.0, 0.8, 1.0};
        info.popDuration = 2 * d;
    }
    info.finalOpacity = finalOpacity;
    info.opacityDuration = 1.3 * d;
    m_orderInAnimations.append(info);
    if (!rowView || rowView->parentWidget() != viewForSubviews())
        return;
    Q_UNUSED(frame)
    auto *group = new QParallelAnimationGroup(rowView);
    auto *overlay = new EditSnapshotAnimationOverlay(viewForSubviews(), rowView);
    if (popAllowed) {
        QList<QPair<qreal, qreal>> keys;
        for (int i = 0; i < info.popScales.size(); ++i)
            keys.append({info.popKeyTimes.at(i), info.popScales.at(i)});
        overlay->addTransformAnimation(group, keys, QPointF(), QPointF(), ms(info.popDuration),
                                       QEasingCurve(QEasingCurve::OutQuad));
    }
    overlay->addOpacityAnimation(group, 0.0, finalOpacity, ms(info.opacityDuration),
                                 QEasingCurve(QEasingCurve::Linear));
    QPointer<EditListContentControllerRowView> guard = rowView;
    QPointer<EditSnapshotAnimationOverlay> overlayGuard = overlay;
    ViewAnimator::setAlphaDirectly(rowView, 0.0);
    connect(group, &QAbstractAnimation::finished, overlay, [guard, overlayGuard, finalOpacity] {
        if (guard)
            ViewAnimator::setAlphaDirectly(guard, finalOpacity);
        delete overlayGuard.data();
    });
    connect(rowView, &QObject::destroyed, overlay, [overlayGuard] { delete overlayGuard.data(); });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void EditListContentControllerView::scrollRowWithIdentifierToVisible(const QString &identifier,
                                                                      bool animated)
{
    BaseEditListContentController *list = listController();
    if (BaseEditListContentControllerRow *row = list ? list->findRowForIdentifier(identifier) : nullptr)
        scrollRowToVisible(row, animated);
}

void EditListContentControllerView::scrollRowToVisible(BaseEditListContentControllerRow *row,
                                                       bool animated)
{
    EditListContentControllerRowView *view = rowViewForRow(row);
    EditControllerViewContentProviderView *owner = contentProviderView();
    if (!view || !owner)
        return;
    const QRect frame = ViewAnimator::targetFrame(view).adjusted(0, -32, 0, 32);
    owner->scrollRectToVisible(viewForSubviews(), frame, animated);
}

void EditListContentControllerView::makeKeyViewWithUserInfo(const QVariantMap &userInfo)
{
    BaseEditListContentController *list = listController();
    if (!list)
        return;
    BaseEditListContentControllerRow *row = nullptr;
    const QVariant rowValue = userInfo.value(QStringLiteral("row"));
    if (rowValue.isValid())
        row = static_cast<BaseEditListContentControllerRow *>(rowValue.value<void *>());
    else
        row = list->findRowForIdentifier(userInfo.value(QStringLiteral("rowIdentifier")).toString());
    if (!row)
        return;
    if (EditListContentControllerRowView *view = rowViewForRow(row))
        view->makeKeyViewWithUserInfo(userInfo);
}

void EditListContentControllerView::effectiveAppearanceDidChange()
{
    BaseDecoratedEditContentControllerView::effectiveAppearanceDidChange();
    for (EditListContentControllerRowView *view : m_rowViews) {
        view->updateBackgroundAndShadows();
        view->updateSeparatorAnimated(false);
    }
}
