#pragma once

#include <QList>
#include <QRect>

// Finds frontal faces in a grey picture: one byte a pixel, rows of stride bytes. Answers the
// faces' rectangles in pixels of the picture (rows from the top). Thread-safe: each thread
// keeps its own detector, set up on its first call.
namespace FaceDetector {
QList<QRect> detectFaces(const unsigned char *grey, int width, int height, int stride);
}
