/*
 * Keeps one row per listed object and turns user actions on a row into requests to the editor. A
 * refresh runs rebuildContent(), which reuses the row already held for an object, lets the
 * subclass fill it and compares fingerprints to decide whether the row's delegates hear of a
 * change. The row list is the shared state: lookups, menus and observedObjects() read it, a
 * rebuild replaces it at its very end, and teardown() empties it. Menu actions hold the object,
 * not the row, and find the row again when they run.
 */
#include "core/edit/BaseEditListContentController.h"

#include "core/edit/BaseEditController.h"
#include "core/edit/EditControllerContentProvider.h"
#include "core/edit/EditControllerDebugDescription.h"
#include "core/forms/FreeformControlsMagicNumber.h"
#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/FreeformControlsMenuSeparatorItem.h"
#include "core/model/ManagedObjectContext.h"
#include "platform/L10n.h"

#include <QHash>
#include <QPointer>

BaseEditListContentControllerRow::BaseEditListContentControllerRow(BaseObject *object)
    : m_object(object)
    , m_updateMagicNumber(FreeformControlsMagicNumber::next())
{
}

// Only stores the texts; neither the update number nor the delegates are touched. During a rebuild
// one fingerprint comparison after configureRow() covers all setters together, so a caller outside
// a rebuild has to follow up with noteChanged().
void BaseEditListContentControllerRow::setTexts(const QString &title, const QString &subtitle,
                                                const QString &detail)
{
    m_title = title;
    m_subtitle = subtitle;
    m_detail = detail;
}

QString BaseEditListContentControllerRow::identifier() const
{
    return m_object ? m_object->uniqueID() : QString();
}

void BaseEditListContentControllerRow::setRowExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    // Delegates are called while isRowExpanded() still returns the old value, so they can record
    // the state they are leaving. The notice that follows the change comes from noteChanged().
    m_delegates.forEach([this](BaseEditListContentControllerRowDelegate *d) {
        d->editListContentControllerRowWillExpandOrCollapse(this);
    });
    m_expanded = expanded;
    noteChanged();
}

void BaseEditListContentControllerRow::setPlatformIcon(const QString &iconName)
{
    m_platformIcon = iconName;
}

void BaseEditListContentControllerRow::setControlsDescription(
    FreeformControlsDescriptionPtr controls)
{
    m_controls = std::move(controls);
}

// The separator characters keep neighbouring fields apart: title "ab" with subtitle "c" must not
// equal title "a" with subtitle "bc". Hidden state, icon opacity and expansion are not included,
// so a change in those alone does not make a rebuild call noteChanged().
QString BaseEditListContentControllerRow::contentFingerprint() const
{
    QString fingerprint =
        m_title + u'\x1f' + m_subtitle + u'\x1f' + m_detail + u'\x1f' + m_platformIcon;
    if (m_controls) {
        for (const auto &section : m_controls->sections()) {
            for (const auto &control : section->controlDescriptions()) {
                fingerprint +=
                    u'\x1e' + EditControllerDebugDescription::controlKindName(control.get()) +
                    control->identifier() + u'=' +
                    EditControllerDebugDescription::valueFingerprint(control->findValue());
            }
        }
    }
    return fingerprint;
}

void BaseEditListContentControllerRow::noteChanged()
{
    // The number moves before the delegates are called, so one that reads updateMagicNumber() in
    // its callback gets the new value.
    m_updateMagicNumber = FreeformControlsMagicNumber::next();
    m_delegates.forEach([this](BaseEditListContentControllerRowDelegate *d) {
        d->baseEditListContentControllerRowDidUpdate(this);
    });
}

BaseEditListContentControllerRow *
BaseEditListContentController::rowForObject(BaseObject *object) const
{
    for (const auto &row : m_rows)
        if (row->object() == object)
            return row.get();
    return nullptr;
}

BaseEditListContentControllerRow *
BaseEditListContentController::findRowForIdentifier(const QString &identifier) const
{
    // A row without an object also has an empty identifier, so an empty search must not reach the
    // comparison.
    if (identifier.isEmpty())
        return nullptr;
    for (const auto &row : m_rows)
        if (row->identifier() == identifier)
            return row.get();
    return nullptr;
}

int BaseEditListContentController::indexOfRow(const BaseEditListContentControllerRow *row) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].get() == row)
            return int(i);
    return -1;
}

bool BaseEditListContentController::isAnyRowExpanded() const
{
    for (const auto &row : m_rows)
        if (row->isRowExpanded())
            return true;
    return false;
}

void BaseEditListContentController::rowWasOpened(BaseEditListContentControllerRow *row)
{
    if (row && editController())
        editController()->requestEditForObject(row->object(), false, className());
}

bool BaseEditListContentController::canOpenRow(const BaseEditListContentControllerRow *row) const
{
    return row && row->object() && editController();
}

QString BaseEditListContentController::removeRowTitle(const BaseEditListContentControllerRow *) const
{
    return L10n::core(QStringLiteral("_Common_RemoveButton"), QStringLiteral("CoreCommon"));
}

// The card pointer is only compared here, never followed, because the card may be gone when the
// returned function runs; the guarded controller pointer turns null by itself. The action, which
// may capture the card, runs only once that card has been found among those currently shown.
// Otherwise the call silently does nothing.
std::function<void()> BaseEditListContentController::whileShown(
    BaseObject *object, std::function<void(BaseObject *object)> action)
{
    QPointer<BaseEditController> controller = editController();
    const BaseEditListContentController *card = this;
    return [controller, card, object, action = std::move(action)] {
        EditControllerContentProvider *provider =
            controller ? controller->currentContentProvider() : nullptr;
        if (!provider || !object || object->isDeleted() || !object->managedObjectContext())
            return;
        for (const BaseEditContentControllerPtr &shown : provider->contentControllers())
            if (shown.get() == card) {
                action(object);
                // Leaves at once, since the action may change the very list of cards this loop is
                // walking.
                return;
            }
    };
}

// Separators go in only between groups that have items. Opening, two added items and removing give
// six entries: open, separator, two items, separator, remove. If only removing is possible, the
// menu is that single item.
FreeformControlsMenuItems
BaseEditListContentController::menuItemsForRow(BaseEditListContentControllerRow *row)
{
    FreeformControlsMenuItems items;
    if (!row || !row->object())
        return items;
    BaseObject *object = row->object();
    // Looks the row up by object when the item is chosen; a refresh while the menu was open may
    // have dropped the row it was built for.
    auto sameRow = [this](BaseObject *o) { return rowForObject(o); };
    if (canOpenRow(row)) {
        auto open = whileShown(object, [this, sameRow](BaseObject *o) {
            if (BaseEditListContentControllerRow *current = sameRow(o))
                rowWasOpened(current);
        });
        items.push_back(std::make_shared<FreeformControlsMenuItem>(
            L10n::core(QStringLiteral("_EditList_OpenRowMenuItem"), QStringLiteral("CoreEdit")),
            [open](FreeformControlsMenuItem *) { open(); }));
    }
    FreeformControlsMenuItems more = additionalMenuItemsForRow(row);
    if (!more.empty()) {
        if (!items.empty())
            items.push_back(std::make_shared<FreeformControlsMenuSeparatorItem>());
        items.insert(items.end(), more.begin(), more.end());
    }
    // Read-only mode is checked while the menu is built, not again when the item is chosen.
    if (canRemoveRow(row) && editController() && !editController()->isReadOnly()) {
        auto remove = whileShown(object, [this, sameRow](BaseObject *o) {
            if (BaseEditListContentControllerRow *current = sameRow(o))
                removeRow(current);
        });
        if (!items.empty())
            items.push_back(std::make_shared<FreeformControlsMenuSeparatorItem>());
        items.push_back(std::make_shared<FreeformControlsMenuItem>(
            removeRowTitle(row), [remove](FreeformControlsMenuItem *) { remove(); }));
    }
    return items;
}

void BaseEditListContentController::teardown()
{
    m_rows.clear();
    BaseEditContentController::teardown();
}

QSet<BaseObject *> BaseEditListContentController::observedObjects() const
{
    QSet<BaseObject *> objects = BaseEditContentController::observedObjects();
    for (const auto &row : m_rows) {
        objects.insert(row->object());
        for (BaseObject *o : additionalObservedObjectsForRow(row->object()))
            if (o)
                objects.insert(o);
    }
    return objects;
}

namespace {

// The kinds and identifiers of the form's controls, in order; visibility is left out, the shown
// form takes it over.
QString controlsStructure(const FreeformControlsDescription *controls)
{
    QString structure;
    if (!controls)
        return structure;
    for (const auto &section : controls->sections())
        for (const auto &control : section->controlDescriptions())
            structure += EditControllerDebugDescription::controlKindName(control.get()) + u':' +
                         control->identifier() + u';';
    return structure;
}

// Walks the controls in the same order as controlsStructure(), so forms of equal structure pair up
// index by index, even where their section boundaries differ.
std::vector<FreeformControlsBaseControlDescription *>
allControls(const FreeformControlsDescription *controls)
{
    std::vector<FreeformControlsBaseControlDescription *> all;
    for (const auto &section : controls->sections())
        for (const auto &control : section->controlDescriptions())
            all.push_back(control.get());
    return all;
}

} // namespace

void BaseEditListContentController::keepShownControlsIfAlike(
    BaseEditListContentControllerRow *row, const FreeformControlsDescriptionPtr &shown,
    bool changed)
{
    // Nothing to reconcile: either the row had no form before, as with a new row, or
    // configureRow() left the same form in place.
    if (!shown || shown == row->controlsDescriptionPointer())
        return;
    if (controlsStructure(shown.get()) == controlsStructure(row->controlsDescription())) {
        // Same controls: the shown form stays (its controls read the model live, and the one
        // being typed into keeps its text and the focus); it only takes over what is shown.
        // The fresh form is held until the loop below has read it: the row lets go of it.
        const FreeformControlsDescriptionPtr freshControls = row->controlsDescriptionPointer();
        const std::vector<FreeformControlsBaseControlDescription *> fresh =
            allControls(freshControls.get());
        const std::vector<FreeformControlsBaseControlDescription *> kept = allControls(shown.get());
        row->setControlsDescription(shown);
        for (size_t i = 0; i < kept.size(); ++i) {
            // A control gets either its new hidden state or a content notice, not both. The
            // changed flag is for the whole row, so one altered value notifies each control whose
            // visibility stayed the same.
            if (kept[i]->hidden() != fresh[i]->hidden())
                kept[i]->setHidden(fresh[i]->hidden());
            else if (changed)
                kept[i]->noteContentChanged();
        }
    } else {
        // The row has already let go of this form, and the caller's copy ends with its loop turn.
        // Handing it to the editor keeps it from being destroyed here, perhaps while one of its
        // own controls is still handling the input that led to the rebuild.
        editController()->keepAliveUntilNextTurn(shown);
    }
}

BaseEditContentController::Fingerprint BaseEditListContentController::rebuildContent()
{
    configureCard();
    QHash<BaseObject *, BaseEditListContentControllerRowPtr> previous;
    for (const auto &row : m_rows)
        previous.insert(row->object(), row);

    Fingerprint fingerprint;
    std::vector<BaseEditListContentControllerRowPtr> rows;
    const ObjectList objects = objectsForRows();
    rows.reserve(objects.size());
    for (BaseObject *object : objects) {
        BaseEditListContentControllerRowPtr row = previous.value(object);
        const bool isNew = !row;
        if (isNew)
            row = std::make_shared<BaseEditListContentControllerRow>(object);
        // Takes the fingerprint stored at the last build instead of computing one now. If the
        // stored one holds "Ann" and the user has typed "Anna" into a live control, a fresh one
        // would already say "Anna" and the change would go unnoticed.
        const QString before = isNew ? QString() : row->builtContentFingerprint();
        // Has to be fetched before configureRow(), which may put a new form into the row.
        const FreeformControlsDescriptionPtr shownControls = row->controlsDescriptionPointer();
        configureRow(row.get());
        const QString after = row->contentFingerprint();
        row->setBuiltContentFingerprint(after);
        keepShownControlsIfAlike(row.get(), shownControls, before != after);
        // Comes after the form has been settled, so delegates that react at once see the form the
        // row will keep. New rows have no earlier state to differ from and are left out.
        if (!isNew && before != after)
            row->noteChanged();
        // The layout part holds object addresses in order: objects at 0x10 and 0x2a give "10;2a;".
        // Adding, removing or reordering rows changes it, while an edited text moves only the
        // content part.
        fingerprint.layout += QString::number(quintptr(object), 16) + u';';
        fingerprint.content += after + u'\x1d';
        rows.push_back(std::move(row));
    }
    // Replaced last, so lookups made from configureRow() still see the previous rows. Rows whose
    // object is no longer listed are released when this function ends, unless someone else holds
    // them.
    m_rows = std::move(rows);
    return fingerprint;
}
