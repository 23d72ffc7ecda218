/*
 * Holds what panel controls share: a panel reference that turns null by itself, group identifiers
 * that teardown clears, a font scale and a guarded tab-order link.
 */
#include "ConfigurationViewBaseControl.h"

#include "ConfigurationView.h"

#include <QApplication>

ConfigurationViewBaseControl::ConfigurationViewBaseControl(ConfigurationView *configurationView,
                                                           int displayIntent)
    : m_configurationView(configurationView)
    , m_displayIntent(displayIntent)
{
}

ConfigurationViewBaseControl::~ConfigurationViewBaseControl() = default;

void ConfigurationViewBaseControl::teardown()
{
    m_tornDown = true;
    m_configurationView = nullptr;
    m_majorGroupIdentifier.clear();
    m_midGroupIdentifier.clear();
    m_midGroupPlacementIdentifier.clear();
    m_minorGroupIdentifier.clear();
}

QFont ConfigurationViewBaseControl::systemFontForControlSize(int controlSize, bool bold)
{
    QFont font = QApplication::font();
    // A font sized in pixels reports -1 here, so 10 points stands in; a base of 13 gives 12 for
    // small and 11 for mini.
    const qreal base = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    switch (controlSize) {
    case 1:
        font.setPointSizeF(base - 1);
        break;
    case 2:
        font.setPointSizeF(base - 2);
        break;
    default:
        font.setPointSizeF(base);
        break;
    }
    if (bold)
        font.setWeight(QFont::DemiBold);
    return font;
}

void ConfigurationViewBaseControl::chainKeyView(QWidget *previous, QWidget *next)
{
    // setTabOrder needs both widgets in the same window, so a pair not yet under one window is
    // left unlinked.
    if (previous && next && previous != next && previous->window() == next->window())
        QWidget::setTabOrder(previous, next);
}
