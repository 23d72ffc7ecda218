/*
 * Checks the image catalog both through its whole list of names and through a few chosen images.
 * The slots ending in _data turn names or hand-written cases into rows, and Qt Test runs the slot
 * of the same name once for each row. Two pixel helpers reduce an image to numbers by its alpha,
 * which is how the tests tell drawn from empty areas. Nothing here resets the catalog between
 * tests, so cached images and already reported names carry over, and the test of a missing name
 * needs a name that no earlier test requested. The last slot writes a picture for viewing and
 * checks only that it was saved.
 */
#include "support/TestSupport.h"

#include "platform/ImageCatalog.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>

#include <atomic>
#include <thread>
#include <vector>

namespace {

int countPixelsWithAlphaAtLeast(const QImage &image, int alpha)
{
    // The conversion guarantees 32 bits per pixel, which the cast of each scan line to QRgb relies
    // on. A null image stays null with height 0, so the answer is then 0.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            count += qAlpha(line[x]) >= alpha ? 1 : 0;
    }
    return count;
}

// The drawn area in whole pixels: the sum of all alpha values over 255.
int coverage(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Needs 64 bits: an opaque image of 4096x4096 already sums to 16777216 * 255, about 4.3
    // billion, beyond the range of int.
    qint64 sum = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            sum += qAlpha(line[x]);
    }
    // Dividing once at the end keeps the partly covered pixels: 32 pixels of alpha 128 sum to
    // 4096, which gives 16, while dividing each pixel on its own would give 0.
    return int(sum / 255);
}

QStringList namesTheProgramUses()
{
    QFile file(TestSupport::fixturePath(QStringLiteral("image-names.txt")));
    // An unreadable list gives no names, and the caller's check on the number of names turns that
    // into a failure.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList names;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        // Trimming comes first, so a carriage return at the line end is dropped and an indented #
        // line still counts as a comment.
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            names << line;
    }
    return names;
}

} // namespace

class TestImageCatalog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyImageRenders_data();
    void everyImageRenders();
    void templateImagesAreMonochrome_data();
    void templateImagesAreMonochrome();
    void catalogCoversEveryNameTheProgramUses();
    void missingNameAnswersNullAndIsLoggedOnce();
    void sizeAndDevicePixelRatio_data();
    void sizeAndDevicePixelRatio();
    void keepsProportionsInsideTheRequestedSize();
    void repeatedRequestsShareTheCachedImage();
    void rendersFromSeveralThreads();
    void applicationIconHasSeveralSizes();
    void contactSheet();
};

void TestImageCatalog::everyImageRenders_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = ImageCatalog::allNames();
    // With no names there would be no rows and so no image checked; an empty catalog has to fail
    // here.
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void TestImageCatalog::everyImageRenders()
{
    QFETCH(QString, name);
    QVERIFY(ImageCatalog::contains(name));
    // Without a size the image comes at its own size; the square request below also sends it
    // through scaling.
    const QImage own = ImageCatalog::imageNamed(name);
    QVERIFY2(!own.isNull(), qPrintable(name));
    const QImage square = ImageCatalog::imageNamed(name, QSize(64, 64));
    QVERIFY(!square.isNull());
    for (const QImage &image : {own, square}) {
        // The two conditions catch different failures: a single opaque dot passes the first but
        // has a coverage of 1, and a wide faint haze can reach 16 without one pixel of alpha 250.
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        // Something solid must be drawn, not only a faint haze of edge pixels.
        QVERIFY2(countPixelsWithAlphaAtLeast(image, 250) > 0 && coverage(image) >= 16,
                 qPrintable(QStringLiteral("%1 is (almost) invisible at %2x%3")
                                .arg(name)
                                .arg(image.width())
                                .arg(image.height())));
    }
}

void TestImageCatalog::templateImagesAreMonochrome_data()
{
    QTest::addColumn<QString>("name");
    // Counted so that the run fails if isTemplate() stops recognising images, which would
    // otherwise just leave fewer rows to test.
    int templates = 0;
    for (const QString &name : ImageCatalog::allNames()) {
        if (ImageCatalog::isTemplate(name)) {
            QTest::newRow(qPrintable(name)) << name;
            ++templates;
        }
    }
    QVERIFY(templates > 100);
}

void TestImageCatalog::templateImagesAreMonochrome()
{
    QFETCH(QString, name);
    const QImage image =
        ImageCatalog::imageNamed(name, QSize(48, 48)).convertToFormat(QImage::Format_ARGB32);
    // Every visible pixel, once unpremultiplied, has the same colour: only the alpha carries
    // the shape, so tinting with SourceIn gives exactly the tint colour.
    QColor first;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Faint pixels lose colour precision when premultiplied. At alpha 10 one stored step
            // is about 25 levels after unpremultiplying, at alpha 64 only about 4.
            if (pixel.alpha() < 64)
                continue;
            // The first visible pixel in row order becomes the reference for all later ones.
            if (!first.isValid()) {
                first = pixel;
                continue;
            }
            // The differences of the three channels are added up. A deviation of 4 levels in each
            // channel gives 12 and still passes, which matches one rounding step at alpha 64.
            const int distance = qAbs(pixel.red() - first.red())
                + qAbs(pixel.green() - first.green()) + qAbs(pixel.blue() - first.blue());
            QVERIFY2(distance <= 12, qPrintable(QStringLiteral("%1: pixel %2,%3 is %4, not %5")
                                                    .arg(name)
                                                    .arg(x)
                                                    .arg(y)
                                                    .arg(pixel.name(), first.name())));
        }
    }
    // An image without visible pixels never reaches the comparison, so it must be failed
    // separately.
    QVERIFY(first.isValid());
}

void TestImageCatalog::catalogCoversEveryNameTheProgramUses()
{
    const QStringList names = namesTheProgramUses();
    QVERIFY2(names.size() > 100, "tests/data/image-names.txt is missing or nearly empty");
    // Gathers all missing names before failing, so that one run reports the complete list.
    QStringList missing;
    for (const QString &name : names) {
        if (!ImageCatalog::contains(name))
            missing << name;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

void TestImageCatalog::missingNameAnswersNullAndIsLoggedOnce()
{
    const QString name = QStringLiteral("NoSuchImageAnywhere");
    QVERIFY(!ImageCatalog::contains(name));
    // Asked before the warning is expected: neither query may use up the single report, which has
    // to come from imageNamed() below.
    QVERIFY(!ImageCatalog::isTemplate(name));
    // ignoreMessage() also demands the message: the test fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("NoSuchImageAnywhere")));
    QVERIFY(ImageCatalog::imageNamed(name, QSize(16, 16)).isNull());
    // From here on the same warning is a failure. The next two calls vary size and ratio, which
    // shows that a miss is remembered by name and not by request.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("NoSuchImageAnywhere")));
    QVERIFY(ImageCatalog::imageNamed(name, QSize(32, 32), 2.0).isNull());
    QVERIFY(ImageCatalog::imageNamed(name).isNull());
    // An empty name is a miss too, with a warning of its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no image named \"\"")));
    QVERIFY(ImageCatalog::imageNamed(QString()).isNull());
}

void TestImageCatalog::sizeAndDevicePixelRatio_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("answeredRatio");

    const QString mask = QStringLiteral("EditPersonMaskIcon");
    // A default QSize is invalid and asks for the image's own size, 24x24 for this one. The ratio
    // then multiplies it, so 2.0 gives 48x48 pixels.
    QTest::newRow("own size") << mask << QSize() << 1.0 << QSize(24, 24) << 1.0;
    QTest::newRow("own size, retina") << mask << QSize() << 2.0 << QSize(48, 48) << 2.0;
    QTest::newRow("16 points") << mask << QSize(16, 16) << 1.0 << QSize(16, 16) << 1.0;
    QTest::newRow("16 points, retina") << mask << QSize(16, 16) << 2.0 << QSize(32, 32) << 2.0;
    // 14 points at 1.5 come to exactly 21 pixels, so this row does not depend on how a fraction is
    // rounded.
    QTest::newRow("fractional ratio") << mask << QSize(14, 14) << 1.5 << QSize(21, 21) << 1.5;
    // The answer has the full requested size even where the artwork has other proportions; the
    // rest stays empty.
    QTest::newRow("not square") << mask << QSize(40, 20) << 1.0 << QSize(40, 20) << 1.0;
    QTest::newRow("zero ratio counts as 1") << mask << QSize(16, 16) << 0.0 << QSize(16, 16)
                                            << 1.0;
    QTest::newRow("negative ratio counts as 1")
        << mask << QSize(16, 16) << -2.0 << QSize(16, 16) << 1.0;
    QTest::newRow("colour image") << QStringLiteral("DocIcon") << QSize(64, 64) << 2.0
                                  << QSize(128, 128) << 2.0;
}

void TestImageCatalog::sizeAndDevicePixelRatio()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);
    QFETCH(qreal, answeredRatio);
    const QImage image = ImageCatalog::imageNamed(name, size, ratio);
    QVERIFY(!image.isNull());
    // size() counts device pixels, not points, hence the separate column for it.
    QCOMPARE(image.size(), pixels);
    QCOMPARE(image.devicePixelRatio(), answeredRatio);
}

void TestImageCatalog::keepsProportionsInsideTheRequestedSize()
{
    // The title artwork is much wider than high: drawn into a square it is centred vertically,
    // leaving the top and bottom bands empty instead of being stretched.
    const QImage image =
        ImageCatalog::imageNamed(QStringLiteral("WelcomeWindowTitleArt"), QSize(100, 100));
    QVERIFY(!image.isNull());
    // A threshold of 1 counts every pixel with any paint, so rows 0 to 29 and 70 to 99 must be
    // fully transparent. The middle band from row 35 must then hold solid pixels, or an empty
    // image would pass.
    QCOMPARE(countPixelsWithAlphaAtLeast(image.copy(0, 0, 100, 30), 1), 0);
    QCOMPARE(countPixelsWithAlphaAtLeast(image.copy(0, 70, 100, 30), 1), 0);
    QVERIFY(countPixelsWithAlphaAtLeast(image.copy(0, 35, 100, 30), 250) > 20);
}

void TestImageCatalog::repeatedRequestsShareTheCachedImage()
{
    const QString name = QStringLiteral("SearchMaskIcon");
    const QImage a = ImageCatalog::imageNamed(name, QSize(18, 18), 2.0);
    const QImage b = ImageCatalog::imageNamed(name, QSize(18, 18), 2.0);
    // Equal cache keys mean that both images share the same pixel data, so the second request
    // rendered nothing new.
    QCOMPARE(a.cacheKey(), b.cacheKey());
    // The ratio has to be part of what the cache looks up: 18 points are 36 pixels at 2.0 but 18
    // at 1.0.
    const QImage otherRatio = ImageCatalog::imageNamed(name, QSize(18, 18), 1.0);
    QVERIFY(otherRatio.cacheKey() != a.cacheKey());
    QCOMPARE(otherRatio.size(), QSize(18, 18));
    const QImage otherSize = ImageCatalog::imageNamed(name, QSize(20, 20), 2.0);
    QCOMPARE(otherSize.size(), QSize(40, 40));
}

void TestImageCatalog::rendersFromSeveralThreads()
{
    const QStringList names = ImageCatalog::allNames();
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop changes it. Failures are counted
        // instead of verified here, since QVERIFY would only return from the lambda.
        threads.emplace_back([&names, &failures, t] {
            for (int i = 0; i < names.size(); ++i) {
                // Sides run from 10 to 16, shifted by thread: for the first name they are 10, 11,
                // 12 and 13. As the ratio differs too, no two threads make the same request,
                // though they ask for the same names.
                const int side = 10 + (i + t) % 7;
                if (ImageCatalog::imageNamed(names.at(i), QSize(side, side), 1.0 + t).isNull())
                    ++failures;
            }
        });
    }
    // All threads must be joined before the locals they refer to go away; destroying a joinable
    // std::thread also ends the program.
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(failures.load(), 0);
}

void TestImageCatalog::applicationIconHasSeveralSizes()
{
    const QIcon icon = ImageCatalog::applicationIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
    QVERIFY(!icon.pixmap(QSize(48, 48)).isNull());
}

void TestImageCatalog::contactSheet()
{
    // Every image at 32 points, templates tinted as the program draws them, on a light and on
    // a dark half, for a person to look at.
    const QStringList names = ImageCatalog::allNames();
    const int cell = 112, iconSide = 32, columns = 10;
    // Rounds up to whole rows: 25 names give (25 + 9) / 10 = 3.
    const int rows = int((names.size() + columns - 1) / columns);
    QImage sheet(columns * cell, rows * 2 * 64, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xf4, 0xf4, 0xf4));
    QPainter painter(&sheet);
    painter.fillRect(0, rows * 64, sheet.width(), rows * 64, QColor(0x26, 0x28, 0x2c));
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    for (int half = 0; half < 2; ++half) {
        const QColor tint = half == 0 ? QColor(0x33, 0x73, 0xbf) : QColor(0x40, 0xcc, 0xff);
        const QColor text = half == 0 ? QColor(Qt::black) : QColor(Qt::white);
        for (int i = 0; i < names.size(); ++i) {
            const QString &name = names.at(i);
            const int x = (i % columns) * cell;
            // Each cell is 64 high and the dark half starts below all light rows. With 3 rows,
            // image 23 of the dark half lies at x = 3 * 112 = 336 and y = 192 + 128 = 320.
            const int y = half * rows * 64 + (i / columns) * 64;
            QImage image = ImageCatalog::imageNamed(name, QSize(iconSide, iconSide), 2.0);
            if (ImageCatalog::isTemplate(name)) {
                // The image shares its data with the cache; painting on it detaches it, so the
                // tint stays in this copy. The inner scope ends the painter before the image is
                // drawn.
                QPainter tinter(&image);
                tinter.setCompositionMode(QPainter::CompositionMode_SourceIn);
                // The rectangle is in device pixels, 64x64, while the painter counts points, so
                // the fill reaches past the edges and is clipped. SourceIn keeps the alpha and
                // replaces the colour.
                tinter.fillRect(image.rect(), tint);
            }
            painter.drawImage(QRectF(x + (cell - iconSide) / 2.0, y + 6, iconSide, iconSide),
                              image);
            painter.setPen(text);
            painter.drawText(QRect(x + 2, y + 42, cell - 4, 20),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, name);
        }
    }
    // Painting on the sheet has to be finished before it is saved.
    painter.end();
    const QString path = TestSupport::outputDirectory() + QStringLiteral("/image-catalog.png");
    QVERIFY(sheet.save(path));
    qInfo("contact sheet: %s", qPrintable(path));
}

ALR_TEST_MAIN(TestImageCatalog)
#include "tst_imagecatalog.moc"
