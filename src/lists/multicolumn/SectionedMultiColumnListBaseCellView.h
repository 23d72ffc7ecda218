#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QPainter;
class SectionedMultiColumnListView;

// The painter of one column's cells in a multi-column list. The list keeps one per column,
// configures it for each row it paints and lets it draw into the cell's rectangle, so no
// widget is made per row. The options button is drawn over the cell at its right edge while
// the list shows it for the hovered cell.
class SectionedMultiColumnListBaseCellView
{
public:
    static constexpr int OptionsButtonSize = 20;

    virtual ~SectionedMultiColumnListBaseCellView() = default;

    // A painter of the class with that name; null for a name no class answers.
    static std::unique_ptr<SectionedMultiColumnListBaseCellView> createCellViewWithClassName(const QString &className);
    virtual QString identifier() const = 0;

    // Fills the cell for a row: object is the row's object (or its section for section cells).
    virtual void configureCellViewInSectionedMultiColumnListView(SectionedMultiColumnListView *listView,
                                                                 const QVariant &object,
                                                                 const QVariantMap &columnInformation) = 0;
    virtual void paint(QPainter &painter, const QRect &cellRect, const QColor &textColor) const = 0;
    // A click in the cell (point relative to it); answers whether the cell used it.
    virtual bool mouseClicked(const QPoint &location, const QSize &cellSize)
    {
        Q_UNUSED(location)
        Q_UNUSED(cellSize)
        return false;
    }

    QSizeF border() const { return m_border; }
    QSizeF spacing() const { return m_spacing; }

    // The options button: shown with the callback its click runs (the latest one kept).
    void showOptionsButtonWithClickedCallback(std::function<void()> callback);
    void hideOptionsButton() { m_optionsButtonShown = false; }
    bool isOptionsButtonShown() const { return m_optionsButtonShown; }
    QRect optionsButtonRectInCell(const QSize &cellSize) const;
    void clickedOptionsButton();
    void paintOptionsButton(QPainter &painter, const QRect &cellRect, const QColor &color) const;

protected:
    void setBorder(const QSizeF &border) { m_border = border; }
    void setSpacing(const QSizeF &spacing) { m_spacing = spacing; }

private:
    QSizeF m_border;
    QSizeF m_spacing;
    bool m_optionsButtonShown = false;
    std::function<void()> m_clickedCallback;
};
