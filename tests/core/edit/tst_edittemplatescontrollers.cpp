/*
 * Drives the controllers that edit templates and template keys, for sources and for places, and
 * checks the results in the model, in the controllers' lists and on the undo stack. Each test
 * builds its own fixture, starts a controller on the fixture's context and usually selects a
 * template or key before acting on it. Where a controller may ask something, a recorder is its
 * delegate and answers at once, so a removal is finished when the call returns. The setup leaves
 * the undo stack as it is, so steps are compared with a count taken just before the action.
 */
#include "EditTestSupport.h"
#include "support/TestSupport.h"

#include "core/edit/EditTemplateKeysController.h"
#include "core/edit/EditTemplatesController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "core/model/Template.h"

#include <QTest>
#include <QUndoStack>

namespace {

// Records what the controllers report and answers their questions with a set answer.
class Recorder : public EditTemplatesControllerDelegate, public EditTemplateKeysControllerDelegate
{
public:
    // Read at the moment a question arrives, so a test can change it between two calls and get a
    // cancel first and a confirmation after.
    int answer = Question::OKAnswer;
    QList<Question> questions;
    int templateUpdates = 0;
    int relationUpdates = 0;
    // Stays null until a controller reports a selection, and then holds the template from the
    // latest report.
    BaseTemplate *lastSelected = nullptr;

    void editTemplatesControllerDidUpdateTemplatesToDisplay(EditTemplatesController *) override { ++templateUpdates; }
    void editTemplatesControllerDidChangeSelectedTemplate(EditTemplatesController *, BaseTemplate *t) override
    {
        lastSelected = t;
    }
    void editTemplatesControllerDidUpdateTemplateKeyRelationsToDisplay(EditTemplatesController *) override
    {
        ++relationUpdates;
    }
    void editTemplatesControllerDidChangeSelectedTemplateKeyRelation(EditTemplatesController *,
                                                                     BaseTemplateKeyRelation *) override
    {
    }
    // Runs the completion before returning, where a real dialog could answer later. The tests rely
    // on this and look at the outcome directly after the call that asked.
    bool editTemplatesControllerWantsToAskQuestion(EditTemplatesController *, const Question &q,
                                                   std::function<void(int)> completion) override
    {
        questions << q;
        completion(answer);
        return true;
    }
    void editTemplateKeysControllerDidUpdateTemplateKeysToDisplay(EditTemplateKeysController *) override {}
    void editTemplateKeysControllerDidChangeSelectedTemplateKey(EditTemplateKeysController *,
                                                                BaseTemplateKey *) override
    {
    }
    // Answers at once like its counterpart for templates, but has no result to return. Both add to
    // the same list of questions.
    void editTemplateKeysControllerWantsToAskQuestion(EditTemplateKeysController *, const Question &q,
                                                      std::function<void(int)> completion) override
    {
        questions << q;
        completion(answer);
    }
};

// Two source templates ("Book" with author and title, "Letter" with title and date) and two
// place templates sharing a "Municipality" key, with sources and places that use them.
struct Fixture
{
    ManagedObjectContext context;
    BaseTemplate *book = nullptr;
    BaseTemplate *letter = nullptr;
    BaseTemplateKey *author = nullptr;
    BaseTemplateKey *title = nullptr;
    BaseTemplateKey *date = nullptr;
    BaseObject *bookSource = nullptr;
    BaseObject *letterSource = nullptr;
    BaseTemplate *german = nullptr;
    BaseTemplate *french = nullptr;
    BaseTemplateKey *municipality = nullptr;
    BaseTemplateKey *district = nullptr;
    BaseTemplateKey *commune = nullptr;
    Place *truro = nullptr;
    Place *lyon = nullptr;

    // The object's own unique ID serves as the identifier. Place values are stored under it, so
    // two keys must not share one, even when their names are equal.
    BaseTemplateKey *key(const QString &entity, const QString &name)
    {
        auto *k = context.insertNew<BaseTemplateKey>(entity);
        k->setValue(QStringLiteral("identifier"), k->uniqueID());
        k->setName(name);
        return k;
    }
    BaseTemplate *aTemplate(const QString &entity, const QString &name, QList<BaseTemplateKey *> keys)
    {
        return addTemplate(context, entity, name, keys);
    }
    // Builds the value object by hand, with its links to source and key, instead of going through
    // the key's setter. It does not look for an existing value, so call it once per source and
    // key.
    void value(BaseObject *source, BaseTemplateKey *k, const QString &text)
    {
        BaseObject *kv = context.insertNewObject(QStringLiteral("SourceKeyValue"));
        kv->setValue(QStringLiteral("value"), text);
        kv->setToOne(QStringLiteral("source"), source);
        kv->setToOne(QStringLiteral("sourceTemplateKey"), k);
    }

    // Title belongs to both source templates, while Author and Date belong to one each. That
    // overlap lets the merge tests tell a key that is already there from one that has to be added,
    // and gives Title two users in the removal test.
    Fixture()
    {
        context.addStandardObjectsIfMissing();
        context.withoutUndoRecording([&] {
            author = key(QStringLiteral("SourceTemplateKey"), QStringLiteral("Author"));
            title = key(QStringLiteral("SourceTemplateKey"), QStringLiteral("Title"));
            date = key(QStringLiteral("SourceTemplateKey"), QStringLiteral("Date"));
            date->setType(BaseTemplateKey::DateKeyType);
            book = aTemplate(QStringLiteral("SourceTemplate"), QStringLiteral("Book"), {author, title});
            letter = aTemplate(QStringLiteral("SourceTemplate"), QStringLiteral("Letter"), {title, date});
            bookSource = context.createNewSourceAndAssignDefaultTemplate(false);
            bookSource->setValue(QStringLiteral("title"), QStringLiteral("Parish History"));
            bookSource->setToOne(QStringLiteral("sourceTemplate"), book);
            value(bookSource, author, QStringLiteral("Hoskin & Sons"));
            // The angle brackets here and the ampersand in the author are there for the citation
            // test, which expects them escaped.
            value(bookSource, title, QStringLiteral("Parish <History>"));
            letterSource = context.createNewSourceAndAssignDefaultTemplate(false);
            letterSource->setValue(QStringLiteral("title"), QStringLiteral("Letter to Ballarat"));
            letterSource->setToOne(QStringLiteral("sourceTemplate"), letter);
            value(letterSource, title, QStringLiteral("Dear Brother"));
            value(letterSource, date, QStringLiteral("1852"));

            municipality = key(QStringLiteral("PlaceTemplateKey"), QStringLiteral("Gemeinde"));
            // Municipality is the only place key with an international name. Kreis goes without,
            // so that the tests can check the fallback to the local name.
            municipality->setInternationalName(QStringLiteral("Municipality"));
            district = key(QStringLiteral("PlaceTemplateKey"), QStringLiteral("Kreis"));
            commune = key(QStringLiteral("PlaceTemplateKey"), QStringLiteral("Commune"));
            german = aTemplate(QStringLiteral("PlaceTemplate"), QStringLiteral("Germany"), {municipality, district});
            french = aTemplate(QStringLiteral("PlaceTemplate"), QStringLiteral("France"), {commune});
            truro = static_cast<Place *>(context.createNewPlace());
            truro->setPlaceName(QStringLiteral("Truro"));
            truro->setToOne(QStringLiteral("placeTemplate"), german);
            // Places take their values as one map by key identifier, unlike sources, which have a
            // separate object for each value.
            truro->setKeyValues({{municipality->identifier(), QStringLiteral("Truro")},
                                 {district->identifier(), QStringLiteral("Cornwall")}});
            lyon = static_cast<Place *>(context.createNewPlace());
            lyon->setPlaceName(QStringLiteral("Lyon"));
            lyon->setToOne(QStringLiteral("placeTemplate"), french);
            lyon->setKeyValues({{commune->identifier(), QStringLiteral("Lyon")}});
        });
        context.processPendingChanges();
    }
    // Undo steps so far, the open one closed first.
    int undoCount()
    {
        // Closing the group is more than tidying up: it also ends the step so far, so whatever a
        // test does next starts a step of its own.
        context.closeUndoGroup();
        return context.undoStack()->count();
    }
};

} // namespace

// The tests follow the two controller families: first templates with their keys' order and
// citations, then the keys themselves with names, tags, merging and removal.
class TestEditTemplatesControllers : public QObject
{
    Q_OBJECT

private slots:
    void listSelectionAndDefault()
    {
        Fixture f;
        EditSourceTemplatesController controller(&f.context);
        Recorder recorder;
        controller.addDelegate(&recorder);
        controller.start();
        QCOMPARE(controller.templatesToDisplay(), (QList<BaseTemplate *>{f.book, f.letter}));
        // With false only a default that was really set counts, and there is none yet. With true
        // another template may stand in for it.
        QVERIFY(!f.context.defaultSourceTemplateOrReplacementIfNotSet(false));
        QVERIFY(f.context.defaultSourceTemplateOrReplacementIfNotSet(true));
        controller.setSelectedTemplate(f.letter);
        QCOMPARE(recorder.lastSelected, f.letter);
        QCOMPARE(controller.templateKeyRelationsToDisplay().size(), 2);

        controller.setSelectedTemplateAsDefault(true);
        QVERIFY(f.letter->isDefaultTemplate());
        // The text joins the number of sources using the template with the default mark. Only the
        // letter source uses this one, hence the singular.
        QCOMPARE(f.letter->localizedAssignedSourcesCountStringIncludingDefaultMark(), QStringLiteral("1 source (default)"));
        // Clearing sets no default at all; it does not pick another template.
        controller.setSelectedTemplateAsDefault(false);
        QVERIFY(!f.context.defaultSourceTemplateOrReplacementIfNotSet(false));

        // Retyping the shown name writes nothing; an empty name is refused.
        const int steps = f.undoCount();
        // False covers both cases, a name that is already shown and one that is empty after
        // trimming. Neither may leave an undo step, while the padded name below is accepted and
        // stored without its blanks.
        QVERIFY(!controller.setNameOfSelectedTemplate(QStringLiteral("Letter")));
        QVERIFY(!controller.setNameOfSelectedTemplate(QStringLiteral("   ")));
        QCOMPARE(f.undoCount(), steps);
        QVERIFY(controller.setNameOfSelectedTemplate(QStringLiteral("  Letters ")));
        QCOMPARE(f.letter->nameToDisplay(), QStringLiteral("Letters"));

        // A key added elsewhere is offered without restarting; adding it selects its relation.
        QCOMPARE(f.letter->availableTemplateKeysToAddToSelectedTemplate(), QList<BaseTemplateKey *>{f.author});
        // Letter has Title and Date, so Author was the only source key left to offer. The list
        // includes the new key at once, and the place keys never appear in it.
        BaseTemplateKey *page = f.key(QStringLiteral("SourceTemplateKey"), QStringLiteral("Page"));
        QCOMPARE(f.letter->availableTemplateKeysToAddToSelectedTemplate(),
                 (QList<BaseTemplateKey *>{f.author, page}));
        // The new relation goes to the end of the template's order and becomes the selected one,
        // so the next action on the selection applies to the added key.
        BaseTemplateKeyRelation *added = controller.addTemplateKeyToSelectedTemplate(page);
        QVERIFY(added);
        QCOMPARE(controller.selectedTemplateKeyRelation(), added);
        QCOMPARE(controller.templateKeyRelationsToDisplay().last(), added);
        // The recorder is declared after the controller and so is destroyed before it. The
        // controller is shut down here while its delegate still exists.
        controller.teardown();
    }

    void removingAUsedTemplateAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("cancel") << int(Question::CancelAnswer);
        QTest::newRow("ok") << int(Question::OKAnswer);
    }
    void removingAUsedTemplateAsks()
    {
        QFETCH(int, answer);
        Fixture f;
        EditSourceTemplatesController controller(&f.context);
        Recorder recorder;
        recorder.answer = answer;
        controller.addDelegate(&recorder);
        controller.start();
        controller.setSelectedTemplate(f.book);
        // Starts as false, so a cancel gives the same result whether the handler is called with
        // false or not called at all.
        bool removed = false;
        controller.removeSelectedTemplateWithCompletionHandler([&](bool done) { removed = done; });
        QCOMPARE(recorder.questions.size(), 1);
        // The question has to name the source that would lose its template, not just say that
        // there is one.
        QVERIFY(recorder.questions.front().informative().contains(QStringLiteral("Parish History")));
        QCOMPARE(removed, answer == Question::OKAnswer);
        QCOMPARE(f.book->isDeleted(), removed);
        // Removing the template must not remove the source. The source stays and its link becomes
        // null, and after a cancel the link is unchanged.
        QCOMPARE(f.bookSource->toOne(QStringLiteral("sourceTemplate")) == nullptr, removed);
        if (removed) {
            QVERIFY(!controller.selectedTemplate());
            // A single undo has to bring back the template and also the source's link to it.
            f.context.undo();
            f.context.processPendingChanges();
            QCOMPARE(f.bookSource->toOne(QStringLiteral("sourceTemplate")), f.book);
        }
        // An unused template goes without a question.
        BaseTemplate *fresh = controller.addNewTemplate();
        QCOMPARE(controller.selectedTemplate(), fresh);
        recorder.questions.clear();
        // The handler is optional. A template just added has no sources, so it is deleted within
        // this call and the recorder stays empty.
        controller.removeSelectedTemplateWithCompletionHandler();
        QVERIFY(recorder.questions.isEmpty());
        QVERIFY(fresh->isDeleted());
    }

    void mergingTemplatesMovesSourcesAndPlacesInOneStep()
    {
        Fixture f;
        // The template that is about to disappear is made the default, so that the test can see
        // the mark pass to the survivor.
        f.context.setDefaultSourceTemplate(f.book);
        f.context.processPendingChanges();
        EditSourceTemplatesController sources(&f.context);
        sources.start();
        // The template itself is left out of its own list, which leaves Book as the only other
        // source template.
        QCOMPARE(sources.mergeableTemplatesForTemplate(f.letter), QList<BaseTemplate *>{f.book});
        const int steps = f.undoCount();
        QVERIFY(sources.mergeSurvivingTemplateWithOtherTemplate(f.letter, f.book));
        QCOMPARE(f.undoCount(), steps + 1);
        QVERIFY(f.book->isDeleted());
        QCOMPARE(f.bookSource->toOne(QStringLiteral("sourceTemplate")), f.letter);
        QVERIFY(f.letter->relationForKey(f.author));
        // Letter had Title and Date and gains Author. Title was in both templates and must not be
        // entered twice, so the result is 3 and not 4.
        QCOMPARE(f.letter->orderedKeyRelations().size(), size_t(3));
        QVERIFY(f.letter->isDefaultTemplate());
        // One undo has to reverse the whole merge: the deleted template, the source's link, the
        // added relation and the default mark.
        f.context.undo();
        f.context.processPendingChanges();
        QVERIFY(!f.book->isDeleted());
        QCOMPARE(f.bookSource->toOne(QStringLiteral("sourceTemplate")), f.book);
        QVERIFY(!f.letter->relationForKey(f.author));
        QVERIFY(f.book->isDefaultTemplate());

        EditPlaceTemplatesController places(&f.context);
        places.start();
        // The place in Lyon moves to the German template, and the Commune key comes along so that
        // its value still has a field there.
        QVERIFY(places.mergeSurvivingTemplateWithOtherTemplate(f.german, f.french));
        QCOMPARE(f.lyon->toOne(QStringLiteral("placeTemplate")), f.german);
        QVERIFY(f.german->relationForKey(f.commune));
        // A source template never merges with a place template.
        QVERIFY(!places.mergeSurvivingTemplateWithOtherTemplate(f.german, f.letter));
    }

    // A template keeps a separate key order for each citation mode besides the order of its key
    // table, and moving a key in one of them must leave the others alone.
    void reorderingKeysAndCitationModes()
    {
        Fixture f;
        EditSourceTemplatesController controller(&f.context);
        controller.start();
        controller.setSelectedTemplate(f.book);
        auto *authorRelation = f.book->relationForKey(f.author);
        auto *titleRelation = f.book->relationForKey(f.title);
        // The long citation (mode 1) puts the title first; the short one (mode 0) keeps its order.
        controller.orderTemplateKeyRelationToIndexInCitationsMode(titleRelation, 0, 1);
        QCOMPARE(controller.templateKeyRelationsForSelectedTemplateForCitationMode(1),
                 (QList<BaseTemplateKeyRelation *>{titleRelation, authorRelation}));
        QCOMPARE(controller.templateKeyRelationsForSelectedTemplateForCitationMode(0),
                 (QList<BaseTemplateKeyRelation *>{authorRelation, titleRelation}));
        QCOMPARE(controller.templateKeyRelationsToDisplay(),
                 (QList<BaseTemplateKeyRelation *>{authorRelation, titleRelation}));
        // The key table's own order: a drop below the last row moves the author to the end.
        controller.orderTemplateKeyRelationToIndex(authorRelation, 2);
        QCOMPARE(controller.templateKeyRelationsToDisplay(),
                 (QList<BaseTemplateKeyRelation *>{titleRelation, authorRelation}));
        f.context.undo();
        f.context.processPendingChanges();
        QCOMPARE(controller.templateKeyRelationsToDisplay(),
                 (QList<BaseTemplateKeyRelation *>{authorRelation, titleRelation}));
        // A relation of another template is not moved.
        controller.orderTemplateKeyRelationToIndex(f.letter->relationForKey(f.date), 0);
        // Date was already the last key of Letter. Had the call been obeyed, index 0 would have
        // put it in front of Title.
        QCOMPARE(f.letter->orderedKeyRelations().back(), f.letter->relationForKey(f.date));
    }

    // The sample is made of key names and the citation of the source's values. Characters such as
    // the ampersand are escaped in the values, while the italic tags of the formatting stay real
    // markup.
    void citations_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("citation");
        QTest::newRow("short") << 0 << "<i>Author</i>, [Title]" << "<i>Hoskin &amp; Sons</i>, [Parish &lt;History&gt;]";
        QTest::newRow("long") << 1 << "Author. Title" << "Hoskin &amp; Sons. Parish &lt;History&gt;";
    }
    void citations()
    {
        QFETCH(int, mode);
        QFETCH(QString, sample);
        QFETCH(QString, citation);
        Fixture f;
        EditSourceTemplatesController controller(&f.context);
        controller.start();
        // Without a selected template there is nothing to list, and the call has to cope with
        // that.
        QVERIFY(controller.templateKeyRelationsForSelectedTemplateForCitationMode(mode).isEmpty());
        controller.setSelectedTemplate(f.book);
        auto *authorRelation = f.book->relationForKey(f.author);
        auto *titleRelation = f.book->relationForKey(f.title);
        // Citation settings are stored per mode, so the property to write is derived from a base
        // name and the mode number.
        const auto key = [](const QString &base, int m) {
            return BaseTemplateKeyRelation::citationKeyForKeyForCitationMode(base, m);
        };
        // Short: author in italics, title in square brackets; long: a period between them.
        controller.setValueOfRelation(authorRelation, key(BaseTemplateKeyRelation::CitationFontMode, 0), 1);
        // The settings of both modes are made in each row, whichever mode is checked. The long row
        // thereby also shows that italics and brackets of mode 0 do not reach mode 1.
        controller.setValueOfRelation(titleRelation, key(BaseTemplateKeyRelation::CitationBracketMode, 0), 2);
        controller.setValueOfRelation(authorRelation, key(BaseTemplateKeyRelation::CitationTrailingMode, 1), 1);
        QCOMPARE(f.book->sampleCitationsStringForCitationMode(mode), sample);
        QCOMPARE(f.book->citationStringForObject(f.bookSource, mode), citation);
        // A key left out of the mode's citation disappears from it.
        controller.setValueOfRelation(titleRelation, key(BaseTemplateKeyRelation::CitationEnabled, mode), 0);
        QVERIFY(!f.book->sampleCitationsStringForCitationMode(mode).contains(QStringLiteral("Title")));
    }

    void placeCitationsArePlainText()
    {
        Fixture f;
        // The sample shows the local name with the international one in parentheses. Kreis has no
        // international name and appears alone, without empty parentheses.
        QCOMPARE(f.german->sampleCitationsStringForCitationMode(2), QStringLiteral("Gemeinde (Municipality), Kreis"));
        QCOMPARE(f.german->citationStringForObject(f.truro, 0), QStringLiteral("Truro, Cornwall"));
        // Only Truro has a value under this key. The place in Lyon uses another template and
        // stores its value under Commune.
        QCOMPARE(f.municipality->countOfKeyValues(), 1);
        QCOMPARE(f.district->internationalNameToDisplay(), QStringLiteral("Kreis"));
        QCOMPARE(f.german->localizedAssignedPlacesCountStringIncludingDefaultMark(), QStringLiteral("1 place"));
    }

    // A GEDCOM file is made of lines that begin with level and tag, so a blank or line break
    // inside a tag would change how the line is read. The format limits tags to 31 characters, and
    // the last row has 32. An empty tag is allowed and clears the old one.
    void keysListRenameAndTags_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "AUTH" << true;
        QTest::newRow("custom") << "_publ" << true;
        QTest::newRow("cleared") << "" << true;
        QTest::newRow("space") << "AU TH" << false;
        QTest::newRow("line break") << "AUTH\n1 NOTE x" << false;
        QTest::newRow("trailing space") << "AUTH " << false;
        QTest::newRow("too long") << QString(32, QLatin1Char('A')) << false;
    }
    void keysListRenameAndTags()
    {
        QFETCH(QString, tag);
        QFETCH(bool, accepted);
        Fixture f;
        // With an old tag in place, a refused tag, which leaves OLD, can be told from a cleared
        // one, which leaves nothing.
        f.author->setGedcomTag(QStringLiteral("OLD"));
        EditSourceTemplateKeysController controller(&f.context);
        Recorder recorder;
        controller.setDelegate(&recorder);
        controller.start();
        // The keys come sorted by name, not in the order they were made, which was Author, Title,
        // Date.
        QCOMPARE(controller.templateKeysToDisplay(), (QList<BaseTemplateKey *>{f.author, f.date, f.title}));
        controller.setSelectedTemplateKey(f.author);
        QCOMPARE(controller.setGedcomTagOfSelectedKey(tag), accepted);
        // Accepted tags are stored in upper case, so _publ becomes _PUBL.
        QCOMPARE(f.author->gedcomTag(), accepted ? tag.toUpper() : QStringLiteral("OLD"));
        // Re-entering the same tag is taken again; retyping the name writes nothing.
        const int steps = f.undoCount();
        // The two setters differ here: the name setter returns false when the name is unchanged,
        // but the tag setter returns true for the tag the key already has.
        QVERIFY(!controller.setNameOfSelectedKey(QStringLiteral("Author")));
        QCOMPARE(f.undoCount(), steps);
        QVERIFY(controller.setGedcomTagOfSelectedKey(f.author->gedcomTag()));
        QVERIFY(!controller.setNameOfSelectedKey(QString()));
        QCOMPARE(f.author->nameToDisplay(), QStringLiteral("Author"));
    }

    void placeKeyNames()
    {
        Fixture f;
        EditPlaceTemplateKeysController controller(&f.context);
        controller.start();
        // This key has no international name, so Kreis is shown in that field as well. Typing
        // Kreis there must not store it as a real international name.
        controller.setSelectedTemplateKey(f.district);
        // The international field compares with the name the core shows for it.
        const int steps = f.undoCount();
        QVERIFY(!controller.setInternationalNameOfSelectedKey(QStringLiteral("Kreis")));
        QCOMPARE(f.undoCount(), steps);
        QVERIFY(controller.setInternationalNameOfSelectedKey(QStringLiteral("District")));
        QCOMPARE(f.district->combinedNameToDisplay(), QStringLiteral("Kreis (District)"));
        QVERIFY(!controller.setNameOfSelectedKey(QStringLiteral("Kreis")));
        QVERIFY(controller.setNameOfSelectedKey(QStringLiteral("Landkreis")));
        QCOMPARE(f.district->localName(), QStringLiteral("Landkreis"));
    }

    void mergingKeysMovesValuesInOneStep()
    {
        Fixture f;
        EditSourceTemplateKeysController sources(&f.context);
        sources.start();
        // There are three source keys, and the key itself is left out. A date key is offered for a
        // text key, so the type does not matter, and place keys do not count.
        QCOMPARE(sources.mergeableTemplateKeysForKey(f.author).size(), 2);
        const int steps = f.undoCount();
        // The letter's date joins the author: the letter source's date value moves over.
        QVERIFY(sources.mergeSurvivingTemplateKeyWithOtherKey(f.author, f.date));
        QCOMPARE(f.undoCount(), steps + 1);
        QVERIFY(f.date->isDeleted());
        QCOMPARE(f.author->valueInObject(f.letterSource), QStringLiteral("1852"));
        QVERIFY(f.letter->relationForKey(f.author));
        // The author's own value in the book source stays, and the one from the letter source
        // joins it, which makes 2.
        QCOMPARE(f.author->countOfKeyValues(), 2);
        f.context.undo();
        f.context.processPendingChanges();
        QVERIFY(!f.date->isDeleted());
        QCOMPARE(f.date->valueInObject(f.letterSource), QStringLiteral("1852"));
        QVERIFY(!f.letter->relationForKey(f.author));

        EditPlaceTemplateKeysController places(&f.context);
        places.start();
        QVERIFY(places.mergeSurvivingTemplateKeyWithOtherKey(f.municipality, f.commune));
        QCOMPARE(f.municipality->valueInObject(f.lyon), QStringLiteral("Lyon"));
        // The value has to move to the surviving key's identifier within the place's map. An entry
        // left under the old identifier would belong to a deleted key.
        QVERIFY(!f.lyon->keyValues().contains(f.commune->identifier()));
        QVERIFY(f.french->relationForKey(f.municipality));
        // The undo has to restore the map of the place as well, so that Lyon is found under
        // Commune again.
        f.context.undo();
        f.context.processPendingChanges();
        QCOMPARE(f.commune->valueInObject(f.lyon), QStringLiteral("Lyon"));
    }

    void removingAUsedKeyAsks()
    {
        Fixture f;
        EditSourceTemplateKeysController controller(&f.context);
        Recorder recorder;
        recorder.answer = Question::CancelAnswer;
        controller.setDelegate(&recorder);
        controller.start();
        controller.setSelectedTemplateKey(f.title);
        controller.removeSelectedKey();
        QCOMPARE(recorder.questions.size(), 1);
        // Title is in two templates and has a value in two sources, so the text begins with 2 on
        // either count.
        QVERIFY(recorder.questions.front().informative().startsWith(QStringLiteral("2 ")));
        QVERIFY(recorder.questions.front().informative().contains(QStringLiteral("Letter")));
        QVERIFY(!f.title->isDeleted());
        // The cancel kept the selection, so the same key can be removed by a second call without
        // selecting it again.
        recorder.answer = Question::OKAnswer;
        controller.removeSelectedKey();
        QVERIFY(f.title->isDeleted());
        // The relation in the template goes together with the key, so that no row is left without
        // one.
        QVERIFY(!f.book->relationForKey(f.title));
        QVERIFY(!controller.selectedTemplateKey());
        // A key nothing uses goes without a question.
        BaseTemplateKey *fresh = controller.addNewKey();
        QCOMPARE(controller.selectedTemplateKey(), fresh);
        recorder.questions.clear();
        controller.removeSelectedKey();
        QVERIFY(recorder.questions.isEmpty());
        QVERIFY(fresh->isDeleted());
    }
};

// The macro supplies the program's entry point. The moc include after it is needed because the
// test class is defined in this source file and not in a header.
ALR_TEST_MAIN(TestEditTemplatesControllers)
#include "tst_edittemplatescontrollers.moc"
