/*
 * Holds a handler's state, its delegates and its tie to the document manager. The constructor
 * registers with the manager; teardown, called directly or from the destructor, stops the work,
 * drops the delegates and unregisters once. State changes go through setState(), which tells the
 * delegates only when the value differs.
 */
#include "FamilySearchBaseHandler.h"

#include "FamilySearchDocumentManager.h"

FamilySearchBaseHandler::FamilySearchBaseHandler(FamilySearchDocumentManager *documentManager)
    : QObject(nullptr)
    , m_documentManager(documentManager)
{
    if (m_documentManager)
        m_documentManager->registerHandler(this);
}

FamilySearchBaseHandler::~FamilySearchBaseHandler()
{
    teardownAndReturnToDocumentManager();
}

void FamilySearchBaseHandler::stop()
{
    if (isBusy())
        setState(StateIdle);
}

void FamilySearchBaseHandler::teardownAndReturnToDocumentManager()
{
    if (!m_documentManager)
        return;
    stop();
    // A delegate told of the stop may have returned the handler already.
    if (!m_documentManager)
        return;
    m_delegates.clear();
    FamilySearchDocumentManager *manager = m_documentManager;
    // Cleared before the manager is called, so a nested teardown returns at its first check.
    m_documentManager = nullptr;
    manager->unregisterHandler(this);
}

void FamilySearchBaseHandler::documentManagerDidLogOut()
{
    stop();
    m_delegates.forEach([this](FamilySearchHandlerDelegate *d) { d->documentManagerOfFamilySearchHandlerDidLogOut(this); });
}

void FamilySearchBaseHandler::setState(qint32 state)
{
    if (m_state == state)
        return;
    m_state = state;
    m_delegates.forEach([this](FamilySearchHandlerDelegate *d) { d->familySearchHandlerDidUpdateState(this); });
}

void FamilySearchBaseHandler::reportError(const Error &error, bool critical, qint32 stateAfterwards)
{
    // The state changes first, so a delegate hearing of the error finds the handler no longer
    // busy.
    if (isBusy())
        setState(stateAfterwards);
    m_delegates.forEach([this, &error, critical](FamilySearchHandlerDelegate *d) {
        d->familySearchHandlerDidEncounterError(this, error, critical);
    });
}
