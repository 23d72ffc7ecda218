#pragma once

#include "core/forms/PersonRelationsFreeformControlsDescriptionConnection.h"
#include "freeform/FreeformControlsView.h"

#include <QHash>
#include <QPointer>

class PersonRelationsFreeformControlsView;

// One line (or bracket) of the relations form, painted in a transparent child of the form whose
// frame covers just its points, so that the frame can glide with the boxes.
class PersonRelationsFreeformControlsConnectionView : public QWidget
{
    Q_OBJECT
public:
    PersonRelationsFreeformControlsConnectionView(
        const QRect &frame, PersonRelationsFreeformControlsView *form,
        PersonRelationsFreeformControlsDescriptionConnectionPtr connection);
    ~PersonRelationsFreeformControlsConnectionView() override;

    const PersonRelationsFreeformControlsDescriptionConnectionPtr &connectionDescription() const
    {
        return m_connection;
    }
    // The connection points of the last layout, in the form's coordinates.
    const QHash<QString, QPointF> &controlIdentifierToConnectionPointValueMap() const
    {
        return m_points;
    }
    void layoutAnimated(bool animated);
    // The line segments to draw, in the form's coordinates.
    QList<QLineF> segments() const;
    QColor strokeColor() const;
    void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<PersonRelationsFreeformControlsView> m_form;
    PersonRelationsFreeformControlsDescriptionConnectionPtr m_connection;
    QHash<QString, QPointF> m_points;
};

// The relations form: person and placeholder boxes laid out by the form's sections, with a
// connection view per connection of a PersonRelationsFreeformControlsDescription.
class PersonRelationsFreeformControlsView : public FreeformControlsView
{
    Q_OBJECT
public:
    PersonRelationsFreeformControlsView(const QRect &frame,
                                        FreeformControlsDescriptionPtr description,
                                        QWidget *parent = nullptr);
    ~PersonRelationsFreeformControlsView() override;

    FreeformControlsControlClass controlClassForControlDescription(
        const FreeformControlsBaseControlDescription *description) const override;
    void rebuildConnections();
    const QHash<QString, PersonRelationsFreeformControlsConnectionView *> &
    connectionIdentifierToConnectionViewMap() const
    {
        return m_connectionViews;
    }
    void teardown() override;

protected:
    void layoutAdditionalContentAnimated(bool animated) override;

private:
    QHash<QString, PersonRelationsFreeformControlsConnectionView *> m_connectionViews;
    bool m_relationsTornDown = false;
};
