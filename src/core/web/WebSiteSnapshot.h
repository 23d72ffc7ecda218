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
    // An event of a person at a place, for the place's page.
    struct PlaceEvent
    {
        int person = -1;
        QString type;
        QString date;
    };
    struct Place
    {
        QString identifier;
        QString name;
        QList<PlaceEvent> personEvents;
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

    // A snapshot taken with the persons' details left out holds of each person what other pages
    // show of them (names, life span, identifier); their events, families, sources and media,
    // and so the places, sources and media, come when fillPersonDetails() takes them from the
    // tree, on the main thread, a slice of persons at a time. Writing a site of a large tree
    // then never holds the details of every person at once.
    bool hasPendingPersonDetails() const { return m_details != nullptr; }
    // Takes the details of the persons [first, first + count) from the tree (main thread only);
    // false when the tree is gone. The pages of those persons can then be written; nothing else
    // may read the snapshot meanwhile.
    bool fillPersonDetails(int first, int count) const;
    // Lets go of what fillPersonDetails() took for those persons, once their pages are written.
    void releasePersonDetails(int first, int count) const;
    // After the last slice: the snapshot is complete but for the details let go of.
    void finishPersonDetails() const;

    // The persons the settings select (start person's ancestors or descendants, or all), without
    // private ones and, when the settings say so, without living ones; in the tree's order.
    static QList<::Person *> selectedPersons(ManagedObjectContext *context, const WebSiteConfiguration &configuration);
    // Whether a person counts as living for the site: no death or burial, and not born more than
    // Person::MaximumLivingAge years ago.
    static bool isLivingForPublishing(const ::Person *person);
    // The snapshot of the site; with personLimit >= 0 at most that many persons (the first of the
    // selection) are taken.
    // detailsLater: the persons' details are left for fillPersonDetails().
    static std::shared_ptr<const WebSiteSnapshot> snapshotOfTree(ManagedObjectContext *context,
                                                                 const WebSiteConfiguration &configuration,
                                                                 const WebSiteBaseTheme *theme,
                                                                 int personLimit = -1, bool detailsLater = false);
    // Letters, digits and "-" of the identifier, else "r" and the row number.
    static QString fileNameSafeIdentifier(const QString &uniqueID, qint64 rowID);
    // Whether a medium's file may be published: a regular file that is no link, in a folder
    // that is no link (as backups and package copies, links are never followed).
    static bool isPlainMediaFile(const QString &path);

    // The persons whose details are taken from the tree at a time.
    static constexpr int PersonDetailsSliceSize = 1000;

    struct PersonDetailsSource;
    // What fillPersonDetails() reads from; null once every person's details were taken.
    mutable std::shared_ptr<PersonDetailsSource> m_details;

private:
    static void fillDetails(PersonDetailsSource &source, int first, int count, bool backReferences);
};
