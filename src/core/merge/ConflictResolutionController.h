#pragma once

#include "core/merge/ConflictResolutionControllerConflict.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class ConflictResolutionController;

// What the program gives the controller to show conflicts: a window it opens, the conflicts one
// at a time, the withdrawal of a settled one, and the close at the end.
class ConflictResolutionControllerUserInterfaceProtocol
{
public:
    virtual ~ConflictResolutionControllerUserInterfaceProtocol() = default;
    virtual void open() = 0;
    // Null: nothing is on show any more (the waiting state stays as it is).
    virtual void presentConflict(ConflictResolutionControllerConflict *conflict) = 0;
    // Only for the conflict on show.
    virtual void conflictIsDone(ConflictResolutionControllerConflict *conflict) = 0;
    virtual void close() = 0;
    virtual void teardown() = 0;
};

// Settles conflicts between two versions of records one at a time through the program's user
// interface, which the program registers as a factory. Without one, every conflict keeps its
// left version. Each resolved conflict's choices are applied before the next is shown.
class ConflictResolutionController : public QObject
{
    Q_OBJECT
public:
    using UserInterfaceFactory =
        std::function<std::shared_ptr<ConflictResolutionControllerUserInterfaceProtocol>(ConflictResolutionController *)>;
    using Completion = std::function<void(int resolvedCount, int cancelledCount)>;

    static void setUserInterfaceFactory(UserInterfaceFactory factory);
    static bool hasUserInterfaceFactory();

    ConflictResolutionController();
    ~ConflictResolutionController() override;

    // Where the user interface attaches: a database's package controller or a window; null for
    // a free window.
    QObject *attachmentInformationForUserInterface() const { return m_attachment; }
    void setAttachmentInformationForUserInterface(QObject *attachment) { m_attachment = attachment; }

    void resolveConflicts(std::vector<std::unique_ptr<ConflictResolutionControllerConflict>> conflicts,
                          Completion completion = {});
    bool isResolving() const { return m_resolving; }
    ConflictResolutionControllerUserInterfaceProtocol *userInterface() const { return m_userInterface.get(); }

private:
    void presentNext();
    void finish();

    std::vector<std::unique_ptr<ConflictResolutionControllerConflict>> m_conflicts;
    size_t m_next = 0;
    int m_resolved = 0;
    int m_cancelled = 0;
    Completion m_completion;
    std::shared_ptr<ConflictResolutionControllerUserInterfaceProtocol> m_userInterface;
    QPointer<QObject> m_attachment;
    bool m_resolving = false;
};
