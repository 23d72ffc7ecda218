/*
 * Shows a centred column of optional parts (icon, title, message, button) on an optional
 * background plate. Parts are created when they get content and deleted when it is taken away, so
 * a null pointer means the part is absent, and the sizing, layout and animation code tests for
 * that. Each setter ends in layoutParts, which stacks the parts from the top.
 * setFrameAndLayoutInRect picks the view's own frame with requiredHeightForWidth, which adds up
 * the same heights and gaps. addOrderInAnimation fades in the parts present at that moment, so it
 * belongs after the content is set.
 */
#include "PlaceholderView.h"

#include "PlaceholderBackgroundView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/NotificationCenter.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>

#include <cmath>

namespace {
// Shows an image scaled down proportionally into its frame.
class PlaceholderIconView : public QWidget
{
public:
    explicit PlaceholderIconView(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QImage image;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (image.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The size in points: an image 128 pixels wide at ratio 2 counts as 64.
        const QSizeF size = QSizeF(image.size()) / image.devicePixelRatio();
        // Mask images take the colour of the texts.
        const QImage shown = TQDrawing_ImagesHelper::isTemplateImage(image)
                                 ? TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
                                       image, CommonColorsHelper::secondaryLabelColor())
                                 : image;
        p.drawImage(TQDrawing_GeometryHelper::fittedRectInBounds(QRectF(rect()), size), shown);
    }
};
} // namespace

PlaceholderView::PlaceholderView(QWidget *parent)
    : QWidget(parent)
{
    setGeometry(0, 0, 0, 0);
    // The observer captures this, so teardown has to remove it before the view is gone.
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) { updateColors(); });
}

void PlaceholderView::updateColors()
{
    for (QLabel *label : {m_titleLabel, m_messageLabel}) {
        if (!label)
            continue;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
        label->setPalette(palette);
    }
    // Plate and labels hold stored colours that must be set anew. The icon picks its colour while
    // painting, so a repaint is enough.
    if (m_backgroundView)
        m_backgroundView->updateBackgroundProperties();
    if (m_iconView)
        m_iconView->update();
}

PlaceholderView::~PlaceholderView()
{
    teardown();
}

// Can run more than once; the destructor calls it in any case. It drops the action and the user
// info along with whatever they captured, but leaves the parts in place.
void PlaceholderView::teardown()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    m_buttonAction = nullptr;
    m_userInfo = QVariant();
}

QLabel *PlaceholderView::makeLabel(bool title)
{
    auto *label = new QLabel(this);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    // Keeps texts containing angle brackets from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    if (title)
        label->setFont(TQDrawing_FontHelper::semiboldSystemFontOfSize(26));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
    label->setPalette(palette);
    // A child added to a parent that is already visible stays hidden until it is shown.
    label->show();
    return label;
}

QString PlaceholderView::title() const
{
    return m_titleLabel ? m_titleLabel->text() : QString();
}

void PlaceholderView::setTitle(const QString &title)
{
    // An empty title removes the label altogether, so that it takes no room in the layout and no
    // step in the animation.
    if (title.isEmpty()) {
        delete m_titleLabel;
        m_titleLabel = nullptr;
    } else {
        if (!m_titleLabel)
            m_titleLabel = makeLabel(true);
        m_titleLabel->setText(title);
    }
    layoutParts();
}

QString PlaceholderView::message() const
{
    return m_messageLabel ? m_messageLabel->text() : QString();
}

void PlaceholderView::setMessage(const QString &message)
{
    if (message.isEmpty()) {
        delete m_messageLabel;
        m_messageLabel = nullptr;
    } else {
        if (!m_messageLabel)
            m_messageLabel = makeLabel(false);
        m_messageLabel->setText(message);
    }
    layoutParts();
}

void PlaceholderView::setIcon(const QImage &icon)
{
    m_icon = icon;
    if (icon.isNull()) {
        delete m_iconView;
        m_iconView = nullptr;
    } else {
        if (!m_iconView) {
            m_iconView = new PlaceholderIconView(this);
            m_iconView->show();
        }
        // The cast holds because m_iconView is only ever created as a PlaceholderIconView, a few
        // lines above.
        static_cast<PlaceholderIconView *>(m_iconView)->image = icon;
        m_iconView->update();
    }
    layoutParts();
}

QString PlaceholderView::buttonTitle() const
{
    return m_button ? m_button->text() : QString();
}

void PlaceholderView::createButton()
{
    m_button = new QPushButton(this);
    connect(m_button, &QPushButton::clicked, this, [this] { buttonClicked(); });
    m_button->show();
}

void PlaceholderView::setButtonTitle(const QString &title)
{
    // Title and action can be set in either order: whichever comes first creates the button, and
    // removeButtonIfEmpty deletes it only when both are missing.
    if (!title.isEmpty() && !m_button)
        createButton();
    if (m_button)
        m_button->setText(title);
    removeButtonIfEmpty();
    layoutParts();
}

void PlaceholderView::setButtonAction(ButtonAction action)
{
    if (action && !m_button)
        createButton();
    // Stored before the check below, which has to see the new action. Clearing the action keeps a
    // button that still has a title.
    m_buttonAction = std::move(action);
    removeButtonIfEmpty();
    layoutParts();
}

void PlaceholderView::removeButtonIfEmpty()
{
    if (m_button && m_button->text().isEmpty() && !m_buttonAction) {
        delete m_button;
        m_button = nullptr;
    }
}

void PlaceholderView::buttonClicked()
{
    if (m_buttonAction) {
        // Runs a copy, because the action may call setButtonAction, which would replace the
        // function while it is running.
        ButtonAction action = m_buttonAction;
        action(m_button);
    }
    // The button is tested again since the action may have removed it.
    if (m_disablesButton && m_button)
        m_button->setEnabled(false);
}

void PlaceholderView::setHasBackground(bool value)
{
    if (value && !m_backgroundView) {
        m_backgroundView = new PlaceholderBackgroundView(this);
        m_backgroundView->setGeometry(rect());
        // Parts made earlier would otherwise be covered by the plate, as new children are stacked
        // on top.
        m_backgroundView->lower();
        m_backgroundView->show();
        auto *shadow = new QGraphicsDropShadowEffect(this);
        // The blur radius is twice the shadow radius, 16 for a radius of 8.
        shadow->setBlurRadius(PlaceholderBackgroundView::ShadowRadius * 2);
        shadow->setOffset(0, PlaceholderBackgroundView::ShadowOffsetY);
        shadow->setColor(CommonColorsHelper::colorWithAlpha(
            Qt::black, PlaceholderBackgroundView::ShadowOpacity));
        // Passes the effect to the plate, which deletes it together with itself.
        m_backgroundView->setGraphicsEffect(shadow);
    } else if (!value && m_backgroundView) {
        delete m_backgroundView;
        m_backgroundView = nullptr;
    }
    layoutParts();
}

// An absent part measures 0 by 0, which the callers take as a sign to leave out its gap too. The
// icon and the labels use the full width of the limit, while the button has its natural size.
QSizeF PlaceholderView::fittingSizeOfPart(Part part, const QSizeF &limit) const
{
    auto labelSize = [&](const QLabel *label) {
        if (!label)
            return QSizeF(0, 0);
        const int w = int(limit.width());
        // A long text is capped at the limit's height, 500 for both callers, and is cut off beyond
        // that.
        return QSizeF(w, std::min<double>(label->heightForWidth(w), limit.height()));
    };
    switch (part) {
    case IconPart:
        return m_iconView ? QSizeF(limit.width(), 64) : QSizeF(0, 0);
    case TitlePart:
        return labelSize(m_titleLabel);
    case MessagePart:
        return labelSize(m_messageLabel);
    case ButtonPart:
        return m_button ? QSizeF(m_button->sizeHint()) : QSizeF(0, 0);
    }
    return QSizeF(0, 0);
}

// Must stay in step with layoutParts, or the parts will not fit the frame. With an icon, a title
// 30 high, a message 16 high and a button, it gives 76 + 30 + 8 + 16 + 24 + 24 = 178 plus the top
// and bottom margins.
int PlaceholderView::requiredHeightForWidth(int width) const
{
    const QSizeF limit(width - 2 * leftRightMargin(), 500);
    // 64 for the icon and 12 for the gap below it.
    double h = m_iconView ? 76 : 0;
    const QSizeF title = fittingSizeOfPart(TitlePart, limit);
    if (title.height() > 0)
        h += std::ceil(title.height());
    const QSizeF message = fittingSizeOfPart(MessagePart, limit);
    if (message.height() > 0) {
        // The gap goes only between parts, so a message standing alone starts right at the margin.
        if (h > 0)
            h += 8;
        h += std::ceil(message.height());
    }
    const QSizeF button = fittingSizeOfPart(ButtonPart, limit);
    if (button.height() > 0) {
        if (h > 0)
            h += 24;
        // The button counts with the fixed height layoutParts gives it, not with its size hint.
        h += 24;
    }
    return int(h + 2 * topBottomMargin());
}

void PlaceholderView::layoutParts()
{
    if (m_backgroundView)
        m_backgroundView->setGeometry(rect());
    const int margin = leftRightMargin();
    const int C = int(width() - 2 * margin);
    const QSizeF limit(C, 500);
    double y = topBottomMargin();
    if (m_iconView) {
        m_iconView->setGeometry(margin, int(y), C, 64);
        y += 76;
    }
    const QSizeF title = fittingSizeOfPart(TitlePart, limit);
    if (m_titleLabel && title.height() > 0) {
        m_titleLabel->setGeometry(margin, int(y), C, int(std::ceil(title.height())));
        y = int(y + title.height());
    }
    const QSizeF message = fittingSizeOfPart(MessagePart, limit);
    if (m_messageLabel && message.height() > 0) {
        // A y still at the top margin means that nothing has been placed above, matching the h > 0
        // test in requiredHeightForWidth.
        if (y > topBottomMargin())
            y += 8;
        m_messageLabel->setGeometry(margin, int(y), C, int(std::ceil(message.height())));
        y = int(y + message.height());
    }
    const QSizeF button = fittingSizeOfPart(ButtonPart, limit);
    if (m_button && button.height() > 0) {
        if (y > topBottomMargin())
            y += 24;
        // Adds 8 points on either side of the natural width. A hint of 84 makes a button 100 wide,
        // which starts at x 175 in a view 450 wide.
        const int w = int(button.width() + 16);
        const int x = int(std::round(width() / 2.0 - w / 2.0));
        const QRect frame(x, int(y), w, 24);
        if (m_button->geometry() != frame)
            m_button->setGeometry(frame);
    }
}

void PlaceholderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void PlaceholderView::setFrameAndLayoutInRect(const QRect &rect)
{
    setFrameAndLayoutInRect(rect, QMargins());
}

void PlaceholderView::setFrameAndLayoutInRect(const QRect &rect, const QMargins &insets)
{
    const QRectF usable(rect.x() + insets.left(), rect.y() + insets.top(),
                        rect.width() - insets.left() - insets.right(),
                        rect.height() - insets.top() - insets.bottom());
    // Leaves 32 points free on either side and stops at 450: a usable width of 600 gives 450, one
    // of 400 gives 336. At 164 or less the result is at most 100, and the view hides until a later
    // call brings more room.
    const int W = int(std::min(usable.width() - 64, 450.0));
    if (W <= 100) {
        hide();
        return;
    }
    show();
    const int H = requiredHeightForWidth(W);
    // The free height, negative when the content is taller than the room; the 5 % shift then goes
    // down instead of up.
    const int F = int(usable.height() - H);
    // Slightly above the centre: by 5 % of the free height.
    const double x = std::round(usable.center().x() - W / 2);
    // With a usable height of 500 from y 0 and H 200, F is 300 and y is 250 - 100 - 15 = 135.
    const double y = std::round(usable.center().y() - H / 2 - 0.05 * F);
    const QRect frame(int(x), int(y), W, H);
    if (geometry() != frame)
        setGeometry(frame);
    // Needed even after setGeometry, since a frame of unchanged size brings no resizeEvent.
    layoutParts();
}

// The fades start together and differ in length, so the parts finish one after another from top to
// bottom. Each part present adds its step to the running total: a plate with all four parts gives
// 1.25, 2.25, 3.25, 4.05 and 5.55 seconds. Without a plate the total starts at 0.5 and the icon
// takes 1.5.
QList<double> PlaceholderView::orderInDurations() const
{
    QList<double> durations;
    double duration = m_backgroundView ? 1.25 : 0.5;
    if (m_backgroundView)
        durations << duration;
    const struct
    {
        bool present;
        double step;
    } parts[] = {{m_iconView != nullptr, 1.0},
                 {m_titleLabel != nullptr, 1.0},
                 {m_messageLabel != nullptr, 0.8},
                 {m_button != nullptr, 1.5}};
    for (const auto &part : parts) {
        if (!part.present)
            continue;
        duration += part.step;
        durations << duration;
    }
    return durations;
}

void PlaceholderView::addOrderInAnimation()
{
    const QList<double> durations = orderInDurations();
    QList<QWidget *> parts;
    // The same order as in orderInDurations, with absent parts left out in both, so that index i
    // means the same part in the two lists.
    for (QWidget *w : {static_cast<QWidget *>(m_backgroundView), m_iconView,
                       static_cast<QWidget *>(m_titleLabel), static_cast<QWidget *>(m_messageLabel),
                       static_cast<QWidget *>(m_button)}) {
        if (w)
            parts << w;
    }
    for (int i = 0; i < parts.size() && i < durations.size(); ++i) {
        QWidget *part = parts[i];
        if (part == m_backgroundView) {
            // The plate carries its shadow effect, so it fades through its own opacity.
            m_backgroundView->setFadeOpacity(0);
            // The property is found by name at run time, so the string must match the Q_PROPERTY
            // of PlaceholderBackgroundView.
            auto *animation =
                new QPropertyAnimation(m_backgroundView, "fadeOpacity", m_backgroundView);
            animation->setDuration(int(durations[i] * 1000));
            animation->setStartValue(0.0);
            animation->setEndValue(1.0);
            animation->start(QAbstractAnimation::DeleteWhenStopped);
            continue;
        }
        auto *effect = new QGraphicsOpacityEffect(part);
        effect->setOpacity(0);
        // The part takes ownership of the effect and deletes any earlier one. A second call during
        // a fade therefore drops the old animation, a child of the old effect, and starts again
        // from 0.
        part->setGraphicsEffect(effect);
        auto *animation = new QPropertyAnimation(effect, "opacity", effect);
        animation->setDuration(int(durations[i] * 1000));
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        // Once fully visible, the part goes back to painting directly instead of through the
        // effect.
        connect(animation, &QPropertyAnimation::finished, part,
                [part] { part->setGraphicsEffect(nullptr); });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
}
