/*
 * Turns a list of configuration objects into a panel of controls with one tab for a major group. A
 * rebuild collects the objects' descriptions and files them under group paths, then walks those
 * paths to create the nested controls, then lays them out; the path maps are the link between the
 * first two steps, so both must form paths the same way. Value changes reported by controls come
 * in through configurationViewControl, which passes them on to dependent properties. The panel
 * raises the usage count of the objects it shows and returns them when they leave the list or at
 * teardown, which ends its use.
 */
#include "ConfigurationView.h"

#include "ConfigurationBaseObjectSelectorControl.h"
#include "ConfigurationViewActionsControl.h"
#include "ConfigurationViewActionsPullDownControl.h"
#include "ConfigurationViewBaseLeafControl.h"
#include "ConfigurationViewCheckboxControl.h"
#include "ConfigurationViewColorControl.h"
#include "ConfigurationViewDateSelectorControl.h"
#include "ConfigurationViewMajorGroupControl.h"
#include "ConfigurationViewMidGroupControl.h"
#include "ConfigurationViewMinorGroupControl.h"
#include "ConfigurationViewMultipleChoiceListControl.h"
#include "ConfigurationViewNumberControl.h"
#include "ConfigurationViewChartFillSettingsControl.h"
#include "ConfigurationViewFontControl.h"
#include "ConfigurationViewImageControl.h"
#include "ConfigurationViewSelectPDFControl.h"
#include "ConfigurationViewPopupControl.h"
#include "ConfigurationViewReorderableObjectsListControl.h"
#include "ConfigurationViewSheet.h"
#include "ConfigurationViewSliderControl.h"
#include "ConfigurationViewTextControl.h"
#include "core/configuration/ActionsConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/BaseObjectSelectorConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ChartFillSettingsConfigurationUserInterfaceConfiguration.h"
#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ColorConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationUserInterface.h"
#include "core/configuration/DateSelectorConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/FontConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ImageSelectorConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PDFSelectorConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/MajorGroupConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/MidGroupConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/MinorGroupConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/MultipleChoiceListConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ReorderableObjectsListConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/SliderConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/TextConfigurationUserInterfaceControlConfiguration.h"
#include "panes/ExternalViewWidget.h"
#include "platform/CommonColorsHelper.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The major group that receives leaves naming none of their own.
const QString &generalIdentifier()
{
    return MajorGroupConfigurationUserInterfaceControlConfiguration::GeneralMajorGroupIdentifier;
}

// A null description matches nothing. A derived kind also matches its base, which is why the order
// of tests in controlForControlConfiguration matters.
template <typename T> bool isKind(const ConfigurationView::Description &d)
{
    return dynamic_cast<T *>(d.get()) != nullptr;
}

// Takes the first non-null answer, asking the leaf's owner before the others. With objects A, B, C
// and owner B the order is B, A, C. A null owner is skipped, and the result is empty if nobody
// answers.
template <typename Group, typename Lookup>
std::shared_ptr<Group> askObjects(const ConfigurationView::Objects &objects,
                                  ConfigurationUserInterface *first, Lookup lookup)
{
    if (first)
        if (auto answer = lookup(first))
            return answer;
    for (ConfigurationUserInterface *object : objects)
        if (object != first)
            if (auto answer = lookup(object))
                return answer;
    return {};
}

} // namespace

ConfigurationView::ConfigurationView(const Objects &configurationUserInterfaceObjectsToDisplay,
                                     ConfigurationViewDelegate *delegate, int displayIntent,
                                     QWidget *parent)
    : QWidget(parent)
    , m_objects(configurationUserInterfaceObjectsToDisplay)
    , m_delegate(delegate)
    , m_displayIntent(displayIntent)
{
    resize(400, 200);
    // Nulls must go before the loop below and the rebuild, which both dereference the entries.
    m_objects.removeAll(nullptr);
    // Claims the objects before the rebuild reads them; teardown gives them back with
    // returnConfiguration.
    for (ConfigurationUserInterface *object : std::as_const(m_objects))
        object->increaseUsageCountOfConfiguration();
    rebuild();
    // The callback uses this, so teardown removes the observer before anything is taken apart.
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const auto &) { appearanceChanged(); });
    // Runs after the rebuild so that the new leaf controls exist to receive their enabled state.
    appearanceChanged();
}

ConfigurationView::~ConfigurationView()
{
    teardown();
}

// Joins the object's address and the property name, so equal names on two objects stay apart:
// address 4096 and title give "4096 - title". The address identifies an object only while it
// lives.
QString ConfigurationView::keyForConfigurationObject(ConfigurationUserInterface *object,
                                                     const QString &propertyName)
{
    return QStringLiteral("%1 - %2").arg(qint64(quintptr(object))).arg(propertyName);
}

// Empty trailing parts are left off: M, then M and D joined by one separator, then M, D and N. A
// minor group without a mid group gives M, two separators and N, so it cannot be mistaken for a
// mid group called N.
QString ConfigurationView::groupsPathForMajorGroupIdentifier(const QString &major,
                                                             const QString &mid,
                                                             const QString &minor)
{
    if (minor.isEmpty()) {
        if (mid.isEmpty())
            return major;
        return major + GroupPathSeparator + mid;
    }
    return major + GroupPathSeparator + mid + GroupPathSeparator + minor;
}

void ConfigurationView::setConfigurationUserInterfaceObjectsToDisplay(const Objects &objects)
{
    Objects next = objects;
    next.removeAll(nullptr);
    // The lists are compared in order, so the same objects in a new order do cause a rebuild.
    if (m_tornDown || next == m_objects)
        return;
    const Objects old = std::exchange(m_objects, next);
    // New objects are claimed before the rebuild uses them. Going from A, B to B, C claims C,
    // rebuilds and then returns A, while the count of B stays untouched.
    for (ConfigurationUserInterface *object : std::as_const(m_objects))
        if (!old.contains(object))
            object->increaseUsageCountOfConfiguration();
    rebuild();
    // Given back after the rebuild, so no control observes an object that may be gone.
    for (ConfigurationUserInterface *object : old)
        if (!m_objects.contains(object))
            object->returnConfiguration();
}

// An unset optional lets all names through, whereas an empty set lets none through, so the two
// must not be confused.
void ConfigurationView::setPropertyNamesToDisplay(const std::optional<QSet<QString>> &names)
{
    if (m_tornDown || names == m_propertyNamesToDisplay)
        return;
    m_propertyNamesToDisplay = names;
    rebuild();
}

// This filter works on top of the display filter: a name found in both sets is left out.
void ConfigurationView::setPropertyNamesToIgnore(const std::optional<QSet<QString>> &names)
{
    if (m_tornDown || names == m_propertyNamesToIgnore)
        return;
    m_propertyNamesToIgnore = names;
    rebuild();
}

// Margins affect only positions, so a new layout is enough and the controls stay.
void ConfigurationView::setInnerMargins(int margins)
{
    m_innerMargins = margins;
    layoutSubviews();
}

void ConfigurationView::setAvoidVibrantLightOrDarkAppearance(bool avoid)
{
    m_avoidVibrant = avoid;
    appearanceChanged();
}

void ConfigurationView::rebuild()
{
    if (m_tornDown)
        return;
    // Counts only rebuilds that really run, not calls refused after teardown.
    ++m_rebuildCount;
    collectControlConfigurations();
    buildControls();
    layoutSubviews();
}

// Returns the object's leaf descriptions in the order of its property names and also enters them
// in the lookup map. Filtered names and names without a description are dropped. The object must
// not be null.
QList<ConfigurationView::Description>
ConfigurationView::collectAllUserInterfaceControlConfigurationsFromConfigurationObject(
    ConfigurationUserInterface *object)
{
    QList<Description> collected;
    for (const QString &name : object->propertyNamesToRequestControlConfigurations()) {
        if (m_propertyNamesToDisplay && !m_propertyNamesToDisplay->contains(name))
            continue;
        if (m_propertyNamesToIgnore && m_propertyNamesToIgnore->contains(name))
            continue;
        Description description = object->userInterfaceControlConfigurationForPropertyName(name);
        if (!description)
            continue;
        // A description that already names its object or property keeps it; only the gaps are
        // filled. After this the owner is never null, which the collecting loop relies on.
        if (!description->configurationObject())
            description->setConfigurationObject(object);
        if (description->propertyName().isEmpty())
            description->setPropertyName(name);
        // The owner decides whether the property is enabled, and it may differ from the object
        // that was asked.
        ConfigurationUserInterface *owner = description->configurationObject();
        description->setEnabled(owner->isUserInterfaceConfigurationEnabledForPropertyName(name));
        collected.append(description);
        // The key uses the object that was asked and the name it listed, even if the description
        // names another owner.
        m_configurationPointerAndPropertyNameToControlConfiguration.insert(
            keyForConfigurationObject(object, name), description);
    }
    return collected;
}

// The list for a path is created at its first use. Children stay in order of arrival, which later
// settles ties in sort order.
void ConfigurationView::addControlConfigurationAsSubControl(const Node &configuration,
                                                            const QString &completeGroupPath)
{
    m_groupsPathToControlConfigurations[completeGroupPath].append(configuration);
}

// Fills the path maps from the leaves: a group is looked up when a leaf first names it and is then
// filed as a child of its parent path. Controls are not created here; buildControls reads the maps
// afterwards.
void ConfigurationView::collectControlConfigurations()
{
    // The old descriptions are torn down while the map still holds them, as clearing it drops
    // these references.
    for (const Description &d :
         std::as_const(m_configurationPointerAndPropertyNameToControlConfiguration))
        d->teardown();
    m_configurationPointerAndPropertyNameToControlConfiguration.clear();
    m_groupsPathToControlConfigurations.clear();
    m_majorGroupIdentifierToMajorGroupConfiguration.clear();
    m_midGroupPathToMidControlConfiguration.clear();
    m_minorGroupPathToMinorControlConfiguration.clear();
    m_midGroupPathToMidControlPlacementIdentifier.clear();
    m_majorGroupOrder.clear();

    for (ConfigurationUserInterface *object : std::as_const(m_objects)) {
        const QList<Description> leaves =
            collectAllUserInterfaceControlConfigurationsFromConfigurationObject(object);
        for (const Description &leaf : leaves) {
            ConfigurationUserInterface *owner = leaf->configurationObject();
            // A leaf without a major group lands in the general one, so it still gets a tab.
            const QString major = leaf->majorGroupIdentifier().isEmpty()
                                      ? generalIdentifier()
                                      : leaf->majorGroupIdentifier();
            const QString mid = leaf->midGroupIdentifier();
            const QString minor = leaf->minorGroupIdentifier();
            if (!m_majorGroupIdentifierToMajorGroupConfiguration.contains(major)) {
                auto group = askObjects<MajorGroupConfigurationUserInterfaceControlConfiguration>(
                    m_objects, owner, [&](ConfigurationUserInterface *o) {
                        return o->userInterfaceMajorGroupConfigurationForMajorGroupIdentifier(
                            major);
                    });
                // Only the general group can be made up when no object describes it. Leaves of
                // another undescribed major group are still filed, but without a group entry
                // buildControls never visits their path. The list of objects cannot be empty
                // inside this loop.
                if (!group && major == generalIdentifier())
                    group = MajorGroupConfigurationUserInterfaceControlConfiguration::
                        newMajorGroupControlConfigurationForMajorGroupIdentifier(major,
                                                                                 m_objects.first());
                if (group) {
                    m_majorGroupIdentifierToMajorGroupConfiguration.insert(major, group);
                    // The order of first meeting is kept separately, because the map does not
                    // record it.
                    m_majorGroupOrder.append(major);
                }
            }
            // The path includes the major identifier, so one mid identifier used under two major
            // groups gives two separate groups.
            const QString midPath = groupsPathForMajorGroupIdentifier(major, mid);
            if (!mid.isEmpty() && !m_midGroupPathToMidControlConfiguration.contains(midPath)) {
                auto group = askObjects<MidGroupConfigurationUserInterfaceControlConfiguration>(
                    m_objects, owner, [&](ConfigurationUserInterface *o) {
                        return o->userInterfaceMidGroupConfigurationForMidGroupIdentifier(mid);
                    });
                if (group) {
                    m_midGroupPathToMidControlConfiguration.insert(midPath, group);
                    // Filing the group under its major is what makes its own path reachable. If no
                    // object describes the group, nothing leads to the leaves filed there.
                    addControlConfigurationAsSubControl(group, major);
                }
            }
            const QString minorPath = groupsPathForMajorGroupIdentifier(major, mid, minor);
            if (!minor.isEmpty() &&
                !m_minorGroupPathToMinorControlConfiguration.contains(minorPath)) {
                auto group = askObjects<MinorGroupConfigurationUserInterfaceControlConfiguration>(
                    m_objects, owner, [&](ConfigurationUserInterface *o) {
                        return o->userInterfaceMinorGroupConfigurationForMinorGroupIdentifier(
                            minor);
                    });
                if (group) {
                    m_minorGroupPathToMinorControlConfiguration.insert(minorPath, group);
                    // The placement comes from the leaf that introduces the minor group; later
                    // leaves of the same group do not change it.
                    if (!leaf->midGroupPlacementIdentifier().isEmpty())
                        m_midGroupPathToMidControlPlacementIdentifier.insert(
                            minorPath, leaf->midGroupPlacementIdentifier());
                    // Without a mid group the minor group hangs directly under the major one.
                    addControlConfigurationAsSubControl(group, mid.isEmpty() ? major : midPath);
                }
            }
            // The leaf goes to the deepest level it names. Major M with minor N and no mid files
            // it under the minor path, not under M.
            const QString deepest = !minor.isEmpty() ? minorPath : !mid.isEmpty() ? midPath : major;
            addControlConfigurationAsSubControl(leaf, deepest);
        }
    }
}

// Replaces the whole widget tree with a new one built from the collected maps, keeping the
// selected tab where its group still exists.
void ConfigurationView::buildControls()
{
    // Pages are replaced, so the selection is remembered by object name, which holds the major
    // group's identifier.
    QString selected;
    if (m_tabView && m_tabView->currentWidget())
        selected = m_tabView->currentWidget()->objectName();
    // Deletion is put off, so a control whose own signal led to this rebuild can finish its
    // handler. Hiding takes it off the screen meanwhile.
    for (const auto &control : std::as_const(m_topLevelControls)) {
        if (control) {
            control->teardown();
            control->hide();
            control->deleteLater();
        }
    }
    m_topLevelControls.clear();
    if (m_tabView) {
        m_tabView->hide();
        m_tabView->deleteLater();
    }
    m_tabView = new QTabWidget(this);
    m_tabView->setGeometry(rect());

    // The map's values do not come in the order the groups were met, and std::sort promises
    // nothing for equal elements, so the comparison breaks ties itself.
    QList<std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration>> majors =
        m_majorGroupIdentifierToMajorGroupConfiguration.values();
    // Equal sort orders keep the order in which the groups were first met.
    std::sort(majors.begin(), majors.end(), [this](const auto &a, const auto &b) {
        if (a->sortOrder() != b->sortOrder())
            return a->sortOrder() < b->sortOrder();
        return m_majorGroupOrder.indexOf(a->majorGroupIdentifier()) <
               m_majorGroupOrder.indexOf(b->majorGroupIdentifier());
    });
    for (const auto &major : majors) {
        ConfigurationViewMajorGroupControl *control = majorGroupForConfiguration(major);
        m_topLevelControls.append(control);
        // The group's own identifier is the lookup key here, so it must equal the one under which
        // the leaves were filed. A path without children yields an empty list and an empty page.
        buildControlsAndSubControlsForControlConfigurations(
            m_groupsPathToControlConfigurations.value(major->majorGroupIdentifier()), control,
            major->majorGroupIdentifier(), QString(), QString());
    }
    for (const auto &control : std::as_const(m_topLevelControls)) {
        const QString id = control->majorGroupConfigration()->majorGroupIdentifier();
        // This name is what the next rebuild reads to find the selected tab again.
        control->setObjectName(id);
        const int index = m_tabView->addTab(control, control->majorGroupConfigration()->title());
        // If the earlier group is gone, no index is set and the first page added stays current.
        if (id == selected)
            m_tabView->setCurrentIndex(index);
    }
    // A single group needs no tab bar, and document mode then also drops the frame around the
    // page. The limit of two must match tabsAreShown.
    const bool tabs = m_topLevelControls.size() >= 2;
    m_tabView->tabBar()->setVisible(tabs);
    m_tabView->setDocumentMode(!tabs);
    m_tabView->setAutoFillBackground(false);
    m_tabView->show();
}

// Builds one level of the tree and calls itself for the groups in it: a major group's list may
// hold mid groups, minor groups and leaves, a mid group's list minor groups and leaves, a minor
// group's list only leaves. The recursion therefore ends at the minor level.
void ConfigurationView::buildControlsAndSubControlsForControlConfigurations(
    const QList<Node> &configurations, ConfigurationViewBaseGroupControl *group,
    const QString &majorGroupIdentifier, const QString &midGroupIdentifier,
    const QString &minorGroupIdentifier)
{
    Q_UNUSED(minorGroupIdentifier)
    QList<Node> sorted = configurations;
    // The stable sort keeps children of equal order as they were filed: orders 20, 10 (a), 10 (b)
    // become 10 (a), 10 (b), 20.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Node &a, const Node &b) { return a->sortOrder() < b->sortOrder(); });
    for (const Node &child : sorted) {
        if (auto leaf =
                std::dynamic_pointer_cast<BaseConfigurationUserInterfaceControlConfiguration>(
                    child)) {
            // A kind without a control gives null and is left out, without disturbing its
            // neighbours.
            ConfigurationViewBaseControl *control = controlForControlConfiguration(leaf);
            if (!control)
                continue;
            // The leaf's own identifiers are copied as they are, so a leaf shown in the general
            // group keeps its empty major identifier.
            control->setMajorGroupIdentifier(leaf->majorGroupIdentifier());
            control->setMidGroupIdentifier(leaf->midGroupIdentifier());
            control->setMidGroupPlacementIdentifier(leaf->midGroupPlacementIdentifier());
            control->setMinorGroupIdentifier(leaf->minorGroupIdentifier());
            group->addSubControl(control);
        } else if (auto mid = std::dynamic_pointer_cast<
                       MidGroupConfigurationUserInterfaceControlConfiguration>(child)) {
            ConfigurationViewMidGroupControl *control = midGroupForConfiguration(mid);
            control->setMajorGroupIdentifier(majorGroupIdentifier);
            group->addSubControl(control);
            // The nested call looks up the same path under which the collecting step filed the mid
            // group's children.
            buildControlsAndSubControlsForControlConfigurations(
                m_groupsPathToControlConfigurations.value(groupsPathForMajorGroupIdentifier(
                    majorGroupIdentifier, mid->midGroupIdentifier())),
                control, majorGroupIdentifier, mid->midGroupIdentifier(), QString());
            // Must follow the nested call, since only then are the mid group's children complete.
            control->allSubControlsHaveBeenAdded();
        } else if (auto minor = std::dynamic_pointer_cast<
                       MinorGroupConfigurationUserInterfaceControlConfiguration>(child)) {
            ConfigurationViewMinorGroupControl *control = minorGroupForConfiguration(minor);
            // The mid identifier is empty when the minor group hangs directly under the major,
            // which gives the same path as during collecting.
            const QString path = groupsPathForMajorGroupIdentifier(
                majorGroupIdentifier, midGroupIdentifier, minor->minorGroupIdentifier());
            control->setMajorGroupIdentifier(majorGroupIdentifier);
            control->setMidGroupIdentifier(midGroupIdentifier);
            // Stays empty when the leaf that introduced the group named no placement.
            control->setMidGroupPlacementIdentifier(
                m_midGroupPathToMidControlPlacementIdentifier.value(path));
            group->addSubControl(control);
            buildControlsAndSubControlsForControlConfigurations(
                m_groupsPathToControlConfigurations.value(path), control, majorGroupIdentifier,
                midGroupIdentifier, minor->minorGroupIdentifier());
        }
    }
}

// Asks the delegate first and falls back to the built-in kinds if it returns null. The result can
// be null for a kind that none of the tests matches.
ConfigurationViewBaseControl *
ConfigurationView::controlForControlConfiguration(const Description &d)
{
    if (m_delegate) {
        if (ConfigurationViewBaseLeafControl *custom = m_delegate->configurationView(this, d)) {
            // A control from the delegate is built here just like the built-in ones, so the
            // delegate hands it over without having done so.
            custom->createUserInterface();
            return custom;
        }
    }
    ConfigurationViewBaseControl *control = nullptr;
    const int intent = m_displayIntent;
    // The first kind that matches decides (a slider is also a number).
    if (isKind<CheckboxConfigurationUserInterfaceControlConfiguration>(d))
        control = new ConfigurationViewCheckboxControl(d, this, intent);
    else if (isKind<SliderConfigurationUserInterfaceControlConfiguration>(d))
        control = new ConfigurationViewSliderControl(d, this, intent);
    else if (isKind<NumberConfigurationUserInterfaceControlConfiguration>(d))
        control = new ConfigurationViewNumberControl(d, this, intent);
    else if (isKind<TextConfigurationUserInterfaceControlConfiguration>(d))
        control = new ConfigurationViewTextControl(d, this, intent);
    else if (isKind<PopupConfigurationUserInterfaceControlConfiguration>(d))
        control = new ConfigurationViewPopupControl(d, this, intent);
    else if (isKind<ColorConfigurationUserInterfaceControlConfiguration>(d))
        control = new ConfigurationViewColorControl(d, this, intent);
    else if (auto *actions =
                 dynamic_cast<ActionsConfigurationUserInterfaceControlConfiguration *>(d.get()))
        control =
            actions->mode() == ActionsConfigurationUserInterfaceControlConfiguration::PullDownMode
                ? static_cast<ConfigurationViewBaseControl *>(
                      new ConfigurationViewActionsPullDownControl(d, this, intent))
                : new ConfigurationViewActionsControl(d, this, intent);
    else if (isKind<DateSelectorConfigurationUserInterfaceControlConfiguration>(d))
        control = new ConfigurationViewDateSelectorControl(d, this, intent);
    else if (isKind<FontConfigurationUserInterfaceControlConfiguration>(d))
        control = new ConfigurationViewFontControl(d, this, intent);
    else if (isKind<ChartFillSettingsConfigurationUserInterfaceConfiguration>(d))
        control = new ConfigurationViewChartFillSettingsControl(d, this, intent);
    else if (isKind<ImageSelectorConfigurationUserInterfaceControlConfiguration>(d))
        control = new ConfigurationViewImageControl(d, this, intent);
    else if (isKind<PDFSelectorConfigurationUserInterfaceControlConfiguration>(d))
        control = new ConfigurationViewSelectPDFControl(d, this, intent);
    else if (isKind<MultipleChoiceListConfigurationUserInterfaceControlConfiguration>(d))
        control = new ConfigurationViewMultipleChoiceListControl(d, this, intent);
    else if (isKind<ReorderableObjectsListConfigurationUserInterfaceControlConfiguration>(d))
        control = new ConfigurationViewReorderableObjectsListControl(d, this, intent);
    else if (isKind<BaseObjectSelectorConfigurationUserInterfaceControlConfiguration>(d))
        control = new ConfigurationBaseObjectSelectorControl(d, this, intent);
    // Thumbnails, conclusions and notes get their controls with the panels that use them.
    if (control)
        control->createUserInterface();
    return control;
}

// The control's interface is created before it is returned, and so before buildControls puts any
// child into it.
ConfigurationViewMajorGroupControl *ConfigurationView::majorGroupForConfiguration(
    const std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration> &configuration)
{
    auto *control = new ConfigurationViewMajorGroupControl(configuration, this, m_displayIntent);
    control->createUserInterface();
    return control;
}

ConfigurationViewMidGroupControl *ConfigurationView::midGroupForConfiguration(
    const std::shared_ptr<MidGroupConfigurationUserInterfaceControlConfiguration> &configuration)
{
    auto *control = new ConfigurationViewMidGroupControl(configuration, this, m_displayIntent);
    control->createUserInterface();
    return control;
}

ConfigurationViewMinorGroupControl *ConfigurationView::minorGroupForConfiguration(
    const std::shared_ptr<MinorGroupConfigurationUserInterfaceControlConfiguration> &configuration)
{
    auto *control = new ConfigurationViewMinorGroupControl(configuration, this, m_displayIntent);
    control->createUserInterface();
    return control;
}

// Leaves out entries whose control has been deleted, so callers can use the pointers without
// testing them.
QList<ConfigurationViewMajorGroupControl *> ConfigurationView::topLevelControls() const
{
    QList<ConfigurationViewMajorGroupControl *> list;
    for (const auto &control : m_topLevelControls)
        if (control)
            list.append(control);
    return list;
}

int ConfigurationView::numberOfTabItems() const
{
    return m_tabView ? m_tabView->count() : 0;
}

// Counts the pages actually added; layout and height calculation both go by this answer, so they
// agree on whether space for tabs is needed.
bool ConfigurationView::tabsAreShown() const
{
    return m_tabView && m_tabView->count() >= 2;
}

void ConfigurationView::layoutSubviews()
{
    if (!m_tabView || m_tornDown)
        return;
    // With margins of 10, a 400 by 200 panel leaves 380 by 180 for the tab view.
    QRect r = rect().adjusted(m_innerMargins, m_innerMargins, -m_innerMargins, -m_innerMargins);
    // Moves a lone page down by 8 without changing its size; the compact form and panels with
    // several tabs are not shifted.
    if (m_displayIntent != CompactDisplayIntent && m_tabView->count() == 1)
        r.translate(0, 8);
    m_tabView->setGeometry(r);
    const bool tabs = tabsAreShown();
    // Margins are set before the group is laid out, because its layout and its required height
    // depend on them. The bottom margin is changed only for a compact panel without tabs.
    for (ConfigurationViewMajorGroupControl *control : topLevelControls()) {
        if (!tabs) {
            control->setTopMargin(0);
            if (m_displayIntent == CompactDisplayIntent)
                control->setBottomMargin(0);
        } else {
            control->setTopMargin(16);
        }
        control->layoutSubviews();
    }
    // The fields of a tab in the order of the tab. The window's focus chain is one ring, so
    // Tab after the last field goes on to the window's next widget rather than back to the
    // tab's first field.
    for (ConfigurationViewMajorGroupControl *control : topLevelControls())
        control->assignNecessaryKeyViewsWithPreviousKeyViewAndReturnNewOne(nullptr);
}

// Gives the height for the tallest page, since the pages share one area. Two tabs at width 400
// with margins of 10, not compact, leave 400 - 20 - 20 = 360 inside; a tallest page of 300 then
// gives 300 + 44 + 20 = 364.
int ConfigurationView::requiredHeightForWidth(int width) const
{
    int inner = width - 2 * m_innerMargins;
    const bool tabs = tabsAreShown();
    if (m_displayIntent != CompactDisplayIntent && tabs)
        inner -= 20;
    int h = 0;
    // Every rebuild ends with a layout, which gave the controls their margins.
    for (ConfigurationViewMajorGroupControl *control : topLevelControls())
        h = std::max(h, control->requiredHeightForWidth(inner));
    if (tabs)
        h += 44;
    // A panel with nothing to show asks for no height at all, not even its margins.
    if (h < 1)
        return 0;
    return h + 2 * m_innerMargins;
}

// Handles a value change noticed by a control: it refreshes that control, then the enabled state
// of its description, then the properties that depend on the changed one. Without an object, or
// after teardown, nothing happens.
void ConfigurationView::configurationViewControl(
    ConfigurationViewBaseControl *control,
    ConfigurationUserInterface *detectedAValueChangeInConfigurationObject,
    BaseConfigurationUserInterfaceControlConfiguration *forUserInterfaceControlConfiguration,
    const QString &forPropertyName, bool isCurrentlyUpdatingOwnValue)
{
    ConfigurationUserInterface *object = detectedAValueChangeInConfigurationObject;
    if (m_tornDown || !object)
        return;
    auto *leaf = qobject_cast<ConfigurationViewBaseLeafControl *>(control);
    // A control that is writing its own value already shows it, so it is not filled again in the
    // middle of the edit.
    if (!isCurrentlyUpdatingOwnValue && leaf)
        leaf->updateValueInUserInterface(leaf->valueFromConfiguration());
    if (forUserInterfaceControlConfiguration)
        forUserInterfaceControlConfiguration->setEnabled(
            object->isUserInterfaceConfigurationEnabledForPropertyName(forPropertyName));
    // If a size depends on a checkbox, ticking the box enables the size here and announces it as
    // changed.
    for (const QString &dependent : object->propertyNamesDependentOnPropertyName(forPropertyName)) {
        if (const Description d = controlConfigurationForObject(object, dependent))
            d->setEnabled(object->isUserInterfaceConfigurationEnabledForPropertyName(dependent));
        // The pair of calls announces a change of the dependent property without setting it, so
        // its observers read it again.
        object->willChangeValueForKey(dependent);
        object->didChangeValueForKey(dependent);
    }
}

// Null for a name that was filtered out, has no description, or belongs to an object not shown.
ConfigurationView::Description
ConfigurationView::controlConfigurationForObject(ConfigurationUserInterface *object,
                                                 const QString &propertyName) const
{
    return m_configurationPointerAndPropertyNameToControlConfiguration.value(
        keyForConfigurationObject(object, propertyName));
}

// Finds the control through its description, so the property must be part of the current build;
// group controls are never returned.
ConfigurationViewBaseControl *
ConfigurationView::controlForObject(ConfigurationUserInterface *object,
                                    const QString &propertyName) const
{
    const Description d = controlConfigurationForObject(object, propertyName);
    if (!d)
        return nullptr;
    const auto leaves = findChildren<ConfigurationViewBaseLeafControl *>();
    // Controls of an earlier build may still be children while they wait for deletion; the
    // torn-down test keeps them out.
    for (ConfigurationViewBaseLeafControl *leaf : leaves)
        if (leaf->userInterfaceControlConfiguration() == d && !leaf->isTornDown())
            return leaf;
    return nullptr;
}

std::shared_ptr<ExternalViewWidget>
ConfigurationView::showAsPopoverAttachedToView(QWidget *view, BaseFloatingWidget::Edge edge,
                                               int width)
{
    if (!view)
        return {};
    // The window is taken from the anchor view, not from this panel.
    m_windowForSheets = view->window();
    // The panel gets its final size before it is wrapped, its height following from the requested
    // width.
    setGeometry(0, 0, width, requiredHeightForWidth(width));
    auto widget = std::make_shared<ExternalViewWidget>(
        this, nullptr, m_displayIntent == CompactDisplayIntent ? 0 : -1);
    widget->setPopOverClosingBehaviour(BaseFloatingWidget::Behaviour::SemiTransient);
    widget->showAttachedToView(view, QSize(), edge);
    return widget;
}

// Sizes the panel for the given width and opens it as a sheet with the named buttons. The call
// does not wait for an answer; the result arrives through the handler.
void ConfigurationView::showAsSheetWithWindowForSheet(QWidget *window, int width,
                                                      const QStringList &buttons,
                                                      CompletionHandler completionHandler)
{
    setGeometry(0, 0, width, requiredHeightForWidth(width));
    // The sheet keeps itself alive while open and hands the panel back when it goes.
    auto sheet = std::make_shared<ConfigurationViewSheet>(this, buttons);
    // The handler is copied into the callback, so it survives this call, and it may be empty.
    sheet->openAsSheetModalForWindow(window, [completionHandler](qint64 result) {
        if (completionHandler)
            completionHandler(result);
    });
}

void ConfigurationView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    frameDidChange();
}

void ConfigurationView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Setting the palette in appearanceChanged raises this same event, and without the flag the
    // two would call each other endlessly.
    if (event->type() == QEvent::PaletteChange && !m_applyingAppearance)
        appearanceChanged();
}

// Applies the palette and then has the leaves set their enabled state again, which lets them adapt
// to the new colours. Does nothing once the panel is torn down.
void ConfigurationView::appearanceChanged()
{
    if (m_tornDown)
        return;
    // The flag covers just the palette calls, because their change event is delivered while they
    // run.
    m_applyingAppearance = true;
    // The plain light or dark palette of the application, not a tinted one of a container.
    if (m_avoidVibrant)
        setPalette(QApplication::palette());
    else
        setPalette(QPalette());
    m_applyingAppearance = false;
    const auto leaves = findChildren<ConfigurationViewBaseLeafControl *>();
    for (ConfigurationViewBaseLeafControl *leaf : leaves)
        if (!leaf->isTornDown() && leaf->userInterfaceControlConfiguration())
            leaf->updateEnabledInUserInterface(
                leaf->userInterfaceControlConfiguration()->enabled());
}

// Takes the panel apart once; the destructor calls it too, and a second call returns at once.
// Controls go first and the configuration objects last, so no control outlives the objects it
// shows.
void ConfigurationView::teardown()
{
    if (m_tornDown)
        return;
    // Observer and delegate go first, so neither is called on a half-dismantled panel.
    NotificationCenter::defaultCenter().removeObserver(this);
    m_delegate = nullptr;
    m_windowForSheets = nullptr;
    for (const Description &d :
         std::as_const(m_configurationPointerAndPropertyNameToControlConfiguration))
        d->teardown();
    m_configurationPointerAndPropertyNameToControlConfiguration.clear();
    for (const auto &control : std::as_const(m_topLevelControls)) {
        if (control) {
            // The pages are torn down and deleted before the tab view, which would otherwise
            // delete them with itself before their own teardown had run.
            control->teardown();
            delete control;
        }
    }
    m_topLevelControls.clear();
    delete m_tabView;
    // Set before the objects are returned, so a call coming back from them finds the panel closed
    // and cannot start a rebuild.
    m_tornDown = true;
    // The member list is emptied before the loop, which works on its own copy.
    const Objects objects = std::exchange(m_objects, {});
    for (ConfigurationUserInterface *object : objects)
        object->returnConfiguration();
    m_groupsPathToControlConfigurations.clear();
    m_majorGroupIdentifierToMajorGroupConfiguration.clear();
    m_midGroupPathToMidControlConfiguration.clear();
    m_minorGroupPathToMinorControlConfiguration.clear();
    m_midGroupPathToMidControlPlacementIdentifier.clear();
    m_propertyNamesToDisplay.reset();
    m_propertyNamesToIgnore.reset();
}

// Reuses the kept panel while the objects are the same and in the same order, otherwise builds a
// new one and leaves it in kept for the next call. Without objects or an anchor it returns null
// and keeps the old panel.
std::shared_ptr<ExternalViewWidget> ConfigurationView::showKeptPopover(QPointer<ConfigurationView> &kept,
                                                                       const Objects &objects, QWidget *anchor,
                                                                       BaseFloatingWidget::Edge edge, int width)
{
    if (objects.isEmpty() || !anchor)
        return {};
    // A panel already torn down has an empty list, which cannot equal the objects given here, so
    // it is replaced as well.
    if (!kept || kept->configurationUserInterfaceObjectsToDisplay() != objects) {
        if (kept) {
            // Teardown returns the old panel's objects at once, while the widget itself is deleted
            // later from the event loop.
            kept->teardown();
            kept->deleteLater();
        }
        kept = new ConfigurationView(objects, nullptr, PopoverOrSheetDisplayIntent);
    }
    // Runs for a reused panel too, so its size is worked out again for the width asked this time.
    return kept->showAsPopoverAttachedToView(anchor, edge, width);
}
