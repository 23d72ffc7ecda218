/*
 * Restores a scope choice from the preference store, shows its name in a bar and lets the user
 * change it through a pop-up menu or the edit sheet. Menu choices, the sheet's closing and
 * database changes all end in setSelectedScope, which stores a changed choice, redraws the name
 * and tells the delegate. The constructor sets the scope directly, so restoring writes no
 * preference. Scopes are held as plain pointers, so the change notification is what clears the
 * choice when its scope is deleted.
 */
#include "ScopeSelectionView.h"

#include "ScopesEditSheet.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Scope.h"
#include "lists/inspector/SectionedListPopUpMenu.h"
#include "panes/PreferenceStore.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QMenu>
#include <QtMath>

namespace {
QString noScopeText()
{
    return L10n::core(QStringLiteral("_Scopes_ScopeSelectionMenu_NoScope"), QStringLiteral("CoreScopes"));
}
} // namespace

std::unique_ptr<ScopeSelectionView> ScopeSelectionView::create(const QRect &frame, PreferenceStore *preferences,
                                                               const QString &entityName, bool selectAnyScopeInitially,
                                                               ManagedObjectContext *context, QWidget *parent)
{
    if (!context || entityName.isEmpty())
        return nullptr;
    return std::unique_ptr<ScopeSelectionView>(
        new ScopeSelectionView(frame, preferences, entityName, selectAnyScopeInitially, context, parent));
}

ScopeSelectionView::ScopeSelectionView(const QRect &frame, PreferenceStore *preferences, const QString &entityName,
                                       bool selectAnyScopeInitially, ManagedObjectContext *context, QWidget *parent)
    : SegmentedInspectorContentViewTopView(frame, parent), m_preferences(preferences), m_context(context),
      m_entityName(entityName)
{
    // Three stored states are told apart: the no-scope marker keeps the bar empty, another
    // non-empty text is taken as a scope's unique ID, and an empty or absent value lets
    // selectAnyScopeInitially decide.
    const QVariant stored = m_preferences ? m_preferences->valueForKey(SectionedListScopeSelectionView::ScopeUniqueIDKey)
                                          : QVariant();
    const QString value = stored.toString();
    if (value == SectionedListScopeSelectionView::NoScopeSelectedValue) {
        m_selectedScope = nullptr;
    } else if (!value.isEmpty()) {
        // An ID that no longer leads to a live scope leaves the bar without one. The first
        // available scope is not tried then, even with selectAnyScopeInitially set.
        m_selectedScope = scopeForUniqueID(value);
    } else if (selectAnyScopeInitially) {
        const ObjectList scopes = Scope::availableScopesForEntityName(m_entityName, m_context);
        m_selectedScope = scopes.empty() ? nullptr : static_cast<Scope *>(scopes.front());
    }
    m_contentView = new SectionedListScopeSelectionContentView(containerView());
    m_textField = new QLabel(m_contentView);
    QFont f = font();
    f.setPixelSize(14);
    m_textField->setFont(f);
    // Presses on the name must not stop at the label, since the menu is opened by the bar's own
    // mousePressEvent.
    m_textField->setAttribute(Qt::WA_TransparentForMouseEvents);
    updateScopeName();
    NotificationCenter::defaultCenter().addObserver(
        this, ManagedObjectContext::ObjectsDidChangeNotification, m_context, [this](const Notification &n) {
            switch (SectionedListScopeSelectionView::changeOfScopeInNotification(n, m_selectedScope)) {
            case SectionedListScopeSelectionView::ScopeChange::Deleted:
                // Null differs from the deleted scope, so this also replaces its stored ID with
                // the no-scope marker.
                setSelectedScope(nullptr);
                break;
            case SectionedListScopeSelectionView::ScopeChange::Updated:
                // Passing the same scope writes no preference, but the name is read again, which
                // shows a rename, and the delegate is told.
                setSelectedScope(m_selectedScope);
                break;
            case SectionedListScopeSelectionView::ScopeChange::None:
                break;
            }
        });
}

ScopeSelectionView::~ScopeSelectionView()
{
    teardown();
}

void ScopeSelectionView::teardown()
{
    // The destructor calls this too, so an earlier explicit call must make the second one do
    // nothing.
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_delegate = nullptr;
    m_preferences = nullptr;
    m_selectedScope = nullptr;
    m_context = nullptr;
    SegmentedInspectorContentViewTopView::teardown();
}

Scope *ScopeSelectionView::scopeForUniqueID(const QString &uniqueID) const
{
    if (!m_context || uniqueID.isEmpty())
        return nullptr;
    BaseObject *object = m_context->objectForUniqueID(uniqueID, QStringLiteral("Scope"));
    // The lookup result is cast without a runtime check below, so the entity name has to be tested
    // here, along with deletion and a lost context.
    if (!object || object->isDeleted() || !object->managedObjectContext() ||
        object->entityName() != QLatin1String("Scope"))
        return nullptr;
    return static_cast<Scope *>(object);
}

void ScopeSelectionView::setSelectedScope(Scope *scope)
{
    // The comparison needs the old value, so it has to come before the assignment to
    // m_selectedScope.
    if (scope != m_selectedScope && m_preferences)
        m_preferences->setValueForKey(scope ? scope->uniqueID() : SectionedListScopeSelectionView::NoScopeSelectedValue,
                                      SectionedListScopeSelectionView::ScopeUniqueIDKey);
    m_selectedScope = scope;
    updateScopeName();
    if (m_delegate)
        m_delegate->selectedScopeDidChange(this);
}

void ScopeSelectionView::setScopeSelectionViewDelegate(ScopeSelectionViewDelegateProtocol *delegate)
{
    // Setting the same delegate again sends no second initial message.
    if (delegate == m_delegate)
        return;
    m_delegate = delegate;
    if (m_delegate)
        m_delegate->selectedScopeDidChange(this);
}

int ScopeSelectionView::minimalHeight() const
{
    const int label = m_textField ? m_textField->sizeHint().height() : 0;
    // The tallest of the two icons and the label decides, plus the border above and below. With a
    // border height of 4, icons of 10 and 16 and a label of 19, the result would be 8 + 19 = 27.
    return 2 * SectionedListScopeSelectionView::BorderSize.height() +
           qMax(qMax(SectionedListScopeSelectionView::PopUpIconSize, SectionedListScopeSelectionView::ScopeIconSize),
                label);
}

// Keeps the full name in m_fullName, apart from the label's possibly shortened text, and dims
// label and icon to half strength when no scope is chosen.
void ScopeSelectionView::updateScopeName()
{
    if (!m_textField)
        return;
    const bool hasScope = m_selectedScope != nullptr;
    m_fullName = hasScope ? m_selectedScope->scopeNameToDisplay() : noScopeText();
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::WindowText, labelGrey(hasScope ? 1.0 : 0.5));
    m_textField->setPalette(palette);
    if (m_contentView)
        m_contentView->setScopeIconFraction(hasScope ? 1.0 : 0.5);
    // A new name needs a new cut to the label's width although the bar's size is unchanged. The
    // null event runs the layout without the base class's resize handling.
    resizeEvent(nullptr);
}

QMenu *ScopeSelectionView::menuForScopes(QAction **activeItem)
{
    // Cleared before the early return, so the caller never reads a stale item when no menu is
    // made.
    if (activeItem)
        *activeItem = nullptr;
    if (!m_context)
        return nullptr;
    QPointer<ScopeSelectionView> self(this);
    return SectionedListScopeSelectionView::scopesMenu(
        Scope::availableScopesForEntityName(m_entityName, m_context), m_selectedScope, m_showEditScopesMenuEntry,
        width(), this,
        [self](Scope *scope) {
            if (self)
                self->setSelectedScope(scope);
        },
        [self] {
            if (self)
                self->editScopes();
        },
        activeItem);
}

void ScopeSelectionView::editScopes()
{
    // The completion handler holds the sheet weakly. A shared pointer captured there would form a
    // cycle if the sheet keeps its handler, and neither would be freed.
    auto sheet = std::make_shared<ScopesEditSheet>(m_entityName, m_context, m_selectedScope);
    QPointer<ScopeSelectionView> self(this);
    std::weak_ptr<ScopesEditSheet> weak = sheet;
    sheet->openAsSheetModalForWindow(window(), [self, weak](qint64) {
        const auto sheet = weak.lock();
        // The result code is ignored, so a cancelled sheet also hands over the scope it last
        // showed. Null leaves the current choice alone.
        if (self && sheet && sheet->scopeToSelectAfterSheetHasClosed())
            self->setSelectedScope(sheet->scopeToSelectAfterSheetHasClosed());
    });
}

void ScopeSelectionView::mousePressEvent(QMouseEvent *)
{
    QAction *active = nullptr;
    QMenu *menu = menuForScopes(&active);
    if (!menu)
        return;
    // A hiding menu can still have its chosen action to deliver, so it is deleted later from the
    // event loop and not at once.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    SectionedListPopUpMenu::popUpMenuPositioningItem(menu, active, m_textField);
}

void ScopeSelectionView::resizeEvent(QResizeEvent *event)
{
    if (event)
        SegmentedInspectorContentViewTopView::resizeEvent(event);
    if (!m_contentView || !m_textField)
        return;
    const int w = width();
    const int h = height();
    m_contentView->setGeometry(0, 0, w, h);
    const int labelHeight = m_textField->sizeHint().height();
    // The name starts at 30 and leaves 20 free on the right: a bar 200 wide gives a label of 150,
    // and one 40 wide gives 0 rather than -10.
    const int labelWidth = qMax(0, w - 50);
    m_textField->setGeometry(30, int(std::floor((h - labelHeight) / 2.0f)), labelWidth, labelHeight);
    // Cut from m_fullName, not from the label's current text, so that the name grows back when the
    // bar widens.
    m_textField->setText(m_textField->fontMetrics().elidedText(m_fullName, Qt::ElideRight, labelWidth));
}
