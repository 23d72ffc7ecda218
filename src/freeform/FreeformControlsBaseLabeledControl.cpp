/*
 * Puts an optional title label above or below a control's content. A description change creates,
 * updates or deletes the label, and a null label tells the other methods that there is no title.
 * The content rectangle gives up the title's height and spacing, the layout places the label in
 * that strip, and the required height adds the same two amounts, so these three calculations must
 * change together.
 */
#include "FreeformControlsBaseLabeledControl.h"

#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/widgets/ViewAnimator.h"

#include <QLabel>

#include <cmath>

FreeformControlsBaseLabeledControl::FreeformControlsBaseLabeledControl() = default;

FreeformControlsBaseLabeledControl::~FreeformControlsBaseLabeledControl()
{
    // A virtual call in a destructor runs this class's version, so derived classes have to release
    // their own parts in their own destructors.
    teardown();
}

int FreeformControlsBaseLabeledControl::titleFontSizeForScaling(double scaling)
{
    // The fraction is cut off: a scaling of 1.5 gives 16.5 and then 16, while 0.5 gives 5 and is
    // raised to 9.
    const int size = int(11.0 * scaling);
    return size < 10 ? 9 : size;
}

void FreeformControlsBaseLabeledControl::controlDescriptionHasBeenChanged()
{
    FreeformControlsBaseControl::controlDescriptionHasBeenChanged();
    FreeformControlsBaseControlDescription *d = controlDescription();
    if (!d)
        return;
    if (!d->titleLabel().isEmpty() && !d->titleLabelHidden()) {
        if (!m_titleLabel) {
            m_titleLabel = new QLabel(this);
            m_titleLabel->setGeometry(QRect());
            m_titleLabel->setTextFormat(Qt::PlainText);
            m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_titleLabel->show();
        }
        m_titleLabel->setText(d->titleLabel());
    } else if (m_titleLabel) {
        delete m_titleLabel;
        m_titleLabel = nullptr;
    }
    if (m_titleLabel) {
        QColor color = CommonColorsHelper::secondaryLabelColor();
        // Scales the colour's own alpha instead of replacing it, so 0.5 would become 0.425.
        color.setAlphaF(color.alphaF() * 0.85);
        QPalette palette = m_titleLabel->palette();
        palette.setColor(QPalette::WindowText, color);
        m_titleLabel->setPalette(palette);
        m_titleLabel->setFont(
            TQDrawing_FontHelper::systemFontOfSize(titleFontSizeForScaling(sizeModeScaling())));
        m_titleLabel->setAlignment(Qt::Alignment(d->titleLabelAlignment()) | Qt::AlignVCenter);
    }
}

int FreeformControlsBaseLabeledControl::titleLabelHeight() const
{
    if (!m_titleLabel)
        return 0;
    return int(std::ceil(float(m_titleLabel->sizeHint().height())));
}

int FreeformControlsBaseLabeledControl::preferredWidth()
{
    if (!m_titleLabel)
        return 0;
    return int(std::ceil(float(m_titleLabel->sizeHint().width())));
}

QRect FreeformControlsBaseLabeledControl::contentRect() const
{
    const QRect base = FreeformControlsBaseControl::contentRect();
    if (!m_titleLabel)
        return base;
    // With a base height of 60, a title of 14 and a spacing of 2, the content is 44 high. It
    // starts 16 lower under a title and at the base's top over one.
    const int t = titleLabelHeight();
    const int s = topSpacingOfTitleLabel();
    const FreeformControlsBaseControlDescription *d = controlDescription();
    if (d && d->layoutLabelBelowContent())
        return QRect(base.x(), base.y(), base.width(), base.height() - t - s);
    return QRect(base.x(), base.y() + t + s, base.width(), base.height() - t - s);
}

void FreeformControlsBaseLabeledControl::layoutContentViewsAnimated(bool animated)
{
    FreeformControlsBaseControl::layoutContentViewsAnimated(animated);
    if (!m_titleLabel)
        return;
    const QRect base = FreeformControlsBaseControl::contentRect();
    const int t = titleLabelHeight();
    const int s = topSpacingOfTitleLabel();
    const int m = leftRightSpacingOfTitleLabel();
    const FreeformControlsBaseControlDescription *d = controlDescription();
    // With a base height of 60, a title of 14 and a spacing of 2, a title below the content starts
    // at 44 and ends at 58, which leaves the spacing under it.
    const int y =
        d && d->layoutLabelBelowContent() ? base.y() + base.height() - t - s : base.y() + s;
    const QRect frame(base.x() + m, y, base.width() - 2 * m, t);
    ViewAnimator animator(animated && hasBeenLayoutedBefore());
    animator.setFrame(m_titleLabel, frame);
}

int FreeformControlsBaseLabeledControl::requiredHeightForWidth(int width)
{
    return FreeformControlsBaseControl::requiredHeightForWidth(width) + titleLabelHeight() +
           topSpacingOfTitleLabel();
}

void FreeformControlsBaseLabeledControl::teardown()
{
    delete m_titleLabel;
    // Cleared so that a second teardown, such as the one from the destructor, deletes nothing.
    m_titleLabel = nullptr;
    FreeformControlsBaseControl::teardown();
}
