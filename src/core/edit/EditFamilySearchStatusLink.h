#pragma once

#include "core/familysearch/FamilySearchPersonStatusHandler.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class FamilySearchDocumentManager;
class Person;

// An editor's hold on the FamilySearch status of one person (a local person or a FamilySearch
// ID): it follows the database's sign-in, keeps a status handler for the person while signed
// in and says when what it shows may have changed. The handler can be lent to the status
// sheet; questions and reasons it asks then go to the sheet, which shows it.
class EditFamilySearchStatusLink : public QObject, public FamilySearchPersonStatusHandlerDelegate
{
    Q_OBJECT
public:
    // changed runs on a later turn of the event loop, once for any number of reports.
    EditFamilySearchStatusLink(FamilySearchDocumentManager *manager, std::function<void()> changed);
    ~EditFamilySearchStatusLink() override;

    bool isSignedIn() const;
    FamilySearchPersonStatusHandler *handler() const { return m_handler.get(); }
    // Whether a view besides this link shows the handler now.
    bool isLent() const { return otherDelegate() != nullptr; }

    // Keeps a handler for the person (or, without one, the ID) while signed in, reading again
    // when the person's link changed while the handler is not lent; drops it otherwise.
    void follow(Person *person, const QString &familySearchIDIfNoPerson = {});
    void teardown();

    void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) override;
    void documentManagerOfFamilySearchHandlerDidLogOut(FamilySearchBaseHandler *handler) override;
    void familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *handler, const Question &question,
                                                       std::function<void(int answer)> completionHandler) override;
    void familySearchHandlerWantsReasonForChange(
        FamilySearchBaseHandler *handler, const QString &changeDescription,
        std::function<void(const QString &reason, bool cancelled)> completionHandler) override;

private:
    FamilySearchHandlerDelegate *otherDelegate() const;
    void dropHandler();
    void changedSoon();

    QPointer<FamilySearchDocumentManager> m_manager;
    std::function<void()> m_changed;
    std::unique_ptr<FamilySearchPersonStatusHandler> m_handler;
    QString m_readID;
    bool m_changeQueued = false;
};
