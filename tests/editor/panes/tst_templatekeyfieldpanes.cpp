// The template key fields in the running source and place panes: a source or place with a
// template shows a field per key with the stored value, typing into one stores it; and pictures
// of both editors, light and dark.

#include "EditPaneTestSupport.h"

#include "core/model/Place.h"
#include "freeform/FreeformControlsBorderedNSTextField.h"
#include "core/model/Template.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QLabel>

namespace {

// A template of the kind with the keys, for the object, which gets the values (the same
// number, or fewer).
BaseTemplate *giveTemplate(ManagedObjectContext *context, BaseObject *object, const QString &name,
                           const QStringList &keys, const QStringList &values)
{
    // The object's entity picks the row of names: the template entity, the key entity and the
    // relation that ties the object to its template. Anything that is not a source is treated as a
    // place.
    const bool source = object->isKindOfEntity(QStringLiteral("Source"));
    const TemplateKindNames &names = TemplateKindNames::of(source ? TemplateKind::Source : TemplateKind::Place);
    auto *result = context->insertNew<BaseTemplate>(names.templateEntity);
    result->setName(name);
    for (int i = 0; i < keys.size(); ++i) {
        auto *key = context->insertNew<BaseTemplateKey>(names.keyEntity);
        key->setValue(QStringLiteral("identifier"), key->uniqueID());
        // Source keys carry their text in the name, place keys in the local name. The tests later
        // look for labels with this same text.
        if (source)
            key->setName(keys.at(i));
        else
            key->setLocalName(keys.at(i));
        result->addTemplateKey(key);
        // The object is tied to the template before a value is stored, so the key already belongs
        // to the object's template when setValueInObject runs. Later rounds set the same target
        // again. With an empty key list the object would get no template.
        object->setToOne(names.relationToTemplate, result);
        // Fewer values than keys leave the later keys without a value. The source case has three
        // keys and two values, so "Printed at" stays blank.
        if (i < values.size())
            key->setValueInObject(object, values.at(i));
    }
    context->processPendingChanges();
    return result;
}

// Finds the first object whose value for the key begins with the given text. An empty start
// matches whatever comes first, and without a match the first object of the entity is taken, so
// the result is null just when the entity has no objects.
BaseObject *firstNamed(ManagedObjectContext *context, const QString &entity, const QString &key, const QString &start)
{
    for (BaseObject *object : context->allObjectsOfEntity(entity))
        if (object->value(key).toString().startsWith(start))
            return object;
    ObjectList all = context->allObjectsOfEntity(entity);
    return all.empty() ? nullptr : all.front();
}

// Compares the whole text and skips hidden fields; null means that no visible field shows the
// text.
FreeformControlsBorderedNSTextField *fieldShowing(QWidget *window, const QString &text)
{
    for (auto *field : window->findChildren<FreeformControlsBorderedNSTextField *>())
        if (field->isVisible() && field->toPlainText() == text)
            return field;
    return nullptr;
}

// Shows the object in editing mode (the pane may show it already).
void editInPane(OpenedPane &o, BaseObject *object)
{
    BaseEditController *controller = o.pane()->editController();
    controller->setNewContentProviderWithRootObject(object, {}, true);
    controller->setIsInEditingMode(true);
    settle(20);
}

// Compares the beginning of the label, so a label that adds something to the key name, such as a
// colon, still counts.
bool labelShown(QWidget *window, const QString &text)
{
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisible() && label->text().startsWith(text))
            return true;
    return false;
}

// What differs between the source and the place run: the editor function to open, how to find an
// object, and the template keys with their values.
struct Case
{
    QString function;
    QString entity;
    QString nameKey;
    QString nameStart;
    QStringList keys;
    QStringList values;
};

// A kind other than "source" yields the place case. The source case has an empty name start, so
// firstNamed takes the first source of the tree.
Case caseNamed(const QString &kind)
{
    if (kind == QLatin1String("source"))
        return {QStringLiteral("EditSource"), QStringLiteral("Source"), QStringLiteral("title"), QString(),
                {QStringLiteral("Compiler"), QStringLiteral("Volume"), QStringLiteral("Printed at")},
                {QStringLiteral("Hoskin & Sons"), QStringLiteral("II")}};
    return {QStringLiteral("EditPlace"), QStringLiteral("Place"), QStringLiteral("placeName"), QStringLiteral("Valpara"),
            {QStringLiteral("Ciudad"), QStringLiteral("Región"), QStringLiteral("País")},
            {QStringLiteral("Valparaíso"), QStringLiteral("Valparaíso Region"), QStringLiteral("Chile")}};
}

} // namespace

class TestTemplateKeyFieldPanes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fieldsInTheRunningPane_data()
    {
        QTest::addColumn<QString>("kind");
        // The tree travels as an int in the data table and is cast back to OpenedPane::Tree when
        // the pane is opened.
        QTest::addColumn<int>("tree");
        QTest::newRow("source sample") << "source" << int(OpenedPane::Sample);
        QTest::newRow("place sample") << "place" << int(OpenedPane::Sample);
        QTest::newRow("source 10000") << "source" << int(OpenedPane::Large);
        QTest::newRow("place 10000") << "place" << int(OpenedPane::Large);
    }
    void fieldsInTheRunningPane()
    {
        QFETCH(QString, kind);
        QFETCH(int, tree);
        const Case c = caseNamed(kind);
        OpenedPane o(OpenedPane::Tree(tree), c.function);
        QVERIFY(o.pane());
        BaseObject *object = firstNamed(o.context.get(), c.entity, c.nameKey, c.nameStart);
        QVERIFY(object);
        // The template has to be in place before editInPane, which sets a new content provider for
        // the object.
        BaseTemplate *objectTemplate = giveTemplate(o.context.get(), object, QStringLiteral("Sample"), c.keys, c.values);
        editInPane(o, object);
        QVERIFY(o.pane()->editController()->isInEditingMode());
        QCOMPARE(o.shown(), object);
        // A label is expected for every key, also for the source key that has no value.
        for (const QString &key : c.keys)
            QVERIFY2(labelShown(o.window.get(), key), qPrintable(key));
        // The field is found by its stored value, so finding it already proves that the value
        // reached the pane.
        FreeformControlsBorderedNSTextField *first = fieldShowing(o.window.get(), c.values.first());
        QVERIFY(first);
        first->setFocus();
        // With everything selected, the typed text replaces the old value instead of being mixed
        // into it.
        first->selectAll();
        QTest::keyClicks(first, QStringLiteral("Typed"));
        QTest::keyClick(first, Qt::Key_Return);
        settle(4);
        // The first key in template order is the one made from the first entry of the case, whose
        // value was just typed over. Reading it from the object checks the model, not the field.
        auto *firstKey = static_cast<BaseTemplateKeyRelation *>(objectTemplate->orderedKeyRelations().front())->templateKey();
        QCOMPARE(firstKey->valueInObject(object), QStringLiteral("Typed"));
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("dark");
        // Two kinds times two appearances give four rows, named "source light", "source dark",
        // "place light" and "place dark".
        for (const char *kind : {"source", "place"})
            for (bool dark : {false, true})
                QTest::addRow("%s %s", kind, dark ? "dark" : "light") << QString::fromLatin1(kind) << dark;
    }
    void screenshots()
    {
        QFETCH(QString, kind);
        QFETCH(bool, dark);
        // The appearance is switched before the pane is opened, so the whole window is built in
        // it.
        TestSupport::setDarkAppearance(dark);
        const Case c = caseNamed(kind);
        OpenedPane o(OpenedPane::Sample, c.function);
        QVERIFY(o.pane());
        BaseObject *object = firstNamed(o.context.get(), c.entity, c.nameKey, c.nameStart);
        QVERIFY(object);
        giveTemplate(o.context.get(), object, QStringLiteral("Sample"), c.keys, c.values);
        editInPane(o, object);
        // An empty result fails the test. What the picture looks like is not compared.
        QVERIFY(!TestSupport::grabToPng(o.window.get(),
                                        QStringLiteral("templatekeyfields-%1-%2").arg(kind, dark ? "dark" : "light"))
                     .isEmpty());
        TestSupport::setDarkAppearance(false);
    }
};

ALR_TEST_MAIN(TestTemplateKeyFieldPanes)
#include "tst_templatekeyfieldpanes.moc"
