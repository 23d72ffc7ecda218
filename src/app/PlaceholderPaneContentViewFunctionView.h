/*
 * Declares the widget that ties a row to its button. It keeps its own pointer to the row, while
 * the overview, the colour category and the button sit in guarded pointers that become null once
 * those objects are destroyed, so they are checked before use.
 */
#pragma once

#include "panes/PaneCategory.h"

#include "corewidgets/EffectButton.h"

#include <QPointer>
#include <QWidget>

class EffectButton;
class PlaceholderPaneContentView;

// One big function button of an overview: an effect button with the function's icon, title and
// count, tinted in the colour of the function's own category.
class PlaceholderPaneContentViewFunctionView : public QWidget
{
    Q_OBJECT
public:
    PlaceholderPaneContentViewFunctionView(const PaneCategoryBaseFunctionPtr &function,
                                           PlaceholderPaneContentView *view, bool isHighlighted,
                                           QWidget *parent);
    ~PlaceholderPaneContentViewFunctionView() override;

    PaneCategoryBaseFunctionPtr baseFunction() const { return m_function; }
    // Null when there is no row or the row names no function.
    PaneCategoryFunction *functionForProperties() const;
    EffectButton *effectButton() const { return m_button; }
    bool isHighlighted() const { return m_highlighted; }
    // Changes only the button's metrics; the caller sets the matching geometry separately.
    void setScaledPropertiesForScaleFactor(qreal scale);
    qreal scaleFactor() const { return m_scale; }
    void buttonClicked();
    void updateTintColor();
    // May be called repeatedly; only the first call has an effect.
    void teardown();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layoutViews();

    PaneCategoryBaseFunctionPtr m_function;
    QPointer<PlaceholderPaneContentView> m_view;
    QPointer<PaneCategory> m_categoryForColors;
    QPointer<EffectButton> m_button;
    qreal m_scale = 1.0;
    // Fixed at construction; a changed focus list needs a new view.
    bool m_highlighted = false;
    bool m_tornDown = false;
};
