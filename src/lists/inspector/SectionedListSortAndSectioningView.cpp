/*
 * Shows and changes how a list is sectioned and ordered, with the list controller holding the
 * current state. The constructor first puts the stored choices into the controller, then fills the
 * widgets from what the controller reports. A press on the bar opens a new menu whose items call
 * selectSectioning() or changeSortOrder(); both update the controller, then the preferences, then
 * the visible name or icon. After teardown() the controller pointer is null and these methods
 * return without effect.
 */
#include "SectionedListSortAndSectioningView.h"

#include "SectionedListPopUpMenu.h"

#include "core/lists/SectionedListController.h"
#include "core/lists/SectionedListObjectAttributeInformation.h"
#include "panes/PreferenceStore.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QtMath>

void SectionedListSortAndSectioningContentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int size = SectionedListSortAndSectioningView::PopUpIconSize;
    SegmentedInspectorContentViewTopView::drawNamedImage(
        painter, QStringLiteral("SectionedListPopUpIcon"),
        QRectF(width() - 8 - size, (height() - size) / 2.0, size, size),
        SegmentedInspectorContentViewTopView::labelGrey());
}

SectionedListSortAndSectioningView::SectionedListSortAndSectioningView(
    const QRect &frame, PreferenceStore *objectForHandlingPreferences,
    SectionedListController *sectionedListController, QWidget *parent)
    : SegmentedInspectorContentViewTopView(frame, parent), m_preferences(objectForHandlingPreferences),
      m_controller(sectionedListController)
{
    // This has to come before the widgets are filled, since updateSortIcon() and
    // updateSectioningName() read the controller. Without preferences the controller keeps the
    // state it has.
    if (m_controller && m_preferences) {
        m_controller->selectObjectAttributeInformationWithName(
            m_preferences->valueForKey(SectioningNameKey).toString());
        m_controller->setUseReversedSorting(m_preferences->valueForKey(UseReversedSortingKey).toBool());
    }
    m_contentView = new SectionedListSortAndSectioningContentView(containerView());
    m_contentView->setGeometry(rect());
    m_contentView->setAttribute(Qt::WA_TransparentForMouseEvents, false);

    m_sortButton = new QToolButton(m_contentView);
    m_sortButton->setAutoRaise(true);
    m_sortButton->setFocusPolicy(Qt::NoFocus);
    m_sortButton->setIconSize(QSize(SortButtonSize, SortButtonSize));
    m_sortButton->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_sortButton->resize(SortButtonSize, SortButtonSize);
    connect(m_sortButton, &QToolButton::clicked, this, [this] { changeSortOrder(); });
    updateSortIcon();

    m_textField = new QLabel(m_contentView);
    m_textField->setFont(sectioningFont());
    m_textField->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::WindowText, labelGrey());
    m_textField->setPalette(palette);
    m_textField->resize(100, m_textField->sizeHint().height());
    // Also does the first layout, which uses the button and the label without checking them, so
    // both must exist by now.
    updateSectioningName();
}

SectionedListSortAndSectioningView::~SectionedListSortAndSectioningView()
{
    teardown();
}

void SectionedListSortAndSectioningView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_controller = nullptr;
    m_preferences = nullptr;
    SegmentedInspectorContentViewTopView::teardown();
}

QFont SectionedListSortAndSectioningView::sectioningFont() const
{
    QFont f = font();
    f.setPixelSize(14);
    return f;
}

// Builds the menu from the controller's state at this moment, so it must be made anew for each
// opening. An item is marked by comparing names: if two share the current name, both are marked
// and the last one becomes *activeItem; if none matches, it stays null.
QMenu *SectionedListSortAndSectioningView::menuForSectioning(QAction **activeItem)
{
    if (activeItem)
        *activeItem = nullptr;
    if (!m_controller)
        return nullptr;
    auto *menu = new QMenu();
    menu->setFont(sectioningFont());
    const QString current = m_controller->currentObjectAttributeInformation().name();
    QPointer<SectionedListSortAndSectioningView> self(this);
    for (const SectionedListObjectAttributeInformation &info :
         m_controller->objectAttributeInformations()) {
        if (info.prependSeparatorInSectioningMenu())
            menu->addSeparator();
        QAction *item = menu->addAction(info.name());
        item->setCheckable(true);
        item->setChecked(info.name() == current);
        if (item->isChecked() && activeItem)
            *activeItem = item;
        // info is captured by value because the loop variable is gone by the time the item is
        // chosen.
        connect(item, &QAction::triggered, this, [self, info] {
            if (self)
                self->selectSectioning(info);
        });
    }
    menu->addSeparator();
    const bool reversed = m_controller->useReversedSorting();
    // The menu has two order items but changeSortOrder() just flips, so the slot remembers whether
    // its item was marked. While the order is ascending, the descending item is unmarked and
    // choosing it flips false to true.
    const auto addOrderItem = [&](const char *key, bool marked) {
        QAction *item = menu->addAction(
            L10n::core(QString::fromLatin1(key), QStringLiteral("CoreSectionedList")));
        item->setCheckable(true);
        item->setChecked(marked);
        // Choosing the order already marked leaves it as it is.
        connect(item, &QAction::triggered, this, [self, marked] {
            if (self && !marked)
                self->changeSortOrder();
        });
    };
    addOrderItem("_SectionedList_CommonList_SortAscending", !reversed);
    addOrderItem("_SectionedList_CommonList_SortDescending", reversed);
    return menu;
}

// Leaves out the sort button. A bar 300 by 28 gives x = 8 + 4 + 16 = 28 and a width of 300 - 16 -
// 16 - 4 = 264, so the rectangle ends at 292; the button covers 9 to 25.
QRect SectionedListSortAndSectioningView::menuClickRect() const
{
    const int x = BorderSize.width() + Spacing.width() + SortButtonSize;
    return QRect(x, BorderSize.height(),
                 width() - 2 * BorderSize.width() - SortButtonSize - Spacing.width(),
                 height() - 2 * BorderSize.height());
}

void SectionedListSortAndSectioningView::mousePressEvent(QMouseEvent *event)
{
    if (!menuClickRect().contains(event->position().toPoint()))
        return;
    QAction *active = nullptr;
    QMenu *menu = menuForSectioning(&active);
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu has no parent, so it must delete itself. deleteLater() waits for the event loop,
    // which keeps the menu and its items alive while the choice is still being handled.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    SectionedListPopUpMenu::popUpMenuPositioningItem(menu, active, m_textField);
}

// The empty handler accepts the release; the QWidget default would ignore it and pass it on to the
// parent.
void SectionedListSortAndSectioningView::mouseReleaseEvent(QMouseEvent *)
{
}

void SectionedListSortAndSectioningView::changeSortOrder()
{
    if (!m_controller)
        return;
    // The new order is derived from the controller, and the icon is updated last because it reads
    // the controller again.
    const bool reversed = !m_controller->useReversedSorting();
    m_controller->setUseReversedSorting(reversed);
    if (m_preferences)
        m_preferences->setValueForKey(reversed, UseReversedSortingKey);
    updateSortIcon();
}

void SectionedListSortAndSectioningView::selectSectioning(
    const SectionedListObjectAttributeInformation &information)
{
    if (!m_controller)
        return;
    m_controller->setCurrentObjectAttributeInformation(information);
    // Just the name is stored, and the constructor selects the sectioning again by that name.
    if (m_preferences)
        m_preferences->setValueForKey(information.name(), SectioningNameKey);
    updateSectioningName();
}

void SectionedListSortAndSectioningView::updateSortIcon()
{
    if (!m_sortButton)
        return;
    const bool reversed = m_controller && m_controller->useReversedSorting();
    m_sortIconName = reversed ? QStringLiteral("SectionedListSortReversedIcon")
                              : QStringLiteral("SectionedListSortNormalIcon");
    const QImage image = TQDrawing_ImagesHelper::imageForDisplayNamed(
        m_sortIconName, QSize(SortButtonSize, SortButtonSize), labelGrey(), devicePixelRatioF());
    m_sortButton->setIcon(QIcon(QPixmap::fromImage(image)));
}

void SectionedListSortAndSectioningView::updateSectioningName()
{
    if (m_controller && m_textField) {
        const QString name = m_controller->currentObjectAttributeInformation().name();
        // A null name leaves the old text standing, while an empty one that is not null clears it.
        if (!name.isNull())
            m_textField->setText(name);
    }
    layoutSortAndSectioningSubViews();
}

void SectionedListSortAndSectioningView::resizeEvent(QResizeEvent *event)
{
    SegmentedInspectorContentViewTopView::resizeEvent(event);
    layoutSortAndSectioningSubViews();
}

void SectionedListSortAndSectioningView::layoutSortAndSectioningSubViews()
{
    if (!m_contentView)
        return;
    const int w = width();
    const int h = height();
    m_contentView->setGeometry(0, 0, w, h);
    m_sortButton->setGeometry(BorderSize.width() + 1, int(std::floor((h - SortButtonSize) / 2.0f)),
                              SortButtonSize, SortButtonSize);
    const int labelHeight = m_textField->sizeHint().height();
    const int x = SortButtonSize + BorderSize.width() + 2 + Spacing.width();
    // The fixed parts take 28 + 16 + 2 + 4 = 50, so a bar 300 wide gives the label 250, and one 40
    // wide would give -10, which qMax() raises to 0.
    const int labelWidth = w - (PopUpIconSize + BorderSize.width() + Spacing.width()) -
                           SortButtonSize - 2 - Spacing.width();
    m_textField->setGeometry(x, int(std::floor((h - labelHeight) / 2.0f)), qMax(0, labelWidth),
                             labelHeight);
}
