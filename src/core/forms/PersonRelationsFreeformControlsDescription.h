#pragma once

#include "core/forms/FreeformControlsDescription.h"
#include "core/forms/PersonRelationsFreeformControlsDescriptionConnection.h"

#include <vector>

// The relatives of a person as a form of person and placeholder boxes with lines between them.
class PersonRelationsFreeformControlsDescription : public FreeformControlsDescription
{
public:
    const std::vector<PersonRelationsFreeformControlsDescriptionConnectionPtr> &connections() const
    {
        return m_connections;
    }
    void
    setConnections(std::vector<PersonRelationsFreeformControlsDescriptionConnectionPtr> connections)
    {
        m_connections = std::move(connections);
        update();
    }

private:
    std::vector<PersonRelationsFreeformControlsDescriptionConnectionPtr> m_connections;
};
