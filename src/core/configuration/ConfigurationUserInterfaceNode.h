#pragma once

// The common root of control and group descriptions: the panel sorts the children of a group
// by sortOrder, ascending (equal orders keep the order in which they were collected).
class ConfigurationUserInterfaceNode
{
public:
    virtual ~ConfigurationUserInterfaceNode() = default;

    int sortOrder() const { return m_sortOrder; }
    void setSortOrder(int sortOrder) { m_sortOrder = sortOrder; }

private:
    int m_sortOrder = 0;
};
