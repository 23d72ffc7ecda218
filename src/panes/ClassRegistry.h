#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Makes objects of a family (pane columns, options panes, preference panes) by class name:
// each class registers a function that makes one. A name that was never registered makes
// nothing. Main thread only.
template <typename Base, typename... Args> class ClassRegistry
{
public:
    using Factory = std::function<std::unique_ptr<Base>(Args...)>;

    static ClassRegistry &instance()
    {
        static ClassRegistry registry;
        return registry;
    }

    void registerClass(const QString &className, Factory factory)
    {
        if (!className.isEmpty() && factory)
            m_factories.insert(className, std::move(factory));
    }
    template <typename T> void registerClass(const QString &className)
    {
        registerClass(className, [](Args... args) -> std::unique_ptr<Base> {
            return std::make_unique<T>(args...);
        });
    }
    void unregisterClass(const QString &className) { m_factories.remove(className); }
    bool contains(const QString &className) const { return m_factories.contains(className); }
    QStringList classNames() const { return m_factories.keys(); }

    // A new object of the named class, or null.
    std::unique_ptr<Base> create(const QString &className, Args... args) const
    {
        const auto it = m_factories.constFind(className);
        if (it == m_factories.constEnd())
            return nullptr;
        return (*it)(args...);
    }

private:
    QHash<QString, Factory> m_factories;
};
