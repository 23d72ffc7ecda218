// Picture editing: what each adjustment does to the pixels, the crop rectangle's correction
// for every kind of input, the geometry of crop and rotation, the coalesced preview work, and
// Save as one undoable change that never touches the old file.

#include "core/configuration/ActionsConfigurationUserInterfaceControlConfiguration.h"
#include "core/media/ImageEditingController.h"
#include "core/media/ImageEditingControllerImageSettings.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaPicture.h"
#include "core/model/ThumbnailCache.h"
#include "core/store/CoreDataPackageController.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QtEndian>

#include <cmath>
#include <limits>

using Settings = ImageEditingControllerImageSettings;

namespace {

// Red grows to the right, green downward, blue against red; opaque.
QImage gradient(int width = 64, int height = 64, int low = 0, int high = 255)
{
    // Width and height must both be at least 2, because each colour is scaled by the distance to
    // the last column or row and a single one would divide by zero.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer division still hits both ends exactly. With low 64, high 192 and width 64,
            // column 0 gives 64 and column 63 gives 64 + 128 * 63 / 63 = 192.
            const int r = low + (high - low) * x / (width - 1);
            const int g = low + (high - low) * y / (height - 1);
            const int b = low + (high - low) * (width - 1 - x) / (width - 1);
            image.setPixel(x, y, qRgb(r, g, b));
        }
    return image;
}

// A grey step from dark to light across a soft edge in the middle.
QImage softEdge()
{
    QImage image(64, 16, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < 64; ++x) {
        // The ramp takes eight steps of 16: column 28 is still 64, column 29 is 80 and column 36
        // reaches 192. Both plateaus keep clear of 0 and 255, so a sharpened edge has room to
        // overshoot without being clipped.
        const int v = std::clamp(64 + (x - 28) * 16, 64, 192);
        for (int y = 0; y < 16; ++y)
            image.setPixel(x, y, qRgb(v, v, v));
    }
    return image;
}

// Holds plain sums while statisticsOf walks the pixels and means only after its last lines.
// edgeEnergy stays a sum, so it can be compared only between pictures of the same size.
struct Statistics
{
    double meanLuma = 0, deviation = 0, warmth = 0, chroma = 0, brightMean = 0, darkMean = 0,
           range = 0, edgeEnergy = 0;
};

// The weights add up to 1, so a grey pixel of value v has luma v and the results stay on the 0 to
// 255 scale.
double luma(QRgb pixel)
{
    return 0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel);
}

// Statistics over the pixels; bright and dark are the pixels that were bright or dark in the
// reference picture, so that a change of those pixels shows.
Statistics statisticsOf(const QImage &image, const QImage &reference)
{
    // The image must not be empty, since the sums are divided by its pixel count, and the
    // reference must be at least as large, since it is read at the same coordinates.
    Statistics s;
    const int n = image.width() * image.height();
    // The extremes start far outside the luma range, so the first pixel replaces both.
    double sum2 = 0, lo = 1e9, hi = -1e9;
    int bright = 0, dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const double l = luma(p);
            s.meanLuma += l;
            sum2 += l * l;
            s.warmth += qRed(p) - qBlue(p);
            s.chroma += std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
            lo = std::min(lo, l);
            hi = std::max(hi, l);
            const double referenceLuma = luma(reference.pixel(x, y));
            // The group is chosen by the reference's luma and the sum takes the image's own. In
            // the full gradient the left top pixel is pure blue with luma 0.0722 * 255 = 18.4,
            // hence dark; the right bottom one has 236.6, hence bright. Pixels from 60 to 190
            // belong to neither group.
            if (referenceLuma > 190) {
                s.brightMean += l;
                ++bright;
            } else if (referenceLuma < 60) {
                s.darkMean += l;
                ++dark;
            }
            // Only neighbours in the same row are compared, so the first column has no partner.
            // The soft edge gives 8 steps of 16 in 16 rows: 8 * 256 * 16 = 32768.
            if (x > 0) {
                const double d = l - luma(image.pixel(x - 1, y));
                s.edgeEnergy += d * d;
            }
        }
    s.meanLuma /= n;
    // Variance as the mean of the squares less the square of the mean, so meanLuma must already be
    // divided by n here. On a flat picture rounding can push the difference just below zero; the
    // max keeps the root from becoming NaN.
    s.deviation = std::sqrt(std::max(0.0, sum2 / n - s.meanLuma * s.meanLuma));
    s.warmth /= n;
    s.chroma /= n;
    // A group without pixels reports 0 instead of dividing by zero. The soft edge, for instance,
    // has no pixel darker than 64 and so no dark group.
    s.brightMean = bright ? s.brightMean / bright : 0;
    s.darkMean = dark ? s.darkMean / dark : 0;
    s.range = hi - lo;
    return s;
}

QByteArray encoded(const QImage &image, const char *format)
{
    // The buffer writes straight into the byte array. The quality of 95 costs a JPEG a little
    // accuracy, while a PNG stays lossless, which is why tests that compare exact pixels use PNG.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return data;
}

// A PNG whose header claims a huge size (the pixels are never there).
QByteArray pngClaimingSize(quint32 width, quint32 height)
{
    // Starts from a real one-pixel PNG, so everything but the two size fields and their checksum
    // stays well formed.
    QByteArray data = encoded(QImage(1, 1, QImage::Format_RGB32), "PNG");
    // Signature (8), chunk length (4), "IHDR" (4), then width and height; the CRC follows the
    // 13 data bytes.
    qToBigEndian(width, reinterpret_cast<uchar *>(data.data() + 16));
    qToBigEndian(height, reinterpret_cast<uchar *>(data.data() + 20));
    // The header's checksum has to be computed anew. With the old one a decoder could refuse the
    // chunk as damaged, and the claimed size would never be what gets tested.
    quint32 crc = 0xffffffffu;
    // The checksum covers the chunk type and its 13 data bytes, that is bytes 12 to 28, but not
    // the length field before them. The result therefore goes to offset 29.
    for (int i = 12; i < 12 + 4 + 13; ++i) {
        crc ^= uchar(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    qToBigEndian(crc ^ 0xffffffffu, reinterpret_cast<uchar *>(data.data() + 29));
    return data;
}

// The numbering makes 3 - index the opposite corner: 0 faces 3 and 1 faces 2. The rectangle isn't
// normalized, so with a negative width the "right" corners lie left of the others, just where a
// drag across the rectangle put them.
QPointF cornerPoint(const QRectF &rect, int index)
{
    switch (index) {
    case 0: return rect.topLeft();
    case 1: return rect.topRight();
    case 2: return rect.bottomLeft();
    default: return rect.bottomRight();
    }
}

// Testing four points is enough: the turned picture is convex, so a rectangle whose corners are
// all inside lies inside as a whole.
bool allCornersInside(const QRectF &rect, const QSizeF &size, double degrees)
{
    for (int i = 0; i < 4; ++i)
        if (!Settings::rotatedImageContainsPoint(size, degrees, cornerPoint(rect, i)))
            return false;
    return true;
}

// Distance of a point from the outline of the turned picture (negative outside).
double insideDistance(const QPointF &p, const QSizeF &size, double degrees)
{
    // Turns the point back about the picture's centre into the picture's own axes and takes the
    // smaller slack to a side. For 200 x 100 at 90 degrees, the point (50, -50) is (-50, -100)
    // from the centre and becomes (-100, 50). Both slacks are 0: it is a corner of the turned
    // picture.
    const double radians = degrees / 180.0 * M_PI;
    const QPointF d = p - QPointF(size.width() / 2, size.height() / 2);
    const double lx = d.x() * std::cos(radians) + d.y() * std::sin(radians);
    const double ly = -d.x() * std::sin(radians) + d.y() * std::cos(radians);
    return std::min(size.width() / 2 - std::abs(lx), size.height() / 2 - std::abs(ly));
}

// Counts and stores the controller's callbacks so that tests can wait for them and check their
// order. Nothing is reset between phases; a test that wants only the later entries has to clear a
// list itself.
class Recorder : public ImageEditingControllerDelegate
{
public:
    int stateChanges = 0;
    int images = 0;
    // Gets one entry for each counted image, in the same order, so its last entry belongs to the
    // newest image.
    QList<bool> sizeToFits;
    QList<Error> errors;
    QList<double> progresses;

    void imageEditingControllerDidChangeStateOrProgress(ImageEditingController *controller) override
    {
        // Every call counts as a state change, but progress is kept only while the controller is
        // executing, so a value read in an idle state can't break the rising order that the save
        // test expects.
        ++stateChanges;
        if (controller->isCurrentlyExecuting())
            progresses.append(controller->progress());
    }
    void imageEditingControllerDidChangeImageToDisplay(ImageEditingController *, bool shouldSizeToFit) override
    {
        ++images;
        sizeToFits.append(shouldSizeToFit);
    }
    void imageEditingControllerDidEncounterError(ImageEditingController *, const Error &error) override
    {
        errors.append(error);
    }
    void imageEditingControllerWantsToDisplayWarningAboutMLModelInternetUpload(
        ImageEditingController *, const QString &, const QString &, const QString &, const QString &,
        const std::function<void(bool, bool)> &) override
    {
        // QFAIL marks the running test as failed and returns from this callback only; the test
        // function itself carries on.
        QFAIL("no picture is ever uploaded");
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name. One object serves the whole run, so the temporary folder and the package
// counter are shared, while each test opens a package of its own.
class TestImageEditingController : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Raised before each use, so packages are named Tree1, Tree2 and so on and never meet in the
    // shared folder, not even between the rows of one test.
    int m_packages = 0;

    // The caller owns the package. The tests declare it before the controller, so it is destroyed
    // after the controller that works on one of its pictures.
    std::unique_ptr<CoreDataPackageController> openPackage()
    {
        auto package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Tree%1.alrpkg").arg(++m_packages))));
        // A failing QVERIFY executes a plain return, which doesn't compile in a function with a
        // return value. The lambda takes that return; the failure is recorded and the package is
        // handed back all the same.
        [&] { QVERIFY(package->open().isNull()); }();
        return package;
    }

    // Stores the bytes as given, whether or not they are a picture, which lets the error tests
    // plant broken files.
    MediaPicture *addPicture(CoreDataPackageController *package, const QByteArray &data, const QString &suffix)
    {
        ManagedObjectContext *context = package->managedObjectContext();
        Error error;
        const QString name = package->addMediaFileWithData(data, suffix, &error);
        auto *picture = context->insertNew<MediaPicture>(QStringLiteral("MediaPicture"));
        picture->setValue(QStringLiteral("fileName"), name);
        // Closing the undo group here gives the insertion its own step. Left open, it could merge
        // with the change of a later save, and undoing that save would no longer stop at the old
        // file name.
        context->processPendingChanges();
        context->closeUndoGroup();
        return picture;
    }

    // An image count of -1 means that only the state matters. A count of 0 or more needs a
    // recorder as well; without one the condition can't come true and the call runs into its
    // deadline.
    static bool waitForState(ImageEditingController &controller, ImageEditingController::State state, int images = -1,
                             Recorder *recorder = nullptr)
    {
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            // State and image count are tested together, so the order in which the controller
            // announces the two doesn't matter.
            if (controller.state() == state && (images < 0 || (recorder && recorder->images >= images)))
                return true;
            // qWait runs the event loop, which lets queued results and callbacks reach the
            // controller. A blocking sleep would hold up the very thing being waited for.
            QTest::qWait(5);
        }
        return false;
    }

private Q_SLOTS:
    // Each row sets a single property on one source picture and names the one statistic to look
    // at. Some settings have a second row with direction 0, which pins down what the setting must
    // leave alone.
    void adjustmentsMoveTheExpectedStatistics_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("statistic");
        QTest::addColumn<int>("direction"); // +1 grows, -1 falls, 0 stays within 2 levels
        QTest::newRow("exposure up brightens") << "gradient" << Settings::ExposureKey << QVariant(1.0) << "meanLuma" << 1;
        QTest::newRow("exposure down darkens") << "gradient" << Settings::ExposureKey << QVariant(-1.0) << "meanLuma" << -1;
        QTest::newRow("contrast up spreads") << "gradient" << Settings::ContrastKey << QVariant(0.5) << "deviation" << 1;
        QTest::newRow("contrast down narrows") << "gradient" << Settings::ContrastKey << QVariant(-0.5) << "deviation" << -1;
        QTest::newRow("highlights down dim the bright") << "gradient" << Settings::HighlightsKey << QVariant(-1.0) << "brightMean" << -1;
        QTest::newRow("highlights leave the dark") << "gradient" << Settings::HighlightsKey << QVariant(-1.0) << "darkMean" << 0;
        QTest::newRow("shadows up lift the dark") << "gradient" << Settings::ShadowsKey << QVariant(1.0) << "darkMean" << 1;
        QTest::newRow("shadows leave the bright") << "gradient" << Settings::ShadowsKey << QVariant(1.0) << "brightMean" << 0;
        QTest::newRow("saturation down greys") << "gradient" << Settings::SaturationKey << QVariant(-0.8) << "chroma" << -1;
        QTest::newRow("saturation up colours") << "gradient" << Settings::SaturationKey << QVariant(0.5) << "chroma" << 1;
        QTest::newRow("warmth up reddens") << "gradient" << Settings::WarmthKey << QVariant(1.0) << "warmth" << 1;
        QTest::newRow("warmth down blues") << "gradient" << Settings::WarmthKey << QVariant(-1.0) << "warmth" << -1;
        QTest::newRow("warmth keeps brightness") << "gradient" << Settings::WarmthKey << QVariant(1.0) << "meanLuma" << 0;
        // Sharpening needs the soft edge: the plain gradient rises evenly, so there is hardly
        // anything to steepen.
        QTest::newRow("sharpness steepens edges") << "softEdge" << Settings::SharpnessKey << QVariant(1.0) << "edgeEnergy" << 1;
        // The dull gradient is used because the full one already spans its range. Its luma runs
        // from 73.2 to 182.8, a range of 109.5; stretched to the ends it would be 218.2.
        QTest::newRow("auto enhance stretches") << "lowContrast" << Settings::AutoEnhanceKey << QVariant(true) << "range" << 1;
    }
    void adjustmentsMoveTheExpectedStatistics()
    {
        QFETCH(QString, picture);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(QString, statistic);
        QFETCH(int, direction);
        const QImage source = picture == u"softEdge"      ? softEdge()
                              : picture == u"lowContrast" ? gradient(64, 64, 64, 192)
                                                          : gradient();
        Settings settings;
        QVERIFY(settings.setValue(property, value));
        const QImage result = Settings::imageByApplyingAdjustments(source, settings.values());
        QCOMPARE(result.size(), source.size());
        QCOMPARE(result.format(), QImage::Format_ARGB32_Premultiplied);
        // Both measurements take the source as reference, so bright and dark mean the same pixels
        // before and after. Grouping the result by its own luma would let pixels change groups and
        // hide the effect.
        const Statistics before = statisticsOf(source, source);
        const Statistics after = statisticsOf(result, source);
        // Any name not listed falls through to the range, so a new statistic needs its own line
        // here or its rows would measure the range instead.
        const auto pick = [&statistic](const Statistics &s) {
            if (statistic == u"meanLuma") return s.meanLuma;
            if (statistic == u"deviation") return s.deviation;
            if (statistic == u"brightMean") return s.brightMean;
            if (statistic == u"darkMean") return s.darkMean;
            if (statistic == u"chroma") return s.chroma;
            if (statistic == u"warmth") return s.warmth;
            if (statistic == u"edgeEnergy") return s.edgeEnergy;
            return s.range;
        };
        const double from = pick(before), to = pick(after);
        // A move must exceed 5 percent plus one level: from 100, growing means above 106 and
        // falling means below 94. The added level matters for warmth, which starts at exactly 0
        // because blue mirrors red; there a percentage alone would accept any tiny drift.
        // Direction 0 allows 2.5 levels.
        if (direction > 0)
            QVERIFY2(to > from * 1.05 + 1, qPrintable(QStringLiteral("%1 -> %2").arg(from).arg(to)));
        else if (direction < 0)
            QVERIFY2(to < from * 0.95 - 1, qPrintable(QStringLiteral("%1 -> %2").arg(from).arg(to)));
        else
            QVERIFY2(std::abs(to - from) <= 2.5, qPrintable(QStringLiteral("%1 -> %2").arg(from).arg(to)));
    }

    void blackAndWhiteLeavesNoColourAndAutoEnhanceReachesTheEnds()
    {
        Settings settings;
        settings.setValue(Settings::BlackAndWhiteKey, true);
        const QImage grey = Settings::imageByApplyingAdjustments(gradient(), settings.values());
        // Steps of 7 and 5 sample 10 rows and 13 columns, which covers the whole gradient without
        // visiting every pixel.
        for (int y = 0; y < grey.height(); y += 7)
            for (int x = 0; x < grey.width(); x += 5) {
                const QRgb p = grey.pixel(x, y);
                // One level of difference between channels is allowed for rounding.
                QVERIFY(std::abs(qRed(p) - qGreen(p)) <= 1 && std::abs(qGreen(p) - qBlue(p)) <= 1);
            }
        // Auto enhance stretches each channel of a dull picture to the ends of the range.
        Settings enhance;
        enhance.setValue(Settings::AutoEnhanceKey, true);
        const QImage stretched = Settings::imageByApplyingAdjustments(gradient(64, 64, 64, 192), enhance.values());
        // Each low starts at the highest value and each high at the lowest, so the first pixel
        // replaces them all.
        int lowRed = 255, highRed = 0, lowGreen = 255, highGreen = 0;
        for (int y = 0; y < stretched.height(); ++y)
            for (int x = 0; x < stretched.width(); ++x) {
                const QRgb p = stretched.pixel(x, y);
                lowRed = std::min(lowRed, qRed(p));
                highRed = std::max(highRed, qRed(p));
                lowGreen = std::min(lowGreen, qGreen(p));
                highGreen = std::max(highGreen, qGreen(p));
            }
        // The source channels run from 64 to 192, so reaching 3 and 252 takes a real stretch; the
        // three levels at each end leave room for rounding or a little clipping.
        QVERIFY2(lowRed <= 3 && highRed >= 252 && lowGreen <= 3 && highGreen >= 252,
                 qPrintable(QStringLiteral("%1..%2 %3..%4").arg(lowRed).arg(highRed).arg(lowGreen).arg(highGreen)));
    }

    void defaultsGiveBackTheOriginalPixels()
    {
        // Partly transparent pixels too: the premultiplied values must come back unchanged.
        QImage source = gradient(40, 30);
        // Alpha runs from 0 to 234 along the first row. The image format stores premultiplied
        // colours, so setPixel has to be given such values. At low alpha few levels remain, for
        // example red 200 at alpha 6 is stored as 5, and any needless calculation would soon show.
        for (int x = 0; x < 40; ++x)
            source.setPixel(x, 0, qPremultiply(qRgba(200, 100, 50, x * 6)));
        const Settings settings;
        QVERIFY(!settings.wouldResultInAnyChangesIgnoringTransform());
        // Exact equality, with no tolerance: at the defaults neither step may resample or round a
        // pixel.
        QCOMPARE(Settings::imageByApplyingAdjustments(source, settings.values()), source);
        QCOMPARE(Settings::imageByApplyingTransform(source, settings.values()), source);
        // A sharpness that rounds to nothing at these values is still no change for the flag.
        Settings zeroed;
        // Setting the exposure to 0.0 must count the same as never setting it, so the flag has to
        // go by the value and not by whether a setter ran.
        zeroed.setValue(Settings::ExposureKey, 0.0);
        QVERIFY(!zeroed.wouldResultInAnyChangesIgnoringTransform());
    }

    // The last column tells whether the flag must rise. The transform rows use values that do
    // alter the picture's geometry, and the flag still has to stay down.
    void anyOneAdjustmentCountsAsAChangeButTheTransformDoesNot_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("changes");
        QTest::newRow("exposure") << Settings::ExposureKey << QVariant(0.1) << true;
        QTest::newRow("contrast") << Settings::ContrastKey << QVariant(-0.1) << true;
        QTest::newRow("highlights") << Settings::HighlightsKey << QVariant(0.2) << true;
        QTest::newRow("shadows") << Settings::ShadowsKey << QVariant(0.2) << true;
        QTest::newRow("saturation") << Settings::SaturationKey << QVariant(0.2) << true;
        QTest::newRow("warmth") << Settings::WarmthKey << QVariant(0.2) << true;
        QTest::newRow("sharpness") << Settings::SharpnessKey << QVariant(0.2) << true;
        QTest::newRow("black and white") << Settings::BlackAndWhiteKey << QVariant(true) << true;
        QTest::newRow("auto enhance") << Settings::AutoEnhanceKey << QVariant(true) << true;
        QTest::newRow("rotation") << Settings::TransformCenterRotationKey << QVariant(12.0) << false;
        QTest::newRow("crop") << Settings::TransformCropRectKey << QVariant(QRectF(1, 2, 3, 4)) << false;
        QTest::newRow("flip x") << Settings::TransformFlipXKey << QVariant(true) << false;
        QTest::newRow("flip y") << Settings::TransformFlipYKey << QVariant(true) << false;
        QTest::newRow("keep inside") << Settings::MakeSureThatCropRectIsCompletelyInImageRectKey << QVariant(false) << false;
    }
    void anyOneAdjustmentCountsAsAChangeButTheTransformDoesNot()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(bool, changes);
        Settings settings;
        QVERIFY(!settings.wouldResultInAnyChangesIgnoringTransform());
        QVERIFY(settings.setValue(property, value));
        QCOMPARE(settings.wouldResultInAnyChangesIgnoringTransform(), changes);
        // Resetting the one property must bring the flag back down, which also shows that setting
        // it left no other adjustment behind.
        settings.resetValueForPropertyName(property);
        QVERIFY(!settings.wouldResultInAnyChangesIgnoringTransform());
    }

    void theOptionsPanelDescribesTheAdjustmentsOnly()
    {
        Settings settings;
        const QStringList names = settings.propertyNamesToRequestControlConfigurations();
        QVERIFY(names.contains(Settings::ExposureKey));
        QVERIFY(names.contains(Settings::CropAndRotateKey));
        QVERIFY(!names.contains(Settings::TransformCropRectKey));
        QVERIFY(!names.contains(Settings::TransformCenterRotationKey));
        // The panel's command reaches whoever asked for it.
        QObject target;
        // The callback holds a reference to this counter, so the counter has to outlive every use
        // of the action below.
        int asked = 0;
        settings.setCropAndRotateTarget(&target, [&asked] { ++asked; });
        // The cast gives null if the property is described by another kind of control; the check
        // after it must stay ahead of the first use.
        const auto control = std::dynamic_pointer_cast<ActionsConfigurationUserInterfaceControlConfiguration>(
            settings.userInterfaceControlConfigurationForPropertyName(Settings::CropAndRotateKey));
        QVERIFY(control);
        QCOMPARE(control->actions().size(), 1);
        // The cast gives the null pointer a type. No sender is at hand, so the action has to reach
        // its target through the callback set above.
        QVERIFY(control->actions().first().performWithSender(static_cast<QObject *>(nullptr)));
        QCOMPARE(asked, 1);
    }

    // Corner -1 means that no corner is being dragged; 0 to 3 follow the numbering of cornerPoint.
    // Rectangles lie in the coordinates of the unturned picture, with the rotation about its
    // centre, so a turned picture can reach negative coordinates.
    void cropRectangleCases_data()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::addColumn<QRectF>("proposed");
        QTest::addColumn<QSizeF>("image");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<bool>("restrict");
        QTest::addColumn<bool>("expand");
        QTest::addColumn<int>("corner");
        QTest::addColumn<QRectF>("expected");
        const QSizeF picture(200, 100);
        QTest::newRow("inside stays") << QRectF(10, 10, 50, 40) << picture << 0.0 << true << false << -1 << QRectF(10, 10, 50, 40);
        QTest::newRow("zero is the whole picture") << QRectF() << picture << 0.0 << true << false << -1 << QRectF(0, 0, 200, 100);
        QTest::newRow("not a number is the whole picture") << QRectF(nan, 0, 10, 10) << picture << 0.0 << false << false << -1 << QRectF(0, 0, 200, 100);
        QTest::newRow("infinite size is the whole picture") << QRectF(0, 0, inf, 10) << picture << 0.0 << true << false << -1 << QRectF(0, 0, 200, 100);
        // The size is kept and only the position moves: the right edge would be at 230, so x
        // becomes 200 - 50 = 150, and the bottom at 130, so y becomes 100 - 40 = 60.
        QTest::newRow("moved past the edge comes back") << QRectF(180, 90, 50, 40) << picture << 0.0 << false << false << -1 << QRectF(150, 60, 50, 40);
        QTest::newRow("too large is cut to the picture") << QRectF(-50, -50, 400, 300) << picture << 0.0 << false << false << -1 << QRectF(0, 0, 200, 100);
        // The dragged right edge is at 50 - 30 = 20, left of the fixed left edge at 50. The fixed
        // edge stays and the width becomes the minimum of 1 instead of the rectangle flipping
        // over.
        QTest::newRow("corner 1 dragged past the left edge keeps one pixel")
            << QRectF(50, 20, -30, 40) << picture << 0.0 << false << false << 1 << QRectF(50, 20, 1, 40);
        // Corner 0 was dragged from the left top past the right bottom corner at (90, 40).
        QTest::newRow("corner 0 dragged past the right bottom keeps one pixel")
            << QRectF(100, 50, -10, -10) << picture << 0.0 << false << false << 0 << QRectF(89, 39, 1, 1);
        // The left top corner at (20, 20) is fixed, so the sides are cut to 200 - 20 = 180 and 100
        // - 20 = 80. Moving the rectangle back, as without a drag, would pull the fixed corner
        // along.
        QTest::newRow("corner 3 dragged out is held at the edge")
            << QRectF(20, 20, 500, 500) << picture << 0.0 << true << false << 3 << QRectF(20, 20, 180, 80);
        // Turned by 90 degrees about (100, 50), the picture covers x from 50 to 150 and y from -50
        // to 150. The empty proposal stands for the unturned 200 x 100, and what both have in
        // common is (50, 0, 100, 100).
        QTest::newRow("exactly 90 degrees: cut to the turned picture") << QRectF() << picture << 90.0 << true << false << -1 << QRectF(50, 0, 100, 100);
        // The wanted shape is 2:1 and the turned picture is 100 wide and 200 high. The width is
        // the limit, giving 100 x 50 centred on (100, 50).
        QTest::newRow("exactly -90 degrees expanded keeps the aspect") << QRectF(0, 0, 200, 100) << picture << -90.0 << false << true << -1 << QRectF(50, 25, 100, 50);
        // The negative y is correct here: this is the box of the turned picture itself, and
        // clamping to the unturned picture would cut it.
        QTest::newRow("exactly 90 degrees, the turned box asked for") << QRectF(50, -50, 100, 200) << picture << 90.0 << true << false << -1 << QRectF(50, -50, 100, 200);
        QTest::newRow("180 degrees is the same rectangle") << QRectF(0, 0, 200, 100) << picture << 180.0 << true << false << -1 << QRectF(0, 0, 200, 100);
        QTest::newRow("expanded at 0 fills the picture's aspect") << QRectF(0, 0, 20, 10) << picture << 0.0 << false << true << -1 << QRectF(0, 0, 200, 100);
        // The minimum of one pixel wins over staying inside: at 45 degrees the corners of this
        // rectangle lie outside the turned picture, yet it is still the expected answer.
        QTest::newRow("one-pixel picture") << QRectF(0, 0, 0.2, 0.2) << QSizeF(1, 1) << 45.0 << true << false << -1 << QRectF(0, 0, 1, 1);
        // A picture without pixels counts as one pixel, so the answer never has an empty side,
        // whatever the flags and the corner say.
        QTest::newRow("empty picture") << QRectF(5, 5, 5, 5) << QSizeF(0, 0) << 0.0 << true << true << 2 << QRectF(0, 0, 1, 1);
        QTest::newRow("infinite rotation counts as none") << QRectF(10, 10, 20, 20) << picture << inf << true << false << -1 << QRectF(10, 10, 20, 20);
    }
    void cropRectangleCases()
    {
        QFETCH(QRectF, proposed);
        QFETCH(QSizeF, image);
        QFETCH(double, rotation);
        QFETCH(bool, restrict);
        QFETCH(bool, expand);
        QFETCH(int, corner);
        QFETCH(QRectF, expected);
        const QRectF answer = Settings::validateNewCropRectAndClampToImage(proposed, image, rotation, restrict, expand, corner);
        // The tolerance is absolute, so it also works for an expected 0. A NaN in the answer makes
        // the comparison false and fails the row.
        const auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
        QVERIFY2(near(answer.x(), expected.x()) && near(answer.y(), expected.y()) && near(answer.width(), expected.width())
                     && near(answer.height(), expected.height()),
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(answer.x()).arg(answer.y()).arg(answer.width()).arg(answer.height())));
    }

    void cropRectanglePropertiesHoldForRandomInput()
    {
        // The constant seed repeats the same sequence on each run, so a failing round can be found
        // again by its number.
        QRandomGenerator random(83);
        const auto uniform = [&random](double lo, double hi) { return lo + (hi - lo) * random.generateDouble(); };
        int fixedCornerChecks = 0;
        for (int round = 0; round < 5000; ++round) {
            const QSizeF size(std::round(uniform(2, 3000)), std::round(uniform(2, 3000)));
            // One round in eight takes an exact multiple of 90 from -180 to 180. A uniform draw
            // would practically never hit these angles, where width and height trade places and
            // rounding decides on which side of an edge a point falls.
            const double rotation = random.bounded(8) == 0 ? 90.0 * (int(random.bounded(5)) - 2) : uniform(-180, 180);
            const bool restrict = random.bounded(2) == 1;
            const bool expand = random.bounded(4) == 0;
            const int corner = int(random.bounded(5)) - 1;
            // Every other proposal lies about the picture, the rest anywhere around it.
            const double spread = round % 2 ? 1.0 : 0.0;
            // In even rounds the origin lies within the picture; in odd ones it may be up to a
            // full picture size outside, and the rectangle up to twice as large. Sizes can be
            // negative in both, as after a drag past the opposite corner.
            const QRectF proposal(uniform(-spread * size.width(), (1 + spread) * size.width()),
                                  uniform(-spread * size.height(), (1 + spread) * size.height()),
                                  uniform(-size.width(), (1 + spread) * size.width()),
                                  uniform(-size.height(), (1 + spread) * size.height()));
            const QRectF answer = Settings::validateNewCropRectAndClampToImage(proposal, size, rotation, restrict, expand, corner);
            // Carries all the inputs but the proposal, together with the answer, so a failure
            // message shows which combination broke the rule.
            const QString what = QStringLiteral("round %1: %2x%3 at %4, restrict %5 expand %6 corner %7 -> %8,%9 %10x%11")
                                     .arg(round).arg(size.width()).arg(size.height()).arg(rotation).arg(restrict).arg(expand)
                                     .arg(corner).arg(answer.x()).arg(answer.y()).arg(answer.width()).arg(answer.height());
            QVERIFY2(std::isfinite(answer.x()) && std::isfinite(answer.y()) && answer.width() >= 1 - 1e-9
                         && answer.height() >= 1 - 1e-9,
                     qPrintable(what));
            // The box is widened by a millionth for rounding. Even with neither flag set the
            // answer has to stay within the box around the turned picture.
            const QRectF box = Settings::boundingRectOfRotatedImage(size, rotation).adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
            QVERIFY2(box.contains(answer), qPrintable(what));
            // Either flag is enough to demand the stricter rule that the crop shows no empty
            // corner beside the turned picture.
            if (restrict || expand)
                QVERIFY2(allCornersInside(answer, size, rotation), qPrintable(what));
            if (expand && corner < 0) {
                const QRectF normal = proposal.normalized();
                const double wanted = normal.width() / std::max(1e-9, normal.height());
                // The shape can be kept only while the shorter side stays above the one-pixel
                // minimum. In a picture at least 50 wide and high, a circle of diameter 50 fits at
                // any angle, so even a 20:1 rectangle gets a height of about 2.5. Smaller pictures
                // or more extreme shapes are left out.
                if (normal.width() >= 1 && normal.height() >= 1 && wanted > 0.05
                    && wanted < 20 && std::min(size.width(), size.height()) >= 50) {
                    const double got = answer.width() / answer.height();
                    QVERIFY2(std::abs(got - wanted) < 1e-6 * std::max(1.0, wanted), qPrintable(what));
                }
            }
            if (corner >= 0 && !expand) {
                // The corner opposite the dragged one stays where it was proposed, when the
                // picture has room for a pixel there.
                const QPointF fixed = cornerPoint(proposal, 3 - corner);
                // A one-pixel square has a diagonal of about 1.41, so with 1.5 of room it fits at
                // the fixed corner in any direction. Nearer to the edge the minimum size and the
                // fixed corner can contradict each other, and nothing is demanded.
                const bool room = restrict ? insideDistance(fixed, size, rotation) > 1.5
                                           : box.adjusted(1.5, 1.5, -1.5, -1.5).contains(fixed);
                if (room) {
                    ++fixedCornerChecks;
                    const QPointF kept = cornerPoint(answer, 3 - corner);
                    QVERIFY2(std::abs(kept.x() - fixed.x()) < 1e-6 && std::abs(kept.y() - fixed.y()) < 1e-6,
                             qPrintable(what + QStringLiteral(" fixed %1,%2").arg(fixed.x()).arg(fixed.y())));
                }
            }
        }
        // The check of the fixed corner runs only if several random conditions meet. This makes
        // sure it was really reached, so a change to the random ranges can't quietly leave it
        // without cases.
        QVERIFY2(fixedCornerChecks > 500, qPrintable(QString::number(fixedCornerChecks)));
    }

    void transformMirrorsTurnsAndCropsInTheValidatorsCoordinates()
    {
        // A 40 x 20 picture, red in its left top pixel.
        QImage source(40, 20, QImage::Format_ARGB32_Premultiplied);
        // One red pixel on white is enough to tell mirroring and turning apart, because each moves
        // it to a different corner.
        source.fill(Qt::white);
        source.setPixel(0, 0, qRgb(255, 0, 0));
        Settings::Values values;
        values.transformFlipX = true;
        QImage flipped = Settings::imageByApplyingTransform(source, values);
        QCOMPARE(flipped.size(), QSize(40, 20));
        QCOMPARE(QColor(flipped.pixel(39, 0)), QColor(255, 0, 0));

        // A quarter turn clockwise with the turned picture's box as crop: 20 x 40, the red pixel
        // in the right top corner.
        Settings::Values turned;
        // Turned about its centre (20, 10), the 40 x 20 picture covers x from 10 to 30 and y from
        // -10 to 30. The validator has to pass this box unchanged, and the result is then 20 x 40.
        turned.transformCenterRotation = 90;
        turned.transformCropRect = Settings::validateNewCropRectAndClampToImage(
            Settings::boundingRectOfRotatedImage(QSizeF(40, 20), 90), QSizeF(40, 20), 90, true, false, -1);
        const QImage quarter = Settings::imageByApplyingTransform(source, turned);
        QCOMPARE(quarter.size(), QSize(20, 40));
        // Turning may blend neighbouring pixels, so the corner only has to be clearly red rather
        // than exactly so.
        QVERIFY(qRed(quarter.pixel(19, 0)) > 200 && qGreen(quarter.pixel(19, 0)) < 80);
        QCOMPARE(QColor(quarter.pixel(0, 39)), QColor(Qt::white));

        // A crop chosen on a half-size copy cuts the same part out of the full picture.
        Settings::Values crop;
        crop.transformCropRect = QRectF(0, 0, 10, 5);
        // The picture is doubled and the crop is not, so the scale of 2.0 has to turn the 10 x 5
        // crop into 20 x 10 pixels. This is how a crop chosen on a preview can be applied to the
        // full picture.
        QImage big = source.scaled(80, 40);
        QCOMPARE(Settings::imageByApplyingTransform(big, crop, 2.0).size(), QSize(20, 10));
        // Outside a freely turned picture the result is transparent.
        Settings::Values free;
        free.transformCenterRotation = 30;
        // The box of the turned picture goes in directly, without the validator, which could cut
        // off the empty corners that this check is about.
        free.transformCropRect = Settings::boundingRectOfRotatedImage(QSizeF(40, 20), 30);
        const QImage loose = Settings::imageByApplyingTransform(source, free);
        QCOMPARE(qAlpha(loose.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(loose.pixel(loose.width() / 2, loose.height() / 2)), 255);
    }

    void previewIsASmallCopyAndFollowsTheNewestSettings()
    {
        auto package = openPackage();
        MediaPicture *picture = addPicture(package.get(), encoded(gradient(3000, 1000), "PNG"), QStringLiteral("png"));
        ImageEditingController controller(picture);
        Recorder recorder;
        controller.setDelegate(&recorder);
        controller.start();
        // Checked with no event loop turn after start, so the controller must already report that
        // it is working when start returns.
        QVERIFY(controller.isCurrentlyExecuting());
        QVERIFY(waitForState(controller, ImageEditingController::ReadyState, 1, &recorder));
        QCOMPARE(controller.originalPixelSize(), QSize(3000, 1000));
        // The longer side is limited to 2048, and the shorter follows as 1000 * 2048 / 3000 =
        // 682.67, cut to 682.
        QCOMPARE(controller.imageToDisplayForTransform().size(), QSize(2048, 682));
        QCOMPARE(recorder.sizeToFits, QList<bool>{true});
        // At the defaults every picture is the unchanged copy.
        QCOMPARE(controller.currentImageToDisplay(), controller.imageToDisplayForCompareAsBefore());

        // Many changes in a row: the last one wins, and only it is shown.
        for (int step = 1; step <= 20; ++step)
            controller.settings()->setValue(Settings::ExposureKey, step * 0.05);
        // The twenty changes were made without returning to the event loop, so they have to be
        // merged into one piece of work.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.images >= 2, 30000);
        // The extra wait gives surplus previews time to arrive. Without it the exact count below
        // could pass just before a third image came in.
        QTest::qWait(200);
        QCOMPARE(recorder.images, 2);
        QCOMPARE(recorder.sizeToFits.last(), false);
        Settings::Values last;
        last.exposure = 1.0;
        const QImage small = controller.imageToDisplayForCompareAsBefore();
        // The expected picture is calculated anew from the unadjusted copy with the last exposure,
        // 20 * 0.05 = 1.0. A preview built on an earlier preview, or on an older value, would
        // differ.
        QCOMPARE(controller.currentImageToDisplay(), Settings::imageByApplyingAdjustments(small, last));
        QVERIFY(statisticsOf(controller.imageToDisplayForCompareAsAfter(), small).meanLuma
                > statisticsOf(small, small).meanLuma + 20);
        // A new crop changes the geometry: the images are fitted again.
        controller.settings()->setTransformCropRect(QRectF(0, 0, 1024, 682));
        // The crop was given in the pixels of the 2048 x 682 copy, not of the 3000 x 1000
        // original, and takes its left half.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.images == 3, 30000);
        QCOMPARE(recorder.sizeToFits.last(), true);
        QCOMPARE(controller.currentImageToDisplay().size(), QSize(1024, 682));
        QCOMPARE(controller.imageToDisplayForCompareAsBefore().size(), QSize(1024, 682));
        // The picture for the crop tool stays whole, so that the crop can be enlarged again later.
        QCOMPARE(controller.imageToDisplayForTransform().size(), QSize(2048, 682));
        controller.teardown();
    }

    void saveWritesANewFileAndUndoBringsTheOldOneBack_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("savedFormat");
        // Qt takes "JPG" when writing, but the reader names the same format "jpeg", hence the two
        // columns.
        QTest::newRow("jpeg stays jpeg") << QByteArray("JPG") << QByteArray("jpeg");
        QTest::newRow("png stays png") << QByteArray("PNG") << QByteArray("png");
    }
    void saveWritesANewFileAndUndoBringsTheOldOneBack()
    {
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, savedFormat);
        auto package = openPackage();
        ManagedObjectContext *context = package->managedObjectContext();
        const QByteArray originalBytes = encoded(gradient(300, 200), format.constData());
        MediaPicture *picture = addPicture(package.get(), originalBytes, QString::fromLatin1(format.toLower()));
        // Name and path are read before saving, because afterwards the picture answers with those
        // of the new file.
        const QString oldName = picture->fileName();
        const QString oldPath = picture->mediaFilePath();
        ImageEditingController controller(picture);
        Recorder recorder;
        controller.setDelegate(&recorder);
        controller.start();
        QVERIFY(waitForState(controller, ImageEditingController::ReadyState, 1, &recorder));
        controller.settings()->setValue(Settings::BlackAndWhiteKey, true);
        controller.settings()->setTransformCropRect(QRectF(10, 20, 150, 100));
        // Counted after the settings were changed, so the single step expected later can only come
        // from saving.
        const int undoSteps = context->undoStack()->count();
        ThumbnailCache thumbnails;
        // Asked for before saving, so the cache has already seen this picture when its file
        // changes.
        const QImage oldThumbnail = thumbnails.thumbnailForFile(picture->mediaFilePath(), QSize(64, 64), QRectF());
        QVERIFY(!oldThumbnail.isNull());
        // Drops the values from loading, which would otherwise stand before those of the save and
        // break the rising order.
        recorder.progresses.clear();
        controller.stopAndSaveCurrentImageToMediaPicture();
        QVERIFY(controller.isCurrentlyExecuting());
        QVERIFY(waitForState(controller, ImageEditingController::SavedState));
        QVERIFY(recorder.errors.isEmpty());
        QVERIFY(!recorder.progresses.isEmpty());
        // Equal neighbours are allowed; progress may pause but not go back.
        QVERIFY(std::is_sorted(recorder.progresses.begin(), recorder.progresses.end()));

        QVERIFY(picture->fileName() != oldName);
        QCOMPARE(picture->value(QStringLiteral("pixelWidth")).toInt(), 150);
        QCOMPARE(picture->value(QStringLiteral("pixelHeight")).toInt(), 100);
        QImageReader reader(picture->mediaFilePath());
        QCOMPARE(reader.format(), savedFormat);
        const QImage saved = reader.read();
        QCOMPARE(saved.size(), QSize(150, 100));
        // The middle of the crop is column 85 of the original, where red is 72 and blue 182, so
        // near equality here proves that the colour was removed. The three levels allow for JPEG
        // loss.
        const QRgb sample = saved.pixel(75, 50);
        QVERIFY(std::abs(qRed(sample) - qBlue(sample)) <= 3);
        // Thumbnails are keyed by the file: the medium's thumbnail is the edited picture at once,
        // with nothing cleared.
        const QImage newThumbnail = thumbnails.thumbnailForFile(picture->mediaFilePath(), QSize(64, 64), QRectF());
        QVERIFY(!newThumbnail.isNull());
        // Sampled at one fifth of the width because the middle of the gradient is grey to begin
        // with: red, green and blue are all near 127 there, and the old and new thumbnails would
        // look alike.
        const QRgb thumb = newThumbnail.pixel(newThumbnail.width() / 5, newThumbnail.height() / 2);
        QVERIFY(std::abs(qRed(thumb) - qBlue(thumb)) <= 3);
        const QRgb oldThumb = oldThumbnail.pixel(oldThumbnail.width() / 5, oldThumbnail.height() / 2);
        QVERIFY(std::abs(qRed(oldThumb) - qBlue(oldThumb)) > 3 || std::abs(qGreen(oldThumb) - qBlue(oldThumb)) > 3);
        // The old file is untouched, and one undo step names it again.
        QFile old(oldPath);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), originalBytes);
        // Pending changes must be processed and the group closed before counting, otherwise the
        // save might not be on the undo stack yet.
        context->processPendingChanges();
        context->closeUndoGroup();
        QCOMPARE(context->undoStack()->count(), undoSteps + 1);
        context->undo();
        QCOMPARE(picture->fileName(), oldName);
        // The path is asked for again after the undo, so this follows the restored name to the
        // file instead of reusing the path noted before.
        QFile back(picture->mediaFilePath());
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), originalBytes);
    }

    void aFailedWriteLeavesTheMediumAsItWas()
    {
        auto package = openPackage();
        MediaPicture *picture = addPicture(package.get(), encoded(gradient(60, 40), "PNG"), QStringLiteral("png"));
        const QString oldName = picture->fileName();
        ImageEditingController controller(picture);
        Recorder recorder;
        controller.setDelegate(&recorder);
        controller.start();
        QVERIFY(waitForState(controller, ImageEditingController::ReadyState, 1, &recorder));
        controller.settings()->setValue(Settings::ExposureKey, 0.5);
        // The media folder cannot be written: a plain file stands in its place.
        const QString folder = package->mediaFolderPath();
        // A plain file where a folder is expected makes every write below it fail, even for a user
        // whom permission bits don't stop.
        QVERIFY(QDir().rename(folder, folder + QStringLiteral(".away")));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const int undoSteps = package->managedObjectContext()->undoStack()->count();
        controller.stopAndSaveCurrentImageToMediaPicture();
        QTRY_COMPARE_WITH_TIMEOUT(recorder.errors.size(), 1, 30000);
        // The controller has to return to the ready state, not the cancelled one, so that the
        // adjustments are kept and saving can be tried again.
        QCOMPARE(recorder.errors.first().code(), int(ImageEditingController::WriteError));
        QCOMPARE(controller.state(), ImageEditingController::ReadyState);
        QVERIFY(!controller.hasSaved());
        QCOMPARE(picture->fileName(), oldName);
        QCOMPARE(package->managedObjectContext()->undoStack()->count(), undoSteps);
        // The plain file has to go first, since renaming the folder back needs its name to be
        // free.
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().rename(folder + QStringLiteral(".away"), folder));
        // Once the folder is back, the same controller saves.
        controller.stopAndSaveCurrentImageToMediaPicture();
        QVERIFY(waitForState(controller, ImageEditingController::SavedState));
        QVERIFY(picture->fileName() != oldName);
    }

    void aReadOnlyDatabaseIsNotWritten()
    {
        auto package = openPackage();
        MediaPicture *picture = addPicture(package.get(), encoded(gradient(60, 40), "PNG"), QStringLiteral("png"));
        const QString oldName = picture->fileName();
        // The list of files is taken before the attempt, so a file written and then left behind
        // would be noticed as well.
        const QStringList before = QDir(package->mediaFolderPath()).entryList(QDir::Files);
        ImageEditingController controller(picture);
        Recorder recorder;
        controller.setDelegate(&recorder);
        controller.start();
        QVERIFY(waitForState(controller, ImageEditingController::ReadyState, 1, &recorder));
        package->managedObjectContext()->setReadOnly(true);
        controller.stopAndSaveCurrentImageToMediaPicture();
        // No waiting here: the refusal must be reported before the call returns, ahead of any work
        // in the background.
        QCOMPARE(recorder.errors.size(), 1);
        QCOMPARE(recorder.errors.first().code(), int(ImageEditingController::ReadOnlyDatabaseError));
        QCOMPARE(picture->fileName(), oldName);
        QCOMPARE(QDir(package->mediaFolderPath()).entryList(QDir::Files), before);
        package->managedObjectContext()->setReadOnly(false);
    }

    void unreadableAndTooLargePicturesReportAnError_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("code");
        // The header claims 400 million pixels, about 1.6 GB at four bytes each, while the data
        // holds one. The size has to be judged from the header, since decoding would end in a
        // different error.
        QTest::newRow("too large to decode") << pngClaimingSize(20000, 20000) << int(ImageEditingController::PictureTooLargeError);
        QTest::newRow("no picture") << QByteArray("not a picture at all") << int(ImageEditingController::UnreadablePictureError);
    }
    void unreadableAndTooLargePicturesReportAnError()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, code);
        auto package = openPackage();
        MediaPicture *picture = addPicture(package.get(), data, QStringLiteral("png"));
        ImageEditingController controller(picture);
        Recorder recorder;
        controller.setDelegate(&recorder);
        controller.start();
        QTRY_COMPARE_WITH_TIMEOUT(recorder.errors.size(), 1, 30000);
        QCOMPARE(recorder.errors.first().code(), code);
        QVERIFY(!recorder.errors.first().localizedDescription().isEmpty());
        QVERIFY(!controller.isCurrentlyExecuting());
        QCOMPARE(recorder.images, 0);
        // With no picture loaded there is nothing to save, so the same call has to end in the
        // cancelled state instead of waiting for a picture.
        controller.stopAndSaveCurrentImageToMediaPicture();
        QCOMPARE(controller.state(), ImageEditingController::CancelledState);
    }

    void cancelAndTeardownWhileWorkingStopEverything()
    {
        auto package = openPackage();
        // The picture is large so that the work is likely still going on when it is stopped.
        MediaPicture *picture = addPicture(package.get(), encoded(gradient(2500, 2500), "PNG"), QStringLiteral("png"));
        const QString oldName = picture->fileName();
        {
            ImageEditingController controller(picture);
            Recorder recorder;
            controller.setDelegate(&recorder);
            controller.start();
            QVERIFY(waitForState(controller, ImageEditingController::ReadyState, 1, &recorder));
            controller.settings()->setValue(Settings::SharpnessKey, 1.0);
            controller.stopAndSaveCurrentImageToMediaPicture();
            // Cancelled directly after the save began, with no event loop turn in between, so no
            // result can have been delivered yet.
            controller.cancel();
            QCOMPARE(controller.state(), ImageEditingController::CancelledState);
            // Gives a late result from the background time to arrive; it must then be dropped and
            // not rename the picture's file.
            QTest::qWait(300);
            QCOMPARE(picture->fileName(), oldName);
        }
        {
            // Torn down in the middle of the first preview.
            ImageEditingController controller(picture);
            // No delegate is set here, so starting and tearing down must work without one.
            controller.start();
            controller.teardown();
        }
        QCOMPARE(picture->fileName(), oldName);
    }
};

QTEST_MAIN(TestImageEditingController)
#include "tst_imageeditingcontroller.moc"
