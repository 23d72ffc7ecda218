// The template key fields of the source and place editors: one field per key of the object's
// template, in the template's order, each stored as the model keeps key values and changed in
// one undo step.

#include "EditTestSupport.h"

#include "core/edit/EditPlaceController.h"
#include "core/edit/EditSourceController.h"
#include "core/forms/FreeformControlsBaseControlDescription.h"
#include "core/model/Place.h"
#include "core/model/Template.h"
#include "support/TestSupport.h"

#include <QUndoStack>

namespace {

// A source template "Book" (author, title, year) and a place template "Parish" (parish,
// county), each with one object that has a value for its first key.
struct Fixture
{
    // The editors made by editor() get a pointer to this context, so the fixture has to outlive
    // them. The tests declare it first, and locals are destroyed in reverse order.
    ManagedObjectContext context;
    BaseTemplate *book = nullptr;
    BaseTemplate *parishTemplate = nullptr;
    BaseObject *source = nullptr;
    Place *place = nullptr;

    BaseTemplateKey *key(const QString &entity, const QString &name) { return addTemplateKey(context, entity, name); }
    BaseTemplate *aTemplate(const QString &entity, const QString &name, const QStringList &keyNames)
    {
        const QString keyEntity = entity == QLatin1String("SourceTemplate") ? QStringLiteral("SourceTemplateKey")
                                                                            : QStringLiteral("PlaceTemplateKey");
        QList<BaseTemplateKey *> keys;
        for (const QString &keyName : keyNames)
            keys << key(keyEntity, keyName);
        return addTemplate(context, entity, name, keys);
    }

    // Builds the data before any undo history counts: standard objects, test data, pending
    // changes, and only then the clearing of the stack. A test can therefore compare the number of
    // undo steps with 0 or 1 outright.
    Fixture()
    {
        context.addStandardObjectsIfMissing();
        context.withoutUndoRecording([&] {
            book = aTemplate(QStringLiteral("SourceTemplate"), QStringLiteral("Book"),
                             {QStringLiteral("Author"), QStringLiteral("Title"), QStringLiteral("Year")});
            parishTemplate = aTemplate(QStringLiteral("PlaceTemplate"), QStringLiteral("Parish"),
                                       {QStringLiteral("Parish"), QStringLiteral("County")});
            source = context.createNewSourceAndAssignDefaultTemplate(false);
            source->setValue(QStringLiteral("title"), QStringLiteral("Parish History"));
            source->setToOne(QStringLiteral("sourceTemplate"), book);
            // Only the first key gets a value. The tests lean on this: index 0 is a key with a
            // value, a higher index one that is still empty.
            keyAt(book, 0)->setValueInObject(source, QStringLiteral("Hoskin & Sons"));
            place = static_cast<Place *>(context.createNewPlace());
            place->setPlaceName(QStringLiteral("Truro, Cornwall"));
            place->setToOne(QStringLiteral("placeTemplate"), parishTemplate);
            keyAt(parishTemplate, 0)->setValueInObject(place, QStringLiteral("Truro"));
        });
        context.processPendingChanges();
        context.closeUndoGroup();
        context.undoStack()->clear();
    }

    // Finds a key by its position in the template's own order, through the relation that links the
    // two. The order is read afresh on each call, so after a reordering the same index can give
    // another key.
    static BaseTemplateKey *keyAt(BaseTemplate *t, int index)
    {
        return static_cast<BaseTemplateKeyRelation *>(t->orderedKeyRelations().at(index))->templateKey();
    }
    bool isSource(const QString &kind) const { return kind == QLatin1String("source"); }
    BaseObject *object(const QString &kind) const { return isSource(kind) ? source : place; }
    BaseTemplate *templateOf(const QString &kind) const { return isSource(kind) ? book : parishTemplate; }
    std::unique_ptr<BaseEditController> editor(const QString &kind)
    {
        if (isSource(kind))
            return std::make_unique<EditSourceController>(&context);
        return std::make_unique<EditPlaceController>(&context);
    }
    static QString card(const QString &kind)
    {
        return kind == QLatin1String("source") ? QStringLiteral("EditSourceContentController")
                                               : QStringLiteral("EditPlaceNameContentController");
    }
};

// The key fields of the card, in order.
QList<FreeformControlsBaseControlDescription *> keyFields(BaseEditController *editor, const QString &card)
{
    QList<FreeformControlsBaseControlDescription *> fields;
    // Call this only after the editor has been given a root object. The cast gives null when the
    // card is missing or of another type, and the caller then gets an empty list.
    auto *form = dynamic_cast<BaseEditFreeformControlsViewContentController *>(
        editor->currentContentProvider()->contentControllerForClassName(card));
    if (!form || !form->freeformControlsDescription())
        return fields;
    // Other controls of the card are passed over by their identifier. The fields stay owned by
    // their sections, so the tests collect the pointers anew after a change instead of keeping
    // them.
    for (const auto &section : form->freeformControlsDescription()->sections())
        for (const auto &c : section->controlDescriptions())
            if (c->identifier().startsWith(QLatin1String("templateKey.")))
                fields << c.get();
    return fields;
}

// Hidden fields are part of the form too. With shownOnly set, a source whose Title and Year are
// hidden gives just Author.
QStringList titles(const QList<FreeformControlsBaseControlDescription *> &fields, bool shownOnly = false)
{
    QStringList list;
    for (auto *f : fields)
        if (!shownOnly || !f->hidden())
            list << f->titleLabel();
    return list;
}

} // namespace

// The data-driven tests take a kind, source or place, and let the fixture turn it into object,
// template, editor and card, so one test body covers both. Values are typed into the form's fields
// and read back from the model.
class TestEditTemplateKeyFields : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so an answer remembered in
    // one run cannot decide what happens in the next.
    void init() { Question::resetAllDoNotAskAgainQuestions(); }

    void fieldsFollowTheTemplate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("source") << "source" << QStringList{"Author", "Title", "Year"};
        QTest::newRow("place") << "place" << QStringList{"Parish", "County"};
    }
    void fieldsFollowTheTemplate()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, keys);
        Fixture f;
        auto editor = f.editor(kind);
        QVERIFY(editor->setNewContentProviderWithRootObject(f.object(kind), {}, true));
        QList<FreeformControlsBaseControlDescription *> fields = keyFields(editor.get(), Fixture::card(kind));
        QCOMPARE(titles(fields), keys);
        QCOMPARE(fields.first()->findValue().toString(), Fixture::keyAt(f.templateOf(kind), 0)->valueInObject(f.object(kind)));
        QVERIFY(fields.first()->editable());
        QCOMPARE(fields.last()->findValue().toString(), QString());

        // Reordering, renaming and adding keys in the template sheets reach the open editor.
        BaseTemplate *t = f.templateOf(kind);
        // Fetched before the move, because afterwards another relation is at the back. From
        // Author, Title, Year the move makes Year, Author, Title.
        auto *last = static_cast<BaseTemplateKeyRelation *>(t->orderedKeyRelations().back());
        t->orderTemplateKeyRelationToIndex(last, 0);
        last->templateKey()->setValue(f.isSource(kind) ? QStringLiteral("name") : QStringLiteral("localName"), QStringLiteral("Renamed"));
        t->addTemplateKey(f.key(TemplateKindNames::of(t->kind()).keyEntity, QStringLiteral("Added")));
        // The fields are compared only after the pending changes are processed. The root object is
        // not set again, so the open editor itself has to follow the template.
        f.context.processPendingChanges();
        // Repeats the same steps on the list of names: Author, Title, Year ends as Renamed,
        // Author, Title, Added.
        QStringList expected = keys;
        expected.removeLast();
        expected.prepend(QStringLiteral("Renamed"));
        expected.append(QStringLiteral("Added"));
        QCOMPARE(titles(keyFields(editor.get(), Fixture::card(kind))), expected);

        // Another template, other fields; none without a template.
        f.object(kind)->setToOne(TemplateKindNames::of(t->kind()).relationToTemplate, nullptr);
        f.context.processPendingChanges();
        QVERIFY(keyFields(editor.get(), Fixture::card(kind)).isEmpty());
    }

    void viewingShowsOnlyKeysWithValues_data() { fieldsFollowTheTemplate_data(); }
    void viewingShowsOnlyKeysWithValues()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, keys);
        Fixture f;
        auto editor = f.editor(kind);
        QVERIFY(editor->setNewContentProviderWithRootObject(f.object(kind), {}, false));
        const QList<FreeformControlsBaseControlDescription *> fields = keyFields(editor.get(), Fixture::card(kind));
        // The false given on opening means viewing: nothing can be edited and fields without a
        // value are hidden. Of Parish and County only Parish has a value, so it alone remains.
        QCOMPARE(titles(fields, true), QStringList{keys.first()});
        QVERIFY(!fields.first()->editable());
    }

    // Covers a new, a changed and a cleared value for both kinds. Blanks around the text are
    // dropped before storing, so three blanks count as clearing, while the angle brackets stay as
    // typed.
    void typedValuesAreStoredAndUndone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("keyIndex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("source new value") << "source" << 1 << "  Parish <History> " << "Parish <History>";
        QTest::newRow("source changed value") << "source" << 0 << "Hoskin Brothers" << "Hoskin Brothers";
        QTest::newRow("source cleared value") << "source" << 0 << "   " << "";
        QTest::newRow("place new value") << "place" << 1 << "Cornwall " << "Cornwall";
        QTest::newRow("place changed value") << "place" << 0 << "Truro St Mary" << "Truro St Mary";
        QTest::newRow("place cleared value") << "place" << 0 << "" << "";
    }
    void typedValuesAreStoredAndUndone()
    {
        QFETCH(QString, kind);
        QFETCH(int, keyIndex);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Fixture f;
        BaseObject *object = f.object(kind);
        BaseTemplateKey *key = Fixture::keyAt(f.templateOf(kind), keyIndex);
        auto editor = f.editor(kind);
        QVERIFY(editor->setNewContentProviderWithRootObject(object, {}, true));
        // Taken before typing, since the undo further down has to bring back exactly this state.
        const QString before = key->valueInObject(object);
        const QByteArray placeDataBefore = object->value(QStringLiteral("keyValuesData")).toByteArray();
        keyFields(editor.get(), Fixture::card(kind)).at(keyIndex)->assignValue(typed);
        QCOMPARE(key->valueInObject(object), stored);
        if (f.isSource(kind)) {
            // A source keeps one key value object per key with a value, none for an empty one.
            BaseObject *keyValue = key->sourceKeyValueInSource(object);
            // Works in both directions: Title at index 1 gains a value object, and the cleared
            // Author at index 0 loses the one it had.
            QCOMPARE(keyValue != nullptr, !stored.isEmpty());
            if (keyValue)
                QCOMPARE(keyValue->toOne(QStringLiteral("sourceTemplateKey")), key);
        } else {
            // A place keeps its values in one map by key identifier. Clearing has to take the
            // entry out, not leave it with an empty string.
            QCOMPARE(static_cast<Place *>(object)->keyValues().contains(key->identifier()), !stored.isEmpty());
        }
        QCOMPARE(keyFields(editor.get(), Fixture::card(kind)).at(keyIndex)->findValue().toString(), stored);
        // Closing the group completes the step. The fixture emptied the stack, so a count of 1
        // means the whole edit became a single step.
        f.context.closeUndoGroup();
        QCOMPARE(f.context.undoStack()->count(), 1);
        f.context.undo();
        QCOMPARE(key->valueInObject(object), before);
        // The value alone would not show a difference in the stored form, such as a leftover entry
        // for the key, so the bytes are compared too.
        if (!f.isSource(kind))
            QCOMPARE(object->value(QStringLiteral("keyValuesData")).toByteArray(), placeDataBefore);
        f.context.redo();
        QCOMPARE(key->valueInObject(object), stored);
    }

    // The typed texts differ from the stored ones by surrounding blanks at most, so nothing is
    // left to change after trimming. Year at index 2 and County at index 1 are empty from the
    // start.
    void unchangedValuesWriteNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("keyIndex");
        QTest::addColumn<QString>("typed");
        QTest::newRow("source same value") << "source" << 0 << "Hoskin & Sons ";
        QTest::newRow("source empty stays empty") << "source" << 2 << " ";
        QTest::newRow("place same value") << "place" << 0 << " Truro";
        QTest::newRow("place empty stays empty") << "place" << 1 << "";
    }
    void unchangedValuesWriteNothing()
    {
        QFETCH(QString, kind);
        QFETCH(int, keyIndex);
        QFETCH(QString, typed);
        Fixture f;
        auto editor = f.editor(kind);
        QVERIFY(editor->setNewContentProviderWithRootObject(f.object(kind), {}, true));
        // Counted so that an empty value object created for Year would show up. In the place rows
        // the source is not touched and the number simply stays.
        const int keyValues = int(f.source->toMany(QStringLiteral("keyValues")).size());
        keyFields(editor.get(), Fixture::card(kind)).at(keyIndex)->assignValue(typed);
        f.context.closeUndoGroup();
        QCOMPARE(f.context.undoStack()->count(), 0);
        QCOMPARE(int(f.source->toMany(QStringLiteral("keyValues")).size()), keyValues);
    }

    void readOnlyDatabaseShowsValuesOnly_data() { fieldsFollowTheTemplate_data(); }
    void readOnlyDatabaseShowsValuesOnly()
    {
        QFETCH(QString, kind);
        Fixture f;
        // The editor is still opened for editing, with true as the last argument, so it is the
        // read-only context alone that keeps the fields from being editable.
        f.context.setReadOnly(true);
        auto editor = f.editor(kind);
        QVERIFY(editor->setNewContentProviderWithRootObject(f.object(kind), {}, true));
        for (auto *field : keyFields(editor.get(), Fixture::card(kind)))
            QVERIFY(!field->editable());
    }

    void newObjectsGetTheDefaultTemplate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("withDefault");
        QTest::newRow("source with default") << "source" << true;
        QTest::newRow("place with default") << "place" << true;
        QTest::newRow("place without default") << "place" << false;
    }
    void newObjectsGetTheDefaultTemplate()
    {
        QFETCH(QString, kind);
        QFETCH(bool, withDefault);
        Fixture f;
        if (withDefault) {
            if (f.isSource(kind))
                f.context.setDefaultSourceTemplate(f.book);
            else
                f.context.setDefaultPlaceTemplate(f.parishTemplate);
        }
        BaseObject *added = nullptr;
        if (f.isSource(kind)) {
            // The editor lives only within this block. The new object is examined after the editor
            // is gone, so it must not depend on it.
            EditSourceController editor(&f.context);
            added = editor.addNewSource();
        } else {
            EditPlaceController editor(&f.context);
            added = editor.addNewPlace();
        }
        QVERIFY(added);
        QCOMPARE(BaseTemplate::templateOfObject(added), withDefault ? f.templateOf(kind) : nullptr);
        // Adding is one undo step, the template with it.
        f.context.closeUndoGroup();
        f.context.undo();
        QVERIFY(added->isDeleted());
    }

    void valuesOfAnotherObjectStayApart()
    {
        // Two sources of one template keep their own values under the same key.
        Fixture f;
        BaseObject *other = f.context.createNewSourceAndAssignDefaultTemplate(false);
        other->setToOne(QStringLiteral("sourceTemplate"), f.book);
        BaseTemplateKey *author = Fixture::keyAt(f.book, 0);
        author->setValueInObject(other, QStringLiteral("Penrose"));
        QCOMPARE(author->valueInObject(f.source), QStringLiteral("Hoskin & Sons"));
        QCOMPARE(author->valueInObject(other), QStringLiteral("Penrose"));
        // One value for each of the two sources. Clearing the first source's value below removes
        // its value object, and the count falls from 2 to 1.
        QCOMPARE(author->countOfKeyValues(), 2);
        author->setValueInObject(f.source, QString());
        QCOMPARE(author->valueInObject(other), QStringLiteral("Penrose"));
        QCOMPARE(author->countOfKeyValues(), 1);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it for the test to link.
ALR_TEST_MAIN(TestEditTemplateKeyFields)
#include "tst_edittemplatekeyfields.moc"
