#pragma once

#include "core/trees/InteractiveTreeViewBaseBuilder.h"

// The family tree around a root person (or the representative person of a root family): the
// configured generations of ancestors above and of descendants below, each person's partners
// beside them, the root's siblings in the root's row, and "add" cards where a parent is
// missing. Each person is shown once: a person met again gets a link card and is not expanded
// again, so the work is linear in the cards shown; a hard card limit bounds it further.
//
// Layout: every subtree gets a band as wide as the wider of its own row and its children's
// bands, side by side, so no two cards can overlap; a row is centred over its band.
class InteractiveTreeViewTreeBuilder : public InteractiveTreeViewBaseBuilder
{
public:
    QString builderClassName() const override { return TreeBuilderClassName; }
    void buildInfoContainer(InteractiveTreeViewInfoContainer *container,
                            const QVariant &rootObject) override;
};
