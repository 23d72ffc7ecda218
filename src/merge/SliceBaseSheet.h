#pragma once

#include "panes/BaseSheet.h"

#include "core/maintenance/SliceController.h"

#include <QList>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>

class ManagedObjectContext;
class QVariantAnimation;
#include "merge/SliceContentView.h"

// The common part of the slicing sheets: one page at a time, swapped in place (0), with a fade
// (1) or a slide backwards (2) or forwards (3) when "AnimateGUIElements" is on. A swap asked
// for while one runs waits in a queue and runs after it, in order. The bottom bar is rebuilt
// from the page's buttons after every swap: its right buttons from the right edge, the first
// rightmost, and Cancel the leftmost of them where the page wants one. Automatic saving is
// suspended once while the sheet exists.
class SliceBaseSheet : public BaseSheet, public SliceControllerDelegateProtocol
{
    Q_OBJECT
public:
    enum Animation { NoAnimation = 0, Fade = 1, SlideBackward = 2, SlideForward = 3 };
    static constexpr int SwapDurationMs = 500;

    explicit SliceBaseSheet(ManagedObjectContext *context, QObject *parent = nullptr);
    ~SliceBaseSheet() override;
    void teardown() override;

    SliceController *sliceController() const { return m_sliceController.get(); }
    SliceContentView *currentContentView() const { return m_currentContentView; }
    bool animationIsRunning() const { return m_animationIsRunning; }
    int waitingViewTransitionCount() const { return int(m_waitingViewTransitions.size()); }
    QList<QPushButton *> rightAlignedBottomButtons() const;
    QPushButton *cancelButton() const { return m_cancelButton; }

    // Shows a new page unless one of exactly that class is on show.
    template<typename Page>
    Page *presentContentView(int animation, const std::function<void(Page *)> &prepare = {})
    {
        if (qobject_cast<Page *>(m_currentContentView.data()))
            return nullptr;
        auto *page = new Page(pageFrame(), m_sliceController.get());
        if (prepare)
            prepare(page);
        replaceCurrentContentViewWithContentView(page, animation);
        return page;
    }
    void replaceCurrentContentViewWithContentView(SliceContentView *page, int animation);
    virtual void shouldCancel() {}

    QString nibName() const override { return QString(); }
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(1024, 600); }
    int headerStyle() const override { return 2; }

    // SliceControllerDelegateProtocol, as both sheets answer it
    void sliceControllerDidReachProgressLevel(SliceController *controller, float level, const QString &progress,
                                              const QString &status) override;
    void sliceControllerCanceledSlicing(SliceController *controller) override;
    void sliceControllerRequestsCloseFinishedView(SliceController *controller) override;

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;
    QRect pageFrame() const;
    void endForController();

private:
    struct Transition
    {
        QPointer<SliceContentView> view;
        int animation = 0;
    };
    void tryNextViewTransition();
    void animateReplaceCurrentContentViewWithContentView(SliceContentView *page, int animation);
    void finishSwap(SliceContentView *oldPage, SliceContentView *newPage);
    void updateBottomButtons();
    void removeBottomButtons();

    std::unique_ptr<SliceController> m_sliceController;
    QPointer<SliceContentView> m_currentContentView;
    QList<Transition> m_waitingViewTransitions;
    bool m_animationIsRunning = false;
    QList<QPointer<QPushButton>> m_rightButtons;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QVariantAnimation> m_animation;
    bool m_autoSaveSuspended = false;
    bool m_sheetTornDown = false;
};

// Copies chosen persons into a new family tree and can open it.
class SliceExportSubtreeSheet : public SliceBaseSheet
{
    Q_OBJECT
public:
    using SliceBaseSheet::SliceBaseSheet;
    // How an exported package is opened (the application's document controller); only a URL
    // ending in "alrpkg" is handed over.
    static void setOpenDocumentHandler(std::function<void(const QUrl &url)> handler);

    void viewPersonGroupSelectionForSliceController(SliceController *controller) override;
    void viewProgressViewForSliceController(SliceController *controller) override;
    void sliceControllerFinishedSlicing(SliceController *controller) override;
    void sliceControllerRequestsOpenExportedSubtreeAtURL(SliceController *controller, const QUrl &url) override;
    void shouldCancel() override;

protected:
    void sheetWillAppear() override;
};

// Deletes chosen persons from the open family tree, as one undo step.
class SliceRemoveSubtreeSheet : public SliceBaseSheet
{
    Q_OBJECT
public:
    using SliceBaseSheet::SliceBaseSheet;
    void viewPersonGroupSelectionForSliceController(SliceController *controller) override;
    void viewProgressViewForSliceController(SliceController *controller) override;
    void sliceControllerFinishedSlicing(SliceController *controller) override;
    void shouldCancel() override;

protected:
    void sheetWillAppear() override;

private:
    void askAndRemovePersons(const ObjectList &persons, QPointer<SlicePersonGroupSelectionView> page);
};
