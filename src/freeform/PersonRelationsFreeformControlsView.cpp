/*
 * Draws connecting lines over a form of person boxes and keeps them in step with the form's
 * layout. A layout pass first matches line views to the description's connections by identifier,
 * then lets each view work out its end points from the controls' target frames. Those points, kept
 * in form coordinates, are what layout hands to painting, which turns them into segments. Teardown
 * deletes the line views before the base form is torn down, and no new ones are made afterwards.
 */
#include "freeform/PersonRelationsFreeformControlsView.h"

#include "core/forms/FreeformControlsPersonBoxControlDescription.h"
#include "core/forms/FreeformControlsPersonPlaceholderBoxControlDescription.h"
#include "core/forms/PersonRelationsFreeformControlsDescription.h"
#include "freeform/FreeformControlsPersonBoxControl.h"
#include "freeform/FreeformControlsPersonPlaceholderBoxControl.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/widgets/ViewAnimator.h"
#include "platform/widgets/WindowTint.h"

#include <QPainter>
#include <QPainterPath>

#include <typeinfo>

namespace {

using Connection = PersonRelationsFreeformControlsDescriptionConnection;

// Applies an edge anchor to the running point; false for a control identifier.
bool applyAnchor(const QString &id, const QRectF &bounds, QPointF &point)
{
    // An anchor sets one coordinate and leaves the other as the previous identifier left it, so
    // list order matters. In a form 400 wide, a right anchor after the point (120, 80) gives (400,
    // 80).
    if (id == Connection::TopAnchor)
        point.setY(bounds.top());
    else if (id == Connection::BottomAnchor)
        point.setY(bounds.top() + bounds.height());
    else if (id == Connection::LeftAnchor)
        point.setX(bounds.left());
    else if (id == Connection::RightAnchor)
        point.setX(bounds.left() + bounds.width());
    else
        return false;
    return true;
}

} // namespace

// Connection view

PersonRelationsFreeformControlsConnectionView::PersonRelationsFreeformControlsConnectionView(
    const QRect &frame, PersonRelationsFreeformControlsView *form,
    PersonRelationsFreeformControlsDescriptionConnectionPtr connection)
    : QWidget(form)
    , m_form(form)
    , m_connection(std::move(connection))
{
    // The view is raised above the controls it connects, so without this it would take their
    // clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(frame);
}

PersonRelationsFreeformControlsConnectionView::~PersonRelationsFreeformControlsConnectionView()
{
    teardown();
}

void PersonRelationsFreeformControlsConnectionView::teardown()
{
    // Without form and connection, a later layout returns early and there are no segments to
    // paint, so a repeated teardown is harmless.
    m_points.clear();
    m_form = nullptr;
    m_connection.reset();
}

void PersonRelationsFreeformControlsConnectionView::layoutAnimated(bool animated)
{
    if (!m_form || !m_connection)
        return;
    const QRectF bounds = QRectF(m_form->rect());
    const QStringList from = m_connection->connectedFromControlDescriptionIdentifiers();
    // Start identifiers come first, so an anchor that opens the end list inherits a coordinate
    // from the last start point.
    const QStringList ids = from + m_connection->connectedToControlDescriptionIdentifiers();

    // First pass: provisional points, for the centres of both ends.
    QHash<QString, QRectF> frames;
    QList<QPointF> startPoints, endPoints;
    QPointF running(0, 0);
    for (const QString &id : ids) {
        if (!applyAnchor(id, bounds, running)) {
            const QRectF frame = QRectF(m_form->targetFrameOfControlForIdentifier(id));
            if (frame.isNull()) {
                running = QPointF(0, 0);
            } else {
                running = frame.center();
                frames.insert(id, frame);
            }
        }
        (from.contains(id) ? startPoints : endPoints).append(running);
    }
    // This is the middle of the bounding box, not the average: x values 0, 10 and 100 give 50.
    const QPointF startCentre = TQDrawing_GeometryHelper::boundsOfPoints(startPoints).center();
    const QPointF endCentre = TQDrawing_GeometryHelper::boundsOfPoints(endPoints).center();
    m_points.clear();

    // Second pass: where the lines meet the boxes.
    running = QPointF(0, 0);
    for (const QString &id : ids) {
        // Anchors are applied again because the point they inherit from is now on a box's edge, no
        // longer at its centre.
        if (!applyAnchor(id, bounds, running)) {
            const QRectF frame = frames.value(id);
            const bool start = from.contains(id);
            switch (m_connection->type()) {
            case Connection::StraightLines:
                // Each line aims at the shared centre of the opposite side and stops 3 short of
                // the box. A start box at (0, 0) sized 100 by 40, with the end centre at (200,
                // 20), gives (103, 20).
                running = TQDrawing_GeometryHelper::findNearestPointOnRectangle(
                    frame.adjusted(-3, -3, 3, 3), start ? endCentre : startCentre);
                break;
            case Connection::Bracket:
                // A bracket leaves its start box to the right, near the top, and enters each end
                // box from above. A start frame at (100, 50) sized 80 by 40 gives (183, 57); an
                // end frame at (200, 120) sized 60 by 30 gives (230, 117).
                running = start ? QPointF(frame.left() + frame.width() + 3, frame.top() + 7)
                                : QPointF(frame.center().x(), frame.top() - 3);
                break;
            default:
                running = QPointF(0, 0);
                break;
            }
        }
        m_points.insert(id, running);
    }

    QRectF pointBounds = TQDrawing_GeometryHelper::boundsOfPoints(m_points.values());
    // A null rectangle has neither width nor height, so a purely vertical or horizontal line still
    // passes; this stops only when the bounds collapse onto the origin.
    if (pointBounds.isNull() && pointBounds.topLeft().isNull())
        return;
    // The margin holds the round caps and half of the 2-wide pen, which would otherwise be clipped
    // at the view's edge.
    const QRect frame = pointBounds.adjusted(-2, -2, 2, 2).toAlignedRect();
    // A view that has not been placed yet goes straight to its frame instead of growing out of
    // nothing.
    ViewAnimator animator(animated && !ViewAnimator::isZeroFrame(ViewAnimator::targetFrame(this)));
    animator.setFrame(this, frame);
    // The points can change while the frame stays equal, as when a diagonal flips, so a repaint is
    // requested explicitly.
    update();
}

QList<QLineF> PersonRelationsFreeformControlsConnectionView::segments() const
{
    QList<QLineF> lines;
    if (!m_connection)
        return lines;
    const QStringList from = m_connection->connectedFromControlDescriptionIdentifiers();
    const QStringList to = m_connection->connectedToControlDescriptionIdentifiers();
    if (m_connection->type() == Connection::StraightLines) {
        // Every start is joined to every end: two starts and three ends give six lines.
        for (const QString &start : from)
            for (const QString &end : to)
                lines.append(QLineF(m_points.value(start), m_points.value(end)));
    } else if (m_connection->type() == Connection::Bracket && from.size() == 1 && !to.isEmpty()) {
        const QPointF p = m_points.value(from.front());
        // The horizontal bar has to reach the start point and all ends, on either side. A start at
        // (183, 57) with ends at x 230 and 330 gives a bar from 183 to 330 at y 57, with a drop at
        // 230 and at 330.
        qreal minX = p.x(), maxX = p.x();
        for (const QString &end : to) {
            minX = std::min(minX, m_points.value(end).x());
            maxX = std::max(maxX, m_points.value(end).x());
        }
        lines.append(QLineF(minX, p.y(), maxX, p.y()));
        for (const QString &end : to) {
            const QPointF e = m_points.value(end);
            lines.append(QLineF(e.x(), p.y(), e.x(), e.y()));
        }
    }
    return lines;
}

QColor PersonRelationsFreeformControlsConnectionView::strokeColor() const
{
    return CommonColorsHelper::colorWithAlpha(
        CommonColorsHelper::blendedColor(tintColorIfAvailableOrDefaultColor(this), 0.6,
                                         CommonColorsHelper::invertedPredominantBackgroundColor()),
        0.2);
}

void PersonRelationsFreeformControlsConnectionView::paintEvent(QPaintEvent *)
{
    const QList<QLineF> lines = segments();
    if (lines.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Points are in form coordinates, so shifting by the view's own position keeps the lines in
    // place on the form even while the view's frame is animating.
    painter.translate(-QPointF(geometry().topLeft()));
    // All segments go into one path and are stroked once; separate strokes in this translucent
    // colour would look darker where they overlap.
    QPainterPath path;
    for (const QLineF &line : lines) {
        path.moveTo(line.p1());
        path.lineTo(line.p2());
    }
    QPen pen(strokeColor(), 2);
    pen.setCapStyle(Qt::RoundCap);
    painter.strokePath(path, pen);
}

// Form

PersonRelationsFreeformControlsView::PersonRelationsFreeformControlsView(
    const QRect &frame, FreeformControlsDescriptionPtr description, QWidget *parent)
    : FreeformControlsView(frame, std::move(description), parent, DeferInitialBuild{})
{
    // Virtual calls made in the base constructor would not reach this class's control table, so
    // the first build waits until here.
    rebuild(false);
}

PersonRelationsFreeformControlsView::~PersonRelationsFreeformControlsView()
{
    teardown();
}

FreeformControlsControlClass PersonRelationsFreeformControlsView::controlClassForControlDescription(
    const FreeformControlsBaseControlDescription *description) const
{
    // The comparison is on the exact class, so a subclass of a listed description falls through to
    // the base table, as does null.
    if (description && typeid(*description) == typeid(FreeformControlsPersonBoxControlDescription))
        return FreeformControlsPersonBoxControl::controlClass();
    if (description
        && typeid(*description) == typeid(FreeformControlsPersonPlaceholderBoxControlDescription))
        return FreeformControlsPersonPlaceholderBoxControl::controlClass();
    return FreeformControlsView::controlClassForControlDescription(description);
}

void PersonRelationsFreeformControlsView::layoutAdditionalContentAnimated(bool animated)
{
    FreeformControlsView::layoutAdditionalContentAnimated(animated);
    // Views must match the current connections before layout; existing ones are laid out again
    // too, since their boxes may have moved.
    rebuildConnections();
    for (auto *view : std::as_const(m_connectionViews))
        view->layoutAnimated(animated);
}

void PersonRelationsFreeformControlsView::rebuildConnections()
{
    // Keeps a late layout call from creating views again once they have been deleted.
    if (m_relationsTornDown)
        return;
    auto *description =
        dynamic_cast<PersonRelationsFreeformControlsDescription *>(freeformControlsDescription());
    QSet<QString> current;
    if (description) {
        for (const auto &connection : description->connections()) {
            current.insert(connection->identifier());
            // A known identifier keeps its view, and with it the frame from which the next layout
            // can animate.
            if (m_connectionViews.contains(connection->identifier()))
                continue;
            auto *view = new PersonRelationsFreeformControlsConnectionView(QRect(), this, connection);
            view->show();
            view->raise();
            m_connectionViews.insert(connection->identifier(), view);
        }
    }
    // If the description is null or of another class, the current set is empty and all views are
    // removed. The iterator advances through erase when an entry goes, and by increment only when
    // it stays.
    for (auto it = m_connectionViews.begin(); it != m_connectionViews.end();) {
        if (current.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->teardown();
        delete it.value();
        it = m_connectionViews.erase(it);
    }
}

void PersonRelationsFreeformControlsView::teardown()
{
    if (!m_relationsTornDown) {
        // The flag is set before anything is deleted, so the views are released once however often
        // teardown runs; the base teardown is still called each time.
        m_relationsTornDown = true;
        for (auto *view : std::as_const(m_connectionViews)) {
            view->teardown();
            delete view;
        }
        m_connectionViews.clear();
    }
    FreeformControlsView::teardown();
}
