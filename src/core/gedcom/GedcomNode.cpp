/*
 * Looks up nodes by tag in a GedcomNode tree. The pointers returned lead into the tree's own
 * vectors, so they hold only while the tree lives and those vectors stay unchanged.
 */
#include "core/gedcom/GedcomNode.h"

#include <QList>

const GedcomNode *GedcomNode::child(QStringView childTag) const
{
    for (const GedcomNode &c : children)
        if (c.tag == childTag)
            return &c;
    return nullptr;
}

QString GedcomNode::childValue(QStringView childTag) const
{
    const GedcomNode *c = child(childTag);
    return c ? c->value : QString();
}

std::vector<const GedcomNode *> GedcomNode::childrenWithTag(QStringView childTag) const
{
    std::vector<const GedcomNode *> result;
    for (const GedcomNode &c : children)
        if (c.tag == childTag)
            result.push_back(&c);
    return result;
}

// Each step takes the first child with the tag and does not go back. If the first GEDC has no
// VERS, "GEDC.VERS" gives nullptr even when a second GEDC has one.
const GedcomNode *GedcomNode::descendant(QStringView tagPath) const
{
    const GedcomNode *node = this;
    for (const QStringView step : tagPath.split(u'.')) {
        node = node->child(step);
        if (!node)
            return nullptr;
    }
    return node;
}

qsizetype GedcomNode::nodeCount() const
{
    qsizetype count = 1;
    for (const GedcomNode &c : children)
        count += c.nodeCount();
    return count;
}
