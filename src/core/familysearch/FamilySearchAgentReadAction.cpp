/*
 * Asks the service for one agent and turns the JSON answer into display strings. start() checks
 * the manager, the token and the ID, sends the request, and hands the parsed agent to complete()
 * under AgentResultPropertyKey. A failed request completes with its error and without that
 * property.
 */
#include "FamilySearchAgentReadAction.h"

#include "FamilySearchDocumentManager.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchTransport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

// The "value" (or "resource", without its scheme) of the first item of an array.
QString firstValue(const QJsonObject &agent, const char *array, const char *field, const char *scheme = nullptr)
{
    // A missing array, item or field reads as an empty value at each step, so the result is then
    // an empty string.
    QString value = agent.value(QLatin1String(array)).toArray().first().toObject().value(QLatin1String(field)).toString();
    // With "tel:" as the scheme, "tel:555" becomes "555"; a value without that prefix stays whole.
    if (scheme && value.startsWith(QLatin1String(scheme)))
        value = value.mid(int(qstrlen(scheme)));
    return value.left(500).trimmed();
}

} // namespace

FamilySearchAgent FamilySearchAgent::fromJson(const QByteArray &body)
{
    const QJsonObject agent = QJsonDocument::fromJson(body).object().value(QStringLiteral("agents")).toArray().first().toObject();
    FamilySearchAgent result;
    result.displayName = firstValue(agent, "names", "value");
    result.displayAccount = firstValue(agent, "accounts", "accountName");
    result.displayPhone = firstValue(agent, "phones", "resource", "tel:");
    result.displayEmailAddress = firstValue(agent, "emails", "resource", "mailto:");
    QString address = firstValue(agent, "addresses", "value");
    // Line breaks are replaced before simplified(), which would turn them into plain spaces: "1
    // Main St\nSpringfield" becomes "1 Main St, Springfield".
    address.replace(QLatin1Char('\r'), QLatin1Char(' '));
    address.replace(QLatin1Char('\n'), QStringLiteral(", "));
    result.displayAddressWithoutLineBreaks = address.simplified();
    return result;
}

void FamilySearchAgentReadAction::start()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager || !manager->hasValidAccessToken() || m_agentID.isEmpty()) {
        QPointer<FamilySearchAgentReadAction> self(this);
        // Completion waits for the event loop, so the callback does not run inside start().
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->complete({}, FamilySearchTransport::errorFor(FamilySearchTransport::UnauthorizedError));
        });
        return;
    }
    QPointer<FamilySearchAgentReadAction> self(this);
    manager->transport()->get(FamilySearchRoutes::path(FamilySearchRoutes::Agent, m_agentID),
                              FamilySearchRoutes::GedcomXMediaType, [self](const FamilySearchResponse &response) {
        if (!self)
            return;
        FamilySearchActionResult result;
        if (response.isSuccess())
            result.setPropertyForKey(QVariant::fromValue(FamilySearchAgent::fromJson(response.body)),
                                     AgentResultPropertyKey);
        self->complete(result, response.error);
    });
}
