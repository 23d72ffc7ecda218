#pragma once

#include <QString>

// Localized texts from the string tables compiled into the program:
//   :/strings/app/<Table>.json   the program's tables (default table "Localizable")
//   :/strings/core/<Table>.json  the core's tables ("CoreCommon", "CoreFunctionPaneNames", ...)
// Each table is a flat JSON object {"key": "text"}. A missing key answers the given default
// value, or else the key itself, and is logged once.
//
// Call these with string literals for the key and table where possible: a test scans the
// sources for L10n::app("...") and L10n::core("...", "...") and checks every key exists.
namespace L10n {

QString app(const QString &key, const QString &table = QString());
QString core(const QString &key, const QString &table);
// The general lookup: bundle is "app" or "core"; an empty table is the default table.
QString localizedString(const QString &bundle, const QString &key, const QString &defaultValue,
                        const QString &table);

bool hasKey(const QString &bundle, const QString &key, const QString &table);
// Forgets loaded tables and the logged-missing set (tests).
void reset();

} // namespace L10n
