/*
 * Shows the root person of a relatives list in a bar and offers ways to change or lock it. The
 * lock button and the menu entries act on the list controller, whose pointer becomes null on
 * teardown, so each action checks it first. The title takes two steps: updateTextFieldTitle
 * fetches the full text and the layout step shortens it to fit. The actions that choose a root
 * person do not refresh the title themselves; that takes a call of updateTextFieldTitle.
 */
#include "SectionedListRelativesOptionsView.h"

#include "SectionedListPopUpMenu.h"

#include "configuration/ConfigurationView.h"
#include "core/lists/PersonRelativesListController.h"
#include "core/model/Person.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace {
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreSectionedList"));
}
} // namespace

void SectionedListRelativesOptionsContentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int size = SectionedListRelativesOptionsView::PopUpIconSize;
    SegmentedInspectorContentViewTopView::drawNamedImage(
        painter, QStringLiteral("SectionedListPopUpIcon"),
        QRectF(width() - 8 - size, (height() - size) / 2.0, size, size),
        SegmentedInspectorContentViewTopView::labelGrey());
}

SectionedListRelativesOptionsView::SectionedListRelativesOptionsView(const QRect &frame,
                                                                     PersonRelativesListController *controller,
                                                                     QWidget *parent)
    : SegmentedInspectorContentViewTopView(frame, parent), m_controller(controller)
{
    m_contentView = new SectionedListRelativesOptionsContentView(containerView());
    m_contentView->setGeometry(rect());
    m_lockButton = new QToolButton(m_contentView);
    m_lockButton->setAutoRaise(true);
    // Without focus on click, the keyboard stays with the widget that had it.
    m_lockButton->setFocusPolicy(Qt::NoFocus);
    m_lockButton->setIconSize(QSize(LockButtonSize, LockButtonSize));
    m_lockButton->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_lockButton->setToolTip(text("_SectionedList_PersonList_RelativesOptions_RootPersonLocked"));
    m_lockButton->resize(LockButtonSize, LockButtonSize);
    connect(m_lockButton, &QToolButton::clicked, this, [this] { toggleRootPersonLocked(); });
    updateLockFocusedPersonButton();
    m_textField = new QLabel(m_contentView);
    QFont f = barFont();
    m_textField->setFont(f);
    // Lets a press on the title fall through to the bar, whose mousePressEvent opens the menu.
    m_textField->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::WindowText, labelGrey());
    m_textField->setPalette(palette);
    // Has to come last, since it runs the layout, which needs the content view, the button and the
    // label.
    updateTextFieldTitle();
}

SectionedListRelativesOptionsView::~SectionedListRelativesOptionsView()
{
    teardown();
}

void SectionedListRelativesOptionsView::teardown()
{
    // The destructor calls this as well, so a second run must return at once.
    if (m_tornDown)
        return;
    m_tornDown = true;
    // The view was created without a parent, so no parent widget would delete it.
    if (m_kinshipView) {
        m_kinshipView->teardown();
        m_kinshipView->deleteLater();
    }
    if (m_picker) {
        // The callback goes before the close, so that closing cannot still commit a person to the
        // controller.
        m_picker->setCommitCallback(nullptr);
        m_picker->close();
        m_picker.reset();
    }
    m_controller = nullptr;
    SegmentedInspectorContentViewTopView::teardown();
}

ConfigurationView *SectionedListRelativesOptionsView::kinshipAnalyserConfigurationView() const
{
    // Null until showKinshipAnalyserConfiguration has built the view for the first time.
    return m_kinshipView;
}

QFont SectionedListRelativesOptionsView::barFont() const
{
    // Used for both the title and the menu, so the two match in size.
    QFont f = font();
    f.setPixelSize(14);
    return f;
}

void SectionedListRelativesOptionsView::updateTextFieldTitle()
{
    // A missing controller and a missing root person both lead to the prompt to choose one.
    Person *root = m_controller ? m_controller->rootPerson() : nullptr;
    m_fullTitle = root ? root->objectDescription()
                       : text("_SectionedList_PersonList_RelativesOptions_SelectRootPerson");
    layoutRelativesOptionsSubViews();
}

void SectionedListRelativesOptionsView::updateLockFocusedPersonButton()
{
    if (!m_lockButton)
        return;
    const bool locked = m_controller && m_controller->rootPersonLocked();
    QColor color = labelGrey(locked ? 1.0 : 0.5);
    const QImage image = TQDrawing_ImagesHelper::imageForDisplayNamed(
        locked ? QStringLiteral("SectionedListRootPersonLockedIcon")
               : QStringLiteral("SectionedListRootPersonUnlockedIcon"),
        QSize(LockButtonSize, LockButtonSize), color, devicePixelRatioF());
    m_lockButton->setIcon(QIcon(QPixmap::fromImage(image)));
    m_lockButton->setCheckable(true);
    // Qt flips a checkable button by itself on a click, so the state is set again from the
    // controller. setChecked emits toggled but not clicked, so this does not call
    // toggleRootPersonLocked again.
    m_lockButton->setChecked(locked);
}

void SectionedListRelativesOptionsView::toggleRootPersonLocked()
{
    if (!m_controller)
        return;
    m_controller->setRootPersonLocked(!m_controller->rootPersonLocked());
    updateLockFocusedPersonButton();
}

void SectionedListRelativesOptionsView::setStartPersonAsRootPerson()
{
    if (m_controller)
        m_controller->selectStartPersonAsRootPerson();
}

void SectionedListRelativesOptionsView::setCurrentPersonAsRootPerson()
{
    if (m_controller)
        m_controller->selectPersonReturnedFromDelegateAsRootPerson();
}

void SectionedListRelativesOptionsView::setOtherPersonAsRootPerson()
{
    if (!m_controller || !m_controller->managedObjectContext())
        return;
    // Kept in a member so that the picker outlives this method; choosing again replaces the
    // previous one.
    m_picker = std::make_shared<PersonSelectionWidget>(m_controller->managedObjectContext());
    QPointer<SectionedListRelativesOptionsView> self(this);
    PersonSelectionWidget *picker = m_picker.get();
    // The callback holds the picker as a raw pointer, because a shared_ptr captured here would
    // make the picker keep itself alive. The QPointer covers a destroyed bar, and the controller
    // check covers one that is torn down but not yet deleted.
    m_picker->setCommitCallback([self, picker] {
        if (self && self->m_controller && picker->selectedPerson())
            self->m_controller->selectPersonAsRootPerson(picker->selectedPerson());
    });
    m_picker->showAttachedToView(this, QSize(), BaseFloatingWidget::Edge::Bottom);
}

void SectionedListRelativesOptionsView::showKinshipAnalyserConfiguration()
{
    // When this reports true nothing is opened, so the press that closes a popover does not bring
    // it straight back.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(this))
        return;
    if (!m_controller || !m_controller->kinshipAnalyserConfiguration())
        return;
    // Built on first use and then shown again, with the configuration it was created with.
    if (!m_kinshipView)
        m_kinshipView = new ConfigurationView({m_controller->kinshipAnalyserConfiguration()}, nullptr,
                                              ConfigurationView::PopoverOrSheetDisplayIntent);
    m_kinshipView->showAsPopoverAttachedToView(this, BaseFloatingWidget::Edge::Left, KinshipPopoverWidth);
}

QMenu *SectionedListRelativesOptionsView::menuForRelativesOptions()
{
    if (!m_controller)
        return nullptr;
    // The menu has no parent, so the caller owns it and has to arrange its deletion.
    auto *menu = new QMenu();
    menu->setFont(barFont());
    QPointer<SectionedListRelativesOptionsView> self(this);
    const auto add = [&](const char *key, bool enabled, void (SectionedListRelativesOptionsView::*action)()) {
        QAction *item = menu->addAction(text(key));
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this, [self, action] {
            if (self)
                (self.data()->*action)();
        });
        return item;
    };
    // The enabled states are read once, while the menu is built, which is why each press builds a
    // new menu.
    add("_SectionedList_PersonList_RelativesOptions_SetStartPersonAsRootPerson",
        m_controller->canSelectStartPersonAsRootPerson(), &SectionedListRelativesOptionsView::setStartPersonAsRootPerson);
    add("_SectionedList_PersonList_RelativesOptions_SetCurrentPersonAsRootPerson",
        m_controller->canSelectCurrentPersonAsRootPerson(),
        &SectionedListRelativesOptionsView::setCurrentPersonAsRootPerson);
    add("_SectionedList_PersonList_RelativesOptions_SetOtherPersonAsRootPerson", true,
        &SectionedListRelativesOptionsView::setOtherPersonAsRootPerson);
    menu->addSeparator();
    QAction *lock = add("_SectionedList_PersonList_RelativesOptions_RootPersonLocked", true,
                        &SectionedListRelativesOptionsView::toggleRootPersonLocked);
    lock->setCheckable(true);
    lock->setChecked(m_controller->rootPersonLocked());
    menu->addSeparator();
    add("_SectionedList_PersonList_RelativesOptions_Show_KinshipAnalyserConfiguration", true,
        &SectionedListRelativesOptionsView::showKinshipAnalyserConfiguration);
    return menu;
}

QRect SectionedListRelativesOptionsView::menuClickRect() const
{
    // Starts to the right of the lock button, so a press beside the lock opens nothing. The width
    // counts from x, not from the bar's left edge: a bar 200 wide gives a rectangle 164 wide.
    const int x = BorderSize.width() + Spacing.width() + LockButtonSize;
    return QRect(x, BorderSize.height(), width() - 36, height() - 2 * BorderSize.height());
}

void SectionedListRelativesOptionsView::mousePressEvent(QMouseEvent *event)
{
    if (!menuClickRect().contains(event->position().toPoint()))
        return;
    QMenu *menu = menuForRelativesOptions();
    if (!menu)
        return;
    // aboutToHide comes before the chosen action's triggered signal. A direct delete would destroy
    // the action too early, while deleteLater waits for the event loop.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    // With no item given, the top of the menu lines up with the top of the title.
    SectionedListPopUpMenu::popUpMenuPositioningItem(menu, nullptr, m_textField);
}

// The empty body leaves the release accepted, where QWidget's default would pass it on to the
// parent.
void SectionedListRelativesOptionsView::mouseReleaseEvent(QMouseEvent *)
{
}

void SectionedListRelativesOptionsView::resizeEvent(QResizeEvent *event)
{
    SegmentedInspectorContentViewTopView::resizeEvent(event);
    layoutRelativesOptionsSubViews();
}

void SectionedListRelativesOptionsView::layoutRelativesOptionsSubViews()
{
    // Only these two are tested, because the constructor creates the lock button between them.
    if (!m_contentView || !m_textField)
        return;
    const int w = width();
    const int h = height();
    m_contentView->setGeometry(0, 0, w, h);
    m_lockButton->setGeometry(BorderSize.width() + 1, int(std::floor((h - LockButtonSize) / 2.0f)),
                              LockButtonSize, LockButtonSize);
    const int labelHeight = m_textField->sizeHint().height();
    // In a bar 200 wide the title runs from 30 to 180, which leaves room for the lock on the left
    // and the pop-up icon on the right. Below a width of 50 it is held at zero instead of going
    // negative.
    const int labelWidth = qMax(0, w - 50);
    // Floating-point division with floor rounds the same way on both sides of zero: a 17 high
    // title in a 30 high bar gives 6.5 and so 6, and a 33 high one gives -1.5 and so -2.
    m_textField->setGeometry(30, int(std::floor((h - labelHeight) / 2.0f)), labelWidth, labelHeight);
    // Shortened from the stored full title and not from the label's current text, so the name
    // comes back when the bar grows wider.
    m_textField->setText(m_textField->fontMetrics().elidedText(m_fullTitle, Qt::ElideRight, labelWidth));
}
