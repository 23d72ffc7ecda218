/*
 * Tests the disc image sheet from the Publish menu to the finished image file. Each window test
 * opens its own PublishWindow, reaches the sheet through openDiscSheet() and presses the burn
 * button, upon which the runner installed by init() answers the save panel with m_chosenPath. The
 * outcome is judged by the alert, by the files left on disk and, for a success, by what xorriso
 * reads back from the image.
 */
#include "support/TestSupport.h"

#include "PublishSheetsTestSupport.h"

#include "app/MainWindow.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"
#include "publishing/BurnWebSiteExportPublishSheet.h"
#include "publishing/PublishingSavePanel.h"
#include "publishing/WebSiteExportEditWebSitePane.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

using namespace PublishSheetsTestSupport;

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

// What xorriso reads from an image: the standard output of the commands given.
QString readImage(const QString &image, const QStringList &commands)
{
    QProcess xorriso;
    // The commands follow the input device, as xorriso works through its arguments in order. A
    // program that cannot be started gives an empty text, which then fails the caller's search for
    // its line.
    xorriso.start(QStringLiteral("xorriso"), QStringList{QStringLiteral("-indev"), image} + commands);
    xorriso.waitForFinished(60000);
    return QString::fromLocal8Bit(xorriso.readAllStandardOutput());
}

} // namespace

// The disc image sheet of the web site editor: the name typed, the save panel, the image that
// xorriso writes, and what the user is told when that fails.
class TestDiscImagePublishSheet : public QObject
{
    Q_OBJECT

    QTemporaryDir m_images;
    // Path the replaced save panel answers with; an empty one stands for a cancelled panel. init()
    // does not reset it, so a test sets it before pressing the burn button.
    QString m_chosenPath;
    // File name and extension the sheet proposed, empty until the panel has been asked for.
    QString m_proposedName;

    // Null when the editor did not open, when no sheet appeared or when the sheet is of another
    // type. The sheet belongs to the window in w, so it must not be used after w is gone.
    BurnWebSiteExportPublishSheet *openDiscSheet(PublishWindow &w)
    {
        WebSiteExportEditWebSitePane *editor = w.openEditor();
        if (!editor)
            return nullptr;
        return dynamic_cast<BurnWebSiteExportPublishSheet *>(w.choosePublishItem(editor, text("_WebSiteExport_BurnCDMenuItem")));
    }

private Q_SLOTS:
    void initTestCase() { Q_INIT_RESOURCE(arborlore_sample_tree); }
    void init()
    {
        m_proposedName.clear();
        // The runner calls the completion before it returns, so no dialog appears and the sheet
        // goes on at once with the chosen path.
        PublishingSavePanel::setRunner([this](QWidget *, const QString &proposedName, const QString &extension,
                                              const PublishingSavePanel::Completion &completion) {
            m_proposedName = proposedName + QLatin1Char('.') + extension;
            completion(m_chosenPath);
        });
    }
    void cleanup()
    {
        // Runner and writer program are static settings that would carry over into the next test.
        // The runner also captures this object, so it must not outlive it.
        PublishingSavePanel::setRunner({});
        BurnWebSiteExportPublishSheet::setImageWriterProgramForTesting({});
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                box->done(0);
        settle();
    }

    void discNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("as typed") << "Ashgrove Family" << "Ashgrove Family";
        QTest::newRow("empty") << "" << commonText("_Common_FamilyTree");
        QTest::newRow("spaces only") << "   " << commonText("_Common_FamilyTree");
        // Control characters are dropped, not turned into spaces: the tab between "Ash" and
        // "grove" leaves "Ashgrove".
        QTest::newRow("control characters") << "Ash\tgrove\n\x01" << "Ashgrove";
        // 40 characters are cut to 32, the length of the volume identifier field in ISO 9660.
        QTest::newRow("long") << QString(40, QLatin1Char('x')) << QString(32, QLatin1Char('x'));
    }
    void discNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QCOMPARE(BurnWebSiteExportPublishSheet::discNameForText(typed), name);
    }

    // The image holds the site for local viewing under the disc's name; the export folder and
    // any partial image are gone afterwards.
    void theImageHoldsTheSiteUnderTheDiscName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("volume");
        QTest::newRow("named") << "Ashgrove Family" << "Ashgrove Family";
        QTest::newRow("empty name") << "" << commonText("_Common_FamilyTree");
    }
    void theImageHoldsTheSiteUnderTheDiscName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, volume);
        // Named after the data row, giving "named.iso" and "empty name.iso", so an image from one
        // row cannot satisfy the checks of the other.
        m_chosenPath = QDir(m_images.path()).filePath(QStringLiteral("%1.iso").arg(QTest::currentDataTag()));
        PublishWindow w;
        BurnWebSiteExportPublishSheet *sheet = openDiscSheet(w);
        QVERIFY(sheet);
        retype(sheet->currentCDDVDNameTextField(), typed);
        if (typed.isEmpty())
            TestSupport::grabToPng(sheet->sheet(), QStringLiteral("disc-image-sheet"));
        click(sheet->burnButton());
        // Waits for the message that reports success; a failure shows a different text, which
        // waitForAlert() logs before it answers null.
        QVERIFY(waitForAlert(text("_BurnWebSiteExportPublish_Finished")));
        QCOMPARE(m_proposedName, volume + QStringLiteral(".iso"));
        QVERIFY(answerAlert(commonText("_Common_OKButton")));
        // After a success the sheet closes once the alert is confirmed, whereas a failure leaves
        // it open.
        QTRY_VERIFY(!w.openSheet());
        QVERIFY(QFile::exists(m_chosenPath));
        QVERIFY(!QFile::exists(m_chosenPath + QStringLiteral(".part")));
        QCOMPARE(leftOverExportFolders(), QStringList());
        // xorriso prints each path it finds in single quotes, so the quoted search proves that
        // index.html lies at the root of the image and not in a subfolder.
        const QString found = readImage(m_chosenPath, {QStringLiteral("-find"), QStringLiteral("/"), QStringLiteral("-name"),
                                                       QStringLiteral("index.html")});
        QVERIFY2(found.contains(QLatin1String("'/index.html'")), qPrintable(found));
        const QString info = readImage(m_chosenPath, {QStringLiteral("-pvd_info")});
        // The label with its padding is part of the search, as in "Volume Id    : Ashgrove
        // Family", so the name cannot be matched in some other field.
        QVERIFY2(info.contains(QStringLiteral("Volume Id    : ") + volume), qPrintable(info));
    }

    // A writer that fails, or none at all, is reported; the form can be used again and nothing
    // is left under the chosen name.
    void aFailureIsReported_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("detail");
        // The standard program "false" starts and exits with an error without writing anything,
        // whereas the path in the next row cannot be started at all. Only the latter has a detail
        // text to compare.
        QTest::newRow("writer fails") << "false" << QString();
        QTest::newRow("no writer") << "/nonexistent/xorriso" << text("_BurnWebSiteExportPublish_NoImageWriter");
    }
    void aFailureIsReported()
    {
        QFETCH(QString, program);
        QFETCH(QString, detail);
        // Replaced before the burn button is pressed; cleanup() puts the usual program back.
        BurnWebSiteExportPublishSheet::setImageWriterProgramForTesting(program);
        m_chosenPath = QDir(m_images.path()).filePath(QStringLiteral("failed.iso"));
        PublishWindow w;
        BurnWebSiteExportPublishSheet *sheet = openDiscSheet(w);
        QVERIFY(sheet);
        click(sheet->burnButton());
        QMessageBox *box = waitForAlert(text("_BurnWebSiteExportPublish_Failed"));
        QVERIFY(box);
        if (!detail.isEmpty())
            QCOMPARE(box->informativeText(), detail);
        QVERIFY(answerAlert(commonText("_Common_OKButton")));
        // The form is locked during the work and has to come back after the alert, with the sheet
        // still open, so the user can try again.
        QTRY_VERIFY(sheet->burnButton()->isEnabled());
        QVERIFY(sheet->isOpen());
        QVERIFY(!QFile::exists(m_chosenPath));
        QVERIFY(!QFile::exists(m_chosenPath + QStringLiteral(".part")));
        QCOMPARE(leftOverExportFolders(), QStringList());
    }

    // Cancelling the save panel writes nothing and gives the form back.
    void cancellingTheSavePanelWritesNothing()
    {
        m_chosenPath.clear();
        PublishWindow w;
        BurnWebSiteExportPublishSheet *sheet = openDiscSheet(w);
        QVERIFY(sheet);
        click(sheet->burnButton());
        // Proves that the panel was really asked for. Without it, a click that did nothing would
        // pass the checks that follow.
        QTRY_VERIFY(!m_proposedName.isEmpty());
        QTRY_VERIFY(sheet->burnButton()->isEnabled());
        QVERIFY(!sheet->progressWindow());
        QCOMPARE(leftOverExportFolders(), QStringList());
        click(sheet->closeButton());
        QTRY_VERIFY(!w.openSheet());
    }

    void theSheetOpensFromThePublishMenu_data()
    {
        QTest::addColumn<int>("persons");
        // Zero makes PublishWindow import the sample tree; a positive number makes it generate
        // that many persons.
        QTest::newRow("sample tree") << 0;
        QTest::newRow("10000 persons") << 10000;
    }
    void theSheetOpensFromThePublishMenu()
    {
        QFETCH(int, persons);
        PublishWindow w(persons);
        BurnWebSiteExportPublishSheet *sheet = openDiscSheet(w);
        QVERIFY(sheet);
        QCOMPARE(sheet->titleForHeader(), text("_BurnWebSiteExportPublish_Title"));
        click(sheet->closeButton());
        QTRY_VERIFY(!w.openSheet());
    }
};

ALR_TEST_MAIN(TestDiscImagePublishSheet)
#include "tst_discimagepublishsheet.moc"
