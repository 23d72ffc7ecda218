/*
 * Connects a date field to the filter's selection. The constructor fills the field from the stored
 * text, and from then on data flows the other way: each change arrives through the delegate call
 * and is scheduled for a delayed write. The class has no updateComponentView of its own, so the
 * editor's update passes leave the text alone while the user is typing.
 */
#include "search/EditFilterDateComponentView.h"

#include "core/query/QueryObjectsControllerBaseFilter.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_FontHelper.h"

EditFilterDateComponentView::EditFilterDateComponentView(EditSubFilterView *filterView,
                                                         const QueryObjectsControllerFilterComponent *component,
                                                         const QString &componentKey)
    : EditFilterBaseComponentView(filterView, component, componentKey)
{
    m_dateTextFieldView = new DateTextFieldView(QRect(0, 0, 100, 100), this);
    m_dateTextFieldView->setShowDatePickerButton(true);
    m_dateTextFieldView->setShowAlertIconForMalformedDates(true);
    m_dateTextFieldView->setIncludedDatePickerShouldAllowRangeSelection(false);
    m_dateTextFieldView->setLook(0);
    m_dateTextFieldView->setEditable(true);
    m_dateTextFieldView->forceDisableWordWrap();
    m_dateTextFieldView->setDrawsFocusRing(false);
    m_dateTextFieldView->setInnerTextFieldSpacingX(1);
    m_dateTextFieldView->setInnerTextFieldSpacingY(0);
    m_dateTextFieldView->setTextFont(TQDrawing_FontHelper::semiboldSystemFontOfSize(13));
    if (component && !component->placeholderLocalizationKey().isEmpty())
        m_dateTextFieldView->setPlaceholderString(
            L10n::core(component->placeholderLocalizationKey(), QStringLiteral("CoreScopes")));
    const QVariant value = filter() ? filter()->selectionDictionary().value(componentKey) : QVariant();
    // Only a non-empty string is taken over; a missing key or a value of another type leaves the
    // field empty with its placeholder.
    if (value.metaType().id() == QMetaType::QString && !value.toString().isEmpty())
        m_dateTextFieldView->setStringValue(value.toString());
    // Set after the stored text has been filled in, so that filling it cannot come back as a
    // user's change and schedule a write.
    m_dateTextFieldView->setDelegate(this);
    updateViewAppearance();
}

EditFilterDateComponentView::~EditFilterDateComponentView()
{
    teardown();
}

void EditFilterDateComponentView::teardown()
{
    if (m_dateTextFieldView) {
        // The delegate is removed first, so that nothing the field does while shutting down can
        // reach this view.
        m_dateTextFieldView->setDelegate(nullptr);
        m_dateTextFieldView->teardown();
    }
    EditFilterBaseComponentView::teardown();
}

void EditFilterDateComponentView::dateTextFieldViewDidChange(DateTextFieldView *view)
{
    // The field answers an empty text where no date is typed: the filter then has no date.
    const QString text = view->stringValue();
    // An invalid QVariant is what makes the later write remove the key, where an empty string
    // would be stored as a value.
    scheduleCommitOfValue(text.isEmpty() ? QVariant() : QVariant(text));
}

void EditFilterDateComponentView::updateViewAppearance()
{
    EditFilterBaseComponentView::updateViewAppearance();
    if (m_dateTextFieldView)
        m_dateTextFieldView->setTextPlatformColorWhenNoHighlightIsPresent(componentViewTintColor());
}

QSize EditFilterDateComponentView::layoutSubViewsAndReturnSizeForWidth(int width, bool setFrames, bool)
{
    // Measured without a limit to get the natural size; layoutField then applies the real width.
    // With width 120 the content gets 112, although the smallest content width is 162.
    const QSize fitting = m_dateTextFieldView->sizeThatFits(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    return layoutField(m_dateTextFieldView, fitting, SmallestContentWidth, 0, width, setFrames);
}

void EditFilterDateComponentView::updateKeyViewLoopWithFirstKeyView(QWidget **firstKeyView, QWidget **lastKeyView)
{
    // The date view names the widget that takes the keyboard focus, and that one is linked; null
    // leaves the loop as it was.
    linkKeyView(m_dateTextFieldView ? m_dateTextFieldView->responderToMakeKey() : nullptr, firstKeyView,
                lastKeyView);
}
