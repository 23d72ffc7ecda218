#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class ManagedObjectContext;
class Person;
class WebSiteBaseTheme;
class WebSiteConfiguration;

// What a web site shows of the tree, taken on the main thread as plain data so that pages can
// be written on a worker thread while the tree changes. Everything the site must not show is
// left out here already: private objects, living persons as the settings say, media and sources
// when they are off. Objects refer to one another by index into the lists.
struct WebSiteSnapshot
{
    struct Event
    {
        QString type;
        QString date;
        int place = -1;
        QString placeName; // of a place without a page (a private one): empty
    };
    struct Family
    {
        int partner = -1;
        QList<Event> events;
        QList<int> children;
    };
    struct Person
    {
        QString identifier; // file-name safe
        QString fullName;
        QString surname;
        QString givenNames;
        bool detailsHidden = false; // a living person: the name only
        QString lifeSpan;           // "1901–1975", empty when hidden or unknown
        QList<Event> events;
        QList<int> parents;
        QList<Family> families;
        QList<int> sources;
        QList<int> media;
    };
    struct Place
    {
        QString identifier;
        QString name;
        QList<QPair<int, int>> personEvents; // (person, index of the event in the person's list)
    };
    struct Source
    {
        QString identifier;
        QString title;
        QString author;
        QList<int> persons;
    };
    struct Media
    {
        QString identifier;
        QString title;
        QString sourceFilePath; // the file copied into the site; empty for a web address
        QString fileName;       // its name in the site ("file.jpg")
        QString webAddress;     // an http(s) address, for a web address medium
        bool isPicture = false;
        QList<int> persons;
    };

    QString title;
    QString introduction;
    QString footer;
    QString styleSheet;
    // The page texts, looked up on the main thread (the string tables are not for workers).
    QHash<QString, QString> texts;
    QList<Person> persons;
    QList<Place> places;
    QList<Source> sources;
    QList<Media> media;
    // The persons the whole site shows; more than persons.size() when a limit cut it short.
    int totalPersonCount = 0;

    // The persons the settings select (start person's ancestors or descendants, or all), without
    // private ones and, when the settings say so, without living ones; in the tree's order.
    static QList<::Person *> selectedPersons(ManagedObjectContext *context, const WebSiteConfiguration &configuration);
    // Whether a person counts as living for the site: no death or burial, and not born more than
    // Person::MaximumLivingAge years ago.
    static bool isLivingForPublishing(const ::Person *person);
    // The snapshot of the site; with personLimit >= 0 at most that many persons (the first of the
    // selection) are taken.
    static std::shared_ptr<const WebSiteSnapshot> snapshotOfTree(ManagedObjectContext *context,
                                                                 const WebSiteConfiguration &configuration,
                                                                 const WebSiteBaseTheme *theme,
                                                                 int personLimit = -1);
    // Letters, digits and "-" of the identifier, else "r" and the row number.
    static QString fileNameSafeIdentifier(const QString &uniqueID, qint64 rowID);
};
