/*
 * Measures, lays out and paints list rows drawn straight into a painter. A subclass constructor
 * registers its text and image fields through setup; configuring fills them, the layout gives them
 * frames, and paint and toolTipAt walk the same registered lists, so an unregistered field is
 * neither drawn nor gives a tip. The main picture is the exception: paint draws it separately,
 * from its own member. Frames are not computed while painting, so a layout must have run for the
 * current content and size first.
 */
#include "SectionedListBaseCellView.h"

#include "core/model/BaseMedia.h"
#include "core/model/BaseObject.h"
#include "core/model/ThumbnailCache.h"
#include "controls/AquaSelectionContextualTableView.h"
#include "lists/core/SectionedListView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QFontMetrics>
#include <QPointer>
#include <QPainter>

#include <cmath>

QSize SectionedListCellTextField::fittedSize() const
{
    // Empty text gets width 0 but keeps the line height. The 4 extra pixels are the 2 on each side
    // that paint takes off again: an advance of 100.3 gives 101 + 4 = 105, leaving 101 to draw in.
    const QFontMetricsF metrics(font);
    // A little room on each side, as a text field has; rounded up, so that the text fits
    // without being elided.
    return QSize(text.isEmpty() ? 0 : int(std::ceil(advance())) + 4,
                 int(std::ceil(metrics.height())));
}

qreal SectionedListCellTextField::advance() const
{
    // Text and font are public and assigned without a setter, so a stale measurement can only be
    // noticed by comparing both with the ones last measured. The initial -1 forces the first
    // measurement.
    if (m_measuredAdvance < 0 || m_measuredText != text || m_measuredFont != font) {
        m_measuredText = text;
        m_measuredFont = font;
        m_measuredAdvance = QFontMetricsF(font).horizontalAdvance(text);
    }
    return m_measuredAdvance;
}

QString SectionedListCellTextField::textFittedToWidth(int width) const
{
    // A text that fits is shown as it stands, as eliding would show it; a text with several
    // variants (separated by U+009C) is measured by its first, so it goes through eliding.
    if (advance() <= width && !text.contains(QChar(0x9c)))
        return text;
    return QFontMetrics(font).elidedText(text, elideMode, width);
}

QFont SectionedListBaseCellView::cellFontOfSize(int size, QFont::Weight weight)
{
    // The helper supplies the family and weight; its size is replaced, because setPixelSize
    // overrides any point size.
    QFont font = TQDrawing_FontHelper::systemFontOfSize(0, weight);
    font.setPixelSize(size);
    return font;
}

QFont SectionedListBaseCellView::monospacedCellFontOfSize(int size)
{
    QFont font = TQDrawing_FontHelper::monospacedSystemFontOfSize(0);
    font.setPixelSize(size);
    return font;
}

SectionedListBaseCellView::SectionedListBaseCellView()
{
    m_textField.font = cellFontOfSize(12, QFont::Medium);
    // The lists hold pointers to members, which is why a cell cannot be copied. Detail text and
    // label icon are left to the subclass, which registers them in its setup.
    addTextField(&m_textField);
    addImageField(&m_imageView);
}

SectionedListBaseCellView::~SectionedListBaseCellView() = default;

void SectionedListBaseCellView::setup()
{
    // A second run would append the same fields again, and they would be painted twice.
    if (m_setUp)
        return;
    m_setUp = true;
    setupSectionedListBaseCellView();
}

void SectionedListBaseCellView::createMainImageView()
{
    // This field does not go into the image list; the flag alone makes paint draw it. The inset of
    // 2 is used by the layout too: applyStandardLayout widens the picture's frame by it.
    if (m_hasMainImageView)
        return;
    m_hasMainImageView = true;
    m_mainImageStyle.cornerRadius = 3;
    m_mainImageStyle.imageInset = 2;
    m_mainImageStyle.shadowRadius = 1;
    m_mainImageStyle.shadowOffset = QPointF(1, 1);
}

void SectionedListBaseCellView::sectionedListViewConfigureCellViewWithObject(
    SectionedListView *, const SectionedListRowItem &)
{
}

void SectionedListBaseCellView::setBackgroundStyle(bool emphasized)
{
    // Only colours change here, so no new layout is needed. The detail colour is derived from the
    // flag, which therefore has to be set first.
    m_emphasized = emphasized;
    m_additionalInfo.color = detailColor();
}

void SectionedListBaseCellView::setFrameSize(const QSize &size)
{
    // An unchanged size skips the layout, so a configuration that alters texts or icons at the
    // same size has to run the layout itself.
    if (size == m_size)
        return;
    m_size = size;
    layoutSectionedListBaseCellView();
}

QColor SectionedListBaseCellView::detailColor() const
{
    return m_emphasized ? QColor(Qt::white) : CommonColorsHelper::secondaryLabelColor();
}

QRect SectionedListBaseCellView::smallIconRect(int x, int h)
{
    return QRect(x, (h - SmallIconSide) / 2, SmallIconSide, SmallIconSide);
}

int SectionedListBaseCellView::layoutIconStrip(int w, int h, int leftRightSpacing, int iconSpacing,
                                               const QList<StripIcon> &icons)
{
    // The cursor is the right edge of the next icon. With w 300, margin 6 and spacing 4, one
    // present icon goes to x 278 and the cursor ends at 274; without it the answer is 294.
    int cursor = w - leftRightSpacing;
    for (const StripIcon &icon : icons) {
        if (!icon.present) {
            *icon.frame = QRect();
            // The null frame keeps a reused cell from drawing or answering tips at the place of an
            // earlier icon.
            continue;
        }
        const int x = cursor - SmallIconSide;
        *icon.frame = smallIconRect(x, h);
        cursor = x - iconSpacing;
    }
    return cursor;
}

void SectionedListBaseCellView::nameAndDetailBlock(int textX, int width, int h,
                                                   int interTextSpacing, const QSize &nameSize,
                                                   const QSize &detailSize, QRect *name,
                                                   QRect *detail)
{
    // QSize counts as empty when either side is zero or less, so the width of 0 that an empty text
    // measures is enough to centre the name alone.
    if (detailSize.isEmpty()) {
        *name = QRect(textX, (h - nameSize.height()) / 2, width, nameSize.height());
        *detail = QRect();
        return;
    }
    // The name sits just above the middle, the detail just below it.
    const int half = interTextSpacing / 2;
    // Both bottoms are distances from the lower edge of the row, turned into y-down tops
    // afterwards. With h 48, spacing 2, a name 15 high and a detail 12 high: nameBottom is 24, so
    // the name starts at 9 and ends at 24; detailBottom is 11, so the detail starts at 25.
    const int nameBottom = int(std::floor(half + h / 2.0 - 1));
    *name = QRect(textX, h - nameBottom - nameSize.height(), width, nameSize.height());
    const int detailBottom = int(std::floor(h / 2.0 - detailSize.height() - half));
    *detail = QRect(textX, h - detailBottom - detailSize.height(), width, detailSize.height());
}

void SectionedListBaseCellView::placeTextField(SectionedListCellTextField &field,
                                               const QRect &frame)
{
    field.frame = frame;
    // The whole pixels QFontMetrics would give.
    const bool truncated =
        !field.text.isEmpty() && qRound(field.advance()) + 4 > frame.width();
    // Assigned in both cases, so that a text that fits loses the tip left by a longer one.
    field.toolTip = truncated ? field.text : QString();
}

void SectionedListBaseCellView::configureLabelImageView(SectionedListCellImageField &field,
                                                        BaseObject *object)
{
    // A null object gives a null image and no tip. The frame is not touched: whether there is an
    // image decides the room left for the text, so a layout has to follow.
    bool isEmpty = false;
    field.image = object ? object->labelImageByExludingEmptyMark(false, &isEmpty) : QImage();
    field.isPlaceholder = false;
    field.toolTip = isEmpty && field.hasImage()
                        ? L10n::core(QStringLiteral("_Common_NoInformationEnteredTooltip"),
                                     QStringLiteral("CoreCommon"))
                        : QString();
}

void SectionedListBaseCellView::paint(QPainter &painter, const QRect &rect,
                                      const QColor &textColor) const
{
    // Everything below works in the cell's coordinates, with the origin at the top left of rect.
    // The clip is intersected with the painter's own, and restore at the end undoes both for the
    // next row.
    painter.save();
    painter.translate(rect.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), rect.size()), Qt::IntersectClip);
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QColor iconTint =
        m_emphasized ? QColor(Qt::white) : CommonColorsHelper::secondaryLabelColor();
    if (m_hasMainImageView && m_mainImageView.hasImage() && !m_mainImageView.frame.isEmpty()) {
        // The style is copied because the white tint belongs to this painting only; the member
        // keeps its value for unselected rows.
        RoundImageView::Style style = m_mainImageStyle;
        if (m_emphasized)
            style.placeholderTint = Qt::white;
        RoundImageView::paintImageInRect(painter, m_mainImageView.frame, m_mainImageView.image,
                                         m_mainImageView.isPlaceholder, style, iconTint,
                                         &m_tintedImages);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const SectionedListCellImageField *field : m_imageFields) {
        if (!field->hasImage() || field->frame.isEmpty())
            continue;
        // Placeholders and template images serve as masks and take the tint; other pictures keep
        // their colours. The image's own template mark and its catalog name are both asked, and
        // either suffices.
        const bool tinted = field->isPlaceholder || TQDrawing_ImagesHelper::isTemplateImage(field->image) ||
                            ImageCatalog::isTemplate(field->image.text(ImageCatalog::ImageNameTextKey));
        const QImage image =
            tinted ? m_tintedImages.tinted(field->image, field->frame.size(), dpr, iconTint)
                   : ImageCatalog::renderedForDrawing(field->image, field->frame.size(), dpr);
        // Dividing by the pixel ratio gives the logical size: 32 x 32 pixels at ratio 2 count as
        // 16 x 16. The aspect ratio is kept, so a wide picture fills the width of its frame and
        // leaves room above and below.
        const QSizeF fitted = QSizeF(image.size() / image.devicePixelRatio())
                                  .scaled(field->frame.size(), Qt::KeepAspectRatio);
        const QRectF target(QPointF(field->frame.center()) + QPointF(0.5, 0.5) -
                                QPointF(fitted.width() / 2, fitted.height() / 2),
                            fitted);
        painter.drawImage(target, image);
    }
    for (const SectionedListCellTextField *field : m_textFields) {
        if (field->text.isEmpty() || field->frame.isEmpty())
            continue;
        painter.setFont(field->font);
        // A field with its own colour turns white in an emphasized row. One without takes
        // textColor in either state, so the caller has to pass a colour that suits the row
        // background.
        painter.setPen(field->color.isValid() && !m_emphasized ? field->color
                       : field->color.isValid()                ? QColor(Qt::white)
                                                               : textColor);
        const QRect inner = field->frame.adjusted(2, 0, -2, 0);
        painter.drawText(inner, int(field->alignment) | Qt::TextSingleLine,
                         field->textFittedToWidth(inner.width()));
    }
    paintExtras(painter);
    if (m_drawSeparator) {
        painter.setPen(QPen(CommonColorsHelper::tertiarySeparatorColor(), 1));
        // Half a pixel up is the middle of the last pixel row: 47.5 in a row 48 high. The line
        // stops 5 pixels before the right inset.
        const qreal y = rect.height() - 0.5;
        painter.drawLine(QPointF(m_separatorLeftInset, y),
                         QPointF(rect.width() - m_separatorRightInset - 5, y));
    }
    painter.restore();
}

QString SectionedListBaseCellView::toolTipAt(const QPoint &point) const
{
    // Texts are asked before icons, so a text's tip wins where frames overlap. The main picture
    // gives no tip unless it is registered as an image field.
    for (const SectionedListCellTextField *field : m_textFields) {
        if (!field->toolTip.isEmpty() && field->frame.contains(point))
            return field->toolTip;
    }
    for (const SectionedListCellImageField *field : m_imageFields) {
        if (field->hasImage() && !field->toolTip.isEmpty() && field->frame.contains(point))
            return field->toolTip;
    }
    return {};
}

SectionedListBaseCellView::StandardLayout
SectionedListBaseCellView::standardLayoutForSize(const QSize &size, bool hasLabel,
                                                 const QSize &nameSize, const QSize &detailSize,
                                                 int imageInset)
{
    constexpr int T = 6, L = 6, TI = 6, IS = 4, IT = 2;
    StandardLayout out;
    const int h = size.height();
    // The strip comes first because its cursor bounds the text. At 300 x 48 with a label the
    // cursor is 274, the picture square is 36, textX is 48 and the text gets 226 pixels; an inset
    // of 2 grows the picture's frame to 40 x 40 at (4, 4).
    const int cursor = layoutIconStrip(size.width(), h, L, IS, {{hasLabel, &out.label}});
    const int side = h - 2 * T;
    out.mainImage =
        QRect(L, T, side, side).adjusted(-imageInset, -imageInset, imageInset, imageInset);
    out.textX = L + side + TI;
    nameAndDetailBlock(out.textX, cursor - out.textX, h, IT, nameSize, detailSize, &out.name,
                       &out.detail);
    return out;
}

void SectionedListBaseCellView::applyStandardLayout(SectionedListCellImageField &labelImageView,
                                                    SectionedListCellTextField &detail)
{
    const StandardLayout layout = standardLayoutForSize(
        size(), labelImageView.hasImage(), m_textField.fittedSize(),
        detail.isEmpty() ? QSize() : detail.fittedSize(), int(m_mainImageStyle.imageInset));
    m_mainImageView.frame = layout.mainImage;
    labelImageView.frame = layout.label;
    placeTextField(m_textField, layout.name);
    placeTextField(detail, layout.detail);
    // placeTextField has just set a tip if the detail is cut off; standard rows show one for the
    // name only.
    detail.toolTip.clear();
    // The separator starts where the texts do, leaving the picture column free.
    m_separatorLeftInset = layout.textX;
}

QImage SectionedListBaseCellView::mediaThumbnailForList(SectionedListView *listView, BaseObject *media,
                                                        const QSize &size)
{
    // The kind check has to come before the cast to BaseMedia below.
    if (!media || !(media->isKindOfEntity(QStringLiteral("MediaPicture"))
                    || media->isKindOfEntity(QStringLiteral("MediaPDF"))))
        return {};
    // Shared between this call and the callback, which may run after this function has returned; a
    // local variable would be gone by then.
    struct Answer
    {
        bool inRequest = true;
        QImage image;
    };
    auto answer = std::make_shared<Answer>();
    QPointer<SectionedListView> view(listView);
    ThumbnailCache::sharedCache().requestThumbnailForMedia(
        static_cast<BaseMedia *>(media), size, QRectF(), listView, [answer, view](const QImage &image) {
            // An image delivered during the request is returned directly. A later one is not kept
            // here: it only triggers a repaint, in which the row asks again. The guarded pointer
            // covers a list destroyed in the meantime.
            if (answer->inRequest) {
                answer->image = image;
            } else if (view && view->tableView()) {
                // Rows configure their cells again when they are painted.
                view->tableView()->viewport()->update();
            }
        });
    // From here on the callback takes the repaint path, since nobody reads the answer any more.
    answer->inRequest = false;
    return answer->image;
}
