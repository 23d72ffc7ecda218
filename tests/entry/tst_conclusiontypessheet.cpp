/*
 * Drives the sheet that edits conclusion types and checks the model operations it relies on.
 * Before a test, init provides a shown window and a context filled with the sample tree. openSheet
 * opens a sheet for one entity name on that window; a test then acts through the sheet, its table
 * model or its buttons and reads the result back from the ConclusionType objects. Several tests
 * end with an undo on the context, to see that a user action forms one step. Tests close the
 * sheets they open, and cleanup drops the window before the context.
 */
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include "EntryTestSupport.h"

#include "core/model/ConclusionType.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "entry/EditConclusionTypesSheet.h"
#include "entry/EntrySheetRegistrations.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

// Searches the whole widget tree below the window and skips boxes that exist but are hidden. Null
// means that no question is being asked. This works because remove() returns while its alert is
// still open instead of blocking until it is answered.
QMessageBox *openAlert(QWidget *window)
{
    for (QMessageBox *box : window->findChildren<QMessageBox *>())
        if (box->isVisible())
            return box;
    return nullptr;
}

// A square, single-colour picture encoded in memory. The tests choose the side to differ from
// ConclusionType::IconSide, so that scaling can be seen in the stored size.
QByteArray pngOfSize(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

} // namespace

// The conclusion types sheet and the core operations behind it.
class TestConclusionTypesSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    // Sheets are handed the raw pointer, so the context has to stay alive for as long as a sheet
    // is open on it.
    std::unique_ptr<ManagedObjectContext> m_context;

    // The entity name decides which list of types the sheet shows. The caller keeps the returned
    // pointer for as long as it uses the sheet, and closes the sheet itself.
    std::shared_ptr<EditConclusionTypesSheet> openSheet(const QString &entity)
    {
        auto sheet = std::make_shared<EditConclusionTypesSheet>(m_context.get(), entity);
        sheet->openAsSheetModalForWindow(m_window.get());
        return sheet;
    }
    // A user-made person event type carried by `count` events of the sample tree.
    ConclusionType *usedPersonEventType(int count, ObjectList *events)
    {
        // The new type takes over events that already exist: setToOne replaces whatever type they
        // had before. The events are also appended to the caller's list, so a test can follow them
        // after the type is gone.
        ConclusionType *type = m_context->addNewPersonEventConclusion();
        type->setValue(QStringLiteral("name"), QStringLiteral("Emigration"));
        const ObjectList all = m_context->allObjectsOfEntity(QStringLiteral("PersonEvent"));
        // Stops early when the tree has fewer events than asked for, so a caller that relies on
        // the exact number has to check it, as the removal test does with 10.
        for (int i = 0; i < count && i < int(all.size()); ++i) {
            all[size_t(i)]->setToOne(QStringLiteral("conclusionType"), type);
            events->push_back(all[size_t(i)]);
        }
        m_context->processPendingChanges();
        return type;
    }

private slots:
    // Qt Test calls this before each test function and each data row, so changes made by one row
    // never reach the next. A failed check here keeps the test itself from running.
    void init()
    {
        m_window = EntryTestSupport::shownWindow(QSize(1200, 900));
        QVERIFY(m_window);
        m_context = std::make_unique<ManagedObjectContext>();
        QVERIFY(SampleTreeFixture::importSampleTree(m_context.get()));
    }
    // Runs after a failed test as well. The window goes first, so widgets still below it are
    // destroyed while the objects they show exist. The appearance is reset here because a
    // screenshot row may have stopped while dark.
    void cleanup()
    {
        m_window.reset();
        m_context.reset();
        TestSupport::setDarkAppearance(false);
    }

    void columnsAndTitlePerList_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<bool>("reordering");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("placeholder");
        // Additional names come without standard types: their list starts empty.
        QTest::addColumn<bool>("standardTypes");
        // Two columns are common to the lists, and isDefault and placeholder add one each. Person
        // events thus have 2 + 0 + 1 = 3 columns, associates 2 + 0 + 0 = 2 and priorities 2 + 1 +
        // 0 = 3.
        QTest::newRow("person events") << "ConclusionPersonEventType" << false << false << true << true;
        QTest::newRow("family events") << "ConclusionFamilyEventType" << false << false << true << true;
        QTest::newRow("person facts") << "ConclusionPersonFactType" << false << false << true << true;
        QTest::newRow("names") << "ConclusionAdditionalNameType" << false << false << true << false;
        QTest::newRow("associates") << "ConclusionAssociateRelationType" << false << false << false << true;
        QTest::newRow("priorities") << "ConclusionToDoPriorityType" << true << true << false << true;
        QTest::newRow("statuses") << "ConclusionToDoStatusType" << true << true << false << true;
        // The one list with a default but without reordering, which shows that the two abilities
        // are independent of each other.
        QTest::newRow("to-do types") << "ConclusionToDoTypeType" << false << true << false << true;
    }
    void columnsAndTitlePerList()
    {
        QFETCH(QString, entity);
        QFETCH(bool, reordering);
        QFETCH(bool, isDefault);
        QFETCH(bool, placeholder);
        QFETCH(bool, standardTypes);
        auto sheet = openSheet(entity);
        QCOMPARE(sheet->titleForHeader(), L10n::app("_EditConclusionTypesSheet_Title_" + entity));
        // The title must differ from its own key, so a lookup that merely hands the key back
        // cannot pass as a translation.
        QVERIFY(sheet->titleForHeader() != "_EditConclusionTypesSheet_Title_" + entity);
        QCOMPARE(sheet->supportsReordering(), reordering);
        QCOMPARE(sheet->supportsIsDefault(), isDefault);
        QCOMPARE(sheet->tableModel()->columnCount(), 2 + int(isDefault) + int(placeholder));
        QCOMPARE(sheet->tableModel()->rowCount(), int(m_context->allObjectsOfEntity(entity).size()));
        // An empty table is expected just where the row says there are no standard types, so a
        // list that failed to load is not mistaken for an empty one.
        QCOMPARE(sheet->tableModel()->rowCount() > 0, standardTypes);
        QVERIFY(sheet->sheet()->minimumWidth() >= 900 && sheet->sheet()->minimumHeight() >= 500);
        // Without this the names list would have no object at row 0 to select. The added type is
        // user-made, which is also why the remove button is expected to be enabled for this list
        // alone.
        if (!standardTypes)
            sheet->add();
        // The selected type's form follows the selection.
        sheet->selectObject(sheet->tableModel()->objectAtRow(0));
        QVERIFY(sheet->selectedConclusionType());
        QVERIFY(sheet->freeformControlsView());
        // A standard type stays; a user-made one may go.
        QCOMPARE(sheet->removeButton()->isEnabled(), !standardTypes);
        sheet->close();
    }

    void bottomAreaHeight_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("area");
        // Forms of 0 and 60 both give 156, so the area has a least height. A form of 300 gives
        // 356, which is 56 more than the form itself, so a tall form is never squeezed.
        QTest::newRow("none") << 0 << 156;
        QTest::newRow("small") << 60 << 156;
        QTest::newRow("tall") << 300 << 356;
    }
    void bottomAreaHeight()
    {
        QFETCH(int, form);
        QFETCH(int, area);
        QCOMPARE(EditConclusionTypesSheet::bottomAreaHeightForFormHeight(form), area);
    }

    void addedOrderedTypeIsLastAndSelected_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::newRow("priorities") << "ConclusionToDoPriorityType";
        QTest::newRow("statuses") << "ConclusionToDoStatusType";
    }
    void addedOrderedTypeIsLastAndSelected()
    {
        QFETCH(QString, entity);
        auto sheet = openSheet(entity);
        // The count before adding is also the row index of the new last row, and it is used in
        // that sense further down.
        const int rows = sheet->tableModel()->rowCount();
        sheet->add();
        QCOMPARE(sheet->tableModel()->rowCount(), rows + 1);
        ConclusionType *added = sheet->selectedConclusionType();
        // User-made matters here: it is what allows the type to be removed again, as the button
        // check below expects.
        QVERIFY(added && added->isUserCreated());
        QCOMPARE(sheet->tableModel()->rowOfObject(added), rows);
        QVERIFY(sheet->removeButton()->isEnabled());
        // Dragging it to the top reorders the list, one undo step.
        auto *model = static_cast<ConclusionTypesTableModel *>(sheet->tableModel());
        // mimeData() hands over a new object that the caller owns, hence the unique_ptr. The same
        // data serves for both the refused and the accepted drop.
        std::unique_ptr<QMimeData> drag(model->mimeData({model->index(rows, 0)}));
        QVERIFY(drag);
        // Row -1 with a valid parent means a drop onto a row, which is refused. The next call uses
        // row 0 and an invalid parent, meaning the gap above the first row, and that one moves the
        // type.
        QVERIFY(!model->canDropMimeData(drag.get(), Qt::MoveAction, -1, -1, model->index(0, 0)));
        model->dropMimeData(drag.get(), Qt::MoveAction, 0, 0, QModelIndex());
        QCOMPARE(sheet->tableModel()->rowOfObject(added), 0);
        // A single undo has to bring the type back to the last row. The type itself must still
        // exist, since adding it was an earlier step.
        m_context->undo();
        m_context->processPendingChanges();
        QCOMPARE(sheet->tableModel()->rowOfObject(added), rows);
        sheet->close();
    }

    void dropsOutsideTheOrderedListsAreRefused()
    {
        auto sheet = openSheet(QStringLiteral("ConclusionPersonEventType"));
        auto *model = static_cast<ConclusionTypesTableModel *>(sheet->tableModel());
        // A list without a fixed order offers nothing to drag: there is no mime data and its items
        // lack the drag flag.
        QVERIFY(!model->mimeData({model->index(0, 0)}));
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsDragEnabled));
        QMimeData data;
        // The payload is the dragged row's index as text. The data is made by hand with a
        // plausible index, so the refusal must come from the kind of list and not from a bad
        // number.
        data.setData(ConclusionTypesTableModel::RowIndexMimeType, "1");
        QVERIFY(!model->canDropMimeData(&data, Qt::MoveAction, 0, 0, QModelIndex()));
        sheet->close();

        auto priorities = openSheet(QStringLiteral("ConclusionToDoPriorityType"));
        auto *ordered = static_cast<ConclusionTypesTableModel *>(priorities->tableModel());
        // This list does accept drops, so here the payload alone is at fault: an index below the
        // first row, one far beyond the last, and text that is no number. The index has to be
        // checked before it is used to move a row.
        for (const QByteArray &index : {QByteArray("-1"), QByteArray("999"), QByteArray("x")}) {
            QMimeData bad;
            bad.setData(ConclusionTypesTableModel::RowIndexMimeType, index);
            QVERIFY(!ordered->canDropMimeData(&bad, Qt::MoveAction, 0, 0, QModelIndex()));
        }
        priorities->close();
    }

    void removingAnUnusedTypeAsksNothing()
    {
        auto sheet = openSheet(QStringLiteral("ConclusionPersonEventType"));
        sheet->add();
        // Fetched before the removal, because afterwards the sheet has no selected type to ask
        // for. The pointer can still be asked isDeleted() once the type is removed.
        ConclusionType *added = sheet->selectedConclusionType();
        QVERIFY(added);
        sheet->remove();
        // No event has this new type, so nothing would lose its link and the removal goes through
        // at once.
        QVERIFY(!openAlert(sheet->sheet()));
        QVERIFY(added->isDeleted());
        QVERIFY(!sheet->selectedConclusionType());
        sheet->close();
    }

    void removingAUsedTypeAsksAndNullifiesInOneUndoStep()
    {
        ObjectList events;
        ConclusionType *type = usedPersonEventType(10, &events);
        // Confirms that the helper found ten events in the sample tree; with fewer, the list in
        // the question might not reach its limit and the line count below would mean nothing.
        QCOMPARE(type->countOfAssociatedObjects(), 10);
        QCOMPARE(int(type->associatedObjects().size()), 10);
        const QStringList lines = EditConclusionTypesSheet::deleteQuestionInformativeForConclusionType(type)
                                      .split(QLatin1Char('\r'));
        // The text is split at carriage returns into the explanation, an empty line and then one
        // line per object, up to MaximumListedObjects. The ten events have to fill that limit for
        // this count to hold.
        QCOMPARE(lines.size(), 2 + EditConclusionTypesSheet::MaximumListedObjects);
        QCOMPARE(lines.at(0), L10n::app("_EditConclusionTypesSheet_DeleteConclusionInformative"));
        QVERIFY(lines.at(1).isEmpty());
        QCOMPARE(lines.at(2), events.front()->objectDescription());

        auto sheet = openSheet(QStringLiteral("ConclusionPersonEventType"));
        sheet->selectObject(type);
        sheet->remove();
        QMessageBox *alert = openAlert(sheet->sheet());
        QVERIFY(alert);
        QCOMPARE(alert->text(), L10n::app("_EditConclusionTypesSheet_DeleteConclusionMessage"));
        // The confirming button is found by its role and not by its label, so the test does not
        // depend on the language or on whether the button counts as accepting or destructive.
        for (QAbstractButton *button : alert->buttons())
            if (alert->buttonRole(button) == QMessageBox::AcceptRole
                || alert->buttonRole(button) == QMessageBox::DestructiveRole)
                button->click();
        // Polls while events are processed, since the removal may follow the click only after a
        // return to the event loop.
        QTRY_VERIFY(type->isDeleted());
        // The events outlive their type; only the link to it is cleared.
        for (BaseObject *event : events)
            QVERIFY(!event->toOne(QStringLiteral("conclusionType")));
        // One undo must restore both the type and all ten links. If clearing the links were
        // recorded separately, either the type or some of the events would still be changed here.
        m_context->undo();
        m_context->processPendingChanges();
        QVERIFY(!type->isDeleted());
        for (BaseObject *event : events)
            QCOMPARE(event->toOne(QStringLiteral("conclusionType")), type);
        sheet->close();
    }

    void informativeKeyByKind_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("key");
        QTest::newRow("names") << "ConclusionAdditionalNameType"
                               << "_EditConclusionTypesSheet_DeleteAdditionalNameConclusionInformative";
        QTest::newRow("to-do") << "ConclusionToDoStatusType"
                               << "_EditConclusionTypesSheet_DeleteToDoConclusionInformative";
        QTest::newRow("associates") << "ConclusionAssociateRelationType"
                                    << "_EditConclusionTypesSheet_DeleteAssociateRelationConclusionInformative";
        // Facts share the general text with the events in the removal test, while names, to-do
        // types and associates have wording of their own.
        QTest::newRow("facts") << "ConclusionPersonFactType"
                               << "_EditConclusionTypesSheet_DeleteConclusionInformative";
    }
    void informativeKeyByKind()
    {
        QFETCH(QString, entity);
        QFETCH(QString, key);
        // A new type is used by nothing, so the text is the explanation followed by a single
        // carriage return and no listed objects. That return is what makes the empty second line
        // when objects do follow.
        ConclusionType *type = m_context->addNewConclusionTypeOfEntity(entity);
        QVERIFY(type);
        QCOMPARE(EditConclusionTypesSheet::deleteQuestionInformativeForConclusionType(type),
                 L10n::app(key) + QLatin1Char('\r'));
    }

    void iconFromFilesAndData()
    {
        auto sheet = openSheet(QStringLiteral("ConclusionPersonFactType"));
        sheet->selectObject(sheet->tableModel()->objectAtRow(0));
        ConclusionType *type = sheet->selectedConclusionType();
        QVERIFY(type);
        // A standard type starts without a picture of its own, so there is nothing to remove yet.
        QVERIFY(!sheet->removeIconButton()->isEnabled());
        // Not an image: the icon stays as it was.
        QVERIFY(!sheet->setIconFromData("not a picture"));
        QVERIFY(type->iconPNGData().isEmpty());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("icon.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngOfSize(400));
        // Closed before the sheet reads the file, so that the buffered bytes are on disk.
        file.close();
        QVERIFY(sheet->setIconFromFilePath(path));
        const QImage stored = QImage::fromData(type->iconPNGData(), "PNG");
        // The 400 pixel source must come back at IconSide in both directions, which shows that the
        // picture is scaled before it is stored and not merely when drawn.
        QCOMPARE(stored.size(), QSize(ConclusionType::IconSide, ConclusionType::IconSide));
        QVERIFY(sheet->removeIconButton()->isEnabled());
        // A missing file is refused without touching the icon set just before.
        QVERIFY(!sheet->setIconFromFilePath(dir.filePath(QStringLiteral("missing.png"))));
        QVERIFY(!type->iconPNGData().isEmpty());
        sheet->removeIcon();
        QVERIFY(type->iconPNGData().isEmpty());
        // Undoes the removal alone, so the picture is back; undoing the setting of the icon as
        // well would leave it empty.
        m_context->undo();
        QVERIFY(!type->iconPNGData().isEmpty());
        sheet->close();
    }

    void aDroppedPictureBecomesTheSelectedTypesIcon()
    {
        auto sheet = openSheet(QStringLiteral("ConclusionPersonEventType"));
        sheet->selectObject(sheet->tableModel()->objectAtRow(1));
        ConclusionType *type = sheet->selectedConclusionType();
        QVERIFY(type);
        QTemporaryDir dir;
        // A camera's upper-case extension is no obstacle.
        const QString path = dir.filePath(QStringLiteral("ICON.PNG"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngOfSize(200));
        file.close();
        // Both events keep only a pointer to this object, so it has to live until they have been
        // delivered.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        DropTargetImageView *well = sheet->iconImageView();
        const QPoint centre = well->rect().center();
        // Made by hand in place of a real drag. The enter event comes first, as it does in a real
        // one, and has to be accepted for a drop to follow. sendEvent() delivers at once, so the
        // result can be read on the next line.
        QDragEnterEvent enter(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(well, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(centre), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(well, &drop);
        QVERIFY(drop.isAccepted());
        const QImage stored = QImage::fromData(type->iconPNGData(), "PNG");
        // The drop has to end in the same scaled PNG as choosing a file does, and the well and the
        // remove button have to follow.
        QCOMPARE(stored.size(), QSize(ConclusionType::IconSide, ConclusionType::IconSide));
        QVERIFY(!well->pixmap().isNull());
        QVERIFY(sheet->removeIconButton()->isEnabled());
        sheet->close();
    }

    void resetRestoresOneEntityOnly()
    {
        // One standard type from each of two entities gets the same changes, so that the event
        // type can show whether the reset reaches beyond the sheet's own entity.
        ConclusionType *fact = static_cast<ConclusionType *>(
            m_context->allObjectsOfEntity(QStringLiteral("ConclusionPersonFactType")).front());
        ConclusionType *event = static_cast<ConclusionType *>(
            m_context->allObjectsOfEntity(QStringLiteral("ConclusionPersonEventType")).front());
        for (ConclusionType *type : {fact, event}) {
            type->setValue(QStringLiteral("name"), QStringLiteral("Renamed"));
            type->setIconPNGDataFromPlatformImageAndScaleIfNecessary(QImage::fromData(pngOfSize(8)));
        }
        auto sheet = openSheet(QStringLiteral("ConclusionPersonFactType"));
        sheet->resetStandardTypes();
        // The reset clears the stored name instead of writing a standard one into it, so an empty
        // name is the restored state.
        QVERIFY(fact->name().isEmpty());
        QVERIFY(fact->iconPNGData().isEmpty());
        QCOMPARE(event->name(), QStringLiteral("Renamed"));
        QVERIFY(!event->iconPNGData().isEmpty());
        sheet->close();
    }

    void inPlaceEditsAndDefault()
    {
        auto sheet = openSheet(QStringLiteral("ConclusionToDoTypeType"));
        EntityObjectsTableModel *model = sheet->tableModel();
        QVERIFY(model->rowCount() >= 2);
        auto *first = static_cast<ConclusionType *>(model->objectAtRow(0));
        auto *second = static_cast<ConclusionType *>(model->objectAtRow(1));
        // The default box is in the last column. This list has 2 + 1 + 0 = 3 columns, so its index
        // is 2.
        const int defaultColumn = model->columnCount() - 1;
        QVERIFY(model->setData(model->index(0, defaultColumn), Qt::Checked, Qt::CheckStateRole));
        // The row is looked up again because an edit may reorder the table. Ticking the second
        // type has to untick the first, as one list has a single default.
        QVERIFY(model->setData(model->index(model->rowOfObject(second), defaultColumn), Qt::Checked,
                               Qt::CheckStateRole));
        QVERIFY(second->isDefault());
        QVERIFY(!first->isDefault());
        // Takes back the second tick only. Both flags must change back together, or the list would
        // be left with no default or with two.
        m_context->undo();
        QVERIFY(first->isDefault() && !second->isDefault());
        // A tag that breaks the rule is refused.
        const QModelIndex tag = model->index(model->rowOfObject(first), 1);
        QVERIFY(!model->setData(tag, QStringLiteral("BAD TAG"), Qt::EditRole));
        // Lower-case input is accepted and stored in upper case, so the rule is applied to what
        // the user means and not to how it was typed.
        QVERIFY(model->setData(tag, QStringLiteral("_resi"), Qt::EditRole));
        QCOMPARE(first->gedcomTag(), QStringLiteral("_RESI"));
        sheet->close();
    }

    void gedcomTagRule_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("valid");
        // Letters and digits are allowed, and an underscore may lead but cannot stand alone.
        // Spaces and dashes are refused.
        QTest::newRow("plain") << "BIRT" << true;
        QTest::newRow("custom") << "_MILT" << true;
        QTest::newRow("digits") << "EVEN2" << true;
        QTest::newRow("space") << "BI RT" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only underscore") << "_" << false;
        // The two sides of the length limit: 31 characters pass and 32 do not.
        QTest::newRow("31") << QString(31, QLatin1Char('A')) << true;
        QTest::newRow("32") << QString(32, QLatin1Char('A')) << false;
        QTest::newRow("dash") << "A-B" << false;
    }
    void gedcomTagRule()
    {
        QFETCH(QString, tag);
        QFETCH(bool, valid);
        QCOMPARE(ConclusionType::isValidGedcomTag(tag), valid);
    }

    void registeredByClassName()
    {
        // Has to run before the registry is asked, since it is what makes the sheet known under
        // its class name.
        EntrySheetRegistrations::registerSheets();
        SheetRequest request;
        request.managedObjectContext = m_context.get();
        request.entityName = QStringLiteral("ConclusionToDoStatusType");
        QVERIFY(SheetRegistry::instance().create(QStringLiteral("EditConclusionTypesSheet"), request));
        // The same request with an entity that is not a kind of conclusion type must give null, so
        // a wrong entity name cannot open an empty sheet.
        request.entityName = QStringLiteral("Person");
        QVERIFY(!SheetRegistry::instance().create(QStringLiteral("EditConclusionTypesSheet"), request));
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("persons");
        // A count of 0 keeps the sample tree that init has imported; any other count replaces it
        // with a generated tree of that many persons.
        QTest::newRow("light sample") << false << 0;
        QTest::newRow("dark sample") << true << 0;
        QTest::newRow("light 10000") << false << 10000;
        QTest::newRow("dark 10000") << true << 10000;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(int, persons);
        TestSupport::setDarkAppearance(dark);
        if (persons) {
            // The old context is destroyed here, which is possible because no sheet has been
            // opened on it yet.
            m_context = std::make_unique<ManagedObjectContext>();
            // Off while generating, so that ten thousand persons do not fill the undo stack, and
            // on again before the sheets are used.
            m_context->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = persons;
            SyntheticTreeGenerator::generate(m_context.get(), options);
            m_context->setUndoRegistrationEnabled(true);
        }
        // Keeps the four rows from overwriting each other's pictures; the dark generated tree, for
        // example, ends in "dark-10000".
        const QString suffix = QStringLiteral("%1-%2").arg(dark ? "dark" : "light").arg(persons ? "10000" : "sample");
        auto events = openSheet(QStringLiteral("ConclusionPersonEventType"));
        BaseObject *birth = m_context->findConclusionTypeForIdentifier(QStringLiteral("_PersonEvent_Birth"));
        // Selecting null would leave the lower form empty in the picture, so the type has to be
        // found in the sample and the generated tree alike.
        QVERIFY(birth);
        events->selectObject(birth);
        QTest::qWait(30);
        QVERIFY(!TestSupport::grabToPng(events->sheet(), "entry-conclusiontypes-events-" + suffix).isEmpty());
        events->close();
        auto priorities = openSheet(QStringLiteral("ConclusionToDoPriorityType"));
        // The added type becomes the selected one, so this picture shows the form of a user-made
        // type, while the one before shows a standard type.
        priorities->add();
        QTest::qWait(30);
        QVERIFY(!TestSupport::grabToPng(priorities->sheet(), "entry-conclusiontypes-priorities-" + suffix)
                     .isEmpty());
        priorities->close();
    }
};

// The generated .moc has to be compiled together with this file, since the Q_OBJECT class is
// declared in it and in no header.
ALR_TEST_MAIN(TestConclusionTypesSheet)
#include "tst_conclusiontypessheet.moc"
