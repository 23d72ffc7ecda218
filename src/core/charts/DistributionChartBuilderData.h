#pragma once

#include "BaseChartBuilder.h"
#include "ChartCompositorStyle.h"

#include "core/configuration/BaseConfiguration.h"

#include <QList>
#include <QString>

#include <atomic>
#include <cmath>
#include <memory>

class ChartCompositorObjectsContainer;
class ManagedObjectContext;

// A date reduced to what the whole-tree charts count: its day number and calendar year.
// Approximate dates count by their sort value and are marked estimated; ranges and
// "before"/"after" dates have a sort value but are not counted as years.
struct TreeChartDate
{
    double sortValue = NAN;
    int year = 0;
    int month = 0;   // 0 when the date names no month
    int weekday = 0; // 1 (Monday) to 7, 0 when the date names no day
    bool counted = false;
    bool estimated = false;

    static TreeChartDate fromGedcomText(const QString &text);
};

// What the whole-tree charts need of one person, copied on the main thread.
struct TreeChartPersonRecord
{
    QString firstName;
    QString lastName;
    int gender = 2;
    TreeChartDate birth;
    TreeChartDate death;
    TreeChartDate firstMarriage;
    QString birthCountry;
    QString deathCountry;
    QString residenceCountry;
    int children = 0;
    bool hasBirthPlace = false;
    bool hasDeathPlace = false;
};

struct TreeChartFamilyRecord
{
    int children = 0;
    // The marriage, else the first dated child's birth: when the family was founded.
    TreeChartDate founded;
};

// The plain data of the whole tree.
struct TreeChartSnapshot
{
    QList<TreeChartPersonRecord> persons;
    QList<TreeChartFamilyRecord> families;
    QList<TreeChartDate> events; // gathered only when asked for

    // What a chart reads of the tree; a gather copies only that (a record's other fields keep
    // their defaults, and without Families there are no family records).
    enum Need : unsigned {
        FirstNames = 1 << 0,
        LastNames = 1 << 1,
        Genders = 1 << 2,
        BirthDates = 1 << 3,
        BirthCountries = 1 << 4,
        DeathDates = 1 << 5,
        DeathCountries = 1 << 6,
        ResidenceCountries = 1 << 7,
        Families = 1 << 8, // children counts, when founded, the partners' first marriages
        Events = 1 << 9,   // the dates of all events
        EverythingButEvents = (1 << 9) - 1,
    };

    static TreeChartSnapshot gather(ManagedObjectContext *context, unsigned needs);
    static TreeChartSnapshot gather(ManagedObjectContext *context, bool withEvents)
    {
        return gather(context, unsigned(EverythingButEvents) | (withEvents ? unsigned(Events) : 0u));
    }
};

// Whole years between two counted dates, or -1.
int treeChartYearsBetween(const TreeChartDate &from, const TreeChartDate &to);

// One bar of a bar chart: its label, its value and the value's text.
struct TreeChartBar
{
    QString label;
    double value = 0;
    QString valueText;
    bool estimated = false; // drawn lighter: built partly from approximate dates
};

// The finished figures of one chart, laid out by TreeChartBarLayout.
struct TreeChartBarsInput
{
    QString title;
    QString subtitle;
    QString emptyMessage;
    QList<TreeChartBar> bars;
    bool columns = false; // vertical columns along a time axis rather than rows of bars
    bool pie = false;     // a pie with a legend rather than rows of bars
    ChartCompositorStyle style;
};

// Lays bars (rows with their labels, or columns over a time axis) into a new container. No
// bars give a chart that holds only the empty message; values that are not finite or negative
// are drawn as zero.
std::unique_ptr<ChartCompositorObjectsContainer>
layOutTreeChartBars(const TreeChartBarsInput &input, const std::atomic_bool &cancelled);

// The value of a configuration key as a string among identifiers; the first identifier (not a
// "---" separator) when the stored value is missing or no longer in the list.
QString treeChartTypeIdentifier(const BaseConfiguration *configuration, const QString &key,
                                const QStringList &identifiers);

// The options-popover entry choosing a kind: a pop-up of the identifiers' names, with separators
// for "---", storing the chosen identifier.
ConfigurationPropertyDescription treeChartTypeProperty(const QString &key, const QString &titleKey,
                                                       QStringList (*identifiers)(),
                                                       QString (*nameOf)(const QString &));

// The compositor object kinds the whole-tree charts are made of.
QStringList treeChartItemClasses();
