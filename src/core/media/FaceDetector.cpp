/*
 * Checks the picture's measures, then passes it to the detection function of a separately loaded
 * module and collects the rectangles it reports.
 */
#include "FaceDetector.h"

#include "platform/LibraryModule.h"

namespace {

FaceDetector::DetectFunction detectFunction()
{
    // Resolved once, on first use; a null result is kept as well, so a failed load is not retried.
    static const auto detect = reinterpret_cast<FaceDetector::DetectFunction>(LibraryModule::resolve(
        QStringLiteral(ARBORLORE_FACES_MODULE_NAME), QStringLiteral(ARBORLORE_FACES_MODULE_BUILD_DIR),
        FaceDetector::DetectFunctionName));
    return detect;
}

} // namespace

bool FaceDetector::isAvailable()
{
    return detectFunction() != nullptr;
}

QList<QRect> FaceDetector::detectFaces(const unsigned char *grey, int width, int height, int stride)
{
    QList<QRect> faces;
    if (!grey || width < 20 || height < 20 || stride < width)
        return faces;
    const DetectFunction detect = detectFunction();
    if (!detect)
        return faces;
    const auto found = [](void *context, int x, int y, int w, int h) {
        static_cast<QList<QRect> *>(context)->append(QRect(x, y, w, h));
    };
    // A failed detection may already have reported faces; they are dropped.
    if (!detect(grey, width, height, stride, found, &faces))
        faces.clear();
    return faces;
}
