#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

class BaseMedia;
class Person;

// A memory of a person on FamilySearch: a photo, a document or a story.
struct FamilySearchMemory
{
    QString familySearchID;
    QString title;
    QString kind; // "Image", "Document", "Story"
    QString description;
    QString date;
    QString thumbnailLink; // a path below the API address, or an address on it
    QString artifactLink;
    QString aboutLink;     // the memory's page on the service (shown only when http or https)
    bool editable = false;

    bool operator==(const FamilySearchMemory &other) const { return familySearchID == other.familySearchID; }

    QString titleToDisplay() const { return title.isEmpty() ? familySearchID : title; }
    // "Kind: description" on one line.
    QString qualifierAndDescriptionToDisplayWithoutNewlines() const;
    bool isDownloadable() const { return !artifactLink.isEmpty() && kind != QLatin1String("Story"); }

    static FamilySearchMemory fromJson(const QJsonObject &object);
    static QList<FamilySearchMemory> listFromJson(const QJsonObject &answer);

    // The "originalFileName" a downloaded memory's medium carries, which ties it to the memory.
    static QString originalFileNameForMemoryID(const QString &memoryID, const QString &suffix);
    static QString memoryIDOfMedium(const BaseMedia *medium);
    // Whether the person has a medium downloaded from the memory.
    static bool isPresentLocallyForPerson(const QString &memoryID, const Person *person);
};
