/*
 * Shows one database object as a line of text with a select button and writes a newly picked
 * object back to the configuration. A click runs selectButtonClicked, which gets a picker suited
 * to the entity from makePicker; the committed object returns through
 * assignSelectedObjectFromWidget, which stores it and refreshes the text. The unshortened text is
 * kept on the label as the dynamic property fullText, from which layoutSubviews cuts the visible
 * text again for the current width.
 */
#include "ConfigurationBaseObjectSelectorControl.h"

#include "core/configuration/BaseObjectSelectorConfigurationUserInterfaceControlConfiguration.h"
#include "core/model/BaseObject.h"
#include "core/model/Person.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Gives null both for a missing description and for one of another kind, so callers test a single
// pointer.
const BaseObjectSelectorConfigurationUserInterfaceControlConfiguration *
selectorDescription(const ConfigurationViewBaseLeafControl::Description &description)
{
    return dynamic_cast<const BaseObjectSelectorConfigurationUserInterfaceControlConfiguration *>(
        description.get());
}

// The colour goes into all three palette groups, so the text keeps it when the window is inactive
// or the control disabled.
void setLabelColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

ConfigurationBaseObjectSelectorControl::~ConfigurationBaseObjectSelectorControl()
{
    // This class's part may run again after an explicit teardown: the QPointers are null by then,
    // and deleting null does nothing.
    ConfigurationBaseObjectSelectorControl::teardown();
}

void ConfigurationBaseObjectSelectorControl::teardown()
{
    delete m_objectDescriptionLabel;
    delete m_selectButton;
    // Gives up only this control's share; the picker lives on while another shared pointer holds
    // it.
    m_picker.reset();
    ConfigurationViewBaseLabeledControl::teardown();
}

// An empty name means no restriction, and is also the answer when there is no selector
// description.
QString ConfigurationBaseObjectSelectorControl::limitToEntityName() const
{
    const auto *description = selectorDescription(userInterfaceControlConfiguration());
    return description ? description->limitToEntityName() : QString();
}

void ConfigurationBaseObjectSelectorControl::buildSubviews()
{
    ConfigurationViewBaseLabeledControl::buildSubviews();
    const auto &description = userInterfaceControlConfiguration();
    const int controlSize = description ? description->controlSize() : 0;
    m_objectDescriptionLabel = new QLabel(this);
    m_objectDescriptionLabel->setTextFormat(Qt::PlainText);
    m_objectDescriptionLabel->setFont(systemFontForControlSize(controlSize));
    m_selectButton =
        new QPushButton(L10n::core(QStringLiteral("_Common_SelectButton"), QStringLiteral("CoreCommon")), this);
    m_selectButton->setFont(systemFontForControlSize(controlSize));
    connect(m_selectButton, &QPushButton::clicked, this,
            &ConfigurationBaseObjectSelectorControl::selectButtonClicked);
}

// The width wanted is the text plus padding, or the style's hint if larger, cut to the space
// given. With text 50, padding 20 and hint 60 that is 70, but only 40 if 40 is left; a negative
// width counts as 0.
QSize ConfigurationBaseObjectSelectorControl::fittingButtonSize(int width) const
{
    if (!m_selectButton)
        return {};
    const QSize hint = m_selectButton->sizeHint();
    const auto &description = userInterfaceControlConfiguration();
    const int extra = description && description->controlSize() == 0 ? 20 : 10;
    const QSize text = m_selectButton->fontMetrics().size(Qt::TextSingleLine, m_selectButton->text());
    return QSize(std::min(std::max(text.width() + extra, hint.width()), std::max(0, width)),
                 std::max(text.height() + 6, hint.height()));
}

void ConfigurationBaseObjectSelectorControl::layoutSubviews()
{
    ConfigurationViewBaseLabeledControl::layoutSubviews();
    if (!m_selectButton || !m_objectDescriptionLabel)
        return;
    const int w = width();
    // The explanation's height is taken off first, so label and button are centred in the row that
    // remains.
    const int h = height() - requiredHeightForExplanationForWidth(w);
    const int margin = leftMarginForLabelForWidth(w);
    const QSize button = fittingButtonSize(w - margin);
    m_selectButton->setGeometry(w - button.width(), std::max(0, h / 2 - button.height() / 2),
                                button.width(), button.height());
    // The 8 is the gap before the button. At width 300, margin 100 and button 70 the label gets
    // 122, ending at 222 while the button starts at 230.
    const int labelWidth = std::max(0, w - margin - button.width() - 8);
    const int labelHeight = m_objectDescriptionLabel->fontMetrics().height() + 2;
    m_objectDescriptionLabel->setGeometry(margin, std::max(0, h / 2 - labelHeight / 2), labelWidth,
                                          labelHeight);
    // The name ends in an ellipsis rather than running under the button.
    const QString full = m_objectDescriptionLabel->property("fullText").toString();
    // Shortening starts from the full text, not the shown one, so a widened control gets the cut
    // letters back.
    m_objectDescriptionLabel->setText(
        m_objectDescriptionLabel->fontMetrics().elidedText(full, Qt::ElideRight, labelWidth));
    // The tooltip carries the full name only while the label shows a shortened one.
    m_objectDescriptionLabel->setToolTip(m_objectDescriptionLabel->text() == full ? QString() : full);
}

int ConfigurationBaseObjectSelectorControl::requiredHeightForWidth(int width)
{
    const int margin = leftMarginForLabelForWidth(width);
    const int button = fittingButtonSize(width - margin).height();
    const int label = m_objectDescriptionLabel ? m_objectDescriptionLabel->fontMetrics().height() + 2 : 0;
    // Must agree with layoutSubviews, which subtracts the same explanation height before it places
    // the row.
    return std::max(requiredHeightForLabelForWidth(width), std::max(button, label)) +
           requiredHeightForExplanationForWidth(width);
}

QString ConfigurationBaseObjectSelectorControl::displayNameForObject(const BaseObject *object)
{
    if (!object)
        return {};
    if (const auto *person = dynamic_cast<const Person *>(object))
        return person->fullName();
    return object->objectDescription();
}

void ConfigurationBaseObjectSelectorControl::updateValueInUserInterface(const QVariant &value)
{
    ConfigurationViewBaseLabeledControl::updateValueInUserInterface(value);
    if (!m_objectDescriptionLabel)
        return;
    const auto *object = value.value<BaseObject *>();
    QString text;
    if (object) {
        text = displayNameForObject(object);
        setLabelColor(m_objectDescriptionLabel, CommonColorsHelper::labelColor());
    } else {
        text = L10n::core(
            QStringLiteral("_BaseObjectSelectorConfigurationUserInterfaceControlConfiguration_NoObjectSelectedPlaceholder"),
            QStringLiteral("CoreConfiguration"));
        setLabelColor(m_objectDescriptionLabel, CommonColorsHelper::secondaryLabelColor());
    }
    // The property has to be set before layoutSubviews runs, because that call reads it to fill
    // the label again.
    m_objectDescriptionLabel->setProperty("fullText", text);
    m_objectDescriptionLabel->setText(text);
    layoutSubviews();
}

void ConfigurationBaseObjectSelectorControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLabeledControl::updateEnabledInUserInterface(enabled);
    if (m_selectButton)
        m_selectButton->setEnabled(enabled);
}

// Returns null when no object context is known, and the click then does nothing. Person and
// BaseMedia have pickers of their own; another name filters the general picker, and an empty name
// leaves it unfiltered.
std::shared_ptr<BaseObjectSelectionWidget> ConfigurationBaseObjectSelectorControl::makePicker() const
{
    const auto *description = selectorDescription(userInterfaceControlConfiguration());
    ManagedObjectContext *context =
        description ? description->managedObjectContextToUseToResolveBaseObjects() : nullptr;
    if (!context)
        return {};
    const QString entity = limitToEntityName();
    if (entity == QLatin1String("Person"))
        return std::make_shared<PersonSelectionWidget>(context);
    if (entity == QLatin1String("BaseMedia"))
        return std::make_shared<MediaSelectionWidget>(context);
    auto picker = std::make_shared<ObjectSelectionWidget>(context);
    // The general picker lists only objects of the described entity.
    if (!entity.isEmpty())
        picker->setEntityNameToFetch(entity);
    return picker;
}

void ConfigurationBaseObjectSelectorControl::selectButtonClicked()
{
    if (!m_selectButton || isTornDown())
        return;
    std::shared_ptr<BaseObjectSelectionWidget> picker = makePicker();
    if (!picker)
        return;
    // Opens the picker with the present value as the object to select first.
    if (auto *current = valueFromConfiguration().value<BaseObject *>())
        picker->setObjectToSelectFirst(current);
    BaseObjectSelectionWidget::reportFirstSelectedObjectOnCommit(
        picker, this, [this](BaseObject *object) { assignSelectedObjectFromWidget(object); });
    // The member keeps the picker alive after this function returns; the next click puts a new one
    // in its place.
    m_picker = picker;
    picker->showAttachedToView(m_selectButton, QSize(), BaseFloatingWidget::Edge::Bottom);
}

// On false both the configuration and the label are left as they were. The entity is checked here
// again, whatever the picker listed.
bool ConfigurationBaseObjectSelectorControl::assignSelectedObjectFromWidget(BaseObject *object)
{
    if (!object || isTornDown())
        return false;
    const QString entity = limitToEntityName();
    if (!entity.isEmpty() && !object->isKindOfEntity(entity))
        return false;
    const QVariant value = QVariant::fromValue(object);
    setValueInConfiguration(value);
    // Refreshes the label within this call, so the new name does not depend on a change notice.
    updateValueInUserInterface(value);
    return true;
}
