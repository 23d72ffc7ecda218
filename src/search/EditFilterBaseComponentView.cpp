/*
 * Gives each component view its path to the filter, its delayed write, its rounded background and
 * its field layout. Typed input goes through scheduleCommitOfValue, waits in m_pendingValue until
 * the single-shot timer fires, and then reaches writeSelectionValue, which changes the filter's
 * selection and notifies the controller. Filter and controller are looked up through m_filterView
 * at each use, so both come back null once that view is gone or teardown has run.
 */
#include "search/EditFilterBaseComponentView.h"

#include "search/EditFiltersView.h"
#include "search/EditSubFilterView.h"

#include "core/query/EditFiltersController.h"
#include "core/query/QueryObjectsControllerBaseFilter.h"
#include "platform/CommonColorsHelper.h"
#include "platform/widgets/WindowTint.h"

#include <QEvent>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>

EditFilterBaseComponentView::EditFilterBaseComponentView(EditSubFilterView *filterView,
                                                         const QueryObjectsControllerFilterComponent *,
                                                         const QString &componentKey)
    : QWidget(filterView)
    , m_filterView(filterView)
    , m_filterComponentKey(componentKey)
{
    setGeometry(0, 0, 100, 100);
    m_debounceTimer.setSingleShot(true);
    m_debounceTimer.setInterval(CommitDelayMilliseconds);
    connect(&m_debounceTimer, &QTimer::timeout, this, [this] { writeSelectionValue(m_pendingValue); });
}

EditFilterBaseComponentView::~EditFilterBaseComponentView()
{
    teardown();
}

void EditFilterBaseComponentView::teardown()
{
    m_tornDown = true;
    // Stopping the timer keeps a waiting value from being written once teardown has begun. The
    // destructor calls teardown again, so it has to tolerate a second run.
    m_debounceTimer.stop();
    m_filterView = nullptr;
}

EditSubFilterView *EditFilterBaseComponentView::filterView() const
{
    return m_filterView;
}

QueryObjectsControllerBaseFilter *EditFilterBaseComponentView::filter() const
{
    return m_filterView ? m_filterView->filter() : nullptr;
}

EditFiltersController *EditFilterBaseComponentView::editFiltersController() const
{
    EditFiltersView *editor = m_filterView ? m_filterView->editFiltersView() : nullptr;
    return editor ? editor->editFiltersController() : nullptr;
}

QColor EditFilterBaseComponentView::componentViewTintColor() const
{
    return tintColorIfAvailableOrDefaultColor(this);
}

QColor EditFilterBaseComponentView::componentBackgroundColor() const
{
    const QColor tint = componentViewTintColor();
    return CommonColorsHelper::isDarkAppearance()
               ? CommonColorsHelper::blendedColor(tint, 0.8, Qt::black)
               : CommonColorsHelper::blendedColor(tint, 0.925, Qt::white);
}

void EditFilterBaseComponentView::updateViewAppearance()
{
    update();
}

QSize EditFilterBaseComponentView::layoutSubViewsAndReturnSizeForWidth(int, bool, bool)
{
    return {};
}

void EditFilterBaseComponentView::updateKeyViewLoopWithFirstKeyView(QWidget **, QWidget **) {}

// Called for one field after another: the first call sets both pointers to its field, and each
// later call puts its field behind *lastKeyView in the tab order. A null field is skipped without
// breaking the chain.
void EditFilterBaseComponentView::linkKeyView(QWidget *field, QWidget **firstKeyView,
                                              QWidget **lastKeyView)
{
    if (!field || !firstKeyView || !lastKeyView)
        return;
    if (!*firstKeyView)
        *firstKeyView = field;
    if (*lastKeyView && *lastKeyView != field)
        QWidget::setTabOrder(*lastKeyView, field);
    *lastKeyView = field;
}

void EditFilterBaseComponentView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 4, 4);
    p.fillPath(path, componentBackgroundColor());
}

void EditFilterBaseComponentView::changeEvent(QEvent *event)
{
    // The tint and background depend on the current appearance, so a change has to recolour as
    // well as repaint. The call is virtual, which lets derived views refresh the palettes of their
    // fields too.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        updateViewAppearance();
    QWidget::changeEvent(event);
}

void EditFilterBaseComponentView::writeSelectionValue(const QVariant &value)
{
    QueryObjectsControllerBaseFilter *f = filter();
    EditFiltersController *controller = editFiltersController();
    if (m_tornDown || !f || !controller)
        return;
    if (value.isValid())
        f->selectionDictionary().insert(m_filterComponentKey, value);
    else
        f->selectionDictionary().remove(m_filterComponentKey);
    // Comes after the change to the dictionary, so that the controller finds the new selection
    // when it handles the call.
    controller->changedFilter(f);
}

void EditFilterBaseComponentView::scheduleCommitOfValue(const QVariant &value)
{
    if (m_tornDown)
        return;
    m_pendingValue = value;
    // Starting a running timer restarts it: edits at 0, 300 and 600 ms lead to one write at 1100
    // ms, with the last value.
    m_debounceTimer.start();
}

QSize EditFilterBaseComponentView::layoutField(QWidget *field, const QSize &fittingSize,
                                               int smallestContentWidth, int extraWidth, int width,
                                               bool setFrames)
{
    const int available = width - 2 * Margin;
    // With width 200, a fitting size of 50 x 16, a smallest width of 100 and no extra, 192 is
    // available and the content gets 100; the result is 108 x 24. With width 80 only 72 is
    // available, which overrides the smallest width, and the result is 80 wide.
    const int contentWidth = std::min(available, std::max(fittingSize.width() + extraWidth, smallestContentWidth));
    // The extra width is part of the content but not of the field, so it is taken off again here;
    // the lower bound of 0 covers a content narrower than the extra.
    if (setFrames && field)
        field->setGeometry(Margin, Margin, std::max(0, contentWidth - extraWidth), fittingSize.height());
    return {contentWidth + 2 * Margin, fittingSize.height() + 2 * Margin};
}
