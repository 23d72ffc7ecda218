/*
 * Drives a list of child controls as one. A layout pass copies each child's height function and
 * preferences into ConfigurationViewLayout, which answers with frames and a total height; the
 * frames are applied only when the pass is not a dry run. Layout and keyboard passes go through
 * subControls, which leaves out children that are already gone.
 */
#include "ConfigurationViewBaseGroupControl.h"

ConfigurationViewBaseGroupControl::ConfigurationViewBaseGroupControl(
    ConfigurationView *configurationView, int displayIntent)
    : ConfigurationViewBaseControl(configurationView, displayIntent)
{
}

ConfigurationViewBaseGroupControl::~ConfigurationViewBaseGroupControl()
{
    // Named with its class because a virtual call in a destructor no longer reaches subclasses;
    // each level releases its own part.
    ConfigurationViewBaseGroupControl::teardown();
}

void ConfigurationViewBaseGroupControl::teardown()
{
    // The list is emptied before any child is touched, so a second call, such as the destructor's,
    // finds nothing to do.
    const auto children = std::exchange(m_subControls, {});
    for (const auto &child : children) {
        if (child) {
            child->teardown();
            // Deletion waits for the event loop, since a teardown may start inside a notice from
            // this very child; teardown and hide take it out of use at once.
            child->deleteLater();
            child->hide();
        }
    }
    ConfigurationViewBaseControl::teardown();
}

void ConfigurationViewBaseGroupControl::addSubControl(ConfigurationViewBaseControl *control)
{
    if (control)
        m_subControls.append(control);
}

QList<ConfigurationViewBaseControl *> ConfigurationViewBaseGroupControl::subControls() const
{
    QList<ConfigurationViewBaseControl *> list;
    for (const auto &child : m_subControls)
        if (child)
            list.append(child);
    return list;
}

QWidget *
ConfigurationViewBaseGroupControl::assignNecessaryKeyViewsWithPreviousKeyViewAndReturnNewOne(
    QWidget *previous)
{
    // Each child links its views after the one handed in and passes on its last; one without key
    // views hands the previous view through, so the chain stays unbroken.
    for (ConfigurationViewBaseControl *child : subControls())
        previous = child->assignNecessaryKeyViewsWithPreviousKeyViewAndReturnNewOne(previous);
    return previous;
}

QWidget *ConfigurationViewBaseGroupControl::lastKeyView() const
{
    const auto children = subControls();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (QWidget *view = (*it)->lastKeyView())
            return view;
    return nullptr;
}

bool ConfigurationViewBaseGroupControl::anySubControlMayExpand() const
{
    const auto children = subControls();
    return std::any_of(children.cbegin(), children.cend(),
                       [](auto *c) { return c->mayExpandHeightToFillEmptySpace(); });
}

int ConfigurationViewBaseGroupControl::layoutSubControlsAndReturnHeightForWidth(int width,
                                                                                bool isDryRun,
                                                                                int maximumHeight)
{
    const auto children = subControls();
    QList<ConfigurationViewLayout::Child> layoutChildren;
    layoutChildren.reserve(children.size());
    for (ConfigurationViewBaseControl *child : children) {
        ConfigurationViewLayout::Child c;
        c.requiredHeightForWidth = [child](int w) { return child->requiredHeightForWidth(w); };
        c.prefersTwoColumnLayout = child->prefersTwoColumnLayout();
        c.preferresLargerMarginAfterControl = child->preferresLargerMarginAfterControl();
        c.additionalSpacingBeforeControl = child->additionalSpacingBeforeControl();
        c.additionalSpacingAfterControl = child->additionalSpacingAfterControl();
        c.mayExpandHeightToFillEmptySpace = child->mayExpandHeightToFillEmptySpace();
        layoutChildren.append(c);
    }
    const auto result = ConfigurationViewLayout::layoutChildren(layoutChildren, m_margins, width,
                                                                isDryRun, maximumHeight);
    if (!isDryRun) {
        // Frames match children by position in the same filtered list. The geometry goes first
        // because a child's layoutSubviews reads its own width and height.
        for (int i = 0; i < children.size(); ++i) {
            children.at(i)->setGeometry(result.frames.at(i));
            children.at(i)->layoutSubviews();
        }
    }
    return result.height;
}
