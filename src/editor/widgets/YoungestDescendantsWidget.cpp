/*
 * Supplies the descendants direction to the shared relatives widget and passes a chosen person on
 * to its own delegate.
 */
#include "editor/widgets/YoungestDescendantsWidget.h"

YoungestDescendantsWidget::YoungestDescendantsWidget(Person *person, QObject *parent)
    : BaseRelativesEndsWidget(person, Direction::Descendants, parent)
{
}

YoungestDescendantsWidget::~YoungestDescendantsWidget()
{
    teardown();
}

void YoungestDescendantsWidget::tellDelegateDidSelectPerson(Person *person)
{
    if (m_delegate)
        m_delegate->youngestDescendantsWidgetDidSelectPerson(this, person);
}

void YoungestDescendantsWidget::teardown()
{
    // Cleared first, so nothing in the base teardown can reach the delegate.
    m_delegate = nullptr;
    BaseRelativesEndsWidget::teardown();
}
