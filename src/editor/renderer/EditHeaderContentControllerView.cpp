/*
 * Shows an editor's header: a large title with up to three subtitles beside one image or a grid of
 * images. updateContent copies texts and images from the header controller into labels and image
 * views, reusing a view while its associated object stays the same. requiredHeightForWidth and
 * layoutContentViewsAnimated then both fit the title's font and text to the width before
 * measuring, so they change the label as they go. Top bars that overlap the editor add to the
 * height, and the images reach up under them only while the content is scrolled to the top.
 * Clicking an image scrolls to the media section.
 */
#include "editor/renderer/EditHeaderContentControllerView.h"

#include "core/edit/BaseEditController.h"
#include "core/edit/BaseEditHeaderContentController.h"
#include "core/edit/EditControllerContentProvider.h"
#include "core/edit/EditObjectsListContentController.h"
#include "corewidgets/RoundImageView.h"
#include "editor/renderer/EditControllerView.h"
#include "editor/renderer/EditControllerViewContentProviderView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/widgets/ViewAnimator.h"

#include <QLabel>
#include <QTextLayout>

#include <cmath>

namespace {

// One rectangle per image inside the area: one image takes it all, two sit side by side, more
// share a grid of two columns.
QList<QRect> proposedRectsForImages(int count, const QRect &area)
{
    QList<QRect> rects;
    // With no rectangles the layout loop places nothing, so the image views keep their frames.
    if (count <= 0 || area.isEmpty())
        return rects;
    if (count == 1)
        return {area};
    const int columns = 2;
    // Rounds up, so three images take two rows and five take three.
    const int rows = (count + columns - 1) / columns;
    const int w = area.width() / columns;
    // Two images keep the full height. Three in an area of 100 by 100 get cells of 50 by 50, the
    // third at the left of the second row. The integer division can leave a pixel unused at the
    // right or bottom edge.
    const int h = count == 2 ? area.height() : area.height() / rows;
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        rects.append(QRect(area.x() + column * w, area.y() + row * h, w, h));
    }
    return rects;
}

// The text cut to at most the number of lines at the width, the last line ending in an
// ellipsis when something was left out.
QString textFittingLines(const QString &text, const QFont &font, int width, int lines)
{
    // A line count of zero or less means no limit; the wrapping label then breaks the whole text
    // itself.
    if (lines <= 0 || width <= 0)
        return text;
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList kept;
    int start = 0;
    bool cut = false;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last permitted line takes all the remaining text, not just what the layout would put
        // on it, so that eliding can see that something is left over. With two lines, the first is
        // kept as laid out and the second is elided from its start to the end of the text.
        if (kept.size() == lines - 1) {
            const QString rest = text.mid(line.textStart());
            const QFontMetrics metrics(font);
            kept.append(metrics.elidedText(rest, Qt::ElideRight, width));
            cut = metrics.horizontalAdvance(rest) > width;
            start = -1;
            break;
        }
        // Trimming drops the space at which the line was broken, since the lines are joined with
        // explicit line breaks.
        kept.append(text.mid(line.textStart(), line.textLength()).trimmed());
        start = line.textStart() + line.textLength();
    }
    layout.endLayout();
    Q_UNUSED(start)
    Q_UNUSED(cut)
    return kept.join(QLatin1Char('\n'));
}

} // namespace

EditHeaderContentControllerView::EditHeaderContentControllerView() = default;

EditHeaderContentControllerView::~EditHeaderContentControllerView()
{
    teardown();
}

BaseEditHeaderContentController *EditHeaderContentControllerView::header() const
{
    // Gives null when there is no controller or it is of another kind, so callers check the
    // result.
    return dynamic_cast<BaseEditHeaderContentController *>(editContentController());
}

void EditHeaderContentControllerView::initWithEditContentController(
    BaseEditContentControllerPtr editContentController, EditControllerViewContentProviderView *owner)
{
    BaseEditContentControllerView::initWithEditContentController(std::move(editContentController),
                                                                 owner);
}

QLabel *EditHeaderContentControllerView::subtitleLabel(int index) const
{
    return index >= 0 && index < 3 ? m_subtitleLabels[index] : nullptr;
}

void EditHeaderContentControllerView::buildContentViews()
{
    BaseEditContentControllerView::buildContentViews();
    BaseEditHeaderContentController *h = header();
    m_largeTitleLabel = new QLabel(viewForSubviews());
    m_largeTitleLabel->setTextFormat(Qt::PlainText);
    // A title of exactly one line is elided and must not wrap; measuredHeight also uses this flag
    // to choose how it measures.
    m_largeTitleLabel->setWordWrap(!h || h->largeTitleNumberOfLines() != 1);
    // The empty geometry marks the label as not placed yet. The layout checks for it and puts such
    // a view straight into position instead of gliding it there.
    m_largeTitleLabel->setGeometry(QRect());
    m_largeTitleLabel->show();
    for (QLabel *&label : m_subtitleLabels) {
        label = new QLabel(viewForSubviews());
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setGeometry(QRect());
        // Showing the label explicitly clears its hidden state, which measuredHeight would
        // otherwise read as a height of 0.
        label->show();
    }
}

void EditHeaderContentControllerView::teardown()
{
    // The destructor calls this again after an explicit teardown. Deleting a child widget also
    // takes it out of its parent, so the parent will not delete it a second time.
    if (m_headerTornDown)
        return;
    m_headerTornDown = true;
    delete m_largeTitleLabel;
    m_largeTitleLabel = nullptr;
    for (QLabel *&label : m_subtitleLabels) {
        delete label;
        label = nullptr;
    }
    for (RoundImageView *view : std::as_const(m_roundImageViews))
        delete view;
    m_roundImageViews.clear();
    m_associatedObjectValueToRoundImageViewMap.clear();
    m_imagesForImageViews.clear();
    BaseEditContentControllerView::teardown();
}

QString EditHeaderContentControllerView::keyForAssociatedObjectForCompositeImages(
    const QVariant &object)
{
    // The prefixes keep texts and addresses apart: the text 1f becomes s:1f, an object at address
    // 1f becomes p:1f. Objects are compared by identity, not by content.
    if (object.typeId() == QMetaType::QString)
        return QStringLiteral("s:") + object.toString();
    return QStringLiteral("p:") + QString::number(quintptr(object.value<void *>()), 16);
}

int EditHeaderContentControllerView::spacingRightOfImage() const
{
    BaseEditHeaderContentController *h = header();
    if (h && h->editController() && h->editController()->controlSizeMode() == 2)
        return 12;
    return int(24 * scaling());
}

void EditHeaderContentControllerView::updateLargeTitleFontForWidth(int width)
{
    BaseEditHeaderContentController *h = header();
    if (!h || !m_largeTitleLabel)
        return;
    QFont font = m_largeTitleLabel->font();
    font.setWeight(QFont::Bold);
    // Qt accepts only point sizes above zero, hence the lower bound of 1. A scaling of 0.5 and a
    // factor of 0.8 give 16 points.
    font.setPointSizeF(std::max(1.0, 40 * scaling() * h->additionalLargeTitleFontScalingForWidth(width)));
    m_largeTitleLabel->setFont(font);
}

void EditHeaderContentControllerView::updateContent()
{
    // The labels are used below without a null check, so buildContentViews must have run before.
    BaseEditContentControllerView::updateContent();
    BaseEditHeaderContentController *h = header();
    if (!h)
        return;
    const QString subtitles[3] = {h->subtitle1(), h->subtitle2(), h->subtitle3()};
    const bool emphasized[3] = {h->subtitle1Emphasized(), h->subtitle2Emphasized(),
                                h->subtitle3Emphasized()};
    for (int i = 0; i < 3; ++i) {
        QLabel *label = m_subtitleLabels[i];
        QFont font = label->font();
        font.setPointSizeF(11);
        font.setWeight(emphasized[i] ? QFont::Bold : QFont::Normal);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
        label->setPalette(palette);
        if (!subtitles[i].isEmpty()) {
            label->setText(subtitles[i]);
            label->show();
        } else {
            // A hidden subtitle measures 0 and therefore takes neither height nor a gap in the
            // layout.
            label->hide();
        }
    }
    QString title = h->largeTitle();
    if (title.isEmpty())
        title = L10n::core(QStringLiteral("_Common_UnnamedTitle"), QStringLiteral("CoreCommon"));
    // The label's own text gets replaced by a shortened one, so the full title is kept in a
    // property. Each fit starts from it, which lets words return when the width grows.
    m_largeTitleLabel->setProperty("fullText", title);
    m_largeTitleLabel->setText(title);
    QPalette palette = m_largeTitleLabel->palette();
    palette.setColor(QPalette::WindowText, CommonColorsHelper::labelColor());
    m_largeTitleLabel->setPalette(palette);

    m_imagesForImageViews.clear();
    ObjectList associated;
    const QList<QImage> images = h->fetchPlatformImagesAndReturnAssociatedObjects(&associated);
    QList<RoundImageView *> ordered;
    QSet<RoundImageView *> used;
    const bool mini = h->editController() && h->editController()->controlSizeMode() == 2;
    for (int i = 0; i < images.size(); ++i) {
        // There may be fewer associated objects than images; an image without one is keyed by the
        // null pointer.
        BaseObject *object = i < int(associated.size()) ? associated.at(i) : nullptr;
        const QString key = keyForAssociatedObjectForCompositeImages(
            QVariant::fromValue(static_cast<void *>(object)));
        RoundImageView *view = m_associatedObjectValueToRoundImageViewMap.value(key);
        // A view can show one image per pass, so one already taken in this pass is not used again.
        if (view && !used.contains(view)) {
            // A new child widget lies on top of its siblings. Raising the reused ones in turn
            // makes the stacking follow the order of the images.
            view->raise();
        } else {
            view = new RoundImageView(viewForSubviews());
            view->setGeometry(QRect());
            view->setClickTarget([this] { imageClicked(); });
            view->show();
            m_associatedObjectValueToRoundImageViewMap.insert(key, view);
        }
        view->setShadowOffset(QPointF(1, 1));
        view->setShadowRadius(2);
        view->setCornerRadius(mini ? 4 : 8);
        view->setImageInset(mini ? 3 : 4);
        view->setImage(images.at(i), false);
        m_imagesForImageViews.append(images.at(i));
        ordered.append(view);
        used.insert(view);
    }
    for (auto it = m_associatedObjectValueToRoundImageViewMap.begin();
         it != m_associatedObjectValueToRoundImageViewMap.end();) {
        // Views whose object no longer has an image are deleted. Erasing returns the next
        // iterator, so the loop advances only in the other branch.
        if (!used.contains(it.value())) {
            delete it.value();
            it = m_associatedObjectValueToRoundImageViewMap.erase(it);
        } else {
            ++it;
        }
    }
    // Until this assignment the old list may still point to views deleted just above, so nothing
    // before it may read the list.
    m_roundImageViews = ordered;
}

void EditHeaderContentControllerView::fitLargeTitleToWidth(int width)
{
    BaseEditHeaderContentController *h = header();
    if (!m_largeTitleLabel || !h)
        return;
    const QString full = m_largeTitleLabel->property("fullText").toString();
    const int lines = h->largeTitleNumberOfLines();
    // Measures with the label's current font, so updateLargeTitleFontForWidth has to run first for
    // the same width.
    m_largeTitleLabel->setText(lines == 1 ? QFontMetrics(m_largeTitleLabel->font())
                                                .elidedText(full, Qt::ElideRight, width)
                                          : textFittingLines(full, m_largeTitleLabel->font(),
                                                             width, lines));
}

int EditHeaderContentControllerView::topOverlap() const
{
    BaseEditHeaderContentController *h = header();
    EditControllerView *view = editControllerView();
    if (!h || !h->editController() || !view)
        return 0;
    // Asks with the width of the whole editor view, not with that of this header's content.
    return h->editController()->topBarOverlapForWidthWithoutMovingPageBackground(view->width());
}

int EditHeaderContentControllerView::measuredHeight(QLabel *label, int width) const
{
    // isHidden reflects the label's own state, not that of its parents, so a label in a window not
    // yet shown is still measured.
    if (!label || label->isHidden() || label->text().isEmpty())
        return 0;
    if (!label->wordWrap())
        return label->sizeHint().height();
    return label->heightForWidth(std::max(1, width));
}

void EditHeaderContentControllerView::layoutContentViewsAnimated(bool animated)
{
    BaseEditContentControllerView::layoutContentViewsAnimated(animated);
    ++m_layoutCount;
    const int O = topOverlap();
    const QRect C = contentRect();
    EditControllerViewContentProviderView *owner = contentProviderView();
    const bool useOverlap = O > 0 && owner && owner->isScrolledToTopExcludingTopOverlap();
    updateLargeTitleFontForWidth(C.width());
    const double s = scaling();
    int Hi = C.width() > 400 ? 100 : 60;
    // Only the images use the strip under the top bars. The larger height goes into the width
    // calculation below, so the image area widens along with it.
    if (useOverlap)
        Hi += O;
    int Wi = 0;
    int spacing = 0;
    if (m_roundImageViews.size() == 1) {
        // A single image gets the width that suits its height, but at most 40 percent of the
        // content: 200 at a content width of 500. Several images share a square area instead.
        Wi = std::min(int(s * m_roundImageViews.first()->bestWidthForHeight(Hi)),
                      int(0.4 * C.width()));
        spacing = spacingRightOfImage();
    } else if (m_roundImageViews.size() >= 2) {
        Wi = Hi;
        spacing = spacingRightOfImage();
    }
    const int Wt = int(C.width() - Wi - spacing);
    fitLargeTitleToWidth(Wt);
    const int titleHeight = measuredHeight(m_largeTitleLabel, Wt);
    int heights[3];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        heights[i] = measuredHeight(m_subtitleLabels[i], Wt);
        if (heights[i] > 0)
            ++n;
    }
    // Centres the title in the content; the half overlap moves that centre to the middle of the
    // part below the top bars. The following steps lift the title to make room for the subtitles.
    // With O at 0, content from 0 to 100, a title of 40 and one subtitle of 14, Y goes from 30 to
    // 27 and then to 20; the subtitle starts at 65 and ends at 79.
    int Y = int(O / 2 + std::ceil(C.y() + C.height() / 2.0 - titleHeight / 2.0));
    // Half of the gaps of 3 between subtitles, in integer division: 1 for two subtitles, 3 for
    // three.
    if (n >= 2)
        Y = int(Y - (3 * n - 3) / 2);
    if (heights[0] > 0 || heights[1] > 0)
        Y = int(Y - 3);
    for (int i = 0; i < 3; ++i)
        if (heights[i] > 0)
            Y = int(Y - heights[i] / 2.0);
    const int textX = C.x() + Wi + spacing;
    const QRect titleFrame(textX, Y, Wt, titleHeight);
    setFrameOfSubview(m_largeTitleLabel, titleFrame,
                      animated && !ViewAnimator::isZeroFrame(m_largeTitleLabel->geometry()));

    QRect imagesRect(C.x(), C.y(), Wi, C.height());
    // Away from the top the images start below the overlapping bars; at the top they keep the full
    // height of the content.
    if (!useOverlap)
        imagesRect.adjust(0, O, 0, 0);
    const QList<QRect> rects = proposedRectsForImages(int(m_roundImageViews.size()), imagesRect);
    for (int i = 0; i < m_roundImageViews.size() && i < rects.size(); ++i) {
        RoundImageView *view = m_roundImageViews.at(i);
        const int inset = int(view->imageInset());
        // The frame grows by the view's image inset on each side, so with an inset of 4 a cell 50
        // wide gets a frame 58 wide, and frames of neighbouring images overlap.
        const QRect frame = rects.at(i).adjusted(-inset, -inset, inset, inset);
        setFrameOfSubview(view, frame, animated && !ViewAnimator::isZeroFrame(view->geometry()));
    }

    int y = titleFrame.y() + titleFrame.height() + 5;
    for (int i = 0; i < 3; ++i) {
        QLabel *label = m_subtitleLabels[i];
        if (heights[i] <= 0)
            continue;
        setFrameOfSubview(label, QRect(textX, y, Wt, heights[i]),
                          animated && !ViewAnimator::isZeroFrame(label->geometry()));
        y = int(heights[i] + 3 + y);
    }
}

int EditHeaderContentControllerView::requiredHeightForWidth(int width)
{
    // Font and title text are set for the width being asked about, which need not be the final
    // one. The layout sets both again for its own width.
    updateLargeTitleFontForWidth(width);
    const int O = topOverlap();
    const double s = scaling();
    const int Hi = width >= 401 ? 100 : 60;
    int imageWidth = 0;
    if (m_roundImageViews.size() == 1)
        imageWidth = std::min(width / 2, int(s * m_roundImageViews.first()->bestWidthForHeight(Hi))) +
                     spacingRightOfImage();
    else if (m_roundImageViews.size() >= 2)
        imageWidth = O + Hi + spacingRightOfImage();
    const int textWidth = width - imageWidth;
    fitLargeTitleToWidth(textWidth);
    int text = measuredHeight(m_largeTitleLabel, textWidth);
    int n = 0;
    for (QLabel *label : m_subtitleLabels) {
        const int h = measuredHeight(label, textWidth);
        if (h > 0) {
            text += h;
            ++n;
        }
    }
    if (n > 0)
        text += 5;
    // One gap of 3 between each pair of subtitles, after the 5 between title and first subtitle. A
    // title of 48 and two subtitles of 14 need 48 + 28 + 5 + 3 = 84.
    if (n >= 2)
        text += 3 * (n - 1);
    // The header is never lower than its image height of 60 or 100. A text of 84 at a width of 500
    // with an overlap of 50 gives 150.
    return std::max(text, Hi) + O;
}

void EditHeaderContentControllerView::possiblyChangeLayoutForChangedScrollPositionFromInsettedTop(
    int insettedTop)
{
    BaseEditContentControllerView::possiblyChangeLayoutForChangedScrollPositionFromInsettedTop(
        insettedTop);
    const bool atTop = insettedTop < 1;
    // Lays out only when the state flips: scrolling from 0 to 5 does it once, going on from 5 to
    // 40 does nothing. Before the first layout the state is just remembered.
    if (hasBeenLayoutedBefore() && atTop != m_isCurrentlyLayoutedForTopOverlay) {
        // Stored before laying out, so a nested call with the same state does not start another
        // layout.
        m_isCurrentlyLayoutedForTopOverlay = atTop;
        layoutContentViewsAnimated(EditControllerView::animationsEnabled());
        return;
    }
    m_isCurrentlyLayoutedForTopOverlay = atTop;
}

void EditHeaderContentControllerView::imageClicked()
{
    BaseEditHeaderContentController *h = header();
    EditControllerViewContentProviderView *owner = contentProviderView();
    if (!h || !h->editController() || !owner)
        return;
    EditControllerContentProvider *provider = h->editController()->currentContentProvider();
    if (!provider)
        return;
    EditMediaContentController *media = provider->contentController<EditMediaContentController>();
    if (!media)
        return;
    // The target has to be set before the layout is started, because the scrolling happens as part
    // of that pass. An editor without a media section ignores the click.
    provider->setContentControllerToScrollToVisibleDuringLayout(media);
    owner->layoutContentAnimated(true);
}
