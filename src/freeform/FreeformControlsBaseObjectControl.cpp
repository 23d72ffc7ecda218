/*
 * Shows a linked object as an icon, a name and a button that triggers the description's edit
 * action. Building creates the three child views, a value change fills them and decides which are
 * visible, and the width helpers turn that visibility into the space that layout and measuring
 * reserve. The button tracks its own press and calls back into the control, which asks the
 * description again before acting. Teardown disarms the button before the views are deleted, and
 * the null pointers left behind make later updates and layouts return early.
 */
#include "freeform/FreeformControlsBaseObjectControl.h"

#include "core/forms/FreeformControlsBaseObjectControlDescription.h"
#include "corewidgets/RoundImageView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/ViewAnimator.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

// ---- Reveal button ----------------------------------------------------------------------------

FreeformControlsBaseObjectControlRevealButton::FreeformControlsBaseObjectControlRevealButton(
    QWidget *parent)
    : QWidget(parent)
{
}

FreeformControlsBaseObjectControlRevealButton::~FreeformControlsBaseObjectControlRevealButton()
{
    teardown();
}

void FreeformControlsBaseObjectControlRevealButton::teardown()
{
    // Dropping the callback makes a later release do nothing; the callback refers to the owning
    // control.
    m_action = nullptr;
}

void FreeformControlsBaseObjectControlRevealButton::paintEvent(QPaintEvent *)
{
    QImage image = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("RevealObjectButton"),
                                                      QSize(32, 32));
    if (image.isNull())
        return;
    image = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
        image, CommonColorsHelper::labelColor());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Full strength shows that letting go now would trigger the action; dragging out of the button
    // dims it again.
    painter.setOpacity(m_mouseIsDown && m_mouseIsDownInside ? 1.0 : 0.5);
    painter.drawImage(TQDrawing_GeometryHelper::fittedRectInBounds(QRectF(rect()), image.size()),
                      image);
}

void FreeformControlsBaseObjectControlRevealButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // A second mouse button pressed during a press must not restart the tracking.
    if (m_mouseIsDown)
        return;
    m_mouseIsDown = true;
    m_mouseIsDownInside = true;
    update();
}

void FreeformControlsBaseObjectControlRevealButton::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_mouseIsDown)
        return;
    // Qt keeps sending moves to the pressed widget after the pointer has left it, so the position
    // has to be tested here.
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != m_mouseIsDownInside) {
        m_mouseIsDownInside = inside;
        update();
    }
}

void FreeformControlsBaseObjectControlRevealButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_mouseIsDown)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    // The pressed state is reset before the action runs, so the action finds the button at rest.
    m_mouseIsDown = false;
    m_mouseIsDownInside = false;
    update();
    if (inside && m_action)
        m_action();
}

// ---- Object control ---------------------------------------------------------------------------

FreeformControlsBaseObjectControl::FreeformControlsBaseObjectControl() = default;

FreeformControlsBaseObjectControl::~FreeformControlsBaseObjectControl()
{
    teardown();
}

void FreeformControlsBaseObjectControl::buildContentViews()
{
    FreeformControlsBaseLabeledControl::buildContentViews();
    m_nameLabel = new QLabel(this);
    m_nameLabel->setWordWrap(true);
    m_nameLabel->setTextFormat(Qt::PlainText);
    // Lets clicks on the name reach the control itself.
    m_nameLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_nameLabel->setGeometry(QRect());
    m_nameLabel->show();
    m_iconView = new RoundImageView(this);
    m_iconView->setCornerRadius(3);
    m_iconView->setShadowRadius(0);
    m_iconView->setShadowOffset(QPointF());
    m_iconView->setGeometry(QRect());
    m_iconView->show();
    m_editButton = new FreeformControlsBaseObjectControlRevealButton(this);
    // Capturing this relies on the button being a child of the control and on teardown clearing
    // the action.
    m_editButton->setAction([this] { editClicked(); });
    m_editButton->setGeometry(QRect());
    m_editButton->show();
}

void FreeformControlsBaseObjectControl::controlDescriptionHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::controlDescriptionHasBeenChanged();
    // The label is null before the views are built and after teardown.
    if (m_nameLabel)
        m_nameLabel->setFont(
            TQDrawing_FontHelper::systemFontOfSize(std::lround(14 * sizeModeScaling())));
}

void FreeformControlsBaseObjectControl::valueHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::valueHasBeenChanged();
    auto *d = dynamic_cast<FreeformControlsBaseObjectControlDescription *>(controlDescription());
    if (!d || !m_nameLabel)
        return;
    m_nameLabel->setText(d->nameToDisplay());
    const QImage icon = d->platformIconToDisplay();
    m_iconView->setImage(icon, TQDrawing_ImagesHelper::isTemplateImage(icon));
    // Visibility also steers the layout: a hidden icon takes up neither width nor spacing.
    m_iconView->setVisible(!icon.isNull());
    m_editButton->setVisible(d->editButtonVisible());
}

int FreeformControlsBaseObjectControl::iconWidth() const
{
    // isHidden reports only an explicit hide, whereas isVisible would also be false while a parent
    // is not shown, and measuring would then lose the icon.
    return m_iconView && !m_iconView->isHidden() ? int(20 * sizeModeScaling()) : 0;
}

int FreeformControlsBaseObjectControl::iconViewSpacing() const
{
    return m_iconView && !m_iconView->isHidden() ? int(4 * sizeModeScaling()) : 0;
}

int FreeformControlsBaseObjectControl::editButtonWidth() const
{
    return m_editButton && !m_editButton->isHidden() ? int(14 * sizeModeScaling()) : 0;
}

void FreeformControlsBaseObjectControl::layoutContentViewsAnimated(bool animated)
{
    FreeformControlsBaseLabeledControl::layoutContentViewsAnimated(animated);
    if (!m_nameLabel)
        return;
    const QRect C = contentRect();
    const int iconW = iconWidth();
    int maxH = maximumIconHeight();
    int lead = 0;
    if (iconW > 0) {
        lead = iconW + iconViewSpacing();
        maxH = std::min(maxH, C.height());
    }
    // With a width of 200, an icon of 20, a spacing of 4 and a button of 14, 162 remain for the
    // name. The lower bound of 1 keeps the text measurement valid in very narrow controls.
    const int available = std::max(1, C.width() - lead - editButtonWidth());
    // Measures the wrapped text in a practically unlimited height, so that the name is only as
    // wide as its text and the button can follow directly. The extra point allows for rounding in
    // the text width.
    const int fitted = std::min(available, QFontMetrics(m_nameLabel->font())
                                                   .boundingRect(QRect(0, 0, available, 1 << 20),
                                                                 Qt::TextWordWrap,
                                                                 m_nameLabel->text())
                                                   .width() +
                                               1);
    const QRect nameFrame(C.x() + lead, C.y(), int(std::ceil(float(fitted))), C.height());
    ViewAnimator animator(animated && hasBeenLayoutedBefore());
    animator.setFrame(m_nameLabel, nameFrame);
    if (iconW > 0) {
        // Centres the icon vertically: a content height of 20 and an icon height of 16 give an
        // offset of 10 - 8 = 2.
        const int y = int(std::lround(C.y() + C.height() / 2.0 - maxH / 2));
        // The frame grows by the view's image inset on each side, so that the area inside the
        // inset has the computed size.
        const int inset = int(m_iconView->imageInset());
        const QRect icon = QRect(C.x(), y, lead - iconViewSpacing(), maxH)
                               .adjusted(-inset, -inset, inset, inset);
        if (icon.width() > 0 && icon.height() > 0)
            animator.setFrame(m_iconView, icon);
    }
    if (!m_editButton->isHidden()) {
        const int drop = sizeMode() == 2 ? 0 : 1;
        // QRect::right() is x + width - 1, so adding 1 gives the first column after the name.
        animator.setFrame(m_editButton, QRect(nameFrame.right() + 1, C.y() + drop,
                                              editButtonWidth(), std::min(C.height(), 18)));
    }
}

int FreeformControlsBaseObjectControl::requiredHeightForWidth(int width)
{
    // Subtracts the same icon, spacing and button widths as the layout, so the name wraps here as
    // it will there.
    const int available = std::max(1, width - iconWidth() - iconViewSpacing() - editButtonWidth());
    const int name = m_nameLabel ? m_nameLabel->heightForWidth(available) : 0;
    // A negative height for the name counts as zero and cannot shrink the control.
    return FreeformControlsBaseLabeledControl::requiredHeightForWidth(width) +
           int(std::ceil(float(std::max(name, 0))));
}

int FreeformControlsBaseObjectControl::preferredWidth()
{
    // Measures the name on a single line, without wrapping. A name 80 wide at scaling 1 gives 20 +
    // 81 + 4 + 14 = 119.
    const int name =
        m_nameLabel ? QFontMetrics(m_nameLabel->font()).horizontalAdvance(m_nameLabel->text()) + 1
                    : 0;
    return iconWidth() + name + iconViewSpacing() + editButtonWidth();
}

void FreeformControlsBaseObjectControl::editClicked()
{
    auto *d = dynamic_cast<FreeformControlsBaseObjectControlDescription *>(controlDescription());
    // The state is asked again at the click, because the description may have changed since the
    // button was last shown or hidden.
    if (d && d->hasEditTargetAndAction() && d->editButtonVisible())
        d->performEdit();
}

void FreeformControlsBaseObjectControl::teardown()
{
    // Teardown can be called explicitly and again from the destructor; the flag lets only the
    // first call through.
    if (m_objectTornDown)
        return;
    m_objectTornDown = true;
    if (m_editButton)
        m_editButton->teardown();
    delete m_nameLabel.data();
    delete m_iconView.data();
    delete m_editButton.data();
    FreeformControlsBaseLabeledControl::teardown();
}
