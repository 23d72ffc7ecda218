#pragma once

#include "platform/Error.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>

class FamilySearchBaseAction;
class FamilySearchDocumentManager;

// What an action found, by key.
class FamilySearchActionResult
{
public:
    QVariant propertyForKey(const QString &key) const { return m_properties.value(key); }
    void setPropertyForKey(const QVariant &value, const QString &key) { m_properties.insert(key, value); }

private:
    QVariantMap m_properties;
};

// A single request to the service with its parameters and one completion: (action, success,
// result, error); a null error is success. The completion runs once, on the main thread, also
// when the sign-in is gone.
class FamilySearchBaseAction : public QObject
{
    Q_OBJECT
public:
    using CompletedCallback = std::function<void(FamilySearchBaseAction *action, bool success,
                                                 const FamilySearchActionResult &result, const Error &error)>;

    explicit FamilySearchBaseAction(FamilySearchDocumentManager *documentManager);
    ~FamilySearchBaseAction() override;

    FamilySearchDocumentManager *documentManager() const { return m_documentManager; }
    void setCompletedCallback(CompletedCallback callback) { m_completed = std::move(callback); }
    virtual void start() = 0;

protected:
    void complete(const FamilySearchActionResult &result, const Error &error);

private:
    QPointer<FamilySearchDocumentManager> m_documentManager;
    CompletedCallback m_completed;
    bool m_done = false;
};
