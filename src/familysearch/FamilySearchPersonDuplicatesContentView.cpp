/*
 * Shows a list of possible duplicate persons as rows of text and buttons, and passes each button
 * press to a delegate. A new list enters through setPersonDuplicateDictionariesToDisplay, which
 * ignores an equal one and otherwise has reloadData rebuild the rows with makeRow. The name and
 * life texts come from static helpers of the matches view, so both views word a person alike. The
 * delegate decides which buttons are enabled while a row is being built, so it must be set before
 * the list arrives, or reloadData must be called afterwards.
 */
#include "familysearch/FamilySearchPersonDuplicatesContentView.h"

#include "familysearch/FamilySearchPersonMatchesContentView.h"
#include "platform/L10n.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

} // namespace

FamilySearchPersonDuplicatesContentView::FamilySearchPersonDuplicatesContentView(FamilySearchDocumentManager *manager,
                                                                                 QWidget *parent)
    : FamilySearchBaseContentView(manager, parent)
{
    m_explanationLabel = new QLabel(text("_FamilySearchPersonDuplicatesContentView_Explanation"), this);
    m_explanationLabel->setObjectName(QStringLiteral("explanationLabel"));
    m_explanationLabel->setWordWrap(true);
    m_explanationLabel->setContentsMargins(12, 6, 12, 6);
    m_tableViewScrollView = makeRowsScrollView(m_tableView, 4);
}

FamilySearchPersonDuplicatesContentView::~FamilySearchPersonDuplicatesContentView()
{
    // In a destructor a virtual call runs this class's own version, which then goes on to the base
    // teardown.
    teardown();
}

// The delegate is dropped before the base teardown runs, so a click on a row that still exists
// finds no delegate and does nothing.
void FamilySearchPersonDuplicatesContentView::teardown()
{
    m_duplicates.clear();
    m_delegate = nullptr;
    FamilySearchBaseContentView::teardown();
}

void FamilySearchPersonDuplicatesContentView::setPersonDuplicateDictionariesToDisplay(
    const QList<FamilySearchPersonMatchResult> &duplicates)
{
    // Without the flag a first call with an empty list would equal the initial empty m_duplicates,
    // and the rows would not be built even once.
    if (m_reloadedOnce && duplicates == m_duplicates)
        return;
    m_duplicates = duplicates;
    reloadData();
}

// The row is created without a parent and returned to replaceRows through the lambda in
// reloadData. Its click handlers hold a copy of the ID, not a reference into m_duplicates, so
// replacing the list cannot leave them with a dangling one.
QWidget *FamilySearchPersonDuplicatesContentView::makeRow(const FamilySearchPersonMatchResult &duplicate)
{
    const QString id = duplicate.familySearchID;
    auto *row = new QFrame;
    row->setObjectName(QStringLiteral("duplicateRow-") + id);
    row->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(row);
    auto *texts = new QVBoxLayout;
    auto *nameLabel = new QLabel(FamilySearchPersonMatchesContentView::nameTextOf(duplicate.person, id), row);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    texts->addWidget(nameLabel);
    QStringList details;
    if (const QString life = FamilySearchPersonMatchesContentView::lifeTextOf(duplicate.person); !life.isEmpty())
        details << life;
    // A score of 0 adds no text. Otherwise it is scaled and rounded, so 0.876 shows as
    // qRound(87.6) = 88.
    if (duplicate.score > 0)
        details << text("_FamilySearchPersonMatchesContentView_Score").arg(qRound(duplicate.score * 100));
    auto *detailLabel = new QLabel(details.join(QStringLiteral("   ")), row);
    detailLabel->setObjectName(QStringLiteral("detailLabel"));
    detailLabel->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(detailLabel);
    layout->addLayout(texts, 1);
    auto button = [row, layout](const char *objectName, const QString &title, bool enabled) {
        auto *b = new QPushButton(title, row);
        b->setObjectName(QLatin1String(objectName));
        // An auto-default button inside a QDialog could be pressed by the Enter key.
        b->setAutoDefault(false);
        b->setEnabled(enabled);
        layout->addWidget(b);
        return b;
    };
    // With no delegate the four buttons are still created, but disabled. Merge and Compare also
    // need the delegate's consent.
    auto *d = m_delegate;
    QPushButton *mergeButton = button("mergeButton", text("_FamilySearchPersonDuplicatesContentView_MergeButton"),
                                      d && d->familySearchPersonDuplicatesContentViewCanMerge(this));
    QPushButton *compareButton = button("compareButton", text("_FamilySearchPersonMatchesContentView_CompareButton"),
                                        d && d->familySearchPersonDuplicatesContentViewCanCompare(this));
    QPushButton *rejectButton = button("rejectMatchButton", text("_FamilySearchPersonMatchesContentView_RejectButton"), d);
    QPushButton *contextButton = button("showContextButton", text("_FamilySearchPersonMatchesContentView_ContextButton"), d);
    connect(mergeButton, &QPushButton::clicked, this, [this, id] {
        if (m_delegate)
            m_delegate->familySearchPersonDuplicatesContentViewWantsToMergeFamilySearchID(this, id);
    });
    connect(compareButton, &QPushButton::clicked, this, [this, id] {
        if (m_delegate)
            m_delegate->familySearchPersonDuplicatesContentViewWantsToCompareLocalPersonToFamilySearchID(this, id);
    });
    connect(rejectButton, &QPushButton::clicked, this, [this, id] {
        if (m_delegate)
            m_delegate->familySearchPersonDuplicatesContentViewWantsToRejectMatchFamilySearchID(this, id);
    });
    // The button goes along as the responsibleView argument. Holding its raw pointer works because
    // this handler runs only on that button's own click.
    connect(contextButton, &QPushButton::clicked, this, [this, id, contextButton] {
        if (m_delegate)
            m_delegate->familySearchPersonDuplicatesContentViewWantsToShowContextOfFamilySearchID(this, id, contextButton);
    });
    return row;
}

void FamilySearchPersonDuplicatesContentView::reloadData()
{
    m_reloadedOnce = true;
    replaceRows(m_tableView, m_rows, m_duplicates.size(), [this](qsizetype i) { return makeRow(m_duplicates.at(i)); });
}

void FamilySearchPersonDuplicatesContentView::resizeEvent(QResizeEvent *event)
{
    FamilySearchBaseContentView::resizeEvent(event);
    // The explanation wraps, so its height depends on the width and is worked out again on each
    // resize. In a view 400 high with a 50 high text, the rows start at y = 50 and get 350.
    const int top = m_explanationLabel->heightForWidth(width());
    m_explanationLabel->setGeometry(0, 0, width(), top);
    m_tableViewScrollView->setGeometry(0, top, width(), height() - top);
}
