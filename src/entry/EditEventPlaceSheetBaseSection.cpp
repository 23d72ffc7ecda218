/*
 * Connects a section to its sheet: the controller is reached through the sheet, changes are
 * reported to it, and teardown cuts the link.
 */
#include "EditEventPlaceSheetBaseSection.h"

#include "EditEventPlaceSheet.h"

EditEventPlaceSheetBaseSection::EditEventPlaceSheetBaseSection(EditEventPlaceSheet *sheet, QWidget *parent)
    : QWidget(parent)
    , m_sheet(sheet)
{
}

EditEventPlaceSheetBaseSection::~EditEventPlaceSheetBaseSection()
{
    teardown();
}

EditEventPlaceController *EditEventPlaceSheetBaseSection::editEventPlaceController() const
{
    return m_sheet ? m_sheet->editEventPlaceController() : nullptr;
}

void EditEventPlaceSheetBaseSection::canCommitDidChange()
{
    if (m_sheet)
        m_sheet->canCommitOfSectionDidChange(this);
}

void EditEventPlaceSheetBaseSection::teardown()
{
    m_tornDown = true;
    // From here on the controller reads as null and canCommitDidChange does nothing.
    m_sheet = nullptr;
}
