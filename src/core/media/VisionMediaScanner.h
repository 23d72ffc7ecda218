#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

class BaseObject;
class CoreDataPackageController;
class MediaPicture;
class QImage;
class QThreadPool;

// One face found on a picture: its rectangle relative to the picture, measured from the lower
// left corner as person rectangles are.
struct VisionMediaScannerFaceInformation
{
    QRectF relativeFaceRect;
};

// What the scanner knows of one picture file.
struct VisionMediaScannerInformation
{
    QList<std::shared_ptr<const VisionMediaScannerFaceInformation>> faceInformations;
};

// Finds the faces on the pictures of one database, in the background on one low-priority worker
// thread, so that the picture canvas can offer them for assigning persons. Every file is scanned
// once: results are kept in memory and in the user's cache folder (outside the package, so never
// in backups), keyed by the file's name, size and modification time. Nothing leaves the machine
// and nothing is written into the database. It runs while started and while the setting
// "VisionMediaScannerEnabled" is on; results reach the main thread, which hears of them by the
// notification below (sent with the picture as its object).
class VisionMediaScanner : public QObject
{
    Q_OBJECT
public:
    static inline const QString DidUpdateInformationForMediaPictureNotification =
        QStringLiteral("VisionMediaScannerDidUpdateInformationForMediaPictureNotification");
    static inline const QString EnabledDefaultsKey = QStringLiteral("VisionMediaScannerEnabled");
    // Pictures are scanned as copies at most this long on their longer side.
    static constexpr int MaximumScanSide = 1024;

    // Grey bytes in, face rectangles (pixels, rows from the top) out.
    using Detector = std::function<QList<QRect>(const QImage &grey)>;

    explicit VisionMediaScanner(CoreDataPackageController *packageController,
                                QObject *parent = nullptr);
    ~VisionMediaScanner() override;
    void teardown();

    // What is known of the picture now (null while it is not scanned yet); a picture not
    // known yet is queued, newest request first.
    std::shared_ptr<const VisionMediaScannerInformation>
    visionInformationForMediaPicture(MediaPicture *picture);

    void start();
    void stop();
    bool isStarted() const { return m_started; }
    // Started and enabled by the setting.
    bool isRunning() const;

    void setDetector(Detector detector) { m_detector = std::move(detector); }
    static QList<QRect> defaultDetector(const QImage &grey);
    // The picture file scaled for scanning (at most MaximumScanSide long) and made grey.
    static QImage scanImageForFile(const QString &filePath);
    // The faces of a picture file, relative and from the lower left; runs the detector.
    static QList<QRectF> scanFile(const QString &filePath, const Detector &detector);

    QString cacheFolderPath() const { return m_cacheFolder; }
    int scanCount() const { return m_scans; }
    int queuedCount() const { return int(m_queue.size()); }
    bool isScanning() const { return m_scanning; }

private:
    struct Job
    {
        QString key;
        QString filePath;
    };
    static QString keyForFile(const QString &filePath);
    QString cacheFileForKey(const QString &key) const;
    std::shared_ptr<const VisionMediaScannerInformation> readCachedInformation(const QString &key) const;
    void scanNext();
    void finishScan(const QString &key, const QList<QRectF> &faces);
    static std::shared_ptr<const VisionMediaScannerInformation> informationFromRects(const QList<QRectF> &rects);

    QPointer<CoreDataPackageController> m_packageController;
    QString m_cacheFolder;
    Detector m_detector;
    std::unique_ptr<QThreadPool> m_pool;
    bool m_started = false;
    bool m_scanning = false;
    QString m_scanningKey;
    bool m_tornDown = false;
    int m_scans = 0;
    std::deque<Job> m_queue;
    QSet<QString> m_queuedKeys;
    QHash<QString, std::shared_ptr<const VisionMediaScannerInformation>> m_information;
    // The pictures that asked about a file, told when its scan ends.
    QHash<QString, QStringList> m_askingPictures; // unique IDs
};
