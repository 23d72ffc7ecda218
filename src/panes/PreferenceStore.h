#pragma once

#include <QString>
#include <QVariant>

// Where a view keeps the choices it remembers (the page shown, the sorting, the scope): a pane
// column or a popover widget hands itself to the views it hosts, and keys it does not define
// end up in the user defaults under its class name.
class PreferenceStore
{
public:
    virtual ~PreferenceStore() = default;
    virtual QVariant valueForKey(const QString &key) = 0;
    // An invalid value removes the key.
    virtual void setValueForKey(const QVariant &value, const QString &key) = 0;
};
