/*
 * Drives the picture and PDF controls of a configuration panel through real widgets and checks
 * what ends up in the configuration object. The test configuration describes its properties, a
 * small panel struct shows that object in a ConfigurationView and looks the controls up in the
 * widget tree. A test then hands a control a drop, a file, image bytes or a button click, and
 * reads the outcome back from the object by property key. Input files are written to a temporary
 * directory that lives as long as the test function.
 */
#include "support/TestSupport.h"

#include "support/FakeConfiguration.h"
#include "ControlScreenshotSupport.h"

#include "configuration/ConfigurationView.h"
#include "configuration/ConfigurationViewImageControl.h"
#include "configuration/ConfigurationViewSelectPDFControl.h"
#include "core/configuration/BaseConfiguration.h"
#include "core/configuration/ImageSelectorConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PDFSelectorConfigurationUserInterfaceControlConfiguration.h"

#include <QBuffer>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using ImageDescription = ImageSelectorConfigurationUserInterfaceControlConfiguration;
using PDFDescription = PDFSelectorConfigurationUserInterfaceControlConfiguration;

// A configuration with a picture kept as data, its extension and a PDF.
class PictureConfiguration : public BaseConfiguration
{
public:
    QString configurationClassName() const override { return QStringLiteral("PictureConfiguration"); }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override
    {
        // The picture and PDF properties come with a function that builds their control
        // description. The extension property has none; it is written through the picture control,
        // by way of the key set below.
        return {{QStringLiteral("picture"), QVariant(),
                 [](const BaseConfiguration *) {
                     auto d = std::make_shared<ImageDescription>();
                     d->setTitle(QStringLiteral("Background picture"));
                     // The property then holds the encoded bytes of the file, which is why the
                     // tests read it with toByteArray().
                     d->setUsesDataInsteadOfPlatformImage(true);
                     d->setAllowedFileExtensions({QStringLiteral("png"), QStringLiteral("jpg")});
                     // This must be the key of the second property, since the tests look for the
                     // extension under that name.
                     d->setKeyToAssignFileExtensionOfSelectedFile(QStringLiteral("pictureExtension"));
                     return d;
                 }},
                {QStringLiteral("pictureExtension"), QVariant()},
                {QStringLiteral("pdf"), QVariant(), [](const BaseConfiguration *) {
                     auto d = std::make_shared<PDFDescription>();
                     d->setTitle(QStringLiteral("Letterhead"));
                     return d;
                 }}};
    }
};

// Keeps one entry for each ended transaction, holding the keys changed in it. The size of the list
// therefore tells how many transactions a user action caused, and an entry tells which properties
// were changed together.
class TransactionRecorder : public ConfigurationDelegate
{
public:
    QList<QStringList> transactions;
    void configurationDidEndTransaction(BaseConfiguration *, const QStringList &changed) override
    {
        transactions << changed;
    }
};

// Returns the bytes of a complete PNG file, not raw pixels. The result can be written to disk as a
// picture or passed to the control directly.
QByteArray pngData(const QColor &color, const QSize &size = QSize(40, 30))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// The file is closed when the local QFile goes out of scope, so its content is complete by the
// time the caller gets the path. Empty data still creates a file, of zero length, which the
// refusal tests depend on.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
    return path;
}

// The painter is declared after the writer and is therefore destroyed first, which ends the
// painting before the writer goes. The PDF is complete once this function has returned, so it must
// not be read earlier.
QString writePdf(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("letter.pdf"));
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.setFont(QFont(QString(), 48));
    painter.drawText(QRect(0, 0, writer.width(), writer.height() / 3), Qt::AlignCenter,
                     QStringLiteral("Family Letter"));
    painter.fillRect(QRect(writer.width() / 4, writer.height() / 2, writer.width() / 2, 400), Qt::darkGreen);
    return path;
}

// Imitates a drag of files from a file manager: the paths travel as local file URLs. The caller
// owns the result and must keep it while a control works with the raw pointer.
std::unique_ptr<QMimeData> filesDrag(const QStringList &paths)
{
    auto mime = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    mime->setUrls(urls);
    return mime;
}

// Owns the configuration and the view that shows it. The object is declared before the view, so
// the view is destroyed first and never outlives the object it was given.
struct Panel
{
    std::unique_ptr<PictureConfiguration> object = std::make_unique<PictureConfiguration>();
    std::unique_ptr<ConfigurationView> view;
    explicit Panel(int intent = 0)
    {
        object->increaseUsageCountOfConfiguration();
        view = std::make_unique<ConfigurationView>(ConfigurationView::Objects{object.get()}, nullptr, intent);
        // Intent 1 gets the narrow width of 300, any other intent 500. The height test below calls
        // intent 1 the inspector and 0 the popover.
        view->resize(intent == 1 ? 300 : 500, 600);
    }
    // findChild searches the whole widget tree and gives null if the view made no such control,
    // which is what the first test rules out.
    ConfigurationViewImageControl *image() const { return view->findChild<ConfigurationViewImageControl *>(); }
    ConfigurationViewSelectPDFControl *pdf() const { return view->findChild<ConfigurationViewSelectPDFControl *>(); }
};

} // namespace

// The private slots are the tests, and a slot ending in _data supplies the rows for the one it is
// named after. As the class is declared in a .cpp file, the moc output has to be included at the
// end.
class TestConfigurationViewImageControls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // With no value in the object there is nothing to remove, so both remove buttons have to start
    // disabled.
    void thePanelMakesBothControls()
    {
        Panel p;
        QVERIFY(p.image());
        QVERIFY(p.pdf());
        QVERIFY(!p.image()->removeImageButton()->isEnabled());
        QVERIFY(!p.pdf()->removePDFButton()->isEnabled());
    }

    void oneAllowedFileStoresPictureAndExtensionInOneTransaction()
    {
        QTemporaryDir dir;
        const QByteArray data = pngData(Qt::red);
        const QString path = writeFile(dir, QStringLiteral("Portrait.PNG"), data);
        Panel p;
        TransactionRecorder recorder;
        p.object->addDelegate(&recorder);
        auto drag = filesDrag({path});
        QCOMPARE(p.image()->draggingEntered(drag.get()), Qt::CopyAction);
        QVERIFY(p.image()->performDragOperation(drag.get()));
        // The recorder is declared after the panel and so dies before it. Unregistering it here
        // leaves the object without a pointer to a dead delegate.
        p.object->removeDelegate(&recorder);
        // Equality with the bytes of the file shows that the picture is stored as it was dropped
        // and not encoded again.
        QCOMPARE(p.object->value(QStringLiteral("picture")).toByteArray(), data);
        // The allowed list holds "png" and the file is named "Portrait.PNG": the match ignores
        // case, and the extension is stored in the spelling of the file name.
        QCOMPARE(p.object->value(QStringLiteral("pictureExtension")).toString(), QStringLiteral("PNG"));
        // Picture and extension must change together. This check also protects the calls to
        // first() below, which need a list that is not empty.
        QCOMPARE(recorder.transactions.size(), 1);
        QVERIFY(recorder.transactions.first().contains(QStringLiteral("picture")));
        QVERIFY(recorder.transactions.first().contains(QStringLiteral("pictureExtension")));
        QVERIFY(p.image()->imageView()->hasImage());
        QVERIFY(p.image()->removeImageButton()->isEnabled());
    }

    // The rows differ from an acceptable drop in one respect: two good files, a good name without
    // content, good PNG bytes under a .gif name, and a .png name with text in it. Names and
    // contents are parallel lists and must have the same length.
    void refusedDrops_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<QByteArray>>("contents");
        const QByteArray png = pngData(Qt::blue);
        QTest::newRow("two files") << QStringList{"a.png", "b.png"} << QList<QByteArray>{png, png};
        QTest::newRow("empty file") << QStringList{"a.png"} << QList<QByteArray>{QByteArray()};
        QTest::newRow("wrong extension") << QStringList{"a.gif"} << QList<QByteArray>{png};
        QTest::newRow("not a picture") << QStringList{"a.png"} << QList<QByteArray>{"not a picture"};
    }
    void refusedDrops()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<QByteArray>, contents);
        QTemporaryDir dir;
        QStringList paths;
        for (int i = 0; i < names.size(); ++i)
            paths << writeFile(dir, names.at(i), contents.at(i));
        Panel p;
        auto drag = filesDrag(paths);
        QVERIFY(!p.image()->performDragOperation(drag.get()));
        // An invalid value means that the property was never set, so a refused drop leaves neither
        // a picture nor a stray extension behind.
        QVERIFY(!p.object->value(QStringLiteral("picture")).isValid());
        QVERIFY(!p.object->value(QStringLiteral("pictureExtension")).isValid());
    }

    // The drag carries pixels but no URL, so there is no file name to take an extension from. The
    // control has to encode the image itself and supply "png".
    void imageDataWithoutAFileIsStoredAsPng()
    {
        Panel p;
        QMimeData mime;
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::green);
        mime.setImageData(image);
        QVERIFY(p.image()->performDragOperation(&mime));
        const QByteArray stored = p.object->value(QStringLiteral("picture")).toByteArray();
        // These are the first four bytes of the PNG signature. The hex escape ends before the P,
        // as P is no hex digit.
        QVERIFY(stored.startsWith("\x89PNG"));
        QCOMPARE(p.object->value(QStringLiteral("pictureExtension")).toString(), QStringLiteral("png"));
    }

    void removeClearsExtensionAndDisablesRemove()
    {
        Panel p;
        // The decoded image is null here and just the encoded bytes are given, which must be
        // enough to enable the remove button.
        p.image()->assignNewImage(QImage(), pngData(Qt::red), QStringLiteral("png"));
        QVERIFY(p.image()->removeImageButton()->isEnabled());
        // click() does nothing on a disabled button, so the check above is needed for this step to
        // mean anything.
        p.image()->removeImageButton()->click();
        QVERIFY(!p.object->value(QStringLiteral("picture")).isValid());
        QVERIFY(!p.object->value(QStringLiteral("pictureExtension")).isValid());
        QVERIFY(!p.image()->removeImageButton()->isEnabled());
        QVERIFY(!p.image()->imageView()->hasImage());
    }

    void pdfRequiredHeights_data()
    {
        QTest::addColumn<int>("intent");
        QTest::addColumn<int>("height");
        QTest::newRow("inspector") << 1 << 225;
        QTest::newRow("popover") << 0 << 265;
    }
    void pdfRequiredHeights()
    {
        QFETCH(int, intent);
        QFETCH(int, height);
        Panel p(intent);
        // The width asked about is 300 for both intents, whatever the panel's own width, so the 40
        // between 225 and 265 comes from the intent alone.
        QCOMPARE(p.pdf()->requiredHeightForWidth(300), height);
    }

    // The order matters: a good PDF is stored and removed first, and the bad files are tried on
    // the emptied property. The last check can then show that neither of them stored anything.
    void aChosenPdfIsStoredAndPreviewed()
    {
        QTemporaryDir dir;
        const QString path = writePdf(dir);
        Panel p;
        QVERIFY(p.pdf()->assignPDFFile(path));
        QVERIFY(p.pdf()->hasDocument());
        QVERIFY(p.pdf()->removePDFButton()->isEnabled());
        QVERIFY(p.object->value(QStringLiteral("pdf")).toByteArray().startsWith("%PDF"));
        p.pdf()->removePDFButton()->click();
        QVERIFY(!p.object->value(QStringLiteral("pdf")).isValid());
        QVERIFY(!p.pdf()->removePDFButton()->isEnabled());
        QVERIFY(!p.pdf()->assignPDFFile(writeFile(dir, QStringLiteral("empty.pdf"), {})));
        QVERIFY(!p.pdf()->assignPDFFile(writeFile(dir, QStringLiteral("note.txt"), "text")));
        QVERIFY(!p.object->value(QStringLiteral("pdf")).isValid());
    }

    void screenshots_data() { ControlScreenshotSupport::addAppearanceAndIntentRows(); }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(int, intent);
        // Set before the panel is created, so that its widgets are built under the wanted
        // appearance, and reset at the end so that later tests don't inherit it.
        TestSupport::setDarkAppearance(dark);
        QTemporaryDir dir;
        Panel p(intent);
        QImage picture(160, 100, QImage::Format_RGB32);
        picture.fill(QColor(70, 120, 180));
        QPainter painter(&picture);
        painter.fillRect(20, 20, 60, 60, QColor(240, 200, 60));
        // Painting has to end before the picture is encoded and passed on, so that no painter is
        // still active on it.
        painter.end();
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        p.image()->assignNewImage(picture, data, QStringLiteral("png"));
        QVERIFY(p.pdf()->assignPDFFile(writePdf(dir)));
        ControlScreenshotSupport::grabPanel(p.view.get(), QStringLiteral("imagecontrols"), dark, intent);
        TestSupport::setDarkAppearance(false);
    }
};

ALR_TEST_MAIN(TestConfigurationViewImageControls)
#include "tst_configurationviewimagecontrols.moc"
