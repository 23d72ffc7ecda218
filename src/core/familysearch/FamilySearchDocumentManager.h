#pragma once

#include <QObject>

// A database's connection to the FamilySearch service. No account can be signed in on this
// platform yet, so it never holds an access token and everything that needs one stays hidden.
class FamilySearchDocumentManager : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool hasValidAccessToken() const { return false; }

Q_SIGNALS:
    // Signing in or out, or the access token expiring.
    void didChangeLoginInformation();
};
