/*
 * Keeps one table from class name to factory, which the pane classes fill from static initialisers
 * and the preferences window queries later.
 */
#include "PreferencePaneRegistry.h"

#include "PreferencePane.h"

#include <QHash>

namespace PreferencePaneRegistry {

namespace {
QHash<QString, Factory> &factories()
{
    // Made on first use, because registrations run during static initialisation, whose order
    // between source files is not fixed.
    static QHash<QString, Factory> table;
    return table;
}
} // namespace

bool registerPaneClass(const QString &className, Factory factory)
{
    // An empty factory is refused too, since createPane() calls what it finds without a check.
    if (className.isEmpty() || !factory || factories().contains(className))
        return false;
    factories().insert(className, std::move(factory));
    return true;
}

bool isRegistered(const QString &className)
{
    return factories().contains(className);
}

std::unique_ptr<PreferencePane> createPane(const QString &className)
{
    const auto it = factories().constFind(className);
    return it == factories().constEnd() ? nullptr : it.value()();
}

QStringList registeredClassNames()
{
    QStringList names = factories().keys();
    // QHash gives its keys in no fixed order; sorting makes the list repeatable.
    names.sort();
    return names;
}

} // namespace PreferencePaneRegistry
