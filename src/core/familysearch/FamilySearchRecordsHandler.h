#pragma once

#include "FamilySearchBaseHandler.h"

#include <QJsonObject>
#include <QList>

class BaseObject;
class FamilySearchRecordsHandler;
class Person;
class Source;

// A historical record the service suggests for a person (a record hint).
struct FamilySearchRecordMatch
{
    enum Status : quint32 { Pending = 0, Accepted = 1, Rejected = 2, StatusCount = 3 };

    QString familySearchID;
    QString title;
    quint32 status = Pending;
    QString recordLink;

    bool operator==(const FamilySearchRecordMatch &other) const { return familySearchID == other.familySearchID; }
    static QString localizedStatusStringFromStatus(quint32 status);
};

class FamilySearchRecordsHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    virtual void familySearchRecordsHandlerWillUpdateRecordMatches(FamilySearchRecordsHandler *handler) { Q_UNUSED(handler) }
    virtual void familySearchRecordsHandlerDidUpdateRecordMatches(FamilySearchRecordsHandler *handler) { Q_UNUSED(handler) }
};

// The record hints of a local person linked to FamilySearch: reading them, setting their
// status, and attaching a record as a source on FamilySearch (with a reason) or in the local
// database, as a new source or a citation of an existing one (one undo step each).
class FamilySearchRecordsHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    explicit FamilySearchRecordsHandler(FamilySearchDocumentManager *documentManager);

    Person *person() const;
    void setPerson(Person *person);
    const QList<FamilySearchRecordMatch> &recordMatches() const { return m_matches; }

    void attachRecordAsSourceOnFamilySearch(const FamilySearchRecordMatch &match);
    void attachRecordAsNewLocalSource(const FamilySearchRecordMatch &match,
                                      std::function<void(const QString &message, const QString &informative)> completionHandler);
    void attachRecordToExistingSource(const FamilySearchRecordMatch &match, Source *source,
                                      std::function<void(const QString &message, const QString &informative)> completionHandler);
    void updateStatusOfRecord(const FamilySearchRecordMatch &match, quint32 status);

    void stop() override;

private:
    void load();
    void post(const QString &path, const QJsonObject &body);

    BaseObject *m_person = nullptr;
    QString m_personID;
    QList<FamilySearchRecordMatch> m_matches;
    quint64 m_generation = 0;
};
