/*
 * Reads a JSON table of image names from the program's resources and renders the named files, SVG
 * or bitmap, at the size and pixel ratio asked for. The table, the cache of finished images and
 * the set of names already reported live in one object, built on first use. imageNamed() locks it,
 * finds the entry and answers from the cache, or else renders and stores the result, all under
 * that lock. renderedForDrawing() takes the name an SVG image carries in its text keys back
 * through imageNamed(), so it must be called without the lock held.
 */
#include "ImageCatalog.h"

#include <QCache>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QtDebug>

#include <cmath>

namespace ImageCatalog {

namespace {

const QString kCatalogPath = QStringLiteral(":/images/images.json");
const QString kImagesFolder = QStringLiteral(":/images/");
const QString kApplicationIconName = QStringLiteral("AppIcon");
const QString kSystemPrefix = QStringLiteral("system.");

// Rendered images are kept up to this many kilobytes; the cost of an entry is its pixel data.
constexpr int kCacheLimitKilobytes = 32 * 1024;

struct Entry
{
    QString path;
    bool isTemplate = false;
};

// The catalog table, read once, and the cache of rendered images. Images may be asked for
// from worker threads (charts and reports draw off the main thread), so all of it sits
// behind one mutex.
class Catalog
{
public:
    static Catalog &shared()
    {
        // The language runs this construction once even when several threads arrive together,
        // which is why load() fills the table without taking the mutex.
        static Catalog catalog;
        return catalog;
    }

    // Not recursive: the public functions lock it, while find() and reportOnce() expect it to be
    // held already.
    QMutex mutex;
    QHash<QString, Entry> entries;
    QCache<QString, QImage> cache{kCacheLimitKilobytes};
    QSet<QString> reported;

    // The entry of the name; a system symbol ("system.<symbol>") may be kept under the bare
    // symbol's name.
    QHash<QString, Entry>::const_iterator find(const QString &name) const
    {
        // The full name wins when the table holds both it and the bare symbol.
        auto found = entries.constFind(name);
        if (found == entries.constEnd() && name.startsWith(kSystemPrefix))
            found = entries.constFind(name.mid(kSystemPrefix.size()));
        return found;
    }

    // Logs a problem with a name once per run.
    void reportOnce(const QString &name, const QString &message)
    {
        if (reported.contains(name))
            return;
        reported.insert(name);
        qWarning().noquote() << "ImageCatalog:" << message;
    }

private:
    Catalog() { load(); }

    // Runs once, from the constructor, and is not tried again: if the table cannot be read,
    // entries stays empty and every later lookup is a miss.
    void load()
    {
        QFile file(kCatalogPath);
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning().noquote() << "ImageCatalog: cannot open" << kCatalogPath;
            return;
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        // A parse failure leaves a null document, so this one test catches broken JSON as well as
        // a top level that is an array.
        if (!document.isObject()) {
            qWarning().noquote() << "ImageCatalog: cannot read" << kCatalogPath << ":"
                                 << error.errorString();
            return;
        }
        const QJsonObject root = document.object();
        for (auto it = root.begin(); it != root.end(); ++it) {
            // A value that is not an object becomes an empty one here, has no file name and is
            // skipped below with a warning.
            const QJsonObject description = it.value().toObject();
            const QString relative = description.value(QStringLiteral("file")).toString();
            // Files are named relative to the images folder and must stay inside it.
            if (relative.isEmpty() || relative.startsWith(QLatin1Char('/'))
                || relative.contains(QStringLiteral(".."))) {
                qWarning().noquote() << "ImageCatalog: entry" << it.key() << "has no usable file";
                continue;
            }
            Entry entry;
            entry.path = kImagesFolder + relative;
            entry.isTemplate = description.value(QStringLiteral("template")).toBool(false);
            entries.insert(it.key(), entry);
        }
    }
};

bool isSvg(const QString &path)
{
    return path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}

QSize pixelSizeFor(const QSizeF &logicalSize, qreal devicePixelRatio)
{
    // Each side is rounded on its own and kept at 1 or more: 15 at ratio 1.5 is 22.5 and gives 23,
    // while 0.3 at ratio 1 would round to 0 and gives 1.
    return QSize(qMax(1, int(std::lround(logicalSize.width() * devicePixelRatio))),
                 qMax(1, int(std::lround(logicalSize.height() * devicePixelRatio))));
}

// Renders the SVG into a transparent image of the pixel size, keeping its proportions and
// centring it.
QImage renderSvg(const QString &path, const QSize &size, qreal devicePixelRatio)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QImage();
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    // Without a size the SVG's own size counts as logical, so 24x24 at ratio 2 becomes 48x48
    // pixels; renderBitmap() instead leaves the file's pixel count as it is.
    const QSizeF logical = size.isEmpty() ? QSizeF(renderer.defaultSize()) : QSizeF(size);
    if (logical.isEmpty())
        return QImage();
    const QSize pixels = pixelSizeFor(logical, devicePixelRatio);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the drawing need not cover them all.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    // Set only after painting: on an image of ratio 2 the painter would work in logical units, and
    // the target rectangle above, given in pixels, would come out twice too large.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

// Loads a bitmap and scales it smoothly into the pixel size, keeping its proportions and
// centring it. Without a size the file's own pixels are answered.
QImage renderBitmap(const QString &path, const QSize &size, qreal devicePixelRatio)
{
    QImageReader reader(path);
    QImage source = reader.read();
    if (source.isNull())
        return QImage();
    source = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (size.isEmpty()) {
        source.setDevicePixelRatio(devicePixelRatio);
        return source;
    }
    // A 200x100 bitmap asked for at 50x50 and ratio 2 gets a 100x100 canvas; it scales to 100x50
    // and is drawn 25 pixels down, with transparent bands above and below.
    const QSize pixels = pixelSizeFor(QSizeF(size), devicePixelRatio);
    const QImage scaled = source.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(QPoint((pixels.width() - scaled.width()) / 2,
                             (pixels.height() - scaled.height()) / 2),
                      scaled);
    painter.end();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

// A 16x16 request at ratio 2 ends in "|16x16@2"; every empty size is written as -1x-1, so all of
// them share one entry. The name is the one asked for, so a symbol reached with and without its
// prefix is cached twice.
QString cacheKey(const QString &name, const QSize &size, qreal devicePixelRatio)
{
    return QStringLiteral("%1|%2x%3@%4")
        .arg(name)
        .arg(size.isEmpty() ? -1 : size.width())
        .arg(size.isEmpty() ? -1 : size.height())
        .arg(devicePixelRatio, 0, 'g', 6);
}

} // namespace

bool contains(const QString &name)
{
    Catalog &catalog = Catalog::shared();
    QMutexLocker locker(&catalog.mutex);
    return catalog.find(name) != catalog.entries.constEnd();
}

bool isTemplate(const QString &name)
{
    Catalog &catalog = Catalog::shared();
    QMutexLocker locker(&catalog.mutex);
    const auto found = catalog.find(name);
    return found != catalog.entries.constEnd() && found->isTemplate;
}

QStringList allNames()
{
    Catalog &catalog = Catalog::shared();
    QMutexLocker locker(&catalog.mutex);
    QStringList names = catalog.entries.keys();
    // QHash has no fixed order, so the names are sorted to give the same list each time.
    names.sort();
    return names;
}

QImage imageNamed(const QString &name, const QSize &size, qreal devicePixelRatio)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is caught along
    // with zero and negative ratios; infinity needs the second test.
    if (!(devicePixelRatio > 0.0) || !std::isfinite(devicePixelRatio))
        devicePixelRatio = 1.0;
    Catalog &catalog = Catalog::shared();
    QMutexLocker locker(&catalog.mutex);
    const auto found = catalog.find(name);
    if (found == catalog.entries.constEnd()) {
        catalog.reportOnce(name, QStringLiteral("no image named \"%1\"").arg(name));
        return QImage();
    }
    const QString key = cacheKey(name, size, devicePixelRatio);
    // The cache owns this object and may delete it at a later insert, so a copy sharing its pixels
    // is handed out while the mutex is still held.
    if (const QImage *cached = catalog.cache.object(key))
        return *cached;

    const Entry entry = found.value();
    QImage image = isSvg(entry.path) ? renderSvg(entry.path, size, devicePixelRatio)
                                     : renderBitmap(entry.path, size, devicePixelRatio);
    // Drawing code renders the image afresh at the size it is drawn at (see renderedForDrawing).
    if (!image.isNull() && isSvg(entry.path))
        image.setText(ImageNameTextKey, name);
    // A failure is not cached: each later call tries the file again, and only the log message is
    // held to one per name.
    if (image.isNull()) {
        catalog.reportOnce(name, QStringLiteral("cannot load the image \"%1\" from %2")
                                     .arg(name, entry.path));
        return QImage();
    }
    // At least 1, since an entry of cost 0 would not count towards the limit: 8x8 pixels take 256
    // bytes, which divides down to 0.
    const qsizetype kilobytes = qMax<qsizetype>(1, image.sizeInBytes() / 1024);
    // The cost is capped just above the limit so that it fits an int. QCache deletes an object
    // that costs more than the limit instead of keeping it, and the caller still gets its image
    // from the local handle.
    catalog.cache.insert(key, new QImage(image),
                         int(qMin<qsizetype>(kilobytes, kCacheLimitKilobytes + 1)));
    return image;
}

QImage renderedForDrawing(const QImage &image, const QSizeF &logicalSize, qreal devicePixelRatio)
{
    if (image.isNull() || logicalSize.isEmpty())
        return image;
    if (!(devicePixelRatio > 0.0) || !std::isfinite(devicePixelRatio))
        devicePixelRatio = 1.0;
    // Empty for bitmaps and for images from elsewhere, since imageNamed() sets this key on SVGs
    // only; those go straight to the scaling below.
    const QString name = image.text(ImageNameTextKey);
    const QSize size(qMax(1, int(std::lround(logicalSize.width()))),
                     qMax(1, int(std::lround(logicalSize.height()))));
    if (!name.isEmpty()) {
        // May share its pixels with the cached image; setText() detaches it first, so the marks
        // copied below do not reach the cache.
        QImage rendered = imageNamed(name, size, devicePixelRatio);
        if (!rendered.isNull()) {
            // Keeps marks such as "is a template" that were set on the original.
            for (const QString &key : image.textKeys())
                rendered.setText(key, image.text(key));
            return rendered;
        }
    }
    // Not padded to the full box, unlike renderBitmap(): a 200x100 image asked for at 50x50 and
    // ratio 1 comes back as 50x25.
    QImage scaled = image.scaled(pixelSizeFor(QSizeF(size), devicePixelRatio),
                                 Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatio);
    return scaled;
}

QIcon applicationIcon()
{
    QIcon icon;
    // The default ratio of 1 applies, so each side is also the pixel size. Sizes that fail to load
    // are left out, and if all fail the icon is empty.
    for (const int side : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const QImage image = imageNamed(kApplicationIconName, QSize(side, side));
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace ImageCatalog
