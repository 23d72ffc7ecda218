/*
 * Draws the combination's name turned by a quarter and runs the menu behind it. The menu is built
 * on the first click and kept; a chosen entry goes to the compound view, which decides whether
 * anything changes. The label doesn't change its own text then: the compound view sets it again
 * from the filter.
 */
#include "search/EditCompoundFilterCompoundModeView.h"

#include "search/EditCompoundFilterView.h"

#include "controls/ControlsMenuPresenter.h"
#include "core/query/QueryObjectsControllerBaseFilter.h"
#include "core/query/QueryObjectsControllerCompoundFilter.h"
#include "platform/TQDrawing_FontHelper.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

EditCompoundFilterCompoundModeView::EditCompoundFilterCompoundModeView(EditCompoundFilterView *compoundFilterView)
    : QWidget(compoundFilterView)
    , m_compoundFilterView(compoundFilterView)
    , m_font(TQDrawing_FontHelper::systemFontOfSize(16))
{
    setGeometry(0, 0, 100, 100);
    setCursor(Qt::PointingHandCursor);
}

void EditCompoundFilterCompoundModeView::setCompoundModeString(const QString &string)
{
    const QString upper = string.toUpper();
    if (upper == m_compoundModeString)
        return;
    m_compoundModeString = upper;
    update();
}

QSize EditCompoundFilterCompoundModeView::requiredSizeForWidth(int) const
{
    const QFontMetrics fm(m_font);
    return {fm.height(), fm.horizontalAdvance(m_compoundModeString) + 4};
}

void EditCompoundFilterCompoundModeView::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void EditCompoundFilterCompoundModeView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_highlighted) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(0.5, 0.5, 0.5, 0.2));
        p.drawRoundedRect(QRectF(rect()), 4, 4);
    }
    // With the origin at the lower left corner and a turn of -90, x runs up the widget and y to
    // the right, so the text rectangle below takes height() as its width.
    p.translate(0, height());
    p.rotate(-90);
    p.setFont(m_font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, height(), width()), Qt::AlignCenter | Qt::TextSingleLine, m_compoundModeString);
}

void EditCompoundFilterCompoundModeView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        popUpMenu();
}

void EditCompoundFilterCompoundModeView::setupMenu()
{
    m_menu = new QMenu(this);
    for (int type : {int(QueryObjectsControllerCompoundFilter::All), int(QueryObjectsControllerCompoundFilter::Any)}) {
        QAction *item = m_menu->addAction(QueryObjectsControllerBaseFilter::localizedNameForFilterClass(
            QueryObjectsControllerCompoundFilter::ClassName, type));
        // changedCompoundMode() reads the type back from this data, so the entry's text can be
        // localized freely.
        item->setData(type);
    }
}

void EditCompoundFilterCompoundModeView::popUpMenu()
{
    if (!m_menu)
        setupMenu();
    // This view can be deleted while the menu is up. The guard is tested first because the member
    // after it, and the chosen action, which belongs to a menu owned by this view, would then be
    // gone too.
    QPointer<EditCompoundFilterCompoundModeView> guard(this);
    QAction *chosen = ControlsMenuPresenter::popUpMenu(m_menu, rect().center(), this);
    if (guard && chosen && m_compoundFilterView)
        m_compoundFilterView->changedCompoundMode(chosen);
}
