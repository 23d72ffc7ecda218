/*
 * Keeps a line edit and a SectionedListSearchOptions object holding the same search text. User
 * edits, the clear button and a change reported by the options all end in searchStringChanged(),
 * which runs the callback, updates the clear button and loupe, and writes the text to the options
 * when it differs. That comparison, and the matching one in searchOptionsChanged(), stop the two
 * sides from answering each other endlessly. The controls are placed by hand from the bar's size,
 * and a bar that is too low is raised to minimalHeight().
 */
#include "SectionedListSearchView.h"

#include "configuration/ConfigurationView.h"
#include "core/lists/SectionedListSearchConfiguration.h"
#include "core/lists/SectionedListSearchOptions.h"
#include "panes/BaseFloatingWidget.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QtMath>

namespace {

// NoFocus keeps the keyboard focus in the text field when a button is clicked. The image is
// rendered for the parent's device pixel ratio at this moment, so a parent must be given.
QToolButton *makeImageButton(QWidget *parent, const QString &imageName)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(SectionedListSearchView::ButtonSize, SectionedListSearchView::ButtonSize));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    const QImage image = TQDrawing_ImagesHelper::imageForDisplayNamed(
        imageName, QSize(SectionedListSearchView::ButtonSize, SectionedListSearchView::ButtonSize),
        SegmentedInspectorContentViewTopView::labelGrey(), parent->devicePixelRatioF());
    button->setIcon(QIcon(QPixmap::fromImage(image)));
    button->resize(SectionedListSearchView::ButtonSize, SectionedListSearchView::ButtonSize);
    return button;
}

} // namespace

SectionedListSearchContentView::SectionedListSearchContentView(QWidget *parent) : QWidget(parent)
{
}

void SectionedListSearchContentView::setSearchIconFraction(double fraction)
{
    // searchStringChanged() passes 1.0 again for each further letter typed; an equal value ends
    // here without a repaint.
    if (qFuzzyCompare(fraction, m_searchIconFraction))
        return;
    m_searchIconFraction = fraction;
    update();
}

QRectF SectionedListSearchContentView::searchIconRect() const
{
    return QRectF(Border, std::floor((height() - SearchIconSize) / 2.0f), SearchIconSize,
                  SearchIconSize);
}

void SectionedListSearchContentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    SegmentedInspectorContentViewTopView::drawNamedImage(
        painter, QStringLiteral("CustomSearchViewLoupeIcon"), searchIconRect().adjusted(2, 2, -2, -2),
        SegmentedInspectorContentViewTopView::labelGrey(), m_searchIconFraction);
}

SectionedListSearchView::SectionedListSearchView(const QRect &frame,
                                                 SectionedListSearchOptions *searchOptions,
                                                 ManagedObjectContext *managedObjectContext,
                                                 QWidget *parent)
    : SegmentedInspectorContentViewTopView(frame, parent), m_searchOptions(searchOptions),
      m_context(managedObjectContext)
{
    if (m_searchOptions)
        m_searchOptions->addObserver(this, SectionedListSearchOptions::SearchStringKey,
                                     [this](const QString &, bool prior) {
                                         if (!prior)
                                             searchOptionsChanged();
                                     });
    m_contentView = new SectionedListSearchContentView(containerView());
    m_contentView->setGeometry(rect());

    m_textField = new QLineEdit(m_contentView);
    m_textField->setFrame(false);
    m_textField->setAttribute(Qt::WA_MacShowFocusRect, false);
    QFont font = m_textField->font();
    font.setPixelSize(14);
    m_textField->setFont(font);
    m_textField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textField->setPlaceholderText(L10n::core(QStringLiteral("_Common_Search"), QStringLiteral("CoreCommon")));
    m_textField->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    // The width is a placeholder that the layout replaces; the height stays, and both the layout
    // and minimalHeight() read it back from the field.
    m_textField->resize(100, m_textField->sizeHint().height());
    // textEdited reports edits by the user but not setText() or clear(), which is why code that
    // changes the text itself calls searchStringChanged() afterwards.
    connect(m_textField, &QLineEdit::textEdited, this,
            [this] { controlTextDidChange(m_textField); });

    m_clearButton = makeImageButton(m_contentView, QStringLiteral("CustomSearchViewClearSearchIcon"));
    m_clearButton->hide();
    connect(m_clearButton, &QToolButton::clicked, this, [this] { clearSearchString(); });
    m_optionsButton = makeImageButton(m_contentView, QStringLiteral("CustomSearchViewSettingsIcon"));
    m_optionsButton->setToolTip(L10n::core(QStringLiteral("_SectionedList_SearchOptions_Title"),
                                           QStringLiteral("CoreSectionedList")));
    connect(m_optionsButton, &QToolButton::clicked, this,
            [this] { openSearchConfiguration(m_optionsButton); });

    // A text the options hold already is shown (the list is filtered by it).
    if (m_searchOptions && !m_searchOptions->searchString().isEmpty()) {
        m_textField->setText(m_searchOptions->searchString());
        searchStringChanged();
    }
    updateAppearance();
    // Raises a frame that is too low. Qt holds back resize events for a hidden widget until it is
    // shown, so the layout is run directly as well.
    setFrame(geometry());
    layoutSearchViewSubViews();
}

SectionedListSearchView::~SectionedListSearchView()
{
    teardown();
}

ConfigurationView *SectionedListSearchView::searchConfigurationView() const
{
    return m_configurationView;
}

void SectionedListSearchView::teardown()
{
    // The destructor calls this too, so a second call has to end here. The observer is removed
    // while the options pointer is still set, since its lambda captures this.
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_searchOptions)
        m_searchOptions->removeObserver(this);
    m_searchOptions = nullptr;
    if (m_configurationView) {
        m_configurationView->teardown();
        m_configurationView->deleteLater();
        m_configurationView.clear();
    }
    m_changeCallback = nullptr;
    m_context = nullptr;
    SegmentedInspectorContentViewTopView::teardown();
}

QString SectionedListSearchView::searchString() const
{
    return m_textField ? m_textField->text() : QString();
}

void SectionedListSearchView::clearSearchString()
{
    if (!m_textField)
        return;
    m_textField->clear();
    searchStringChanged();
}

// The tallest of loupe room, field and button decides, plus the border twice: a field 21 high
// gives 2 * 2 + max(18, 21, 16) = 25, no field gives 22.
int SectionedListSearchView::minimalHeightForFieldHeight(int fieldHeight)
{
    return int(float(2 * BorderSize.height()) +
               float(qMax(qMax(SearchIconRoom, fieldHeight), ButtonSize)));
}

int SectionedListSearchView::minimalHeight() const
{
    return minimalHeightForFieldHeight(m_textField ? m_textField->height() : 0);
}

void SectionedListSearchView::setFrame(const QRect &frame)
{
    QRect r = frame;
    if (r.height() < minimalHeight())
        r.setHeight(minimalHeight());
    setGeometry(r);
}

void SectionedListSearchView::resizeEvent(QResizeEvent *event)
{
    SegmentedInspectorContentViewTopView::resizeEvent(event);
    // The resize brings a further resize event that does the layout. At exactly the minimal height
    // this branch isn't taken again, so the nesting ends.
    if (height() < minimalHeight()) {
        resize(width(), minimalHeight());
        return;
    }
    layoutSearchViewSubViews();
}

// Places the buttons from the right edge inwards and gives the field the rest. With a bar 300 by
// 25 and a field 21 high, the options button starts at 276, the clear button at 256, and the field
// runs from 30 for 222 pixels to 252, leaving 4 before the clear button. Room for the clear button
// is kept while it is hidden, so the field doesn't change width when typing starts.
void SectionedListSearchView::layoutSearchViewSubViews()
{
    if (!m_contentView)
        return;
    const int w = width();
    const int h = height();
    m_contentView->setGeometry(0, 0, w, h);
    const int buttonY = (h - ButtonSize) / 2;
    m_optionsButton->setGeometry(w - BorderSize.width() - ButtonSize, buttonY, ButtonSize, ButtonSize);
    m_clearButton->setGeometry(w - BorderSize.width() - ButtonSize - Spacing.width() - ButtonSize,
                               buttonY, ButtonSize, ButtonSize);
    const int fieldHeight = m_textField->height();
    const int x = BorderSize.width() + SearchIconRoom + Spacing.width();
    const int y = int(std::ceil((h - fieldHeight) / 2.0f));
    const int fieldWidth = w - 2 * BorderSize.width() - SearchIconRoom - 2 * ButtonSize -
                           3 * Spacing.width();
    m_textField->setGeometry(x, y, qMax(0, fieldWidth), fieldHeight);
}

// The callback runs before the options are written, so a callback that needs the new text must
// take it from searchString() and not from the options.
void SectionedListSearchView::searchStringChanged()
{
    if (m_changeCallback)
        m_changeCallback(this);
    const QString text = m_textField ? m_textField->text() : QString();
    const bool empty = text.isEmpty();
    if (m_clearButton)
        m_clearButton->setVisible(!empty);
    if (m_contentView)
        m_contentView->setSearchIconFraction(empty ? 0.5 : 1.0);
    if (m_searchOptions) {
        const QString &current = m_searchOptions->searchString();
        // Qt treats a null and an empty string as equal, so the null test is what lets an empty
        // field replace a search string that was not set yet.
        if (current.isNull() || current != text)
            m_searchOptions->setSearchString(text);
    }
}

// If the options change to "pa" while the field shows "p", setText() changes the field, and
// searchStringChanged() then finds both equal and writes nothing back.
void SectionedListSearchView::searchOptionsChanged()
{
    if (!m_textField || !m_searchOptions)
        return;
    const QString &options = m_searchOptions->searchString();
    if (m_textField->text() != options) {
        m_textField->setText(options.isEmpty() ? QString() : options);
        searchStringChanged();
    }
}

void SectionedListSearchView::controlTextDidChange(QObject *field)
{
    if (field != m_textField || !m_textField)
        return;
    searchStringChanged();
}

void SectionedListSearchView::openSearchConfiguration(QWidget *sender)
{
    // A true result ends the click, so that pressing the button to close its popover doesn't open
    // it again at once.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(
            sender))
        return;
    if (!m_searchOptions || !m_searchOptions->searchConfiguration())
        return;
    const ConfigurationView::Objects objects{m_searchOptions->searchConfiguration()};
    if (m_configurationView) {
        if (m_configurationView->configurationUserInterfaceObjectsToDisplay() != objects)
            m_configurationView->setConfigurationUserInterfaceObjectsToDisplay(objects);
    } else {
        m_configurationView = new ConfigurationView(
            objects, nullptr, ConfigurationView::PopoverOrSheetDisplayIntent);
    }
    m_configurationView->showAsPopoverAttachedToView(sender, BaseFloatingWidget::Edge::Bottom,
                                                     PopoverWidth);
}

void SectionedListSearchView::updateAppearance()
{
    SegmentedInspectorContentViewTopView::updateAppearance();
    if (m_textField) {
        QPalette palette = m_textField->palette();
        palette.setColor(QPalette::Text, labelGrey());
        m_textField->setPalette(palette);
    }
}

void SectionedListSearchView::showEvent(QShowEvent *event)
{
    SegmentedInspectorContentViewTopView::showEvent(event);
    // The flag is read at the moment of showing, so setting it on a visible bar takes effect at
    // the next show event.
    if (m_makeFirstResponder && m_textField)
        m_textField->setFocus(Qt::OtherFocusReason);
}
