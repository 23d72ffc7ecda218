/*
 * Parses the package's JSON file anew on each call; a missing or malformed file gives an empty
 * object.
 */
#include "ConfigurationTestFiles.h"

#include <QFile>
#include <QJsonDocument>

QJsonObject readConfigurations(const QString &package)
{
    QFile file(package + QStringLiteral("/Configurations.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}
