/*
 * Lists change history entries as rows, with a centred label in place of an empty list. New
 * entries enter through setChangeHistoryEntriesToDisplay(), which skips equal lists, and
 * reloadData() then has makeRow() build a row for each entry. Buttons in the rows lead to
 * showAgent() or to the delegate, which decides per entry whether Restore appears and carries out
 * the restore.
 */
#include "familysearch/FamilySearchChangeHistoryContentView.h"

#include "familysearch/FamilySearchDisplayAgentWidget.h"
#include "platform/L10n.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

} // namespace

FamilySearchChangeHistoryContentView::FamilySearchChangeHistoryContentView(FamilySearchDocumentManager *manager,
                                                                           QWidget *parent)
    : FamilySearchBaseContentView(manager, parent)
{
    m_tableViewScrollView = makeRowsScrollView(m_tableView);
    m_emptyLabel = new QLabel(text("_FamilySearchChangeHistoryContentView_NoChanges"), this);
    m_emptyLabel->setObjectName(QStringLiteral("emptyListLabel"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setForegroundRole(QPalette::PlaceholderText);
}

FamilySearchChangeHistoryContentView::~FamilySearchChangeHistoryContentView()
{
    teardown();
}

void FamilySearchChangeHistoryContentView::teardown()
{
    // Drops the contributor card before the base class is torn down. With m_delegate null, a
    // Restore button that still exists does nothing when clicked.
    m_agentWidget.reset();
    m_entries.clear();
    m_delegate = nullptr;
    FamilySearchBaseContentView::teardown();
}

void FamilySearchChangeHistoryContentView::setChangeHistoryEntriesToDisplay(const QList<FamilySearchChangeHistoryEntry> &entries)
{
    // A fresh m_entries is empty, so without m_reloadedOnce a first empty list would count as
    // unchanged and reloadData() would not run to set the label's visibility.
    if (m_reloadedOnce && entries == m_entries)
        return;
    m_entries = entries;
    reloadData();
}

// Builds a row without a parent and hands it back for replaceRows() to place. The delegate is
// asked about Restore at this moment, so a delegate set later has no effect on existing rows until
// reloadData() runs.
QWidget *FamilySearchChangeHistoryContentView::makeRow(const FamilySearchChangeHistoryEntry &entry)
{
    auto *row = new QFrame;
    row->setObjectName(QStringLiteral("changeRow-") + entry.identifier);
    row->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(row);
    auto *texts = new QVBoxLayout;
    // The label renders this as rich text because of the bold tags, so the title is escaped to
    // keep its own special characters from being read as markup.
    auto *titleLabel = new QLabel(QStringLiteral("<b>%1</b>").arg(entry.title.toHtmlEscaped()), row);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    texts->addWidget(titleLabel);
    QStringList details;
    if (entry.updated.isValid())
        details << QLocale().toString(entry.updated.toLocalTime(), QLocale::ShortFormat);
    if (!entry.changeReason.isEmpty())
        details << text("_FamilySearchChangeHistoryContentView_Reason").arg(entry.changeReason);
    auto *detailLabel = new QLabel(details.join(QStringLiteral("   ")), row);
    detailLabel->setObjectName(QStringLiteral("detailLabel"));
    // The reason is free text; plain format shows it literally, where automatic detection might
    // render it as HTML.
    detailLabel->setTextFormat(Qt::PlainText);
    detailLabel->setWordWrap(true);
    detailLabel->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(detailLabel);
    layout->addLayout(texts, 1);
    // The contributor's card; a change without a known contributor names nobody.
    const QString contributor = entry.contributorName.isEmpty() ? entry.contributorID : entry.contributorName;
    if (!contributor.isEmpty()) {
        auto *agentButton = new QPushButton(contributor, row);
        agentButton->setObjectName(QStringLiteral("showAgentButton"));
        agentButton->setAutoDefault(false);
        agentButton->setFlat(true);
        // The card is looked up by ID, so a contributor known by name alone still appears, but on
        // a disabled button.
        agentButton->setEnabled(!entry.contributorID.isEmpty() && familySearchDocumentManager());
        agentButton->setToolTip(text("_FamilySearchChangeHistoryContentView_ShowAgentToolTip"));
        const QString agentID = entry.contributorID;
        connect(agentButton, &QPushButton::clicked, this, [this, agentID, agentButton] { showAgent(agentID, agentButton); });
        layout->addWidget(agentButton);
    }
    if (m_delegate && m_delegate->canFamilySearchChangeHistoryContentViewRestoreChangeHistoryEntry(this, entry)) {
        auto *restoreButton = new QPushButton(text("_FamilySearchChangeHistoryContentView_RestoreButton"), row);
        restoreButton->setObjectName(QStringLiteral("restoreChangeButton"));
        restoreButton->setAutoDefault(false);
        // The entry is captured by value, since the reference passed in need not last until the
        // click. The delegate is checked again because it may have been cleared or replaced since
        // the row was made.
        connect(restoreButton, &QPushButton::clicked, this, [this, entry] {
            if (m_delegate)
                m_delegate->familySearchChangeHistoryContentViewRequestsRestoreOfChange(this, entry);
        });
        layout->addWidget(restoreButton);
    }
    return row;
}

void FamilySearchChangeHistoryContentView::showAgent(const QString &agentID, QWidget *button)
{
    if (!button || agentID.isEmpty() || !familySearchDocumentManager())
        return;
    // A true result ends the call, so this click opens no new card.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(button))
        return;
    // The member keeps the card alive after this method returns; assigning it gives up this view's
    // hold on the previous card.
    m_agentWidget = std::make_shared<FamilySearchDisplayAgentWidget>(agentID, familySearchDocumentManager());
    m_agentWidget->showAttachedToView(button, QSize(), BaseFloatingWidget::Edge::Top);
}

void FamilySearchChangeHistoryContentView::reloadData()
{
    m_reloadedOnce = true;
    // The lambda reads m_entries by index, so the list must be in place before this runs.
    replaceRows(m_tableView, m_rows, m_entries.size(), [this](qsizetype i) { return makeRow(m_entries.at(i)); });
    m_emptyLabel->setVisible(m_entries.isEmpty());
}

void FamilySearchChangeHistoryContentView::resizeEvent(QResizeEvent *event)
{
    FamilySearchBaseContentView::resizeEvent(event);
    // List and label share the full area; the label was created later and so lies above the list.
    m_tableViewScrollView->setGeometry(rect());
    m_emptyLabel->setGeometry(rect());
}
