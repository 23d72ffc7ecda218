#pragma once

#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QSize>
#include <QString>

// One temple ordinance of a person as the service records it.
struct FamilySearchOrdinance
{
    // The six ordinances, in their order.
    enum Type : quint32 { Baptism = 0, Confirmation = 1, Initiatory = 2, Endowment = 3, SealingToParents = 4,
                          SealingToSpouse = 5, TypeCount = 6 };
    enum Status : quint32 { NotReady = 0, Ready = 1, Reserved = 2, InProgress = 3, Completed = 4, NotAvailable = 5 };
    // The assignee of a reserved ordinance that is shared with the temple.
    static inline const QString ChurchAssignee = QStringLiteral("church");
    // The assignee of an ordinance the signed-in user reserved (the handlers put it in place of
    // the user's ID).
    static inline const QString UserAssignee = QStringLiteral("user");

    bool isReservedByUser() const { return status == Reserved && assignee == UserAssignee; }
    bool isSharedWithTemple() const { return status == Reserved && assignee == ChurchAssignee; }

    quint32 type = Baptism;
    quint32 status = NotReady;
    QString assignee; // the user's tree user ID, ChurchAssignee, someone else's ID, or empty
    QString date;
    QString templeCode;
    // "spouseID", "fatherID", "motherID": FamilySearch person IDs of the sealing's persons.
    QHash<QString, QString> additionalInformation;

    bool operator==(const FamilySearchOrdinance &) const = default;

    QImage platformIconWithSize(const QSize &size) const;

    // From the service's answer (types and statuses as its URIs and names); a type it does not
    // know gives an ordinance of TypeCount, which callers leave out.
    static FamilySearchOrdinance fromJson(const QJsonObject &object);
    static quint32 typeFromString(const QString &text);
    static QString stringFromType(quint32 type);
    static quint32 statusFromString(const QString &text);
};
