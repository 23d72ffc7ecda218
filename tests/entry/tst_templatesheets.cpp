/*
 * Drives the template and template key sheets for sources and places through their own widgets,
 * models and handlers, and checks the result in the object graph as well as on screen. init gives
 * a test a shown window and a context holding the sample tree; addTemplates then adds a small
 * known set of templates and keys where a test needs it, and open attaches a sheet to both. A test
 * selects something through the sheet's controller, acts on a control or model, and compares the
 * stored relation, key or template with what the views show. Data has to be in the context, with
 * its pending changes processed, before the sheet opens, and the sheet goes away before the
 * context does. The undo stack serves as a measure too: an edit that changes nothing must leave
 * its count alone.
 */
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include "EntryTestSupport.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/model/Template.h"
#include "core/places/CountryInformationController.h"
#include "entry/EditTemplateKeysSheet.h"
#include "entry/EditTemplatesSheet.h"
#include "entry/EditTemplatesSheetCitationsView.h"
#include "entry/EntrySheetRegistrations.h"
#include "entry/TemplateSheetCellViews.h"
#include "entry/TemplateSheetTables.h"
#include "panes/SheetRegistry.h"

#include <QAbstractItemView>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QUndoStack>

namespace {

// Creates a key in the given context, which owns it; the returned pointer is only for wiring it
// up. The entity name decides whether it becomes a source or a place key. Type 0 is the plain
// kind, so only date keys need the last argument.
BaseTemplateKey *addKey(ManagedObjectContext *context, const QString &entity, const QString &name, int type = 0)
{
    auto *key = context->insertNew<BaseTemplateKey>(entity);
    // The identifier is taken from the object's own unique ID, so two keys with the same name
    // still differ.
    key->setValue(QStringLiteral("identifier"), key->uniqueID());
    key->setName(name);
    key->setType(type);
    return key;
}

// Adds the keys in list order, and that order is what the tests later read back as table rows and
// sample text: {author, title} gives "Author, Title". A key may go into several templates, since
// each template holds its own relation to it. An empty list gives a template without keys.
BaseTemplate *addTemplate(ManagedObjectContext *context, const QString &entity, const QString &name,
                          const QList<BaseTemplateKey *> &keys)
{
    auto *result = context->insertNew<BaseTemplate>(entity);
    result->setName(name);
    for (BaseTemplateKey *key : keys)
        result->addTemplateKey(key);
    return result;
}

// Returns the texts in menu order, with nothing filtered out. Callers that want only the offered
// keys or templates drop the first entry with mid(1).
QStringList menuTitles(QMenu *menu)
{
    QStringList titles;
    for (QAction *action : menu->actions())
        titles << action->text();
    return titles;
}

} // namespace

// The source and place template sheets, their citation views and the key sheets.
class TestTemplateSheets : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    // Owns the objects behind the raw pointers below. Those pointers are set by addTemplates, or
    // for m_title also by keyMergeNeedsASecondKey, and are not reset between tests, so a test may
    // use them only after it has filled them itself.
    std::unique_ptr<ManagedObjectContext> m_context;
    BaseTemplate *m_book = nullptr;
    BaseTemplate *m_letter = nullptr;
    // Shared by Book and Letter, so a setting such as the date display or a citation mode belongs
    // to the relation between template and key, not to the key.
    BaseTemplateKey *m_title = nullptr;
    // The only key of the date type, and the last one in Letter; tests that need a date cell
    // select Letter and take its last row.
    BaseTemplateKey *m_date = nullptr;
    BaseTemplate *m_parish = nullptr;

    // Source templates "Book" (author, title) and "Letter" (title, date), a place template
    // "Parish" (parish, county), on the sample tree; the sample's sources and places use them.
    void addTemplates()
    {
        ManagedObjectContext *c = m_context.get();
        // The setup stays out of the undo history, so that a test calling undo takes back its own
        // edit and not the templates it works on.
        c->withoutUndoRecording([&] {
            BaseTemplateKey *author = addKey(c, QStringLiteral("SourceTemplateKey"), QStringLiteral("Author"));
            m_title = addKey(c, QStringLiteral("SourceTemplateKey"), QStringLiteral("Title"));
            m_date = addKey(c, QStringLiteral("SourceTemplateKey"), QStringLiteral("Date"), BaseTemplateKey::DateKeyType);
            m_book = addTemplate(c, QStringLiteral("SourceTemplate"), QStringLiteral("Book"), {author, m_title});
            m_letter = addTemplate(c, QStringLiteral("SourceTemplate"), QStringLiteral("Letter"), {m_title, m_date});
            // Book is put on the sources that the sample tree brought along; Letter stays without
            // sources.
            for (BaseObject *source : c->allObjectsOfEntity(QStringLiteral("Source")))
                source->setToOne(QStringLiteral("sourceTemplate"), m_book);
            BaseTemplateKey *parish = addKey(c, QStringLiteral("PlaceTemplateKey"), QStringLiteral("Parish"));
            parish->setInternationalName(QStringLiteral("Parish"));
            // The two names differ here on purpose: a key whose name and international name are
            // not the same is shown as "Grafschaft (County)", which placeSheetCountryAndUsage
            // checks. Parish has the same text in both.
            BaseTemplateKey *county = addKey(c, QStringLiteral("PlaceTemplateKey"), QStringLiteral("Grafschaft"));
            county->setInternationalName(QStringLiteral("County"));
            m_parish = addTemplate(c, QStringLiteral("PlaceTemplate"), QStringLiteral("Parish"), {parish, county});
            // Gives the country pop-up and the flag in the template list something to show as soon
            // as the place sheet opens.
            m_parish->setCountryIdentifier(QStringLiteral("GB"));
            for (BaseObject *place : c->allObjectsOfEntity(QStringLiteral("Place")))
                place->setToOne(QStringLiteral("placeTemplate"), m_parish);
        });
        // Delivers the changes now, so that a sheet opened afterwards starts from settled data
        // instead of receiving the setup as an update.
        c->processPendingChanges();
    }

    // Builds a sheet on the test's context and opens it over the test's window. Both are passed as
    // plain pointers and stay owned by the fixture, so the caller keeps the returned pointer for
    // as long as it uses the sheet and closes it before the test ends.
    template <typename Sheet>
    std::shared_ptr<Sheet> open()
    {
        auto sheet = std::make_shared<Sheet>(m_context.get());
        sheet->openAsSheetModalForWindow(m_window.get());
        return sheet;
    }

private slots:
    // Runs before every test function and every data row, so changes made by one row never reach
    // the next. A failed check here makes Qt Test skip the test function itself.
    void init()
    {
        m_window = EntryTestSupport::shownWindow(QSize(1300, 950));
        QVERIFY(m_window);
        m_context = std::make_unique<ManagedObjectContext>();
        QVERIFY(SampleTreeFixture::importSampleTree(m_context.get()));
    }
    void cleanup()
    {
        // The window goes first, so that no widget in it outlives the objects it shows.
        m_window.reset();
        m_context.reset();
        // The appearance is global state that screenshots may have switched to dark; cleanup also
        // runs after a failed check, which a reset at the end of that test would not.
        TestSupport::setDarkAppearance(false);
    }

    void emptyDatabaseShowsItsState()
    {
        // addTemplates is not called, and the sample tree has no source templates of its own, so
        // the sheet has nothing to select.
        auto sheet = open<EditSourceTemplatesSheet>();
        QVERIFY(sheet->isOpen());
        QVERIFY(!sheet->controller()->selectedTemplate());
        QVERIFY(sheet->templateContainerView()->isHidden());
        QVERIFY(!sheet->noTemplatesPresentLabel()->isHidden());
        QVERIFY(!sheet->mergeTemplatePopUpButton()->isEnabled());
        QVERIFY(!sheet->removeTemplateButton()->isEnabled());
        QVERIFY(sheet->addTemplateButton()->isEnabled());
        // The smallest and the largest width are both 1053, so the sheet can only be resized in
        // height, from 550 to 2000.
        QVERIFY(sheet->minSheetSize() == QSize(1053, 550) && sheet->maxSheetSize() == QSize(1053, 2000));
        // Adding one selects it and shows its properties.
        sheet->addTemplateButton()->click();
        // The sheet has to select the new template by itself; the test never sets the selection.
        QVERIFY(sheet->controller()->selectedTemplate());
        QVERIFY(!sheet->templateContainerView()->isHidden());
        QVERIFY(sheet->noTemplatesPresentLabel()->isHidden());
        QVERIFY(!sheet->mergeTemplatePopUpButton()->isEnabled()); // one template only
        QVERIFY(!sheet->addTemplateKeyPopupButton()->isEnabled()); // no keys exist
        sheet->close();
    }

    void opensOnTheDefaultOrTheFirstTemplate_data()
    {
        QTest::addColumn<bool>("withDefault");
        QTest::newRow("no default") << false;
        QTest::newRow("default") << true;
    }
    void opensOnTheDefaultOrTheFirstTemplate()
    {
        QFETCH(bool, withDefault);
        addTemplates();
        if (withDefault)
            m_context->setDefaultSourceTemplate(m_letter);
        auto sheet = open<EditSourceTemplatesSheet>();
        // Book comes before Letter both by name and by creation, so it is the first template in
        // either order. Making Letter the default therefore shows that the default wins over the
        // position in the list.
        BaseTemplate *expected = withDefault ? m_letter : m_book;
        QCOMPARE(sheet->controller()->selectedTemplate(), expected);
        QCOMPARE(sheet->templateName()->text(), expected->nameToDisplay());
        QCOMPARE(sheet->defaultTemplateCheckbox()->isChecked(), withDefault);
        QCOMPARE(sheet->templatesTableView()->selectionModel()->selectedRows().size(), 1);
        // Both templates have two keys, so the count holds for either row of the data.
        QCOMPARE(sheet->templateKeysModel()->rowCount(), 2);
        // Merging needs a second template as the target, and here there are two.
        QVERIFY(sheet->mergeTemplatePopUpButton()->isEnabled());
        // Clearing the check box sets no default at all.
        if (withDefault) {
            // The box is checked at this point, so one click clears it. The lookup must then give
            // null, although Book would be at hand as a replacement.
            sheet->defaultTemplateCheckbox()->click();
            QVERIFY(!m_context->defaultSourceTemplateOrReplacementIfNotSet(false));
        }
        sheet->close();
    }

    void keyTableColumnsDragsAndDrops()
    {
        addTemplates();
        auto sheet = open<EditSourceTemplatesSheet>();
        // The sheet opens on Book, which has no date key. Letter has one key of each kind, so the
        // two cases can be compared within one table.
        sheet->controller()->setSelectedTemplate(m_letter);
        TemplateKeyRelationsModel *keys = sheet->templateKeysModel();
        QCOMPARE(keys->rowCount(), 2);
        // The date column has a check box only for keys of the date type.
        const int dateColumn = keys->columnOfIdentifier(QStringLiteral("displayAsDate"));
        // The rows are looked up through the relations instead of being assumed, so the checks
        // hold whatever order the keys are shown in.
        const int titleRow = int(keys->relations().indexOf(m_letter->relationForKey(m_title)));
        const int dateRow = int(keys->relations().indexOf(m_letter->relationForKey(m_date)));
        QVERIFY(!(keys->flags(keys->index(titleRow, dateColumn)) & Qt::ItemIsUserCheckable));
        // Qt draws a check box only when the check state role gives a valid value. The flag and
        // the data therefore have to agree: a missing flag alone would still leave a box that can
        // be seen but not clicked.
        QVERIFY(!keys->index(titleRow, dateColumn).data(Qt::CheckStateRole).isValid());
        QVERIFY(keys->flags(keys->index(dateRow, dateColumn)) & Qt::ItemIsUserCheckable);
        // Only the date key's row has a cell view there.
        QVERIFY(!sheet->templateKeysTableView()->indexWidget(keys->index(titleRow, dateColumn)));
        QVERIFY(qobject_cast<EditSourceTemplatesSheetDateForDisplayCellView *>(
            sheet->templateKeysTableView()->indexWidget(keys->index(dateRow, dateColumn))));
        // Sets the value through the model, as a view would; the next line shows that it arrives
        // in the relation.
        QVERIFY(keys->setData(keys->index(dateRow, dateColumn), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(m_letter->relationForKey(m_date)->isDateForDisplayComponent());

        // Drags start in the first two columns only.
        TemplateKeyTableView *table = sheet->templateKeysTableView();
        // The points lie 4 pixels inside the column's left edge, in viewport coordinates, so they
        // follow the column widths. Row 0 is passed both times, so only the horizontal position
        // can decide the answer.
        const QPoint inThird(table->columnViewportPosition(2) + 4, 4);
        const QPoint inSecond(table->columnViewportPosition(1) + 4, 4);
        QVERIFY(!table->canDragRowsWithIndexesAtPoint({table->model()->index(0, 0)}, inThird));
        QVERIFY(table->canDragRowsWithIndexesAtPoint({table->model()->index(0, 0)}, inSecond));

        // Between rows the drop moves the key; onto a row, or from another table, it is refused.
        std::unique_ptr<QMimeData> drag(keys->mimeData({keys->index(1, 0)}));
        // Row and column -1 with a valid parent index is how Qt describes a drop onto a row. Row 0
        // with an invalid parent, as used below, means the gap before the first row.
        QVERIFY(!keys->canDropMimeData(drag.get(), Qt::MoveAction, -1, -1, keys->index(0, 0)));
        // This table shows relations of the same template, yet it keeps an order of its own, so a
        // drag that began in the key table must not change it.
        TemplateKeyRelationsModel *citations = sheet->citationsViews().front()->tableModel();
        QVERIFY(!citations->canDropMimeData(drag.get(), Qt::MoveAction, 0, 0, QModelIndex()));
        // Remembered before the drop, because the row numbers change with it: the relation from
        // row 1 has to be found at row 0 afterwards.
        BaseTemplateKeyRelation *moved = keys->relationAtRow(1);
        keys->dropMimeData(drag.get(), Qt::MoveAction, 0, 0, QModelIndex());
        QCOMPARE(keys->relationAtRow(0), moved);
        QMimeData forged;
        // The right MIME type with a bare row number is not enough; the model accepts only data
        // that it recognizes as its own drag.
        forged.setData(TemplateKeyRelationsModel::RowIndexMimeType, "1");
        QVERIFY(!keys->canDropMimeData(&forged, Qt::MoveAction, 0, 0, QModelIndex()));
        sheet->close();
    }

    // The controls of the tables sit in cell views of the named classes; what the user does in
    // them reaches the core and the cell shows what the core stored.
    void cellViewsHoldTheControls_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("citationMode"); // -1: the key table
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("cellClass");
        QTest::addColumn<QString>("relationKey");
        QTest::addColumn<int>("chosen");
        QTest::newRow("include in title") << "source" << -1 << "includeInTitle"
                                          << "EditSourceTemplatesSheetIncludeInTitleCellView" << "includeInTitle" << 1;
        QTest::newRow("date for display") << "source" << -1 << "displayAsDate"
                                          << "EditSourceTemplatesSheetDateForDisplayCellView"
                                          << "isDateForDisplayComponent" << 1;
        QTest::newRow("relation usage") << "place" << -1 << "usage" << "EditPlaceTemplatesSheetRelationUsageCellView"
                                        << "relationUsage" << 2;
        // The number at the end of the relation key is the citation mode, so citationEnabled_1
        // belongs to the view with mode 1. The same column in another view writes another key.
        QTest::newRow("source citation include") << "source" << 1 << "includeInCitation"
                                                 << "EditSourceTemplatesSheetCitationsViewIncludeInCitationCellView"
                                                 << "citationEnabled_1" << 0;
        QTest::newRow("source citation font") << "source" << 0 << "font"
                                              << "EditSourceTemplatesSheetCitationsViewPopupCellView"
                                              << "citationFontMode_0" << 2;
        QTest::newRow("place citation brackets") << "place" << 2 << "brackets"
                                                 << "EditPlaceTemplatesSheetCitationsViewPopupCellView"
                                                 << "citationBracketMode_2" << 1;
        QTest::newRow("place citation include") << "place" << 0 << "includeInCitation"
                                                << "EditPlaceTemplatesSheetCitationsViewIncludeInCitationCellView"
                                                << "citationEnabled_0" << 0;
    }
    // Finds the cell, checks that it shows the stored value, operates its control like a user, and
    // then compares control and relation again after an undo.
    void cellViewsHoldTheControls()
    {
        QFETCH(QString, sheet);
        QFETCH(int, citationMode);
        QFETCH(QString, column);
        QFETCH(QString, cellClass);
        QFETCH(QString, relationKey);
        QFETCH(int, chosen);
        addTemplates();
        std::shared_ptr<EditTemplatesSheetBase> opened;
        if (sheet == QLatin1String("source"))
            opened = open<EditSourceTemplatesSheet>();
        else
            opened = open<EditPlaceTemplatesSheet>();
        // The place sheet needs no selection, as Parish is its only template. The source sheet
        // would stay on Book, whose last key is not a date.
        if (sheet == QLatin1String("source"))
            opened->controller()->setSelectedTemplate(m_letter);
        // Starts with the key table. A mode of -1 matches none of the citation views, so the loop
        // below leaves this choice in place; a mode of 0 or above replaces table and model
        // together.
        TemplateKeyTableView *table = opened->templateKeysTableView();
        TemplateKeyRelationsModel *model = opened->templateKeysModel();
        for (EditTemplatesSheetCitationsViewBase *view : opened->citationsViews())
            if (view->citationsMode() == citationMode) {
                table = view->tableView();
                model = view->tableModel();
            }
        // A negative column means the identifier is unknown to this model; stopping here keeps the
        // index lookups below meaningful.
        const int columnIndex = model->columnOfIdentifier(column);
        QVERIFY(columnIndex >= 0);
        // The last row: for the letter the date key, the only one with a date cell.
        const int row = model->rowCount() - 1;
        BaseTemplateKeyRelation *relation = model->relationAtRow(row);
        auto *cell = qobject_cast<TemplateSheetCellView *>(table->indexWidget(model->index(row, columnIndex)));
        QVERIFY(cell);
        // Compares the exact class name, since a cast would also accept a subclass or the shared
        // base class.
        QCOMPARE(QString::fromLatin1(cell->metaObject()->className()), cellClass);
        QCOMPARE(cell->relation(), relation);
        QCOMPARE(cell->representedKey(), relationKey);
        if (auto *check = qobject_cast<TemplateSheetCheckboxCellView *>(cell)) {
            QCOMPARE(check->checkbox()->isChecked(), relation->value(relationKey).toInt() != 0);
            // click() toggles the box and emits the signals of a real click, so the cell's own
            // handler does the writing.
            check->checkbox()->click();
        } else {
            auto *popup = qobject_cast<TemplateSheetPopupCellView *>(cell);
            QVERIFY(popup);
            QComboBox *combo = popup->popupButton();
            QCOMPARE(combo->currentData().toInt(), relation->value(relationKey).toInt());
            // Looks the item up by its stored value, since the position in the pop-up need not
            // equal the value.
            const int item = combo->findData(chosen);
            QVERIFY(item >= 0);
            combo->setCurrentIndex(item);
            // Setting the index from code does not emit activated, which Qt reserves for a choice
            // by the user, so the signal is sent by hand.
            emit combo->activated(item);
        }
        QCOMPARE(relation->value(relationKey).toInt(), chosen);
        // One undo step, and the cell follows the undo.
        m_context->processPendingChanges();
        // The open group has to be closed before the undo, so that the edit counts as one finished
        // step. A single undo must then bring the old value back.
        m_context->closeUndoGroup();
        m_context->undo();
        m_context->processPendingChanges();
        QVERIFY(relation->value(relationKey).toInt() != chosen);
        // Fetched again instead of reusing the earlier pointer, because an update of the table may
        // have replaced the cell widget.
        auto *after = qobject_cast<TemplateSheetCellView *>(table->indexWidget(model->index(row, columnIndex)));
        QVERIFY(after);
        if (auto *check = qobject_cast<TemplateSheetCheckboxCellView *>(after))
            QCOMPARE(check->checkbox()->isChecked(), relation->value(relationKey).toInt() != 0);
        else
            QCOMPARE(static_cast<TemplateSheetPopupCellView *>(after)->popupButton()->currentData().toInt(),
                     relation->value(relationKey).toInt());
        opened->close();
    }

    // Selecting through the controller must scroll the list so that the row is visible with room
    // around it, not merely touching the edge.
    void selectingNearTheBottomScrollsWithAMargin()
    {
        addTemplates();
        m_context->withoutUndoRecording([&] {
            // The numbers are padded to two digits, "Template 00" to "Template 39", so sorting by
            // name and by creation gives the same order. With Book and Letter the list has 42
            // rows, more than fit into the view.
            for (int i = 0; i < 40; ++i)
                addTemplate(m_context.get(), QStringLiteral("SourceTemplate"), QStringLiteral("Template %1").arg(i, 2, 10, QLatin1Char('0')), {});
        });
        m_context->processPendingChanges();
        auto sheet = open<EditSourceTemplatesSheet>();
        // Lets the event loop run so that the layout settles; the row and viewport positions
        // compared below depend on it.
        QTest::qWait(20);
        AquaSelectionInfoTableView *list = sheet->templatesTableView();
        const QList<BaseTemplate *> &shown = sheet->templatesModel()->templates();
        // The last template but one: the row and 24 points below it come into view.
        BaseTemplate *target = shown.at(shown.size() - 2);
        sheet->controller()->setSelectedTemplate(target);
        // visualRect is relative to the viewport, so 0 is the upper edge and the viewport's height
        // the lower one. Both margin checks use these coordinates.
        const QRect row = list->visualRect(sheet->templatesModel()->index(int(shown.indexOf(target)), 0));
        QVERIFY(row.isValid());
        QVERIFY(row.top() - EditTemplatesSheetBase::ScrollMargin >= 0);
        QVERIFY(row.bottom() + EditTemplatesSheetBase::ScrollMargin <= list->viewport()->height());
        // Makes sure the list really scrolled; the margins alone would also hold in a view tall
        // enough for all rows.
        QVERIFY(list->verticalScrollBar()->value() > 0);
        // And back to the first: the row comes into view at the top.
        sheet->controller()->setSelectedTemplate(shown.front());
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        sheet->close();
    }

    void keyMergeNeedsASecondKey()
    {
        // A database with a single source key: the merge pop-up stays disabled with it selected.
        m_context->withoutUndoRecording(
            [&] { m_title = addKey(m_context.get(), QStringLiteral("SourceTemplateKey"), QStringLiteral("Title")); });
        m_context->processPendingChanges();
        // addTemplates is left out on purpose, as it would bring three source keys and with them a
        // target to merge into.
        auto sheet = open<EditSourceTemplateKeysSheet>();
        sheet->controller()->setSelectedTemplateKey(m_title);
        QVERIFY(!sheet->containerForKeyPropertiesView()->isHidden());
        QVERIFY(!sheet->mergeTemplateKeyPopupButton()->isEnabled());
        sheet->close();
    }

    // The handlers that run before a pop-up opens are called directly, so the menu contents can be
    // read without showing a menu.
    void menusAreBuiltWhenTheyOpen()
    {
        addTemplates();
        auto sheet = open<EditSourceTemplatesSheet>();
        sheet->controller()->setSelectedTemplate(m_letter);
        sheet->addTemplateKeyPopupButtonWillPopUp();
        // Letter already has Title and Date, so Author is the only source key left to add. The
        // place keys must not turn up here either.
        QCOMPARE(menuTitles(sheet->addTemplateKeyPopupButton()->menu()).mid(1), QStringList{QStringLiteral("Author")});
        // A key added meanwhile (the key sheet) is offered the next time.
        m_context->beginUndoGrouping();
        addKey(m_context.get(), QStringLiteral("SourceTemplateKey"), QStringLiteral("Page"));
        m_context->endUndoGrouping();
        m_context->processPendingChanges();
        sheet->addTemplateKeyPopupButtonWillPopUp();
        QCOMPARE(menuTitles(sheet->addTemplateKeyPopupButton()->menu()).mid(1),
                 (QStringList{QStringLiteral("Author"), QStringLiteral("Page")}));
        // The last entry is Page, the key just added, so Letter goes from two keys to three.
        sheet->addTemplateKeyPopupButton()->menu()->actions().last()->trigger();
        QCOMPARE(sheet->templateKeysModel()->rowCount(), 3);
        sheet->mergeTemplatePopupButtonWillPopUp();
        // The selected template cannot be merged with itself, so of the two only Book is offered.
        QCOMPARE(menuTitles(sheet->mergeTemplatePopUpButton()->menu()).mid(1), QStringList{QStringLiteral("Book")});
        // Retyping the current name writes nothing.
        const int steps = m_context->undoStack()->count();
        sheet->templateName()->setText(QStringLiteral("Letter"));
        // Setting the text from code does not count as finished editing for the line edit, so the
        // handler is called by hand. The name is equal to the stored one, and the undo count must
        // stay as it was.
        sheet->templateNameChanged();
        QCOMPARE(m_context->undoStack()->count(), steps);
        sheet->close();
    }

    // The sample label lists the key names in the order of its own view, which makes it a quick
    // way to read that order.
    void citationViewsFollowTheTemplate()
    {
        addTemplates();
        auto sheet = open<EditSourceTemplatesSheet>();
        const QList<EditTemplatesSheetCitationsViewBase *> views = sheet->citationsViews();
        QCOMPARE(views.size(), 2);
        QCOMPARE(views.at(0)->citationsMode(), 0);
        QCOMPARE(views.at(1)->citationsMode(), 1);
        // Book is the template the sheet opened on, hence Author before Title in both modes.
        for (auto *view : views) {
            QCOMPARE(view->tableModel()->rowCount(), 2);
            QCOMPARE(view->citationSampleLabel()->text(), QStringLiteral("Author, Title"));
        }
        // A selected row stays selected across a reload; each mode keeps its own order.
        EditTemplatesSheetCitationsViewBase *longView = views.at(1);
        TemplateSheetTables::selectRelation(longView->tableView(), longView->tableModel(),
                                            longView->tableModel()->relationAtRow(0));
        // This is the relation for Author. Holding the relation and not the row lets the test
        // follow it through the move.
        BaseTemplateKeyRelation *selected = longView->tableModel()->relationAtRow(0);
        std::unique_ptr<QMimeData> drag(longView->tableModel()->mimeData({longView->tableModel()->index(1, 0)}));
        // Drops row 1 before row 0: Title moves up and Author ends at row 1. The selection has to
        // follow Author there instead of staying on row 0.
        longView->tableModel()->dropMimeData(drag.get(), Qt::MoveAction, 0, 0, QModelIndex());
        QCOMPARE(longView->tableModel()->relationAtRow(1), selected);
        QCOMPARE(longView->tableView()->selectionModel()->selectedRows().value(0).row(), 1);
        QCOMPARE(longView->citationSampleLabel()->text(), QStringLiteral("Title, Author"));
        // The move was made in mode 1 only, so the view of mode 0 keeps Author first.
        QCOMPARE(views.at(0)->citationSampleLabel()->text(), QStringLiteral("Author, Title"));
        // Switching the template reloads every view.
        sheet->controller()->setSelectedTemplate(m_letter);
        for (auto *view : views)
            QCOMPARE(view->citationSampleLabel()->text(), QStringLiteral("Title, Date"));
        // Without a template the samples must become empty and not keep the text of Letter.
        sheet->controller()->setSelectedTemplate(nullptr);
        for (auto *view : views)
            QVERIFY(view->citationSampleLabel()->text().isEmpty());
        sheet->close();
    }

    void placeSheetCountryAndUsage()
    {
        addTemplates();
        auto sheet = open<EditPlaceTemplatesSheet>();
        QCOMPARE(sheet->controller()->selectedTemplate(), m_parish);
        // Places have three citation modes, one more than sources.
        QCOMPARE(sheet->citationsViews().size(), 3);
        QComboBox *country = sheet->countryIdentifierTemplatePopupButton();
        QVERIFY(country);
        QCOMPARE(country->currentData().toString(), QStringLiteral("GB"));
        // Choosing the country it has writes nothing; the none item clears it.
        const int steps = m_context->undoStack()->count();
        // Passes the index that is already current, so the handler runs with nothing to change.
        sheet->countryIdentifierTemplatePopupButonChanged(country->currentIndex());
        QCOMPARE(m_context->undoStack()->count(), steps);
        // Item 0 is the none item; it must store an empty identifier.
        sheet->countryIdentifierTemplatePopupButonChanged(0);
        QVERIFY(m_parish->countryIdentifier().isEmpty());
        TemplateKeyRelationsModel *keys = sheet->templateKeysModel();
        const int usage = keys->columnOfIdentifier(QStringLiteral("usage"));
        QVERIFY(usage >= 0);
        QVERIFY(keys->setData(keys->index(0, usage), 2, Qt::EditRole));
        QCOMPARE(keys->relationAtRow(0)->relationUsage(), 2);
        // Row 1 is the county key. Its two names differ, so the second column shows both, the
        // international one in brackets.
        QCOMPARE(keys->index(1, 1).data().toString(), QStringLiteral("Grafschaft (County)"));
        sheet->close();
    }

    void placeSheetCountryFlags()
    {
        addTemplates();
        auto sheet = open<EditPlaceTemplatesSheet>();
        QComboBox *country = sheet->countryIdentifierTemplatePopupButton();
        QVERIFY(country);
        // Names come from the country tables in the user's language, each with its flag.
        const auto *countries = CountryInformationController::sharedCountryInformationController();
        const int gb = country->findData(QStringLiteral("GB"));
        // An unknown code would give -1 and the none item is 0, so a real country has to be above
        // 0.
        QVERIFY(gb > 0);
        QCOMPARE(country->itemText(gb), countries->localizedCountryNameFromCountryIdentifier(QStringLiteral("GB")));
        QVERIFY(!country->itemIcon(gb).isNull());
        QVERIFY(country->itemIcon(0).isNull()); // the none item
        int withFlags = 0;
        // Starts behind the first two items, which are not compared. From there on an icon has to
        // be present exactly when the controller knows a flag for the code.
        for (int i = 2; i < country->count(); ++i) {
            const QString code = country->itemData(i).toString();
            QCOMPARE(!country->itemIcon(i).isNull(), countries->hasFlagForCountryIdentifier(code));
            withFlags += country->itemIcon(i).isNull() ? 0 : 1;
        }
        // The comparison in the loop would also hold if no flag were found at all, as both sides
        // would then agree. The count rules that out.
        QVERIFY(withFlags > 200);
        // The template list marks the place template with its country's flag, and drops the mark
        // with the country.
        TemplatesListModel *list = sheet->templatesModel();
        QVERIFY(list);
        // Looks the row up on every call, because the template can change its position when the
        // list is updated.
        const auto parishMark = [&] {
            return list->index(int(list->templates().indexOf(m_parish)), 0).data(Qt::DecorationRole);
        };
        QVERIFY(!parishMark().value<QIcon>().isNull());
        // The row's cell view shows the name, the use count and the flag.
        const auto parishCell = [&] {
            return qobject_cast<EditPlaceTemplatesSheetTemplateCellView *>(sheet->templatesTableView()->indexWidget(
                list->index(int(list->templates().indexOf(m_parish)), 0)));
        };
        QVERIFY(parishCell());
        QCOMPARE(parishCell()->textField()->text(), QStringLiteral("Parish"));
        QCOMPARE(parishCell()->assignedPlacesLabel()->text(), m_parish->localizedAssignedPlacesCountStringIncludingDefaultMark());
        QVERIFY(!parishCell()->flagImageView()->isHidden());
        sheet->countryIdentifierTemplatePopupButonChanged(0);
        m_context->processPendingChanges();
        // The list may catch up only once the event loop runs, so the condition is tried
        // repeatedly until it holds or times out.
        QTRY_VERIFY(parishMark().isNull());
        // The cell is tested for null first, as it may be absent for a moment while the table is
        // rebuilt.
        QTRY_VERIFY(parishCell() && parishCell()->flagImageView()->isHidden());
        // A code without a flag shows no mark.
        m_context->withoutUndoRecording([&] { m_parish->setCountryIdentifier(QStringLiteral("QQ")); });
        m_context->processPendingChanges();
        QVERIFY(parishMark().isNull());
        sheet->close();
    }

    // Opens the source key sheet and edits one key through its fields and its type pop-up, then
    // checks what the place key sheet has of its own.
    void keySheets()
    {
        addTemplates();
        auto sheet = open<EditSourceTemplateKeysSheet>();
        TemplateKeysTableModel *model = sheet->tableModel();
        // Author, Title and Date; the two place keys in the same context are left out.
        QCOMPARE(model->rowCount(), 3);
        // This sheet opens without a selection, unlike the template sheets, so the properties stay
        // hidden until a key is chosen.
        QVERIFY(sheet->containerForKeyPropertiesView()->isHidden());
        QVERIFY(!sheet->mergeTemplateKeyPopupButton()->isEnabled());
        sheet->controller()->setSelectedTemplateKey(m_title);
        QVERIFY(!sheet->containerForKeyPropertiesView()->isHidden());
        QVERIFY(sheet->mergeTemplateKeyPopupButton()->isEnabled());
        QCOMPARE(sheet->nameTextField()->text(), QStringLiteral("Title"));
        // "entries" counts the values; none gives 0.
        QCOMPARE(model->index(model->rowOfKey(m_title), 3).data().toString(), QStringLiteral("0"));
        // A tag against the rule is refused and the field shows the stored tag again.
        sheet->gedcomTagField()->setText(QStringLiteral("TI TLE"));
        sheet->gedcomTagChanged();
        QVERIFY(m_title->gedcomTag().isEmpty());
        QVERIFY(sheet->gedcomTagField()->text().isEmpty());
        // A leading underscore is accepted, and small letters are stored as capitals: "_titl"
        // becomes "_TITL" in the key and in the table.
        sheet->gedcomTagField()->setText(QStringLiteral("_titl"));
        sheet->gedcomTagChanged();
        QCOMPARE(m_title->gedcomTag(), QStringLiteral("_TITL"));
        QCOMPARE(model->index(model->rowOfKey(m_title), 1).data().toString(), QStringLiteral("_TITL"));
        // The type pop-up of the key's cell view writes the key's type.
        auto *typeCell = qobject_cast<EditSourceTemplateKeysSheetTypeCellView *>(
            sheet->templatesTableView()->indexWidget(model->index(model->rowOfKey(m_title), model->typeColumn())));
        QVERIFY(typeCell);
        QCOMPARE(typeCell->sourceTemplateKey(), m_title);
        QCOMPARE(typeCell->typePopup()->currentData().toInt(), 0);
        // Title was created with type 0. Choosing the date item must store 1 in the key itself, so
        // it applies to both templates that use Title.
        const int dateItem = typeCell->typePopup()->findData(BaseTemplateKey::DateKeyType);
        typeCell->typePopup()->setCurrentIndex(dateItem);
        emit typeCell->typePopup()->activated(dateItem);
        QCOMPARE(m_title->type(), 1);
        sheet->mergeTemplateKeyPopupButtonWillPopUp();
        // Counts the whole menu including its first entry, which the title lists elsewhere skip.
        QCOMPARE(menuTitles(sheet->mergeTemplateKeyPopupButton()->menu()).size(), 3);
        sheet->close();

        auto places = open<EditPlaceTemplateKeysSheet>();
        QVERIFY(places->internationalNameTextField());
        QCOMPARE(places->tableModel()->columnCount(), 3);
        places->close();
    }

    // Sheets can be created from their class name alone, once registerSheets has run. A request
    // without a context must give no sheet.
    void registeredByClassName()
    {
        EntrySheetRegistrations::registerSheets();
        SheetRequest request;
        request.managedObjectContext = m_context.get();
        for (const char *name : {"EditSourceTemplatesSheet", "EditPlaceTemplatesSheet", "EditSourceTemplateKeysSheet",
                                 "EditPlaceTemplateKeysSheet"})
            QVERIFY2(SheetRegistry::instance().create(QLatin1String(name), request), name);
        QVERIFY(!SheetRegistry::instance().create(QStringLiteral("EditSourceTemplatesSheet"), SheetRequest()));
    }

    // A person count of 0 keeps the sample tree from init; any other number replaces it with a
    // generated tree of that size.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("persons");
        QTest::newRow("light sample") << false << 0;
        QTest::newRow("dark sample") << true << 0;
        QTest::newRow("light 10000") << false << 10000;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(int, persons);
        // Set before the sheets are built, so they are created in the appearance they are captured
        // in.
        TestSupport::setDarkAppearance(dark);
        if (persons) {
            // Destroys the sample context along with its objects. No sheet is open yet, and
            // addTemplates runs only afterwards, so nothing refers to the old objects.
            m_context = std::make_unique<ManagedObjectContext>();
            // Generating thousands of objects would otherwise fill the undo history; recording is
            // switched on again before the sheets are used.
            m_context->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = persons;
            SyntheticTreeGenerator::generate(m_context.get(), options);
            m_context->setUndoRegistrationEnabled(true);
        }
        addTemplates();
        // Gives names such as "dark-sample" or "light-10000", so the data rows do not overwrite
        // each other's pictures.
        const QString suffix = QStringLiteral("%1-%2").arg(dark ? "dark" : "light").arg(persons ? "10000" : "sample");
        auto sources = open<EditSourceTemplatesSheet>();
        sources->controller()->setSelectedTemplate(m_letter);
        // Gives the sheet time to lay out and paint before it is captured.
        QTest::qWait(30);
        QVERIFY(!TestSupport::grabToPng(sources->sheet(), "entry-templates-sources-" + suffix).isEmpty());
        sources->close();
        auto places = open<EditPlaceTemplatesSheet>();
        QTest::qWait(30);
        QVERIFY(!TestSupport::grabToPng(places->sheet(), "entry-templates-places-" + suffix).isEmpty());
        QComboBox *country = places->countryIdentifierTemplatePopupButton();
        country->showPopup();
        QTest::qWait(30);
        // The list of a combo box opens in a window of its own, so a picture of the sheet would
        // not contain it.
        QVERIFY(!TestSupport::grabToPng(country->view()->window(), "entry-templates-country-menu-" + suffix).isEmpty());
        country->hidePopup();
        places->close();
        auto sourceKeys = open<EditSourceTemplateKeysSheet>();
        sourceKeys->controller()->setSelectedTemplateKey(m_date);
        QTest::qWait(30);
        QVERIFY(!TestSupport::grabToPng(sourceKeys->sheet(), "entry-templatekeys-sources-" + suffix).isEmpty());
        sourceKeys->close();
        auto placeKeys = open<EditPlaceTemplateKeysSheet>();
        // The last relation of Parish leads to the county key, whose name and international name
        // differ, so the picture shows both fields with different texts.
        placeKeys->controller()->setSelectedTemplateKey(
            static_cast<BaseTemplateKey *>(m_parish->orderedKeyRelations().back()->toOne(QStringLiteral("placeTemplateKey"))));
        QTest::qWait(30);
        QVERIFY(!TestSupport::grabToPng(placeKeys->sheet(), "entry-templatekeys-places-" + suffix).isEmpty());
        placeKeys->close();
    }
};

ALR_TEST_MAIN(TestTemplateSheets)
#include "tst_templatesheets.moc"
