// The face detector of FaceDetector, a module of its own so that only a run that looks for
// faces loads dlib and the numerical libraries it brings.

// dlib before any Qt header: its headers do not mix with Qt's macros.
#include <dlib/array2d.h>
#include <dlib/image_processing/frontal_face_detector.h>

#include "core/media/FaceDetector.h"

#include <QRect>

#include <cstring>
#include <exception>

extern "C" Q_DECL_EXPORT bool arborlore_detect_faces(const unsigned char *grey, int width, int height,
                                                     int stride, FaceDetector::FoundFace found,
                                                     void *context)
{
    static_assert(std::is_same_v<decltype(&arborlore_detect_faces), FaceDetector::DetectFunction>);
    try {
        // Setting a detector up takes a while: once per thread.
        thread_local dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
        dlib::array2d<unsigned char> image(height, width);
        for (int y = 0; y < height; ++y)
            std::memcpy(&image[y][0], grey + std::size_t(y) * std::size_t(stride), std::size_t(width));
        const std::vector<dlib::rectangle> faces = detector(image);
        for (const dlib::rectangle &r : faces) {
            const QRect face(int(r.left()), int(r.top()), int(r.width()), int(r.height()));
            const QRect clipped = face.intersected(QRect(0, 0, width, height));
            if (!clipped.isEmpty())
                found(context, clipped.x(), clipped.y(), clipped.width(), clipped.height());
        }
    } catch (...) {
        return false;
    }
    return true;
}
