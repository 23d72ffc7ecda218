#pragma once

#include "core/dates/DateParser.h"
#include "core/model/BaseObject.h"

#include <QString>

#include <array>

class ManagedObjectContext;

// Repairs over a whole open tree. Each operation walks the objects in memory; with dryRun it
// only counts what it would change, so that a question can show the counts before anything
// happens. None of them opens an undo group: the caller makes the whole run one undo step.

// Rewrites every stored date in one output format.
class MaintenanceDateFormats
{
public:
    struct Counts
    {
        int notADate = 0;    // ReformatStateNotADate
        int reformatted = 0; // ReformatStateReformatted
        int unchanged = 0;   // ReformatStateUnchanged
        int notWritable = 0; // ReformatStateNotWritable
        int total() const { return notADate + reformatted + unchanged + notWritable; }
        bool operator==(const Counts &) const = default;
    };

    // Dates of events, facts, associate relations, citations, media, stories (from and to) and
    // the date keys of sources; a text is stored back only when it was rewritten. To-do items
    // keep their due date as a day, so there is nothing to rewrite there.
    static Counts rewriteDates(ManagedObjectContext *context, const QString &format,
                               const QString &localizationIdentifier, bool dryRun);
};

// Changes the letter case of the name fields of persons and additional names.
class MaintenanceNameFormats
{
public:
    // The case codes of the dialog's pop-ups.
    enum NameCase { LeaveAlone = 0, Capitalised = 1, UpperCase = 2, LowerCase = 3 };
    // The fields in pop-up order: first name, last name, middle name, prefix, suffix.
    static inline const std::array<const char *, 5> fieldKeys = {
        "firstName", "lastName", "nameMiddle", "namePrefix", "nameSuffix"};
    using Cases = std::array<int, 5>;

    struct Counts
    {
        int changed = 0;
        int unchanged = 0;
    };

    // The value in the case; codes 0 or less and above 3 leave it as it is. Capitalised writes
    // each word (also after a hyphen) with an upper-case initial, keeps name particles ("van",
    // "der", "de", "la", ...) in lower case before a further word, writes "O'Brien" and
    // "McDonald", and keeps a stored capital after "Mac" ("MacLeod", but "Macey").
    static QString valueInCase(const QString &value, int nameCase);
    static Counts adjustNames(ManagedObjectContext *context, const Cases &cases, bool dryRun);
};

// Records that hold nothing: a person without name, event, fact, relation, family, group,
// media or note; a family without partner, child or event; a place without name, detail or use;
// sources, repositories, notes, to-do items, stories and person groups without any content.
class MaintenanceEmptyEntries
{
public:
    static bool isEmptyEntry(const BaseObject *object);
    // Persons first, then families, places and the rest.
    static ObjectList findEmptyEntries(ManagedObjectContext *context);
    // Answers how many were deleted (objects already deleted are skipped).
    static int removeEntries(ManagedObjectContext *context, const ObjectList &entries);
};

// Families whose partners were entered the wrong way round.
class MaintenanceFamilyGenderSwitch
{
public:
    // A female "man" with a male or no "woman", or no "man" with a male "woman".
    static bool isGenderSwitched(const BaseObject *family);
    static ObjectList findGenderSwitchedFamilies(ManagedObjectContext *context);
    // Swaps man and woman of each family; answers how many were swapped.
    static int switchFamilies(const ObjectList &families);
};
