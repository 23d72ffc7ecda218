/*
 * Builds the view of one conflict and turns clicks into its outcome. The constructor creates the
 * controls, the finishing buttons among them, and observes whether the conflict can be resolved;
 * layoutViews() then stacks explanation, identification row, table and footer. The finishing
 * actions pass through beginFinishing(), which lets one of them succeed, and then call the
 * conflict's completion. teardown() must run while the conflict still exists, because it removes
 * the observer.
 */
#include "ConflictResolutionControllerMacUserInterfaceConflictView.h"

#include "core/merge/ConflictResolutionControllerConflict.h"
#include "core/model/Person.h"
#include "corewidgets/InteractiveTreeView.h"
#include "editor/widgets/PersonContextWidget.h"
#include "merge/ConflictResolutionControllerMacUserInterfacePropertiesTableView.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/BaseSheet.h"
#include "panes/BaseSheetFooterView.h"

#include "platform/L10n.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using Property = ConflictResolutionControllerConflictBaseProperty;
using Table = ConflictResolutionControllerMacUserInterfacePropertiesTableView;

namespace {
// This row is kept free even when there are no names to show; layoutViews() and paintEvent() both
// count on it.
constexpr int IdentificationRowHeight = 20;
}

ConflictResolutionControllerMacUserInterfaceConflictView::ConflictResolutionControllerMacUserInterfaceConflictView(
    const QRect &frame, ConflictResolutionControllerConflict *conflict, BaseSheet *userInterface, bool showCancelButton,
    bool showResolveLeftRightButtons, QWidget *parent)
    : QWidget(parent)
    , m_conflict(conflict)
    , m_userInterface(userInterface)
    , m_manageBottomButtons(userInterface != nullptr)
    , m_showCancelButton(showCancelButton)
    , m_showResolveLeftRightButtons(showResolveLeftRightButtons)
{
    setGeometry(frame);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table sets its own height from its rows, so the scroll area must not resize it. The 10
    // below is only a starting height.
    m_scroll->setWidgetResizable(false);
    m_table = new Table(QRect(0, 0, std::max(1, width()), 10));
    m_scroll->setWidget(m_table);
    if (m_conflict)
        m_table->setPropertiesToDisplay(m_conflict->conflictPropertiesToPresent());
    // The footer has to exist before the first addButton(), which uses it as the parent. Whether
    // the view places its buttons is decided here for good and does not change when teardown()
    // clears the sheet pointer.
    if (m_manageBottomButtons) {
        auto *footer = new BaseSheetFooterView(this);
        footer->setBaseSheet(m_userInterface);
        m_footer = footer;
    }
    // The order of these calls is the order on screen from the right edge inwards: Resolve is
    // outermost and Cancel, added last, is furthest left.
    addButton(L10n::app(QStringLiteral("_ConflictResolutionControllerMacUserInterfaceConflictView_ResolveButton")),
              ResolveTag, &ConflictResolutionControllerMacUserInterfaceConflictView::resolved);
    if (m_showResolveLeftRightButtons) {
        addButton(L10n::app(QStringLiteral("_ConflictResolutionControllerMacUserInterfaceConflictView_UseRightVersionButton")),
                  FinishTag, &ConflictResolutionControllerMacUserInterfaceConflictView::useRightVersion);
        addButton(L10n::app(QStringLiteral("_ConflictResolutionControllerMacUserInterfaceConflictView_UseLeftVersionButton")),
                  FinishTag, &ConflictResolutionControllerMacUserInterfaceConflictView::useLeftVersion);
    }
    if (m_showCancelButton)
        addButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")), FinishTag,
                  &ConflictResolutionControllerMacUserInterfaceConflictView::cancel);
    const auto label = [this](const QString &text, bool bold) {
        auto *l = new QLabel(text, this);
        l->setTextInteractionFlags(Qt::NoTextInteraction);
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        } else {
            l->setWordWrap(true);
        }
        return l;
    };
    if (m_conflict && !m_conflict->explanationString().isEmpty())
        m_explanation = label(m_conflict->explanationString(), false);
    // Names are shown for both sides or for neither, so a single one never stands without its
    // counterpart.
    if (m_conflict && !m_conflict->leftSideUserIdentification().isEmpty()
        && !m_conflict->rightSideUserIdentification().isEmpty()) {
        m_leftIdentification = label(m_conflict->leftSideUserIdentification(), true);
        m_rightIdentification = label(m_conflict->rightSideUserIdentification(), true);
    }
    const QString contextTitle = L10n::app(QStringLiteral("_ConflictResolutionControllerMacUserInterface_DisplayContextButton"));
    const auto contextButton = [this, &contextTitle](void (ConflictResolutionControllerMacUserInterfaceConflictView::*action)()) {
        auto *b = new QPushButton(contextTitle, this);
        QFont f = b->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        b->setFont(f);
        // Otherwise the button could become the one that Return presses in a dialog.
        b->setAutoDefault(false);
        b->adjustSize();
        connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return b;
    };
    if (m_conflict && m_conflict->leftSidePersonToUseForUserContextPresentation())
        m_leftContext = contextButton(&ConflictResolutionControllerMacUserInterfaceConflictView::showLeftSideContext);
    if (m_conflict && m_conflict->rightSidePersonToUseForUserContextPresentation())
        m_rightContext = contextButton(&ConflictResolutionControllerMacUserInterfaceConflictView::showRightSideContext);
    // Registered once the buttons exist, because the handler enables and disables them. The view
    // itself is the key under which teardown() removes the observer.
    if (m_conflict)
        m_conflict->addObserver(this, ConflictResolutionControllerConflict::CanBeResolvedKey,
                                [this](const QString &, bool isPrior) {
                                    if (!isPrior)
                                        canBeResolvedChanged();
                                },
                                Observable::Initial);
    // A widget that is not shown yet gets no resize event, so the first layout is done by hand.
    layoutViews();
}

ConflictResolutionControllerMacUserInterfaceConflictView::~ConflictResolutionControllerMacUserInterfaceConflictView()
{
    teardown();
}

// Creates a finishing button and appends it to m_buttons, whose order layoutViews() follows.
// Without a footer the button has no parent and stays hidden until the embedding page places it,
// so teardown() has to delete it. The tag lets resolveButton() and canBeResolvedChanged() find
// Resolve without comparing titles.
QPushButton *ConflictResolutionControllerMacUserInterfaceConflictView::addButton(
    const QString &title, int tag, void (ConflictResolutionControllerMacUserInterfaceConflictView::*action)())
{
    auto *button = new QPushButton(title, m_footer);
    button->setAutoDefault(false);
    button->setProperty("tag", tag);
    button->adjustSize();
    button->setVisible(m_footer != nullptr);
    connect(button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
    m_buttons.append(button);
    return button;
}

QList<QPushButton *> ConflictResolutionControllerMacUserInterfaceConflictView::conflictResolutionButtons() const
{
    return m_manageBottomButtons ? QList<QPushButton *>() : m_buttons;
}

QPushButton *ConflictResolutionControllerMacUserInterfaceConflictView::resolveButton() const
{
    for (QPushButton *b : m_buttons)
        if (b->property("tag").toInt() == ResolveTag)
            return b;
    return nullptr;
}

// Enables Resolve to match the conflict. The check for an earlier click matters in useVersion():
// it sets resolutions after the buttons were disabled, and the change this causes in the conflict
// would otherwise switch Resolve on again.
void ConflictResolutionControllerMacUserInterfaceConflictView::canBeResolvedChanged()
{
    const bool can = m_conflict && m_conflict->canBeResolved() && !m_userClickedAnyButton;
    for (QPushButton *b : m_buttons)
        if (b->property("tag").toInt() == ResolveTag)
            b->setEnabled(can);
}

// The gate for the finishing actions: the first call returns true and disables the buttons, later
// ones return false, as does a call after teardown(). Nothing resets the flag, so call it only
// when the action will really go through.
bool ConflictResolutionControllerMacUserInterfaceConflictView::beginFinishing()
{
    if (m_userClickedAnyButton || !m_conflict)
        return false;
    m_userClickedAnyButton = true;
    for (QPushButton *b : m_buttons)
        b->setEnabled(false);
    return true;
}

void ConflictResolutionControllerMacUserInterfaceConflictView::resolved()
{
    // beginFinishing() comes last in the condition on purpose. Were it asked first, a call on a
    // conflict with undecided properties would use up the one click and leave the buttons
    // disabled.
    if (!m_conflict || !m_conflict->canBeResolved() || !beginFinishing())
        return;
    m_conflict->markAsResolvedAndCallCompletionBlock();
}

// Settles the open properties on one side and finishes. With UseRight, the resolutions UseLeft,
// Undecided and NoChoice become UseLeft, UseRight and NoChoice.
void ConflictResolutionControllerMacUserInterfaceConflictView::useVersion(int resolution)
{
    if (!beginFinishing())
        return;
    // Only what is still undecided takes the side; choices made stand.
    for (Property *property : m_conflict->conflictPropertiesToPresent())
        if (dynamic_cast<ConflictResolutionControllerConflictBaseLeftRightProperty *>(property)
            && property->resolution() == Property::Undecided)
            property->setResolution(resolution);
    // The rows show the new choice before the completion runs. The completion stays the last step,
    // since it may lead to this view being torn down.
    for (auto *row : m_table->propertyViews())
        row->update();
    m_conflict->markAsResolvedAndCallCompletionBlock();
}

void ConflictResolutionControllerMacUserInterfaceConflictView::useLeftVersion()
{
    useVersion(Property::UseLeft);
}

void ConflictResolutionControllerMacUserInterfaceConflictView::useRightVersion()
{
    useVersion(Property::UseRight);
}

void ConflictResolutionControllerMacUserInterfaceConflictView::cancel()
{
    if (!beginFinishing())
        return;
    m_conflict->cancelAndCallCompletionBlock();
}

void ConflictResolutionControllerMacUserInterfaceConflictView::showLeftSideContext()
{
    // Once a finishing button was clicked no new popover opens. A missing person or button is
    // handled in showContextOfObject().
    if (!m_userClickedAnyButton && m_conflict)
        showContextOfObject(m_conflict->leftSidePersonToUseForUserContextPresentation(), m_leftContext);
}

void ConflictResolutionControllerMacUserInterfaceConflictView::showRightSideContext()
{
    if (!m_userClickedAnyButton && m_conflict)
        showContextOfObject(m_conflict->rightSidePersonToUseForUserContextPresentation(), m_rightContext);
}

void ConflictResolutionControllerMacUserInterfaceConflictView::showContextOfObject(BaseObject *person, QWidget *view)
{
    // The cast to Person further down is unchecked, so the entity has to be tested before it.
    if (!person || !view || !person->isKindOfEntity(QStringLiteral("Person")))
        return;
    // A second click on the same button closes the popover.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(view))
        return;
    auto context = std::make_shared<PersonContextWidget>(static_cast<Person *>(person));
    // The member keeps the popover alive after this method returns and lets teardown() close it.
    // Opening another one replaces it.
    m_contextWidget = context;
    context->showAttachedToView(view, QSize(), BaseFloatingWidget::Edge::Top);
    // The persons are being merged (one may belong to the other tree): the context only shows.
    if (InteractiveTreeView *tree = context->interactiveTreeView()) {
        tree->setIsInReadOnlyMode(true);
        tree->update();
    }
}

int ConflictResolutionControllerMacUserInterfaceConflictView::explanationHeight(int width) const
{
    if (!m_explanation)
        return 0;
    // The 32 are the margins of 16 on both sides. The height stops at 100: a text needing 48 gets
    // 48, one needing 160 gets 100.
    return std::min(100, m_explanation->heightForWidth(std::max(1, width - 32)));
}

// Stacks the parts from the top down. At 900 by 520 with a footer and an explanation 40 high, top
// is 64, the identification row ends at 84, the scroll area starts at 85 and is 383 high, and the
// footer begins at 468. It can be called at any time and does nothing after teardown().
void ConflictResolutionControllerMacUserInterfaceConflictView::layoutViews()
{
    if (m_tornDown || !m_table)
        return;
    const int w = width();
    const int h = height();
    const int footer = m_manageBottomButtons ? FooterHeight : 0;
    int top = 0;
    if (m_explanation) {
        const int eh = explanationHeight(w);
        m_explanation->setGeometry(16, 12, w - 32, eh);
        top = eh + 24;
    }
    // The columns come from the table's own functions, so the names stand above the values they
    // belong to.
    const ConflictPropertyColumn left = Table::viewXRangeForPropertyLeftSideValueForWidth(w);
    const ConflictPropertyColumn right = Table::viewXRangeForPropertyRightSideValueForWidth(w);
    // With a label, the button sits at the right end of the column and the label gives up that
    // width. Without one, the button moves to the start of the column.
    const auto placeSide = [top](const ConflictPropertyColumn &column, QLabel *label, QPushButton *button) {
        const int buttonWidth = button ? button->width() : 0;
        if (label) {
            label->setGeometry(column.start, top, column.length - buttonWidth, IdentificationRowHeight);
            if (button)
                button->move(column.start + column.length - buttonWidth,
                             top + (IdentificationRowHeight - button->height()) / 2);
        } else if (button) {
            button->move(column.start, top);
        }
    };
    placeSide(left, m_leftIdentification, m_leftContext);
    placeSide(right, m_rightIdentification, m_rightContext);
    m_scroll->setGeometry(0, top + IdentificationRowHeight + 1, w,
                          std::max(0, h - footer - IdentificationRowHeight - top - 1));
    // The rows take the whole width, less the scroller's when they need one.
    m_table->resize(std::max(1, w), m_table->height());
    // Called directly because a hidden table gets no resize event. This first pass at full width
    // finds out how high the rows are.
    m_table->layoutViews();
    // Only rows that do not fit need the scroll bar. The narrower table wraps its text
    // differently, so the heights are worked out again.
    if (m_table->height() > m_scroll->height()) {
        m_table->resize(std::max(1, w - m_scroll->verticalScrollBar()->sizeHint().width()), m_table->height());
        m_table->layoutViews();
    }
    if (m_footer) {
        m_footer->setGeometry(0, h - footer, w, footer);
        int cursor = w - 12;
        for (QPushButton *b : std::as_const(m_buttons)) {
            // Back to the natural size first; without this the 8 added below would make the button
            // wider at each layout.
            b->adjustSize();
            const int bw = b->width() + 8;
            // Buttons go from right to left, 4 apart. At a width of 900 the cursor starts at 888:
            // a button 92 wide becomes 100, starts at 788, and the next one ends at 784.
            b->setGeometry(cursor - bw, footer / 2 - b->height() / 2, bw, b->height());
            cursor -= bw + 4;
        }
    }
    // The separating line is painted, not a widget, and may have moved with the explanation's
    // height.
    update();
}

void ConflictResolutionControllerMacUserInterfaceConflictView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void ConflictResolutionControllerMacUserInterfaceConflictView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Has to agree with layoutViews(): an explanation 40 high gives 40 + 24 + 20 = 84, the one row
    // of pixels left free above the scroll area at 85. The added 0.5 centres the line on that row.
    const int b = m_explanation ? explanationHeight(width()) + 24 + IdentificationRowHeight : IdentificationRowHeight;
    p.setPen(QColor::fromRgbF(0.757f, 0.757f, 0.757f));
    p.drawLine(QPointF(0, b + 0.5), QPointF(width(), b + 0.5));
}

// Cuts the ties to everything outside the view; it runs when the sheet drops the view and again
// from the destructor. The observer has to go before the pointer is cleared, or the conflict could
// still call a deleted view. With m_conflict null, the finishing and context actions do nothing.
void ConflictResolutionControllerMacUserInterfaceConflictView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_contextWidget) {
        m_contextWidget->close();
        m_contextWidget.reset();
    }
    if (m_conflict)
        m_conflict->removeObserver(this);
    m_conflict = nullptr;
    // The rows hold pointers to the conflict's properties and must let go of them too.
    if (m_table)
        m_table->teardown();
    m_userInterface = nullptr;
    // Handed to a page's bar they may live elsewhere; they go with the view.
    for (QPushButton *b : std::as_const(m_buttons))
        b->deleteLater();
    m_buttons.clear();
}
