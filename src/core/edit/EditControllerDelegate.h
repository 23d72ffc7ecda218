#pragma once

#include "core/model/BaseObject.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class BaseEditController;
class EditControllerContentProvider;
class FamilySearchPersonStatusHandler;
class Person;
class Family;
class Question;
class QObject;

// What an edit controller asks of the views and hosts that show it. Only the commit request must
// be answered; every other operation is optional and does nothing by default.
//
// A request that needs the user answers true when this delegate takes it on (shows a picker, a
// sheet, a question); the controller stops at the first delegate that does. Completion handlers
// are called only when the user commits a choice: a picker closed without choosing, a cancelled
// panel or a request nobody shows leaves them uncalled, and the controller changes nothing.
class EditControllerDelegate
{
public:
    using PersonHandler = std::function<void(Person *person)>;
    using PersonsHandler = std::function<void(const QList<Person *> &persons)>;
    using FamilyHandler = std::function<void(Family *family)>;
    using ObjectHandler = std::function<void(BaseObject *object)>;
    using ObjectsHandler = std::function<void(const ObjectList &objects)>;
    using URLsHandler = std::function<void(const QList<QUrl> &urls)>;
    using URLHandler = std::function<void(const QUrl &url)>;
    using AnswerHandler = std::function<void(int answer)>;

    virtual ~EditControllerDelegate() = default;

    // Required: end any editing that is still going on in a control so that its value is stored.
    virtual void
    editControllerWantsToCommitAnyOutstandingEditsFromControls(BaseEditController *controller) = 0;

    // Provider notices.
    virtual void
    editControllerWillAssignNewContentProvider(BaseEditController * /*controller*/,
                                               EditControllerContentProvider * /*provider*/)
    {
    }
    virtual void
    editControllerDidAssignNewContentProvider(BaseEditController * /*controller*/,
                                              EditControllerContentProvider * /*provider*/)
    {
    }
    // The content controllers of the current provider changed (numbers moved, hidden changed).
    virtual void
    editControllerDidUpdateContentProvider(BaseEditController * /*controller*/,
                                           EditControllerContentProvider * /*provider*/)
    {
    }
    virtual void editControllerDidChangeEditingMode(BaseEditController * /*controller*/,
                                                    bool /*isInEditingMode*/)
    {
    }
    virtual void editControllerDidChangeControlSizeMode(BaseEditController * /*controller*/) {}
    // The button's action is called when the user presses the placeholder's button.
    virtual void editControllerWantsToDisplayPlaceholder(
        BaseEditController * /*controller*/, const QString & /*title*/, const QString & /*message*/,
        const QString & /*buttonText*/, const std::function<void()> & /*buttonAction*/,
        bool /*disableButtonWhenPressed*/, const QString & /*platformIconName*/)
    {
    }
    virtual void
    editControllerWantsToRemovePlaceholderIfDisplayed(BaseEditController * /*controller*/)
    {
    }

    // Editing another object: the host shows the object's editor.
    virtual bool editControllerRequestsEditForObject(BaseEditController * /*controller*/,
                                                     BaseObject * /*object*/,
                                                     bool /*forceEnterEditingMode*/,
                                                     const QString & /*contentControllerClassName*/,
                                                     const QVariantMap & /*usageInformation*/)
    {
        return false;
    }

    // Pickers.
    virtual bool editControllerWantsUserInterfaceToSelectPerson(
        BaseEditController * /*controller*/, const QList<Person *> & /*excludedPersons*/,
        QObject * /*platformViewToAttachTo*/, const PersonHandler & /*completionHandler*/)
    {
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToSelectPersons(
        BaseEditController * /*controller*/, const QList<Person *> & /*excludedPersons*/,
        QObject * /*platformViewToAttachTo*/, const PersonsHandler & /*completionHandler*/)
    {
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToSelectFamily(
        BaseEditController * /*controller*/, const QList<Family *> & /*excludedFamilies*/,
        QObject * /*platformViewToAttachTo*/, const FamilyHandler & /*completionHandler*/)
    {
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToSelectBaseObjects(
        BaseEditController * /*controller*/, QObject * /*platformViewToAttachTo*/,
        const QString & /*entityName*/, const QStringList & /*excludedEntityNames*/,
        const ObjectsHandler & /*completionHandler*/)
    {
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToSelectToDo(
        BaseEditController * /*controller*/, QObject * /*platformViewToAttachTo*/,
        const ObjectList & /*excludedToDos*/, const ObjectHandler & /*completionHandler*/)
    {
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToSelectSource(BaseEditController * /*controller*/,
                                                   QObject * /*platformViewToAttachTo*/,
                                                   const ObjectHandler & /*completionHandler*/)
    {
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToSelectMedias(
        BaseEditController * /*controller*/, const QString & /*entityNameToFetch*/,
        QObject * /*platformViewToAttachTo*/, const ObjectsHandler & /*completionHandler*/)
    {
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToSelectPlace(BaseEditController * /*controller*/,
                                                  QObject * /*platformViewToAttachTo*/,
                                                  const ObjectHandler & /*completionHandler*/)
    {
        return false;
    }

    // Relatives widgets.
    virtual bool
    editControllerWantsUserInterfaceToShowOldestAncestors(BaseEditController * /*controller*/,
                                                          Person * /*person*/,
                                                          QObject * /*platformViewToAttachTo*/)
    {
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToShowYoungestDescendants(BaseEditController * /*controller*/,
                                                              Person * /*person*/,
                                                              QObject * /*platformViewToAttachTo*/)
    {
        return false;
    }

    // Sheets.
    virtual bool editControllerWantsUserInterfaceToManageLabels(BaseEditController * /*controller*/)
    {
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToManageConclusionTypes(BaseEditController * /*controller*/,
                                                            const QString & /*conclusionClassName*/)
    {
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToAddMedia(BaseEditController * /*controller*/,
                                                            BaseObject * /*toObject*/)
    {
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToEditSourceRepositories(BaseEditController * /*controller*/)
    {
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToEditSourceTemplates(BaseEditController * /*controller*/)
    {
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToEditSourceTemplateKeys(BaseEditController * /*controller*/)
    {
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToEditPlaceTemplates(BaseEditController * /*controller*/)
    {
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToEditPlaceTemplateKeys(BaseEditController * /*controller*/)
    {
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToManagePersonsInPersonGroup(
        BaseEditController * /*controller*/, BaseObject * /*personGroup*/)
    {
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToManageBookmarksForEntityName(
        BaseEditController * /*controller*/, const QString & /*entityName*/)
    {
        return false;
    }

    // Places.
    virtual bool
    editControllerWantsUserInterfaceToEditEventPlace(BaseEditController * /*controller*/,
                                                     BaseObject * /*event*/,
                                                     QObject * /*platformViewToAttachTo*/)
    {
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToLookupNewPlace(BaseEditController * /*controller*/,
                                                     QObject * /*platformViewToAttachTo*/)
    {
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToLookupCoordinate(BaseEditController * /*controller*/,
                                                       BaseObject * /*place*/,
                                                       QObject * /*platformViewToAttachTo*/)
    {
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToLookupPlaceDetailCoordinate(
        BaseEditController * /*controller*/, BaseObject * /*placeDetail*/,
        QObject * /*platformViewToAttachTo*/)
    {
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToLookupAndAddPlaceDetails(
        BaseEditController * /*controller*/, BaseObject * /*place*/,
        const ObjectHandler & /*completionHandler*/)
    {
        return false;
    }
    // The handler gets the new detail, or null when the user cancelled.
    virtual bool editControllerWantsUserInterfaceToManuallyEnterNewPlaceDetail(
        BaseEditController * /*controller*/, BaseObject * /*place*/,
        QObject * /*platformViewToAttachTo*/, const ObjectHandler & /*completionHandler*/)
    {
        return false;
    }

    // FamilySearch.
    virtual bool editControllerWantsUserInterfaceToDisplayFamilySearchPerson(
        BaseEditController * /*controller*/, Person * /*localPerson*/,
        const QString & /*familySearchPersonID*/)
    {
        return false;
    }
    // The status sheet over a handler the controller already runs; the sheet leaves it running.
    virtual bool editControllerWantsUserInterfaceToDisplayFamilySearchPerson(
        BaseEditController * /*controller*/, FamilySearchPersonStatusHandler * /*statusHandler*/)
    {
        return false;
    }

    // Questions and files.
    virtual bool editControllerWantsToAskQuestion(BaseEditController * /*controller*/,
                                                  const Question & /*question*/,
                                                  const AnswerHandler & /*completionHandler*/)
    {
        return false;
    }
    virtual bool editControllerWantsToSelectFilesOfType(BaseEditController * /*controller*/,
                                                        const QStringList & /*filenameExtensions*/,
                                                        const QString & /*message*/,
                                                        bool /*allowsMultipleFiles*/,
                                                        const URLsHandler & /*completionHandler*/)
    {
        return false;
    }
    virtual bool editControllerWantsToSaveFileOfType(BaseEditController * /*controller*/,
                                                     const QString & /*filenameExtension*/,
                                                     const QString & /*message*/,
                                                     const QString & /*proposedFileName*/,
                                                     const URLHandler & /*completionHandler*/)
    {
        return false;
    }

    // Media.
    virtual bool
    editControllerWantsToDisplaySlideshowWithMedias(BaseEditController * /*controller*/,
                                                    const ObjectList & /*medias*/)
    {
        return false;
    }
    virtual bool editControllerWantsToEditImageInMediaPicture(BaseEditController * /*controller*/,
                                                              BaseObject * /*mediaPicture*/)
    {
        return false;
    }
    virtual bool editControllerWantsToDisplayURLOnWikipedia(BaseEditController * /*controller*/,
                                                            const QUrl & /*url*/,
                                                            QObject * /*platformViewToAttachTo*/,
                                                            BaseObject * /*mediaContainerToAddTo*/)
    {
        return false;
    }
    virtual bool editControllerWantsToPresentPlaceWebLinksControllerResultImage(
        BaseEditController * /*controller*/, const QImage & /*image*/,
        QObject * /*platformViewToAttachTo*/)
    {
        return false;
    }
    virtual bool editControllerWantsFullSizeDisplayOfMedia(BaseEditController * /*controller*/,
                                                           BaseObject * /*media*/)
    {
        return false;
    }
    virtual bool editControllerWantsToEditMediaRelationAssignmentRectOfMediaRelation(
        BaseEditController * /*controller*/, BaseObject * /*mediaRelation*/)
    {
        return false;
    }
};
