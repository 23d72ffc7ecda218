/*
 * Keeps the state of one editor card and two change numbers that tell views whether to redraw or
 * to lay out again. Setters move the numbers at once, while refresh() rebuilds through the
 * subclass and moves them only when the resulting fingerprints differ from the last ones. Each
 * refresh also records the observed objects, which isAffectedByObjects() later tests against a set
 * of changes.
 */
#include "core/edit/BaseEditContentController.h"

#include "core/edit/BaseEditController.h"
#include "core/edit/EditControllerContentProvider.h"
#include "core/forms/FreeformControlsMagicNumber.h"

BaseEditContentController::BaseEditContentController(BaseEditController *editController)
    : m_editController(editController)
    , m_updateMagicNumber(FreeformControlsMagicNumber::next())
    , m_layoutMagicNumber(FreeformControlsMagicNumber::next())
{
}

BaseEditContentController::~BaseEditContentController() = default;

void BaseEditContentController::teardown()
{
    // Releases only this controller's share; a holder of the shared pointer keeps the description
    // alive. With the observed set cleared, only entity names can match changes until the next
    // refresh.
    m_barControls.reset();
    m_observed.clear();
}

// Looked up on every call, so it follows the edit controller's current provider. Null without an
// edit controller or provider, so callers must check.
BaseObject *BaseEditContentController::rootObject() const
{
    EditControllerContentProvider *provider =
        m_editController ? m_editController->currentContentProvider() : nullptr;
    return provider ? provider->rootObject() : nullptr;
}

bool BaseEditContentController::isInEditingMode() const
{
    return m_editController && m_editController->isInEditingMode();
}

double BaseEditContentController::controlSizeModeScaling() const
{
    return m_editController ? m_editController->controlSizeModeScaling() : 1.0;
}

void BaseEditContentController::setHidden(bool hidden)
{
    // An equal value leaves both numbers alone, which spares views a needless layout pass.
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    noteLayoutChanged();
}

void BaseEditContentController::setShowProgressIndicator(bool show)
{
    if (m_showProgressIndicator == show)
        return;
    m_showProgressIndicator = show;
    noteContentChanged();
}

void BaseEditContentController::setLargePlaceholder(const QString &text)
{
    if (m_largePlaceholder == text)
        return;
    m_largePlaceholder = text;
    noteLayoutChanged();
}

void BaseEditContentController::setSmallPlaceholder(const QString &text)
{
    if (m_smallPlaceholder == text)
        return;
    m_smallPlaceholder = text;
    noteLayoutChanged();
}

void BaseEditContentController::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    noteContentChanged();
}

void BaseEditContentController::setCountToDisplayAfterTitle(int count)
{
    if (m_count == count)
        return;
    m_count = count;
    noteContentChanged();
}

void BaseEditContentController::setBarControlsDescription(
    FreeformControlsDescriptionPtr description)
{
    // Nothing is compared here, so a direct call moves the update number even for the same
    // description.
    m_barControls = std::move(description);
    noteContentChanged();
}

void BaseEditContentController::setPlatformAccentColorToUse(const QColor &color)
{
    if (m_accentColor == color)
        return;
    m_accentColor = color;
    noteContentChanged();
}

void BaseEditContentController::setPlatformIcon(const QString &iconName)
{
    if (m_platformIcon == iconName)
        return;
    m_platformIcon = iconName;
    noteContentChanged();
}

void BaseEditContentController::noteContentChanged()
{
    m_updateMagicNumber = FreeformControlsMagicNumber::next();
}

// A new layout also needs a redraw, so both numbers move together.
void BaseEditContentController::noteLayoutChanged()
{
    m_updateMagicNumber = FreeformControlsMagicNumber::next();
    m_layoutMagicNumber = FreeformControlsMagicNumber::next();
}

QSet<BaseObject *> BaseEditContentController::observedObjects() const
{
    QSet<BaseObject *> objects;
    if (BaseObject *root = rootObject())
        objects.insert(root);
    return objects;
}

bool BaseEditContentController::isAffectedByObjects(const QSet<BaseObject *> &changed) const
{
    // Compares pointers with the set from the last refresh. The entity check below catches objects
    // that did not exist then, such as a newly added label.
    if (m_observed.intersects(changed))
        return true;
    const QStringList entities = observedEntityNames();
    for (BaseObject *object : changed)
        for (const QString &entity : entities)
            if (object && object->isKindOfEntity(entity))
                return true;
    return false;
}

void BaseEditContentController::refresh()
{
    // The setters inside the rebuild bump numbers of their own; what counts is the outcome.
    const quint64 update = m_updateMagicNumber;
    const quint64 layout = m_layoutMagicNumber;
    Fingerprint fingerprint = rebuildContent();
    // Added after the rebuild because the subclass may set these values in it. Title "Notes",
    // count 3 and icon "note" append "|Notes|3|note".
    fingerprint.content +=
        QStringLiteral("|%1|%2|%3").arg(m_title).arg(m_count).arg(m_platformIcon);
    // The size mode belongs to the layout fingerprint, so switching it forces a new layout even
    // when the rows stay the same.
    const int sizeMode = m_editController ? m_editController->controlSizeMode() : 0;
    fingerprint.layout += QStringLiteral("|%1|%2|%3|%4")
                              .arg(m_hidden)
                              .arg(sizeMode)
                              .arg(m_largePlaceholder, m_smallPlaceholder);
    m_observed = observedObjects();
    // Undoes whatever the setters moved during the rebuild, so that only the comparison below
    // decides.
    m_updateMagicNumber = update;
    m_layoutMagicNumber = layout;
    // The first build always counts as a layout change, even if its fingerprint equals the empty
    // initial one.
    if (!m_everBuilt) {
        m_everBuilt = true;
        m_shown = fingerprint;
        noteLayoutChanged();
        return;
    }
    // Layout is tested first because it moves both numbers. A changed title alone moves just the
    // update number; a changed placeholder moves both.
    if (fingerprint.layout != m_shown.layout)
        noteLayoutChanged();
    else if (fingerprint.content != m_shown.content)
        noteContentChanged();
    m_shown = fingerprint;
}
