/*
 * Adapts a package controller to the interface a document works with, mostly by forwarding calls.
 * Its own work is to follow the controller's managed object context: opening, moving and setting
 * the handler all end in observeContext(), which keeps one change observer on the current context.
 * Queries that need a context ask the controller for it each time and fall back to a neutral
 * answer when there is none.
 */
#include "CoreDocumentPackage.h"

#include "core/familysearch/FamilySearchDocumentManager.h"

#include "core/media/VisionMediaScanner.h"

#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/NotificationCenter.h"

CoreDocumentPackage::CoreDocumentPackage(std::shared_ptr<CoreDataPackageController> controller)
    : m_controller(std::move(controller))
{
}

// The observer's callback captures this object, so it must be removed before the object goes away.
CoreDocumentPackage::~CoreDocumentPackage()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

QUrl CoreDocumentPackage::url() const
{
    return m_controller->url();
}

bool CoreDocumentPackage::isTemporaryURL() const
{
    return m_controller->isTemporary();
}

bool CoreDocumentPackage::isOpen() const
{
    return m_controller->isCurrentlyOpen();
}

Error CoreDocumentPackage::open(bool skipMaintenance)
{
    // Opening a package that is already open counts as success and does not open it again, but
    // still makes sure its context is observed. After a failed open nothing new is observed.
    const Error error = m_controller->isCurrentlyOpen()
                            ? Error()
                            : m_controller->openSkippingMaintanenceFunctions(skipMaintenance);
    if (error.isNull())
        observeContext();
    return error;
}

void CoreDocumentPackage::close()
{
    // Observation ends before the controller closes, so changes made while closing are not
    // reported. Clearing m_observedContext lets a later open register again, even if the new
    // context has the same address.
    NotificationCenter::defaultCenter().removeObserver(this);
    m_observedContext = nullptr;
    m_controller->close();
}

bool CoreDocumentPackage::hasChanges() const
{
    ManagedObjectContext *context = m_controller->managedObjectContext();
    return context && context->hasChanges();
}

bool CoreDocumentPackage::isInReadOnlyMode() const
{
    return m_controller->isInReadOnlyMode();
}

void CoreDocumentPackage::beginPrepareForSaveSession(std::function<void(const Error &)> ready)
{
    m_controller->beginPrepareForSaveSessionWithCompletionHandler(ready);
}

Error CoreDocumentPackage::moveToURLAndSave(const QUrl &url, bool deleteOldPackage)
{
    m_saving = true;
    // Compared before the move, since the controller's URL may differ afterwards. Saving to the
    // current URL is therefore not marked as a move.
    m_moving = url != m_controller->url();
    const Error error = m_controller->moveToURLAndSave(url, deleteOldPackage);
    m_saving = false;
    m_moving = false;
    // Done after failure too, because the controller may have replaced its context either way;
    // with an unchanged context this does nothing.
    observeContext();
    return error;
}

Error CoreDocumentPackage::changeURLTo(const QUrl &url)
{
    return m_controller->changeURLTo(url);
}

Error CoreDocumentPackage::save()
{
    m_saving = true;
    const Error error = m_controller->save();
    m_saving = false;
    return error;
}

Error CoreDocumentPackage::deletePackage()
{
    return m_controller->deletePackage();
}

Error CoreDocumentPackage::copyToURL(const QUrl &url, bool includingResources) const
{
    return m_controller->copyToURL(url, includingResources);
}

QVariant CoreDocumentPackage::metadataValueForKey(const QString &key) const
{
    return m_controller->metadataValueForKey(key);
}

QString CoreDocumentPackage::databaseIdentifier() const
{
    return m_controller->databaseIdentifier();
}

int CoreDocumentPackage::numberOfPersons() const
{
    ManagedObjectContext *context = m_controller->managedObjectContext();
    return context ? context->personCountInContext() : 0;
}

int CoreDocumentPackage::numberOfFamilies() const
{
    ManagedObjectContext *context = m_controller->managedObjectContext();
    return context ? context->familyCountInContext() : 0;
}

void CoreDocumentPackage::setContentChangedHandler(std::function<void()> handler)
{
    // The observer reads this member when a change arrives, so a new handler takes effect without
    // registering again. It may be set before opening; open() then starts the observation.
    m_contentChanged = std::move(handler);
    observeContext();
}

void CoreDocumentPackage::observeContext()
{
    ManagedObjectContext *context = m_controller->managedObjectContext();
    // Keeps repeated calls from registering twice. If context A is observed and the controller
    // still has A, nothing happens; if it now has B, A's observer is removed and B's added.
    if (context == m_observedContext)
        return;
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.removeObserver(this);
    m_observedContext = context;
    if (!context)
        return;
    center.addObserver(this, ManagedObjectContext::ObjectsDidChangeNotification, context,
                       [this](const Notification &) {
                           // Change notifications that leave the context without unsaved changes
                           // are not passed on.
                           if (m_contentChanged && hasChanges())
                               m_contentChanged();
                       });
}

// The same pointer observeContext() uses as the notification sender. It changes with the context,
// so ask again after an open, move or close.
const void *CoreDocumentPackage::contentNotificationSender() const
{
    return m_controller->managedObjectContext();
}

QUndoStack *CoreDocumentPackage::undoStack() const
{
    ManagedObjectContext *context = m_controller->managedObjectContext();
    return context ? context->undoStack() : nullptr;
}

bool CoreDocumentPackage::isAtSavedUndoState() const
{
    ManagedObjectContext *context = m_controller->managedObjectContext();
    // No context means nothing unsaved, so the answer is true, in line with hasChanges() answering
    // false.
    return !context || context->isAtSavedUndoState();
}

void CoreDocumentPackage::setUndoRegistrationEnabled(bool enabled)
{
    if (ManagedObjectContext *context = m_controller->managedObjectContext())
        context->setUndoRegistrationEnabled(enabled);
}

void CoreDocumentPackage::startVisionMediaScanner()
{
    if (m_controller && m_controller->isCurrentlyOpen())
        m_controller->visionMediaScanner()->start();
}

void CoreDocumentPackage::stopVisionMediaScanner()
{
    // Does nothing once the package is closed, so a running scanner has to be stopped before
    // close().
    if (m_controller && m_controller->isCurrentlyOpen())
        m_controller->visionMediaScanner()->stop();
}

void CoreDocumentPackage::removeAllScopesAndLabels()
{
    if (ManagedObjectContext *context = m_controller->managedObjectContext())
        context->removeAllLabels();
}

void CoreDocumentPackage::forgetFamilySearchSessionInformation(bool deleteStoredLogin)
{
    FamilySearchDocumentManager *manager = m_controller->familySearchDocumentManager();
    // Only one of the two manager calls is made: true removes the stored login, false forgets just
    // the session information.
    if (deleteStoredLogin)
        manager->deleteStoredLogin();
    else
        manager->forgetSessionInformation();
}
