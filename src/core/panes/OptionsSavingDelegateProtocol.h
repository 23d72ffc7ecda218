#pragma once

#include <QString>
#include <QVariant>

class BaseOptionsController;

// Where an options controller keeps its values. Every operation is optional: without a delegate
// (or with the defaults below) the values live in the controller only.
class OptionsSavingDelegateProtocol
{
public:
    virtual ~OptionsSavingDelegateProtocol() = default;
    // Answers whether the delegate stored the value.
    virtual bool savePreferenceValue(const QVariant &value, const QString &key)
    {
        (void)value;
        (void)key;
        return false;
    }
    // The stored value; an invalid QVariant when the delegate keeps none.
    virtual QVariant loadPreferenceValueForKey(const QString &key)
    {
        (void)key;
        return {};
    }
    virtual void optionsDidChangeForOptionsController(BaseOptionsController *controller)
    {
        (void)controller;
    }
};
