#pragma once

#include <QJsonObject>
#include <QString>

// The kept configurations a package holds (its "Configurations.json"), or an empty object.
QJsonObject readConfigurations(const QString &package);
