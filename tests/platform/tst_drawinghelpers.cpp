/*
 * Checks the platform drawing helpers by painting into small in-memory images and reading pixels
 * back, and by comparing computed rectangles and sizes with worked-out results. Slots ending in
 * _data fill a table, and Qt Test runs the slot of the same name once per row, with QFETCH picking
 * up the columns by name. The colour tests start from one shared sample picture, so their pixel
 * positions depend on its layout. The text tests measure with the application font and compare
 * with Qt's own metrics or drawing, because glyph sizes differ between machines.
 */
#include "support/TestSupport.h"

#include "platform/GraphicsAdditions.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/TQDrawing_StringDrawingHelper.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include <cmath>

namespace {
// A 20 x 10 picture: left half opaque red, right half green at alpha 128, top row clear.
QImage sampleImage()
{
    // Pixel positions in the tests rely on this layout: (0, 0) is clear, (3, 5) is opaque red and
    // (15, 5) is half-transparent green. Being premultiplied, the green half is stored as roughly
    // (0, 128, 0) with alpha 128, so colours read back from it may be off by a rounding step.
    QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Source mode writes colour and alpha as given rather than blending them with what is already
    // there.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(0, 1, 10, 9), QColor(255, 0, 0));
    p.fillRect(QRect(10, 1, 10, 9), QColor(0, 255, 0, 128));
    return image;
}
} // namespace

class TestDrawingHelpers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scaledRect_data();
    void scaledRect();
    void fittedRect_data();
    void fittedRect();
    void colorizingKeepsAlphaTakesColor();
    void tintingWithoutColorCopies();
    void hueZeroIsEqualCopy();
    void hueRotation_data();
    void hueRotation();
    void templateMark();
    void gradientRunsBottomToTopOrLeftToRight();
    void stringMeasuring();
    void drawStringStaysInRect();
    void singleLineDrawsAsDrawTextOrLeavesItToTheCaller_data();
    void singleLineDrawsAsDrawTextOrLeavesItToTheCaller();
};

// The expected rectangle keeps the proportions of the size, fills the bounds in one direction and
// is centred in the other. For 200 x 100 in 100 x 100 the factor is min(100/200, 100/100) = 0.5,
// which gives 100 x 50 and a top edge at (100 - 50) / 2 = 25.
void TestDrawingHelpers::scaledRect_data()
{
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("wide into square") << QRectF(0, 0, 100, 100) << QSizeF(200, 100)
                                      << QRectF(0, 25, 100, 50);
    QTest::newRow("tall into square") << QRectF(0, 0, 100, 100) << QSizeF(50, 100)
                                      << QRectF(25, 0, 50, 100);
    // Sizes smaller than the bounds are enlarged: min(100/10, 50/10) = 5 gives 50 x 50, and the
    // left edge is 10 + (100 - 50) / 2 = 35.
    QTest::newRow("small grows") << QRectF(10, 10, 100, 50) << QSizeF(10, 10)
                                 << QRectF(35, 10, 50, 50);
    // The origin of the bounds must be added after centring: the factor 10 gives 40 x 20, and the
    // top is 40 + (40 - 20) / 2 = 50.
    QTest::newRow("offset bounds") << QRectF(-20, 40, 40, 40) << QSizeF(4, 2)
                                   << QRectF(-20, 50, 40, 20);
    // With a zero width there is no usable factor, so the answer is a rectangle without extent at
    // the centre of the bounds.
    QTest::newRow("empty size") << QRectF(0, 0, 100, 100) << QSizeF(0, 10)
                                << QRectF(50, 50, 0, 0);
    QTest::newRow("empty bounds") << QRectF(0, 0, 0, 100) << QSizeF(10, 10)
                                  << QRectF(0, 50, 0, 0);
}

void TestDrawingHelpers::scaledRect()
{
    QFETCH(QRectF, bounds);
    QFETCH(QSizeF, size);
    QFETCH(QRectF, expected);
    QCOMPARE(TQDrawing_GeometryHelper::scaledRectInBounds(bounds, size), expected);
    // The two degenerate rows expect an empty rectangle and skip this check, so the table says
    // nothing about what the size function returns for them.
    if (!expected.isEmpty())
        QCOMPARE(TQDrawing_GeometryHelper::proportionallyScaleSize(size, bounds.size()),
                 expected.size());
}

// Unlike the scaling table, a size that already fits is never enlarged: 20 x 10 stays as it is and
// is centred at ((100 - 20) / 2, (100 - 10) / 2) = (40, 45).
void TestDrawingHelpers::fittedRect_data()
{
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("fits: kept and centred") << QRectF(0, 0, 100, 100) << QSizeF(20, 10)
                                            << QRectF(40, 45, 20, 10);
    // The factor 100/400 = 0.25 gives 100 x 25, so the top lands on the half pixel (100 - 25) / 2
    // = 37.5. The result must not be rounded to whole pixels.
    QTest::newRow("too wide: scaled down") << QRectF(0, 0, 100, 100) << QSizeF(400, 100)
                                           << QRectF(0, 37.5, 100, 25);
    QTest::newRow("exactly fits") << QRectF(5, 5, 10, 10) << QSizeF(10, 10)
                                  << QRectF(5, 5, 10, 10);
}

void TestDrawingHelpers::fittedRect()
{
    QFETCH(QRectF, bounds);
    QFETCH(QSizeF, size);
    QFETCH(QRectF, expected);
    QCOMPARE(TQDrawing_GeometryHelper::fittedRectInBounds(bounds, size), expected);
}

// Tinting replaces the colour of every sampled pixel and keeps its alpha, so red and green both
// become blue while the clear row stays clear.
void TestDrawingHelpers::colorizingKeepsAlphaTakesColor()
{
    const QImage source = sampleImage();
    const QImage tinted = GraphicsAdditions::imageTintedWithColor(source, QColor(0, 0, 255));
    QCOMPARE(tinted.size(), source.size());
    QCOMPARE(qAlpha(tinted.pixel(0, 0)), 0); // clear stays clear
    const QColor opaque = tinted.pixelColor(3, 5);
    QCOMPARE(opaque, QColor(0, 0, 255));
    const QColor half = tinted.pixelColor(15, 5);
    // Alpha and blue get a small tolerance because converting to premultiplied values and back
    // rounds. Red and green can be compared exactly, since zero stays zero.
    QVERIFY(qAbs(half.alpha() - 128) <= 1);
    QCOMPARE(half.red(), 0);
    QCOMPARE(half.green(), 0);
    QVERIFY(half.blue() >= 253);
    // A translucent colour multiplies the image's alpha.
    const QImage faint =
        TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(source, QColor(0, 0, 255, 128));
    // The two alphas multiply: 255 * 128 / 255 = 128 on the opaque half, and 128 * 128 / 255,
    // about 64, on the translucent half.
    QVERIFY(qAbs(faint.pixelColor(3, 5).alpha() - 128) <= 1);
    QVERIFY(qAbs(faint.pixelColor(15, 5).alpha() - 64) <= 1);
}

// An invalid colour means no tint, and a null image gives a null image even with a valid colour.
void TestDrawingHelpers::tintingWithoutColorCopies()
{
    const QImage source = sampleImage();
    const QImage copy = GraphicsAdditions::imageTintedWithColor(source, QColor());
    QCOMPARE(copy, source);
    // Equal pixels at a different address show that the result has a buffer of its own. A plain
    // QImage copy would share the buffer and fail here; constBits is used because it does not
    // detach.
    QVERIFY(copy.constBits() != source.constBits());
    QVERIFY(GraphicsAdditions::imageTintedWithColor(QImage(), Qt::red).isNull());
}

// Angle zero must give back the same pixels in a separate buffer, as tinting without a colour
// does.
void TestDrawingHelpers::hueZeroIsEqualCopy()
{
    const QImage source = sampleImage();
    const QImage copy = GraphicsAdditions::imageByApplyingHue(source, 0.0);
    QCOMPARE(copy, source);
    QVERIFY(copy.constBits() != source.constBits());
    // A tiny angle goes through the pixel work and changes (almost) nothing.
    const QImage tiny = GraphicsAdditions::imageByApplyingHue(source, 1e-6);
    QCOMPARE(tiny.size(), source.size());
    // Opaque red must survive the near-zero rotation exactly, so results have to be rounded to the
    // nearest value; cutting off 254.999 would give 254.
    QCOMPARE(tiny.pixelColor(3, 5), QColor(255, 0, 0));
}

// Angles are in radians and expected hues in degrees, so M_PI stands for 180.
void TestDrawingHelpers::hueRotation_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<qreal>("angle");
    QTest::addColumn<int>("expectedHue"); // degrees, -1 for achromatic
    QTest::newRow("full turn") << QColor(255, 0, 0) << 2 * M_PI << 0;
    QTest::newRow("red half turn is cyan-ish") << QColor(255, 0, 0) << M_PI << 180;
    QTest::newRow("grey stays grey") << QColor(128, 128, 128) << 1.0 << -1;
}

// The image has one uniform colour, so a single inner pixel speaks for the whole result.
void TestDrawingHelpers::hueRotation()
{
    QFETCH(QColor, color);
    QFETCH(qreal, angle);
    QFETCH(int, expectedHue);
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    const QImage rotated = GraphicsAdditions::imageByApplyingHue(image, angle);
    const QColor c = rotated.pixelColor(1, 1);
    QCOMPARE(c.alpha(), 255);
    // A grey has no hue to compare. Its channels must instead stay equal to each other and keep
    // their brightness, each within one step.
    if (expectedHue < 0) {
        QVERIFY(qAbs(c.red() - c.green()) <= 1 && qAbs(c.green() - c.blue()) <= 1);
        QVERIFY(qAbs(c.red() - color.red()) <= 1);
    } else {
        // Hue is a circle, so the shorter way round counts: a result of 355 for an expected 0
        // gives a difference of 355, and min(355, 5) = 5 passes. The 12 degrees of leeway allow
        // for a rotation that does not match HSV hue exactly.
        const int diff = qAbs(c.hsvHue() - expectedHue) % 360;
        QVERIFY2(qMin(diff, 360 - diff) <= 12, qPrintable(c.name()));
    }
}

// The template mark travels with the returned image: it can be set, taken off again, and is lost
// when the image is coloured.
void TestDrawingHelpers::templateMark()
{
    QImage image = sampleImage();
    QVERIFY(!TQDrawing_ImagesHelper::isTemplateImage(image));
    const QImage marked = TQDrawing_ImagesHelper::imageConfiguredAsTemplate(image, true);
    QVERIFY(TQDrawing_ImagesHelper::isTemplateImage(marked));
    QVERIFY(!TQDrawing_ImagesHelper::isTemplateImage(
        TQDrawing_ImagesHelper::imageConfiguredAsTemplate(marked, false)));
    // A coloured mask is a picture, not a mask any more.
    QVERIFY(!TQDrawing_ImagesHelper::isTemplateImage(
        TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(marked, Qt::red)));
    QVERIFY(TQDrawing_ImagesHelper::imageNamed(QString()).isNull());
}

// Red is the start colour and blue the end colour. The vertical run starts at the bottom, the
// horizontal one at the left.
void TestDrawingHelpers::gradientRunsBottomToTopOrLeftToRight()
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    QPainterPath path;
    path.addRect(0, 0, 40, 40);
    for (bool horizontal : {false, true}) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        GraphicsAdditions::fillPathWithGradient(p, path, Qt::red, Qt::blue, horizontal);
        // Painting must be finished before the pixels are read.
        p.end();
        // Image rows count downwards, so the bottom start is row 39 and the top end is row 0. The
        // samples lie halfway along the other axis, away from the corners.
        const QColor start = horizontal ? image.pixelColor(0, 20) : image.pixelColor(20, 39);
        const QColor end = horizontal ? image.pixelColor(39, 20) : image.pixelColor(20, 0);
        // The limits leave room because a pixel's centre lies slightly inside the path: half a
        // pixel of 40 is already 1.25 percent of the way to the other colour.
        QVERIFY2(start.red() > 220 && start.blue() < 35, qPrintable(start.name()));
        QVERIFY2(end.blue() > 220 && end.red() < 35, qPrintable(end.name()));
    }
}

void TestDrawingHelpers::stringMeasuring()
{
    const QFont font = QApplication::font();
    QCOMPARE(GraphicsAdditions::widthOfString(QStringLiteral(""), font), 1.0);
    // A null string measures nothing at all and does not get the extra 1.0 that is added to the
    // advance of a word below.
    QCOMPARE(GraphicsAdditions::widthOfString(QString(), font), 0.0);
    const QString word = QStringLiteral("Genealogy");
    QCOMPARE(GraphicsAdditions::widthOfString(word, font),
             QFontMetricsF(font).horizontalAdvance(word) + 1.0);

    QCOMPARE(GraphicsAdditions::heightOfStringWhenDrawingWithWidth(QString(), 100, font), 0.0);
    const QString text = QStringLiteral("one two three four five six seven eight nine ten");
    const qreal lineHeight = QFontMetricsF(font).height();
    // A width of 5000 holds the ten words on one line, while 60 forces wrapping. The narrow case
    // asks for at least three lines, not an exact number, since the breaks depend on the font.
    const qreal wide = GraphicsAdditions::heightOfStringWhenDrawingWithWidth(text, 5000, font);
    const qreal narrow = GraphicsAdditions::heightOfStringWhenDrawingWithWidth(text, 60, font);
    QVERIFY(qAbs(wide - lineHeight) < 1.0);
    QVERIFY(narrow >= 3 * lineHeight - 1.0);

    // This helper returns the bare advance, without the extra 1.0 of widthOfString, so the two are
    // not interchangeable.
    const QSizeF size = TQDrawing_StringDrawingHelper::sizeOfString(word, font);
    QCOMPARE(size.width(), QFontMetricsF(font).horizontalAdvance(word));
    QVERIFY(TQDrawing_StringDrawingHelper::sizeOfString(QString(), font).isNull());
}

void TestDrawingHelpers::drawStringStaysInRect()
{
    QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    const QRectF rect(10, 10, 80, 40);
    TQDrawing_StringDrawingHelper::drawString(
        p, QStringLiteral("A fairly long text that must wrap and be clipped to its rectangle"),
        rect, QApplication::font(), Qt::black, Qt::AlignLeft | Qt::AlignTop, true);
    p.end();
    // Any pixel that is no longer white counts as ink. The flag is needed because a helper that
    // drew nothing would otherwise pass.
    bool inside = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(Qt::white))
                continue;
            // One pixel of slack on each side admits antialiased edges: for this rectangle, x from
            // 9 to 91 and y from 9 to 51 are accepted.
            QVERIFY2(rect.adjusted(-1, -1, 1, 1).contains(QPointF(x, y)),
                     qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
            inside = true;
        }
    QVERIFY(inside);
}

// The column plain tells whether the helper may draw the text itself once it fits. Right-to-left
// letters, tabs and line breaks are expected to be refused at any width.
void TestDrawingHelpers::singleLineDrawsAsDrawTextOrLeavesItToTheCaller_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plain");
    QTest::newRow("name") << QStringLiteral("Maximiliana von Hohenberg") << true;
    QTest::newRow("date") << QStringLiteral("12 Mar 1890") << true;
    QTest::newRow("accents") << QStringLiteral("Ærøskøbing, Dänemark") << true;
    QTest::newRow("spaces around") << QStringLiteral("  Jo  ") << true;
    QTest::newRow("ampersand") << QStringLiteral("Smith & Sons") << true;
    QTest::newRow("cyrillic") << QStringLiteral("Москва") << true;
    QTest::newRow("hebrew") << QStringLiteral("אבג Levi") << false;
    QTest::newRow("tab") << QStringLiteral("a\tb") << false;
    QTest::newRow("line break") << QStringLiteral("first\nsecond") << false;
}

// Whatever the helper draws is what eliding and drawText draw, pixel for pixel, at widths around
// the text's own and in each alignment; it leaves texts that do not fit, or are not plain, to
// the caller.
void TestDrawingHelpers::singleLineDrawsAsDrawTextOrLeavesItToTheCaller()
{
    QFETCH(QString, text);
    QFETCH(bool, plain);
    QFont regular = QApplication::font();
    regular.setPixelSize(12);
    QFont medium = regular;
    medium.setWeight(QFont::Medium);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(10);
    const QList<Qt::Alignment> alignments{Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                          Qt::AlignHCenter | Qt::AlignBottom};
    for (const QFont &font : {regular, medium, mono}) {
        const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
        for (const Qt::Alignment alignment : alignments) {
            // Steps through whole widths on both sides of the point where eliding sets in. An
            // advance of 150.4 gives the widths 147 to 154.
            for (int width = int(std::floor(advance)) - 3; width <= int(std::ceil(advance)) + 3; ++width) {
                const QRect rect(3, 2, width, 15);
                // Text that fits comes back unchanged, so comparing this with the original tells
                // below whether it fitted.
                const QString elided = QFontMetrics(font).elidedText(text, Qt::ElideMiddle, width);
                QImage expected(int(advance) + 20, 24, QImage::Format_ARGB32_Premultiplied);
                expected.fill(Qt::white);
                // Both images start with the same white pixels. They share a buffer until one of
                // them is painted on, when Qt separates them.
                QImage drawn = expected;
                {
                    QPainter p(&expected);
                    p.setFont(font);
                    p.drawText(rect, int(alignment) | Qt::TextSingleLine, elided);
                }
                bool helped = false;
                {
                    QPainter p(&drawn);
                    p.setFont(font);
                    // A refusal must leave the image untouched, because the fallback then draws on
                    // it and the result still has to match pixel for pixel.
                    helped = TQDrawing_StringDrawingHelper::drawSingleLineIfItFits(p, text, rect, alignment);
                    if (!helped)
                        p.drawText(rect, int(alignment) | Qt::TextSingleLine, elided);
                }
                const QString where = QStringLiteral("%1, width %2, alignment %3")
                                          .arg(font.family()).arg(width).arg(int(alignment), 0, 16);
                QVERIFY2(drawn == expected, qPrintable(where));
                // The pixel comparison alone would also pass if the helper refused everything.
                // This demands that it draws exactly when the text is plain and was not elided.
                QVERIFY2(helped == (plain && elided == text), qPrintable(where));
            }
        }
    }
}

ALR_TEST_MAIN(TestDrawingHelpers)
#include "tst_drawinghelpers.moc"
