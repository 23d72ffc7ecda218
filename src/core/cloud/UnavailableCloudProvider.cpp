/*
 * Turns each cloud operation into a queued negative answer: the call returns at once and the
 * completion runs on a later turn of the event loop. Operations that report an error share one
 * path, from later() to notAvailableError(), which takes its text from notAvailableReason(). Where
 * a completion also takes a result, it gets a default-constructed one, so callers must look at the
 * Error first.
 */
#include "core/cloud/UnavailableCloudProvider.h"

#include "platform/L10n.h"

#include <QTimer>

namespace {
// Completions never run inside the call that started the operation.
template <typename F>
void later(QObject *context, F &&f)
{
    // A zero timeout still waits for the event loop, so the caller finishes its own work before
    // the answer arrives. If the context is destroyed first, the timer is dropped: the completion
    // never runs, and the captured this is not used after its end.
    QTimer::singleShot(0, context, std::forward<F>(f));
}
} // namespace

QString UnavailableCloudProvider::notAvailableReason() const
{
    return L10n::core(QStringLiteral("_CloudKit_NotAvailableOnThisSystemReason"), QStringLiteral("CoreCloudKit"));
}

Error UnavailableCloudProvider::notAvailableError() const
{
    return Error(ErrorDomain, NotAvailableCode, notAvailableReason());
}

void UnavailableCloudProvider::uploadDatabase(const QString &, const QString &, qint64, DatabaseCompletion completion)
{
    // The lambda keeps its own copy of the completion, since the parameter is gone when the timer
    // fires. It must hold a function: calling an empty std::function throws.
    later(this, [this, completion] { completion(notAvailableError(), CloudDatabaseInfo()); });
}

void UnavailableCloudProvider::synchronizeDatabase(const QString &, int, SyncProgress, Completion completion)
{
    // The progress callback is never called, so no sync phase is reported before the completion.
    later(this, [this, completion] { completion(notAvailableError()); });
}

void UnavailableCloudProvider::startDatabaseDownload(const QString &, bool, Completion startCompletion)
{
    later(this, [this, startCompletion] { startCompletion(notAvailableError()); });
}

void UnavailableCloudProvider::resetAllData(Completion completion)
{
    later(this, [this, completion] { completion(notAvailableError()); });
}

void UnavailableCloudProvider::detachDatabase(const QString &, Completion completion)
{
    later(this, [this, completion] { completion(notAvailableError()); });
}

void UnavailableCloudProvider::removeDatabase(const QString &, Completion completion)
{
    later(this, [this, completion] { completion(notAvailableError()); });
}

void UnavailableCloudProvider::fetchShare(const QString &, ShareCompletion completion)
{
    // A default CloudShare has an empty URL, so its exists() answers false.
    later(this, [this, completion] { completion(notAvailableError(), CloudShare()); });
}

void UnavailableCloudProvider::createShare(const QString &, ShareCompletion completion)
{
    later(this, [this, completion] { completion(notAvailableError(), CloudShare()); });
}

void UnavailableCloudProvider::stopSharing(const QString &, Completion completion)
{
    later(this, [this, completion] { completion(notAvailableError()); });
}

void UnavailableCloudProvider::lookUpParticipant(const QString &, bool, ParticipantCompletion completion)
{
    // The default participant has an empty identifier but still carries PermissionReadWrite and
    // StatusPending, so don't take it for a person who was found.
    later(this, [this, completion] { completion(notAvailableError(), CloudShareParticipant()); });
}

void UnavailableCloudProvider::addParticipant(const QString &, const CloudShareParticipant &,
                                              ShareCompletion completion)
{
    later(this, [this, completion] { completion(notAvailableError(), CloudShare()); });
}

void UnavailableCloudProvider::removeParticipant(const QString &, const QString &, ShareCompletion completion)
{
    later(this, [this, completion] { completion(notAvailableError(), CloudShare()); });
}

void UnavailableCloudProvider::setParticipantPermission(const QString &, const QString &, int,
                                                        ShareCompletion completion)
{
    later(this, [this, completion] { completion(notAvailableError(), CloudShare()); });
}

void UnavailableCloudProvider::setPublicPermission(const QString &, int, ShareCompletion completion)
{
    later(this, [this, completion] { completion(notAvailableError(), CloudShare()); });
}

void UnavailableCloudProvider::validateShareLink(const QUrl &, std::function<void(bool)> completion)
{
    // This completion has no Error parameter, so false is the whole answer.
    later(this, [completion] { completion(false); });
}

void UnavailableCloudProvider::acceptShareLink(const QUrl &, DatabaseCompletion completion)
{
    later(this, [this, completion] { completion(notAvailableError(), CloudDatabaseInfo()); });
}

void UnavailableCloudProvider::evaluateSharingLimits(
    const QString &, std::function<void(const Error &, const CloudSharingLimits &)> completion)
{
    // anyLimitApplies is false in this default value, which says nothing about the share's size.
    later(this, [this, completion] { completion(notAvailableError(), CloudSharingLimits()); });
}
