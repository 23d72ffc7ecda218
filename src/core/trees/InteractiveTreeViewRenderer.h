#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRectF>

#include <vector>

class BaseObject;
class InteractiveTreeViewBaseInfo;
class InteractiveTreeViewInfoContainer;
class QPainter;

// What a drawing of the tree depends on besides the infos.
struct InteractiveTreeViewRenderOptions
{
    qreal zoom = 1;
    bool dark = false;
    bool showPhotos = true;
    bool showDates = true;
    bool showPlaces = true;
    QColor accentColor = QColor(0x2f, 0x7c, 0xf6);
    std::vector<const InteractiveTreeViewBaseInfo *> selectedInfos;
    const InteractiveTreeViewBaseInfo *hoveredInfo = nullptr;
    const InteractiveTreeViewBaseInfo *rootInfo = nullptr;
    // While cards move to a new layout: where each info is drawn instead of its own rect
    // (by index), and how opaque the infos without an old place are (0…1).
    const QHash<int, QRectF> *animatedRects = nullptr;
    qreal appearingOpacity = 1;
};

// Draws the infos and lines of a container that lie in a rectangle of tree coordinates, with
// the painter set up to map tree coordinates to the device. At small zoom the cards are drawn
// simpler (the name alone below about half size, no text below a quarter, plain boxes
// when tiny), so a frame stays cheap whatever is in view.
class InteractiveTreeViewRenderer
{
public:
    static constexpr qreal FullDetailZoom = 0.45;
    static constexpr qreal NameOnlyZoom = 0.25;
    static constexpr qreal SimpleCardZoom = 0.12;

    static QColor genderColor(int gender, bool dark);
    static QColor backgroundColor(bool dark);

    void paint(QPainter *painter, const InteractiveTreeViewInfoContainer &container,
               const QRectF &treeRect, const InteractiveTreeViewRenderOptions &options);
    void paintInfo(QPainter *painter, const InteractiveTreeViewBaseInfo *info, const QRectF &rect,
                   const InteractiveTreeViewRenderOptions &options, bool selected);

    // The card's texts, as drawn (for tests and tooltips).
    static QString nameLine(const InteractiveTreeViewBaseInfo *info);
    static QString datesLine(const InteractiveTreeViewBaseInfo *info);
    static QString placeLine(const InteractiveTreeViewBaseInfo *info);

private:
    void paintPersonCard(QPainter *painter, const InteractiveTreeViewBaseInfo *info,
                         const QRectF &rect, const InteractiveTreeViewRenderOptions &options,
                         bool selected);
    void paintAddCard(QPainter *painter, const InteractiveTreeViewBaseInfo *info, const QRectF &rect,
                      const InteractiveTreeViewRenderOptions &options, bool selected);
    void paintFamilyBadge(QPainter *painter, const InteractiveTreeViewBaseInfo *info,
                          const QRectF &rect, const InteractiveTreeViewRenderOptions &options,
                          bool selected);
    void paintRelationBadge(QPainter *painter, const InteractiveTreeViewBaseInfo *info,
                            const QRectF &rect, const InteractiveTreeViewRenderOptions &options,
                            bool selected);
    QImage photoFor(const InteractiveTreeViewBaseInfo *info, int pixels);
    QImage genderIcon(int gender, int pixels, const QColor &color);
public:
    // A mask image of the catalog tinted in the colour (kept for later frames).
    QImage tintedMask(const QString &name, int pixels, const QColor &color);
private:

    QHash<quint64, QImage> m_genderIcons;
    QHash<QString, QImage> m_masks;
};
