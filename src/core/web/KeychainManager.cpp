/*
 * Keeps secrets by service and account, and hands each call on KeychainManager to whichever
 * backend is installed. The system backend looks in its own in-memory store first and asks
 * QtKeychain only when nothing is there; a write goes to QtKeychain first and lands in memory when
 * that job fails. A successful write or a delete therefore clears the in-memory entry, which would
 * otherwise hide the system's state. Results arrive through completions after the call has
 * returned, by a zero timer or a finished job. Logins are one JSON secret per service, built on
 * the same read and write calls.
 */
#include "KeychainManager.h"

#include "platform/L10n.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

Error notFoundError()
{
    return Error(KeychainManager::ErrorDomain, KeychainManager::NotFoundCode,
                 L10n::core(QStringLiteral("_Keychain_NotFound"), QStringLiteral("CoreCommon")));
}

// The fixed account under which a service's login is stored. A secret written directly with this
// account for the same service replaces the login.
const QString LoginAccount = QStringLiteral("login");

QString keyFor(const QString &service, const QString &account)
{
    // The unit separator keeps the two parts apart: without it, service "ab" with account "c" and
    // service "a" with account "bc" would both give the key "abc".
    return service + QChar(0x1f) + account;
}

// Runs fn on a later turn of the main thread's event loop.
void later(std::function<void()> fn)
{
    // The application object is the timer's context, so fn runs in its thread and is dropped if
    // the application object is destroyed first. Even a result known at once is delivered after
    // the caller has returned, which gives this store the same order of events as a keychain job.
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(fn));
}

// A process-lifetime store that changes its map during the call and defers only the completion. A
// read issued right after a write already sees the new secret, without waiting for the write's
// completion.
class InMemoryKeychainBackend : public KeychainBackend
{
public:
    void readSecret(const QString &service, const QString &account, ReadCompletion completion) override
    {
        const auto found = m_secrets.constFind(keyFor(service, account));
        const QString secret = found == m_secrets.cend() ? QString() : *found;
        const Error error = found == m_secrets.cend() ? notFoundError() : Error();
        // The secret and the error are captured by value, so the completion gets what was stored
        // at the time of the call, even if the entry is overwritten or removed before the timer
        // fires.
        later([completion, secret, error] {
            if (completion)
                completion(secret, error);
        });
    }
    void writeSecret(const QString &service, const QString &account, const QString &secret,
                     Completion completion) override
    {
        m_secrets.insert(keyFor(service, account), secret);
        later([completion] {
            if (completion)
                completion(Error());
        });
    }
    void deleteSecret(const QString &service, const QString &account, Completion completion) override
    {
        // Removing a key that isn't there changes nothing, so deleting an unknown secret also
        // completes without an error.
        m_secrets.remove(keyFor(service, account));
        later([completion] {
            if (completion)
                completion(Error());
        });
    }
    bool contains(const QString &service, const QString &account) const
    {
        return m_secrets.contains(keyFor(service, account));
    }

private:
    QHash<QString, QString> m_secrets;
};

// The system's secret service through QtKeychain; what it cannot keep is kept in memory.
class SystemKeychainBackend : public KeychainBackend
{
public:
    void readSecret(const QString &service, const QString &account, ReadCompletion completion) override
    {
        // An entry in memory means the last finished write for this key could not reach the
        // system's service, so it is newer than anything the service may still hold and must win.
        if (m_memory.contains(service, account)) {
            m_memory.readSecret(service, account, std::move(completion));
            return;
        }
        auto *job = new QKeychain::ReadPasswordJob(service);
        // The job deletes itself once it has finished, so nothing here keeps or frees the pointer.
        // It is also the context of the connection, which ends with it.
        job->setAutoDelete(true);
        job->setKey(account);
        QObject::connect(job, &QKeychain::Job::finished, job, [job, completion](QKeychain::Job *) {
            if (!completion)
                return;
            // Having no backend counts as not found, not as a failure: memory was already checked
            // above, so to the caller the secret was simply never stored. Other errors keep the
            // job's own text under FailedCode.
            if (job->error() == QKeychain::NoError)
                completion(job->textData(), Error());
            else if (job->error() == QKeychain::EntryNotFound || job->error() == QKeychain::NoBackendAvailable)
                completion(QString(), notFoundError());
            else
                completion(QString(), Error(KeychainManager::ErrorDomain, KeychainManager::FailedCode,
                                            job->errorString()));
        });
        job->start();
    }
    void writeSecret(const QString &service, const QString &account, const QString &secret,
                     Completion completion) override
    {
        auto *job = new QKeychain::WritePasswordJob(service);
        job->setAutoDelete(true);
        job->setKey(account);
        job->setTextData(secret);
        QObject::connect(job, &QKeychain::Job::finished, job,
                         [this, job, service, account, secret, completion](QKeychain::Job *) {
                             if (job->error() == QKeychain::NoError) {
                                 // Drops the copy an earlier failed write may have left. Since
                                 // reads look in memory first, that old secret would otherwise be
                                 // returned instead of the one just stored.
                                 m_memory.deleteSecret(service, account, {});
                                 if (completion)
                                     completion(Error());
                                 return;
                             }
                             // No secret service: the secret lives for this run only.
                             m_memory.writeSecret(service, account, secret, std::move(completion));
                         });
        job->start();
    }
    void deleteSecret(const QString &service, const QString &account, Completion completion) override
    {
        // The in-memory copy goes at once, before the job runs; left in place, it would still
        // answer later reads. The empty completion is allowed because the store tests it before
        // calling.
        m_memory.deleteSecret(service, account, {});
        auto *job = new QKeychain::DeletePasswordJob(service);
        job->setAutoDelete(true);
        job->setKey(account);
        QObject::connect(job, &QKeychain::Job::finished, job, [completion](QKeychain::Job *) {
            if (completion)
                completion(Error());
        });
        job->start();
    }

private:
    InMemoryKeychainBackend m_memory;
};

} // namespace

KeychainManager::KeychainManager()
    : m_backend(std::make_unique<SystemKeychainBackend>())
{
}

KeychainManager &KeychainManager::sharedKeychainManager()
{
    // Built on first use and shared by all callers; the system backend is in place from then on
    // until setBackend replaces it.
    static KeychainManager manager;
    return manager;
}

std::unique_ptr<KeychainBackend> KeychainManager::newInMemoryBackend()
{
    return std::make_unique<InMemoryKeychainBackend>();
}

void KeychainManager::setBackend(std::unique_ptr<KeychainBackend> backend)
{
    // A null backend is ignored, so m_backend is never null and the forwarding methods can use it
    // unchecked. Replacing a backend destroys the old one, and secrets it held only in memory are
    // not carried over.
    if (backend)
        m_backend = std::move(backend);
}

void KeychainManager::readSecret(const QString &service, const QString &account,
                                 KeychainBackend::ReadCompletion completion)
{
    m_backend->readSecret(service, account, std::move(completion));
}

void KeychainManager::writeSecret(const QString &service, const QString &account, const QString &secret,
                                  KeychainBackend::Completion completion)
{
    m_backend->writeSecret(service, account, secret, std::move(completion));
}

void KeychainManager::deleteSecret(const QString &service, const QString &account,
                                   KeychainBackend::Completion completion)
{
    m_backend->deleteSecret(service, account, std::move(completion));
}

void KeychainManager::savePassword(const QString &password, const QString &userName, const QString &service,
                                   KeychainBackend::Completion completion)
{
    // JSON keeps the two values apart whatever characters they contain, so a name or password with
    // quotes, colons or line breaks comes back unchanged. Saving again for the same service
    // replaces both together.
    const QJsonObject login{{QStringLiteral("user"), userName}, {QStringLiteral("password"), password}};
    m_backend->writeSecret(service, LoginAccount, QString::fromUtf8(QJsonDocument(login).toJson(QJsonDocument::Compact)),
                           std::move(completion));
}

void KeychainManager::getPassword(const QString &service, LoginCompletion completion)
{
    m_backend->readSecret(service, LoginAccount, [completion](const QString &secret, const Error &error) {
        if (!completion)
            return;
        const QJsonObject login = QJsonDocument::fromJson(secret.toUtf8()).object();
        // Text that isn't a JSON object parses to an empty one, so a damaged item is reported like
        // a missing one: found is false and both strings are empty. The cause of a read error is
        // not passed on.
        if (error || login.isEmpty()) {
            completion(false, QString(), QString());
            return;
        }
        completion(true, login.value(QStringLiteral("password")).toString(), login.value(QStringLiteral("user")).toString());
    });
}
