#include "PreferencePaneFamilySearch.h"

#include "PreferencePaneControls.h"
#include "PreferencePaneRegistry.h"
#include "platform/L10n.h"

#include <QLabel>
#include <QVBoxLayout>

ALR_REGISTER_PREFERENCE_PANE(PreferencePaneFamilySearch)

void PreferencePaneWithPendingSettings::loadNib()
{
    PreferencePane::loadNib();
    QWidget *view = makeContentView(QSize(460, 140));
    if (view->layout())
        return;
    QVBoxLayout *layout = PreferencePaneControls::paneLayout(view);
    QLabel *note = PreferencePaneControls::explanation(L10n::app(m_noteKey), view);
    note->setObjectName(QStringLiteral("pendingSettingsNote"));
    layout->addWidget(note);
    layout->addStretch(1);
    view->resize(view->sizeHint().expandedTo(QSize(460, 140)));
}
