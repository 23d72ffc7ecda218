/*
 * Builds a form with two popups, one for the interval of automatic backups and one for the storage
 * format, each followed by a line of explanation. The form is complete once the constructor
 * returns. Both popups read and write the shared BackupRestoreManager directly, so no setting is
 * held here and no separate save step exists. The number a popup passes on is the position of its
 * title, which is then cast to the manager's enum.
 */
#include "BackupRestoreManagerEditBackupConfigurationController.h"

#include "BackupRestoreManager.h"
#include "core/forms/FreeformControlsLabelControlDescription.h"
#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/FreeformControlsPopupButtonControlDescription.h"
#include "core/forms/FreeformControlsSectionDescription.h"

BackupRestoreManagerEditBackupConfigurationController::
    BackupRestoreManagerEditBackupConfigurationController(
        CoreDataPackageController *packageController,
        BackupRestoreManagerEditBackupConfigurationControllerDelegate *delegate)
    : m_packageController(packageController)
    , m_delegate(delegate)
    , m_description(std::make_shared<FreeformControlsDescription>())
{
    buildDescription();
}

BackupRestoreManagerEditBackupConfigurationController::
    ~BackupRestoreManagerEditBackupConfigurationController()
{
    teardown();
}

void BackupRestoreManagerEditBackupConfigurationController::teardown()
{
    // The destructor calls this too, so a second run has to end here. The form description stays
    // alive for whoever still shares it.
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_delegate = nullptr;
    m_packageController = nullptr;
    // The form's controls keep no reference back to this controller.
}

QStringList BackupRestoreManagerEditBackupConfigurationController::intervalTitles()
{
    // A title's position is the value cast to BackupInterval: "Once a day" stands at 3 and is
    // stored as 3. Moving or inserting a title changes what the choices after it mean.
    return {QStringLiteral("Never"),       QStringLiteral("After every save"),
            QStringLiteral("Once an hour"), QStringLiteral("Once a day"),
            QStringLiteral("Once a week"),  QStringLiteral("Once a month")};
}

QStringList BackupRestoreManagerEditBackupConfigurationController::formatTitles()
{
    // Position 0 is ZipArchive and position 1 is PackageFolder, so this order must stay in step
    // with StorageFormat.
    return {QStringLiteral("Compressed archive (zip)"), QStringLiteral("Family tree package")};
}

namespace {

// Makes a popup whose items stand for the values 0 to titles.size() - 1. The current value comes
// from one callback and a choice goes out through the other, so the popup works for any setting
// kept as a small number.
std::shared_ptr<FreeformControlsPopupButtonControlDescription>
choicePopup(const QString &identifier, const QString &title, const QStringList &titles,
            std::function<int()> current, std::function<void(int)> choose)
{
    auto popup = std::make_shared<FreeformControlsPopupButtonControlDescription>(identifier);
    popup->setTitleLabel(title);
    FreeformControlsMenuItems items;
    // The items belong to the popup and their actions point back to it. A shared pointer in those
    // actions would form a cycle that keeps both alive, hence the raw one.
    FreeformControlsPopupButtonControlDescription *raw = popup.get();
    for (int value = 0; value < titles.size(); ++value) {
        auto item = std::make_shared<FreeformControlsMenuItem>(titles.at(value));
        item->setRepresentedObject(value);
        item->setAction([raw, value](FreeformControlsMenuItem *) { raw->assignValue(value); });
        items.push_back(item);
    }
    popup->setItems(std::move(items));
    popup->setValueGetter([current] { return QVariant(current()); });
    // The setter takes any QVariant, so the value is checked before a caller casts it to an enum.
    // With six titles 0 to 5 pass; 6, -1 or a text that is no number is dropped silently.
    popup->setValueSetter([choose, count = int(titles.size())](const QVariant &value) {
        bool ok = false;
        const int chosen = value.toInt(&ok);
        if (ok && chosen >= 0 && chosen < count)
            choose(chosen);
    });
    return popup;
}

std::shared_ptr<FreeformControlsLabelControlDescription> explanation(const QString &identifier,
                                                                     const QString &text)
{
    auto label = std::make_shared<FreeformControlsLabelControlDescription>(identifier);
    label->assignValue(text);
    label->setTitleLabelHidden(true);
    label->setEditable(false);
    label->setSizeModeToUseForControl(2);
    return label;
}

} // namespace

void BackupRestoreManagerEditBackupConfigurationController::buildDescription()
{
    auto section = std::make_shared<FreeformControlsSectionDescription>(
        QStringLiteral("BackupSettings"));
    section->addControlDescription(choicePopup(
        IntervalIdentifier, QStringLiteral("Automatic backups"), intervalTitles(),
        [] { return int(BackupRestoreManager::sharedBackupRestoreManager().automaticBackupInterval()); },
        [](int value) {
            // The cast does no check of its own; it relies on the range test in choicePopup().
            BackupRestoreManager::sharedBackupRestoreManager().setAutomaticBackupInterval(
                BackupRestoreManager::BackupInterval(value));
        }));
    section->addControlDescription(explanation(
        QStringLiteral("automaticBackupIntervalExplanation"),
        QStringLiteral("An automatic backup is made after saving once the chosen time has passed "
                       "since the last one. Backups before a conversion are always made.")));
    section->addControlDescription(choicePopup(
        FormatIdentifier, QStringLiteral("Keep backups as"), formatTitles(),
        [] { return int(BackupRestoreManager::sharedBackupRestoreManager().backupFormat()); },
        [](int value) {
            BackupRestoreManager::sharedBackupRestoreManager().setBackupFormat(
                BackupRestoreManagerAvailableBackup::StorageFormat(value));
        }));
    section->addControlDescription(explanation(
        QStringLiteral("backupFormatExplanation"),
        QStringLiteral("These settings apply to the backups of all family trees.")));
    section->setControlsLayoutStrategies(
        {UserInterfaceLayoutStrategy::verticalStack(8, QMargins(20, 16, 20, 16))});
    m_description->addSection(section);
}
