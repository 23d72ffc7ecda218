#pragma once

#include "core/forms/FreeformControlsTextFieldControlDescription.h"

#include <QStringList>

#include <functional>

// A text field with suggestions: the provider answers the suggestions for the typed text.
class FreeformControlsAutoCompleteTextFieldControlDescription
    : public FreeformControlsTextFieldControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsAutoCompleteTextFieldControlDescription)

public:
    using Provider = std::function<QStringList(const QString &typedText)>;

    using FreeformControlsTextFieldControlDescription::FreeformControlsTextFieldControlDescription;

    void setAutoCompleteStringsProvider(Provider provider) { m_provider = std::move(provider); }

    // Asks the provider again; the answer stays in autoCompleteStrings().
    void requestUpdatedAutoCompleteStringsForString(const QString &typedText)
    {
        m_strings = m_provider ? m_provider(typedText) : QStringList();
    }
    QStringList autoCompleteStrings() const { return m_strings; }

private:
    Provider m_provider;
    QStringList m_strings;
};
