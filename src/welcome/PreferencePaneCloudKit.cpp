/*
 * Shows in one wrapped text whether cloud synchronisation can be used, and why not when it cannot.
 * loadNib builds the text once and then adds the pane as a delegate of the shared coordinator,
 * whose account status callback runs update again. The text is worked out anew on each update.
 */
#include "PreferencePaneCloudKit.h"

#include "PreferencePaneControls.h"
#include "PreferencePaneRegistry.h"
#include "core/cloud/CloudProvider.h"
#include "platform/L10n.h"

#include <QLabel>
#include <QVBoxLayout>

ALR_REGISTER_PREFERENCE_PANE(PreferencePaneCloudKit)

PreferencePaneCloudKit::~PreferencePaneCloudKit()
{
    // Undoes the addDelegate of loadNib; a pane whose view was never built has nothing to take
    // back.
    if (m_observing)
        CloudKitCoordinator::sharedCloudKitCoordinator()->removeDelegate(this);
}

void PreferencePaneCloudKit::loadNib()
{
    PreferencePane::loadNib();
    QWidget *view = makeContentView(QSize(460, 140));
    if (view->layout())
        return;
    QVBoxLayout *layout = PreferencePaneControls::paneLayout(view);
    m_statusLabel = new QLabel(view);
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(m_statusLabel);
    layout->addWidget(
        PreferencePaneControls::explanation(L10n::app("_PreferencePaneCloudKit_Explanation"), view));
    layout->addStretch(1);
    view->resize(view->sizeHint().expandedTo(QSize(460, 140)));
    // Added once the label exists and only on the pass that builds the view, so the pane is added
    // once.
    CloudKitCoordinator::sharedCloudKitCoordinator()->addDelegate(this);
    m_observing = true;
}

void PreferencePaneCloudKit::update()
{
    PreferencePane::update();
    if (!m_statusLabel)
        return;
    CloudKitCoordinator *coordinator = CloudKitCoordinator::sharedCloudKitCoordinator();
    const QString reason = coordinator->notAvailableReasonToDisplayToUser();
    // The coordinator's own reason goes before the account state, which is only asked when no
    // reason is given.
    if (!reason.isEmpty())
        m_statusLabel->setText(reason);
    else if (coordinator->provider()->accountStatus() != CloudProvider::AccountAvailable)
        m_statusLabel->setText(L10n::app("_PreferencePaneCloudKit_NoAccount"));
    else
        m_statusLabel->setText(L10n::app("_PreferencePaneCloudKit_Available"));
}
