/*
 * Drives the chart editor through a real main window: a chart is handed over from the ancestor
 * chart pane or loaded from the database, edited, and then left, saved or discarded. The tests
 * share one window with its context, held in a member that is built before each test and dropped
 * after it. Opening is asynchronous, so the helpers poll until the editor is current and has its
 * objects container. Edits go through that container or the editor's own actions, and the checks
 * then read the selection, the undo state, the stored charts and the inspector.
 */
#include "support/TestSupport.h"

#include "app/tst_mainwindow_fixture.h"
#include "ChartPaneTestSupport.h"

#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"
#include "charts_reports/EditChartPane.h"
#include "charts_reports/EditChartPane_InspectorView.h"
#include "configuration/ConfigurationView.h"
#include "configuration/ConfigurationViewConclusionsDataControl.h"
#include "controls/AquaSelectionTableView.h"
#include "core/charts/ChartPersonEntryRepresentation.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "core/charts/BackgroundGeneratorChartCompositorObject.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorPersonItemObject.h"
#include "core/charts/ChartCompositorShapeObject.h"
#include "core/charts/ChartCompositorTextObject.h"
#include "core/charts/ChartFillSettings.h"
#include "core/charts/ChartsEditor.h"
#include "core/charts/ChartsPDFCGContextViewer.h"
#include "core/charts/ChartsPDFCGContextViewerConfiguration.h"
#include "core/charts/EditorImageGeneratorChartCompositorObject.h"
#include "core/charts/EditorLineGeneratorChartCompositorObject.h"
#include "core/charts/EditorTextGeneratorChartCompositorObject.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SavedChart.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/store/CoreDataPackageController.h"
#include "corewidgets/ChartsCoreAnimationEditViewer.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUndoStack>

using namespace MainWindowFixture;
using ChartPaneTestSupport::importSampleTree;
using ChartPaneTestSupport::personWithGrandparents;
using ChartPaneTestSupport::answerAlert;
using ChartPaneTestSupport::answerAlertWithCommonText;
using ChartPaneTestSupport::runEventLoop;
using ChartPaneTestSupport::visibleMessageBox;

namespace {

// Looks the key up in the ChartPanes table, so expected texts are compared in the language the
// application is running in.
QString chartText(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("ChartPanes"));
}


// Deleted objects can still be listed by the context and are left out, so the counts in the tests
// mean charts that still exist. The cast relies on the entity name given to the query. The
// pointers refer to the context's objects and become useless once m_shown is reset.
QList<SavedChart *> savedCharts(ManagedObjectContext &context)
{
    QList<SavedChart *> charts;
    for (BaseObject *o : context.allObjectsOfEntity(QStringLiteral("SavedChart")))
        if (!o->isDeleted())
            charts << static_cast<SavedChart *>(o);
    return charts;
}

// Writes a test picture to the path and returns the file's bytes. The ellipse fills the middle
// half in each direction: for 400 by 100 it spans 200 by 50, starting at (100, 25).
QByteArray pngFile(const QString &path, int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(40, 120, 200));
    QPainter p(&image);
    p.setBrush(Qt::yellow);
    p.drawEllipse(image.rect().adjusted(w / 4, h / 4, -w / 4, -h / 4));
    // Painting has to be finished before the image is written.
    p.end();
    image.save(path, "PNG");
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}


// Clicks the check box of the row in an entry list, where the user would.
void clickCheckOfRow(ConfigurationViewEntryDataListControl *control, int row)
{
    // Asks the style where it draws the check indicator inside the cell and clicks its centre, so
    // the click does not depend on one platform's metrics. visualRect answers in viewport
    // coordinates, which is why the click goes to the viewport and not to the table. Callers
    // scroll the control into view first.
    AquaSelectionTableView *table = control->tableView();
    const QRect cell = table->visualRect(control->model()->index(row, ConfigurationViewEntryDataListModel::CheckColumn));
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.rect = cell;
    // Without this flag the style reserves no room for an indicator and would give no usable
    // rectangle.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect check = table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, check.center());
}

} // namespace

// Each test starts from the light sample tree that init puts into m_shown; tests that need another
// window replace it themselves. Pane pointers are valid only while that window keeps the pane, so
// after navigation the tests ask for the current editor again.
class TestEditChartPane : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownWindow> m_shown;

    // Answers null while a pane of another kind is current. That makes it usable as a polling
    // condition during a change of panes.
    EditChartPane *currentEditor() const
    {
        return qobject_cast<EditChartPane *>(m_shown->window->pathPaneContainerController()->currentPaneController());
    }

    // The ancestor chart of the tree (of a person with grandparents when asked) handed to the
    // editor.
    EditChartPane *openEditorFromChart(bool withGrandparents = false)
    {
        auto *chart = qobject_cast<BasePersonSelectChartViewerFunctionPaneController *>(
            ChartPaneTestSupport::openChart(*m_shown, QStringLiteral("AncestorChart")));
        if (!chart)
            return nullptr;
        // When the tree has no such person the chart keeps its present subject, without an error.
        // The tests that need relatives notice this through their own checks.
        if (withGrandparents)
            if (Person *subject = personWithGrandparents(*m_shown->context)) {
                chart->selectPersonInCurrentPane(subject);
                QTest::qWait(300);
                ChartPaneTestSupport::waitForChart(chart);
            }
        chart->editChart();
        // The pane can become current before its container has been set, so both are polled, for
        // up to ten seconds. The order of the two conditions keeps the second from running on a
        // null pane.
        if (!QTest::qWaitFor([this] { return currentEditor() && currentEditor()->chartCompositorObjectsContainer(); },
                             10000))
            return nullptr;
        ShownWindow::settle(200);
        return currentEditor();
    }

    // Opens a stored chart by describing the pane instead of going through a chart. The
    // description carries the chart as an attribute, and the path controller creates the pane from
    // it. Leaving then leads back to the chart pane that was current before.
    EditChartPane *openEditorForSavedChart(SavedChart *saved)
    {
        auto description = FunctionPaneDescription::create(QStringLiteral("EditChartPane"), m_shown->context.get());
        // A variant remembers the static type it was made from, so the cast fixes the stored type
        // as a pointer to BaseObject rather than to SavedChart.
        description->setAttribute(QStringLiteral("savedChart"), QVariant::fromValue(static_cast<BaseObject *>(saved)));
        m_shown->window->pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
        if (!QTest::qWaitFor([this] { return currentEditor() && currentEditor()->chartCompositorObjectsContainer(); },
                             10000))
            return nullptr;
        ShownWindow::settle(200);
        return currentEditor();
    }

    ChartsEditor *editor(EditChartPane *pane) const { return pane->chartsEditView()->chartsEditor(); }

    BaseChartCompositorObject *firstBox(EditChartPane *pane) const
    {
        return pane->chartCompositorObjectsContainer()->findObjectToUseAsRoot();
    }

    // Some change the user made.
    void moveFirstBox(EditChartPane *pane)
    {
        // Shifts the box by 10 to the right through the container, the same object that holds the
        // undo stack. The pane then counts as changed, which the leaving and saving tests build
        // on.
        pane->chartCompositorObjectsContainer()->moveObjects({firstBox(pane)}, QPointF(10, 0));
    }

    // A count of 0 stands for the small sample tree. The assignment replaces the window of an
    // earlier call.
    void showTree(bool dark, int persons)
    {
        m_shown = ChartPaneTestSupport::windowWithTree(dark, persons);
    }

private Q_SLOTS:
    void init()
    {
        clearDefaults();
        showTree(false, 0);
    }
    void cleanup()
    {
        // The chooser is static and would outlive the test that set it, so it is cleared here.
        EditChartPane::setImageFileChooser({});
        // A test that fails halfway returns at once and may leave its question open. The box is
        // dismissed before its window is destroyed.
        if (QMessageBox *box = visibleMessageBox())
            box->reject();
        m_shown.reset();
        QCoreApplication::processEvents();
    }

    void theChartPaneHandsItsChartToTheEditor()
    {
        EditChartPane *pane = openEditorFromChart();
        QVERIFY(pane);
        // The path now holds two panes: the chart and the editor opened from it.
        QCOMPARE(m_shown->path()->count(), 2);
        QVERIFY(pane->chartCompositorObjectsContainer()->undoStack());
        QVERIFY(pane->hasAnyMeaningfulContentInObjectsContainer());
        QVERIFY(pane->functionPaneDescription()->displayTitle().startsWith(
            L10n::core("_FunctionTitle_EditChartPaneName", "CoreFunctionPaneNames") + QStringLiteral(" \u2013 ")));
        // Laid onto the document's pages, which is no edit of the user's.
        QVERIFY(pane->chartCompositorObjectsContainer()->printInfo()->isPaginated());
        QVERIFY(!pane->chartHasBeenChangedAfterSave());
        QVERIFY(!pane->undoButton()->isEnabled());
        QCOMPARE(pane->undoManagerToUseWhenPaneIsVisible(), pane->chartCompositorObjectsContainer()->undoStack());
        // The finish button shows above the chart pane, and is absent when the editor is alone.
        QVERIFY(pane->additionalViewsForNavigationButtonBarLeftToStandardButtons().contains(pane->finishButtonBarButton()));
        // Replacing the whole path with a copy of the description leaves an editor with no chart
        // pane before it. The old editor is asked to leave first, and as its chart was never
        // stored the question appears and has to be answered.
        auto alone = pane->functionPaneDescription()->copy();
        m_shown->window->pathPaneContainerController()->replaceAllFunctionPanesWithFunctionPaneDescription(alone);
        QVERIFY(answerAlert(L10n::core("_Common_Discard", "CoreCommon")));
        // Until the swap has happened the old editor still answers, so the wait is for a different
        // instance and not just for some editor.
        QTRY_VERIFY(currentEditor() && currentEditor() != pane);
        QCOMPARE(m_shown->path()->count(), 1);
        QVERIFY(!currentEditor()->additionalViewsForNavigationButtonBarLeftToStandardButtons().contains(
            currentEditor()->finishButtonBarButton()));
    }

    // Leaving: a new chart always asks, a stored one only when changed; Save stores, Discard
    // drops, Cancel stays with the edits.
    void leavingAsks()
    {
        EditChartPane *pane = openEditorFromChart();
        QVERIFY(pane);
        // Nothing has been edited yet. The question comes because the chart has never been stored.
        pane->closeEditChart();
        ShownWindow::settle();
        QVERIFY(pane->isLeaveQuestionOpen());
        QCOMPARE(visibleMessageBox()->text(), chartText("_EditChartPane_ShouldSaveNewChartMessage"));
        // Cancel: the editor stays, the path too.
        QVERIFY(answerAlert(L10n::core("_Common_CancelButton", "CoreCommon")));
        QCOMPARE(currentEditor(), pane);
        QCOMPARE(m_shown->lastPaneName(), QStringLiteral("EditChartPane"));
        QCOMPARE(m_shown->path()->count(), 2);
        moveFirstBox(pane);
        QVERIFY(pane->chartHasBeenChangedAfterSave());
        // Save: stored, and back at the chart pane.
        pane->closeEditChart();
        ShownWindow::settle();
        QVERIFY(answerAlert(L10n::core("_Common_Save", "CoreCommon")));
        // The pane changes some time after the answer, so the name is polled rather than read
        // once.
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("AncestorChartPane"));
        QCOMPARE(savedCharts(*m_shown->context).size(), 1);
        SavedChart *saved = savedCharts(*m_shown->context).first();
        // The test never enters a title, so storing must supply one, together with a thumbnail and
        // a date.
        QVERIFY(!saved->title().isEmpty());
        QVERIFY(!saved->thumbnailImage().isNull());
        QVERIFY(saved->value("date").toDateTime().isValid());

        // The stored chart, unchanged, leaves without a question.
        pane = openEditorForSavedChart(saved);
        QVERIFY(pane);
        QCOMPARE(pane->savedChart(), saved);
        QVERIFY(pane->functionPaneDescription()->displayTitle().endsWith(saved->title()));
        pane->closeEditChart();
        ShownWindow::settle();
        QVERIFY(!visibleMessageBox());
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("AncestorChartPane"));

        // Changed, it asks with the edited-chart texts; Discard keeps the stored chart as it was.
        const QByteArray before = saved->value("chartCompositorObjectsContainerData").toByteArray();
        pane = openEditorForSavedChart(saved);
        moveFirstBox(pane);
        pane->closeEditChart();
        ShownWindow::settle();
        QCOMPARE(visibleMessageBox()->text(), chartText("_EditChartPane_ShouldSaveEditedChartMessage"));
        QVERIFY(answerAlert(L10n::core("_Common_Discard", "CoreCommon")));
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("AncestorChartPane"));
        QCOMPARE(saved->value("chartCompositorObjectsContainerData").toByteArray(), before);
        QCOMPARE(savedCharts(*m_shown->context).size(), 1);
    }

    void aDeletedStoredChartDropsThePane()
    {
        EditChartPane *pane = openEditorFromChart();
        pane->saveAsSavedChart();
        SavedChart *saved = pane->savedChart();
        QVERIFY(saved);
        // The check is static and works from the description alone. The same description is valid
        // while its stored chart exists and invalid after the deletion, with the pane still open.
        QVERIFY(EditChartPane::isPaneValidForFunctionPaneDescription(*pane->functionPaneDescription()));
        m_shown->context->deleteObject(saved);
        QVERIFY(!EditChartPane::isPaneValidForFunctionPaneDescription(*pane->functionPaneDescription()));
    }

    // Document saves store a changed chart without asking, always into the same stored chart.
    void documentSavesStoreChangesSilently()
    {
        // Starts again with a fresh window whose context can be tied to a package. The context
        // keeps a pointer to the local package below, which decides the order at the end of this
        // test.
        m_shown.reset();
        m_shown = std::make_unique<ShownWindow>(false, QSize(1280, 800));
        importSampleTree(*m_shown->context);
        CoreDataPackageController package;
        m_shown->context->setCoreDataPackageController(&package);
        EditChartPane *pane = openEditorFromChart();
        QVERIFY(pane);
        // Posts the notification that announces a save, with the package as its sender. No file is
        // written; the editor's reaction to the announcement is what is tested.
        const auto save = [&] {
            NotificationCenter::defaultCenter().postNotification(CoreDataPackageControllerWillSave, &package);
        };
        save(); // nothing changed: nothing stored
        QCOMPARE(savedCharts(*m_shown->context).size(), 0);
        moveFirstBox(pane);
        save();
        // The first save after an edit creates the stored chart and attaches it to the pane. The
        // second edit and save further down must change the bytes of that same object, so the
        // count stays at one.
        QCOMPARE(savedCharts(*m_shown->context).size(), 1);
        SavedChart *saved = savedCharts(*m_shown->context).first();
        QCOMPARE(pane->savedChart(), saved);
        QVERIFY(!pane->chartHasBeenChangedAfterSave());
        const QByteArray first = saved->value("chartCompositorObjectsContainerData").toByteArray();
        moveFirstBox(pane);
        save();
        QCOMPARE(savedCharts(*m_shown->context).size(), 1);
        QVERIFY(saved->value("chartCompositorObjectsContainerData").toByteArray() != first);
        // Stored: leaving asks no more.
        pane->closeEditChart();
        ShownWindow::settle();
        QVERIFY(!visibleMessageBox());
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("AncestorChartPane"));
        // The window must go before the local package its context points to. cleanup runs after
        // this function has returned, when the package no longer exists.
        m_shown.reset();
    }

    void theInspectorSplitterStopsAtItsLimits_data()
    {
        QTest::addColumn<int>("delta");
        // The inspector lies to the right of the splitter, so a negative delta widens it. Both far
        // drags are longer than the 1000 points of the bounds used, so what comes out is the
        // limit, 479 or 209, and not the distance dragged. A delta of 0 shows the starting width
        // of 279.
        QTest::addColumn<int>("inspectorWidth");
        QTest::newRow("default") << 0 << 279;
        QTest::newRow("far left") << -5000 << 479;
        QTest::newRow("far right") << 5000 << 209;
    }
    void theInspectorSplitterStopsAtItsLimits()
    {
        QFETCH(int, delta);
        QFETCH(int, inspectorWidth);
        EditChartPane *pane = openEditorFromChart();
        QVERIFY(pane);
        FunctionPaneContainerView *view = pane->functionPaneContainerView();
        FunctionPaneContainerViewSplitterView *splitter = view->splitterForIdentifier(EditChartPane::InspectorSplitterIdentifier);
        QVERIFY(splitter);
        const QRect bounds(0, 0, 1000, 600);
        // Calls the drag handler directly with made-up bounds, so the result does not depend on
        // the size of the real window. The same bounds have to be passed when the rectangle is
        // read back.
        pane->splitterHasBeenDraggedByDelta(splitter, delta, bounds);
        auto *inspector = view->functionPaneSubViewControllerWithName(EditChartPane::InspectorColumnName);
        QCOMPARE(pane->rectOfSubViewController(inspector, bounds, view).width(), inspectorWidth);
    }

    void theInspectorExplainsWhyThereAreNoOptions()
    {
        EditChartPane *pane = openEditorFromChart();
        QVERIFY(pane);
        auto *inspector = qobject_cast<EditChartPane_InspectorView *>(
            pane->functionPaneContainerView()->functionPaneSubViewControllerWithName(EditChartPane::InspectorColumnName));
        QVERIFY(inspector);
        // Answers an empty string when there is no label, which is the case while options are
        // shown. A comparison then fails normally instead of dereferencing null.
        const auto placeholder = [&] { return inspector->placeholderLabel() ? inspector->placeholderLabel()->text() : QString(); };
        QCOMPARE(placeholder(), chartText("_EditChartPane_PleaseSelectObjectsToEditPlaceholder"));
        QLabel *label = inspector->placeholderLabel();
        BaseChartCompositorObject *box = firstBox(pane);
        editor(pane)->setSelectedObjects({box});
        // Options and placeholder exclude each other: selecting a box brings the configuration
        // view and removes the label.
        QVERIFY(inspector->configurationView());
        QVERIFY(!inspector->placeholderLabel());
        // A built label has no options; a box and a label have none in common.
        BaseChartCompositorObject *label2 =
            pane->chartCompositorObjectsContainer()->rootNode()->addNewSubObject<ChartCompositorTextObject>(
                QStringLiteral("built label"));
        label2->setFrame(QRectF(0, 0, 50, 10));
        editor(pane)->setSelectedObjects({label2});
        QCOMPARE(placeholder(), chartText("_EditChartPane_NoConfigurationPossibleForObjectPlaceholder"));
        editor(pane)->setSelectedObjects({box, label2});
        QCOMPARE(placeholder(), chartText("_EditChartPane_SelectedObjectsOfDifferentTypePlaceholder"));
        // The label stays the same one while its text changes (it faded in once).
        QLabel *current = inspector->placeholderLabel();
        editor(pane)->setSelectedObjects({});
        // Compares the widgets and not their texts. Making a new label for each message would pass
        // the text checks above but fail here.
        QCOMPARE(inspector->placeholderLabel(), current);
        QVERIFY(label);
        // Resizing lays the panel out to the new width.
        editor(pane)->setSelectedObjects({box});
        QWidget *column = inspector->contentView();
        // Resizes the column itself, without moving the splitter, and expects the options to take
        // the full width of the scroll area's viewport.
        column->resize(300, column->height());
        QCOMPARE(inspector->configurationView()->width(), inspector->configurationViewScrollView()->viewport()->width());
        // The viewer's margins follow the bars, with nothing at the right.
        QCOMPARE(pane->chartsEditView()->margins().right(), 0.0);
        QCOMPARE(pane->chartsEditView()->margins().top(), double(pane->topLayoutMargin()));
    }

    void buttonsFollowTheSelection()
    {
        EditChartPane *pane = openEditorFromChart();
        QVERIFY(pane);
        // Gives the enabled states in a fixed order: delete, send to back, bring to front, align.
        // The lists compared below are read in that order, so {true, false, false, false} means
        // that only deleting is possible.
        const auto state = [&] {
            return QList<bool>{pane->deleteButton()->isEnabled(), pane->sendObjectsToBackButton()->isEnabled(),
                               pane->bringObjectsToFrontButton()->isEnabled(), pane->alignPopupButton()->isEnabled()};
        };
        QCOMPARE(state(), (QList<bool>{false, false, false, false}));
        QVERIFY(pane->addTextButton()->isEnabled() && pane->addLineButton()->isEnabled() && pane->addImageButton()->isEnabled());
        pane->editBackground();
        BaseChartCompositorObject *background = editor(pane)->selectedObjects().value(0);
        QVERIFY(background && background->kind() == BaseChartCompositorObject::BackgroundKind);
        // Only an object that cannot be clicked: delete, but no ordering.
        QCOMPARE(state(), (QList<bool>{true, false, false, false}));
        pane->addText();
        BaseChartCompositorObject *first = editor(pane)->selectedObjects().value(0);
        pane->addLine();
        // addText and addLine each leave their new object as the first one selected, so the text
        // is remembered before the line replaces it. Aligning needs more than one object, which is
        // why both are selected again by hand.
        QList<BaseChartCompositorObject *> boxes{first, editor(pane)->selectedObjects().value(0)};
        editor(pane)->setSelectedObjects({boxes[0], boxes[1]});
        QCOMPARE(state(), (QList<bool>{true, true, true, true}));
        // The align menu lists the modes for two objects; the realign menu all, some disabled.
        QMenu *align = pane->menuForButtonBarPopUpButton(pane->alignPopupButton());
        QCOMPARE(align->actions().size(), 6);
        QMenu *realign = pane->menuForButtonBarPopUpButton(pane->realignPopupButton());
        QCOMPARE(realign->actions().size(), 3);
        // Each menu action carries its mode number as data. An action is expected to be enabled
        // exactly when the container lists that number as possible for the chart.
        const QList<int> possible = pane->chartCompositorObjectsContainer()->possibleRealignmentModeEnumNumbers();
        for (QAction *item : realign->actions())
            QCOMPARE(item->isEnabled(), possible.contains(item->data().toInt()));
        // Undo and redo follow the changes (each opening makes its menu anew).
        pane->menuForButtonBarPopUpButton(pane->alignPopupButton())->actions().first()->trigger();
        QVERIFY(pane->undoButton()->isEnabled());
        QVERIFY(!pane->redoButton()->isEnabled());
        pane->undo();
        QVERIFY(pane->redoButton()->isEnabled());
        pane->redo();
        QVERIFY(!pane->redoButton()->isEnabled());
        // Removes the selected objects, and the selection must be empty afterwards so that nothing
        // refers to objects that are gone.
        pane->remove();
        QVERIFY(editor(pane)->selectedObjects().isEmpty());
        QVERIFY(!pane->chartCompositorObjectsContainer()->containsObject(boxes[0]));
    }

    void insertionsLandInTheVisibleArea()
    {
        EditChartPane *pane = openEditorFromChart();
        QVERIFY(pane);
        ChartsCoreAnimationEditViewer *viewer = pane->chartsEditView();
        // The visible area is read again before each insertion, because the expected position is
        // derived from what is on screen at that moment.
        QRectF v = viewer->visibleRectInObjectsSpace();
        // Checks what the three insertions have in common: the new object is the sole selection,
        // its z-order is above all its siblings, and the viewer has the keyboard focus. A failing
        // check returns from this lambda only. The test is still marked as failed, but the caller
        // goes on.
        const auto checkOnlySelectedInFront = [&](BaseChartCompositorObject *added) {
            QCOMPARE(editor(pane)->selectedObjects(), QList<BaseChartCompositorObject *>{added});
            for (const auto &o : pane->chartCompositorObjectsContainer()->rootNode()->subObjects())
                if (o.get() != added)
                    QVERIFY(o->zOrder() < added->zOrder());
            QVERIFY(viewer->hasFocus());
        };
        pane->addText();
        auto *text = editor(pane)->selectedObjects().value(0);
        QVERIFY(text && text->kind() == BaseChartCompositorObject::EditorTextKind);
        QVERIFY(std::abs(text->frame().center().x() - v.center().x()) < 1);
        QVERIFY(std::abs(text->frame().center().y() - v.center().y()) < 1);
        checkOnlySelectedInFront(text);
        // Takes the focus away, so that the next check proves the following insertion restored it
        // and does not just find it left over.
        viewer->clearFocus();
        v = viewer->visibleRectInObjectsSpace();
        pane->addLine();
        auto *line = static_cast<EditorLineGeneratorChartCompositorObject *>(editor(pane)->selectedObjects().value(0));
        QVERIFY(line && line->kind() == BaseChartCompositorObject::EditorLineKind);
        // The line runs between the points an eighth of the visible size before and after the
        // centre, so it spans a quarter of each dimension. With 800 by 400 visible around (400,
        // 200), it goes from (300, 150) to (500, 250).
        QCOMPARE(line->fromPoint(), QPointF(v.center().x() - v.width() / 8, v.center().y() - v.height() / 8));
        QCOMPARE(line->toPoint(), QPointF(v.center().x() + v.width() / 8, v.center().y() + v.height() / 8));
        checkOnlySelectedInFront(line);
        QTemporaryDir dir;
        const QString path = dir.filePath("picture.png");
        pngFile(path, 400, 100);
        // Takes the place of the file dialog and answers at once, so addImage has finished when it
        // returns. The path is captured by value because the chooser stays installed until
        // cleanup.
        EditChartPane::setImageFileChooser([path](QWidget *, std::function<void(const QString &)> done) { done(path); });
        viewer->clearFocus();
        v = viewer->visibleRectInObjectsSpace();
        pane->addImage();
        auto *image = editor(pane)->selectedObjects().value(0);
        QVERIFY(image && image->kind() == BaseChartCompositorObject::EditorImageKind);
        // The picture has to fit into the middle half of the visible area without being distorted.
        // For 800 by 400 that area is 400 by 200 at (200, 100), and a picture of 4 to 1 fills its
        // width at 400 by 100. Half a point of slack absorbs rounding.
        const QRectF middle = v.adjusted(v.width() / 4, v.height() / 4, -v.width() / 4, -v.height() / 4);
        QVERIFY(middle.adjusted(-0.5, -0.5, 0.5, 0.5).contains(image->frame()));
        QCOMPARE(image->frame().center(), middle.center());
        QVERIFY(std::abs(image->frame().width() / image->frame().height() - 4.0) < 0.01);
        checkOnlySelectedInFront(image);
        // One undo takes an insertion back whole.
        const int count = pane->chartCompositorObjectsContainer()->objectsCount();
        pane->undo();
        QCOMPARE(pane->chartCompositorObjectsContainer()->objectsCount(), count - 1);
        QVERIFY(editor(pane)->selectedObjects().isEmpty());
    }

    void unusablePicturesInsertNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The rows fail for different reasons: no bytes, bytes that start like a GIF but hold no
        // image, and a file one byte above the size limit. All are written under a .png name, so
        // the extension alone must not be enough.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a picture") << QByteArray("GIF89a but not really");
        QTest::newRow("too large") << QByteArray(EditChartPane::MaximumImageFileBytes + 1, 'x');
    }
    void unusablePicturesInsertNothing()
    {
        QFETCH(QByteArray, content);
        EditChartPane *pane = openEditorFromChart();
        QTemporaryDir dir;
        QFile file(dir.filePath("bad.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the bytes to disk before the pane reads the file under its name.
        file.close();
        const int count = pane->chartCompositorObjectsContainer()->objectsCount();
        QVERIFY(!pane->addImageFromFile(file.fileName()));
        QVERIFY(!pane->addImageFromFile(dir.filePath("missing.png")));
        // A refused picture must leave no trace: no object is added, and the chart does not count
        // as changed, so it would not cause a store on the next document save.
        QCOMPARE(pane->chartCompositorObjectsContainer()->objectsCount(), count);
        QVERIFY(!pane->chartHasBeenChangedAfterSave());
    }

    // A box dragged with the mouse takes the ends of its connector lines along, while dragging
    // and after; undo puts box and lines back.
    void connectorsFollowADraggedBox()
    {
        // Needs a person with grandparents, because the lines looked for below run from the root's
        // box to its parents.
        EditChartPane *pane = openEditorFromChart(true);
        QVERIFY(pane);
        auto container = pane->chartCompositorObjectsContainer();
        BaseChartCompositorObject *box = firstBox(pane);
        QVERIFY(box);
        const QRectF before = box->frame();
        // The lines with an end on the root's box (to its parents).
        QList<ChartCompositorShapeObject *> lines;
        // Walks the object tree with an explicit stack, since connector lines may lie at any depth
        // below the root node.
        std::vector<BaseChartCompositorObject *> stack{container->rootNode()};
        while (!stack.empty()) {
            BaseChartCompositorObject *o = stack.back();
            stack.pop_back();
            for (const auto &sub : o->subObjects())
                stack.push_back(sub.get());
            if (o->kind() == BaseChartCompositorObject::ShapeKind) {
                auto *line = static_cast<ChartCompositorShapeObject *>(o);
                // A line belongs to the box when its first point lies in the frame widened by 1 on
                // each side. The slack matters because a connector starts on the edge itself.
                if (before.adjusted(-1, -1, 1, 1).contains(line->points().first()))
                    lines << line;
            }
        }
        QVERIFY(!lines.isEmpty());
        const QPointF start = lines.first()->points().first();
        ChartsCoreAnimationEditViewer *view = pane->chartsEditView();
        QWidget *viewport = view->viewport();
        // Frames are in container space and mouse events in viewport coordinates, so the press
        // point is converted.
        const QPoint press = view->convertPointFromContainerSpace(before.center()).toPoint();
        const QPoint to = press + QPoint(40, 60);
        QTest::mousePress(viewport, Qt::LeftButton, {}, press);
        // Sends the drag in four steps, at offsets (10, 15), (20, 30), (30, 45) and (40, 60) from
        // the press. The events are built by hand to report the left button as held while no
        // button changes, which is how Qt describes a drag.
        for (int i = 1; i <= 4; ++i) {
            QMouseEvent move(QEvent::MouseMove, press + (to - press) * i / 4, viewport->mapToGlobal(press + (to - press) * i / 4),
                             Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport, &move);
        }
        // The shift is measured on the box and not taken from the mouse, because the viewer's
        // scale may make 40 by 60 pixels a different distance in the container.
        const QPointF moved = box->frame().topLeft() - before.topLeft();
        QVERIFY(moved.manhattanLength() > 10);
        QCOMPARE(lines.first()->points().first(), start + moved); // while dragging
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        ShownWindow::settle();
        // Letting go must keep the box where the drag had shown it, with no further jump.
        QCOMPARE(box->frame().topLeft() - before.topLeft(), moved);
        for (ChartCompositorShapeObject *line : lines) {
            QVERIFY(box->frame().adjusted(-1, -1, 1, 1).contains(line->points().first()));
            // The connector still runs in straight pieces across and along.
            const QVector<QPointF> &p = line->points();
            // Two neighbouring points must share x or y. Moving just the end point of a connector
            // would slant its first piece and fail here.
            for (int i = 1; i < p.size(); ++i)
                QVERIFY2(qFuzzyCompare(p[i].x(), p[i - 1].x()) || qFuzzyCompare(p[i].y(), p[i - 1].y()),
                         "a slanted piece");
        }
        TestSupport::grabToPng(m_shown->window.get(), "editchartpane-moved-box");
        // The whole drag counts as one step: a single undo restores both the frame and the start
        // of the line.
        pane->undo();
        ShownWindow::settle();
        QCOMPARE(box->frame(), before);
        QCOMPARE(lines.first()->points().first(), start);
    }

    // A person box shows the events, facts and notes the user ticks for it in the inspector,
    // grows to hold them, shows texts edited for the chart, and keeps all of it when stored.
    void aBoxShowsTheConclusionsAndNotesChosenForIt()
    {
        EditChartPane *pane = openEditorFromChart(true);
        QVERIFY(pane);
        ChartCompositorObjectsContainer *container = pane->chartCompositorObjectsContainer().get();
        // A box whose person has events and a note.
        ChartCompositorPersonItemObject *box = nullptr;
        for (BaseChartCompositorObject *o :
             container->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable()) {
            // The chart object knows its person only by unique ID, and the lookup may find none,
            // hence the null check. The loop does not stop at a match, so the last suitable box is
            // used.
            auto *person = static_cast<Person *>(m_shown->context->objectForUniqueID(
                static_cast<ChartCompositorPersonItemObject *>(o)->personUniqueID()));
            if (person && !person->notes().empty() && !person->events().empty())
                box = static_cast<ChartCompositorPersonItemObject *>(o);
        }
        QVERIFY(box);
        // The state before any choice is kept, both to predict the added lines and to compare with
        // after the undo at the end.
        const QStringList builtLines = box->textLines();
        const QRectF builtFrame = box->frame();
        ChartsCoreAnimationEditViewer *view = pane->chartsEditView();
        // Scrolls the box into view first, because the click below goes to a real position in the
        // viewport.
        view->revealObjectToBeVisible(box, false, 1);
        ShownWindow::settle(200);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->convertPointFromContainerSpace(box->frame().center()).toPoint());
        QTRY_COMPARE(editor(pane)->selectedObjects(), QList<BaseChartCompositorObject *>{box});
        auto *inspector = qobject_cast<EditChartPane_InspectorView *>(
            pane->functionPaneContainerView()->functionPaneSubViewControllerWithName(EditChartPane::InspectorColumnName));
        QVERIFY(inspector && inspector->configurationView());
        auto *conclusions = inspector->configurationView()->findChild<ConfigurationViewConclusionsDataControl *>();
        auto *notes = inspector->configurationView()->findChild<ConfigurationViewNotesDataControl *>();
        QVERIFY(conclusions && notes);
        const std::shared_ptr<ChartPersonEntryRepresentation> entries = box->entryRepresentation();
        QVERIFY(entries);
        // The lists offer all entries of the person, ticked or not, so the row counts must match
        // the entry representation.
        QCOMPARE(conclusions->model()->rowCount(), int(entries->allSortedConclusions().size()));
        QCOMPARE(notes->model()->rowCount(), int(entries->allNotes().size()));
        inspector->configurationViewScrollView()->ensureWidgetVisible(conclusions);
        clickCheckOfRow(conclusions, 0);
        inspector->configurationViewScrollView()->ensureWidgetVisible(notes);
        clickCheckOfRow(notes, 0);
        // Row 0 of each list has to be the first entry of the corresponding collection. The IDs
        // shown by the box after the clicks confirm that both use the same order.
        const QString conclusionID = entries->allSortedConclusions().front()->coreDataEntryUniqueID();
        const QString noteID = entries->allNotes().front()->coreDataEntryUniqueID();
        QCOMPARE(box->shownConclusionUniqueIDs(), QStringList{conclusionID});
        QCOMPARE(box->shownNoteUniqueIDs(), QStringList{noteID});
        const QStringList chosen = entries->textLinesForEntryUniqueIDs({conclusionID, noteID});
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen.last(), entries->allNotes().front()->text());
        QCOMPARE(box->textLines(), builtLines + chosen);
        QVERIFY(box->frame().height() > builtFrame.height());
        // The top edge stays where it was, so the box makes room by growing at its lower side.
        QCOMPARE(box->frame().top(), builtFrame.top());

        // A text typed into the edit section is the box's own.
        conclusions->tableView()->selectRow(0);
        QLineEdit *type = conclusions->fieldOfPair(ConfigurationViewConclusionsDataControl::TypePair);
        QVERIFY(type);
        type->selectAll();
        QTest::keyClicks(type, QStringLiteral("Born"));
        // The index equals the number of built lines, which is the first appended line, the
        // conclusion ticked above.
        QVERIFY(box->textLines().at(builtLines.size()).startsWith(QStringLiteral("Born")));
        TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("editchartpane-box-conclusions"));

        // Stored and read back, the box shows the same lines and still offers the choice.
        Error error;
        auto stored = ChartCompositorObjectsContainer::deserializeFromData(container->serialize(), &error);
        QVERIFY(stored && error.isNull());
        // Reading back creates new objects, so the box is found again by its person's unique ID
        // and compared by content, never by pointer.
        auto *storedBox = static_cast<ChartCompositorPersonItemObject *>(
            stored->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable()
                .value(box->personUniqueID()));
        QVERIFY(storedBox);
        QCOMPARE(storedBox->textLines(), box->textLines());
        QCOMPARE(storedBox->frame(), box->frame());
        QCOMPARE(storedBox->entryRepresentation()->allNotes().size(), entries->allNotes().size());

        // Undoing the two ticks gives the box its built lines and size back.
        pane->undo();
        pane->undo();
        ShownWindow::settle();
        QCOMPARE(box->textLines(), builtLines);
        QCOMPARE(box->frame(), builtFrame);
    }

    void thePaginationPopoverToggles()
    {
        EditChartPane *pane = openEditorFromChart();
        QVERIFY(pane);
        QWidget *button = pane->pagesConfigurationButton();
        QVERIFY(button && button->isVisible());
        pane->openPageConfiguration(button);
        ShownWindow::settle(300);
        ConfigurationView *panel = pane->pagesConfigurationView();
        QVERIFY(panel);
        QVERIFY(BaseFloatingWidget::isAnyWidgetVisibleInWindow(m_shown->window.get()));
        // The same call opens and closes: while the popover is shown, a second call has to hide
        // it.
        pane->openPageConfiguration(button);
        ShownWindow::settle(300);
        QVERIFY(!BaseFloatingWidget::isAnyWidgetVisibleInWindow(m_shown->window.get()));
        runEventLoop(400);
        pane->openPageConfiguration(button);
        ShownWindow::settle(300);
        QVERIFY(BaseFloatingWidget::isAnyWidgetVisibleInWindow(m_shown->window.get()));
        // Reopening must bring back the existing panel instead of building another.
        QCOMPARE(pane->pagesConfigurationView(), panel);
        // Two pages across rescale the chart onto them.
        auto *info = pane->chartCompositorObjectsContainer()->printInfo();
        // Changing a page setting counts as an edit of the chart: it marks the pane as changed and
        // can be undone.
        info->setValue(ChartCompositorObjectsContainerPrintInfo::UserPagesAcrossKey, 2);
        QVERIFY(pane->chartHasBeenChangedAfterSave());
        QVERIFY(pane->undoButton()->isEnabled());
    }

    void readOnlyDatabasesChangeNothing()
    {
        // Set before the editor opens, because the pane decides while it is built which buttons
        // exist. Most editing buttons are then missing altogether, while the one for adding text
        // is present but disabled.
        m_shown->context->setReadOnly(true);
        EditChartPane *pane = openEditorFromChart();
        QVERIFY(pane);
        QVERIFY(!pane->undoButton() && !pane->deleteButton() && !pane->bringObjectsToFrontButton());
        QVERIFY(!pane->addTextButton()->isEnabled());
        QVERIFY(!pane->pagesConfigurationButton() && !pane->editBackgroundButton());
        editor(pane)->setSelectedObjects({firstBox(pane)});
        // The attempt to select must have no effect, so nothing can be moved or deleted through a
        // selection.
        QVERIFY(editor(pane)->selectedObjects().isEmpty());
        auto *inspector = qobject_cast<EditChartPane_InspectorView *>(
            pane->functionPaneContainerView()->functionPaneSubViewControllerWithName(EditChartPane::InspectorColumnName));
        QCOMPARE(inspector->placeholderLabel()->text(), chartText("_EditChartPane_IsInReadOnlyModePlaceholder"));
        pane->closeEditChart();
        ShownWindow::settle();
        // A chart that was never stored would normally ask on leaving. In a read-only database
        // there is nothing to save into, so the pane closes directly.
        QVERIFY(!visibleMessageBox());
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("AncestorChartPane"));
        m_shown->context->setReadOnly(false);
    }

    // The editor with a selection and its inspector, the pagination popover and the leave
    // question, light and dark, over the sample tree and 10 000 persons; and a stored chart
    // written as PDF.
    void screenshots_data() { ChartPaneTestSupport::addAppearanceAndTreeRows(); }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(int, persons);
        // init has already made a light window over the sample tree; it is dropped before the one
        // for this row is built.
        m_shown.reset();
        showTree(dark, persons);
        const QString tag = QStringLiteral("%1-%2").arg(dark ? "dark" : "light", persons ? "10000" : "sample");
        EditChartPane *pane = openEditorFromChart(true);
        QVERIFY(pane);
        pane->addText();
        BaseChartCompositorObject *text = editor(pane)->selectedObjects().value(0);
        // Text and line are both inserted at the centre of the visible area. Moving the text by
        // 120 keeps the two apart in the pictures.
        pane->chartCompositorObjectsContainer()->moveObjects({text}, QPointF(0, -120));
        editor(pane)->configurationsToDisplay();
        // The options come through another interface and are cast to the configuration class to
        // set values by key. With nothing to display, value(0) is null and so is the result, which
        // the check below catches.
        auto *options = dynamic_cast<BaseConfiguration *>(editor(pane)->configurationsToDisplay().value(0));
        QVERIFY(options);
        options->setValue("text", QStringLiteral("The family of %1").arg(persons ? "many" : "the sample tree"));
        QFont font = options->value("font").value<QFont>();
        font.setBold(true);
        options->setValue("font", font);
        pane->addLine();
        BaseChartCompositorObject *line = editor(pane)->selectedObjects().value(0);
        dynamic_cast<BaseConfiguration *>(editor(pane)->configurationsToDisplay().value(0))->setValue("arrowHeadAtEnd", true);
        editor(pane)->setSelectedObjects({text});
        runEventLoop(1600);
        TestSupport::grabToPng(m_shown->window.get(), "editchartpane-text-" + tag);
        editor(pane)->setSelectedObjects({line});
        runEventLoop(300);
        TestSupport::grabToPng(m_shown->window.get(), "editchartpane-line-" + tag);
        editor(pane)->setSelectedObjects({});
        runEventLoop(1600);
        TestSupport::grabToPng(m_shown->window.get(), "editchartpane-nothing-" + tag);
        pane->editBackground();
        ChartFillSettings fill;
        fill.setFillType(ChartFillSettings::LinearGradientFill);
        // editBackground selects the background, so the first configuration is the background's
        // and takes the new fill.
        dynamic_cast<BaseConfiguration *>(editor(pane)->configurationsToDisplay().value(0))
            ->setValue("fill", QVariant::fromValue(fill));
        runEventLoop(300);
        TestSupport::grabToPng(m_shown->window.get(), "editchartpane-background-" + tag);

        pane->openPageConfiguration(pane->pagesConfigurationButton());
        ShownWindow::settle(400);
        // The popover is a top-level widget of its own and does not appear in a picture of the
        // main window. The width test leaves out tiny helper windows.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != m_shown->window.get() && top->width() > 40)
                TestSupport::grabToPng(top, "editchartpane-pagination-" + tag);
        // The popover is closed first, so that the pictures of the leave question show only that
        // question.
        BaseFloatingWidget::closeCurrentWidgetsInWindow(m_shown->window.get());
        ShownWindow::settle(300);

        pane->closeEditChart();
        ShownWindow::settle(300);
        QVERIFY(visibleMessageBox());
        TestSupport::grabToPng(m_shown->window.get(), "editchartpane-leave-" + tag);
        TestSupport::grabToPng(visibleMessageBox(), "editchartpane-leave-alert-" + tag);
        QVERIFY(answerAlert(L10n::core("_Common_Save", "CoreCommon")));
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("AncestorChartPane"));

        // The PDF part runs for one row, the light sample tree; the other rows end here.
        if (dark || persons)
            return;
        // The stored chart written as PDF on its pages.
        SavedChart *saved = savedCharts(*m_shown->context).value(0);
        QVERIFY(saved);
        auto container = saved->chartCompositorObjectsContainer();
        QVERIFY(container);
        ChartsPDFCGContextViewerConfiguration configuration;
        // Makes the writer use the pages laid out in the chart's container. The configuration is
        // passed by address, so it is declared before the writer and outlives it.
        configuration.setValue(ChartsPDFCGContextViewerConfiguration::RespectPaginationFromContainerKey, true);
        ChartsPDFCGContextViewer writer(container, &configuration);
        QByteArray pdf;
        // The result is read right after the call, so the callback must have run by then. A failed
        // check inside the lambda ends just the lambda, and the test for an empty result below
        // stops the rest.
        writer.generate([&](const Error &error, const QList<QByteArray> &files) {
            QVERIFY(!error);
            pdf = files.value(0);
        });
        QVERIFY(!pdf.isEmpty());
        QTemporaryDir dir;
        QFile out(dir.filePath("chart.pdf"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(pdf);
        // The file must be closed, and so flushed, before the PDF document loads it by name.
        out.close();
        QPdfDocument document;
        document.load(out.fileName());
        QVERIFY(document.pageCount() >= 1);
        // Page sizes are in points and are enlarged by half for a sharper picture: a page of 600
        // by 800 points is rendered at 900 by 1200 pixels.
        const QImage page = document.render(0, (document.pagePointSize(0) * 1.5).toSize());
        // The screenshot helper takes a widget, so the rendered page is put into a label of the
        // same size.
        QLabel view;
        view.setPixmap(QPixmap::fromImage(page));
        view.resize(page.size());
        TestSupport::grabToPng(&view, "editchartpane-stored-chart-pdf");
        QCOMPARE(saved->thumbnailImage().isNull(), false);
    }
};

ALR_TEST_MAIN(TestEditChartPane)
#include "tst_editchartpane.moc"
