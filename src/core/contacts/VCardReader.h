#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// One address-book entry read from a vCard file.
struct VCardContact
{
    enum ContactType { Person = 0, Organization = 1 };
    enum Gender { UnknownGender = -1, Male = 0, Female = 1, Other = 3 };

    struct Related
    {
        // Lower-case types ("parent", "child", "spouse", "sibling", ...).
        QStringList types;
        // A URI ("urn:uuid:..."), or the name when the value is text.
        QString value;
        bool isText = false;
    };

    // The card's UID, or one made from its position in the file.
    QString identifier;
    int contactType = Person;
    QString familyName;
    QString givenName;
    QString middleName;
    QString namePrefix;
    QString nameSuffix;
    // FN, else the name parts joined.
    QString fullName;
    QString organization;
    int gender = UnknownGender;
    // Invalid when not given or not a full date; the text keeps what was written.
    QDate birthday;
    QString birthdayText;
    QDate deathDate;
    QString deathDateText;
    // A PNG of at most ThumbnailSize pixels; empty without an embedded photo.
    QByteArray thumbnailImageData;
    std::vector<Related> related;
};

// Something of a card that was read but changed on the way in.
struct VCardReadIssue
{
    // The card's place in the file, from 1.
    int cardNumber = 0;
    QString description;
};

struct VCardReadResult
{
    std::vector<VCardContact> contacts;
    // At most one a card: control characters taken out of its names, dates and relations.
    std::vector<VCardReadIssue> issues;
    // Lines that were not understood or went over a limit, and were left out.
    int skippedLines = 0;
    // Cards left out because the file holds more than MaximumCards.
    int skippedCards = 0;
    // Empty when the data could be read.
    QString errorDescription;
};

// Reads vCard 2.1, 3.0 and 4.0: folded lines, quoted-printable values with their charsets
// (2.1), escaped values, the name, gender, birth and death dates, kind and organisation, an
// embedded photo (a raster picture only) and the related persons. Control characters are
// removed from what is kept, with an issue for the card. The input is bounded: files, lines
// and cards over the limits below are cut off or left out, never read in full; photos are
// decoded with an allocation limit and kept as a small thumbnail; photo addresses are never
// fetched. Reading takes time in proportion to the file.
class VCardReader
{
public:
    static constexpr qint64 MaximumFileSize = 32 * 1024 * 1024;
    static constexpr int MaximumLineLength = 8 * 1024 * 1024;
    static constexpr int MaximumCards = 20000;
    static constexpr int MaximumPhotoBytes = 6 * 1024 * 1024;
    static constexpr int MaximumPhotoAllocationMB = 64;
    static constexpr int ThumbnailSize = 256;

    static VCardReadResult readData(const QByteArray &data);
    // Refuses files over MaximumFileSize before reading them.
    static VCardReadResult readFile(const QString &path);

    // For the rest of the program: a date as this program writes dates ("3 MAR 1801",
    // "MAR 1801", "1801"); empty for an invalid date.
    static QString dateStringForDate(int year, int month, int day);
};
