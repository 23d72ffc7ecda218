/*
 * Draws the strip that names the two sides of the compare table. rebuild() copies the texts and
 * icons out of the table's description, layoutContent() turns them and the widget's size into
 * frames, and paintEvent() draws from those stored frames, so new content or a new size must pass
 * through the layout before it shows. requiredHeightForWidth() tells the owner how tall to make
 * the widget; it and the layout share one column width and one subtitle measure, and the two must
 * stay in step. The background and separator fade with a factor set from outside.
 */
#include "familysearch/FamilySearchCompareTableHeaderView.h"

#include "familysearch/FamilySearchCompareTableView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

// Halves round away from zero, so 14.5 gives 15 and -2.5 gives -3; a plain int() cast would cut
// both towards zero.
int nearest(double v)
{
    return int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

} // namespace

FamilySearchCompareTableHeaderView::FamilySearchCompareTableHeaderView(FamilySearchCompareTableView *compareTableView,
                                                                       QWidget *parent)
    : QWidget(parent), m_compareTableView(compareTableView)
{
    setObjectName(QStringLiteral("compareTableHeaderView"));
    rebuild();
}

FamilySearchCompareTableHeaderView::~FamilySearchCompareTableHeaderView()
{
    teardown();
}

void FamilySearchCompareTableHeaderView::teardown()
{
    // Without the table, a later rebuild() finds no description and empties both sides.
    m_compareTableView.clear();
}

QFont FamilySearchCompareTableHeaderView::titleFont()
{
    QFont font;
    font.setPixelSize(16);
    font.setWeight(QFont::Bold);
    return font;
}

QFont FamilySearchCompareTableHeaderView::subTitleFont()
{
    QFont font;
    font.setPixelSize(10);
    return font;
}

void FamilySearchCompareTableHeaderView::rebuild()
{
    // Either the table or its description may be absent; both cases fall through to empty texts
    // and null icons, which leaves nothing but the background and separator to paint.
    const FamilySearchCompareTableDescriptionPtr d = m_compareTableView ? m_compareTableView->compareTableDescription() : nullptr;
    // Every element follows the description: a title that changes shows the new text.
    m_leftTitle = d ? d->leftSideHeaderTitle() : QString();
    m_rightTitle = d ? d->rightSideHeaderTitle() : QString();
    m_leftSubTitle = d ? d->leftSideHeaderSubTitle() : QString();
    m_rightSubTitle = d ? d->rightSideHeaderSubTitle() : QString();
    auto tinted = [](const QImage &image) {
        // The colour is baked into the pixels here, so a change of appearance needs another
        // rebuild(), not just a repaint.
        return image.isNull() ? QImage()
                              : TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
                                    TQDrawing_ImagesHelper::imageConfiguredAsTemplate(image, true), CommonColorsHelper::labelColor());
    };
    m_leftIcon = tinted(d ? d->leftSideHeaderPlatformIcon() : QImage());
    m_rightIcon = tinted(d ? d->rightSideHeaderPlatformIcon() : QImage());
    layoutContent();
    QWidget::update();
}

int FamilySearchCompareTableHeaderView::subTitleHeight(const QString &text, int width) const
{
    // An empty subtitle must take no space, whereas measuring it could still give a line's height.
    // The tall measuring box leaves the width as the limit that makes the text wrap.
    if (text.isEmpty())
        return 0;
    return QFontMetrics(subTitleFont()).boundingRect(QRect(0, 0, qMax(1, width), 100000), Qt::TextWordWrap | Qt::AlignHCenter, text).height();
}

int FamilySearchCompareTableHeaderView::requiredHeightForWidth(int width) const
{
    if (m_leftSubTitle.isEmpty() && m_rightSubTitle.isEmpty())
        return 48;
    // Half the width less half the centre gap is the width of one side's column. The taller of the
    // two wrapped subtitles sets the height for both sides.
    const int c = int(width / 2.0 - FamilySearchCompareTableView::CenterSpacingWidth / 2.0);
    return int(qMax(subTitleHeight(m_leftSubTitle, c), subTitleHeight(m_rightSubTitle, c)) + 60);
}

void FamilySearchCompareTableHeaderView::layoutContent()
{
    // Worked out with y growing upwards from the bottom edge, then turned into widget
    // coordinates (top = height - y - h).
    const int W = width();
    const int H = height();
    const int c = int(W / 2.0 - FamilySearchCompareTableView::CenterSpacingWidth / 2.0);
    const int s = qMax(subTitleHeight(m_leftSubTitle, c), subTitleHeight(m_rightSubTitle, c));
    // Space kept at the bottom for the subtitles. With s = 12 it is 4 + 12 + 8 = 24 and the header
    // is 72 high, so the icon's top is 72 - (8 + 24) - 32 = 8, the same as in the 48 high header
    // without subtitles.
    const int b = s >= 1 ? int(4 + s) + 8 : 0;
    const QFontMetrics titleMetrics(titleFont());
    auto side = [&](double centre, const QString &title, const QImage &icon, const QString &sub, QRect *titleFrame,
                    QRect *iconFrame, QRect *subFrame) {
        const bool hasIcon = !icon.isNull();
        QSize titleSize;
        // A title beside an icon gives up 40 of the column: 32 for the icon and 8 for the gap.
        if (!title.isEmpty())
            titleSize = titleMetrics.boundingRect(QRect(0, 0, qMax(1, hasIcon ? c - 40 : c), 1000), Qt::AlignLeft, title).size();
        const int g = titleSize.width() + (hasIcon ? 32 : 0) + 8;
        // Icon and title are centred as one group, not separately.
        const int groupX = int(centre) - g / 2;
        *iconFrame = hasIcon ? QRect(groupX, H - (8 + b) - 32, 32, 32) : QRect();
        if (!title.isEmpty()) {
            const int x = hasIcon ? groupX + 32 + 8 : groupX;
            // Centres the title on the icon's middle, 24 above the subtitle space. A title 19 high
            // gives 24 - 9.5 = 14.5, rounded to 15, so its top in a 48 high header is 48 - 15 - 19
            // = 14.
            const int y = nearest(24 - titleSize.height() / 2.0) + b;
            *titleFrame = QRect(x, H - y - titleSize.height(), qMin(titleSize.width(), hasIcon ? c - 40 : c), titleSize.height());
        } else {
            *titleFrame = QRect();
        }
        if (!sub.isEmpty() && s >= 1) {
            // Both subtitles start at the same top, worked out from the taller one, so a one-line
            // subtitle lines up with the first line of a longer one.
            const int subHeight = subTitleHeight(sub, c);
            *subFrame = QRect(int(centre) - c / 2, H - int(4 + s), c, subHeight);
        } else {
            *subFrame = QRect();
        }
    };
    side(c / 2, m_leftTitle, m_leftIcon, m_leftSubTitle, &m_leftTitleFrame, &m_leftIconFrame, &m_leftSubTitleFrame);
    side(FamilySearchCompareTableView::CenterSpacingWidth / 2 + W / 2 + c / 2, m_rightTitle, m_rightIcon, m_rightSubTitle,
         &m_rightTitleFrame, &m_rightIconFrame, &m_rightSubTitleFrame);
    m_bottomSeparatorFrame = QRect(0, H - 1, W, 1);
}

void FamilySearchCompareTableHeaderView::setShouldDrawBackgroundFactor(qreal factor)
{
    // qFuzzyCompare() compares relative to the size of its arguments and is of no use against 0, a
    // usual value here, so both sides are shifted by 1.
    if (qFuzzyCompare(factor + 1, m_shouldDrawBackgroundFactor + 1))
        return;
    m_shouldDrawBackgroundFactor = factor;
    QWidget::update();
}

QColor FamilySearchCompareTableHeaderView::backgroundColor() const
{
    // A negative factor, such as the initial -1, counts as 0 and gives a fully transparent
    // background; a factor of 1 gives an alpha of 0.9.
    return CommonColorsHelper::colorWithAlpha(CommonColorsHelper::predominentBackgroundColor(),
                                              qMax<qreal>(0, m_shouldDrawBackgroundFactor) * 0.9);
}

QColor FamilySearchCompareTableHeaderView::bottomSeparatorColor() const
{
    return CommonColorsHelper::colorWithAlpha(CommonColorsHelper::invertedPredominantBackgroundColor(),
                                              qMax<qreal>(0, m_shouldDrawBackgroundFactor) * 0.1);
}

void FamilySearchCompareTableHeaderView::resizeEvent(QResizeEvent *)
{
    layoutContent();
}

void FamilySearchCompareTableHeaderView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The icons carry their old tint until they are coloured again, and a new style may change the
    // font measures behind the frames.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        rebuild();
}

void FamilySearchCompareTableHeaderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
    // One device pixel in logical units: 0.5 on a display with ratio 2, so the line stays hairline
    // thin.
    const qreal pixel = 1.0 / qMax(1.0, devicePixelRatioF());
    painter.fillRect(QRectF(0, height() - pixel, width(), pixel), bottomSeparatorColor());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(CommonColorsHelper::labelColor());
    painter.setFont(titleFont());
    // The text gets 2 more pixels of width than was measured, which leaves room for glyphs that
    // reach past their box.
    for (const auto &[frame, text] : {std::pair{m_leftTitleFrame, &m_leftTitle}, std::pair{m_rightTitleFrame, &m_rightTitle}})
        if (!frame.isEmpty())
            painter.drawText(frame.adjusted(0, 0, 2, 0), Qt::AlignLeft | Qt::AlignVCenter, *text);
    for (const auto &[frame, icon] : {std::pair{m_leftIconFrame, &m_leftIcon}, std::pair{m_rightIconFrame, &m_rightIcon}})
        if (!frame.isEmpty())
            painter.drawImage(QRectF(frame), *icon);
    painter.setPen(CommonColorsHelper::secondaryLabelColor());
    painter.setFont(subTitleFont());
    for (const auto &[frame, text] : {std::pair{m_leftSubTitleFrame, &m_leftSubTitle}, std::pair{m_rightSubTitleFrame, &m_rightSubTitle}})
        if (!frame.isEmpty())
            painter.drawText(frame, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, *text);
}
