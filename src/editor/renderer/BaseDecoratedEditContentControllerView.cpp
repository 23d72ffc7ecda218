/*
 * Draws and arranges the card around an edit controller's content: background, icon badge, title,
 * count and a bar of controls, with the content itself in a rounded clip view. The helper views
 * hold no data of their own to draw; they ask the card or its controller while painting, through a
 * back pointer that teardown clears. updateContent pulls title, count and bar description from the
 * controller, and layoutTitleBarAnimated then shares the title row's width among them. The bar
 * view exists only while its description has something to show, and its existence, like the
 * title's, decides whether a title row is reserved. Children must be built before content and
 * layout calls can reach them.
 */
#include "editor/renderer/BaseDecoratedEditContentControllerView.h"

#include "core/edit/BaseEditController.h"
#include "core/forms/FreeformControlsSectionDescription.h"
#include "editor/renderer/EditControllerView.h"
#include "freeform/FreeformControlsBaseControl.h"
#include "freeform/FreeformControlsSectionView.h"
#include "freeform/FreeformControlsView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/ViewAnimator.h"
#include "platform/widgets/WindowTint.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The card observes the first key and reacts at once. The second is read in updateContent, so a
// change to it shows up with the next content update.
const QString HideBarButtonsKey = QStringLiteral("hideBarButtonsInEditControllers");
const QString ShowCountsKey = QStringLiteral("ShowCountsInEditMode");

bool hideBarButtons()
{
    return UserDefaults::standardUserDefaults().boolForKey(HideBarButtonsKey);
}

// The colour with a hue, saturation and brightness of its own, or invalid when it has no hue.
QColor shadowColorFromTint(const QColor &tint)
{
    // An invalid tint gives plain black, and so does a grey one below, because Qt reports a
    // negative hue for colours without one.
    if (!tint.isValid())
        return QColor(0, 0, 0);
    float h = 0, s = 0, v = 0, a = 0;
    tint.toHsv().getHsvF(&h, &s, &v, &a);
    if (h < 0)
        return QColor(0, 0, 0);
    // Saturation grows by a quarter but is capped at 1, the highest value fromHsvF accepts: 0.6
    // becomes 0.75, while 0.9 would be 1.125 and ends at 1.
    return QColor::fromHsvF(h, std::min(1.0f, 1.25f * s), 0.5f * s, 1.0f);
}

// Halves move away from zero, so 13.5 gives 14, where a plain int cast would give 13. The title
// row uses this to centre its labels vertically.
int roundHalfAway(double value)
{
    return int(std::lround(value));
}

} // namespace

// ---- Background -------------------------------------------------------------------------------

BaseDecoratedEditContentControllerViewBackgroundView::
    BaseDecoratedEditContentControllerViewBackgroundView(BaseDecoratedEditContentControllerView *card)
    : QWidget(card)
    , m_card(card)
{
    // The background covers the whole card, so clicks must pass through it to reach the card's own
    // mouse handlers.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

BaseDecoratedEditContentControllerViewBackgroundView::
    ~BaseDecoratedEditContentControllerViewBackgroundView()
{
    teardown();
}

// Without the back pointer look() returns its default values, so a late paint no longer touches
// the card.
void BaseDecoratedEditContentControllerViewBackgroundView::teardown()
{
    m_card = nullptr;
}

void BaseDecoratedEditContentControllerViewBackgroundView::setUseShadowPath(bool use)
{
    if (use == m_useShadowPath)
        return;
    m_useShadowPath = use;
    update();
}

// Collects everything paintEvent needs from the card's style, scale, window state and appearance.
// Styles 1 and 2 return early with just a header band, leaving the other values at their defaults;
// the remaining path describes a full card with fill, corner and shadow.
BaseDecoratedEditContentControllerViewLook
BaseDecoratedEditContentControllerViewBackgroundView::look() const
{
    BaseDecoratedEditContentControllerViewLook look;
    if (!m_card)
        return look;
    const int style = m_card->style();
    const double scale = m_card->scaling();
    if (style == 1 || style == 2) {
        look.headerBandOnly = true;
        look.headerBandColor = CommonColorsHelper::predominentBackgroundColor();
        if (style == 2)
            look.headerBandColor.setAlphaF(0.25f);
        // This is 0 when the card has neither a title nor a bar, and paintEvent then draws no band
        // at all.
        look.headerBandHeight = m_card->heightForTitleOrNullIfNoTitle();
        return look;
    }
    EditControllerView *view = m_card->editControllerView();
    // A card without an edit controller view counts as outside the main window and gets the
    // fainter set of values.
    const bool main = view ? view->isInMainWindow() : false;
    const bool dark = CommonColorsHelper::userInterfaceAppearance() != 0;
    const QColor tint = tintColorIfAvailableOrDefaultColor(this);
    if (dark) {
        look.fill = CommonColorsHelper::blendedColor(
            CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(main ? 0.06
                                                                                       : 0.04),
            main ? 0.15 : 0.125, tint);
        // One device pixel in logical units: 0.5 at a pixel ratio of 2. The lower bound of 1 keeps
        // the line from growing wider than 1 at ratios below that.
        look.borderWidth = 1.0 / std::max(1.0, devicePixelRatioF());
        look.borderColor = CommonColorsHelper::colorWithAlpha(
            CommonColorsHelper::invertedPredominantBackgroundColor(), main ? 0.125 : 0.09);
        look.shadowColor = QColor(0, 0, 0);
        look.shadowOpacity = main ? 0.75 : 0.4;
    } else {
        look.fill = CommonColorsHelper::predominentBackgroundColor();
        look.shadowColor = shadowColorFromTint(tint);
        look.shadowOpacity = main ? 0.2 : 0.1;
    }
    // The corner follows the card's scale; the shadow offset and radius below are used unscaled.
    look.cornerRadius = backgroundCornerRadius() * scale;
    // Offsets point downwards here (y grows down).
    look.shadowOffset = main ? QPointF(0.5, 2) : QPointF(0.5, 1);
    look.shadowRadius = main ? 4 : 2.5;
    return look;
}

// Paints only the band, or the fill and border. The shadow values of the look are not used here.
void BaseDecoratedEditContentControllerViewBackgroundView::paintEvent(QPaintEvent *)
{
    const BaseDecoratedEditContentControllerViewLook l = look();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (l.headerBandOnly) {
        if (l.headerBandHeight > 0)
            painter.fillRect(QRect(0, 0, width(), l.headerBandHeight), l.headerBandColor);
        return;
    }
    QPainterPath path;
    // A stroke is centred on its path, so the path moves in by half the border width. With a
    // border of 0.5 the inset is 0.25 and the outer edge of the line lands on the widget's edge
    // instead of being cut off.
    const QRectF r = QRectF(rect()).adjusted(l.borderWidth / 2, l.borderWidth / 2,
                                             -l.borderWidth / 2, -l.borderWidth / 2);
    path.addRoundedRect(r, l.cornerRadius, l.cornerRadius);
    painter.fillPath(path, l.fill);
    if (l.borderWidth > 0) {
        painter.setPen(QPen(l.borderColor, l.borderWidth));
        painter.drawPath(path);
    }
}

void BaseDecoratedEditContentControllerViewBackgroundView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Fill and shadow depend on whether the window is active. A widget cannot paint beyond its own
    // rectangle, so the area around the card is repainted through the card's parent; the margin of
    // 12 is wider than the largest shadow offset plus radius, 2 + 4.
    if (event->type() == QEvent::ActivationChange) {
        update();
        if (parentWidget() && parentWidget()->parentWidget())
            parentWidget()->parentWidget()->update(parentWidget()->geometry().adjusted(-12, -12, 12, 12));
    }
}

// ---- Icon badge -------------------------------------------------------------------------------

BaseDecoratedEditContentControllerViewIconBadgeView::
    BaseDecoratedEditContentControllerViewIconBadgeView(BaseDecoratedEditContentControllerView *card)
    : QWidget(card)
    , m_card(card)
{
    // Clicks on the badge go to the card, which checks the badge's frame itself in
    // titleClickActivatesBarControlAt.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

BaseDecoratedEditContentControllerViewIconBadgeView::
    ~BaseDecoratedEditContentControllerViewIconBadgeView()
{
    teardown();
}

void BaseDecoratedEditContentControllerViewIconBadgeView::teardown()
{
    m_card = nullptr;
}

// The insets are stored unscaled; paintEvent multiplies them by the controller's scale.
void BaseDecoratedEditContentControllerViewIconBadgeView::setIconInsets(int insets)
{
    if (insets == m_iconInsets)
        return;
    m_iconInsets = insets;
    update();
}

void BaseDecoratedEditContentControllerViewIconBadgeView::paintEvent(QPaintEvent *)
{
    if (!m_card || !m_card->editContentController())
        return;
    BaseEditContentController *c = m_card->editContentController();
    const double scale = c->controlSizeModeScaling();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The radius may not exceed half of either side. At scale 1 a badge of 28 by 28 gives the
    // smallest of 14, 14 and 10.8, so 10.8; a badge 16 high would get 8.
    const qreal radius =
        std::min({width() / 2.0, height() / 2.0, 18 * scale * 0.6});
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), radius, radius);
    painter.setClipPath(clip);
    QColor accent = c->platformAccentColorToUse();
    if (!accent.isValid())
        accent = tintColorIfAvailableOrDefaultColor(this);
    // The upper half stays in the plain accent colour, and only the lower half runs towards the
    // blend with black.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, accent);
    gradient.setColorAt(0.5, accent);
    gradient.setColorAt(1, CommonColorsHelper::blendedColor(accent, 0.15, QColor(0, 0, 0)));
    painter.fillRect(rect(), gradient);
    // Without an icon name the badge remains a plain coloured shape.
    if (c->platformIcon().isEmpty())
        return;
    const qreal inset = m_iconInsets * scale;
    const QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // Requested at twice the logical size, since an area 20 wide covers 40 device pixels on a
    // screen with a pixel ratio of 2.
    QImage icon = TQDrawing_ImagesHelper::imageNamed(c->platformIcon(), area.size().toSize() * 2);
    if (icon.isNull())
        return;
    // Template images carry only a shape, so they are coloured white to stand out on the accent;
    // other images keep their own colours.
    if (TQDrawing_ImagesHelper::isTemplateImage(icon))
        icon = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(icon, Qt::white);
    // Fits the icon into the area, then extends the result outwards to whole pixels, so the target
    // can be slightly larger than the exact fit.
    const QRect target =
        TQDrawing_GeometryHelper::scaledRectInBounds(area, icon.size()).toAlignedRect();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, icon);
}

// ---- Content clip -----------------------------------------------------------------------------

BaseDecoratedEditContentControllerViewContentClipView::
    BaseDecoratedEditContentControllerViewContentClipView(BaseDecoratedEditContentControllerView *card)
    : QWidget(card)
    , m_card(card)
{
}

BaseDecoratedEditContentControllerViewContentClipView::
    ~BaseDecoratedEditContentControllerViewContentClipView()
{
    teardown();
}

void BaseDecoratedEditContentControllerViewContentClipView::teardown()
{
    m_card = nullptr;
}

void BaseDecoratedEditContentControllerViewContentClipView::updateBackgroundColor()
{
    m_backgroundColor = m_card ? m_card->contentClipViewBackgroundColor() : QColor();
    update();
}

void BaseDecoratedEditContentControllerViewContentClipView::paintEvent(QPaintEvent *)
{
    // Read at drawing time: the colour follows the appearance and the window's tint.
    m_backgroundColor = m_card ? m_card->contentClipViewBackgroundColor() : QColor();
    // With no valid colour nothing is filled, and the card's background stays visible behind the
    // content.
    if (!m_backgroundColor.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), cornerRadius(), cornerRadius());
    painter.fillPath(path, m_backgroundColor);
}

void BaseDecoratedEditContentControllerViewContentClipView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Children are clipped to the rounded shape.
    QPainterPath path;
    // The mask is made for one size, so it has to be rebuilt on every resize. It cuts at whole
    // pixels, whereas paintEvent fills the same shape with smooth edges.
    path.addRoundedRect(QRectF(rect()), cornerRadius(), cornerRadius());
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

// ---- Card -------------------------------------------------------------------------------------

BaseDecoratedEditContentControllerView::BaseDecoratedEditContentControllerView() = default;

// A virtual call in a destructor stops at this class, so this runs the card's own teardown; after
// an earlier explicit teardown it does nothing.
BaseDecoratedEditContentControllerView::~BaseDecoratedEditContentControllerView()
{
    teardown();
}

// The observer's callback captures the card, so teardown has to remove it before the card goes
// away; the flag records that there is something to remove.
void BaseDecoratedEditContentControllerView::initWithEditContentController(
    BaseEditContentControllerPtr editContentController, EditControllerViewContentProviderView *owner)
{
    BaseEditContentControllerView::initWithEditContentController(std::move(editContentController),
                                                                 owner);
    UserDefaults::standardUserDefaults().addObserver(this, HideBarButtonsKey,
                                                     [this](const QString &, const QVariant &) {
                                                         // The bar is updated before the layout, because the
                                                         // layout needs to know whether a bar view exists and
                                                         // whether it takes up room.
                                                         updateBarControlView();
                                                         layoutTitleBarAnimated(false);
                                                     });
    m_userDefaultsObserversAdded = true;
}

// New siblings are stacked on top of older ones in Qt, so the background comes first and the bar
// last.
void BaseDecoratedEditContentControllerView::buildContentViews()
{
    BaseEditContentControllerView::buildContentViews();
    m_backgroundView = new BaseDecoratedEditContentControllerViewBackgroundView(this);
    m_backgroundView->show();
    // Only style 0 gets a clip view and a badge. Later code mostly asks whether these views exist
    // rather than checking the style again, so both must be created here, before the first layout.
    if (style() == 0) {
        m_contentClipView = new BaseDecoratedEditContentControllerViewContentClipView(this);
        m_contentClipView->show();
        m_badgeView = new BaseDecoratedEditContentControllerViewIconBadgeView(this);
        m_badgeView->show();
    }
    initBarControls();
}

// Runs once. The flag is set first, so an update arriving while things come apart cannot create a
// new bar in updateBarControlView. The bar goes before the other views to stop its description
// from calling back, and the base class is torn down last.
void BaseDecoratedEditContentControllerView::teardown()
{
    if (m_decoratedTornDown)
        return;
    m_decoratedTornDown = true;
    teardownBarControls();
    if (m_userDefaultsObserversAdded) {
        UserDefaults::standardUserDefaults().removeObserver(this);
        m_userDefaultsObserversAdded = false;
    }
    // Takes the pointer by reference, so the member itself becomes null and the null checks
    // elsewhere keep working after the view is deleted.
    auto drop = [](auto *&view) {
        if (view) {
            view->teardown();
            delete view;
            view = nullptr;
        }
    };
    drop(m_backgroundView);
    drop(m_badgeView);
    drop(m_contentClipView);
    delete m_titleCountLabel;
    m_titleCountLabel = nullptr;
    delete m_titleLabel;
    m_titleLabel = nullptr;
    BaseEditContentControllerView::teardown();
}

// The card registers with the description even if it is empty at this point, because a later
// update may bring the first section and with it the bar view.
void BaseDecoratedEditContentControllerView::initBarControls()
{
    BaseEditContentController *c = editContentController();
    m_barDescription = c ? c->barControlsDescriptionPointer() : nullptr;
    if (m_barDescription)
        m_barDescription->addDelegate(this);
    updateBarControlView();
}

// The card leaves the delegate list before it lets go of the description; otherwise the
// description would keep calling a card that no longer follows it. Can be called with no
// description or no view.
void BaseDecoratedEditContentControllerView::teardownBarControls()
{
    if (m_barDescription)
        m_barDescription->removeDelegate(this);
    m_barDescription.reset();
    if (m_barControlsView) {
        // Losing its parent takes the bar off the card immediately, while deleteLater puts off the
        // destruction, so a bar control still handling an event is not deleted underneath itself.
        m_barControlsView->setParent(nullptr);
        m_barControlsView->teardown();
        m_barControlsView->deleteLater();
        m_barControlsView = nullptr;
    }
}

// Brings the bar view in line with the description: rebuilt if it exists, created if it is needed,
// removed once no section has content. Its frame is not set here; that is the job of
// layoutTitleBarAnimated.
void BaseDecoratedEditContentControllerView::updateBarControlView()
{
    if (m_decoratedTornDown)
        return;
    if (m_barDescription && m_barDescription->anyNonEmptySectionsPresent()) {
        if (m_barControlsView) {
            m_barControlsView->rebuild(true);
        } else {
            m_barControlsView = new FreeformControlsView(QRect(), m_barDescription, this);
            // The card rebuilds the bar itself whenever the description reports a change, so the
            // view must not also do it on its own.
            m_barControlsView->setAutomaticallyRebuildOnUpdate(false);
            m_barControlsView->show();
        }
    } else if (m_barControlsView) {
        m_barControlsView->setParent(nullptr);
        m_barControlsView->teardown();
        m_barControlsView->deleteLater();
        m_barControlsView = nullptr;
    }
    if (m_barControlsView) {
        // A hidden bar is only made transparent. The view still exists, so the title row keeps its
        // height and the content does not jump when the mouse enters or leaves.
        const bool hidden = style() == 0 && hideBarButtons() && !mouseIsInside();
        ViewAnimator::setAlphaDirectly(m_barControlsView, hidden ? 0.0 : 1.0);
    }
}

void BaseDecoratedEditContentControllerView::freeformControlsDescriptionDidUpdate(
    FreeformControlsDescription *)
{
    updateBarControlView();
}

// The fraction is dropped: 48 at scale 1, and 62 rather than 62.4 at scale 1.3.
int BaseDecoratedEditContentControllerView::heightForTitle() const
{
    return int(48 * scaling());
}

// Either a title or a bar is enough to reserve the row, even if the bar is transparent at the
// moment.
int BaseDecoratedEditContentControllerView::heightForTitleOrNullIfNoTitle() const
{
    return (m_titleLabel || m_barControlsView) ? heightForTitle() : 0;
}

int BaseDecoratedEditContentControllerView::leftRightBottomInsetsForContentClipView() const
{
    return int(10 * scaling());
}

int BaseDecoratedEditContentControllerView::bottomPaddingOrNullIfNone() const
{
    return m_contentClipView ? leftRightBottomInsetsForContentClipView() : 0;
}

int BaseDecoratedEditContentControllerView::topMarginForPlaceholders() const
{
    return (style() == 1 || style() == 2) ? int(12 * scaling()) : 0;
}

// Content is placed inside the clip view where there is one, so that its mask rounds the content's
// corners too.
QWidget *BaseDecoratedEditContentControllerView::viewForSubviews()
{
    if (m_contentClipView)
        return m_contentClipView;
    return BaseEditContentControllerView::viewForSubviews();
}

// The result is in the coordinates of viewForSubviews. At scale 1, bounds of 300 by 200 with a
// title row give (0, 0, 280, 142) inside a clip view, as 200 - 48 - 10 is 142. Without one the
// content starts below the row in the card itself: (0, 48, 300, 152). Empty bounds at the origin
// give a null rectangle.
QRect BaseDecoratedEditContentControllerView::contentRectForBounds(const QRect &bounds) const
{
    if (bounds.isEmpty() && bounds.topLeft() == QPoint())
        return QRect();
    const int height = bounds.height() - heightForTitleOrNullIfNoTitle() - bottomPaddingOrNullIfNone();
    if (m_contentClipView)
        return QRect(0, 0, bounds.width() - 2 * leftRightBottomInsetsForContentClipView(), height);
    return QRect(0, heightForTitleOrNullIfNoTitle(), bounds.width(), height);
}

void BaseDecoratedEditContentControllerView::updateContent()
{
    BaseEditContentControllerView::updateContent();
    BaseEditContentController *c = editContentController();
    if (!c)
        return;
    // The core may hand the card a new bar description.
    if (c->barControlsDescriptionPointer() != m_barDescription) {
        // The old description is released first, since initBarControls overwrites the pointer
        // needed to unregister from it.
        teardownBarControls();
        initBarControls();
        // The new bar gets its place now: the card's size may stay the same, so no layout of
        // the whole card would follow.
        if (hasBeenLayoutedBefore())
            layoutTitleBarAnimated(false);
    }
    const double s = scaling();
    const QString title = c->title();
    if (!title.isEmpty() && !m_titleLabel) {
        m_titleLabel = new QLabel(this);
        // A title containing markup characters is shown literally instead of being read as rich
        // text.
        m_titleLabel->setTextFormat(Qt::PlainText);
        m_titleLabel->setGeometry(QRect());
        m_titleLabel->show();
    } else if (title.isEmpty() && m_titleLabel) {
        delete m_titleLabel;
        m_titleLabel = nullptr;
    }
    if (m_titleLabel) {
        QFont font = m_titleLabel->font();
        font.setPointSizeF(18 * s);
        font.setWeight(QFont::DemiBold);
        m_titleLabel->setFont(font);
        // The layout may shorten the visible text, so the whole title is kept separately.
        // Measuring always starts from it, which lets the full text return when the card gets
        // wider.
        m_titleLabel->setProperty("fullText", title);
        m_titleLabel->setText(title);
    }
    // A count of -1 means there is none to show; 0 is a real count and appears as (0).
    const bool showCount = UserDefaults::standardUserDefaults().boolForKey(ShowCountsKey) &&
                           c->countToDisplayAfterTitle() != -1;
    if (!showCount) {
        delete m_titleCountLabel;
        m_titleCountLabel = nullptr;
    } else {
        if (!m_titleCountLabel) {
            m_titleCountLabel = new QLabel(this);
            // The zero frame marks the label as not yet placed, and layoutTitleBarAnimated then
            // positions it without animation.
            m_titleCountLabel->setGeometry(QRect());
            m_titleCountLabel->show();
        }
        m_titleCountLabel->setText(QStringLiteral("(%1)").arg(c->countToDisplayAfterTitle()));
        QFont font = m_titleCountLabel->font();
        font.setPointSizeF(18 * s);
        font.setWeight(QFont::Normal);
        m_titleCountLabel->setFont(font);
        updateCountLabelColor();
    }
    if (m_badgeView)
        m_badgeView->update();
    if (m_contentClipView)
        m_contentClipView->updateBackgroundColor();
    if (m_backgroundView)
        m_backgroundView->update();
}

void BaseDecoratedEditContentControllerView::updateCountLabelColor()
{
    if (!m_titleCountLabel)
        return;
    QPalette palette = m_titleCountLabel->palette();
    palette.setColor(QPalette::WindowText, CommonColorsHelper::userInterfaceAppearance() == 1
                                               ? CommonColorsHelper::secondaryLabelColor()
                                               : CommonColorsHelper::tertiaryLabelColor());
    m_titleCountLabel->setPalette(palette);
}

// Palettes hold fixed colours, so the labels need new ones after a change of appearance; the views
// that paint themselves look up theirs while drawing.
void BaseDecoratedEditContentControllerView::effectiveAppearanceDidChange()
{
    updateCountLabelColor();
    if (m_titleLabel) {
        QPalette palette = m_titleLabel->palette();
        palette.setColor(QPalette::WindowText, CommonColorsHelper::labelColor());
        m_titleLabel->setPalette(palette);
    }
    if (m_contentClipView)
        m_contentClipView->updateBackgroundColor();
    update();
}

void BaseDecoratedEditContentControllerView::tintColorChanged()
{
    if (m_contentClipView)
        m_contentClipView->updateBackgroundColor();
    update();
}

void BaseDecoratedEditContentControllerView::layoutContentViewsAnimated(bool animated)
{
    BaseEditContentControllerView::layoutContentViewsAnimated(animated);
    const QRect bounds = layoutBounds();
    const int inset = leftRightBottomInsetsForContentClipView();
    const int title = heightForTitleOrNullIfNoTitle();
    // This size has to agree with contentRectForBounds: for bounds of 300 by 200 at the origin and
    // scale 1 the frame is (10, 48, 280, 142).
    if (m_contentClipView)
        setFrameOfSubview(m_contentClipView,
                          QRect(inset, bounds.y() + title, bounds.width() - 2 * inset,
                                bounds.height() - title - inset),
                          animated);
    if (m_backgroundView) {
        setFrameOfSubview(m_backgroundView, QRect(0, bounds.y(), bounds.width(), bounds.height()),
                          animated);
        // The background spans the whole card and would cover its siblings if it were not kept at
        // the bottom.
        m_backgroundView->lower();
    }
    layoutTitleBarAnimated(animated);
}

// For styles 0 to 2 this is the exact opposite of the hidden test in updateBarControlView. The two
// must change together, or a transparent bar would take room from the title.
bool BaseDecoratedEditContentControllerView::barControlsAreShown() const
{
    return style() == 1 || style() == 2 || !hideBarButtons() || mouseIsInside();
}

// Shares out the title row: the badge on the left, the bar on the right at its preferred width B,
// and the title with its count in between. When space runs short the count disappears first, then
// the title is elided, and finally the bar is narrowed to leave the title 40.
void BaseDecoratedEditContentControllerView::layoutTitleBarAnimated(bool animated)
{
    if (isTornDown())
        return;
    const double s = scaling();
    const QRect bounds = layoutBounds();
    const int W = bounds.width();
    const int T = heightForTitle();
    const int T0 = heightForTitleOrNullIfNoTitle();
    const int inset = leftRightBottomInsetsForContentClipView();
    const bool shown = barControlsAreShown();
    int titleLeft = 10;
    // At scale 1 the badge is 28 square and centred in the 48 high row, from 10 to 38. It also
    // starts 10 from the left, so the title's left reference moves from 10 to 38.
    if (m_badgeView) {
        setFrameOfSubview(m_badgeView,
                          QRect(bounds.x() + inset, int(bounds.y() + T / 2 - 14 * s), int(28 * s),
                                int(28 * s)),
                          animated);
        titleLeft = int(inset + 28 * s);
    }
    // B stays 0 while the bar is hidden or has no sections. It is worked out only from the first
    // section, and only if that section's first strategy is Rows.
    int B = 0;
    if (shown && m_barControlsView && m_barControlsView->freeformControlsDescription() &&
        !m_barControlsView->sectionViews().empty()) {
        FreeformControlsSectionView *section = m_barControlsView->sectionViews().front();
        const auto &strategies = section->sectionDescription()
                                     ? section->sectionDescription()->controlsLayoutStrategies()
                                     : UserInterfaceLayoutStrategies();
        const bool singleLine =
            !strategies.isEmpty() && strategies.first().kind == UserInterfaceLayoutStrategy::Rows;
        if (singleLine) {
            const int spacing = strategies.first().horizontalSpacing;
            int width = 0;
            int count = 0;
            for (FreeformControlsBaseControl *control : section->controls()) {
                if (!control->shouldParticipateInLayout())
                    continue;
                width += control->preferredWidth();
                ++count;
            }
            // Spacing lies only between controls that take part in the layout. Widths of 30, 40
            // and 30 with a spacing of 8 make 116; margins of 4 on both sides bring B to 124.
            if (count > 1)
                width += spacing * (count - 1);
            const QMargins margins = strategies.first().margins;
            B = width + margins.left() + margins.right();
            // The section may add insets of its own: widen until the bar stays on one line.
            const int oneLine = m_barControlsView->requiredHeightForWidth(std::max(1, 4 * B));
            for (int i = 0; i < 8 && B > 0 && m_barControlsView->requiredHeightForWidth(B) > oneLine;
                 ++i)
                B += 4;
        }
    }
    const int P = int(8 * s);
    if (!m_titleLabel) {
        B = W;
    } else {
        const int X = int(6 * s + titleLeft);
        const int A = W - X;
        const QString fullTitle = m_titleLabel->property("fullText").toString();
        const QFontMetrics titleMetrics(m_titleLabel->font());
        // The spare pixel keeps a title that only just fits from being elided.
        const int tw = titleMetrics.horizontalAdvance(fullTitle) + 1;
        const int th = titleMetrics.height();
        QSize countSize;
        if (m_titleCountLabel)
            countSize = m_titleCountLabel->sizeHint().boundedTo(QSize(100, std::max(1, T0)));
        const int cw = countSize.width();
        const int ch = countSize.height();
        int titleWidth = tw;
        // Take W 300, X 44, B 124 and P 8, so A is 256. A title of 100 and a count of 30 need 262:
        // the count is hidden and the title may use R, 124, which shows it in full. With B at 220,
        // R would be 28, so the title gets 40 and the bar shrinks to 208.
        if (tw + cw + B + P > A) {
            const int R = A - B - P;
            if (R < 40 && B > 0) {
                titleWidth = 40;
                B = int(A - 40 - P);
            } else {
                titleWidth = R;
            }
            if (m_titleCountLabel) {
                m_titleCountLabel->hide();
                // Back to the zero frame, so that the count appears directly in its place next
                // time instead of sliding there from an outdated position.
                ViewAnimator::setFrameDirectly(m_titleCountLabel, QRect());
            }
        } else {
            if (B == 0)
                titleWidth = tw; // the title keeps its own width; the rest stays free
            if (m_titleCountLabel) {
                m_titleCountLabel->show();
                // With X 44, a title of 100 and scale 1 the count starts at 148. A label 21 high
                // in a row of 48 gets y 13.5, rounded to 14.
                const QRect frame(int(std::ceil(double(X + tw + 4 * s))), roundHalfAway(T0 / 2.0 - ch / 2.0),
                                  cw, ch);
                const bool jump = ViewAnimator::isZeroFrame(ViewAnimator::targetFrame(m_titleCountLabel));
                setFrameOfSubview(m_titleCountLabel, frame, animated && !jump);
            }
        }
        // In a very narrow card the remaining width can be negative.
        titleWidth = std::max(0, titleWidth);
        m_titleLabel->setText(titleMetrics.elidedText(fullTitle, Qt::ElideRight, titleWidth));
        setFrameOfSubview(m_titleLabel,
                          QRect(X, roundHalfAway(T0 / 2.0 - th / 2.0), titleWidth, th), animated);
    }
    // While hidden, the bar keeps its last frame, so it fades out where it stands even though the
    // title already spreads into its space.
    if (m_barControlsView && shown && B > 0) {
        const int H = m_barControlsView->requiredHeightForWidth(B);
        // QRect::right() is one less than left plus width, hence the + 1. For a card 300 wide at x
        // 0, B 124 and P 8 put the bar at 168, ending 8 before the edge. The height is asked for
        // again because B may have been narrowed, which can wrap the controls.
        const QRect frame(bounds.right() + 1 - B - P, T / 2 - H / 2 + 1, B, H);
        if (m_barControlsView->geometry() != frame)
            m_barControlsView->setNewFrame(frame, false);
        // The bar must lie above the labels to receive clicks wherever they overlap.
        m_barControlsView->raise();
    }
}

// Matters only for style 0 with the hiding preference on, as the bar is otherwise visible already.
// mouseIsInside() must already be true when this is called, because the layout consults it to make
// room for the bar.
void BaseDecoratedEditContentControllerView::mouseEntered()
{
    if (style() != 0 || !hideBarButtons() || !m_barControlsView)
        return;
    ViewAnimator animator(true, 0.25);
    animator.setAlpha(m_barControlsView, 1.0);
    layoutTitleBarAnimated(true);
}

// The reverse of mouseEntered: mouseIsInside() has to be false by now, so that the title regains
// the bar's width while the bar fades.
void BaseDecoratedEditContentControllerView::mouseExited()
{
    if (style() != 0 || !hideBarButtons() || !m_barControlsView)
        return;
    ViewAnimator animator(true, 0.25);
    animator.setAlpha(m_barControlsView, 0.0);
    layoutTitleBarAnimated(true);
}

// The shadow path is switched on for both the order-out and the order-in animation, but switched
// off only when order-in ends, so it stays on after a card has been ordered out.
void BaseDecoratedEditContentControllerView::willBeginOrderOutAnimationOfContentProviderView()
{
    BaseEditContentControllerView::willBeginOrderOutAnimationOfContentProviderView();
    if (m_backgroundView)
        m_backgroundView->setUseShadowPath(true);
}

void BaseDecoratedEditContentControllerView::willBeginOrderInAnimationOfContentProviderView()
{
    BaseEditContentControllerView::willBeginOrderInAnimationOfContentProviderView();
    if (m_backgroundView)
        m_backgroundView->setUseShadowPath(true);
}

void BaseDecoratedEditContentControllerView::didEndOrderInAnimationOfContentProviderView()
{
    BaseEditContentControllerView::didEndOrderInAnimationOfContentProviderView();
    if (m_backgroundView)
        m_backgroundView->setUseShadowPath(false);
}

// The point is in card coordinates, which fits the frames of the badge and labels as direct
// children. A count hidden for lack of space is not a target, and without a bar there is nothing
// to activate.
bool BaseDecoratedEditContentControllerView::titleClickActivatesBarControlAt(const QPoint &point) const
{
    BaseEditContentController *controller = editContentController();
    if (!controller || !controller->titleClickActivatesBarControl() || !m_barControlsView)
        return false;
    for (QWidget *part : {static_cast<QWidget *>(m_badgeView), static_cast<QWidget *>(m_titleLabel),
                          static_cast<QWidget *>(m_titleCountLabel)})
        if (part && part->isVisible() && part->geometry().contains(point))
            return true;
    return false;
}

void BaseDecoratedEditContentControllerView::activateFirstBarControl()
{
    if (!m_barControlsView)
        return;
    const auto controls = m_barControlsView->findChildren<FreeformControlsBaseControl *>();
    FreeformControlsBaseControl *control = controls.isEmpty() ? nullptr : controls.first();
    if (!control || !control->controlDescription())
        return;
    // A real button is clicked through Qt, so its usual signals fire. If it is disabled the method
    // still returns here, and the fallback below does not get round the disabled state.
    if (auto *button = control->findChild<QAbstractButton *>()) {
        if (button->isEnabled())
            button->click();
        return;
    }
    // Controls without a button inside receive a simulated mouse release at their centre.
    control->mouseUpWithCursorInside(true, control->rect().center());
}

void BaseDecoratedEditContentControllerView::mousePressEvent(QMouseEvent *event)
{
    // Decided anew on each press. A press on the title is accepted and kept from the base class,
    // and mouseReleaseEvent uses the flag to treat the matching release the same way.
    m_titlePressed = event->button() == Qt::LeftButton &&
                     titleClickActivatesBarControlAt(event->position().toPoint());
    if (m_titlePressed) {
        event->accept();
        return;
    }
    BaseEditContentControllerView::mousePressEvent(event);
}

void BaseDecoratedEditContentControllerView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_titlePressed) {
        BaseEditContentControllerView::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the control is activated, since the click can run other code that leads back
    // to this card.
    m_titlePressed = false;
    event->accept();
    // The release must also land on the badge, title or count; dragging off them before letting go
    // cancels the click. Moving from one of them to another still counts.
    if (titleClickActivatesBarControlAt(event->position().toPoint()))
        activateFirstBarControl();
}
