#pragma once

#include <QString>

// Texts that carry a count, from the same string tables as L10n. The key names the form for
// any other count ("%1 persons were added"), the key with "_One" after it the form for exactly
// one ("%1 person was added"), used when the table has it. The count is not put in: the caller
// fills %1 (and any further places).
namespace L10n {

QString appCount(const QString &key, qint64 count, const QString &table = QString());
QString coreCount(const QString &key, qint64 count, const QString &table);

} // namespace L10n
