/*
 * Shows a date as text in a field below whose label the base class takes care of, and writes each
 * reported edit straight to the configuration as the typed string, readable as a date or not.
 * Values travel the other way through updateValueInUserInterface, which puts the configuration's
 * string into the field. The field exists from buildSubviews to teardown, so the methods in
 * between check the pointer first.
 */
#include "ConfigurationViewDateSelectorControl.h"
#include "core/configuration/DateSelectorConfigurationUserInterfaceControlConfiguration.h"

#include "core/dates/DateParser.h"
#include "platform/L10n.h"

// The qualified call runs this class's own teardown; if it has already run, the field pointer is
// null and its block is skipped.
ConfigurationViewDateSelectorControl::~ConfigurationViewDateSelectorControl()
{
    ConfigurationViewDateSelectorControl::teardown();
}

bool ConfigurationViewDateSelectorControl::isMalformedDateText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    return !DateParser::dateFromString(text);
}

bool ConfigurationViewDateSelectorControl::isShowingMalformedDate() const
{
    return m_dateTextFieldView && isMalformedDateText(m_dateTextFieldView->stringValue());
}

void ConfigurationViewDateSelectorControl::buildSubviews()
{
    ConfigurationViewBaseLabeledControl::buildSubviews();
    const auto &d = userInterfaceControlConfiguration();
    // A description of another kind gives null here, and range selection is then allowed.
    const auto *date =
        dynamic_cast<const DateSelectorConfigurationUserInterfaceControlConfiguration *>(d.get());
    m_dateTextFieldView = new DateTextFieldView(QRect(0, 0, 100, 30), this);
    m_dateTextFieldView->setDelegate(this);
    m_dateTextFieldView->setIncludedDatePickerShouldAllowRangeSelection(
        date ? date->allowsRangeSelectionInPicker() : true);
    m_dateTextFieldView->setShowDatePickerButton(true);
    m_dateTextFieldView->setShowAlertIconForMalformedDates(true);
    m_dateTextFieldView->setTextFont(systemFontForControlSize(d->controlSize()));
    m_dateTextFieldView->setInnerTextFieldSpacingY(1);
    m_dateTextFieldView->setPlaceholderString(
        L10n::core(QStringLiteral("_ConfigurationViewDateSelectorControl_Placeholder"),
                   QStringLiteral("CoreConfiguration")));
    if (!d->tooltip().isEmpty())
        m_dateTextFieldView->setToolTip(d->tooltip());
    m_dateTextFieldView->show();
}

void ConfigurationViewDateSelectorControl::dateTextFieldViewDidChange(DateTextFieldView *view)
{
    if (view != m_dateTextFieldView)
        return;
    // The text goes out unparsed: a half-typed date is stored as it stands and merely counts as
    // malformed.
    setValueInConfiguration(m_dateTextFieldView->stringValue());
}

void ConfigurationViewDateSelectorControl::updateValueInUserInterface(const QVariant &value)
{
    if (m_dateTextFieldView)
        m_dateTextFieldView->setStringValue(value.toString());
}

int ConfigurationViewDateSelectorControl::requiredHeightForWidth(int width)
{
    // The height of 100000 stands for no limit, so the width alone decides. The 2 extra pixels are
    // the ones layoutSubviews adds to the field.
    const int own = m_dateTextFieldView
                        ? m_dateTextFieldView->sizeThatFits(QSize(width, 100000)).height() + 2
                        : 0;
    return std::max(requiredHeightForLabelForWidth(width), own) +
           ConfigurationViewBaseLeafControl::requiredHeightForWidth(width);
}

void ConfigurationViewDateSelectorControl::layoutSubviews()
{
    ConfigurationViewBaseLabeledControl::layoutSubviews();
    if (!m_dateTextFieldView)
        return;
    const int m = leftMarginForLabelForWidth(width());
    // A label margin wider than the control, say 120 of 100, gives width 0 instead of -20.
    const int w = std::max(0, width() - m);
    const int h = m_dateTextFieldView->sizeThatFits(QSize(w, 100000)).height();
    m_dateTextFieldView->setGeometry(m, 0, w, h + 2);
}

void ConfigurationViewDateSelectorControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLabeledControl::updateEnabledInUserInterface(enabled);
    if (m_dateTextFieldView)
        m_dateTextFieldView->setEditable(enabled);
}

QWidget *ConfigurationViewDateSelectorControl::lastKeyView() const
{
    return m_dateTextFieldView ? m_dateTextFieldView->responderToMakeKey() : nullptr;
}

QWidget *
ConfigurationViewDateSelectorControl::assignNecessaryKeyViewsWithPreviousKeyViewAndReturnNewOne(
    QWidget *previous)
{
    QWidget *key = lastKeyView();
    chainKeyView(previous, key);
    return key;
}

void ConfigurationViewDateSelectorControl::teardown()
{
    if (m_dateTextFieldView) {
        // The delegate goes first, so that nothing the field does while closing is written to the
        // configuration. Deleting it clears the QPointer.
        m_dateTextFieldView->setDelegate(nullptr);
        m_dateTextFieldView->teardown();
        delete m_dateTextFieldView;
    }
    ConfigurationViewBaseLabeledControl::teardown();
}
