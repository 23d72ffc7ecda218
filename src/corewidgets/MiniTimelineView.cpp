/*
 * Draws one lane per root person on a shared year axis, with a bar for the life and marks for
 * dated events, and reports clicks on them. A new person list or a changed configuration value
 * goes through rebuild(), which reads the model and settles lanes, marks and year range.
 * layoutLanes() then turns years into rectangles for the present width and spacing. Painting,
 * hit-testing and rectOfObject() read those stored rectangles, so a change of range, width or
 * spacing has to be followed by layoutLanes().
 */
#include "MiniTimelineView.h"

#include "MiniTimelineViewConfiguration.h"

#include "core/configuration/ConfigurationController.h"
#include "core/dates/DateParser.h"
#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/reports/ReportClock.h"

#include "platform/CommonColorsHelper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Null counts as not live, so lists from the model can be filtered with this one test before their
// entries are cast and used.
bool isLive(const BaseObject *object)
{
    return object && !object->isDeleted();
}

// The year with the elapsed part of it as a fraction: 1 January 2023 gives 2023.0, and 1 July, day
// 182, gives 2023 + 181/365, about 2023.5. An invalid date has zero days in its year, hence the
// lower bound on the divisor.
double yearOf(const QDate &date)
{
    return date.year() + (date.dayOfYear() - 1) / double(qMax(1, date.daysInYear()));
}

// An event without a conclusion type is named by its own description, and one without a date text
// gets the name alone. Both parts go into a single arg() call, so a percent sign in the name is
// not taken for a placeholder.
QString eventLabel(const Event *event)
{
    const ConclusionType *type = event->conclusionType();
    const QString name = type ? type->localizedTypeNameStringForDisplay() : event->objectDescription();
    const QString date = DateParser::displayStringForDateString(event->date());
    return date.isEmpty() ? name : QStringLiteral("%1 %2").arg(name, date);
}

// Colours repeat after the sixth lane: index 6 gives the colour of index 0. The index must not be
// negative.
QColor laneColor(int index)
{
    static const QColor colors[] = {QColor(74, 144, 217), QColor(214, 112, 72), QColor(92, 170, 102),
                                    QColor(160, 110, 200), QColor(200, 160, 60), QColor(70, 170, 170)};
    return colors[index % int(std::size(colors))];
}

} // namespace

MiniTimelineView::MiniTimelineView(const QRect &frame, const ObjectList &rootPersons,
                                   CoreDataPackageController *coreDataPackageController,
                                   const QString &configurationIdentifier, MiniTimelineViewDelegate *delegate,
                                   MiniTimelineViewLayoutDelegate *layoutDelegate,
                                   MiniTimelineViewEventsDelegate *eventsDelegate, QWidget *parent)
    : QWidget(parent)
    , m_packageController(coreDataPackageController)
    , m_delegate(delegate)
    , m_layoutDelegate(layoutDelegate)
    , m_eventsDelegate(eventsDelegate)
{
    setGeometry(frame);
    // Without tracking, move events arrive only while a button is held, and hovering would show
    // neither highlight nor tooltip.
    setMouseTracking(true);
    // The configuration is requested by class name below, so the class is registered first.
    MiniTimelineViewConfiguration::registerConfigurationClass();
    BaseConfiguration *configuration = ConfigurationController::sharedConfigurationController()
                                           .getOrCreateConfigurationOfClass(
                                               MiniTimelineViewConfiguration::ClassName, coreDataPackageController,
                                               ConfigurationController::KeptForUserStoreType, configurationIdentifier);
    m_configuration = dynamic_cast<MiniTimelineViewConfiguration *>(configuration);
    // An object of another class is handed back here, because teardown() returns only what
    // m_configuration holds. The view then runs without a configuration, and rebuild() and
    // paintEvent() show everything.
    if (!m_configuration && configuration)
        configuration->returnConfiguration();
    if (m_configuration)
        m_configuration->addDelegate(this);
    // Comes last because rebuild() reads m_configuration. It also calls the layout delegate, which
    // therefore hears from this view while the constructor is still running.
    setRootPersons(rootPersons);
}

MiniTimelineView::~MiniTimelineView()
{
    teardown();
}

// May be called early by the owner and again by the destructor; the flag turns the second call
// into a no-op, so the configuration is returned once.
void MiniTimelineView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_configuration) {
        // Deregistering comes before the return, while the view still holds the configuration.
        m_configuration->removeDelegate(this);
        m_configuration->returnConfiguration();
        m_configuration = nullptr;
    }
    m_lanes.clear();
    m_rootPersons.clear();
    m_delegate = nullptr;
    m_layoutDelegate = nullptr;
    m_eventsDelegate = nullptr;
}

// Keeps live persons only, each at its first place in the list, which is also the order of the
// lanes from top to bottom. rebuild() casts the entries to Person without a test of its own and
// relies on the check made here.
void MiniTimelineView::setRootPersons(const ObjectList &persons)
{
    m_rootPersons.clear();
    for (BaseObject *object : persons)
        if (isLive(object) && object->isKindOfEntity(QStringLiteral("Person"))
            && std::find(m_rootPersons.begin(), m_rootPersons.end(), object) == m_rootPersons.end())
            m_rootPersons.push_back(object);
    rebuild();
}

// Negative spacing becomes 0. This value is part of requiredHeightForWidth(), so the layout
// delegate is told; setLeftRightSpacing() moves things only sideways and tells nobody.
void MiniTimelineView::setTopBottomSpacing(int spacing)
{
    m_topBottomSpacing = qMax(0, spacing);
    layoutLanes();
    announceHeight();
}

void MiniTimelineView::setLeftRightSpacing(int spacing)
{
    m_leftRightSpacing = qMax(0, spacing);
    layoutLanes();
}

// The width plays no part, since lanes never wrap. An empty view asks for the height of one lane,
// the same as a view with one person.
int MiniTimelineView::requiredHeightForWidth(int) const
{
    return 2 * m_topBottomSpacing + AxisHeight + int(qMax<size_t>(1, m_lanes.size())) * LaneHeight;
}

// The property name is not looked at: the event switches decide which marks exist, and the marks
// can in turn widen the year range.
void MiniTimelineView::didChangeValueForPropertyName(const QString &, const QVariant &, const QVariant &,
                                                     BaseConfiguration *)
{
    rebuild();
}

// Sent after each rebuild or vertical spacing change, whether or not the height differs, so a
// delegate that cares has to compare.
void MiniTimelineView::announceHeight()
{
    if (m_layoutDelegate)
        m_layoutDelegate->miniTimelineViewMayHaveChangedHeight(this);
}

// Makes each lane from its person's dates and events, widens the common range by it, then lays
// out, repaints and announces the height. The range depends on all lanes, so no rectangle can be
// computed inside the loop.
void MiniTimelineView::rebuild()
{
    m_lanes.clear();
    // The hovered object may not be in the new lanes; the next mouse move finds it again.
    m_hovered = nullptr;
    const bool personEvents = !m_configuration || m_configuration->showPersonEvents();
    const bool familyEvents = !m_configuration || m_configuration->showFamilyEvents();
    // The extremes start crossed over. If no lane has a date they stay so, and minimum > maximum
    // below means that there is nothing to put on an axis.
    double minimum = 1e9, maximum = -1e9;
    const double now = yearOf(ReportClock::today());
    for (BaseObject *object : m_rootPersons) {
        auto *person = static_cast<Person *>(object);
        Lane lane;
        lane.person = person;
        lane.name = person->fullName();
        const QDate born = person->cachedBirthDateAsDate();
        const QDate died = person->cachedDeathDateAsDate();
        if (born.isValid()) {
            lane.start = yearOf(born);
            lane.hasStart = true;
        }
        if (died.isValid()) {
            lane.end = yearOf(died);
            lane.hasEnd = true;
        }
        // The first argument is what clicks and hovering report: the event itself for a person's
        // event, the family for a family's. Events without a usable sorting date get no mark. The
        // lambda writes to the lane by reference, so it must run before the lane is moved into
        // m_lanes.
        auto addMark = [&](BaseObject *reported, Event *event, bool family) {
            const QDate day = event->dateForSorting();
            if (!day.isValid())
                return;
            Mark mark;
            mark.object = reported;
            mark.event = event;
            mark.year = yearOf(day);
            mark.label = eventLabel(event);
            mark.isFamilyEvent = family;
            lane.marks.push_back(mark);
        };
        if (personEvents)
            for (BaseObject *event : person->events())
                if (isLive(event))
                    addMark(event, static_cast<Event *>(event), false);
        if (familyEvents)
            for (BaseObject *family : person->familiesWithPersonAsParent())
                if (isLive(family))
                    for (BaseObject *event : static_cast<Family *>(family)->events())
                        if (isLive(event))
                            addMark(family, static_cast<Event *>(event), true);
        // Painting places labels from left to right and needs this order. Marks of the same moment
        // stay as added, a person's own events before those of families.
        std::stable_sort(lane.marks.begin(), lane.marks.end(),
                         [](const Mark &a, const Mark &b) { return a.year < b.year; });
        double first = lane.hasStart ? lane.start : 1e9, last = lane.hasEnd ? lane.end : -1e9;
        for (const Mark &mark : lane.marks) {
            first = qMin(first, mark.year);
            last = qMax(last, mark.year);
        }
        // The start is borrowed from the earliest mark, but hasStart stays false, so paintEvent()
        // fades that end of the bar. With no birth date and marks in 1871 and 1890, the bar begins
        // at 1871, faded.
        if (!lane.hasStart && first < 1e9)
            lane.start = first;
        if (!lane.hasEnd && last > -1e9)
            lane.end = lane.hasStart || first < 1e9 ? qMax(last, person->isLiving() ? now : last) : last;
        // A person without any date stays out of the range; counting the zeros would stretch the
        // axis back to year 0.
        if (!lane.hasStart && !lane.hasEnd && lane.marks.empty()) {
            lane.start = lane.end = 0;
        } else {
            // A life without a known end runs to today, but no longer than a long life.
            if (!lane.hasEnd && lane.hasStart && person->isLiving())
                lane.end = qMax(lane.end, qMin(now, lane.start + LongestLifeYears));
            // A recorded death before the birth gives a bar of no length, which layoutLanes()
            // still makes 6 pixels wide.
            if (lane.end < lane.start)
                lane.end = lane.start;
            minimum = qMin(minimum, lane.start);
            maximum = qMax(maximum, lane.end);
        }
        m_lanes.push_back(std::move(lane));
    }
    // Equal years stand for "no axis"; xForYear(), layoutLanes() and paintEvent() all test for
    // that.
    if (minimum > maximum) {
        m_firstYear = m_lastYear = 0;
    } else {
        // Two years of margin, then outward to full decades: 1853.4 to 1921.7 becomes 1851.4 to
        // 1923.7 and then 1850 to 1930.
        m_firstYear = int(std::floor((minimum - 2) / 10.0)) * 10;
        m_lastYear = int(std::ceil((maximum + 2) / 10.0)) * 10;
        if (m_lastYear <= m_firstYear)
            m_lastYear = m_firstYear + 10;
    }
    layoutLanes();
    update();
    announceHeight();
}

// Linear between the side margins. With a width of 420, a spacing of 10 and the range 1850 to
// 1930, the year 1890 falls at 10 + 0.5 * 400 = 210. Without a range it gives the left margin,
// which avoids a division by zero.
int MiniTimelineView::xForYear(double year) const
{
    const int left = m_leftRightSpacing;
    const int right = width() - m_leftRightSpacing;
    if (m_lastYear <= m_firstYear)
        return left;
    return left + int(std::lround((year - m_firstYear) / (m_lastYear - m_firstYear) * (right - left)));
}

void MiniTimelineView::layoutLanes()
{
    int y = m_topBottomSpacing + AxisHeight;
    for (Lane &lane : m_lanes) {
        // paintEvent() decides by the same condition whether a lane is dated; the two must stay
        // alike, or a bar would be painted in the wrong style for its rectangle.
        if (m_lastYear > m_firstYear && (lane.hasStart || lane.hasEnd || !lane.marks.empty())) {
            const int x0 = xForYear(lane.start);
            // Very short lives keep a bar that can be seen and clicked.
            const int x1 = qMax(x0 + 6, xForYear(lane.end));
            lane.barRect = QRect(x0, y + 4, x1 - x0, BarHeight);
        } else {
            // An undated lane takes the full width, as a place for the name and a target for
            // clicks.
            lane.barRect = QRect(m_leftRightSpacing, y + 4, qMax(0, width() - 2 * m_leftRightSpacing), BarHeight);
        }
        for (Mark &mark : lane.marks) {
            const int x = xForYear(mark.year);
            mark.rect = QRect(x - 5, y + 4 + BarHeight + 3, 10, 10);
        }
        y += LaneHeight;
    }
}

void MiniTimelineView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutLanes();
}

// Marks are tried before the bar, and from last to first, because later marks are painted over
// earlier ones. Two extra pixels on every side make the 10 pixel mark a 14 pixel target. Returns
// null over empty space.
BaseObject *MiniTimelineView::objectAtPoint(const QPoint &point) const
{
    for (const Lane &lane : m_lanes) {
        for (auto it = lane.marks.rbegin(); it != lane.marks.rend(); ++it)
            if (it->rect.adjusted(-2, -2, 2, 2).contains(point))
                return it->object;
        if (lane.barRect.contains(point))
            return lane.person;
    }
    return nullptr;
}

// Finds a family event either by its family or by the event itself, though clicks report only the
// family. For a family with several marks the first one found is returned, and an object not shown
// gives a null rectangle.
QRect MiniTimelineView::rectOfObject(const BaseObject *object) const
{
    for (const Lane &lane : m_lanes) {
        if (lane.person == object)
            return lane.barRect;
        for (const Mark &mark : lane.marks)
            if (mark.object == object || mark.event == object)
                return mark.rect;
    }
    return {};
}

void MiniTimelineView::mouseMoveEvent(QMouseEvent *event)
{
    BaseObject *object = objectAtPoint(event->position().toPoint());
    // Repaints only when the object under the pointer changes, not on every move.
    if (object != m_hovered) {
        m_hovered = object;
        setCursor(object ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    // Looked up apart from m_hovered, since two marks of one family share an object but have
    // different labels. The loop does not stop at a hit: the last match wins, which within a lane
    // is the mark objectAtPoint() picks.
    QString tip;
    for (const Lane &lane : m_lanes)
        for (const Mark &mark : lane.marks)
            if (mark.rect.adjusted(-2, -2, 2, 2).contains(event->position().toPoint()))
                tip = mark.label;
    if (!tip.isEmpty())
        QToolTip::showText(event->globalPosition().toPoint(), tip, this);
    QWidget::mouseMoveEvent(event);
}

void MiniTimelineView::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    BaseObject *object = objectAtPoint(event->position().toPoint());
    if (!object || !m_delegate)
        return;
    // The events delegate can veto the click; without one, every hit goes to the delegate.
    if (m_eventsDelegate && !m_eventsDelegate->miniTimelineViewShouldHandleClickOnSubView(this, object))
        return;
    m_delegate->miniTimelineViewDidClickOnObject(this, object);
}

void MiniTimelineView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The popover's own background, in either appearance.
    painter.fillRect(rect(), CommonColorsHelper::predominentBackgroundColor());
    const QColor text = CommonColorsHelper::labelColor();
    const QColor secondary = CommonColorsHelper::secondaryLabelColor();
    const QColor grid = CommonColorsHelper::colorWithAlpha(secondary, 0.25);
    QFont small = font();
    // Two points below the widget font but at least 7. A font sized in pixels reports -1 here and
    // so gets 7 as well.
    small.setPointSizeF(qMax(7.0, small.pointSizeF() - 2));
    const QFontMetrics smallMetrics(small);

    // Axis with ticks every 10, 20, 50 or 100 years, whatever leaves room for the labels.
    if (m_lastYear > m_firstYear) {
        const int span = m_lastYear - m_firstYear;
        const int usable = qMax(1, width() - 2 * m_leftRightSpacing);
        int step = 10;
        // Takes the smallest step that leaves 44 pixels between ticks. With 400 usable pixels for
        // 80 years, 10 years take 50 pixels and fit; for 200 years, 20 years take only 40, so 25
        // is chosen.
        for (int candidate : {10, 20, 25, 50, 100, 200, 500})
            if (double(usable) / span * candidate >= 44) {
                step = candidate;
                break;
            }
        painter.setFont(small);
        const int axisY = m_topBottomSpacing + AxisHeight - 4;
        const int bottom = m_topBottomSpacing + AxisHeight + int(m_lanes.size()) * LaneHeight;
        for (int year = (m_firstYear + step - 1) / step * step; year <= m_lastYear; year += step) {
            const int x = xForYear(year);
            painter.setPen(grid);
            painter.drawLine(x, axisY, x, bottom);
            painter.setPen(secondary);
            const QString label = QString::number(year);
            painter.drawText(QRect(x - 30, m_topBottomSpacing, 60, AxisHeight - 6), Qt::AlignCenter, label);
        }
        painter.setPen(grid);
        painter.drawLine(m_leftRightSpacing, axisY, width() - m_leftRightSpacing, axisY);
    }

    int index = 0;
    for (const Lane &lane : m_lanes) {
        const QColor color = laneColor(index++);
        const bool dated = m_lastYear > m_firstYear && (lane.hasStart || lane.hasEnd || !lane.marks.empty());
        QRectF bar = lane.barRect;
        if (dated) {
            // A known end is solid to the edge. An unknown one fades to 15% opacity over the outer
            // 15% of the bar, which is 30 pixels on a bar of 200.
            QLinearGradient fill(bar.topLeft(), bar.topRight());
            fill.setColorAt(0, lane.hasStart ? color : CommonColorsHelper::colorWithAlpha(color, 0.15));
            fill.setColorAt(lane.hasStart ? 0.0 : 0.15, color);
            fill.setColorAt(lane.hasEnd ? 1.0 : 0.85, color);
            fill.setColorAt(1, lane.hasEnd ? color : CommonColorsHelper::colorWithAlpha(color, 0.15));
            QPainterPath path;
            path.addRoundedRect(bar, 5, 5);
            painter.fillPath(path, fill);
            if (m_hovered == lane.person) {
                painter.setPen(QPen(text, 1.5));
                painter.drawPath(path);
            }
        }
        // The name sits inside the bar when it fits, else right of it, else left of it.
        painter.setFont(font());
        const QFontMetrics metrics(font());
        // Six pixels of padding on either side of the text.
        const int nameWidth = metrics.horizontalAdvance(lane.name) + 12;
        QRect nameRect;
        if (!dated) {
            nameRect = lane.barRect;
            painter.setPen(secondary);
        } else if (nameWidth <= lane.barRect.width()) {
            nameRect = lane.barRect.adjusted(6, 0, 0, 0);
            painter.setPen(Qt::white);
        } else if (lane.barRect.right() + nameWidth <= width()) {
            nameRect = QRect(lane.barRect.right() + 6, lane.barRect.top(), nameWidth, lane.barRect.height());
            painter.setPen(text);
        } else {
            // Ends 6 pixels short of the bar. This is the one case where the name starts left of
            // the bar, which the alignment test below uses to push the text against it.
            nameRect = QRect(lane.barRect.left() - nameWidth, lane.barRect.top(), nameWidth - 6, lane.barRect.height());
            painter.setPen(text);
        }
        painter.drawText(nameRect, Qt::AlignVCenter | (nameRect.left() < lane.barRect.left() ? Qt::AlignRight : Qt::AlignLeft),
                         metrics.elidedText(lane.name, Qt::ElideRight, qMax(20, width() - 2 * m_leftRightSpacing)));

        // Event marks: person events as dots, family events as rings; labels where they fit.
        painter.setFont(small);
        // Low enough that the first label of a lane always passes the test against its left
        // neighbour.
        int labelRight = -1000000;
        for (const Mark &mark : lane.marks) {
            // Compares the reported object, so hovering one ring highlights all marks of that
            // family, in other lanes too.
            const bool hovered = m_hovered == mark.object;
            painter.setPen(QPen(hovered ? text : color, mark.isFamilyEvent ? 2.0 : 1.0));
            painter.setBrush(mark.isFamilyEvent ? QBrush(Qt::NoBrush) : QBrush(hovered ? text : color));
            painter.drawEllipse(QRectF(mark.rect).adjusted(1, 1, -1, -1));
            if (m_configuration && !m_configuration->showEventLabels())
                continue;
            const int labelWidth = smallMetrics.horizontalAdvance(mark.label);
            // Centred under the mark but kept inside the widget. The inner qMax keeps the upper
            // bound from dropping below 0 when the label is wider than the widget.
            const int left = qBound(0, mark.rect.center().x() - labelWidth / 2, qMax(0, width() - labelWidth));
            // A label needs more than 6 pixels after the last one drawn: if that ended at 100, the
            // next may start at 107. A label left out can still be read in the tooltip.
            if (left > labelRight + 6) {
                painter.setPen(secondary);
                painter.drawText(QRect(left, mark.rect.bottom() + 1, labelWidth + 2, smallMetrics.height()),
                                 Qt::AlignLeft | Qt::AlignTop, mark.label);
                labelRight = left + labelWidth;
            }
        }
    }
}
