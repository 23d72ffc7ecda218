/*
 * Hosts a relatives options view in a sheet and shows that view's buttons in the sheet's bottom
 * bar. The constructor creates the view for the requested mode, loadNibNamed() builds an empty
 * content area and the bar, and sheetWillAppear() joins them. From then on, resizes of the content
 * area resize the view, and resizes of the bar place the buttons again. teardown() undoes this
 * once, whether called directly or by the destructor.
 */
#include "PersonRelativesSelectionSheet.h"

#include "PersonRelativesSelectionView.h"

#include <QEvent>
#include <QPushButton>

namespace {

// The bottom bar: tells the sheet when its width changes so that the buttons keep their
// distance from the edges.
class PersonRelativesSelectionSheetBottomBar : public QWidget
{
public:
    explicit PersonRelativesSelectionSheetBottomBar(std::function<void()> relayout)
        : m_relayout(std::move(relayout))
    {
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (m_relayout)
            m_relayout();
    }

private:
    std::function<void()> m_relayout;
};

} // namespace

PersonRelativesSelectionSheet::PersonRelativesSelectionSheet(
    Person *person, int personRelativesSelectionMode,
    PersonRelativesSelectionViewDelegateProtocol *delegate, QObject *parent)
    : BaseSheet(parent)
{
    // A mode without a factory leaves m_view null, which is why the later methods test it.
    if (const PersonRelativesSelectionView::Factory factory =
            PersonRelativesSelectionView::personRelativesSelectionViewClassForMode(
                personRelativesSelectionMode)) {
        m_view = factory(QRect(0, 0, 800, 400), person, this);
        m_view->setPersonRelativesSelectionViewDelegate(delegate);
    }
}

PersonRelativesSelectionSheet::~PersonRelativesSelectionSheet()
{
    teardown();
}

QSize PersonRelativesSelectionSheet::initialSheetSizeWithBottomBarHeight(int bottomBarHeight,
                                                                         int titleBarHeight) const
{
    // The view's 800 by 400 stays free of both bars: heights of 50 and 30 give 800 by 480.
    return QSize(800, 400 + bottomBarHeight + titleBarHeight);
}

bool PersonRelativesSelectionSheet::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    content->resize(800, 400);
    setContentView(content);
    auto *bar = new PersonRelativesSelectionSheetBottomBar([this] { placeBottomButtons(); });
    bar->setFixedHeight(BottomBarHeight);
    bar->resize(800, BottomBarHeight);
    m_bottomBar = bar;
    setBottomBarContentView(bar);
    return true;
}

void PersonRelativesSelectionSheet::sheetWillAppear()
{
    if (sheet())
        sheet()->setMinimumSize(800, 400 + BottomBarHeight);
    if (m_view && contentView()) {
        m_view->setParent(contentView());
        m_view->setGeometry(contentView()->rect());
        m_view->show();
        // The view is not in a layout, so this filter is what makes it follow the content area's
        // size.
        contentView()->installEventFilter(this);
    }
    updateBottomButtons();
}

bool PersonRelativesSelectionSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize && m_view)
        m_view->setGeometry(contentView()->rect());
    return BaseSheet::eventFilter(watched, event);
}

void PersonRelativesSelectionSheet::removeBottomButtons()
{
    for (const QPointer<QPushButton> &button : std::as_const(m_left))
        if (button)
            button->deleteLater();
    for (const QPointer<QPushButton> &button : std::as_const(m_right))
        if (button && (!m_view || button != m_view->commitButton()))
            button->deleteLater();
    m_left.clear();
    m_right.clear();
}

void PersonRelativesSelectionSheet::updateBottomButtons()
{
    removeBottomButtons();
    if (!m_view || !m_bottomBar)
        return;
    for (QPushButton *button : m_view->leftAlignedBottomButtons())
        m_left << button;
    for (QPushButton *button : m_view->rightAlignedBottomButtons())
        m_right << button;
    for (const QPointer<QPushButton> &button : std::as_const(m_left))
        button->setParent(m_bottomBar);
    for (const QPointer<QPushButton> &button : std::as_const(m_right))
        button->setParent(m_bottomBar);
    // The first right-aligned button is the rightmost one, and Enter triggers it as the default.
    if (!m_right.isEmpty() && m_right.constFirst())
        m_right.constFirst()->setDefault(true);
    placeBottomButtons();
    // setParent() hides a widget, so each button must be shown again after its move to the bar.
    for (const QPointer<QPushButton> &button : std::as_const(m_left))
        button->show();
    for (const QPointer<QPushButton> &button : std::as_const(m_right))
        button->show();
}

void PersonRelativesSelectionSheet::placeBottomButtons()
{
    if (!m_bottomBar)
        return;
    const int barHeight = m_bottomBar->height();
    // Left buttons run inwards from a 15 pixel margin with gaps of 8: widths 100 and 80 start at
    // 15 and 123.
    int x = 15;
    for (const QPointer<QPushButton> &button : std::as_const(m_left)) {
        if (!button)
            continue;
        button->move(x, (barHeight - button->height()) / 2);
        x += button->width() + 8;
    }
    // Right buttons run from the other edge: in an 800 wide bar, widths 100 and 80 start at 685
    // and 597.
    x = m_bottomBar->width() - 15;
    for (const QPointer<QPushButton> &button : std::as_const(m_right)) {
        if (!button)
            continue;
        x -= button->width();
        button->move(x, (barHeight - button->height()) / 2);
        x -= 8;
    }
}

void PersonRelativesSelectionSheet::close(QObject *sender)
{
    // The view's teardown() is called here and again from the sheet's teardown(), so it has to
    // tolerate a repeat.
    if (m_view)
        m_view->teardown();
    BaseSheet::close(sender);
}

void PersonRelativesSelectionSheet::teardown()
{
    if (m_tornDown)
        return;
    // Set before the work starts, so that a nested or later call returns at once.
    m_tornDown = true;
    if (contentView())
        contentView()->removeEventFilter(this);
    // Runs while m_view is still set, since the commit button is recognised through it.
    removeBottomButtons();
    if (m_view) {
        m_view->teardown();
        m_view->deleteLater();
        m_view.clear();
    }
    BaseSheet::teardown();
}
