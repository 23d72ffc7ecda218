/*
 * Offers a choice from a combo box whose entries come from a fixed list or from a key of a target
 * object, which is then observed. Each entry carries a tag and a represented object as item data;
 * choosing one stores the tag or the object, and showing a value searches the entries for it.
 * Rebuilding the menu loses the selection, so the value has to be shown again afterwards.
 */
#include "ConfigurationViewPopupControl.h"

#include "core/configuration/ConfigurationUserInterface.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"

#include <QComboBox>

namespace {
// Decides how a value is matched with the entries: numbers by tag, others by represented object.
// Bool counts as a number, so true matches the tag 1.
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}
} // namespace

ConfigurationViewPopupControl::ConfigurationViewPopupControl(
    const Description &userInterfaceConfiguration, ConfigurationView *configurationView,
    int displayIntent)
    : ConfigurationViewBaseLabeledControl(userInterfaceConfiguration, configurationView,
                                          displayIntent)
{
    auto *d = dynamic_cast<PopupConfigurationUserInterfaceControlConfiguration *>(
        userInterfaceConfiguration.get());
    // Observing starts before the combo box exists; until buildSubviews has run, rebuildMenu and
    // updateValueInUserInterface return early. Target and key are remembered so that teardown
    // removes exactly this registration.
    if (d && d->targetToCallForPopupItems() && !d->keyToUseAndObserveForPopupItems().isEmpty()) {
        m_targetForObserverAdded = d->targetToCallForPopupItems();
        m_keyForObserverAdded = d->keyToUseAndObserveForPopupItems();
        m_targetForObserverAdded->observable().addObserver(
            this, m_keyForObserverAdded, [this](const QString &, bool isPrior) {
                if (isPrior || isTornDown())
                    return;
                // The menu comes first, since the value can only be found among the new entries.
                rebuildMenu();
                updateValueInUserInterface(valueFromConfiguration());
            });
    }
}

ConfigurationViewPopupControl::~ConfigurationViewPopupControl()
{
    ConfigurationViewPopupControl::teardown();
}

PopupItemList ConfigurationViewPopupControl::currentItems() const
{
    auto *d = dynamic_cast<PopupConfigurationUserInterfaceControlConfiguration *>(
        userInterfaceControlConfiguration().get());
    if (!d)
        return {};
    // The same condition as in the constructor, so a list read from the target is also one that is
    // observed. A value of another type gives an empty list.
    if (d->targetToCallForPopupItems() && !d->keyToUseAndObserveForPopupItems().isEmpty())
        return d->targetToCallForPopupItems()
            ->value(d->keyToUseAndObserveForPopupItems())
            .value<PopupItemList>();
    return d->popupItems();
}

void ConfigurationViewPopupControl::buildSubviews()
{
    ConfigurationViewBaseLabeledControl::buildSubviews();
    const auto &d = userInterfaceControlConfiguration();
    m_popup = new QComboBox(this);
    if (!d->tooltip().isEmpty())
        m_popup->setToolTip(d->tooltip());
    m_popup->setFont(systemFontForControlSize(d->controlSize(), d->emphasized()));
    connect(m_popup, &QComboBox::activated, this,
            &ConfigurationViewPopupControl::popupButtonChanged);
    rebuildMenu();
}

void ConfigurationViewPopupControl::rebuildMenu()
{
    if (!m_popup)
        return;
    // Clearing and filling change the current index; blocked signals keep that from looking like a
    // choice.
    const QSignalBlocker blocker(m_popup);
    m_popup->clear();
    for (const auto &item : currentItems()) {
        if (item.title() ==
            PopupItemConfigurationUserInterfaceControlConfiguration_SeparatorItemTitle) {
            m_popup->insertSeparator(m_popup->count());
            // The separator needs a tag of its own: missing data reads as 0, and a stored 0 would
            // then select the line.
            m_popup->setItemData(m_popup->count() - 1, SeparatorTag, TagRole);
            continue;
        }
        QIcon icon;
        if (!item.platformIcon().isNull())
            icon = QIcon(QPixmap::fromImage(
                BaseConfigurationUserInterfaceControlConfiguration::
                    scaleIconImageToAppropriateSizeForMenuItem(item.platformIcon())));
        m_popup->addItem(icon, item.title());
        m_popup->setItemData(m_popup->count() - 1, item.tag(), TagRole);
        m_popup->setItemData(m_popup->count() - 1, item.representedObject(), RepresentedObjectRole);
    }
    m_popup->setIconSize(QSize(13, 13));
}

void ConfigurationViewPopupControl::popupButtonChanged(int index)
{
    if (!m_popup || index < 0)
        return;
    const qint64 tag = m_popup->itemData(index, TagRole).toLongLong();
    // This special tag marks entries whose represented object is the value; for the others the tag
    // itself is stored.
    if (tag == PopupConfigurationUserInterfaceControlConfiguration::RepresentedObjectTag)
        setValueInConfiguration(m_popup->itemData(index, RepresentedObjectRole));
    else
        setValueInConfiguration(tag);
}

void ConfigurationViewPopupControl::updateValueInUserInterface(const QVariant &value)
{
    if (!m_popup)
        return;
    int found = -1;
    // The first match wins and ends the search.
    for (int i = 0; i < m_popup->count() && found < 0; ++i) {
        if (m_popup->itemData(i, TagRole).toLongLong() == SeparatorTag)
            continue;
        // An invalid value matches no entry, not even one without a represented object.
        if (isNumber(value)
                ? m_popup->itemData(i, TagRole).toLongLong() == value.toLongLong()
                : (value.isValid() && m_popup->itemData(i, RepresentedObjectRole) == value))
            found = i;
    }
    const QSignalBlocker blocker(m_popup);
    // When nothing matched, the index is -1 and the box shows no selection, rather than a wrong
    // entry.
    m_popup->setCurrentIndex(found);
}

int ConfigurationViewPopupControl::requiredHeightForWidth(int width)
{
    const int own = (m_popup ? m_popup->sizeHint().height() : 0) +
                    ConfigurationViewBaseLeafControl::requiredHeightForWidth(width);
    // The explanation stands in the popup's column, so the label is compared with both together: a
    // popup of 24 with 16 below it and a label of 30 need 40.
    return std::max(requiredHeightForLabelForWidth(width), own);
}

void ConfigurationViewPopupControl::layoutSubviews()
{
    ConfigurationViewBaseLabeledControl::layoutSubviews();
    if (!m_popup)
        return;
    const int m = leftMarginForLabelForWidth(width());
    // The popup fills the width right of the label margin: 200 for a width of 300 and a margin of
    // 100.
    m_popup->setGeometry(m, 0, width() - m, m_popup->sizeHint().height());
}

void ConfigurationViewPopupControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLabeledControl::updateEnabledInUserInterface(enabled);
    if (m_popup)
        m_popup->setEnabled(enabled);
}

void ConfigurationViewPopupControl::teardown()
{
    // The observer goes first, because its callback uses this control and the target may live
    // longer. With the target cleared, a second call skips the removal.
    if (m_targetForObserverAdded)
        m_targetForObserverAdded->observable().removeObserver(this, m_keyForObserverAdded);
    m_targetForObserverAdded = nullptr;
    m_keyForObserverAdded.clear();
    delete m_popup;
    ConfigurationViewBaseLabeledControl::teardown();
}
