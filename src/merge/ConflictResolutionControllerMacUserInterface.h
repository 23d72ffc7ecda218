#pragma once

#include "panes/BaseSheet.h"

#include "core/merge/ConflictResolutionController.h"

#include <QPointer>

#include <functional>

class CoreDataPackageController;
class ConflictResolutionControllerMacUserInterfaceConflictView;
class QProgressBar;

// The sheet that shows the conflicts of a conflict resolution controller one at a time (the
// conflict view with Resolve and Cancel), and a spinner while it waits for the next. It opens on
// the window of the document of the controller's database, on the window it is given, or as a
// free window.
class ConflictResolutionControllerMacUserInterface : public BaseSheet, public ConflictResolutionControllerUserInterfaceProtocol
{
    Q_OBJECT
public:
    using WindowForPackageController = std::function<QWidget *(CoreDataPackageController *)>;
    // The program tells the sheet how to find the window of an open database's document.
    static void setWindowForPackageControllerLookup(WindowForPackageController lookup);
    // Makes the sheet the user interface of every conflict resolution controller.
    static void registerAsUserInterface();

    explicit ConflictResolutionControllerMacUserInterface(ConflictResolutionController *controller, QObject *parent = nullptr);
    ~ConflictResolutionControllerMacUserInterface() override;

    ConflictResolutionController *conflictResolutionController() const { return m_controller; }
    ConflictResolutionControllerConflict *currentlyPresentedConflict() const { return m_conflict; }
    ConflictResolutionControllerMacUserInterfaceConflictView *currentlyPresentedConflictView() const { return m_conflictView; }
    QProgressBar *spinningProgressIndicator() const { return m_spinner; }
    bool isSpinning() const;

    // ConflictResolutionControllerUserInterfaceProtocol
    void open() override;
    void presentConflict(ConflictResolutionControllerConflict *conflict) override;
    void conflictIsDone(ConflictResolutionControllerConflict *conflict) override;
    void close() override;
    using BaseSheet::close;
    void teardown() override;

    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    int headerStyle() const override { return 0; }
    QSize minSheetSize() const override { return QSize(800, 450); }
    QSize maxSheetSize() const override { return QSize(2000, 2000); }

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startSpinner();
    void stopSpinner();
    void dropConflictView();

    QPointer<ConflictResolutionController> m_controller;
    ConflictResolutionControllerConflict *m_conflict = nullptr;
    ConflictResolutionControllerMacUserInterfaceConflictView *m_conflictView = nullptr;
    QProgressBar *m_spinner = nullptr;
    bool m_tornDown = false;
};
