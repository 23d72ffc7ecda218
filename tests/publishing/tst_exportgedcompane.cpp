/*
 * Tests the GEDCOM export pane alone in a plain window and, at the end, inside the main window.
 * init() builds a small package with two persons and a pane over it, and replaces the save panel
 * by a runner that notes each request in m_panelsAsked and answers with m_panelAnswer. A test
 * therefore sets options and an answer, clicks an export button and looks at the files, the alerts
 * and the requests. Panes are released before the package they work on is closed, here and in the
 * tests that make packages of their own.
 */
#include "support/TestSupport.h"

#include "PublishingTestSupport.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/MainWindow.h"
#include "core/database/DatabasesManager.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneDescription.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "entry/PersonGroupSelectionSheet.h"
#include "publishing/ExportGEDCOMPane.h"
#include "publishing/PublishingSavePanel.h"
#include "stats/ZipFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>

namespace {

QStringList zipEntries(const QString &path)
{
    ZipFile zip;
    // The marker takes the place of the names, so a failed comparison shows that the archive could
    // not be opened instead of an empty list.
    if (!zip.open(path, ZipFile::Mode::Unzip).isNull())
        return {QStringLiteral("<cannot open>")};
    QStringList names;
    for (const auto &info : zip.listFileInZipInfos())
        names << info.name;
    zip.close();
    names.sort();
    return names;
}

// The window tests' appearance, with greyed-out texts for disabled controls.
void setDarkAppearance(bool dark)
{
    MainWindowFixture::setDarkAppearance(dark);
    if (!dark)
        return;
    // Starts from the palette the fixture has just set, so the two greys are added to it. In the
    // light case the function has already returned, leaving the fixture's palette as it is.
    QPalette palette = qApp->palette();
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    qApp->setPalette(palette);
}

} // namespace

using namespace PublishingTestSupport;

// The GEDCOM export pane: its options per database, the checks before the save panel, and the
// GEDCOM and GEDZIP files it writes.
class TestExportGEDCOMPane : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The window, the pane and the two persons depend on this package, and its files lie in m_dir;
    // cleanup() takes them down in the opposite order.
    std::unique_ptr<CoreDataPackageController> m_package;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<ExportGEDCOMPane> m_pane;
    // Both persons belong to the context of m_package and are set anew for each test by
    // fillTree().
    Person *m_living = nullptr;
    Person *m_dead = nullptr;
    // One entry per request, such as "Family Tree|ged": the proposed name, a bar and the
    // extension.
    QStringList m_panelsAsked;
    // Path the replaced panel answers with. It is empty after init(), which stands for a cancelled
    // panel, so a test that expects a file must set it first.
    QString m_panelAnswer;

    std::unique_ptr<CoreDataPackageController> makePackage(const QString &relativePath)
    {
        auto package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir->filePath(relativePath)));
        // Creates the folders above the package before it is opened, which a path such as
        // "sub/dir/Other Tree.alrpkg" needs.
        QDir().mkpath(QFileInfo(m_dir->filePath(relativePath)).absolutePath());
        // open() answers a null error on success, so a non-null one means that there is no package
        // to return.
        if (!package->open().isNull())
            return nullptr;
        return package;
    }

    // Two persons, one living with a note and a picture, one long dead.
    void fillTree(ManagedObjectContext *context)
    {
        m_living = context->createNewPerson();
        m_living->setFirstName(QStringLiteral("Lena"));
        m_living->setLastName(QStringLiteral("Müller"));
        // Lena has a birth and no death, so hideLivingPersonsInfo applies to her; the year 1990
        // occurs in no other record, which lets a test search the exported text for it.
        m_living->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
            ->setDate(QStringLiteral("1 JAN 1990"));
        BaseObject *note = context->insertNewObject(QStringLiteral("Note"));
        note->setValue(QStringLiteral("text"), QStringLiteral("Private family note"));
        m_living->addToMany(QStringLiteral("notes"), note);
        m_dead = context->createNewPerson();
        m_dead->setFirstName(QStringLiteral("Karl"));
        m_dead->setLastName(QStringLiteral("Müller"));
        m_dead->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
            ->setDate(QStringLiteral("3 MAR 1801"));
        m_dead->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"))
            ->setDate(QStringLiteral("9 SEP 1870"));
        // The picture is written as a real file into the package's media folder, since the export
        // tests expect to find a copy of it. A QVERIFY that fails here leaves only this function,
        // not init().
        const QString mediaFolder = m_package->mediaFolderPath();
        QDir().mkpath(mediaFolder);
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(mediaFolder + QStringLiteral("/portrait.png")));
        BaseObject *picture = context->insertNewObject(QStringLiteral("MediaPicture"));
        picture->setValue(QStringLiteral("title"), QStringLiteral("Portrait"));
        picture->setValue(QStringLiteral("fileName"), QStringLiteral("portrait.png"));
        // Karl gets the picture, so it stays in an export that hides the details of living
        // persons.
        MediaRelation::createMediaRelation(m_dead, picture);
        context->processPendingChanges();
    }

    // The caller gets the pane, while its view becomes a child of m_window; the window has to
    // exist before this is called. Null means that the factory gave no pane of this type.
    std::unique_ptr<ExportGEDCOMPane> makePane(ManagedObjectContext *context)
    {
        auto description =
            FunctionPaneDescription::create(QStringLiteral("ExportGEDCOMPane"), context);
        std::unique_ptr<ExportGEDCOMPane> pane(qobject_cast<ExportGEDCOMPane *>(
            BaseFunctionPaneController::createPaneForDescription(description)));
        if (!pane)
            return nullptr;
        // Builds the controls; contentView() is used only after it.
        pane->loadNib();
        pane->contentView()->setParent(m_window.get());
        pane->contentView()->resize(m_window->size());
        pane->contentView()->show();
        return pane;
    }

    static QString readGedcom(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        // The byte order mark FF FE tells UTF-16 from UTF-8. It is skipped and the rest counted in
        // units of two bytes: a file of 10 bytes gives (10 - 2) / 2 = 4 units. A file that cannot
        // be read gives an empty text, as does an empty one.
        if (bytes.startsWith("\xFF\xFE"))
            return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2),
                                      (bytes.size() - 2) / 2);
        return QString::fromUtf8(bytes);
    }

private slots:
    void init()
    {
        DatabasesManager::startup();
        m_dir = std::make_unique<QTemporaryDir>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 720);
        m_window->show();
        m_package = makePackage(QStringLiteral("Family Tree.alrpkg"));
        QVERIFY(m_package);
        // The tree is complete before the pane is built, so its person count starts at two.
        fillTree(m_package->managedObjectContext());
        m_pane = makePane(m_package->managedObjectContext());
        QVERIFY(m_pane);
        m_panelsAsked.clear();
        m_panelAnswer.clear();
        // The answer is given inside the call, so an export has had its path by the time the
        // button's click() returns.
        PublishingSavePanel::setRunner([this](QWidget *, const QString &name,
                                              const QString &extension,
                                              const PublishingSavePanel::Completion &done) {
            m_panelsAsked << name + u'|' + extension;
            done(m_panelAnswer);
        });
    }
    void cleanup()
    {
        // Alerts are closed while the pane behind them still exists. The runner goes next because
        // it captures this object, then the pane, whose view sits in the window, then window and
        // package, and last the folder that holds the package.
        closeMessageBoxes();
        PublishingSavePanel::setRunner({});
        m_pane.reset();
        m_window.reset();
        m_package->close();
        m_package.reset();
        m_dir.reset();
    }

    // ---- Options ----------------------------------------------------------------------------

    void defaultsOfTheOptions_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("personsToExport") << "personsToExport" << QVariant(0);
        QTest::newRow("encoding") << "encoding" << QVariant(0);
        QTest::newRow("gedcomVersion") << "gedcomVersion" << QVariant(0);
        QTest::newRow("pictureFormat") << "pictureFormat" << QVariant(2);
        QTest::newRow("exportAudio") << "exportAudio" << QVariant(true);
        QTest::newRow("exportVideos") << "exportVideos" << QVariant(true);
        QTest::newRow("exportURLs") << "exportURLs" << QVariant(true);
        QTest::newRow("exportPDFs") << "exportPDFs" << QVariant(true);
        QTest::newRow("exportNotes") << "exportNotes" << QVariant(true);
        QTest::newRow("hidePrivateInfo") << "hidePrivateInfo" << QVariant(false);
        QTest::newRow("hideLivingPersonsInfo") << "hideLivingPersonsInfo" << QVariant(false);
    }
    void defaultsOfTheOptions()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        // Both sides are compared as text, so a number matches whether the preference answers it
        // as a number or as a string.
        QCOMPARE(m_pane->preferenceValue(key).toString(), value.toString());
        // The control is checked as well as the stored value, since either could be right alone. A
        // key with neither a check box nor a pop-up is checked by its value only.
        if (auto *box = qobject_cast<QCheckBox *>(m_pane->controlForKey(key)))
            QCOMPARE(box->isChecked(), value.toBool());
        if (auto *popup = qobject_cast<QComboBox *>(m_pane->controlForKey(key)))
            QCOMPARE(popup->currentData().toInt(), value.toInt());
    }

    void optionsAreKeptPerDatabaseFile()
    {
        // A second database whose path holds more folders.
        auto other = makePackage(QStringLiteral("sub/dir/Other Tree.alrpkg"));
        QVERIFY(other);
        auto otherPane = makePane(other->managedObjectContext());
        // The package path is part of the key, which is what keeps the options of two databases
        // apart in the shared user defaults.
        QVERIFY(m_pane->globalKeyForKey(QStringLiteral("lineFeed"))
                    .startsWith(m_package->packagePath() + QStringLiteral("__ExportGEDCOMPane_")));
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user,
        // so the signal is sent by hand to make the pane take the value over.
        qobject_cast<QComboBox *>(m_pane->controlForKey(QStringLiteral("lineFeed")))
            ->setCurrentIndex(2);
        emit qobject_cast<QComboBox *>(m_pane->controlForKey(QStringLiteral("lineFeed")))
            ->activated(2);
        otherPane->setPreferenceValue(QStringLiteral("exportNotes"), false);
        // Each pane changed a different option, and each is also checked for the option the other
        // one changed: line feed 2 here and 0 there, notes still on here.
        QCOMPARE(m_pane->preferenceValue(QStringLiteral("lineFeed")).toInt(), 2);
        QCOMPARE(otherPane->preferenceValue(QStringLiteral("lineFeed")).toInt(), 0);
        QCOMPARE(m_pane->preferenceValue(QStringLiteral("exportNotes")).toBool(), true);
        // A new pane over each database reads its own values back from the user defaults.
        otherPane.reset();
        // Both old panes are gone before the new ones are made, so the values can only come from
        // what was stored.
        m_pane.reset();
        m_pane = makePane(m_package->managedObjectContext());
        otherPane = makePane(other->managedObjectContext());
        QCOMPARE(m_pane->preferenceValue(QStringLiteral("lineFeed")).toInt(), 2);
        QCOMPARE(qobject_cast<QComboBox *>(m_pane->controlForKey(QStringLiteral("lineFeed")))
                     ->currentData()
                     .toInt(),
                 2);
        QCOMPARE(otherPane->preferenceValue(QStringLiteral("exportNotes")).toBool(), false);
        QCOMPARE(otherPane->preferenceValue(QStringLiteral("lineFeed")).toInt(), 0);
        // Released before its package is closed, as the pane works on that package's context.
        otherPane.reset();
        other->close();
    }

    void version70LocksTheEncodingToUtf8()
    {
        QComboBox *encoding = m_pane->characterEncodingPopupButton();
        // Starts from an encoding other than 0, so that the fall back to 0 below can be seen.
        m_pane->setPreferenceValue(QStringLiteral("encoding"), 3);
        QCOMPARE(encoding->currentIndex(), 3);
        QCOMPARE(m_pane->gedcomVersionPopupButton()->count(), 2);
        // Version value 1 disables the encoding pop-up and sets both the preference and the
        // control from 3 to 0.
        m_pane->setPreferenceValue(QStringLiteral("gedcomVersion"), 1);
        QVERIFY(!encoding->isEnabled());
        QCOMPARE(m_pane->preferenceValue(QStringLiteral("encoding")).toInt(), 0);
        QCOMPARE(encoding->currentIndex(), 0);
        QCOMPARE(m_pane->gedcomVersionPopupButton()->currentData().toInt(), 1);
        // Going back unlocks the pop-up but does not bring the 3 back; the encoding stays at 0.
        m_pane->setPreferenceValue(QStringLiteral("gedcomVersion"), 0);
        QVERIFY(encoding->isEnabled());
        QCOMPARE(m_pane->preferenceValue(QStringLiteral("encoding")).toInt(), 0);
    }

    void selectPersonsOpensTheChooserAndTakesItsChoice()
    {
        m_pane->setSelectedPersons({m_living});
        m_pane->selectPersonsButton()->click();
        PersonGroupSelectionSheet *sheet = m_pane->personSelectionSheet();
        QVERIFY(sheet);
        QVERIFY(sheet->isOpen());
        // The chooser starts from the persons chosen before.
        QCOMPARE(sheet->selectedPersons(), ObjectList{m_living});
        // The choice is changed in the chooser only; the pane takes it over when select() is
        // called, which also closes the sheet.
        sheet->personGroupSelectionView()->personGroupSelectionController()->setSelectedPersonsTo(
            {m_dead});
        sheet->select();
        QVERIFY(!sheet->isOpen());
        QCOMPARE(m_pane->selectedPersons(), ObjectList{m_dead});
        // Cancelling keeps the earlier choice.
        m_pane->selectPersonsButton()->click();
        // Fetched again, because the second click may have made a new sheet and the earlier
        // pointer need not be valid.
        sheet = m_pane->personSelectionSheet();
        sheet->personGroupSelectionView()->personGroupSelectionController()->setSelectedPersonsTo(
            {m_living, m_dead});
        // close() without select() is the cancelling way out: the two persons picked here are
        // dropped and Karl alone remains chosen.
        sheet->close();
        QCOMPARE(m_pane->selectedPersons(), ObjectList{m_dead});
        m_pane->setSelectedPersons({});
    }

    void countFollowsTheModeAndTheChoice()
    {
        QLabel *label = m_pane->personsCountToExportLabel();
        // In the mode for all persons the label counts the whole tree, which holds two, and the
        // button for choosing persons stays usable.
        QCOMPARE(label->text(), L10n::app("_ExportGEDCOMPane_PersonsToExportLabel").arg(2));
        QVERIFY(m_pane->selectPersonsButton()->isEnabled());
        // Switching to chosen persons stores 1 and counts the choice, which is still empty, so the
        // label falls from 2 to 0.
        m_pane->selectedPersonsRadioButton()->click();
        QCOMPARE(m_pane->preferenceValue(QStringLiteral("personsToExport")).toInt(), 1);
        QCOMPARE(label->text(), L10n::app("_ExportGEDCOMPane_PersonsToExportLabel").arg(0));
        m_pane->setSelectedPersons({m_living, m_dead});
        QCOMPARE(label->text(), L10n::app("_ExportGEDCOMPane_PersonsToExportLabel").arg(2));
        // A person deleted since the choice is neither counted nor exported.
        m_package->managedObjectContext()->deleteObject(m_living);
        // The label and the choice are looked at after the deletion has been processed. One person
        // then has a text of its own, not the plural text with a 1 in it.
        m_package->managedObjectContext()->processPendingChanges();
        QCOMPARE(label->text(), L10n::app("_ExportGEDCOMPane_OnePersonToExportLabel"));
        QCOMPARE(int(m_pane->personsSelectedForExport().size()), 1);
        // This answer already ends in ".ged", so the file is read back under exactly this path.
        m_panelAnswer = m_dir->filePath(QStringLiteral("Chosen.ged"));
        m_pane->exportGedcomButton()->click();
        const QString text = readGedcom(m_panelAnswer);
        // Counts the records of persons, lines such as "0 @I1@ INDI". The leading line break ties
        // the match to the start of a line, and no person is missed by it because a GEDCOM file
        // begins with its header.
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\n0 @[^@]+@ INDI"))), 1);
        QVERIFY(text.contains(QStringLiteral("Karl")));
        m_pane->allPersonsRadioButton()->click();
        // One here too, since Karl is the only person left in the tree after the deletion.
        QCOMPARE(label->text(), L10n::app("_ExportGEDCOMPane_OnePersonToExportLabel"));
        // New persons count at once.
        m_package->managedObjectContext()->createNewPerson();
        m_package->managedObjectContext()->processPendingChanges();
        QCOMPARE(label->text(), L10n::app("_ExportGEDCOMPane_PersonsToExportLabel").arg(2));
    }

    void savePanelProposesTheNameAndAddsTheExtension()
    {
        // Removes the runner of init(), so that the real dialog is shown and can be examined.
        PublishingSavePanel::setRunner({});
        QStringList answers;
        PublishingSavePanel::beginSavePanel(m_window.get(), QStringLiteral("Family Tree"),
                                            QStringLiteral("ged"),
                                            [&answers](const QString &path) { answers << path; });
        QFileDialog *dialog = m_window->findChild<QFileDialog *>();
        QVERIFY(dialog);
        // The dialog may appear only after the call has returned, hence the polling.
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("ged"));
        // Only Qt's own dialog can be inspected and rejected like this, and the question before
        // overwriting has to stay on, as the option that turns it off is not set.
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(),
                 QStringLiteral("Family Tree.ged"));
        dialog->reject();
        // Cancelling still calls the completion, exactly once and with an empty path; callers rely
        // on that to learn that the panel is gone.
        QCOMPARE(answers, QStringList{QString()});
        // An extension that differs only in case counts as present, so "b.GED" is kept. Another
        // extension is not replaced but added to, so "b.txt" becomes "b.txt.zip".
        QCOMPARE(PublishingSavePanel::pathWithExtension(QStringLiteral("/a/b.GED"),
                                                        QStringLiteral("ged")),
                 QStringLiteral("/a/b.GED"));
        QCOMPARE(PublishingSavePanel::pathWithExtension(QStringLiteral("/a/b.txt"),
                                                        QStringLiteral("zip")),
                 QStringLiteral("/a/b.txt.zip"));
    }

    // ---- Checks before the panel ------------------------------------------------------------

    void nothingToExportShowsAnAlertAndNoPanel_data()
    {
        QTest::addColumn<bool>("emptyTree");
        QTest::addColumn<bool>("zip");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty tree, GEDCOM")
            << true << false << L10n::app("_ExportGEDCOMPane_NoPersonsPresentAlertMessage");
        QTest::newRow("empty tree, GEDZIP")
            << true << true << L10n::app("_ExportGEDCOMPane_NoPersonsPresentAlertMessage");
        QTest::newRow("nobody chosen, GEDCOM")
            << false << false << L10n::app("_ExportGEDCOMPane_NoPersonsSelectedAlertMessage");
        QTest::newRow("nobody chosen, GEDZIP")
            << false << true << L10n::app("_ExportGEDCOMPane_NoPersonsSelectedAlertMessage");
    }
    void nothingToExportShowsAnAlertAndNoPanel()
    {
        QFETCH(bool, emptyTree);
        QFETCH(bool, zip);
        QFETCH(QString, message);
        std::unique_ptr<CoreDataPackageController> empty;
        if (emptyTree) {
            empty = makePackage(QStringLiteral("Empty.alrpkg"));
            // Replaces the pane of init() by one over the empty package; the window stays the
            // same.
            m_pane = makePane(empty->managedObjectContext());
        } else {
            // Mode 1 exports the chosen persons, and nobody has been chosen yet, although the tree
            // holds two.
            m_pane->setPreferenceValue(QStringLiteral("personsToExport"), 1);
        }
        // Would be a usable target, so if the check did not stop the export, a file would appear
        // and the test would notice.
        m_panelAnswer = m_dir->filePath(QStringLiteral("out"));
        (zip ? m_pane->exportGedZipButton() : m_pane->exportGedcomButton())->click();
        QTRY_VERIFY(visibleMessageBox());
        QCOMPARE(visibleMessageBox()->text(), message);
        // The check has to come before the save panel: nobody should pick a file name for an
        // export that cannot take place.
        QVERIFY(m_panelsAsked.isEmpty());
        QVERIFY(!QFileInfo::exists(m_panelAnswer + (zip ? ".zip" : ".ged")));
        closeMessageBoxes();
        // The package is a local of this test and ends before cleanup() runs, so the pane over it
        // has to go first; cleanup() then finds a null pane, which it accepts.
        m_pane.reset();
        if (empty)
            empty->close();
    }

    // ---- GEDCOM -----------------------------------------------------------------------------

    void gedcomRoundTrip()
    {
        m_pane->setPreferenceValue(QStringLiteral("encoding"), 1); // UTF-16
        m_pane->setPreferenceValue(QStringLiteral("lineFeed"), 0); // CR LF
        m_pane->setPreferenceValue(QStringLiteral("exportNotes"), false);
        m_pane->setPreferenceValue(QStringLiteral("hideLivingPersonsInfo"), true);
        m_panelAnswer = m_dir->filePath(QStringLiteral("Exported Tree"));
        m_pane->exportGedcomButton()->click();
        // Asked once only, with the package's name without its extension as the proposal.
        QCOMPARE(m_panelsAsked, QStringList{QStringLiteral("Family Tree|ged")});
        // The answer had no extension, so the export adds ".ged" to it.
        const QString path = m_panelAnswer + QStringLiteral(".ged");
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!visibleMessageBox());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first two bytes are looked at directly, because readGedcom() accepts UTF-8 as well
        // and would hide a wrong encoding.
        QVERIFY(file.read(2) == QByteArray("\xFF\xFE"));
        file.close();
        const QString text = readGedcom(path);
        QVERIFY(text.contains(QStringLiteral("\r\n")));
        // Looks for a NOTE tag at any level, such as "1 NOTE". Without the multiline option "^"
        // matches only at the start of the text, so the line break is given as the alternative.
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("(^|\\n)\\d+ NOTE"))));
        QVERIFY(!text.contains(QStringLiteral("Private family note")));
        // Karl's birth year stays and Lena's is gone, so the option hides the dates of the living
        // person only.
        QVERIFY(text.contains(QStringLiteral("1801")));
        QVERIFY(!text.contains(QStringLiteral("1990")));
        // The picture went into the media folder beside the file.
        QCOMPARE(filesBelow(m_dir->filePath(QStringLiteral("Exported Tree Media"))),
                 QStringList{QStringLiteral("portrait.png")});

        // Imports the file into a fresh package to check it by its content. Two persons are
        // expected, as hiding a living person's details must not drop the person.
        auto reread = makePackage(QStringLiteral("Reread.alrpkg"));
        GedcomImporter importer(reread->managedObjectContext());
        QVERIFY(importer.importFileAtPath(path).isNull());
        QCOMPARE(reread->managedObjectContext()->personCountInContext(), 2);
        for (BaseObject *object : reread->managedObjectContext()->allPersonsInContext()) {
            auto *person = static_cast<Person *>(object);
            // Only Lena is examined. Whatever events she still has must come without a date;
            // having none at all passes too.
            if (person->value(QStringLiteral("firstName")).toString() == u"Lena") {
                for (BaseObject *event : person->toMany(QStringLiteral("events")))
                    QCOMPARE(event->value(QStringLiteral("date")).toString(), QString());
            }
        }
        reread->close();
    }

    void failedGedcomExportShowsTheError_data()
    {
        addUnwritableTargetRows(QStringLiteral("Tree.ged"));
    }
    void failedGedcomExportShowsTheError()
    {
        QFETCH(QString, target);
        QFETCH(bool, needsReadOnlyFolder);
        // The locked row cannot fail for the super-user, who may write there regardless, so it is
        // skipped for that account.
        if (!prepareUnwritableTargets(m_dir->path(), needsReadOnlyFolder))
            QSKIP("Folder permissions do not hold back the super-user.");
        m_panelAnswer = m_dir->filePath(target);
        m_pane->exportGedcomButton()->click();
        // The alert must appear for both rows, whether the folder refuses the file or the parent
        // is itself a file.
        QTRY_VERIFY(visibleMessageBox());
        QVERIFY(!QFileInfo::exists(m_panelAnswer));
        // The locked folder exists in both rows and must stay empty, so no partly written file or
        // media folder may remain in it.
        QCOMPARE(filesBelow(m_dir->filePath(QStringLiteral("locked"))), QStringList());
        // Makes the folder writable again for its owner before the temporary folder is removed.
        releaseUnwritableTargets(m_dir->path());
    }

    // ---- GEDZIP -----------------------------------------------------------------------------

    void gedZipHoldsTheFileAndItsMedia()
    {
        // Taken as a snapshot, because this folder lies outside the test's own and may already
        // hold files; only a difference afterwards counts.
        const QStringList tempBefore = filesBelow(DatabasesManager::pathToArborloreTempFolder());
        m_panelAnswer = m_dir->filePath(QStringLiteral("Archive"));
        m_pane->exportGedZipButton()->click();
        QCOMPARE(m_panelsAsked, QStringList{QStringLiteral("Family Tree|zip")});
        const QString zipPath = m_panelAnswer + QStringLiteral(".zip");
        QVERIFY(!visibleMessageBox());
        // Inside the archive the names are fixed: "gedcom.ged" with its media folder beside it,
        // whatever the archive itself is called.
        QCOMPARE(zipEntries(zipPath), (QStringList{QStringLiteral("gedcom Media/portrait.png"),
                                                   QStringLiteral("gedcom.ged")}));
        // The work folder is gone, and nothing was left beside the archive.
        QCOMPARE(filesBelow(DatabasesManager::pathToArborloreTempFolder()), tempBefore);
        // The pattern would also catch a leftover such as "Archive.ged" or "Archive Media", since
        // files and folders are both listed.
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("Archive*")}),
                 QStringList{QStringLiteral("Archive.zip")});
    }

    void failedGedZipLeavesNothingBehind_data()
    {
        addUnwritableTargetRows(QStringLiteral("Archive.zip"));
    }
    void failedGedZipLeavesNothingBehind()
    {
        QFETCH(QString, target);
        QFETCH(bool, needsReadOnlyFolder);
        if (!prepareUnwritableTargets(m_dir->path(), needsReadOnlyFolder))
            QSKIP("Folder permissions do not hold back the super-user.");
        // A failure has two places to clean up, the temporary work folder and the target, and both
        // are compared below.
        const QStringList tempBefore = filesBelow(DatabasesManager::pathToArborloreTempFolder());
        m_panelAnswer = m_dir->filePath(target);
        m_pane->exportGedZipButton()->click();
        QTRY_VERIFY(visibleMessageBox());
        QVERIFY(!QFileInfo::exists(m_panelAnswer));
        QCOMPARE(filesBelow(DatabasesManager::pathToArborloreTempFolder()), tempBefore);
        QCOMPARE(filesBelow(m_dir->filePath(QStringLiteral("locked"))), QStringList());
        releaseUnwritableTargets(m_dir->path());
    }

    // ---- In the main window -----------------------------------------------------------------

    void opensFromThePublishCategory_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<bool>("dark");
        QTest::newRow("sample tree, light") << QStringLiteral("sample") << false;
        QTest::newRow("sample tree, dark") << QStringLiteral("sample") << true;
        QTest::newRow("10 000 persons") << QStringLiteral("synthetic") << false;
    }
    void opensFromThePublishCategory()
    {
        QFETCH(QString, tree);
        QFETCH(bool, dark);
        // A package of its own beside the one from init(), which stays open but unused by this
        // window.
        auto package = makePackage(tree + QStringLiteral(".alrpkg"));
        QVERIFY(package);
        ManagedObjectContext *context = package->managedObjectContext();
        int persons = 0;
        if (tree == u"sample") {
            const QString sample =
                QDir(QStringLiteral(ARBORLORE_TEST_DATA_DIR))
                    .filePath(QStringLiteral("../../resources/sample/Sample Tree.ged"));
            GedcomImporter importer(context);
            QVERIFY(importer.importFileAtPath(sample).isNull());
            persons = context->personCountInContext();
        } else {
            SyntheticTreeOptions options;
            options.personCount = 10000;
            // The count is taken from the generator's answer, not from the number asked for, so
            // the label is compared with the persons really made.
            persons = SyntheticTreeGenerator::generate(context, options).persons;
        }
        context->processPendingChanges();
        // Set before the window is built, so its widgets are created under the right palette.
        setDarkAppearance(dark);
        auto window = std::make_unique<MainWindow>(context, nullptr, QStringLiteral("Tree"));
        window->resize(1180, 800);
        window->initializeContent();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->selectFunctionWithIdentifier(QStringLiteral("ExportGEDCOM"));
        QTRY_VERIFY(qobject_cast<ExportGEDCOMPane *>(window->visiblePane()));
        auto *pane = qobject_cast<ExportGEDCOMPane *>(window->visiblePane());
        // The label groups large numbers as the locale does: 10000 shows as "10,000" in English,
        // so the expected text is formatted in the same way.
        QCOMPARE(
            pane->personsCountToExportLabel()->text(),
            L10n::app("_ExportGEDCOMPane_PersonsToExportLabel").arg(QLocale().toString(persons)));
        // Gives the window time to finish drawing before the picture is taken.
        QTest::qWait(400);
        // Tree and appearance are part of the name, as in
        // "publishing-export-gedcom-pane-sample-dark", so the three rows do not overwrite each
        // other's picture.
        TestSupport::grabToPng(
            window.get(), QStringLiteral("publishing-export-gedcom-pane-%1-%2")
                              .arg(tree, dark ? QStringLiteral("dark") : QStringLiteral("light")));
        // The window is torn down and destroyed while the context still exists; the package is
        // closed after it.
        window->teardown();
        window.reset();
        // The palette belongs to the whole application, so the light one is restored for the tests
        // that follow.
        setDarkAppearance(false);
        package->close();
    }
};

ALR_TEST_MAIN(TestExportGEDCOMPane)
#include "tst_exportgedcompane.moc"
