/*
 * Fills the registry of configurable editors and maps card class names to translated titles.
 * registerAll() first lets three configuration classes register themselves, then walks the layouts
 * of the other editors and registers each one. The title lookup does not depend on that: it uses
 * its own table, built on the first call, so the two functions can be called in either order.
 */
#include "core/edit/ConfigureableEditControllers.h"

#include "core/edit/EditEventControllers.h"
#include "core/edit/EditFamilyController.h"
#include "core/edit/EditMediaController.h"
#include "core/edit/EditObjectsListContentController.h"
#include "core/edit/EditPersonController.h"
#include "core/edit/EditPlaceController.h"
#include "core/edit/EditSourceController.h"
#include "core/edit/EditStoryController.h"
#include "core/edit/EditToDoController.h"

#include <QHash>

namespace ConfigureableEditControllers {

void registerAll()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so a call that comes back here during registration returns
    // instead of registering twice.
    registered = true;
    EditPersonControllerConfiguration::registerClass();
    EditFamilyControllerConfiguration::registerClass();
    EditPlaceControllerConfiguration::registerClass();
    // The braced list holds its own copies of the layouts for the length of the loop, so the
    // reference stays valid in the body but not beyond it. An editor described by a layout takes
    // part in configuration only if it is listed here.
    for (const EditObjectLayout &layout :
         {EditSourceController::editLayout(), EditStoryController::editLayout(),
          EditPersonGroupController::editLayout(), EditToDoController::editLayout(),
          EditPersonEventController::editLayout(), EditFamilyEventController::editLayout(),
          EditPersonFactController::editLayout(), EditDNATestResultController::editLayout(),
          EditMediaController::editLayout()}) {
        // The two event editors share their editor title; the list of editors tells them apart.
        QString titleKey;
        if (layout.controllerClassName == QLatin1String("EditPersonEventController"))
            titleKey = QStringLiteral("_EditPersonEvent_ConfigurationTitle");
        else if (layout.controllerClassName == QLatin1String("EditFamilyEventController"))
            titleKey = QStringLiteral("_EditFamilyEvent_ConfigurationTitle");
        // Only the two event editors have a key at this point; the other layouts go straight to
        // registerLayout(). The lambda captures the key by value because it outlives this turn of
        // the loop, and it looks the text up each time it is called instead of storing a
        // translation now.
        if (!titleKey.isEmpty())
            BaseEditControllerConfiguration::registerConfigureableController(
                {layout.controllerClassName, layout.configurationClassName, [titleKey] { return coreEditText(titleKey); }});
        EditObjectControllerConfiguration::registerLayout(layout);
    }
}

QString localizedTitleForContentControllerClassName(const QString &className)
{
    // Card class → the key of the title the card shows (the "CoreEdit" table).
    static const QHash<QString, QString> titleKeys = [] {
        // Several classes may share a key: the events cards of persons and families both use
        // "_EditCard_Events". A new card class needs an entry here, or its title comes back empty,
        // unless its name ends like a header card's.
        const char *const pairs[][2] = {
            {"EditPersonNamesContentController", "_EditCard_Names"},
            {"EditPersonEventsContentController", "_EditCard_Events"},
            {"EditPersonFactsContentController", "_EditCard_Facts"},
            {"EditPersonParentsContentController", "_EditCard_Parents"},
            {"EditPersonPartnersContentController", "_EditCard_Partners"},
            {"EditPersonChildrenContentController", "_EditCard_Children"},
            {"EditPersonGroupsContentController", "_EditCard_PersonGroups"},
            {"EditPersonFamilySearchContentController", "_EditCard_FamilySearch"},
            {"EditNotesContentController", "_EditCard_Notes"},
            {"EditSourceRelationsContentController", "_EditCard_Sources"},
            {"EditMediaContentController", "_EditCard_Media"},
            {"EditLabelsContentController", "_EditCard_Labels"},
            {"EditToDosContentController", "_EditCard_ToDos"},
            {"EditFamilyBaseEditParentContentController", "_EditCard_Partners"},
            {"EditFamilyChildRelationsContentController", "_EditCard_Children"},
            {"EditFamilyEventsContentController", "_EditCard_Events"},
            {"EditFamilyTreeInformationContentController", "_EditFamilyTreeInformation_Title"},
            {"EditPlaceNameContentController", "_EditCard_PlaceName"},
            {"EditPlaceCoordinateContentController", "_EditCard_Coordinate"},
            {"EditPlaceDetailsContentController", "_EditCard_PlaceDetails"},
            {"EditPlaceEventsContentController", "_EditCard_EventsAtPlace"},
            {"EditSourceContentController", "_EditSource_Card"},
            {"EditSourceCitationsContentController", "_EditCard_Citations"},
            {"EditStoryContentController", "_EditStory_Card"},
            {"EditStorySectionsContentController", "_EditCard_StorySections"},
            {"EditPersonGroupContentController", "_EditPersonGroup_Card"},
            {"EditPersonGroupPersonsContentController", "_EditCard_GroupPersons"},
            {"EditToDoContentController", "_EditToDo_Card"},
            {"EditToDoReferencedObjectsContentController", "_EditCard_ReferencedObjects"},
            {"EditEventContentController", "_EditEvent_Card"},
            {"EditPersonFactContentController", "_EditFact_Card"},
            {"EditDNATestResultContentController", "_EditDNA_Card"},
            {"EditMediaDetailsContentController", "_EditMedia_DetailsCard"},
            {"EditMediaFileContentController", "_EditMedia_FileCard"},
            {"EditMediaContainersContentController", "_EditMedia_ContainersCard"},
        };
        // Stores keys rather than translated texts, so the table can stay for the life of the
        // program while each lookup fetches the text afresh.
        QHash<QString, QString> table;
        for (const auto &pair : pairs)
            table.insert(QLatin1String(pair[0]), QLatin1String(pair[1]));
        return table;
    }();
    // The exact name is tried first, then the header suffix. "EditFamilyEventsContentController"
    // is found here and yields the text for "_EditCard_Events";
    // "EditPersonHeaderContentController" is not in the table and gets the common header title
    // from the suffix test.
    const auto it = titleKeys.constFind(className);
    if (it != titleKeys.constEnd())
        return coreEditText(it.value());
    // Every editor's header card.
    if (className.endsWith(QLatin1String("HeaderContentController")))
        return coreEditText(QStringLiteral("_EditCard_Header"));
    return {};
}

} // namespace ConfigureableEditControllers
