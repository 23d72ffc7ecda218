#include "Error.h"

#include "L10n.h"

#include <QDebug>

Error::Error(const QString &domain, int code, const QString &localizedDescription,
             const QVariantMap &userInfo)
    : m_domain(domain)
    , m_code(code)
    , m_description(localizedDescription)
    , m_userInfo(userInfo)
{
}

Error Error::userCancelled(const QString &localizedDescription)
{
    return Error(CocoaDomain, UserCancelledCode, localizedDescription);
}

QString Error::localizedDescription() const
{
    if (!m_description.isEmpty())
        return m_description;
    if (isNull())
        return {};
    if (isUserCancelled())
        return L10n::core(QStringLiteral("_Common_OperationCancelledError"),
                          QStringLiteral("CoreCommon"));
    return L10n::core(QStringLiteral("_Common_OperationFailedError"), QStringLiteral("CoreCommon"))
        .arg(m_domain, QString::number(m_code));
}

bool Error::isUserCancelled() const
{
    return m_domain == CocoaDomain && m_code == UserCancelledCode;
}

Error &Error::setLocalizedDescription(const QString &text)
{
    m_description = text;
    return *this;
}

Error &Error::setLocalizedRecoverySuggestion(const QString &text)
{
    m_recovery = text;
    return *this;
}

Error &Error::setUserInfoValue(const QString &key, const QVariant &value)
{
    m_userInfo.insert(key, value);
    return *this;
}

Error &Error::setUnderlyingError(const Error &error)
{
    m_underlying = error.isNull() ? nullptr : std::make_shared<Error>(error);
    return *this;
}

QDebug operator<<(QDebug debug, const Error &error)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "Error(" << error.domain() << ", " << error.code() << ", "
                    << error.localizedDescription() << ")";
    return debug;
}
