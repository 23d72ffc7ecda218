/*
 * Finds large JPEG pictures of a database that were saved at high quality and replaces their files
 * with smaller ones. mediaToRecompress only reports candidates, while recompressMedia does the
 * work; both rely on needsRecompression, which reads the quality from the file's quantization
 * table. A replacement is written under a new name, the object is pointed at it, the package is
 * saved, and only then are old files removed. The counters, failures and error of a run live in
 * members that recompressMedia resets at its start.
 */
#include "DatabaseMediaRecompressor.h"

#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSet>
#include <QUndoStack>

#include <algorithm>
#include <numeric>

namespace {

// Some of these texts carry placeholders that the callers fill: the picture's title as the first
// and, for a failed write, the error as the second.
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreMedia"));
}

// The luminance table the usual encoders scale by the quality (quality 50 as it stands).
constexpr int StandardLuminanceTable[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

// Pictures this large take more memory to decode than thumbnails may; a run over them is the
// user's explicit wish, within reason.
constexpr int DecodeLimitMegabytes = 1024;

// The header bytes that hold a JPEG's tables (they come before the picture data).
constexpr qint64 HeaderBytes = 256 * 1024;

} // namespace

// The package may be null: the path is then empty, no candidates are found and a run returns 0.
DatabaseMediaRecompressor::DatabaseMediaRecompressor(CoreDataPackageController *package) : m_package(package) {}

QString DatabaseMediaRecompressor::databasePath() const
{
    return m_package ? m_package->packagePath() : QString();
}

// Walks the header segments up to the first quantization table numbered 0 and compares its sum
// with the standard table's. The result is 1 to 100, or -1 when the data is not a JPEG, is cut
// short, or reaches the picture data without such a table.
int DatabaseMediaRecompressor::estimatedJpegQuality(const QByteArray &jpegData)
{
    // Reading past the end gives -1, which matches no marker, so the checks below need no bounds
    // tests of their own.
    const auto byte = [&](qsizetype at) { return at < jpegData.size() ? int(uchar(jpegData[at])) : -1; };
    if (byte(0) != 0xFF || byte(1) != 0xD8)
        return -1;
    qsizetype at = 2;
    while (at + 4 <= jpegData.size()) {
        if (byte(at) != 0xFF)
            return -1;
        const int marker = byte(at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // These markers stand alone without a length field; reading one would take the following
        // bytes for a size and lose the segment chain.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            return -1; // the picture data starts: no table came
        const int length = byte(at + 2) << 8 | byte(at + 3);
        if (length < 2)
            return -1;
        // The length counts its own two bytes but not the marker's two: a segment at 2 with length
        // 16 ends at 20, where the next marker is expected.
        const qsizetype end = at + 2 + length;
        if (marker == 0xDB) {
            // One or more tables: a byte of precision (high nibble) and number, then 64 values.
            qsizetype p = at + 4;
            while (p < end && p < jpegData.size()) {
                const int precisionAndNumber = byte(p++);
                const bool sixteenBits = (precisionAndNumber >> 4) != 0;
                const int number = precisionAndNumber & 0x0F;
                long sum = 0;
                for (int i = 0; i < 64; ++i) {
                    // A missing byte is -1 and keeps the combined value negative in the 16-bit
                    // case too, so a table that is cut off is caught by the next test.
                    const int value = sixteenBits ? (byte(p) << 8 | byte(p + 1)) : byte(p);
                    if (value < 0)
                        return -1;
                    sum += value;
                    p += sixteenBits ? 2 : 1;
                }
                // Only table 0 is compared with the luminance values. The others still have to be
                // read through, because one segment may hold several tables in a row.
                if (number != 0)
                    continue;
                // The scale the encoder used, in percent of the standard table.
                const long standard = std::accumulate(std::begin(StandardLuminanceTable),
                                                      std::end(StandardLuminanceTable), 0L);
                // The standard table sums to 3688, so a table that sums to 738 gives a scale of
                // about 20.
                const double scale = 100.0 * double(sum) / double(standard);
                // Inverts the encoder's rule, which has two branches that meet at scale 100,
                // quality 50. Scale 20 gives (200 - 20) / 2 = 90, and scale 200 gives 5000 / 200 =
                // 25.
                const double quality = scale <= 100 ? (200 - scale) / 2 : 5000 / scale;
                return std::clamp(int(quality + 0.5), 1, 100);
            }
        }
        at = end;
    }
    return -1;
}

// The tests run from cheap to costly: format, size, then the header bytes. A file of exactly
// LargeFileBytes, or of exactly HighQuality, is left alone.
bool DatabaseMediaRecompressor::needsRecompression(const QString &filePath)
{
    QImageReader reader(filePath);
    // The content decides, not the file extension, so a JPEG with another extension is still
    // recognized.
    reader.setDecideFormatFromContent(true);
    if (reader.format() != "jpeg")
        return false;
    const QFileInfo info(filePath);
    if (info.size() <= LargeFileBytes)
        return false;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the start of the file is read. A quantization table beyond HeaderBytes is not found and
    // the estimate is then -1.
    return estimatedJpegQuality(file.read(HeaderBytes)) > HighQuality;
}

// Returns the new file's bytes, or an empty array when decoding, encoding or the check fails.
// pixelSize is written only on success and holds the size after rotation: a 4000 x 3000 picture
// stored with a quarter turn reports 3000 x 4000.
QByteArray DatabaseMediaRecompressor::recompressedJpegData(const QString &filePath, QSize *pixelSize)
{
    QImageReader reader(filePath);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true); // the orientation is applied, so the new file needs none
    reader.setAllocationLimit(DecodeLimitMegabytes);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // JPEG has no alpha channel, so the image is brought to an opaque format before it is written.
    if (image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_RGB32);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(RecompressQuality);
    writer.setOptimizedWrite(true);
    if (!writer.write(image))
        return {};
    // What was written must read back as the picture it replaces.
    QImage check;
    if (!check.loadFromData(data, "JPEG") || check.size() != image.size())
        return {};
    if (pixelSize)
        *pixelSize = image.size();
    return data;
}

// Changes nothing and decodes no picture. examined counts the pictures whose file exists,
// including those that need no work, and may be null.
ObjectList DatabaseMediaRecompressor::mediaToRecompress(int *examined) const
{
    ObjectList found;
    int looked = 0;
    ManagedObjectContext *context = m_package ? m_package->managedObjectContext() : nullptr;
    if (context) {
        for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("MediaPicture"))) {
            const QString path = static_cast<BaseMedia *>(object)->mediaFilePath();
            if (path.isEmpty() || !QFileInfo(path).isFile())
                continue;
            ++looked;
            if (needsRecompression(path))
                found.push_back(object);
        }
    }
    if (examined)
        *examined = looked;
    return found;
}

// Returns how many pictures were given a new file. The count can be above 0 although saving
// failed, so the save error has to be looked at as well; 0 also covers a missing package and
// read-only mode.
int DatabaseMediaRecompressor::recompressMedia()
{
    m_evaluated = 0;
    m_canceled = false;
    m_failures.clear();
    m_saveError.clear();
    ManagedObjectContext *context = m_package ? m_package->managedObjectContext() : nullptr;
    if (!context || context->isReadOnly() || m_package->isInReadOnlyMode())
        return 0;
    // The pictures are gathered before any is changed, so that the progress callback gets a fixed
    // total.
    ObjectList pictures;
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("MediaPicture"))) {
        const QString path = static_cast<BaseMedia *>(object)->mediaFilePath();
        if (!path.isEmpty() && QFileInfo(path).isFile())
            pictures.push_back(object);
    }
    const QString fileNameKey = QStringLiteral("fileName");
    QStringList replacedNames;
    int recompressed = 0;
    const int total = int(pictures.size());
    for (BaseObject *object : pictures) {
        auto *media = static_cast<BaseMedia *>(object);
        ++m_evaluated;
        const QString path = media->mediaFilePath();
        if (!media->isDeleted() && needsRecompression(path)) {
            QSize size;
            const QByteArray data = recompressedJpegData(path, &size);
            const QString title = media->objectDescription();
            if (data.isEmpty()) {
                m_failures.append(text("_DatabaseMediaRecompressor_NotReadable").arg(title));
            } else if (data.size() >= QFileInfo(path).size()) {
                // Written again it would not be smaller: the file stays as it is.
            } else {
                Error error;
                const QString name = m_package->addMediaFileWithData(data, QStringLiteral("jpg"), &error);
                if (name.isEmpty()) {
                    m_failures.append(text("_DatabaseMediaRecompressor_NotWritten").arg(title, error.localizedDescription()));
                } else {
                    // The old name has to be noted before setValue overwrites it, since it is
                    // needed for removing the file after the save.
                    replacedNames.append(media->value(fileNameKey).toString());
                    // Undoing this change would bring back the name of a file that is about to be
                    // removed, so it is kept out of the undo history.
                    context->withoutUndoRecording([&] {
                        media->setValue(fileNameKey, name);
                        media->setValue(QStringLiteral("pixelWidth"), size.width());
                        media->setValue(QStringLiteral("pixelHeight"), size.height());
                        // A stored thumbnail shows the new file.
                        if (!media->value(QStringLiteral("thumbnailData")).toByteArray().isEmpty()) {
                            QImage picture;
                            picture.loadFromData(data, "JPEG");
                            QByteArray png;
                            QBuffer buffer(&png);
                            buffer.open(QIODevice::WriteOnly);
                            // The aspect ratio is kept: a 4000 x 3000 picture becomes
                            // ThumbnailSide wide and three quarters of that high. Objects without
                            // a stored thumbnail are not given one.
                            picture.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                .save(&buffer, "PNG");
                            media->setValue(QStringLiteral("thumbnailData"), png);
                        }
                    });
                    ++recompressed;
                }
            }
        }
        // Called after each picture, also for those left alone or failed. A false answer ends the
        // loop, but the pictures replaced so far are still saved below.
        if (m_progress && !m_progress(m_evaluated, total)) {
            m_canceled = true;
            break;
        }
    }
    // With nothing replaced there is nothing to save or remove, and the undo history survives.
    if (recompressed == 0)
        return 0;
    context->processPendingChanges();
    // The old files go only once the database names the new ones on disk.
    if (const Error saved = m_package->save()) {
        // The old files are left in place, because the database on disk may still name them.
        m_saveError = saved.localizedDescription();
        return recompressed;
    }
    // Several media may name the same file. If a run is canceled after replacing one of two, the
    // other still needs the old file, so the names in use are collected after the changes.
    QSet<QString> stillNamed;
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("BaseMedia")))
        stillNamed.insert(object->value(fileNameKey).toString());
    // A name can occur twice when two media shared a file and both were replaced; removing it the
    // second time merely fails.
    for (const QString &name : std::as_const(replacedNames))
        if (!name.isEmpty() && !stillNamed.contains(name))
            QFile::remove(m_package->mediaFolderPath() + QLatin1Char('/') + name);
    // Steps before the run could bring back file names that are gone now.
    if (QUndoStack *stack = context->undoStack())
        stack->clear();
    return recompressed;
}
