// dlib before any Qt header: its headers do not mix with Qt's macros.
#include <dlib/array2d.h>
#include <dlib/image_processing/frontal_face_detector.h>

#include "FaceDetector.h"

#include <cstring>
#include <exception>

QList<QRect> FaceDetector::detectFaces(const unsigned char *grey, int width, int height, int stride)
{
    QList<QRect> faces;
    if (!grey || width < 20 || height < 20 || stride < width)
        return faces;
    try {
        // Setting a detector up takes a while: once per thread.
        thread_local dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
        dlib::array2d<unsigned char> image(height, width);
        for (int y = 0; y < height; ++y)
            std::memcpy(&image[y][0], grey + std::size_t(y) * std::size_t(stride), std::size_t(width));
        const std::vector<dlib::rectangle> found = detector(image);
        for (const dlib::rectangle &r : found) {
            const QRect face(int(r.left()), int(r.top()), int(r.width()), int(r.height()));
            const QRect clipped = face.intersected(QRect(0, 0, width, height));
            if (!clipped.isEmpty())
                faces.append(clipped);
        }
    } catch (...) {
        faces.clear();
    }
    return faces;
}
