#pragma once

#include "core/model/BaseObject.h"

#include <QDate>

class ConclusionType;

// A person or family event: a conclusion type, the date as entered with its sortable
// date, and an optional place and place detail.
class Event : public BaseObject
{
public:
    using BaseObject::BaseObject;

    QString date() const { return value(QStringLiteral("date")).toString(); }
    // Sets the entered text and its parsed sortable date.
    void setDate(const QString &text);
    QDate dateForSorting() const { return value(QStringLiteral("dateForSorting")).toDate(); }
    ConclusionType *conclusionType() const;
    void setConclusionType(BaseObject *type) { setToOne(QStringLiteral("conclusionType"), type); }
    QString conclusionTypeIdentifier() const;
    BaseObject *assignedPlace() const { return toOne(QStringLiteral("assignedPlace")); }
    void setAssignedPlace(BaseObject *place) { setToOne(QStringLiteral("assignedPlace"), place); }
    BaseObject *assignedPlaceDetail() const { return toOne(QStringLiteral("assignedPlaceDetail")); }
    void setAssignedPlaceDetail(BaseObject *detail)
    {
        setToOne(QStringLiteral("assignedPlaceDetail"), detail);
    }
    // The person or family the event belongs to.
    virtual BaseObject *eventOwner() const { return nullptr; }
    // True for an event recorded as not having happened: its value, or a file's "Y or N"
    // assertion kept as the event's only content (a note saying just "N"), is "N".
    bool isAssertedNotToHaveHappened() const;
    // The temple of a temple code (an LDS ordinance's place) as "City, Region, Country", from
    // the program's temple table; empty for a code the table does not have.
    static QString locationStringForTempleCode(const QString &templeCode);

    QString objectDescription() const override;
    QString objectIcon() const override;
    void didChangeValueForKey(const QString &key) override;
};
