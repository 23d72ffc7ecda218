// The badge field: centred rows that wrap at the width less the side margins, the larger
// badges of a large area, the placeholder without badges, and which changes pop.

#include "core/familysearch/InfoBadgesDescription.h"
#include "familysearch/InfoBadgeNumberView.h"
#include "familysearch/InfoBadgeView.h"
#include "familysearch/InfoBadgesView.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QScrollArea>

namespace {

// The action identifier is derived from the identifier, so "A" yields "DisplayA", which the click
// test expects to be reported. The default number of -1 means no number: such a badge has no
// number view at all.
InfoBadgeDescription badge(const QString &identifier, const QString &title = QStringLiteral("Title"),
                           qint64 number = -1)
{
    InfoBadgeDescription d;
    d.identifier = identifier;
    d.title = title;
    d.informative = QStringLiteral("Some words about what was found.");
    d.badgeNumber = number;
    d.guiActionIdentifier = QStringLiteral("Display") + identifier;
    return d;
}

// Identifiers run B0, B1, B2 and so on. They have to differ, because the field finds and keeps its
// badge views by identifier.
QList<InfoBadgeDescription> badges(int count)
{
    QList<InfoBadgeDescription> list;
    for (int i = 0; i < count; ++i)
        list << badge(QStringLiteral("B%1").arg(i));
    return list;
}

// Keeps just the action string of each selection, so a test can check both how often the delegate
// was called and with what.
struct Recorder : InfoBadgesViewDelegate
{
    QStringList actions;
    void infoBadgesViewDidSelectInfoBadgeDescription(InfoBadgesView *, const InfoBadgeDescription &,
                                                     const QString &action, InfoBadgeView *) override
    {
        actions << action;
    }
};

// A field in a scroll area of the size.
struct Field
{
    QScrollArea scroll;
    // Owned by the scroll area once setWidget() has run, so it is not deleted here.
    InfoBadgesView *view = new InfoBadgesView;
    // Shared with the view. Tests change it after construction and expect the view to follow
    // without being handed the description again.
    std::shared_ptr<InfoBadgesDescription> description = std::make_shared<InfoBadgesDescription>();
    explicit Field(const QSize &size)
    {
        // With this off the scroll area does not stretch the view to its viewport, so the widths
        // measured in the tests are the view's own doing.
        scroll.setWidgetResizable(false);
        // Without a frame and scroll bars the viewport is exactly as large as the requested size.
        // Otherwise the limits in the data tables, some of them one pixel apart, would shift.
        scroll.setFrameShape(QFrame::NoFrame);
        scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll.setWidget(view);
        scroll.resize(size);
        scroll.show();
        view->setInfoBadgesDescription(description);
        // Lets pending show, resize and layout events run, so a test starts from a settled, still
        // empty field.
        QCoreApplication::processEvents();
    }
};

} // namespace

// Each test builds its own Field, fills the shared description and then reads the badge views back
// from the field. Tests with a _data partner run once per row.
class TestInfoBadgesView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row. With animations off, geometry can be checked at
    // once; whatAnimates() overrides the setting for its own row.
    void init() { UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false); }

    void rowsAreCentredAndWrapAtTheUsableWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("perRow");
        // Usable width 800 − 32 = 768: two badges (350 + 10 + 350) fit, a third does not.
        QTest::newRow("one in a wide field") << 800 << 1 << QList<int>{1};
        QTest::newRow("three wrap after two") << 800 << 3 << QList<int>{2, 1};
        // 1100 − 32 = 1068 takes exactly three (1070 would not).
        QTest::newRow("three need 1070") << 1101 << 3 << QList<int>{2, 1};
        // Three badges need 3 × 350 + 2 × 10 = 1070. A width of 1102 − 32 gives exactly that,
        // while 1101 gives 1069 and pushes the third badge to a second row.
        QTest::newRow("three fit at 1102") << 1102 << 3 << QList<int>{3};
        // 500 − 32 = 468 holds one badge of 350 but not the 710 that two would need.
        QTest::newRow("narrow: one a row") << 500 << 3 << QList<int>{1, 1, 1};
    }

    void rowsAreCentredAndWrapAtTheUsableWidth()
    {
        QFETCH(int, width);
        QFETCH(int, count);
        QFETCH(QList<int>, perRow);
        Field field(QSize(width, 600));
        field.description->setInfoBadgeDescriptions(badges(count));
        QCoreApplication::processEvents();
        // Guards the table's numbers: at the widest row the area is 1102 × 600 = 661200, below the
        // limit for larger badges, so badges are 350 wide.
        QCOMPARE(field.view->badgeScaling(), 1.0);
        // Groups the badges by their top edge. QMap iterates in ascending key order, so the rows
        // come out from top to bottom, in the order perRow lists them.
        QMap<int, QList<QRect>> rows;
        for (InfoBadgeView *v : field.view->infoBadgeViews())
            rows[v->geometry().y()] << v->geometry();
        QList<int> found;
        for (const QList<QRect> &row : rows) {
            found << int(row.size());
            // Each row is centred: as much room left of it as right of it.
            const int left = row.first().left();
            // QRect::right() is the last pixel inside, hence the + 1. One badge in 800 has left
            // 225 and right() 574, which leaves 800 − 575 = 225 on the other side.
            const int right = width - (row.last().right() + 1);
            // One pixel of difference is allowed for odd remainders: two badges in 1101 leave 391,
            // which can only split into 195 and 196.
            QVERIFY2(qAbs(left - right) <= 1, qPrintable(QStringLiteral("%1 vs %2").arg(left).arg(right)));
            for (const QRect &r : row)
                QCOMPARE(r.width(), 350);
        }
        QCOMPARE(found, perRow);
    }

    void largeAreaScalesBadgesUp_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("scaling");
        QTest::addColumn<int>("badgeWidth");
        // An area of exactly 1000000 still counts as small; the limit has to be exceeded.
        QTest::newRow("1000 x 1000 is not above") << QSize(1000, 1000) << 1.0 << 350;
        // 1001000 is above the limit, and 350 × 1.5 = 525.
        QTest::newRow("1001 x 1000") << QSize(1001, 1000) << 1.5 << 525;
        QTest::newRow("small") << QSize(600, 400) << 1.0 << 350;
    }

    void largeAreaScalesBadgesUp()
    {
        QFETCH(QSize, size);
        QFETCH(double, scaling);
        QFETCH(int, badgeWidth);
        Field field(size);
        field.description->setInfoBadgeDescriptions(badges(2));
        QCoreApplication::processEvents();
        QCOMPARE(field.view->badgeScaling(), scaling);
        QCOMPARE(field.view->infoBadgeViews().first()->width(), badgeWidth);
        // Going small again switches back and rebuilds.
        field.scroll.resize(500, 400);
        QCoreApplication::processEvents();
        QCOMPARE(field.view->badgeScaling(), 1.0);
        // The view is fetched again instead of being kept from before the resize, since the
        // rebuild may have replaced it.
        QCOMPARE(field.view->infoBadgeViews().first()->width(), 350);
    }

    void placeholderOnlyWithoutBadges()
    {
        Field field(QSize(700, 500));
        field.description->setPlaceholderIfNoBadgesPresent(QStringLiteral("Nothing found yet."));
        field.description->setInfoBadgeDescriptions({});
        QCoreApplication::processEvents();
        QLabel *label = field.view->placeholderLabel();
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Nothing found yet."));
        // Two pixels of tolerance cover the integer rounding of both the label's centre and the
        // halved width.
        QVERIFY(qAbs(label->geometry().center().x() - field.view->width() / 2) <= 2);
        field.description->setInfoBadgeDescriptions(badges(1));
        // Checked without processing events in between, so the placeholder has to go within the
        // setter call itself.
        QVERIFY(!field.view->placeholderLabel());
        // Without a placeholder text the empty field shows nothing.
        field.description->setPlaceholderIfNoBadgesPresent(QString());
        field.description->setInfoBadgeDescriptions({});
        QVERIFY(!field.view->placeholderLabel());
        QVERIFY(field.view->infoBadgeViews().isEmpty());
    }

    void badgesKeepTheirViewAndFollowTheOrder()
    {
        Field field(QSize(800, 600));
        field.description->setInfoBadgeDescriptions({badge("A"), badge("B"), badge("C")});
        InfoBadgeView *b = field.view->findInfoBadgeViewForIdentifier(QStringLiteral("B"));
        // Drops A and moves C to the front in one step. B must keep the same view object, which
        // shows that views are matched by identifier and not by position.
        field.description->setInfoBadgeDescriptions({badge("C"), badge("B")});
        QCOMPARE(field.view->findInfoBadgeViewForIdentifier(QStringLiteral("B")), b);
        QVERIFY(!field.view->findInfoBadgeViewForIdentifier(QStringLiteral("A")));
        QCOMPARE(field.view->infoBadgeViews().size(), 2);
        QCOMPARE(field.view->infoBadgeViews().first()->identifier(), QStringLiteral("C"));
    }

    void whatAnimates_data()
    {
        QTest::addColumn<bool>("animations");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("pops");
        QTest::newRow("off: new badge") << false << "new" << false;
        QTest::newRow("off: changed title") << false << "title" << false;
        QTest::newRow("on: new badge") << true << "new" << true;
        // Going from no number to a first one does not pop, whereas changing a shown number, as in
        // the next row, does.
        QTest::newRow("on: first number") << true << "first number" << false;
        QTest::newRow("on: changed number") << true << "number" << true;
        QTest::newRow("on: changed title") << true << "title" << true;
        QTest::newRow("on: spinner") << true << "spinner" << true;
        QTest::newRow("on: nothing") << true << "nothing" << false;
    }

    void whatAnimates()
    {
        QFETCH(bool, animations);
        QFETCH(QString, change);
        QFETCH(bool, pops);
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), animations);
        Field field(QSize(800, 600));
        // Only the "number" case starts with a number, going from 3 to 4. The others start at -1,
        // so "first number" really goes from none to 2.
        InfoBadgeDescription d = badge(QStringLiteral("A"), QStringLiteral("Matches"), change == "number" ? 3 : -1);
        // "new" skips this block, so the call after it is the badge's first showing. "nothing"
        // enters it but changes no field, so the same description is set twice.
        if (change != "new") {
            // The first showing pops; let it end before the change.
            field.description->setInfoBadgeDescriptions({d});
            QTRY_VERIFY(!field.view->findInfoBadgeViewForIdentifier(QStringLiteral("A"))->isAnimatingPop());
            if (change == "title")
                d.title = QStringLiteral("Matches found");
            else if (change == "first number")
                d.badgeNumber = 2;
            else if (change == "number")
                d.badgeNumber = 4;
            else if (change == "spinner")
                d.showSpinningProgressIndicator = true;
        }
        field.description->setInfoBadgeDescriptions({d});
        InfoBadgeView *view = field.view->findInfoBadgeViewForIdentifier(QStringLiteral("A"));
        // Read straight after the setter, with no event processing, so a pop must already be
        // running when the setter returns.
        QCOMPARE(view->isAnimatingPop(), pops);
        // The number view has to hold the new number at once, even while the badge is popping.
        if (change == "first number" || change == "number")
            QCOMPARE(view->numberView()->numberToDisplay(), d.badgeNumber);
    }

    void clickReportsTheActionAndRunsIt()
    {
        Field field(QSize(800, 600));
        Recorder recorder;
        field.view->setDelegate(&recorder);
        int performed = 0;
        InfoBadgeDescription d = badge(QStringLiteral("A"));
        d.action = [&performed] { ++performed; };
        field.description->setInfoBadgeDescriptions({d, badge(QStringLiteral("B"))});
        InfoBadgeView *a = field.view->findInfoBadgeViewForIdentifier(QStringLiteral("A"));
        QTest::mouseClick(a, Qt::LeftButton, {}, a->rect().center());
        // One click must reach the delegate with the badge's action identifier and also run the
        // badge's own action once.
        QCOMPARE(recorder.actions, QStringList{QStringLiteral("DisplayA")});
        QCOMPARE(performed, 1);
        // A press that leaves the badge before the release is no click.
        QTest::mousePress(a, Qt::LeftButton, {}, a->rect().center());
        // Built by hand so that it carries the left button as held while the position lies outside
        // the badge.
        QMouseEvent move(QEvent::MouseMove, QPointF(-40, -40), a->mapToGlobal(QPointF(-40, -40)), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(a, &move);
        QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(-40, -40));
        QCOMPARE(performed, 1);
        TestSupport::grabToPng(&field.scroll, QStringLiteral("familysearch-badges"));
    }

    void numberSitsOverTheIconCorner_data()
    {
        QTest::addColumn<bool>("later");
        QTest::newRow("shown with the badge") << false;
        // A scan that finds something after the badge is shown (the number's first showing).
        QTest::newRow("arriving later") << true;
    }
    // The number must end up at the same place whether it comes with the badge or is added to one
    // already shown.
    void numberSitsOverTheIconCorner()
    {
        QFETCH(bool, later);
        Field field(QSize(800, 600));
        InfoBadgeDescription d = badge(QStringLiteral("A"), QStringLiteral("Matches"), later ? -1 : 12);
        d.platformIcon = QImage(48, 48, QImage::Format_ARGB32);
        // A new QImage has uninitialised pixels, so it is filled before use.
        d.platformIcon.fill(Qt::blue);
        field.description->setInfoBadgeDescriptions({d});
        if (later) {
            QTRY_VERIFY(!field.view->findInfoBadgeViewForIdentifier(QStringLiteral("A"))->isAnimatingPop());
            QVERIFY(!field.view->findInfoBadgeViewForIdentifier(QStringLiteral("A"))->numberView());
            d.badgeNumber = 12;
            field.description->setInfoBadgeDescriptions({d});
        }
        InfoBadgeView *view = field.view->findInfoBadgeViewForIdentifier(QStringLiteral("A"));
        InfoBadgeNumberView *number = view->numberView();
        QVERIFY(number);
        QCOMPARE(number->numberText(), QStringLiteral("12"));
        const QSize size = number->requiredSize();
        // The icon spans x 16 to 64, and the number's right edge lies 12 beyond it, at 76,
        // whatever its width: a width of 24 would put its left edge at 52. Its top is 7 above the
        // icon's, at 9.
        QCOMPARE(number->geometry(), QRect(16 + 48 - size.width() + 12, 16 - 7, size.width(), size.height()));
        // The text starts right of the icon: 16 + 48 + 12.
        QCOMPARE(view->titleFrame().x(), 76);
    }
};

ALR_TEST_MAIN(TestInfoBadgesView)
#include "tst_infobadgesview.moc"
