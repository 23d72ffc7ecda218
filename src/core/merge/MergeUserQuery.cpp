/*
 * Holds what every question starts with: its controller and entity name.
 */
#include "MergeUserQuery.h"

MergeUserQuery::MergeUserQuery(MergeController *controller, const QString &entityName)
    : m_controller(controller)
    , m_entityName(entityName)
{
}

MergeUserQuery::~MergeUserQuery() = default;
