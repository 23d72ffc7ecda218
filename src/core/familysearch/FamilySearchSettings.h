#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Where the FamilySearch service is and which app key the program signs in with. All are
// settings the user enters (Preferences → FamilySearch), empty by default: the program carries
// no key of its own. Every address must be one WebAddress allows.
namespace FamilySearchSettings {

inline const QString APIBaseURLKey = QStringLiteral("FamilySearchAPIBaseURL");
inline const QString AuthorizationURLKey = QStringLiteral("FamilySearchAuthorizationURL");
inline const QString TokenURLKey = QStringLiteral("FamilySearchTokenURL");
inline const QString AppKeyKey = QStringLiteral("FamilySearchAppKey");
inline const QString RecordPagesDomainKey = QStringLiteral("FamilySearchRecordPagesDomain");
inline const QString AccountRegistrationURLKey = QStringLiteral("FamilySearchAccountRegistrationURL");
inline const QString MemoriesAgreementURLKey = QStringLiteral("FamilySearchMemoriesAgreementURL");

// Posted (default NotificationCenter) when the preference pane clears or changes a setting.
inline const QString DidDisableFamilySearchNotification =
    QStringLiteral("PreferencePaneFamilySearchDidDisableFamilySearch");

// Every setting, in the order the preference pane shows them.
QStringList allKeys();
// The settings signing in needs.
QStringList keysNeededForSignIn();
bool isAddressKey(const QString &key);

QString stringValue(const QString &key);
// The address of a setting; empty when unset or not allowed. The record pages domain answers
// "https://<domain>/".
QUrl address(const QString &key);
QString appKey();

// A setting that is set but not usable (an address WebAddress refuses, a key with blanks).
bool isRefused(const QString &key);
// The settings signing in needs that are missing or refused.
QStringList unusableKeysNeededForSignIn();
// Empty when signing in can be tried; otherwise why not, naming what is missing or refused.
QString notSetUpReason();
// The name of a setting as the user reads it.
QString localizedNameOfKey(const QString &key);

} // namespace FamilySearchSettings
