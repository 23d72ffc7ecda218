#pragma once

#include "core/places/PlaceLookupControllerResultPlace.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class BaseEditContentController;
class BaseEditController;
class ContentDownloadManagerDelegate;
class CoreDataPackageController;
class FamilySearchDocumentManager;
class QObject;

// What the core uses of its network library (ArborloreCoreNetwork: FamilySearch, the content
// packages, the online geocoder), which the core does not link, so that a process of the core
// alone (an import, a report) loads neither Qt Network nor the keychain. The library is opened
// the first time it is asked for here; a process that links it (the program) has it loaded
// already. Without the library instance() is null and the core goes without: no FamilySearch
// connection nor card, no installed content packages, no online place results.
class CoreNetworkServices
{
public:
    virtual ~CoreNetworkServices();

    // The network library's services, or null when the library cannot be opened. Any thread.
    static CoreNetworkServices *instance();

    // A database's FamilySearch connection (a child of the package), and the end of its sign-in.
    virtual FamilySearchDocumentManager *newFamilySearchDocumentManager(CoreDataPackageController *package) = 0;
    virtual void forgetFamilySearchSession(FamilySearchDocumentManager *manager) = 0;
    // The person editor's card of the person's FamilySearch link.
    virtual std::shared_ptr<BaseEditContentController>
    newPersonFamilySearchContentController(BaseEditController *editController) = 0;

    // The installed folder of a content package in the version this program uses, or "".
    virtual QString installedContentPackageFolder(const QString &identifier) = 0;
    // Adds a delegate to the shared content download manager (or removes it); false when
    // there is no manager.
    virtual bool observeContentPackages(ContentDownloadManagerDelegate *delegate, bool observe) = 0;

    using PlaceResultsHandler = std::function<void(const PlaceLookupResultPlaces &results, const QString &note)>;
    // Searches the online geocoder at the address the user set, through the geocoder kept in
    // geocoder (made by the first search, as a child of owner). Without an address set, done is
    // answered at once with no results.
    virtual void searchPlacesOnline(QObject *owner, QPointer<QObject> &geocoder, const QString &name,
                                    const QString &country, PlaceResultsHandler done) = 0;
};
