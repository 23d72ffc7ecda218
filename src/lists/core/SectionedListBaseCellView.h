#pragma once

#include "core/lists/SectionedListObjectAttributeInformation.h"
#include "core/lists/SectionedListSection.h"

#include "corewidgets/RoundImageView.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class SectionedListView;

// A text a row paints: its text, font, colour and truncation, and the frame the layout gave it.
struct SectionedListCellTextField
{
    QString text;
    QFont font;
    // Invalid: the row's text colour.
    QColor color;
    Qt::TextElideMode elideMode = Qt::ElideMiddle;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QRect frame;
    QString toolTip;

    bool isEmpty() const { return text.isEmpty(); }
    // The size the text needs on one line.
    QSize fittedSize() const;
    // The width of the text on one line. A row is laid out and painted for one text: it is
    // measured once for that text and font, not again by each step.
    qreal advance() const;
    // The text as it fits into width: elided by the field's mode when it does not.
    QString textFittedToWidth(int width) const;

private:
    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable qreal m_measuredAdvance = -1;
};

// A picture a row paints: template images are tinted like text.
struct SectionedListCellImageField
{
    QImage image;
    bool isPlaceholder = false;
    QRect frame;
    QString toolTip;

    bool hasImage() const { return !image.isNull(); }
    void clear()
    {
        image = QImage();
        isPlaceholder = false;
        frame = QRect();
        toolTip.clear();
    }
};

// The base of the single-column list rows. Rows are painted, not built from widgets: a cell is
// configured for one row item, laid out for a size and painted; the list keeps one cell per
// class and reuses it for every row, so a configuration sets every field again. Layouts are
// pure functions of the size and what is shown (see the subclasses' layoutForSize), so they
// are tested without pixels. Coordinates are the row's, y downwards.
class SectionedListBaseCellView
{
public:
    SectionedListBaseCellView();
    virtual ~SectionedListBaseCellView();
    SectionedListBaseCellView(const SectionedListBaseCellView &) = delete;
    SectionedListBaseCellView &operator=(const SectionedListBaseCellView &) = delete;

    static QString identifier() { return QStringLiteral("SectionedListBaseCellView"); }
    static int cellHeight() { return 10; }
    static QList<SectionedListObjectAttributeInformation> defaultObjectAttributeInformations()
    {
        return {};
    }

    // Fills the cell for a row item; items of another kind leave it unchanged.
    virtual void sectionedListViewConfigureCellViewWithObject(SectionedListView *listView,
                                                              const SectionedListRowItem &item);
    // The selected look of the row in the key view: details turn white.
    virtual void setBackgroundStyle(bool emphasized);
    bool isEmphasized() const { return m_emphasized; }

    // Every row kind has a detail text and a label icon; each places and fills them its own way.
    const SectionedListCellTextField &additionalInfoTextField() const { return m_additionalInfo; }
    const SectionedListCellImageField &labelImageView() const { return m_labelImageView; }

    QSize size() const { return m_size; }
    // Relays the cell when the size changes.
    void setFrameSize(const QSize &size);

    bool drawSeparator() const { return m_drawSeparator; }
    void setDrawSeparator(bool on) { m_drawSeparator = on; }
    double separatorLeftInset() const { return m_separatorLeftInset; }
    double separatorRightInset() const { return m_separatorRightInset; }

    // Paints the cell into rect (its size is the cell's), after the row background.
    void paint(QPainter &painter, const QRect &rect, const QColor &textColor) const;
    // The truncation tool tip (or an icon's tip) at a point of the cell; empty for none.
    QString toolTipAt(const QPoint &point) const;

    SectionedListCellTextField &textField() { return m_textField; }
    const SectionedListCellTextField &textField() const { return m_textField; }
    SectionedListCellImageField &imageView() { return m_imageView; }
    const SectionedListCellImageField &imageView() const { return m_imageView; }
    bool hasMainImageView() const { return m_hasMainImageView; }
    SectionedListCellImageField &mainImageView() { return m_mainImageView; }
    const SectionedListCellImageField &mainImageView() const { return m_mainImageView; }
    const RoundImageView::Style &mainImageStyle() const { return m_mainImageStyle; }

    int topBottomSpacing() const { return m_topBottomSpacing; }
    int leftRightSpacing() const { return m_leftRightSpacing; }
    int textIconSpacing() const { return m_textIconSpacing; }
    int iconSpacing() const { return m_iconSpacing; }
    int interTextSpacing() const { return m_interTextSpacing; }

    // Row fonts are sized in the row's own units (logical pixels), so that texts keep the
    // proportions the row geometry is made for.
    static QFont cellFontOfSize(int size, QFont::Weight weight = QFont::Normal);
    static QFont monospacedCellFontOfSize(int size);

    // Shared layout rules.
    static constexpr int SmallIconSide = 16;
    // A small icon at x, vertically centred in a row of height h.
    static QRect smallIconRect(int x, int h);
    // The name and detail block at textX with width in a row of height h; a detail of empty
    // size centres the name alone.
    static void nameAndDetailBlock(int textX, int width, int h, int interTextSpacing,
                                   const QSize &nameSize, const QSize &detailSize, QRect *name,
                                   QRect *detail);
    // Places the icons (in strip order, right to left) that have an image from the right edge;
    // those without take no room. Answers the cursor: where the text must end.
    struct StripIcon
    {
        bool present;
        QRect *frame;
    };
    static int layoutIconStrip(int w, int h, int leftRightSpacing, int iconSpacing,
                               const QList<StripIcon> &icons);

    // The layout of the event, source, object and media rows: the label icon at the right, the
    // picture square at the left, the name and detail between them.
    struct StandardLayout
    {
        QRect mainImage;
        QRect name;
        QRect detail;
        QRect label;
        int textX = 0;
    };
    static StandardLayout standardLayoutForSize(const QSize &size, bool hasLabel,
                                                const QSize &nameSize, const QSize &detailSize,
                                                int imageInset);

protected:
    // Painted after the texts and icons, in the cell's coordinates.
    virtual void paintExtras(QPainter &painter) const { Q_UNUSED(painter) }
    virtual void setupSectionedListBaseCellView() {}
    // Places the fields of a standard row.
    void applyStandardLayout(SectionedListCellImageField &labelImageView,
                             SectionedListCellTextField &detail);
    virtual void layoutSectionedListBaseCellView() {}
    void createMainImageView();
    // Places a text and gives it the truncation tool tip when it does not fit.
    static void placeTextField(SectionedListCellTextField &field, const QRect &frame);
    void addTextField(SectionedListCellTextField *field) { m_textFields.append(field); }
    void addImageField(SectionedListCellImageField *field) { m_imageFields.append(field); }
    // The label icon with its "nothing entered" tip.
    static void configureLabelImageView(SectionedListCellImageField &field, BaseObject *object);
    // The thumbnail of a picture or PDF document when the cache has it in memory; otherwise
    // null, and the list's rows are painted again when it has been decoded (never here).
    static QImage mediaThumbnailForList(SectionedListView *listView, BaseObject *media, const QSize &size);
    // Run by subclass constructors (virtual calls do not reach them from the base's).
    void setup();

    QColor detailColor() const;

    SectionedListCellTextField m_textField;
    SectionedListCellImageField m_imageView;
    SectionedListCellImageField m_mainImageView;
    SectionedListCellTextField m_additionalInfo;
    SectionedListCellImageField m_labelImageView;
    RoundImageView::Style m_mainImageStyle;
    // The placeholders and template marks painted so far, tinted.
    mutable RoundImageView::TintedImages m_tintedImages;
    bool m_hasMainImageView = false;
    double m_separatorLeftInset = 0;
    double m_separatorRightInset = 0;
    int m_topBottomSpacing = 6;
    int m_leftRightSpacing = 6;
    int m_textIconSpacing = 6;
    int m_iconSpacing = 4;
    int m_interTextSpacing = 2;

private:
    QSize m_size;
    bool m_drawSeparator = false;
    bool m_emphasized = false;
    bool m_setUp = false;
    QList<SectionedListCellTextField *> m_textFields;
    QList<SectionedListCellImageField *> m_imageFields;
};

// What the list needs of a cell class: its reuse identifier, row height, default sortings and
// a way to make one. Null for an entity without cells.
struct SectionedListCellViewClass
{
    QString identifier;
    int cellHeight = 0;
    std::function<std::unique_ptr<SectionedListBaseCellView>()> create;
    std::function<QList<SectionedListObjectAttributeInformation>()>
        defaultObjectAttributeInformations;

    bool isNull() const { return !create; }
    template <class Cell> static SectionedListCellViewClass of()
    {
        return {Cell::identifier(), Cell::cellHeight(),
                [] { return std::unique_ptr<SectionedListBaseCellView>(new Cell); },
                [] { return Cell::defaultObjectAttributeInformations(); }};
    }
};
