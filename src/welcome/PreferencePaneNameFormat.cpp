/*
 * Builds two pop-ups from the same menu of person name formats, one for display and one for
 * sorting, each bound to an integer user default of its own. All the work is done in loadNib(),
 * which fills the content view once; the class has no update() of its own, so a refresh runs the
 * base class's.
 */
#include "PreferencePaneNameFormat.h"

#include "PreferencePaneControls.h"
#include "PreferencePaneRegistry.h"
#include "controls/PersonGenderMenu.h"
#include "core/model/PersonNameFormat.h"
#include "platform/L10n.h"

#include <QLabel>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

ALR_REGISTER_PREFERENCE_PANE(PreferencePaneNameFormat)

void PreferencePaneNameFormat::loadNib()
{
    PreferencePane::loadNib();
    QWidget *view = makeContentView(QSize(520, 180));
    if (view->layout())
        return;
    QVBoxLayout *layout = PreferencePaneControls::paneLayout(view);
    auto *form = new QFormLayout;
    // The key serves twice, as the user default the pop-up is bound to and as the widget's object
    // name, so changing a key also changes the name the pop-up is found by.
    const auto addRow = [&](const char *labelKey, const QString &key, int standardFormat) {
        QComboBox *popUp =
            PreferencePaneControls::popUpFromMenu(PersonGenderMenu::menuForPersonNameFormats(), view);
        popUp->setObjectName(key);
        PreferencePaneControls::bindPopUpToIntegerDefault(popUp, key, standardFormat);
        form->addRow(L10n::app(QString::fromLatin1(labelKey)), popUp);
        return popUp;
    };
    m_nameFormat = addRow("_PreferencePaneNameFormat_DisplayLabel", PersonNameFormat::DisplayDefaultsKey,
                          PersonNameFormat::FirstMiddleLast);
    m_nameFormatForSorting = addRow("_PreferencePaneNameFormat_SortingLabel",
                                    PersonNameFormat::SortingDefaultsKey,
                                    PersonNameFormat::LastCommaFirstMiddle);
    layout->addLayout(form);
    layout->addWidget(PreferencePaneControls::explanation(
        L10n::app("_PreferencePaneNameFormat_Explanation"), view));
    layout->addStretch(1);
    view->resize(view->sizeHint().expandedTo(QSize(520, 180)));
}
