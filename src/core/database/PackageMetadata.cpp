/*
 * Reads, replaces and patches the JSON metadata file inside a package folder. Reading turns the
 * file into a variant map, writing replaces the file as a whole, and an update is a read, a merge
 * in memory and a write. No lock spans those steps, so updates of one package must run one after
 * another.
 */
#include "PackageMetadata.h"

#include "core/store/PackageFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace PackageMetadata {

namespace {
constexpr qint64 MaximumFileSize = PackageFormat::MaximumMetadataFileSize;

Error makeError(int code, const QString &text, const QString &path)
{
    return Error(ErrorDomain, code, text, {{QStringLiteral("path"), path}});
}
} // namespace

QString metadataFilePath(const QString &packagePath)
{
    return packagePath + QLatin1Char('/') + PackageFormat::MetadataFileName;
}

QVariantMap readFromPackage(const QString &packagePath, Error *error)
{
    const QString path = metadataFilePath(packagePath);
    // Sets the error if the caller wants one and yields the empty map, so that each failing branch
    // is a single return.
    auto fail = [&](int code, const QString &text) {
        if (error)
            *error = makeError(code, text, path);
        return QVariantMap();
    };
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(Missing, QStringLiteral("The package has no metadata file."));
    // Checked before opening, so that a huge file is never loaded; a file of exactly the maximum
    // size still passes.
    if (info.size() > MaximumFileSize)
        return fail(Malformed, QStringLiteral("The metadata file is too large."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(Unreadable, file.errorString());
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.read(MaximumFileSize), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return fail(Malformed, QStringLiteral("The metadata file is not a JSON object."));
    // Clears what an earlier call left in the variable. An empty map is also the answer for "{}",
    // so only the error tells success from failure.
    if (error)
        *error = Error();
    return document.object().toVariantMap();
}

Error writeToPackage(const QString &packagePath, const QVariantMap &metadata)
{
    if (!QFileInfo(packagePath).isDir())
        return makeError(WriteFailed, QStringLiteral("The package folder does not exist."),
                         packagePath);
    const QString path = metadataFilePath(packagePath);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return makeError(WriteFailed, file.errorString(), path);
    const QByteArray data = QJsonDocument(QJsonObject::fromVariantMap(metadata))
                                .toJson(QJsonDocument::Indented);
    // After a short write the temporary file is dropped and the old metadata stays.
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return makeError(WriteFailed, file.errorString(), path);
    }
    if (!file.commit())
        return makeError(WriteFailed, file.errorString(), path);
    return {};
}

Error updateInPackage(const QString &packagePath, const QVariantMap &changes)
{
    Error error;
    QVariantMap metadata = readFromPackage(packagePath, &error);
    // A missing file counts as empty metadata and is created below. Other errors stop here, or a
    // malformed file would be overwritten with the changes alone.
    if (error && !error.is(ErrorDomain, Missing))
        return error;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.value().isValid())
            metadata.insert(it.key(), it.value());
        else
            metadata.remove(it.key());
    }
    return writeToPackage(packagePath, metadata);
}

} // namespace PackageMetadata
