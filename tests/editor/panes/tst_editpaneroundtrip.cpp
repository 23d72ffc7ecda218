// A person and a family edited through their panes over a copy of the sample tree: the edits
// reach the list and the title, undo and redo walk them back and forth, and a saved and reopened
// database shows them.

#include "app/MainWindow.h"
#include "core/database/SampleTree.h"
#include "core/edit/BaseEditController.h"
#include "core/edit/BaseEditListContentController.h"
#include "core/edit/EditPersonContentControllers.h"
#include "core/forms/FreeformControlsBaseControlDescription.h"
#include "core/forms/FreeformControlsDescription.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/panes/FunctionPaneClass.h"
#include "core/store/CoreDataPackageController.h"
#include "editor/panes/EditFamilyPane.h"
#include "editor/panes/EditPersonPane.h"
#include "lists/inspector/SectionedListSubViewController.h"
#include "panes/PathPaneContainerController.h"
#include "support/ScannedPdf.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each round drains the queued events and then waits 15 ms, so work that one round posts can still
// run in a later one. The default of 10 rounds takes at least 150 ms and settle(20) at least 300
// ms. No condition is polled, so the checks after a call have to establish that the expected state
// was reached.
void settle(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(15);
    }
}

// The sample tree opened from its package in a shown main window.
struct OpenedTree
{
    // The window is built on raw pointers to the package and its context, so the package has to
    // outlive it. Keep this member order: members are destroyed in reverse.
    std::unique_ptr<CoreDataPackageController> package;
    std::unique_ptr<MainWindow> window;
    // A failing QVERIFY just returns from the constructor. The object then counts as constructed,
    // its destructor still runs, and window or its content may be missing.
    explicit OpenedTree(const QString &path)
    {
        package = std::make_unique<CoreDataPackageController>(QUrl::fromLocalFile(path));
        // The result converts to true on failure, hence the negation; save() is tested the same
        // way below.
        QVERIFY(!package->open());
        window = std::make_unique<MainWindow>(package->managedObjectContext(), package.get(), QStringLiteral("Tree"));
        window->resize(1300, 820);
        window->initializeContent();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Teardown comes first, then the window goes, and the package closes last, because the window
    // works on the package's context. Closing here also lets a test open the same path again once
    // the scope of its first tree has ended.
    ~OpenedTree()
    {
        if (window)
            window->teardown();
        window.reset();
        if (package)
            package->close();
    }
    ManagedObjectContext *context() const { return package->managedObjectContext(); }
    // Presents the named pane in the window and returns its controller. With a null object the
    // root attribute is left out and the pane has to find its own root. The result is null when
    // the current pane is not an edit pane.
    BaseEditFunctionPaneController *open(const QString &paneName, BaseObject *object)
    {
        auto description = FunctionPaneDescription::create(paneName, context());
        if (object)
            description->setAttribute(BaseEditFunctionPaneController::RootObjectKey, QVariant::fromValue(object));
        window->pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
            description);
        settle(20);
        return qobject_cast<BaseEditFunctionPaneController *>(
            window->pathPaneContainerController()->currentPaneController());
    }
    // Object pointers die with their context, so after reopening an object is found again by its
    // stored uniqueID. This is a linear scan that returns null when nothing matches.
    BaseObject *objectWithUniqueID(const QString &entity, const QString &uniqueID) const
    {
        for (BaseObject *object : context()->allObjectsOfEntity(entity))
            if (object->value(QStringLiteral("uniqueID")).toString() == uniqueID)
                return object;
        return nullptr;
    }
    // The title is computed from the pane's current description, not read from a widget, so it
    // shows an edit only if the description leads to the edited object.
    QString title(BaseEditFunctionPaneController *pane) const
    {
        return pane->paneClass()->displayNameWithDescription(*pane->functionPaneDescription());
    }
};

// The date and place controls of the row of an event in the events card.
FreeformControlsDescription *rowControls(BaseEditController *controller, BaseObject *event)
{
    // Content controllers that are not lists are skipped by the cast, and rows are matched by
    // object identity. An event without a row gives null, which assign() reports as a failure.
    for (const auto &content : controller->currentContentProvider()->contentControllers())
        if (auto *list = dynamic_cast<BaseEditListContentController *>(content.get()))
            for (const auto &row : list->rows())
                if (row->object() == event)
                    return row->controlsDescription();
    return nullptr;
}

// Writes through the control description instead of the model's setter, so the value takes the
// form's route into the model. The QVERIFY lines leave this helper, not the calling test: a
// failure is recorded and the caller goes on to its next line.
void assign(FreeformControlsDescription *form, const QString &identifier, const QVariant &value)
{
    QVERIFY(form);
    FreeformControlsBaseControlDescription *control = form->findControlDescriptionForIdentifier(identifier);
    QVERIFY2(control, qPrintable(identifier));
    control->assignValue(value);
}

} // namespace

// The tests share one temporary folder, and each copies the sample tree there under a name of its
// own, so edits saved by one are not seen by another.
class TestEditPaneRoundTrip : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Registers the compiled-in sample tree by hand. Qt needs this when a resource sits in a
    // static library, where the linker can drop the automatic registration.
    void initTestCase() { Q_INIT_RESOURCE(arborlore_sample_tree); }
    void personEditUndoSaveReopen();
    void familyEditUndoSaveReopen();
    void pastedDocumentsBecomeMedia_data();
    void pastedDocumentsBecomeMedia();

private:
    // Deleted with its contents when the test object goes, so a package in it must be closed by
    // then.
    QTemporaryDir m_dir;
};

// Works in two phases on one file: edit, undo, redo and save in the inner block, then reopen and
// compare. Nothing but strings may cross from one phase to the other, since the model objects
// belong to the first context.
void TestEditPaneRoundTrip::personEditUndoSaveReopen()
{
    Error error;
    QVERIFY(SampleTree::copySampleTreeToFolder(m_dir.path(), &error, QStringLiteral("Persons")));
    const QString path = m_dir.filePath(QStringLiteral("Persons.alrpkg"));
    QString uniqueID;
    QString placeName;
    {
        OpenedTree tree(path);
        ManagedObjectContext *context = tree.context();
        Person *person = nullptr;
        // The first person with a birth event is kept; the loop then runs on without effect. The
        // start person is left out, so the selection below has to name somebody else.
        for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Person")))
            if (static_cast<Person *>(object)->birthEvent() && !person && object != context->startPerson())
                person = static_cast<Person *>(object);
        QVERIFY(person);
        uniqueID = person->value(QStringLiteral("uniqueID")).toString();
        // No root object is passed, so the list selection that follows decides who is edited.
        BaseEditFunctionPaneController *pane = tree.open(QStringLiteral("EditPersonPane"), nullptr);
        QVERIFY(qobject_cast<EditPersonPane *>(pane));
        // Picked in the list, then Edit.
        pane->sectionedListSubViewController()->setSelectedObjects({person});
        settle();
        BaseEditController *controller = pane->editController();
        // QCOMPARE wants the same type on both sides, hence the cast to the base class.
        QCOMPARE(controller->currentContentProvider()->rootObject(), static_cast<BaseObject *>(person));
        pane->toggleEditMode();
        settle();
        QVERIFY(controller->isInEditingMode());
        const QString oldName = person->firstName();
        const QString oldDate = person->birthEvent()->date();
        BaseObject *oldPlace = person->birthEvent()->assignedPlace();
        // A place different from the present one is needed; otherwise the checks after assigning
        // and after undoing could not tell the two states apart. The old place may be null, and
        // then the first place found will do.
        BaseObject *place = nullptr;
        for (BaseObject *candidate : context->allObjectsOfEntity(QStringLiteral("Place")))
            if (candidate != oldPlace && !place)
                place = candidate;
        QVERIFY(place);
        placeName = place->objectDescription();
        // First name, birth date and birth place, each through its control.
        auto *names = controller->currentContentProvider()->contentController<EditPersonNamesContentController>();
        QVERIFY(names);
        assign(names->freeformControlsDescription(), QStringLiteral("firstName"), QStringLiteral("Wendelin"));
        // Ends the undo group after each edit. The three closed groups are what lets each single
        // undo() below take back exactly one edit; edits left in one group would go together.
        context->closeUndoGroup();
        settle();
        assign(rowControls(controller, person->birthEvent()), QStringLiteral("date"), QStringLiteral("12 MAR 1890"));
        context->closeUndoGroup();
        settle();
        // The row's controls are looked up afresh for each edit, so nothing depends on the earlier
        // ones surviving the date change.
        assign(rowControls(controller, person->birthEvent()), QStringLiteral("place"), QVariant::fromValue(place));
        context->closeUndoGroup();
        settle();
        QCOMPARE(person->firstName(), QStringLiteral("Wendelin"));
        QCOMPARE(person->birthEvent()->date(), QStringLiteral("12 MAR 1890"));
        QCOMPARE(person->birthEvent()->assignedPlace(), place);
        QVERIFY(tree.title(pane).contains(QStringLiteral("Wendelin")));
        QVERIFY(person->fullName().contains(QStringLiteral("Wendelin")));
        // Undo three times: place, date, name; redo brings them back.
        context->undo();
        settle();
        QCOMPARE(person->birthEvent()->assignedPlace(), oldPlace);
        context->undo();
        settle();
        QCOMPARE(person->birthEvent()->date(), oldDate);
        context->undo();
        settle();
        QCOMPARE(person->firstName(), oldName);
        QVERIFY(!tree.title(pane).contains(QStringLiteral("Wendelin")));
        // The redos run in the order of the original edits: name, date, place. The values are
        // compared after the third.
        for (int i = 0; i < 3; ++i) {
            context->redo();
            settle();
        }
        QCOMPARE(person->firstName(), QStringLiteral("Wendelin"));
        QCOMPARE(person->birthEvent()->date(), QStringLiteral("12 MAR 1890"));
        QCOMPARE(person->birthEvent()->assignedPlace(), place);
        QVERIFY(!TestSupport::grabToPng(tree.window.get(), QStringLiteral("editpane-roundtrip-person")).isEmpty());
        // Saved after the redos, so the file has to hold the edited values and not the undone
        // ones.
        QVERIFY(!tree.package->save());
    }
    OpenedTree reopened(path);
    auto *person = static_cast<Person *>(reopened.objectWithUniqueID(QStringLiteral("Person"), uniqueID));
    QVERIFY(person);
    BaseEditFunctionPaneController *pane = reopened.open(QStringLiteral("EditPersonPane"), person);
    QVERIFY(pane);
    // This time the root object was passed to open(), so the pane must show it without any
    // selection in the list.
    QCOMPARE(pane->editController()->currentContentProvider()->rootObject(), static_cast<BaseObject *>(person));
    QCOMPARE(person->firstName(), QStringLiteral("Wendelin"));
    QCOMPARE(person->birthEvent()->date(), QStringLiteral("12 MAR 1890"));
    QVERIFY(person->birthEvent()->assignedPlace());
    // Compared by description, because the place remembered before belonged to the closed context.
    QCOMPARE(person->birthEvent()->assignedPlace()->objectDescription(), placeName);
    QVERIFY(reopened.title(pane).contains(QStringLiteral("Wendelin")));
}

void TestEditPaneRoundTrip::familyEditUndoSaveReopen()
{
    Error error;
    QVERIFY(SampleTree::copySampleTreeToFolder(m_dir.path(), &error, QStringLiteral("Families")));
    const QString path = m_dir.filePath(QStringLiteral("Families.alrpkg"));
    QString uniqueID;
    {
        OpenedTree tree(path);
        ManagedObjectContext *context = tree.context();
        BaseEditFunctionPaneController *pane = tree.open(QStringLiteral("EditFamilyPane"), nullptr);
        QVERIFY(qobject_cast<EditFamilyPane *>(pane));
        // Opened without a root, the pane picks a family itself, and the test edits whichever one
        // that is.
        auto *family = static_cast<Family *>(pane->editController()->currentContentProvider()->rootObject());
        QVERIFY(family);
        uniqueID = family->value(QStringLiteral("uniqueID")).toString();
        pane->toggleEditMode();
        settle();
        BaseEditController *controller = pane->editController();
        // The first event of the family is taken whatever its kind, as nothing but its date is
        // used.
        FamilyEvent *marriage = nullptr;
        for (BaseObject *event : family->events())
            if (!marriage)
                marriage = static_cast<FamilyEvent *>(event);
        QVERIFY(marriage);
        const QString oldDate = marriage->date();
        assign(rowControls(controller, marriage), QStringLiteral("date"), QStringLiteral("3 OCT 1911"));
        context->closeUndoGroup();
        settle();
        QCOMPARE(marriage->date(), QStringLiteral("3 OCT 1911"));
        context->undo();
        settle();
        QCOMPARE(marriage->date(), oldDate);
        context->redo();
        settle();
        QCOMPARE(marriage->date(), QStringLiteral("3 OCT 1911"));
        QVERIFY(!tree.package->save());
    }
    OpenedTree reopened(path);
    auto *family = static_cast<Family *>(reopened.objectWithUniqueID(QStringLiteral("Family"), uniqueID));
    QVERIFY(family);
    BaseEditFunctionPaneController *pane = reopened.open(QStringLiteral("EditFamilyPane"), family);
    QVERIFY(pane);
    QCOMPARE(pane->editController()->currentContentProvider()->rootObject(), static_cast<BaseObject *>(family));
    bool found = false;
    // The event was not remembered by an identifier, so it is enough that one of the reopened
    // family's events carries the new date.
    for (BaseObject *event : family->events())
        found = found || static_cast<Event *>(event)->date() == QLatin1String("3 OCT 1911");
    QVERIFY(found);
}

// The kind selects what goes on the clipboard, accepted is the expected result of the paste, and
// entity is the expected type of the new media object, left empty where nothing is added.
void TestEditPaneRoundTrip::pastedDocumentsBecomeMedia_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("entity");
    QTest::newRow("picture") << "image" << true << "MediaPicture";
    // A scanned page is the picture it wraps; a page without picture falls through to the
    // image data beside it, and without any adds nothing.
    QTest::newRow("one-page PDF wrapping a JPEG") << "pdf1jpeg" << true << "MediaPicture";
    QTest::newRow("one-page PDF without picture, with image data") << "pdf1image" << true << "MediaPicture";
    QTest::newRow("one-page PDF without picture") << "pdf1" << false << "";
    QTest::newRow("two-page PDF") << "pdf2" << true << "MediaPDF";
    QTest::newRow("broken PDF") << "broken" << false << "";
    QTest::newRow("text only") << "text" << false << "";
    QTest::newRow("read-only") << "readonly" << false << "";
}

// A paste passes two stages: the pane first judges the offered formats, then tries to turn the
// content into media. A broken PDF passes the first and fails the second, so both answers are
// checked.
void TestEditPaneRoundTrip::pastedDocumentsBecomeMedia()
{
    QFETCH(QString, kind);
    QFETCH(bool, accepted);
    QFETCH(QString, entity);
    Error error;
    // The data tag gives each row its own package in the shared folder: "two-page PDF" becomes
    // "Scan-two-page-PDF".
    const QString name = QStringLiteral("Scan %1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    QVERIFY(SampleTree::copySampleTreeToFolder(m_dir.path(), &error, name));
    OpenedTree tree(m_dir.filePath(name + QStringLiteral(".alrpkg")));
    ManagedObjectContext *context = tree.context();
    BaseEditFunctionPaneController *pane = tree.open(QStringLiteral("EditPersonPane"), nullptr);
    QVERIFY(pane);
    BaseObject *person = pane->editController()->currentContentProvider()->rootObject();
    QVERIFY(person);
    auto data = std::make_unique<QMimeData>();
    // QPdfWriter begins with a page already open, so newPage() is called from the second page on:
    // once for pdf(2), not at all for pdf(1). The painter must end before the bytes are returned,
    // because ending it writes the closing part of the document.
    auto pdf = [](int pages) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            painter.drawText(100, 100, QStringLiteral("Page %1").arg(page + 1));
        }
        painter.end();
        return bytes;
    };
    // The two images differ in size and colour, 120 by 80 dark cyan against 90 by 60 red, so the
    // stored file reveals which source was used.
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QImage scanned(90, 60, QImage::Format_RGB32);
    scanned.fill(QColor(200, 40, 40));
    if (kind == QLatin1String("image") || kind == QLatin1String("readonly")) {
        data->setImageData(image);
    } else if (kind == QLatin1String("pdf1jpeg")) {
        // Both sources are offered at once; the picture inside the PDF has to win over the image
        // data.
        data->setData(QStringLiteral("application/pdf"),
                      ScannedPdf::pdfWithImage(ScannedPdf::jpegOf(scanned), scanned.size(), "DCTDecode"));
        data->setImageData(image);
    } else if (kind == QLatin1String("pdf1image")) {
        data->setData(QStringLiteral("application/pdf"), pdf(1));
        data->setImageData(image);
    } else if (kind == QLatin1String("pdf1")) {
        data->setData(QStringLiteral("application/pdf"), pdf(1));
    } else if (kind == QLatin1String("pdf2")) {
        data->setData(QStringLiteral("application/pdf"), pdf(2));
    } else if (kind == QLatin1String("broken")) {
        data->setData(QStringLiteral("application/pdf"), QByteArray("%PDF-1.4 this is not a document"));
    } else {
        data->setText(QStringLiteral("just text"));
    }
    if (kind == QLatin1String("readonly"))
        context->setReadOnly(true);
    // Counted before the paste, since the person may already have media.
    const size_t media = person->toMany(QStringLiteral("mediaRelations")).size();
    // True also for "pdf1" and "broken", because their formats are acceptable even though their
    // content yields nothing.
    QCOMPARE(pane->isDocumentScanValidRequestorForSendType(data->formats()),
             kind != QLatin1String("text") && kind != QLatin1String("readonly"));
    QCOMPARE(pane->scanDocumentFromNSPasteboard(data.get()), accepted);
    settle();
    const ObjectList &relations = person->toMany(QStringLiteral("mediaRelations"));
    QCOMPARE(relations.size(), media + (accepted ? 1 : 0));
    if (accepted) {
        // The new relation is expected at the end of the list. Nothing has been saved here, so the
        // paste itself must have written the file checked below.
        BaseObject *added = relations.back()->toOne(QStringLiteral("baseMedia"));
        QVERIFY(added);
        QCOMPARE(added->entityName(), entity);
        const QString file = tree.package->mediaFolderPath() + QLatin1Char('/')
                             + added->value(QStringLiteral("fileName")).toString();
        QVERIFY(QFileInfo::exists(file));
        if (entity == QLatin1String("MediaPicture")) {
            // The scanned page's own picture, else the image data.
            const QImage stored(file);
            const QImage &expected = kind == QLatin1String("pdf1jpeg") ? scanned : image;
            QCOMPARE(stored.size(), expected.size());
            const QColor centre = stored.pixelColor(stored.width() / 2, stored.height() / 2);
            const QColor wanted = expected.pixelColor(0, 0);
            // JPEG is lossy, so each channel may be off by up to 11: a red of 200 passes from 189
            // to 211. The sources are plain fills, so any one of their pixels gives the wanted
            // colour.
            QVERIFY2(qAbs(centre.red() - wanted.red()) < 12 && qAbs(centre.green() - wanted.green()) < 12
                         && qAbs(centre.blue() - wanted.blue()) < 12,
                     qPrintable(centre.name()));
        }
        // The test never switched editing on; an accepted paste has to do that itself.
        QVERIFY(pane->editController()->isInEditingMode());
    }
}

// The include below brings in the moc output, which is needed here because the Q_OBJECT class is
// declared in a .cpp file.
ALR_TEST_MAIN(TestEditPaneRoundTrip)
#include "tst_editpaneroundtrip.moc"
