/*
 * Keeps one badge view for each identifier of a description and arranges them in centred rows. The
 * field registers with the description as a delegate, and an update, a new description or a new
 * scaling all lead to rebuildViews(), which matches the views to the badges, lays them out and
 * then starts the animations. In a scroll area the viewport's size drives the layout and the field
 * sets its own size; elsewhere it keeps the size it is given. m_layingOut stops the field's own
 * resizing from starting another layout.
 */
#include "familysearch/InfoBadgesView.h"

#include "familysearch/InfoBadgeView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/widgets/ViewAnimator.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

InfoBadgesView::InfoBadgesView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("infoBadgesView"));
    observeFrame();
}

InfoBadgesView::~InfoBadgesView()
{
    teardown();
}

// Cuts the incoming calls first (delegate, event filter, description), so none of them reaches the
// field while its badges go. It leaves everything empty, so the destructor can run it again.
void InfoBadgesView::teardown()
{
    m_delegate = nullptr;
    if (m_observed)
        m_observed->removeEventFilter(this);
    m_observed = nullptr;
    if (m_infoBadgesDescription)
        m_infoBadgesDescription->removeDelegate(this);
    m_infoBadgesDescription.reset();
    for (InfoBadgeView *view : std::as_const(m_infoBadgeViews)) {
        view->teardown();
        view->deleteLater();
    }
    m_infoBadgeViews.clear();
    m_identifierToInfoBadgeViewMap.clear();
    delete m_placeholderLabel;
}

void InfoBadgesView::setInfoBadgesDescription(const std::shared_ptr<InfoBadgesDescription> &description)
{
    // Changes inside the same description arrive through infoBadgesDescriptionDidUpdate(), so
    // there is nothing to do here. A null description is accepted and empties the field.
    if (description == m_infoBadgesDescription)
        return;
    if (m_infoBadgesDescription)
        m_infoBadgesDescription->removeDelegate(this);
    m_infoBadgesDescription = description;
    if (m_infoBadgesDescription)
        m_infoBadgesDescription->addDelegate(this);
    rebuildViews();
}

void InfoBadgesView::infoBadgesDescriptionDidUpdate(InfoBadgesDescription *)
{
    rebuildViews();
}

InfoBadgeView *InfoBadgesView::findInfoBadgeViewForIdentifier(const QString &identifier) const
{
    return m_identifierToInfoBadgeViewMap.value(identifier);
}

QScrollArea *InfoBadgesView::enclosingScrollArea() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(w))
            return scroll;
    return nullptr;
}

bool InfoBadgesView::event(QEvent *event)
{
    // Being put into or taken out of a scroll area changes which viewport has to be watched.
    if (event->type() == QEvent::ParentChange)
        observeFrame();
    return QWidget::event(event);
}

// Moves the event filter to the viewport of the present scroll area, if there is one, and lays out
// for the new surroundings in either case.
void InfoBadgesView::observeFrame()
{
    if (m_observed)
        m_observed->removeEventFilter(this);
    QScrollArea *scroll = enclosingScrollArea();
    m_observed = scroll ? static_cast<QWidget *>(scroll->viewport()) : nullptr;
    if (m_observed)
        m_observed->installEventFilter(this);
    viewFrameDidChange();
}

bool InfoBadgesView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_observed && event->type() == QEvent::Resize)
        viewFrameDidChange();
    return QWidget::eventFilter(watched, event);
}

void InfoBadgesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Inside a scroll area the viewport's resize has already done the work, and the field's own
    // resize is usually the result of that layout.
    if (!m_observed)
        viewFrameDidChange();
}

void InfoBadgesView::viewFrameDidChange()
{
    if (m_layingOut)
        return;
    layoutSubviewsAndSetSelfFrame();
    if (m_automaticallyAdjustScaling)
        automaticallyAdjustScalingNow();
}

void InfoBadgesView::automaticallyAdjustScalingNow()
{
    QScrollArea *scroll = enclosingScrollArea();
    const QSize size = scroll ? scroll->size() : this->size();
    // The product is taken in double so that large sizes cannot overflow an int. 1250 × 800 is
    // exactly 1,000,000 and stays at 1.0; 1251 × 800 gives 1.5. The scroll area's outer size is
    // used, which does not change when a scroll bar appears.
    setBadgeScaling(double(size.width()) * double(size.height()) > 1000000.0 ? 1.5 : 1.0);
}

void InfoBadgesView::setBadgeScaling(double scaling)
{
    // Resizes come through here with the scaling mostly unchanged; without this test each would
    // rebuild the badges.
    if (scaling == m_badgeScaling)
        return;
    m_badgeScaling = scaling;
    rebuildViews();
}

void InfoBadgesView::setAutomaticallyAdjustScaling(bool on)
{
    if (on == m_automaticallyAdjustScaling)
        return;
    // Switching it off keeps the scaling last set.
    m_automaticallyAdjustScaling = on;
    viewFrameDidChange();
}

// Reuses the views whose identifier is still present, so their state and running animations
// survive an update. Descriptions sharing an identifier share one view, which takes the contents
// and place of the later one.
void InfoBadgesView::rebuildViews()
{
    QList<InfoBadgeView *> created;
    QList<InfoBadgeView *> changed;
    QSet<QString> seen;
    const QList<InfoBadgeDescription> badges =
        m_infoBadgesDescription ? m_infoBadgesDescription->infoBadgeDescriptionsToDisplay() : QList<InfoBadgeDescription>();
    for (const InfoBadgeDescription &badge : badges) {
        InfoBadgeView *view = m_identifierToInfoBadgeViewMap.value(badge.identifier);
        const bool isNew = !view;
        if (isNew) {
            view = new InfoBadgeView(badge, this);
            m_identifierToInfoBadgeViewMap.insert(badge.identifier, view);
            view->show();
        } else {
            // Taking the view out and appending it again puts the list in the description's order,
            // with stale views left at the front. From A, B, C and the badges C, A, D the loop
            // makes B, C, A, D, and the next loop drops B.
            m_infoBadgeViews.removeOne(view);
            view->setInfoBadgeDescription(badge);
        }
        m_infoBadgeViews.append(view);
        view->setBadgeScaling(m_badgeScaling);
        const bool didChange = view->updateContents();
        seen.insert(badge.identifier);
        if (isNew)
            created << view;
        else if (didChange)
            changed << view;
    }
    // Runs over a copy because the list shrinks on the way.
    for (InfoBadgeView *view : QList<InfoBadgeView *>(m_infoBadgeViews)) {
        if (seen.contains(view->identifier()))
            continue;
        m_identifierToInfoBadgeViewMap.remove(view->identifier());
        m_infoBadgeViews.removeOne(view);
        view->teardown();
        view->hide();
        // Deletion waits for the event loop, since the rebuild may come from a click this very
        // badge is still handling.
        view->deleteLater();
    }
    const QString placeholder = m_infoBadgesDescription ? m_infoBadgesDescription->placeholderIfNoBadgesPresent() : QString();
    if (m_infoBadgeViews.isEmpty() && !placeholder.isEmpty()) {
        if (!m_placeholderLabel) {
            m_placeholderLabel = new QLabel(this);
            m_placeholderLabel->setObjectName(QStringLiteral("placeholderLabel"));
            m_placeholderLabel->setAlignment(Qt::AlignCenter);
            m_placeholderLabel->setWordWrap(true);
            QPalette palette = m_placeholderLabel->palette();
            palette.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
            m_placeholderLabel->setPalette(palette);
            m_placeholderLabel->show();
        }
        m_placeholderLabel->setText(placeholder);
    } else {
        delete m_placeholderLabel;
    }
    // The placeholder has to be settled before this, as the layout measures it, and the animations
    // come after it, so badges pop in at their final places.
    layoutSubviewsAndSetSelfFrame();
    if (ViewAnimator::animationsEnabled()) {
        for (InfoBadgeView *view : std::as_const(created))
            view->addOrderInAnimation();
        for (InfoBadgeView *view : std::as_const(changed))
            view->addUpdatedAnimation();
    }
}

// Fills rows with badges of one fixed width and returns the total height, without yOffset. With
// setFrames false nothing moves. At scaling 1 and width 800, 768 is usable: two badges take 350 +
// 10 + 350 = 710, a third would need 1070 and starts a new row. The pair begins at x = 400 - 355 =
// 45.
int InfoBadgesView::layoutViewsAndReturnHeightForWidth(int width, bool setFrames, int yOffset)
{
    const double s = m_badgeScaling;
    const int m = int(16 * s);
    const int t = int(12 * s);
    const int g = int(10 * s);
    const int b = int(350 * s);
    const int usable = width - 2 * m;
    int y = yOffset + t;
    int contentHeight = 0;
    int rows = 0;
    QList<InfoBadgeView *> row;
    int rowWidth = 0;
    int rowHeight = 0;
    auto placeRow = [&] {
        if (row.isEmpty())
            return;
        if (setFrames) {
            int x = int(width / 2 - rowWidth / 2);
            for (InfoBadgeView *view : std::as_const(row)) {
                // Every badge in a row gets the height of the tallest.
                view->setGeometry(x, y, b, rowHeight);
                x += g + b;
            }
        }
        y += rowHeight + g;
        contentHeight += rowHeight;
        ++rows;
        row.clear();
        rowWidth = 0;
        rowHeight = 0;
    };
    for (InfoBadgeView *view : std::as_const(m_infoBadgeViews)) {
        const int widthWithBadge = row.isEmpty() ? b : rowWidth + g + b;
        // An empty row takes its badge whatever the width, so a narrow field shows a single
        // column.
        if (!row.isEmpty() && widthWithBadge > usable)
            placeRow();
        rowWidth = row.isEmpty() ? b : rowWidth + g + b;
        rowHeight = qMax(rowHeight, view->requiredHeightForWidth(b));
        row << view;
    }
    placeRow();
    // Rows of 94 and 68 at scaling 1 give 12 + 162 + 10 + 12 = 196.
    int height = rows > 0 ? t + contentHeight + g * (rows - 1) + t : 2 * t;
    if (m_placeholderLabel) {
        const QSize fitted = m_placeholderLabel->fontMetrics()
                                 .boundingRect(QRect(0, 0, qMax(1, usable), 200), Qt::TextWordWrap | Qt::AlignCenter,
                                               m_placeholderLabel->text())
                                 .size();
        height = qMax(height, 2 * t + fitted.height() - g);
        if (setFrames) {
            const QSize size(int(std::ceil(double(fitted.width()))) + 2, int(std::ceil(double(fitted.height()))));
            // Centres on the field's present size, so the placing pass has to follow the resize.
            m_placeholderLabel->setGeometry(int(this->width() / 2 - size.width() / 2),
                                            int(std::lround(this->height() / 2.0 - size.height() / 2.0)), size.width(),
                                            size.height());
        }
    }
    return height;
}

// Measures first, then sizes the field, then places the badges. In a viewport 600 high, content of
// 196 is shifted down by 202 to sit in the middle; content of 900 makes the field 900 high with no
// shift, and the area scrolls.
void InfoBadgesView::layoutSubviewsAndSetSelfFrame()
{
    if (m_layingOut)
        return;
    m_layingOut = true;
    QScrollArea *scroll = enclosingScrollArea();
    if (scroll) {
        const QSize visible = scroll->viewport()->size();
        const int available = visible.height();
        const int content = layoutViewsAndReturnHeightForWidth(visible.width(), false, 0);
        resize(visible.width(), qMax(available, content));
        const int shift = content < available ? (available - content) / 2 : 0;
        layoutViewsAndReturnHeightForWidth(width(), true, shift);
    } else {
        const int content = layoutViewsAndReturnHeightForWidth(width(), false, 0);
        layoutViewsAndReturnHeightForWidth(width(), true, (height() - content) / 2);
    }
    m_layingOut = false;
}

// Without a delegate the click ends here, but the badge still runs its own action afterwards.
void InfoBadgesView::badgeViewWasClicked(InfoBadgeView *badgeView)
{
    if (m_delegate && badgeView)
        m_delegate->infoBadgesViewDidSelectInfoBadgeDescription(this, badgeView->infoBadgeDescription(),
                                                                badgeView->infoBadgeDescription().guiActionIdentifier,
                                                                badgeView);
}
