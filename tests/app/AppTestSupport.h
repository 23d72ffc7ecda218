#pragma once

#include "app/ApplicationPresenter.h"
#include "app/CoreGedcomImportService.h"
#include "app/DocumentProgressWindow.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

// A progress window that records what it was told.
class RecordingProgressWindow : public DocumentProgressWindow
{
public:
    struct Record
    {
        QString headline;
        QString informative;
        QString underIndicator;
        QString iconName;
        QList<float> progressValues;
        int openCount = 0;
        int closeCount = 0;
        bool isSheet = false;
    };
    explicit RecordingProgressWindow(std::shared_ptr<Record> record)
        : m_record(std::move(record))
    {
    }
    void open() override { ++m_record->openCount; }
    void close() override { ++m_record->closeCount; }
    bool isOpen() const override { return m_record->openCount > m_record->closeCount; }
    void setProgress(float progress) override { m_record->progressValues << progress; }
    void setHeadlineTextString(const QString &text) override { m_record->headline = text; }
    void setInformativeTextString(const QString &text) override { m_record->informative = text; }
    void setProgressTextUnderIndicator(const QString &text) override
    {
        m_record->underIndicator = text;
    }
    void setIconName(const QString &name) override { m_record->iconName = name; }

private:
    std::shared_ptr<Record> m_record;
};

// Answers every question from scripts and records what was shown. Sheets answer on the next
// turn of the event loop, as a window-modal sheet would; modal alerts answer at once.
class ScriptedPresenter : public ApplicationPresenter
{
public:
    std::deque<int> alertResponses;                   // empty: the first button
    std::deque<QPair<int, QString>> nameSheetAnswers; // empty: cancel
    std::deque<int> saveChangesAnswers;               // empty: don't save
    QString mediaFolderAnswer;                        // empty: cancelled
    QString importPanelAnswer;
    int questionAnswer = Question::CancelAnswer;

    QStringList alertMessages;
    QList<NameSheetRequest> nameSheetRequests;
    QStringList saveChangesQuestions;
    QList<Error> presentedErrors;
    QStringList questionsShown;
    QStringList importIssuesShown;
    std::deque<quint32> encodingAnswers;
    QList<QPair<quint32, quint32>> encodingQuestions;
    std::function<void(GedcomImporterIssuesAnalyzer &)> importIssuesAction;
    int mediaFolderPanelCount = 0;
    QString mediaFolderPanelStartFolder;
    int welcomeOpenCount = 0;
    int welcomeCloseCount = 0;
    bool welcomeOpen = false;
    QList<std::shared_ptr<RecordingProgressWindow::Record>> progressWindows;

    int runModalAlert(const AlertRequest &request) override;
    void beginAlertSheet(QWidget *window, const AlertRequest &request,
                         std::function<void(int response)> completion) override;
    void showQuestion(QWidget *window, const Question &question,
                      std::function<void(int answer)> completion) override;
    void beginNameSheet(QWidget *window, const NameSheetRequest &request,
                        std::function<void(int result, const QString &name)> completion) override;
    int runModalNameSheet(const NameSheetRequest &request, QString *name) override;
    void askToSaveChanges(QWidget *window, const QString &displayName,
                          std::function<void(int answer)> completion) override;
    QString importPanelStartFolder;
    QString runImportPanel(const QStringList &, const QString &startFolder) override
    {
        importPanelStartFolder = startFolder;
        return importPanelAnswer;
    }
    QString runMediaFolderPanel(const QString &, const QString &, const QString &start) override
    {
        ++mediaFolderPanelCount;
        mediaFolderPanelStartFolder = start;
        return mediaFolderAnswer;
    }
    // The encoding sheet answers the next scripted value, else the proposal.
    quint32 runEncodingSheet(quint32 proposed, quint32 previouslyUsed) override
    {
        encodingQuestions << qMakePair(proposed, previouslyUsed);
        if (encodingAnswers.empty())
            return proposed;
        const quint32 answer = encodingAnswers.front();
        encodingAnswers.pop_front();
        return answer;
    }
    // Records the report; importIssuesAction may choose resolve actions, as the sheet would.
    void runImportIssuesSheet(GedcomImporterIssuesAnalyzer &analyzer) override;
    std::unique_ptr<DocumentProgressWindow> makeProgressWindow(QWidget *windowForSheet) override;
    void presentError(const Error &error) override { presentedErrors << error; }
    void openWelcomeWindow() override
    {
        ++welcomeOpenCount;
        welcomeOpen = true;
    }
    void closeWelcomeWindow() override
    {
        ++welcomeCloseCount;
        welcomeOpen = false;
    }
    bool isWelcomeWindowOpen() const override { return welcomeOpen; }
    QWidget *welcomeWindow() override { return nullptr; }

    int sheetProgressWindowCount() const;
};

// The core's GEDCOM engine, recording each request and the media files that ended up in the
// new package.
class TestGedcomImportService : public CoreGedcomImportService
{
public:
    GedcomImportResult importFile(DocumentPackage &package,
                                  const GedcomImportRequest &request) override;
    QList<GedcomImportRequest> requests;
    QStringList mediaCopied;
};

namespace AppTestSupport {
// Writes a file (creating folders); answers its path.
QString writeFile(const QString &path, const QByteArray &content);
// A zip archive of the given (name, content) entries; names are written as given.
QString writeZip(const QString &path, const QList<QPair<QByteArray, QByteArray>> &entries);
// The databases folder in use.
QString databasesFolder();
// Every file below a folder (relative paths, sorted).
QStringList filesBelow(const QString &folder);
// Removes every database and the program's defaults written by a test.
void resetDatabasesFolder();
} // namespace AppTestSupport

namespace AppTestSupport {
// A saved database package with the given persons, made through the core.
QString makeDatabase(const QString &folder, const QString &name, int persons = 1);
// A saved database package with a synthetic tree of the given size (see SyntheticTreeGenerator).
QString makeSyntheticDatabase(const QString &folder, const QString &name, int persons);
// The persons' last names of the database, read through the core.
int personCountOfDatabase(const QString &packagePath);
} // namespace AppTestSupport

class CoreDocumentPackageProvider;
class MyDocument;
class MyDocumentController;

namespace AppTestSupport {
// A document controller over a scripted presenter, for tests that open and import files.
struct DocumentControllerFixture
{
    DocumentControllerFixture();
    ~DocumentControllerFixture();

    struct OpenResult
    {
        bool called = false;
        MyDocument *document = nullptr;
        bool wasOpen = false;
        Error error;
    };
    // Makes the presenter, packages, import service and a woken controller.
    void start();
    // Tears the controller down and delivers deferred deletes; answers whether every package
    // was let go.
    bool stop();
    OpenResult open(const QString &path);

    std::unique_ptr<ScriptedPresenter> presenter;
    std::unique_ptr<CoreDocumentPackageProvider> packages;
    std::unique_ptr<TestGedcomImportService> gedcom;
    std::unique_ptr<MyDocumentController> controller;
};
} // namespace AppTestSupport
