#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;

// Keeps the program to one process per user and databases folder. The first process listens on
// a local socket that only its user may reach; a later start (a file manager opening a family
// tree while the program runs) hands its file arguments to it and ends, so that two processes
// never write one databases folder.
//
// On the socket a start writes one line, a JSON object {"files": [absolute paths]}, and the
// running process answers "ok" once it has opened them (or shown itself when there were none),
// or after AnswerDelayMilliseconds when opening waits for the user (a question about the file).
class ApplicationInstanceChannel : public QObject
{
    Q_OBJECT
public:
    // Opens the files and calls done() when they are open.
    using FilesHandler = std::function<void(const QStringList &files, std::function<void()> done)>;

    enum HandOverResult {
        NoRunningInstance, // nobody listens: this process is the first
        HandedOver,        // the running process took the files
        NoAnswer,          // a process listens but did not answer in time
    };

    // How long a start waits for the running process to answer.
    static constexpr int HandOverTimeoutMilliseconds = 30000;
    // The running process answers by then even while opening still waits for the user.
    static constexpr int AnswerDelayMilliseconds = 5000;

    // The socket's name for the folder: the same for every process of one user and folder.
    static QString serverNameForDataFolder(const QString &dataFolder);

    explicit ApplicationInstanceChannel(const QString &serverName, QObject *parent = nullptr);
    ~ApplicationInstanceChannel() override;
    void teardown();

    // Hands the files to a process that is running already. Unless none runs, this process
    // should end: the files are the running process's to open.
    HandOverResult handOverToRunningInstance(const QStringList &files,
                                             int timeoutMilliseconds = HandOverTimeoutMilliseconds);
    // Becomes the process later starts hand over to; false when the socket cannot be made.
    bool listen();
    bool isListening() const;
    QString serverName() const { return m_serverName; }

    void setFilesHandler(FilesHandler handler) { m_handler = std::move(handler); }

    // The line a start writes for the files, and the files read back from one (tests).
    static QByteArray requestForFiles(const QStringList &files);
    static bool filesFromRequest(const QByteArray &line, QStringList *files);

private:
    void acceptConnection();

    QString m_serverName;
    QPointer<QLocalServer> m_server;
    FilesHandler m_handler;
    bool m_tornDown = false;
};
