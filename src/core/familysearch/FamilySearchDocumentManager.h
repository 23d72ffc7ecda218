#pragma once

#include "FamilySearchUser.h"
#include "platform/DelegateList.h"
#include "platform/Error.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

class BaseObject;
class CoreDataPackageController;
class FamilySearchBackgroundScanner;
class FamilySearchBaseHandler;
class FamilySearchDocumentManager;
class FamilySearchLoginHandler;
class FamilySearchTransport;
class ManagedObjectContext;

class FamilySearchDocumentManagerDelegate
{
public:
    virtual ~FamilySearchDocumentManagerDelegate() = default;
    virtual void familySearchDocumentManagerDidChangeLoginInformation(FamilySearchDocumentManager *manager)
    {
        Q_UNUSED(manager)
    }
    virtual void familySearchDocumentManagerBackgroundScannerDidUpdateResults(
        FamilySearchDocumentManager *manager, FamilySearchBackgroundScanner *scanner,
        const QList<BaseObject *> &affectedObjects)
    {
        Q_UNUSED(manager) Q_UNUSED(scanner) Q_UNUSED(affectedObjects)
    }
    virtual void familySearchDocumentManagerBackgroundScannerDidChangeState(FamilySearchDocumentManager *manager,
                                                                            FamilySearchBackgroundScanner *scanner)
    {
        Q_UNUSED(manager) Q_UNUSED(scanner)
    }
    // Rejected matches of local persons without a FamilySearch ID were added or reset.
    virtual void familySearchDocumentManagerDidChangeRejectedMatchesOfUnlinkedPersons(FamilySearchDocumentManager *manager)
    {
        Q_UNUSED(manager)
    }
    virtual void familySearchDocumentManagerRequestsEditForALRObject(FamilySearchDocumentManager *manager,
                                                                     BaseObject *object)
    {
        Q_UNUSED(manager) Q_UNUSED(object)
    }
};

// A database's connection to the FamilySearch service: the sign-in (the access token lives in
// the keychain under the service "Arborlore FamilySearch" and the database's identifier, and in
// memory while signed in), the handlers its views use and the requests they send. A database
// open read-only is never signed in.
class FamilySearchDocumentManager : public QObject
{
    Q_OBJECT
public:
    static inline const QString KeychainService = QStringLiteral("Arborlore FamilySearch");

    explicit FamilySearchDocumentManager(CoreDataPackageController *packageController);
    ~FamilySearchDocumentManager() override;
    void teardown();

    CoreDataPackageController *packageController() const;
    ManagedObjectContext *managedObjectContext() const;
    bool isReadOnly() const;

    void addDelegate(FamilySearchDocumentManagerDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(FamilySearchDocumentManagerDelegate *delegate) { m_delegates.removeDelegate(delegate); }
    const DelegateList<FamilySearchDocumentManagerDelegate> &delegates() const { return m_delegates; }

    bool hasValidAccessToken() const { return !m_accessToken.isEmpty(); }
    bool hasOrdinanceAccess() const { return hasValidAccessToken() && m_hasOrdinanceAccess; }
    FamilySearchUser currentFamilySearchUser() const { return m_user; }
    // The access token while signed in.
    QString sessionID() const { return m_accessToken; }
    FamilySearchLoginHandler *sharedLoginHandler();
    FamilySearchTransport *transport() const { return m_transport; }

    // The background scans of the signed-in database, and what they found in all (persons
    // with answers, counted once per scan).
    QList<FamilySearchBackgroundScanner *> backgroundScanners() const;
    FamilySearchBackgroundScanner *matchBackgroundScanner() const;
    FamilySearchBackgroundScanner *recordMatchBackgroundScanner() const;
    FamilySearchBackgroundScanner *personMemoriesBackgroundScanner() const;
    FamilySearchBackgroundScanner *changeHistoryBackgroundScanner() const;
    FamilySearchBackgroundScanner *furtherInformationBackgroundScanner() const;
    FamilySearchBackgroundScanner *ordinanceOpportunitiesBackgroundScanner() const;
    int totalResultsOfAllBackgroundScanners() const;
    // Starts the scans that are switched on (once signed in; each runs through its work once).
    void startBackgroundScanners();
    // Runs every scan again over the persons linked now (a scan under way starts over): on
    // signing in, and soon after persons were linked or downloaded.
    void rescanBackgroundScanners();
    void stopBackgroundScanners();
    // The package's side file with the scans' results and rejected answers, per user.
    QString sideFilePath() const;
    void writeSideFile() const;
    // Whether the user accepted the service's content-submission agreement for memories (kept
    // in the side file, per user).
    bool memoriesAgreementAccepted() const { return m_memoriesAgreementAccepted; }
    void setMemoriesAgreementAccepted(bool accepted);

    // Matches a user said are no match for a local person without a FamilySearch ID (the
    // service only remembers those of its own persons): kept in the side file, per user, by
    // the local person's identifier, and dropped with the other rejected information.
    QSet<QString> rejectedFamilySearchMatchesOfUnlinkedLocalPerson(const BaseObject *person) const;
    void addRejectedFamilySearchMatchOfUnlinkedLocalPerson(const QString &familySearchID, const BaseObject *person);
    bool hasRejectedFamilySearchMatchesOfUnlinkedLocalPersons() const { return !m_rejectedMatchesOfUnlinkedPersons.isEmpty(); }
    void resetRejectedFamilySearchMatchesOfUnlinkedLocalPersons();

    // Signing in with a new token: keeps it, reads the user, stores the token, then tells.
    void loginWithAccessToken(const QString &token, std::function<void(const Error &error)> done);
    // Reads a token stored earlier and signs in with it when the service still takes it; the
    // completion tells whether it did. Nothing is read while the database is read-only.
    void restoreStoredLogin(std::function<void(bool signedIn)> done);
    bool isRestoringStoredLogin() const { return m_restoring; }
    // Signs out: the stored token is deleted.
    void logout();
    // Drops the sign-in in memory (the database closes or turns read-only); the stored token
    // stays for the next time.
    void forgetSessionInformation();
    // FamilySearch was switched off: signs out and deletes the stored token.
    void deleteStoredLogin();

    // A new handler, owned by the caller, which returns it with teardownAndReturnToDocumentManager().
    template<typename T>
    std::unique_ptr<T> newHandler()
    {
        return std::make_unique<T>(this);
    }
    template<typename T>
    std::unique_ptr<T> newAction()
    {
        return std::make_unique<T>(this);
    }

    // A view asks that the program opens a local object's editor (closing its sheets first).
    void requestEditForObject(BaseObject *object);

    // Handlers announce themselves when made and returned.
    void registerHandler(FamilySearchBaseHandler *handler);
    void unregisterHandler(FamilySearchBaseHandler *handler);
    int liveHandlerCount() const { return int(m_handlers.size()); }

Q_SIGNALS:
    // Signing in or out, or the access token expiring.
    void didChangeLoginInformation();

private:
    QString keychainAccount() const;
    void configureTransport();
    void dropLogin(bool deleteStored);
    void notifyLoginChanged();
    void readSideFile();
    void scannerStateChanged(FamilySearchBackgroundScanner *scanner);
    void scannerResultsChanged(FamilySearchBackgroundScanner *scanner, const QString &familySearchID);
    void readUserWithToken(const QString &token, std::function<void(const Error &, const FamilySearchUser &, bool)> done);
    // Persons changed or inserted: one linked to an ID no scan has looked at starts them again.
    void notePersonsChanged(const std::vector<BaseObject *> &objects);

    // Cleared as soon as the package controller goes (it deletes the manager after that).
    QPointer<CoreDataPackageController> m_packageController;
    DelegateList<FamilySearchDocumentManagerDelegate> m_delegates;
    FamilySearchTransport *m_transport;
    std::unique_ptr<FamilySearchLoginHandler> m_loginHandler;
    QSet<FamilySearchBaseHandler *> m_handlers;
    std::vector<std::unique_ptr<FamilySearchBackgroundScanner>> m_scanners;
    int m_prepareForSaveToken = 0;
    QString m_accessToken;
    FamilySearchUser m_user;
    bool m_hasOrdinanceAccess = false;
    bool m_memoriesAgreementAccepted = false;
    QHash<QString, QSet<QString>> m_rejectedMatchesOfUnlinkedPersons; // local person's identifier -> IDs
    bool m_restoring = false;
    quint64 m_loginGeneration = 0;
    bool m_tornDown = false;
    // The FamilySearch IDs the scans were last started over, and the wait after new links
    // (a download links many persons in a row).
    QSet<QString> m_scannedIDs;
    QTimer *m_rescanSoon = nullptr;
};
