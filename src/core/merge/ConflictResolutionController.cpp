/*
 * Walks a list of conflicts one by one, either through a registered user interface or by choosing
 * the left side itself. resolveConflicts() sets up the state and presentNext() hands out one
 * conflict with a completion block. That block applies and counts the outcome, then schedules
 * presentNext() again until finish() reports both counts.
 */
#include "ConflictResolutionController.h"

#include <QTimer>

namespace {
ConflictResolutionController::UserInterfaceFactory &factory()
{
    // Built on first use, so registering a factory does not depend on the order of static
    // initialisation.
    static ConflictResolutionController::UserInterfaceFactory f;
    return f;
}
} // namespace

void ConflictResolutionController::setUserInterfaceFactory(UserInterfaceFactory f)
{
    factory() = std::move(f);
}

bool ConflictResolutionController::hasUserInterfaceFactory()
{
    return bool(factory());
}

ConflictResolutionController::ConflictResolutionController() = default;

ConflictResolutionController::~ConflictResolutionController()
{
    // Still set only when the controller goes before finish() ran; the completion is not called
    // then.
    if (m_userInterface) {
        m_userInterface->close();
        m_userInterface->teardown();
    }
}

void ConflictResolutionController::resolveConflicts(std::vector<std::unique_ptr<ConflictResolutionControllerConflict>> conflicts,
                                                    Completion completion)
{
    // A call during a running round is ignored: its conflicts are destroyed and its completion is
    // never called.
    if (m_resolving)
        return;
    m_conflicts = std::move(conflicts);
    m_next = 0;
    m_resolved = m_cancelled = 0;
    m_completion = std::move(completion);
    m_resolving = true;
    if (factory())
        m_userInterface = factory()(this);
    if (m_userInterface)
        m_userInterface->open();
    presentNext();
}

void ConflictResolutionController::presentNext()
{
    // An empty list ends here at once, so the completion gets 0 and 0 before resolveConflicts()
    // returns.
    if (m_next >= m_conflicts.size()) {
        finish();
        return;
    }
    ConflictResolutionControllerConflict *conflict = m_conflicts[m_next].get();
    QPointer<ConflictResolutionController> self(this);
    conflict->setCompletionBlock([self](ConflictResolutionControllerConflict *done, bool resolved) {
        if (!self)
            return;
        if (resolved) {
            done->applyResolutions();
            ++self->m_resolved;
        } else {
            ++self->m_cancelled;
        }
        if (self->m_userInterface)
            self->m_userInterface->conflictIsDone(done);
        ++self->m_next;
        // The button that settled it is still on the stack.
        QTimer::singleShot(0, self, [self] {
            if (self)
                self->presentNext();
        });
    });
    if (m_userInterface) {
        m_userInterface->presentConflict(conflict);
        return;
    }
    // Choices already made are kept; only undecided properties take the left side.
    for (auto *p : conflict->conflictPropertiesToPresent())
        if (p->resolution() == ConflictResolutionControllerConflictBaseProperty::Undecided)
            p->setResolution(ConflictResolutionControllerConflictBaseProperty::UseLeft);
    conflict->markAsResolvedAndCallCompletionBlock();
}

void ConflictResolutionController::finish()
{
    m_resolving = false;
    if (m_userInterface) {
        m_userInterface->close();
        m_userInterface->teardown();
        m_userInterface.reset();
    }
    // Moved out after the state is reset, so that the completion can itself start a new round
    // without its own completion being overwritten.
    Completion completion = std::move(m_completion);
    m_completion = nullptr;
    if (completion)
        completion(m_resolved, m_cancelled);
}
