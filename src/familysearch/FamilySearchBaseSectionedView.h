#pragma once

#include "core/familysearch/FamilySearchBaseHandler.h"
#include "familysearch/FamilySearchProgressPlaceholderView.h"
#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"

#include <QFrame>
#include <QTabBar>

#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>


// A view of one handler in sections, one in front at a time, with a switcher above them when
// there are two or more. Subclasses say which sections exist (sectionViewClassNames(), asked
// anew on every rebuild) and call initWithFamilySearchHandler() at the end of their
// constructor. While the handler is busy (states 1 and 2) a progress placeholder covers the
// sections; every other state rebuilds them: a section whose class stays keeps its instance
// and state, new ones are made by class name (FamilySearchSectionViewRegistry), ones no longer
// listed are torn down. Questions and errors of the handler are answered on the view's window.
class FamilySearchBaseSectionedView : public QWidget, public FamilySearchHandlerDelegate
{
    Q_OBJECT
public:
    static constexpr int SegmentedControlHeight = 40;

    explicit FamilySearchBaseSectionedView(QWidget *parent = nullptr);
    ~FamilySearchBaseSectionedView() override;
    // Does not stop or return the handler: the subclass does that when it made the handler.
    virtual void teardown();

    FamilySearchBaseHandler *handler() const { return m_handler; }
    FamilySearchDocumentManager *documentManager() const;

    virtual QStringList sectionViewClassNames() const { return {}; }
    virtual QString proposedTitle() const { return {}; }
    virtual QSize minimumViewSize() const { return QSize(400, 300); }

    void rebuildSectionViews();
    const std::vector<std::unique_ptr<FamilySearchSectionedViewBaseSectionView>> &sectionViews() const
    {
        return m_sectionViews;
    }
    FamilySearchSectionedViewBaseSectionView *sectionViewForClassName(const QString &className) const;
    FamilySearchSectionedViewBaseSectionView *frontSectionView() const { return m_frontSectionView; }
    void setFrontSectionView(FamilySearchSectionedViewBaseSectionView *sectionView);
    void updateFrontSectionView();
    // Brings the named section to the front now, or, while the placeholder is up, after the
    // next rebuild (the latest name asked wins). A class not in the roster changes nothing.
    void setFrontSectionViewOfClassNameAsFrontViewNowOrWhenProgressIsDone(const QString &className);
    QString pendingFrontSectionClassName() const { return m_pendingFrontSectionClassName; }

    // The switcher (null with fewer than two sections) and the line under it.
    QTabBar *sectionViewsSegmentedControl() const { return m_segmentedControl; }
    QFrame *sectionViewsSegmentedControlLine() const { return m_segmentedControlLine; }
    QWidget *contentContainerView() const { return m_contentContainerView; }
    FamilySearchProgressPlaceholderView *progressPlaceholderView() const { return m_progressPlaceholderView; }
    void showProgressPlaceholderViewWithMessage(const QString &message);
    void hideProgressPlaceholderView();

    QRect rectForFrontSectionView() const;
    QRect spaceForSectionViewsSegmentedControl() const;
    int heightForSectionViewsSegmentedControl() const { return SegmentedControlHeight; }

    void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) override;
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                              bool isCriticalFinalErrorPreventingProceeding) override;
    void familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *handler, const Question &question,
                                                       std::function<void(int answer)> completionHandler) override;
    void familySearchHandlerWantsReasonForChange(
        FamilySearchBaseHandler *handler, const QString &changeDescription,
        std::function<void(const QString &reason, bool cancelled)> completionHandler) override;

protected:
    // Keeps the handler, becomes its delegate and shows its first state at once.
    void initWithFamilySearchHandler(FamilySearchBaseHandler *handler);
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateSectionSegmentedControl();
    void layoutSectionSegmentedControl();
    void updateSectionSegmentedControlSelection();
    void sectionViewsSegmentedControlDidChange(int index);
    void layoutContent();
    int indexOfSectionView(const FamilySearchSectionedViewBaseSectionView *sectionView) const;

    QPointer<FamilySearchBaseHandler> m_handler;
    QPointer<QWidget> m_contentContainerView;
    QPointer<FamilySearchProgressPlaceholderView> m_progressPlaceholderView;
    std::vector<std::unique_ptr<FamilySearchSectionedViewBaseSectionView>> m_sectionViews;
    FamilySearchSectionedViewBaseSectionView *m_frontSectionView = nullptr;
    QPointer<QTabBar> m_segmentedControl;
    QPointer<QFrame> m_segmentedControlLine;
    QString m_pendingFrontSectionClassName;
    bool m_updatingSegmentedControl = false;
    bool m_tornDown = false;
};
