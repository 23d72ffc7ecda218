/*
 * Edits one text value of a filter. Typing recolours the field at once and schedules a commit of
 * the text through the base class. When the filter's comparison operator is the pattern one, the
 * text is checked as a regular expression, and a help button takes up room at the right end of the
 * field. updateComponentView() creates or deletes that button, and layout, colouring and icon code
 * then test whether it exists.
 */
#include "search/EditFilterTextComponentView.h"

#include "search/ManualSectionWindow.h"

#include "core/query/QueryObjectsControllerBaseFilter.h"
#include "core/query/QueryObjectsControllerLeafFilter.h"
#include "core/query/TextMatcher.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

namespace {

// Must equal the operator value stored in the filter's selection, or pattern checks and the help
// button stay off.
const QString RegularExpressionKey = QStringLiteral("matchesKey");

QColor invalidPatternColor()
{
    return QColor(0xd7, 0x2e, 0x2e);
}

} // namespace

// A null component gives no placeholder text, and a missing filter gives an empty field.
EditFilterTextComponentView::EditFilterTextComponentView(EditSubFilterView *filterView,
                                                         const QueryObjectsControllerFilterComponent *component,
                                                         const QString &componentKey)
    : EditFilterBaseComponentView(filterView, component, componentKey)
{
    m_textField = createComponentLineEdit(this, component ? component->placeholderLocalizationKey() : QString());
    const QVariant value = filter() ? filter()->selectionDictionary().value(componentKey) : QVariant();
    m_textField->setText(value.toString());
    // QLineEdit emits textEdited for user input but not for setText(), so filling the field from
    // code schedules no commit.
    connect(m_textField, &QLineEdit::textEdited, this, &EditFilterTextComponentView::controlTextDidChange);
    updateComponentView();
    updateViewAppearance();
}

EditFilterTextComponentView::~EditFilterTextComponentView()
{
    teardown();
}

void EditFilterTextComponentView::teardown()
{
    EditFilterBaseComponentView::teardown();
}

QLineEdit *EditFilterTextComponentView::createComponentLineEdit(QWidget *parent, const QString &placeholderKey)
{
    auto *field = new QLineEdit(parent);
    field->setGeometry(0, 0, 100, 100);
    field->setFrame(false);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setFont(TQDrawing_FontHelper::semiboldSystemFontOfSize(13));
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0px; }"));
    if (!placeholderKey.isEmpty())
        field->setPlaceholderText(L10n::core(placeholderKey, QStringLiteral("CoreScopes")));
    return field;
}

// Adds 6 to the text width and 4 to the font height: text 80 wide in a font 16 high gives 86 by
// 20.
QSize EditFilterTextComponentView::fittingSizeOfLineEdit(const QLineEdit *field)
{
    const QFontMetrics fm(field->font());
    const QString shown = field->text().isEmpty() ? field->placeholderText() : field->text();
    return {fm.horizontalAdvance(shown) + 6, fm.height() + 4};
}

// Reads the operator from the filter's selection, not from this component's own key.
bool EditFilterTextComponentView::isRegularExpression() const
{
    const QueryObjectsControllerBaseFilter *f = filter();
    return f && f->selectionDictionary().value(FilterComponentKeys::StringComparisonOperator).toString()
                    == RegularExpressionKey;
}

// A non-empty problem text serves as the error flag: it selects the red colour and becomes the
// tool tip.
void EditFilterTextComponentView::updateTextColor()
{
    if (!m_textField)
        return;
    QColor color = componentViewTintColor();
    QString problem;
    if (isRegularExpression()) {
        // Without a message from the matcher, the question mark keeps the flag set.
        if (!TextMatcher::isValidRegularExpression(m_textField->text(), &problem) && problem.isEmpty())
            problem = QStringLiteral("?");
        // The typed text is checked first; the filter's own report is consulted when that check
        // finds nothing.
        if (problem.isEmpty())
            if (const auto *text = dynamic_cast<const QueryObjectsControllerTextFilter *>(filter()))
                problem = text->regularExpressionProblem();
        if (!problem.isEmpty())
            color = invalidPatternColor();
    }
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::Text, color);
    QColor placeholder = color;
    placeholder.setAlphaF(0.5);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    m_textField->setPalette(palette);
    // An empty problem clears the tool tip of an earlier error.
    m_textField->setToolTip(problem);
}

void EditFilterTextComponentView::controlTextDidChange()
{
    updateTextColor();
    scheduleCommitOfValue(m_textField->text().isEmpty() ? QString(QLatin1String("")) : m_textField->text());
}

void EditFilterTextComponentView::openHelp()
{
    ManualSectionWindow::openManualForSection(QStringLiteral("SearchPaneRegularExpressions"), window());
}

void EditFilterTextComponentView::updateViewAppearance()
{
    EditFilterBaseComponentView::updateViewAppearance();
    updateTextColor();
    if (m_helpButton)
        m_helpButton->setIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("ScopeHelpButton"), QSize(36, 36)),
            componentViewTintColor())));
}

void EditFilterTextComponentView::updateComponentView()
{
    if (!isRegularExpression()) {
        // m_helpButton is a QPointer, so it becomes null on deletion, and a later switch back to
        // patterns creates a new button.
        delete m_helpButton;
    } else if (!m_helpButton) {
        m_helpButton = new QToolButton(this);
        m_helpButton->setAutoRaise(true);
        m_helpButton->setFocusPolicy(Qt::NoFocus);
        m_helpButton->setIconSize(QSize(18, 18));
        m_helpButton->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        m_helpButton->setToolTip(L10n::app(QStringLiteral("_RegularExpressionHelp_ButtonToolTip"),
                                           QStringLiteral("SearchPaneStrings")));
        // The button has no size until a layout pass with setFrames places it.
        m_helpButton->setGeometry(0, 0, 0, 0);
        connect(m_helpButton, &QToolButton::clicked, this, &EditFilterTextComponentView::openHelp);
        m_helpButton->show();
        // The new button has no icon yet; this call supplies one in the current tint.
        updateViewAppearance();
    }
    updateTextColor();
}

QSize EditFilterTextComponentView::layoutSubViewsAndReturnSizeForWidth(int width, bool setFrames, bool)
{
    const int extra = m_helpButton ? HelpButtonWidth : 0;
    const QSize fitting = fittingSizeOfLineEdit(m_textField);
    const QSize size = layoutField(m_textField, fitting, SmallestContentWidth, extra, width, setFrames);
    if (setFrames && m_helpButton) {
        const int contentWidth = size.width() - 2 * Margin;
        // Centres the 18-point button in its 20-point slot: with a content width of 150 it covers
        // 131 to 149 after the margin. A fitting height of 20 puts it 1 below the top margin.
        m_helpButton->setGeometry(Margin + contentWidth - extra + 1, (fitting.height() - 18) / 2 + Margin, 18, 18);
    }
    return size;
}

// The help button takes no focus, so the line edit alone joins the tab chain.
void EditFilterTextComponentView::updateKeyViewLoopWithFirstKeyView(QWidget **firstKeyView, QWidget **lastKeyView)
{
    linkKeyView(m_textField, firstKeyView, lastKeyView);
}
