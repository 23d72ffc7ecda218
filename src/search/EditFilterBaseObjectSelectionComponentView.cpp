/*
 * Shows the object a filter refers to and lets the user replace it through a floating picker. A
 * click on the field runs selectBaseObject, which opens the picker for the component's entity; the
 * picked object comes back through commitSelectedObject, which stores its unique ID and then
 * refreshes the field. The shown name is derived from the filter at each update, so the selection
 * dictionary stays the one source of what is displayed. Without a context or an entity name the
 * field is disabled and explains itself in a tooltip.
 */
#include "search/EditFilterBaseObjectSelectionComponentView.h"

#include "search/EditFilterTextComponentView.h"

#include "lists/pickers/EntitySelectionWidgets.h"
#include "lists/pickers/PersonSelectionWidget.h"

#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"
#include "core/query/EditFiltersController.h"
#include "core/query/QueryObjectsControllerBaseFilter.h"
#include "core/query/QueryObjectsControllerFilterComponent.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_FontHelper.h"

#include <QMouseEvent>

using ObjectComponent = QueryObjectsControllerFilterBaseObjectSelectionComponent;

void EditFilterBaseObjectSelectionComponentViewTextField::mousePressEvent(QMouseEvent *event)
{
    // The press is not passed on to QLineEdit, so no cursor placement or text selection starts;
    // the view only hears the signal.
    if (event->button() == Qt::LeftButton && isEnabled())
        emit clicked();
}

EditFilterBaseObjectSelectionComponentView::EditFilterBaseObjectSelectionComponentView(
    EditSubFilterView *filterView, const QueryObjectsControllerFilterComponent *component,
    const QString &componentKey)
    : EditFilterBaseComponentView(filterView, component, componentKey)
{
    // Has to be set before updateComponentView runs below, which uses the context to find the name
    // and to decide whether the field is enabled.
    if (EditFiltersController *controller = editFiltersController())
        m_managedObjectContext = controller->managedObjectContext();
    m_textField = new EditFilterBaseObjectSelectionComponentViewTextField(this);
    m_textField->setGeometry(0, 0, 100, 100);
    m_textField->setFrame(false);
    m_textField->setReadOnly(true);
    // Together with the read-only state this keeps the field out of keyboard focus, so it acts as
    // a button. The class accordingly adds nothing to the key-view loop.
    m_textField->setFocusPolicy(Qt::NoFocus);
    m_textField->setFont(TQDrawing_FontHelper::semiboldSystemFontOfSize(13));
    m_textField->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0px; }"));
    m_textField->setPlaceholderText(
        ObjectComponent::displayNameForNoSelectedObjectForEntityName(entityName()));
    connect(m_textField, &EditFilterBaseObjectSelectionComponentViewTextField::clicked, this,
            &EditFilterBaseObjectSelectionComponentView::selectBaseObject);
    updateComponentView();
    updateViewAppearance();
}

EditFilterBaseObjectSelectionComponentView::~EditFilterBaseObjectSelectionComponentView()
{
    teardown();
}

void EditFilterBaseObjectSelectionComponentView::teardown()
{
    if (m_picker) {
        // The callback is cleared before the reference is dropped: the picker is shared, and if
        // something else still holds it, it must not commit into a view that is being torn down.
        m_picker->setCommitCallback({});
        m_picker.reset();
    }
    // From here on canSelectBaseObject answers false, so no new picker can be opened.
    m_managedObjectContext = nullptr;
    EditFilterBaseComponentView::teardown();
}

QString EditFilterBaseObjectSelectionComponentView::entityName() const
{
    const QueryObjectsControllerBaseFilter *f = filter();
    // The component is looked up in the filter by key each time instead of being kept as a
    // pointer. No filter, no component under the key or one of another kind all give an empty
    // name, which canSelectBaseObject treats as not selectable.
    const auto *component = f ? dynamic_cast<const ObjectComponent *>(
                                    f->filterComponentForComponentKey(filterComponentKey()))
                              : nullptr;
    return component ? component->entityName() : QString();
}

bool EditFilterBaseObjectSelectionComponentView::canSelectBaseObject() const
{
    return m_managedObjectContext && !isTornDown() && !entityName().isEmpty();
}

std::shared_ptr<BaseObjectSelectionWidget>
EditFilterBaseObjectSelectionComponentView::makePicker() const
{
    const QString entity = entityName();
    if (entity == QLatin1String("Person"))
        return std::make_shared<PersonSelectionWidget>(m_managedObjectContext);
    if (entity == QLatin1String("Place"))
        return std::make_shared<PlaceSelectionWidget>(m_managedObjectContext);
    if (entity == QLatin1String("Source"))
        return std::make_shared<SourceSelectionWidget>(m_managedObjectContext);
    // Entities without a picker of their own, such as a repository or a group, get the general
    // one, which is told the entity name.
    return std::make_shared<EntityNameSelectionWidget>(m_managedObjectContext, entity, nullptr);
}

void EditFilterBaseObjectSelectionComponentView::selectBaseObject()
{
    if (!canSelectBaseObject() || !m_textField)
        return;
    // A click on the field of the open picker only closes it.
    if (BaseFloatingWidget::
            closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(m_textField))
        return;
    std::shared_ptr<BaseObjectSelectionWidget> picker = makePicker();
    const QString selectedID =
        filter() ? filter()->selectionDictionary().value(filterComponentKey()).toString()
                 : QString();
    // An ID that no longer leads to an object is passed over, and the picker opens without a
    // preselection.
    if (BaseObject *current = selectedID.isEmpty() ? nullptr
                                                   : m_managedObjectContext->objectForUniqueID(
                                                         selectedID, entityName()))
        picker->setObjectToSelectFirst(current);
    BaseObjectSelectionWidget::reportFirstSelectedObjectOnCommit(
        picker, this, [this](BaseObject *o) { commitSelectedObject(o); });
    // Keeps the picker alive after this method returns and lets teardown reach it. Opening another
    // picker replaces the reference.
    m_picker = picker;
    picker->showAttachedToView(m_textField, QSize(), BaseFloatingWidget::Edge::Bottom);
}

void EditFilterBaseObjectSelectionComponentView::commitSelectedObject(BaseObject *object)
{
    if (!object || isTornDown())
        return;
    writeSelectionValue(object->uniqueID());
    // Must follow the write, because the name is read back from the filter; in the other order the
    // field would show the previous object.
    updateComponentView();
}

void EditFilterBaseObjectSelectionComponentView::updateComponentView()
{
    if (!m_textField)
        return;
    // Computed even when no picker can be opened, so the field shows what the filter refers to
    // while it is disabled.
    const QString name = ObjectComponent::displayNameForSelectedObjectInFilter(
        filter(), filterComponentKey(), m_managedObjectContext);
    m_textField->setText(name);
    const bool available = canSelectBaseObject();
    m_textField->setEnabled(available);
    setToolTip(available ? QString()
                         : L10n::app(QStringLiteral("_ObjectPicker_NotAvailable"),
                                     QStringLiteral("SearchPaneStrings")));
}

void EditFilterBaseObjectSelectionComponentView::updateViewAppearance()
{
    EditFilterBaseComponentView::updateViewAppearance();
    if (!m_textField)
        return;
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::Text, componentViewTintColor());
    QColor placeholder = componentViewTintColor();
    // The placeholder uses the tint at 60 % opacity, which sets "nothing chosen" apart from a
    // chosen name in the full tint.
    placeholder.setAlphaF(0.6);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    m_textField->setPalette(palette);
}

QSize EditFilterBaseObjectSelectionComponentView::layoutSubViewsAndReturnSizeForWidth(
    int width, bool setFrames, bool)
{
    // The width follows the displayed name, with at least 100 for the content; a 60-wide name in a
    // width of 300 gives a component 108 wide.
    return layoutField(m_textField, EditFilterTextComponentView::fittingSizeOfLineEdit(m_textField),
                       SmallestContentWidth, 0, width, setFrames);
}
