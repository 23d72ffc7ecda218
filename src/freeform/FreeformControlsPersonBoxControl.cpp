/*
 * Draws a person as a tinted card: the photo at the left, the name and event dates centred beside
 * it, small label and group images over the photo, and a menu button that fades in under the
 * cursor. A changed description sets the name's font and the button, then runs the value update,
 * which refreshes colours and texts, reuses or replaces the date views and ends in the layout. The
 * layout breaks the date views into rows and hides those that do not fit. The date views sit in a
 * vector of plain pointers, so they must leave it whenever they are deleted.
 */
#include "freeform/FreeformControlsPersonBoxControl.h"

#include "core/forms/FreeformControlsPersonBoxControlDescription.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "corewidgets/RoundImageView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/ViewAnimator.h"
#include "core/dates/DateParser.h"

#include <QCursor>
#include <QEvent>
#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Gives null for a missing description as well as for one of another class, so callers test the
// result.
FreeformControlsPersonBoxControlDescription *boxDescription(FreeformControlsBaseControlDescription *d)
{
    return dynamic_cast<FreeformControlsPersonBoxControlDescription *>(d);
}

bool windowIsMain(const QWidget *widget)
{
    return widget->window() && widget->window()->isActiveWindow();
}

// The path is drawn in by inset on each side, and the corner radius of 5 shrinks by radiusInset
// but not below zero.
QPainterPath outerPath(const QRectF &bounds, qreal inset, qreal radiusInset)
{
    QPainterPath path;
    const qreal radius = std::max<qreal>(0, 5 - radiusInset);
    path.addRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), radius, radius);
    return path;
}

// Frames through the animator unless the view has never been placed.
void setFrame(QWidget *view, const QRect &frame, bool animated)
{
    ViewAnimator animator(animated && !ViewAnimator::isZeroFrame(ViewAnimator::targetFrame(view)));
    animator.setFrame(view, frame);
}

int ceilInt(qreal value)
{
    return int(std::ceil(value));
}

// Each pair holds the identifier of a date view and the conclusion type looked up on the person.
// The order here is the order on the card, so birth comes first and burial last.
const char *const EventRows[][2] = {{"birthDate", "_PersonEvent_Birth"},
                                    {"deathDate", "_PersonEvent_Death"},
                                    {"christeningDate", "_PersonEvent_Christening"},
                                    {"burialDate", "_PersonEvent_Burial"}};

} // namespace

// Card

FreeformControlsPersonBoxControlBackgroundView::FreeformControlsPersonBoxControlBackgroundView(
    QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    UserDefaults::standardUserDefaults().addObserver(
        this, HigherSaturationDefaultsKey, [this](const QString &, const QVariant &) { updateAppearance(); });
}

FreeformControlsPersonBoxControlBackgroundView::~FreeformControlsPersonBoxControlBackgroundView()
{
    // The observer's lambda captures this object and must not outlive it.
    UserDefaults::standardUserDefaults().removeObserver(this);
}

void FreeformControlsPersonBoxControlBackgroundView::setBackgroundColor(const QColor &color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    updateAppearance();
}

// The shadow's colour is painted into the cached image, so the image is dropped here and built
// again by the next paint. The opacity is applied while drawing; at 0, in an inactive window, no
// shadow is drawn at all.
void FreeformControlsPersonBoxControlBackgroundView::updateAppearance()
{
    const bool dark = CommonColorsHelper::userInterfaceAppearance() != 0;
    m_shadowColor = dark ? QColor(0, 0, 0)
                         : CommonColorsHelper::blendedColor(m_backgroundColor, 0.3, Qt::black);
    m_shadowOpacity = windowIsMain(this) ? 0.2 : 0.0;
    m_shadowImage = QImage();
    ++m_redrawCount;
    update();
}

void FreeformControlsPersonBoxControlBackgroundView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The shadow image has the size of the widget, so a new size makes it useless.
    m_shadowImage = QImage();
}

// Gives the three gradient stops from top to bottom, each a blend of the box colour and the
// background. The appearance picks the outer table index and the saturation setting the inner one:
// light with normal saturation uses 0.97, 0.97 and 0.8, light with higher saturation 0.5, 0.5 and
// 0.3. paintEvent reads exactly three colours, so each table entry needs three fractions.
QList<QColor> FreeformControlsPersonBoxControlBackgroundView::gradientColors(const QColor &color,
                                                                              bool dark,
                                                                              bool higher)
{
    static const qreal fractions[2][2][3] = {{{0.97, 0.97, 0.8}, {0.5, 0.5, 0.3}},
                                             {{0.75, 0.8125, 0.8125}, {0.5, 0.65, 0.65}}};
    const QColor background = CommonColorsHelper::predominentBackgroundColor();
    QList<QColor> colors;
    for (qreal fraction : fractions[dark ? 1 : 0][higher ? 1 : 0])
        colors.append(CommonColorsHelper::blendedColor(color, fraction, background));
    return colors;
}

void FreeformControlsPersonBoxControlBackgroundView::paintEvent(QPaintEvent *)
{
    // Nothing is painted until a first colour has been set.
    if (!m_backgroundColor.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card leaves room for its shadow (radius 3, offset 1) inside its own bounds.
    const QRectF card = QRectF(rect()).adjusted(0, 0, -3, -3);
    if (m_shadowOpacity > 0 && card.width() > 0 && card.height() > 0) {
        // Runs on the first paint after a resize or an appearance change; later paints reuse the
        // result. The card's shape is painted one pixel to the right and down, blurred through a
        // graphics scene and rendered into the cached image.
        if (m_shadowImage.isNull()) {
            QImage shape(size(), QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels, so this image and the cached one are cleared
            // before anything is painted on them.
            shape.fill(Qt::transparent);
            {
                // The inner scope ends this painter before the image is converted to a pixmap.
                QPainter p(&shape);
                p.setRenderHint(QPainter::Antialiasing);
                p.fillPath(outerPath(card.translated(1, 1), 0, 0), m_shadowColor);
            }
            // The scene owns the pixmap item and the item owns its effect, so both go when the
            // scene leaves this block.
            QGraphicsScene scene;
            auto *item = scene.addPixmap(QPixmap::fromImage(shape));
            auto *blur = new QGraphicsBlurEffect;
            blur->setBlurRadius(3);
            item->setGraphicsEffect(blur);
            m_shadowImage = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            m_shadowImage.fill(Qt::transparent);
            QPainter p(&m_shadowImage);
            scene.render(&p, QRectF(m_shadowImage.rect()), QRectF(m_shadowImage.rect()));
        }
        painter.setOpacity(m_shadowOpacity);
        painter.drawImage(0, 0, m_shadowImage);
        // Without this reset the gradient and the border would be as faint as the shadow.
        painter.setOpacity(1);
    }
    const bool dark = CommonColorsHelper::userInterfaceAppearance() != 0;
    const bool higher = UserDefaults::standardUserDefaults().boolForKey(HigherSaturationDefaultsKey);
    const QList<QColor> colors = gradientColors(m_backgroundColor, dark, higher);
    QLinearGradient gradient(card.topLeft(), card.bottomLeft());
    gradient.setColorAt(0, colors[0]);
    gradient.setColorAt(0.6, colors[1]);
    gradient.setColorAt(1, colors[2]);
    painter.fillPath(outerPath(card, 0, 0), gradient);
    const qreal scale = devicePixelRatioF();
    // The border is 1.5 device pixels wide but at most one logical pixel. Scale 1 gives 1; scale 2
    // gives 0.75, drawn at an inset of 0.375 with a radius of 4.25, so the whole stroke stays
    // inside the card.
    const qreal w = std::min(1.0, 1.5 / scale);
    QPen pen(CommonColorsHelper::colorWithAlpha(
                 CommonColorsHelper::blendedColor(
                     m_backgroundColor, 0.3, CommonColorsHelper::invertedPredominantBackgroundColor()),
                 0.45),
             w);
    painter.setPen(pen);
    painter.drawPath(outerPath(card, w / 2, w));
}

// Rows

FreeformControlsPersonBoxControlBaseAdditionalView::FreeformControlsPersonBoxControlBaseAdditionalView(
    FreeformControlsPersonBoxControl *box, const QString &identifier)
    : m_box(box)
    , m_identifier(identifier)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QLabel *FreeformControlsPersonBoxControlBaseAdditionalView::makeSecondaryLabel()
{
    auto *label = new QLabel(this);
    QFont font = label->font();
    const double scaling = m_box ? m_box->sizeModeScaling() : 1.0;
    // The size is rounded up, so 9.4 becomes 10 at scaling 1 and 7.52 becomes 8 at scaling 0.8.
    // The lower bound of 1 is there because Qt accepts only pixel sizes above zero.
    font.setPixelSize(std::max(1, ceilInt(9.4 * scaling)));
    label->setFont(font);
    // With automatic detection a text that looks like markup would be shown as rich text.
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
    label->setPalette(palette);
    return label;
}

FreeformControlsPersonBoxControlEventView::FreeformControlsPersonBoxControlEventView(
    PersonEvent *event, FreeformControlsPersonBoxControl *box, const QString &identifier)
    : FreeformControlsPersonBoxControlBaseAdditionalView(box, identifier)
    , m_event(event)
{
    m_iconView = new QLabel(this);
    m_iconView->setAlignment(Qt::AlignCenter);
    m_dateLabel = makeSecondaryLabel();
}

// Refreshes the view's icon, date and colours from its event. It hides QWidget::update(), so a
// call on this type does not merely ask for a repaint.
void FreeformControlsPersonBoxControlEventView::update()
{
    const QImage icon = TQDrawing_ImagesHelper::imageNamed(m_event->objectIcon(), QSize(24, 24));
    if (icon.isNull()) {
        m_iconView->hide();
    } else {
        // The untinted icon is kept as a property, so that updateColors() can tint it afresh for
        // each new box colour instead of tinting an already coloured one.
        m_iconView->setProperty("iconImage", icon);
        m_iconView->show();
        updateIconViewAlpha();
    }
    m_dateLabel->setText(DateParser::displayStringForDateString(m_event->date()));
    updateColors();
}

void FreeformControlsPersonBoxControlEventView::updateColors()
{
    if (!m_box)
        return;
    const QColor color = CommonColorsHelper::blendedColor(
        m_box->boxColor(), 0.4, CommonColorsHelper::invertedPredominantBackgroundColor());
    QPalette palette = m_dateLabel->palette();
    palette.setColor(QPalette::WindowText, color);
    m_dateLabel->setPalette(palette);
    const QImage icon = m_iconView->property("iconImage").value<QImage>();
    if (!icon.isNull()) {
        // The icon is scaled in device pixels: at a ratio of 2 it becomes 24 pixels wide and, once
        // the ratio is set on it, still takes 12 in the layout.
        const qreal side = 12 * devicePixelRatioF();
        QImage tinted = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(icon, color)
                            .scaled(QSize(int(side), int(side)), Qt::KeepAspectRatio,
                                    Qt::SmoothTransformation);
        tinted.setDevicePixelRatio(devicePixelRatioF());
        m_iconView->setPixmap(QPixmap::fromImage(tinted));
    }
}

void FreeformControlsPersonBoxControlEventView::updateIconViewAlpha()
{
    ViewAnimator::setAlphaDirectly(m_iconView, CommonColorsHelper::isDarkAppearance() ? 0.75 : 0.5);
}

void FreeformControlsPersonBoxControlEventView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Opacity and tint both depend on the appearance. The palette that updateColors() sets belongs
    // to the child label, so it does not lead back into this handler.
    if (event->type() == QEvent::PaletteChange) {
        updateIconViewAlpha();
        updateColors();
    }
}

void FreeformControlsPersonBoxControlEventView::resizeEvent(QResizeEvent *)
{
    m_iconView->setGeometry(0, 0, 12, height());
    m_dateLabel->setGeometry(12, 0, std::max(0, width() - 12), height());
}

// Adds the 12 pixels that resizeEvent() gives the icon, so a date 50 wide asks for 62. Both places
// must use the same number, or the date is cut off. The space is kept when the icon is hidden.
QSize FreeformControlsPersonBoxControlEventView::requiredSize() const
{
    const QSize natural = m_dateLabel->sizeHint();
    return QSize(natural.width() + 12, natural.height());
}

FreeformControlsPersonBoxControlLabelView::FreeformControlsPersonBoxControlLabelView(
    FreeformControlsPersonBoxControl *box, const QString &identifier)
    : FreeformControlsPersonBoxControlBaseAdditionalView(box, identifier)
{
    m_label = makeSecondaryLabel();
}

void FreeformControlsPersonBoxControlLabelView::resizeEvent(QResizeEvent *)
{
    m_label->setGeometry(rect());
}

QSize FreeformControlsPersonBoxControlLabelView::requiredSize() const
{
    return m_label->sizeHint();
}

// Box

FreeformControlsPersonBoxControl::FreeformControlsPersonBoxControl() = default;

FreeformControlsPersonBoxControl::~FreeformControlsPersonBoxControl()
{
    teardown();
}

void FreeformControlsPersonBoxControl::buildContentViews()
{
    FreeformControlsBaseLabeledControl::buildContentViews();
    m_backgroundView = new FreeformControlsPersonBoxControlBackgroundView(this);
    // The empty frame marks a view as not yet placed, so setFrame() puts it in its first position
    // without animation.
    m_backgroundView->setGeometry(QRect());
    m_backgroundView->show();
    // The photo and the information view are children of the card: their frames are in its
    // coordinates, and they are deleted with it.
    m_personImageView = new RoundImageView(m_backgroundView);
    m_personImageView->setShadowRadius(0);
    m_personImageView->setCornerRadius(3);
    m_personImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_personImageView->setGeometry(QRect());
    m_viewForInformations = new QWidget(m_backgroundView);
    m_viewForInformations->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_viewForInformations->setGeometry(QRect());
    m_fullNameLabel = new QLabel(m_viewForInformations);
    m_fullNameLabel->setAlignment(Qt::AlignCenter);
    m_fullNameLabel->setTextFormat(Qt::PlainText);
    m_fullNameLabel->setGeometry(QRect());
}

void FreeformControlsPersonBoxControl::controlDescriptionHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::controlDescriptionHasBeenChanged();
    auto *d = boxDescription(controlDescription());
    if (!d || !m_fullNameLabel)
        return;
    QFont font = m_fullNameLabel->font();
    font.setPixelSize(std::max(1, int(std::lround(11 * sizeModeScaling()))));
    font.setWeight(QFont::DemiBold);
    m_fullNameLabel->setFont(font);
    // The button exists only while the description offers menu items. It starts fully transparent,
    // and the layout fades it in when the cursor is inside.
    if (d->canHaveMenuItems() && !m_menuOptionsButton) {
        m_menuOptionsButton = new FreeformControlsMenuOptionsButton(this, m_backgroundView);
        m_menuOptionsButton->setGeometry(QRect());
        m_menuOptionsButton->show();
        ViewAnimator::setAlphaDirectly(m_menuOptionsButton, 0.0);
    } else if (!d->canHaveMenuItems() && m_menuOptionsButton) {
        m_menuOptionsButton->teardown();
        // Deleting the widget clears the guarded pointer, so a later description with menu items
        // gets a new button.
        delete m_menuOptionsButton.data();
    }
    // Fills in the texts and lays everything out again, which the new font and the added or
    // removed button require.
    valueHasBeenChanged();
}

// A missing description or an invalid colour falls back to the secondary label colour, so the
// blends made from this have a colour to start from.
QColor FreeformControlsPersonBoxControl::boxColor() const
{
    auto *d = boxDescription(controlDescription());
    return d && d->platformBackgroundColor().isValid() ? d->platformBackgroundColor()
                                                       : CommonColorsHelper::secondaryLabelColor();
}

qreal FreeformControlsPersonBoxControl::cardAlpha() const
{
    return m_backgroundView ? ViewAnimator::alpha(m_backgroundView) : 1.0;
}

void FreeformControlsPersonBoxControl::updateColors()
{
    if (!m_backgroundView)
        return;
    const QColor color = boxColor();
    const QColor inverted = CommonColorsHelper::invertedPredominantBackgroundColor();
    m_backgroundView->setBackgroundColor(color);
    ViewAnimator::setAlphaDirectly(m_backgroundView, windowIsMain(this) ? 1.0 : 0.6);
    QPalette palette = m_fullNameLabel->palette();
    palette.setColor(QPalette::WindowText, CommonColorsHelper::blendedColor(color, 0.6, inverted));
    m_fullNameLabel->setPalette(palette);
    m_personImageView->setOverridePlatformTintColorToRenderPlaceholderImages(
        CommonColorsHelper::blendedColor(color, 0.15, inverted));
    for (auto *view : m_additionalViews)
        if (auto *eventView = qobject_cast<FreeformControlsPersonBoxControlEventView *>(view))
            eventView->updateColors();
}

// Creates, fills or removes a small image so that the pointer is set only while there is something
// to show; the layout uses it as that test. It comes by reference so that the caller's member is
// changed.
void FreeformControlsPersonBoxControl::updateSmallImageView(QPointer<QLabel> &view,
                                                            const QImage &image)
{
    if (image.isNull()) {
        // Deleting null does nothing, and deleting the label sets the guarded pointer to null.
        delete view.data();
        return;
    }
    if (!view) {
        view = new QLabel(m_backgroundView);
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->setScaledContents(true);
        view->setGeometry(QRect());
        view->show();
    }
    view->setPixmap(QPixmap::fromImage(image));
}

void FreeformControlsPersonBoxControl::valueHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::valueHasBeenChanged();
    auto *d = boxDescription(controlDescription());
    if (!d || !m_fullNameLabel)
        return;
    // This recolours the date views already there; those created below take their colours in their
    // own update().
    updateColors();
    Person *person = d->person();
    m_fullNameLabel->setText(person ? person->fullNameWithAllConfiguredAdditionalNames() : QString());
    // The description fills in this flag and the image view gets it along with the image, since
    // updateColors() sets a separate tint for placeholders.
    bool placeholder = true;
    const QImage image = d->platformImageToDisplayAndReturnIfIsPlaceholder(&placeholder);
    m_personImageView->setImage(image, placeholder);

    // Collects the date views that still apply, in display order. Those in the old list that are
    // missing here are deleted further down.
    std::vector<FreeformControlsPersonBoxControlBaseAdditionalView *> kept;
    auto keep = [&](FreeformControlsPersonBoxControlBaseAdditionalView *view) {
        if (!view->parentWidget() || view->parentWidget() != m_viewForInformations) {
            // setParent() hides a widget, so show() has to follow. A reused view already has this
            // parent and keeps its frame, which lets it move from there.
            view->setParent(m_viewForInformations);
            view->setGeometry(QRect());
            view->show();
        }
        kept.push_back(view);
    };
    // The numbering row has no value while no numbering system is chosen.
    if (person) {
        for (const auto &row : EventRows) {
            PersonEvent *event =
                person->firstEventWithConclusionTypeIdentifier(QLatin1String(row[1]));
            // An event that is missing or has no date gets no view. A view it had before is not
            // kept and so goes below.
            if (!event || event->date().isEmpty())
                continue;
            const QString identifier = QLatin1String(row[0]);
            auto *view = qobject_cast<FreeformControlsPersonBoxControlEventView *>(
                findAdditionalViewWithIdentifier(identifier));
            if (view && view->event() != event)
                view = nullptr; // another event now: a new view for it
            if (!view)
                view = new FreeformControlsPersonBoxControlEventView(event, this, identifier);
            view->update();
            keep(view);
        }
    }
    for (auto *view : m_additionalViews) {
        if (std::find(kept.begin(), kept.end(), view) == kept.end()) {
            view->teardown();
            delete view;
        }
    }
    // The old list is replaced only now, because the lookup and the deletion above both work on
    // it. It must happen before the layout, which would otherwise reach deleted views.
    m_additionalViews = std::move(kept);
    updateSmallImageView(m_labelImageView,
                         person ? person->labelImageByExludingEmptyMark(true, nullptr) : QImage());
    updateSmallImageView(m_personGroupImageView,
                         person ? person->combinedPersonGroupsImage() : QImage());
    // A new value is placed at once; this class asks for animation when the cursor enters or
    // leaves.
    layoutContentViewsAnimated(false);
}

FreeformControlsPersonBoxControlBaseAdditionalView *
FreeformControlsPersonBoxControl::findAdditionalViewWithIdentifier(const QString &identifier) const
{
    for (auto *view : m_additionalViews)
        if (view->identifier() == identifier)
            return view;
    return nullptr;
}

void FreeformControlsPersonBoxControl::windowStateDidChange()
{
    updateColors();
    // updateColors() passes on the box colour, and an unchanged colour returns early there. The
    // shadow's opacity depends on the window, so it needs this call of its own.
    if (m_backgroundView)
        m_backgroundView->updateAppearance();
}

void FreeformControlsPersonBoxControl::layoutContentViewsAnimated(bool animated)
{
    FreeformControlsBaseLabeledControl::layoutContentViewsAnimated(animated);
    if (!m_backgroundView)
        return;
    const QRect content = contentRect();
    const double s = sizeModeScaling();
    setFrame(m_backgroundView, content, animated);
    // Room for the card's shadow at the right and bottom.
    const int cardWidth = content.width() - 3, cardHeight = content.height() - 3;
    const int dx = int(std::lround(6 * s)), dy = int(std::lround(3 * s));
    // At scaling 1 a content of 206 by 40 gives a card of 203 by 37 and an inner area of 191 by 31
    // at 6, 3.
    QRect inner(dx, dy, cardWidth - 2 * dx, cardHeight - 2 * dy);
    // A box too small for its margins leaves the views inside the card as they were.
    if (inner.width() <= 0 || inner.height() <= 0)
        return;
    if (m_menuOptionsButton) {
        ViewAnimator button(animated);
        if (mouseIsInside()) {
            const int b = int(20 * s);
            // QRect::right() is x + width - 1, hence the + 1. With x 6, width 191 and b 20 the
            // button starts at 177 and ends flush with the inner area. That area then shrinks by
            // the button and a gap of 8 to 163, so the text keeps clear of the button.
            m_menuOptionsButton->setGeometry(inner.right() + 1 - b, inner.center().y() - b / 2, b, b);
            inner.setWidth(inner.width() - b - 8);
            button.setAlpha(m_menuOptionsButton, 1.0);
            m_menuOptionsButton->raise();
        } else {
            // The button keeps its last frame while it fades out, and the text gets the full width
            // back.
            button.setAlpha(m_menuOptionsButton, 0.0);
        }
    }
    const int p = int(24 * s);
    // The frame grows by the view's inset on every side: an inset of 2 turns 24 by 31 into 28 by
    // 35.
    const int inset = int(std::lround(m_personImageView->imageInset()));
    setFrame(m_personImageView,
             QRect(inner.x(), inner.y(), p, inner.height()).adjusted(-inset, -inset, inset, inset),
             animated);
    // The small images stand side by side along the photo's bottom edge. At scaling 1 they are 12
    // wide and start at 6 and 19; without a label image the group image takes the first place.
    const int q = int(12 * s);
    int x = inner.x();
    const int y = inner.y() + inner.height() - q;
    if (m_labelImageView) {
        m_labelImageView->setGeometry(x, y, q, q);
        m_labelImageView->raise();
        x += q + 1;
    }
    if (m_personGroupImageView) {
        m_personGroupImageView->setGeometry(x, y, q, q);
        m_personGroupImageView->raise();
    }
    // QRect::setX() moves the left edge and leaves the right one, so the width shrinks as well: x
    // 6 and width 191 become x 32 and width 165.
    inner.setX(inner.x() + p + 2);
    const int W = inner.width();
    const QSize hint = m_fullNameLabel->sizeHint();
    const QSize nameSize(std::min(W, hint.width()), std::min(inner.height(), hint.height()));
    // The name and the date views are placed inside the information view, so their coordinates
    // start at 0, not at the inner area's corner.
    setFrame(m_fullNameLabel, QRect(W / 2 - nameSize.width() / 2, 0, nameSize.width(), nameSize.height()),
             animated);
    m_fullNameLabel->setText(m_fullNameLabel->fontMetrics().elidedText(
        m_fullNameLabel->text(), Qt::ElideMiddle, std::max(W, 1)));

    // Fills rows from left to right below the name. Each view first gets a provisional frame,
    // because the shift that centres a row is known only when the row is complete.
    int rowY = nameSize.height();
    const int gap = int(4 * s);
    int rowX = 0;
    std::vector<FreeformControlsPersonBoxControlBaseAdditionalView *> row;
    std::vector<FreeformControlsPersonBoxControlBaseAdditionalView *> shown;
    int lastRowHeight = 0;
    for (auto *view : m_additionalViews) {
        const QSize required = view->requiredSize();
        const int w = required.width(), h = required.height();
        // With a width of 165, a gap of 4 and views 70 wide, the first two start at 0 and 74; the
        // third would end at 218 and opens a new row. The rowX test lets a view that is too wide
        // stay in an empty row, where it is cut to the width.
        if (rowX + w > inner.width() && rowX > 0) {
            rowY += h;
            centerEventViews(row, W, animated);
            row.clear();
            rowX = 0;
        }
        // The first view that does not fit ends the loop, so later ones are left out too, even if
        // they are smaller.
        if (rowY + h > inner.height())
            break;
        const int fitted = std::min(inner.width(), w);
        view->setIntermediateFrameBeforeCenter(QRect(rowX, rowY, fitted, h));
        rowX += fitted + gap;
        row.push_back(view);
        shown.push_back(view);
        lastRowHeight = h;
    }
    // No wrap has closed the last row, so it is centred here. Adding its height makes rowY the
    // height of name and rows together, which the vertical centring below needs.
    if (!row.empty()) {
        centerEventViews(row, W, animated);
        rowY += lastRowHeight;
    }
    // Views that do not fit are only hidden; they stay in the list and return when a later layout
    // has room.
    for (auto *view : m_additionalViews)
        view->setVisible(std::find(shown.begin(), shown.end(), view) != shown.end());
    // For an even height QRect::center() lies one above y + height / 2, which the added 1 makes up
    // for. With y 3 and height 30 the centre is 17 and becomes 18, so a block 20 high starts at 8.
    setFrame(m_viewForInformations,
             QRect(inner.x(), inner.center().y() + (inner.height() % 2 == 0 ? 1 : 0) - rowY / 2,
                   inner.width(), rowY),
             animated);
}

void FreeformControlsPersonBoxControl::centerEventViews(
    const std::vector<FreeformControlsPersonBoxControlBaseAdditionalView *> &row, int width,
    bool animated)
{
    if (row.empty())
        return;
    // The last view's right edge is the width of the row without a trailing gap. A row ending at
    // 144 in a width of 165 is moved by 10.
    const QRect last = row.back()->intermediateFrameBeforeCenter();
    const int offset = (width - (last.x() + last.width())) / 2;
    for (auto *view : row)
        setFrame(view, view->intermediateFrameBeforeCenter().translated(offset, 0), animated);
}

// The added height does not depend on the number of events; the layout hides what it cannot fit.
int FreeformControlsPersonBoxControl::requiredHeightForWidth(int width)
{
    return FreeformControlsBaseLabeledControl::requiredHeightForWidth(width)
           + int(40 * sizeModeScaling());
}

int FreeformControlsPersonBoxControl::preferredWidth()
{
    auto *d = boxDescription(controlDescription());
    return d && d->role() == 2 ? 196 : 206;
}

void FreeformControlsPersonBoxControl::mouseInsideStateDidChange()
{
    // The button takes width from the text while the cursor is inside, so the whole box is laid
    // out again.
    layoutContentViewsAnimated(true);
}

void FreeformControlsPersonBoxControl::mousePressEvent(QMouseEvent *event)
{
    const bool menuClick = event->button() == Qt::RightButton
                           || (event->button() == Qt::LeftButton
                               && (event->modifiers() & Qt::ControlModifier));
    // A menu click never performs the action on release, with or without menu items.
    m_menuShownForPress = menuClick;
    if (menuClick) {
        // No button is involved here, and menuForMenuOptionsButton() does not use its argument.
        // The menu may be null, but the press is accepted all the same.
        if (QMenu *menu = menuForMenuOptionsButton(nullptr)) {
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(QCursor::pos());
        }
        event->accept();
        return;
    }
    FreeformControlsBaseLabeledControl::mousePressEvent(event);
}

void FreeformControlsPersonBoxControl::mouseUpWithCursorInside(bool inside, const QPoint &)
{
    auto *d = boxDescription(controlDescription());
    if (inside && !m_menuShownForPress && d && d->hasTargetAndAction())
        d->perform();
    // Cleared on every release, inside or not, so the mark covers only the press that set it.
    m_menuShownForPress = false;
}

// Serves the menu button as its delegate and the menu click on the box itself. Null means there is
// no menu to show.
QMenu *FreeformControlsPersonBoxControl::menuForMenuOptionsButton(FreeformControlsMenuOptionsButton *)
{
    auto *d = boxDescription(controlDescription());
    return d && d->canHaveMenuItems() ? buildMenuFromFreeformControlMenuItems(d->menuItems())
                                      : nullptr;
}

void FreeformControlsPersonBoxControl::teardown()
{
    // The destructor calls teardown() again after an earlier call, so the flag lets this part run
    // only once. The base class is called each time.
    if (!m_boxTornDown) {
        m_boxTornDown = true;
        // The date views go before the card, as their pointers would dangle if Qt deleted them
        // along with their parent.
        for (auto *view : m_additionalViews) {
            view->teardown();
            delete view;
        }
        m_additionalViews.clear();
        if (m_menuOptionsButton) {
            m_menuOptionsButton->teardown();
            delete m_menuOptionsButton.data();
        }
        // Takes the photo, the information view with the name, and the small images with it, since
        // they are its children.
        delete m_backgroundView.data();
    }
    FreeformControlsBaseLabeledControl::teardown();
}
