#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class ManagedObjectContext;
class QWidget;

// Every change over a whole tree goes through here: the caller has counted what would change
// (a dry run), the question shows those counts and offers to back the database up first
// ("Back up and continue", "Continue", "Cancel"), and the change itself runs as one undo step.
// A database that was never saved under a name cannot be backed up: its question offers only
// Continue and Cancel. When the backup fails nothing is changed and the reason is shown.
class BulkChangeGuard
{
public:
    struct Request
    {
        QWidget *window = nullptr;
        ManagedObjectContext *context = nullptr;
        QString message;
        QString informative; // with the counts of the dry run
        QString undoActionName;
        // False for changes that cannot be undone (files rewritten on disk): the work runs
        // outside an undo group, and the question should say so.
        bool undoable = true;
        std::function<void()> work;
        // After the work (true) or after Cancel or a failed backup (false).
        std::function<void(bool changed)> finished;
    };

    // Opens the question as a sheet on the window; the rest happens when it is answered.
    static void run(const Request &request);
    // The buttons of the question, first the default one.
    static QStringList buttonTitles(bool canBackUp);
    // The work as one undo step named so (no question).
    static void performAsOneUndoStep(ManagedObjectContext *context, const QString &actionName,
                                     const std::function<void()> &work);

    // An alert as a sheet on the window that stays alive until it is answered; the handler (may
    // be empty) gets the response (1000 for the first button, ...).
    static void showAlert(QWidget *window, const QString &message, const QString &informative,
                          const QStringList &buttons, const std::function<void(int response)> &handler = {});
};
