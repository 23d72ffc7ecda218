/*
 * Builds three pop-ups whose choices become the defaults for a new citation. Each menu is first
 * retitled, then turned into a pop-up, then bound to an integer preference, so the binding does
 * the storing and the pane keeps no state besides the three pointers.
 */
#include "PreferencePaneDefaultValues.h"

#include "PreferencePaneControls.h"
#include "PreferencePaneRegistry.h"
#include "controls/SourceRelationMenus.h"
#include "core/model/SourceRelation.h"
#include "platform/L10n.h"

#include <QLabel>
#include <QComboBox>
#include <QFormLayout>
#include <QMenu>
#include <QVBoxLayout>

ALR_REGISTER_PREFERENCE_PANE(PreferencePaneDefaultValues)

QMenu *PreferencePaneDefaultValues::updateMenuForPrefValuesString(QMenu *menu)
{
    // A null menu is handed straight back, so the call can be nested in another without a check.
    if (!menu)
        return menu;
    const QString format = L10n::app("_PreferencePaneDefaultValues_DefaultValueMenuTitle");
    // The old title is wrapped in place, so a second pass over the same menu would wrap the
    // already wrapped titles again. Separators have no title to wrap.
    for (QAction *item : menu->actions())
        if (!item->isSeparator())
            item->setText(format.arg(item->text()));
    return menu;
}

void PreferencePaneDefaultValues::loadNib()
{
    PreferencePane::loadNib();
    QWidget *view = makeContentView(QSize(480, 200));
    // A layout already on the view means the rows were built by an earlier call; going on would
    // add them twice.
    if (view->layout())
        return;
    QVBoxLayout *layout = PreferencePaneControls::paneLayout(view);
    layout->addWidget(PreferencePaneControls::explanation(
        L10n::app("_PreferencePaneDefaultValues_Explanation"), view));
    auto *form = new QFormLayout;
    const auto addRow = [&](const char *labelKey, QMenu *menu, const QString &key) {
        QComboBox *popUp =
            PreferencePaneControls::popUpFromMenu(updateMenuForPrefValuesString(menu), view);
        popUp->setObjectName(key);
        // Binding comes after the pop-up is filled from the menu, so the items exist when the
        // stored tag is matched to one.
        PreferencePaneControls::bindPopUpToIntegerDefault(popUp, key);
        form->addRow(L10n::app(QString::fromLatin1(labelKey)), popUp);
        return popUp;
    };
    m_quality = addRow("_PreferencePaneDefaultValues_Quality",
                       SourceRelationMenus::sourceRelationQualityMenu(), SourceRelation::DefaultQualityKey);
    m_information = addRow("_PreferencePaneDefaultValues_Information",
                           SourceRelationMenus::sourceRelationInformationMenu(),
                           SourceRelation::DefaultInformationKey);
    m_evidence = addRow("_PreferencePaneDefaultValues_Evidence",
                        SourceRelationMenus::sourceRelationEvidenceMenu(), SourceRelation::DefaultEvidenceKey);
    layout->addLayout(form);
    layout->addStretch(1);
    view->resize(view->sizeHint().expandedTo(QSize(480, 200)));
}

void PreferencePaneDefaultValues::paneWillBeRemoved()
{
    // Every choice is stored when it is made; nothing is pending.
    PreferencePane::paneWillBeRemoved();
}
