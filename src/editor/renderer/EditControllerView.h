#pragma once

#include "core/edit/EditControllerDelegate.h"

#include <QList>
#include <QMargins>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <memory>

class BaseEditController;
class ControlsSpinner;
class EditControllerView;
class EditControllerViewContentProviderView;
class PlaceholderView;
class QParallelAnimationGroup;

// What the host of an editor view hears. Both operations are optional.
class EditControllerViewDelegate
{
public:
    virtual ~EditControllerViewDelegate() = default;
    virtual void editControllerViewDidChangeScrollPosition(EditControllerView *view)
    {
        Q_UNUSED(view)
    }
    virtual void editControllerViewDidRebuildContentControllerViews(EditControllerView *view)
    {
        Q_UNUSED(view)
    }
};

// The one view that renders any edit controller: it shows the controller's current content
// provider in a content provider view, swaps that view with a short animation whenever the
// controller points at another object, and shows the controller's empty-state placeholder or a
// spinner while there is nothing to show.
//
// Styles: 0 inside a pane (or another embedding), 1 inside a popover, 2 over a map.
class EditControllerView : public QWidget, public EditControllerDelegate
{
    Q_OBJECT
public:
    // How the last swap animated a view (for the checks of the swap rules).
    struct SwapAnimation
    {
        bool animated = false;
        bool hasTransform = false;
        qreal scale = 1.0;
        QPointF translation;
        double opacityDuration = 0;
    };

    EditControllerView(const QRect &frame, BaseEditController *editController, int style = 0,
                       QWidget *parent = nullptr);
    ~EditControllerView() override;

    BaseEditController *editController() const { return m_editController; }
    int style() const { return m_style; }
    EditControllerViewContentProviderView *currentContentProviderView() const
    {
        return m_currentContentProviderView;
    }
    const QList<EditControllerViewContentProviderView *> &
    currentlyOrderingOutContentProviderViews() const
    {
        return m_orderingOut;
    }
    PlaceholderView *currentPlaceholderView() const { return m_placeholderView; }
    ControlsSpinner *emptyProgressIndicator() const { return m_progressIndicator; }
    qint64 currentYScrollPosition() const;

    QMargins contentInsets() const { return m_contentInsets; }
    void setContentInsets(const QMargins &insets);
    bool animateContentControllersOnFrameChange() const { return m_animateOnFrameChange; }
    void setAnimateContentControllersOnFrameChange(bool on) { m_animateOnFrameChange = on; }
    bool viewMightBeMovedAndVisibleRectMayChangeWithoutResizing() const
    {
        return m_mightBeMoved;
    }
    void setViewMightBeMovedAndVisibleRectMayChangeWithoutResizing(bool on) { m_mightBeMoved = on; }
    bool shouldDisplayProgressPlaceholderIfEmpty() const { return m_showProgressIfEmpty; }
    void setShouldDisplayProgressPlaceholderIfEmpty(bool on);
    QWidget *viewToSetAsFirstResponderWhenWantingToResignFirstResponder() const
    {
        return m_resignView;
    }
    void setViewToSetAsFirstResponderWhenWantingToResignFirstResponder(QWidget *view)
    {
        m_resignView = view;
    }
    EditControllerViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(EditControllerViewDelegate *delegate) { m_delegate = delegate; }

    void setInitialYScrollPositionForNextContentProviderView(qint64 position)
    {
        m_initialYScrollPosition = position;
    }
    qint64 initialYScrollPositionForNextContentProviderView() const
    {
        return m_initialYScrollPosition;
    }

    int requiredHeightForAllContentForWidth(int width);
    void makeFirstKeyViewInFirstControllerKey();
    // Ends any editing in a control: the resign view (or none) takes the keyboard focus.
    void resignFirstResponderInWindow();
    // Whether the main window is this view's window: the active window.
    bool isInMainWindow() const;

    static double defaultAnimationDuration();
    static bool animationsEnabled();

    const SwapAnimation &lastOrderOutAnimation() const { return m_lastOrderOut; }
    const SwapAnimation &lastOrderInAnimation() const { return m_lastOrderIn; }

    void teardown();

    // EditControllerDelegate
    void editControllerWantsToCommitAnyOutstandingEditsFromControls(
        BaseEditController *controller) override;
    void editControllerDidAssignNewContentProvider(BaseEditController *controller,
                                                   EditControllerContentProvider *provider) override;
    void editControllerWantsToDisplayPlaceholder(BaseEditController *controller,
                                                 const QString &title, const QString &message,
                                                 const QString &buttonText,
                                                 const std::function<void()> &buttonAction,
                                                 bool disableButtonWhenPressed,
                                                 const QString &platformIconName) override;
    void editControllerWantsToRemovePlaceholderIfDisplayed(BaseEditController *controller) override;

    // Requests that need the user: pickers open at the clicked control, questions as alerts of
    // the window; handlers run only when the user commits.
    bool editControllerWantsUserInterfaceToSelectPerson(BaseEditController *controller,
                                                        const QList<Person *> &excludedPersons,
                                                        QObject *platformViewToAttachTo,
                                                        const PersonHandler &completionHandler) override;
    bool editControllerWantsUserInterfaceToSelectPersons(BaseEditController *controller,
                                                         const QList<Person *> &excludedPersons,
                                                         QObject *platformViewToAttachTo,
                                                         const PersonsHandler &completionHandler) override;
    // Opens the members sheet of the group (when its class is registered).
    bool editControllerWantsUserInterfaceToManagePersonsInPersonGroup(BaseEditController *controller,
                                                                      BaseObject *personGroup) override;
    bool editControllerWantsUserInterfaceToSelectFamily(BaseEditController *controller,
                                                        const QList<Family *> &excludedFamilies,
                                                        QObject *platformViewToAttachTo,
                                                        const FamilyHandler &completionHandler) override;
    bool editControllerWantsToAskQuestion(BaseEditController *controller, const Question &question,
                                          const AnswerHandler &completionHandler) override;
    // The picker opened last (it lives until the next one opens or the view goes).
    class BaseObjectSelectionWidget *currentPicker() const { return m_picker.get(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void swapContentProvider();
    void removeOrderingOutView(EditControllerViewContentProviderView *view);
    void updateProgressIndicator();
    void layoutSubviews();
    void appearanceDidChange();

    // Where a picker opens: the control that asked, else the view itself.
    QWidget *viewToAttachTo(QObject *platformView);
    void showPicker(std::shared_ptr<class BaseObjectSelectionWidget> picker, QObject *platformView);

    BaseEditController *m_editController = nullptr;
    std::shared_ptr<class BaseObjectSelectionWidget> m_picker;
    int m_style = 0;
    QMargins m_contentInsets;
    bool m_animateOnFrameChange = false;
    bool m_mightBeMoved = false;
    bool m_showProgressIfEmpty = false;
    QPointer<QWidget> m_resignView;
    EditControllerViewDelegate *m_delegate = nullptr;
    qint64 m_initialYScrollPosition = -1;
    EditControllerViewContentProviderView *m_currentContentProviderView = nullptr;
    QList<EditControllerViewContentProviderView *> m_orderingOut;
    QList<QPointer<QParallelAnimationGroup>> m_swapGroups;
    PlaceholderView *m_placeholderView = nullptr;
    ControlsSpinner *m_progressIndicator = nullptr;
    bool m_userDefaultsObserversAdded = false;
    SwapAnimation m_lastOrderOut;
    SwapAnimation m_lastOrderIn;
    bool m_tornDown = false;
};
