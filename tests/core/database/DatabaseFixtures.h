#pragma once

#include <QString>
#include <QVariantMap>

// Database packages made by hand, the way the store lays them out: a folder with an SQLite file
// (user_version set), a metadata file and a media folder.
namespace DatabaseFixtures {

QString makePackage(const QString &folder, const QString &name, int userVersion,
                    const QVariantMap &metadata = {});
QString makeLegacyFile(const QString &folder, const QString &fileName, int userVersion);
QString writeFile(const QString &path, const QByteArray &content);
// A sorted listing of the files below a folder, with a hash of their content.
QStringList listing(const QString &folder);

} // namespace DatabaseFixtures
