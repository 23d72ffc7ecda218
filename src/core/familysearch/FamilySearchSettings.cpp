/*
 * Reads the service's settings from the user defaults and decides which of them can be used.
 * Nothing is cached here, so each question reads the stored value again. An address that fails
 * strict parsing or the WebAddress check comes back empty, and a set value with an empty address
 * is what counts as refused. The sign-in check builds on this to tell missing settings from
 * refused ones.
 */
#include "FamilySearchSettings.h"

#include "core/web/WebAddress.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

namespace FamilySearchSettings {

namespace {

QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

QUrl rawAddress(const QString &key)
{
    const QString value = stringValue(key);
    if (value.isEmpty())
        return {};
    // isLetterOrNumber also accepts letters beyond ASCII, hence the extra limit of 127. A colon or
    // slash is refused, so the value cannot bring its own scheme, port or path.
    if (key == RecordPagesDomainKey) {
        // A bare host name: letters, digits, dots and dashes only.
        for (const QChar c : value)
            if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-')) || c.unicode() > 127)
                return {};
        return QUrl(QStringLiteral("https://%1/").arg(value), QUrl::StrictMode);
    }
    return QUrl(value, QUrl::StrictMode);
}

} // namespace

QStringList allKeys()
{
    return {APIBaseURLKey, AuthorizationURLKey, TokenURLKey, AppKeyKey, RecordPagesDomainKey,
            AccountRegistrationURLKey, MemoriesAgreementURLKey};
}

QStringList keysNeededForSignIn()
{
    return {APIBaseURLKey, AuthorizationURLKey, TokenURLKey, AppKeyKey};
}

bool isAddressKey(const QString &key)
{
    // Every key but the app key counts as an address, the bare domain included.
    return key != AppKeyKey;
}

QString stringValue(const QString &key)
{
    return UserDefaults::standardUserDefaults().stringForKey(key).trimmed();
}

QUrl address(const QString &key)
{
    const QUrl url = rawAddress(key);
    return url.isValid() && WebAddress::isAllowedAddress(url) ? url : QUrl();
}

QString appKey()
{
    return isRefused(AppKeyKey) ? QString() : stringValue(AppKeyKey);
}

bool isRefused(const QString &key)
{
    const QString value = stringValue(key);
    if (value.isEmpty())
        return false;
    if (!isAddressKey(key)) {
        // The value is already trimmed, so a blank found here is an inner one: "ab cd" is refused,
        // " abcd " passes.
        for (const QChar c : value)
            if (c.isSpace() || c.unicode() < 0x21 || c.unicode() > 0x7e)
                return true;
        return false;
    }
    return address(key).isEmpty();
}

QStringList unusableKeysNeededForSignIn()
{
    QStringList unusable;
    // isRefused answers false for an empty value, so emptiness needs its own test.
    for (const QString &key : keysNeededForSignIn())
        if (stringValue(key).isEmpty() || isRefused(key))
            unusable << key;
    return unusable;
}

QString notSetUpReason()
{
    const QStringList unusable = unusableKeysNeededForSignIn();
    if (unusable.isEmpty())
        return {};
    QStringList missing;
    QStringList refused;
    for (const QString &key : unusable)
        (isRefused(key) ? refused : missing) << localizedNameOfKey(key);
    QString reason = text("_FamilySearch_NotSetUp");
    if (!missing.isEmpty())
        reason += QLatin1Char(' ') + text("_FamilySearch_NotSetUp_Missing").arg(missing.join(QStringLiteral(", ")));
    if (!refused.isEmpty())
        reason += QLatin1Char(' ') + text("_FamilySearch_NotSetUp_Refused").arg(refused.join(QStringLiteral(", ")));
    return reason;
}

QString localizedNameOfKey(const QString &key)
{
    return L10n::core(QStringLiteral("_FamilySearch_Setting_") + key, QStringLiteral("CoreFamilySearch"));
}

} // namespace FamilySearchSettings
