/*
 * Drives a SearchAndReplaceController over small databases built inside the tests and checks both
 * what it finds and what a replace leaves in the model. The usual path is to create objects in a
 * ManagedObjectContext, choose an action for an entity, set the search and replace options, read
 * objectsToSearchAndReplace(), pass a selection back and call performReplace(). Finding and
 * changing are separate steps: a match is changed only if it is also in the selection. The tests
 * therefore set the selection after the search settings it belongs to. Several rows and cases
 * check refusals, where nothing may be found or changed.
 */
#include "support/TestSupport.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/query/SearchAndReplaceController.h"
#include "platform/L10n.h"

#include <QUndoStack>

using C = SearchAndReplaceController;

namespace {

// Counts the controller's callbacks, so that a test can compare the number of reports before and
// after a step.
struct RecordingDelegate : SearchAndReplaceControllerDelegateProtocol
{
    int found = 0, failed = 0;
    void objectsToSearchAndReplaceChangedForSearchAndReplaceController(
        SearchAndReplaceController *) override
    {
        ++found;
    }
    void searchAndReplaceControllerFailedWithError(SearchAndReplaceController *,
                                                   const Error &) override
    {
        ++failed;
    }
};

// Drops the order, for results whose order is not part of the expectation, and gives the form
// setSelectedObjects() takes. Duplicates collapse as well, so compare with an ObjectList where
// order or repeated hits matter.
QSet<BaseObject *> asSet(const ObjectList &objects)
{
    return QSet<BaseObject *>(objects.begin(), objects.end());
}

// Identifiers are read as Latin-1, so keep them ASCII. The entity must be passed along for actions
// that do not belong to Person.
void chooseAction(C &controller, const char *identifier, const char *entity = "Person")
{
    controller.selectSearchAndReplaceActionWithIdentifier(QString::fromLatin1(identifier),
                                                          QString::fromLatin1(entity));
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// of its rows. Each test creates its own context and controller, so no state passes from one test
// or row to the next.
class tst_SearchAndReplaceController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textModes_data();
    void textModes();
    void wholeValuePrependAppend_data();
    void wholeValuePrependAppend();
    void objectReplaceMovesEventPlacesAndKeepsInverses();
    void selectionReplaceOfLabelsAndGender();
    void onlySelectedObjectsChangeAndOneUndoRestoresAll();
    void invalidPatternMakesOptionsInvalid();
    void costlySearchStopsAndSaysSo_data();
    void costlySearchStopsAndSaysSo();
    void unknownIdentifierSelectsTheDefaultAction();
    void presetObjectsLimitTheSearch();
    void readOnlyDatabaseChangesNothing();
};

// One last name, one search and the name after the replace in each row. As an empty expected value
// means "not found", a row cannot describe a replace that leaves an empty name.
void tst_SearchAndReplaceController::textModes_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<bool>("diacriticInsensitive");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("expected"); // empty: not found

    const QString mueller = QStringLiteral("Müller");
    // Both sides are compared folded, but the replace works on the stored text: "mu" matches "Mü",
    // these two characters become "Mo", and "ller" is kept as it was.
    QTest::newRow("contains, folded ü keeps the rest")
        << mueller << int(C::Contains) << true << true << "mu"
        << "Mo"
        << "Moller";
    // The replacement is inserted as typed and does not take over the capitals of the match: "MÜ"
    // becomes "mo" in front of "LLER".
    QTest::newRow("contains, case only") << QStringLiteral("MÜLLER") << int(C::Contains) << true
                                         << false << QStringLiteral("mü") << "mo"
                                         << "moLLER";
    QTest::newRow("contains, case-sensitive misses")
        << mueller << int(C::Contains) << false << false << QStringLiteral("mü") << "x"
        << "";
    // Ignoring case alone does not make "u" equal to "ü".
    QTest::newRow("contains, diacritics needed")
        << mueller << int(C::Contains) << true << false << "mu"
        << "x"
        << "";
    // The matches are "La" at index 0 and "la" at index 3. The single "l" between them stays,
    // which gives "Xa" + "l" + "Xa".
    QTest::newRow("contains, every occurrence")
        << QStringLiteral("Lalla") << int(C::Contains) << true << false << "la"
        << "Xa"
        << "XalXa";
    // Folding changes the length here: six stored characters become the seven of "strasse". Match
    // positions in the folded text therefore cannot be used directly as positions in the value.
    QTest::newRow("ß folds to ss")
        << QStringLiteral("Straße") << int(C::Contains) << true << true << "strasse"
        << "Weg"
        << "Weg";
    // In the folded "strasse" the match "se" starts at the second half of "ß". Half a character
    // cannot be replaced, so the match is widened to the whole "ß": "Stra" + "X".
    QTest::newRow("ends with half of ß")
        << QStringLiteral("Straße") << int(C::EndsWith) << true << true << "se"
        << "X"
        << "StraX";
    QTest::newRow("begins with æ, case-insensitive")
        << QStringLiteral("Ærø") << int(C::BeginsWith) << true << false << QStringLiteral("æ")
        << "Ae" << QStringLiteral("Aerø");
    // The same search as in the row above, but "æ" and "Æ" differ once case counts.
    QTest::newRow("begins with æ, case-sensitive") << QStringLiteral("Ærø") << int(C::BeginsWith)
                                                   << false << false << QStringLiteral("æ") << "Ae"
                                                   << "";
    // Only the matched end is rewritten; the "Æ" at the start must come through unfolded even
    // though both folding options are on.
    QTest::newRow("ends with ø") << QStringLiteral("Ærø") << int(C::EndsWith) << true << true
                                 << QStringLiteral("Ø") << "oe" << QStringLiteral("Æroe");
    // Here the "ü" is stored as "u" plus U+0308. The mark has to be removed together with its
    // letter; left behind, it would attach to the new "o" and turn the name into "Möller".
    QTest::newRow("combining mark goes with its letter")
        << QStringLiteral("Mu\u0308ller") << int(C::Contains) << true << true << "mu"
        << "Mo"
        << "Moller";
    // The first character takes two UTF-16 units, so "b" is at QString index 2 although it is the
    // second character. Counting characters instead of units would cut the pair in half.
    QTest::newRow("surrogate pair before the match")
        << QStringLiteral("\U0001D504bc") << int(C::Contains) << false << false << "b"
        << "X" << QStringLiteral("\U0001D504Xc");
    // In Like mode the pattern covers the whole value, so the whole value is replaced and not just
    // a part of it.
    QTest::newRow("like with ?") << mueller << int(C::Like) << true << true << "m?ller"
                                 << "Miller"
                                 << "Miller";
    QTest::newRow("like with *") << mueller << int(C::Like) << true << false << "*LL*"
                                 << "Mill"
                                 << "Mill";
    // With the same folding, "mull" would be found by Contains. Like needs a "*" at the end to
    // accept the remaining "er".
    QTest::newRow("like must match all") << mueller << int(C::Like) << true << true << "mull"
                                         << "x"
                                         << "";
    // Group 1 holds "M" and group 2 "ll", as stored and not as typed in the pattern. The replace
    // string is $2$1\$ after C++ unescaping, and its backslash makes the last "$" a literal one.
    QTest::newRow("regex group references") << mueller << int(C::RegularExpression) << true << false
                                            << QStringLiteral("(m)ü(ll)er") << "$2$1\\$"
                                            << "llM$";
    // The pattern runs on the folded "Muller" and matches "ull". That becomes "o" plus group 1,
    // "ll", between the untouched "M" and "er".
    QTest::newRow("regex on folded diacritics")
        << mueller << int(C::RegularExpression) << false << true << "u(l+)"
        << "o$1"
        << "Moller";
    QTest::newRow("regex case-sensitive misses")
        << mueller << int(C::RegularExpression) << false << false << "^m"
        << "x"
        << "";
}

void tst_SearchAndReplaceController::textModes()
{
    QFETCH(QString, value);
    QFETCH(int, mode);
    QFETCH(bool, caseInsensitive);
    QFETCH(bool, diacriticInsensitive);
    QFETCH(QString, search);
    QFETCH(QString, replace);
    QFETCH(QString, expected);

    ManagedObjectContext context;
    Person *person = context.createNewPerson();
    person->setLastName(value);
    // A second person that none of the rows' searches match. Finding it too would break the
    // comparison with a list of one.
    context.createNewPerson()->setLastName(QStringLiteral("Other"));
    context.processPendingChanges();

    C controller(&context);
    chooseAction(controller, "Person_LastName");
    controller.setTextComparisonMode(mode);
    controller.setTextSearchCaseInsensitive(caseInsensitive);
    controller.setTextSearchDiacriticInsensitive(diacriticInsensitive);
    controller.setSearchString(search);
    controller.setReplaceString(replace);
    // A row that must not match ends here, before any replace is tried.
    if (expected.isEmpty()) {
        QVERIFY(controller.objectsToSearchAndReplace().empty());
        return;
    }
    QCOMPARE(controller.objectsToSearchAndReplace(), ObjectList{person});
    controller.setSelectedObjects(asSet(controller.objectsToSearchAndReplace()));
    QVERIFY(controller.optionsValidForSearchAndReplace());
    // The result counts changed objects, not occurrences: "Lalla" has two matches and still gives
    // 1.
    QCOMPARE(controller.performReplace(), 1);
    QCOMPARE(person->lastName(), expected);
}

// These keys put the replace string in relation to the whole value. The search text then only
// decides whether a person qualifies, not where the new text goes.
void tst_SearchAndReplaceController::wholeValuePrependAppend_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole value") << C::ReplaceWholeValueKey << "Meyer";
    QTest::newRow("prepend") << C::PrependKey << "MeyerSchmidt";
    QTest::newRow("append") << C::AppendKey << "SchmidtMeyer";
}

void tst_SearchAndReplaceController::wholeValuePrependAppend()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    ManagedObjectContext context;
    Person *person = context.createNewPerson();
    person->setLastName(QStringLiteral("Schmidt"));
    C controller(&context);
    chooseAction(controller, "Person_LastName");
    // The match lies inside the name on purpose. Replacing just the matched part would give
    // "SchMeyert", which differs from all three expected results.
    controller.setSearchString(QStringLiteral("mid"));
    controller.setReplaceActionKey(key);
    controller.setReplaceString(QStringLiteral("Meyer"));
    controller.setSelectedObjects({person});
    QCOMPARE(controller.performReplace(), 1);
    QCOMPARE(person->lastName(), expected);
}

void tst_SearchAndReplaceController::objectReplaceMovesEventPlacesAndKeepsInverses()
{
    ManagedObjectContext context;
    BaseObject *p = context.insertNewObject(QStringLiteral("Place"));
    BaseObject *q = context.insertNewObject(QStringLiteral("Place"));
    Person *a = context.createNewPerson();
    Person *b = context.createNewPerson();
    // Sets just the to-one side of both relations. The "events" list of a place, checked at the
    // end, has to follow from that.
    auto event = [&](Person *person, BaseObject *place) {
        BaseObject *e = context.insertNewObject(QStringLiteral("PersonEvent"));
        e->setToOne(QStringLiteral("person"), person);
        e->setToOne(QStringLiteral("assignedPlace"), place);
        return e;
    };
    // Person a has one event at each place, so the replace must move e1 and leave e2 alone; b has
    // a single event, at p.
    BaseObject *e1 = event(a, p);
    BaseObject *e2 = event(a, q);
    BaseObject *e3 = event(b, p);
    context.processPendingChanges();

    C controller(&context);
    chooseAction(controller, "Person_EventPlace");
    QCOMPARE(controller.searchAndReplaceType(), int(SearchAndReplaceAction::ObjectType));
    QCOMPARE(controller.searchAndReplaceAction()->objectEntityName(), QStringLiteral("Place"));
    controller.setSearchObject(p);
    // The search returns the persons who own matching events, not the events themselves.
    QCOMPARE(asSet(controller.objectsToSearchAndReplace()), (QSet<BaseObject *>{a, b}));
    controller.setReplaceObject(q);
    controller.setSelectedObjects({a, b});
    // Counts the two persons, again not the events that were moved.
    QCOMPARE(controller.performReplace(), 2);
    QCOMPARE(e1->toOne(QStringLiteral("assignedPlace")), q);
    QCOMPARE(e3->toOne(QStringLiteral("assignedPlace")), q);
    // The inverse side must lose e1 and e3 here and gain them at q, next to e2, which was there
    // from the start.
    QVERIFY(p->toMany(QStringLiteral("events")).empty());
    QCOMPARE(asSet(q->toMany(QStringLiteral("events"))), (QSet<BaseObject *>{e1, e2, e3}));
    QVERIFY(controller.objectsToSearchAndReplace().empty()); // nothing uses P any more
}

void tst_SearchAndReplaceController::selectionReplaceOfLabelsAndGender()
{
    ManagedObjectContext context;
    // Red is created before Blue, so a list sorted by title can be told from one in creation
    // order.
    BaseObject *red = context.insertNewObject(QStringLiteral("Label"));
    red->setValue(QStringLiteral("name"), QStringLiteral("Red"));
    BaseObject *blue = context.insertNewObject(QStringLiteral("Label"));
    blue->setValue(QStringLiteral("name"), QStringLiteral("Blue"));
    Person *a = context.createNewPerson();
    Person *b = context.createNewPerson();
    a->assignLabel(red);
    b->assignLabel(blue);
    context.processPendingChanges();

    C controller(&context);
    chooseAction(controller, "Person_Label");
    const auto items =
        controller.searchAndReplaceAction()
            ->searchSelectionItemInformationsForSearchAndReplaceController(&controller);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.front().value(QStringLiteral("ItemTitle")).toString(),
             QStringLiteral("Blue")); // sorted
    // A person can hold several labels, which is why adding and removing are offered besides
    // setting. The comparison also fixes the order of the keys.
    QCOMPARE(controller.returnAvailableReplaceActionKeysAndUpdateSelectedReplaceActionKey(true),
             (QStringList{C::SetKey, C::AddKey, C::RemoveKey}));

    // Selection keys are strings: the unique ID for a label, and further down the number of the
    // enum value for a gender.
    controller.setSearchSelectionKey(red->uniqueID());
    QCOMPARE(controller.objectsToSearchAndReplace(), ObjectList{a});
    // Adding must keep the label that was searched for, so a ends up with both.
    controller.setReplaceActionKey(C::AddKey);
    controller.setReplaceSelectionKey(blue->uniqueID());
    controller.setSelectedObjects({a});
    QCOMPARE(controller.performReplace(), 1);
    QCOMPARE(asSet(a->assignedLabels()), (QSet<BaseObject *>{red, blue}));
    // Person b is in the list because of the setup; a must have been added to it and not have
    // replaced it.
    QCOMPARE(asSet(blue->toMany(QStringLiteral("labeledObjects"))), (QSet<BaseObject *>{a, b}));

    // For removal the replace selection names the label to take away. The search for red is still
    // in force and a still matches it, since the step before only added blue.
    controller.setReplaceActionKey(C::RemoveKey);
    controller.setReplaceSelectionKey(red->uniqueID());
    controller.setSelectedObjects({a});
    QCOMPARE(controller.performReplace(), 1);
    QCOMPARE(asSet(a->assignedLabels()), (QSet<BaseObject *>{blue}));

    // Moves the same controller from a relation to a plain value. Neither person was given a
    // gender, so both are found as unknown, but only b is selected and changed.
    chooseAction(controller, "Person_Gender");
    controller.setSearchSelectionKey(QString::number(Person::UnknownGender));
    QCOMPARE(controller.objectsToSearchAndReplace().size(), size_t(2));
    controller.setReplaceSelectionKey(QString::number(Person::Female));
    controller.setSelectedObjects({b});
    QCOMPARE(controller.performReplace(), 1);
    QCOMPARE(b->gender(), int(Person::Female));
    QCOMPARE(a->gender(), int(Person::UnknownGender));
}

void tst_SearchAndReplaceController::onlySelectedObjectsChangeAndOneUndoRestoresAll()
{
    ManagedObjectContext context;
    QList<Person *> persons;
    // "mill" matches the names at index 0, 1 and 3. The second "Miller" is there to be found and
    // then left out of the selection.
    for (const char *name : {"Miller", "Millerson", "Smith", "Miller"}) {
        persons.append(context.createNewPerson());
        persons.back()->setLastName(QString::fromLatin1(name));
    }
    context.processPendingChanges();
    // Ends the undo group of the setup before the stack is counted. Otherwise creating the persons
    // and the replace could share one entry, and the count below would prove nothing.
    context.closeUndoGroup();
    const int undoCount = context.undoStack()->count();

    C controller(&context);
    chooseAction(controller, "Person_LastName");
    controller.setSearchString(QStringLiteral("mill"));
    controller.setReplaceString(QStringLiteral("Müll"));
    // Compared as a list, so the order counts: the hits come in the order in which the persons
    // were created.
    QCOMPARE(controller.objectsToSearchAndReplace(),
             (ObjectList{persons[0], persons[1], persons[3]}));
    controller.setSelectedObjects({persons[0], persons[1]});
    QCOMPARE(controller.performReplace(), 2);
    QCOMPARE(persons[0]->lastName(), QStringLiteral("Müller"));
    QCOMPARE(persons[1]->lastName(), QStringLiteral("Müllerson"));
    // Found but not selected, so it keeps its name.
    QCOMPARE(persons[3]->lastName(), QStringLiteral("Miller"));
    // Two persons were changed, yet the stack grows by one entry, so a single undo takes back the
    // whole replace.
    QCOMPARE(context.undoStack()->count(), undoCount + 1);
    QCOMPARE(context.undoStack()->undoText(), QStringLiteral("Search and Replace"));

    context.undo();
    QCOMPARE(persons[0]->lastName(), QStringLiteral("Miller"));
    QCOMPARE(persons[1]->lastName(), QStringLiteral("Millerson"));
    context.redo();
    QCOMPARE(persons[0]->lastName(), QStringLiteral("Müller"));
    QCOMPARE(persons[1]->lastName(), QStringLiteral("Müllerson"));
}

void tst_SearchAndReplaceController::invalidPatternMakesOptionsInvalid()
{
    ManagedObjectContext context;
    Person *person = context.createNewPerson();
    person->setLastName(QStringLiteral("Miller"));
    C controller(&context);
    chooseAction(controller, "Person_LastName");
    controller.setTextComparisonMode(C::RegularExpression);
    // The group is never closed, so this is no valid regular expression. The person is selected
    // all the same, which leaves the pattern as the reason for the refusal.
    controller.setSearchString(QStringLiteral("(mil"));
    controller.setSelectedObjects({person});
    QVERIFY(!controller.searchStringError().isEmpty());
    QVERIFY(!controller.optionsValidForSearchAndReplace());
    // performReplace() has to refuse by itself and return 0, even when the caller did not ask
    // optionsValidForSearchAndReplace() first.
    QCOMPARE(controller.performReplace(), 0);
    // A valid pattern clears the error without choosing the action again. The selection is passed
    // anew because the search has changed.
    controller.setSearchString(QStringLiteral("(mil)"));
    controller.setSelectedObjects({person});
    QVERIFY(controller.searchStringError().isEmpty());
    QVERIFY(controller.optionsValidForSearchAndReplace());
}

// A search stops at the first text over the step limit, or at its deadline, keeps what it
// found before and says why; nothing can be replaced then.
void tst_SearchAndReplaceController::costlySearchStopsAndSaysSo_data()
{
    QTest::addColumn<QString>("firstName"); // of the first person; the others are "aaaa"
    QTest::addColumn<qint64>("deadline");
    QTest::addColumn<QString>("errorKey");
    // For "(a+)+$" a run of 30 "a" can be split into groups in 2^29 ways, and the final "b" makes
    // each of them fail. A backtracking matcher tries them one after another, so this one text
    // exceeds the step limit.
    QTest::newRow("text over the step limit")
        << QString(30, u'a') + u'b' << C::DefaultDeadlineMilliseconds
        << "_Scopes_SearchAndReplace_PatternTooComplex";
    // Each "aaaa" matches quickly and stays under the step limit; the number of persons is what
    // uses up the single millisecond. The value must be a qint64, since Qt Test checks it against
    // the type of the column.
    QTest::newRow("deadline") << QStringLiteral("aaaa") << qint64(1)
                              << "_Scopes_SearchAndReplace_SearchTookTooLong";
}

void tst_SearchAndReplaceController::costlySearchStopsAndSaysSo()
{
    QFETCH(QString, firstName);
    QFETCH(qint64, deadline);
    QFETCH(QString, errorKey);
    ManagedObjectContext context;
    context.createNewPerson()->setLastName(firstName);
    for (int i = 0; i < 20000; ++i)
        context.createNewPerson()->setLastName(QStringLiteral("aaaa"));
    C controller(&context);
    // Set before the pattern, so that the search is already bound by it.
    controller.setDeadlineMilliseconds(deadline);
    chooseAction(controller, "Person_LastName");
    controller.setTextComparisonMode(C::RegularExpression);
    controller.setSearchString(QStringLiteral("(a+)+$"));
    QCOMPARE(controller.searchStringError(), L10n::core(errorKey, QStringLiteral("CoreScopes")));
    // The bound is chosen for both rows: a search that merely skipped the costly text would still
    // find the 20000 others, so a smaller number shows that it stopped.
    QVERIFY(controller.objectsToSearchAndReplace().size() < 20000);
    // Selects the partial result, so the options are not refused for lack of a selection.
    controller.setSelectedObjects(asSet(controller.objectsToSearchAndReplace()));
    QVERIFY(!controller.optionsValidForSearchAndReplace());
    // Without the costly text and with time enough, every person is found.
    controller.setDeadlineMilliseconds(-1);
    // Without nested repetition there is just one way to match a run of "a", so even the long text
    // fails quickly.
    controller.setSearchString(QStringLiteral("^a+$"));
    QVERIFY(controller.searchStringError().isEmpty());
    // The first person counts only if its name is all "a": 1 + 20000 in the deadline row, and
    // 20000 where the name ends in "b".
    QCOMPARE(int(controller.objectsToSearchAndReplace().size()),
             firstName == u"aaaa" ? 20001 : 20000);
}

void tst_SearchAndReplaceController::unknownIdentifierSelectsTheDefaultAction()
{
    ManagedObjectContext context;
    C controller(&context);
    // The entity is known and is kept; only the action falls back, to the default of that entity.
    controller.selectSearchAndReplaceActionWithIdentifier(QStringLiteral("NoSuchAction"),
                                                          QStringLiteral("Place"));
    QCOMPARE(controller.entityName(), QStringLiteral("Place"));
    QCOMPARE(controller.searchAndReplaceAction()->actionIdentifier(), QStringLiteral("Place_Name"));
    // With an unknown entity both fall back, to Person and its default action.
    controller.selectSearchAndReplaceActionWithIdentifier(QString(),
                                                          QStringLiteral("NoSuchEntity"));
    QCOMPARE(controller.entityName(), QStringLiteral("Person"));
    QCOMPARE(controller.searchAndReplaceAction()->actionIdentifier(),
             QStringLiteral("Person_FirstName"));
    // The counter-check: a known identifier is taken as it is. Choosing the action also leaves a
    // replace key that suits it.
    controller.selectSearchAndReplaceActionWithIdentifier(QStringLiteral("Source_Repository"),
                                                          QStringLiteral("Source"));
    QCOMPARE(controller.searchAndReplaceAction()->actionIdentifier(),
             QStringLiteral("Source_Repository"));
    QCOMPARE(controller.replaceActionKey(), C::ReplaceByKey);
    // An entity without actions would have no default to fall back to.
    for (const QString &entity : C::supportedEntityNames())
        QVERIFY2(!SearchAndReplaceAction::actionsForEntityName(entity).empty(), qPrintable(entity));
}

void tst_SearchAndReplaceController::presetObjectsLimitTheSearch()
{
    ManagedObjectContext context;
    Person *a = context.createNewPerson();
    Person *b = context.createNewPerson();
    // Both persons match the search, so only the preset can keep a out of the result.
    a->setLastName(QStringLiteral("Miller"));
    b->setLastName(QStringLiteral("Miller"));
    C controller(&context);
    RecordingDelegate delegate;
    controller.setDelegate(&delegate);
    controller.setPresetObjectsToSearchAndReplace({b}, QStringLiteral("Person"));
    chooseAction(controller, "Person_LastName");
    controller.setSearchString(QStringLiteral("mill"));
    QCOMPARE(controller.objectsToSearchAndReplace(), ObjectList{b});
    // Tests for at least one report and not for a number, as more than one of the calls above may
    // cause one.
    QVERIFY(delegate.found > 0);
    // The delegate is declared after the controller and so is destroyed before it; teardown() ends
    // the reports while both still exist. The second call checks that repeating it does no harm.
    controller.teardown();
    controller.teardown();
    const int reports = delegate.found;
    // A changed search string, which would cause a new report if the delegate were still served.
    controller.setSearchString(QStringLiteral("mil"));
    QCOMPARE(delegate.found, reports);
}

void tst_SearchAndReplaceController::readOnlyDatabaseChangesNothing()
{
    ManagedObjectContext context;
    Person *person = context.createNewPerson();
    person->setLastName(QStringLiteral("Miller"));
    context.processPendingChanges();
    // Switched on only after the person is set up, because the setup itself has to write.
    context.setReadOnly(true);
    C controller(&context);
    chooseAction(controller, "Person_LastName");
    controller.setSearchString(QStringLiteral("mill"));
    controller.setReplaceString(QStringLiteral("Xill"));
    // Pattern, replacement and selection are all usable, so the read-only state is the one reason
    // left for the refusal. Without it the name would become "Xiller".
    controller.setSelectedObjects({person});
    QVERIFY(!controller.optionsValidForSearchAndReplace());
    QCOMPARE(controller.performReplace(), 0);
    QCOMPARE(person->lastName(), QStringLiteral("Miller"));
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included below it.
ALR_TEST_MAIN(tst_SearchAndReplaceController)
#include "tst_searchandreplacecontroller.moc"
