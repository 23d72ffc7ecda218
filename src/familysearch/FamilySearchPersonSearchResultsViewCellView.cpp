/*
 * Shows one search result as a row of widgets and passes its button clicks outward. A result view
 * is attached first or last, in either order with the result itself, since the two setters touch
 * separate state. Clicks read the stored result and walk from the result view to the content
 * view's delegate or to the search handler, stopping quietly at the first null link. The context
 * widget opened from the row is held only weakly, and the icons are drawn again from the palette
 * when it changes.
 */
#include "familysearch/FamilySearchPersonSearchResultsViewCellView.h"

#include "core/dates/DateParser.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "editor/widgets/PersonContextWidget.h"
#include "familysearch/FamilySearchPersonSearchContentView.h"
#include "familysearch/FamilySearchPersonSearchResultsView.h"
#include "panes/BaseFloatingWidget.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// "3 May 1901, Bergen – 1980, Oslo"; an empty side is left out.
QString lifeText(const FamilySearchPersonEntry::DisplayProperties &p)
{
    // Blank or whitespace-only parts are skipped, so a place without a date gives just the place,
    // with no leading comma, and two blanks give an empty string.
    auto event = [](const QString &date, const QString &place) {
        QStringList parts;
        if (!date.trimmed().isEmpty())
            parts << DateParser::displayStringForDateString(date.trimmed());
        if (!place.trimmed().isEmpty())
            parts << place.trimmed();
        return parts.join(QStringLiteral(", "));
    };
    const QString birth = event(p.birthDate, p.birthPlace);
    const QString death = event(p.deathDate, p.deathPlace);
    // Without a death the text is the birth alone, or an empty string when both are missing;
    // setObjectValue hides the details label on that empty string.
    if (death.isEmpty())
        return birth.isEmpty() ? QString() : QStringLiteral("* ") + birth;
    // The three spaces belong to the birth branch, so a death alone starts directly with its sign.
    // Birth "1901, Bergen" and death "1980, Oslo" give "* 1901, Bergen   † 1980, Oslo".
    return (birth.isEmpty() ? QString() : QStringLiteral("* ") + birth + QStringLiteral("   ")) + QStringLiteral("† ") + death;
}

} // namespace

FamilySearchPersonSearchResultsViewCellView::FamilySearchPersonSearchResultsViewCellView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cellView"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(10);
    m_genderIcon = new QLabel(this);
    m_genderIcon->setObjectName(QStringLiteral("genderIcon"));
    m_genderIcon->setFixedSize(16, 16);
    row->addWidget(m_genderIcon, 0, Qt::AlignTop | Qt::AlignLeft);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    QFont bold = m_nameLabel->font();
    bold.setBold(true);
    m_nameLabel->setFont(bold);
    m_detailsLabel = new QLabel(this);
    m_detailsLabel->setObjectName(QStringLiteral("detailsLabel"));
    m_idLabel = new QLabel(this);
    m_idLabel->setObjectName(QStringLiteral("familySearchIDLabel"));
    m_idLabel->setForegroundRole(QPalette::PlaceholderText);
    m_idLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Taken from the details label's own font and shared with the ID label, so both stay one point
    // below the normal text size.
    QFont small = m_detailsLabel->font();
    small.setPointSizeF(small.pointSizeF() - 1);
    m_detailsLabel->setFont(small);
    m_idLabel->setFont(small);
    texts->addWidget(m_nameLabel);
    texts->addWidget(m_detailsLabel);
    texts->addWidget(m_idLabel);
    // The stretch of 1 gives the texts all the spare width; the icon and the buttons have stretch
    // 0 and keep their own size.
    row->addLayout(texts, 1);

    m_actionButton = new QPushButton(
        L10n::app(QStringLiteral("_FamilySearchPersonSearchResultsViewCellView_ActionButtonTitle"), QStringLiteral("FamilySearch")),
        this);
    m_actionButton->setObjectName(QStringLiteral("actionButton"));
    // Inside a dialog a push button is auto-default; switching that off keeps Return from
    // triggering a row's action. Without a focus policy, a click also leaves the keyboard focus
    // where it was.
    m_actionButton->setAutoDefault(false);
    m_actionButton->setFocusPolicy(Qt::NoFocus);
    connect(m_actionButton, &QPushButton::clicked, this, &FamilySearchPersonSearchResultsViewCellView::actionButtonClicked);
    row->addWidget(m_actionButton, 0, Qt::AlignVCenter);

    m_contextButton = new QToolButton(this);
    m_contextButton->setObjectName(QStringLiteral("contextButton"));
    m_contextButton->setAutoRaise(true);
    m_contextButton->setFocusPolicy(Qt::NoFocus);
    m_contextButton->setIconSize(QSize(16, 16));
    m_contextButton->setToolTip(
        L10n::app(QStringLiteral("_FamilySearchPersonSearchResultsViewCellView_ContextButtonToolTip"), QStringLiteral("FamilySearch")));
    connect(m_contextButton, &QToolButton::clicked, this, &FamilySearchPersonSearchResultsViewCellView::contextButtonClicked);
    row->addWidget(m_contextButton, 0, Qt::AlignVCenter);
    // Comes last because updateGenderIcon uses both the gender label and the context button
    // without a null check. It also gives the context button its first icon.
    updateGenderIcon();
}

// The context widget is attached to this cell's button, so it is closed before the button goes.
// The lock fails harmlessly if the widget has already gone.
FamilySearchPersonSearchResultsViewCellView::~FamilySearchPersonSearchResultsViewCellView()
{
    if (auto widget = m_contextWidget.lock())
        widget->close();
}

// The title comes from the content view's delegate, reached through the result view. If a link is
// null or the delegate's title is empty, the button keeps the text it has.
void FamilySearchPersonSearchResultsViewCellView::setFamilySearchPersonSearchResultsView(FamilySearchPersonSearchResultsView *view)
{
    m_resultsView = view;
    FamilySearchPersonSearchContentView *content = view ? view->personSearchContentView() : nullptr;
    if (FamilySearchPersonSearchContentViewDelegate *delegate = content ? content->delegate() : nullptr) {
        const QString title = delegate->familySearchPersonSearchContentViewWantsTitleForActionButton(content);
        if (!title.isEmpty())
            m_actionButton->setText(title);
    }
}

// Keeps a copy of the result, which both click handlers read later, and fills the labels from it.
void FamilySearchPersonSearchResultsViewCellView::setObjectValue(const FamilySearchPersonsSearchResult &result)
{
    m_result = result;
    const FamilySearchPersonEntry::DisplayProperties &p = result.person.displayProperties;
    m_nameLabel->setText(p.name);
    const QString life = lifeText(p);
    m_detailsLabel->setText(life);
    // Hidden when empty, so the layout closes the gap between the name and the ID.
    m_detailsLabel->setVisible(!life.isEmpty());
    m_idLabel->setText(result.person.familySearchID);
    // Must follow the assignment to m_result, since the icon is chosen from the stored gender and
    // not from the argument.
    updateGenderIcon();
}

// Drops only the link to the result view. The labels and the stored result stay until the next
// setObjectValue, but neither button can reach a delegate or a handler meanwhile.
void FamilySearchPersonSearchResultsViewCellView::prepareForReuse()
{
    m_resultsView = nullptr;
}

// The temporary shared pointer ends with this call, so the returned pointer does not keep the
// widget alive; use it at once and do not store it. It is null when no widget exists.
PersonContextWidget *FamilySearchPersonSearchResultsViewCellView::contextWidget() const
{
    return m_contextWidget.lock().get();
}

void FamilySearchPersonSearchResultsViewCellView::actionButtonClicked()
{
    FamilySearchPersonSearchContentView *content = m_resultsView ? m_resultsView->personSearchContentView() : nullptr;
    if (FamilySearchPersonSearchContentViewDelegate *delegate = content ? content->delegate() : nullptr)
        delegate->familySearchPersonSearchContentViewDidClickActionButton(content, m_result.person);
}

void FamilySearchPersonSearchResultsViewCellView::contextButtonClicked()
{
    // A true answer ends the click here, before another context widget is created.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(m_contextButton))
        return;
    FamilySearchPersonsSearchHandler *handler = m_resultsView ? m_resultsView->searchHandler() : nullptr;
    FamilySearchDocumentManager *manager = handler ? handler->documentManager() : nullptr;
    // The widget is built from an ID and a package controller, so a result without an ID or a
    // manager without a controller opens nothing.
    if (!manager || !manager->packageController() || m_result.person.familySearchID.isEmpty())
        return;
    auto widget = std::make_shared<PersonContextWidget>(m_result.person.familySearchID, manager->packageController());
    // Only a weak reference is kept: the cell can close the widget later but does not prolong its
    // life. The local shared pointer ends when this method returns.
    m_contextWidget = widget;
    widget->showAttachedToView(m_contextButton, QSize(), BaseFloatingWidget::Edge::Bottom);
}

void FamilySearchPersonSearchResultsViewCellView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateGenderIcon();
}

// Draws both icons of the cell, each in its own palette role: button text for the context button,
// window text for the gender.
void FamilySearchPersonSearchResultsViewCellView::updateGenderIcon()
{
    // Mask images take the appearance's tint: made again whenever the palette changes.
    m_contextButton->setIcon(QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::imageForDisplayNamed(
        QStringLiteral("ContextMenuIcon"), QSize(16, 16), palette().color(QPalette::ButtonText), devicePixelRatioF()))));
    // Gender 0 takes the male icon and 1 the female one; every other value, such as 2 or -1, falls
    // through to the neutral icon.
    const QString name = m_result.person.gender == 0   ? QStringLiteral("PersonMaleIcon")
                         : m_result.person.gender == 1 ? QStringLiteral("PersonFemaleIcon")
                                                       : QStringLiteral("PersonIcon");
    m_genderIcon->setPixmap(QPixmap::fromImage(TQDrawing_ImagesHelper::imageForDisplayNamed(
        name, QSize(16, 16), palette().color(QPalette::WindowText), devicePixelRatioF())));
}
