// The editor header's pictures: which pictures of the edited object (and of its connected
// objects) each header image mode of the editor preferences shows, and in which order.

#include "core/edit/BaseEditHeaderContentController.h"
#include "core/model/MediaRelation.h"
#include "core/model/PersonEvent.h"
#include "core/model/ThumbnailCache.h"
#include "core/store/CoreDataPackageController.h"
#include "corewidgets/RoundImageView.h"
#include "editor/renderer/EditHeaderContentControllerView.h"
#include "platform/UserDefaults.h"
#include "welcome/PreferencePaneEditControllersConfigurations.h"
#include "EditPaneTestSupport.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A person with two pictures of his own (the main one stored second, with a face rectangle on
// its blue left half; its right half is yellow), a picture on his birth event, and a wife with
// a picture of her own; one family of the two.
struct PictureTree
{
    PictureTree()
    {
        package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(dir.filePath(QStringLiteral("Pictures.alrpkg"))));
        QVERIFY(package->open().isNull());
        ManagedObjectContext *context = package->managedObjectContext();
        QVERIFY(QDir().mkpath(package->mediaFolderPath()));
        husband = context->createNewPerson();
        husband->setFirstName(QStringLiteral("Conrad"));
        husband->setGender(Person::Male);
        wife = context->createNewPerson();
        wife->setFirstName(QStringLiteral("Ida"));
        wife->setGender(Person::Female);
        family = context->createNewFamilyWithMan(husband, wife);

        addPicture(husband, QStringLiteral("red.png"), plain(Qt::red), false);
        QImage portrait(80, 40, QImage::Format_RGB32);
        portrait.fill(Qt::yellow);
        QPainter(&portrait).fillRect(0, 0, 40, 40, Qt::blue);
        MediaRelation *main = addPicture(husband, QStringLiteral("portrait.png"), portrait, true);
        main->setRect(QRectF(0, 0, 0.5, 1));
        PersonEvent *birth =
            husband->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
        birth->setDate(QStringLiteral("1 JAN 1850"));
        addPicture(birth, QStringLiteral("green.png"), plain(Qt::green), false);
        addPicture(wife, QStringLiteral("magenta.png"), plain(Qt::magenta), false);
        context->processPendingChanges();
    }
    ~PictureTree()
    {
        if (package)
            package->close();
    }
    static QImage plain(Qt::GlobalColor colour)
    {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    MediaRelation *addPicture(BaseObject *container, const QString &fileName, const QImage &image,
                              bool main)
    {
        [&] { QVERIFY(image.save(package->mediaFolderPath() + u'/' + fileName)); }();
        BaseObject *picture = package->managedObjectContext()->insertNewObject(QStringLiteral("MediaPicture"));
        picture->setValue(QStringLiteral("title"), fileName);
        picture->setValue(QStringLiteral("fileName"), fileName);
        MediaRelation *relation = MediaRelation::createMediaRelation(container, picture);
        relation->setValue(QStringLiteral("isMainMedia"), main);
        return relation;
    }

    QTemporaryDir dir;
    std::unique_ptr<CoreDataPackageController> package;
    Person *husband = nullptr;
    Person *wife = nullptr;
    Family *family = nullptr;
};

// The name of the plain colour nearest to the pixel.
QString colourName(const QColor &pixel)
{
    static const QList<std::pair<QString, QColor>> colours = {
        {QStringLiteral("red"), Qt::red},         {QStringLiteral("blue"), Qt::blue},
        {QStringLiteral("yellow"), Qt::yellow},   {QStringLiteral("green"), Qt::green},
        {QStringLiteral("magenta"), Qt::magenta},
    };
    QString best;
    int bestDistance = INT_MAX;
    for (const auto &[name, colour] : colours) {
        const int distance = std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                             + std::abs(pixel.blue() - colour.blue());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = name;
        }
    }
    return best;
}

// What the header shows: per portrait, the colours at the left and right edge of its picture
// ("blue" when both are blue, "blue|yellow" when they differ).
QStringList shownPictures(QWidget *window)
{
    QStringList shown;
    const auto headers = window->findChildren<EditHeaderContentControllerView *>();
    if (headers.size() != 1)
        return {QStringLiteral("%1 headers").arg(headers.size())};
    for (RoundImageView *view : headers.first()->roundImageViews()) {
        const QImage &image = view->image();
        if (!view->isVisible() || image.isNull()) {
            shown << QStringLiteral("hidden or empty");
            continue;
        }
        const int y = image.height() / 2;
        const QString left = colourName(image.pixelColor(image.width() / 10, y));
        const QString right = colourName(image.pixelColor(image.width() * 9 / 10, y));
        shown << (left == right ? left : left + u'|' + right);
    }
    return shown;
}

// Chooses the mode in the editor preferences' header images pop-up of the kind of object, with
// the keyboard as a user would.
void chooseHeaderImagesModeInPreferences(const QString &entityName, int mode)
{
    PreferencePaneEditControllersConfigurations pane;
    pane.setNibName(QStringLiteral("PreferencePaneEditControllersConfigurations"));
    pane.loadNib();
    pane.update();
    QWidget *view = pane.contentView();
    view->resize(700, 700);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QComboBox *popUp = pane.headerImagesPopupButton(entityName);
    QVERIFY(popUp);
    popUp->setFocus();
    QTest::keyClick(popUp, Qt::Key_Home);
    for (int steps = 0; popUp->currentData().toInt() != mode && steps < popUp->count(); ++steps)
        QTest::keyClick(popUp, Qt::Key_Down);
    QCOMPARE(popUp->currentData().toInt(), mode);
    pane.teardown();
}

} // namespace

class TestEditHeaderPictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { ThumbnailCache::sharedCache().clear(); }
    void cleanup()
    {
        TestSupport::setDarkAppearance(false);
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        for (const char *className : {"EditPersonHeaderContentController", "EditFamilyHeaderContentController"})
            defaults.removeObjectForKey(QString::fromLatin1(className) + QStringLiteral("_CompositeImagesMode"));
    }
    void eachModeShowsItsPictures_data();
    void eachModeShowsItsPictures();
    void screenshots_data();
    void screenshots();
};

void TestEditHeaderPictures::eachModeShowsItsPictures_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("entityName");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("expected");
    const QString person = QStringLiteral("EditPerson");
    const QString family = QStringLiteral("EditFamily");
    // The main picture first, cut to its face rectangle (all blue, the yellow half left out).
    QTest::newRow("person, no images") << person << "Person" << -1 << QStringList{};
    QTest::newRow("person, main image") << person << "Person" << 0 << QStringList{"blue"};
    QTest::newRow("person, up to two") << person << "Person" << 1 << QStringList{"blue", "red"};
    QTest::newRow("person, up to four, own only") << person << "Person" << 3 << QStringList{"blue", "red"};
    QTest::newRow("person, main image with events") << person << "Person" << 10 << QStringList{"blue"};
    QTest::newRow("person, up to three with events")
        << person << "Person" << 12 << QStringList{"blue", "red", "green"};
    // A family has no pictures of its own: the connected modes show its partners', each
    // partner's main picture before anyone's second.
    QTest::newRow("family, up to two, own only") << family << "Family" << 1 << QStringList{};
    QTest::newRow("family, main image with partners") << family << "Family" << 10 << QStringList{"blue"};
    QTest::newRow("family, up to two with partners")
        << family << "Family" << 11 << QStringList{"blue", "magenta"};
    QTest::newRow("family, up to three with partners")
        << family << "Family" << 12 << QStringList{"blue", "magenta", "red"};
}

void TestEditHeaderPictures::eachModeShowsItsPictures()
{
    QFETCH(QString, function);
    QFETCH(QString, entityName);
    QFETCH(int, mode);
    QFETCH(QStringList, expected);
    PictureTree tree;
    chooseHeaderImagesModeInPreferences(entityName, mode);
    OpenedPane o(tree.package->managedObjectContext(), function);
    QVERIFY(o.pane());
    settle(10);
    QCOMPARE(shownPictures(o.window.get()), expected);
}

void TestEditHeaderPictures::screenshots_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestEditHeaderPictures::screenshots()
{
    QFETCH(bool, dark);
    TestSupport::setDarkAppearance(dark);
    PictureTree tree;
    chooseHeaderImagesModeInPreferences(QStringLiteral("Person"), 12);
    OpenedPane o(tree.package->managedObjectContext(), QStringLiteral("EditPerson"));
    settle(10);
    QCOMPARE(shownPictures(o.window.get()).size(), 3);
    QVERIFY(!TestSupport::grabToPng(o.window.get(),
                                    QStringLiteral("editheader-pictures-%1").arg(dark ? "dark" : "light"))
                 .isEmpty());
}

ALR_TEST_MAIN(TestEditHeaderPictures)
#include "tst_editheaderpictures.moc"
