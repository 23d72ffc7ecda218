/*
 * Drives the encoding chooser, the import issues sheet, the encoding memory and the text export
 * popover through their real widgets and checks what they show, return and store. The issues tests
 * go through importWithAnalysis(), which starts a GEDCOM import into a package in a temporary
 * folder and hands the analyzer to the test while the importer waits for completion(). The
 * imported person is then read back through onlyPerson(). Modal sheets block the test, so the
 * press that ends them is queued on a timer beforehand. init() and cleanup() give each test a new
 * folder and window and reset the shared save panel runner.
 */
#include "support/TestSupport.h"

#include "PublishingTestSupport.h"

#include "app/WidgetApplicationPresenter.h"
#include "controls/AquaSelectionInfoTableView.h"
#include "core/database/DatabasesManager.h"
#include "core/gedcom/GedcomEncoding.h"
#include "panes/BaseSheetWindow.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/gedcom/GedcomImporterIssuesAnalyzer.h"
#include "core/gedcom/GedcomUnparsableTag.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "publishing/GedcomCustomEncodingSheet.h"
#include "publishing/GedcomEncodingMemory.h"
#include "publishing/GedcomImporterIssuesAnalyzerSheet.h"
#include "publishing/PublishingSavePanel.h"
#include "publishing/TextExportWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Two tags the importer does not know and one date it cannot read.
const QByteArray IssuesFixture = "0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n"
                                 "0 @I1@ INDI\n1 NAME Anna /Muster/\n"
                                 "1 _MILT Served in the navy\n"
                                 "1 _HAIR brown\n"
                                 "1 BIRT\n2 DATE in the spring of nineteen hundred\n"
                                 "0 TRLR\n";
// Holds known tags and a date in plain day, month, year form, so the analyzer has neither a tag
// nor a date to list.
const QByteArray CleanFixture = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Anna /Muster/\n"
                                "1 BIRT\n2 DATE 1 JAN 1900\n0 TRLR\n";

// Reads the item data of the entries in the order shown, so that one comparison covers content,
// order and count together.
QList<int> comboTags(QComboBox *combo)
{
    QList<int> tags;
    for (int i = 0; i < combo->count(); ++i)
        tags << combo->itemData(i).toInt();
    return tags;
}

} // namespace

using namespace PublishingTestSupport;

// The encoding chooser, the import-issues sheet and the text export popover.
class TestGedcomImportSheets : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Created by importWithAnalysis() and kept after it returns, so that a test can still look at
    // the imported person. It stays null in tests that import nothing.
    std::unique_ptr<CoreDataPackageController> m_package;
    // Parent of the sheets opened here and of the anchor buttons in the export tests.
    std::unique_ptr<QWidget> m_window;

    // Imports the bytes into a fresh package and runs body on the analysis while the import
    // waits for it, as the document controller's sheet would.
    void importWithAnalysis(const QByteArray &bytes,
                            const std::function<void(GedcomImporterIssuesAnalyzer &)> &body,
                            bool *analyzed = nullptr)
    {
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("Tree.alrpkg"))));
        // A false result from open() means success. A failed check in this helper ends the helper
        // alone and the calling test goes on; a test that needs proof that the analysis ran passes
        // analyzed.
        QVERIFY(!m_package->open());
        GedcomImporter importer(m_package->managedObjectContext());
        // The captured references stay valid because the importer is a local of this same function
        // and does not outlive them.
        importer.setActionForAnalyzerExecuteAction(
            [&](GedcomImporter *running, const std::function<void()> &completion) {
                GedcomImporterIssuesAnalyzer analyzer(running);
                // Must come before body, since the sheets list what analyze() has collected. The
                // result is true for IssuesFixture.
                const bool found = analyzer.analyze();
                if (analyzed)
                    *analyzed = found;
                body(analyzer);
                // Runs even if a sheet has already resolved on closing, so these tests also show
                // that a second resolve() adds nothing. A failed check inside body leaves body
                // alone, so this call and completion() still happen and the importer is not left
                // waiting.
                analyzer.resolve();
                completion();
            });
        // A null result means that the import reported no error.
        QVERIFY(importer.importData(bytes).isNull());
    }

    // Gives null unless the context holds exactly one person, so a person imported twice shows up
    // as a failure in the caller. importWithAnalysis() must have run first, because m_package is
    // set there.
    Person *onlyPerson() const
    {
        const ObjectList persons = m_package->managedObjectContext()->allPersonsInContext();
        return persons.size() == 1 ? static_cast<Person *>(persons.front()) : nullptr;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        // Qt counts a child widget as visible only while its window is shown, and the anchor
        // buttons of the export tests are children of this one.
        m_window->show();
        PublishingSavePanel::setRunner({});
    }
    // The order matters: message boxes go first, then the window, then the package, and last the
    // folder that holds the package's files. Tests without an import get here with no package.
    // failedSaveShowsAnError() leaves its message box open for this method to close.
    void cleanup()
    {
        closeMessageBoxes();
        PublishingSavePanel::setRunner({});
        m_window.reset();
        if (m_package)
            m_package->close();
        m_package.reset();
        m_dir.reset();
    }

    // ---- Encoding sheet ---------------------------------------------------------------------

    void encodingSheetShowsProposalAndPrevious_data()
    {
        // A value of 0 means no encoding in both number columns. As the proposal it reads "None"
        // and leaves the popup without a selection; as the previous value it hides the two fields
        // about the earlier choice.
        QTest::addColumn<quint32>("proposed");
        QTest::addColumn<quint32>("previous");
        QTest::addColumn<QString>("detectedText");
        QTest::addColumn<bool>("previousShown");
        QTest::addColumn<QString>("previousText");
        QTest::addColumn<int>("selectedTag"); // -1: nothing selected
        QTest::newRow("windows 1252, nothing before")
            << quint32(12) << quint32(0) << QStringLiteral("Windows-1252 (Windows Latin 1)")
            << false << QString() << 12;
        QTest::newRow("nothing detected, mac roman before")
            << quint32(0) << quint32(30) << QStringLiteral("None") << true
            << QStringLiteral("Mac Roman") << -1;
        QTest::newRow("ansel detected, utf-8 before")
            << quint32(40) << quint32(4) << QStringLiteral("ANSEL") << true
            << QStringLiteral("UTF-8") << 40;
    }
    void encodingSheetShowsProposalAndPrevious()
    {
        QFETCH(quint32, proposed);
        QFETCH(quint32, previous);
        QFETCH(QString, detectedText);
        QFETCH(bool, previousShown);
        QFETCH(QString, previousText);
        QFETCH(int, selectedTag);
        auto sheet = std::make_shared<GedcomCustomEncodingSheet>(proposed, previous);
        sheet->openAsSheetModalForWindow(m_window.get());
        QVERIFY(sheet->isOpen());
        QCOMPARE(sheet->autoDetectedEncodingTextField()->text(), detectedText);
        QCOMPARE(sheet->previousEncodingTextField()->isVisible(), previousShown);
        QCOMPARE(sheet->previousEncodingExplanationTextField()->isVisible(), previousShown);
        if (previousShown)
            QCOMPARE(sheet->previousEncodingTextField()->text(), previousText);
        QComboBox *popup = sheet->encodingToUsePopupButton();
        // Only what the reader decodes, ANSEL last.
        QList<int> expected;
        // Rebuilds the expected order from AllEncodings: ANSEL is left out in the loop and
        // appended afterwards, so it stands last and appears once, wherever the list itself has
        // it.
        for (int e : GedcomEncoding::AllEncodings)
            if (e != GedcomEncoding::Ansel)
                expected << e;
        expected << GedcomEncoding::Ansel;
        QCOMPARE(comboTags(popup), expected);
        QCOMPARE(popup->itemText(popup->count() - 1), QStringLiteral("ANSEL"));
        // Without a selection there is no encoding to return, so OK has to be disabled. In the Mac
        // Roman row the proposal is 0 and the previous value is 30; the 30 is shown as information
        // but is not selected.
        if (selectedTag < 0) {
            QCOMPARE(popup->currentIndex(), -1);
            QVERIFY(!sheet->okButton()->isEnabled());
        } else {
            QCOMPARE(popup->currentData().toInt(), selectedTag);
            QVERIFY(sheet->okButton()->isEnabled());
        }
        // One row is enough for the picture; the others would write to the same name.
        if (QTest::currentDataTag() == QByteArray("windows 1252, nothing before"))
            TestSupport::grabToPng(sheet->sheet(), QStringLiteral("publishing-encoding-sheet"));
        sheet->cancel();
        sheet->teardown();
    }

    void encodingSheetAnswers_data()
    {
        // Each way out is tried after 30 has been picked in the popup, so the 0 expected for
        // cancel and escape shows that the pick is dropped.
        QTest::addColumn<QString>("how");
        QTest::addColumn<quint32>("answer");
        QTest::newRow("import") << QStringLiteral("ok") << quint32(30);
        QTest::newRow("cancel") << QStringLiteral("cancel") << quint32(0);
        QTest::newRow("escape") << QStringLiteral("escape") << quint32(0);
    }
    void encodingSheetAnswers()
    {
        QFETCH(QString, how);
        QFETCH(quint32, answer);
        auto sheet = std::make_shared<GedcomCustomEncodingSheet>(12, 0);
        // Queued before openAsModal(), which does not return until the sheet is closed; the timer
        // fires in the event loop running inside it. The proposal is 12 and the pick is 30, so an
        // answer of 30 cannot come from the proposal. The captured shared pointer keeps the sheet
        // alive for the callback.
        QTimer::singleShot(0, this, [sheet, how] {
            QComboBox *popup = sheet->encodingToUsePopupButton();
            popup->setCurrentIndex(popup->findData(30));
            if (how == u"ok")
                sheet->okButton()->click();
            else if (how == u"cancel")
                sheet->cancelButton()->click();
            else
                QTest::keyClick(sheet->sheet(), Qt::Key_Escape);
        });
        sheet->openAsModal();
        QVERIFY(!sheet->isOpen());
        QCOMPARE(sheet->selectedEncoding(), answer);
        // A cancelled sheet answers 0, so the flag and the answer have to agree in all three rows.
        QCOMPARE(sheet->hasBeenCanceled(), answer == 0);
        sheet->teardown();
    }

    void encodingMemoryKeepsTheLastFiles()
    {
        // Drops whatever is stored under the key, so that the entries counted below are those made
        // by this test.
        UserDefaults::standardUserDefaults().removeObjectForKey(
            GedcomEncodingMemory::EncodingsOfFilesKey);
        const QString first = m_dir->filePath(QStringLiteral("first.ged"));
        GedcomEncodingMemory::rememberEncodingForFile(first, 12);
        QCOMPARE(GedcomEncodingMemory::previouslyUsedEncodingForFile(first), quint32(12));
        // A new answer replaces the old one; 0 and unknown values are not kept.
        GedcomEncodingMemory::rememberEncodingForFile(first, 30);
        GedcomEncodingMemory::rememberEncodingForFile(first, 0);
        GedcomEncodingMemory::rememberEncodingForFile(first, 77);
        QCOMPARE(GedcomEncodingMemory::previouslyUsedEncodingForFile(first), quint32(30));
        // Files below the program's temporary folder are not remembered: after storing 12 for this
        // path the lookup still gives 0.
        const QString unpacked =
            DatabasesManager::pathToArborloreTempFolder() + QStringLiteral("/zip/gedcom.ged");
        GedcomEncodingMemory::rememberEncodingForFile(unpacked, 12);
        QCOMPARE(GedcomEncodingMemory::previouslyUsedEncodingForFile(unpacked), quint32(0));
        // Adds exactly as many new paths as the memory holds. With first already stored, that is
        // one too many, so first has to go, while file0, the oldest of the new ones, has to stay.
        // Together the checks fix both the limit and the order in which entries are dropped.
        for (int i = 0; i < GedcomEncodingMemory::MaximumRememberedFiles; ++i)
            GedcomEncodingMemory::rememberEncodingForFile(
                m_dir->filePath(QStringLiteral("file%1.ged").arg(i)), 4);
        QCOMPARE(GedcomEncodingMemory::previouslyUsedEncodingForFile(first), quint32(0));
        QCOMPARE(GedcomEncodingMemory::previouslyUsedEncodingForFile(
                     m_dir->filePath(QStringLiteral("file0.ged"))),
                 quint32(4));
        QCOMPARE(UserDefaults::standardUserDefaults()
                     .arrayForKey(GedcomEncodingMemory::EncodingsOfFilesKey)
                     .size(),
                 GedcomEncodingMemory::MaximumRememberedFiles);
    }

    // ---- Issues sheet -----------------------------------------------------------------------

    void issuesSheetListsTagsAndDates()
    {
        // Stays false if the callback did not run or analyze() found nothing, so the check at the
        // end catches both.
        bool analyzed = false;
        importWithAnalysis(
            IssuesFixture,
            [this](GedcomImporterIssuesAnalyzer &analyzer) {
                auto sheet = std::make_shared<GedcomImporterIssuesAnalyzerSheet>(&analyzer);
                sheet->openAsSheetModalForWindow(m_window.get());
                QVERIFY(sheet->isOpen());
                // _MILT and _HAIR give the two tag rows, and the birth date written in words gives
                // the one event row.
                QCOMPARE(sheet->unparsableGedcomTagsTableView()->model()->rowCount(), 2);
                QCOMPARE(sheet->unparsableDateEventsTableView()->model()->rowCount(), 1);
                QCOMPARE(sheet->eventsModel()
                             ->index(0, GedcomImporterIssuesAnalyzerSheet_EventsModel::DateColumn)
                             .data()
                             .toString(),
                         QStringLiteral("in the spring of nineteen hundred"));
                TestSupport::grabToPng(sheet->sheet(), QStringLiteral("publishing-issues-sheet"));

                // The pop-up follows the selected tag and shows that tag's current action.
                QComboBox *popup = sheet->unparsableGedcomTagsResolveActionPopupButton();
                GedcomUnparsableTag *second = sheet->tagsModel()->tagAtRow(1);
                const QList<QVariantMap> actions = second->possibleResolveActionDictionaries();
                QVERIFY(actions.size() >= 2);
                // Set on the tag before its row is selected, so the popup has to read the action
                // from the tag. Using the last of at least two actions means that a popup resting
                // on its first entry would fail the comparison below.
                second->setSelectedResolveActionDictionary(actions.last());
                sheet->unparsableGedcomTagsTableView()->selectRow(1);
                QVERIFY(popup->isEnabled());
                QCOMPARE(popup->count(), int(actions.size()));
                QCOMPARE(
                    popup->currentText(),
                    actions.last().value(GedcomUnparsableTag::ActionDisplayNameKey).toString());
                sheet->unparsableGedcomTagsTableView()->clearSelection();
                QVERIFY(!popup->isEnabled());

                // "Export as text…" shows the whole report in a popover.
                sheet->exportAsTextButton()->click();
                // The popover is looked up by the sheet's own window, not by m_window, because the
                // button that opened it sits in the sheet.
                const QList<BaseFloatingWidget *> widgets =
                    BaseFloatingWidget::currentWidgetsInWindow(sheet->sheet());
                QCOMPARE(widgets.size(), 1);
                auto *text = qobject_cast<TextExportWidget *>(widgets.first());
                QVERIFY(text);
                QCOMPARE(text->textView()->toPlainText(), analyzer.generateGedcomErrorReport());
                QVERIFY(text->textView()->toPlainText().contains(QStringLiteral("_MILT")));
                // Closing the sheet has to close the popover as well. The check still asks for the
                // sheet's window, so teardown() comes after it.
                sheet->close();
                QVERIFY(BaseFloatingWidget::currentWidgetsInWindow(sheet->sheet()).isEmpty());
                sheet->teardown();
            },
            &analyzed);
        QVERIFY(analyzed);
    }

    void closingAppliesTheChosenActionOnce_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("facts");
        QTest::addColumn<int>("notes");
        // One note is present in every row, the default for _MILT. _HAIR adds a fact in the first
        // row, a second note in the second and nothing in the third.
        QTest::newRow("fact") << GedcomUnparsableTag::ActionImportAsFact << 1 << 1;
        QTest::newRow("note") << GedcomUnparsableTag::ActionImportAsNote << 0 << 2;
        QTest::newRow("ignore") << GedcomUnparsableTag::ActionIgnore << 0 << 1;
    }
    void closingAppliesTheChosenActionOnce()
    {
        QFETCH(QString, action);
        QFETCH(int, facts);
        QFETCH(int, notes);
        importWithAnalysis(IssuesFixture, [this, action](GedcomImporterIssuesAnalyzer &analyzer) {
            auto sheet = std::make_shared<GedcomImporterIssuesAnalyzerSheet>(&analyzer);
            // Queued first because openAsModal() blocks until the close button is pressed. The row
            // is found by tag name, so the test does not depend on the order in which the analyzer
            // lists the tags.
            QTimer::singleShot(0, this, [sheet, action] {
                GedcomImporterIssuesAnalyzerSheet_TagsModel *model = sheet->tagsModel();
                int row = -1;
                for (int r = 0; r < model->rowCount(); ++r)
                    if (model->tagAtRow(r)->tag() == u"_HAIR")
                        row = r;
                sheet->unparsableGedcomTagsTableView()->selectRow(row);
                QComboBox *popup = sheet->unparsableGedcomTagsResolveActionPopupButton();
                for (int i = 0; i < popup->count(); ++i)
                    if (popup->itemData(i).toMap().value(
                            GedcomUnparsableTag::ActionIdentifierKey) == action) {
                        popup->setCurrentIndex(i);
                        // QComboBox emits activated() when a user picks an entry, not on
                        // setCurrentIndex(), so the signal is sent by hand to let the sheet take
                        // note of the choice.
                        emit popup->activated(i);
                    }
                sheet->closeButton()->click();
            });
            sheet->openAsModal();
            sheet->teardown();
            // The importer resolves again after the sheet; nothing is applied twice.
        });
        // By now the actions have been resolved on closing and once more in importWithAnalysis().
        // In the fact row a second application would show as two facts instead of one.
        Person *anna = onlyPerson();
        QVERIFY(anna);
        int hairFacts = 0;
        // Counts by description, so other facts of the person do not disturb the result.
        for (BaseObject *fact : anna->facts())
            if (fact->value(QStringLiteral("factDescription")).toString() == u"_HAIR")
                ++hairFacts;
        QCOMPARE(hairFacts, facts);
        // _MILT keeps its default note.
        QCOMPARE(int(anna->toMany(QStringLiteral("notes")).size()), notes);
    }

    void emptyListsShowTheirTexts()
    {
        // A report with neither tags nor date problems still opens cleanly.
        importWithAnalysis(CleanFixture, [this](GedcomImporterIssuesAnalyzer &analyzer) {
            auto sheet = std::make_shared<GedcomImporterIssuesAnalyzerSheet>(&analyzer);
            sheet->openAsSheetModalForWindow(m_window.get());
            QCOMPARE(sheet->unparsableGedcomTagsTableView()->model()->rowCount(), 0);
            QCOMPARE(sheet->unparsableDateEventsTableView()->model()->rowCount(), 0);
            QCOMPARE(
                sheet->unparsableGedcomTagsTableView()->emptyListInformativeString(),
                L10n::app("_GedcomImporterIssuesAnalyzerSheet_NoUnparsableGEDCOMTagsFoundMessage"));
            QCOMPARE(sheet->unparsableDateEventsTableView()->emptyListInformativeString(),
                     L10n::app("_GedcomImporterIssuesAnalyzerSheet_NoUnparsableDatesFoundMessage"));
            // With no rows there is nothing to select, so the popup has to be disabled from the
            // start.
            QVERIFY(!sheet->unparsableGedcomTagsResolveActionPopupButton()->isEnabled());
            sheet->close();
            sheet->teardown();
        });
    }

    void theProgramsPresenterRunsBothSheets()
    {
        WidgetApplicationPresenter presenter;
        // Presses the button of that title in the sheet that is open.
        const auto pressLater = [this](const QString &title) {
            // Both presenter calls below block while their sheet is open, so the press has to be
            // scheduled before each of them; the 50 ms give the sheet time to appear. The button
            // is searched by its text in visible sheet windows because the presenter does not hand
            // the sheet to the test.
            QTimer::singleShot(50, this, [title] {
                for (QWidget *window : QApplication::topLevelWidgets())
                    if (qobject_cast<BaseSheetWindow *>(window) && window->isVisible())
                        for (auto *button : window->findChildren<QPushButton *>())
                            if (button->text() == title)
                                button->click();
            });
        };
        pressLater(QStringLiteral("Import"));
        // The proposal is 30 and the previous encoding 12. Pressing Import without touching the
        // popup has to return the proposal.
        QCOMPARE(presenter.runEncodingSheet(30, 12), quint32(30));

        importWithAnalysis(IssuesFixture, [&](GedcomImporterIssuesAnalyzer &analyzer) {
            pressLater(L10n::app("_GedcomImporterIssuesAnalyzerSheet_CloseButton"));
            presenter.runImportIssuesSheet(analyzer);
            // The sheet applied the actions when it closed.
            QVERIFY(analyzer.gedcomImporter()->unparsedNodes().empty());
        });
        // No action was chosen in the sheet, so _MILT and _HAIR both keep their default and become
        // one note each.
        QCOMPARE(int(onlyPerson()->toMany(QStringLiteral("notes")).size()), 2);
    }

    // ---- Text export ------------------------------------------------------------------------

    void reportIsSavedAsUtf8Text()
    {
        const QString report = QStringLiteral("Müller – line 12: _MILT\n");
        QString asked;
        // Takes the place of the save dialog and answers at once with a path that has no
        // extension. The file is read back as report.txt, so the suffix is added after the answer.
        // The runner refers to locals of this test and must not be called once it has ended;
        // cleanup() clears it.
        PublishingSavePanel::setRunner([&](QWidget *, const QString &, const QString &extension,
                                           const PublishingSavePanel::Completion &done) {
            asked = extension;
            done(m_dir->filePath(QStringLiteral("report")));
        });
        // A stack object with a parent: it is destroyed at the end of the test and leaves the
        // parent's child list then, so the window deleted later in cleanup() does not delete it
        // again.
        QPushButton anchor(QStringLiteral("Export"), m_window.get());
        anchor.show();
        auto widget = std::make_shared<TextExportWidget>(report);
        widget->showAttachedToView(&anchor);
        QVERIFY(widget->isOpen());
        QCOMPARE(widget->textView()->toPlainText(), report);
        widget->exportButton()->click();
        QCOMPARE(asked, QStringLiteral("txt"));
        QFile file(m_dir->filePath(QStringLiteral("report.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The umlaut and the dash each take more than one byte in UTF-8, so text written in a
        // single-byte encoding would not read back equal.
        QCOMPARE(QString::fromUtf8(file.readAll()), report);
        QVERIFY(!visibleMessageBox());
        widget->close();
    }

    void failedSaveShowsAnError_data() { addUnwritableTargetRows(QStringLiteral("report.txt")); }
    void failedSaveShowsAnError()
    {
        QFETCH(QString, target);
        QFETCH(bool, needsReadOnlyFolder);
        // Some rows depend on a read-only folder. Where the permissions have no effect the save
        // would succeed, so the row is skipped instead of failing.
        if (!prepareUnwritableTargets(m_dir->path(), needsReadOnlyFolder))
            QSKIP("Folder permissions do not hold back the super-user.");
        PublishingSavePanel::setRunner(
            [&](QWidget *, const QString &, const QString &,
                const PublishingSavePanel::Completion &done) { done(m_dir->filePath(target)); });
        QPushButton anchor(QStringLiteral("Export"), m_window.get());
        anchor.show();
        auto widget = std::make_shared<TextExportWidget>(QStringLiteral("report"));
        widget->showAttachedToView(&anchor);
        widget->exportButton()->click();
        // Waits for the box, since it need not be up by the time click() returns. The text has to
        // name the full path that could not be written.
        QTRY_VERIFY(visibleMessageBox());
        QVERIFY(visibleMessageBox()->text().contains(m_dir->filePath(target)));
        QVERIFY(!QFile::exists(m_dir->filePath(target)));
        // Undoes the preparation while the folder still exists, because cleanup() has to be able
        // to delete it.
        releaseUnwritableTargets(m_dir->path());
        widget->close();
    }
};

ALR_TEST_MAIN(TestGedcomImportSheets)
#include "tst_gedcomimportsheets.moc"
