/*
 * Checks how an options presenter builds its view and shows it in a floating widget attached to a
 * button. The presenter gets a nib name and a builder function, calls the builder once and hands
 * the same view to successive popovers. The static openOptionsWidget() acts as a toggle: it opens
 * a widget, or closes the open one and returns null.
 */
#include "support/TestSupport.h"

#include "core/panes/BaseOptionsController.h"
#include "panes/ExternalViewWidget.h"
#include "panes/OptionsPresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Counts how often the presenter connects its view, which must happen once per built view and not
// once per request.
class CountingPresenter : public OptionsPresenter
{
public:
    using OptionsPresenter::OptionsPresenter;
    int bindings = 0;

protected:
    void enableUIBindings() override { ++bindings; }
};

// Each call makes a new view without a parent. The fixed size of 220 by 80 is the size the popover
// is later expected to have.
QWidget *buildOptionsView(OptionsPresenter *)
{
    auto *view = new QWidget;
    auto *layout = new QVBoxLayout(view);
    layout->addWidget(new QCheckBox(QStringLiteral("Show birth dates")));
    layout->addWidget(new QCheckBox(QStringLiteral("Show places")));
    view->resize(220, 80);
    return view;
}

// Adding the buttons to the window's layout makes them children of the window, so they are deleted
// together with it.
struct Pane
{
    QWidget window;
    QPushButton *options;
    QPushButton *other;
    Pane()
    {
        auto *layout = new QVBoxLayout(&window);
        options = new QPushButton(QStringLiteral("Options"));
        other = new QPushButton(QStringLiteral("Other"));
        layout->addWidget(options);
        layout->addWidget(other);
        window.resize(400, 300);
        window.show();
    }
};
} // namespace

class TestOptionsPresenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void viewIsBuiltOnceAndKept();
    void withoutNibThereIsNoView();
    void optionsButtonToggles();
    void senderIsTheAnchorWhenTheButtonIsHidden();
};

void TestOptionsPresenter::viewIsBuiltOnceAndKept()
{
    BaseOptionsController controller(QVariant(), nullptr);
    int built = 0;
    CountingPresenter presenter(&controller, QStringLiteral("TreeOptions"),
                                [&](OptionsPresenter *p) {
                                    ++built;
                                    return buildOptionsView(p);
                                });
    QCOMPARE(presenter.optionsController(), &controller);
    QWidget *view = presenter.optionsView();
    QVERIFY(view);
    QCOMPARE(presenter.optionsView(), view);
    QCOMPARE(built, 1);
    QCOMPARE(presenter.bindings, 1);
}

void TestOptionsPresenter::withoutNibThereIsNoView()
{
    BaseOptionsController controller(QVariant(), nullptr);
    // Without a nib name there is no view, even though this builder would be able to make one.
    OptionsPresenter noNib(&controller, QString(), buildOptionsView);
    QVERIFY(!noNib.optionsView());
    OptionsPresenter failing(&controller, QStringLiteral("Broken"),
                             [](OptionsPresenter *) { return nullptr; });
    QVERIFY(!failing.optionsView());
    Pane pane;
    QVERIFY(QTest::qWaitForWindowExposed(&pane.window));
    // A builder that returns null leaves nothing to show, so the call returns null and no empty
    // popover may stay in the window.
    QVERIFY(!OptionsPresenter::openOptionsWidget(&failing, pane.options, pane.options, nullptr));
    QVERIFY(!BaseFloatingWidget::isAnyWidgetVisibleInWindow(&pane.window));
}

void TestOptionsPresenter::optionsButtonToggles()
{
    Pane pane;
    QVERIFY(QTest::qWaitForWindowExposed(&pane.window));
    BaseOptionsController controller(QVariant(), nullptr);
    OptionsPresenter presenter(&controller, QStringLiteral("TreeOptions"), buildOptionsView);
    auto first = OptionsPresenter::openOptionsWidget(&presenter, pane.options, pane.options,
                                                     nullptr);
    QVERIFY(first);
    QCOMPARE(first->attachedToView(), pane.options);
    QCOMPARE(first->contentView(), presenter.optionsView());
    QCOMPARE(first->currentSize(), QSize(220, 80));
    // The click while it is open closes it without reopening it.
    QVERIFY(!OptionsPresenter::openOptionsWidget(&presenter, pane.options, pane.options, nullptr));
    QVERIFY(!first->isOpen());
    // After this pause the next click counts as a new request and opens a popover again.
    QTest::qWait(300);
    // The same view shows again in a new popover.
    auto second = OptionsPresenter::openOptionsWidget(&presenter, pane.options, pane.options,
                                                      nullptr);
    QVERIFY(second);
    QCOMPARE(second->contentView(), presenter.optionsView());
    second->close();
}

void TestOptionsPresenter::senderIsTheAnchorWhenTheButtonIsHidden()
{
    Pane pane;
    QVERIFY(QTest::qWaitForWindowExposed(&pane.window));
    pane.options->hide();
    BaseOptionsController controller(QVariant(), nullptr);
    OptionsPresenter presenter(&controller, QStringLiteral("TreeOptions"), buildOptionsView);
    // Button and sender differ here, unlike in the tests above, so the result shows which one was
    // picked: a hidden button gives way to the sender.
    auto widget = OptionsPresenter::openOptionsWidget(&presenter, pane.options, pane.other,
                                                      nullptr);
    QVERIFY(widget);
    QCOMPARE(widget->attachedToView(), pane.other);
    widget->close();
}

ALR_TEST_MAIN(TestOptionsPresenter)
#include "tst_optionspresenter.moc"
