/*
 * Holds a sidebar category's colour and pane names, and finds which category a pane name belongs
 * to.
 */
#include "panes/PathPaneCategory.h"

PathPaneCategory::PathPaneCategory(const QString &identifier, const QColor &color,
                                   const QStringList &functionPaneNames, QObject *parent)
    : QObject(parent)
    , m_identifier(identifier)
    , m_color(color)
    , m_functionPaneNames(functionPaneNames)
{
}

void PathPaneCategory::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
}

std::shared_ptr<PathPaneCategory> PathPaneCategory::categoryOfFunctionWithPaneName(
    const QString &paneName, const QList<std::shared_ptr<PathPaneCategory>> &categories)
{
    // Null entries are skipped. When two categories list the same name, the earlier one in the
    // list wins.
    for (const auto &category : categories)
        if (category && category->functionPaneNames().contains(paneName))
            return category;
    return nullptr;
}
