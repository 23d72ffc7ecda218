/*
 * Builds the comparison view from a nib factory and ties its widgets to a compare handler borrowed
 * from the document manager. Calls run two ways: the owner sets the persons and calls start and
 * stop, which go down to the handler, while the handler's reports come back through the delegate
 * methods and end in the table, the match state bar, a sheet or this view's own delegate. The bar
 * moves in and out of the layout as the handler does or does not offer an action. Persons should
 * be set before start, and teardown ends the exchange by giving the handler back.
 */
#include "familysearch/FamilySearchPersonCompareContentView.h"

#include "core/model/Person.h"
#include "familysearch/FamilySearchCompareTableView.h"
#include "familysearch/FamilySearchPersonCompareSheet.h"
#include "familysearch/FamilySearchSelectPlaceSheet.h"
#include "familysearch/FamilySearchStandardAnswers.h"
#include "panes/NibCache.h"
#include "panes/PaneColors.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Runs during static initialisation, so the factory is known under its name before a view is
// constructed. The name must equal what nibName() answers, or loadNib() would not find this
// factory.
const bool nibRegistered = [] {
    NibCache::registerNib(QStringLiteral("FamilySearchPersonCompareContentView"), [](QObject *owner) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(500, 500);
        auto *layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *scrollArea = new QScrollArea(view);
        scrollArea->setObjectName(QStringLiteral("compareTableViewScrollView"));
        scrollArea->setFrameShape(QFrame::NoFrame);
        scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The table keeps the size it gives itself instead of being stretched to the viewport.
        // With the horizontal bar switched off, only its height can be scrolled.
        scrollArea->setWidgetResizable(false);
        auto *table = new FamilySearchCompareTableView;
        scrollArea->setWidget(table);
        layout->addWidget(scrollArea, 1);

        // Made without a parent and left out of the layout on purpose: the bar appears only once
        // updatePersonMatchStateView() finds an action to offer. Until then no parent widget owns
        // it, which is why teardown() has to look after it.
        auto *bar = new FamilySearchPersonCompareContentViewPersonMatchStateBackgroundView;
        bar->setObjectName(QStringLiteral("personMatchStateView"));
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(16, 8, 12, 8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        auto *title = new QLabel(bar);
        title->setObjectName(QStringLiteral("personMatchStateViewTitle"));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        auto *informative = new QLabel(bar);
        informative->setObjectName(QStringLiteral("personMatchStateViewInformative"));
        informative->setWordWrap(true);
        texts->addWidget(title);
        texts->addWidget(informative);
        row->addLayout(texts, 1);
        auto *cancel = new QPushButton(bar);
        cancel->setObjectName(QStringLiteral("personMatchStateViewCancelButton"));
        auto *action = new QPushButton(bar);
        action->setObjectName(QStringLiteral("personMatchStateViewActionButton"));
        action->setDefault(true);
        row->addWidget(cancel);
        row->addWidget(action);
        // The height is settled once, here, with 56 as the floor: a size hint of 48 gives 56, a
        // hint of 70 gives 70.
        bar->setFixedHeight(qMax(56, bar->sizeHint().height()));
        // The cast succeeds only when the owner is already a FamilySearchPersonCompareContentView,
        // so the nib has to be loaded from that class's constructor body or later, not from a base
        // constructor.
        if (auto *contentView = qobject_cast<FamilySearchPersonCompareContentView *>(owner))
            contentView->setNibOutlets(layout, scrollArea, table, bar, title, informative, action, cancel);
        contents.contentView = view;
        return contents;
    });
    return true;
}();

} // namespace

// Mixes the tint colour with a slightly shifted background colour, and is worked out anew on each
// paint, so a changed tint or appearance shows at the next repaint.
QColor FamilySearchPersonCompareContentViewPersonMatchStateBackgroundView::backgroundColor() const
{
    const QColor tint = PaneColors::tintColorIfAvailableOrDefaultColor(this);
    QColor color = PaneColors::blended(tint, 0.9, PaneColors::predominantBackgroundColorShiftedToInvertedByFactor(0.025));
    // Dark appearance replaces the alpha with 0.3, so what lies behind the bar shows through the
    // tint.
    if (CommonColorsHelper::userInterfaceAppearance() == CommonColorsHelper::Dark)
        color.setAlphaF(0.3);
    return color;
}

void FamilySearchPersonCompareContentViewPersonMatchStateBackgroundView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
}

FamilySearchPersonCompareContentView::FamilySearchPersonCompareContentView(FamilySearchDocumentManager *manager, QWidget *parent)
    : FamilySearchBaseContentView(manager, parent)
{
    // Only marks the constant as used; the registration itself happened when it was initialised.
    Q_UNUSED(nibRegistered)
    setObjectName(QStringLiteral("FamilySearchPersonCompareContentView"));
    resize(500, 500);
    // Must come before the handler gets this view as its delegate: the reports write into the
    // outlets that setNibOutlets() fills during this call.
    loadNib();
    // Without a manager there is no handler for the whole life of the view. The setters then drop
    // their values, the getters answer null or an empty string, and start() and stop() do nothing.
    if (manager) {
        m_personCompareHandler = manager->newHandler<FamilySearchPersonCompareHandler>();
        m_personCompareHandler->addDelegate(this);
    }
}

FamilySearchPersonCompareContentView::~FamilySearchPersonCompareContentView()
{
    teardown();
}

void FamilySearchPersonCompareContentView::resizeEvent(QResizeEvent *event)
{
    FamilySearchBaseContentView::resizeEvent(event);
    // The nib content is stretched over the whole view by hand. The check covers a resize that
    // arrives while no content is loaded.
    if (contentView())
        contentView()->setGeometry(rect());
}

// Called by the nib factory from within loadNib(). The outlets are kept as guarded pointers, and
// both buttons lead to the same method, told apart by the flag: false for the action, true for
// cancel.
void FamilySearchPersonCompareContentView::setNibOutlets(QVBoxLayout *layout, QScrollArea *scrollArea,
                                                         FamilySearchCompareTableView *table,
                                                         FamilySearchPersonCompareContentViewPersonMatchStateBackgroundView *bar,
                                                         QLabel *title, QLabel *informative, QPushButton *action,
                                                         QPushButton *cancel)
{
    m_layout = layout;
    m_compareTableViewScrollArea = scrollArea;
    m_compareTableView = table;
    m_personMatchStateView = bar;
    m_personMatchStateViewTitle = title;
    m_personMatchStateViewInformative = informative;
    m_personMatchStateViewActionButton = action;
    m_personMatchStateViewCancelButton = cancel;
    connect(action, &QPushButton::clicked, this, [this] { invokeMatchStateOperation(false); });
    connect(cancel, &QPushButton::clicked, this, [this] { invokeMatchStateOperation(true); });
}

// Can run more than once, since an owner may call it before the destructor does: each step checks
// its pointer and clears it, so a second pass finds nothing left to do here. The table goes first
// because it was given a description that came from the handler.
void FamilySearchPersonCompareContentView::teardown()
{
    if (m_compareTableView) {
        m_compareTableView->teardown();
        m_compareTableView.clear();
    }
    if (m_personCompareHandler) {
        // Taken off the delegate list before the handler is returned, so reports made while it
        // winds down no longer reach a view that is being taken apart.
        m_personCompareHandler->removeDelegate(this);
        m_personCompareHandler->teardownAndReturnToDocumentManager();
        m_personCompareHandler.reset();
    }
    m_delegate = nullptr;
    // A bar that is in the layout belongs to its parent widget and is destroyed with it. One that
    // was never shown, or was taken out again, has no parent and would leak without this delete.
    if (m_personMatchStateView && !m_personMatchStateView->parent())
        delete m_personMatchStateView;
    FamilySearchBaseContentView::teardown();
}

Person *FamilySearchPersonCompareContentView::localPerson() const
{
    return m_personCompareHandler ? m_personCompareHandler->localPerson() : nullptr;
}

// The handler is the only place the person is stored, so nothing is remembered here when there is
// none.
void FamilySearchPersonCompareContentView::setLocalPerson(Person *person)
{
    if (m_personCompareHandler)
        m_personCompareHandler->setLocalPerson(person);
}

QString FamilySearchPersonCompareContentView::familySearchPersonID() const
{
    return m_personCompareHandler ? m_personCompareHandler->familySearchPersonID() : QString();
}

void FamilySearchPersonCompareContentView::setFamilySearchPersonID(const QString &id)
{
    if (m_personCompareHandler)
        m_personCompareHandler->setFamilySearchPersonID(id);
}

void FamilySearchPersonCompareContentView::start()
{
    if (!m_personCompareHandler)
        return;
    m_personCompareHandler->start();
    // Handed over after the handler has started. Later changes to the description arrive as a
    // report that only rebuilds the table.
    if (m_compareTableView)
        m_compareTableView->setCompareTableDescription(m_personCompareHandler->compareTableDescription());
}

void FamilySearchPersonCompareContentView::stop()
{
    if (m_personCompareHandler)
        m_personCompareHandler->stop();
}

// Asks whether the bar sits in the layout, not whether it is visible on screen, so the answer
// holds even while the window itself is hidden.
bool FamilySearchPersonCompareContentView::isPersonMatchStateViewShown() const
{
    return m_personMatchStateView && m_personMatchStateView->parentWidget() && m_layout
           && m_layout->indexOf(m_personMatchStateView) >= 0;
}

// Brings the bar in line with the handler and can be called at any time, as repeated calls with
// the same state change nothing. Placement is settled first, then the texts and buttons are filled
// in.
void FamilySearchPersonCompareContentView::updatePersonMatchStateView()
{
    FamilySearchPersonCompareHandler *handler = m_personCompareHandler.get();
    if (!handler || !m_personMatchStateView || !m_layout)
        return;
    const bool available = handler->userActionForMatchStateAvailable();
    if (!available) {
        if (isPersonMatchStateViewShown()) {
            // Removing the item from the layout leaves the widget with its parent, so the parent
            // is cleared as well. From here on the bar has no owner but this view, until it is
            // inserted again or teardown() deletes it.
            m_layout->removeWidget(m_personMatchStateView);
            m_personMatchStateView->hide();
            m_personMatchStateView->setParent(nullptr);
        }
        return;
    }
    if (!isPersonMatchStateViewShown()) {
        // Index 0 puts the bar above the scroll area, and inserting it gives it the layout's
        // widget as parent. It was hidden or never shown before, hence the explicit show.
        m_layout->insertWidget(0, m_personMatchStateView);
        m_personMatchStateView->show();
    }
    m_personMatchStateViewTitle->setText(handler->userActionForMatchStateTitle());
    m_personMatchStateViewInformative->setText(handler->userActionForMatchStateInformative());
    m_personMatchStateViewActionButton->setText(handler->userActionForMatchStateButtonTitle());
    m_personMatchStateViewActionButton->setEnabled(handler->userActionForMatchStateEnabled());
    const QString cancelTitle = handler->userActionForMatchStateCancelButtonTitle();
    m_personMatchStateViewCancelButton->setText(cancelTitle);
    // An empty title means that the current state has no second choice, so the button vanishes
    // instead of standing there blank.
    m_personMatchStateViewCancelButton->setVisible(!cancelTitle.isEmpty());
    m_personMatchStateViewCancelButton->setEnabled(handler->userActionForMatchStateEnabled());
}

// The handler names an object and a method for each button, and the method is looked up by name at
// run time. It therefore has to be a slot or invokable that takes no arguments, and the selector
// is the bare name without parentheses. A missing target or empty selector makes the click do
// nothing.
void FamilySearchPersonCompareContentView::invokeMatchStateOperation(bool cancel)
{
    FamilySearchPersonCompareHandler *handler = m_personCompareHandler.get();
    if (!handler)
        return;
    QObject *target = cancel ? handler->userActionForMatchStateCancelTarget() : handler->userActionForMatchStateTarget();
    const QByteArray selector = cancel ? handler->userActionForMatchStateCancelSelector() : handler->userActionForMatchStateSelector();
    if (target && !selector.isEmpty())
        QMetaObject::invokeMethod(target, selector.constData());
}

void FamilySearchPersonCompareContentView::familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler)
{
    Q_UNUSED(handler)
    if (!m_personCompareHandler)
        return;
    // The placeholder follows the busy state on each report, and the bar is refreshed too, since
    // its enabled state and texts are read from the same handler.
    if (m_personCompareHandler->isBusy())
        showProgressPlaceholderViewWithMessage(L10n::core(QStringLiteral("_Common_PleaseWaitPlaceholder"), QStringLiteral("CoreCommon")));
    else
        hideProgressPlaceholderView();
    updatePersonMatchStateView();
}

void FamilySearchPersonCompareContentView::familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler,
                                                                                const Error &error, bool critical)
{
    Q_UNUSED(handler) Q_UNUSED(critical)
    FamilySearchStandardAnswers::showError(window(), error);
}

void FamilySearchPersonCompareContentView::familySearchHandlerWantsToAskTheUserAQuestion(
    FamilySearchBaseHandler *handler, const Question &question, std::function<void(int answer)> completionHandler)
{
    Q_UNUSED(handler)
    FamilySearchStandardAnswers::askQuestion(window(), question, std::move(completionHandler));
}

void FamilySearchPersonCompareContentView::familySearchHandlerWantsReasonForChange(
    FamilySearchBaseHandler *handler, const QString &changeDescription, std::function<void(const QString &, bool)> completionHandler)
{
    Q_UNUSED(handler)
    FamilySearchStandardAnswers::askReasonForChange(window(), familySearchDocumentManager(), changeDescription,
                                                    std::move(completionHandler));
}

void FamilySearchPersonCompareContentView::familySearchPersonCompareHandlerHasUpdatedCompareTableDescription(
    FamilySearchPersonCompareHandler *handler)
{
    Q_UNUSED(handler)
    if (m_compareTableView)
        m_compareTableView->rebuild();
}

void FamilySearchPersonCompareContentView::familySearchPersonCompareHandlerHasUpdatedPersonMatchStateOrMode(
    FamilySearchPersonCompareHandler *handler)
{
    Q_UNUSED(handler)
    updatePersonMatchStateView();
}

void FamilySearchPersonCompareContentView::familySearchHandlerDidPinLocalPerson(FamilySearchBaseHandler *handler,
                                                                                Person *person, const QString &id)
{
    Q_UNUSED(handler)
    if (m_delegate)
        m_delegate->familySearchPersonCompareContentViewDidPinLocalPerson(this, person, id);
}

void FamilySearchPersonCompareContentView::familySearchHandlerDidDownloadLocalPerson(FamilySearchBaseHandler *handler,
                                                                                     Person *person, const QString &id)
{
    Q_UNUSED(handler)
    if (m_delegate)
        m_delegate->familySearchPersonCompareContentViewDidDownloadLocalPerson(this, person, id);
}

// The answer tells the handler whether a merge was started; without a delegate it is false.
bool FamilySearchPersonCompareContentView::familySearchPersonCompareHandlerWantsToStartPersonMerge(
    FamilySearchPersonCompareHandler *handler, const QString &survivorFamilySearchID, const QString &duplicateFamilySearchID)
{
    Q_UNUSED(handler)
    return m_delegate && m_delegate->familySearchPersonCompareContentViewWantsToStartPersonMerge(this, survivorFamilySearchID,
                                                                                                 duplicateFamilySearchID);
}

void FamilySearchPersonCompareContentView::familySearchPersonCompareHandlerWantsToCompareLocalPerson(
    FamilySearchPersonCompareHandler *handler, Person *person, const QString &familySearchID)
{
    // The nested sheet is made 6 smaller each way, so content of 820 by 600 asks for 814 by 594.
    // Without content the size is invalid and the sheet falls back to its standard size. It is
    // opened without the wish to close after a link.
    Q_UNUSED(handler)
    const QSize size = contentView() ? contentView()->size() - QSize(6, 6) : QSize();
    FamilySearchPersonCompareSheet::openForLocalPerson(person, familySearchID, familySearchDocumentManager(), window(), size);
}

void FamilySearchPersonCompareContentView::familySearchHandlerWantsUserToSelectNormalizedPlaceName(
    FamilySearchBaseHandler *handler, const QString &placeName, const QList<FamilySearchPlace> &normalizedPlaces,
    const QString &explanation, std::function<void(const FamilySearchPlace &, bool)> completionHandler)
{
    Q_UNUSED(handler) Q_UNUSED(placeName)
    auto sheet = std::make_shared<FamilySearchSelectPlaceSheet>(normalizedPlaces, explanation, familySearchDocumentManager());
    // The callback uses a plain pointer, because a shared one held by the sheet's own callback
    // would keep the sheet alive in a circle. The flag passed on is true for any result other than
    // Selected, so the place counts only when it is false.
    FamilySearchSelectPlaceSheet *raw = sheet.get();
    sheet->openAsSheetModalForWindow(window(), [raw, completionHandler](qint64 result) {
        if (completionHandler)
            completionHandler(raw->selectedFamilySearchPlace(), result != FamilySearchSelectPlaceSheet::Selected);
    });
}
