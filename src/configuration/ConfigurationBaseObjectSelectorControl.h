#pragma once

#include "ConfigurationViewBaseLabeledControl.h"

#include <QPointer>

#include <memory>

class BaseObject;
class BaseObjectSelectionWidget;
class QPushButton;

// One database object for a property: its name, and a select button that opens the picker of the
// described entity as a popover below the button. Picking stores the object; there is no clear.
class ConfigurationBaseObjectSelectorControl : public ConfigurationViewBaseLabeledControl
{
    Q_OBJECT
public:
    using ConfigurationViewBaseLabeledControl::ConfigurationViewBaseLabeledControl;
    ~ConfigurationBaseObjectSelectorControl() override;

    void teardown() override;
    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateValueInUserInterface(const QVariant &value) override;
    void updateEnabledInUserInterface(bool enabled) override;

    void selectButtonClicked();
    // Stores the object when it is of the described entity (anything else is ignored).
    bool assignSelectedObjectFromWidget(BaseObject *object);
    // The picker for the described entity (person, medium or any object).
    std::shared_ptr<BaseObjectSelectionWidget> makePicker() const;
    // The text shown for a value: a person's full name, another object's description.
    static QString displayNameForObject(const BaseObject *object);

    QLabel *objectDescriptionLabel() const { return m_objectDescriptionLabel; }
    QPushButton *selectButton() const { return m_selectButton; }
    BaseObjectSelectionWidget *currentPicker() const { return m_picker.get(); }

private:
    QString limitToEntityName() const;
    QSize fittingButtonSize(int width) const;

    QPointer<QLabel> m_objectDescriptionLabel;
    QPointer<QPushButton> m_selectButton;
    std::shared_ptr<BaseObjectSelectionWidget> m_picker;
};
