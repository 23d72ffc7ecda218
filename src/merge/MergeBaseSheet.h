#pragma once

#include "panes/BaseSheet.h"

#include "core/merge/MergeControllerDelegateProtocol.h"

#include <QList>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>

class CoreDataPackageController;
#include "merge/MergeContentView.h"
class MergeController;
class MergeUserQuery;
class Error;
#include <QLabel>
class AlertPresenter;

// The common part of the merge sheets: one full-size page at a time (the controller's requests
// decide which), swapped with a slide; the bottom bar built from the page's buttons (its left
// buttons from x = 15, its right buttons from the right edge, the first rightmost, with the
// sheet's Cancel the leftmost of them where the page wants one); the status line; cancelling.
// Automatic saving is suspended once while the sheet exists. The requests of the controller
// that both sheets answer alike are answered here: a question goes to its page (the next
// question about the same kind of object stays on the page on show); a failure shows the failed
// page; a cancel removes the page, then closes; a close request clears the delegate, removes the
// page and closes.
class MergeBaseSheet : public BaseSheet, public MergeControllerDelegateProtocol
{
    Q_OBJECT
public:
    enum Animation { NoAnimation = 0, SlideFromRight = 3 };
    static constexpr int SlideDurationMs = 500;

    explicit MergeBaseSheet(CoreDataPackageController *packageController, QObject *parent = nullptr);
    ~MergeBaseSheet() override;
    void teardown() override;

    CoreDataPackageController *coreDataPackageController() const { return m_packageController; }
    MergeController *mergeController() const { return m_mergeController.get(); }
    MergeContentView *currentContentView() const { return m_currentContentView; }
    QList<QPushButton *> leftAlignedBottomButtons() const { return placed(m_leftButtons); }
    QList<QPushButton *> rightAlignedBottomButtons() const { return placed(m_rightButtons); }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QString statusMessage() const { return m_statusMessage; }
    QLabel *statusMessageTextField() const { return m_statusLabel; }
    AlertPresenter *cancelAlert() const { return m_cancelAlert.get(); }

    // Shows a new page unless one of exactly this class is on show.
    void presentContentView(const char *className, const std::function<MergeContentView *(const QRect &)> &make,
                            int animation);
    void replaceCurrentContentViewWithContentView(MergeContentView *page, int animation);
    void updateBottomButtons();
    void removeBottomButtons();
    void updateStatusMessage(const QString &message);
    // The Cancel button's action (and Escape's, on pages with Cancel).
    virtual void shouldCancelMerge();

    // MergeControllerDelegateProtocol, as both sheets answer it
    CoreDataPackageController *currentCoreDataPackageController() override { return m_packageController; }
    void presentUserQuery(MergeUserQuery *query, MergeController *controller) override;
    void presentConflict(ConflictResolutionControllerConflict *conflict, MergeController *controller) override;
    bool presentsConflictsOfDatabaseMerge() const override { return true; }
    void mergeControllerFailedMerging(MergeController *controller, const Error &error) override;
    void mergeControllerWillCancelMerging(MergeController *controller) override;
    void mergeControllerCanceledMerging(MergeController *controller) override;
    void mergeControllerRequestsClose(MergeController *controller) override;

    QString nibName() const override { return QString(); }
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(1024, 600); }
    int headerStyle() const override { return 2; }
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const override;
    void close(QObject *sender = nullptr) override;

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;
    void sheetWillAppear() override;
    // A controller made to order (tests script it); the default is a new MergeController.
    virtual std::unique_ptr<MergeController> makeMergeController();
    void dropCurrentPage();
    void closeForController(MergeController *controller, bool dropPage);
    void setCancelAlert(std::shared_ptr<AlertPresenter> alert) { m_cancelAlert = std::move(alert); }

private:
    void finishSwap(MergeContentView *oldPage, MergeContentView *newPage);

    CoreDataPackageController *m_packageController;
    std::unique_ptr<MergeController> m_mergeController;
    QPointer<MergeContentView> m_currentContentView;
    static QList<QPushButton *> placed(const QList<QPointer<QPushButton>> &buttons);
    QList<QPointer<QPushButton>> m_leftButtons;
    QList<QPointer<QPushButton>> m_rightButtons;
    QPointer<QPushButton> m_cancelButton;
    QString m_statusMessage;
    QPointer<QLabel> m_statusLabel;
    std::shared_ptr<AlertPresenter> m_cancelAlert;
    bool m_autoSaveSuspended = false;
    bool m_sheetTornDown = false;
};
