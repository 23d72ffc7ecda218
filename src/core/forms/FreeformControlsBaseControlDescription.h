#pragma once

#include "core/forms/FreeformControlsDescriptionClass.h"
#include "platform/DelegateList.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class BaseObject;
class FreeformControlsBaseControlDescription;
class FreeformControlsSectionDescription;
class QObject;

// What the control made for a description tells it. Every operation is optional.
class FreeformControlsControlDescriptionDelegate
{
public:
    virtual ~FreeformControlsControlDescriptionDelegate() = default;
    // The view at which user interface asked for by the description is anchored (a popover, a
    // menu); the control answers itself.
    virtual QObject *platformViewToAttachUserInterfaceForFreeformControlsControlDescription(
        FreeformControlsBaseControlDescription *description)
    {
        Q_UNUSED(description);
        return nullptr;
    }
};

// The base of every control description of a form. It pairs with its control through its
// identifier, says how the control looks and where its value lives, and counts its own
// changes: the update number moves when the content (value, texts, look, visibility) changed,
// the layout number when the size may have changed.
//
// The value is read and written either through a model key (objectForValue + valueKeyInObject,
// written in one undo step of the object's context), through getter and setter callbacks for
// forms that a controller owns, or, with neither, kept in the description itself.
class FreeformControlsBaseControlDescription
{
public:
    static FreeformControlsDescriptionClass descriptionClass()
    {
        static const FreeformControlsDescriptionClassIdentity identity{
            "FreeformControlsBaseControlDescription",
            &typeid(FreeformControlsBaseControlDescription)};
        return &identity;
    }
    virtual FreeformControlsDescriptionClass classIdentity() const { return descriptionClass(); }

    using ValueGetter = std::function<QVariant()>;
    using ValueSetter = std::function<void(const QVariant &value)>;

    explicit FreeformControlsBaseControlDescription(const QString &identifier = {});
    virtual ~FreeformControlsBaseControlDescription();

    FreeformControlsBaseControlDescription(const FreeformControlsBaseControlDescription &) = delete;
    FreeformControlsBaseControlDescription &
    operator=(const FreeformControlsBaseControlDescription &) = delete;

    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier);

    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden);
    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // 0 plain, 1 bordered on a white background, 2 bordered on a tinted background.
    int look() const { return m_look; }
    void setLook(int look);

    // 0 regular, 1 small, 2 mini; the scaling multiplies every size in points of the control.
    int sizeModeToUseForControl() const { return m_sizeMode; }
    void setSizeModeToUseForControl(int sizeMode);
    double sizeModeScalingToUseForControl() const { return m_sizeModeScaling; }
    void setSizeModeScalingToUseForControl(double scaling);
    static double sizeModeScalingForSizeMode(int sizeMode);

    bool shouldHighlightOnMouseOver() const { return m_shouldHighlightOnMouseOver; }
    void setShouldHighlightOnMouseOver(bool highlight);
    bool onlyShownIfMouseInsideView() const { return m_onlyShownIfMouseInsideView; }
    void setOnlyShownIfMouseInsideView(bool onlyShown);

    QString titleLabel() const { return m_titleLabel; }
    void setTitleLabel(const QString &title);
    bool titleLabelHidden() const { return m_titleLabelHidden; }
    void setTitleLabelHidden(bool hidden);
    // Qt::Alignment flags of the title.
    int titleLabelAlignment() const { return m_titleLabelAlignment; }
    void setTitleLabelAlignment(int alignment);
    bool layoutLabelBelowContent() const { return m_layoutLabelBelowContent; }
    void setLayoutLabelBelowContent(bool below);

    // The text shown by labels when there is no value; empty for none.
    QString replacementValueIfNoValueInformationAvailable() const { return m_replacementValue; }
    void setReplacementValueIfNoValueInformationAvailable(const QString &replacement);

    // Change counters.
    quint64 updateMagicNumber() const { return m_updateMagicNumber; }
    quint64 layoutMagicNumber() const { return m_layoutMagicNumber; }
    // The content changed: a new update number, the section rebuilds this control.
    void noteContentChanged();
    // The size may have changed (typing that wraps, a larger value): a new layout number and
    // the form's delegates are told that its height may change.
    void markAsPotentialLayoutChanged();

    // Value.
    BaseObject *objectForValue() const { return m_objectForValue; }
    void setObjectForValue(BaseObject *object);
    QString valueKeyInObject() const { return m_valueKeyInObject; }
    void setValueKeyInObject(const QString &key);
    void setValueGetter(ValueGetter getter);
    const ValueGetter &valueGetter() const { return m_getter; }
    void setValueSetter(ValueSetter setter);
    // Brings an assigned value into the form it is kept in (trimmed text, a parsed date); the
    // control shows the kept value again after assigning.
    void setValueNormalizer(std::function<QVariant(const QVariant &value)> normalizer)
    {
        m_normalizer = std::move(normalizer);
    }

    virtual QVariant findValue() const;
    // The value, or the replacement text with *isReplacement set when there is no value.
    virtual QVariant findValueAndReturnIfReplacementValue(bool *isReplacement) const;
    // Stores the value (after normalizeValue) and, when it differs from the one stored,
    // bumps the update number.
    virtual void assignValue(const QVariant &value);

    void addDelegate(FreeformControlsControlDescriptionDelegate *delegate);
    void removeDelegate(FreeformControlsControlDescriptionDelegate *delegate);
    const DelegateList<FreeformControlsControlDescriptionDelegate> &delegates() const
    {
        return m_delegates;
    }
    // The view of the first delegate that answers one.
    QObject *platformViewToAttachUserInterface();

    // The section that lists this description; set by the section.
    FreeformControlsSectionDescription *sectionDescription() const { return m_section; }
    void setSectionDescription(FreeformControlsSectionDescription *section) { m_section = section; }

protected:
    // Hook for kinds that keep values in a canonical form (trimmed text, parsed dates).
    virtual QVariant normalizeValue(const QVariant &value) const
    {
        return m_normalizer ? m_normalizer(value) : value;
    }
    // The layout number without telling anyone (for setters that also bump the content).
    void bumpLayoutMagicNumber();

    template <typename T> void setContentMember(T &member, const T &value)
    {
        if (member == value)
            return;
        member = value;
        noteContentChanged();
    }

private:
    QString m_identifier;
    bool m_hidden = false;
    bool m_editable = true;
    bool m_enabled = true;
    int m_look = 0;
    int m_sizeMode = 0;
    double m_sizeModeScaling = 1.0;
    bool m_shouldHighlightOnMouseOver = false;
    bool m_onlyShownIfMouseInsideView = false;
    QString m_titleLabel;
    bool m_titleLabelHidden = false;
    int m_titleLabelAlignment = 1; // Qt::AlignLeft
    bool m_layoutLabelBelowContent = false;
    QString m_replacementValue;

    quint64 m_updateMagicNumber;
    quint64 m_layoutMagicNumber;

    BaseObject *m_objectForValue = nullptr;
    QString m_valueKeyInObject;
    ValueGetter m_getter;
    ValueSetter m_setter;
    std::function<QVariant(const QVariant &value)> m_normalizer;
    QVariant m_storedValue;

    DelegateList<FreeformControlsControlDescriptionDelegate> m_delegates;
    FreeformControlsSectionDescription *m_section = nullptr;
};

using FreeformControlsBaseControlDescriptionPtr =
    std::shared_ptr<FreeformControlsBaseControlDescription>;
