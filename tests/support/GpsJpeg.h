#pragma once

#include <QByteArray>

// A small JPEG whose EXIF block holds a GPS position, written by hand (TIFF in the given byte
// order), so that tests control every field: references are "N"/"S" and "E"/"W" (0 leaves the
// entry out); denominatorZero spoils the latitude's seconds.
struct GpsJpeg
{
    double latitude = 0;  // unsigned degrees
    double longitude = 0; // unsigned degrees
    char latitudeRef = 'N';
    char longitudeRef = 'E';
    bool bigEndian = false;
    bool denominatorZero = false;
    bool withGps = true;

    QByteArray bytes() const;
};
