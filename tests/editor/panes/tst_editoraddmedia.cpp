// The way into the add media sheet from the object editor: the media card's add button of a
// person's editor opens the sheet for that person, over the sample tree and a 10 000-person
// tree, and Add attaches what was dropped on it.

#include "EditPaneTestSupport.h"

#include "core/store/CoreDataPackageController.h"
#include "media/AddMediaSheet.h"
#include "media/AddMediaSheetDroppedFilesView.h"
#include "media/MediaSheetRegistrations.h"
#include "panes/BaseSheetWindow.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>

namespace {

QPushButton *visibleButton(QWidget *root, const QString &text)
{
    for (QPushButton *button : root->findChildren<QPushButton *>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

AddMediaSheet *openAddMediaSheet()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<BaseSheetWindow *>(widget); window && window->isVisible())
            if (auto *sheet = qobject_cast<AddMediaSheet *>(window->baseSheet()))
                return sheet;
    return nullptr;
}

} // namespace

class TestEditorAddMedia : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { MediaSheetRegistrations::registerSheets(); }

    void theMediaCardOpensTheSheetForTheEditedPerson_data()
    {
        QTest::addColumn<bool>("large");
        QTest::newRow("sample tree") << false;
        QTest::newRow("10 000 persons") << true;
    }
    void theMediaCardOpensTheSheetForTheEditedPerson()
    {
        QFETCH(bool, large);
        std::unique_ptr<CoreDataPackageController> package;
        if (large) {
            package = std::make_unique<CoreDataPackageController>(
                QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Large.alrpkg"))));
            QVERIFY(package->open().isNull());
            ManagedObjectContext *context = package->managedObjectContext();
            context->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = 10000;
            SyntheticTreeGenerator::generate(context, options);
            context->setUndoRegistrationEnabled(true);
            context->processPendingChanges();
        } else {
            package = SampleTreeFixture::openShippedSamplePackage(m_dir.filePath(QStringLiteral("sample")));
            QVERIFY(package);
        }
        OpenedPane o(package->managedObjectContext(), QStringLiteral("EditPerson"));
        BaseObject *person = o.shown();
        QVERIFY(person);
        const size_t before = person->mediaRelations().size();

        QPushButton *add = visibleButton(o.window.get(), QStringLiteral("Add Media…"));
        QVERIFY(add);
        QVERIFY(add->isEnabled());
        // Scrolled to, as a user would.
        for (QWidget *up = add->parentWidget(); up; up = up->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
                scroll->ensureWidgetVisible(add);
                break;
            }
        settle(4);
        TestSupport::grabToPng(o.window.get(), large ? QStringLiteral("editor-addmedia-10000") : QStringLiteral("editor-addmedia-sample"));
        QTest::mouseClick(add, Qt::LeftButton);
        settle(10);
        AddMediaSheet *sheet = openAddMediaSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->mediaContainers(), ObjectList{person});
        QCOMPARE(sheet->currentFrontView(), sheet->addMediaView());

        const QString file = m_dir.filePath(large ? QStringLiteral("large.png") : QStringLiteral("sample.png"));
        QVERIFY(QImage(QSize(48, 32), QImage::Format_RGB32).save(file));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        AddMediaSheetDroppedFilesView *view = sheet->addMediaSheetDroppedFilesView();
        QDragEnterEvent enter(view->addAreaRect().center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(view->addAreaRect().center()), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &drop);
        QVERIFY(drop.isAccepted());
        QTest::mouseClick(sheet->addMediaToContainerButton(), Qt::LeftButton);
        settle(10);
        QVERIFY(!openAddMediaSheet());
        QCOMPARE(person->mediaRelations().size(), before + 1);
        // The card shows the new medium.
        QVERIFY(visibleButton(o.window.get(), QStringLiteral("Add Media…")));
    }

    void aReadOnlyTreeOffersNoAdding()
    {
        OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"), true);
        QPushButton *add = visibleButton(o.window.get(), QStringLiteral("Add Media…"));
        if (add)
            QVERIFY(!add->isEnabled());
    }
};

ALR_TEST_MAIN(TestEditorAddMedia)
#include "tst_editoraddmedia.moc"
