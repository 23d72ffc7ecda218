#include "SectionedListBaseConnector.h"

#include "SectionedListController.h"

SectionedListBaseConnector::~SectionedListBaseConnector() = default;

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
