/*
 * Reports a constant width, fixed at construction, so the requested gap does not depend on the
 * widget's current geometry.
 */
#pragma once

#include "ButtonBarViewProtocol.h"

#include <QWidget>

// A fixed gap in a button bar.
class ButtonBarSpacer : public QWidget, public ButtonBarViewProtocol
{
    Q_OBJECT
public:
    explicit ButtonBarSpacer(int spacing, QWidget *parent = nullptr);
    int spacing() const { return m_spacing; }
    std::optional<int> requiredWidth() const override { return m_spacing; }

private:
    int m_spacing;
};
