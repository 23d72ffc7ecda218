// Date benchmark: parses the event dates of synthetic trees (GEDCOM forms and typed forms
// mixed), re-evaluates the sort dates after a change of the parse formats, writes every date
// as lists show it (first and repeated passes, and after a change of the language), and times
// the colouring and completion of one keystroke.
//   bench_dates [persons ...]      default: 10000 100000

#include "support/BenchSupport.h"

#include "core/dates/DateParser.h"
#include "core/dates/GedcomDate.h"
#include "core/model/Event.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Answers the process's resident size in MB, or -1 where the status file can't be opened or has no
// VmRSS line. A line "VmRSS: 204800 kB" loses its six-character label, is trimmed and cut at the
// first space, and 204800 / 1024 gives 200.
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files under /proc report a size of zero, so the text is read in one go and split rather than
    // read line by line until the end.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Builds the list that DateParser::setParseDateFormats takes: one single-entry map per format, in
// the order given. The texts are read as Latin-1, so other characters don't belong in a format.
QVariantList formats(std::initializer_list<const char *> list)
{
    QVariantList out;
    for (const char *f : list)
        out.append(QVariantMap{{DateParser::FormatStringKey, QString::fromLatin1(f)}});
    return out;
}

// Rewrites two events of five into the forms users type.
void typeSomeDates(const ObjectList &events)
{
    static const char *const Months[] = {"January", "März", "mai", "Sep", "October", "déc."};
    // Counts only the events whose date parses; those skipped below use up no slot of the cycle of
    // ten.
    int n = 0;
    for (BaseObject *object : events) {
        auto *event = static_cast<Event *>(object);
        const std::optional<DateParserDate> date = DateParser::dateFromString(event->date());
        if (!date)
            continue;
        const GedcomDate::Point &p = date->start();
        QString typed;
        // Slots 0 to 4 of each ten carry a typed form, the others keep their text. The first two
        // forms need a day, so a date known only to the month or year stays as it is there.
        switch (n++ % 10) {
        case 0:
            if (p.day)
                typed = QStringLiteral("%1/%2/%3").arg(p.day).arg(p.month).arg(p.year);
            break;
        case 1:
            if (p.day)
                typed = QStringLiteral("%1.%2.%3").arg(p.day).arg(p.month).arg(p.year);
            break;
        case 2: typed = QStringLiteral("um %1").arg(p.year); break;
        case 3:
            // A single year becomes a range of two years: 1850 gives "bet. 1850 and 1852".
            typed = QStringLiteral("bet. %1 and %2").arg(p.year).arg(p.year + 2);
            break;
        case 4:
            typed = QStringLiteral("%1 %2").arg(QString::fromUtf8(Months[n % 6])).arg(p.year);
            break;
        default: break;
        }
        // An empty text means that no form was chosen; writing it would wipe the event's date.
        if (!typed.isEmpty())
            event->setValue(QStringLiteral("date"), typed);
    }
}

void run(int persons)
{
    ManagedObjectContext context;
    SyntheticTreeOptions options;
    options.personCount = persons;
    QElapsedTimer timer;
    timer.start();
    SyntheticTreeGenerator::generate(&context, options);
    const ObjectList events = context.allObjectsOfEntity(QStringLiteral("Event"));
    typeSomeDates(events);
    // The typed texts were set without their sort dates; settle them first.
    DateParser::reevaluateSortDatesInContext(&context);
    // The time printed covers generating the tree, rewriting the dates and the first re-evaluation
    // together.
    std::printf("%d persons, %lld events, tree made in %lld ms\n", persons,
                qint64(events.size()), timer.elapsed());

    // The texts are collected before any timer restarts, so the parsing loops don't include
    // fetching them from the events.
    QStringList texts;
    texts.reserve(events.size());
    for (BaseObject *e : events)
        texts.append(static_cast<Event *>(e)->date());

    timer.restart();
    // The sum is printed at the end, which also keeps the compiler from dropping the loop as
    // unused work.
    int valid = 0;
    for (const QString &t : texts)
        valid += GedcomDate::fromString(t).isValid();
    const qint64 bare = timer.nsecsElapsed();

    timer.restart();
    int parsed = 0;
    for (const QString &t : texts)
        parsed += DateParser::dateFromString(t).has_value();
    const qint64 parser = timer.nsecsElapsed();

    // A change of the formats reads "1/2/1890" the other way round.
    DateParser::setParseDateFormats(formats({"M/d/y", "d.M.y", "y-M-d", "M.y"}));
    // Restarted after the formats are set, so the figure holds the re-evaluation alone.
    timer.restart();
    const int changed = DateParser::reevaluateSortDatesInContext(&context);
    const qint64 reevaluation = timer.nsecsElapsed();
    // Back to day first, outside the timed part: "1/2/1890" is 1 February again, not 2 January.
    // The passes below and the next tree size rely on these formats.
    DateParser::setParseDateFormats(formats({"d/M/y", "d.M.y", "y-M-d", "M.y"}));

    // What a list shows: the first pass writes every distinct text once, a repaint finds them.
    auto showAll = [&texts] {
        QElapsedTimer t;
        t.start();
        qsizetype length = 0;
        for (const QString &text : texts)
            length += DateParser::displayStringForDateString(text).size();
        return std::pair{t.nsecsElapsed(), length};
    };
    // Set before the first pass because a run for an earlier size leaves the language at "de".
    UserDefaults::standardUserDefaults().setString(
        DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, QStringLiteral("en"));
    // The order of the calls matters: the repaint must follow the first pass with the language
    // untouched, or the two figures can't be compared.
    const auto [firstShown, shownLength] = showAll();
    const auto [repaint, repaintLength] = showAll();
    UserDefaults::standardUserDefaults().setString(
        DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, QStringLiteral("de"));
    const auto [afterLanguage, germanLength] = showAll();
    // A structured binding has to name both parts of the pair; these lengths aren't printed.
    Q_UNUSED(repaintLength)
    Q_UNUSED(germanLength)

    std::printf("  GedcomDate::fromString loop: %8.1f ms (%d valid of %lld)\n", bare / 1e6, valid,
                qint64(texts.size()));
    std::printf("  DateParser::dateFromString:  %8.1f ms (%d dates)\n", parser / 1e6, parsed);
    // The ratio sets the re-evaluation against the bare GedcomDate loop of the same run: 150 ms
    // against 100 ms prints 1.50 x.
    std::printf("  re-evaluation after a format change: %8.1f ms (%d changed), %.2f x the bare loop\n",
                reevaluation / 1e6, changed, double(reevaluation) / double(bare));
    std::printf("  shown as lists show them: first pass %8.1f ms, repaint %8.1f ms, after a change "
                "of the language %8.1f ms (%lld characters)\n",
                firstShown / 1e6, repaint / 1e6, afterLanguage / 1e6, qint64(shownLength));
    std::printf("  resident memory: %.0f MB\n", residentMegabytes());
}

void keystrokes()
{
    // A German range with a written month, a numeric date and an unfinished last word, so the text
    // is mixed and has something left to complete.
    const QString text = QStringLiteral("zwischen etwa 12. März 1850 und vor dem 3.4.1860 oder so ung");
    const int rounds = 20000;
    QElapsedTimer timer;
    timer.start();
    qsizetype total = 0;
    for (int i = 0; i < rounds; ++i) {
        // The cursor moves between the end of the text and one or two characters before it, so
        // successive rounds don't ask for the same position.
        const qsizetype cursor = text.size() - (i % 3);
        total += DateParser::highlightedTextInfosForDateString(text, cursor).size();
        total += DateParser::possibleAutoCompleteStringsForDateString(text, cursor).size();
    }
    // The time is divided by the rounds, so 500 ms over 20000 rounds prints 0.0250 ms; the item
    // count is the sum over all rounds.
    std::printf("highlight + completions, %lld characters: %.4f ms per keystroke (%lld items)\n",
                qint64(text.size()), timer.nsecsElapsed() / 1e6 / rounds, qint64(total));
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_dates: parsing, re-evaluating and writing every event date of synthetic trees, and the colouring of one keystroke (figures, no baseline)");
    // The parse formats live in the user defaults: keep the user's own out of it.
    QTemporaryDir home;
    // Both variables must be set before the first use of the user defaults, since run() writes the
    // language there. The directory is removed when main returns.
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv("HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Arborlore"));
    QCoreApplication::setApplicationName(QStringLiteral("ArborloreBench"));
    DateParser::initDateParser();
    // The same list that run() restores after its format change, so each tree size starts from
    // equal formats.
    DateParser::setParseDateFormats(formats({"d/M/y", "d.M.y", "y-M-d", "M.y"}));

    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    // Needs no tree, so it runs once, whatever sizes are asked for.
    keystrokes();
    for (const int n : sizes)
        run(n);
    return 0;
}
