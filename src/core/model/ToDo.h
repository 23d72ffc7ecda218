#pragma once

#include "core/model/BaseObject.h"

#include <QDate>

class ConclusionType;

// A research task: a title, a due date, and its type, status and priority.
class ToDo : public BaseObject
{
public:
    using BaseObject::BaseObject;

    QString title() const { return value(QStringLiteral("title")).toString(); }
    void setTitle(const QString &title) { setValue(QStringLiteral("title"), title); }
    // The title, or the text for an untitled to-do.
    QString titleOrUnnamedString() const;
    QDate dueDate() const { return value(QStringLiteral("dueDate")).toDate(); }
    void setDueDate(const QDate &date) { setValue(QStringLiteral("dueDate"), date); }
    ConclusionType *typeConclusionType() const;
    ConclusionType *statusConclusionType() const;
    ConclusionType *priorityConclusionType() const;
    // Whether the due date lies before today (an open to-do only: not for a done one).
    bool isDueDateElapsed(const QDate &today = QDate::currentDate()) const;
    // The name of the warning image for an elapsed due date, empty otherwise.
    QString dueDateElapsedPlatformIcon(const QDate &today = QDate::currentDate()) const;
    // The name of the image of a status or priority type.
    static QString platformIconForConclusionType(const ConclusionType *type);

    QString objectDescription() const override { return titleOrUnnamedString(); }
    QString objectIcon() const override { return QStringLiteral("SectionedListToDoIcon"); }
};
