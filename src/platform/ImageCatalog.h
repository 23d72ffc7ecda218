#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The program's named images: resources/images/images.json maps each name to a file below
// resources/images and says whether it is a mask (template) image. Mask images are monochrome
// SVGs whose alpha is the shape; they are tinted at the time of drawing.
namespace ImageCatalog {

// Text key of a vector image's name in the images imageNamed() answers.
inline const QString ImageNameTextKey = QStringLiteral("ArborloreImageName");

bool contains(const QString &name);
bool isTemplate(const QString &name);
QStringList allNames();

// The image rendered at the given size in device-independent pixels (SVGs scale cleanly;
// an empty size takes the file's own size). A missing name answers a null image and is
// logged once.
QImage imageNamed(const QString &name, const QSize &size = QSize(), qreal devicePixelRatio = 1.0);

// The image as it is to be drawn into logicalSize (device-independent pixels) on a device of
// that pixel ratio: a catalogue vector image is rendered again at exactly that size, so it stays
// sharp at any size; other images are scaled smoothly. Text keys of the image are kept.
QImage renderedForDrawing(const QImage &image, const QSizeF &logicalSize,
                          qreal devicePixelRatio);

// The program's icon ("AppIcon") at the usual icon sizes, for windows and the desktop.
// Needs the application object.
QIcon applicationIcon();

} // namespace ImageCatalog
