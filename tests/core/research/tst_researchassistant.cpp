/*
 * Runs the research assistant against small trees built in memory and checks which questions it
 * asks, in what order, and what an answer does to the tree. A test starts from people made
 * complete by completePerson() or left bare, opens gaps, processes the pending changes and only
 * then creates the assistant. kindsAbout() and questionOfKind() fetch the open questions afresh on
 * each call, so the same call before and after an answer shows its effect. Answers go in as
 * control states made by states(), together with a button tag. The results are read back from the
 * tree, the undo stack and the stored marks.
 */
#include "support/TestSupport.h"

#include "core/model/Coordinate.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/model/SourceRelation.h"
#include "core/model/Template.h"
#include "core/research/ResearchAssistant.h"
#include "core/research/ResearchAssistantQuestions.h"
#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QUndoStack>

namespace RAQ = ResearchAssistantQuestions;
using Question = ResearchAssistantBaseQuestion;

namespace {

// A person with every gap filled: named, gendered, born and died with place, cited.
Person *completePerson(ManagedObjectContext &context, const QString &first, const QString &last)
{
    // The tests take this person and open one gap, so a field left unset here would bring an extra
    // question into the exact lists they compare.
    Person *p = context.createNewPerson();
    p->setFirstName(first);
    p->setLastName(last);
    p->setGender(Person::Female);
    PersonEvent *birth = p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
    // The year lies less than the age limit from init() back, so the missing death raises no
    // question.
    birth->setDate(QStringLiteral("1950"));
    auto *place = static_cast<Place *>(context.createNewPlace());
    // The place name comes from the first name: "Ada" gives "Adaville", which the coordinates row
    // expects in its question text.
    place->setPlaceName(first + QStringLiteral("ville"));
    Coordinate *c = place->createCoordinate();
    // Without coordinates the place would be asked about in its own right, and the check that
    // complete objects raise no question would fail.
    c->setLatitude(10);
    c->setLongitude(10);
    birth->setAssignedPlace(place);
    BaseObject *source = context.createNewSourceAndAssignDefaultTemplate(false);
    source->setValue(QStringLiteral("title"), QStringLiteral("Register"));
    // The citation is a relation object between person and source. Tests delete just this relation
    // to make the person uncited, while the source stays in the tree.
    SourceRelation::createSourceRelation(p, source);
    return p;
}

// Builds the answer to a question: one map per control with its tag and value, in the order given.
// An invalid QVariant leaves the value key out, so {DateTag, QVariant()} stands for a date field
// that is present but has no value.
ResearchAssistantControlStates states(std::initializer_list<std::pair<int, QVariant>> values)
{
    ResearchAssistantControlStates out;
    for (const auto &[tag, value] : values) {
        QVariantMap state{{ResearchAssistantQuestion_Controls_Tag, tag}};
        if (value.isValid())
            state.insert(ResearchAssistantQuestion_Controls_Value, value);
        out << state;
    }
    return out;
}

// Lists the class names of the open questions about one object, matched by pointer, in the order
// the assistant gives them. The tests compare whole lists, so that order counts as well. The limit
// of 1000 is far above what these small trees yield, so the list is not cut short.
QStringList kindsAbout(ResearchAssistant &assistant, const BaseObject *object)
{
    QStringList kinds;
    for (const ResearchAssistantQuestionPtr &q : assistant.questions(1000))
        if (q->object() == object)
            kinds << q->questionClass()->className();
    return kinds;
}

// Returns the first open question of this kind about the object, or null if there is none. Tests
// also use the null to show that a question is closed, so check the result before use where the
// question must be open.
ResearchAssistantQuestionPtr questionOfKind(ResearchAssistant &assistant, const BaseObject *object,
                                            const QString &kind)
{
    for (const ResearchAssistantQuestionPtr &q : assistant.questions(1000))
        if (q->object() == object && q->questionClass()->className() == kind)
            return q;
    return nullptr;
}

// The gap each kind asks about, made in an otherwise complete tree; answers the object asked about.
using Gap = std::function<BaseObject *(ManagedObjectContext &)>;

} // namespace

// Makes Gap known to the meta-type system, through which addColumn<Gap>() and QFETCH pass the
// value of a column. The macro specializes a Qt template, so it stands outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Gap)

class TestResearchAssistant : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and each data row.
    void init()
    {
        // The rows with ages of 99 and 130 are built around this limit, so it must not depend on a
        // setting found on the machine.
        UserDefaults::standardUserDefaults().setInteger(QStringLiteral("maxPersonAge"), 100);
    }
    void eachKindAsksAboutItsGap_data();
    void eachKindAsksAboutItsGap();
    void answersAreStoredAsOneUndoStep_data();
    void answersAreStoredAsOneUndoStep();
    void refusedAnswersSayWhyAndChangeNothing_data();
    void refusedAnswersSayWhyAndChangeNothing();
    void aBirthPlaceAnswerFollowsTheTemplateAndReusesAPlace();
    void aPickedSourceIsCited();
    void questionsStartAtTheStartPersonAndStopAtTheLimit();
    void laterAndNotKnownKeepQuestionsBackUntilReset();
    void askingAboutOnePersonIncludesItsFamilies();
    void disabledKindsAreNotAsked();
    void readOnlyTreesTakeNoAnswersAndNoMarks();
};

// Each row gives a gap, the kinds it must raise in their order, and the text of the first
// question. Rows with an empty list prove that nothing is asked; their text is not compared.
void TestResearchAssistant::eachKindAsksAboutItsGap_data()
{
    QTest::addColumn<Gap>("gap");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QString>("firstQuestion");

    QTest::newRow("birth date") << Gap([](ManagedObjectContext &c) {
        Person *p = completePerson(c, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        // The birth event stays and keeps its place, so only the date is asked for.
        p->birthEvent()->setDate(QString());
        return p;
    }) << QStringList{RAQ::MissingBirthDate} << "When was Ada Marsh born?";
    QTest::newRow("birth place") << Gap([](ManagedObjectContext &c) {
        Person *p = completePerson(c, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        p->birthEvent()->setAssignedPlace(nullptr);
        return p;
    }) << QStringList{RAQ::MissingBirthPlace} << "Where was Ada Marsh born?";
    QTest::newRow("no birth at all") << Gap([](ManagedObjectContext &c) {
        Person *p = completePerson(c, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        // With the whole event gone both date and place are missing. The expected list also fixes
        // that the date is asked first.
        c.deleteObject(p->birthEvent());
        return p;
    }) << QStringList{RAQ::MissingBirthDate, RAQ::MissingBirthPlace} << "When was Ada Marsh born?";
    QTest::newRow("very old without death") << Gap([](ManagedObjectContext &c) {
        Person *p = completePerson(c, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        // Counted back from today, so that the age in the expected text stays 130 whatever year
        // the test runs in.
        p->birthEvent()->setDate(QString::number(QDate::currentDate().year() - 130));
        return p;
    }) << QStringList{RAQ::MissingDeathDate}
                                           << "Ada Marsh would be 130 years old today. When did Ada Marsh die?";
    QTest::newRow("old but not too old") << Gap([](ManagedObjectContext &c) {
        Person *p = completePerson(c, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        // One year below the limit of 100, so a missing death is not yet a gap.
        p->birthEvent()->setDate(QString::number(QDate::currentDate().year() - 99));
        return p;
    }) << QStringList{} << QString();
    QTest::newRow("gender") << Gap([](ManagedObjectContext &c) {
        Person *p = completePerson(c, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        p->setGender(Person::UnknownGender);
        return p;
    }) << QStringList{RAQ::MissingGender} << "What is the gender of Ada Marsh?";
    QTest::newRow("last name") << Gap([](ManagedObjectContext &c) {
        // The last name is empty, and the expected text has "Ada" directly before the question
        // mark, without a space left over from the missing part.
        Person *p = completePerson(c, QStringLiteral("Ada"), QString());
        return p;
    }) << QStringList{RAQ::MissingNameParts} << "What is the full name of Ada?";
    QTest::newRow("no source") << Gap([](ManagedObjectContext &c) {
        Person *p = completePerson(c, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        c.deleteObject(p->sourceRelations().front());
        return p;
    }) << QStringList{RAQ::PersonWithoutSource} << "Which source tells about Ada Marsh?";
    QTest::newRow("source only on an event") << Gap([](ManagedObjectContext &c) {
        Person *p = completePerson(c, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        // The source has to be fetched through the relation before the next line deletes that
        // relation.
        BaseObject *source = p->sourceRelations().front()->toOne(QStringLiteral("source"));
        c.deleteObject(p->sourceRelations().front());
        // A citation on the person's birth counts for the person, so no source is asked for
        // although the person has no relation of its own.
        SourceRelation::createSourceRelation(p->birthEvent(), source);
        return p;
    }) << QStringList{} << QString();
    QTest::newRow("marriage date") << Gap([](ManagedObjectContext &c) {
        Family *f = c.createNewFamilyWithMan(completePerson(c, QStringLiteral("Bo"), QStringLiteral("Lind")),
                                             completePerson(c, QStringLiteral("Cy"), QStringLiteral("Lind")));
        // The question is about the family, not about either partner, so the family is the object
        // to return.
        return f;
    }) << QStringList{RAQ::MissingMarriageDate} << "When did Bo Lind and Cy Lind marry?";
    QTest::newRow("one parent, no marriage asked") << Gap([](ManagedObjectContext &c) {
        // With only one partner there is no couple to ask about, and the missing marriage is no
        // gap.
        return c.createNewFamilyWithMan(completePerson(c, QStringLiteral("Bo"), QStringLiteral("Lind")), nullptr);
    }) << QStringList{} << QString();
    QTest::newRow("coordinates") << Gap([](ManagedObjectContext &c) {
        Person *p = completePerson(c, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        auto *place = static_cast<Place *>(p->birthEvent()->assignedPlace());
        place->removeCoordinate();
        // The place is asked about, not the person born there, so the place is returned.
        return place;
    }) << QStringList{RAQ::PlaceWithoutCoordinates} << "Where on the map lies Adaville?";
}

// Builds the gap next to a complete person and checks the kinds, their order and the first text.
void TestResearchAssistant::eachKindAsksAboutItsGap()
{
    QFETCH(Gap, gap);
    QFETCH(QStringList, kinds);
    QFETCH(QString, firstQuestion);
    ManagedObjectContext context;
    context.addStandardObjectsIfMissing();
    // Eve has no gap. Since each question must be about the returned object, a question about Eve,
    // her birthplace or her source makes the row fail.
    completePerson(context, QStringLiteral("Eve"), QStringLiteral("Full"));
    BaseObject *object = gap(context);
    context.processPendingChanges();
    ResearchAssistant assistant(&context);
    const QList<ResearchAssistantQuestionPtr> all = assistant.questions(1000);
    QCOMPARE(kindsAbout(assistant, object), kinds);
    // Nothing is asked about what is complete.
    for (const ResearchAssistantQuestionPtr &q : all)
        QCOMPARE(q->object(), object);
    // An empty list has no front element, so rows that expect no question must skip this
    // comparison.
    if (!kinds.isEmpty())
        QCOMPARE(all.front()->question(), firstQuestion);
}

// Each row opens a gap, answers one kind and names what to read back. "birthPlace", "citation" and
// "coordinate" are names that storedValue() resolves itself; the other key paths are read as
// values of the object.
void TestResearchAssistant::answersAreStoredAsOneUndoStep_data()
{
    QTest::addColumn<Gap>("gap");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<ResearchAssistantControlStates>("answer");
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QVariant>("stored");

    // Used by two rows. As the birth event is deleted, the answer has to create one before it can
    // store a date or a place.
    const Gap noBirthDate = [](ManagedObjectContext &c) {
        Person *p = completePerson(c, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        c.deleteObject(p->birthEvent());
        return p;
    };
    // The date is expected back exactly as typed, not in a normalized form.
    QTest::newRow("birth date, new event") << noBirthDate << RAQ::MissingBirthDate
                                           << states({{RAQ::DateTag, QStringLiteral("12 MAR 1890")}})
                                           << "cached_birthDate" << QVariant(QStringLiteral("12 MAR 1890"));
    QTest::newRow("birth place typed") << noBirthDate << RAQ::MissingBirthPlace
                                       << states({{RAQ::FirstPlaceKeyTag, QStringLiteral("Truro")}})
                                       << "birthPlace" << QVariant(QStringLiteral("Truro"));
    QTest::newRow("death date") << Gap([](ManagedObjectContext &c) {
        Person *p = completePerson(c, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        // Born in 1800, the person is past the age limit, which is what opens the question about
        // the death.
        p->birthEvent()->setDate(QStringLiteral("1800"));
        return p;
    }) << RAQ::MissingDeathDate << states({{RAQ::DateTag, QStringLiteral("1870")}}) << "cached_deathDate"
                                << QVariant(QStringLiteral("1870"));
    QTest::newRow("gender") << Gap([](ManagedObjectContext &c) {
        Person *p = completePerson(c, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        p->setGender(Person::UnknownGender);
        return p;
    }) << RAQ::MissingGender << states({{RAQ::GenderTag, int(Person::Intersex)}}) << "gender"
                            << QVariant(int(Person::Intersex));
    QTest::newRow("names") << Gap([](ManagedObjectContext &c) {
        // Here the first name is the missing part. The answer gives it as " Ada " and expects
        // "Ada", so blanks around a name must be dropped before it is stored.
        return completePerson(c, QString(), QStringLiteral("Marsh"));
    }) << RAQ::MissingNameParts
                           << states({{RAQ::FirstNameTag, QStringLiteral(" Ada ")}, {RAQ::LastNameTag, QStringLiteral("Marsh")}})
                           << "firstName" << QVariant(QStringLiteral("Ada"));
    QTest::newRow("new source") << Gap([](ManagedObjectContext &c) {
        Person *p = completePerson(c, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        // Only the relation goes; the old source stays in the tree uncited. The expected title
        // "Parish book" shows that the answer made a source of its own instead of citing
        // "Register" again.
        c.deleteObject(p->sourceRelations().front());
        return p;
    }) << RAQ::PersonWithoutSource
                                << states({{RAQ::SourceTitleTag, QStringLiteral("Parish book")}, {RAQ::SourceDateTag, QStringLiteral("1901")}})
                                << "citation" << QVariant(QStringLiteral("Parish book|1901"));
    QTest::newRow("marriage date") << Gap([](ManagedObjectContext &c) {
        return c.createNewFamilyWithMan(completePerson(c, QStringLiteral("Bo"), QStringLiteral("Lind")),
                                        completePerson(c, QStringLiteral("Cy"), QStringLiteral("Lind")));
    }) << RAQ::MissingMarriageDate << states({{RAQ::DateTag, QStringLiteral("ABT 1921")}})
                                   << "cached_marriageDate" << QVariant(QStringLiteral("ABT 1921"));
    // "48.5S" must be stored as -48.5: the letter for south turns into a minus sign.
    QTest::newRow("coordinates") << Gap([](ManagedObjectContext &c) {
        Person *p = completePerson(c, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        auto *place = static_cast<Place *>(p->birthEvent()->assignedPlace());
        place->removeCoordinate();
        return place;
    }) << RAQ::PlaceWithoutCoordinates
                                 << states({{RAQ::LatitudeTag, QStringLiteral("48.5S")}, {RAQ::LongitudeTag, QStringLiteral("2.25")}})
                                 << "coordinate" << QVariant(QStringLiteral("-48.5,2.25"));
}

namespace {
// Reads one stored value in a form that QCOMPARE can check against the row.
QVariant storedValue(BaseObject *object, const QString &keyPath)
{
    // Processed here so that callers can compare right after an answer or an undo without a call
    // of their own.
    object->managedObjectContext()->processPendingChanges();
    if (keyPath == QLatin1String("birthPlace")) {
        // The event or its place may be absent, both before the answer and after the undo. Either
        // gives an invalid QVariant, which then compares equal to the value read at the start.
        PersonEvent *birth = static_cast<Person *>(object)->birthEvent();
        auto *place = birth ? static_cast<Place *>(birth->assignedPlace()) : nullptr;
        return place ? QVariant(place->normalLocationString()) : QVariant();
    }
    if (keyPath == QLatin1String("citation")) {
        const ObjectList &relations = object->sourceRelations();
        // An uncited object is the state before the answer and after the undo, and front() must
        // not be called on an empty list.
        if (relations.empty())
            return {};
        BaseObject *r = relations.front();
        // The title belongs to the source and the date to the relation, so the joined text "Parish
        // book|1901" proves that both parts of the answer reached their own object.
        return r->toOne(QStringLiteral("source"))->value(QStringLiteral("title")).toString() + QLatin1Char('|')
               + r->value(QStringLiteral("date")).toString();
    }
    if (keyPath == QLatin1String("coordinate")) {
        Coordinate *c = static_cast<Place *>(object)->coordinate();
        // A latitude of -48.5 and a longitude of 2.25 give "-48.5,2.25"; a place without
        // coordinates gives an invalid QVariant.
        return c ? QVariant(QStringLiteral("%1,%2").arg(c->latitude()).arg(c->longitude())) : QVariant();
    }
    return object->value(keyPath);
}
} // namespace

// Answers a question with the save button, checks what was stored, then takes it back with a
// single undo.
void TestResearchAssistant::answersAreStoredAsOneUndoStep()
{
    QFETCH(Gap, gap);
    QFETCH(QString, kind);
    QFETCH(ResearchAssistantControlStates, answer);
    QFETCH(QString, keyPath);
    QFETCH(QVariant, stored);
    ManagedObjectContext context;
    context.addStandardObjectsIfMissing();
    BaseObject *object = gap(context);
    context.processPendingChanges();
    // Ends the undo group of the setup, so that the answer gets a step of its own. The count of
    // steps + 1 and the single undo() below rely on this.
    context.closeUndoGroup();
    // Read before the steps are counted, because storedValue() processes pending changes itself.
    const QVariant before = storedValue(object, keyPath);
    const int steps = context.undoStack()->count();

    ResearchAssistant assistant(&context);
    // The spy has to be connected before the answer is given; the answer must then send the signal
    // exactly once.
    QSignalSpy answered(&assistant, &ResearchAssistant::previouslyAnsweredQuestionsChanged);
    ResearchAssistantQuestionPtr question = questionOfKind(assistant, object, kind);
    QVERIFY(question);
    QString reason;
    // Tells whether the answer would be accepted, without storing it. On failure the reason is
    // printed as the test's message.
    QVERIFY2(question->canQuestionBeAnsweredWithButtonTag(Question::SaveButtonTag, answer, &reason),
             qPrintable(reason));
    question->questionHasBeenAsweredWithButtonTag(Question::SaveButtonTag, answer);
    QCOMPARE(storedValue(object, keyPath), stored);
    // One step even where the answer touches several objects, such as a new source together with
    // its relation.
    QCOMPARE(context.undoStack()->count(), steps + 1);
    QCOMPARE(answered.count(), 1);
    QCOMPARE(assistant.previouslyAnsweredQuestions(), QList<ResearchAssistantQuestionPtr>{question});
    QVERIFY(!questionOfKind(assistant, object, kind)); // answered, so no longer open

    // One undo must bring back the old value and also open the question again, as open questions
    // follow from the state of the tree.
    context.undo();
    QCOMPARE(storedValue(object, keyPath), before);
    QVERIFY(questionOfKind(assistant, object, kind));
}

// Here the reason is only a part of the expected message, so the rest of the wording may change
// without breaking a row.
void TestResearchAssistant::refusedAnswersSayWhyAndChangeNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<ResearchAssistantControlStates>("answer");
    QTest::addColumn<QString>("reason");
    // The invalid QVariant makes states() leave out the value, so this is a field without content,
    // not one with unreadable text.
    QTest::newRow("empty date") << RAQ::MissingBirthDate << states({{RAQ::DateTag, QVariant()}}) << "Please enter a date.";
    // The message must quote the typed text, so that the user sees which entry was not understood.
    QTest::newRow("unreadable date") << RAQ::MissingBirthDate << states({{RAQ::DateTag, QStringLiteral("soon-ish")}})
                                     << "“soon-ish” cannot be read as a date";
    // Two blanks count as no place at all.
    QTest::newRow("no place") << RAQ::MissingBirthPlace << states({{RAQ::FirstPlaceKeyTag, QStringLiteral("  ")}})
                              << "Please enter the place";
    QTest::newRow("gender still unknown") << RAQ::MissingGender << states({{RAQ::GenderTag, 2}})
                                          << "Please choose male, female or intersex.";
    // The control for the last name is missing from the answer altogether, which must be treated
    // like an empty field.
    QTest::newRow("one name only") << RAQ::MissingNameParts << states({{RAQ::FirstNameTag, QStringLiteral("Ada")}})
                                   << "Please enter both";
    // A date alone names no source, so the title is required when no source is picked.
    QTest::newRow("no source") << RAQ::PersonWithoutSource << states({{RAQ::SourceDateTag, QStringLiteral("1900")}})
                               << "Please enter the title";
    // The longitude is valid, so the row is refused for the latitude alone, as 95 lies outside -90
    // to 90.
    QTest::newRow("latitude beyond 90") << RAQ::PlaceWithoutCoordinates
                                        << states({{RAQ::LatitudeTag, QStringLiteral("95")}, {RAQ::LongitudeTag, QStringLiteral("3")}})
                                        << "Please enter the latitude";
}

// Gives a bad answer and checks that it is refused with a reason and leaves no trace.
void TestResearchAssistant::refusedAnswersSayWhyAndChangeNothing()
{
    QFETCH(QString, kind);
    QFETCH(ResearchAssistantControlStates, answer);
    QFETCH(QString, reason);
    ManagedObjectContext context;
    context.addStandardObjectsIfMissing();
    Person *p = context.createNewPerson(); // every gap at once
    auto *place = static_cast<Place *>(context.createNewPlace());
    place->setPlaceName(QStringLiteral("Nowhere"));
    context.processPendingChanges();
    // Closes the group of the setup, so that the step count taken next is final and must stay the
    // same to the end.
    context.closeUndoGroup();
    const int steps = context.undoStack()->count();
    ResearchAssistant assistant(&context);
    // The cast gives both branches of the conditional one pointer type, which Place * and Person *
    // do not have by themselves.
    ResearchAssistantQuestionPtr question = questionOfKind(assistant, kind == RAQ::PlaceWithoutCoordinates ? (BaseObject *)place : p, kind);
    QVERIFY(question);
    QString why;
    QVERIFY(!question->canQuestionBeAnsweredWithButtonTag(Question::SaveButtonTag, answer, &why));
    QVERIFY2(why.contains(reason), qPrintable(why));
    // The answer is sent although it was just refused. Storing has to check it again by itself and
    // not rely on the caller having asked first.
    question->questionHasBeenAsweredWithButtonTag(Question::SaveButtonTag, answer);
    context.processPendingChanges();
    QCOMPARE(context.undoStack()->count(), steps);
    QVERIFY(assistant.previouslyAnsweredQuestions().isEmpty());
    // A refused answer must leave the question open, so that the user can try again.
    QVERIFY(questionOfKind(assistant, question->object(), kind));
}

// Checks that the fields of the birthplace question follow the chosen place template, and that an
// answer makes a new place only when no matching one exists.
void TestResearchAssistant::aBirthPlaceAnswerFollowsTheTemplateAndReusesAPlace()
{
    ManagedObjectContext context;
    context.addStandardObjectsIfMissing();
    // Makes one template key. The identifier is the name under which a place stores the value; the
    // local name becomes the label of the field.
    auto key = [&](const char *identifier, const char *name) {
        auto *k = context.insertNew<BaseTemplateKey>(QStringLiteral("PlaceTemplateKey"));
        k->setValue(QStringLiteral("identifier"), QString::fromLatin1(identifier));
        k->setLocalName(QString::fromLatin1(name));
        return k;
    };
    auto *plain = context.insertNew<BaseTemplate>(QStringLiteral("PlaceTemplate"));
    plain->setName(QStringLiteral("Plain"));
    // The order values fix the positions in the template control: 0 is Plain and 1 is Parish. The
    // answers below choose a template by this position.
    plain->setValue(QStringLiteral("order"), 0);
    plain->addTemplateKey(key("town", "Town"));
    auto *parish = context.insertNew<BaseTemplate>(QStringLiteral("PlaceTemplate"));
    parish->setName(QStringLiteral("Parish"));
    parish->setValue(QStringLiteral("order"), 1);
    parish->addTemplateKey(key("parish", "Parish"));
    parish->addTemplateKey(key("county", "County"));
    // The default template decides which choice the question starts with, so the first control is
    // expected to hold 0.
    context.setDefaultPlaceTemplate(plain);
    Person *ada = context.createNewPerson();
    ada->setFirstName(QStringLiteral("Ada"));
    Person *bo = context.createNewPerson();
    bo->setFirstName(QStringLiteral("Bo"));
    Person *cy = context.createNewPerson();
    cy->setFirstName(QStringLiteral("Cy"));
    context.processPendingChanges();

    ResearchAssistant assistant(&context);
    ResearchAssistantQuestionPtr question = questionOfKind(assistant, ada, RAQ::MissingBirthPlace);
    QVERIFY(question);
    // Writes the controls as "tag label", joined by bars. The question is captured by reference,
    // so a later call shows the controls as they are after a rebuild.
    auto tagsAndLabels = [&] {
        QStringList out;
        for (const QVariantMap &c : question->controls())
            out << QStringLiteral("%1 %2").arg(c.value(ResearchAssistantQuestion_Controls_Tag).toInt())
                       .arg(c.value(ResearchAssistantQuestion_Controls_Description).toString());
        return out.join(u'|');
    };
    // The key fields are numbered upwards from 500, one for each key of the template. Plain has
    // one key and so only the field 500.
    QCOMPARE(tagsAndLabels(), QStringLiteral("1 Place template:|500 Town:|2 "));
    QCOMPARE(question->controls().front().value(ResearchAssistantQuestion_Controls_Value).toInt(), 0);
    // Choosing the second template gives its two key fields.
    question->controlsWillBeRebuildWithControlStates(
        states({{RAQ::PlaceTemplateTag, 1}, {RAQ::FirstPlaceKeyTag, QStringLiteral("St Ives")}}));
    QCOMPARE(tagsAndLabels(), QStringLiteral("1 Place template:|500 Parish:|501 County:|2 "));
    // FirstPlaceKeyTag + 1 is the field of the second key, the county.
    const ResearchAssistantControlStates answer =
        states({{RAQ::PlaceTemplateTag, 1}, {RAQ::FirstPlaceKeyTag, QStringLiteral("St Ives")},
                {RAQ::FirstPlaceKeyTag + 1, QStringLiteral("Cornwall")}});
    question->questionHasBeenAsweredWithButtonTag(Question::SaveButtonTag, answer);
    // Ada had no birth event, so the answer had to create the event as well as the place.
    auto *place = static_cast<Place *>(ada->birthEvent()->assignedPlace());
    QVERIFY(place);
    // The location text joins the values in the order of the template's keys, while the comparison
    // of keyValues() shows that each value is stored under its identifier.
    QCOMPARE(place->normalLocationString(), QStringLiteral("St Ives, Cornwall"));
    QCOMPARE(BaseTemplate::templateOfObject(place), parish);
    QCOMPARE(place->keyValues(), (QVariantMap{{QStringLiteral("parish"), QStringLiteral("St Ives")},
                                              {QStringLiteral("county"), QStringLiteral("Cornwall")}}));
    // The same place typed for another person is the same place.
    ResearchAssistantQuestionPtr second = questionOfKind(assistant, bo, RAQ::MissingBirthPlace);
    // Typed in lower case this time. The match must ignore case, so "st ives", "cornwall" finds
    // the existing place and the number of places stays 1.
    second->questionHasBeenAsweredWithButtonTag(
        Question::SaveButtonTag, states({{RAQ::PlaceTemplateTag, 1}, {RAQ::FirstPlaceKeyTag, QStringLiteral("st ives")},
                                         {RAQ::FirstPlaceKeyTag + 1, QStringLiteral("cornwall")}}));
    QCOMPARE(bo->birthEvent()->assignedPlace(), place);
    QCOMPARE(context.countForEntity(QStringLiteral("Place")), 1);
    // A place picked from the tree is taken as it is, whatever the template pop-up says.
    auto *truro = static_cast<Place *>(context.createNewPlace());
    truro->setPlaceName(QStringLiteral("Truro"));
    ResearchAssistantQuestionPtr third = questionOfKind(assistant, cy, RAQ::MissingBirthPlace);
    // The answer holds both the typed text and the picked object, and the picked object wins.
    // Otherwise a third place named Truro could appear, and the count below would not be 2.
    third->questionHasBeenAsweredWithButtonTag(
        Question::SaveButtonTag, states({{RAQ::PlaceTemplateTag, 0}, {RAQ::FirstPlaceKeyTag, QStringLiteral("Truro")},
                                         {RAQ::PlaceSelectionTag, QVariant::fromValue(static_cast<BaseObject *>(truro))}}));
    QCOMPARE(cy->birthEvent()->assignedPlace(), truro);
    QCOMPARE(context.countForEntity(QStringLiteral("Place")), 2);
}

// Picking an existing source must cite that very object.
void TestResearchAssistant::aPickedSourceIsCited()
{
    ManagedObjectContext context;
    context.addStandardObjectsIfMissing();
    Person *ada = context.createNewPerson();
    BaseObject *census = context.createNewSourceAndAssignDefaultTemplate(false);
    census->setValue(QStringLiteral("title"), QStringLiteral("Census 1901"));
    context.processPendingChanges();
    ResearchAssistant assistant(&context);
    ResearchAssistantQuestionPtr question = questionOfKind(assistant, ada, RAQ::PersonWithoutSource);
    QVERIFY(question);
    // The title is filled in as well, but the picked source takes precedence: the count of sources
    // stays 1, so no second "Census 1901" is made from the title.
    question->questionHasBeenAsweredWithButtonTag(
        Question::SaveButtonTag, states({{RAQ::SourceTitleTag, QStringLiteral("Census 1901")},
                                         {RAQ::SourceSelectionTag, QVariant::fromValue(census)}}));
    QCOMPARE(int(ada->sourceRelations().size()), 1);
    QCOMPARE(ada->sourceRelations().front()->toOne(QStringLiteral("source")), census);
    QCOMPARE(context.countForEntity(QStringLiteral("Source")), 1);
}

// Checks the order of the questions around the start person and how the list fills up again after
// an answer.
void TestResearchAssistant::questionsStartAtTheStartPersonAndStopAtTheLimit()
{
    ManagedObjectContext context;
    context.addStandardObjectsIfMissing();
    QList<Person *> persons;
    // Sixty persons with exactly one gap each, ten more than the limit, so that there are
    // questions left to move up.
    for (int i = 0; i < 60; ++i) {
        Person *p = completePerson(context, QStringLiteral("P%1").arg(i), QStringLiteral("Q"));
        p->birthEvent()->setDate(QString());
        persons << p;
    }
    // A child of the start person comes right after it, before strangers.
    Person *start = persons[40];
    // Start person and child are numbers 40 and 55 of 60, so they cannot come first merely because
    // they were created first.
    context.setStartPerson(start);
    // The second partner is null, so the family adds no marriage question to the sixty.
    Family *family = context.createNewFamilyWithMan(start, nullptr);
    family->addChildToFamily(persons[55]);
    context.processPendingChanges();

    ResearchAssistant assistant(&context);
    const QList<ResearchAssistantQuestionPtr> first = assistant.questions(ResearchAssistant::DefaultQuestionLimit);
    QCOMPARE(first.size(), 50);
    QCOMPARE(first[0]->object(), start);
    QCOMPARE(first[1]->object(), persons[55]);
    // Answering one brings a further question up.
    first[0]->questionHasBeenAsweredWithButtonTag(Question::SaveButtonTag, states({{RAQ::DateTag, QStringLiteral("2001")}}));
    // The answered question drops out and the rest move up by one: old position 1 is now 0, old 49
    // is now 48, and position 49 holds a person not listed before.
    const QList<ResearchAssistantQuestionPtr> second = assistant.questions(ResearchAssistant::DefaultQuestionLimit);
    QCOMPARE(second.size(), 50);
    QCOMPARE(second[0]->object(), persons[55]);
    QCOMPARE(second[48]->object(), first[49]->object());
    QVERIFY(second[49]->object() != first[49]->object());
}

// Follows the marks that hold questions back: how "later" and "not known" set them, how "later"
// expires, and how each kind of reset removes them.
void TestResearchAssistant::laterAndNotKnownKeepQuestionsBackUntilReset()
{
    ManagedObjectContext context;
    context.addStandardObjectsIfMissing();
    Person *ada = completePerson(context, QStringLiteral("Ada"), QStringLiteral("Marsh"));
    ada->birthEvent()->setDate(QString());
    ada->setGender(Person::UnknownGender);
    context.processPendingChanges();
    context.closeUndoGroup();
    const int steps = context.undoStack()->count();
    ResearchAssistant assistant(&context);
    // The order matters, as the lists are compared whole: the birth date is asked before the
    // gender.
    const QStringList both{RAQ::MissingBirthDate, RAQ::MissingGender};
    QCOMPARE(kindsAbout(assistant, ada), both);

    // These two buttons need no control states, as nothing is stored in the person.
    questionOfKind(assistant, ada, RAQ::MissingBirthDate)->questionHasBeenAsweredWithButtonTag(Question::LaterButtonTag, {});
    QCOMPARE(kindsAbout(assistant, ada), QStringList{RAQ::MissingGender});
    questionOfKind(assistant, ada, RAQ::MissingGender)->questionHasBeenAsweredWithButtonTag(Question::NotKnownButtonTag, {});
    QCOMPARE(kindsAbout(assistant, ada), QStringList());
    // Putting a question off counts as having answered it, so both appear among the previous
    // questions.
    QCOMPARE(assistant.previouslyAnsweredQuestions().size(), 2);
    // Marks are kept in the tree, outside the undo history.
    QCOMPARE(context.countForEntity(ResearchAssistant::MarkEntityName), 2);
    // Marks are objects in the tree, yet setting them adds no undo step, so undo goes on taking
    // back the user's own edits.
    QCOMPARE(context.undoStack()->count(), steps);

    // An expired "later" asks again.
    UserDefaults::standardUserDefaults().setInteger(ResearchAssistant::LaterTimeoutKey, 60);
    BaseObject *later = nullptr;
    // Two marks exist by now, and only the one of type LaterMark can expire by its date.
    for (BaseObject *m : context.allObjectsOfEntity(ResearchAssistant::MarkEntityName))
        if (m->value(QStringLiteral("markType")).toInt() == ResearchAssistant::LaterMark)
            later = m;
    QVERIFY(later);
    // The mark is now 120 seconds old and the timeout is 60, so it no longer holds the birth date
    // back. Dated to the present two lines on, it does so again.
    later->setValue(QStringLiteral("date"), QDateTime::currentDateTimeUtc().addSecs(-120));
    QCOMPARE(kindsAbout(assistant, ada), QStringList{RAQ::MissingBirthDate});
    later->setValue(QStringLiteral("date"), QDateTime::currentDateTimeUtc());
    QCOMPARE(kindsAbout(assistant, ada), QStringList());
    // Takes the timeout of 60 back. init() resets only the age limit, so the value would otherwise
    // carry over into later tests.
    UserDefaults::standardUserDefaults().setObject(ResearchAssistant::LaterTimeoutKey, QVariant());

    // With a timeout of 0 even a mark set just now is old enough to go. The "not known" mark on
    // the gender is left alone, so only the birth date returns.
    assistant.resetAllQuestionsAnsweredWithLaterWithTimeout(0);
    QCOMPARE(kindsAbout(assistant, ada), QStringList{RAQ::MissingBirthDate});
    assistant.resetAllQuestions();
    QCOMPARE(kindsAbout(assistant, ada), both);
    QCOMPARE(context.countForEntity(ResearchAssistant::MarkEntityName), 0);

    // A static call on the person: it needs no assistant and no open question to hold back all
    // kinds at once.
    ResearchAssistant::markAsCompletedForAllQuestions(ada);
    QCOMPARE(kindsAbout(assistant, ada), QStringList());
    // Ignoring one kind leaves the others.
    assistant.resetAllQuestions();
    // The index relies on the order of the built-in kinds; the one at 3 must be the missing
    // gender, since only the birth date may be left.
    RAQ::builtInQuestionClasses()[3]->markQuestionAsCompletedForObject(ada, QString());
    QCOMPARE(kindsAbout(assistant, ada), QStringList{RAQ::MissingBirthDate});
}

// Limits the questions to one person and checks which objects come along.
void TestResearchAssistant::askingAboutOnePersonIncludesItsFamilies()
{
    ManagedObjectContext context;
    context.addStandardObjectsIfMissing();
    Person *bo = completePerson(context, QStringLiteral("Bo"), QStringLiteral("Lind"));
    Person *cy = completePerson(context, QStringLiteral("Cy"), QStringLiteral("Lind"));
    // Gives the partner a gap of her own, to show that choosing Bo brings in the family but not
    // Cy's questions.
    cy->setGender(Person::UnknownGender);
    Family *family = context.createNewFamilyWithMan(bo, cy);
    Person *stranger = context.createNewPerson();
    context.processPendingChanges();
    ResearchAssistant assistant(&context);
    assistant.setObjectsToUseForQuestions({bo});
    QStringList asked;
    for (const ResearchAssistantQuestionPtr &q : assistant.questions())
        asked << q->questionClass()->className();
    QCOMPARE(asked, QStringList{RAQ::MissingMarriageDate});
    QCOMPARE(assistant.questions().front()->object(), family);
    // An empty list lifts the limit, and the whole tree is asked about again. For the kinds to ask
    // an empty list means the opposite, as disabledKindsAreNotAsked() shows.
    assistant.setObjectsToUseForQuestions({});
    QVERIFY(!kindsAbout(assistant, stranger).isEmpty());
    QCOMPARE(kindsAbout(assistant, cy), QStringList{RAQ::MissingGender});
}

// Checks that only the chosen kinds are asked; a new kind changes the two counts here.
void TestResearchAssistant::disabledKindsAreNotAsked()
{
    ManagedObjectContext context;
    context.addStandardObjectsIfMissing();
    Person *p = context.createNewPerson();
    context.processPendingChanges();
    ResearchAssistant assistant(&context);
    QCOMPARE(ResearchAssistant::allQuestionClasses().size(), 8);
    // Five of the eight remain for a bare person: birth date, birth place, gender, names and
    // source.
    QCOMPARE(kindsAbout(assistant, p).size(), 5); // no death date (no birth) and no family or place
    assistant.setQuestionClassesToAsk({ResearchAssistant::questionClassNamed(RAQ::MissingGender)});
    QCOMPARE(kindsAbout(assistant, p), QStringList{RAQ::MissingGender});
    // No kinds means no questions; the empty list does not restore all of them.
    assistant.setQuestionClassesToAsk({});
    QVERIFY(assistant.questions().isEmpty());
}

// A read-only tree still shows its questions, but none of the buttons may change it.
void TestResearchAssistant::readOnlyTreesTakeNoAnswersAndNoMarks()
{
    ManagedObjectContext context;
    context.addStandardObjectsIfMissing();
    Person *p = context.createNewPerson();
    context.processPendingChanges();
    // Set only after the person is created and processed, as the test needs an open question to
    // work with.
    context.setReadOnly(true);
    ResearchAssistant assistant(&context);
    ResearchAssistantQuestionPtr question = questionOfKind(assistant, p, RAQ::MissingGender);
    QVERIFY(question);
    // "Later" and "not known" are refused like "save", because their marks are stored in the tree
    // too. The casts turn the tags into plain ints for the loop.
    for (int tag : {int(Question::SaveButtonTag), int(Question::LaterButtonTag), int(Question::NotKnownButtonTag)}) {
        QString why;
        QVERIFY(!question->canQuestionBeAnsweredWithButtonTag(tag, states({{RAQ::GenderTag, 1}}), &why));
        QVERIFY(why.contains(QStringLiteral("read-only")));
        // Called in spite of the refusal, to show that answering checks for itself; the unchanged
        // gender and the count of 0 marks confirm it.
        question->questionHasBeenAsweredWithButtonTag(tag, states({{RAQ::GenderTag, 1}}));
    }
    // The static way to set marks passes through no question, so it has to respect the read-only
    // state separately.
    ResearchAssistant::markAsCompletedForAllQuestions(p);
    QCOMPARE(p->gender(), int(Person::UnknownGender));
    QCOMPARE(context.countForEntity(ResearchAssistant::MarkEntityName), 0);
    QVERIFY(questionOfKind(assistant, p, RAQ::MissingGender));
}

ALR_TEST_MAIN(TestResearchAssistant)
#include "tst_researchassistant.moc"
