#pragma once

#include "InfoBadgesDescription.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>

class FamilySearchDocumentManager;
class ManagedObjectContext;
class Person;
struct FamilySearchResponse;

// One of the background checks of a signed-in database: for every local person linked to the
// FamilySearch tree it asks the service one question (possible matches, record hints,
// memories, changes since the last look, further information, ordinance opportunities) and
// keeps, per person, how many answers it found. Requests are paced and go one at a time; the
// results and the answers the user rejected are kept in the package's side file
// (FamilySearch.json), never in the user defaults. State 1 while scanning, 2 when done.
class FamilySearchBackgroundScanner : public QObject
{
    Q_OBJECT
public:
    enum Kind { Match = 0, RecordMatch, PersonMemories, ChangeHistory, FurtherInformation, OrdinanceOpportunities };
    enum State { StateIdle = 0, StateScanning = 1, StateCompleted = 2 };
    static constexpr int KindCount = 6;
    static constexpr int DefaultPacingMilliseconds = 250;

    FamilySearchBackgroundScanner(Kind kind, FamilySearchDocumentManager *manager);
    ~FamilySearchBackgroundScanner() override;

    Kind kind() const { return m_kind; }
    QString identifier() const;
    // The user default that switches the scan on (Preferences; on when missing).
    QString enabledDefaultsKey() const;
    bool isEnabled() const;
    bool needsOrdinanceAccess() const { return m_kind == OrdinanceOpportunities; }
    QString guiActionIdentifier() const;
    int state() const { return m_state; }

    // The local persons linked to FamilySearch, as identifiers, in a stable order: the work of
    // one scan. One pass over the persons, no request.
    static QStringList workList(const ManagedObjectContext *context);

    void start();
    void stop();
    void setPacingMilliseconds(int milliseconds) { m_pacing = qMax(0, milliseconds); }
    int progressCount() const { return m_position; }
    int workCount() const { return int(m_work.size()); }

    // Persons with answers the user has not rejected.
    int numberOfResults() const;
    QStringList resultFamilySearchIDs() const;
    QList<Person *> resultPersons() const;
    int resultCountForFamilySearchID(const QString &familySearchID) const { return m_results.value(familySearchID); }
    // What the last answer for a person held, by kind: "ids" (the answers' identifiers),
    // "autoMatchIDs" (matches the service is sure of), "latest" (the newest change, ms since
    // 1970) and "contributors", "subjects" (notes), "types" (ordinance types ready, 0 to 5).
    QJsonObject resultDetailsForFamilySearchID(const QString &familySearchID) const { return m_details.value(familySearchID); }
    void rejectResultForFamilySearchID(const QString &familySearchID);
    // One answer for a person was turned down (a match that is not one): the person keeps the
    // others, and drops out once none is left.
    void dropAnswerForFamilySearchID(const QString &familySearchID, const QString &answerID);
    // The finding was looked at: it is dropped until a later scan finds something again.
    void markResultAsSeenForFamilySearchID(const QString &familySearchID);
    // Persons with a match the service is sure of that the user has not approved yet.
    QStringList autoMatchFamilySearchIDs() const;
    void approveAutoMatchesForFamilySearchIDs(const QStringList &familySearchIDs);
    bool hasRejectedResults() const { return !m_rejected.isEmpty(); }
    void resetRejectedResults();

    InfoBadgeDescription infoBadgeDescription() const;

    // The side file's part of this scanner.
    QJsonObject toJson() const;
    void restoreFromJson(const QJsonObject &object);
    void clear();

    // How many answers a reply holds (changes: only those newer than the marker, which the
    // newest change replaces).
    static int answersInReply(Kind kind, const QByteArray &body, const QString &marker, QString *newMarker);
    static QJsonObject detailsInReply(Kind kind, const QByteArray &body);
    // The ordinance type number (0 baptism ... 5 sealing to spouse) of a service type, or -1.
    static int ordinanceTypeNumber(const QString &serviceType);

Q_SIGNALS:
    void stateChanged();
    void resultsChanged(const QString &familySearchID);

private:
    void setState(int state);
    void next();
    void received(const QString &familySearchID, const FamilySearchResponse &response, quint64 generation);

    Kind m_kind;
    QPointer<FamilySearchDocumentManager> m_manager;
    int m_state = StateIdle;
    QStringList m_work;
    int m_position = 0;
    int m_pacing = DefaultPacingMilliseconds;
    quint64 m_generation = 0;
    QTimer m_pace;
    QHash<QString, int> m_results;
    QSet<QString> m_rejected;
    QHash<QString, QString> m_markers;
    QHash<QString, QJsonObject> m_details;
    QSet<QString> m_approvedAutoMatches;
};
