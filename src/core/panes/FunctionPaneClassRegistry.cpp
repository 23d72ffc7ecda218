/*
 * Keeps the pane classes in one process-wide hash keyed by their class names.
 */
#include "core/panes/FunctionPaneClassRegistry.h"

#include <QHash>

namespace {

QHash<QString, std::shared_ptr<const FunctionPaneClass>> &registry()
{
    // Built on first use, so registrations made during static initialisation find a constructed
    // hash.
    static QHash<QString, std::shared_ptr<const FunctionPaneClass>> classes;
    return classes;
}

} // namespace

namespace FunctionPaneClassRegistry {

void registerClass(std::shared_ptr<const FunctionPaneClass> paneClass)
{
    if (!paneClass || paneClass->className().isEmpty())
        return;
    const QString name = paneClass->className();
    registry().insert(name, std::move(paneClass));
}

void unregisterClass(const QString &className)
{
    registry().remove(className);
}

const FunctionPaneClass *classNamed(const QString &className)
{
    const auto it = registry().constFind(className);
    // The map keeps ownership: replacing or unregistering the class can leave this raw pointer
    // dangling.
    return it == registry().constEnd() ? nullptr : it->get();
}

QStringList registeredClassNames()
{
    QStringList names = registry().keys();
    // QHash keys come in no fixed order.
    names.sort();
    return names;
}

} // namespace FunctionPaneClassRegistry
