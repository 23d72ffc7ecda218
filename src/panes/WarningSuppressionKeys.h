#pragma once

#include <QString>
#include <QStringList>

// The user defaults behind every "Do not ask again" of the program's own alerts. Preferences ›
// General › Reset All Warnings clears all of them, so an alert that offers suppression takes its
// key from here and nowhere else. (Questions of the core keep their own list, see Question.)
namespace WarningSuppressionKeys {

inline const QString DeleteSavedReport = QStringLiteral("SuppressDeleteSavedReportAlert");
inline const QString DeleteSavedChart = QStringLiteral("SuppressDeleteSavedChartAlert");
inline const QString DeleteBookItem = QStringLiteral("SuppressDeleteBookItemAlert");
inline const QString DeleteScope = QStringLiteral("SuppressDeleteScopeAlert");
inline const QString DeletePerson = QStringLiteral("SuppressDeletePersonAlert");
inline const QString ApplySearchAndReplace = QStringLiteral("SuppressApplySearchAndReplaceAlert");
inline const QString ResetScope = QStringLiteral("SuppressResetScopeAlert");

inline QStringList all()
{
    return {DeleteSavedReport, DeleteSavedChart, DeleteBookItem, DeleteScope,
            DeletePerson,      ApplySearchAndReplace, ResetScope};
}

} // namespace WarningSuppressionKeys
