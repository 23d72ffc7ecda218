/*
 * Keeps the state of one form control and tells its section when that state changes. Most setters
 * go through setContentMember, which ignores an equal value and otherwise ends in
 * noteContentChanged; setters that affect size also renew the layout number first. Reading and
 * writing a value follow the same order of sources: callbacks, then the model key, then the value
 * stored here. The section pointer may be null, in which case changes only move the numbers.
 */
#include "FreeformControlsBaseControlDescription.h"

#include "core/forms/FreeformControlsMagicNumber.h"
#include "core/forms/FreeformControlsSectionDescription.h"
#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"

FreeformControlsBaseControlDescription::FreeformControlsBaseControlDescription(
    const QString &identifier)
    : m_identifier(identifier)
    , m_updateMagicNumber(FreeformControlsMagicNumber::next())
    , m_layoutMagicNumber(FreeformControlsMagicNumber::next())
{
}

FreeformControlsBaseControlDescription::~FreeformControlsBaseControlDescription() = default;

void FreeformControlsBaseControlDescription::setIdentifier(const QString &identifier)
{
    setContentMember(m_identifier, identifier);
}

void FreeformControlsBaseControlDescription::setHidden(bool hidden)
{
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    // Renewed before noteContentChanged, so the section already finds both new numbers when it is
    // called.
    bumpLayoutMagicNumber();
    noteContentChanged();
}

void FreeformControlsBaseControlDescription::setEditable(bool editable)
{
    setContentMember(m_editable, editable);
}

void FreeformControlsBaseControlDescription::setEnabled(bool enabled)
{
    setContentMember(m_enabled, enabled);
}

void FreeformControlsBaseControlDescription::setLook(int look)
{
    setContentMember(m_look, look);
}

void FreeformControlsBaseControlDescription::setSizeModeToUseForControl(int sizeMode)
{
    if (m_sizeMode == sizeMode)
        return;
    m_sizeMode = sizeMode;
    // A new mode overwrites a scaling set by hand, so set a custom scaling after the mode: mode 2
    // gives 0.8, whatever was there before. Setting the same mode again returns above and leaves
    // the custom scaling alone.
    m_sizeModeScaling = sizeModeScalingForSizeMode(sizeMode);
    bumpLayoutMagicNumber();
    noteContentChanged();
}

void FreeformControlsBaseControlDescription::setSizeModeScalingToUseForControl(double scaling)
{
    // Compares with a relative tolerance, so a rounding difference such as 0.1 + 0.2 against 0.3
    // triggers no new layout.
    if (qFuzzyCompare(m_sizeModeScaling, scaling))
        return;
    m_sizeModeScaling = scaling;
    bumpLayoutMagicNumber();
    noteContentChanged();
}

double FreeformControlsBaseControlDescription::sizeModeScalingForSizeMode(int sizeMode)
{
    switch (sizeMode) {
    case 1:
        return 0.9; // between regular and small
    case 2:
        return 0.8; // small
    case 3:
        return 0.7; // mini
    default:
        return 1.0; // regular
    }
}

void FreeformControlsBaseControlDescription::setShouldHighlightOnMouseOver(bool highlight)
{
    setContentMember(m_shouldHighlightOnMouseOver, highlight);
}

void FreeformControlsBaseControlDescription::setOnlyShownIfMouseInsideView(bool onlyShown)
{
    setContentMember(m_onlyShownIfMouseInsideView, onlyShown);
}

void FreeformControlsBaseControlDescription::setTitleLabel(const QString &title)
{
    setContentMember(m_titleLabel, title);
}

void FreeformControlsBaseControlDescription::setTitleLabelHidden(bool hidden)
{
    setContentMember(m_titleLabelHidden, hidden);
}

void FreeformControlsBaseControlDescription::setTitleLabelAlignment(int alignment)
{
    setContentMember(m_titleLabelAlignment, alignment);
}

void FreeformControlsBaseControlDescription::setLayoutLabelBelowContent(bool below)
{
    setContentMember(m_layoutLabelBelowContent, below);
}

void FreeformControlsBaseControlDescription::setReplacementValueIfNoValueInformationAvailable(
    const QString &replacement)
{
    setContentMember(m_replacementValue, replacement);
}

void FreeformControlsBaseControlDescription::noteContentChanged()
{
    m_updateMagicNumber = FreeformControlsMagicNumber::next();
    if (m_section)
        m_section->controlDescriptionDidChange(this);
}

void FreeformControlsBaseControlDescription::bumpLayoutMagicNumber()
{
    m_layoutMagicNumber = FreeformControlsMagicNumber::next();
}

// Leaves the update number as it is: the content is the same, only the space it needs may differ.
void FreeformControlsBaseControlDescription::markAsPotentialLayoutChanged()
{
    bumpLayoutMagicNumber();
    if (m_section)
        m_section->controlDescriptionLayoutMayHaveChanged(this);
}

void FreeformControlsBaseControlDescription::setObjectForValue(BaseObject *object)
{
    setContentMember(m_objectForValue, object);
}

void FreeformControlsBaseControlDescription::setValueKeyInObject(const QString &key)
{
    setContentMember(m_valueKeyInObject, key);
}

void FreeformControlsBaseControlDescription::setValueGetter(ValueGetter getter)
{
    // Two std::function objects can't be compared, so each call counts as a change, even with the
    // same getter.
    m_getter = std::move(getter);
    noteContentChanged();
}

void FreeformControlsBaseControlDescription::setValueSetter(ValueSetter setter)
{
    // No number moves here, because the setter has no part in what findValue returns.
    m_setter = std::move(setter);
}

// The getter wins over the model key, and the key counts only when both object and key are set;
// otherwise the stored value is returned, which is invalid until something is assigned.
QVariant FreeformControlsBaseControlDescription::findValue() const
{
    if (m_getter)
        return m_getter();
    if (m_objectForValue && !m_valueKeyInObject.isEmpty())
        return m_objectForValue->valueForKeyPath(m_valueKeyInObject);
    return m_storedValue;
}

QVariant FreeformControlsBaseControlDescription::findValueAndReturnIfReplacementValue(
    bool *isReplacement) const
{
    const QVariant value = findValue();
    // An empty string counts as missing, but 0 and false are values and are never replaced.
    const bool missing = !value.isValid() || value.isNull() ||
                         (value.typeId() == QMetaType::QString && value.toString().isEmpty());
    const bool replace = missing && !m_replacementValue.isEmpty();
    if (isReplacement)
        *isReplacement = replace;
    return replace ? QVariant(m_replacementValue) : value;
}

void FreeformControlsBaseControlDescription::assignValue(const QVariant &value)
{
    const QVariant normalized = normalizeValue(value);
    // Compares the normalized value: with a trimming normalizer, assigning " Anna " over "Anna"
    // stops here, without a setter call or an undo step.
    if (findValue() == normalized)
        return;
    if (m_setter) {
        m_setter(normalized);
    } else if (m_objectForValue && !m_valueKeyInObject.isEmpty()) {
        // One user action, one undo step, whatever the key path touches.
        ManagedObjectContext *context = m_objectForValue->managedObjectContext();
        // The context is fetched once before the write, so the group is closed on the same context
        // that opened it; an object without one is written ungrouped.
        if (context)
            context->beginUndoGrouping();
        m_objectForValue->setValueForKeyPath(m_valueKeyInObject, normalized);
        if (context)
            context->endUndoGrouping();
    } else if (!m_getter) {
        // With a getter but no setter nothing is written, since findValue would not read the
        // stored value; the update number still moves below.
        m_storedValue = normalized;
    }
    noteContentChanged();
}

void FreeformControlsBaseControlDescription::addDelegate(
    FreeformControlsControlDescriptionDelegate *delegate)
{
    m_delegates.addDelegate(delegate);
}

void FreeformControlsBaseControlDescription::removeDelegate(
    FreeformControlsControlDescriptionDelegate *delegate)
{
    m_delegates.removeDelegate(delegate);
}

QObject *FreeformControlsBaseControlDescription::platformViewToAttachUserInterface()
{
    QObject *view = nullptr;
    m_delegates.forEach([&](FreeformControlsControlDescriptionDelegate *d) {
        // The loop visits the remaining delegates too, so this check keeps the first view found
        // and stops later delegates from being asked.
        if (!view)
            view = d->platformViewToAttachUserInterfaceForFreeformControlsControlDescription(this);
    });
    return view;
}
