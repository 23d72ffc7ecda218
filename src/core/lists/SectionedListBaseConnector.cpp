/*
 * Reads the sections of the attached list controller for a connector, giving zero, null or an
 * empty list while detached. The destructor also unhooks the connector from its controller.
 */
#include "SectionedListBaseConnector.h"

#include "SectionedListController.h"

SectionedListBaseConnector::~SectionedListBaseConnector()
{
    // A connector that goes first leaves no dangling pointer in its controller.
    if (SectionedListController *controller = std::exchange(m_controller, nullptr)) {
        // A controller that has taken another connector in the meantime keeps that one.
        if (controller->listConnector() == this)
            controller->setListConnector(nullptr);
    }
}

int SectionedListBaseConnector::numberOfSections() const
{
    return m_controller ? m_controller->numberOfSections() : 0;
}

SectionedListSection *SectionedListBaseConnector::sectionAtIndex(int index) const
{
    return m_controller ? m_controller->sectionAtIndex(index) : nullptr;
}

ObjectList SectionedListBaseConnector::objectsInSectionAtIndex(int index) const
{
    SectionedListSection *section = sectionAtIndex(index);
    return section ? section->objects() : ObjectList();
}

void SectionedListBaseConnector::teardown()
{
    m_controller = nullptr;
}
