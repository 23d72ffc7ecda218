/*
 * Holds at most one status handler and matches it to the person or ID the editor asks for.
 * follow() drops, creates or restarts the handler, while sign-in changes and handler reports meet
 * in changedSoon(), which calls the editor back later. Questions go to another delegate of the
 * handler if there is one.
 */
#include "core/edit/EditFamilySearchStatusLink.h"

#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/model/Person.h"

EditFamilySearchStatusLink::EditFamilySearchStatusLink(FamilySearchDocumentManager *manager,
                                                       std::function<void()> changed)
    : m_manager(manager)
    , m_changed(std::move(changed))
{
    if (manager)
        connect(manager, &FamilySearchDocumentManager::didChangeLoginInformation, this, [this] { changedSoon(); });
}

EditFamilySearchStatusLink::~EditFamilySearchStatusLink()
{
    teardown();
}

bool EditFamilySearchStatusLink::isSignedIn() const
{
    return m_manager && m_manager->hasValidAccessToken();
}

void EditFamilySearchStatusLink::follow(Person *person, const QString &familySearchIDIfNoPerson)
{
    const QString id = person ? person->familySearchID() : familySearchIDIfNoPerson;
    // A person without an ID still gets a handler; only a missing person with an empty ID leaves
    // nothing to follow.
    if (!isSignedIn() || (!person && id.isEmpty())) {
        dropHandler();
        return;
    }
    // For a person only the object is compared, because a changed ID is read again below with the
    // same handler.
    if (m_handler && (m_handler->localPerson() != person
                      || (!person && m_handler->familySearchIDIfLocalPersonIsNotPresent() != id)))
        dropHandler();
    if (!m_handler) {
        m_handler = m_manager->newHandler<FamilySearchPersonStatusHandler>();
        // The delegate and the subject must be set before start(), so that the first reading is
        // for the right person and its reports arrive here.
        m_handler->addDelegate(this);
        m_handler->setLocalPerson(person);
        m_handler->setFamilySearchIDIfLocalPersonIsNotPresent(person ? QString() : id);
        m_readID = id;
        m_handler->start();
        return;
    }
    // A link made or removed elsewhere: read the person it names now.
    if (m_readID != id && !isLent() && !m_handler->isBusy()) {
        // Set only when a reading starts. While the handler is lent or busy the old ID stays, so a
        // later follow() tries again.
        m_readID = id;
        m_handler->start();
    }
}

void EditFamilySearchStatusLink::teardown()
{
    // Cleared first, so nothing reported while the handler is dropped reaches the editor.
    m_changed = {};
    dropHandler();
}

void EditFamilySearchStatusLink::dropHandler()
{
    if (!m_handler)
        return;
    // Leaves the delegates before stopping, so stop() can't report back here.
    m_handler->removeDelegate(this);
    m_handler->stop();
    m_handler->teardownAndReturnToDocumentManager();
    m_handler.reset();
    m_readID.clear();
}

FamilySearchHandlerDelegate *EditFamilySearchStatusLink::otherDelegate() const
{
    if (!m_handler)
        return nullptr;
    for (FamilySearchHandlerDelegate *d : m_handler->delegates().delegates())
        if (d != this)
            return d;
    return nullptr;
}

void EditFamilySearchStatusLink::changedSoon()
{
    // The handler reports while the editor may be refreshing the very card that follows it.
    if (m_changeQueued || !m_changed)
        return;
    m_changeQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Reset before the callback, so a report made during it queues another call. The
            // callback is tested again because teardown() may have run in between.
            m_changeQueued = false;
            if (m_changed)
                m_changed();
        },
        Qt::QueuedConnection);
}

void EditFamilySearchStatusLink::familySearchHandlerDidUpdateState(FamilySearchBaseHandler *)
{
    changedSoon();
}

void EditFamilySearchStatusLink::documentManagerOfFamilySearchHandlerDidLogOut(FamilySearchBaseHandler *)
{
    // The handler is not dropped inside its own call; follow() does that once it finds no sign-in.
    changedSoon();
}

void EditFamilySearchStatusLink::familySearchHandlerWantsToAskTheUserAQuestion(
    FamilySearchBaseHandler *handler, const Question &question, std::function<void(int)> completionHandler)
{
    if (FamilySearchHandlerDelegate *shower = otherDelegate())
        shower->familySearchHandlerWantsToAskTheUserAQuestion(handler, question, std::move(completionHandler));
    else
        FamilySearchHandlerDelegate::familySearchHandlerWantsToAskTheUserAQuestion(handler, question,
                                                                                 std::move(completionHandler));
}

void EditFamilySearchStatusLink::familySearchHandlerWantsReasonForChange(
    FamilySearchBaseHandler *handler, const QString &changeDescription,
    std::function<void(const QString &, bool)> completionHandler)
{
    if (FamilySearchHandlerDelegate *shower = otherDelegate())
        shower->familySearchHandlerWantsReasonForChange(handler, changeDescription, std::move(completionHandler));
    else
        FamilySearchHandlerDelegate::familySearchHandlerWantsReasonForChange(handler, changeDescription,
                                                                           std::move(completionHandler));
}
