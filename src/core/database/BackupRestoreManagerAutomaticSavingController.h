#pragma once

#include <QObject>

#include <functional>

class BackupRestoreManagerAutomaticSavingController;
class QTimer;
class UserDefaults;

// What the automatic-saving controller asks of its owner (the document).
class BackupRestoreManagerAutomaticSavingControllerDelegate
{
public:
    virtual ~BackupRestoreManagerAutomaticSavingControllerDelegate() = default;
    // Whether saving now is fine (for example, not while a sheet is editing). Default: yes.
    virtual bool backupRestoreManagerAutomaticSavingControllerShouldAutoSaveNow(
        BackupRestoreManagerAutomaticSavingController *)
    {
        return true;
    }
    // Save now.
    virtual void backupRestoreManagerAutomaticSavingControllerWantsToAutoSaveNow(
        BackupRestoreManagerAutomaticSavingController *controller) = 0;
};

// Asks its delegate to save an open database at a regular interval ("AutomaticSavingInterval"
// in the user defaults, in seconds; 0 switches it off), when the database has unsaved changes
// and is writable. Suspension nests: every suspendAutoSave() needs its resumeAutoSave().
class BackupRestoreManagerAutomaticSavingController : public QObject
{
    Q_OBJECT
public:
    static inline const QString IntervalKey = QStringLiteral("AutomaticSavingInterval");
    static constexpr int DefaultIntervalSeconds = 300;

    // The seam to the package controller.
    struct PackageHooks
    {
        std::function<bool()> hasUnsavedChanges;
        std::function<bool()> isReadOnly;
    };

    // Starts at once. defaults: the standard user defaults unless given (tests).
    explicit BackupRestoreManagerAutomaticSavingController(PackageHooks package,
                                                           UserDefaults *defaults = nullptr,
                                                           QObject *parent = nullptr);
    ~BackupRestoreManagerAutomaticSavingController() override;

    void setDelegate(BackupRestoreManagerAutomaticSavingControllerDelegate *delegate)
    {
        m_delegate = delegate;
    }
    BackupRestoreManagerAutomaticSavingControllerDelegate *delegate() const { return m_delegate; }

    int autoSaveIntervalSeconds() const;
    bool isRunning() const;

    void suspendAutoSave();
    void resumeAutoSave();
    bool isAutoSaveSuspended() const { return m_suspendCounter > 0; }

    // What the timer does: asks the delegate to save when everything allows it. True when asked.
    bool autoSaveNowIfAppropriate();

    void teardown();

private:
    void restartTimer();

    PackageHooks m_package;
    UserDefaults *m_defaults = nullptr;
    BackupRestoreManagerAutomaticSavingControllerDelegate *m_delegate = nullptr;
    QTimer *m_timer = nullptr;
    qint64 m_suspendCounter = 0;
    bool m_tornDown = false;
};
