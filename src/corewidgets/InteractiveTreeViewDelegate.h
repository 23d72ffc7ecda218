/*
 * Callback interface through which the tree view hands events and decisions to the user interface
 * that owns it. Input that a viewer catches is reported to the tree view's delegate, with the view
 * as first argument, so one object can serve several views. Apart from notifications there are
 * requests that expect an answer: some return a value at once, others carry a std::function that
 * may be called later, when the user has chosen. Because the bodies here are empty or decline, an
 * implementation overrides just the calls it cares about.
 */
#pragma once

#include "core/trees/InteractiveTreeViewInfoAction.h"

#include <QImage>
#include <QPointF>
#include <QStringList>
#include <QVariant>

#include <functional>

// Forward declarations are enough here because these types appear only as pointers; the action
// type is used inside a QList of a pointer alias and so needs its header.
class Family;
class InteractiveTreeView;
class InteractiveTreeViewBaseInfo;
class Person;

// What the interactive tree view asks of its owner. The view draws, hit-tests, handles keys
// and builds the tree; every decision that needs the user interface (menus, pickers,
// questions, edit panes, the empty-state panel) is asked here. Every operation is optional;
// the defaults do nothing, decline, or answer what is said beside them.
class InteractiveTreeViewDelegate
{
public:
    using PersonReturnAction = std::function<void(Person *selectedPerson, const QVariant &userInfo)>;
    using FamilyReturnAction = std::function<void(Family *selectedFamily, const QVariant &userInfo)>;

    // Virtual, so that deleting an implementation through a pointer to this interface runs its own
    // destructor.
    virtual ~InteractiveTreeViewDelegate() = default;

    virtual void interactiveTreeViewWillAssignNewViewer(InteractiveTreeView *) {}
    // The flag lets an implementation set up once for the first viewer and merely reconnect when
    // one viewer takes another's place. The (void) casts keep the parameter's name in the
    // signature without a warning about unused parameters.
    virtual void interactiveTreeViewDidAssignNewViewer(InteractiveTreeView *,
                                                       bool isReplacementForAlreadyAvailableViewer)
    {
        (void)isReplacementForAlreadyAvailableViewer;
    }
    virtual void interactiveTreeViewWillAssignNewBuilder(InteractiveTreeView *) {}
    virtual void interactiveTreeViewDidAssignNewBuilder(InteractiveTreeView *,
                                                        bool isReplacementForAlreadyAvailableBuilder)
    {
        (void)isReplacementForAlreadyAvailableBuilder;
    }
    // A double click in the flat viewer arrives as two calls, first with clickCount 1 and then
    // with 2, so whatever a single click does has already happened when the second call comes.
    virtual void interactiveTreeViewDidClickOnInfo(InteractiveTreeView *, InteractiveTreeViewBaseInfo *,
                                                   int clickCount, const QPointF &pointInView)
    {
        (void)clickCount, (void)pointInView;
    }
    // The flat viewer reports a right click when the button goes down, with a count of 1, whereas
    // a left click waits for the release.
    virtual void interactiveTreeViewDidRightClickOnInfo(InteractiveTreeView *,
                                                        InteractiveTreeViewBaseInfo *, int clickCount)
    {
        (void)clickCount;
    }
    // The flat viewer calls this for Return and for Enter, with the first of the selected infos,
    // and makes no call when nothing is selected.
    virtual void interactiveTreeViewDidPressReturnOnInfo(InteractiveTreeView *,
                                                         InteractiveTreeViewBaseInfo *)
    {
    }
    virtual void interactiveTreeViewDidClickOnFocusOnPersonInfo(InteractiveTreeView *,
                                                                InteractiveTreeViewBaseInfo *)
    {
    }
    virtual void interactiveTreeViewDidForceTouchOnInfo(InteractiveTreeView *,
                                                        InteractiveTreeViewBaseInfo *,
                                                        const QPointF &pointInView)
    {
        (void)pointInView;
    }
    virtual void interactiveTreeViewWantsToPresentActionInfo(
        InteractiveTreeView *, InteractiveTreeViewBaseInfo *,
        const QList<InteractiveTreeViewInfoActionPtr> &actions, const QPointF &pointInView)
    {
        (void)actions, (void)pointInView;
    }
    // The flat viewer reports changes of the hovered info, and null when the pointer leaves it or
    // is over a local family connection. A rebuild drops the hovered info without a report, so do
    // not keep the pointer beyond the call.
    virtual void interactiveTreeViewDidHoverInfo(InteractiveTreeView *, InteractiveTreeViewBaseInfo *) {}
    // The flat viewer finds no info while its rebuild animation runs, so a click on a moving card
    // counts as one into empty space.
    virtual void interactiveTreeViewDidClickIntoEmptySpace(InteractiveTreeView *, int clickCount,
                                                           const QPointF &screenPoint)
    {
        (void)clickCount, (void)screenPoint;
    }
    virtual void interactiveTreeViewDidRightClickIntoEmptySpace(InteractiveTreeView *, int clickCount)
    {
        (void)clickCount;
    }
    // The object comes as a QVariant, so check which type it holds before using it.
    virtual void interactiveTreeViewWantsToEditAssociatesOfObject(InteractiveTreeView *,
                                                                  const QVariant &object)
    {
        (void)object;
    }
    virtual void interactiveTreeViewWantsToExitAssociatesWithNewRootObject(InteractiveTreeView *,
                                                                           const QVariant &newRoot)
    {
        (void)newRoot;
    }
    // During a drag, a rebuild animation or an animated zoom the flat viewer holds its report back
    // until the movement has ended, so this is no per-frame signal.
    virtual void interactiveTreeViewDidChangeCamera(InteractiveTreeView *) {}
    // Unlike the camera report, a change of this factor is passed on by the flat viewer during a
    // drag too.
    virtual void interactiveTreeViewDidChangeObjectsNearTopBorderFactor(InteractiveTreeView *) {}
    virtual void interactiveTreeViewDidRebuild(InteractiveTreeView *, bool rootObjectHasChanged)
    {
        (void)rootObjectHasChanged;
    }
    virtual void interactiveTreeViewDidShowNewlyUserCreatedInfo(InteractiveTreeView *,
                                                                InteractiveTreeViewBaseInfo *)
    {
    }
    // The counterpart of the call above for an object that got no place in the tree: with no info
    // to point to, the object itself is passed.
    virtual void interactiveTreeViewDidNotShowNewlyUserCreatedObject(InteractiveTreeView *,
                                                                     const QVariant &object)
    {
        (void)object;
    }
    virtual void interactiveTreeViewDidSelectObjects(InteractiveTreeView *, const QVariantList &objects)
    {
        (void)objects;
    }
    // Pickers: the return action is called with the chosen object and the user info, and
    // only while the return target lives.
    virtual void interactiveTreeViewRequestsExistingPersonForAdd(
        InteractiveTreeView *, InteractiveTreeViewBaseInfo *personInfoToAddTo, QObject *returnTarget,
        PersonReturnAction action, const QVariant &userInfoToPassToActionInAdditionToSelectedPerson)
    {
        (void)personInfoToAddTo, (void)returnTarget, (void)action,
            (void)userInfoToPassToActionInAdditionToSelectedPerson;
    }
    // Works like the person picker above. The default drops the action without calling it, so the
    // request ends with nothing chosen.
    virtual void interactiveTreeViewRequestsExistingFamilyForAdd(
        InteractiveTreeView *, InteractiveTreeViewBaseInfo *personInfoToAddTo, QObject *returnTarget,
        FamilyReturnAction action, const QVariant &userInfoToPassToActionInAdditionToSelectedFamily)
    {
        (void)personInfoToAddTo, (void)returnTarget, (void)action,
            (void)userInfoToPassToActionInAdditionToSelectedFamily;
    }
    virtual void interactiveTreeViewRequestsEditModeForObject(InteractiveTreeView *,
                                                              const QVariant &object)
    {
        (void)object;
    }
    // True when the delegate takes the deletion over (it asks and deletes itself); false
    // leaves it to the view, which asks through interactiveTreeViewWantsToAskQuestion.
    virtual bool interactiveTreeViewWantsToDeleteObject(InteractiveTreeView *, const QVariant &object)
    {
        (void)object;
        // Declining sends the view on to its question, and the default for that never calls back,
        // so with neither overridden nothing gets deleted.
        return false;
    }
    // The callback gets the index of the chosen option. Without an answer nothing happens.
    virtual void interactiveTreeViewWantsToAskQuestion(InteractiveTreeView *, const QString &title,
                                                       const QString &informative, const QImage &icon,
                                                       const QStringList &options,
                                                       int cancelOptionIndex,
                                                       int destructiveOptionIndex,
                                                       std::function<void(int index)> callback)
    {
        (void)title, (void)informative, (void)icon, (void)options, (void)cancelOptionIndex,
            (void)destructiveOptionIndex, (void)callback;
    }
    // Default: the database's start person, else any person, else nothing.
    virtual QVariant interactiveTreeViewRootObjectHasBeenDeletedAndRequestsReplacementObject(
        InteractiveTreeView *view, const QVariant &previousRootObject);
    virtual void interactiveTreeViewWantsToShowFamilySearchInformation(InteractiveTreeView *,
                                                                       const QString &familySearchID,
                                                                       Person *localPerson)
    {
        (void)familySearchID, (void)localPerson;
    }
    virtual void interactiveTreeViewWantsToShowMatchesForLocalPerson(InteractiveTreeView *, Person *) {}
    virtual void interactiveTreeViewWantsToShowUploadForLocalPerson(InteractiveTreeView *, Person *) {}
    // The button's action is passed by value, so an implementation can store it until the button
    // is pressed. Whatever is shown here has to be taken down again in
    // interactiveTreeViewWantsToRemovePlaceholder.
    virtual void interactiveTreeViewWantsToDisplayPlaceholder(InteractiveTreeView *,
                                                              const QString &title,
                                                              const QString &message,
                                                              const QString &buttonText,
                                                              std::function<void()> buttonAction,
                                                              const QImage &icon)
    {
        (void)title, (void)message, (void)buttonText, (void)buttonAction, (void)icon;
    }
    virtual void interactiveTreeViewWantsToRemovePlaceholder(InteractiveTreeView *) {}
};
