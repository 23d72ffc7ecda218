/*
 * Shows a check box for the statistics consent and a button that brings suppressed warnings back.
 * The consent isn't kept in the pane: update() reads it from the shared TovaneStats object, and a
 * click writes it straight back. The reset takes effect at once and turns its button off until
 * update() runs again.
 */
#include "PreferencePaneGeneral.h"

#include "PreferencePaneControls.h"
#include "PreferencePaneRegistry.h"
#include "core/database/Question.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "stats/TovaneStats.h"
#include "panes/WarningSuppressionKeys.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ALR_REGISTER_PREFERENCE_PANE(PreferencePaneGeneral)

QStringList PreferencePaneGeneral::suppressionDefaultsKeys()
{
    return WarningSuppressionKeys::all();
}

void PreferencePaneGeneral::loadNib()
{
    PreferencePane::loadNib();
    QWidget *view = makeContentView(QSize(520, 220));
    // The widgets are built once; a view with a layout already has them.
    if (view->layout())
        return;
    QVBoxLayout *layout = PreferencePaneControls::paneLayout(view);
    layout->addWidget(
        PreferencePaneControls::heading(L10n::app("_PreferencePaneGeneral_StatisticsTitle"), view));
    m_tovaneStatsCheckbox = new QCheckBox(L10n::app("_PreferencePaneGeneral_AllowStatistics"), view);
    m_tovaneStatsCheckbox->setObjectName(QStringLiteral("tovaneStatsCheckbox"));
    // setChecked() doesn't emit clicked, so update() can set the box without writing the consent
    // back.
    connect(m_tovaneStatsCheckbox, &QCheckBox::clicked, this,
            &PreferencePaneGeneral::tovaneStatsCheckboxChanged);
    layout->addWidget(m_tovaneStatsCheckbox);
    layout->addWidget(PreferencePaneControls::explanation(
        L10n::app("_PreferencePaneGeneral_StatisticsExplanation"), view));
    layout->addSpacing(14);
    layout->addWidget(
        PreferencePaneControls::heading(L10n::app("_PreferencePaneGeneral_WarningsTitle"), view));
    layout->addWidget(PreferencePaneControls::explanation(
        L10n::app("_PreferencePaneGeneral_WarningsExplanation"), view));
    auto *row = new QHBoxLayout;
    m_resetAllWarningsButton =
        new QPushButton(L10n::app("_PreferencePaneGeneral_ResetAllWarnings"), view);
    m_resetAllWarningsButton->setObjectName(QStringLiteral("resetAllWarningsButton"));
    connect(m_resetAllWarningsButton, &QPushButton::clicked, this,
            &PreferencePaneGeneral::resetAllWarnings);
    row->addWidget(m_resetAllWarningsButton);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    view->resize(view->sizeHint().expandedTo(QSize(520, 220)));
    update();
}

void PreferencePaneGeneral::update()
{
    PreferencePane::update();
    if (!m_tovaneStatsCheckbox)
        return;
    // Without a statistics service to send to there is nothing to allow.
    const TovaneStats *stats = TovaneStats::sharedStats();
    // With no shared object, or with a disabled one, the box can't be used. The tick is read
    // separately, so a disabled service can still show a consent given earlier.
    m_tovaneStatsCheckbox->setEnabled(stats && stats->isEnabled());
    m_tovaneStatsCheckbox->setChecked(stats && stats->collectingStatsAllowed());
    m_resetAllWarningsButton->setEnabled(true);
}

void PreferencePaneGeneral::tovaneStatsCheckboxChanged()
{
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->setCollectingStatsAllowed(m_tovaneStatsCheckbox->isChecked());
}

// Suppression is held in two places: flags in the user defaults, removed here key by key, and the
// "do not ask again" state that Question clears itself. The reset works without a built pane,
// which is why the button is checked before it is turned off.
void PreferencePaneGeneral::resetAllWarnings()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    for (const QString &key : suppressionDefaultsKeys())
        defaults.removeObjectForKey(key);
    Question::resetAllDoNotAskAgainQuestions();
    if (m_resetAllWarningsButton)
        m_resetAllWarningsButton->setEnabled(false);
}
