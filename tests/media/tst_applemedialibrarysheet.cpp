// The pictures-folder sheet, browsed as a photo library: what the scan lists (pictures, videos,
// sounds; folders as collections; no links out of the folder; a depth limit), the outline's
// group rows, choosing items one by one, changing the album, importing copies with their dates,
// and the add media sheet taking them as candidates.

#include "media/AddMediaSheet.h"
#include "media/AppleMediaLibrarySheet.h"

#include "core/database/DatabasesManager.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Six rounds of at least 10 ms give queued events and short timers some 60 ms to run. Use it where
// there is no condition to wait for.
void settle(int rounds = 6)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

// A plain picture with its top left quarter darker. Pictures of different colours have different
// bytes, which importCopiesWithTheirDates relies on to tell the copies apart.
QByteArray pngOf(const QColor &color)
{
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(color);
    QPainter(&image).fillRect(0, 0, 80, 60, color.darker(150));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

QByteArray mp4Video()
{
    // The length is given because the data holds zero bytes, which would otherwise end the string.
    // The literal is split before "ftyp" because the f would be read as another hex digit of the
    // escape.
    return QByteArray("\0\0\0\x18" "ftypisom\0\0\x02\0isomiso2", 24) + QByteArray(64, '\0');
}

QByteArray wavSound()
{
    // The explicit 44 keeps the zero bytes inside the header. The eight bytes of sound are added
    // after it.
    QByteArray data("RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0data\x08\0\0\0", 44);
    return data + QByteArray(8, '\x80');
}

// Keeps the dictionaries of the last call and counts the calls, so a test can tell a sheet closed
// without importing from one that imported.
struct RecordingDelegate : AppleMediaLibrarySheetDelegate
{
    QList<QVariantMap> dictionaries;
    int calls = 0;
    void appleMediaLibrarySheetDidChoosePhotosOrVideosWithDictionaries(AppleMediaLibrarySheet *,
                                                                       const QList<QVariantMap> &d) override
    {
        ++calls;
        dictionaries = d;
    }
};

} // namespace

// The tests share one folder, filled once in initTestCase, and check exact counts and orders.
// Another file there changes the expected numbers in several tests.
class TestAppleMediaLibrarySheet : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // A folder inside m_dir, not m_dir itself, so that outside.png can lie beside it and still be
    // removed with the temporary directory.
    QString m_folder;
    std::unique_ptr<QWidget> m_window;

    // Missing folders on the way are created. The age in days becomes the modification time, which
    // decides the order of the scan.
    void write(const QString &relative, const QByteArray &data, int daysAgo)
    {
        const QString path = QDir(m_folder).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        [&] {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(data);
            // Closing first puts the buffered data on disk. Written later, it would set the
            // modification time back to now.
            file.close();
            // A file has to be open for its time to be set. ReadWrite keeps the contents, where
            // WriteOnly alone would empty the file again.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-daysAgo), QFileDevice::FileModificationTime));
        }();
    }
    // The collections arrive some time after the sheet opens, so this waits for them before a test
    // clicks anything. The sheet is given a bare pointer to the delegate, which callers declare
    // first so that it lives longer.
    std::shared_ptr<AppleMediaLibrarySheet> openSheet(RecordingDelegate *delegate)
    {
        auto sheet = std::make_shared<AppleMediaLibrarySheet>();
        sheet->setAppleMediaLibrarySheetDelegate(delegate);
        sheet->openAsSheetModalForWindow(m_window.get());
        [&] { QTRY_VERIFY(sheet->hasFetchedCollections()); }();
        settle();
        return sheet;
    }
    // Items are named by strings: a constant of the sheet, or a group and a name such as
    // "COLLECTIONS/Holidays".
    static void clickOutline(AppleMediaLibrarySheet *sheet, const QString &item)
    {
        QTreeView *outline = sheet->collectionsOutlineView();
        const QModelIndex index = sheet->outlineIndexForItem(item);
        [&] { QVERIFY(index.isValid()); }();
        // Scrolling comes before visualRect, since a row out of view has its rectangle outside the
        // viewport and the click would miss it.
        outline->scrollTo(index);
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->visualRect(index).center());
        settle();
    }
    // The position in assetsToDisplay serves as the row in the grid, so the two must keep the same
    // order. An unknown name gives -1, which makes an invalid index that clickItem reports.
    static int rowOf(AppleMediaLibrarySheet *sheet, const QString &fileName)
    {
        const auto &assets = sheet->assetsToDisplay();
        for (int i = 0; i < assets.size(); ++i)
            if (QFileInfo(assets.at(i).path).fileName() == fileName)
                return i;
        return -1;
    }
    // A click without modifiers adds to the choice, so a test chooses several items by calling
    // this once for each.
    static void clickItem(AppleMediaLibrarySheet *sheet, const QString &fileName,
                          Qt::KeyboardModifiers modifiers = {})
    {
        QListView *grid = sheet->photosCollectionView();
        const QModelIndex index = grid->model()->index(rowOf(sheet, fileName), 0);
        [&] { QVERIFY(index.isValid()); }();
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->visualRect(index).center());
        settle(2);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("Pictures"));
        // The six listed files are 1, 2, 3, 400, 500 and 600 days old. No two share an age, so
        // newest first has a single right answer.
        write(QStringLiteral("wedding.png"), pngOf(QColor(200, 90, 70)), 400);
        // The contents are PNG despite the name. The tests go by the file name and compare bytes,
        // so this makes no difference to them.
        write(QStringLiteral("harbour.jpg"), pngOf(QColor(60, 110, 190)), 2);
        write(QStringLiteral("clip.mp4"), mp4Video(), 1);
        write(QStringLiteral("voice.wav"), wavSound(), 3);
        write(QStringLiteral("notes.txt"), "words", 1);
        write(QStringLiteral("Holidays/beach.png"), pngOf(QColor(230, 200, 90)), 500);
        write(QStringLiteral("Holidays/1999/hut.png"), pngOf(QColor(90, 160, 90)), 600);
        // A link to a picture outside the folder is not followed.
        write(QStringLiteral("../outside.png"), pngOf(Qt::black), 1);
        // The link itself lies inside the folder and has a picture's name, so just its target can
        // be the reason for leaving it out.
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("outside.png")), QDir(m_folder).filePath(QStringLiteral("outside-link.png"))));
        // Nine levels down: beyond the depth the scan goes.
        write(QStringLiteral("d1/d2/d3/d4/d5/d6/d7/d8/d9/deep.png"), pngOf(Qt::gray), 1);
        // The sheet takes its folder from this setting, so it has to be in place before a sheet is
        // opened.
        UserDefaults::standardUserDefaults().setString(AppleMediaLibrarySheet::FolderDefaultsKey, m_folder);
    }
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1300, 900);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Puts back what a test may have changed, the appearance and the folder setting. It runs after
    // a failed check too, so one failure does not spoil the next test.
    void cleanup()
    {
        m_window.reset();
        TestSupport::setDarkAppearance(false);
        UserDefaults::standardUserDefaults().setString(AppleMediaLibrarySheet::FolderDefaultsKey, m_folder);
    }

    void theScanListsMediaAndFolders()
    {
        const AppleMediaLibraryScan scan = AppleMediaLibrarySheet::scanFolder(m_folder);
        QStringList names;
        for (const AppleMediaLibraryAsset &asset : scan.assets)
            names << QFileInfo(asset.path).fileName();
        // Newest first; no text file, no link out of the folder, nothing below eight levels.
        QCOMPARE(names, (QStringList{"clip.mp4", "harbour.jpg", "voice.wav", "wedding.png", "beach.png", "hut.png"}));
        QVERIFY(scan.folders.contains(QStringLiteral("Holidays")));
        QVERIFY(scan.folders.contains(QStringLiteral("Holidays/1999")));
        // The eighth level is listed even though no picture was found in it. The ninth, with
        // deep.png, is not.
        QVERIFY(scan.folders.contains(QStringLiteral("d1/d2/d3/d4/d5/d6/d7/d8")));
        QVERIFY(!scan.folders.contains(QStringLiteral("d1/d2/d3/d4/d5/d6/d7/d8/d9")));
        // Leaving out what lies too deep does not count as truncation.
        QVERIFY(!scan.truncated);
    }

    // The rows hold keywords, which the test turns into paths.
    void availability_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("available");
        QTest::newRow("the folder") << "pictures" << true;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("a file") << "file" << false;
    }
    void availability()
    {
        QFETCH(QString, folder);
        QFETCH(bool, available);
        // The last case is notes.txt, a path that exists but is not a folder.
        const QString path = folder == u"pictures" ? m_folder
                             : folder == u"missing" ? m_dir.filePath(QStringLiteral("none"))
                                                    : QDir(m_folder).filePath(QStringLiteral("notes.txt"));
        // Cleanup sets this back to the real folder.
        UserDefaults::standardUserDefaults().setString(AppleMediaLibrarySheet::FolderDefaultsKey, path);
        QCOMPARE(AppleMediaLibrarySheet::appleMediaLibrarySheetIsAvailable(), available);
        // The add media sheet's button follows.
        QTemporaryDir packageDir;
        // Locals are destroyed in reverse order: the sheet declared below goes first, then the
        // package, then the directory holding its files. Keep them in this order.
        CoreDataPackageController package(QUrl::fromLocalFile(packageDir.filePath(QStringLiteral("T.alrpkg"))));
        QVERIFY(package.open().isNull());
        Person *person = package.managedObjectContext()->createNewPerson();
        std::shared_ptr<AddMediaSheet> sheet(AddMediaSheet::initWithMediaContainersToAddTo({person}, &package, nullptr));
        sheet->openAsSheetModalForWindow(m_window.get());
        QCOMPARE(sheet->addFromAppleMediaLibraryButton()->isEnabled(), available);
        sheet->close();
    }

    void choosingItemsOneByOne()
    {
        RecordingDelegate delegate;
        auto sheet = openSheet(&delegate);
        // Group rows cannot be chosen.
        clickOutline(sheet.get(), AppleMediaLibrarySheet::SmartAlbumsItem);
        QVERIFY(sheet->collectionsOutlineView()->selectionModel()->selectedIndexes().isEmpty());
        // With the group row refused no album is chosen, so the grid has nothing to show.
        QVERIFY(sheet->assetsToDisplay().isEmpty());
        clickOutline(sheet.get(), AppleMediaLibrarySheet::AllPhotosItem);
        // All Photos also takes in the subfolders: four files at the top, beach.png and hut.png
        // below, and the sound among them.
        QCOMPARE(sheet->assetsToDisplay().size(), 6);
        QVERIFY(!sheet->importButton()->isEnabled());

        // The sound is dimmed and cannot be chosen.
        clickItem(sheet.get(), QStringLiteral("voice.wav"));
        QVERIFY(sheet->selectedAssetPaths().isEmpty());
        clickItem(sheet.get(), QStringLiteral("wedding.png"));
        clickItem(sheet.get(), QStringLiteral("clip.mp4"));
        clickItem(sheet.get(), QStringLiteral("harbour.jpg"));
        QCOMPARE(sheet->selectedAssetPaths().size(), 3);
        QVERIFY(sheet->importButton()->isEnabled());
        // A selection over a range is refused as a whole.
        QItemSelectionModel *selection = sheet->photosCollectionView()->selectionModel();
        QAbstractItemModel *model = sheet->photosCollectionView()->model();
        // Rows 0 to 5 are all six items, the sound included. beach.png and hut.png are not chosen
        // yet, so a range accepted in part would raise the count above 3.
        selection->select(QItemSelection(model->index(0, 0), model->index(5, 0)), QItemSelectionModel::Select);
        QCOMPARE(sheet->selectedAssetPaths().size(), 3);
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("applemedialibrarysheet"));
        TestSupport::setDarkAppearance(true);
        settle();
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("applemedialibrarysheet-dark"));
        TestSupport::setDarkAppearance(false);

        // Another album: the choice starts again.
        clickOutline(sheet.get(), QStringLiteral("COLLECTIONS/Holidays"));
        // Just beach.png: hut.png lies in Holidays/1999, and an album does not include the folders
        // below it.
        QCOMPARE(sheet->assetsToDisplay().size(), 1);
        QVERIFY(sheet->selectedAssetPaths().isEmpty());
        QVERIFY(!sheet->importButton()->isEnabled());
        clickOutline(sheet.get(), QStringLiteral("SMART ALBUMS/Videos"));
        QCOMPARE(sheet->assetsToDisplay().size(), 1);
        clickOutline(sheet.get(), QStringLiteral("SMART ALBUMS/Recent"));
        // The files of 1, 2 and 3 days, so the sound is listed here too. The next oldest is 400
        // days old.
        QCOMPARE(sheet->assetsToDisplay().size(), 3);
        sheet->close();
        // Closing after items had been chosen must not tell the delegate anything.
        QCOMPARE(delegate.calls, 0);
    }

    void importCopiesWithTheirDates()
    {
        RecordingDelegate delegate;
        auto sheet = openSheet(&delegate);
        clickOutline(sheet.get(), AppleMediaLibrarySheet::AllPhotosItem);
        for (const char *name : {"wedding.png", "clip.mp4", "harbour.jpg"})
            clickItem(sheet.get(), QString::fromLatin1(name));
        QTest::mouseClick(sheet->importButton(), Qt::LeftButton);
        // The delegate is called some time after the click, once the copies are there, so this
        // polls.
        QTRY_COMPARE(delegate.calls, 1);
        QVERIFY(!sheet->isOpen());
        QCOMPARE(delegate.dictionaries.size(), 3);
        // Made absolute so that it can be compared as the beginning of the copies' paths.
        const QString temp = QFileInfo(DatabasesManager::pathToArborloreTempFolder()).absoluteFilePath();
        QStringList originals;
        for (const QVariantMap &dictionary : delegate.dictionaries) {
            const QString copy = dictionary.value(QStringLiteral("url")).toUrl().toLocalFile();
            QVERIFY(copy.startsWith(temp));
            const QDateTime date = dictionary.value(QStringLiteral("date")).toDateTime();
            // The copy is the original's bytes; the date is the original's.
            QFile file(copy);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // A copy is matched to its original by contents, not by name. The three files differ
            // in their bytes, so a copy matches one of them at most.
            for (const char *name : {"wedding.png", "clip.mp4", "harbour.jpg"}) {
                QFile original(QDir(m_folder).filePath(QString::fromLatin1(name)));
                QVERIFY(original.open(QIODevice::ReadOnly));
                if (original.readAll() == bytes) {
                    originals << QString::fromLatin1(name);
                    QCOMPARE(date, QFileInfo(original).lastModified());
                }
            }
            // The recording delegate leaves the copies where they are, so the test removes them.
            QFile::remove(copy);
        }
        originals.sort();
        // Three different names from three copies show that no file was left out or imported
        // twice. Sorting makes the order of delivery irrelevant.
        QCOMPARE(originals, (QStringList{"clip.mp4", "harbour.jpg", "wedding.png"}));
    }

    void theAddMediaSheetTakesTheImportAsCandidates()
    {
        QTemporaryDir packageDir;
        CoreDataPackageController package(QUrl::fromLocalFile(packageDir.filePath(QStringLiteral("T.alrpkg"))));
        QVERIFY(package.open().isNull());
        Person *person = package.managedObjectContext()->createNewPerson();
        std::shared_ptr<AddMediaSheet> sheet(AddMediaSheet::initWithMediaContainersToAddTo({person}, &package, nullptr));
        sheet->openAsSheetModalForWindow(m_window.get());
        QTest::mouseClick(sheet->addFromAppleMediaLibraryButton(), Qt::LeftButton);
        settle();
        // Used up to the import click and not after it, as importing closes the library sheet.
        AppleMediaLibrarySheet *library = sheet->appleMediaLibrarySheet();
        QVERIFY(library);
        QTRY_VERIFY(library->hasFetchedCollections());
        clickOutline(library, AppleMediaLibrarySheet::AllPhotosItem);
        clickItem(library, QStringLiteral("wedding.png"));
        clickItem(library, QStringLiteral("clip.mp4"));
        QTest::mouseClick(library->importButton(), Qt::LeftButton);
        // The candidates reach the add media sheet after the click has returned, hence the wait.
        QTRY_COMPARE(sheet->addMediaController()->entriesToAdd().size(), 2);
        QStringList kinds;
        for (const AddMediaControllerEntryPointer &entry : sheet->addMediaController()->entriesToAdd()) {
            kinds << entry->mediaEntityName();
            QVERIFY(!entry->proposedDate().isEmpty());
        }
        kinds.sort();
        QCOMPARE(kinds, (QStringList{"MediaPicture", "MediaVideo"}));
        // Noted before the media are added, while the files still wait in the temporary folder, so
        // their removal can be checked at the end.
        const QStringList copies = sheet->temporaryFilesWritten();
        QCOMPARE(copies.size(), 2);
        QTest::mouseClick(sheet->addMediaToContainerButton(), Qt::LeftButton);
        settle();
        // size() gives a size_t here, and QCOMPARE wants the same type on both sides.
        QCOMPARE(person->mediaRelations().size(), size_t(2));
        // The package has its own copies; the imported ones are gone.
        for (const QString &copy : copies)
            QVERIFY(!QFileInfo::exists(copy));
    }
};

ALR_TEST_MAIN(TestAppleMediaLibrarySheet)
#include "tst_applemedialibrarysheet.moc"
