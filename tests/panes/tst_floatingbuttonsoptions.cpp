/*
 * Checks the options popover: buttons, gaps and an optional title are added to a widget, which is
 * then shown attached to a button of a small host window. Once it is open, the tests read the
 * geometry back and compare it with the fixed distances the layout keeps. Two tests need no
 * window, or look beyond layout: one reads the icons straight after adding a button, another
 * checks which clicks reach their target. Each test builds its own host and widget, and the host
 * comes first so that it is destroyed last.
 */
#include "support/TestSupport.h"

#include "panes/ButtonsOptionsWidget.h"
#include "panes/ButtonsOptionsWidgetButton.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
QImage squareIcon(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size holds uninitialised pixels, so the fill must come before the disc
    // is painted; the corners outside the disc stay transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setBrush(QColor(60, 120, 200));
    p.setPen(Qt::NoPen);
    p.drawEllipse(image.rect());
    return image;
}

// The anchor is a child of the window and goes with it. The window is shown in the constructor,
// but tests still wait for its exposure before attaching a widget.
struct Host
{
    QWidget window;
    QPushButton *anchor;
    Host()
    {
        window.resize(500, 400);
        anchor = new QPushButton(QStringLiteral("Person"), &window);
        anchor->setGeometry(180, 40, 120, 30);
        window.show();
    }
};
} // namespace

class TestButtonsOptionsWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layoutWithoutTitle();
    void titleWrapsWithinTheColumnAndGoes();
    void iconsAreScaledOnlyWhenTall_data();
    void iconsAreScaledOnlyWhenTall();
    void gapsCountAndAreLaidOut();
    void buttonsSendTheirActionWithThemselves();
    void screenshot();
};

void TestButtonsOptionsWidget::layoutWithoutTitle()
{
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    ButtonsOptionsWidget widget;
    QVERIFY(!widget.anyButtonsPresent());
    auto *first = widget.addButtonWithTitle(QStringLiteral("Show in Interactive Tree"), QImage(),
                                            nullptr, {});
    // This overload takes a flag before the target and user data at the end; the flag gives the
    // button a medium font weight.
    auto *second = widget.addButtonWithTitle(QStringLiteral("Edit"), QImage(), true, nullptr, {},
                                             QVariant());
    QCOMPARE(second->font().weight(), QFont::Medium);
    QCOMPARE(first->font().weight(), QFont::Normal);
    widget.showAttachedToView(host.anchor);
    QVERIFY(widget.isOpen());

    // The wider button decides the column width for both: hints of 150 and 40 would give 150 + 24
    // = 174.
    const int width = std::max(first->sizeHint().width(), second->sizeHint().width()) + 24;
    QCOMPARE(widget.contentView()->width(), width);
    QCOMPARE(first->geometry().top(), 8);
    QCOMPARE(first->width(), width);
    QCOMPARE(first->height(), first->sizeHint().height() + 3);
    // Consecutive buttons are 5 points apart; the content ends 5 points below the last.
    QCOMPARE(second->geometry().top() - (first->geometry().top() + first->height()), 5);
    QCOMPARE(widget.contentView()->height() - (second->geometry().top() + second->height()), 5);
    // The popover adds 8 points on each side of the content, hence 16 in both directions.
    QCOMPARE(widget.popover()->contentSize(),
             widget.contentView()->size() + QSize(16, 16));
    QVERIFY(!widget.titleLabel());
    widget.close();
}

void TestButtonsOptionsWidget::titleWrapsWithinTheColumnAndGoes()
{
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    const QString longTitle = QStringLiteral(
        "Choose what to do with the person you clicked in the chart, or click elsewhere");
    // Round 0 opens with the title, round 1 clears it again before opening, so both layouts are
    // measured from the same starting calls.
    for (int round = 0; round < 2; ++round) {
        ButtonsOptionsWidget widget;
        widget.addButtonWithTitle(QStringLiteral("Edit"), QImage(), nullptr, {});
        widget.setTitle(longTitle);
        QCOMPARE(widget.title(), longTitle);
        if (round == 1) {
            // A title removed before the widget opens leaves no label.
            widget.setTitle(QString());
        }
        widget.showAttachedToView(host.anchor);
        if (round == 0) {
            QLabel *label = widget.titleLabel();
            QVERIFY(label);
            QCOMPARE(label->width(), widget.contentView()->width());
            // More than two line heights proves that the title was wrapped, not cut off or allowed
            // to widen the column.
            QVERIFY(label->height() > 2 * label->fontMetrics().height());
            // A title moves the first button down by its own height plus 16: a label 60 high puts
            // the button at 76, instead of at 8 without a title.
            QCOMPARE(widget.buttons().first()->geometry().top(), label->height() + 16);
        } else {
            QVERIFY(!widget.titleLabel());
            QCOMPARE(widget.buttons().first()->geometry().top(), 8);
        }
        widget.close();
        // Runs the event loop between the rounds, so events left by the close are handled before a
        // new widget attaches to the same anchor.
        QTest::qWait(300);
    }
}

void TestButtonsOptionsWidget::iconsAreScaledOnlyWhenTall_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("32 is scaled") << 32 << QSize(14, 14);
    // The limit lies between 18 and 19, and a taller icon drops to 14, not to the limit: 19
    // becomes 14 while 18 stays 18.
    QTest::newRow("19 is scaled") << 19 << QSize(14, 14);
    QTest::newRow("18 is kept") << 18 << QSize(18, 18);
    QTest::newRow("16 is kept") << 16 << QSize(16, 16);
}

void TestButtonsOptionsWidget::iconsAreScaledOnlyWhenTall()
{
    QFETCH(int, side);
    QFETCH(QSize, shown);
    ButtonsOptionsWidget widget;
    auto *button = widget.addButtonWithTitle(QStringLiteral("Fan Chart"), squareIcon(side),
                                             nullptr, {});
    QCOMPARE(button->iconSize(), shown);
    // The picture itself must have the new size, not just the size the button draws it at.
    // value(0) gives an invalid size for an icon without pictures, so that case fails the
    // comparison instead of asserting.
    QCOMPARE(button->icon().availableSizes().value(0), shown);
}

void TestButtonsOptionsWidget::gapsCountAndAreLaidOut()
{
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    ButtonsOptionsWidget widget;
    widget.insertSpacing(12);
    // A gap alone already counts as present, although no button has been added.
    QVERIFY(widget.anyButtonsPresent());
    auto *button = widget.addButtonWithTitle(QStringLiteral("Edit"), QImage(), nullptr, {});
    widget.showAttachedToView(host.anchor);
    // The gap comes on top of the usual 8 points, which puts the button at 20.
    QCOMPARE(button->geometry().top(), 8 + 12);
    // Removing the buttons while the widget is open drops the gap too, otherwise the next check
    // would still find something present.
    widget.removeAllButtons();
    QVERIFY(!widget.anyButtonsPresent());
    widget.close();
}

void TestButtonsOptionsWidget::buttonsSendTheirActionWithThemselves()
{
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    auto widget = std::make_shared<ButtonsOptionsWidget>();
    QObject target;
    QStringList received;
    widget->addButtonWithTitle(QStringLiteral("Edit"), QImage(), &target,
                               [&](ButtonsOptionsWidgetButton *sender) {
                                   received << sender->userData().toString();
                               },
                               QStringLiteral("person 7"));
    // The target is deleted after its button was added. The button stays in the list and can be
    // clicked, but its action must no longer run.
    auto *orphan = new QObject;
    widget->addButtonWithTitle(QStringLiteral("Gone"), QImage(), orphan,
                               [&](ButtonsOptionsWidgetButton *) { received << "gone"; });
    delete orphan;
    widget->showAttachedToView(host.anchor);
    const QList<ButtonsOptionsWidgetButton *> buttons = widget->buttons();
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    buttons.at(1)->click();
    // Just the first button reports, and its text comes from the user data read through the
    // sender.
    QCOMPARE(received, QStringList{"person 7"});
    // The widget does not close itself: the target decides.
    QVERIFY(widget->isOpen());
    widget->close();
}

void TestButtonsOptionsWidget::screenshot()
{
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    auto widget = std::make_shared<ButtonsOptionsWidget>();
    widget->setTitle(QStringLiteral("Alice Lorimer (1872–1950)"));
    widget->addButtonWithTitle(QStringLiteral("Show in Interactive Tree"), squareIcon(32), true,
                               nullptr, {}, QVariant());
    widget->addButtonWithTitle(QStringLiteral("Edit Person"), squareIcon(16), nullptr, {});
    widget->insertSpacing(6);
    widget->addButtonWithTitle(QStringLiteral("Ancestor Chart"), QImage(), nullptr, {});
    widget->showAttachedToView(host.anchor);
    QVERIFY(QTest::qWaitForWindowExposed(widget->popover()));
    const QString path = TestSupport::grabToPng(widget->popover(),
                                                QStringLiteral("popover-buttons-options"));
    // This proves that a picture was written; its contents are not compared.
    QVERIFY(QFile::exists(path));
    widget->close();
}

ALR_TEST_MAIN(TestButtonsOptionsWidget)
#include "tst_floatingbuttonsoptions.moc"
