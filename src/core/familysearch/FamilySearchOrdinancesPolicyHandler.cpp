/*
 * Fetches the ordinance policy page and keeps it as a string for display. A start() while busy is
 * ignored, and stop() raises the counter so that a late reply changes nothing.
 */
#include "FamilySearchOrdinancesPolicyHandler.h"

#include "FamilySearchDocumentManager.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchTransport.h"

#include <QPointer>

FamilySearchOrdinancesPolicyHandler::FamilySearchOrdinancesPolicyHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
}

void FamilySearchOrdinancesPolicyHandler::start()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager || isBusy())
        return;
    // Without a valid token no request is sent, and the run finishes with a null string instead of
    // an error.
    if (!manager->hasValidAccessToken()) {
        m_htmlString.clear();
        setState(StateFinished);
        return;
    }
    const quint64 generation = ++m_generation;
    setState(StateWorking);
    QPointer<FamilySearchOrdinancesPolicyHandler> self(this);
    manager->transport()->get(FamilySearchRoutes::OrdinancesPolicy, "text/html",
                              [self, generation](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        if (!response.isSuccess()) {
            self->m_htmlString.clear();
            self->reportError(response.error);
            return;
        }
        // The limit counts bytes, not characters, because it is applied before the UTF-8 is
        // decoded.
        self->m_htmlString = QString::fromUtf8(response.body.left(MaximumPolicyBytes));
        self->setState(StateFinished);
    });
}

void FamilySearchOrdinancesPolicyHandler::stop()
{
    ++m_generation;
    FamilySearchBaseHandler::stop();
}
