/*
 * Builds the labels menu from the document's current context and carries out the choices made in
 * it. Each object item carries a reference to its object, which is looked up again in the context
 * when the item is chosen. Document access goes through a guarded pointer that teardown clears, so
 * an item triggered afterwards does nothing.
 */
#include "LabelsQuickAccessController.h"

#include "app/DocumentMenuActions.h"
#include "app/DocumentMenuTarget.h"
#include "app/QuickAccessController.h"
#include "core/model/Label.h"
#include "core/model/ManagedObjectContext.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QAction>
#include <QMenu>
#include <QPainter>

namespace {

constexpr int ImageSize = QuickAccessController::ImageSize;

// A label's icon: a dot in its colour.
QIcon labelIcon(const Label *label)
{
    // A label whose colour text cannot be parsed still gets a dot, in grey.
    QColor color(label->color());
    if (!color.isValid())
        color = Qt::gray;
    QPixmap pixmap(ImageSize, ImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(color.darker(130));
    painter.setBrush(color);
    // The inset of 1.5 on each side leaves room for the outline, which would otherwise be cut off
    // at the edge of the pixmap.
    painter.drawEllipse(QRectF(1.5, 1.5, ImageSize - 3, ImageSize - 3));
    return QIcon(pixmap);
}

QIcon objectIcon(const BaseObject *object)
{
    // An object without a usable image gets an empty icon, so its item shows text alone.
    const QImage image =
        TQDrawing_ImagesHelper::imageNamed(object->objectIcon(), QSize(ImageSize, ImageSize));
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace

LabelsQuickAccessController::LabelsQuickAccessController(DocumentMenuActions *document,
                                                         QObject *parent)
    : QObject(parent)
    , m_document(document)
{
}

LabelsQuickAccessController::~LabelsQuickAccessController()
{
    teardown();
}

// May be called more than once; the destructor calls it too.
void LabelsQuickAccessController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_document = nullptr;
}

// Null after teardown, after the document actions are destroyed, or while they have no target.
// Callers have to check it.
DocumentMenuTarget *LabelsQuickAccessController::target() const
{
    return m_document ? m_document->target() : nullptr;
}

QMenu *LabelsQuickAccessController::menuForLabelsQuickAccessController(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    DocumentMenuTarget *document = target();
    // Without a document or context the menu is still created and returned, just without label
    // items.
    ManagedObjectContext *context = document ? document->managedObjectContext() : nullptr;
    if (context) {
        for (BaseObject *labelObject : context->allSortedLabelsInContext()) {
            // The unchecked cast relies on the context returning nothing but labels here.
            auto *label = static_cast<Label *>(labelObject);
            const ObjectList objects = QuickAccessController::sortedObjects(
                label->labeledObjects(), QStringLiteral("objectDescription"));
            // The count is that of the submenu's objects: a label "Twins" with two objects reads
            // "Twins (2)".
            auto *submenu = new QMenu(
                QStringLiteral("%1 (%2)").arg(label->name()).arg(int(objects.size())), menu);
            submenu->setIcon(labelIcon(label));
            for (BaseObject *object : objects) {
                QAction *item = submenu->addAction(objectIcon(object), object->objectDescription());
                // The item has to carry its object before it can be triggered, since openObject()
                // gets nothing but the item.
                QuickAccessController::setRepresentedObject(item, object);
                connect(item, &QAction::triggered, this, [this, item] { openObject(item); });
            }
            if (objects.empty()) {
                // A disabled line explains the empty submenu of a label that has no objects.
                QAction *none = submenu->addAction(
                    L10n::app("_LabelsQuickAccessController_NoObjectsWithThisLabel"));
                none->setEnabled(false);
            }
            menu->addMenu(submenu);
        }
    }
    if (document && !document->isReadOnly()) {
        menu->addSeparator();
        QAction *edit = menu->addAction(L10n::app("_LabelsQuickAccessController_EditLabels"));
        // Off until the labels sheet is part of the program.
        edit->setEnabled(m_document->validateMenuAction(QStringLiteral("openEditLabelsSheet")));
        connect(edit, &QAction::triggered, this, &LabelsQuickAccessController::editLabels);
    }
    return menu;
}

void LabelsQuickAccessController::openObject(QAction *sender)
{
    DocumentMenuTarget *document = target();
    if (!document)
        return;
    // Document and context are fetched at the time of the click, because either may have changed
    // since the menu was built.
    BaseObject *object =
        QuickAccessController::representedObject(sender, document->managedObjectContext());
    // An empty description leaves the current pane as it is.
    FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(object);
    if (description)
        document->replaceFunctionPaneWithFunctionPaneDescription(description);
}

void LabelsQuickAccessController::editLabels()
{
    if (m_document)
        m_document->openEditLabelsSheet();
}
