/*
 * Derives display text, overdue state and image names from a to-do's stored values. Status and
 * priority are recognised by case-insensitive fragments of a type's identifier, so the overdue
 * check and the image choice both depend on how those identifiers are spelled.
 */
#include "ToDo.h"

#include "core/model/ConclusionType.h"
#include "platform/L10n.h"

QString ToDo::titleOrUnnamedString() const
{
    const QString t = title().trimmed();
    return t.isEmpty() ? L10n::core(QStringLiteral("_ToDo_UnnamedToDo"), QStringLiteral("CoreToDo")) : t;
}

ConclusionType *ToDo::typeConclusionType() const
{
    return static_cast<ConclusionType *>(toOne(QStringLiteral("typeConclusionType")));
}

ConclusionType *ToDo::statusConclusionType() const
{
    return static_cast<ConclusionType *>(toOne(QStringLiteral("statusConclusionType")));
}

ConclusionType *ToDo::priorityConclusionType() const
{
    return static_cast<ConclusionType *>(toOne(QStringLiteral("priorityConclusionType")));
}

bool ToDo::isDueDateElapsed(const QDate &today) const
{
    const QDate due = dueDate();
    // An unset date is invalid and does not count as elapsed. The due day itself is still in time:
    // a to-do due on the 10th becomes overdue on the 11th.
    if (!due.isValid() || due >= today)
        return false;
    const ConclusionType *status = statusConclusionType();
    // A to-do without a status counts as open here.
    return !status || !status->identifier().contains(QLatin1String("Done"), Qt::CaseInsensitive);
}

QString ToDo::dueDateElapsedPlatformIcon(const QDate &today) const
{
    return isDueDateElapsed(today) ? QStringLiteral("ToDoDueDateElapsedIcon") : QString();
}

QString ToDo::platformIconForConclusionType(const ConclusionType *type)
{
    if (!type)
        return {};
    const QString id = type->identifier();
    if (id.contains(QLatin1String("Done"), Qt::CaseInsensitive))
        return QStringLiteral("ToDoStatusDoneIcon");
    if (id.contains(QLatin1String("Progress"), Qt::CaseInsensitive))
        return QStringLiteral("ToDoStatusInProgressIcon");
    if (id.contains(QLatin1String("High"), Qt::CaseInsensitive))
        return QStringLiteral("ToDoPriorityHighIcon");
    if (id.contains(QLatin1String("Low"), Qt::CaseInsensitive))
        return QStringLiteral("ToDoPriorityLowIcon");
    // Tested after High and Low because the first match wins: "PriorityHigh" also contains
    // "Priority" and would otherwise get the normal image.
    if (id.contains(QLatin1String("Priority"), Qt::CaseInsensitive))
        return QStringLiteral("ToDoPriorityNormalIcon");
    return QStringLiteral("ToDoStatusOpenIcon");
}
