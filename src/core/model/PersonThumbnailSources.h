#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class Person;

// A picture file of a person with the part to cut out for its thumbnail (a null rectangle: a
// centred square).
struct PersonThumbnailSource
{
    QString filePath;
    QRectF relativeRect;
};

// The picture files Person::bestThumbnailImageWithSize tries, in its order; for callers that
// decode them off the main thread.
QList<PersonThumbnailSource> thumbnailSourcesOfPerson(const Person *person, bool useVisionFaceRect);
