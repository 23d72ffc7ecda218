/*
 * Shows a form value as text, in either a plain QLabel or a read-only bordered field, and lets
 * some controls open an editor from it. The description's look picks the widget. A value change
 * then fills m_text, m_richText and m_textColor, and applyText writes these to whichever widget
 * exists. Layout places the widget and, for a plain label that does not wrap, runs applyText again
 * because eliding depends on the width. Subclasses reserve room for an icon or a warning mark
 * through the left and right spacing methods, and switch editing on through canOpenEditor, which
 * isBordered consults before a click or key opens anything.
 */
#include "freeform/FreeformControlsLabelControl.h"

#include "core/forms/FreeformControlsCoordinateControlDescription.h"
#include "core/forms/FreeformControlsDateLabelControlDescription.h"
#include "core/forms/FreeformControlsEventsControlDescription.h"
#include "core/forms/FreeformControlsIconLabelControlDescription.h"
#include "core/forms/FreeformControlsLabelControlDescription.h"
#include "core/forms/FreeformControlsPlaceControlDescription.h"
#include "core/model/Event.h"
#include "freeform/FreeformControlsBorderedNSTextField.h"
#include "freeform/FreeformControlsPopoverEditors.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/ViewAnimator.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTextDocument>

#include <cmath>

namespace {

// Halves round away from zero: 14 at scale 1.25 is 17.5 and gives 18.
int roundedPointSize(double size)
{
    return int(std::round(float(size)));
}

// Word and character wrapping count as the same here, so both end up with the same wrap setting on
// the widget.
bool wraps(int lineBreakMode)
{
    return lineBreakMode == FreeformControlsLabelControlDescription::WordWrapping ||
           lineBreakMode == FreeformControlsLabelControlDescription::CharWrapping;
}

// ElideNone, the answer for the wrapping modes and unknown values, tells applyText to set the text
// uncut.
Qt::TextElideMode elideMode(int lineBreakMode)
{
    switch (lineBreakMode) {
    case FreeformControlsLabelControlDescription::TruncatingHead:
        return Qt::ElideLeft;
    case FreeformControlsLabelControlDescription::TruncatingMiddle:
        return Qt::ElideMiddle;
    case FreeformControlsLabelControlDescription::TruncatingTail:
        return Qt::ElideRight;
    default:
        return Qt::ElideNone;
    }
}

// A wrapped label breaks lines between words only; a place written without spaces
// ("Kensington,London,Middlesex,England") or a very long word would run past the edge. Zero-width
// spaces after separators and inside long unbroken runs give the layout places to break; they
// show nothing where the line does not break.
QString withBreakOpportunities(const QString &text)
{
    constexpr int LongestUnbrokenRun = 16;
    const QChar zeroWidthSpace(0x200B);
    QString out;
    // The extra eighth is only an estimate to save reallocations; the string still grows if more
    // breaks are added.
    out.reserve(text.size() + text.size() / 8);
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        out.append(c);
        if (c.isSpace() || c == zeroWidthSpace) {
            run = 0;
            continue;
        }
        // Nothing is inserted before a space or at the end of the text, since a space is already a
        // place to break and the end needs none.
        const bool nextIsText = i + 1 < text.size() && !text.at(i + 1).isSpace();
        // The run counter only advances when the character is not a separator, because of the
        // short-circuit. Twenty letters in a row get one break after the 16th; "Kensington,London"
        // gets one after the comma. A high surrogate never takes the break, which would split the
        // character in two; the run stays at 16 or more, so the break follows the low surrogate
        // instead.
        if (nextIsText && (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('/')
                           || c == QLatin1Char('\\') || ++run >= LongestUnbrokenRun)
            && !(c.isHighSurrogate())) {
            out.append(zeroWidthSpace);
            run = 0;
        }
    }
    return out;
}

} // namespace

// ---- Label ------------------------------------------------------------------------------------

FreeformControlsLabelControl::FreeformControlsLabelControl() = default;

// Teardown may already have run by now; its flag turns this second call into a no-op.
FreeformControlsLabelControl::~FreeformControlsLabelControl()
{
    teardown();
}

// Null when there is no description or it is of another type, so callers have to check the result.
FreeformControlsLabelControlDescription *FreeformControlsLabelControl::labelDescription() const
{
    return dynamic_cast<FreeformControlsLabelControlDescription *>(controlDescription());
}

// At most one of the two widgets exists, because updateLabelControlIfNecessary deletes one before
// it creates the other. The result is null before the first build and after teardown.
QWidget *FreeformControlsLabelControl::label() const
{
    if (m_plainLabel)
        return m_plainLabel;
    return m_borderedLabel;
}

QFont FreeformControlsLabelControl::labelFont() const
{
    QWidget *l = label();
    return l ? l->font() : font();
}

// Read from the defaults on each call, so a changed setting applies without rebuilding the
// control.
bool FreeformControlsLabelControl::clickThroughBehaviour()
{
    return UserDefaults::standardUserDefaults().boolForKey(
        QStringLiteral("EditShouldUseClickThroughBehaviourForControls"));
}

// The parameter s is the size scaling. An unknown display mode hands back the current font
// unscaled.
QFont FreeformControlsLabelControl::fontForDisplayMode(int displayMode, double s,
                                                       const QFont &current)
{
    switch (displayMode) {
    case 0:
    case 3:
        return TQDrawing_FontHelper::systemFontOfSize(roundedPointSize(14 * s));
    // This mode truncates instead of rounding and never goes below 9 points: scale 1 gives 11,
    // scale 0.9 gives 9.9 and so 9, and scale 0.5 gives 5, which is raised to 9.
    case 1: {
        const int size = int(11 * s);
        return TQDrawing_FontHelper::systemFontOfSize(size < 10 ? 9 : size);
    }
    case 2:
        return TQDrawing_FontHelper::boldSystemFontOfSize(roundedPointSize(14 * s));
    case 4:
        return TQDrawing_FontHelper::systemFontOfSize(roundedPointSize(12 * s));
    case 5:
        return TQDrawing_FontHelper::systemFontOfSize(roundedPointSize(13 * s));
    case 6:
    case 7:
        return TQDrawing_FontHelper::systemFontOfSize(roundedPointSize(15 * s));
    default:
        return current;
    }
}

// Gives the colour for real values only; valueHasBeenChanged overrides it for the text that stands
// in for a missing value.
QColor FreeformControlsLabelControl::colorForDisplayMode(int displayMode)
{
    switch (displayMode) {
    case 1:
        return CommonColorsHelper::secondaryLabelColor();
    case 3:
    case 4:
        return CommonColorsHelper::tertiaryLabelColor();
    case 7:
        return QColor::fromRgbF(0, 0.6f, 0.2f, 1);
    default:
        return CommonColorsHelper::labelColor();
    }
}

// Means "an editor can be opened from here", not "has the bordered look": look() plays no part, so
// a plain label can answer true and react to clicks. The bordered field takes its bezel,
// background and focus from this answer.
bool FreeformControlsLabelControl::isBordered() const
{
    FreeformControlsBaseControlDescription *d = controlDescription();
    return opensEditor() && d && d->editable() && canOpenEditor();
}

void FreeformControlsLabelControl::buildContentViews()
{
    FreeformControlsBaseLabeledControl::buildContentViews();
    updateLabelControlIfNecessary();
}

// Can be called repeatedly: a widget that already fits the look is kept. Looks 1 and 2 share the
// bordered field, so changing between them only alters the tint setting. Any other look leaves the
// current widget in place.
void FreeformControlsLabelControl::updateLabelControlIfNecessary()
{
    FreeformControlsLabelControlDescription *d = labelDescription();
    if (!d)
        return;
    const int look = d->look();
    const bool wantsPlain = look == 0;
    const bool wantsBordered = look == 1 || look == 2;
    QRect oldFrame;
    if (wantsPlain && !m_plainLabel) {
        if (m_borderedLabel) {
            // The frame has to be read before the delete. The replacement starts where the old
            // widget stood, so a later animated layout moves it from there; on the first build the
            // frame is empty.
            oldFrame = m_borderedLabel->geometry();
            delete m_borderedLabel.data();
        }
        m_plainLabel = new QLabel(this);
        // Mouse events pass through to this control, whose mouseUpWithCursorInside decides whether
        // to open the editor.
        m_plainLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        ViewAnimator::setFrameDirectly(m_plainLabel, oldFrame);
        m_plainLabel->show();
        // Keeps the text beneath sibling views such as an icon, even when the label is created
        // after them.
        m_plainLabel->lower();
    } else if (wantsBordered && !m_borderedLabel) {
        if (m_plainLabel) {
            oldFrame = m_plainLabel->geometry();
            delete m_plainLabel.data();
        }
        m_borderedLabel = new FreeformControlsBorderedNSTextField(this);
        m_borderedLabel->setReadOnly(true);
        // Starts without focus; controlDescriptionHasBeenChanged grants tab focus once an editor
        // can be opened.
        m_borderedLabel->setFocusPolicy(Qt::NoFocus);
        m_borderedLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_borderedLabel->setDrawsFocusRing(false);
        ViewAnimator::setFrameDirectly(m_borderedLabel, oldFrame);
        m_borderedLabel->show();
        m_borderedLabel->lower();
    }
    // Outside the creation branches on purpose: a change from look 1 to 2, or of the line break
    // mode, reuses the existing widget and must still reach it.
    if (m_borderedLabel)
        m_borderedLabel->setIsOnTintedBackground(look == 2);
    if (m_plainLabel)
        m_plainLabel->setWordWrap(wraps(d->lineBreakMode()));
    // This mode also breaks inside a word that is too long, so the bordered field needs no
    // zero-width spaces.
    if (m_borderedLabel)
        m_borderedLabel->setWordWrapMode(wraps(d->lineBreakMode())
                                             ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                             : QTextOption::NoWrap);
}

// The widget swap comes before the styling, because a newly created label has none of the font,
// alignment or focus settings applied below.
void FreeformControlsLabelControl::controlDescriptionHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::controlDescriptionHasBeenChanged();
    updateLabelControlIfNecessary();
    FreeformControlsLabelControlDescription *d = labelDescription();
    if (!d || !label())
        return;
    label()->setFont(fontForDisplayMode(d->displayMode(), sizeModeScaling(), label()->font()));
    // AlignTop keeps the text on the first line when the frame is taller than the text.
    if (m_plainLabel)
        m_plainLabel->setAlignment(Qt::Alignment(d->alignment()) | Qt::AlignTop);
    if (m_borderedLabel) {
        m_borderedLabel->setBezeled(isBordered());
        m_borderedLabel->setAutoFillBackground(isBordered());
        // Focus policy, focus ring and event filter change together: the field should take tab
        // focus only while its key presses can open an editor.
        const bool opens = opensEditor() && isBordered();
        m_borderedLabel->setFocusPolicy(opens ? Qt::TabFocus : Qt::NoFocus);
        m_borderedLabel->setDrawsFocusRing(opens);
        m_borderedLabel->setTabChangesFocus(true);
        // Installing the same filter again does not make Qt deliver events twice, and removing one
        // that was not installed does nothing, so this may run on every description change.
        if (opens)
            m_borderedLabel->installEventFilter(this);
        else
            m_borderedLabel->removeEventFilter(this);
    }
}

// The focus policy set in controlDescriptionHasBeenChanged is what marks the field as a key view;
// in other cases the base class decides.
QWidget *FreeformControlsLabelControl::firstKeyView() const
{
    if (m_borderedLabel && m_borderedLabel->focusPolicy() != Qt::NoFocus)
        return m_borderedLabel;
    return FreeformControlsBaseLabeledControl::firstKeyView();
}

bool FreeformControlsLabelControl::eventFilter(QObject *watched, QEvent *event)
{
    // The event type first: the label also passes through here while it is being destroyed,
    // when it is no longer a bordered field and the guarded pointer cannot be read as one.
    if (event->type() == QEvent::KeyPress && watched == m_borderedLabel) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (opensEditor() && isBordered())
                openEditor();
            // The key is consumed even when no editor opens, so the field itself does not receive
            // Space or Return. Other keys go on to the base class.
            return true;
        }
    }
    return FreeformControlsBaseLabeledControl::eventFilter(watched, event);
}

void FreeformControlsLabelControl::valueHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::valueHasBeenChanged();
    FreeformControlsLabelControlDescription *d = labelDescription();
    if (!d)
        return;
    bool replacement = false;
    const QVariant value = d->findValueAndReturnIfReplacementValue(&replacement);
    const QString plain = d->labelStringFromValueToDisplay(value, replacement);
    const QString attributed = d->attributedLabelStringFromStringToDisplay(plain, replacement);
    // A non-empty attributed string wins over the plain one and switches applyText and the
    // measuring code to rich text.
    m_richText = !attributed.isEmpty();
    m_text = m_richText ? attributed : plain;
    // Both conditions are needed: a replacement value whose text differs from the "no value" text
    // keeps the normal colour of its display mode.
    const bool isReplacementText =
        replacement && plain == d->replacementValueIfNoValueInformationAvailable();
    m_textColor = isReplacementText ? CommonColorsHelper::tertiaryLabelColor()
                                    : colorForDisplayMode(d->displayMode());
    // The bordered field indents its text itself, so it has to be told the spacing; a plain label
    // is moved aside by the layout instead.
    if (m_borderedLabel)
        m_borderedLabel->setLeftContentSpacing(leftSpacingForAdditionalContent());
    applyText();
}

// Works from m_text and never from the widget's own text, which may already be shortened or
// contain zero-width spaces. That lets a label that was cut off show its full text again after it
// grows.
void FreeformControlsLabelControl::applyText()
{
    FreeformControlsLabelControlDescription *d = labelDescription();
    if (m_plainLabel) {
        m_plainLabel->setTextFormat(m_richText ? Qt::RichText : Qt::PlainText);
        const Qt::TextElideMode elide = d ? elideMode(d->lineBreakMode()) : Qt::ElideNone;
        const int width = m_plainLabel->width();
        // Before the first layout the width can be 0, and eliding to that would lose the text. The
        // full text is set then, and layoutContentViewsAnimated calls this again once the width is
        // known. Rich text is not elided, as cutting it could split a tag.
        if (!m_richText && elide != Qt::ElideNone && width > 0)
            m_plainLabel->setText(
                QFontMetrics(m_plainLabel->font()).elidedText(m_text, elide, width));
        else if (!m_richText && m_plainLabel->wordWrap())
            m_plainLabel->setText(withBreakOpportunities(m_text));
        else
            m_plainLabel->setText(m_text);
        QPalette palette = m_plainLabel->palette();
        // QLabel paints with the WindowText role, while the text field below paints with Text, so
        // the colour goes to a different role in each.
        palette.setColor(QPalette::WindowText, m_textColor);
        m_plainLabel->setPalette(palette);
    }
    if (m_borderedLabel) {
        if (m_richText)
            m_borderedLabel->document()->setHtml(m_text);
        else
            m_borderedLabel->setStringValue(m_text);
        QPalette palette = m_borderedLabel->palette();
        palette.setColor(QPalette::Text, m_textColor);
        m_borderedLabel->setPalette(palette);
    }
}

// Zero for the bordered looks: there the field spans the full width and keeps the icon's room
// inside itself, so subtracting the spacing here as well would count it twice.
int FreeformControlsLabelControl::effectiveLeftSpacing() const
{
    FreeformControlsBaseControlDescription *d = controlDescription();
    return d && d->look() == 0 ? leftSpacingForAdditionalContent() : 0;
}

// A width of 0 or less means no limit, which preferredWidth uses to get the natural width.
QSize FreeformControlsLabelControl::labelFittingSize(int width) const
{
    const int limit = width <= 0 ? (1 << 20) : width;
    if (m_borderedLabel)
        return m_borderedLabel->sizeThatFits(QSize(width <= 0 ? FreeformControlsBorderedNSTextField::UnlimitedWidth
                                                              : width,
                                                   1 << 20));
    // Empty text in a plain label still reports the height of one line, so the row does not
    // collapse. With neither widget present the size is 0 by 0.
    if (!m_plainLabel || m_text.isEmpty())
        return QSize(0, m_plainLabel ? QFontMetrics(m_plainLabel->font()).height() : 0);
    const bool wrap = m_plainLabel->wordWrap();
    if (m_richText) {
        QTextDocument document;
        document.setDefaultFont(m_plainLabel->font());
        document.setDocumentMargin(0);
        document.setHtml(m_text);
        // A text width of -1 turns wrapping off in the document.
        document.setTextWidth(wrap ? limit : -1);
        return QSize(int(std::ceil(document.idealWidth())), int(std::ceil(document.size().height())));
    }
    // Measures the same string that applyText sets for a wrapped label, zero-width spaces
    // included. Measuring the raw text could give a different number of lines and so a wrong
    // height.
    const QFontMetrics metrics(m_plainLabel->font());
    const QRect bounds = metrics.boundingRect(QRect(0, 0, wrap ? limit : (1 << 20), 1 << 20),
                                              int(Qt::AlignLeft | Qt::AlignTop) |
                                                  (wrap ? int(Qt::TextWordWrap) : 0),
                                              wrap ? withBreakOpportunities(m_text) : m_text);
    // One spare pixel is added to the width, but a wrapped label stays within its limit: with a
    // limit of 100, a text of 60 gives 61 and a text of 100 stays at 100.
    return QSize(std::min(bounds.width() + 1, wrap ? limit : bounds.width() + 1),
                 std::max(bounds.height(), metrics.height()));
}

void FreeformControlsLabelControl::layoutContentViewsAnimated(bool animated)
{
    FreeformControlsBaseLabeledControl::layoutContentViewsAnimated(animated);
    QWidget *l = label();
    if (!l)
        return;
    const QRect C = contentRect();
    const int left = effectiveLeftSpacing();
    const int right = rightSpacingForAdditionalContent();
    // With a content width of 200, an icon spacing of 20 and no right spacing, the label starts 20
    // in and is 180 wide.
    QRect frame(C.x() + left, C.y(), C.width() - left - right, C.height());
    if (labelFrameShouldBeExactSize() && !m_text.isEmpty()) {
        const QSize size = labelFittingSize(C.width() - left - right);
        frame.setSize(QSize(int(std::ceil(float(size.width()))), int(std::ceil(float(size.height())))));
    }
    // The first layout is never animated, as the label has no earlier position to move from.
    ViewAnimator animator(animated && hasBeenLayoutedBefore());
    animator.setFrame(l, frame);
    // An animated frame change may not have reached its final size yet, and applyText elides to
    // the current width. Resizing at once makes it cut the text for the final width. Wrapped
    // labels do not elide and can skip this.
    if (m_plainLabel && !m_plainLabel->wordWrap()) {
        m_plainLabel->resize(frame.size());
        applyText();
    }
}

int FreeformControlsLabelControl::requiredHeightForWidth(int width)
{
    FreeformControlsBaseControlDescription *d = controlDescription();
    const bool bordered = d && (d->look() == 1 || d->look() == 2);
    // The bordered looks give up 4 pixels, the same amount preferredWidth adds, so the two methods
    // agree. The icon's left spacing is not subtracted for them, because the field accounts for
    // it.
    const int available = bordered ? width - 4 - rightSpacingForAdditionalContent()
                                   : width - rightSpacingForAdditionalContent() -
                                         effectiveLeftSpacing();
    // At least 1 is passed on, since labelFittingSize reads 0 or less as unlimited. A width of 20
    // with 20 of right spacing would otherwise be measured as if the text had endless room.
    const int label = int(std::ceil(float(labelFittingSize(std::max(1, available)).height())));
    return int(label + FreeformControlsBaseLabeledControl::requiredHeightForWidth(width));
}

int FreeformControlsLabelControl::preferredWidth()
{
    FreeformControlsBaseControlDescription *d = controlDescription();
    const bool bordered = d && (d->look() == 1 || d->look() == 2);
    int width = int(std::ceil(float(labelFittingSize(0).width() + effectiveLeftSpacing() +
                                    rightSpacingForAdditionalContent())));
    if (bordered)
        width += 4;
    // The base class has content of its own to fit, so the wider of the two needs wins.
    return std::max(width, FreeformControlsBaseLabeledControl::preferredWidth());
}

bool FreeformControlsLabelControl::isResponderAndCanBecomeKeyAtPoint(const QPoint &point)
{
    if (FreeformControlsBaseLabeledControl::isResponderAndCanBecomeKeyAtPoint(point))
        return true;
    // The point matters only to the base class; once an editor can be opened, the whole control
    // accepts.
    return isBordered();
}

// A press that is released outside the control opens nothing, so the user can still back out by
// dragging away.
void FreeformControlsLabelControl::mouseUpWithCursorInside(bool inside, const QPoint &point)
{
    FreeformControlsBaseLabeledControl::mouseUpWithCursorInside(inside, point);
    if (inside && opensEditor() && isBordered())
        openEditor();
}

// A control with an editor does not pass this on to the base class. It opens the editor straight
// away, but only when the click-through setting is on; otherwise nothing happens here.
void FreeformControlsLabelControl::shouldBecomeKeyView()
{
    if (!opensEditor()) {
        FreeformControlsBaseLabeledControl::shouldBecomeKeyView();
        return;
    }
    if (clickThroughBehaviour() && isBordered())
        openEditor();
}

void FreeformControlsLabelControl::openPopoverEditor(const QString &controllerClassName)
{
    FreeformControlsBaseControlDescription *d = controlDescription();
    if (!FreeformControlsPopoverEditors::mayOpenFromControl(d, this))
        return;
    // The auxiliary information exists only on label descriptions; with any other type the editor
    // gets an empty map.
    auto *label = dynamic_cast<FreeformControlsLabelControlDescription *>(d);
    FreeformControlsPopoverEditors::openControllerClassForObject(
        controllerClassName, d->objectForValue(), this,
        label ? label->popoverAuxiliaryInformation() : QVariantMap());
}

// Runs once, whether called directly or from the destructor. The label widgets go before the base
// class is torn down, and their guarded pointers become null, so label() then returns null.
void FreeformControlsLabelControl::teardown()
{
    if (m_labelTornDown)
        return;
    m_labelTornDown = true;
    delete m_plainLabel.data();
    delete m_borderedLabel.data();
    FreeformControlsBaseLabeledControl::teardown();
}

// ---- Icon label -------------------------------------------------------------------------------

void FreeformControlsIconLabelControl::buildContentViews()
{
    FreeformControlsLabelControl::buildContentViews();
    m_imageView = new QLabel(this);
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_imageView->setAlignment(Qt::AlignCenter);
    // Without an empty frame the new child would appear at Qt's default size until the first
    // layout.
    m_imageView->setGeometry(QRect());
    m_imageView->show();
}

void FreeformControlsIconLabelControl::controlDescriptionHasBeenChanged()
{
    FreeformControlsLabelControl::controlDescriptionHasBeenChanged();
    auto *d = dynamic_cast<FreeformControlsIconLabelControlDescription *>(controlDescription());
    if (!m_imageView || !d)
        return;
    QImage icon = d->platformIconToDisplayInControl();
    // A template image only carries a shape, so it is tinted to match secondary text; other images
    // keep their own colours.
    if (TQDrawing_ImagesHelper::isTemplateImage(icon))
        icon = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
            icon, CommonColorsHelper::secondaryLabelColor());
    const int side = int(16 * sizeModeScaling());
    m_imageView->setPixmap(icon.isNull() ? QPixmap()
                                         : QPixmap::fromImage(icon.scaled(
                                               side, side, Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation)));
    // leftSpacingForAdditionalContent reads this property to decide whether the text must make
    // room, so it has to follow the pixmap.
    m_imageView->setProperty("hasImage", !icon.isNull());
}

// At scale 1 a plain label gives up 20 pixels and a bordered one 26, the extra 6 being the inset
// from the border that the layout also uses. Each part is truncated on its own: at scale 1.25 the
// result is 7 + 25 = 32.
int FreeformControlsIconLabelControl::leftSpacingForAdditionalContent() const
{
    if (!m_imageView || !m_imageView->property("hasImage").toBool())
        return 0;
    const int spacing = int(20 * sizeModeScaling());
    FreeformControlsBaseControlDescription *d = controlDescription();
    if (d && (d->look() == 1 || d->look() == 2))
        return int(6 * sizeModeScaling()) + spacing;
    return spacing;
}

void FreeformControlsIconLabelControl::layoutContentViewsAnimated(bool animated)
{
    FreeformControlsLabelControl::layoutContentViewsAnimated(animated);
    if (!m_imageView)
        return;
    const QRect C = contentRect();
    const double s = sizeModeScaling();
    FreeformControlsBaseControlDescription *d = controlDescription();
    const int x = C.x() + (d && (d->look() == 1 || d->look() == 2) ? int(6 * s) : 0);
    // The icon takes 18 of the 20 reserved pixels, which leaves a gap of 2 before the text. The
    // height is capped by the content height less the 1 pixel offset at the top.
    const QRect frame(x, C.y() + 1, int(18 * s), std::min(C.height() - 1, int(22 * s)));
    ViewAnimator animator(animated);
    animator.setFrame(m_imageView, frame);
    // In the bordered looks the field also covers the icon's area and would hide the icon if it
    // lay above it.
    m_imageView->raise();
}

// ---- Place ------------------------------------------------------------------------------------

bool FreeformControlsPlaceControl::canOpenEditor() const
{
    // Only asks whether a getter is set; the controller itself is not requested until the sheet is
    // about to open.
    auto *d = dynamic_cast<FreeformControlsPlaceControlDescription *>(controlDescription());
    return d && d->hasEditEventPlaceControllerGetter() &&
           FreeformControlsPopoverEditors::canPresentEventPlaceSheet();
}

void FreeformControlsPlaceControl::openEditEventPlaceSheet()
{
    auto *d = dynamic_cast<FreeformControlsPlaceControlDescription *>(controlDescription());
    if (!d || !d->editable() || !d->hasEditEventPlaceControllerGetter())
        return;
    // The getter can be set and still yield no controller, in which case no sheet is shown.
    std::shared_ptr<EditEventPlaceController> controller = d->editEventPlaceController();
    if (!controller)
        return;
    FreeformControlsPopoverEditors::presentEventPlaceSheet(std::move(controller), window());
}

// ---- Date label -------------------------------------------------------------------------------

void FreeformControlsDateLabelControl::buildContentViews()
{
    FreeformControlsLabelControl::buildContentViews();
    // Unlike the text label, this mark does not let mouse events through, since its tooltip
    // depends on them.
    m_invalidDateImageView = new QLabel(this);
    m_invalidDateImageView->setAlignment(Qt::AlignCenter);
    m_invalidDateImageView->setGeometry(QRect());
    m_invalidDateImageView->setToolTip(
        L10n::app(QStringLiteral("_FreeformControlsDateTextFieldControl_InvalidDateTooltip"),
                  QStringLiteral("Edit")));
    m_invalidDateImageView->hide();
}

bool FreeformControlsDateLabelControl::showsInvalidDate() const
{
    auto *d = dynamic_cast<FreeformControlsDateLabelControlDescription *>(controlDescription());
    return d && d->hasInvalidDate();
}

void FreeformControlsDateLabelControl::valueHasBeenChanged()
{
    FreeformControlsLabelControl::valueHasBeenChanged();
    if (!m_invalidDateImageView)
        return;
    if (showsInvalidDate()) {
        const bool light = CommonColorsHelper::userInterfaceAppearance() == 0;
        const QColor tint = light ? QColor::fromRgbF(0.5f, 0, 0) : QColor::fromRgbF(1, 0.4f, 0.2f);
        const int side = int(14 * sizeModeScaling());
        // The symbol is requested at twice the side and scaled down smoothly: at scale 1, 28
        // pixels become 14.
        const QImage image = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
            TQDrawing_ImagesHelper::systemImageNamed(
                QStringLiteral("exclamationmark.triangle.fill"), QSize(side * 2, side * 2)),
            tint);
        m_invalidDateImageView->setPixmap(QPixmap::fromImage(
            image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        m_invalidDateImageView->show();
    } else {
        m_invalidDateImageView->hide();
    }
}

// Matches the mark's placement in the layout: a gap of 2 plus a width of 18 makes 20 at scale 1.
// The space is given back as soon as the date is valid.
int FreeformControlsDateLabelControl::rightSpacingForAdditionalContent() const
{
    return showsInvalidDate() ? int(20 * sizeModeScaling()) : 0;
}

void FreeformControlsDateLabelControl::layoutContentViewsAnimated(bool animated)
{
    FreeformControlsLabelControl::layoutContentViewsAnimated(animated);
    // isHidden reports an explicit hide only, so the mark is still laid out while its window is
    // not yet on screen.
    if (!m_invalidDateImageView || m_invalidDateImageView->isHidden() || !label())
        return;
    const QRect C = contentRect();
    const double s = sizeModeScaling();
    // The base layout may just have started to animate the label, so its current geometry could be
    // out of date; the mark is placed next to where the label will end up.
    const QRect labelFrame = ViewAnimator::targetFrame(label());
    const QRect frame(labelFrame.x() + labelFrame.width() + int(2 * s), C.y(), int(18 * s),
                      std::min(C.height() + 1, labelFrame.height() + 1));
    // A mark that has not been placed yet jumps to its position instead of growing out of an empty
    // frame.
    ViewAnimator animator(animated && hasBeenLayoutedBefore() &&
                          !ViewAnimator::isZeroFrame(m_invalidDateImageView->geometry()));
    animator.setFrame(m_invalidDateImageView, frame);
}

// ---- Events -----------------------------------------------------------------------------------

bool FreeformControlsEventsControl::canOpenEditor() const
{
    // Feeds isBordered: when this is false, the control gets no bezel and a click opens nothing.
    return FreeformControlsPopoverEditors::canPresentEvents();
}

void FreeformControlsEventsControl::openEditEventsWidget()
{
    auto *d = dynamic_cast<FreeformControlsEventsControlDescription *>(controlDescription());
    if (!FreeformControlsPopoverEditors::mayOpenFromControl(d, this))
        return;
    bool replacement = false;
    const QVariant value = d->findValueAndReturnIfReplacementValue(&replacement);
    // A replacement value only stands in for a missing one, so there are no events behind it to
    // present.
    if (replacement || !value.canConvert<ObjectList>())
        return;
    QList<Event *> events;
    // Objects in the list that are not events are skipped; if none remain, nothing opens.
    for (BaseObject *object : value.value<ObjectList>())
        if (auto *event = dynamic_cast<Event *>(object))
            events.append(event);
    if (events.isEmpty())
        return;
    // The callback can run after this control has been destroyed, so it holds a guarded pointer
    // instead of a plain this.
    QPointer<FreeformControlsEventsControl> guard = this;
    FreeformControlsPopoverEditors::presentEvents(
        events, L10n::core(QStringLiteral("_Common_DisplayButton"), QStringLiteral("CoreCommon")),
        this, [guard](Event *event) {
            if (!guard)
                return;
            // The description is fetched again here because the control may have been given
            // another one since the events were presented.
            auto *description =
                dynamic_cast<FreeformControlsEventsControlDescription *>(guard->controlDescription());
            if (description && description->hasEditEventTargetAndAction() && event)
                description->editEventAction()(description, event);
        });
}

// ---- Popover editors --------------------------------------------------------------------------

bool FreeformControlsNotesControl::canOpenEditor() const
{
    return FreeformControlsPopoverEditors::canOpenControllerClass(ControllerClassName);
}

bool FreeformControlsSourceRelationsControl::canOpenEditor() const
{
    return FreeformControlsPopoverEditors::canOpenControllerClass(ControllerClassName);
}

bool FreeformControlsSourceRelationCertaintyControl::canOpenEditor() const
{
    return FreeformControlsPopoverEditors::canOpenControllerClass(ControllerClassName);
}

bool FreeformControlsStorySectionRelationsControl::canOpenEditor() const
{
    return FreeformControlsPopoverEditors::canOpenControllerClass(ControllerClassName);
}

// ---- Coordinate -------------------------------------------------------------------------------

bool FreeformControlsCoordinateControl::canOpenEditor() const
{
    return FreeformControlsPopoverEditors::canPresentCoordinates();
}

// Mode 0 is for value keys that end in "latitude", compared case-sensitively; every other key, and
// a control without a description, gives 1.
int FreeformControlsCoordinateControl::coordinateMode() const
{
    FreeformControlsBaseControlDescription *d = controlDescription();
    return d && d->valueKeyInObject().endsWith(QLatin1String("latitude")) ? 0 : 1;
}

void FreeformControlsCoordinateControl::openCoordinateEditWidget()
{
    FreeformControlsBaseControlDescription *d = controlDescription();
    if (!FreeformControlsPopoverEditors::mayOpenFromControl(d, this))
        return;
    // The editor receives the whole object, not the single number; the mode tells it which of the
    // two coordinates this control stands for.
    FreeformControlsPopoverEditors::presentCoordinate(d->objectForValue(), coordinateMode(), this);
}
