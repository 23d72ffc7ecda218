/*
 * Keeps only a title: it has no action and does not derive from FreeformControlsMenuItem, so
 * kind() must be checked before an item is cast.
 */
#pragma once

#include "core/forms/FreeformControlsBaseMenuItem.h"

#include <QString>

// A disabled line of text in a menu.
class FreeformControlsMenuLabelItem : public FreeformControlsBaseMenuItem
{
public:
    explicit FreeformControlsMenuLabelItem(const QString &title = {})
        : m_title(title)
    {
    }
    Kind kind() const override { return Label; }

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

private:
    QString m_title;
};
