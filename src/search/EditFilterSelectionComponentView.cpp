/*
 * Presents a choice as a label, with an icon where the entry has one, and a pop-up menu. The
 * constructor builds the menu from the kind of component, either from fixed keys or from objects
 * fetched from the context, and ticks the entry that matches the filter. A click opens the menu,
 * and changedSelection moves the tick, updates the label and writes the entry's data into the
 * selection. m_selectedMenuItem and m_image hold the current state for painting and measuring, so
 * the label, the tick and the icon have to change together.
 */
#include "search/EditFilterSelectionComponentView.h"

#include "search/EditSubFilterView.h"

#include "controls/ControlsMenuPresenter.h"
#include "core/model/BaseObject.h"
#include "core/model/Label.h"
#include "core/model/ManagedObjectContext.h"
#include "core/query/EditFiltersController.h"
#include "core/query/QueryObjectsControllerBaseFilter.h"
#include "core/query/QueryObjectsControllerFetchFilter.h"
#include "core/query/QueryObjectsControllerFilterComponent.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QString CoreScopes = QStringLiteral("CoreScopes");

// The objects of an entity sorted by what they show, as the menu lists them.
ObjectList sortedObjects(ManagedObjectContext *context, const QString &entityName,
                         const Predicate &predicate = Predicate())
{
    // Without a context, as after teardown, the list is empty and so is the menu built from it.
    if (!context)
        return {};
    FetchRequest request;
    request.entityName = entityName;
    request.predicate = predicate;
    ObjectList objects = context->fetch(request);
    // The order follows the user's locale, and the stable sort leaves objects with the same
    // description in the order in which they were fetched.
    std::stable_sort(objects.begin(), objects.end(), [](BaseObject *a, BaseObject *b) {
        return QString::localeAwareCompare(a->objectDescription(), b->objectDescription()) < 0;
    });
    return objects;
}

QImage labelIcon(const BaseObject *label)
{
    const QColor color(label->value(QStringLiteral("color")).toString());
    // A label without a readable colour gets a null image, so its entry has no icon and the
    // component reserves no room for one.
    if (!color.isValid())
        return {};
    QImage image(EditFilterSelectionComponentView::IconSize * 2, EditFilterSelectionComponentView::IconSize * 2,
                 QImage::Format_ARGB32_Premultiplied);
    // The image has twice IconSize pixels per side, and with a ratio of 2 the painter works in
    // points. The circle below spans points 2 to 14, which are pixels 4 to 28.
    image.setDevicePixelRatio(2);
    // A new QImage has undefined contents, so the area around the circle must be cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(2, 2, 12, 12));
    return image;
}

} // namespace

EditFilterSelectionComponentView::EditFilterSelectionComponentView(EditSubFilterView *filterView,
                                                                   const QueryObjectsControllerFilterComponent *component,
                                                                   const QString &componentKey)
    : EditFilterBaseComponentView(filterView, component, componentKey)
{
    if (EditFiltersController *controller = editFiltersController())
        m_managedObjectContext = controller->managedObjectContext();
    m_textField = new QLabel(this);
    m_textField->setGeometry(0, 0, 100, 100);
    m_textField->setAlignment(Qt::AlignCenter);
    m_textField->setFont(TQDrawing_FontHelper::systemFontOfSize(13));
    // Clicks on the label go through to this view, whose mousePressEvent opens the menu.
    m_textField->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    // Needs the context for fetching and the label for showing the result, so both are set up
    // before it.
    buildMenuForFilterComponent(component);
    updateViewAppearance();
}

EditFilterSelectionComponentView::~EditFilterSelectionComponentView()
{
    teardown();
}

void EditFilterSelectionComponentView::teardown()
{
    m_managedObjectContext = nullptr;
    EditFilterBaseComponentView::teardown();
}

QAction *EditFilterSelectionComponentView::addEntry(const QString &title, const QImage &image,
                                                    const QVariant &value, bool ticked)
{
    QAction *item = m_menu->addAction(title.isNull() ? QString(QLatin1String("")) : title);
    if (!image.isNull()) {
        QImage icon = image;
        item->setIcon(QIcon(QPixmap::fromImage(icon)));
        // The image itself is kept on the action as well, because showItem reads it back from
        // there for the component's own drawing.
        item->setProperty("_alr_entryImage", icon);
    }
    item->setData(value);
    item->setCheckable(true);
    // The first match wins: if two entries carry the current value, only one is ticked, which
    // keeps a single current entry.
    if (ticked && !m_selectedMenuItem) {
        item->setChecked(true);
        m_selectedMenuItem = item;
    }
    return item;
}

void EditFilterSelectionComponentView::buildMenuForFilterComponent(const QueryObjectsControllerFilterComponent *component)
{
    delete m_menu;
    m_menu = new QMenu(this);
    // The old entries are destroyed with their menu, so the pointer must be cleared before
    // addEntry tests it.
    m_selectedMenuItem = nullptr;
    QueryObjectsControllerBaseFilter *f = filter();
    const QVariant current = f ? f->selectionDictionary().value(filterComponentKey()) : QVariant();
    // Keys and unique IDs are both strings; a value of another type counts as no selection.
    const QString currentText = current.metaType().id() == QMetaType::QString ? current.toString() : QString();
    bool ticksFirstWhenNone = false;

    auto addObjects = [&](const ObjectList &objects, bool withLabelIcons) {
        // Each object is listed by its description but stored by its unique ID, so entries with
        // equal names remain distinct. With no current text nothing is ticked here.
        for (BaseObject *object : objects)
            addEntry(object->objectDescription(), withLabelIcons ? labelIcon(object) : QImage(),
                     object->uniqueID(), !currentText.isEmpty() && object->uniqueID() == currentText);
    };

    // The component's type alone decides where the entries come from. A type that matches no
    // branch leaves the menu empty, and the label then shows the placeholder.
    if (const auto *keys = dynamic_cast<const QueryObjectsControllerFilterSelectionComponent *>(component)) {
        for (const QString &key : keys->keys())
            addEntry(L10n::core(keys->localizedNameForKey(key), CoreScopes), QImage(), key, currentText == key);
    } else if (const auto *types = dynamic_cast<const QueryObjectsControllerFilterConclusionTypeComponent *>(component)) {
        // For a fetch filter the predicate limits the types to those that suit what it fetches;
        // for other filters it stays at its default.
        Predicate predicate;
        if (const auto *fetch = dynamic_cast<const QueryObjectsControllerFetchFilter *>(f))
            predicate = QueryObjectsControllerFetchFilter::conclusionTypePredicateForFetchFilterType(fetch->fetchFilterType());
        addObjects(sortedObjects(m_managedObjectContext, types->conclusionType(), predicate), false);
        ticksFirstWhenNone = true;
    } else if (dynamic_cast<const QueryObjectsControllerFilterLabelComponent *>(component)) {
        addObjects(sortedObjects(m_managedObjectContext, QStringLiteral("Label")), true);
        ticksFirstWhenNone = true;
    } else if (dynamic_cast<const QueryObjectsControllerFilterSourceTemplateKeyComponent *>(component)) {
        // The template kinds below do not set ticksFirstWhenNone, so without a selection they show
        // the placeholder, where a label or type filter would show its first entry.
        addObjects(sortedObjects(m_managedObjectContext, QStringLiteral("SourceTemplateKey")), false);
    } else if (dynamic_cast<const QueryObjectsControllerFilterSourceTemplateComponent *>(component)) {
        addObjects(sortedObjects(m_managedObjectContext, QStringLiteral("SourceTemplate")), false);
    } else if (dynamic_cast<const QueryObjectsControllerFilterPlaceTemplateKeyComponent *>(component)) {
        addObjects(sortedObjects(m_managedObjectContext, QStringLiteral("PlaceTemplateKey")), false);
    } else if (dynamic_cast<const QueryObjectsControllerFilterPlaceTemplateComponent *>(component)) {
        addObjects(sortedObjects(m_managedObjectContext, QStringLiteral("PlaceTemplate")), false);
    }

    // A label or type filter applies its first entry until the user picks one; the core
    // writes that entry when it creates the filter, so this only shows it.
    if (!m_selectedMenuItem && ticksFirstWhenNone && !m_menu->actions().isEmpty()) {
        m_selectedMenuItem = m_menu->actions().constFirst();
        m_selectedMenuItem->setChecked(true);
    }
    showItem(m_selectedMenuItem);
}

void EditFilterSelectionComponentView::showItem(QAction *item)
{
    if (item) {
        m_textField->setText(item->text());
        // An entry without an icon has no such property, which yields a null image; the previous
        // entry's icon is thereby cleared.
        m_image = item->property("_alr_entryImage").value<QImage>();
    } else {
        m_textField->setText(L10n::core(QStringLiteral("_Scopes_SelectionComponent_NoKeySelected_Placeholder"), CoreScopes));
        m_image = QImage();
    }
    update();
}

void EditFilterSelectionComponentView::changedSelection(QAction *item)
{
    if (!item || item == m_selectedMenuItem) {
        // Choosing a checkable entry toggles it, so picking the current one would remove its tick.
        // The tick is put back, and nothing is written because the selection is the same.
        if (item)
            item->setChecked(true);
        return;
    }
    // The entries are not in an exclusive group, so the old tick has to be removed by hand.
    if (m_selectedMenuItem)
        m_selectedMenuItem->setChecked(false);
    item->setChecked(true);
    m_selectedMenuItem = item;
    showItem(item);
    // Written at once, without the delay used for typing, since a menu choice is complete in one
    // step.
    writeSelectionValue(item->data());
}

void EditFilterSelectionComponentView::popUpMenu()
{
    // Lets the menu open with the current entry highlighted.
    if (m_menu && m_selectedMenuItem)
        m_menu->setActiveAction(m_selectedMenuItem);
    if (!m_menu)
        return;
    // The view may be destroyed while the menu is open. The guard then turns null, and the chosen
    // entry, which belonged to the view's menu, is not touched.
    QPointer<EditFilterSelectionComponentView> guard(this);
    QAction *chosen = ControlsMenuPresenter::popUpMenu(m_menu, QPoint(0, 0), this);
    if (guard && chosen)
        changedSelection(chosen);
}

void EditFilterSelectionComponentView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        popUpMenu();
}

void EditFilterSelectionComponentView::updateViewAppearance()
{
    EditFilterBaseComponentView::updateViewAppearance();
    QPalette palette = m_textField->palette();
    // A QLabel draws its text with the WindowText role, where the line edits of the other
    // components use Text.
    palette.setColor(QPalette::WindowText, componentViewTintColor());
    m_textField->setPalette(palette);
}

void EditFilterSelectionComponentView::paintEvent(QPaintEvent *event)
{
    // The background is painted first, or it would cover the icon.
    EditFilterBaseComponentView::paintEvent(event);
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Template images carry only a shape and take the tint; other images, such as the coloured
    // circles of labels, are drawn as they are.
    const QImage shown = TQDrawing_ImagesHelper::isTemplateImage(m_image)
                             ? TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(m_image, componentViewTintColor())
                             : m_image;
    // Starts at the margin and is centred vertically; the layout begins the text directly after
    // it, at Margin + IconSize.
    p.drawImage(QRect(Margin, (height() - IconSize) / 2, IconSize, IconSize), shown);
}

QSize EditFilterSelectionComponentView::layoutSubViewsAndReturnSizeForWidth(int width, bool setFrames, bool)
{
    const QFontMetrics fm(m_textField->font());
    // The 2 added to the measured text width leaves a little slack, so the label does not cut off
    // the last character.
    const QSize fitting(fm.horizontalAdvance(m_textField->text()) + 2, fm.height());
    const int rowHeight = std::max(IconSize, fitting.height());
    const bool hasImage = !m_image.isNull();
    const int textX = hasImage ? Margin + IconSize : Margin;
    // The label takes all the width right of the icon, not only what its text needs, and centres
    // the text in it: with width 200 and no icon it starts at 4 and is 192 wide.
    if (setFrames)
        m_textField->setGeometry(textX, (rowHeight - fitting.height()) / 2 + Margin,
                                 std::max(0, width - textX - Margin), fitting.height());
    // A text measured at 62 without an icon gives a component 70 wide. One of 300 in a width of
    // 200 is held to 192, so the result is 200 and stays within the given width.
    const int contentWidth = int(std::ceil(std::min<double>(width - 2 * Margin,
                                                            hasImage ? fitting.width() + IconSize : fitting.width())));
    return {contentWidth + 2 * Margin, rowHeight + 2 * Margin};
}
