/*
 * Checks the form that relationsDescriptionForPerson builds around one person: which boxes stand
 * in which section, which lines join them and what a click on a box calls. Each test fills its own
 * context with persons and families, processes the pending changes, builds the form and compares
 * plain lists. sectionBoxes turns a section into such a list, and perform() on a control plays the
 * click that reaches the callbacks.
 */
#include "core/forms/FreeformControlsPersonBoxControlDescription.h"
#include "core/forms/FreeformControlsPersonPlaceholderBoxControlDescription.h"
#include "core/forms/FreeformControlsSectionDescription.h"
#include "core/forms/PersonRelationsFormBuilder.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "support/TestSupport.h"

using B = PersonRelationsFormBuilder;
using Connection = PersonRelationsFreeformControlsDescriptionConnection;

namespace {

// The boxes of each section: a person's first name, or "+" and the placeholder's identifier.
QStringList sectionBoxes(const PersonRelationsFreeformControlsDescription &form, const QString &section)
{
    // Boxes keep the form's order, so the comparisons check the sequence too. An identifier that
    // no section has gives an empty list, the same result as a section without controls.
    QStringList boxes;
    for (const auto &s : form.sections()) {
        if (s->identifier() != section)
            continue;
        for (const auto &c : s->controlDescriptions()) {
            if (auto *box = dynamic_cast<FreeformControlsPersonBoxControlDescription *>(c.get()))
                boxes.append(box->person()->firstName());
            else
                boxes.append(QStringLiteral("+") + c->identifier());
        }
    }
    return boxes;
}

// The Person pointers come from this context, so the fixture is declared first in each test and
// outlives the form and the lists that hold them.
struct Family3
{
    ManagedObjectContext context;
    Person *add(const QString &name, int gender)
    {
        Person *p = context.createNewPerson();
        p->setFirstName(name);
        p->setGender(gender);
        return p;
    }
};

} // namespace

class TestPersonRelationsFormBuilder : public QObject
{
    Q_OBJECT

private slots:
    void aPersonAloneHasPlaceholdersAndNoLines()
    {
        Family3 t;
        Person *solo = t.add(QStringLiteral("Solo"), Person::Female);
        t.context.processPendingChanges();
        QList<B::Relative> added;
        B::Callbacks callbacks;
        // QCOMPARE returns from the lambda only: a wrong person marks the test as failed and skips
        // the append, but the loop goes on. openPerson can stay unset because that loop performs
        // placeholders only.
        callbacks.addRelative = [&](Person *p, B::Relative r) {
            QCOMPARE(p, solo);
            added.append(r);
        };
        auto form = B::relationsDescriptionForPerson(solo, callbacks);
        QCOMPARE(sectionBoxes(*form, B::ParentsSection),
                 QStringList({"+placeholder-father", "+placeholder-mother"}));
        QCOMPARE(sectionBoxes(*form, B::PersonSection), QStringList{"Solo"});
        QCOMPARE(sectionBoxes(*form, B::ChildrenSection), QStringList{"+placeholder-child"});
        // Placeholders get no lines, so a form with a single person has none.
        QVERIFY(form->connections().empty());
        for (const auto &s : form->sections())
            for (const auto &c : s->controlDescriptions())
                if (auto *p = dynamic_cast<FreeformControlsPersonPlaceholderBoxControlDescription *>(c.get()))
                    p->perform();
        QCOMPARE(added, QList<B::Relative>({B::Father, B::Mother, B::Child}));
    }

    void parentsPartnersAndChildrenWithTheirLines()
    {
        Family3 t;
        Person *dad = t.add(QStringLiteral("Dad"), Person::Male);
        Person *me = t.add(QStringLiteral("Me"), Person::Male);
        Person *ann = t.add(QStringLiteral("Ann"), Person::Female);
        Person *bea = t.add(QStringLiteral("Bea"), Person::Female);
        Person *kid1 = t.add(QStringLiteral("Kid1"), Person::Male);
        Person *kid2 = t.add(QStringLiteral("Kid2"), Person::Female);
        // The null woman leaves the couple half open, which is why a mother placeholder is
        // expected beside Dad.
        Family *parents = t.context.createNewFamilyWithMan(dad, nullptr);
        parents->addChildToFamily(me);
        t.context.createNewFamilyWithMan(me, ann)->addChildToFamily(kid1);
        t.context.createNewFamilyWithMan(me, bea)->addChildToFamily(kid2);
        t.context.processPendingChanges();
        QList<Person *> opened;
        B::Callbacks callbacks;
        callbacks.openPerson = [&](Person *p) { opened.append(p); };
        auto form = B::relationsDescriptionForPerson(me, callbacks);
        QCOMPARE(sectionBoxes(*form, B::ParentsSection), QStringList({"Dad", "+placeholder-mother"}));
        QCOMPARE(sectionBoxes(*form, B::PersonSection), QStringList({"Me", "Ann", "Bea"}));
        QCOMPARE(sectionBoxes(*form, B::ChildrenSection), QStringList({"Kid1", "Kid2"}));
        QStringList lines;
        // Each connection becomes "type:from>to", with several identifiers joined by commas. Both
        // strings go into one arg() call, so a percent sign in an identifier is not taken for a
        // place marker.
        for (const auto &c : form->connections())
            lines.append(QStringLiteral("%1:%2>%3")
                             .arg(c->type())
                             .arg(c->connectedFromControlDescriptionIdentifiers().join(QLatin1Char(',')),
                                  c->connectedToControlDescriptionIdentifiers().join(QLatin1Char(','))));
        const auto id = [](Person *p) { return B::identifierForPerson(p); };
        // Type 0 joins two persons, one line for each parent or partner. Type 1 is a single line
        // from Me to both children, although they come from different families.
        QCOMPARE(lines, QStringList({QStringLiteral("0:%1>%2").arg(id(dad), id(me)),
                                     QStringLiteral("0:%1>%2").arg(id(me), id(ann)),
                                     QStringLiteral("0:%1>%2").arg(id(me), id(bea)),
                                     QStringLiteral("1:%1>%2,%3").arg(id(me), id(kid1), id(kid2))}));
        // A click on a relative opens it; the person's own box opens nothing.
        for (const auto &s : form->sections())
            for (const auto &c : s->controlDescriptions())
                if (auto *box = dynamic_cast<FreeformControlsPersonBoxControlDescription *>(c.get()))
                    box->perform();
        QCOMPARE(opened, QList<Person *>({dad, ann, bea, kid1, kid2}));
    }
};

// The Q_OBJECT class is declared in a .cpp, so its generated moc code has to be included after the
// class, or the meta-object is missing at link time.
ALR_TEST_MAIN(TestPersonRelationsFormBuilder)
#include "tst_personrelationsformbuilder.moc"
