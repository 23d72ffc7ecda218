/*
 * Shows and changes the scope of a list through its controller, which holds the scope in force,
 * while m_selectedScope is the copy on display. User choices go through selectScope to the
 * controller, the display and the preference store; changes made elsewhere come back through the
 * controller's observer and update the display. A second observer watches the database for edits
 * or deletion of the shown scope. The static helpers for building the menu and reading
 * notifications keep no state and also serve the stand-alone scope bar.
 */
#include "SectionedListScopeSelectionView.h"

#include "ScopesEditSheet.h"

#include "core/lists/SectionedListController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Scope.h"
#include "lists/inspector/SectionedListPopUpMenu.h"
#include "panes/PreferenceStore.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

void SectionedListScopeSelectionContentView::setScopeIconFraction(double fraction)
{
    // Skips a repaint when the strength is unchanged, as when one scope is swapped for another.
    if (qFuzzyCompare(fraction, m_scopeIconFraction))
        return;
    m_scopeIconFraction = fraction;
    update();
}

void SectionedListScopeSelectionContentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int border = SectionedListScopeSelectionView::BorderSize.width();
    const int icon = SectionedListScopeSelectionView::ScopeIconSize;
    const int popUp = SectionedListScopeSelectionView::PopUpIconSize;
    // The scope icon sits at the left border and carries the dimming. Flooring keeps its top on a
    // whole pixel: a height of 25 and an icon of 16 give 4, not 4.5.
    SegmentedInspectorContentViewTopView::drawNamedImage(
        painter, QStringLiteral("SectionedListScopeIcon"),
        QRectF(border, std::floor((height() - icon) / 2.0f), icon, icon),
        SegmentedInspectorContentViewTopView::labelGrey(), m_scopeIconFraction);
    // Measured from the right edge, so it follows the bar's width. It is drawn without the scope's
    // fraction, because the menu can be opened with or without a scope.
    SegmentedInspectorContentViewTopView::drawNamedImage(
        painter, QStringLiteral("SectionedListPopUpIcon"),
        QRectF(width() - border - popUp, (height() - popUp) / 2.0, popUp, popUp),
        SegmentedInspectorContentViewTopView::labelGrey());
}

SectionedListScopeSelectionView::SectionedListScopeSelectionView(
    const QRect &frame, PreferenceStore *objectForHandlingPreferences,
    SectionedListController *sectionedListController, bool selectAnyScopeInitially, QWidget *parent)
    : SegmentedInspectorContentViewTopView(frame, parent), m_preferences(objectForHandlingPreferences),
      m_controller(sectionedListController)
{
    if (m_controller) {
        // Registered before the stored scope is restored, so a call can arrive while the label
        // does not exist yet. updateScopeName returns early in that case, and the constructor
        // calls it again later.
        m_controller->addObserver(this, SectionedListController::ScopeKey,
                                  [this](const QString &, bool prior) {
                                      // The observer can also be called ahead of a change, when
                                      // the controller's scope is still the old one, so that call
                                      // is ignored.
                                      if (prior || !m_controller)
                                          return;
                                      // The list may drop a deleted scope before this bar
                                      // hears of the deletion: fall back the same way.
                                      if (!m_controller->scope() && m_selectedScope &&
                                          m_selectedScope->isDeleted()) {
                                          // Unlike setSelectedScope, this also stores the no-scope
                                          // marker, so the ID of the deleted scope is not kept.
                                          selectScope(nullptr);
                                          return;
                                      }
                                      // Only the display follows here. Calling selectScope would
                                      // set the controller again from its own notification and
                                      // overwrite the stored choice.
                                      setSelectedScope(m_controller->scope());
                                  });
        const QVariant stored =
            m_preferences ? m_preferences->valueForKey(ScopeUniqueIDKey) : QVariant();
        const QString value = stored.toString();
        // The marker records a deliberate choice of no scope, so it has to be tested before the
        // fallback to the first available scope.
        if (value == NoScopeSelectedValue) {
            m_controller->setScope(nullptr);
        } else if (stored.isValid() && !value.isEmpty()) {
            m_controller->setScope(m_controller->scopeForUniqueID(value));
        } else if (selectAnyScopeInitially) {
            const ObjectList scopes = m_controller->availableScopes();
            m_controller->setScope(scopes.empty() ? nullptr : static_cast<Scope *>(scopes.front()));
        }
        // Read back from the controller, which may already have had a scope when nothing was
        // stored and none was to be picked.
        m_selectedScope = m_controller->scope();
    }
    m_contentView = new SectionedListScopeSelectionContentView(containerView());
    m_contentView->setGeometry(rect());
    m_textField = new QLabel(m_contentView);
    m_textField->setFont(scopesFont());
    m_textField->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_textField->resize(100, m_textField->sizeHint().height());
    updateScopeName();
    startObservingContext();
}

SectionedListScopeSelectionView::~SectionedListScopeSelectionView()
{
    teardown();
}

// The controller's observer is removed while the pointer is still set; clearing it first would
// skip the removal and leave a callback to this bar behind.
void SectionedListScopeSelectionView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    stopObservingContext();
    if (m_controller)
        m_controller->removeObserver(this);
    m_controller = nullptr;
    m_preferences = nullptr;
    m_selectedScope = nullptr;
    SegmentedInspectorContentViewTopView::teardown();
}

QFont SectionedListScopeSelectionView::scopesFont() const
{
    QFont f = font();
    f.setPixelSize(14);
    return f;
}

// Changes the display alone. A choice that should reach the list and the preferences has to go
// through selectScope.
void SectionedListScopeSelectionView::setSelectedScope(Scope *scope)
{
    m_selectedScope = scope;
    updateScopeName();
}

void SectionedListScopeSelectionView::updateScopeName()
{
    if (!m_textField)
        return;
    const bool hasScope = m_selectedScope != nullptr;
    // The full name is kept for later layouts, as the label may hold a shortened text.
    m_fullName = hasScope ? m_selectedScope->scopeNameToDisplay()
                          : L10n::core(QStringLiteral("_Scopes_ScopeSelectionMenu_NoScope"),
                                       QStringLiteral("CoreScopes"));
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::WindowText, labelGrey(hasScope ? 1.0 : 0.5));
    m_textField->setPalette(palette);
    if (m_contentView)
        m_contentView->setScopeIconFraction(hasScope ? 1.0 : 0.5);
    // Comes last because the layout puts m_fullName into the label, cut to the current width.
    layoutScopeSelectionViewSubViews();
}

// Applies a choice to the controller, then the display, then the preference store. Without a
// controller nothing is stored either.
void SectionedListScopeSelectionView::selectScope(Scope *scope)
{
    if (!m_controller)
        return;
    m_controller->setScope(scope);
    // An edited scope is set again without a change of the controller's scope: show it anew.
    setSelectedScope(m_controller->scope());
    if (m_preferences)
        m_preferences->setValueForKey(scope ? scope->uniqueID() : NoScopeSelectedValue,
                                      ScopeUniqueIDKey);
}

// Tells what a notification means for one scope by looking for the same object in its lists, not
// for an equal name or ID.
SectionedListScopeSelectionView::ScopeChange
SectionedListScopeSelectionView::changeOfScopeInNotification(const Notification &notification, const Scope *scope)
{
    // Without a shown scope no change can concern the bar, so the lists are not searched.
    if (!scope)
        return ScopeChange::None;
    const auto contains = [&](const QString &key) {
        const ObjectList objects = ManagedObjectContext::objectsForKey(notification, key);
        return std::find(objects.begin(), objects.end(), scope) != objects.end();
    };
    // Deletion is tested first: a scope both edited and deleted in one batch counts as deleted,
    // and its name is not read again.
    if (contains(ManagedObjectContext::DeletedObjectsKey))
        return ScopeChange::Deleted;
    if (contains(ManagedObjectContext::UpdatedObjectsKey))
        return ScopeChange::Updated;
    return ScopeChange::None;
}

// Builds the menu for both scope bars, with their differences passed in as callbacks. The menu has
// no parent, so the caller owns it; both bars delete it after it hides.
QMenu *SectionedListScopeSelectionView::scopesMenu(const ObjectList &scopes, Scope *current, bool withEditEntry,
                                                   int minimumWidth, QObject *context,
                                                   const std::function<void(Scope *)> &choose,
                                                   const std::function<void()> &edit, QAction **activeItem)
{
    if (activeItem)
        *activeItem = nullptr;
    auto *menu = new QMenu();
    QFont f = menu->font();
    f.setPixelSize(14);
    menu->setFont(f);
    menu->setMinimumWidth(minimumWidth);
    const auto addItem = [&](const QString &title, Scope *scope) {
        QAction *item = menu->addAction(title);
        item->setCheckable(true);
        // The same test serves the no-scope entry: its scope is null, so it is checked exactly
        // when current is null. The checked item is handed back for placing the menu.
        item->setChecked(scope == current);
        if (item->isChecked() && activeItem)
            *activeItem = item;
        // The callback and the scope are copied, since the action fires after this function has
        // returned. With context as the receiver, the connection ends when that object is
        // destroyed.
        QObject::connect(item, &QAction::triggered, context, [choose, scope] { choose(scope); });
    };
    for (BaseObject *object : scopes)
        addItem(static_cast<Scope *>(object)->scopeNameToDisplay(), static_cast<Scope *>(object));
    menu->addSeparator();
    // Added after the scopes and also when there are none, so the choice can be cleared in either
    // case.
    addItem(L10n::core(QStringLiteral("_Scopes_ScopeSelectionMenu_NoScope"), QStringLiteral("CoreScopes")), nullptr);
    menu->addSeparator();
    if (withEditEntry) {
        QAction *item = menu->addAction(
            L10n::core(QStringLiteral("_Scopes_ScopeSelectionMenu_EditScopes"), QStringLiteral("CoreScopes")));
        QObject::connect(item, &QAction::triggered, context, edit);
    }
    return menu;
}

QMenu *SectionedListScopeSelectionView::menuForScopes(QAction **activeItem)
{
    if (activeItem)
        *activeItem = nullptr;
    if (!m_controller)
        return nullptr;
    // The callbacks check that the bar still exists before they use it.
    QPointer<SectionedListScopeSelectionView> self(this);
    return scopesMenu(
        m_controller->availableScopes(), m_controller->scope(), m_showEditScopesMenuEntry, width(), this,
        [self](Scope *scope) {
            if (self)
                self->selectScope(scope);
        },
        [self] {
            if (self)
                self->editScopes();
        },
        activeItem);
}

void SectionedListScopeSelectionView::mousePressEvent(QMouseEvent *)
{
    QAction *active = nullptr;
    QMenu *menu = menuForScopes(&active);
    if (!menu)
        return;
    // Deletion waits for the event loop, because the chosen action may be delivered after the menu
    // has begun to hide.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    SectionedListPopUpMenu::popUpMenuPositioningItem(menu, active, m_textField);
}

// Left empty so that the base class's release handling does not run; the press has already opened
// the menu.
void SectionedListScopeSelectionView::mouseReleaseEvent(QMouseEvent *)
{
}

void SectionedListScopeSelectionView::editScopes()
{
    if (!m_controller)
        return;
    auto sheet = std::make_shared<ScopesEditSheet>(m_controller->entityName(),
                                                   m_controller->managedObjectContext(),
                                                   m_selectedScope);
    QPointer<SectionedListScopeSelectionView> self(this);
    // A weak pointer keeps the handler from owning its own sheet, which could hold the sheet in
    // memory for good.
    std::weak_ptr<ScopesEditSheet> weak = sheet;
    sheet->openAsSheetModalForWindow(window(), [self, weak](qint64) {
        const auto sheet = weak.lock();
        if (!self || !sheet)
            return;
        // The sheet's scope is taken after cancelling too. Selecting the same scope again still
        // refreshes its name, and null leaves the choice as it is.
        if (Scope *scope = sheet->scopeToSelectAfterSheetHasClosed())
            self->selectScope(scope);
    });
}

void SectionedListScopeSelectionView::startObservingContext()
{
    // The flag prevents a double registration, and without a controller and its context there is
    // no database to watch.
    if (m_observingContext || !m_controller || !m_controller->managedObjectContext())
        return;
    m_observingContext = true;
    NotificationCenter::defaultCenter().addObserver(
        this, ManagedObjectContext::ObjectsDidChangeNotification, m_controller->managedObjectContext(),
        [this](const Notification &notification) {
            switch (changeOfScopeInNotification(notification, m_selectedScope)) {
            case ScopeChange::Deleted:
                selectScope(nullptr);
                break;
            case ScopeChange::Updated:
                // Sets the edited scope on the controller again and reads its name anew, so a
                // rename shows in the bar.
                selectScope(m_selectedScope);
                break;
            case ScopeChange::None:
                break;
            }
        });
}

void SectionedListScopeSelectionView::stopObservingContext()
{
    if (!m_observingContext)
        return;
    m_observingContext = false;
    // Removes this one notification only. The controller's scope observer is separate and is
    // removed in teardown.
    NotificationCenter::defaultCenter().removeObserver(this, ManagedObjectContext::ObjectsDidChangeNotification);
}

void SectionedListScopeSelectionView::resizeEvent(QResizeEvent *event)
{
    SegmentedInspectorContentViewTopView::resizeEvent(event);
    layoutScopeSelectionViewSubViews();
}

// Places the label between the two icons and cuts the name to fit. It runs on a resize and after a
// change of name, as either can alter the cut.
void SectionedListScopeSelectionView::layoutScopeSelectionViewSubViews()
{
    if (!m_contentView || !m_textField)
        return;
    const int w = width();
    const int h = height();
    m_contentView->setGeometry(0, 0, w, h);
    const int labelHeight = m_textField->sizeHint().height();
    // With a scope icon of 16, a border width of 5, a spacing of 6, a pop-up icon of 10 and a bar
    // 200 wide, the label would start at 27 and be 200 - 21 - 16 - 6 = 157 wide.
    const int x = ScopeIconSize + BorderSize.width() + Spacing.width();
    const int labelWidth =
        qMax(0, w - (PopUpIconSize + BorderSize.width() + Spacing.width()) - ScopeIconSize -
                    Spacing.width());
    m_textField->setGeometry(x, int(std::floor((h - labelHeight) / 2.0f)), labelWidth, labelHeight);
    // The cut starts from the full name each time, so a widened bar shows more of it again.
    m_textField->setText(
        m_textField->fontMetrics().elidedText(m_fullName, Qt::ElideRight, labelWidth));
}
