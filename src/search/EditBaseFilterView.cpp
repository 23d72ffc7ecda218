/*
 * Provides what the filter rows of the filter editor have in common: the link to their filter, the
 * remove button with its hover fade, and the placing of child widgets. Subclasses override the
 * layout and key view hooks, which do nothing here. Removing a filter goes through the editor's
 * controller, while removeFromContainingFilterView only takes the view out of its compound parent.
 * The placing helpers mark each widget with a property, so that a first placement can be told from
 * a later move.
 */
#include "search/EditBaseFilterView.h"

#include "search/EditCompoundFilterView.h"
#include "search/EditFilterDragView.h"
#include "search/EditFiltersView.h"

#include "core/query/EditFiltersController.h"
#include "core/query/QueryObjectsControllerBaseFilter.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/ViewAnimator.h"

#include <QApplication>
#include <QEvent>
#include <QToolButton>

EditBaseFilterView::EditBaseFilterView(std::shared_ptr<QueryObjectsControllerBaseFilter> filter,
                                       EditFiltersView *editFiltersView)
    : m_filter(std::move(filter))
    , m_editFiltersView(editFiltersView)
{
    setGeometry(0, 0, 100, 100);
    // Makes Qt repaint the view when the mouse enters or leaves it.
    setAttribute(Qt::WA_Hover);
}

EditBaseFilterView::~EditBaseFilterView()
{
    teardown();
}

void EditBaseFilterView::teardown()
{
    if (m_tornDown)
        return;
    // From here on the filter and editor are null: removeFilter does nothing, and the placing
    // helpers set frames directly.
    m_tornDown = true;
    m_filter.reset();
    m_editFiltersView = nullptr;
}

EditFiltersView *EditBaseFilterView::editFiltersView() const
{
    return m_editFiltersView;
}

EditFilterDragView *EditBaseFilterView::dragView() const
{
    return m_dragView;
}

void EditBaseFilterView::updateSubFilterViewsUsingEditFiltersView(EditFiltersView *) {}

int EditBaseFilterView::layoutSubViewsAndReturnHeightForWidth(int, bool, bool)
{
    return 0;
}

void EditBaseFilterView::updateKeyViewLoopWithFirstKeyView(QWidget **, QWidget **) {}

void EditBaseFilterView::setIsDragged(bool isDragged)
{
    m_isDragged = isDragged;
    update();
}

EditCompoundFilterView *EditBaseFilterView::containingCompoundFilterViewAndIndex(int *index) const
{
    // Looks at the direct parent only. Without a compound parent the result is null and index is
    // left untouched.
    auto *compound = qobject_cast<EditCompoundFilterView *>(parentWidget());
    if (compound && index)
        *index = compound->indexOfSubFilterView(const_cast<EditBaseFilterView *>(this));
    return compound;
}

void EditBaseFilterView::removeFromContainingFilterView()
{
    if (EditCompoundFilterView *compound = containingCompoundFilterViewAndIndex(nullptr))
        compound->removeSubFilterView(this);
}

void EditBaseFilterView::removeFilter()
{
    if (m_editFiltersView && m_filter)
        m_editFiltersView->editFiltersController()->removeFilter(m_filter.get());
}

bool EditBaseFilterView::isActiveForAppearance() const
{
    const QWidget *w = window();
    if (!w)
        return false;
    if (w->isActiveWindow())
        return true;
    // A sheet counts as its parent window.
    const QWidget *parentWindow = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    return parentWindow && parentWindow->isActiveWindow();
}

QToolButton *EditBaseFilterView::createRemoveFilterButton()
{
    auto *button = new QToolButton(this);
    button->setAutoRaise(true);
    // Keeps the button out of the tab order, and a click does not take the focus from a field
    // being edited.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(ButtonImageSize, ButtonImageSize));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    button->setToolTip(tr("Remove"));
    button->resize(ButtonImageSize, ButtonImageSize);
    // Starts faint; enterEvent raises the alpha to 1.0 and leaveEvent brings it back. Both act on
    // m_removeFilterButton, so the caller has to store the returned button there.
    ViewAnimator::setAlphaDirectly(button, RestingButtonAlpha);
    connect(button, &QToolButton::clicked, this, &EditBaseFilterView::removeFilter);
    return button;
}

EditFilterDragView *EditBaseFilterView::createFilterDragView()
{
    return new EditFilterDragView(this);
}

void EditBaseFilterView::enterEvent(QEnterEvent *)
{
    ViewAnimator animator(ViewAnimator::animationsEnabled());
    animator.setAlpha(m_removeFilterButton, 1.0);
}

void EditBaseFilterView::leaveEvent(QEvent *)
{
    ViewAnimator animator(ViewAnimator::animationsEnabled());
    animator.setAlpha(m_removeFilterButton, RestingButtonAlpha);
}

void EditBaseFilterView::changeEvent(QEvent *event)
{
    // Activation can change what isActiveForAppearance returns, so the view must be painted again.
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void EditBaseFilterView::placeControl(QWidget *control, const QRect &frame)
{
    if (!control)
        return;
    // Only a control that has been placed before is moved through the editor. A new one goes
    // straight to its frame, as it would otherwise travel in from a position it was never meant to
    // have.
    if (m_editFiltersView && control->property(PlacedProperty).toBool())
        m_editFiltersView->moveView(control, frame);
    else
        ViewAnimator::setFrameDirectly(control, frame);
    control->setProperty(PlacedProperty, true);
    control->show();
}

void EditBaseFilterView::placeAppearingView(QWidget *view, const QRect &frame)
{
    if (!view)
        return;
    EditFiltersView *editor = m_editFiltersView;
    if (view->property(PlacedProperty).toBool() && editor) {
        editor->moveView(view, frame);
        return;
    }
    ViewAnimator::setFrameDirectly(view, frame);
    view->setProperty(PlacedProperty, true);
    // Unlike placeControl, a first placement fades in while the editor is animating. The alpha is
    // set to 0 before show, so the view does not flash up at full strength.
    if (editor && editor->animator() && editor->animator()->isAnimated()) {
        ViewAnimator::setAlphaDirectly(view, 0);
        editor->fadeView(view, 1);
    }
    view->show();
}
