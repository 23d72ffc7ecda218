/*
 * Answers which faces a picture file holds from memory, from a JSON cache file or by queuing a
 * scan. visionInformationForMediaPicture() tries these in turn and returns null when a scan is
 * needed. scanNext() gives one job to the worker, which detects the faces, writes the cache file
 * and queues finishScan() back to the scanner's thread. That stores the result, notifies the
 * pictures that asked and starts the next job. The queue, maps and flags have no lock, so the
 * worker gets copies and leaves them alone.
 */
#include "VisionMediaScanner.h"

#include "core/media/FaceDetector.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaPicture.h"
#include "core/model/MediaRelationAssignmentPicture.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>

VisionMediaScanner::VisionMediaScanner(CoreDataPackageController *packageController, QObject *parent)
    : QObject(parent)
    , m_packageController(packageController)
    , m_detector(&VisionMediaScanner::defaultDetector)
    , m_pool(std::make_unique<QThreadPool>())
{
    m_pool->setMaxThreadCount(1);
    m_pool->setThreadPriority(QThread::LowPriority);
    const QString identifier = packageController ? packageController->databaseIdentifier() : QString();
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Each database has a folder of its own. Without a cache location or an identifier the path
    // stays empty, and results are kept in memory only.
    if (!base.isEmpty() && !identifier.isEmpty())
        m_cacheFolder = QDir(base).filePath(QStringLiteral("Faces/") + identifier);
    // Switching the setting on resumes the waiting queue. Switching it off needs no action here,
    // since scanNext() asks isRunning() before each job.
    UserDefaults::standardUserDefaults().addObserver(this, EnabledDefaultsKey, [this](const QString &, const QVariant &) {
        if (isRunning())
            scanNext();
    });
}

VisionMediaScanner::~VisionMediaScanner()
{
    teardown();
}

void VisionMediaScanner::teardown()
{
    if (m_tornDown)
        return;
    // Set before the wait, so that no further job starts and a result still on its way is dropped
    // by finishScan(). Later calls, such as the destructor's, return at once.
    m_tornDown = true;
    stop();
    UserDefaults::standardUserDefaults().removeObserver(this);
    // A scan still running hands its result to nobody.
    m_pool->waitForDone();
}

bool VisionMediaScanner::isRunning() const
{
    if (!m_started || m_tornDown)
        return false;
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // A setting that was never stored counts as on.
    return defaults.objectIsMissing(EnabledDefaultsKey) || defaults.boolForKey(EnabledDefaultsKey);
}

void VisionMediaScanner::start()
{
    if (m_tornDown)
        return;
    m_started = true;
    scanNext();
}

// Neither ends the scan in progress nor empties the queue: the running result is still stored and
// announced, and start() goes on with the waiting jobs.
void VisionMediaScanner::stop()
{
    m_started = false;
}

// A file "a.jpg" of 2048 bytes, modified one second after the epoch, gives "a.jpg|2048|1000". An
// empty key means there is no such file, and the caller then queues nothing.
QString VisionMediaScanner::keyForFile(const QString &filePath)
{
    const QFileInfo info(filePath);
    if (!info.isFile())
        return {};
    // Media files are never rewritten in place; size and time guard against one that was.
    return QStringLiteral("%1|%2|%3")
        .arg(info.fileName())
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch());
}

QString VisionMediaScanner::cacheFileForKey(const QString &key) const
{
    if (m_cacheFolder.isEmpty())
        return {};
    // The hash makes a file name of fixed length from any key. The key itself is stored inside the
    // file and compared on reading.
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(m_cacheFolder).filePath(QString::fromLatin1(hash) + QStringLiteral(".json"));
}

std::shared_ptr<const VisionMediaScannerInformation>
VisionMediaScanner::informationFromRects(const QList<QRectF> &rects)
{
    auto information = std::make_shared<VisionMediaScannerInformation>();
    for (const QRectF &r : rects)
        information->faceInformations.append(
            std::make_shared<const VisionMediaScannerFaceInformation>(VisionMediaScannerFaceInformation{r}));
    return information;
}

std::shared_ptr<const VisionMediaScannerInformation>
VisionMediaScanner::readCachedInformation(const QString &key) const
{
    QFile file(cacheFileForKey(key));
    if (file.fileName().isEmpty() || file.size() > 1024 * 1024 || !file.open(QIODevice::ReadOnly))
        return nullptr;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    // This also turns away damaged JSON: it parses to an empty object, whose key is the empty
    // string.
    if (object.value(QStringLiteral("key")).toString() != key)
        return nullptr;
    QList<QRectF> rects;
    for (const QJsonValue &value : object.value(QStringLiteral("faces")).toArray()) {
        const QJsonArray a = value.toArray();
        if (a.size() != 4)
            continue;
        const QRectF r(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
        // A bad entry is left out and the others still count. An empty list is a valid answer,
        // meaning no faces, and prevents another scan.
        if (r.isValid() && QRectF(0, 0, 1, 1).contains(r))
            rects.append(r);
    }
    return informationFromRects(rects);
}

std::shared_ptr<const VisionMediaScannerInformation>
VisionMediaScanner::visionInformationForMediaPicture(MediaPicture *picture)
{
    if (!picture || picture->isDeleted() || m_tornDown)
        return nullptr;
    const QString path = picture->pictureFilePath();
    const QString key = keyForFile(path);
    if (key.isEmpty())
        return nullptr;
    if (const auto known = m_information.value(key))
        return known;
    if (const auto cached = readCachedInformation(key)) {
        m_information.insert(key, cached);
        return cached;
    }
    // Noted before the checks below, so that a picture asking during the scan is notified as well.
    // IDs are kept instead of pointers because the picture may be deleted meanwhile; each is
    // listed once, for one notification.
    QStringList &asking = m_askingPictures[key];
    if (!asking.contains(picture->uniqueID()))
        asking.append(picture->uniqueID());
    // Being scanned now: its answer comes with the notification.
    if (m_scanning && key == m_scanningKey)
        return nullptr;
    if (m_queuedKeys.contains(key)) {
        // Asked again: to the front.
        for (auto it = m_queue.begin(); it != m_queue.end(); ++it)
            if (it->key == key) {
                // Copied first, since erase() destroys the element and invalidates the iterator;
                // the loop must end after that.
                Job job = *it;
                m_queue.erase(it);
                m_queue.push_front(job);
                break;
            }
    } else {
        m_queue.push_front({key, path});
        m_queuedKeys.insert(key);
    }
    scanNext();
    return nullptr;
}

QImage VisionMediaScanner::scanImageForFile(const QString &filePath)
{
    QImageReader reader(filePath);
    // Turns the picture by its EXIF orientation, so the face rectangles refer to the upright
    // picture. The size limit below is a square, so a quarter turn does not break it.
    reader.setAutoTransform(true);
    reader.setAllocationLimit(MediaPicture::AllocationLimitMegabytes);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    // 4096 x 3072 is read as 1024 x 768; smaller pictures are not enlarged.
    if (size.width() > MaximumScanSide || size.height() > MaximumScanSide)
        reader.setScaledSize(size.scaled(MaximumScanSide, MaximumScanSide, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    return image.isNull() ? QImage() : image.convertToFormat(QImage::Format_Grayscale8);
}

QList<QRect> VisionMediaScanner::defaultDetector(const QImage &grey)
{
    // The row length is passed separately because QImage pads rows to multiples of four bytes: a
    // grey row 1022 pixels wide takes 1024.
    return FaceDetector::detectFaces(grey.constBits(), grey.width(), grey.height(), int(grey.bytesPerLine()));
}

QList<QRectF> VisionMediaScanner::scanFile(const QString &filePath, const Detector &detector)
{
    QList<QRectF> faces;
    const QImage grey = scanImageForFile(filePath);
    // A file that cannot be read gives the same empty list as a picture without faces.
    if (grey.isNull() || !detector)
        return faces;
    const double w = grey.width();
    const double h = grey.height();
    for (const QRect &face : detector(grey)) {
        // On a 1000 x 500 copy, a face at (100, 50) of 200 x 200 pixels becomes (0.1, 0.1, 0.2,
        // 0.4). Being relative, it fits the full-size picture too. Parts beyond the edge are cut
        // off before the change to the lower left origin.
        const QRectF topDown(face.x() / w, face.y() / h, face.width() / w, face.height() / h);
        faces.append(MediaRelationAssignmentPicture::topDownRect(topDown.intersected(QRectF(0, 0, 1, 1))));
    }
    return faces;
}

void VisionMediaScanner::scanNext()
{
    if (m_scanning || m_queue.empty() || !isRunning())
        return;
    const Job job = m_queue.front();
    m_queue.pop_front();
    // m_queuedKeys mirrors the keys in m_queue, so both change together. From here on
    // m_scanningKey stands for this job.
    m_queuedKeys.remove(job.key);
    m_scanning = true;
    m_scanningKey = job.key;
    ++m_scans;
    const Detector detector = m_detector;
    const QString cacheFile = cacheFileForKey(job.key);
    const QString cacheFolder = m_cacheFolder;
    QPointer<VisionMediaScanner> self(this);
    m_pool->start([self, job, detector, cacheFile, cacheFolder] {
        const QList<QRectF> faces = scanFile(job.filePath, detector);
        if (!cacheFile.isEmpty() && QDir().mkpath(cacheFolder)) {
            QJsonArray list;
            for (const QRectF &r : faces)
                list.append(QJsonArray{r.x(), r.y(), r.width(), r.height()});
            // QSaveFile replaces the target only on commit(), so a reader never meets a
            // half-written file.
            QSaveFile file(cacheFile);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(QJsonDocument(QJsonObject{{QStringLiteral("key"), job.key},
                                                     {QStringLiteral("faces"), list}})
                               .toJson(QJsonDocument::Compact));
                file.commit();
            }
        }
        QMetaObject::invokeMethod(
            self.data(),
            [self, key = job.key, faces] {
                if (self)
                    self->finishScan(key, faces);
            },
            Qt::QueuedConnection);
    });
}

void VisionMediaScanner::finishScan(const QString &key, const QList<QRectF> &faces)
{
    // Cleared first, because scanNext() below does nothing while a scan counts as running.
    m_scanning = false;
    m_scanningKey.clear();
    if (m_tornDown)
        return;
    // Stored before anyone is notified, so that an observer asking again gets the answer at once.
    m_information.insert(key, informationFromRects(faces));
    const QStringList asking = m_askingPictures.take(key);
    ManagedObjectContext *context = m_packageController ? m_packageController->managedObjectContext() : nullptr;
    for (const QString &uniqueID : asking) {
        BaseObject *picture = context ? context->objectForUniqueID(uniqueID, QStringLiteral("MediaPicture")) : nullptr;
        if (picture && !picture->isDeleted())
            NotificationCenter::defaultCenter().postNotification(DidUpdateInformationForMediaPictureNotification,
                                                                 picture);
    }
    scanNext();
}
