#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the signals by which the session or a terminal asks a program to end (SIGTERM, SIGINT,
// SIGHUP) into quitRequested() on the main thread, so that the program quits as it would from
// its menu instead of being cut off. Only the first signal is caught; a second one ends the
// process as usual. One notifier per process.
class QuitSignalNotifier : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignalNotifier(QObject *parent = nullptr);
    ~QuitSignalNotifier() override;
    void teardown();

    // False when the signals could not be caught (another notifier exists, or no pipe).
    bool isActive() const { return m_notifier != nullptr; }

Q_SIGNALS:
    void quitRequested(int signalNumber);

private:
    QSocketNotifier *m_notifier = nullptr;
    bool m_tornDown = false;
};
