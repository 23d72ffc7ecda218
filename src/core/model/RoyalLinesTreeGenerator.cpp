/*
 * Fills a context with persons and families one generation at a time, each list of persons being
 * the only input for the next. Indexes carry the meaning: 2i is a man and 2i + 1 a woman, and
 * after the founders these two are brother and sister. The marriage shift is the only random draw,
 * so the same options give the same marriages.
 */
#include "RoyalLinesTreeGenerator.h"

#include "Family.h"
#include "ManagedObjectContext.h"
#include "Person.h"

#include <QRandomGenerator>

#include <algorithm>

QVector<QVector<Person *>> RoyalLinesTreeGenerator::generate(ManagedObjectContext *context,
                                                             const RoyalLinesTreeOptions &options)
{
    static const char *const houses[] = {"Aldmere", "Brannock", "Corvell", "Dunmoor",
                                         "Estwick", "Falkreth", "Galloway", "Harrow"};
    QRandomGenerator rng(options.seed);
    // Remembered so that a caller who had undo registration off already finds it still off
    // afterwards.
    const bool undo = context->isUndoRegistrationEnabled();
    context->setUndoRegistrationEnabled(false);
    // With a single couple the only possible marriage would be between brother and sister.
    const int couples = std::max(2, options.couplesPerGeneration);
    QVector<QVector<Person *>> generations;
    auto newPerson = [&](int gender, const QString &house, int generation, int index) {
        Person *p = context->createNewPerson();
        p->setGender(gender);
        p->setFirstName(QStringLiteral("%1 %2.%3")
                            .arg(gender == Person::Male ? QStringLiteral("Lord")
                                                        : QStringLiteral("Lady"))
                            .arg(generation)
                            .arg(index));
        p->setLastName(house);
        return p;
    };
    // Men at even indexes, women at odd ones.
    QVector<Person *> founders;
    // House names repeat after eight couples: founders 16 and 17 are of the first house again.
    for (int i = 0; i < 2 * couples; ++i)
        founders << newPerson(i % 2 == 0 ? Person::Male : Person::Female,
                              QString::fromLatin1(houses[(i / 2) % 8]), 0, i);
    generations << founders;
    // The founders count as a generation, so 32 generations take 31 passes, and 1 or less leaves
    // the founders alone.
    for (int g = 1; g < std::max(1, options.generations); ++g) {
        const QVector<Person *> &previous = generations.last();
        // Each man marries a woman of another line (a cousin, never a sister): a shift that
        // changes every generation mixes all lines within a few generations.
        const int shift = couples > 1 ? 1 + int(rng.bounded(couples - 1)) : 0;
        QVector<Person *> next;
        for (int i = 0; i < couples; ++i) {
            Person *man = previous[2 * i];
            // With 8 couples and a shift of 3, the man of pair 6 marries the woman of pair (6 + 3)
            // % 8 = 1, at index 3. A rotation takes each woman exactly once.
            Person *woman = previous[2 * ((i + shift) % couples) + 1];
            Family *family = context->createNewFamilyWithMan(man, woman);
            // A son and a daughter keep the width of the generation.
            Person *son = newPerson(Person::Male, man->lastName(), g, 2 * i);
            Person *daughter = newPerson(Person::Female, man->lastName(), g, 2 * i + 1);
            family->addChildToFamily(son);
            family->addChildToFamily(daughter);
            next << son << daughter;
        }
        generations << next;
        context->processPendingChanges();
    }
    context->processPendingChanges();
    context->setUndoRegistrationEnabled(undo);
    return generations;
}
