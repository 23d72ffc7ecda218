#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSizeF>
#include <QString>

// A scanner as the scan sheet knows it: an identifier that stays the same while it is
// attached, and the name shown.
struct ScannerDevice
{
    QString identifier;
    QString name;
    bool operator==(const ScannerDevice &other) const { return identifier == other.identifier; }
};

// One functional unit of a scanner (flatbed, transparency unit, document feeder) with what it
// offers and what it is set to.
struct ScannerFunctionalUnit
{
    // 0 flatbed, 1 positive transparency, 2 negative transparency, 3 document feeder, others unknown.
    int type = 0;
    QList<int> supportedResolutions;
    int resolution = 0;
    QList<int> supportedBitDepths;
    int bitDepth = 8;
    // 0 black and white, 1 grey, 2 RGB.
    int pixelDataType = 2;
    // Millimetres; empty when the scanner does not say.
    QSizeF physicalSize;
};

// The scanners of the machine, as the scan sheet drives them. Every request answers later
// through a signal on the main thread; answers name the scanner they concern. Scanners are
// found by browsing, which reports scanners arriving and going in batches ("more coming").
class ScannerBackend : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether scanning can work at all (the scanner library could be started).
    virtual bool isAvailable() const = 0;
    // Looks for scanners while anyone browses (calls are counted); arrivals and departures
    // are reported as they are found.
    virtual void startBrowsing() = 0;
    virtual void stopBrowsing() = 0;
    // The scanners found so far, in the order found.
    virtual QList<ScannerDevice> knownDevices() const = 0;

    virtual void requestOpenSession(const QString &scanner) = 0;
    virtual void requestCloseSession(const QString &scanner) = 0;
    virtual void requestSelectFunctionalUnit(const QString &scanner, int type) = 0;
    virtual void setResolution(const QString &scanner, int dpi) = 0;
    virtual void setColorMode(const QString &scanner, int bitDepth, int pixelDataType) = 0;
    // Scans the whole area of the selected unit into a PNG file at the path.
    virtual void requestScan(const QString &scanner, const QString &pngPath) = 0;
    virtual void cancelScan(const QString &scanner) = 0;

    // The backend the scan sheet uses: SANE unless a test set another (not owned; null
    // returns to SANE).
    static ScannerBackend *sharedBackend();
    static void setSharedBackend(ScannerBackend *backend);

signals:
    void deviceAdded(const ScannerDevice &device, bool moreComing);
    void deviceRemoved(const QString &scanner, bool moreGoing);
    void sessionOpened(const QString &scanner, const QString &error);
    // After a session opened: the unit types the scanner offers.
    void deviceBecameReady(const QString &scanner, const QList<int> &functionalUnitTypes);
    void functionalUnitSelected(const QString &scanner, const ScannerFunctionalUnit &unit,
                                const QString &error);
    void scannedToPath(const QString &scanner, const QString &path);
    // The end of a scan; an empty error means it succeeded.
    void scanCompleted(const QString &scanner, const QString &error);
    void errorEncountered(const QString &scanner, const QString &error);
};

Q_DECLARE_METATYPE(ScannerDevice)
Q_DECLARE_METATYPE(ScannerFunctionalUnit)
