/*
 * Builds and runs the options view of search and replace: two groups of controls, kept in step
 * with a controller that holds the values. updateControls() is the hub: it makes the groups once,
 * swaps in the controls that fit the controller's action type (text, object or selection), then
 * lays everything out. User choices go straight to the controller, while typed text waits behind a
 * single-shot timer that applyAction() flushes before a replacement. Layout runs twice through the
 * same functions, first to measure and then to place. After teardown() the controller pointer is
 * null, and the handlers test for that before they act.
 */
#include "SearchAndReplacePaneOptionsView.h"

#include "SearchAndReplaceButton.h"
#include "SearchAndReplaceObjectSelectTextField.h"
#include "SearchAndReplacePane.h"
#include "SearchAndReplacePaneOptionsGroupView.h"
#include "SearchAndReplacePopUpButton.h"
#include "SearchAndReplaceSearchField.h"

#include "core/query/SearchAndReplaceController.h"
#include "panes/FunctionPaneContainerView.h"
#include "platform/L10nCount.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"

#include <QEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>

#include <cmath>

namespace {

// The key is read as Latin-1 and looked up in the CoreScopes table, so strings from another table,
// such as the OK and Cancel titles, must call L10n::core directly.
QString scopesText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreScopes"));
}

// Hides the control at once but leaves its deletion to the event loop, so a control can be removed
// while one of its own signals is still being delivered. The pointer is cleared right away, which
// is what makes the next update build a new control. A null pointer is accepted.
template <typename T> void removeControl(QPointer<T> &control)
{
    if (control) {
        control->hide();
        control->deleteLater();
    }
    control = nullptr;
}

} // namespace

// updateControls() has to come before updateViewAppearance(), because the colours are set on
// groups that the first call creates. With a null controller no groups are made and the colour
// step finds nothing to colour.
SearchAndReplacePaneOptionsView::SearchAndReplacePaneOptionsView(
    const QRect &frame, SearchAndReplaceController *controller, SearchAndReplacePane *pane,
    QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_pane(pane)
{
    setGeometry(frame);
    // Both timers are single-shot, so a pause in typing gives one commit and not a repeating one.
    for (QTimer *timer : {&m_searchCommitTimer, &m_replaceCommitTimer}) {
        timer->setSingleShot(true);
        timer->setInterval(TextCommitDelayMilliseconds);
    }
    // The field may have been removed, or the view torn down, between the keystroke and the
    // timeout, so both pointers are tested when the timer fires.
    connect(&m_searchCommitTimer, &QTimer::timeout, this, [this] {
        if (m_controller && m_searchTextField)
            m_controller->setSearchString(m_searchTextField->text());
    });
    connect(&m_replaceCommitTimer, &QTimer::timeout, this, [this] {
        if (m_controller && m_replaceTextField)
            m_controller->setReplaceString(m_replaceTextField->text());
    });
    updateControls();
    updateViewAppearance();
}

// Repeats teardown() for a view that is deleted without an explicit call; a second run returns at
// the m_tornDown test.
SearchAndReplacePaneOptionsView::~SearchAndReplacePaneOptionsView()
{
    teardown();
}

// Ends the view's work while the widget itself may live on. The view also tears down the
// controller, so the controller must not be used through another pointer afterwards.
void SearchAndReplacePaneOptionsView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Text typed within the last second is dropped with the view.
    m_searchCommitTimer.stop();
    m_replaceCommitTimer.stop();
    // The question is torn down before the controller, so the sheet is dealt with while the
    // controller is still in its normal state. The presenter object itself stays owned by
    // m_applyQuestion.
    if (m_applyQuestion)
        m_applyQuestion->teardown();
    if (m_controller)
        m_controller->teardown();
    // From here on the null pointer turns the signal handlers, applyAction() and the layout into
    // no-ops.
    m_controller = nullptr;
    m_pane = nullptr;
}

// --- Controls ------------------------------------------------------------------------------

void SearchAndReplacePaneOptionsView::updateControls()
{
    // Past this test the update helpers use m_controller without testing it again, so they must be
    // reached through here or behind an equal check.
    if (m_tornDown || !m_controller)
        return;
    // The groups are made once and kept for the life of the view. They must exist before the
    // controls, which take them as parents.
    if (!m_replaceGroup) {
        m_replaceGroup = new SearchAndReplacePaneOptionsGroupView(this);
        m_replaceGroup->setGroupName(scopesText("_Scopes_SearchAndReplace_ReplaceGroupName"));
        m_replaceGroup->setGroupIcon(TQDrawing_ImagesHelper::imageNamed(
            QStringLiteral("SearchAndReplaceGroupIcon_Replace"), QSize(48, 48)));
        m_replaceGroup->show();
    }
    if (!m_searchGroup) {
        m_searchGroup = new SearchAndReplacePaneOptionsGroupView(this);
        m_searchGroup->setShowArrow(true);
        m_searchGroup->setGroupName(scopesText("_Scopes_SearchAndReplace_SearchGroupName"));
        m_searchGroup->setGroupIcon(TQDrawing_ImagesHelper::imageNamed(
            QStringLiteral("SearchAndReplaceGroupIcon_Search"), QSize(48, 48)));
        m_searchGroup->show();
    }
    // While this flag is set, the search object field's callback does not write back to the
    // controller, so filling the field from the controller is not taken for a choice by the user.
    m_updating = true;
    // The search side goes first: the replace side links its text field into the tab order with
    // the search field made here.
    updateSearchActionControls();
    updateReplaceActionControls();
    m_updating = false;
    // The layout comes last since the heights depend on which controls now exist.
    layoutAnimated(false);
}

// The first two pop-ups belong to every action type. The branches then remove the controls of the
// other two types before updating their own, so a change of type leaves no stale control in the
// group. An unknown type leaves the current controls as they are.
void SearchAndReplacePaneOptionsView::updateSearchActionControls()
{
    updateEntitiesPopUpButton();
    updateSearchAndReplaceActionPopUpButton();
    switch (m_controller->searchAndReplaceType()) {
    case SearchAndReplaceAction::TextType:
        removeSearchSelectionControls();
        removeSearchObjectControls();
        if (!m_searchTextField)
            m_searchTextField = makeTextField(
                QStringLiteral("_Scopes_SearchAndReplace_SearchTextField_Placeholder"), true);
        // The field shows what the controller holds, unless the user is typing in it.
        if (!m_searchCommitTimer.isActive() && !m_searchTextField->hasFocus() &&
            m_searchTextField->text() != m_controller->searchString())
            m_searchTextField->setText(m_controller->searchString());
        // An empty error string clears both the invalid mark and the tooltip, so the same two
        // lines serve valid and invalid input.
        m_searchTextField->setShowsInvalidInput(!m_controller->searchStringError().isEmpty());
        m_searchTextField->setToolTip(m_controller->searchStringError());
        updateSearchTextComparisonPopUpButton();
        updateSearchTextOptionsPopUpButton();
        break;
    case SearchAndReplaceAction::ObjectType:
        removeSearchTextControls();
        removeSearchSelectionControls();
        updateSearchObjectSelectionTextField();
        break;
    case SearchAndReplaceAction::SelectionType:
        removeSearchTextControls();
        removeSearchObjectControls();
        updateSearchSelectionPopUpButton();
        break;
    default:
        break;
    }
}

// Mirrors the search side: the other types' controls go first, then the matching one is made or
// refreshed. The apply button is shared by all types and is made once.
void SearchAndReplacePaneOptionsView::updateReplaceActionControls()
{
    updateReplaceActionPopUpButton();
    switch (m_controller->searchAndReplaceType()) {
    case SearchAndReplaceAction::TextType:
        removeReplaceSelectionControls();
        removeReplaceObjectControls();
        // The same rule as for the search field: text is not replaced while its timer runs or
        // while the field has the focus, or the user's typing would be overwritten by the older
        // committed value.
        if (m_replaceTextField && !m_replaceCommitTimer.isActive() &&
            !m_replaceTextField->hasFocus() &&
            m_replaceTextField->text() != m_controller->replaceString())
            m_replaceTextField->setText(m_controller->replaceString());
        if (!m_replaceTextField) {
            m_replaceTextField = makeTextField(
                QStringLiteral("_Scopes_SearchAndReplace_ReplaceTextField_Placeholder"), false);
            // Linking the two fields once is enough, because both text fields are made for the
            // text type and removed for the other two, so neither is replaced alone.
            if (m_searchTextField) {
                setTabOrder(m_searchTextField, m_replaceTextField);
                setTabOrder(m_replaceTextField, m_searchTextField);
            }
        }
        break;
    case SearchAndReplaceAction::ObjectType:
        removeReplaceTextControls();
        removeReplaceSelectionControls();
        updateReplaceObjectSelectionTextField();
        break;
    case SearchAndReplaceAction::SelectionType:
        removeReplaceTextControls();
        removeReplaceObjectControls();
        updateReplaceSelectionPopUpButton();
        break;
    default:
        break;
    }
    if (!m_applyButton) {
        m_applyButton = SearchAndReplaceButton::buttonWithTitle(
            scopesText("_Scopes_SearchAndReplace_ApplyButton_Title"), this,
            [this] { applyAction(); }, m_replaceGroup);
        m_applyButton->resize(m_applyButton->sizeHint());
        m_applyButton->show();
    }
    // Validity is judged from what the controller holds; text still waiting for its timer does not
    // count yet.
    m_applyButton->setEnabled(m_controller->optionsValidForSearchAndReplace());
}

// Makes the text field of either side. The group must already exist, and the caller stores the
// result in the member that textChanged() compares against.
SearchAndReplaceSearchField *
SearchAndReplacePaneOptionsView::makeTextField(const QString &placeholderKey, bool search)
{
    auto *field = new SearchAndReplaceSearchField(search ? m_searchGroup : m_replaceGroup);
    field->setPlaceholderText(L10n::core(placeholderKey, QStringLiteral("CoreScopes")));
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A field made anew shows what the controller holds.
    field->setText(search ? m_controller->searchString() : m_controller->replaceString());
    field->resize(field->sizeHint());
    field->show();
    // textEdited is sent for changes by the user and not for setText(), so refreshing the field
    // from the controller does not start the commit timer.
    connect(field, &QLineEdit::textEdited, this, [this, field] { textChanged(field); });
    // Return applies at once without waiting for the timer; applyAction() commits the pending text
    // itself.
    connect(field, &QLineEdit::returnPressed, this, [this] { applyAction(); });
    return field;
}

// Starting a timer that already runs restarts it, so the commit comes TextCommitDelayMilliseconds
// after the last keystroke, not the first. A field that was removed but not yet deleted matches
// neither member and is ignored.
void SearchAndReplacePaneOptionsView::textChanged(SearchAndReplaceSearchField *field)
{
    if (field == m_searchTextField)
        m_searchCommitTimer.start();
    else if (field == m_replaceTextField)
        m_replaceCommitTimer.start();
}

// A running timer is the mark for text the controller has not seen. Such text is handed over now
// and its timer stopped, so it is not committed a second time; a side without a running timer is
// left alone.
void SearchAndReplacePaneOptionsView::commitPendingTexts()
{
    if (!m_controller)
        return;
    if (m_searchCommitTimer.isActive()) {
        m_searchCommitTimer.stop();
        if (m_searchTextField)
            m_controller->setSearchString(m_searchTextField->text());
    }
    if (m_replaceCommitTimer.isActive()) {
        m_replaceCommitTimer.stop();
        if (m_replaceTextField)
            m_controller->setReplaceString(m_replaceTextField->text());
    }
}

// The pop-up exists only while the controller wants it shown. Otherwise it is removed, and the
// layout closes the gap.
void SearchAndReplacePaneOptionsView::updateEntitiesPopUpButton()
{
    if (!m_controller->showEntityNameControl()) {
        removeControl(m_entitiesPopUp);
        return;
    }
    if (!m_entitiesPopUp) {
        m_entitiesPopUp = new SearchAndReplacePopUpButton(false, m_searchGroup);
        m_entitiesPopUp->setFont(TQDrawing_FontHelper::boldSystemFontOfSize(13));
        // The item shows the localized name but carries the plain entity name as its data, and
        // that is what goes back to the controller.
        connect(m_entitiesPopUp, &QComboBox::activated, this, [this](int index) {
            if (m_controller && m_entitiesPopUp)
                m_controller->setEntityName(m_entitiesPopUp->itemData(index).toString());
        });
        m_entitiesPopUp->show();
    }
    // activated is sent for choices by the user alone; the blocker also silences the index-change
    // signals that clearing and refilling would send.
    QSignalBlocker blocker(m_entitiesPopUp);
    m_entitiesPopUp->clear();
    for (const QString &entity : SearchAndReplaceController::supportedEntityNames())
        m_entitiesPopUp->addItem(SearchAndReplaceController::localizedEntityName(entity), entity);
    // findData() gives -1 for a name that is not in the list, which leaves the pop-up without a
    // selection.
    m_entitiesPopUp->setCurrentIndex(m_entitiesPopUp->findData(m_controller->entityName()));
}

// The list is rebuilt on each update, since the available actions can differ. Items carry the
// action's identifier and not a pointer, so the choice is looked up in the controller's list of
// that moment.
void SearchAndReplacePaneOptionsView::updateSearchAndReplaceActionPopUpButton()
{
    if (!m_searchActionPopUp) {
        m_searchActionPopUp = new SearchAndReplacePopUpButton(false, m_searchGroup);
        m_searchActionPopUp->setFont(TQDrawing_FontHelper::semiboldSystemFontOfSize(13));
        connect(m_searchActionPopUp, &QComboBox::activated, this, [this](int index) {
            if (!m_controller || !m_searchActionPopUp)
                return;
            const QString identifier = m_searchActionPopUp->itemData(index).toString();
            for (const SearchAndReplaceActionPtr &action :
                 m_controller->availableSearchAndReplaceActions())
                if (action->actionIdentifier() == identifier)
                    m_controller->setSearchAndReplaceAction(action.get());
        });
        m_searchActionPopUp->show();
    }
    QSignalBlocker blocker(m_searchActionPopUp);
    m_searchActionPopUp->clear();
    int selected = -1;
    const SearchAndReplaceAction *current = m_controller->searchAndReplaceAction();
    for (const SearchAndReplaceActionPtr &action :
         m_controller->availableSearchAndReplaceActions()) {
        // The count before the item is added is the index it will get. Separators take an index
        // too: with a separator after the first action, the second action has index 2, not 1, so
        // the position in the action list cannot be used here.
        if (current && action->actionIdentifier() == current->actionIdentifier())
            selected = m_searchActionPopUp->count();
        m_searchActionPopUp->addItem(action->localizedActionName(), action->actionIdentifier());
        if (action->showMenuSeparatorAfterAction())
            m_searchActionPopUp->insertSeparator(m_searchActionPopUp->count());
    }
    // Still -1 when there is no current action or it is not in the list; the pop-up then shows no
    // selection.
    m_searchActionPopUp->setCurrentIndex(selected);
}

// The entries are fixed and added once; later updates change just the selection.
void SearchAndReplacePaneOptionsView::updateSearchTextComparisonPopUpButton()
{
    if (!m_comparisonPopUp) {
        m_comparisonPopUp = new SearchAndReplacePopUpButton(false, m_searchGroup);
        m_comparisonPopUp->setFont(TQDrawing_FontHelper::systemFontOfSize(11));
        const char *keys[] = {"_Scopes_SearchAndReplaceController_TextComparisonMode_Like",
                              "_Scopes_SearchAndReplaceController_TextComparisonMode_BeginsWith",
                              "_Scopes_SearchAndReplaceController_TextComparisonMode_Contains",
                              "_Scopes_SearchAndReplaceController_TextComparisonMode_EndsWith",
                              "_Scopes_Filter_Regular_Expression_Key"};
        // The tag is both the position in keys and the mode number given to the controller, so the
        // order of keys is part of the contract: Contains, for one, is mode 2. Moving an entry
        // would change the mode behind its title.
        for (int tag = 0; tag < 5; ++tag)
            m_comparisonPopUp->addItem(scopesText(keys[tag]), tag);
        connect(m_comparisonPopUp, &QComboBox::activated, this, [this](int index) {
            if (m_controller && m_comparisonPopUp)
                m_controller->setTextComparisonMode(m_comparisonPopUp->itemData(index).toInt());
        });
        m_comparisonPopUp->show();
    }
    QSignalBlocker blocker(m_comparisonPopUp);
    m_comparisonPopUp->setCurrentIndex(
        m_comparisonPopUp->findData(m_controller->textComparisonMode()));
}

// The button stays, but its menu is refilled each time so that the check marks follow the
// controller.
void SearchAndReplacePaneOptionsView::updateSearchTextOptionsPopUpButton()
{
    if (!m_textOptionsPopUp) {
        m_textOptionsPopUp = new SearchAndReplacePopUpButton(true, m_searchGroup);
        m_textOptionsPopUp->setFont(TQDrawing_FontHelper::systemFontOfSize(11));
        m_textOptionsPopUp->show();
    }
    QMenu *menu = m_textOptionsPopUp->pullDownMenu();
    // Clearing the menu deletes the actions it owns and their connections with them, so repeated
    // updates do not pile up handlers.
    menu->clear();
    QAction *title = menu->addAction(
        scopesText("_Scopes_SearchAndReplaceController_TextFilter_SearchOptions_Title"));
    // Disabled because it serves as a heading and cannot be chosen.
    title->setEnabled(false);
    QAction *caseItem = menu->addAction(
        scopesText("_Scopes_SearchAndReplaceController_TextFilter_SearchOptions_CaseInsensitive"));
    caseItem->setCheckable(true);
    caseItem->setChecked(m_controller->textSearchCaseInsensitive());
    // triggered carries the new checked state and is not sent by setChecked(), so setting the mark
    // above does not call back into the controller.
    connect(caseItem, &QAction::triggered, this, [this](bool on) {
        if (m_controller)
            m_controller->setTextSearchCaseInsensitive(on);
    });
    QAction *diacriticItem = menu->addAction(scopesText(
        "_Scopes_SearchAndReplaceController_TextFilter_SearchOptions_DiacriticInsensitive"));
    diacriticItem->setCheckable(true);
    diacriticItem->setChecked(m_controller->textSearchDiacriticInsensitive());
    connect(diacriticItem, &QAction::triggered, this, [this](bool on) {
        if (m_controller)
            m_controller->setTextSearchDiacriticInsensitive(on);
    });
    m_textOptionsPopUp->update();
}

// Fills the selection pop-up of either side from the item maps of the current action. The two
// sides differ in the list they ask for, the map entry that holds the key, and the controller
// value that marks the selection. Without an action the list is empty and nothing is selected.
void SearchAndReplacePaneOptionsView::updateSelectionPopUp(SearchAndReplacePopUpButton *popUp,
                                                           bool search)
{
    const SearchAndReplaceAction *action = m_controller->searchAndReplaceAction();
    const QList<QVariantMap> items =
        !action ? QList<QVariantMap>()
        : search
            ? action->searchSelectionItemInformationsForSearchAndReplaceController(m_controller)
            : action->replaceSelectionItemInformationsForSearchAndReplaceController(m_controller);
    const QString keyName = search ? QStringLiteral("SelectionKey") : QStringLiteral("ReplaceKey");
    const QString current =
        search ? m_controller->searchSelectionKey() : m_controller->replaceSelectionKey();
    QSignalBlocker blocker(popUp);
    popUp->clear();
    int selected = -1;
    for (const QVariantMap &item : items) {
        // The mere presence of this entry makes a separator; its value is not looked at. The
        // separator still uses up an index, which is why the selection is taken from count().
        if (item.contains(QStringLiteral("IsMenuSeparator"))) {
            popUp->insertSeparator(popUp->count());
            continue;
        }
        const QString key = item.value(keyName).toString();
        // If several items carry the current key, the last one wins. An item without a key entry
        // yields an empty string and so matches an empty current key.
        if (key == current)
            selected = popUp->count();
        const QImage icon = item.value(SearchAndReplaceAction::ItemIconKey).value<QImage>();
        // An item without an image gets an empty icon. The scaling ignores the aspect ratio, so an
        // image that is not square is stretched to 16 by 16.
        popUp->addItem(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon.scaled(16, 16))),
                       item.value(QStringLiteral("ItemTitle")).toString(), key);
    }
    popUp->setCurrentIndex(selected);
}

// The pop-up and its connection are made once per stay in the selection type; the items are
// refilled on every call.
void SearchAndReplacePaneOptionsView::updateSearchSelectionPopUpButton()
{
    if (!m_searchSelectionPopUp) {
        m_searchSelectionPopUp = new SearchAndReplacePopUpButton(false, m_searchGroup);
        connect(m_searchSelectionPopUp, &QComboBox::activated, this, [this](int index) {
            if (m_controller && m_searchSelectionPopUp)
                m_controller->setSearchSelectionKey(
                    m_searchSelectionPopUp->itemData(index).toString());
        });
        m_searchSelectionPopUp->show();
    }
    updateSelectionPopUp(m_searchSelectionPopUp, true);
}

void SearchAndReplacePaneOptionsView::updateReplaceSelectionPopUpButton()
{
    // The handler is attached when the pop-up is made, outside the refill, so that updates do not
    // connect it again.
    if (!m_replaceSelectionPopUp) {
        m_replaceSelectionPopUp = new SearchAndReplacePopUpButton(false, m_replaceGroup);
        connect(m_replaceSelectionPopUp, &QComboBox::activated, this, [this](int index) {
            if (m_controller && m_replaceSelectionPopUp)
                m_controller->setReplaceSelectionKey(
                    m_replaceSelectionPopUp->itemData(index).toString());
        });
        m_replaceSelectionPopUp->show();
    }
    updateSelectionPopUp(m_replaceSelectionPopUp, false);
}

// Shows the controller's object in the field, then limits the field to the entity of the current
// action. If that leaves the field empty while the controller still holds an object, the
// controller is cleared too.
void SearchAndReplacePaneOptionsView::updateSearchObjectSelectionTextField()
{
    if (!m_searchObjectField) {
        m_searchObjectField = new SearchAndReplaceObjectSelectTextField(
            m_controller->managedObjectContext(), m_searchGroup);
        // The m_updating test separates a choice by the user from a change made by the update
        // itself.
        m_searchObjectField->setObjectSelectedAction([this](BaseObject *object) {
            if (m_controller && !m_updating)
                m_controller->setSearchObject(object);
        });
        m_searchObjectField->resize(m_searchObjectField->sizeHint());
        m_searchObjectField->show();
    }
    // The old value is kept and put back rather than set to false, because updateControls() has
    // normally set the flag already and still needs it after this call.
    const bool updating = std::exchange(m_updating, true);
    m_searchObjectField->setSelectedObject(m_controller->searchObject());
    m_updating = updating;
    const SearchAndReplaceAction *action = m_controller->searchAndReplaceAction();
    // Another entity clears the field, and the cleared object reaches the controller.
    m_searchObjectField->setEntityName(action ? action->objectEntityName() : QString());
    // The callback is muted during updateControls(), so a clearing caused by the new entity would
    // not get through that way and is passed on here.
    if (!m_searchObjectField->selectedObject() && m_controller->searchObject())
        m_controller->setSearchObject(nullptr);
}

void SearchAndReplacePaneOptionsView::updateReplaceObjectSelectionTextField()
{
    if (!m_replaceObjectField) {
        m_replaceObjectField = new SearchAndReplaceObjectSelectTextField(
            m_controller->managedObjectContext(), m_replaceGroup);
        m_replaceObjectField->setObjectSelectedAction([this](BaseObject *object) {
            if (m_controller)
                m_controller->setReplaceObject(object);
        });
        m_replaceObjectField->resize(m_replaceObjectField->sizeHint());
        m_replaceObjectField->show();
    }
    // Without an action the entity name is empty.
    const SearchAndReplaceAction *action = m_controller->searchAndReplaceAction();
    m_replaceObjectField->setEntityName(action ? action->objectEntityName() : QString());
}

void SearchAndReplacePaneOptionsView::updateReplaceActionPopUpButton()
{
    if (!m_replaceActionPopUp) {
        m_replaceActionPopUp = new SearchAndReplacePopUpButton(false, m_replaceGroup);
        m_replaceActionPopUp->setFont(TQDrawing_FontHelper::semiboldSystemFontOfSize(13));
        connect(m_replaceActionPopUp, &QComboBox::activated, this, [this](int index) {
            if (m_controller && m_replaceActionPopUp)
                m_controller->setReplaceActionKey(m_replaceActionPopUp->itemData(index).toString());
        });
        m_replaceActionPopUp->show();
    }
    QSignalBlocker blocker(m_replaceActionPopUp);
    // Read before clear(), which resets the index to -1.
    const int previous = m_replaceActionPopUp->currentIndex();
    m_replaceActionPopUp->clear();
    // The keys are fetched before replaceActionKey() is read below, so the selection is looked up
    // with the key the controller holds after this call.
    const QStringList keys =
        m_controller->returnAvailableReplaceActionKeysAndUpdateSelectedReplaceActionKey(true);
    for (const QString &key : keys)
        m_replaceActionPopUp->addItem(
            SearchAndReplaceController::localizedNameForReplaceActionKey(key), key);
    const int selected = int(keys.indexOf(m_controller->replaceActionKey()));
    // If the controller's key is not listed, the earlier position is kept as far as the new list
    // reaches: with index 3 before and two keys now, min(3, 1) selects index 1. An empty list
    // gives -1.
    m_replaceActionPopUp->setCurrentIndex(selected >= 0 ? selected
                                                        : std::min(previous, int(keys.size()) - 1));
}

void SearchAndReplacePaneOptionsView::removeSearchTextControls()
{
    // An edit that is still pending is dropped with its field. A timer left running would also
    // keep a field made later from being refreshed from the controller.
    m_searchCommitTimer.stop();
    removeControl(m_searchTextField);
    removeControl(m_comparisonPopUp);
    removeControl(m_textOptionsPopUp);
}

void SearchAndReplacePaneOptionsView::removeSearchObjectControls()
{
    removeControl(m_searchObjectField);
}

void SearchAndReplacePaneOptionsView::removeSearchSelectionControls()
{
    removeControl(m_searchSelectionPopUp);
}

void SearchAndReplacePaneOptionsView::removeReplaceTextControls()
{
    // As on the search side, the pending edit goes with the field.
    m_replaceCommitTimer.stop();
    removeControl(m_replaceTextField);
}

void SearchAndReplacePaneOptionsView::removeReplaceObjectControls()
{
    removeControl(m_replaceObjectField);
}

void SearchAndReplacePaneOptionsView::removeReplaceSelectionControls()
{
    removeControl(m_replaceSelectionPopUp);
}

// --- Apply ---------------------------------------------------------------------------------

void SearchAndReplacePaneOptionsView::applyAction()
{
    if (!m_controller)
        return;
    // The replacement never runs with text that is still waiting for its timer.
    commitPendingTexts();
    // Tested after the commit, since the text just handed over may change the answer. Return in a
    // text field comes here even when the apply button is disabled, so the button's state alone is
    // no guard.
    if (!m_controller->optionsValidForSearchAndReplace())
        return;
    // Once the user has ticked the suppression box, the replacement runs without a question.
    if (UserDefaults::standardUserDefaults().boolForKey(SuppressApplyAlertKey)) {
        performReplace();
        return;
    }
    // A question left from an earlier apply is torn down before the assignment below destroys it.
    if (m_applyQuestion)
        m_applyQuestion->teardown();
    m_applyQuestion = std::make_unique<AlertPresenter>();
    // The count goes in twice: as a number for the choice of message, and as text for its
    // placeholder, formatted by the locale, so that 1234 reads 1,234 in US English.
    m_applyQuestion->setMessageText(
        L10n::coreCount(QStringLiteral("_Scopes_SearchAndReplace_ApplySearchAndReplaceAlertMessage"),
                        qint64(m_controller->selectedObjects().size()), QStringLiteral("CoreScopes"))
            .arg(QLocale().toString(qlonglong(m_controller->selectedObjects().size()))));
    m_applyQuestion->setInformativeText(
        scopesText("_Scopes_SearchAndReplace_ApplySearchAndReplaceAlertInformative"));
    // The order of the buttons matters: the first one added answers with FirstButtonReturn, which
    // the handler below takes as consent.
    m_applyQuestion->addButtonWithTitle(
        L10n::core(QStringLiteral("_Common_OKButton"), QStringLiteral("CoreCommon")));
    m_applyQuestion->addButtonWithTitle(
        L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    m_applyQuestion->setShowsSuppressionButton(true);
    // The sheet answers later, when the view may be gone. The presenter belongs to the view, so
    // self is tested before question is used.
    QPointer<SearchAndReplacePaneOptionsView> self(this);
    AlertPresenter *question = m_applyQuestion.get();
    m_applyQuestion->beginSheetModalForWindow(this, [self, question](int response) {
        if (!self)
            return;
        // Stored before the response is looked at, so the tick is kept with either button.
        UserDefaults::standardUserDefaults().setBool(SuppressApplyAlertKey,
                                                     question->isSuppressionButtonChecked());
        if (response == AlertPresenter::FirstButtonReturn)
            self->performReplace();
    });
    if (QWidget *focus = window() ? window()->focusWidget() : nullptr)
        focus->clearFocus();
}

// Common end of both ways to apply, with and without the question.
void SearchAndReplacePaneOptionsView::performReplace()
{
    if (m_controller)
        m_controller->performReplace();
    // A field that has the focus is skipped when the texts are refreshed from the controller;
    // dropping the focus lets the next update write to it again.
    if (QWidget *focus = window() ? window()->focusWidget() : nullptr)
        focus->clearFocus();
}

// --- Layout --------------------------------------------------------------------------------

int SearchAndReplacePaneOptionsView::groupWidthForWidth(int width)
{
    // The content leaves 20 on either side and stops growing at 1000. For a width of 800 that is
    // 760, and each group gets (760 - 20) / 2 = 370; from 1040 upward a group stays at 490.
    const int content = int(std::min(width - 40, 1000));
    return int(std::lround((content - 20) / 2.0));
}

// Does nothing in the measuring pass or for a missing control, so the layout functions can call it
// without testing. The frame is in the group's coordinates.
void SearchAndReplacePaneOptionsView::placeControl(QWidget *control,
                                                   SearchAndReplacePaneOptionsGroupView *group,
                                                   const QRect &frame, bool setFrames)
{
    if (!setFrames || !control || !group)
        return;
    // setParent() hides a widget, which is one reason for the show() below.
    if (control->parentWidget() != group)
        control->setParent(group);
    control->setGeometry(frame);
    control->show();
}

// Walks down the group with y as the next free line and returns the height needed, in both passes
// alike; setFrames decides whether controls are moved as well. g is the width of the group, and
// controls keep 20 from its sides. The caller must have a controller.
int SearchAndReplacePaneOptionsView::layoutSearchSubViewsAndReturnHeightForWidth(int g,
                                                                                 bool setFrames)
{
    if (!m_searchGroup)
        return 0;
    int y = m_searchGroup->layoutHeaderSubViewsAndReturnHeightForWidth(g, setFrames, false);
    // A missing control counts as height 0, though the gap after it may still be added.
    auto height = [](QWidget *w) { return w ? w->sizeHint().height() : 0; };
    if (m_controller->showEntityNameControl() && m_entitiesPopUp) {
        placeControl(m_entitiesPopUp, m_searchGroup, QRect(20, y, g - 40, height(m_entitiesPopUp)),
                     setFrames);
        y = height(m_entitiesPopUp) + 10 + y;
    }
    placeControl(m_searchActionPopUp, m_searchGroup,
                 QRect(20, y, g - 40, height(m_searchActionPopUp)), setFrames);
    // Each full-width pop-up moves y by its height plus 10: from 60, one that is 24 high leads to
    // 94.
    y = height(m_searchActionPopUp) + 10 + y;
    switch (m_controller->searchAndReplaceType()) {
    case SearchAndReplaceAction::TextType: {
        placeControl(m_searchTextField, m_searchGroup,
                     QRect(20, y, g - 40, height(m_searchTextField)), setFrames);
        const int y2 = height(m_searchTextField) + 5 + y;
        // With g = 370, half is 165: the left pop-up spans 20 to 182 and the right one 188 to 350.
        // That leaves a gap of 6 between them and 20 at the right edge.
        const int half = (g - 40) / 2;
        placeControl(m_comparisonPopUp, m_searchGroup,
                     QRect(20, y2, half - 3, height(m_comparisonPopUp)), setFrames);
        placeControl(m_textOptionsPopUp, m_searchGroup,
                     QRect(half + 23, y2, half - 3, height(m_textOptionsPopUp)), setFrames);
        // The two pop-ups share a row, so the taller one counts, plus 20 below it.
        return std::max(height(m_comparisonPopUp), height(m_textOptionsPopUp)) + y2 + 20;
    }
    case SearchAndReplaceAction::ObjectType:
    case SearchAndReplaceAction::SelectionType: {
        // An update for one of these types removes the other's control, so whichever exists is the
        // one to place.
        QWidget *control = m_searchObjectField ? static_cast<QWidget *>(m_searchObjectField)
                                               : static_cast<QWidget *>(m_searchSelectionPopUp);
        placeControl(control, m_searchGroup, QRect(20, y, g - 40, height(control)), setFrames);
        return height(control) + y + 20;
    }
    default:
        return y + 20;
    }
}

// Returns the least height the group needs. groupHeight matters just for placing the button, which
// is why the measuring pass can give 0.
int SearchAndReplacePaneOptionsView::layoutReplaceSubViewsAndReturnHeightForWidth(int g,
                                                                                  int groupHeight,
                                                                                  bool setFrames)
{
    if (!m_replaceGroup)
        return 0;
    int y = m_replaceGroup->layoutHeaderSubViewsAndReturnHeightForWidth(g, setFrames, false);
    auto height = [](QWidget *w) { return w ? w->sizeHint().height() : 0; };
    placeControl(m_replaceActionPopUp, m_replaceGroup,
                 QRect(20, y, g - 40, height(m_replaceActionPopUp)), setFrames);
    y = height(m_replaceActionPopUp) + 10 + y;
    QWidget *control = nullptr;
    switch (m_controller->searchAndReplaceType()) {
    case SearchAndReplaceAction::TextType:
        control = m_replaceTextField;
        break;
    case SearchAndReplaceAction::ObjectType:
        control = m_replaceObjectField;
        break;
    case SearchAndReplaceAction::SelectionType:
        control = m_replaceSelectionPopUp;
        break;
    default:
        break;
    }
    // Bottom of the last control above the button; without a control it stays at y.
    int b = y;
    if (control) {
        placeControl(control, m_replaceGroup, QRect(20, y, g - 40, height(control)), setFrames);
        b = height(control) + y;
    }
    const int buttonHeight = height(m_applyButton);
    // The button hangs from the bottom edge and not from the control above it: in a group 220
    // high, a button of 30 starts at 170. Extra height from a taller search group therefore ends
    // up above the button.
    placeControl(m_applyButton, m_replaceGroup,
                 QRect(20, groupHeight - buttonHeight - 20, g - 40, buttonHeight), setFrames);
    return buttonHeight + (b + 10) + 20;
}

int SearchAndReplacePaneOptionsView::layoutSubViewsAndReturnHeightForWidth(int width,
                                                                           bool setFrames, bool)
{
    if (!m_controller)
        return 0;
    const int g = groupWidthForWidth(width);
    // First pass: both sides are measured without moving controls, because the common height must
    // be known before the apply button can be placed.
    const int hs = layoutSearchSubViewsAndReturnHeightForWidth(g, false);
    const int hr = layoutReplaceSubViewsAndReturnHeightForWidth(g, 0, false);
    // Both boxes get the height of the taller one, so they end on the same line.
    const int h = std::max(hs, hr);
    const int y0 = Inset + 10;
    if (m_searchGroup && m_replaceGroup) {
        // The frames first, so the controls are placed in groups of their final size.
        m_searchGroup->setGeometry(width / 2 - g - 10, y0, g, h);
        // For a width of 800 and g = 370 the groups start at 20 and 410, which leaves 20 between
        // them and 20 at both outer edges.
        m_replaceGroup->setGeometry(width / 2 + 10, y0, g, h);
        if (setFrames) {
            layoutSearchSubViewsAndReturnHeightForWidth(g, true);
            layoutReplaceSubViewsAndReturnHeightForWidth(g, h, true);
        }
    }
    // The full height the options need: the space above the groups, the groups, and 20 below.
    return y0 + h + 20;
}

void SearchAndReplacePaneOptionsView::layoutAnimated(bool)
{
    // Laying out the container at the end can resize this view, and resizeEvent() comes back here;
    // the flag stops that recursion.
    if (m_tornDown || m_layingOut)
        return;
    // Puts the flag back on leaving the function, after the container has been laid out as well.
    const QScopedValueRollback<bool> guard(m_layingOut, true);
    layoutSubViewsAndReturnHeightForWidth(width(), true, false);
    // The boxes are painted by this view and not by the groups, so moving the groups has to
    // repaint this view too.
    update();
    // The splitter follows the options' height.
    if (m_pane)
        if (auto *container = m_pane->functionPaneContainerView())
            container->layoutSubViewControllersAndAnimate(false);
}

// Sets the two highlight colours on whichever groups exist and repaints. It can be called at any
// time, even before the groups are made.
void SearchAndReplacePaneOptionsView::updateViewAppearance()
{
    if (m_searchGroup)
        m_searchGroup->setHighlightColor(QColor::fromRgbF(0.87f, 0.54f, 0.31f));
    if (m_replaceGroup)
        m_replaceGroup->setHighlightColor(QColor::fromRgbF(0.15f, 0.36f, 0.59f));
    // Repainted on its own, since an update of this view does not by itself stand for one of its
    // descendants.
    if (m_applyButton)
        m_applyButton->update();
    update();
}

// The group width and positions derive from the view's width, so a resize needs a full layout.
void SearchAndReplacePaneOptionsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutAnimated(false);
}

void SearchAndReplacePaneOptionsView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new palette, as after a switch between light and dark, changes what the boxes are drawn
    // with, so they are painted again.
    if (event->type() == QEvent::PaletteChange)
        updateViewAppearance();
}

// Runs before the children paint, so the icons, titles and controls appear on top of the boxes
// drawn here. Both boxes share one painter in this view's coordinates.
void SearchAndReplacePaneOptionsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The replace box first: the search box and its arrow lie above it.
    if (m_replaceGroup)
        m_replaceGroup->paintBoxInParent(&painter);
    if (m_searchGroup)
        m_searchGroup->paintBoxInParent(&painter);
}
