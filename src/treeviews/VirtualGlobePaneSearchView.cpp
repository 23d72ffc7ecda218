/*
 * Draws the globe's search bar and keeps its text field and the shared search options at the same
 * text. An edit runs searchStringChanged, which tells the action, updates the loupe and clear
 * button and then writes the options. A change made in the options comes back through an observer
 * into searchOptionsChanged, which fills the field and ends in the same method. Comparisons on
 * both sides stop this circle. After teardown the bar no longer reacts to either side.
 */
#include "treeviews/VirtualGlobePaneSearchView.h"

#include "configuration/ConfigurationView.h"
#include "core/maps/VirtualGlobeConfiguration.h"
#include "core/maps/VirtualGlobeListController.h"
#include "panes/BaseFloatingWidget.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <cmath>

// --- The loupe ------------------------------------------------------------------------------

VirtualGlobePaneSearchContentView::VirtualGlobePaneSearchContentView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
    , m_searchIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("CustomSearchViewLoupeIcon"), QSize(42, 42)))
{
    setGeometry(frame);
}

void VirtualGlobePaneSearchContentView::setSearchIconFraction(double fraction)
{
    if (fraction == m_searchIconFraction)
        return;
    m_searchIconFraction = fraction;
    update();
}

// The square is centred vertically and rounded down to a whole pixel: at height 26, (26 - 21) / 2
// = 2.5 gives y = 2.
QRectF VirtualGlobePaneSearchContentView::searchIconRect() const
{
    return QRectF(BorderWidth, std::floor((height() - IconSize) / 2.0), IconSize, IconSize);
}

void VirtualGlobePaneSearchContentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The loaded image only supplies its size here; the drawing itself looks the icon up by name.
    const QRectF target = TQDrawing_GeometryHelper::fittedRectInBounds(searchIconRect(), m_searchIcon.size());
    SegmentedInspectorContentViewTopView::drawNamedImage(painter, QStringLiteral("CustomSearchViewLoupeIcon"), target,
                                                         SegmentedInspectorContentViewTopView::labelGrey(),
                                                         m_searchIconFraction);
}

// --- The bar --------------------------------------------------------------------------------

namespace {

QToolButton *iconButton(const QString &imageName, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Without focus of its own, a button leaves the keyboard focus in the text field when clicked.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(VirtualGlobePaneSearchView::ButtonSize, VirtualGlobePaneSearchView::ButtonSize));
    // The image is requested at 32 pixels for a 16 pixel button, and its grey is fixed in the
    // pixmap at creation.
    button->setIcon(QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
        TQDrawing_ImagesHelper::imageNamed(imageName, QSize(32, 32)), SegmentedInspectorContentViewTopView::labelGrey()))));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
    button->resize(VirtualGlobePaneSearchView::ButtonSize, VirtualGlobePaneSearchView::ButtonSize);
    return button;
}

} // namespace

// The field and both buttons are made before the options are read, because searchStringChanged
// uses them without a check.
VirtualGlobePaneSearchView::VirtualGlobePaneSearchView(const QRect &frame, PreferenceStore *objectForHandlingPreferences,
                                                       VirtualGlobeSearchOptions *searchOptions,
                                                       ManagedObjectContext *managedObjectContext, QWidget *parent)
    : SegmentedInspectorContentViewTopView(frame, parent)
    , m_preferences(objectForHandlingPreferences)
    , m_searchOptions(searchOptions)
    , m_context(managedObjectContext)
{
    QWidget *container = containerView();
    m_contentView = new VirtualGlobePaneSearchContentView(QRect(QPoint(), frame.size()), container ? container : this);
    m_textField = new QLineEdit(m_contentView);
    m_textField->setFrame(false);
    m_textField->setAttribute(Qt::WA_MacShowFocusRect, false);
    QFont font = m_textField->font();
    font.setPixelSize(14);
    m_textField->setFont(font);
    m_textField->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                                   .arg(CommonColorsHelper::userInterfaceAppearance() == 1 ? QStringLiteral("#cccccc")
                                                                                          : QStringLiteral("#666666")));
    m_textField->setPlaceholderText(L10n::core(QStringLiteral("_Common_Search"), QStringLiteral("CoreCommon")));
    m_textField->resize(100, QFontMetrics(font).height() + 2);
    connect(m_textField, &QLineEdit::textChanged, this, [this] { searchStringChanged(); });
    m_clearButton = iconButton(QStringLiteral("CustomSearchViewClearSearchIcon"), m_contentView);
    m_clearButton->hide();
    connect(m_clearButton, &QToolButton::clicked, this, [this] { clearSearchString(); });
    m_optionsButton = iconButton(QStringLiteral("CustomSearchViewSettingsIcon"), m_contentView);
    connect(m_optionsButton, &QToolButton::clicked, this, [this] { openSearchConfiguration(m_optionsButton); });
    if (m_searchOptions) {
        m_searchOptions->observable().addObserver(this, VirtualGlobeSearchOptions::SearchStringKey,
                                                  [this](const QString &, bool isPrior) {
                                                      // Only the notification after the change counts,
                                                      // since the prior one comes before the new text can
                                                      // be read.
                                                      if (!isPrior)
                                                          searchOptionsChanged();
                                                  });
        // Takes over text already in the options. No action is set yet at this point, so the owner
        // isn't told of this first text.
        if (!m_searchOptions->searchString().isEmpty())
            searchOptionsChanged();
    }
    layoutSearchViewSubViews();
}

VirtualGlobePaneSearchView::~VirtualGlobePaneSearchView()
{
    VirtualGlobePaneSearchView::teardown();
}

// May run more than once, by the owner and again from the destructor; the flag lets only the first
// call through. The observer has to go because its callback captures this bar.
void VirtualGlobePaneSearchView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_searchOptions)
        m_searchOptions->observable().removeObserver(this);
    m_searchOptions = nullptr;
    if (m_textField)
        m_textField->disconnect(this);
    if (m_searchConfigurationView) {
        m_searchConfigurationView->teardown();
        m_searchConfigurationView->deleteLater();
    }
    // Dropping the action also releases whatever its closure holds.
    m_action = nullptr;
    m_preferences = nullptr;
    m_context = nullptr;
    SegmentedInspectorContentViewTopView::teardown();
}

QString VirtualGlobePaneSearchView::searchString() const
{
    return m_textField ? m_textField->text() : QString();
}

// An empty field emits no textChanged when cleared, so that case calls the handler directly and
// the action is still told.
void VirtualGlobePaneSearchView::clearSearchString()
{
    if (m_textField && !m_textField->text().isEmpty())
        m_textField->clear(); // textChanged applies the change
    else
        searchStringChanged();
}

// The action runs before the options receive the text, so a handler should read it from the bar it
// is given, not from the options.
void VirtualGlobePaneSearchView::searchStringChanged()
{
    if (m_tornDown)
        return;
    if (m_action)
        m_action(this);
    const QString s = searchString();
    m_clearButton->setVisible(!s.isEmpty());
    m_contentView->setSearchIconFraction(s.isEmpty() ? 0.5 : 1.0);
    // Writing only a different text keeps the options' notification from starting another round.
    if (m_searchOptions && m_searchOptions->searchString() != s)
        m_searchOptions->setSearchString(s);
    update();
}

void VirtualGlobePaneSearchView::searchOptionsChanged()
{
    if (!m_searchOptions || !m_textField)
        return;
    const QString wanted = m_searchOptions->searchString();
    // Setting equal text would move the cursor to the end while the user types.
    if (m_textField->text() != wanted) {
        // With signals blocked, the explicit call below is the only one; otherwise setText would
        // run the handler a second time.
        const QSignalBlocker blocker(m_textField);
        m_textField->setText(wanted.isNull() ? QString() : wanted);
    }
    // Runs even if the field already held the text, so the action can be told the same text again.
    searchStringChanged();
}

// The tallest of loupe, field and button decides: with a 19 pixel field, 2 * 2 + max(21, 19, 16) =
// 25.
double VirtualGlobePaneSearchView::minimalHeight() const
{
    const double field = m_textField ? m_textField->height() : 0;
    return 2 * BorderHeight + std::max({double(SearchIconSize), field, double(ButtonSize)});
}

void VirtualGlobePaneSearchView::setFrame(const QRect &frame)
{
    QRect r = frame;
    const int minimal = int(std::ceil(minimalHeight()));
    if (r.height() < minimal)
        r.setHeight(minimal);
    setGeometry(r);
}

void VirtualGlobePaneSearchView::resizeEvent(QResizeEvent *event)
{
    SegmentedInspectorContentViewTopView::resizeEvent(event);
    layoutSearchViewSubViews();
}

void VirtualGlobePaneSearchView::showEvent(QShowEvent *event)
{
    SegmentedInspectorContentViewTopView::showEvent(event);
    // Focus is requested at each show, so the flag must be set before the bar appears.
    if (m_shouldMakeSearchFieldFirstResponder && m_textField)
        m_textField->setFocus(Qt::OtherFocusReason);
}

// Works from right to left for the buttons, then gives the field the rest. At 300 x 25 the options
// button is at x = 276, the clear button at 256, both at y = 4, and the field runs from 33 to 252.
void VirtualGlobePaneSearchView::layoutSearchViewSubViews()
{
    if (!m_contentView)
        return;
    const int w = width();
    const int h = height();
    m_contentView->setGeometry(0, 0, w, h);
    const int buttonY = (h - ButtonSize) / 2;
    m_optionsButton->setGeometry(w - BorderWidth - ButtonSize, buttonY, ButtonSize, ButtonSize);
    m_clearButton->setGeometry(w - BorderWidth - ButtonSize - Spacing - ButtonSize, buttonY, ButtonSize, ButtonSize);
    const int fieldHeight = m_textField->height();
    // The 81 is the sum of the fixed parts, 8 + 21 + 4 before the field and 4 + 16 + 4 + 16 + 8
    // after it, so it must follow those constants. The clear button's place stays reserved while
    // hidden, and a bar narrower than 81 gives width 0.
    m_textField->setGeometry(BorderWidth + SearchIconSize + Spacing, int(std::ceil((h - fieldHeight) / 2.0)),
                             std::max(0, w - 81), fieldHeight);
}

void VirtualGlobePaneSearchView::openSearchConfiguration(QWidget *sender)
{
    // A click on the button while its popover is open, or has just closed, only closes it instead
    // of opening it again. The options are tested first, so without them no open widget is
    // touched.
    if (!sender || !m_searchOptions
        || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    ConfigurationView::showKeptPopover(m_searchConfigurationView, {m_searchOptions->searchConfiguration()}, sender,
                                       BaseFloatingWidget::Edge::Bottom, OptionsPopoverWidth);
}
