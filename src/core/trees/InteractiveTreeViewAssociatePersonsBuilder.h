#pragma once

#include "core/trees/InteractiveTreeViewBaseBuilder.h"

// A person with the persons associated with them (godparents, witnesses, …): the root on top,
// the associates in rows below, each joined to the root through a badge of its relation.
class InteractiveTreeViewAssociatePersonsBuilder : public InteractiveTreeViewBaseBuilder
{
public:
    static constexpr int AssociatesPerRow = 6;

    QString builderClassName() const override { return AssociatePersonsBuilderClassName; }
    void buildInfoContainer(InteractiveTreeViewInfoContainer *container,
                            const QVariant &rootObject) override;
};
