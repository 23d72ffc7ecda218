#pragma once

#include <QList>
#include <QRect>

// Finds frontal faces in a grey picture: one byte a pixel, rows of stride bytes. Answers the
// faces' rectangles in pixels of the picture (rows from the top). Thread-safe: each thread
// keeps its own detector, set up on its first call. The detector is a module of its own
// (ArborloreFaceDetection), opened on the first call; without it no face is found.
namespace FaceDetector {
QList<QRect> detectFaces(const unsigned char *grey, int width, int height, int stride);
// Whether the detector module can be opened (opens it).
bool isAvailable();

// The module's one function: calls found for each face, answers false when the detection
// failed. Checked arguments only (a picture of at least 20 × 20 pixels, stride ≥ width).
using FoundFace = void (*)(void *context, int x, int y, int width, int height);
using DetectFunction = bool (*)(const unsigned char *grey, int width, int height, int stride,
                                FoundFace found, void *context);
inline constexpr char DetectFunctionName[] = "arborlore_detect_faces";
} // namespace FaceDetector
