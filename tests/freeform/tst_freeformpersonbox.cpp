#include "core/forms/FreeformControlsDescription.h"
#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/FreeformControlsPersonBoxControlDescription.h"
#include "core/forms/FreeformControlsSectionDescription.h"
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

#include <QTest>

namespace {

using Description = FreeformControlsPersonBoxControlDescription;
using Background = FreeformControlsPersonBoxControlBackgroundView;

// One person box in a shown relations form.
struct Box
{
    ManagedObjectContext context;
    Person *person = nullptr;
    std::shared_ptr<Description> description = std::make_shared<Description>(QStringLiteral("box"));
    std::shared_ptr<FreeformControlsDescription> form = std::make_shared<FreeformControlsDescription>();
    QWidget host;
    PersonRelationsFreeformControlsView *view = nullptr;

    // dates: conclusion type identifier → date text.
    explicit Box(const QList<QPair<QString, QString>> &dates, bool withMenu = false)
    {
        person = context.createNewPerson();
        person->setFirstName(QStringLiteral("Margarethe"));
        person->setLastName(QStringLiteral("Lindqvist"));
        person->setGender(Person::Female);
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
        view = new PersonRelationsFreeformControlsView(QRect(0, 0, 230, 10), form, &host);
        const int h = view->requiredHeightForWidth(230);
        view->setNewFrame(QRect(0, 0, 230, h), false);
        host.resize(260, h + 20);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        host.activateWindow();
        QTest::qWait(20);
    }
    ~Box() { view->teardown(); }
    FreeformControlsPersonBoxControl *control() const
    {
        return qobject_cast<FreeformControlsPersonBoxControl *>(
            view->findControlForIdentifier(QStringLiteral("box")));
    }
    QStringList shownRows() const
    {
        QStringList rows;
        for (auto *row : control()->additionalViews())
            if (!row->isHidden())
                rows.append(row->identifier());
        return rows;
    }
};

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
        box.description->setRole(2);
        QCOMPARE(control->preferredWidth(), 196);
        // The information block is the name alone, centred vertically on the card.
        const QRect info = control->viewForInformations()->geometry();
        QCOMPARE(info.height(), control->fullNameLabel()->height());
        const int cardInnerMid = (control->backgroundView()->height() - 3) / 2;
        QVERIFY(qAbs(info.center().y() - cardInnerMid) <= 1);
    }

    void clicksPerformAndMenuClicksDoNot()
    {
        Box box({});
        int performed = 0;
        box.description->setAction([&](Description *) { ++performed; });
        auto *control = box.control();
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(40, 20));
        QCOMPARE(performed, 1);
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
        QCOMPARE(card->redrawCount(), before + 1);
        UserDefaults::standardUserDefaults().setBool(Background::HigherSaturationDefaultsKey, false);
        QCOMPARE(card->redrawCount(), before + 2);
        // Stronger colours: closer to the box colour at the top.
        const QColor color = CommonColorsHelper::colorForGender(Person::Female);
        const QColor plain = Background::gradientColors(color, false, false).front();
        const QColor strong = Background::gradientColors(color, false, true).front();
        const QColor background = CommonColorsHelper::predominentBackgroundColor();
        auto distance = [&](const QColor &c) {
            return qAbs(c.red() - background.red()) + qAbs(c.green() - background.green())
                   + qAbs(c.blue() - background.blue());
        };
        QVERIFY(distance(strong) > distance(plain));
    }
};

ALR_TEST_MAIN(TestFreeformPersonBox)
#include "tst_freeformpersonbox.moc"
