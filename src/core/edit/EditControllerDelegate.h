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
    virtual void editControllerWillAssignNewContentProvider(BaseEditController *controller,
                                                            EditControllerContentProvider *provider)
    {
        Q_UNUSED(controller)
        Q_UNUSED(provider)
    }
    virtual void editControllerDidAssignNewContentProvider(BaseEditController *controller,
                                                           EditControllerContentProvider *provider)
    {
        Q_UNUSED(controller)
        Q_UNUSED(provider)
    }
    // The content controllers of the current provider changed (numbers moved, hidden changed).
    virtual void editControllerDidUpdateContentProvider(BaseEditController *controller,
                                                        EditControllerContentProvider *provider)
    {
        Q_UNUSED(controller)
        Q_UNUSED(provider)
    }
    virtual void editControllerDidChangeEditingMode(BaseEditController *controller,
                                                    bool isInEditingMode)
    {
        Q_UNUSED(controller)
        Q_UNUSED(isInEditingMode)
    }
    virtual void editControllerDidChangeControlSizeMode(BaseEditController *controller)
    {
        Q_UNUSED(controller)
    }
    // The button's action is called when the user presses the placeholder's button.
    virtual void editControllerWantsToDisplayPlaceholder(
        BaseEditController *controller, const QString &title, const QString &message,
        const QString &buttonText, const std::function<void()> &buttonAction,
        bool disableButtonWhenPressed, const QString &platformIconName)
    {
        Q_UNUSED(controller)
        Q_UNUSED(title)
        Q_UNUSED(message)
        Q_UNUSED(buttonText)
        Q_UNUSED(buttonAction)
        Q_UNUSED(disableButtonWhenPressed)
        Q_UNUSED(platformIconName)
    }
    virtual void editControllerWantsToRemovePlaceholderIfDisplayed(BaseEditController *controller)
    {
        Q_UNUSED(controller)
    }

    // Editing another object: the host shows the object's editor.
    virtual bool editControllerRequestsEditForObject(BaseEditController *controller,
                                                     BaseObject *object, bool forceEnterEditingMode,
                                                     const QString &contentControllerClassName,
                                                     const QVariantMap &usageInformation)
    {
        Q_UNUSED(controller)
        Q_UNUSED(object)
        Q_UNUSED(forceEnterEditingMode)
        Q_UNUSED(contentControllerClassName)
        Q_UNUSED(usageInformation)
        return false;
    }

    // Pickers.
    virtual bool editControllerWantsUserInterfaceToSelectPerson(
        BaseEditController *controller, const QList<Person *> &excludedPersons,
        QObject *platformViewToAttachTo, const PersonHandler &completionHandler)
    {
        Q_UNUSED(controller)
        Q_UNUSED(excludedPersons)
        Q_UNUSED(platformViewToAttachTo)
        Q_UNUSED(completionHandler)
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToSelectPersons(
        BaseEditController *controller, const QList<Person *> &excludedPersons,
        QObject *platformViewToAttachTo, const PersonsHandler &completionHandler)
    {
        Q_UNUSED(controller)
        Q_UNUSED(excludedPersons)
        Q_UNUSED(platformViewToAttachTo)
        Q_UNUSED(completionHandler)
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToSelectFamily(
        BaseEditController *controller, const QList<Family *> &excludedFamilies,
        QObject *platformViewToAttachTo, const FamilyHandler &completionHandler)
    {
        Q_UNUSED(controller)
        Q_UNUSED(excludedFamilies)
        Q_UNUSED(platformViewToAttachTo)
        Q_UNUSED(completionHandler)
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToSelectBaseObjects(
        BaseEditController *controller, QObject *platformViewToAttachTo, const QString &entityName,
        const QStringList &excludedEntityNames, const ObjectsHandler &completionHandler)
    {
        Q_UNUSED(controller)
        Q_UNUSED(platformViewToAttachTo)
        Q_UNUSED(entityName)
        Q_UNUSED(excludedEntityNames)
        Q_UNUSED(completionHandler)
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToSelectToDo(
        BaseEditController *controller, QObject *platformViewToAttachTo,
        const ObjectList &excludedToDos, const ObjectHandler &completionHandler)
    {
        Q_UNUSED(controller)
        Q_UNUSED(platformViewToAttachTo)
        Q_UNUSED(excludedToDos)
        Q_UNUSED(completionHandler)
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToSelectSource(BaseEditController *controller,
                                                   QObject *platformViewToAttachTo,
                                                   const ObjectHandler &completionHandler)
    {
        Q_UNUSED(controller)
        Q_UNUSED(platformViewToAttachTo)
        Q_UNUSED(completionHandler)
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToSelectMedias(
        BaseEditController *controller, const QString &entityNameToFetch,
        QObject *platformViewToAttachTo, const ObjectsHandler &completionHandler)
    {
        Q_UNUSED(controller)
        Q_UNUSED(entityNameToFetch)
        Q_UNUSED(platformViewToAttachTo)
        Q_UNUSED(completionHandler)
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToSelectPlace(BaseEditController *controller,
                                                  QObject *platformViewToAttachTo,
                                                  const ObjectHandler &completionHandler)
    {
        Q_UNUSED(controller)
        Q_UNUSED(platformViewToAttachTo)
        Q_UNUSED(completionHandler)
        return false;
    }

    // Relatives widgets.
    virtual bool editControllerWantsUserInterfaceToShowOldestAncestors(
        BaseEditController *controller, Person *person, QObject *platformViewToAttachTo)
    {
        Q_UNUSED(controller)
        Q_UNUSED(person)
        Q_UNUSED(platformViewToAttachTo)
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToShowYoungestDescendants(
        BaseEditController *controller, Person *person, QObject *platformViewToAttachTo)
    {
        Q_UNUSED(controller)
        Q_UNUSED(person)
        Q_UNUSED(platformViewToAttachTo)
        return false;
    }

    // Sheets.
    virtual bool editControllerWantsUserInterfaceToManageLabels(BaseEditController *controller)
    {
        Q_UNUSED(controller)
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToManageConclusionTypes(BaseEditController *controller,
                                                            const QString &conclusionClassName)
    {
        Q_UNUSED(controller)
        Q_UNUSED(conclusionClassName)
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToAddMedia(BaseEditController *controller,
                                                            BaseObject *toObject)
    {
        Q_UNUSED(controller)
        Q_UNUSED(toObject)
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToEditSourceRepositories(BaseEditController *controller)
    {
        Q_UNUSED(controller)
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToEditSourceTemplates(BaseEditController *controller)
    {
        Q_UNUSED(controller)
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToEditSourceTemplateKeys(BaseEditController *controller)
    {
        Q_UNUSED(controller)
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToEditPlaceTemplates(BaseEditController *controller)
    {
        Q_UNUSED(controller)
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToEditPlaceTemplateKeys(BaseEditController *controller)
    {
        Q_UNUSED(controller)
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToManagePersonsInPersonGroup(BaseEditController *controller,
                                                                 BaseObject *personGroup)
    {
        Q_UNUSED(controller)
        Q_UNUSED(personGroup)
        return false;
    }
    virtual bool
    editControllerWantsUserInterfaceToManageBookmarksForEntityName(BaseEditController *controller,
                                                                   const QString &entityName)
    {
        Q_UNUSED(controller)
        Q_UNUSED(entityName)
        return false;
    }

    // Places.
    virtual bool editControllerWantsUserInterfaceToEditEventPlace(BaseEditController *controller,
                                                                  BaseObject *event,
                                                                  QObject *platformViewToAttachTo)
    {
        Q_UNUSED(controller)
        Q_UNUSED(event)
        Q_UNUSED(platformViewToAttachTo)
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToLookupNewPlace(BaseEditController *controller,
                                                                  QObject *platformViewToAttachTo)
    {
        Q_UNUSED(controller)
        Q_UNUSED(platformViewToAttachTo)
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToLookupCoordinate(BaseEditController *controller,
                                                                    BaseObject *place,
                                                                    QObject *platformViewToAttachTo)
    {
        Q_UNUSED(controller)
        Q_UNUSED(place)
        Q_UNUSED(platformViewToAttachTo)
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToLookupPlaceDetailCoordinate(
        BaseEditController *controller, BaseObject *placeDetail, QObject *platformViewToAttachTo)
    {
        Q_UNUSED(controller)
        Q_UNUSED(placeDetail)
        Q_UNUSED(platformViewToAttachTo)
        return false;
    }
    virtual bool editControllerWantsUserInterfaceToLookupAndAddPlaceDetails(
        BaseEditController *controller, BaseObject *place, const ObjectHandler &completionHandler)
    {
        Q_UNUSED(controller)
        Q_UNUSED(place)
        Q_UNUSED(completionHandler)
        return false;
    }
    // The handler gets the new detail, or null when the user cancelled.
    virtual bool editControllerWantsUserInterfaceToManuallyEnterNewPlaceDetail(
        BaseEditController *controller, BaseObject *place, QObject *platformViewToAttachTo,
        const ObjectHandler &completionHandler)
    {
        Q_UNUSED(controller)
        Q_UNUSED(place)
        Q_UNUSED(platformViewToAttachTo)
        Q_UNUSED(completionHandler)
        return false;
    }

    // FamilySearch.
    virtual bool editControllerWantsUserInterfaceToDisplayFamilySearchPerson(
        BaseEditController *controller, Person *localPerson, const QString &familySearchPersonID)
    {
        Q_UNUSED(controller)
        Q_UNUSED(localPerson)
        Q_UNUSED(familySearchPersonID)
        return false;
    }

    // Questions and files.
    virtual bool editControllerWantsToAskQuestion(BaseEditController *controller,
                                                  const Question &question,
                                                  const AnswerHandler &completionHandler)
    {
        Q_UNUSED(controller)
        Q_UNUSED(question)
        Q_UNUSED(completionHandler)
        return false;
    }
    virtual bool editControllerWantsToSelectFilesOfType(BaseEditController *controller,
                                                        const QStringList &filenameExtensions,
                                                        const QString &message,
                                                        bool allowsMultipleFiles,
                                                        const URLsHandler &completionHandler)
    {
        Q_UNUSED(controller)
        Q_UNUSED(filenameExtensions)
        Q_UNUSED(message)
        Q_UNUSED(allowsMultipleFiles)
        Q_UNUSED(completionHandler)
        return false;
    }
    virtual bool editControllerWantsToSaveFileOfType(BaseEditController *controller,
                                                     const QString &filenameExtension,
                                                     const QString &message,
                                                     const QString &proposedFileName,
                                                     const URLHandler &completionHandler)
    {
        Q_UNUSED(controller)
        Q_UNUSED(filenameExtension)
        Q_UNUSED(message)
        Q_UNUSED(proposedFileName)
        Q_UNUSED(completionHandler)
        return false;
    }

    // Media.
    virtual bool editControllerWantsToDisplaySlideshowWithMedias(BaseEditController *controller,
                                                                 const ObjectList &medias)
    {
        Q_UNUSED(controller)
        Q_UNUSED(medias)
        return false;
    }
    virtual bool editControllerWantsToEditImageInMediaPicture(BaseEditController *controller,
                                                              BaseObject *mediaPicture)
    {
        Q_UNUSED(controller)
        Q_UNUSED(mediaPicture)
        return false;
    }
    virtual bool editControllerWantsToDisplayURLOnWikipedia(BaseEditController *controller,
                                                            const QUrl &url,
                                                            QObject *platformViewToAttachTo,
                                                            BaseObject *mediaContainerToAddTo)
    {
        Q_UNUSED(controller)
        Q_UNUSED(url)
        Q_UNUSED(platformViewToAttachTo)
        Q_UNUSED(mediaContainerToAddTo)
        return false;
    }
    virtual bool editControllerWantsToPresentPlaceWebLinksControllerResultImage(
        BaseEditController *controller, const QImage &image, QObject *platformViewToAttachTo)
    {
        Q_UNUSED(controller)
        Q_UNUSED(image)
        Q_UNUSED(platformViewToAttachTo)
        return false;
    }
    virtual bool editControllerWantsFullSizeDisplayOfMedia(BaseEditController *controller,
                                                           BaseObject *media)
    {
        Q_UNUSED(controller)
        Q_UNUSED(media)
        return false;
    }
    virtual bool editControllerWantsToEditMediaRelationAssignmentRectOfMediaRelation(
        BaseEditController *controller, BaseObject *mediaRelation)
    {
        Q_UNUSED(controller)
        Q_UNUSED(mediaRelation)
        return false;
    }
};
