/*
 * Fills a preference pane with one pop-up whose items carry map type numbers as their data, and
 * registers the class so that the preferences window can make it by name. loadNib() builds the
 * controls once and binds the pop-up to an integer user default; update() reads that default again
 * and selects the matching item.
 */
#include "PreferencePaneMaps.h"

#include "PreferencePaneControls.h"
#include "PreferencePaneRegistry.h"
#include "corewidgets/MapCanvasView.h"
#include "entry/MapKitWidget.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QLabel>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

ALR_REGISTER_PREFERENCE_PANE(PreferencePaneMaps)

void PreferencePaneMaps::loadNib()
{
    PreferencePane::loadNib();
    QWidget *view = makeContentView(QSize(460, 160));
    // A view that has a layout is filled already; going on would add a second pop-up and point
    // m_mapTypePopUp at it.
    if (view->layout())
        return;
    QVBoxLayout *layout = PreferencePaneControls::paneLayout(view);
    auto *form = new QFormLayout;
    m_mapTypePopUp = new QComboBox(view);
    m_mapTypePopUp->setObjectName(QStringLiteral("mapTypePopUp"));
    // The map types the map draws.
    m_mapTypePopUp->addItem(L10n::app("_PreferencePaneMaps_Standard"),
                            int(MapCanvasView::StandardMapType));
    m_mapTypePopUp->addItem(L10n::app("_PreferencePaneMaps_Muted"), int(MapCanvasView::MutedMapType));
    PreferencePaneControls::bindPopUpToIntegerDefault(m_mapTypePopUp, MapKitWidget::DefaultMapTypeKey);
    form->addRow(L10n::app("_PreferencePaneMaps_MapTypeLabel"), m_mapTypePopUp);
    layout->addLayout(form);
    layout->addWidget(
        PreferencePaneControls::explanation(L10n::app("_PreferencePaneMaps_Explanation"), view));
    layout->addStretch(1);
    // The preferences window takes its size from this view. A hint of 500 x 120 becomes 500 x 160,
    // the larger value of each side.
    view->resize(view->sizeHint().expandedTo(QSize(460, 160)));
}

void PreferencePaneMaps::update()
{
    PreferencePane::update();
    if (m_mapTypePopUp)
        PreferencePaneControls::selectItemWithTag(
            m_mapTypePopUp,
            int(UserDefaults::standardUserDefaults().integerForKey(MapKitWidget::DefaultMapTypeKey)));
}
