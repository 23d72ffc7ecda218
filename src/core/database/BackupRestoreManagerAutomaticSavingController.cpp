/*
 * Turns a repeating timer into save requests: each timeout checks the suspend counter, the package
 * hooks and the delegate's consent before the delegate is told to save. A change of the interval
 * in the user defaults restarts the timer. Teardown is final: afterwards neither the timer nor a
 * direct call asks for a save.
 */
#include "BackupRestoreManagerAutomaticSavingController.h"

#include "platform/UserDefaults.h"

#include <QTimer>

BackupRestoreManagerAutomaticSavingController::BackupRestoreManagerAutomaticSavingController(
    PackageHooks package, UserDefaults *defaults, QObject *parent)
    : QObject(parent)
    , m_package(std::move(package))
    , m_defaults(defaults ? defaults : &UserDefaults::standardUserDefaults())
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, [this] { autoSaveNowIfAppropriate(); });
    m_defaults->addObserver(this, IntervalKey, [this](const QString &, const QVariant &) {
        restartTimer();
    });
    restartTimer();
}

BackupRestoreManagerAutomaticSavingController::~BackupRestoreManagerAutomaticSavingController()
{
    teardown();
}

void BackupRestoreManagerAutomaticSavingController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_timer->stop();
    // The defaults object must still exist here, because the observer is removed through it.
    m_defaults->removeObserver(this);
    m_delegate = nullptr;
    m_package = {};
}

int BackupRestoreManagerAutomaticSavingController::autoSaveIntervalSeconds() const
{
    if (m_defaults->objectIsMissing(IntervalKey))
        return DefaultIntervalSeconds;
    // A negative value becomes 0, which leaves the timer off, and 100000 becomes 86400; that cap
    // times 1000 still fits the int of milliseconds in restartTimer().
    return int(qBound(qint64(0), m_defaults->integerForKey(IntervalKey), qint64(24 * 3600)));
}

bool BackupRestoreManagerAutomaticSavingController::isRunning() const
{
    return m_timer->isActive();
}

void BackupRestoreManagerAutomaticSavingController::restartTimer()
{
    if (m_tornDown)
        return;
    m_timer->stop();
    const int seconds = autoSaveIntervalSeconds();
    if (seconds > 0)
        m_timer->start(seconds * 1000);
}

void BackupRestoreManagerAutomaticSavingController::suspendAutoSave()
{
    ++m_suspendCounter;
}

void BackupRestoreManagerAutomaticSavingController::resumeAutoSave()
{
    // An unmatched resume leaves the counter at 0; at -1 the next suspend would only bring it back
    // to 0 and suspend nothing.
    if (m_suspendCounter <= 0) {
        m_suspendCounter = 0;
        qInfo("resumeAutoSave called to often!");
        return;
    }
    --m_suspendCounter;
}

bool BackupRestoreManagerAutomaticSavingController::autoSaveNowIfAppropriate()
{
    if (m_tornDown || !m_delegate || isAutoSaveSuspended())
        return false;
    // Without this hook no save is requested, whereas a missing isReadOnly hook counts as
    // writable.
    if (!m_package.hasUnsavedChanges || !m_package.hasUnsavedChanges())
        return false;
    if (m_package.isReadOnly && m_package.isReadOnly())
        return false;
    if (!m_delegate->backupRestoreManagerAutomaticSavingControllerShouldAutoSaveNow(this))
        return false;
    m_delegate->backupRestoreManagerAutomaticSavingControllerWantsToAutoSaveNow(this);
    return true;
}
