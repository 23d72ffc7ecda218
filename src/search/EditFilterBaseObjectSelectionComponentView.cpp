#include "search/EditFilterBaseObjectSelectionComponentView.h"

#include "search/EditFilterTextComponentView.h"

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
    if (event->button() == Qt::LeftButton && isEnabled())
        emit clicked();
}

EditFilterBaseObjectSelectionComponentView::EditFilterBaseObjectSelectionComponentView(
    EditSubFilterView *filterView, const QueryObjectsControllerFilterComponent *component,
    const QString &componentKey)
    : EditFilterBaseComponentView(filterView, component, componentKey)
{
    if (EditFiltersController *controller = editFiltersController())
        m_managedObjectContext = controller->managedObjectContext();
    m_textField = new EditFilterBaseObjectSelectionComponentViewTextField(this);
    m_textField->setGeometry(0, 0, 100, 100);
    m_textField->setFrame(false);
    m_textField->setReadOnly(true);
    m_textField->setFocusPolicy(Qt::NoFocus);
    m_textField->setFont(TQDrawing_FontHelper::semiboldSystemFontOfSize(13));
    m_textField->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0px; }"));
    m_textField->setPlaceholderText(ObjectComponent::displayNameForNoSelectedObjectForEntityName(entityName()));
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
    m_managedObjectContext = nullptr;
    EditFilterBaseComponentView::teardown();
}

QString EditFilterBaseObjectSelectionComponentView::entityName() const
{
    const QueryObjectsControllerBaseFilter *f = filter();
    const auto *component = f ? dynamic_cast<const ObjectComponent *>(f->filterComponentForComponentKey(filterComponentKey()))
                              : nullptr;
    return component ? component->entityName() : QString();
}

bool EditFilterBaseObjectSelectionComponentView::canSelectBaseObject() const
{
    // The object pickers are not part of this program yet.
    return false;
}

void EditFilterBaseObjectSelectionComponentView::selectBaseObject()
{
    if (!canSelectBaseObject())
        return;
}

void EditFilterBaseObjectSelectionComponentView::commitSelectedObject(BaseObject *object)
{
    if (!object || isTornDown())
        return;
    writeSelectionValue(object->uniqueID());
    updateComponentView();
}

void EditFilterBaseObjectSelectionComponentView::updateComponentView()
{
    if (!m_textField)
        return;
    const QString name = ObjectComponent::displayNameForSelectedObjectInFilter(filter(), filterComponentKey(),
                                                                              m_managedObjectContext);
    m_textField->setText(name);
    const bool available = canSelectBaseObject();
    m_textField->setEnabled(available);
    setToolTip(available ? QString()
                         : L10n::app(QStringLiteral("_ObjectPicker_NotAvailable"), QStringLiteral("SearchPaneStrings")));
}

void EditFilterBaseObjectSelectionComponentView::updateViewAppearance()
{
    EditFilterBaseComponentView::updateViewAppearance();
    if (!m_textField)
        return;
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::Text, componentViewTintColor());
    QColor placeholder = componentViewTintColor();
    placeholder.setAlphaF(0.6);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    m_textField->setPalette(palette);
}

QSize EditFilterBaseObjectSelectionComponentView::layoutSubViewsAndReturnSizeForWidth(int width, bool setFrames, bool)
{
    return layoutField(m_textField, EditFilterTextComponentView::fittingSizeOfLineEdit(m_textField),
                       SmallestContentWidth, 0, width, setFrames);
}
