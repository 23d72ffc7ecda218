/*
 * Wraps one category row in an effect button and keeps its count text and colours current through
 * signals. The constructor fills and connects the button; the overview then sets the scale and the
 * geometry, and the resize event fits the button inside. A click returns the row itself to the
 * overview, not the function that supplies its properties. teardown() ends the signal connections
 * and can run well before the widget is deleted.
 */
#include "app/PlaceholderPaneContentViewFunctionView.h"

#include "app/PlaceholderPaneContentView.h"
#include "corewidgets/EffectButton.h"

#include <QEvent>

PlaceholderPaneContentViewFunctionView::PlaceholderPaneContentViewFunctionView(
    const PaneCategoryBaseFunctionPtr &function, PlaceholderPaneContentView *view, bool isHighlighted,
    QWidget *parent)
    : QWidget(parent)
    , m_function(function)
    , m_view(view)
    , m_highlighted(isHighlighted)
{
    PaneCategoryFunction *f = functionForProperties();
    m_button = new EffectButton(this);
    // Without such a function the button is still created, but gets no icon, title or details.
    if (f) {
        // Remembered so that teardown() disconnects the same object that is connected below,
        // without asking the function for its category again.
        m_categoryForColors = f->category();
        connect(f, &PaneCategoryBaseFunction::combinedCountAndSpecialCountTextStringChanged, this, [this] {
            if (m_button && functionForProperties())
                m_button->setDetails(functionForProperties()->combinedCountAndSpecialCountTextString());
        });
        if (m_categoryForColors)
            connect(m_categoryForColors, &PathPaneCategory::colorChanged, this,
                    &PlaceholderPaneContentViewFunctionView::updateTintColor);
        m_button->setPlatformIcon(f->icon());
        m_button->setTitle(f->title());
        m_button->setDetails(f->combinedCountAndSpecialCountTextString());
        m_button->setObjectName(QStringLiteral("overviewButton_%1").arg(f->functionIdentifier()));
    }
    m_button->setIconFillMode(1);
    m_button->setTintShadowColorAccordingToContentTintColor(true);
    m_button->setLightApperanceBackgroundBevelStrength(0.04);
    m_button->setTitleLineBreakMode(Qt::ElideRight);
    // Long titles take a second line before they are cut.
    m_button->setTitleMaximumNumberOfLines(2);
    connect(m_button, &EffectButton::clicked, this, &PlaceholderPaneContentViewFunctionView::buttonClicked);
    updateTintColor();
}

PlaceholderPaneContentViewFunctionView::~PlaceholderPaneContentViewFunctionView()
{
    teardown();
}

void PlaceholderPaneContentViewFunctionView::teardown()
{
    // The overview calls this before it discards a view, and the destructor calls it again; the
    // flag turns the second call into a no-op.
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (PaneCategoryFunction *f = functionForProperties())
        disconnect(f, nullptr, this, nullptr);
    if (m_categoryForColors)
        disconnect(m_categoryForColors, nullptr, this, nullptr);
    if (m_button)
        m_button->teardown();
}

PaneCategoryFunction *PlaceholderPaneContentViewFunctionView::functionForProperties() const
{
    return m_function ? m_function->functionForProperties() : nullptr;
}

void PlaceholderPaneContentViewFunctionView::setScaledPropertiesForScaleFactor(qreal s)
{
    // Sizes are derived from the full-size values on every call, so repeated scaling does not
    // accumulate.
    m_scale = s;
    if (!m_button || !m_function)
        return;
    const bool emphasized = m_function->emphasized();
    m_button->setShadowRadius(6 * s);
    m_button->setShadowOffset(QSizeF(3 * s, 3 * s));
    m_button->setLightAppearanceShadowOpacity(0.1);
    m_button->setCornerRadius(int(emphasized ? 20 * s : 13 * s));
    // Truncated to whole numbers: at scale 0.5 an emphasised title gets 6 (from 6.5) and a plain
    // one 4 (from 4.5).
    m_button->setTitleFontSize(int(emphasized ? 13 * s : 9 * s));
    m_button->setDetailsFontSize(int(emphasized ? 10 * s : 9 * s));
    m_button->setXContentInsets(int(4 * s));
    m_button->setYContentInsets(int(emphasized ? 16 * s : 10 * s));
    m_button->setAdditionalLabelsIconSpacing(int(emphasized ? 3 * s : 2 * s));
    m_button->setAdditionalLabelDetailSpacing(1);
    // Reads back the label spacing set above, so that call has to come first.
    m_button->setMinimumSpaceForTitleAndDetailsWithTopIcon(
        int(emphasized ? 36 * s : 27 * s) + m_button->additionalLabelsIconSpacing());
}

void PlaceholderPaneContentViewFunctionView::buttonClicked()
{
    // The overview is held by a guarded pointer, so a click after its destruction is ignored.
    if (m_view && m_function)
        m_view->functionViewWasClicked(m_function.get());
}

void PlaceholderPaneContentViewFunctionView::updateTintColor()
{
    if (!m_button)
        return;
    // The content is tinted by the category of the function that supplies the properties, the
    // shadows by the category of the row. The two differ when a row stands for a function of
    // another category.
    if (PaneCategoryFunction *f = functionForProperties())
        if (f->category())
            m_button->setPlatformContentTintColor(f->category()->color());
    if (m_function && m_function->category()) {
        m_button->setLightShadowPlatformContentTintColor(m_function->category()->colorForLightAppearance());
        m_button->setDarkShadowPlatformContentTintColor(m_function->category()->colorForDarkAppearance());
    }
}

void PlaceholderPaneContentViewFunctionView::layoutViews()
{
    if (!m_button)
        return;
    // A margin of 8 on each side turns a view 120 wide into a button 104 wide; at 16 or less
    // nothing would remain, so the button keeps its former geometry.
    if (width() > 16 && height() > 16) {
        m_button->setGeometry(rect().adjusted(8, 8, -8, -8));
        // Requested once the button has a usable size, and again after each later resize.
        if (m_highlighted)
            m_button->addHighlightPulseAnimation();
    }
}

void PlaceholderPaneContentViewFunctionView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void PlaceholderPaneContentViewFunctionView::changeEvent(QEvent *event)
{
    // The colours are fetched again because they were copied to the button under the former
    // palette.
    if (event->type() == QEvent::PaletteChange)
        updateTintColor();
    QWidget::changeEvent(event);
}
