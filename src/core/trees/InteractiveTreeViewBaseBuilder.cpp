/*
 * Maps builder names to new builder objects, with the family-tree builder as the fallback, so
 * creation never returns null.
 */
#include "InteractiveTreeViewBaseBuilder.h"

#include "core/trees/InteractiveTreeViewAssociatePersonsBuilder.h"
#include "core/trees/InteractiveTreeViewTreeBuilder.h"

QStringList InteractiveTreeViewBaseBuilder::builderClassNames()
{
    return {TreeBuilderClassName, AssociatePersonsBuilderClassName};
}

QString InteractiveTreeViewBaseBuilder::validatedBuilderClassName(const QString &name)
{
    return builderClassNames().contains(name) ? name : TreeBuilderClassName;
}

std::unique_ptr<InteractiveTreeViewBaseBuilder>
InteractiveTreeViewBaseBuilder::createBuilderWithClassName(const QString &name)
{
    // A further builder needs a branch here as well as its entry in builderClassNames(); with the
    // entry alone, its name would produce the tree builder.
    if (validatedBuilderClassName(name) == AssociatePersonsBuilderClassName)
        return std::make_unique<InteractiveTreeViewAssociatePersonsBuilder>();
    return std::make_unique<InteractiveTreeViewTreeBuilder>();
}
