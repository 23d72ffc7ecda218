#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

// An error value: domain, code, localized description, optional recovery text, user info and
// the error that caused it. Errors are values; an empty Error (isNull) means "no error".
class Error
{
public:
    Error() = default;
    Error(const QString &domain, int code, const QString &localizedDescription = QString(),
          const QVariantMap &userInfo = {});

    static Error userCancelled(const QString &localizedDescription = QString());

    bool isNull() const { return m_domain.isEmpty(); }
    explicit operator bool() const { return !isNull(); }

    const QString &domain() const { return m_domain; }
    int code() const { return m_code; }
    QString localizedDescription() const;
    const QString &localizedRecoverySuggestion() const { return m_recovery; }
    const QVariantMap &userInfo() const { return m_userInfo; }
    const Error *underlyingError() const { return m_underlying.get(); }

    bool isUserCancelled() const;
    bool is(const QString &domain, int code) const { return m_domain == domain && m_code == code; }

    Error &setLocalizedDescription(const QString &text);
    Error &setLocalizedRecoverySuggestion(const QString &text);
    Error &setUserInfoValue(const QString &key, const QVariant &value);
    Error &setUnderlyingError(const Error &error);

    bool operator==(const Error &other) const
    {
        return m_domain == other.m_domain && m_code == other.m_code;
    }

    static inline const QString CocoaDomain = QStringLiteral("NSCocoaErrorDomain");
    static constexpr int UserCancelledCode = 3072;

private:
    QString m_domain;
    int m_code = 0;
    QString m_description;
    QString m_recovery;
    QVariantMap m_userInfo;
    std::shared_ptr<Error> m_underlying;
};

QDebug operator<<(QDebug debug, const Error &error);
