#pragma once

#include "media/ScannerBackend.h"

#include <QImage>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <atomic>

class SaneScannerWorker;

// Scanning over SANE. Every SANE call runs on one worker thread (device discovery can block
// on network backends for seconds); the answers come back to the main thread as signals.
// Scanners are found by polling every 3 seconds while anyone browses: SANE has no notice of
// scanners coming and going. sane_exit runs when the application object goes away.
class SaneScannerBackend : public ScannerBackend
{
    Q_OBJECT
public:
    static constexpr int PollIntervalMilliseconds = 3000;

    SaneScannerBackend();
    ~SaneScannerBackend() override;

    bool isAvailable() const override;
    void startBrowsing() override;
    void stopBrowsing() override;
    QList<ScannerDevice> knownDevices() const override { return m_devices; }

    void requestOpenSession(const QString &scanner) override;
    void requestCloseSession(const QString &scanner) override;
    void requestSelectFunctionalUnit(const QString &scanner, int type) override;
    void setResolution(const QString &scanner, int dpi) override;
    void setColorMode(const QString &scanner, int bitDepth, int pixelDataType) override;
    void requestScan(const QString &scanner, const QString &pngPath) override;
    void cancelScan(const QString &scanner) override;

    // Ends the worker: closes every scanner and runs sane_exit. Safe twice.
    void shutDown();

    // What a "source" value names: 0 flatbed, 1 positive transparency, 2 negative
    // transparency, 3 document feeder, 4 anything else.
    static int functionalUnitTypeForSource(const QString &source);
    // The resolutions offered for a range of resolutions: the usual steps inside it, or the
    // range's ends when no step lies inside.
    static QList<int> resolutionsInRange(int minimum, int maximum);
    // The largest image a scan may produce before reading starts (bytes).
    static constexpr qint64 MaximumImageBytes = qint64(1) << 30;

private:
    void poll();
    void devicesListed(const QList<ScannerDevice> &devices);

    QThread m_thread;
    SaneScannerWorker *m_worker = nullptr;
    QTimer m_pollTimer;
    int m_browsers = 0;
    bool m_pollRunning = false;
    bool m_available = false;
    bool m_shutDown = false;
    QList<ScannerDevice> m_devices;
};
