/*
 * Ties a sheet to a document manager: it registers as delegate on construction, closes on a lost
 * access token or a request to edit an object, and unregisters on closing, in teardown and on
 * destruction.
 */
#include "familysearch/FamilySearchBaseSheet.h"

FamilySearchBaseSheet::FamilySearchBaseSheet(FamilySearchDocumentManager *manager, QObject *parent)
    : BaseSheet(parent)
    , m_familySearchDocumentManager(manager)
{
    if (manager)
        manager->addDelegate(this);
}

FamilySearchBaseSheet::~FamilySearchBaseSheet()
{
    if (m_familySearchDocumentManager)
        m_familySearchDocumentManager->removeDelegate(this);
}

void FamilySearchBaseSheet::teardown()
{
    if (m_familySearchDocumentManager)
        m_familySearchDocumentManager->removeDelegate(this);
    m_familySearchDocumentManager = nullptr;
    BaseSheet::teardown();
}

void FamilySearchBaseSheet::sheetWillClose()
{
    BaseSheet::sheetWillClose();
    // The pointer stays set, so familySearchDocumentManager() still answers after closing;
    // teardown() is what clears it.
    if (m_familySearchDocumentManager)
        m_familySearchDocumentManager->removeDelegate(this);
}

void FamilySearchBaseSheet::familySearchDocumentManagerDidChangeLoginInformation(FamilySearchDocumentManager *manager)
{
    if (manager && !manager->hasValidAccessToken() && isOpen())
        close(this);
}

void FamilySearchBaseSheet::familySearchDocumentManagerRequestsEditForALRObject(FamilySearchDocumentManager *,
                                                                                BaseObject *)
{
    if (isOpen())
        close(this);
}
