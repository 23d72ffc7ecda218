/*
 * Runs a database's sign-in to the FamilySearch service and what hangs on it: the background
 * scans, the side file with their results and the live handlers. A token, new or from the
 * keychain, goes through readUserWithToken; then the user is set, the side file read, the change
 * announced and the scans started over, in that order. dropLogin takes this back and writes the
 * side file while the user is still known. A non-empty m_accessToken is what counts as signed in,
 * and m_loginGeneration ties asynchronous answers to the sign-in state they were asked in.
 */
#include "FamilySearchDocumentManager.h"

#include "FamilySearchBackgroundScanner.h"
#include "FamilySearchBaseHandler.h"
#include "FamilySearchLoginHandler.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchSettings.h"
#include "FamilySearchTransport.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/KeychainManager.h"

#include <QFile>
#include <QJsonArray>
#include <QSaveFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

FamilySearchDocumentManager::FamilySearchDocumentManager(CoreDataPackageController *packageController)
    : QObject(packageController)
    , m_packageController(packageController)
    , m_transport(new FamilySearchTransport(this))
{
    // A rejected token means the sign-in is gone, for every view at once.
    connect(m_transport, &FamilySearchTransport::accessTokenRejected, this, [this] {
        // During a first sign-in the transport already carries the token while m_accessToken is
        // still empty. A rejection then is left to the error path of readUserWithToken: dropLogin
        // would raise the generation, and the attempt's completion would never run. The test also
        // turns several rejections in a row into one sign-out.
        if (hasValidAccessToken())
            dropLogin(true);
    });
    // Scanners are added in the order of Kind, so a Kind value is also an index into m_scanners.
    // The getters for single scanners depend on this; skipping a kind here would shift all later
    // ones.
    for (int kind = 0; kind < FamilySearchBackgroundScanner::KindCount; ++kind) {
        auto scanner = std::make_unique<FamilySearchBackgroundScanner>(FamilySearchBackgroundScanner::Kind(kind), this);
        // The lambdas need a pointer that stays good after the unique_ptr is moved into the
        // vector; the move does not change the scanner's address.
        FamilySearchBackgroundScanner *raw = scanner.get();
        connect(raw, &FamilySearchBackgroundScanner::stateChanged, this, [this, raw] { scannerStateChanged(raw); });
        connect(raw, &FamilySearchBackgroundScanner::resultsChanged, this,
                [this, raw](const QString &id) { scannerResultsChanged(raw, id); });
        m_scanners.push_back(std::move(scanner));
    }
    m_rescanSoon = new QTimer(this);
    m_rescanSoon->setSingleShot(true);
    m_rescanSoon->setInterval(1000);
    connect(m_rescanSoon, &QTimer::timeout, this, [this] { rescanBackgroundScanners(); });
    // Deleted objects are left out, as a person who is gone gives the scans nothing new to look
    // at.
    if (ManagedObjectContext *context = managedObjectContext())
        connect(context, &ManagedObjectContext::objectsDidChange, this,
                [this](const ObjectList &inserted, const ObjectList &updated, const ObjectList &) {
                    notePersonsChanged(inserted);
                    notePersonsChanged(updated);
                });
    // The side file is written with every save of the database.
    if (m_packageController)
        m_prepareForSaveToken = m_packageController->registerPrepareForSaveHandler(
            [this](std::function<void(const Error &)> done) {
                // The save gets an empty Error in every case, so a side file that could not be
                // written does not hold it up.
                writeSideFile();
                done(Error());
            });
}

FamilySearchDocumentManager::~FamilySearchDocumentManager()
{
    teardown();
}

// Works once, whether called by the owner or from the destructor. Unlike dropLogin it leaves the
// stored token in the keychain and does not announce a change of login.
void FamilySearchDocumentManager::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything else: from here on no scan starts, no sign-in begins and
    // sharedLoginHandler makes no new handler.
    m_tornDown = true;
    // The manager can live on after an explicit teardown, so the QPointer test in the callbacks is
    // not enough; the raised generation makes answers still under way count as stale.
    ++m_loginGeneration;
    // Has to come before the user, the token or the scans are touched, since the file is written
    // from them.
    if (hasValidAccessToken())
        writeSideFile();
    if (m_packageController && m_prepareForSaveToken)
        m_packageController->unregisterPrepareForSaveHandler(m_prepareForSaveToken);
    m_prepareForSaveToken = 0;
    stopBackgroundScanners();
    m_transport->cancelAll();
    m_loginHandler.reset();
    // Handlers take themselves out of m_handlers when they are returned, so the loop walks a copy;
    // changing the set itself during the loop would invalidate its iterators.
    const QSet<FamilySearchBaseHandler *> handlers = m_handlers;
    for (FamilySearchBaseHandler *handler : handlers)
        handler->teardownAndReturnToDocumentManager();
    m_delegates.clear();
    m_accessToken.clear();
}

CoreDataPackageController *FamilySearchDocumentManager::packageController() const
{
    return m_packageController;
}

ManagedObjectContext *FamilySearchDocumentManager::managedObjectContext() const
{
    return m_packageController ? m_packageController->managedObjectContext() : nullptr;
}

// Without a package controller the answer is true, so signing in and writing the side file are
// refused once the package has gone.
bool FamilySearchDocumentManager::isReadOnly() const
{
    return !m_packageController || m_packageController->isInReadOnlyMode();
}

// Made on first use and owned here. After teardown the result is null, so a caller that may run
// that late has to test it.
FamilySearchLoginHandler *FamilySearchDocumentManager::sharedLoginHandler()
{
    if (!m_loginHandler && !m_tornDown)
        m_loginHandler = std::make_unique<FamilySearchLoginHandler>(this);
    return m_loginHandler.get();
}

QList<FamilySearchBackgroundScanner *> FamilySearchDocumentManager::backgroundScanners() const
{
    QList<FamilySearchBackgroundScanner *> scanners;
    for (const auto &scanner : m_scanners)
        scanners << scanner.get();
    return scanners;
}

FamilySearchBackgroundScanner *FamilySearchDocumentManager::matchBackgroundScanner() const
{
    return m_scanners.at(FamilySearchBackgroundScanner::Match).get();
}

FamilySearchBackgroundScanner *FamilySearchDocumentManager::recordMatchBackgroundScanner() const
{
    return m_scanners.at(FamilySearchBackgroundScanner::RecordMatch).get();
}

FamilySearchBackgroundScanner *FamilySearchDocumentManager::personMemoriesBackgroundScanner() const
{
    return m_scanners.at(FamilySearchBackgroundScanner::PersonMemories).get();
}

FamilySearchBackgroundScanner *FamilySearchDocumentManager::changeHistoryBackgroundScanner() const
{
    return m_scanners.at(FamilySearchBackgroundScanner::ChangeHistory).get();
}

FamilySearchBackgroundScanner *FamilySearchDocumentManager::furtherInformationBackgroundScanner() const
{
    return m_scanners.at(FamilySearchBackgroundScanner::FurtherInformation).get();
}

FamilySearchBackgroundScanner *FamilySearchDocumentManager::ordinanceOpportunitiesBackgroundScanner() const
{
    return m_scanners.at(FamilySearchBackgroundScanner::OrdinanceOpportunities).get();
}

// Leaves out scans that are switched off and those needing ordinance access the user lacks. With
// 4, 2 and 3 results, all switched on, and the last scan needing missing access, the total is 6.
// Signed out it is 0.
int FamilySearchDocumentManager::totalResultsOfAllBackgroundScanners() const
{
    if (!hasValidAccessToken())
        return 0;
    int total = 0;
    for (const auto &scanner : m_scanners) {
        if (!scanner->isEnabled() || (scanner->needsOrdinanceAccess() && !hasOrdinanceAccess()))
            continue;
        total += scanner->numberOfResults();
    }
    return total;
}

// Touches idle scanners only, so calling it again does not disturb a scan in any other state;
// rescanBackgroundScanners is the one that starts them over.
void FamilySearchDocumentManager::startBackgroundScanners()
{
    if (!hasValidAccessToken() || m_tornDown)
        return;
    for (const auto &scanner : m_scanners)
        if (scanner->state() == FamilySearchBackgroundScanner::StateIdle)
            scanner->start();
}

void FamilySearchDocumentManager::rescanBackgroundScanners()
{
    // A rescan covers whatever the timer was waiting for, so a pending one is cancelled rather
    // than run a second time.
    m_rescanSoon->stop();
    if (!hasValidAccessToken() || m_tornDown)
        return;
    // Remembers the IDs this round covers. notePersonsChanged compares against them, so later
    // edits of these persons do not start the scans again.
    const QStringList linked = FamilySearchBackgroundScanner::workList(managedObjectContext());
    m_scannedIDs = QSet<QString>(linked.cbegin(), linked.cend());
    for (const auto &scanner : m_scanners) {
        scanner->stop();
        scanner->start();
    }
}

// The first person with an unknown ID starts the one-second timer, and later calls return while it
// runs. It is not extended: persons linked after 0, 300 and 900 ms are all picked up by the one
// rescan at 1000 ms, because that reads the whole work list afresh.
void FamilySearchDocumentManager::notePersonsChanged(const std::vector<BaseObject *> &objects)
{
    if (m_tornDown || !hasValidAccessToken() || m_rescanSoon->isActive())
        return;
    for (BaseObject *object : objects) {
        // The entity test must stay ahead of the static_cast below, which is valid for persons
        // only; change notices can hold other kinds of objects.
        if (!object || object->isDeleted() || !object->isKindOfEntity(QStringLiteral("Person")))
            continue;
        const QString id = static_cast<Person *>(object)->familySearchID();
        if (!id.isEmpty() && !m_scannedIDs.contains(id)) {
            m_rescanSoon->start();
            return;
        }
    }
}

void FamilySearchDocumentManager::stopBackgroundScanners()
{
    for (const auto &scanner : m_scanners)
        scanner->stop();
}

// Empty while the package has no path; reading and writing both take that as having no side file.
QString FamilySearchDocumentManager::sideFilePath() const
{
    if (!m_packageController || m_packageController->packagePath().isEmpty())
        return {};
    return m_packageController->packagePath() + QStringLiteral("/FamilySearch.json");
}

// Does nothing without a path, without a user or in a read-only database. The entry is filed under
// the user's ID, so m_user must still be set when this is called.
void FamilySearchDocumentManager::writeSideFile() const
{
    const QString path = sideFilePath();
    const QString user = m_user.treeUserIDOrUserID();
    if (path.isEmpty() || user.isEmpty() || isReadOnly())
        return;
    QJsonObject root;
    // The file holds one entry per user, so what is there is read first and only the current
    // user's entry is replaced; writing the current entry alone would lose the results of
    // everybody else who uses this database.
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly))
        root = QJsonDocument::fromJson(existing.read(64 * 1024 * 1024)).object();
    existing.close();
    QJsonObject users = root.value(QStringLiteral("users")).toObject();
    QJsonObject scanners;
    for (const auto &scanner : m_scanners)
        scanners.insert(scanner->identifier(), scanner->toJson());
    QJsonObject entry{{QStringLiteral("scanners"), scanners}};
    // Written only when true: on reading, a missing key comes back as false.
    if (m_memoriesAgreementAccepted)
        entry.insert(QStringLiteral("memoriesAgreementAccepted"), true);
    if (!m_rejectedMatchesOfUnlinkedPersons.isEmpty()) {
        QJsonObject rejected;
        for (auto it = m_rejectedMatchesOfUnlinkedPersons.cbegin(); it != m_rejectedMatchesOfUnlinkedPersons.cend(); ++it) {
            QStringList ids(it.value().cbegin(), it.value().cend());
            // A QSet has no fixed order; sorting makes the same set of IDs give the same text at
            // each save.
            ids.sort();
            rejected.insert(it.key(), QJsonArray::fromStringList(ids));
        }
        entry.insert(QStringLiteral("rejectedMatchesOfUnlinkedPersons"), rejected);
    }
    users.insert(user, entry);
    root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("users"), users);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a write that fails
    // midway leaves the previous side file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    file.commit();
}

void FamilySearchDocumentManager::setMemoriesAgreementAccepted(bool accepted)
{
    // An unchanged value returns here and spares rewriting the file.
    if (accepted == m_memoriesAgreementAccepted)
        return;
    m_memoriesAgreementAccepted = accepted;
    writeSideFile();
}

QSet<QString> FamilySearchDocumentManager::rejectedFamilySearchMatchesOfUnlinkedLocalPerson(const BaseObject *person) const
{
    return person ? m_rejectedMatchesOfUnlinkedPersons.value(person->uniqueID()) : QSet<QString>();
}

void FamilySearchDocumentManager::addRejectedFamilySearchMatchOfUnlinkedLocalPerson(const QString &familySearchID,
                                                                                 const BaseObject *person)
{
    // Trimmed before the tests, so " ABCD-123 " is kept as "ABCD-123" and counts as a duplicate of
    // it, while blanks alone are refused. The limit of 64 characters is the one readSideFile
    // applies, so an ID accepted here is also accepted when read back.
    const QString id = familySearchID.trimmed();
    if (!person || id.isEmpty() || id.size() > 64)
        return;
    // operator[] creates the person's set when there is none. It does not stay empty, as an ID
    // that is not yet contained is inserted right after.
    QSet<QString> &ids = m_rejectedMatchesOfUnlinkedPersons[person->uniqueID()];
    if (ids.contains(id))
        return;
    ids.insert(id);
    writeSideFile();
    m_delegates.forEach([this](FamilySearchDocumentManagerDelegate *d) {
        d->familySearchDocumentManagerDidChangeRejectedMatchesOfUnlinkedPersons(this);
    });
}

// Clears the rejections of every unlinked person, but for the current user only; the entries of
// other users in the side file stay.
void FamilySearchDocumentManager::resetRejectedFamilySearchMatchesOfUnlinkedLocalPersons()
{
    if (m_rejectedMatchesOfUnlinkedPersons.isEmpty())
        return;
    m_rejectedMatchesOfUnlinkedPersons.clear();
    writeSideFile();
    m_delegates.forEach([this](FamilySearchDocumentManagerDelegate *d) {
        d->familySearchDocumentManagerDidChangeRejectedMatchesOfUnlinkedPersons(this);
    });
}

// Resets everything kept per user before any early return, so a user without a file or an entry
// starts empty instead of inheriting the previous user's state. m_user must be set beforehand,
// because it selects the entry.
void FamilySearchDocumentManager::readSideFile()
{
    m_memoriesAgreementAccepted = false;
    m_rejectedMatchesOfUnlinkedPersons.clear();
    for (const auto &scanner : m_scanners)
        scanner->clear();
    const QString path = sideFilePath();
    const QString user = m_user.treeUserIDOrUserID();
    if (path.isEmpty() || user.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject entry = QJsonDocument::fromJson(file.read(64 * 1024 * 1024))
                                  .object()
                                  .value(QStringLiteral("users"))
                                  .toObject()
                                  .value(user)
                                  .toObject();
    const QJsonObject scanners = entry.value(QStringLiteral("scanners")).toObject();
    m_memoriesAgreementAccepted = entry.value(QStringLiteral("memoriesAgreementAccepted")).toBool();
    const QJsonObject rejected = entry.value(QStringLiteral("rejectedMatchesOfUnlinkedPersons")).toObject();
    // Oversized or empty identifiers and IDs are passed over one by one, and a person left with no
    // IDs gets no entry. An entry in the hash thus has at least one ID, which lets isEmpty() on
    // the hash answer whether there are rejections.
    for (auto it = rejected.constBegin(); it != rejected.constEnd(); ++it) {
        if (it.key().isEmpty() || it.key().size() > 64)
            continue;
        QSet<QString> ids;
        for (const QJsonValue &value : it.value().toArray())
            if (const QString id = value.toString(); !id.isEmpty() && id.size() <= 64)
                ids.insert(id);
        if (!ids.isEmpty())
            m_rejectedMatchesOfUnlinkedPersons.insert(it.key(), ids);
    }
    // Each scanner is restored, also when the file does not know its identifier: it then gets an
    // empty object.
    for (const auto &scanner : m_scanners)
        scanner->restoreFromJson(scanners.value(scanner->identifier()).toObject());
}

void FamilySearchDocumentManager::scannerStateChanged(FamilySearchBackgroundScanner *scanner)
{
    m_delegates.forEach([this, scanner](FamilySearchDocumentManagerDelegate *d) {
        d->familySearchDocumentManagerBackgroundScannerDidChangeState(this, scanner);
    });
}

void FamilySearchDocumentManager::scannerResultsChanged(FamilySearchBackgroundScanner *scanner,
                                                        const QString &familySearchID)
{
    // Holds at most one person. It stays empty when the scanner names no ID or no local person has
    // it, and the delegates are told even then.
    QList<BaseObject *> affected;
    if (ManagedObjectContext *context = managedObjectContext(); context && !familySearchID.isEmpty())
        if (Person *person = context->personForFamilySearchID(familySearchID))
            affected << person;
    m_delegates.forEach([this, scanner, &affected](FamilySearchDocumentManagerDelegate *d) {
        d->familySearchDocumentManagerBackgroundScannerDidUpdateResults(this, scanner, affected);
    });
}

// The database's identifier is the account name, so each database has its own stored token. It is
// empty without a controller, which dropLogin tests before deleting.
QString FamilySearchDocumentManager::keychainAccount() const
{
    return m_packageController ? m_packageController->databaseIdentifier() : QString();
}

// Called at the start of each sign-in attempt, so an address changed in the settings takes effect
// with the next one.
void FamilySearchDocumentManager::configureTransport()
{
    m_transport->setBaseURL(FamilySearchSettings::address(FamilySearchSettings::APIBaseURLKey));
}

// Sends two requests in a row: the user first, then the ordinance status, whose success or failure
// becomes the last argument of done. A failed second request is therefore no error but means no
// ordinance access. done runs once, unless the generation changes meanwhile; then it does not run
// at all. The member fields are left to the caller.
void FamilySearchDocumentManager::readUserWithToken(
    const QString &token, std::function<void(const Error &, const FamilySearchUser &, bool)> done)
{
    configureTransport();
    m_transport->setAccessToken(token);
    QPointer<FamilySearchDocumentManager> self(this);
    const quint64 generation = m_loginGeneration;
    m_transport->get(FamilySearchRoutes::CurrentUser, FamilySearchRoutes::JsonMediaType,
                     [self, generation, done](const FamilySearchResponse &response) {
        // The manager may be gone, or the sign-in dropped, by the time the answer comes. Going on
        // would sign in a user who has signed out in between.
        if (!self || generation != self->m_loginGeneration)
            return;
        if (!response.isSuccess()) {
            done(response.error, {}, false);
            return;
        }
        // Each missing or mistyped level turns into an empty value instead of failing, so a body
        // of another shape ends in empty strings, and isValid() below decides whether they make a
        // user.
        const QJsonObject user = QJsonDocument::fromJson(response.body).object()
                                     .value(QStringLiteral("users")).toArray().first().toObject();
        FamilySearchUser result;
        result.userID = user.value(QStringLiteral("id")).toString().left(200);
        result.treeUserID = user.value(QStringLiteral("treeUserId")).toString().left(200);
        result.personID = user.value(QStringLiteral("personId")).toString().left(200);
        result.displayName = user.value(QStringLiteral("displayName")).toString().left(500);
        result.contactName = user.value(QStringLiteral("contactName")).toString().left(500);
        result.email = user.value(QStringLiteral("email")).toString().left(500);
        if (!result.isValid()) {
            done(FamilySearchTransport::errorFor(FamilySearchTransport::HttpError), {}, false);
            return;
        }
        // Ordinance access: the service answers the status for users who have it.
        self->m_transport->get(FamilySearchRoutes::OrdinancesStatus, FamilySearchRoutes::JsonMediaType,
                               [self, generation, done, result](const FamilySearchResponse &status) {
            if (!self || generation != self->m_loginGeneration)
                return;
            done(Error(), result, status.isSuccess());
        });
    });
}

// An empty token, a read-only database or a manager already torn down is answered at once with an
// unauthorized error, without a request. done may be empty and is tested before each call.
void FamilySearchDocumentManager::loginWithAccessToken(const QString &token, std::function<void(const Error &)> done)
{
    if (m_tornDown || isReadOnly() || token.isEmpty()) {
        if (done)
            done(FamilySearchTransport::errorFor(FamilySearchTransport::UnauthorizedError));
        return;
    }
    QPointer<FamilySearchDocumentManager> self(this);
    readUserWithToken(token, [self, token, done](const Error &error, const FamilySearchUser &user, bool ordinances) {
        if (!self)
            return;
        if (error) {
            // readUserWithToken gave the transport the token in order to try it; it is taken back
            // so that no later request is sent with it.
            self->m_transport->setAccessToken(QString());
            if (done)
                done(error);
            return;
        }
        KeychainManager::sharedKeychainManager().writeSecret(KeychainService, self->keychainAccount(), token);
        // The token and the user come first, because readSideFile finds its entry by the user and
        // the rescan returns at once without a token. The change is announced after reading, so
        // that delegates asking for results find the restored ones.
        self->m_accessToken = token;
        self->m_user = user;
        self->m_hasOrdinanceAccess = ordinances;
        self->readSideFile();
        self->notifyLoginChanged();
        self->rescanBackgroundScanners();
        if (done)
            done(Error());
    });
}

// Signs in with the keychain's token in two asynchronous steps, reading the secret and then the
// user. When it cannot start, done tells whether somebody is signed in already; a second call
// during a restore thus gets false.
void FamilySearchDocumentManager::restoreStoredLogin(std::function<void(bool)> done)
{
    if (m_tornDown || isReadOnly() || hasValidAccessToken() || m_restoring
        || !FamilySearchSettings::notSetUpReason().isEmpty()) {
        if (done)
            done(hasValidAccessToken());
        return;
    }
    m_restoring = true;
    QPointer<FamilySearchDocumentManager> self(this);
    const quint64 generation = m_loginGeneration;
    KeychainManager::sharedKeychainManager().readSecret(
        KeychainService, keychainAccount(), [self, generation, done](const QString &token, const Error &error) {
            // m_restoring needs no reset here: dropLogin, which raises the generation, has already
            // cleared it, and a newer restore may have set it again since.
            if (!self || generation != self->m_loginGeneration) {
                return;
            }
            if (error || token.isEmpty()) {
                self->m_restoring = false;
                if (done)
                    done(false);
                return;
            }
            self->readUserWithToken(token, [self, token, done](const Error &error, const FamilySearchUser &user,
                                                              bool ordinances) {
                if (!self)
                    return;
                self->m_restoring = false;
                if (error) {
                    // A failure other than a refused token, such as a lost connection, leaves the
                    // secret in the keychain, so a later start can try it again.
                    self->m_transport->setAccessToken(QString());
                    // The service no longer takes the token: it is of no further use.
                    if (error.code() == FamilySearchTransport::UnauthorizedError)
                        KeychainManager::sharedKeychainManager().deleteSecret(KeychainService, self->keychainAccount());
                    if (done)
                        done(false);
                    return;
                }
                // The same order as in loginWithAccessToken, but without storing the token, which
                // came from the keychain.
                self->m_accessToken = token;
                self->m_user = user;
                self->m_hasOrdinanceAccess = ordinances;
                self->readSideFile();
                self->notifyLoginChanged();
                self->rescanBackgroundScanners();
                if (done)
                    done(true);
            });
        });
}

void FamilySearchDocumentManager::logout()
{
    dropLogin(true);
}

void FamilySearchDocumentManager::forgetSessionInformation()
{
    dropLogin(false);
}

void FamilySearchDocumentManager::deleteStoredLogin()
{
    dropLogin(true);
}

// Also useful while nobody is signed in: it then stops a sign-in under way and, if asked, deletes
// the stored token, but tells neither handlers nor delegates, for whom nothing has changed.
void FamilySearchDocumentManager::dropLogin(bool deleteStored)
{
    // Raised first, so that an answer arriving for an earlier attempt is ignored and cannot sign
    // the user in again.
    ++m_loginGeneration;
    m_restoring = false;
    if (deleteStored && !keychainAccount().isEmpty())
        KeychainManager::sharedKeychainManager().deleteSecret(KeychainService, keychainAccount());
    const bool wasSignedIn = hasValidAccessToken();
    // Must come before the scanners are cleared and m_user is reset: afterwards there would be
    // neither results to write nor a user to file them under.
    if (wasSignedIn)
        writeSideFile();
    stopBackgroundScanners();
    for (const auto &scanner : m_scanners)
        scanner->clear();
    m_transport->cancelAll();
    // Emptied after cancelAll, so that requests sent from here on do not carry the old token.
    m_transport->setAccessToken(QString());
    m_accessToken.clear();
    m_user = {};
    m_hasOrdinanceAccess = false;
    m_memoriesAgreementAccepted = false;
    if (!wasSignedIn)
        return;
    // A handler's reaction to the sign-out may return other handlers. The loop walks a copy and
    // asks the live set before each call, so a handler that unregistered meanwhile is not called.
    const QSet<FamilySearchBaseHandler *> handlers = m_handlers;
    for (FamilySearchBaseHandler *handler : handlers)
        if (m_handlers.contains(handler))
            handler->documentManagerDidLogOut();
    notifyLoginChanged();
}

// Delegates are told first, then whoever is connected to the signal; the login fields are already
// up to date for both.
void FamilySearchDocumentManager::notifyLoginChanged()
{
    m_delegates.forEach([this](FamilySearchDocumentManagerDelegate *d) {
        d->familySearchDocumentManagerDidChangeLoginInformation(this);
    });
    Q_EMIT didChangeLoginInformation();
}

void FamilySearchDocumentManager::requestEditForObject(BaseObject *object)
{
    m_delegates.forEach([this, object](FamilySearchDocumentManagerDelegate *d) {
        d->familySearchDocumentManagerRequestsEditForALRObject(this, object);
    });
}

// The set holds bare pointers and owns none of them. A handler has to unregister before it is
// destroyed, since teardown and dropLogin call into those still listed.
void FamilySearchDocumentManager::registerHandler(FamilySearchBaseHandler *handler)
{
    m_handlers.insert(handler);
}

void FamilySearchDocumentManager::unregisterHandler(FamilySearchBaseHandler *handler)
{
    m_handlers.remove(handler);
}
