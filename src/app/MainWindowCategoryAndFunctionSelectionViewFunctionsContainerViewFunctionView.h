#pragma once

#include <QStringList>

#include "panes/PaneCategory.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView;

// One function in the sidebar's list: the icon in the category colour, the title and the count
// line. The selected row sits on a plate in the category colour; the row under the pointer gets
// a faint plate and moves 3 points right. Everything is drawn into one image that is drawn again
// only when something it shows changed (a content version counts the changes).
class MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 36;
    static constexpr int CollapsedRowHeight = 40;
    static constexpr int CollapsedBelowWidth = 150;
    static constexpr int HoverShift = 3;

    // Where the parts are drawn in a row of the given size, in the widget's coordinates (y down).
    struct ContentGeometry
    {
        bool collapsed = false;
        QRectF plate;
        QRectF iconBox;
        QRectF titleBox;
        QRectF countBox; // empty without a count line
        qreal titleFontSize = 13;
    };

    MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView(
        MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView *container,
        const PaneCategoryBaseFunctionPtr &function, QWidget *parent);
    ~MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView() override;

    static bool isCollapsedForWidth(int width) { return width < CollapsedBelowWidth; }
    static ContentGeometry contentGeometryForSize(const QSizeF &size, bool hasCountLine);
    // The factor a title of that width is drawn at to fit the box (1 when it fits).
    static qreal titleFitFactor(qreal textWidth, qreal boxWidth);
    // Titles shrink to fit down to this share of their size (13 pt to 11 pt), no further.
    static constexpr qreal MinimumTitleFitFactor = 11.0 / 13.0;
    // A title that still does not fit wraps onto two lines of this share (10 pt), the size of
    // the count lines.
    static constexpr qreal MinimumWrappedTitleFitFactor = 10.0 / 13.0;
    // The title's lines in a box of that size (in the font's own scale): one line when it fits,
    // else two where wrapping is allowed and two lines fit the height, the last elided; else
    // one elided line.
    static QStringList titleLinesForBox(const QString &title, const QFont &font, qreal width,
                                        qreal height, bool mayWrap);

    PaneCategoryBaseFunctionPtr paneCategoryBaseFunction() const { return m_function; }
    PaneCategoryFunction *paneCategoryFunctionToUseForProperties() const;
    bool isSelected() const { return m_selected; }
    void setIsSelected(bool selected);
    bool mouseIsInside() const { return m_mouseInside; }
    QColor iconAndSelectionTintColor() const;
    // The title text as drawn (collapsed rows append the count).
    QString titleTextForDrawing() const;

    void updateAndLayoutViews(bool animated);
    QImage createContentImageWithScale(qreal scale, const QSize &size) const;
    // Where a count shown in the icon is drawn: a badge of the count's size on the icon's upper
    // right corner, inside the row; and its colour.
    static QRectF iconBadgeRect(const QRectF &icon, int count, const QSizeF &rowSize);
    static QColor badgeFillColor();
    QImage contentImage() const { return m_image; }
    qint64 contentsUpdatedMagicNumber() const { return m_contentVersion; }
    qint64 contentsLayerImageMagicNumber() const { return m_imageVersion; }
    int imageDrawCount() const { return m_drawCount; }
    QPoint contentOffset() const { return m_contentOffset; }
    qreal contentOpacity() const { return m_opacity; }
    // The last factor the title was drawn at.
    qreal lastTitleFitFactor() const { return m_lastFitFactor; }

    bool hasBeenPlaced() const { return m_placed; }
    void markPlaced() { m_placed = true; }

    void setMouseIsInside(bool inside);
    void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void contentChanged(bool animated);

    PaneCategoryBaseFunctionPtr m_function;
    PaneCategoryPtr m_categoryObservedForColor;
    QPointer<MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView> m_container;
    QImage m_icon;
    QImage m_image;
    QPoint m_contentOffset;
    qreal m_opacity = 1.0;
    mutable qreal m_lastFitFactor = 1.0;
    qint64 m_contentVersion = 1;
    qint64 m_imageVersion = 0;
    int m_drawCount = 0;
    bool m_firstUpdate = false;
    bool m_mouseInside = false;
    bool m_selected = false;
    bool m_placed = false;
    bool m_tornDown = false;
};
