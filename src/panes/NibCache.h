#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

// What a nib builds for its owner: the root view and, for panes, an optional bar above it.
struct NibContents
{
    QWidget *contentView = nullptr;
    QWidget *topBar = nullptr;
};

// The views of a class are built in code by a builder registered under the class's nib name;
// the cache keeps every builder for the life of the process, so a kind of view is set up once
// however many panes, sheets and views are built from it.
class NibCache
{
public:
    using Builder = std::function<NibContents(QObject *owner)>;

    static void registerNib(const QString &name, Builder builder);
    // The builder of that name, or null for an empty name or when none is registered.
    static const Builder *nibNamed(const QString &name);
    static QStringList registeredNibNames();
};
