/*
 * Shows a description's images as a grid of thumbnails that can be clicked, offer a menu and be
 * dragged into another order. Each thumbnail observes its own image description and refreshes
 * itself, while the grid matches thumbnails to descriptions in rebuild() and gives them their
 * frames. During a drag the thumbnail reports pointer positions to the grid, which reorders just
 * its own list of views. The description hears of the new place on release, and if its list
 * changed meanwhile the grid returns to the description's order.
 */
#include "freeform/FreeformControlsBaseImageBrowserControl.h"

#include "controls/ControlsSpinner.h"
#include "core/forms/FreeformControlsBaseImageBrowserControlDescription.h"
#include "corewidgets/RoundImageView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/widgets/ViewAnimator.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A change of the platform image refreshes the picture and the spinner; the other two keys refresh
// the title and the information icon.
const QString ObservedKeys[] = {
    FreeformControlsBaseImageBrowserControlImageDescription::PlatformImageKey,
    FreeformControlsBaseImageBrowserControlImageDescription::FurtherInformationIconKey,
    FreeformControlsBaseImageBrowserControlImageDescription::TitleKey,
};

// The text in at most maxLines lines of the width, the last shown line cut with an ellipsis.
QString textInLines(const QString &text, const QFont &font, int width, int maxLines)
{
    // With no width there is nothing to break against, so the text comes back whole; the next
    // layout with a real width cuts it.
    if (text.isEmpty() || width <= 0)
        return text;
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last permitted line takes all the remaining text instead of what the layout put on
        // it, so the ellipsis appears exactly when that rest is too wide.
        if (lines.size() == maxLines - 1) {
            lines.append(QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight,
                                                       width));
            break;
        }
        // Trimmed because a line broken between words can carry the blank at the break, which
        // would shift centred text.
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

QRect roundedOrigin(const QRectF &rect)
{
    return QRect(int(std::lround(rect.x())), int(std::lround(rect.y())), int(rect.width()),
                 int(rect.height()));
}

} // namespace

// Thumbnail

FreeformControlsBaseImageBrowserControlImageView::FreeformControlsBaseImageBrowserControlImageView(
    const QRect &frame, FreeformControlsBaseImageBrowserControlImageDescriptionPtr imageDescription,
    FreeformControlsBaseImageBrowserControl *imageBrowserControl)
    : QWidget(imageBrowserControl)
    , m_control(imageBrowserControl)
    , m_imageDescription(std::move(imageDescription))
{
    setGeometry(frame);
    // Without tracking, move events arrive only while a button is held, which is all that dragging
    // needs.
    setMouseTracking(false);
    // The observers are registered under this view and capture it by raw pointer, so teardown()
    // has to remove them before the view is gone.
    for (const QString &key : ObservedKeys) {
        m_imageDescription->addObserver(this, key, [this](const QString &changed, bool) {
            if (changed == FreeformControlsBaseImageBrowserControlImageDescription::PlatformImageKey)
                updateImageFromImageDescription();
            else
                updatePropertiesFromImageDescription();
        });
    }
    m_titleLabel = new QLabel(this);
    m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_titleLabel->setTextFormat(Qt::PlainText);
    // The label and the picture let mouse events through, so that presses, drags and clicks on
    // them are handled by the thumbnail as a whole.
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_imageView = new RoundImageView(this);
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Decided once, at construction: a description that cannot have menu items never gets this
    // button. It starts transparent and is faded in by setMouseInside().
    if (m_imageDescription->canHaveMenuItems()) {
        m_menuOptionsButton = new FreeformControlsMenuOptionsButton(this, this);
        ViewAnimator::setAlphaDirectly(m_menuOptionsButton, 0.0);
    }
    m_furtherInformationsButton = new FreeformControlsMenuOptionsButton(this, this);
    // Has to come after the information button is made, because
    // updatePropertiesFromImageDescription() uses that button without a check.
    updatePropertiesFromImageDescription();
    updateImageFromImageDescription();
}

FreeformControlsBaseImageBrowserControlImageView::~FreeformControlsBaseImageBrowserControlImageView()
{
    teardown();
}

void FreeformControlsBaseImageBrowserControlImageView::updatePropertiesFromImageDescription()
{
    if (!m_imageDescription || !m_titleLabel)
        return;
    const QString title = m_imageDescription->title();
    QPalette palette = m_titleLabel->palette();
    if (title.isEmpty()) {
        // The property keeps the uncut title. The label's own text is shortened for the current
        // width, so a wider layout could not restore it from there.
        m_titleLabel->setProperty("fullText", L10n::core(QStringLiteral("_Common_UnnamedMedia"),
                                                         QStringLiteral("CoreCommon")));
        palette.setColor(QPalette::WindowText, CommonColorsHelper::tertiaryLabelColor());
    } else {
        m_titleLabel->setProperty("fullText", title);
        palette.setColor(QPalette::WindowText, CommonColorsHelper::labelColor());
    }
    m_titleLabel->setPalette(palette);
    const QImage icon = m_imageDescription->platformFurtherInformationPlatformIcon();
    m_furtherInformationsButton->setImage(icon);
    // Visibility is set before layoutSubviews(), which leaves a hidden information button where it
    // is.
    m_furtherInformationsButton->setVisible(!icon.isNull());
    layoutSubviews();
}

void FreeformControlsBaseImageBrowserControlImageView::updateImageFromImageDescription()
{
    if (!m_imageDescription || !m_imageView)
        return;
    // No image means it is still awaited: a spinner is made once and stays through further calls
    // until an image arrives.
    const QImage image = m_imageDescription->platformImage();
    if (!image.isNull()) {
        if (m_progressIndicator) {
            m_progressIndicator->stopAnimation();
            delete m_progressIndicator.data();
        }
    } else if (!m_progressIndicator) {
        m_progressIndicator = new ControlsSpinner(this);
        m_progressIndicator->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_progressIndicator->resize(m_progressIndicator->sizeHint().isValid()
                                        ? m_progressIndicator->sizeHint()
                                        : QSize(16, 16));
        ViewAnimator::setAlphaDirectly(m_progressIndicator, 0.5);
        m_progressIndicator->show();
        m_progressIndicator->startAnimation();
    }
    // An equal image is not set again, but the layout below still runs, as it also has to place a
    // new spinner.
    if (m_imageView->image() != image)
        m_imageView->setImage(image, false);
    layoutSubviews();
}

// Hides QWidget::update(), which is not virtual: called through a pointer of this type it renews
// the font and layout instead of scheduling a repaint.
void FreeformControlsBaseImageBrowserControlImageView::update()
{
    if (!m_titleLabel)
        return;
    QFont font = QApplication::font();
    const double scaling = m_control ? m_control->sizeModeScaling() : 1.0;
    // Pixel sizes must be above zero, hence the lower bound. A scaling of 1.25 gives 15.
    font.setPixelSize(std::max(1, int(std::lround(12 * scaling))));
    m_titleLabel->setFont(font);
    layoutSubviews();
}

void FreeformControlsBaseImageBrowserControlImageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

// Splits the view into the picture above and a title strip below, then hangs the buttons and the
// spinner on the picture. It reads the title, the image and the button's visibility, so whatever
// changes one of these calls it afterwards.
void FreeformControlsBaseImageBrowserControlImageView::layoutSubviews()
{
    if (!m_imageView || !m_titleLabel)
        return;
    const QRect b = rect();
    // A view starts with an empty frame, lower than the title strip, so the picture height is kept
    // from going negative.
    const int imageHeight = std::max(0, b.height() - TitleStripHeight);
    const int w = std::min(int(m_imageView->bestWidthForHeight(imageHeight)), b.width());
    // Centres the picture; w / 2 is an integer division, so a width of 61 in a view of 100 gives x
    // = 50 - 30 = 20.
    const QRectF r(double(std::lround(b.x() + b.width() / 2.0 - w / 2)), b.y(), w, imageHeight);
    const qreal inset = m_imageView->imageInset();
    // The view is enlarged by its inset, so that the picture inside it fills r.
    m_imageView->setGeometry(r.adjusted(-inset, -inset, inset, inset).toRect());
    m_titleLabel->setGeometry(b.x(), b.y() + b.height() - TitleStripHeight + 2, b.width(),
                              TitleStripHeight);
    m_titleLabel->setText(textInLines(m_titleLabel->property("fullText").toString(),
                                      m_titleLabel->font(), b.width(), 2));
    const QImage &image = m_imageView->image();
    // The part of r the image really covers. The buttons sit in its corners, not in the empty
    // margins beside a tall image or above a wide one.
    const QRectF p = image.isNull() ? r : TQDrawing_GeometryHelper::fittedRectInBounds(r, image.size());
    if (m_menuOptionsButton) {
        // Leaves 4 points to the right edge: for a picture 100 wide starting at x 0 the button
        // spans 76 to 96.
        m_menuOptionsButton->setGeometry(
            roundedOrigin(QRectF(p.x() + p.width() - 4 - 20, p.y() + 4, 20, 20)));
        m_menuOptionsButton->raise();
    }
    if (m_furtherInformationsButton && !m_furtherInformationsButton->isHidden()) {
        m_furtherInformationsButton->setGeometry(roundedOrigin(QRectF(p.x() + 4, p.y() + 4, 20, 20)));
        m_furtherInformationsButton->raise();
    }
    if (m_progressIndicator) {
        const QSize size = m_progressIndicator->size();
        const QPointF origin = TQDrawing_GeometryHelper::centeredRectInBounds(r, size).topLeft();
        m_progressIndicator->setGeometry(QRect(QPoint(int(std::lround(origin.x())),
                                                      int(std::lround(origin.y()))),
                                               size));
        m_progressIndicator->raise();
    }
}

QMenu *FreeformControlsBaseImageBrowserControlImageView::menuForMenuOptionsButton(
    FreeformControlsMenuOptionsButton *button)
{
    // The information button only shows its icon.
    return button == m_menuOptionsButton ? contextualMenu() : nullptr;
}

// Built anew on each call, so the menu shows the current items; null after teardown or when there
// are no items.
QMenu *FreeformControlsBaseImageBrowserControlImageView::contextualMenu()
{
    if (!m_control || !m_imageDescription)
        return nullptr;
    return m_control->buildMenuFromFreeformControlMenuItems(m_imageDescription->menuItems());
}

// Returns true for a menu click even if there is no menu to show, so such a press never starts a
// click or a drag.
bool FreeformControlsBaseImageBrowserControlImageView::checkPopupMenu(QMouseEvent *event)
{
    const bool menuClick = event->button() == Qt::RightButton
                           || (event->button() == Qt::LeftButton
                               && (event->modifiers() & Qt::ControlModifier));
    if (!menuClick)
        return false;
    if (QMenu *menu = contextualMenu()) {
        // popup() returns while the menu is still open, so nobody here can delete it; it frees
        // itself when closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(QCursor::pos());
    }
    return true;
}

void FreeformControlsBaseImageBrowserControlImageView::mousePressEvent(QMouseEvent *event)
{
    // Accepted for every button, so that Qt does not pass the press on to the grid, which would
    // handle it as a click of its own.
    event->accept();
    if (checkPopupMenu(event))
        return;
    if (event->button() != Qt::LeftButton)
        return;
    m_mouseDownPoint = event->position().toPoint();
    m_mouseIsDown = true;
}

void FreeformControlsBaseImageBrowserControlImageView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_mouseIsDown || !m_control)
        return;
    const QPoint location = event->position().toPoint();
    if (!m_isCurrentlyDragging) {
        const QPoint delta = location - m_mouseDownPoint;
        auto *description = m_control->imageBrowserDescription();
        // Small movements still count as a click: an offset of (2, 2) is about 2.8 and stays one,
        // (3, 1) is about 3.2 and starts a drag.
        if (std::hypot(delta.x(), delta.y()) > 3 && description
            && description->canReorderImageDescription(m_imageDescription.get())) {
            m_isCurrentlyDragging = true;
            // Taken where the drag begins, not where the button went down. The first report thus
            // yields the view's present position, and the thumbnail does not jump by the
            // threshold.
            m_draggingStartPoint = location;
            // Comes before the first didDragResortImageView(), because the grid notes the
            // description's order here.
            m_control->willBeginDragResortSessionWithImageView(this);
            updateBackground();
        }
    }
    if (m_isCurrentlyDragging)
        m_control->didDragResortImageView(this, mapTo(m_control, location));
}

void FreeformControlsBaseImageBrowserControlImageView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint location = event->position().toPoint();
    // Remembered before the reset: true just for a left press that was not a menu click.
    const bool wasDown = m_mouseIsDown;
    m_mouseIsDown = false;
    m_mouseDownPoint = QPoint();
    if (!m_control)
        return;
    if (m_isCurrentlyDragging) {
        // Cleared before the grid is told, since its layout skips a thumbnail that is being
        // dragged and would leave this one where it was dropped.
        m_isCurrentlyDragging = false;
        updateBackground();
        m_control->didCommitDragResortSessionWithImageView(this, mapTo(m_control, location));
    } else if (wasDown && rect().contains(location)) {
        // A press followed by a release inside the view, with no drag between, is a click.
        if (auto *description = m_control->imageBrowserDescription())
            description->didClickOnImageDescription(m_imageDescription.get(), this);
    }
}

void FreeformControlsBaseImageBrowserControlImageView::setMouseInside(bool inside)
{
    m_mouseIsInside = inside;
    if (m_menuOptionsButton) {
        ViewAnimator animator(true);
        animator.setAlpha(m_menuOptionsButton, inside ? 1.0 : 0.0);
    }
}

void FreeformControlsBaseImageBrowserControlImageView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setMouseInside(true);
}

void FreeformControlsBaseImageBrowserControlImageView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setMouseInside(false);
}

void FreeformControlsBaseImageBrowserControlImageView::updateBackground()
{
    if (!m_titleLabel)
        return;
    // The flag restricts style sheet changes to the start and the end of a drag, however often
    // this is called.
    if (m_isCurrentlyDragging && !m_hasDraggingBackground) {
        const qreal alpha = CommonColorsHelper::isDarkAppearance() ? 0.25 : 0.8;
        const QColor color = CommonColorsHelper::colorWithAlpha(
            CommonColorsHelper::predominentBackgroundColor(), alpha);
        m_titleLabel->setStyleSheet(QStringLiteral("background-color: rgba(%1, %2, %3, %4); "
                                                   "border-radius: 5px;")
                                        .arg(color.red())
                                        .arg(color.green())
                                        .arg(color.blue())
                                        .arg(color.alpha()));
        m_hasDraggingBackground = true;
    } else if (!m_isCurrentlyDragging && m_hasDraggingBackground) {
        m_titleLabel->setStyleSheet(QString());
        m_hasDraggingBackground = false;
    }
}

// Cuts the ties to the description and the grid. The observers go while the description is still
// held, and the cleared control makes later mouse events end early. The grid calls this before
// deleting a view, and the destructor's second call then does nothing.
void FreeformControlsBaseImageBrowserControlImageView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_imageDescription)
        m_imageDescription->removeObserver(this);
    m_imageDescription.reset();
    m_control = nullptr;
    if (m_progressIndicator) {
        m_progressIndicator->stopAnimation();
        delete m_progressIndicator.data();
    }
    for (auto *button : {m_menuOptionsButton.data(), m_furtherInformationsButton.data()}) {
        if (button) {
            button->teardown();
            delete button;
        }
    }
}

// Grid

FreeformControlsBaseImageBrowserControl::FreeformControlsBaseImageBrowserControl() = default;

FreeformControlsBaseImageBrowserControl::~FreeformControlsBaseImageBrowserControl()
{
    teardown();
}

// Null when there is no description or one of another kind; callers have to check.
FreeformControlsBaseImageBrowserControlDescription *
FreeformControlsBaseImageBrowserControl::imageBrowserDescription() const
{
    return dynamic_cast<FreeformControlsBaseImageBrowserControlDescription *>(controlDescription());
}

void FreeformControlsBaseImageBrowserControl::valueHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::valueHasBeenChanged();
    rebuild();
}

FreeformControlsBaseImageBrowserControl::ImageView *
FreeformControlsBaseImageBrowserControl::imageViewForImageDescription(
    const FreeformControlsBaseImageBrowserControlImageDescription *imageDescription) const
{
    // Compared by identity: a new description object with equal content counts as another image
    // and gets a new thumbnail.
    for (ImageView *view : m_imageViews)
        if (view->imageDescription() == imageDescription)
            return view;
    return nullptr;
}

// Moves each thumbnail still needed into the new order and deletes the rest. With views A, B, C
// and descriptions C, A, D, the views of C and A are kept, D gets a new one and B's is deleted.
// Keeping views preserves their frames, so they can glide to their new places.
void FreeformControlsBaseImageBrowserControl::rebuild()
{
    auto *description = imageBrowserDescription();
    if (!description || m_imageBrowserTornDown)
        return;
    std::vector<ImageView *> ordered;
    for (const auto &image : description->imageDescriptions()) {
        if (!image)
            continue;
        ImageView *view = imageViewForImageDescription(image.get());
        if (view) {
            // Taken out of the old list, so that what remains there is no longer wanted. A
            // description listed twice finds no view the second time and gets another.
            m_imageViews.erase(std::find(m_imageViews.begin(), m_imageViews.end(), view));
        } else {
            view = new ImageView(QRect(), image, this);
            view->show();
        }
        ordered.push_back(view);
    }
    for (ImageView *view : m_imageViews) {
        view->teardown();
        delete view;
    }
    m_imageViews = std::move(ordered);
    // Kept thumbnails are refreshed as well, because the size mode may have changed since they
    // were made.
    for (ImageView *view : m_imageViews)
        view->update();
}

// Returns the y coordinate below the last row. With width 220, images of 100 by 120 and spacings
// of 10, two fit (110 + 100 = 210) and the third would end at 320, so it wraps. Three images from
// yStart 20 give 20 + 130 + 120 = 270.
int FreeformControlsBaseImageBrowserControl::layoutForWidthAndReturnHeight(int width, bool animated,
                                                                          bool reallySetFrames,
                                                                          int yStart)
{
    auto *description = imageBrowserDescription();
    if (!description || m_imageViews.empty())
        return yStart;
    const QSize size = description->stretchedImageSizeToUseForWidth(width);
    const int w = size.width(), h = size.height();
    int x = 0, y = yStart;
    for (ImageView *view : m_imageViews) {
        if (x + w > width) {
            y += description->yImageSpacing() + h;
            x = 0;
        }
        // The dragged thumbnail follows the pointer and is not moved here, but x still advances
        // past its slot, which leaves a gap showing where it would land.
        if (reallySetFrames && !view->isCurrentlyDragging()) {
            // A thumbnail without a frame is placed directly; gliding is for those that already
            // had a place.
            const bool throughAnimator = animated && hasBeenLayoutedBefore()
                                         && !ViewAnimator::isZeroFrame(ViewAnimator::targetFrame(view));
            ViewAnimator animator(throughAnimator);
            animator.setFrame(view, QRect(x, y, w, h));
        }
        x += description->xImageSpacing() + w;
    }
    return y + h;
}

void FreeformControlsBaseImageBrowserControl::layoutContentViewsAnimated(bool animated)
{
    FreeformControlsBaseLabeledControl::layoutContentViewsAnimated(animated);
    const QRect content = contentRect();
    layoutForWidthAndReturnHeight(content.width(), animated, true, content.y());
}

// Measures with the same routine that places the thumbnails, starting below the height the base
// needs.
int FreeformControlsBaseImageBrowserControl::requiredHeightForWidth(int width)
{
    return layoutForWidthAndReturnHeight(width, false, false,
                                         FreeformControlsBaseLabeledControl::requiredHeightForWidth(width));
}

void FreeformControlsBaseImageBrowserControl::willBeginDragResortSessionWithImageView(ImageView *view)
{
    view->raise();
    // Notes the description's order, to be compared on release. The stored pointers are only
    // compared, never followed, so an image that disappears during the drag does no harm.
    m_orderAtDragStart.clear();
    if (auto *description = imageBrowserDescription())
        for (const auto &image : description->imageDescriptions())
            m_orderAtDragStart.push_back(image.get());
}

void FreeformControlsBaseImageBrowserControl::didDragResortImageView(ImageView *view,
                                                                    const QPoint &point)
{
    const QRect frame = view->geometry();
    // Subtracting the grip point keeps the same spot of the thumbnail under the pointer.
    QPoint origin = point - view->draggingStartPointInView();
    origin.setX(std::max(0, origin.x()));
    origin.setY(std::max(0, origin.y()));
    // Keeps the thumbnail inside the control: with a control 300 wide and a thumbnail of 100, an x
    // of 250 becomes 200.
    if (origin.x() + frame.width() > width())
        origin.setX(width() - frame.width());
    if (origin.y() + frame.height() > height())
        origin.setY(height() - frame.height());
    ViewAnimator::setFrameDirectly(view, QRect(origin, frame.size()));
    // Without regardless the result is -1 while the pointer is over no other thumbnail, and the
    // order then stays as it is.
    const int index = findNewIndexForPoint(point, view, false);
    if (index >= 0 && index < int(m_imageViews.size())) {
        // The index is at most size - 1, which after the removal is the end of the list and still
        // a valid place to insert.
        m_imageViews.erase(std::find(m_imageViews.begin(), m_imageViews.end(), view));
        m_imageViews.insert(m_imageViews.begin() + index, view);
        layoutContentViewsAnimated(true);
    }
}

void FreeformControlsBaseImageBrowserControl::didCommitDragResortSessionWithImageView(
    ImageView *view, const QPoint &point)
{
    auto *description = imageBrowserDescription();
    // With regardless set, the thumbnail's own place, as reached during the drag, can be the
    // answer too.
    const int index = findNewIndexForPoint(point, view, true);
    // The core is told only about a place in the list the drag started from.
    std::vector<FreeformControlsBaseImageBrowserControlImageDescription *> current;
    if (description)
        for (const auto &image : description->imageDescriptions())
            current.push_back(image.get());
    // An image added, removed or moved during the drag makes the lists differ. The index would
    // then refer to a list that no longer exists, so the drop is discarded.
    const bool unchanged = current == m_orderAtDragStart;
    m_orderAtDragStart.clear();
    if (description && unchanged && index >= 0 && index < int(current.size())) {
        // Also called when the thumbnail is dropped at its old place; the index is not compared
        // with the earlier one.
        description->didReorderImageDescription(view->imageDescription(), index);
    } else {
        rebuild(); // back to the description's order
    }
    // Needed after either outcome: the released thumbnail is no longer skipped and moves from the
    // drop point into its slot.
    layoutContentViewsAnimated(true);
}

int FreeformControlsBaseImageBrowserControl::findNewIndexForPoint(const QPoint &point, ImageView *view,
                                                                 bool regardless) const
{
    int result = -1;
    const int last = int(m_imageViews.size()) - 1;
    for (int n = 0; n <= last; ++n) {
        ImageView *candidate = m_imageViews[size_t(n)];
        if (candidate == view) {
            // The dragged view lies under the pointer all the time, so it is never hit-tested; its
            // own index counts only on request.
            if (regardless)
                result = n;
            continue;
        }
        // The frames thumbnails are heading for are tested, so that a running glide does not
        // change the answer.
        const QRect f = ViewAnimator::targetFrame(candidate);
        const int maxX = f.x() + f.width(), maxY = f.y() + f.height();
        // A point on the right edge does not count as a hit, except for the last thumbnail, which
        // also takes everything to its right within its row's height.
        if (f.y() <= point.y() && point.y() <= maxY && f.x() <= point.x()
            && (point.x() < maxX || n == last)) {
            // The left half means the place before. Dragging A in A, B, C, D over the right half
            // of C gives 2 and so B, C, A, D; the left half gives 1 and so B, A, C, D. The first
            // thumbnail gives 0 for both halves.
            const int midX = int(f.x() + f.width() / 2.0);
            result = n > 0 && midX > point.x() ? n - 1 : n;
        }
    }
    return result;
}

void FreeformControlsBaseImageBrowserControl::teardown()
{
    if (!m_imageBrowserTornDown) {
        // Set first and also checked by rebuild(), so a value change arriving after teardown makes
        // no new thumbnails.
        m_imageBrowserTornDown = true;
        for (ImageView *view : m_imageViews) {
            view->teardown();
            delete view;
        }
        m_imageViews.clear();
    }
    FreeformControlsBaseLabeledControl::teardown();
}
