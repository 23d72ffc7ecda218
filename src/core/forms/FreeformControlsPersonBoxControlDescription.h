/*
 * Describes a person's card by its person, background colour and role, plus a portrait fetched on
 * demand. The person relations builder fills in the first three, then attaches the click action
 * and the menu provider that come from the two mixed-in classes. The portrait is not stored: each
 * read runs the image provider again.
 */
#pragma once

#include "core/forms/FreeformControlsBaseControlDescription.h"
#include "core/forms/FreeformControlsDescriptionAction.h"
#include "core/forms/FreeformControlsMenuItemsProvider.h"

#include <QColor>
#include <QImage>

#include <functional>

class Person;

// One person as a card in the person relations form.
class FreeformControlsPersonBoxControlDescription
    : public FreeformControlsBaseControlDescription,
      public FreeformControlsDescriptionAction<FreeformControlsPersonBoxControlDescription>,
      public FreeformControlsMenuItemsProvider
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsPersonBoxControlDescription)

public:
    using ImageProvider = std::function<QImage(bool *isPlaceholder)>;

    using FreeformControlsBaseControlDescription::FreeformControlsBaseControlDescription;

    Person *person() const { return m_person; }
    void setPerson(Person *person) { setContentMember(m_person, person); }
    QColor platformBackgroundColor() const { return m_backgroundColor; }
    void setPlatformBackgroundColor(const QColor &color)
    {
        setContentMember(m_backgroundColor, color);
    }
    // 2 gives the narrower box.
    int role() const { return m_role; }
    void setRole(int role) { setContentMember(m_role, role); }

    void setImageProvider(ImageProvider provider)
    {
        // A std::function cannot be compared with the one it replaces, so every call counts as a
        // change.
        m_imageProvider = std::move(provider);
        noteContentChanged();
    }
    // The portrait; *isPlaceholder tells whether it only stands in for a missing one.
    QImage platformImageToDisplayAndReturnIfIsPlaceholder(bool *isPlaceholder) const
    {
        // Starts as true, so without a provider the caller gets a null image marked as a
        // placeholder; a provider that returns a real portrait has to set it to false.
        bool placeholder = true;
        QImage image = m_imageProvider ? m_imageProvider(&placeholder) : QImage();
        if (isPlaceholder)
            *isPlaceholder = placeholder;
        return image;
    }

private:
    // Not owned; the person has to outlive its use through this description.
    Person *m_person = nullptr;
    QColor m_backgroundColor;
    int m_role = 0;
    ImageProvider m_imageProvider;
};
