#pragma once

#include "core/model/BaseObject.h"

#include <QByteArray>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class CoreDataPackageController;
class MediaPicture;

// Makes the JPEG files of a database smaller without changing how the pictures look: a picture
// is rewritten when its file is above LargeFileBytes and was written at a quality above
// HighQuality; it is written again at RecompressQuality, at its full pixel size, with its
// orientation applied, and only when the new file is smaller. Other pictures (PNG and the
// rest, transparent or not) and every other kind of medium stay as they are.
//
// Files are never rewritten in place: the new picture is encoded in memory, read back to see
// that it decodes to the same size, and written through the package's media-folder writer under
// a new name; only then does the medium name it (with its new pixel size and, when it had one,
// a new thumbnail). The database is saved and the old files are removed after the save, so a
// run that stops at any point leaves every medium naming a complete file. None of this can be
// undone, so the undo history is cleared when something was rewritten. Main thread only.
class DatabaseMediaRecompressor
{
public:
    static constexpr qint64 LargeFileBytes = 1024 * 1024;
    static constexpr int HighQuality = 90;
    static constexpr int RecompressQuality = 85;
    static constexpr int ThumbnailSide = 256;

    explicit DatabaseMediaRecompressor(CoreDataPackageController *package);

    QString databasePath() const;

    // Called after each examined picture with the count done and the total; answering false
    // stops the run after that picture (what was rewritten stays rewritten and is saved).
    void setProgressHandler(std::function<bool(int done, int total)> handler) { m_progress = std::move(handler); }

    // The pictures a run would rewrite, reading only the files' headers (a dry run);
    // examined (optional) gets the number of pictures looked at.
    ObjectList mediaToRecompress(int *examined = nullptr) const;
    // Rewrites them; answers how many were rewritten. Nothing happens in a read-only database.
    int recompressMedia();
    int evaluatedMedia() const { return m_evaluated; }
    bool wasCanceled() const { return m_canceled; }
    // The pictures left as they were because they could not be read, encoded or written, with
    // the reason; and the save's error, if the save failed.
    const QStringList &failures() const { return m_failures; }
    QString saveError() const { return m_saveError; }

    // Whether the picture file would be rewritten, from its header (size, format) and the
    // quantisation tables of a JPEG.
    static bool needsRecompression(const QString &filePath);
    // The quality (1-100) a JPEG was written at, estimated from its luminance quantisation
    // table as the usual encoders scale it; -1 when the data holds no such table.
    static int estimatedJpegQuality(const QByteArray &jpegData);
    // The picture as it would be rewritten, of the same pixel size as it shows (empty when it
    // cannot be read or encoded).
    static QByteArray recompressedJpegData(const QString &filePath, QSize *pixelSize);

private:
    QPointer<CoreDataPackageController> m_package;
    std::function<bool(int, int)> m_progress;
    int m_evaluated = 0;
    bool m_canceled = false;
    QStringList m_failures;
    QString m_saveError;
};
