/*
 * Sets the base class to walk towards the ancestors and passes the chosen person to the delegate,
 * if there is one.
 */
#include "editor/widgets/OldestAncestorsWidget.h"

OldestAncestorsWidget::OldestAncestorsWidget(Person *person, QObject *parent)
    : BaseRelativesEndsWidget(person, Direction::Ancestors, parent)
{
}

OldestAncestorsWidget::~OldestAncestorsWidget()
{
    teardown();
}

void OldestAncestorsWidget::tellDelegateDidSelectPerson(Person *person)
{
    if (m_delegate)
        m_delegate->oldestAncestorsWidgetDidSelectPerson(this, person);
}

void OldestAncestorsWidget::teardown()
{
    // Cleared first, so no choice is reported during the base teardown.
    m_delegate = nullptr;
    BaseRelativesEndsWidget::teardown();
}
