/*
 * Builds one text field for each key that FamilySearchSettings lists and keeps the fields in step
 * with the stored user defaults. update() copies the stored values into the fields, and
 * commitField() carries one field back when its edit ends or the pane is about to go. The status
 * line is worked out from the stored values, so it is refreshed after each load and each change.
 */
#include "PreferencePaneFamilySearch.h"

#include "PreferencePaneControls.h"
#include "PreferencePaneRegistry.h"
#include "core/familysearch/FamilySearchSettings.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ALR_REGISTER_PREFERENCE_PANE(PreferencePaneFamilySearch)

void PreferencePaneFamilySearch::loadNib()
{
    PreferencePane::loadNib();
    QWidget *view = makeContentView(QSize(560, 320));
    // A layout on the view means that the pane is already built; going on would add a second set
    // of fields.
    if (view->layout())
        return;
    QVBoxLayout *layout = PreferencePaneControls::paneLayout(view);
    layout->addWidget(PreferencePaneControls::explanation(
        L10n::app("_PreferencePaneFamilySearch_Explanation", QStringLiteral("FamilySearch")), view));
    auto *form = new QFormLayout;
    for (const QString &key : FamilySearchSettings::allKeys()) {
        auto *field = new QLineEdit(view);
        field->setObjectName(key);
        field->setClearButtonEnabled(true);
        field->setMinimumWidth(320);
        if (key == FamilySearchSettings::AppKeyKey)
            field->setEchoMode(QLineEdit::PasswordEchoOnEdit);
        connect(field, &QLineEdit::editingFinished, this, [this, key] { commitField(key); });
        m_fields.insert(key, field);
        QString label = FamilySearchSettings::localizedNameOfKey(key);
        if (!label.isEmpty())
            label[0] = label[0].toUpper();
        form->addRow(label + QLatin1Char(':'), field);
    }
    layout->addLayout(form);
    m_statusLabel = new QLabel(view);
    m_statusLabel->setObjectName(QStringLiteral("familySearchStatusLabel"));
    m_statusLabel->setWordWrap(true);
    layout->addWidget(m_statusLabel);
    layout->addStretch(1);
    view->resize(view->sizeHint().expandedTo(QSize(560, 320)));
    update();
}

void PreferencePaneFamilySearch::update()
{
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        it.value()->setText(FamilySearchSettings::stringValue(it.key()));
    updateStatus();
}

void PreferencePaneFamilySearch::paneWillBeRemoved()
{
    // A field that still has the focus may not have sent editingFinished yet, so its text is
    // stored here. Unchanged fields drop out early in commitField().
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        commitField(it.key());
}

void PreferencePaneFamilySearch::commitField(const QString &key)
{
    QLineEdit *field = m_fields.value(key);
    if (!field)
        return;
    // Spaces at the ends don't count: with "abc" stored, typing " abc " compares equal, and
    // nothing is written or posted.
    const QString value = field->text().trimmed();
    const QString old = FamilySearchSettings::stringValue(key);
    if (value == old)
        return;
    // An emptied field removes its key instead of storing an empty string. The write comes before
    // the status line and the notification, so both follow the new value. Filling a setting that
    // was empty posts nothing.
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    if (value.isEmpty())
        defaults.removeObjectForKey(key);
    else
        defaults.setString(key, value);
    updateStatus();
    // A connection that was in use changes under the signed-in databases: they sign out.
    if (!old.isEmpty())
        NotificationCenter::defaultCenter().postNotification(FamilySearchSettings::DidDisableFamilySearchNotification,
                                                             this);
}

void PreferencePaneFamilySearch::updateStatus()
{
    if (!m_statusLabel)
        return;
    // The line follows what is stored: a field counts once its edit is committed.
    const QString reason = FamilySearchSettings::notSetUpReason();
    m_statusLabel->setText(reason.isEmpty()
                               ? L10n::app("_PreferencePaneFamilySearch_SetUp", QStringLiteral("FamilySearch"))
                               : reason);
}
