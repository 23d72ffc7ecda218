/*
 * Keeps a sorted list of the context's SavedWebsite objects and one selected entry, and tells its
 * delegates when either changes. After start(), change notifications from the context lead to a
 * deferred reload(), which rebuilds the list, informs the delegates, drops a selection that has
 * left the list and refreshes the placeholder. Adding, duplicating and deleting change the context
 * inside an undo group and then reload at once instead of waiting for the timer. After teardown()
 * neither start() nor reload() does anything.
 */
#include "WebSitesController.h"

#include "WebSite.h"
#include "WebSiteConfiguration.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedWebsite.h"
#include "core/store/CoreDataPackageController.h"

#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QCollator>
#include <QTimer>

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

} // namespace

// A null package controller gives a null context, which leaves the list empty and the controller
// read-only.
WebSitesController::WebSitesController(CoreDataPackageController *packageController, QObject *parent)
    : WebSitesController(packageController ? packageController->managedObjectContext() : nullptr, parent)
{
}

WebSitesController::WebSitesController(ManagedObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

WebSitesController::~WebSitesController()
{
    teardown();
}

// Can run more than once, as the destructor calls it too. The delegates are cleared before the
// list and the selection, and m_selected is reset directly, so no delegate hears of the emptying.
void WebSitesController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    m_delegates.clear();
    m_websites.clear();
    m_selected = nullptr;
}

ManagedObjectContext *WebSitesController::managedObjectContext() const
{
    return qobject_cast<ManagedObjectContext *>(m_context.data());
}

// A missing context counts as read-only, so callers need no null check of their own before
// offering changes.
bool WebSitesController::isReadOnly() const
{
    ManagedObjectContext *context = managedObjectContext();
    return !context || context->isReadOnly();
}

void WebSitesController::start()
{
    if (m_started || m_tornDown)
        return;
    m_started = true;
    observeContext();
    reload();
}

void WebSitesController::observeContext()
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return;
    QPointer<WebSitesController> self(this);
    NotificationCenter::defaultCenter().addObserver(
        this, ManagedObjectContext::ObjectsDidChangeNotification, context, [self](const Notification &notification) {
            // While a reload is pending, further notifications are ignored: three changes before
            // the timer fires cause one reload.
            if (!self || self->m_reloadScheduled)
                return;
            // Updated objects count as well as inserted and deleted ones, because a changed title
            // can move a website in the sorted list. The first SavedWebsite found is enough and
            // ends both loops.
            for (const QString &key : {ManagedObjectContext::InsertedObjectsKey, ManagedObjectContext::UpdatedObjectsKey,
                                       ManagedObjectContext::DeletedObjectsKey})
                for (BaseObject *object : ManagedObjectContext::objectsForKey(notification, key))
                    if (object && object->entityName() == QLatin1String("SavedWebsite")) {
                        // One reload once the change is complete.
                        self->m_reloadScheduled = true;
                        QTimer::singleShot(0, self, [self] {
                            if (!self)
                                return;
                            // Cleared before the reload, so that a change made by a delegate
                            // during it can schedule another one.
                            self->m_reloadScheduled = false;
                            self->reload();
                        });
                        return;
                    }
        });
}

void WebSitesController::reload()
{
    if (m_tornDown)
        return;
    QList<SavedWebsite *> websites;
    if (ManagedObjectContext *context = managedObjectContext())
        for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("SavedWebsite")))
            if (!object->isDeleted())
                websites.append(static_cast<SavedWebsite *>(object));
    // Titles compare without regard to case and with digits read as numbers, so "Site 2" comes
    // before "site 10". Equal titles fall back to the row ID, which keeps their order steady
    // between reloads.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::stable_sort(websites.begin(), websites.end(), [&](SavedWebsite *a, SavedWebsite *b) {
        const int c = collator.compare(a->titleToDisplay(), b->titleToDisplay());
        return c != 0 ? c < 0 : a->rowID() < b->rowID();
    });
    m_websites = websites;
    m_delegates.forEach([&](WebSitesControllerDelegateProtocol *d) { d->websitesChangedForWebSitesController(this); });
    // Runs after the delegates heard of the new list, so during that call the selection may still
    // be a website that is no longer listed. The lookup compares pointers only and does not touch
    // the object.
    if (m_selected && !m_websites.contains(m_selected))
        setSelectedWebsite(nullptr);
    updatePlaceholder();
}

void WebSitesController::updatePlaceholder()
{
    // With websites present, the delegates get empty texts and an empty action in place of a
    // placeholder.
    if (!m_websites.isEmpty()) {
        m_delegates.forEach([&](WebSitesControllerDelegateProtocol *d) {
            d->webSitesControllerWantsToDisplayPlaceholder(this, QString(), QString(), QString(), {});
        });
        return;
    }
    const bool writable = !isReadOnly();
    QPointer<WebSitesController> self(this);
    // Stays empty when read-only, as does the button title, so the placeholder then offers no way
    // to add a website.
    std::function<void()> action;
    if (writable)
        action = [self] {
            if (self)
                self->addNewWebsiteAndSelect(true);
        };
    const QString informative = writable ? text("_WebSites_NoWebSites_Informative")
                                         : text("_WebSites_NoWebSites_ReadOnlyInformative");
    m_delegates.forEach([&](WebSitesControllerDelegateProtocol *d) {
        d->webSitesControllerWantsToDisplayPlaceholder(this, text("_WebSites_NoWebSites_Title"), informative,
                                                       writable ? text("_WebSites_AddNewWebSiteButton") : QString(),
                                                       action);
    });
}

void WebSitesController::setSelectedWebsite(SavedWebsite *savedWebsite)
{
    // A website outside the current list is treated as null and so clears the selection. A new
    // website must therefore be in the list, through reload(), before it can be selected.
    if (savedWebsite && !m_websites.contains(savedWebsite))
        savedWebsite = nullptr;
    if (savedWebsite == m_selected)
        return;
    SavedWebsite *previous = m_selected;
    // Set before the delegates are called, so they read the new selection from the controller and
    // the old one from the argument.
    m_selected = savedWebsite;
    m_delegates.forEach(
        [&](WebSitesControllerDelegateProtocol *d) { d->selectionChangedForWebSitesController(this, previous); });
}

SavedWebsite *WebSitesController::insertWebsite(const QString &title, const QByteArray &configurationData,
                                                const QString &undoName)
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context || context->isReadOnly())
        return nullptr;
    // The insertion and both values share one group, so that a single undo takes back the whole
    // website.
    context->beginUndoGrouping(undoName);
    auto *website = context->insertNew<SavedWebsite>(QStringLiteral("SavedWebsite"));
    website->setTitle(title);
    if (!configurationData.isEmpty())
        website->setValue(QStringLiteral("configurationData"), configurationData);
    context->endUndoGrouping();
    context->processPendingChanges();
    // The list follows at once, so that the new web site can be selected.
    m_reloadScheduled = false;
    // A timer queued by the change itself is not cancelled and will reload once more.
    reload();
    return website;
}

SavedWebsite *WebSitesController::addNewWebsiteAndSelect(bool select)
{
    // A default WebSite supplies both the title and the stored configuration.
    WebSite site;
    const QString title = site.webSiteConfiguration()->websiteTitle();
    SavedWebsite *website = insertWebsite(title, site.storedData(), text("_WebSites_Undo_AddWebSite"));
    if (website && select)
        setSelectedWebsite(website);
    return website;
}

void WebSitesController::editWebsite(SavedWebsite *savedWebsite)
{
    m_delegates.forEach([&](WebSitesControllerDelegateProtocol *d) {
        d->webSitesControllerRequestsToEditSavedWebsite(this, savedWebsite);
    });
}

SavedWebsite *WebSitesController::duplicateWebsite(SavedWebsite *savedWebsite)
{
    if (!savedWebsite || savedWebsite->isDeleted() || !m_websites.contains(savedWebsite))
        return nullptr;
    std::unique_ptr<WebSite> site = savedWebsite->restoreWebSite();
    const QString title = text("_WebSites_CopyTitle").arg(savedWebsite->titleToDisplay());
    // The new title goes into the configuration as well as to insertWebsite(), so that the copy's
    // two titles agree.
    site->webSiteConfiguration()->setValue(WebSiteConfiguration::TitleKey, title);
    return insertWebsite(title, site->storedData(), text("_WebSites_Undo_DuplicateWebSite"));
}

// Only asks the question; the deletion happens in the completion, once the answer is OK.
void WebSitesController::deleteSelectedWebsite()
{
    SavedWebsite *website = m_selected;
    if (!website || isReadOnly())
        return;
    Question question(text("_WebSites_DeleteWebSite_Question_Message").arg(website->titleToDisplay()),
                      text("_WebSites_DeleteWebSite_Question_Informative"));
    question.setIconName(QStringLiteral("WebSiteExportMaskIcon"));
    question.setOkButtonTitle(text("_WebSites_DeleteWebSite_Question_Delete"));
    question.setCancelButtonTitle(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    QPointer<WebSitesController> self(this);
    QPointer<QObject> guard(website->managedObjectContext());
    auto completion = [self, website, guard](int answer) {
        // The answer may come much later, so everything is checked again. The list is searched
        // before isDeleted() is called, so a website that has left the list is not dereferenced.
        // The captured website is the one deleted, even if the selection has changed meanwhile.
        if (!self || !guard || answer != Question::OKAnswer || !self->m_websites.contains(website) || website->isDeleted())
            return;
        ManagedObjectContext *context = self->managedObjectContext();
        if (!context || context->isReadOnly())
            return;
        context->beginUndoGrouping(text("_WebSites_Undo_DeleteWebSite"));
        context->deleteObject(website);
        context->endUndoGrouping();
        context->processPendingChanges();
        self->m_reloadScheduled = false;
        self->reload();
    };
    bool presented = false;
    m_delegates.forEach([&](WebSitesControllerDelegateProtocol *d) {
        // Once one delegate returns true the others are not asked, so the question appears once.
        // If none does, nothing is deleted.
        if (!presented)
            presented = d->webSitesControllerWantsToPresentQuestion(this, question, completion);
    });
}
