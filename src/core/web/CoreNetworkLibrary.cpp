// The services of the network library that the core asks for through CoreNetworkServices.

#include "core/content/ContentDownloadManager.h"
#include "core/edit/EditPersonContentControllers.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/places/PlaceLookupOnlineGeocoder.h"
#include "core/web/CoreNetworkServices.h"

namespace {

class CoreNetworkLibraryServices final : public CoreNetworkServices
{
public:
    FamilySearchDocumentManager *newFamilySearchDocumentManager(CoreDataPackageController *package) override
    {
        return new FamilySearchDocumentManager(package);
    }

    void forgetFamilySearchSession(FamilySearchDocumentManager *manager) override
    {
        manager->forgetSessionInformation();
    }

    std::shared_ptr<BaseEditContentController>
    newPersonFamilySearchContentController(BaseEditController *editController) override
    {
        return std::make_shared<EditPersonFamilySearchContentController>(editController);
    }

    QString installedContentPackageFolder(const QString &identifier) override
    {
        // Without a shared manager the folder is a null string, which isEmpty() reports like an
        // empty one.
        ContentDownloadManager *manager = ContentDownloadManager::sharedContentDownloadManager();
        return manager ? manager->installedFolderForPackageWithIdentifier(identifier) : QString();
    }

    bool observeContentPackages(ContentDownloadManagerDelegate *delegate, bool observe) override
    {
        ContentDownloadManager *manager = ContentDownloadManager::sharedContentDownloadManager();
        if (!manager)
            return false;
        if (observe)
            manager->addDelegate(delegate);
        else
            manager->removeDelegate(delegate);
        return true;
    }

    void searchPlacesOnline(QObject *owner, QPointer<QObject> &geocoder, const QString &name,
                            const QString &country, PlaceResultsHandler done) override
    {
        // Asked for at each search, not kept. Without an address the handler runs before this
        // method returns, and no geocoder is made.
        const QUrl address = PlaceLookupOnlineGeocoder::configuredAddress();
        if (address.isEmpty()) {
            done({}, {});
            return;
        }
        // The caller's QPointer turns null when the geocoder is deleted with its owner, and the
        // next search then makes a new one.
        if (!geocoder)
            geocoder = new PlaceLookupOnlineGeocoder(owner);
        // The cast is unchecked, so the caller's pointer must hold nothing but a geocoder made
        // here.
        static_cast<PlaceLookupOnlineGeocoder *>(geocoder.data())->search(address, name, country, std::move(done));
    }
};

} // namespace

// C linkage keeps the exported name plain; CoreNetworkServices::instance() looks it up as text, so
// a new name has to be changed in both places.
extern "C" Q_DECL_EXPORT CoreNetworkServices *arborloreCoreNetworkServices()
{
    // Made at the first call and owned by the library; callers share it and must not delete it.
    static CoreNetworkLibraryServices services;
    return &services;
}
