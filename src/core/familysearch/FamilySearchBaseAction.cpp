/*
 * Ends an action once: the first complete() call hands over the outcome, and later calls return at
 * the m_done check.
 */
#include "FamilySearchBaseAction.h"

#include "FamilySearchDocumentManager.h"

FamilySearchBaseAction::FamilySearchBaseAction(FamilySearchDocumentManager *documentManager)
    : QObject(nullptr)
    , m_documentManager(documentManager)
{
}

FamilySearchBaseAction::~FamilySearchBaseAction() = default;

void FamilySearchBaseAction::complete(const FamilySearchActionResult &result, const Error &error)
{
    if (m_done)
        return;
    m_done = true;
    // Held in a local, so the callable outlives an action deleted by its own callback.
    CompletedCallback completed = std::move(m_completed);
    if (completed)
        completed(this, error.isNull(), result, error);
}
