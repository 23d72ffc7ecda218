/*
 * Lists FamilySearch persons that may match a local person, under a strip that sums up that local
 * person. A new list makes reloadData rebuild the rows through makeRow, which asks the delegate
 * about highlighting and enabled buttons, and clicks go back to the delegate with the row's ID.
 * updateSummaryView sets both the strip's content and the layout of the whole view, so it runs
 * after a reload, a change of local person and a resize. Colours are applied separately, so that
 * changeEvent can refresh them without rebuilding rows.
 */
#include "familysearch/FamilySearchPersonMatchesContentView.h"

#include "core/dates/DateParser.h"
#include "core/model/Person.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

} // namespace

// Builds up to two parts, birth marked with * and death with †. A part appears if its date or
// place is set, and blank pieces are filtered out before joining, so a birth place "Oslo" without
// a date gives "* Oslo" with no stray comma. With all four fields empty the result is empty, which
// callers use to leave the text out.
QString FamilySearchPersonMatchesContentView::lifeTextOf(const FamilySearchDataConverter::PersonSummary &person)
{
    static const QRegularExpression nonBlank(QStringLiteral("\\S"));
    QStringList parts;
    if (!person.birthDate.isEmpty() || !person.birthPlace.isEmpty())
        parts << QStringLiteral("* %1").arg(QStringList{DateParser::displayStringForDateString(person.birthDate), person.birthPlace}.filter(nonBlank).join(QStringLiteral(", ")));
    if (!person.deathDate.isEmpty() || !person.deathPlace.isEmpty())
        parts << QStringLiteral("† %1").arg(QStringList{DateParser::displayStringForDateString(person.deathDate), person.deathPlace}.filter(nonBlank).join(QStringLiteral(", ")));
    return parts.join(QStringLiteral("   "));
}

// Returns rich text, so the name and ID are escaped to keep characters such as < or & from being
// read as markup. Given name "Ann", a blank surname and ID "X1" give "<b>Ann</b>  X1". Without a
// usable name the ID itself is shown in bold.
QString FamilySearchPersonMatchesContentView::nameTextOf(const FamilySearchDataConverter::PersonSummary &person,
                                                         const QString &familySearchID)
{
    static const QRegularExpression nonBlank(QStringLiteral("\\S"));
    const QString name = QStringList{person.givenName, person.surname}.filter(nonBlank).join(QLatin1Char(' '));
    return name.isEmpty() ? QStringLiteral("<b>%1</b>").arg(familySearchID.toHtmlEscaped())
                          : QStringLiteral("<b>%1</b>  %2").arg(name.toHtmlEscaped(), familySearchID.toHtmlEscaped());
}

FamilySearchPersonMatchesContentView::FamilySearchPersonMatchesContentView(FamilySearchDocumentManager *manager,
                                                                           QWidget *parent)
    : FamilySearchBaseContentView(manager, parent)
{
    m_summaryLabel = new QLabel(this);
    m_summaryLabel->setObjectName(QStringLiteral("localPersonSummaryNameLabel"));
    m_summaryLabel->setContentsMargins(12, 6, 12, 6);
    // The strip's colour is set as the palette's Window role, which is painted only when the label
    // fills its own background.
    m_summaryLabel->setAutoFillBackground(true);
    m_summaryLabel->hide();
    m_tableViewScrollView = makeRowsScrollView(m_tableView);
}

FamilySearchPersonMatchesContentView::~FamilySearchPersonMatchesContentView()
{
    teardown();
}

// The local person is a raw pointer, so it is dropped here along with the delegate before the base
// teardown runs.
void FamilySearchPersonMatchesContentView::teardown()
{
    m_matches.clear();
    m_localPerson = nullptr;
    m_delegate = nullptr;
    FamilySearchBaseContentView::teardown();
}

void FamilySearchPersonMatchesContentView::setPersonMatchDictionariesToDisplay(const QList<FamilySearchPersonMatchResult> &matches)
{
    // The flag lets the first call through even if its list is empty and so equals the initial
    // m_matches.
    if (m_reloadedOnce && matches == m_matches)
        return;
    m_matches = matches;
    reloadData();
}

void FamilySearchPersonMatchesContentView::setLocalPersonToDisplayForComparison(Person *person)
{
    m_localPerson = person;
    updateSummaryView();
}

// Shows the strip only for a local person that is set and not deleted, then lays out the strip and
// the rows below it.
void FamilySearchPersonMatchesContentView::updateSummaryView()
{
    if (m_localPerson && !m_localPerson->isDeleted()) {
        QString summary = text("_FamilySearchPersonMatchesContentView_ComparedWith").arg(m_localPerson->fullName());
        FamilySearchDataConverter::PersonSummary life;
        // The tree keeps its dates in their stored form; the strip shows them as the tree does.
        life.birthDate = DateParser::displayStringForDateString(m_localPerson->cachedBirthDate());
        life.deathDate = DateParser::displayStringForDateString(m_localPerson->cachedDeathDate());
        if (const QString lifeText = lifeTextOf(life); !lifeText.isEmpty())
            summary += QStringLiteral("   ") + lifeText;
        m_summaryLabel->setText(summary);
        applySummaryColor();
        m_summaryLabel->show();
    } else {
        m_summaryLabel->hide();
    }
    const QRect bounds = rect();
    // A strip that is not visible takes no height, so the rows get the whole view. With a strip 30
    // high in a view of 600, they start at y = 30 and get 570.
    const int strip = m_summaryLabel->isVisible() ? m_summaryLabel->sizeHint().height() : 0;
    m_summaryLabel->setGeometry(0, 0, bounds.width(), strip);
    m_tableViewScrollView->setGeometry(0, strip, bounds.width(), bounds.height() - strip);
}

QWidget *FamilySearchPersonMatchesContentView::makeRow(const FamilySearchPersonMatchResult &match)
{
    const QString id = match.familySearchID;
    auto *row = new QFrame;
    row->setObjectName(QStringLiteral("matchRow-") + id);
    row->setFrameShape(QFrame::StyledPanel);
    row->setAutoFillBackground(true);
    const bool highlighted =
        m_delegate && m_delegate->familySearchPersonMatchesContentViewShouldAutoMatchHighlightRowForFamilySearchID(this, id);
    // The answer is stored on the row so that applyRowColor can read it now and again on a palette
    // change, without asking the delegate. It must be set before the call below.
    row->setProperty("isHighlighted", highlighted);
    applyRowColor(row);
    auto *layout = new QHBoxLayout(row);
    auto *texts = new QVBoxLayout;
    auto *nameLabel = new QLabel(nameTextOf(match.person, id), row);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    texts->addWidget(nameLabel);
    QStringList details;
    if (!lifeTextOf(match.person).isEmpty())
        details << lifeTextOf(match.person);
    // The score is left out for a person already linked. Otherwise 0.876 is shown as qRound(87.6)
    // = 88, and a score of 0 adds nothing.
    if (!match.isLinkedToLocalPerson && match.score > 0)
        details << text("_FamilySearchPersonMatchesContentView_Score").arg(qRound(match.score * 100));
    auto *detailLabel = new QLabel(details.join(QStringLiteral("   ")), row);
    detailLabel->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(detailLabel);
    layout->addLayout(texts, 1);
    auto *autoMatch = new QLabel(text("_FamilySearchPersonMatchesContentView_Linked"), row);
    autoMatch->setObjectName(QStringLiteral("autoMatchLabel"));
    autoMatch->setVisible(highlighted);
    layout->addWidget(autoMatch);
    auto button = [row, layout](const char *objectName, const QString &title, bool enabled) {
        auto *b = new QPushButton(title, row);
        b->setObjectName(QLatin1String(objectName));
        b->setAutoDefault(false);
        b->setEnabled(enabled);
        layout->addWidget(b);
        return b;
    };
    // The defaults without a delegate differ: Match and Reject are enabled, Compare is disabled.
    // The click handlers check m_delegate again, so an enabled button then does nothing.
    auto *d = m_delegate;
    QPushButton *matchButton = button("matchButton", text("_FamilySearchPersonMatchesContentView_MatchButton"),
                                      !d || d->familySearchPersonMatchesContentViewShouldEnableMatchButtonForMatchWithFamilySearchID(this, id));
    QPushButton *compareButton = button("compareButton", text("_FamilySearchPersonMatchesContentView_CompareButton"),
                                        d && d->familySearchPersonMatchesContentViewCanCompare(this));
    QPushButton *rejectButton = button("rejectMatchButton", text("_FamilySearchPersonMatchesContentView_RejectButton"),
                                       !d || d->familySearchPersonMatchesContentViewShouldEnableRejectButtonForMatchWithFamilySearchID(this, id));
    QPushButton *contextButton = button("showContextButton", text("_FamilySearchPersonMatchesContentView_ContextButton"), true);
    // The handlers capture the ID by value, so they do not depend on m_matches, which may have
    // been replaced by the time of the click.
    connect(matchButton, &QPushButton::clicked, this, [this, id] {
        if (m_delegate)
            m_delegate->familySearchPersonMatchesContentViewWantsToMatchLocalPersonToFamilySearchID(this, id);
    });
    connect(compareButton, &QPushButton::clicked, this, [this, id] {
        if (m_delegate)
            m_delegate->familySearchPersonMatchesContentViewWantsToCompareLocalPersonToFamilySearchID(this, id);
    });
    connect(rejectButton, &QPushButton::clicked, this, [this, id] {
        if (m_delegate)
            m_delegate->familySearchPersonMatchesContentViewWantsToRejectMatchFamilySearchID(this, id);
    });
    connect(contextButton, &QPushButton::clicked, this, [this, id, contextButton] {
        if (m_delegate)
            m_delegate->familySearchPersonMatchesContentViewWantsToShowContextOfFamilySearchID(this, id, contextButton);
    });
    return row;
}

// Rebuilds the rows even if the list is unchanged. That is the way to pick up new answers from the
// delegate, because setting an equal list returns early.
void FamilySearchPersonMatchesContentView::reloadData()
{
    m_reloadedOnce = true;
    replaceRows(m_tableView, m_rows, m_matches.size(), [this](qsizetype i) { return makeRow(m_matches.at(i)); });
    updateSummaryView();
}

// The colours follow the appearance: they are worked out again whenever the palette changes.
void FamilySearchPersonMatchesContentView::applyRowColor(QWidget *row) const
{
    // Rows that are not highlighted keep the palette they inherit.
    if (!row->property("isHighlighted").toBool())
        return;
    QPalette palette = row->palette();
    palette.setColor(QPalette::Window, CommonColorsHelper::blendedColor(QColor(0x3c, 0xa0, 0x3c), 0.75,
                                                                        CommonColorsHelper::predominentBackgroundColor()));
    row->setPalette(palette);
}

void FamilySearchPersonMatchesContentView::applySummaryColor()
{
    QPalette palette = m_summaryLabel->palette();
    palette.setColor(QPalette::Window, CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0.06));
    m_summaryLabel->setPalette(palette);
}

// setPalette on a row or on the strip sends its change event to that widget and not to this view,
// so recolouring here does not call this method again.
void FamilySearchPersonMatchesContentView::changeEvent(QEvent *event)
{
    FamilySearchBaseContentView::changeEvent(event);
    if (event->type() != QEvent::PaletteChange && event->type() != QEvent::StyleChange)
        return;
    // as_const keeps the loop from detaching m_rows, whose data may be shared with a copy returned
    // by rowViews().
    for (QWidget *row : std::as_const(m_rows))
        applyRowColor(row);
    if (m_summaryLabel)
        applySummaryColor();
}

void FamilySearchPersonMatchesContentView::resizeEvent(QResizeEvent *event)
{
    FamilySearchBaseContentView::resizeEvent(event);
    updateSummaryView();
}
