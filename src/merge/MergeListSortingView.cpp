/*
 * Draws the sorting bar and passes the user's choices on to the delegate. The delegate holds the
 * current order; the bar asks it each time, tells it about a change, stores the change in the user
 * defaults and then refreshes its label or icon. The constructor does not ask the delegate, so
 * name and icon appear with restoreFromDefaults(). After teardown() the delegate is gone and the
 * methods that need it do nothing.
 */
#include "MergeListSortingView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {
constexpr int BorderX = 4;
constexpr int BorderY = 6;
constexpr int SortButtonWidth = 12;
constexpr int SortButtonHeight = 16;
constexpr int PopUpIconWidth = 8;
constexpr int PopUpIconHeight = 10;
} // namespace

MergeListSortingView::MergeListSortingView(const QRect &frame, MergeListSortingViewDelegateProtocol *delegate,
                                           const QString &preferencesKey, QWidget *parent)
    : QWidget(parent)
    , m_delegate(delegate)
    , m_preferencesKey(preferencesKey)
{
    setGeometry(frame);
    m_backgroundColor = palette().color(QPalette::Window);
    m_textField = new QLabel(this);
    QPalette p = m_textField->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::PlaceholderText));
    m_textField->setPalette(p);
    m_textField->setAlignment(Qt::AlignCenter);
    m_sortButton = new QToolButton(this);
    m_sortButton->setAutoRaise(true);
    m_sortButton->setIconSize(QSize(SortButtonWidth, SortButtonHeight));
    connect(m_sortButton, &QToolButton::clicked, this, &MergeListSortingView::changeSortOrder);
}

MergeListSortingView::~MergeListSortingView()
{
    teardown();
}

void MergeListSortingView::teardown()
{
    m_tornDown = true;
    m_delegate = nullptr;
}

void MergeListSortingView::restoreFromDefaults()
{
    if (!m_delegate)
        return;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const QString identifier = defaults.stringForKey(m_preferencesKey + QStringLiteral("-SortIdentifier"));
    if (!identifier.isEmpty())
        m_delegate->setCurrentSortingIdentifier(identifier, this);
    const QString orderKey = m_preferencesKey + QStringLiteral("-SortOrder");
    // The key is tested first so that a direction never stored is not taken for "not reversed";
    // the delegate then keeps its own.
    if (defaults.objectForKey(orderKey).isValid())
        m_delegate->setUsesReversedSorting(defaults.boolForKey(orderKey), this);
    updateSortingName();
    updateSortIcon();
}

void MergeListSortingView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void MergeListSortingView::updateSortingName()
{
    if (!m_delegate)
        return;
    const QString name = m_delegate->localizedNameForSortingIdentifier(
        m_delegate->currentSortingIdentifierForListSortingView(this));
    // An ordering without a name leaves the previous text in place.
    if (!name.isEmpty())
        m_textField->setText(name);
    layoutBar();
}

void MergeListSortingView::updateSortIcon()
{
    const bool reversed = m_delegate && m_delegate->usesReversedSortingForListSortingView(this);
    // The image is requested at twice the button's icon size, 24 by 32 for 12 by 16.
    const QImage image = TQDrawing_ImagesHelper::imageNamed(
        reversed ? QStringLiteral("SectionedListSortReversedIcon") : QStringLiteral("SectionedListSortNormalIcon"),
        true, QSize(SortButtonWidth * 2, SortButtonHeight * 2));
    m_sortButton->setIcon(QIcon(QPixmap::fromImage(image)));
}

void MergeListSortingView::selectSorting(const QString &identifier)
{
    if (!m_delegate)
        return;
    m_delegate->setCurrentSortingIdentifier(identifier, this);
    UserDefaults::standardUserDefaults().setString(m_preferencesKey + QStringLiteral("-SortIdentifier"), identifier);
    updateSortingName();
    // The arrow is painted by the bar itself at the right edge of the label, so it has to be
    // redrawn when the label's width changes.
    update();
}

void MergeListSortingView::changeSortOrder()
{
    if (!m_delegate)
        return;
    // The direction is read from the delegate, not from the defaults, so a change made elsewhere
    // is reversed correctly.
    const bool reversed = !m_delegate->usesReversedSortingForListSortingView(this);
    m_delegate->setUsesReversedSorting(reversed, this);
    UserDefaults::standardUserDefaults().setBool(m_preferencesKey + QStringLiteral("-SortOrder"), reversed);
    updateSortIcon();
}

// The caller has to dispose of the menu, which otherwise lives as long as the bar. Without a
// delegate it is empty.
QMenu *MergeListSortingView::menuForSorting()
{
    auto *menu = new QMenu(this);
    menu->setFont(font());
    if (!m_delegate)
        return menu;
    const QString current = m_delegate->currentSortingIdentifierForListSortingView(this);
    for (const QString &identifier : m_delegate->sortingIdentifiersForListSortingView(this)) {
        const QString name = m_delegate->localizedNameForSortingIdentifier(identifier);
        // Orderings without a localized name are not offered.
        if (name.isEmpty())
            continue;
        QAction *action = menu->addAction(name);
        action->setCheckable(true);
        action->setChecked(identifier == current);
        action->setData(identifier);
        connect(action, &QAction::triggered, this, [this, identifier] { selectSorting(identifier); });
    }
    return menu;
}

void MergeListSortingView::mousePressEvent(QMouseEvent *event)
{
    // The clickable area ends before the sort button: in a bar 200 wide it starts at 4 and is 176
    // wide, while the button begins at 184.
    const QRect area(BorderX, BorderY, width() - 2 * BorderX - SortButtonWidth - 4, height() - 2 * BorderY);
    if (!area.contains(event->position().toPoint()))
        return;
    QMenu *menu = menuForSorting();
    // popup() returns at once, so the menu cannot be deleted here and deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(mapToGlobal(QPoint(m_textField->geometry().center().x() - menu->sizeHint().width() / 2,
                                   m_textField->geometry().top())));
}

void MergeListSortingView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutBar();
}

void MergeListSortingView::layoutBar()
{
    const int w = width();
    const int h = height();
    m_sortButton->setGeometry(w - BorderX - SortButtonWidth, (h - SortButtonHeight) / 2, SortButtonWidth,
                              SortButtonHeight);
    m_textField->adjustSize();
    // Space kept free at the right for the button and its margins, here 20; g adds the 8 of the
    // arrow, which makes 28.
    const int f = SortButtonWidth + 4 + 4;
    const int g = 8 + f;
    const int l = m_textField->width();
    const int th = m_textField->height();
    // A name that fits between two margins of g is centred: with a width of 200 and a label of 60,
    // x is (200 - 56 - 60) / 2 + 28 = 70.
    if (l <= w - 2 * g) {
        m_textField->move((w - 2 * g - l) / 2 + g, (h - th) / 2 + 1);
    } else {
        // A longer name is aligned to the right margin and may use the space at the left, down to
        // 4. In a bar of 200, a label of 160 starts at 12; one of 300 is cut to 168 and starts at
        // 4.
        const int r = std::min(w - g - 4, l);
        m_textField->setGeometry(w - g - r, (h - th) / 2 + 1, r, th);
    }
}

void MergeListSortingView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_backgroundColor);
    const QImage icon = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SectionedListPopUpIcon"), true,
                                                           QSize(PopUpIconWidth * 2, PopUpIconHeight * 2));
    // The arrow follows the label's current geometry, so layoutBar() must have run before for it
    // to sit beside the name.
    const QRect label = m_textField->geometry();
    p.drawImage(QRect(label.right() + 2, (height() - PopUpIconHeight) / 2, PopUpIconWidth, PopUpIconHeight), icon);
    p.setPen(CommonColorsHelper::isDarkAppearance() ? QColor(70, 70, 70) : QColor(210, 210, 210));
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}
