// Research assistant and family quiz figures on synthetic trees (10 000 and 100 000 persons by
// default). Printed: the time of the first 50 research questions (every kind on, as the pane
// asks at opening) against a plain loop that finds the first 50 persons without a birth date or
// a citation;
// the time when only the place kind is on against a plain loop over every person and place (the
// walk reaches places through the persons' events); a fetch again after one answer; one quiz question
// (averaged over 200) against a plain pick of a random person's birth year; the heap each adds
// and the process peak. Bounds: 50 questions within 300 ms at 100 000 persons, a quiz question
// within 20 ms; the exit code is 1 when one is missed.
//
//   build/bin/bench_research [persons ...]

#include "support/BenchSupport.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/research/QuizGenerator.h"
#include "core/research/ResearchAssistant.h"
#include "core/research/ResearchAssistantQuestions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>

namespace {

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

bool check(bool holds, const char *what)
{
    std::printf("%s: %s\n", holds ? "PASS" : "FAIL", what);
    return holds;
}

bool run(int persons)
{
    std::printf("== %d persons\n", persons);
    ManagedObjectContext context;
    BenchSupport::generateTreeForEditing(&context, persons);
    std::printf("tree: %d persons, %d families, %d places\n", context.personCountInContext(),
                context.familyCountInContext(), context.countForEntity(QStringLiteral("Place")));
    bool ok = true;

    // The least work: the first 50 persons with one of the simplest gaps (no birth date or no
    // citation of their own), in storage order.
    QElapsedTimer timer;
    timer.start();
    int plain = 0;
    for (BaseObject *o : context.allObjectsOfEntity(QStringLiteral("Person"))) {
        const PersonEvent *birth = static_cast<Person *>(o)->birthEvent();
        if (!birth || birth->date().isEmpty() || o->sourceRelations().empty())
            if (++plain == 50)
                break;
    }
    const double plainMs = msSince(timer);

    const double heapBefore = BenchSupport::heapMegabytesInUse();
    ResearchAssistant assistant(&context);
    timer.restart();
    QList<ResearchAssistantQuestionPtr> questions = assistant.questions(ResearchAssistant::DefaultQuestionLimit);
    const double firstMs = msSince(timer);
    const double heapQuestions = BenchSupport::heapMegabytesInUse() - heapBefore;
    std::printf("first 50 questions (every kind): %.1f ms, %lld found; plain loop for 50 persons without a birth date or a citation %.2f ms "
                "(%d found); +%.2f MB heap\n",
                firstMs, (long long)questions.size(), plainMs, plain, heapQuestions);
    if (persons >= 100000)
        ok &= check(firstMs <= 300, "first 50 questions within 300 ms at 100 000 persons");

    // One answer ("later"), then the list again, as the pane does after every answer.
    if (!questions.isEmpty()) {
        questions.front()->questionHasBeenAsweredWithButtonTag(ResearchAssistantBaseQuestion::LaterButtonTag, {});
        timer.restart();
        questions = assistant.questions(ResearchAssistant::DefaultQuestionLimit);
        std::printf("the list again after one answer: %.1f ms\n", msSince(timer));
    }

    // Only the place kind: every person is walked before the places come.
    timer.restart();
    int plainPlaces = 0;
    for (BaseObject *o : context.allObjectsOfEntity(QStringLiteral("Person")))
        plainPlaces += static_cast<Person *>(o)->events().empty() ? 0 : 1;
    for (BaseObject *o : context.allObjectsOfEntity(QStringLiteral("Place")))
        if (!static_cast<Place *>(o)->coordinate() && ++plainPlaces < 0)
            break;
    const double plainWalkMs = msSince(timer);
    assistant.setQuestionClassesToAsk(
        {ResearchAssistant::questionClassNamed(ResearchAssistantQuestions::PlaceWithoutCoordinates)});
    timer.restart();
    questions = assistant.questions(ResearchAssistant::DefaultQuestionLimit);
    const double placesMs = msSince(timer);
    std::printf("first 50 questions (places only, whole walk): %.1f ms, %lld found; plain loop over persons and "
                "places %.2f ms\n",
                placesMs, (long long)questions.size(), plainWalkMs);
    questions.clear();

    // The quiz.
    const double heapQuizBefore = BenchSupport::heapMegabytesInUse();
    timer.restart();
    QuizGenerator quiz(&context, 7);
    int asked = 0;
    for (int i = 0; i < 200; ++i)
        if (quiz.nextQuestion())
            ++asked;
    const double quizMs = msSince(timer) / 200;
    const double heapQuiz = BenchSupport::heapMegabytesInUse() - heapQuizBefore;
    QRandomGenerator random(7);
    const ObjectList all = context.allObjectsOfEntity(QStringLiteral("Person"));
    timer.restart();
    QString year;
    for (int i = 0; i < 200; ++i)
        year = QString::number(static_cast<Person *>(all[random.bounded(quint32(all.size()))])->cachedBirthDateAsDate().year());
    const double plainQuizMs = msSince(timer) / 200;
    std::printf("quiz question: %.3f ms on average (%d of 200 asked, generator made first); plain pick of a birth "
                "year %.4f ms; +%.2f MB heap\n",
                quizMs, asked, plainQuizMs, heapQuiz);
    ok &= check(quizMs <= 20, "a quiz question within 20 ms");
    std::printf("memory: process peak %.1f MB\n", BenchSupport::peakResidentMegabytes());
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_research: research questions and the family quiz against plain loops finding the same persons");
    QCoreApplication app(argc, argv);
    bool ok = true;
    for (int persons : BenchSupport::treeSizesFromArguments(argc, argv))
        ok &= run(persons);
    return ok ? 0 : 1;
}
