#pragma once

#include "platform/Error.h"

#include <QString>

#include <functional>
#include <memory>

// Where KeychainManager keeps secrets. Completions run later, on the main thread, once.
class KeychainBackend
{
public:
    using ReadCompletion = std::function<void(const QString &secret, const Error &error)>;
    using Completion = std::function<void(const Error &error)>;

    virtual ~KeychainBackend() = default;
    virtual void readSecret(const QString &service, const QString &account, ReadCompletion completion) = 0;
    virtual void writeSecret(const QString &service, const QString &account, const QString &secret,
                             Completion completion) = 0;
    virtual void deleteSecret(const QString &service, const QString &account, Completion completion) = 0;
};

// Secrets (sign-in tokens, server passwords) by service and account. They go to the system's
// secret service; where there is none, a secret lives in memory only, for this run, and never
// in a file or the user defaults. A secret that was never stored reads as empty with the error
// code NotFoundCode.
class KeychainManager
{
public:
    static inline const QString ErrorDomain = QStringLiteral("KeychainManagerErrorDomain");
    static constexpr int NotFoundCode = 1;
    static constexpr int FailedCode = 2;

    static KeychainManager &sharedKeychainManager();

    // Secrets in memory only (tests, and machines without a secret service).
    static std::unique_ptr<KeychainBackend> newInMemoryBackend();
    void setBackend(std::unique_ptr<KeychainBackend> backend);
    void useInMemoryBackend() { setBackend(newInMemoryBackend()); }

    void readSecret(const QString &service, const QString &account, KeychainBackend::ReadCompletion completion);
    void writeSecret(const QString &service, const QString &account, const QString &secret,
                     KeychainBackend::Completion completion = {});
    void deleteSecret(const QString &service, const QString &account, KeychainBackend::Completion completion = {});

    // A login (user name and password) kept for a service, such as an FTP server, where the user
    // name is not known beforehand: one item of the service holds both.
    using LoginCompletion = std::function<void(bool found, const QString &password, const QString &userName)>;
    void savePassword(const QString &password, const QString &userName, const QString &service,
                      KeychainBackend::Completion completion = {});
    void getPassword(const QString &service, LoginCompletion completion);

private:
    KeychainManager();
    std::unique_ptr<KeychainBackend> m_backend;
};
