/*
 * Keeps a column of criterion rows in step with the search handler's list of keys. Registered as a
 * delegate, it rebuilds the rows when keys are added or removed and refreshes only their contents
 * when values change. Rows reach the handler through this view, so its teardown cuts them off as
 * well. One routine both measures and places the rows, so the required height agrees with the real
 * layout. Tab order is derived from the same row list.
 */
#include "familysearch/FamilySearchPersonSearchSearchParametersView.h"

#include "familysearch/FamilySearchPersonSearchContentView.h"
#include "familysearch/FamilySearchPersonSearchSearchParameterView.h"
#include "platform/L10n.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

FamilySearchPersonSearchSearchParametersView::FamilySearchPersonSearchSearchParametersView(
    FamilySearchPersonSearchContentView *contentView, QWidget *parent)
    : QWidget(parent)
    , m_contentView(contentView)
    , m_handler(contentView ? contentView->searchHandler() : nullptr)
{
    setObjectName(QStringLiteral("searchParametersView"));
    // Registration is paired with removeDelegate in teardown, which the destructor also runs, so
    // the handler does not keep a pointer to a destroyed view.
    if (m_handler)
        m_handler->addDelegate(this);
    m_addButton = new QPushButton(
        L10n::app(QStringLiteral("_FamilySearchPersonSearchSearchParametersView_AddFurtherSearchCriteria"),
                  QStringLiteral("FamilySearch")),
        this);
    m_addButton->setObjectName(QStringLiteral("addFurtherSearchKeyValueButton"));
    QFont small = m_addButton->font();
    small.setPointSizeF(small.pointSizeF() - 1);
    m_addButton->setFont(small);
    m_addButton->setAutoDefault(false);
    connect(m_addButton, &QPushButton::clicked, this, &FamilySearchPersonSearchSearchParametersView::addNewSearchKeyValue);
    m_bottomSeparator = new QFrame(this);
    m_bottomSeparator->setObjectName(QStringLiteral("bottomSeparator"));
    m_bottomSeparator->setFrameShape(QFrame::HLine);
    m_bottomSeparator->setFrameShadow(QFrame::Plain);
    m_bottomSeparator->setForegroundRole(QPalette::Mid);
    resize(1000, 1000);
    // The handler may already hold keys before this view exists, so the first rows are built here
    // without waiting for a report.
    rebuildRows();
}

FamilySearchPersonSearchSearchParametersView::~FamilySearchPersonSearchSearchParametersView()
{
    teardown();
}

// Repeated calls do nothing. The delegate is removed while the handler pointer is still set, and
// each row is torn down because it holds a plain pointer to this view.
void FamilySearchPersonSearchSearchParametersView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_handler)
        m_handler->removeDelegate(this);
    m_handler = nullptr;
    for (FamilySearchPersonSearchSearchParameterView *row : std::as_const(m_rows))
        row->teardown();
    m_contentView = nullptr;
}

// Null after teardown, and also once the handler has been destroyed, because the guarded pointer
// clears itself. Callers have to check it each time.
FamilySearchPersonsSearchHandler *FamilySearchPersonSearchSearchParametersView::searchHandler() const
{
    return m_tornDown ? nullptr : m_handler.data();
}

// Matches rows to keys by name and reuses them, so a surviving row keeps its controls and their
// state. Going from keys A, B to B, C keeps the row for B, creates one for C and retires the one
// for A.
void FamilySearchPersonSearchSearchParametersView::rebuildRows()
{
    FamilySearchPersonsSearchHandler *handler = searchHandler();
    const QStringList keys = handler ? handler->currentSearchKeys() : QStringList();
    QList<FamilySearchPersonSearchSearchParameterView *> rows;
    QList<FamilySearchPersonSearchSearchParameterView *> old = m_rows;
    for (const QString &key : keys) {
        FamilySearchPersonSearchSearchParameterView *row = nullptr;
        for (FamilySearchPersonSearchSearchParameterView *candidate : std::as_const(old))
            if (candidate->searchKey() == key) {
                row = candidate;
                break;
            }
        if (row) {
            // What remains in this list after the loop is exactly the rows to retire; taking a
            // matched row out also stops it from being used twice.
            old.removeOne(row);
        } else {
            // A row's value control is fixed by its key type, so a new key gets a new row rather
            // than a converted one.
            row = new FamilySearchPersonSearchSearchParameterView(this, FamilySearchPersonsSearchHandler::keyTypeForKey(key), this);
            row->setSearchKey(key);
            // A child created after its parent is already visible stays hidden until it is shown
            // explicitly.
            row->show();
        }
        rows << row;
    }
    // Has to be set before the steps below, since the tab chain, the values and the layout all
    // read m_rows.
    m_rows = rows;
    // A row whose key went may be the one whose control is reporting right now: it goes once
    // that report has returned.
    for (FamilySearchPersonSearchSearchParameterView *row : std::as_const(old)) {
        row->teardown();
        row->hide();
        row->deleteLater();
    }
    for (FamilySearchPersonSearchSearchParameterView *row : std::as_const(m_rows)) {
        // A single remaining row cannot be removed, so at least one criterion stays on screen.
        row->setRemoveButtonIsEnabled(m_rows.size() > 1);
        // A key taken or freed in one row changes which keys the others may offer, so the reused
        // rows are rebuilt too.
        row->rebuildKeyMenu();
    }
    // The window's focus chain in row order too; focusNextPrevChild closes the loop.
    const QList<QWidget *> chain = keyViewLoop();
    // Links neighbours only: four controls give three pairs, and an empty chain gives none.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i), chain.at(i + 1));
    updateValues();
    updateAddButton();
    // A change of rows need not resize this view, so resizeEvent cannot be relied on to place
    // them.
    layoutForWidth(width(), true);
}

QList<QWidget *> FamilySearchPersonSearchSearchParametersView::keyViewLoop() const
{
    QList<QWidget *> loop;
    auto take = [&loop](QWidget *control) {
        // Tests isHidden and not isVisible, so controls still count while the window itself has
        // not been shown yet.
        if (control && !control->isHidden() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus))
            loop << control;
    };
    for (FamilySearchPersonSearchSearchParameterView *row : m_rows) {
        take(row->keyPopupButton());
        if (QWidget *field = row->keyViewForKeyboardNavigation())
            take(field);
        else
            take(row->valuePopupButton());
    }
    return loop;
}

bool FamilySearchPersonSearchSearchParametersView::focusNextPrevChild(bool next)
{
    // Tab reaches here from the focused control through its row; from a control of the loop it
    // goes round the loop, from anything else it takes the window's usual way.
    const QList<QWidget *> loop = keyViewLoop();
    const qsizetype at = loop.indexOf(window()->focusWidget());
    if (at < 0)
        return QWidget::focusNextPrevChild(next);
    const qsizetype count = loop.size();
    // Adding count - 1 steps back without a negative remainder. With four controls, back from 0
    // gives 3 % 4 = 3, and forward from 3 gives 4 % 4 = 0. The count is at least 1 here because
    // the focused control was found.
    loop.at((at + (next ? 1 : count - 1)) % count)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void FamilySearchPersonSearchSearchParametersView::updateValues()
{
    FamilySearchPersonsSearchHandler *handler = searchHandler();
    if (!handler)
        return;
    const QStringList keys = handler->currentSearchKeys();
    // Rows and keys are paired by position, and the loop stops at the shorter list should the two
    // differ in length.
    for (qsizetype i = 0; i < m_rows.size() && i < keys.size(); ++i) {
        m_rows.at(i)->setSearchKey(keys.at(i));
        m_rows.at(i)->setSearchValue(handler->currentSearchValueForKey(keys.at(i)));
    }
}

// Needs a handler, a key still unused and fewer keys than the maximum. These depend on the set of
// keys, so rebuildRows is the place that calls it.
void FamilySearchPersonSearchSearchParametersView::updateAddButton()
{
    FamilySearchPersonsSearchHandler *handler = searchHandler();
    if (m_addButton)
        m_addButton->setEnabled(handler && !handler->unusedSearchKeyToInsertAsNew().isEmpty()
                                && handler->currentSearchKeys().size() < FamilySearchPersonsSearchHandler::MaximumSearchKeys);
}

void FamilySearchPersonSearchSearchParametersView::addNewSearchKeyValue()
{
    FamilySearchPersonsSearchHandler *handler = searchHandler();
    const QString key = handler ? handler->unusedSearchKeyToInsertAsNew() : QString();
    if (key.isEmpty())
        return;
    // Giving an unused key a value is what adds the criterion. The loop below finds the new row
    // only if the handler's report has already run rebuildRows; a gender row is passed over
    // because it has no text field.
    handler->setSearchValue(FamilySearchPersonsSearchHandler::defaultValueForNewSearchKey(key), key);
    // The new row's field takes the typing.
    for (FamilySearchPersonSearchSearchParameterView *row : std::as_const(m_rows))
        if (row->searchKey() == key && row->keyViewForKeyboardNavigation())
            row->keyViewForKeyboardNavigation()->setFocus(Qt::OtherFocusReason);
}

int FamilySearchPersonSearchSearchParametersView::requiredHeightForWidth(int width) const
{
    return layoutForWidth(width, false);
}

// Const because it changes no member of this view, yet with layOut set it does move the child
// widgets.
int FamilySearchPersonSearchSearchParametersView::layoutForWidth(int width, bool layOut) const
{
    auto nearest = [](double v) { return int(std::lround(v)); };
    // A width of 1000 gives rows of 564 - 64 = 500 starting at x 250; a width of 400 gives 336
    // starting at 32. Very small widths end at 0 instead of going negative.
    const int rowWidth = qMax(0, qMin(width, MaximumRowAreaWidth) - RowInset);
    const int rowX = width / 2 - rowWidth / 2;
    int y = TopMargin;
    bool first = true;
    for (FamilySearchPersonSearchSearchParameterView *row : m_rows) {
        // The spacing goes between rows only. Two rows of 24 end at 16 + 24 + 6 + 24 = 70, which
        // makes the required height 120.
        if (!first)
            y += RowSpacing;
        first = false;
        const int height = row->requiredHeightForWidth(rowWidth);
        if (layOut)
            row->setGeometry(rowX, y, rowWidth, height);
        y += height;
    }
    if (m_addButton) {
        const QSize fitting = m_addButton->sizeHint();
        const QSize size(fitting.width() + 20, fitting.height() + 3);
        // Centred under the key pop-up, which is 200 wide at the row's left edge, hence 100. The
        // 25 is half the 50-high band kept for the button.
        if (layOut)
            m_addButton->setGeometry(nearest(rowX + 100 - size.width() / 2.0), nearest(y + 25 - fitting.height() / 2.0),
                                     size.width(), size.height());
    }
    const int required = y + AddButtonBandHeight;
    if (layOut && m_bottomSeparator)
        m_bottomSeparator->setGeometry(0, height() - 1, width, 1);
    return required;
}

void FamilySearchPersonSearchSearchParametersView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutForWidth(width(), true);
}

void FamilySearchPersonSearchSearchParametersView::familySearchPersonsSearchHandlerDidAddOrRemoveSearchKeys(
    FamilySearchPersonsSearchHandler *)
{
    // The rows are rebuilt before the content view is told, so a height measured in response
    // already counts the new rows.
    rebuildRows();
    if (m_contentView)
        m_contentView->parametersViewFrameNeedsUpdate();
}

void FamilySearchPersonSearchSearchParametersView::familySearchPersonsSearchHandlerDidUpdateSearchKeyValues(
    FamilySearchPersonsSearchHandler *)
{
    // The set of keys is unchanged here, so the rows stay in place and typing in a field is not
    // interrupted.
    updateValues();
}
