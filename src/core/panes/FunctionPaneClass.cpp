/*
 * Supplies the fallback title and a null image for pane classes that override neither.
 */
#include "core/panes/FunctionPaneClass.h"

QString FunctionPaneClass::displayNameWithDescription(const FunctionPaneDescription &) const
{
    return QStringLiteral("No Display Name has been set");
}

QImage FunctionPaneClass::displayIconWithDescription(const FunctionPaneDescription &) const
{
    return {};
}
