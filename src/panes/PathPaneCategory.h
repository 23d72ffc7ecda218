#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>

#include <memory>

// What the pane framework reads of a sidebar category (the core's category objects answer it
// through an adapter): its identifier, its colour (announced when it changes) and the pane class
// names of its functions.
class PathPaneCategory : public QObject
{
    Q_OBJECT
public:
    PathPaneCategory(const QString &identifier, const QColor &color,
                     const QStringList &functionPaneNames = {}, QObject *parent = nullptr);

    QString identifier() const { return m_identifier; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QStringList functionPaneNames() const { return m_functionPaneNames; }
    void setFunctionPaneNames(const QStringList &names) { m_functionPaneNames = names; }

    // The category among the given ones that has a function opening the named pane, or null:
    // whether a pane is a top-level function, and under which category.
    static std::shared_ptr<PathPaneCategory>
    categoryOfFunctionWithPaneName(const QString &paneName,
                                   const QList<std::shared_ptr<PathPaneCategory>> &categories);

Q_SIGNALS:
    void colorChanged();

private:
    QString m_identifier;
    QColor m_color;
    QStringList m_functionPaneNames;
};

using PathPaneCategoryPtr = std::shared_ptr<PathPaneCategory>;
