/*
 * Adds suggestions to the text field control. The field asks a provider installed by
 * buildContentViews, which hands the typed text to the description and returns its list. Whether
 * the field offers anything follows a user default, read when the field is built and again
 * whenever an observer reports a change.
 */
#include "FreeformControlsAutoCompleteTextFieldControl.h"

#include "core/forms/FreeformControlsAutoCompleteTextFieldControlDescription.h"
#include "freeform/FreeformControlsBorderedAutoCompleteTextField.h"
#include "platform/UserDefaults.h"

FreeformControlsAutoCompleteTextFieldControl::~FreeformControlsAutoCompleteTextFieldControl()
{
    teardown();
}

void FreeformControlsAutoCompleteTextFieldControl::initWithFrame(
    const QRect &frame, FreeformControlsSectionView *sectionView,
    FreeformControlsBaseControlDescriptionPtr controlDescription)
{
    FreeformControlsTextFieldControl::initWithFrame(frame, sectionView,
                                                    std::move(controlDescription));
    // The callback captures this, so the observer must be removed before the control dies;
    // teardown does that.
    UserDefaults::standardUserDefaults().addObserver(
        this, AutoCompletionEnabledKey,
        [this](const QString &, const QVariant &) { updateAutoCompleteEnabled(); });
    m_userDefaultObserversAddded = true;
}

FreeformControlsBorderedNSTextField *
FreeformControlsAutoCompleteTextFieldControl::createTextFieldForLook(int look)
{
    // Look 0 is a field without a bezel, 1 has a bezel and 2 has a bezel on a tinted background.
    // Any other value gives no field.
    if (look < 0 || look > 2)
        return nullptr;
    auto *field = new FreeformControlsBorderedAutoCompleteTextField;
    field->setBezeled(look != 0);
    if (look != 0)
        field->setIsOnTintedBackground(look == 2);
    return field;
}

FreeformControlsBorderedAutoCompleteTextField *
FreeformControlsAutoCompleteTextFieldControl::autoCompleteTextField() const
{
    // The cast is unchecked, so the text field must be one made by createTextFieldForLook above.
    return static_cast<FreeformControlsBorderedAutoCompleteTextField *>(textField());
}

void FreeformControlsAutoCompleteTextFieldControl::buildContentViews()
{
    FreeformControlsTextFieldControl::buildContentViews();
    if (FreeformControlsBorderedAutoCompleteTextField *field = autoCompleteTextField()) {
        field->setSuggestionsProvider(
            [this](const QString &typed) { return autoCompleteStringsForString(typed); });
        updateAutoCompleteEnabled();
    }
}

void FreeformControlsAutoCompleteTextFieldControl::updateAutoCompleteEnabled()
{
    if (FreeformControlsBorderedAutoCompleteTextField *field = autoCompleteTextField())
        field->setAutoCompleteEnabled(
            UserDefaults::standardUserDefaults().integerForKey(AutoCompletionEnabledKey) != 0);
}

QStringList
FreeformControlsAutoCompleteTextFieldControl::autoCompleteStringsForString(const QString &typedText)
{
    auto *d = dynamic_cast<FreeformControlsAutoCompleteTextFieldControlDescription *>(
        controlDescription());
    if (!d)
        return {};
    // The list is read straight after the request, so only suggestions the description holds by
    // then are returned.
    d->requestUpdatedAutoCompleteStringsForString(typedText);
    return d->autoCompleteStrings();
}

void FreeformControlsAutoCompleteTextFieldControl::teardown()
{
    // The flag limits removal to a control that did register, and to one time. The field is torn
    // down before the base class takes its turn.
    if (m_userDefaultObserversAddded)
        UserDefaults::standardUserDefaults().removeObserver(this);
    m_userDefaultObserversAddded = false;
    if (FreeformControlsBorderedAutoCompleteTextField *field = autoCompleteTextField())
        field->teardown();
    FreeformControlsTextFieldControl::teardown();
}
