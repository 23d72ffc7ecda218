/*
 * Reads and writes option values through an optional delegate, with the controller's own map as
 * fallback store. A write is first compared with the current value, so an unchanged one neither
 * stores nor signals, and a real change reaches the delegate before the signal goes out.
 */
#include "core/panes/BaseOptionsController.h"

#include "core/model/ManagedObjectContext.h"
#include "core/panes/BaseOptionsPresenter.h"
#include "core/panes/OptionsSavingDelegateProtocol.h"

BaseOptionsController::BaseOptionsController(const QVariant &optionsObject,
                                             ManagedObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_optionsObject(optionsObject)
    , m_context(context)
{
}

BaseOptionsController::~BaseOptionsController()
{
    teardown();
}

QVariant BaseOptionsController::valueForKey(const QString &key, const QVariant &defaultValue) const
{
    if (m_delegate) {
        const QVariant stored = m_delegate->loadPreferenceValueForKey(key);
        if (stored.isValid())
            return stored;
    }
    return m_values.value(key, defaultValue);
}

void BaseOptionsController::setValueForKey(const QVariant &value, const QString &key)
{
    if (key.isEmpty() || valueForKey(key) == value)
        return;
    // A value accepted by the delegate is dropped from the own map, or the old copy could
    // resurface once the delegate returns nothing for the key.
    if (!m_delegate || !m_delegate->savePreferenceValue(value, key))
        m_values.insert(key, value);
    else
        m_values.remove(key);
    if (m_delegate)
        m_delegate->optionsDidChangeForOptionsController(this);
    Q_EMIT optionValueChanged(key);
}

void BaseOptionsController::setOptionsPresenter(BaseOptionsPresenter *presenter)
{
    if (m_presenter == presenter)
        return;
    delete m_presenter.data();
    m_presenter = presenter;
}

void BaseOptionsController::teardown()
{
    // Also runs from the destructor; a repeated call finds no presenter and changes nothing.
    setOptionsPresenter(nullptr);
    m_delegate = nullptr;
}
