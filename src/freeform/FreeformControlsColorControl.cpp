/*
 * Edits a colour value through a swatch that opens one colour dialog shared by the wells. A
 * pointer kept in this unit names the active well, and the dialog's signals go to the well it
 * names at that moment. A picked colour is stored in that well, whose colorChanged signal makes
 * the control assign it to its description. In the other direction valueHasBeenChanged sets the
 * well without a signal, so a value read from the model is not written back to it.
 */
#include "freeform/FreeformControlsColorControl.h"

#include "core/forms/FreeformControlsColorControlDescription.h"
#include "platform/CommonColorsHelper.h"
#include "platform/widgets/ViewAnimator.h"

#include <QColorDialog>
#include <QPainter>
#include <QPainterPath>

namespace {

// Created on first use without a parent, so no form owns it and it outlives the controls that open
// it.
QPointer<QColorDialog> s_dialog;
// Null while no well is being edited; colours reported by the dialog are then dropped.
QPointer<FreeformControlsColorControlColorWell> s_activeWell;

} // namespace

// ---- Colour well ------------------------------------------------------------------------------

FreeformControlsColorControlColorWell::FreeformControlsColorControlColorWell(QWidget *parent)
    : QAbstractButton(parent)
{
    // Focus comes by Tab only, so a click on the swatch does not pull the focus out of a field
    // being edited.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, &FreeformControlsColorControlColorWell::activate);
}

FreeformControlsColorControlColorWell::~FreeformControlsColorControlColorWell()
{
    // Clears the pointer before the base destructors run, so that a dialog signal cannot reach a
    // half-destroyed well.
    if (s_activeWell == this)
        s_activeWell = nullptr;
}

QColorDialog *FreeformControlsColorControlColorWell::sharedColorDialog()
{
    if (!s_dialog) {
        s_dialog = new QColorDialog();
        s_dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        // Without buttons there is nothing to confirm, so each change of the current colour is
        // applied at once by the handler below.
        s_dialog->setOption(QColorDialog::NoButtons, true);
        QObject::connect(s_dialog, &QColorDialog::currentColorChanged, s_dialog,
                         [](const QColor &color) {
                             // The active well is looked up per signal because the connection is
                             // made once and serves one well after another. A well disabled while
                             // the dialog is open keeps its colour.
                             if (s_activeWell && s_activeWell->isEnabled()) {
                                 s_activeWell->setColor(color);
                                 emit s_activeWell->colorChanged();
                             }
                         });
        QObject::connect(s_dialog, &QColorDialog::finished, s_dialog, [] {
            if (s_activeWell)
                s_activeWell->deactivate();
        });
    }
    return s_dialog;
}

FreeformControlsColorControlColorWell *FreeformControlsColorControlColorWell::activeWell()
{
    return s_activeWell;
}

bool FreeformControlsColorControlColorWell::isActive() const
{
    return s_activeWell == this;
}

void FreeformControlsColorControlColorWell::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void FreeformControlsColorControlColorWell::activate()
{
    if (!isEnabled())
        return;
    QColorDialog *dialog = sharedColorDialog();
    // The option is set before the well becomes the dialog's, so that the opacity slider
    // follows the well that is being edited.
    dialog->setOption(QColorDialog::ShowAlphaChannel, m_supportsAlpha);
    // setCurrentColor may emit currentColorChanged. With no active well during that call the
    // handler ignores it; otherwise the previous well would take over this well's colour, or this
    // well would report an edit nobody made.
    FreeformControlsColorControlColorWell *previous = s_activeWell;
    s_activeWell = nullptr;
    if (previous && previous != this)
        previous->update();
    dialog->setCurrentColor(m_color);
    s_activeWell = this;
    update();
    dialog->show();
}

void FreeformControlsColorControlColorWell::deactivate()
{
    // Only the active well may clear the pointer, so tearing down one control does not end the
    // edit of another.
    if (s_activeWell == this) {
        s_activeWell = nullptr;
        update();
    }
}

qreal FreeformControlsColorControlColorWell::outlineWidth() const
{
    // One device pixel, plus 2.5 while active: at a pixel ratio of 2 that gives 0.5 idle and 3.0
    // active.
    return 1.0 / std::max(1.0, devicePixelRatioF()) + (isActive() ? 2.5 : 0.0);
}

void FreeformControlsColorControlColorWell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The inset of 2 leaves room for the outer half of the stroke: at ratio 1 an active outline is
    // 3.5 wide and reaches 1.75 beyond the path.
    path.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 4, 4);
    painter.setPen(QPen(CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0.5),
                        outlineWidth()));
    painter.drawPath(path);
    painter.save();
    painter.setClipPath(path);
    if (m_color.alpha() < 255) {
        // A checkerboard shows through a colour with opacity.
        const int cell = 6;
        // x and y are multiples of 6, so the division is exact: the cell at (6, 0) gives 1 and is
        // grey, the one at (6, 6) gives 2 and is white.
        for (int y = 0; y < height(); y += cell)
            for (int x = 0; x < width(); x += cell)
                painter.fillRect(QRect(x, y, cell, cell),
                                 ((x + y) / cell) % 2 ? QColor(200, 200, 200) : Qt::white);
    }
    painter.fillPath(path, m_color);
    painter.restore();
    if (!isEnabled())
        painter.fillPath(path, CommonColorsHelper::colorWithAlpha(
                                   CommonColorsHelper::predominentBackgroundColor(), 0.5));
}

// ---- Colour control ---------------------------------------------------------------------------

FreeformControlsColorControl::FreeformControlsColorControl() = default;

FreeformControlsColorControl::~FreeformControlsColorControl()
{
    teardown();
}

void FreeformControlsColorControl::buildContentViews()
{
    FreeformControlsBaseLabeledControl::buildContentViews();
    m_colorWell = new FreeformControlsColorControlColorWell(this);
    connect(m_colorWell, &FreeformControlsColorControlColorWell::colorChanged, this,
            &FreeformControlsColorControl::colorWellChanged);
    // The well stays empty until the first layout gives it a frame.
    m_colorWell->setGeometry(QRect());
    m_colorWell->show();
}

void FreeformControlsColorControl::controlDescriptionHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::controlDescriptionHasBeenChanged();
    auto *d = dynamic_cast<FreeformControlsColorControlDescription *>(controlDescription());
    if (!d || !m_colorWell)
        return;
    m_colorWell->setSupportsAlphaValue(d->canEditColorAlpha());
    m_colorWell->setEnabled(d->enabled());
}

void FreeformControlsColorControl::valueHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::valueHasBeenChanged();
    FreeformControlsBaseControlDescription *d = controlDescription();
    if (!d || !m_colorWell)
        return;
    // A value that is missing or cannot become a colour leaves the swatch as it was; a new well
    // starts white.
    const QVariant value = d->findValue();
    if (value.isValid() && !value.isNull() && value.canConvert<QColor>())
        m_colorWell->setColor(value.value<QColor>());
}

void FreeformControlsColorControl::colorWellChanged()
{
    if (FreeformControlsBaseControlDescription *d = controlDescription())
        d->assignValue(m_colorWell->color());
}

void FreeformControlsColorControl::layoutContentViewsAnimated(bool animated)
{
    FreeformControlsBaseLabeledControl::layoutContentViewsAnimated(animated);
    if (!m_colorWell)
        return;
    ViewAnimator animator(animated && hasBeenLayoutedBefore());
    animator.setFrame(m_colorWell, contentRect());
}

int FreeformControlsColorControl::requiredHeightForWidth(int width)
{
    return FreeformControlsBaseLabeledControl::requiredHeightForWidth(width) + colorWellHeight();
}

void FreeformControlsColorControl::teardown()
{
    // The destructor calls this again after an explicit teardown, and the flag turns that second
    // call into a no-op.
    if (m_colorTornDown)
        return;
    m_colorTornDown = true;
    // The dialog may still be open; from here on its changes have no receiver.
    if (m_colorWell)
        m_colorWell->deactivate();
    // Deleting the well also nulls the QPointer, which the checks in the other methods rely on.
    delete m_colorWell.data();
    FreeformControlsBaseLabeledControl::teardown();
}
