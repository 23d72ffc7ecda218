/*
 * Builds a sheet around one current scope, m_scope, whose name and filters are edited together.
 * Choosing, creating or deleting a scope changes m_scope and runs update, which refills the pop-up
 * button, filters view, name field and buttons from it. Changes in the database reach the same
 * update after a short delay. Save writes the name and any modified filters, while cancel resets
 * the filters; both may finish in a completion handler, and the sheet closes only then. The caller
 * reads the scope to select after closing.
 */
#include "ScopesEditSheet.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Scope.h"
#include "core/query/QueryObjectsControllerFiltersContainer.h"
#include "search/EditFiltersView.h"
#include "platform/DelayedPerform.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Names the delayed refresh, so that a newer change can cancel the one still waiting without
// touching other requests of the sheet.
const QString UpdateKey = QStringLiteral("update");

QString scopesText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreScopes"));
}
QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}
} // namespace

ScopesEditSheet::ScopesEditSheet(const QString &entityName, ManagedObjectContext *managedObjectContext,
                                 Scope *scopeToSelectInitially, QObject *parent)
    : BaseSheet(parent), m_entityName(entityName), m_context(managedObjectContext),
      m_scope(scopeToSelectInitially)
{
}

ScopesEditSheet::~ScopesEditSheet()
{
    teardown();
}

// Cuts the ways back into the sheet first, namely the delayed refresh, the observer, the alert and
// the filters view, and clears the scope and context afterwards. It may run before the destructor,
// which calls it again.
void ScopesEditSheet::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    DelayedPerform::cancelPreviousPerformRequests(this);
    if (m_observing)
        NotificationCenter::defaultCenter().removeObserver(this);
    m_observing = false;
    if (m_deleteAlert)
        m_deleteAlert->teardown();
    if (m_editFiltersView) {
        // The delegate goes first, so that resetting or closing the filters view cannot call
        // updateButtons on a sheet being torn down.
        m_editFiltersView->setDelegate(nullptr);
        m_editFiltersView->teardown();
    }
    m_scope = nullptr;
    m_context = nullptr;
    BaseSheet::teardown();
}

QString ScopesEditSheet::titleForHeader() const
{
    return scopesText("_Scopes_EditScope_HeaderTitle");
}

// Creates the widgets without filling them; their values come from update when the sheet is about
// to appear. The content and the bottom bar are handed over separately.
void ScopesEditSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->setSpacing(10);

    auto *top = new QHBoxLayout;
    m_scopesPopUpButton = new QComboBox(content);
    QFont semibold = m_scopesPopUpButton->font();
    semibold.setWeight(QFont::DemiBold);
    m_scopesPopUpButton->setFont(semibold);
    m_scopesPopUpButton->setMinimumWidth(220);
    // The activated signal comes from a user's choice and not from setCurrentIndex, so refilling
    // the button does not switch scopes. Choosing the scope already shown ends early in setScope.
    connect(m_scopesPopUpButton, &QComboBox::activated, this, [this](int index) {
        if (m_updatingPopUp || !m_scopesPopUpButton)
            return;
        // The item data is the plain pointer stored by updateScopesPopUpButton, so the two casts
        // must stay in step. An item without data gives null.
        auto *scope = static_cast<Scope *>(m_scopesPopUpButton->itemData(index).value<void *>());
        setScope(scope);
    });
    top->addWidget(m_scopesPopUpButton, 1);
    m_newButton = new QPushButton(scopesText("_Scopes_EditScopes_NewScopeButton"), content);
    connect(m_newButton, &QPushButton::clicked, this, [this] { newScope(); });
    m_deleteButton = new QPushButton(scopesText("_Scopes_EditScopes_DeleteScopeButton"), content);
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteScope(); });
    top->addWidget(m_newButton);
    top->addWidget(m_deleteButton);
    layout->addLayout(top);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(scopesText("_Scopes_EditScopes_NameLabel"), content));
    m_scopeNameTextField = new QLineEdit(content);
    m_scopeNameTextField->setPlaceholderText(scopesText("_Scopes_Unnamed_Scope"));
    connect(m_scopeNameTextField, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    nameRow->addWidget(m_scopeNameTextField, 1);
    layout->addLayout(nameRow);

    m_containerView = new QWidget(content);
    m_containerView->setMinimumHeight(200);
    auto *containerLayout = new QVBoxLayout(m_containerView);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    m_editFiltersView = new EditFiltersView(QRect(0, 0, 600, 240), m_context, m_containerView);
    m_editFiltersView->setEditFiltersContainerViewInsets(QMargins(20, 10, 20, 10));
    // The sheet has to be the delegate to learn of filter edits, as the Save button depends on
    // them as well as on the name.
    m_editFiltersView->setDelegate(this);
    containerLayout->addWidget(m_editFiltersView);
    layout->addWidget(m_containerView, 1);
    setContentView(content);

    auto *bottom = new QWidget;
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(20, 8, 20, 8);
    bottomLayout->addStretch(1);
    m_cancelButton = new QPushButton(commonText("_Common_CancelButton"), bottom);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    m_saveButton = new QPushButton(scopesText("_Scopes_EditScopes_SaveButton"), bottom);
    m_saveButton->setDefault(true);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveScope(); });
    bottomLayout->addWidget(m_cancelButton);
    bottomLayout->addWidget(m_saveButton);
    setBottomBarContentView(bottom);

    // The flag keeps a second call from registering twice, which would handle each notification
    // two times.
    if (m_context && !m_observing) {
        m_observing = true;
        NotificationCenter::defaultCenter().addObserver(
            this, ManagedObjectContext::ObjectsDidChangeNotification, m_context,
            [this](const Notification &n) { managedObjectContextDidChange(n.userInfo); });
    }
}

void ScopesEditSheet::sheetWillAppear()
{
    update();
}

void ScopesEditSheet::setScope(Scope *scope)
{
    // Reselecting the current scope must not run update, which would put the stored name back over
    // what the user has typed.
    if (scope == m_scope)
        return;
    m_scope = scope;
    update();
}

Scope *ScopesEditSheet::scopeToSelectAfterSheetHasClosed() const
{
    // The scope can be deleted while the sheet is open, so it is tested again here. Both scope
    // bars take null as a reason to keep their current choice.
    if (!m_scope || m_scope->isDeleted() || !m_scope->managedObjectContext())
        return nullptr;
    return m_scope;
}

// Settles on a live scope first, because the steps after it read m_scope. The buttons come last,
// as they compare the scope with the name field and the filters view filled just before.
void ScopesEditSheet::update()
{
    ++m_updateCount;
    // A missing or deleted scope is replaced by the first available one. With none left, m_scope
    // stays null, the filters view gets no container and Save is disabled.
    if (!m_scope || m_scope->isDeleted() || !m_scope->managedObjectContext()) {
        const ObjectList scopes = m_context ? Scope::availableScopesForEntityName(m_entityName, m_context)
                                            : ObjectList();
        m_scope = scopes.empty() ? nullptr : static_cast<Scope *>(scopes.front());
    }
    updateScopesPopUpButton();
    if (m_editFiltersView)
        m_editFiltersView->setFiltersContainer(m_scope ? m_scope->restoredOrNewFiltersContainer()
                                                       : nullptr);
    if (m_scopeNameTextField) {
        // Setting the text would otherwise call updateButtons through textChanged; one call at the
        // end is enough.
        const QSignalBlocker blocker(m_scopeNameTextField);
        m_scopeNameTextField->setText(m_scope ? m_scope->scopeNameToDisplay() : QString());
    }
    updateButtons();
}

// Rebuilds the list from the database instead of patching it, so renamed, new and deleted scopes
// need no separate handling.
void ScopesEditSheet::updateScopesPopUpButton()
{
    if (!m_scopesPopUpButton)
        return;
    m_updatingPopUp = true;
    m_scopesPopUpButton->clear();
    if (m_context) {
        for (BaseObject *object : Scope::availableScopesForEntityName(m_entityName, m_context)) {
            auto *scope = static_cast<Scope *>(object);
            m_scopesPopUpButton->addItem(scope->scopeNameToDisplay(),
                                         QVariant::fromValue<void *>(scope));
            // The item was just appended, so its index is the count less one: if the current scope
            // is third in the list, the count is 3 and index 2 is chosen.
            if (scope == m_scope)
                m_scopesPopUpButton->setCurrentIndex(m_scopesPopUpButton->count() - 1);
        }
    }
    m_updatingPopUp = false;
}

void ScopesEditSheet::updateButtons()
{
    if (!m_saveButton)
        return;
    const QString typed = m_scopeNameTextField ? m_scopeNameTextField->text() : QString();
    const bool filtersModified = m_editFiltersView && m_editFiltersView->filtersContainerIsModified();
    // Save needs a scope and a difference. For a scope shown as "Work", typing "Works" enables it
    // and typing "Work" again disables it, unless the filters are modified.
    m_saveButton->setEnabled(m_scope && (filtersModified || m_scope->scopeNameToDisplay() != typed));
    if (m_deleteButton)
        m_deleteButton->setEnabled(true);
}

void ScopesEditSheet::saveScope()
{
    if (!m_scope)
        return;
    const QString typed = m_scopeNameTextField ? m_scopeNameTextField->text() : QString();
    m_scope->setScopeName(typed.isEmpty() ? QString() : typed);
    QPointer<ScopesEditSheet> self(this);
    // Shared by both ways of saving. The completion handler may come after the sheet is gone, so
    // it holds a guarded pointer instead of the sheet itself.
    const auto finish = [self] {
        if (!self)
            return;
        // Pending changes are processed while the sheet still has its context, before it is
        // closed.
        if (self->m_context)
            self->m_context->processPendingChanges();
        self->setModalSessionResult(1);
        self->close();
    };
    // Modified filters are saved through the filters view, and closing waits for its handler. With
    // untouched filters there is nothing to wait for.
    if (m_editFiltersView && m_editFiltersView->filtersContainerIsModified())
        m_editFiltersView->saveFiltersContainerToScopeWithCompletionHandler(
            [finish](Scope *, QObject *, bool) { finish(); });
    else
        finish();
}

// The typed name needs no undoing, since saveScope alone writes it to the scope. The filters have
// to be reset by their view before the sheet closes.
void ScopesEditSheet::cancel()
{
    QPointer<ScopesEditSheet> self(this);
    const auto finish = [self] {
        if (!self)
            return;
        self->setModalSessionResult(0);
        self->close();
    };
    if (m_editFiltersView)
        m_editFiltersView->resetFiltersContainerWithCompletionHandler(finish);
    else
        finish();
}

EditFiltersView *ScopesEditSheet::editFiltersView() const
{
    return m_editFiltersView;
}

void ScopesEditSheet::filtersContainerWasModifiedForEditFiltersView(EditFiltersView *)
{
    updateButtons();
}

void ScopesEditSheet::filtersContainerWasResetForEditFiltersView(EditFiltersView *)
{
    updateButtons();
}

void ScopesEditSheet::newScope()
{
    if (!m_context)
        return;
    // The scope enters the database at once, not on Save, so cancelling the sheet afterwards does
    // not remove it.
    Scope *scope = Scope::createScopeWithName(QString(), m_entityName, m_context);
    setScope(scope);
    animateScopesPopUpButton();
}

// Asks first unless the user has turned the question off. Both ways end in finallyDeleteScope.
void ScopesEditSheet::deleteScope()
{
    if (!m_scope)
        return;
    if (UserDefaults::standardUserDefaults().boolForKey(SuppressDeleteScopeAlertKey)) {
        finallyDeleteScope(m_scope);
        return;
    }
    // A second click must not replace the presenter of an alert that is still open.
    if (m_deleteAlert && m_deleteAlert->isOpen())
        return;
    m_deleteAlert = std::make_unique<AlertPresenter>();
    m_deleteAlert->setMessageText(scopesText("_Scopes_EditScopes_DeleteScopeAlertMessage"));
    m_deleteAlert->addButtonWithTitle(commonText("_Common_DeleteButton"));
    m_deleteAlert->addButtonWithTitle(commonText("_Common_CancelButton"));
    m_deleteAlert->setShowsSuppressionButton(true);
    QPointer<ScopesEditSheet> self(this);
    m_deleteAlert->beginSheetModalForWindow(sheet() ? static_cast<QWidget *>(sheet()) : nullptr,
                                            [self](int response) {
        // The answer arrives later, when the sheet or its alert may already be gone.
        if (!self || !self->m_deleteAlert)
            return;
        // "Do not ask again" counts only for a confirmed deletion.
        if (response == AlertPresenter::FirstButtonReturn) {
            if (self->m_deleteAlert->isSuppressionButtonChecked())
                UserDefaults::standardUserDefaults().setBool(SuppressDeleteScopeAlertKey, true);
            self->finallyDeleteScope(self->m_scope);
        }
    });
}

void ScopesEditSheet::finallyDeleteScope(Scope *scope)
{
    if (!scope || !m_context)
        return;
    m_context->deleteObject(scope);
    m_context->processPendingChanges();
    // Moving on at once keeps typing and saving away from the deleted scope.
    if (scope == m_scope) {
        // Clearing the pointer makes update pick the first scope still available. Deleting the
        // shown scope of three thus moves on to the first of the other two.
        m_scope = nullptr;
        update();
    }
    animateScopesPopUpButton();
}

// One scope among the updated, deleted or inserted objects is enough, so the search returns at the
// first one. Changes to other kinds of objects cause no refresh.
void ScopesEditSheet::managedObjectContextDidChange(const QVariantMap &userInfo)
{
    Notification notification{ManagedObjectContext::ObjectsDidChangeNotification, m_context, userInfo};
    for (const QString &key : {ManagedObjectContext::UpdatedObjectsKey,
                               ManagedObjectContext::DeletedObjectsKey,
                               ManagedObjectContext::InsertedObjectsKey}) {
        for (BaseObject *object : ManagedObjectContext::objectsForKey(notification, key)) {
            if (dynamic_cast<Scope *>(object)) {
                // Cancelling before scheduling restarts the wait. Scope changes at 0, 0.05 and
                // 0.08 seconds give one refresh at about 0.18 seconds, not three.
                DelayedPerform::cancelPreviousPerformRequests(this, UpdateKey);
                QPointer<ScopesEditSheet> self(this);
                DelayedPerform::performAfterDelay(this, UpdateKey, UpdateDelay, [self] {
                    if (self && !self->m_tornDown)
                        self->update();
                });
                return;
            }
        }
    }
}

// Makes the button swell briefly to draw the eye to its new content. A hidden button is skipped.
void ScopesEditSheet::animateScopesPopUpButton()
{
    if (!m_scopesPopUpButton || !m_scopesPopUpButton->isVisible())
        return;
    const QRect base = m_scopesPopUpButton->geometry();
    auto *animation = new QPropertyAnimation(m_scopesPopUpButton, "geometry", m_scopesPopUpButton);
    const int dx = int(base.width() * 0.015);
    // The added pixel keeps the height change visible on a low button. At 220 by 30, dx is 3 and
    // dy is 0 + 1, so the button peaks at 226 by 32.
    const int dy = int(base.height() * 0.015) + 1;
    animation->setDuration(200);
    // The first and last steps are both the starting geometry, so the button ends where the layout
    // had placed it. The button owns the animation, which therefore cannot outlive it.
    animation->setKeyValueAt(0, base);
    animation->setKeyValueAt(0.8, base.adjusted(-dx, -dy, dx, dy));
    animation->setKeyValueAt(1, base);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
