#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The GPS position a camera wrote into a picture's EXIF data.
struct ExifCoordinate
{
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive

    // From the EXIF block of a JPEG (or other) file; nothing when the file has no usable
    // position. Answers are kept per path and modification time, so asking again is cheap.
    static std::optional<ExifCoordinate> fromFile(const QString &path);
    // From a file's bytes (a JPEG, or an EXIF block starting with "Exif\0\0").
    static std::optional<ExifCoordinate> fromData(const QByteArray &data);
};
