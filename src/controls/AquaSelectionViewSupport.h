#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QAbstractItemView;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QPainter;
class QTimer;
class QWidget;

// Receives the delete keys and typed characters of a contextual table or outline. A request
// the delegate does not handle answers false, and the key then takes its usual path.
class AquaSelectionKeyboardDelegate
{
public:
    virtual ~AquaSelectionKeyboardDelegate() = default;
    // Whether the delegate deletes at all (enables the Delete menu item).
    virtual bool implementsDeleteAction() const { return false; }
    // true when the deletion was handled.
    virtual bool aquaSelectionContextualTableViewPerformDeleteAction(QAbstractItemView *view)
    {
        (void)view;
        return false;
    }
    // true when the key was consumed.
    virtual bool keyPressed(const QString &characters, QAbstractItemView *view)
    {
        (void)characters;
        (void)view;
        return false;
    }
};

// Supplies the contextual menu of a table or outline.
class AquaSelectionContextualMenuDelegate
{
public:
    virtual ~AquaSelectionContextualMenuDelegate() = default;
    // The menu for the objects (the view deletes it after it closed), or null for none.
    virtual QMenu *menuForSelectedObjects(const QVariantList &objects)
    {
        (void)objects;
        return nullptr;
    }
    // The table's selected objects; empty when the delegate does not answer (no menu then).
    virtual std::optional<QVariantList> selectedObjectsForContextualMenu() { return std::nullopt; }
    // The outline asks whether the clicked item may be selected; empty: not answered.
    virtual std::optional<bool> outlineViewShouldSelectItem(const QModelIndex &index)
    {
        (void)index;
        return std::nullopt;
    }
};

// Drawing and behaviour that the table and outline families share.
namespace AquaSelectionViewSupport {

// Rows of a view as the drawing sees them: visible row numbers and their rectangles in viewport
// coordinates.
struct RowRect
{
    int number;
    QRectF rect;
};

// The rectangles to fill with the alternate colour for a clip rectangle: odd rows inside it,
// then stripes of one pitch below the last row (numbered on from rowCount) and above the origin
// (numbered -1, -2, ...).
QList<QRectF> alternateStripes(const QRectF &clip, const QList<RowRect> &rowsInClip, int rowCount,
                               double lastRowBottom, double originY, double pitch);

// Contiguous runs of selected rows, each as the union of its rows' rectangles.
QList<QRectF> selectionShapes(const QList<RowRect> &visibleRows,
                              const std::function<bool(int)> &isSelected);

// The empty-list text: its font, the box it is measured in, where it goes and whether it is
// drawn at all.
struct EmptyTextLayout
{
    QFont font;
    double boxWidth = 0;
    QRectF textRect;
    QRectF plateRect;
    bool drawn = false;
};
EmptyTextLayout emptyListInformationLayout(const QString &text, const QRectF &bounds,
                                           double fontSize);
void drawEmptyListInformationString(QPainter &painter, const QString &text, const QRectF &bounds,
                                    double fontSize, const QColor &tint, bool border);

// Whether the user wants help texts in empty lists ("showHelpTextInEmptyList"; missing: no).
bool userWantsHelpTextInEmptyList();

} // namespace AquaSelectionViewSupport
