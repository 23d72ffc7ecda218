/*
 * Tests the person box of a relations form by showing it in a real window and reading back its
 * geometry, colours and counters. A Box fixture builds the model, then the description, then the
 * view, and the tests find the control through its identifier in the form. They change the
 * description, the user defaults or the active window, or send events, and look at what the same
 * control then reports. Values after a hover are read without waiting, which relies on animation
 * being switched off beforehand; window activation comes through the event loop and is polled for.
 */
#include "core/forms/FreeformControlsDescription.h"
#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/FreeformControlsPersonBoxControlDescription.h"
#include "core/forms/FreeformControlsSectionDescription.h"
#include "core/model/ConclusionType.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "corewidgets/RoundImageView.h"
#include "freeform/FreeformControlsPersonBoxControl.h"
#include "freeform/PersonRelationsFreeformControlsView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/ViewAnimator.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>

#include <climits>

namespace {

using Description = FreeformControlsPersonBoxControlDescription;
using Background = FreeformControlsPersonBoxControlBackgroundView;

// One person box in a shown relations form.
struct Box
{
    // Members are destroyed in reverse order: the host with its view goes first, then the form and
    // the description, and last the context that created the person. Moved below the host, the
    // context would go before the view that shows its data.
    ManagedObjectContext context;
    Person *person = nullptr;
    std::shared_ptr<Description> description = std::make_shared<Description>(QStringLiteral("box"));
    std::shared_ptr<FreeformControlsDescription> form = std::make_shared<FreeformControlsDescription>();
    QWidget host;
    PersonRelationsFreeformControlsView *view = nullptr;

    // dates: conclusion type identifier → date text.
    explicit Box(const QList<QPair<QString, QString>> &dates, bool withMenu = false)
    {
        ConclusionType::addOrUpdateStandardConclusionTypes(&context, false);
        person = context.createNewPerson();
        person->setFirstName(QStringLiteral("Margarethe"));
        person->setLastName(QStringLiteral("Lindqvist"));
        person->setGender(Person::Female);
        // Events are added in the order of the list, so a test can give them out of display order
        // and see the box arrange them.
        for (const auto &[type, date] : dates)
            person->addNewEventWithConclusionTypeIdentifier(type)->setDate(date);
        context.processPendingChanges();
        description->setPerson(person);
        description->setPlatformBackgroundColor(CommonColorsHelper::colorForGender(Person::Female));
        if (withMenu)
            description->setMenuItemsProvider([] {
                return FreeformControlsMenuItems{
                    std::make_shared<FreeformControlsMenuItem>(QStringLiteral("Show"))};
            });
        auto section = std::make_shared<FreeformControlsSectionDescription>(QStringLiteral("S"));
        section->addControlDescription(description);
        form->addSection(section);
        // The height of 10 is provisional: the view has to exist before it can be asked what it
        // needs at a width of 230.
        view = new PersonRelationsFreeformControlsView(QRect(0, 0, 230, 10), form, &host);
        const int h = view->requiredHeightForWidth(230);
        view->setNewFrame(QRect(0, 0, 230, h), false);
        host.resize(260, h + 20);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        host.activateWindow();
        QTest::qWait(20);
    }
    // Runs before the members are destroyed, so the view is torn down while its host, form and
    // person still exist.
    ~Box() { view->teardown(); }
    FreeformControlsPersonBoxControl *control() const
    {
        return qobject_cast<FreeformControlsPersonBoxControl *>(
            view->findControlForIdentifier(QStringLiteral("box")));
    }
    // Asks isHidden() and not isVisible(), which would also be false for a row whose parent isn't
    // shown.
    QStringList shownRows() const
    {
        QStringList rows;
        for (auto *row : control()->additionalViews())
            if (!row->isHidden())
                rows.append(row->identifier());
        return rows;
    }
};

using Dates = QList<QPair<QString, QString>>;

const QString Birth = QStringLiteral("_PersonEvent_Birth");
const QString Death = QStringLiteral("_PersonEvent_Death");
const QString Christening = QStringLiteral("_PersonEvent_Christening");
const QString Burial = QStringLiteral("_PersonEvent_Burial");

} // namespace

class TestFreeformPersonBox : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    }

    void withoutDatesOnlyTheNameShowsCentred()
    {
        Box box({});
        auto *control = box.control();
        QVERIFY(control);
        QVERIFY(control->additionalViews().empty());
        QCOMPARE(control->fullNameLabel()->text(), box.person->fullNameWithAllConfiguredAdditionalNames());
        QCOMPARE(control->preferredWidth(), 206);
        // The role changes on a control that is already built, and its preferred width must
        // follow: 206 becomes 196.
        box.description->setRole(2);
        QCOMPARE(control->preferredWidth(), 196);
        // The information block is the name alone, centred vertically on the card.
        const QRect info = control->viewForInformations()->geometry();
        QCOMPARE(info.height(), control->fullNameLabel()->height());
        // Three pixels of the height are left out before halving, so a background view 63 high has
        // its middle at 30. The one pixel allowed below covers the rounding of both centres.
        const int cardInnerMid = (control->backgroundView()->height() - 3) / 2;
        QVERIFY(qAbs(info.center().y() - cardInnerMid) <= 1);
    }

    void dateRowsInOrderAndOverflowHidden_data()
    {
        QTest::addColumn<Dates>("dates");
        QTest::addColumn<QStringList>("rows");  // every row, in display order
        QTest::addColumn<QStringList>("shown"); // the rows that fit
        QTest::newRow("a death without a birth comes first")
            << Dates{{Burial, "4 JUN 1901"}, {Death, "1 JUN 1901"}} << QStringList{"deathDate", "burialDate"}
            << QStringList{"deathDate", "burialDate"};
        // The order goes by the kind of event and follows neither the dates nor the order of
        // adding: the christening of 1850 stands after the death of 1901, and the burial, added
        // first, comes last. The overflow takes rows from the end.
        QTest::newRow("all four in their order, the overflow hidden")
            << Dates{{Burial, "4 JUN 1901"}, {Christening, "9 MAR 1850"}, {Death, "1 JUN 1901"},
                     {Birth, "2 MAR 1850"}}
            << QStringList{"birthDate", "deathDate", "christeningDate", "burialDate"}
            << QStringList{"birthDate", "deathDate"};
        // The birth is missing from the full list too, unlike an overflowing row, which is built
        // and then hidden.
        QTest::newRow("an event without a date shows no row")
            << Dates{{Birth, ""}, {Death, "1901"}} << QStringList{"deathDate"} << QStringList{"deathDate"};
    }

    void dateRowsInOrderAndOverflowHidden()
    {
        QFETCH(Dates, dates);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, shown);
        Box box(dates);
        auto *control = box.control();
        QStringList all;
        for (auto *row : control->additionalViews())
            all.append(row->identifier());
        QCOMPARE(all, rows);
        QCOMPARE(box.shownRows(), shown);
        // Shown rows lie wholly inside the card, side by side and centred as one row.
        const QRect card = control->backgroundView()->rect();
        // Opposite extremes let the first shown row set both edges. There is at least one, since
        // each data row expects one and the comparison above has passed.
        int left = INT_MAX, right = INT_MIN;
        for (auto *row : control->additionalViews()) {
            if (row->isHidden())
                continue;
            // mapTo() needs an ancestor of the row as its target, so the rows have to lie within
            // the background view.
            const QRect inCard(row->mapTo(control->backgroundView(), QPoint(0, 0)), row->size());
            QVERIFY(card.contains(inCard));
            left = std::min(left, inCard.left());
            right = std::max(right, inCard.right());
        }
        const int information = control->viewForInformations()->geometry().center().x();
        QVERIFY(qAbs((left + right) / 2 - information) <= 2);
    }

    void hoverNarrowsTheTextAndShowsTheMenuButton()
    {
        Box box({}, true);
        auto *control = box.control();
        QVERIFY(control->menuOptionsButton());
        QEvent leave(QEvent::Leave); // wherever the pointer starts
        QApplication::sendEvent(control, &leave);
        // Measured after the leave event; with the pointer resting on the box, the width would
        // already be the narrowed one.
        const int wide = control->viewForInformations()->width();
        QCOMPARE(ViewAnimator::alpha(control->menuOptionsButton()), 0.0);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), control->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(control, &enter);
        // The text gives up a scaled part, cut to whole pixels, and a fixed part of 8: 28 at a
        // scaling of 1, and 25 + 8 = 33 at 1.25.
        const int narrowed = int(20 * control->sizeModeScaling()) + 8;
        QCOMPARE(control->viewForInformations()->width(), wide - narrowed);
        QCOMPARE(ViewAnimator::alpha(control->menuOptionsButton()), 1.0);
        QApplication::sendEvent(control, &leave);
        QCOMPARE(control->viewForInformations()->width(), wide);
        QCOMPARE(ViewAnimator::alpha(control->menuOptionsButton()), 0.0);
    }

    void inactiveWindowDimsTheCard()
    {
        Box box({});
        auto *control = box.control();
        QApplication::setActiveWindow(&box.host);
        // Activation arrives through the event loop, so the alpha is polled for. The shadow is
        // then read without waiting and must have changed along with it.
        QTRY_COMPARE(control->cardAlpha(), 1.0);
        QCOMPARE(control->backgroundView()->shadowOpacity(), 0.2);
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QTRY_COMPARE(control->cardAlpha(), 0.6);
        // The comparison of doubles is relative to the smaller value, so against 0.0 the shadow
        // must be exactly zero.
        QCOMPARE(control->backgroundView()->shadowOpacity(), 0.0);
        QApplication::setActiveWindow(&box.host);
        QTRY_COMPARE(control->cardAlpha(), 1.0);
        QCOMPARE(control->backgroundView()->shadowOpacity(), 0.2);
        // The portrait placeholder takes the box colour 15 % toward the inverted background.
        const QColor expected = CommonColorsHelper::blendedColor(
            control->boxColor(), 0.15, CommonColorsHelper::invertedPredominantBackgroundColor());
        QCOMPARE(control->personImageView()->style().placeholderTint, expected);
    }

    void clicksPerformAndMenuClicksDoNot()
    {
        Box box({});
        int performed = 0;
        box.description->setAction([&](Description *) { ++performed; });
        auto *control = box.control();
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(40, 20));
        QCOMPARE(performed, 1);
        // If either the right click or the left click with Control performed the action, the
        // counter would no longer be 1.
        QTest::mouseClick(control, Qt::RightButton, {}, QPoint(40, 20));
        QTest::mouseClick(control, Qt::LeftButton, Qt::ControlModifier, QPoint(40, 20));
        QCOMPARE(performed, 1);
    }

    void higherSaturationRedrawsAtOnce()
    {
        Box box({});
        auto *card = box.control()->backgroundView();
        const int before = card->redrawCount();
        UserDefaults::standardUserDefaults().setBool(Background::HigherSaturationDefaultsKey, true);
        // No event loop runs between the change and this check, so the redraw has to happen within
        // setBool() itself.
        QCOMPARE(card->redrawCount(), before + 1);
        UserDefaults::standardUserDefaults().setBool(Background::HigherSaturationDefaultsKey, false);
        QCOMPARE(card->redrawCount(), before + 2);
        // Stronger colours: closer to the box colour at the top.
        const QColor color = CommonColorsHelper::colorForGender(Person::Female);
        const QColor plain = Background::gradientColors(color, false, false).front();
        const QColor strong = Background::gradientColors(color, false, true).front();
        const QColor background = CommonColorsHelper::predominentBackgroundColor();
        // Adds up the channel differences from the background: against 255, 255, 255 a colour of
        // 250, 235, 245 is 5 + 20 + 10 = 35 away. The stronger gradient has to start farther off.
        auto distance = [&](const QColor &c) {
            return qAbs(c.red() - background.red()) + qAbs(c.green() - background.green())
                   + qAbs(c.blue() - background.blue());
        };
        QVERIFY(distance(strong) > distance(plain));
    }
};

ALR_TEST_MAIN(TestFreeformPersonBox)
#include "tst_freeformpersonbox.moc"
