/*
 * Lets the user choose the scope of a list controller from a button menu and remembers the choice
 * in the preferences. A menu pick goes to selectScope, which sets the controller, updates the
 * button and stores the identifier. Changes made elsewhere arrive through an observer on the
 * controller and a notification from its context. The controller, preferences and delegate are
 * borrowed raw pointers, so teardown must run while the controller still exists.
 */
#include "ScopeSelectionPopupButton.h"

#include "ScopesEditSheet.h"
#include "SectionedListScopeSelectionView.h"

#include "core/lists/SectionedListController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Scope.h"
#include "panes/PreferenceStore.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QMenu>

ScopeSelectionPopupButton::ScopeSelectionPopupButton(QWidget *parent) : QPushButton(parent)
{
    setText(L10n::core(QStringLiteral("_Scopes_ScopeSelectionMenu_NoScope"), QStringLiteral("CoreScopes")));
}

ScopeSelectionPopupButton::~ScopeSelectionPopupButton()
{
    // The observers capture this, so they have to be removed before the button goes away.
    teardown();
}

void ScopeSelectionPopupButton::configureWithSectionedListController(
    SectionedListController *controller, PreferenceStore *preferences,
    ScopeSelectionPopupButtonDelegateProtocol *delegate)
{
    // Drops any earlier observers and pointers, so configuring a second time does not register
    // twice.
    teardown();
    m_controller = controller;
    m_preferences = preferences;
    m_delegate = delegate;
    if (!m_controller)
        return;
    m_observing = true;
    // The call made before a change is skipped, because the controller would still report the old
    // scope.
    m_controller->addObserver(this, SectionedListController::ScopeKey, [this](const QString &, bool prior) {
        if (!prior && m_controller)
            setSelectedScope(m_controller->scope());
    });
    // The remembered scope is applied before the notification observer is added and before the
    // button reads the scope below.
    if (m_preferences)
        m_controller->setScope(m_controller->scopeForUniqueID(
            m_preferences->valueForKey(SectionedListScopeSelectionView::ScopeUniqueIDKey).toString()));
    NotificationCenter::defaultCenter().addObserver(
        this, ManagedObjectContext::ObjectsDidChangeNotification, m_controller->managedObjectContext(),
        [this](const Notification &n) {
            switch (SectionedListScopeSelectionView::changeOfScopeInNotification(n, m_selectedScope)) {
            case SectionedListScopeSelectionView::ScopeChange::Deleted:
                // Clears the pointer to the deleted scope and the remembered identifier along with
                // it.
                selectScope(nullptr);
                break;
            case SectionedListScopeSelectionView::ScopeChange::Updated:
                // Selecting the same scope again refreshes the title and the menu, for instance
                // after a rename.
                selectScope(m_selectedScope);
                break;
            case SectionedListScopeSelectionView::ScopeChange::None:
                break;
            }
        });
    // Sets title and menu from the controller even if no preferences were given and no observer
    // call has come.
    setSelectedScope(m_controller->scope());
}

void ScopeSelectionPopupButton::teardown()
{
    // The flag makes a repeated teardown harmless, as when the destructor follows an explicit
    // call.
    if (m_observing) {
        if (m_controller)
            m_controller->removeObserver(this);
        NotificationCenter::defaultCenter().removeObserver(this);
        m_observing = false;
    }
    m_controller = nullptr;
    m_preferences = nullptr;
    m_delegate = nullptr;
    m_selectedScope = nullptr;
}

// Changes only the button: the controller and the preferences are left alone. Use selectScope to
// change the list as well.
void ScopeSelectionPopupButton::setSelectedScope(Scope *scope)
{
    m_selectedScope = scope;
    setText(scope ? scope->scopeNameToDisplay()
                  : L10n::core(QStringLiteral("_Scopes_ScopeSelectionMenu_NoScope"), QStringLiteral("CoreScopes")));
    updateMenu();
}

void ScopeSelectionPopupButton::selectScope(Scope *scope)
{
    if (!m_controller)
        return;
    m_controller->setScope(scope);
    // Reads the scope back, so the button shows what the controller holds rather than what was
    // asked for.
    setSelectedScope(m_controller->scope());
    if (m_preferences)
        m_preferences->setValueForKey(scope ? QVariant(scope->uniqueID()) : QVariant(),
                                      SectionedListScopeSelectionView::ScopeUniqueIDKey);
}

void ScopeSelectionPopupButton::updateMenu()
{
    if (QMenu *old = menu()) {
        // The old menu is detached first and deleted later, because this can run from one of its
        // own actions.
        setMenu(nullptr);
        old->deleteLater();
    }
    if (!m_controller)
        return;
    const bool edit = m_delegate && m_delegate->scopeSelectionPopupButtonShouldShowEditScopesMenuEntry(this);
    // The menu callbacks test this pointer, so a pick that arrives after the button is gone does
    // nothing.
    QPointer<ScopeSelectionPopupButton> self(this);
    QMenu *scopes = SectionedListScopeSelectionView::scopesMenu(
        m_controller->availableScopes(), m_controller->scope(), edit, width(), this,
        [self](Scope *scope) {
            if (self)
                self->selectScope(scope);
        },
        [self] {
            if (self)
                self->editScopes();
        },
        nullptr);
    // Passing the window flags keeps the menu a pop-up; setParent without them would turn it into
    // an ordinary child widget. The button then owns it.
    scopes->setParent(this, scopes->windowFlags());
    setMenu(scopes);
}

void ScopeSelectionPopupButton::editScopes()
{
    if (!m_controller)
        return;
    if (m_delegate && m_delegate->implementsOpenScopesEditSheet()) {
        m_delegate->scopeSelectionPopupButtonOpenScopesEditSheet(this, m_controller);
        return;
    }
    // Without a host that opens it, the button opens the sheet itself.
    auto sheet = std::make_shared<ScopesEditSheet>(m_controller->entityName(), m_controller->managedObjectContext(),
                                                   m_selectedScope);
    QPointer<ScopeSelectionPopupButton> self(this);
    // The callback holds the sheet weakly, so that it does not itself keep the sheet alive.
    std::weak_ptr<ScopesEditSheet> weak = sheet;
    sheet->openAsSheetModalForWindow(window(), [self, weak](qint64) {
        const auto sheet = weak.lock();
        // If the sheet names no scope, the current selection stays. The result code is not looked
        // at.
        if (self && sheet && sheet->scopeToSelectAfterSheetHasClosed())
            self->selectScope(sheet->scopeToSelectAfterSheetHasClosed());
    });
}
