#include "LocalizationManager.h"

#include "platform/L10n.h"

#include <QMutex>

#include <map>
#include <memory>

LocalizationManager::LocalizationManager(const QString &identifier)
    : m_identifier(identifier)
{
}

LocalizationManager *
LocalizationManager::localizationManagerForLocaleIdentifier(const QString &identifier)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<LocalizationManager>> managers;
    QMutexLocker locker(&mutex);
    auto &manager = managers[identifier];
    if (!manager)
        manager.reset(new LocalizationManager(identifier));
    return manager.get();
}

QString LocalizationManager::string(const QString &key) const
{
    const QString english = L10n::localizedString(QStringLiteral("core"), key, key,
                                                  QStringLiteral("ReportOutput_en"));
    if (m_identifier == defaultLocalizationIdentifier())
        return english;
    return L10n::localizedString(QStringLiteral("core"), key, english,
                                 QStringLiteral("ReportOutput_") + m_identifier);
}
