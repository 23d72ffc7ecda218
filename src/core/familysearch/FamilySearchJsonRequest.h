#pragma once

#include "FamilySearchRoutes.h"
#include "FamilySearchTransport.h"

#include <QJsonDocument>
#include <QJsonObject>

// A request to one of the service's paths that speaks its JSON (with the object as body when
// there is one).
inline FamilySearchTransport::Request familySearchJsonRequest(const QByteArray &method, const QString &path,
                                                              const QJsonObject &body = QJsonObject())
{
    FamilySearchTransport::Request request;
    request.method = method;
    request.url = QUrl(path);
    request.accept = FamilySearchRoutes::JsonMediaType;
    if (!body.isEmpty()) {
        request.contentType = FamilySearchRoutes::JsonMediaType;
        request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    }
    return request;
}
