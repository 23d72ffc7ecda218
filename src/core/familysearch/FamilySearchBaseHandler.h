#pragma once

#include "platform/DelegateList.h"
#include "platform/Error.h"

#include <QObject>
#include <QString>

#include <functional>

class FamilySearchBaseHandler;
class FamilySearchDocumentManager;
class Question;

// What a view that shows a handler answers. Every operation is optional.
class FamilySearchHandlerDelegate
{
public:
    virtual ~FamilySearchHandlerDelegate() = default;
    virtual void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) { Q_UNUSED(handler) }
    virtual void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                                      bool isCriticalFinalErrorPreventingProceeding)
    {
        Q_UNUSED(handler) Q_UNUSED(error) Q_UNUSED(isCriticalFinalErrorPreventingProceeding)
    }
    // The completion receives the tag of the button the user pressed.
    virtual void familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *handler,
                                                               const Question &question,
                                                               std::function<void(int answer)> completionHandler)
    {
        Q_UNUSED(handler) Q_UNUSED(question)
        if (completionHandler)
            completionHandler(0);
    }
    // The completion receives the reason (empty for none) and whether the user cancelled.
    virtual void familySearchHandlerWantsReasonForChange(
        FamilySearchBaseHandler *handler, const QString &changeDescription,
        std::function<void(const QString &reason, bool cancelled)> completionHandler)
    {
        Q_UNUSED(handler) Q_UNUSED(changeDescription)
        if (completionHandler)
            completionHandler(QString(), true);
    }
    virtual void documentManagerOfFamilySearchHandlerDidLogOut(FamilySearchBaseHandler *handler) { Q_UNUSED(handler) }
};

// A stateful piece of FamilySearch work that one view shows: made by the document manager,
// given its parameters and delegates, started, stopped, and returned to the manager when the
// view goes. States: 0 not started, 1 and 2 busy (the view shows a placeholder or a spinner and
// locks its controls), 3 finished. An error always ends the busy state, so no view stays locked.
class FamilySearchBaseHandler : public QObject
{
    Q_OBJECT
public:
    enum State { StateIdle = 0, StateWorking = 1, StateWorkingMore = 2, StateFinished = 3 };

    explicit FamilySearchBaseHandler(FamilySearchDocumentManager *documentManager);
    ~FamilySearchBaseHandler() override;

    FamilySearchDocumentManager *documentManager() const { return m_documentManager; }
    qint32 state() const { return m_state; }
    bool isBusy() const { return m_state == StateWorking || m_state == StateWorkingMore; }

    void addDelegate(FamilySearchHandlerDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(FamilySearchHandlerDelegate *delegate) { m_delegates.removeDelegate(delegate); }
    const DelegateList<FamilySearchHandlerDelegate> &delegates() const { return m_delegates; }

    virtual void start() {}
    virtual void stop();

    // Stops, forgets every delegate and leaves the manager; the handler does nothing afterwards.
    void teardownAndReturnToDocumentManager();
    bool isReturnedToDocumentManager() const { return m_documentManager == nullptr; }

    // The manager lost the sign-in.
    virtual void documentManagerDidLogOut();

protected:
    void setState(qint32 state);
    // Ends the busy state (as finished unless told otherwise) and tells every delegate.
    void reportError(const Error &error, bool critical = false, qint32 stateAfterwards = StateFinished);
    template<typename D, typename Fn>
    void forEachDelegateOf(Fn &&fn) const
    {
        m_delegates.forEach([&fn](FamilySearchHandlerDelegate *delegate) {
            if (auto *d = dynamic_cast<D *>(delegate))
                fn(d);
        });
    }

private:
    FamilySearchDocumentManager *m_documentManager;
    DelegateList<FamilySearchHandlerDelegate> m_delegates;
    qint32 m_state = StateIdle;
};
