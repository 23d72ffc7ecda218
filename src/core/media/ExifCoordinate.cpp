/*
 * Reads a picture's GPS position from its EXIF block with libexif. fromFile looks in a cache
 * shared by all threads, else hands the start of the file to fromData, which has libexif parse the
 * bytes and coordinateOf turn the GPS entries into signed degrees. Missing, malformed or
 * out-of-range values end as nullopt, so a caller gets a complete position or nothing.
 */
#include "core/media/ExifCoordinate.h"

#include "core/maps/MapGeometry.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>

#include <cmath>
#include <memory>

namespace {

// Files larger than this are not searched for EXIF data (it sits at the start of a file).
constexpr qint64 kMaximumHeadBytes = 1 << 20;

struct ExifDataDeleter
{
    void operator()(ExifData *data) const { exif_data_unref(data); }
};
using ExifDataPointer = std::unique_ptr<ExifData, ExifDataDeleter>;

// Degrees, minutes and seconds as three rationals; nothing when malformed.
std::optional<double> degrees(ExifEntry *entry, ExifByteOrder order)
{
    if (!entry || entry->format != EXIF_FORMAT_RATIONAL || entry->components < 1 || entry->components > 3)
        return std::nullopt;
    const unsigned size = unsigned(exif_format_get_size(EXIF_FORMAT_RATIONAL));
    // The entry must really hold the bytes of all its rationals before they are read below.
    if (!entry->data || entry->size < entry->components * size)
        return std::nullopt;
    // Each further component counts a sixtieth of the one before: 48/1, 30/1, 36/1 gives 48 +
    // 30/60 + 36/3600 = 48.51. One or two components are accepted as well.
    double value = 0, divisor = 1;
    for (unsigned i = 0; i < entry->components; ++i) {
        const ExifRational r = exif_get_rational(entry->data + i * size, order);
        if (r.denominator == 0)
            return std::nullopt;
        value += double(r.numerator) / double(r.denominator) / divisor;
        divisor *= 60;
    }
    return value;
}

// The first letter of an ASCII reference entry ("N", "S", "E", "W"), or 0.
char reference(ExifEntry *entry)
{
    if (!entry || entry->format != EXIF_FORMAT_ASCII || !entry->data || entry->size < 1)
        return 0;
    return char(entry->data[0]);
}

std::optional<ExifCoordinate> coordinateOf(ExifData *data)
{
    if (!data)
        return std::nullopt;
    ExifContent *gps = data->ifd[EXIF_IFD_GPS];
    if (!gps)
        return std::nullopt;
    const ExifByteOrder order = exif_data_get_byte_order(data);
    const std::optional<double> latitude = degrees(exif_content_get_entry(gps, ExifTag(EXIF_TAG_GPS_LATITUDE)), order);
    const std::optional<double> longitude = degrees(exif_content_get_entry(gps, ExifTag(EXIF_TAG_GPS_LONGITUDE)), order);
    const char latitudeRef = reference(exif_content_get_entry(gps, ExifTag(EXIF_TAG_GPS_LATITUDE_REF)));
    const char longitudeRef = reference(exif_content_get_entry(gps, ExifTag(EXIF_TAG_GPS_LONGITUDE_REF)));
    // Without a valid reference letter the hemisphere, and so the sign, would be unknown; a
    // reference of 0 fails here too.
    if (!latitude || !longitude || (latitudeRef != 'N' && latitudeRef != 'S') || (longitudeRef != 'E' && longitudeRef != 'W'))
        return std::nullopt;
    ExifCoordinate c{latitudeRef == 'S' ? -*latitude : *latitude, longitudeRef == 'W' ? -*longitude : *longitude};
    if (!MapProjection::isValidCoordinate(c.latitude, c.longitude))
        return std::nullopt;
    return c;
}

} // namespace

std::optional<ExifCoordinate> ExifCoordinate::fromData(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    ExifLoader *loader = exif_loader_new();
    if (!loader)
        return std::nullopt;
    exif_loader_write(loader, reinterpret_cast<unsigned char *>(const_cast<char *>(bytes.constData())),
                      unsigned(std::min<qsizetype>(bytes.size(), kMaximumHeadBytes)));
    // The data is an object of its own, so the loader can be released first. It is null when
    // libexif found nothing, which coordinateOf accepts.
    ExifDataPointer data(exif_loader_get_data(loader));
    exif_loader_unref(loader);
    return coordinateOf(data.get());
}

std::optional<ExifCoordinate> ExifCoordinate::fromFile(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return std::nullopt;
    struct Entry
    {
        QDateTime modified;
        qint64 size = 0;
        std::optional<ExifCoordinate> coordinate;
    };
    static QMutex mutex;
    static QHash<QString, Entry> cache;
    const QString key = info.absoluteFilePath();
    {
        QMutexLocker lock(&mutex);
        const auto found = cache.constFind(key);
        // A changed date or size makes the kept answer stale. It may be nullopt, which spares
        // reading a picture without a position again.
        if (found != cache.cend() && found->modified == info.lastModified() && found->size == info.size())
            return found->coordinate;
    }
    // Read without the lock, so other threads need not wait; if two read the same file, the later
    // insert replaces the earlier.
    QFile file(key);
    std::optional<ExifCoordinate> coordinate;
    if (file.open(QIODevice::ReadOnly))
        coordinate = fromData(file.read(kMaximumHeadBytes));
    QMutexLocker lock(&mutex);
    // Bounds the memory: the whole cache is dropped once it holds more than 20000 paths.
    if (cache.size() > 20000)
        cache.clear();
    cache.insert(key, {info.lastModified(), info.size(), coordinate});
    return coordinate;
}
