/*
 * Keeps the selection within a chart container and turns edits to it into container transactions.
 * A new selection picks an option set for its common kind and fills it with values; a value
 * changed there comes back through the delegate method and is applied to the selected objects. The
 * container then announces the change, which trims the selection and refreshes the options. Two
 * flags, m_refreshingValues and m_applyingValue, keep this circle from feeding itself. The
 * selection holds plain pointers to objects of the container, so it is emptied before the
 * container is released.
 */
#include "ChartsEditor.h"

#include "BackgroundGeneratorChartCompositorObject.h"
#include "ChartCompositorObjectsContainer.h"
#include "ChartsEditorDelegate.h"
#include "ChartsEditorObjectConfiguration.h"
#include "ChartCompositorPersonItemObject.h"
#include "ChartPersonEntryRepresentation.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include "platform/L10n.h"

#include <QPainter>
#include <QSet>
#include <QUuid>

#include <algorithm>

ChartsEditor::ChartsEditor(QObject *parent)
    : QObject(parent)
{
}

ChartsEditor::~ChartsEditor()
{
    teardown();
}

// Clears the selection directly instead of through setSelectedObjects(), so no delegate or signal
// runs while the editor is going away. A second call finds nothing left to release.
void ChartsEditor::teardown()
{
    if (m_container)
        m_container->removeDelegate(this);
    m_container.reset();
    m_selection.clear();
    m_delegates.clear();
    if (m_configuration) {
        m_configuration->removeDelegate(this);
        m_configuration->returnConfiguration();
        m_configuration = nullptr;
    }
}

void ChartsEditor::setChartCompositorObjectsContainer(std::shared_ptr<ChartCompositorObjectsContainer> container)
{
    if (container == m_container)
        return;
    if (m_container)
        m_container->removeDelegate(this);
    // Done while m_container still holds the old chart: the delegates are handed the old
    // selection, whose objects must still exist.
    setSelectedObjects({});
    m_container = std::move(container);
    if (m_container)
        m_container->addDelegate(this);
}

void ChartsEditor::setIsInReadOnlyMode(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    // Set before the selection is cleared, because both setSelectedObjects() and
    // rebuildConfigurations() read it.
    m_readOnly = readOnly;
    setSelectedObjects({});
    // With nothing selected the call above returns early, so this one makes sure the change of
    // mode is announced.
    rebuildConfigurations();
}

bool ChartsEditor::isObjectSelected(const BaseChartCompositorObject *object) const
{
    return std::find(m_selection.begin(), m_selection.end(), object) != m_selection.end();
}

// Reduces the request to what may be selected: null pointers, repeats, the root node and objects
// outside the container are dropped, and in read-only mode nothing remains. The caller's order is
// kept, which matters because the first object supplies the kind and the values shown.
void ChartsEditor::setSelectedObjects(const QList<BaseChartCompositorObject *> &objects)
{
    QList<BaseChartCompositorObject *> selection;
    QSet<const BaseChartCompositorObject *> seen;
    if (m_container && !m_readOnly)
        for (BaseChartCompositorObject *o : objects)
            if (o && !seen.contains(o) && o != m_container->rootNode() && m_container->containsObject(o)) {
                seen.insert(o);
                selection << o;
            }
    // Order counts here: A, B after B, A is a new selection, since another object now comes first.
    if (selection == m_selection)
        return;
    // Copied because the delegates get both lists. They are told last, when the option set already
    // fits the new selection.
    const QList<BaseChartCompositorObject *> old = m_selection;
    m_selection = selection;
    rebuildConfigurations();
    m_delegates.forEach([&](ChartsEditorDelegate *delegate) {
        delegate->chartsEditorDidChangeSelectedObjectsFromToNewSelectedObjects(this, old, m_selection);
    });
}

// Backgrounds can be selected but are left out of moving and aligning.
QList<BaseChartCompositorObject *> ChartsEditor::movableSelectedObjects() const
{
    QList<BaseChartCompositorObject *> movable;
    for (BaseChartCompositorObject *o : m_selection)
        if (o->kind() != BaseChartCompositorObject::BackgroundKind)
            movable << o;
    return movable;
}

// Option sets ---------------------------------------------------------------------------------

QList<ConfigurationUserInterface *> ChartsEditor::configurationsToDisplay() const
{
    if (!m_configuration)
        return {};
    return {m_configuration};
}

void ChartsEditor::rebuildConfigurations()
{
    // Only a starting value; it is read only once a common kind has been found.
    BaseChartCompositorObject::Kind kind = BaseChartCompositorObject::GroupKind;
    bool common = !m_selection.isEmpty() && !m_readOnly;
    // Two person boxes share one option set, but a person box together with a background gets
    // none.
    for (BaseChartCompositorObject *o : m_selection)
        if (o->kind() != m_selection.first()->kind())
            common = false;
    if (common)
        kind = m_selection.first()->kind();
    const bool wanted = common && ChartsEditorObjectConfiguration::kindHasOptions(kind);
    // The same kind keeps its option set (and so the panel) and only shows other values.
    if (wanted && m_configuration && m_configuration->objectKind() == kind) {
        refreshConfigurationValues();
        return;
    }
    // Still none: announced all the same, since why there is none may have changed.
    if (!wanted && !m_configuration) {
        Q_EMIT configurationsToDisplayChanged();
        return;
    }
    if (m_configuration) {
        m_configuration->removeDelegate(this);
        m_configuration->returnConfiguration();
        m_configuration = nullptr;
    }
    if (wanted) {
        m_configuration = new ChartsEditorObjectConfiguration(kind);
        // Filled before the editor becomes its delegate, so the first values are not taken for
        // edits by the user.
        refreshConfigurationValues();
        m_configuration->addDelegate(this);
    }
    Q_EMIT configurationsToDisplayChanged();
}

// Shows the values of the first selected object on behalf of the whole selection.
void ChartsEditor::refreshConfigurationValues()
{
    if (!m_configuration || m_selection.isEmpty())
        return;
    // A person box gets the person's conclusions and notes when it is first chosen; from then on
    // it keeps its own copy, edited for the chart alone.
    if (m_context && m_configuration->objectKind() == BaseChartCompositorObject::PersonItemKind)
        for (BaseChartCompositorObject *o : m_selection) {
            // The cast holds because an option set exists only when all selected objects are of
            // its kind.
            auto *box = static_cast<ChartCompositorPersonItemObject *>(o);
            if (box->entryRepresentation() || box->personUniqueID().isEmpty())
                continue;
            // Written straight to the box rather than through performEdit(), as this only fills in
            // what the options show. A person that is missing or deleted leaves the box without a
            // representation.
            if (auto *person = dynamic_cast<Person *>(m_context->objectForUniqueID(box->personUniqueID()));
                person && !person->isDeleted())
                box->setEntryRepresentation(ChartPersonEntryRepresentation::representationOfPerson(person));
        }
    // Setting a value can call back into didChangeValueForPropertyName(). Without the flag,
    // showing the first object's values would write them to the other selected objects.
    m_refreshingValues = true;
    for (const QString &name : m_configuration->propertyNames()) {
        const QVariant value =
            ChartsEditorObjectConfiguration::valueOfObject(m_selection.first(), name, m_container.get());
        // An invalid value means the object has none for this property, so the option keeps what
        // it had.
        if (value.isValid())
            m_configuration->setValue(value, name, true, false, true);
    }
    m_refreshingValues = false;
}

void ChartsEditor::didChangeValueForPropertyName(const QString &propertyName, const QVariant &,
                                                 const QVariant &toValue, BaseConfiguration *configuration)
{
    if (configuration != m_configuration || m_refreshingValues || m_readOnly || !m_container)
        return;
    // Only objects that differ are edited: if one of three boxes already has the new value, the
    // transaction holds two edits.
    QList<BaseChartCompositorObject *> changed;
    for (BaseChartCompositorObject *o : m_selection)
        if (ChartsEditorObjectConfiguration::valueOfObject(o, propertyName, m_container.get()) != toValue)
            changed << o;
    // The same value announced again: an object it holds was edited in place (a box's
    // conclusion texts), which only needs drawing again and is no step to undo.
    if (changed.isEmpty()) {
        Q_EMIT selectedObjectsNeedDisplay();
        return;
    }
    // The container's announcements would otherwise refresh the options halfway through the loop,
    // when some objects still have their old value.
    m_applyingValue = true;
    m_container->beginTransaction();
    for (BaseChartCompositorObject *o : changed) {
        const QVariant old = ChartsEditorObjectConfiguration::valueOfObject(o, propertyName, nullptr);
        // Applying a value may resize the object, so the frame is remembered as well.
        const QRectF oldFrame = o->frame();
        // Both functions capture copies, since they can run long after this call, when the
        // selection and the option set are different.
        m_container->performEdit(
            ChartCompositorObjectsContainer::ContentChange | ChartCompositorObjectsContainer::FrameChange, o,
            [o, propertyName, toValue] { ChartsEditorObjectConfiguration::applyValueToObject(o, propertyName, toValue); },
            [o, propertyName, old, oldFrame] {
                // The frame goes last, because applying the old value may itself change the size.
                ChartsEditorObjectConfiguration::applyValueToObject(o, propertyName, old);
                o->setFrame(oldFrame);
            });
    }
    // Ended before the flag is cleared, so an announcement made on closing the transaction is
    // covered too.
    m_container->endTransaction();
    m_applyingValue = false;
}

void ChartsEditor::chartCompositorObjectsContainerDidChange(ChartCompositorObjectsContainer *container, int,
                                                            const QList<BaseChartCompositorObject *> &)
{
    if (container != m_container.get())
        return;
    // Objects that left the chart (removed, or an addition undone) leave the selection.
    QList<BaseChartCompositorObject *> remaining;
    for (BaseChartCompositorObject *o : m_selection)
        if (m_container->containsObject(o))
            remaining << o;
    // A changed selection refreshes the options on its own path. Otherwise the values are read
    // again, as a move or an undo may have altered them.
    if (remaining != m_selection)
        setSelectedObjects(remaining);
    else if (!m_applyingValue)
        refreshConfigurationValues();
}

// Alignment -----------------------------------------------------------------------------------

QList<int> ChartsEditor::allPossibleAlignModeEnumsForCurrentSelection() const
{
    // Backgrounds do not count: one box and a background make 1, which offers no modes.
    const int count = int(movableSelectedObjects().size());
    QList<int> modes;
    if (m_readOnly || count < 2)
        return modes;
    modes << AlignLeftEdges << AlignRightEdges << AlignTopEdges << AlignBottomEdges << AlignHorizontalCentres
          << AlignVerticalCentres;
    // With two objects there is nothing in between to distribute. performAlignMode() applies the
    // same minimums.
    if (count >= 3)
        modes << DistributeHorizontally << DistributeVertically;
    return modes;
}

QString ChartsEditor::localizedStringForAlignMode(int mode)
{
    // Indexed by the mode, so the order must match the enum's, with DistributeVertically as its
    // last value.
    static const char *const keys[] = {"_ChartsEditor_AlignLeftEdges",   "_ChartsEditor_AlignRightEdges",
                                       "_ChartsEditor_AlignTopEdges",    "_ChartsEditor_AlignBottomEdges",
                                       "_ChartsEditor_AlignHorizontalCentres", "_ChartsEditor_AlignVerticalCentres",
                                       "_ChartsEditor_DistributeHorizontally", "_ChartsEditor_DistributeVertically"};
    if (mode < 0 || mode > DistributeVertically)
        return {};
    return L10n::core(QString::fromLatin1(keys[mode]), QStringLiteral("CoreCharts"));
}

QImage ChartsEditor::iconForAlignMode(int mode)
{
    if (mode < 0 || mode > DistributeVertically)
        return {};
    // Three bars and the line they meet at, drawn as a mask image (black on transparent).
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const bool vertical = mode == AlignTopEdges || mode == AlignBottomEdges || mode == AlignVerticalCentres ||
                          mode == DistributeVertically;
    if (!vertical)
        p.translate(32, 0), p.rotate(90);
    // Drawn for the vertical modes (bars standing side by side); the others are turned.
    const double lengths[] = {20, 12, 16};
    // The bars start at 4, 13 and 22 and are 6 wide, so they fill 4 to 28 of the 32 pixels with
    // gaps of 3.
    for (int i = 0; i < 3; ++i) {
        const double x = 4 + i * 9, w = 6, h = lengths[i];
        double y = 6;
        // Lengths of 20, 12 and 16 give tops of 6, 14 and 10, so the bars all end at 26, just
        // before the line at 27. Centred, they start at 6, 10 and 8 around 16.
        if (mode == AlignBottomEdges || mode == AlignRightEdges)
            y = 26 - h;
        else if (mode == AlignVerticalCentres || mode == AlignHorizontalCentres)
            y = 16 - h / 2;
        else if (mode == DistributeVertically || mode == DistributeHorizontally)
            y = 4 + i * 8, p.drawRoundedRect(QRectF(x, y, w, 8), 1.5, 1.5);
        if (mode != DistributeVertically && mode != DistributeHorizontally)
            p.drawRoundedRect(QRectF(x, y, w, h), 1.5, 1.5);
    }
    // Partly transparent, so in the mask the line comes out at about 63 percent (160 of 255)
    // beside the solid bars.
    p.setBrush(QColor(0, 0, 0, 160));
    if (mode == AlignTopEdges || mode == AlignLeftEdges)
        p.drawRect(QRectF(1, 3, 30, 2));
    else if (mode == AlignBottomEdges || mode == AlignRightEdges)
        p.drawRect(QRectF(1, 27, 30, 2));
    else if (mode == AlignVerticalCentres || mode == AlignHorizontalCentres)
        p.drawRect(QRectF(1, 15, 30, 2));
    // The painter must be finished before the image it draws on is changed and returned.
    p.end();
    image.setText(QStringLiteral("ArborloreTemplateImage"), QStringLiteral("1"));
    return image;
}

void ChartsEditor::performAlignMode(int mode, const QList<BaseChartCompositorObject *> &objects)
{
    if (m_readOnly || !m_container)
        return;
    QList<BaseChartCompositorObject *> movable;
    // The objects come from the caller and need not be the selection, so backgrounds and objects
    // outside the container are filtered out here again.
    for (BaseChartCompositorObject *o : objects)
        if (o && o->kind() != BaseChartCompositorObject::BackgroundKind && m_container->containsObject(o))
            movable << o;
    const bool distribute = mode == DistributeHorizontally || mode == DistributeVertically;
    if (movable.size() < (distribute ? 3 : 2) || mode < 0 || mode > DistributeVertically)
        return;
    // Measured over all frames before anything moves, so the target does not shift while objects
    // are moved one by one.
    QRectF bounds;
    for (BaseChartCompositorObject *o : movable)
        bounds = bounds.isNull() ? o->frame() : bounds.united(o->frame());
    // One transaction around all the moves, named after the mode.
    m_container->beginTransaction(localizedStringForAlignMode(mode));
    if (distribute) {
        // Equal gaps between neighbours, the outermost two staying where they are.
        const bool across = mode == DistributeHorizontally;
        // The placing below walks from one end to the other and needs the objects in order of
        // their centres. Objects with equal centres keep the order they were given in.
        std::stable_sort(movable.begin(), movable.end(), [across](auto *a, auto *b) {
            return across ? a->frame().center().x() < b->frame().center().x()
                          : a->frame().center().y() < b->frame().center().y();
        });
        double total = 0;
        for (BaseChartCompositorObject *o : movable)
            total += across ? o->frame().width() : o->frame().height();
        // Widths of 10, 20 and 10 within 0 to 100 leave 60 for two gaps, so 30 each and left edges
        // at 0, 40 and 90. If the objects need more room than the bounds have, the gap is negative
        // and they overlap evenly.
        const double gap = ((across ? bounds.width() : bounds.height()) - total) / (movable.size() - 1);
        double at = across ? bounds.left() : bounds.top();
        for (BaseChartCompositorObject *o : movable) {
            const QRectF f = o->frame();
            // Moves are relative, so the wanted position is turned into a distance from the
            // present one.
            m_container->moveObjects({o}, across ? QPointF(at - f.left(), 0) : QPointF(0, at - f.top()));
            at += (across ? f.width() : f.height()) + gap;
        }
    } else {
        for (BaseChartCompositorObject *o : movable) {
            const QRectF f = o->frame();
            QPointF delta;
            switch (mode) {
            // With left edges at 10 and 30 the bounds start at 10, so the distances are 0 and -20.
            case AlignLeftEdges: delta = {bounds.left() - f.left(), 0}; break;
            case AlignRightEdges: delta = {bounds.right() - f.right(), 0}; break;
            case AlignTopEdges: delta = {0, bounds.top() - f.top()}; break;
            case AlignBottomEdges: delta = {0, bounds.bottom() - f.bottom()}; break;
            // Uses the centre of the common bounds, not the average of the centres: frames
            // spanning 0 to 10 and 20 to 100 meet at 50, not at 32.5.
            case AlignHorizontalCentres: delta = {bounds.center().x() - f.center().x(), 0}; break;
            case AlignVerticalCentres: delta = {0, bounds.center().y() - f.center().y()}; break;
            default: break;
            }
            m_container->moveObjects({o}, delta);
        }
    }
    m_container->endTransaction();
}

// Editing -------------------------------------------------------------------------------------

BackgroundGeneratorChartCompositorObject *ChartsEditor::getOrUpdateBackgroundGeneratorChartCompositorObjectForEdit()
{
    if (m_readOnly || !m_container || !m_container->rootNode())
        return nullptr;
    BackgroundGeneratorChartCompositorObject *background = nullptr;
    QRectF others;
    // Looks only at direct children of the root. The first background found is the one used, and
    // none of them counts towards the area to be covered.
    for (const auto &o : m_container->rootNode()->subObjects()) {
        if (o->kind() == BaseChartCompositorObject::BackgroundKind) {
            if (!background)
                background = static_cast<BackgroundGeneratorChartCompositorObject *>(o.get());
            continue;
        }
        // Includes nested objects, so parts that reach beyond their parent's own frame are covered
        // as well.
        const QRectF b = o->boundsIncludingSubObjects();
        if (!b.isNull())
            others = others.isNull() ? b : others.united(b);
    }
    m_container->beginTransaction();
    // The container takes ownership of the new object; the plain pointer it returns is what the
    // caller gets.
    if (!background)
        background = static_cast<BackgroundGeneratorChartCompositorObject *>(m_container->addObject(
            std::make_unique<BackgroundGeneratorChartCompositorObject>(QUuid::createUuid().toString(QUuid::WithoutBraces))));
    // Grows the area by the margin on each side: a 200 by 100 area at 0, 0 with margin 10 becomes
    // 220 by 120 at -10, -10. With nothing else in the chart the frame is left alone.
    if (!others.isNull()) {
        const double m = background->margin();
        m_container->setFrameOfObject(background, others.adjusted(-m, -m, m, m));
    }
    m_container->endTransaction();
    return background;
}

void ChartsEditor::deleteSelectedObjects()
{
    if (m_readOnly || !m_container || m_selection.isEmpty())
        return;
    // Takes the whole selection, backgrounds included. The selection is not cleared here; the
    // container's change announcement drops the objects that are gone.
    m_container->removeObjects(m_selection);
}

void ChartsEditor::moveSelectedObjectsByDelta(const QPointF &delta)
{
    if (m_readOnly || !m_container)
        return;
    // A selected background stays where it is while the other selected objects move.
    m_container->moveObjects(movableSelectedObjects(), delta);
}
