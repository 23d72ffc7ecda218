/*
 * Asks the user which possible duplicates to merge with an object. The left list holds the objects
 * to merge, the right list the candidates for the selected one, and areas beside the lists show
 * the chosen entries. Control runs from left to right: a new query reloads the left list, its row
 * sets m_selectedObjectToMerge, and that fills the right list, whose selection decides hint,
 * editor and merge button. m_reloading silences selection signals while lists are rebuilt, and
 * m_answered lets a page answer once. setupSubviews must run before the update methods.
 */
#include "MergeQueryDuplicateObjectsView.h"

#include "core/merge/MergeController.h"
#include "core/merge/MergeDuplicateObjectsUserQuery.h"
#include "core/model/BaseObject.h"
#include "lists/pickers/EntitySelectionWidgets.h"

#include "platform/CommonColorsHelper.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QProgressBar>

#include <cmath>

namespace {

constexpr int HeaderInsetX = 4;
constexpr int HeaderInsetY = 8;
constexpr int HintInset = 8;

// Measuring in neededWidthForHeight and drawing in paintEvent both take this font; with two
// different fonts the number would no longer fit its badge.
QFont counterFont()
{
    QFont font;
    font.setPointSize(12);
    return font;
}

QFont hintFont()
{
    QFont font;
    font.setPointSize(12);
    return font;
}

// A missing entry, or one of another type, gives a null pointer.
BaseObject *objectOf(const QVariantMap &information)
{
    return information.value(MergeDuplicateObjectsUserQuery::ManagedObjectKey).value<BaseObject *>();
}

// The rows are cells laid over the items: the items carry their names only for typing ahead in
// the list, the delegate draws the selection and leaves the text to the cell.
class RowBackgroundDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills in the text from the item, so clearing has to come after it. Without
        // the HasDisplay flag the style reserves no room for a text either.
        QStyledItemDelegate::initStyleOption(option, index);
        option->text.clear();
        option->features &= ~QStyleOptionViewItem::HasDisplay;
    }
};

} // namespace

// --- The badge -----------------------------------------------------------------------------

MergeQueryDuplicateObjectsViewObjectsToMergeCounterButton::MergeQueryDuplicateObjectsViewObjectsToMergeCounterButton(
    QWidget *parent)
    : QWidget(parent)
{
    // Clicks on the badge go to what lies beneath it, so the number does not get in the way of
    // selecting the row.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

// This repaints but does not resize. A longer number needs a wider badge, so the cell calls
// placeBadge after setting the counter.
void MergeQueryDuplicateObjectsViewObjectsToMergeCounterButton::setCounter(quint64 counter)
{
    m_counter = counter;
    update();
}

void MergeQueryDuplicateObjectsViewObjectsToMergeCounterButton::setBackgroundStyle(BackgroundStyle style)
{
    m_backgroundStyle = style;
    update();
}

int MergeQueryDuplicateObjectsViewObjectsToMergeCounterButton::neededWidthForHeight(int height) const
{
    const QFontMetricsF metrics(counterFont());
    const QRectF text = metrics.boundingRect(QRectF(0, 0, MaxCounterStringWidth, height), Qt::AlignLeft | Qt::AlignTop,
                                             counterString());
    const float needed = float(2 * CounterBackgroundInset) + float(text.width());
    // The width is rounded up and is at least the height, which keeps short numbers in a full
    // circle. With a height of 16, a needed width of 13.2 gives 16 and one of 21.3 gives 22.
    return std::max(height, int(std::ceil(needed)));
}

void MergeQueryDuplicateObjectsViewObjectsToMergeCounterButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool emphasized = m_backgroundStyle == Emphasized;
    const QRectF bounds = rect();
    p.setPen(Qt::NoPen);
    p.setBrush(emphasized ? QColor(Qt::white) : QColor(Qt::lightGray));
    // A radius of half the height makes the ends semicircles; where width equals height the badge
    // is a circle.
    p.drawRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
    p.setFont(counterFont());
    p.setPen(emphasized ? QColor(Qt::lightGray) : QColor(Qt::white));
    const QFontMetricsF metrics(counterFont());
    const QString text = metrics.elidedText(counterString(), Qt::ElideRight, bounds.width());
    p.drawText(bounds.translated(0.25, 0.5), Qt::AlignCenter, text);
}

// --- The rows ------------------------------------------------------------------------------

MergeQueryDuplicateObjectsViewObjectsToMergeCellView::MergeQueryDuplicateObjectsViewObjectsToMergeCellView(QWidget *parent)
    : MergeQueryMatchingObjectViewMatchingObjectsCellView(parent)
{
    m_badge = new MergeQueryDuplicateObjectsViewObjectsToMergeCounterButton(this);
    // The base cell can show a score; these rows show the badge in its place, which is why
    // setTexts gets a plain 0 below.
    setShowsScore(false);
}

void MergeQueryDuplicateObjectsViewObjectsToMergeCellView::configureWithDuplicateObjectToMergeInformation(
    const QVariantMap &information)
{
    m_object = objectOf(information);
    // A missing count reads as 0. The counter must be set before placeBadge, which takes the badge
    // width from the counter's text.
    m_badge->setCounter(information.value(MergeDuplicateObjectsUserQuery::PossibleObjectsCountKey).toULongLong());
    placeBadge();
    const auto [main, additional] = textsForObject(m_object, QStringLiteral("title"));
    setTexts(main, additional, 0);
}

void MergeQueryDuplicateObjectsViewObjectsToMergeCellView::setEmphasized(bool on)
{
    m_badge->setBackgroundStyle(on ? MergeQueryDuplicateObjectsViewObjectsToMergeCounterButton::Emphasized
                                   : MergeQueryDuplicateObjectsViewObjectsToMergeCounterButton::Normal);
}

// The two spaces of 4 pixels match those in placeBadge: a badge 24 wide gives an inset of 32.
// Until the constructor has created the badge, the inset is the plain margin of 4.
int MergeQueryDuplicateObjectsViewObjectsToMergeCellView::trailingInset() const
{
    // The texts end where the badge begins, with the same space as at the start.
    return m_badge ? m_badge->neededWidthForHeight(BadgeHeight) + 8 : 4;
}

void MergeQueryDuplicateObjectsViewObjectsToMergeCellView::placeBadge()
{
    const int badgeWidth = m_badge->neededWidthForHeight(BadgeHeight);
    // Centred vertically and set off from the right edge by 4 and 4 pixels. In a cell 200 wide, a
    // badge of 24 starts at 200 - 4 - 24 - 4 = 168, exactly where trailingInset ends the texts.
    m_badge->setGeometry(width() - 4 - badgeWidth - 4, (height() - BadgeHeight) / 2, badgeWidth, BadgeHeight);
}

void MergeQueryDuplicateObjectsViewObjectsToMergeCellView::resizeEvent(QResizeEvent *event)
{
    MergeQueryMatchingObjectViewMatchingObjectsCellView::resizeEvent(event);
    // The badge is positioned from the right edge, so each new cell size moves it.
    placeBadge();
}

MergeQueryDuplicateObjectsViewPossibleObjectsCellView::MergeQueryDuplicateObjectsViewPossibleObjectsCellView(QWidget *parent)
    : MergeQueryMatchingObjectViewMatchingObjectsCellView(parent)
{
    setScoreWidth(40);
}

void MergeQueryDuplicateObjectsViewPossibleObjectsCellView::configureWithPossibleObjectToMergeInformation(
    const QVariantMap &information)
{
    m_object = objectOf(information);
    const auto [main, additional] = textsForObject(m_object, QStringLiteral("title"));
    // A candidate without a stored score is given 0.
    setTexts(main, additional, information.value(MergeDuplicateObjectsUserQuery::CompareScoreKey).toDouble());
}

// --- The page ------------------------------------------------------------------------------

MergeQueryDuplicateObjectsView *MergeQueryDuplicateObjectsView::queryMergeDuplicateObjectsViewForUserQuery(
    MergeDuplicateObjectsUserQuery *query)
{
    // Callers must expect null, both for a missing query and for an entity other than the four
    // below.
    if (!query)
        return nullptr;
    const QRect frame(0, 0, 100, 100);
    MergeQueryDuplicateObjectsView *view = nullptr;
    const QString entity = query->entityName();
    if (entity == QLatin1String("Person"))
        view = new MergeQueryDuplicatePersonsView(frame, query);
    else if (entity == QLatin1String("Family"))
        view = new MergeQueryDuplicateFamiliesView(frame, query);
    else if (entity == QLatin1String("Source"))
        view = new MergeQueryDuplicateSourcesView(frame, query);
    else if (entity == QLatin1String("Place"))
        view = new MergeQueryDuplicatePlacesView(frame, query);
    if (!view)
        return nullptr;
    // Building waits until the object is fully constructed, because a base constructor would not
    // reach what the subclass overrides, such as showLowerView. The update comes second since it
    // fills the lists that setupSubviews creates.
    view->setupSubviews();
    view->updateViewForChangedUserQuery();
    return view;
}

// The base class is initialised before m_userQuery, so the controller is taken from the parameter.
// A null query leaves the page without a controller.
MergeQueryDuplicateObjectsView::MergeQueryDuplicateObjectsView(const QRect &frame, MergeDuplicateObjectsUserQuery *query,
                                                               QWidget *parent)
    : MergeContentView(frame, query ? query->mergeController() : nullptr, parent)
    , m_userQuery(query)
{
}

MergeQueryDuplicateObjectsView::~MergeQueryDuplicateObjectsView()
{
    // Named with its class because a destructor does not dispatch to subclasses. After an earlier
    // teardown the call returns at once.
    MergeQueryDuplicateObjectsView::teardown();
}

void MergeQueryDuplicateObjectsView::teardown()
{
    if (isTornDown())
        return;
    // The picker goes first, as its commit callback leads back into this page. The hosted editors
    // and lower views are cleared next, while the query and its objects are still in place.
    if (m_picker) {
        m_picker->close();
        m_picker.reset();
    }
    m_leftEditor.clear();
    m_leftLower.clear();
    m_rightEditor.clear();
    m_rightLower.clear();
    if (m_leftBar)
        m_leftBar->teardown();
    if (m_rightBar)
        m_rightBar->teardown();
    if (m_userQuery)
        m_userQuery->teardown();
    // The query is torn down with the page. With both pointers null, methods such as
    // mergeWithSelectedObjects and selectOtherObject return early if they are still called.
    m_userQuery = nullptr;
    m_selectedObjectToMerge = nullptr;
    MergeContentView::teardown();
}

QString MergeQueryDuplicateObjectsView::objectToMergeHeaderText() const
{
    // The subclass supplies the word that completes the text key: if k.one is "Person", the key is
    // _Merge_QueryDuplicateObjects_PersonToMerge_Header. Without a word the literal NOT SET
    // appears. The other texts below are built the same way.
    const Kind k = kind();
    return k.one ? text(QStringLiteral("_Merge_QueryDuplicateObjects_%1ToMerge_Header").arg(QLatin1String(k.one)))
                 : QStringLiteral("NOT SET");
}

QString MergeQueryDuplicateObjectsView::possiblyDuplicateObjectsHeaderText() const
{
    // This header speaks of several objects and so uses k.several, unlike the other four texts,
    // which use k.one.
    const Kind k = kind();
    return k.several
               ? text(QStringLiteral("_Merge_QueryDuplicateObjects_PossiblyDuplicate%1_Header").arg(QLatin1String(k.several)))
               : QStringLiteral("NOT SET");
}

QString MergeQueryDuplicateObjectsView::noDuplicateObjectsFoundDescription() const
{
    const Kind k = kind();
    return k.one ? text(QStringLiteral("_Merge_QueryDuplicateObjects_NoDuplicateObjectsFoundDescription_%1")
                            .arg(QLatin1String(k.one)))
                 : QStringLiteral("NOT SET");
}

QString MergeQueryDuplicateObjectsView::possiblyDuplicateObjectDescription() const
{
    const Kind k = kind();
    return k.one ? text(QStringLiteral("_Merge_QueryDuplicateObjects_PossiblyDuplicateObjectDescription_%1")
                            .arg(QLatin1String(k.one)))
                 : QStringLiteral("NOT SET");
}

QString MergeQueryDuplicateObjectsView::selectedMultiplePossiblyDuplicateObjectsDescription() const
{
    const Kind k = kind();
    return k.one ? text(QStringLiteral("_Merge_QueryDuplicateObjects_SelectedMultiplePossiblyDuplicateObjectsDescription_%1")
                            .arg(QLatin1String(k.one)))
                 : QStringLiteral("NOT SET");
}

QString MergeQueryDuplicateObjectsView::placeholderText() const
{
    // NoHint falls to the default and yields an empty string, which paintEvent takes as a sign to
    // draw no hint.
    switch (m_placeholderTextType) {
    case NoDuplicatesFound:
        return noDuplicateObjectsFoundDescription();
    case SelectPossibleDuplicates:
        return possiblyDuplicateObjectDescription();
    case SeveralSelected:
        return selectedMultiplePossiblyDuplicateObjectsDescription();
    default:
        return QString();
    }
}

void MergeQueryDuplicateObjectsView::setupSubviews()
{
    const auto makeList = [this](QAbstractItemView::SelectionMode mode) {
        auto *list = new QListWidget(this);
        list->setFrameShape(QFrame::NoFrame);
        list->setFocusPolicy(Qt::StrongFocus);
        list->setSelectionMode(mode);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The delegate has the list as its parent, because setItemDelegate does not take
        // ownership.
        list->setItemDelegate(new RowBackgroundDelegate(list));
        return list;
    };
    m_objectsList = makeList(QAbstractItemView::SingleSelection);
    m_possibleList = makeList(QAbstractItemView::ExtendedSelection);
    connect(m_objectsList, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing and refilling the list changes the selection as well; the reloading method's
        // caller updates the page once afterwards.
        if (m_reloading)
            return;
        // The list keeps one row selected: a click that clears it selects the row again.
        if (m_objectsList->selectedItems().isEmpty() && m_objectsList->count() > 0) {
            const int row = std::max(0, m_objectsList->currentRow());
            // Selecting the row emits the signal again. That nested call finds a selection and
            // does the update, so this one just returns.
            m_objectsList->item(row)->setSelected(true);
            return;
        }
        updateViewForSelectedObjectToMergeRow(m_objectsList->currentRow());
    });
    connect(m_possibleList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_reloading)
            updateViewForSelectedPossibleObjectsToMergeRows(selectedPossibleRows());
    });
    // A double click merges directly. It bypasses the merge button and its enabled state, so
    // mergeWithSelectedObjects makes its own checks.
    connect(m_possibleList, &QListWidget::itemDoubleClicked, this, [this] { mergeWithSelectedObjects(); });
    // Both bottom containers are created together or not at all, so later code tests one of them
    // for the pair.
    if (usesBottomContainers()) {
        m_bottomLeft = new QWidget(this);
        m_bottomRight = new QWidget(this);
    }
    m_topLeft = new QWidget(this);
    m_topRight = new QWidget(this);
    const QString entity = m_userQuery ? m_userQuery->entityName() : QString();
    // The entity name is part of the identifier, so that sorting for persons, for example, is kept
    // apart from sorting for places.
    m_leftBar = new MergeListSortingView(
        QRect(0, 0, 100, ListSortingViewsHeight), this,
        QStringLiteral("MergeQueryDuplicateObjectsView_ListSortingViewForObjectsToMerge_%1").arg(entity), this);
    m_rightBar = new MergeListSortingView(
        QRect(0, 0, 100, ListSortingViewsHeight), this,
        QStringLiteral("MergeQueryDuplicateObjectsView_ListSortingViewForPossibleObjects_%1").arg(entity), this);
    // The sorting callbacks tell the bars apart by comparing with m_leftBar and m_rightBar, and a
    // changed sorting reloads the lists. Both bars, the lists and the areas therefore have to
    // exist before anything is restored.
    m_leftBar->restoreFromDefaults();
    m_rightBar->restoreFromDefaults();
    updateColors();
    layoutSubviews();
}

MergeQueryDuplicateObjectsView::Sections MergeQueryDuplicateObjectsView::sections() const
{
    Sections s{};
    const int w = width();
    const int h = height();
    // One pixel between the sections is left for the separator: a width of 1000 gives 499 on the
    // left and 500 on the right, and 499 + 1 + 500 is 1000 again.
    s.leftSection = (w - 1) / 2;
    s.rightSection = w - s.leftSection - 1;
    s.leftList = int(std::floor(float(s.leftSection) * TableViewsToContainerViewsWidthFraction));
    // The list takes a fixed share of its section, rounded down; the areas get the rest less one
    // pixel for the separator between them.
    s.leftAreas = s.leftSection - s.leftList - 1;
    s.rightList = int(std::floor(float(s.rightSection) * TableViewsToContainerViewsWidthFraction));
    s.rightAreas = s.rightSection - s.rightList - 1;
    const QFontMetrics metrics(questionHeaderFont());
    // Both headers are measured with word wrap at their own width, and the taller one sets the
    // common band. Heights of 17 and 34 give 2 * 8 + 34 = 50. The width is kept at 1 or more for
    // very narrow pages.
    const int left = metrics.boundingRect(QRect(0, 0, std::max(1, s.leftSection - 2 * HeaderInsetX), 1000),
                                          Qt::TextWordWrap, objectToMergeHeaderText()).height();
    const int right = metrics.boundingRect(QRect(0, 0, std::max(1, s.rightSection - 2 * HeaderInsetX), 1000),
                                           Qt::TextWordWrap, possiblyDuplicateObjectsHeaderText()).height();
    s.header = 2 * HeaderInsetY + std::max(left, right);
    s.inner = h - s.header;
    // With bottom containers one pixel again separates the halves: an inner height of 560 gives
    // 280 above and 279 below.
    s.upper = usesBottomContainers() ? s.inner / 2 : s.inner;
    s.lower = usesBottomContainers() ? s.inner - s.upper - 1 : 0;
    return s;
}

void MergeQueryDuplicateObjectsView::layoutSubviews()
{
    // A layout request that comes before setupSubviews finds no lists and has nothing to place.
    if (!m_objectsList)
        return;
    const Sections s = sections();
    const int w = width();
    const int h = height();
    // In widget coordinates (y grows downwards): bars and areas start under the header band.
    m_leftBar->setGeometry(0, s.header, s.leftList, ListSortingViewsHeight);
    // The sorting bar takes its height from the top of the list, so bar and list together fill the
    // space under the header.
    m_objectsList->setGeometry(0, s.header + ListSortingViewsHeight, s.leftList, s.inner - ListSortingViewsHeight);
    m_topLeft->setGeometry(s.leftList + 1, s.header, s.leftAreas, s.upper);
    m_rightBar->setGeometry(s.leftSection + 1, s.header, s.rightList, ListSortingViewsHeight);
    m_possibleList->setGeometry(s.leftSection + 1, s.header + ListSortingViewsHeight, s.rightList,
                                s.inner - ListSortingViewsHeight);
    // Placed from the right edge, which is the same as starting one pixel after the right list,
    // since the widths in sections() add up to the page width.
    m_topRight->setGeometry(w - s.rightAreas, s.header, s.rightAreas, s.upper);
    if (m_bottomLeft) {
        m_bottomLeft->setGeometry(s.leftList + 1, h - s.lower, s.leftAreas, s.lower);
        m_bottomRight->setGeometry(w - s.rightAreas, h - s.lower, s.rightAreas, s.lower);
    }
    update();
}

void MergeQueryDuplicateObjectsView::updateColors()
{
    MergeContentView::updateColors();
    m_leftSideBackgroundColor = questionLeftSideColor();
    m_rightSideBackgroundColor = questionRightSideColor();
    const auto paintList = [](QListWidget *list, const QColor &color) {
        // Colours can be set before the lists and bars exist, hence the null checks; setupSubviews
        // calls updateColors again once they do.
        if (!list)
            return;
        QPalette p = list->palette();
        p.setColor(QPalette::Base, color);
        list->setPalette(p);
    };
    if (m_leftBar)
        m_leftBar->setBackgroundColor(m_leftSideBackgroundColor);
    if (m_rightBar)
        m_rightBar->setBackgroundColor(m_rightSideBackgroundColor);
    paintList(m_objectsList, m_leftSideBackgroundColor);
    paintList(m_possibleList, m_rightSideBackgroundColor);
    update();
}

void MergeQueryDuplicateObjectsView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Painting uses the same sections() as layoutSubviews, so the lines fall into the one-pixel
    // gaps between the child widgets. A change to one method needs the other to follow.
    const Sections s = sections();
    const int w = width();
    const int h = height();
    const bool dark = CommonColorsHelper::isDarkAppearance();
    p.fillRect(QRect(0, 0, s.leftSection, h), m_leftSideBackgroundColor);
    p.fillRect(QRect(s.leftSection, 0, w - s.leftSection, h), m_rightSideBackgroundColor);
    const QColor leftHeader = dark ? QColor::fromRgbF(0.10f, 0.11f, 0.13f) : QColor::fromRgbF(0.922f, 0.933f, 0.961f);
    const QColor rightHeader = dark ? leftHeader : m_rightSideBackgroundColor;
    p.fillRect(QRect(0, 0, s.leftSection, s.header), leftHeader);
    p.fillRect(QRect(s.leftSection + 1, 0, s.rightSection, s.header), rightHeader);
    p.setFont(questionHeaderFont());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(HeaderInsetX, 0, s.leftSection - 2 * HeaderInsetX, s.header), Qt::AlignCenter | Qt::TextWordWrap,
               objectToMergeHeaderText());
    p.drawText(QRect(s.leftSection + 1 + HeaderInsetX, 0, s.rightSection - 2 * HeaderInsetX, s.header),
               Qt::AlignCenter | Qt::TextWordWrap, possiblyDuplicateObjectsHeaderText());
    p.setPen(separatorsColor());
    if (usesBottomContainers()) {
        // This is the gap between upper and lower area. With a height of 600, a header of 40 and a
        // lower part of 279, y is 320, which is also 40 + 280.
        const int y = h - s.lower - 1;
        p.drawLine(0, y, s.leftSection, y);
        p.drawLine(w - s.rightAreas, y, w, y);
    }
    p.drawLine(0, s.header - 1, w, s.header - 1);
    p.drawLine(s.leftSection, 0, s.leftSection, h);
    p.drawLine(s.leftList, s.header, s.leftList, h);
    p.drawLine(s.leftSection + 1 + s.rightList, s.header, s.leftSection + 1 + s.rightList, h);

    const QString hint = placeholderText();
    if (hint.isEmpty())
        return;
    // No duplicates: the hint takes the whole right section; otherwise the right areas.
    const QRect area = m_placeholderTextType == NoDuplicatesFound
                           ? QRect(s.leftSection + 1, s.header, s.rightSection, s.inner)
                           : QRect(w - s.rightAreas, s.header, s.rightAreas, s.inner);
    // The hint is painted last, and its background covers the separators that run through its
    // area.
    p.fillRect(area, m_rightSideBackgroundColor);
    p.setFont(hintFont());
    p.setPen(CommonColorsHelper::tertiaryLabelColor());
    p.drawText(area.adjusted(HintInset, HintInset, -HintInset, -HintInset), Qt::AlignCenter | Qt::TextWordWrap, hint);
}

void MergeQueryDuplicateObjectsView::setUserQuery(MergeDuplicateObjectsUserQuery *query)
{
    if (query != m_userQuery) {
        // A replaced query is torn down here. Passing the current one again keeps it and only
        // refreshes the page.
        if (m_userQuery)
            m_userQuery->teardown();
        m_userQuery = query;
    }
    updateViewForChangedUserQuery();
}

QList<QVariantMap> MergeQueryDuplicateObjectsView::possibleObjectsInformation() const
{
    // Without a selected object there is no ID to ask with, and the empty result makes the page
    // show that nothing was found.
    if (!m_userQuery || !m_selectedObjectToMerge)
        return {};
    return m_userQuery->possibleObjectsInformationForCurrentObjectToMergeUniqueID(m_selectedObjectToMerge->uniqueID());
}

void MergeQueryDuplicateObjectsView::reloadObjectsToMerge()
{
    // From here to the end the selection handlers stay silent. The caller has to call
    // updateViewForSelectedObjectToMergeRow afterwards, as both callers do, or the right side
    // keeps showing the old state.
    m_reloading = true;
    BaseObject *previous = m_selectedObjectToMerge;
    m_objectsList->clear();
    // The object shown before, else the one the question asks to show first (after a merge,
    // the next pair), else the first: an empty selection is not allowed.
    BaseObject *wanted = previous ? previous : m_userQuery ? m_userQuery->objectToMergeToSelect() : nullptr;
    int select = -1;
    const QList<QVariantMap> rows = m_userQuery ? m_userQuery->objectsToMergeInformation() : QList<QVariantMap>();
    for (int row = 0; row < rows.size(); ++row) {
        auto *item = new QListWidgetItem(m_objectsList);
        item->setSizeHint(QSize(10, MergeQueryMatchingObjectViewMatchingObjectsCellView::CellHeight));
        auto *cell = new MergeQueryDuplicateObjectsViewObjectsToMergeCellView;
        cell->configureWithDuplicateObjectToMergeInformation(rows.at(row));
        // The last row has no line below it: of three rows, 0 and 1 get a separator.
        cell->setDrawSeparator(row + 1 < rows.size());
        item->setText(MergeQueryMatchingObjectViewMatchingObjectsCellView::textsForObject(
                          cell->managedObject(), QStringLiteral("title")).first);
        m_objectsList->setItemWidget(item, cell);
        if (wanted && cell->managedObject() == wanted)
            select = row;
    }
    // This also applies when the wanted object is not among the rows. For an empty query, select
    // stays at -1 and no row becomes current.
    if (select < 0 && !rows.isEmpty())
        select = 0;
    m_objectsList->setCurrentRow(select);
    if (select >= 0) {
        m_objectsList->item(select)->setSelected(true);
        m_objectsList->scrollToItem(m_objectsList->item(select), QAbstractItemView::PositionAtCenter);
    }
    m_reloading = false;
}

// The first scroll in reloadObjectsToMerge happens while the factory's page is still 100 by 100,
// so the current row is centred again here.
void MergeQueryDuplicateObjectsView::wasAdded()
{
    if (QListWidgetItem *item = m_objectsList ? m_objectsList->currentItem() : nullptr)
        m_objectsList->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

// The rows follow the order of possibleObjectsInformation(), since later code uses a row number as
// an index into that list. No row is selected at the end, and the caller updates hint and merge
// button.
void MergeQueryDuplicateObjectsView::reloadPossibleObjects()
{
    m_reloading = true;
    m_possibleList->clear();
    const QList<QVariantMap> rows = possibleObjectsInformation();
    for (int row = 0; row < rows.size(); ++row) {
        auto *item = new QListWidgetItem(m_possibleList);
        item->setSizeHint(QSize(10, MergeQueryMatchingObjectViewMatchingObjectsCellView::CellHeight));
        auto *cell = new MergeQueryDuplicateObjectsViewPossibleObjectsCellView;
        cell->configureWithPossibleObjectToMergeInformation(rows.at(row));
        cell->setDrawSeparator(row + 1 < rows.size());
        item->setText(MergeQueryMatchingObjectViewMatchingObjectsCellView::textsForObject(
                          cell->managedObject(), QStringLiteral("title")).first);
        m_possibleList->setItemWidget(item, cell);
    }
    m_possibleList->setCurrentRow(-1);
    m_possibleList->clearSelection();
    m_reloading = false;
}

// Row numbers come in ascending order, regardless of the order in which the user clicked.
QList<int> MergeQueryDuplicateObjectsView::selectedPossibleRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_possibleList->count(); ++row)
        if (m_possibleList->item(row)->isSelected())
            rows << row;
    return rows;
}

void MergeQueryDuplicateObjectsView::updateViewForChangedUserQuery()
{
    reloadObjectsToMerge();
    // The current row is passed on explicitly, because its change during the reload was not
    // reported.
    updateViewForSelectedObjectToMergeRow(m_objectsList->currentRow());
}

void MergeQueryDuplicateObjectsView::updateViewForSelectedObjectToMergeRow(int row)
{
    const QList<QVariantMap> rows = m_userQuery ? m_userQuery->objectsToMergeInformation() : QList<QVariantMap>();
    // The row is -1 when the list is empty. The page then has no selected object, hides the left
    // areas and finds no candidates.
    const bool none = row < 0 || row >= rows.size();
    m_topLeft->setVisible(!none);
    if (m_bottomLeft)
        m_bottomLeft->setVisible(!none);
    // This must be set before reloadPossibleObjects, which asks the query for the candidates of
    // exactly this object.
    m_selectedObjectToMerge = none ? nullptr : objectOf(rows.at(row));
    for (int r = 0; r < m_objectsList->count(); ++r)
        if (auto *cell = qobject_cast<MergeQueryDuplicateObjectsViewObjectsToMergeCellView *>(
                m_objectsList->itemWidget(m_objectsList->item(r))))
            cell->setEmphasized(r == row);
    reloadPossibleObjects();
    if (none) {
        m_leftEditor.clear();
        m_leftLower.clear();
    } else {
        m_leftEditor.showEditorForObject(m_selectedObjectToMerge, m_topLeft);
        if (m_bottomLeft)
            showLowerView(m_leftLower, m_selectedObjectToMerge, m_bottomLeft);
    }
    // The reloaded right list has no selection, and its signals were silenced, so the state
    // without a selection is set by this call.
    updateViewForSelectedPossibleObjectsToMergeRows({});
}

void MergeQueryDuplicateObjectsView::updateViewForSelectedPossibleObjectsToMergeRows(const QList<int> &rows)
{
    const QList<QVariantMap> possible = possibleObjectsInformation();
    const auto showAreas = [this](bool on) {
        m_topRight->setVisible(on);
        if (m_bottomRight)
            m_bottomRight->setVisible(on);
    };
    bool canMerge = false;
    if (possible.isEmpty()) {
        m_placeholderTextType = NoDuplicatesFound;
        // List and bar are hidden because the hint for this case is painted across the whole right
        // section, and child widgets would cover it.
        m_possibleList->setVisible(false);
        m_rightBar->setVisible(false);
        showAreas(false);
    } else {
        m_possibleList->setVisible(true);
        m_rightBar->setVisible(true);
        if (rows.isEmpty()) {
            m_placeholderTextType = SelectPossibleDuplicates;
            showAreas(false);
        } else if (rows.size() == 1 && rows.front() < possible.size()) {
            // One selected candidate is the single case with an editor and without a hint.
            m_placeholderTextType = NoHint;
            showAreas(true);
            canMerge = true;
            BaseObject *object = objectOf(possible.at(rows.front()));
            m_rightEditor.showEditorForObject(object, m_topRight);
            if (m_bottomRight)
                showLowerView(m_rightLower, object, m_bottomRight);
        } else {
            // Several candidates can be merged in one go, but no single one can be shown, so a
            // hint takes the editor's place.
            m_placeholderTextType = SeveralSelected;
            showAreas(true);
            canMerge = true;
        }
    }
    // With a hint on the page, the editor and lower view of an earlier selection must not remain.
    if (m_placeholderTextType != NoHint) {
        m_rightEditor.clear();
        m_rightLower.clear();
    }
    // The button may not have been requested yet; rightAlignedBottomButtons then works out the
    // same state itself. Once an answer is given, no later selection enables it again.
    if (m_mergeButton)
        m_mergeButton->setEnabled(canMerge && !m_answered);
    update();
}

void MergeQueryDuplicateObjectsView::showLowerView(MergeHostedView &view, BaseObject *object, QWidget *container)
{
    view.showTreeForObject(object, container);
}

// For places a map takes the position of the tree.
void MergeQueryDuplicatePlacesView::showLowerView(MergeHostedView &view, BaseObject *object, QWidget *container)
{
    view.showMapForObject(object, container);
}

QList<QPushButton *> MergeQueryDuplicateObjectsView::leftAlignedBottomButtons()
{
    if (!m_otherButton)
        m_otherButton = bottomButtonWithTitle(text(QStringLiteral("_Merge_QueryMatchingObject_SelectOtherObject")),
                                              [this] { selectOtherObject(); });
    return {m_otherButton};
}

QList<QPushButton *> MergeQueryDuplicateObjectsView::rightAlignedBottomButtons()
{
    if (!m_mergeButton) {
        m_mergeButton = bottomButtonWithTitle(text(QStringLiteral("_Merge_QueryMatchingObject_MergeWithSelectedObjects")),
                                              [this] { mergeWithSelectedObjects(); });
        // The first selection update may have come before the button existed, so the state is read
        // from the list, which itself may be missing before setupSubviews.
        m_mergeButton->setEnabled(!m_answered && m_possibleList && !selectedPossibleRows().isEmpty());
        m_doneButton = bottomButtonWithTitle(text(QStringLiteral("_Merge_QueryDuplicateObject_Done")),
                                             [this] { stopMergingDuplicateObjects(); });
    }
    return {m_mergeButton, m_doneButton};
}

void MergeQueryDuplicateObjectsView::mergeWithSelectedObjects()
{
    // One answer per page: the controller brings a new page for the next question.
    if (m_answered || !m_userQuery || !m_selectedObjectToMerge)
        return;
    const QList<int> rows = selectedPossibleRows();
    MergeController *controller = mergeController();
    if (rows.isEmpty() || !controller)
        return;
    // Set before the controller is told, so that a second double click or a call from within the
    // handling below finds the page answered. Returning earlier, for instance with no row
    // selected, leaves the page open for an answer.
    m_answered = true;
    if (m_mergeButton)
        m_mergeButton->setEnabled(false);
    // The answer is the object's ID plus row numbers in the candidate list. It has to be stored in
    // the query before the controller is told that the query is finished.
    m_userQuery->userSelectedObjectToMergeUniqueID(m_selectedObjectToMerge->uniqueID(), rows);
    controller->delegateDidFinishUserQuery(m_userQuery, false);
}

void MergeQueryDuplicateObjectsView::stopMergingDuplicateObjects()
{
    // This is a request to the controller alone: no selection is stored and m_answered does not
    // change.
    if (MergeController *controller = mergeController())
        controller->delegateRequestsStopMergingDuplicateObjects();
}

void MergeQueryDuplicateObjectsView::selectOtherObject()
{
    MergeController *controller = mergeController();
    if (!controller || !controller->mainManagedObjectContextForPrimaryDatabase() || !m_userQuery ||
        !m_selectedObjectToMerge)
        return;
    // An open picker is closed before the assignment below drops the page's reference to it.
    if (m_picker)
        m_picker->close();
    m_picker = std::make_shared<ObjectSelectionWidget>(controller->mainManagedObjectContextForPrimaryDatabase());
    m_picker->setSelectButtonTitle(text(QStringLiteral("_Common_SelectButton")));
    m_picker->setEntityNameToFetch(m_userQuery->entityName());
    m_picker->setFilteredObjects({m_selectedObjectToMerge});
    m_picker->setAllowsMultiselect(false);
    ObjectSelectionWidget *raw = m_picker.get();
    QPointer<MergeQueryDuplicateObjectsView> self(this);
    // The callback holds a plain pointer to the picker, because a shared one stored inside the
    // picker would keep it alive for good. The QPointer covers a page that is deleted before the
    // commit.
    m_picker->setCommitCallback([self, raw] {
        if (!self)
            return;
        const ObjectList picked = raw->selectedObjects();
        // An empty selection is passed on as null, which selectOtherObjectWidgetDidCommit ignores.
        self->selectOtherObjectWidgetDidCommit(picked.empty() ? nullptr : picked.back());
    });
    m_picker->showAttachedToView(m_otherButton ? static_cast<QWidget *>(m_otherButton) : this, QSize(),
                                 BaseFloatingWidget::Edge::Top);
}

void MergeQueryDuplicateObjectsView::selectOtherObjectWidgetDidCommit(BaseObject *picked)
{
    if (!picked || !m_userQuery || !m_selectedObjectToMerge)
        return;
    m_userQuery->addPossiblyDuplicateObjectToUserQuery(picked, m_selectedObjectToMerge->uniqueID());
    // The count of the row on the left follows.
    reloadObjectsToMerge();
    // The selected object is kept across the reload, so this fills the right list again with the
    // added candidate included.
    updateViewForSelectedObjectToMergeRow(m_objectsList->currentRow());
    if (m_possibleList->count() > 0) {
        // The signals are active again at this point, so selecting the first row also shows its
        // editor and enables the merge button.
        m_possibleList->setCurrentRow(0);
        m_possibleList->item(0)->setSelected(true);
    }
}

void MergeQueryDuplicateObjectsView::setUsesReversedSorting(bool reversed, MergeListSortingView *view)
{
    if (!m_userQuery)
        return;
    if (view == m_leftBar) {
        m_userQuery->setUseReversedSortingForObjectsToMerge(reversed);
        // Reloading the left list looks the selected object up again, so it stays selected at its
        // new position. The right side is rebuilt with it.
        updateViewForChangedUserQuery();
    } else if (view == m_rightBar) {
        m_userQuery->setUseReversedSortingForPossibleObjects(reversed);
        // Sorting the candidates leaves the left list alone. The selection on the right is
        // dropped, since the old row numbers would now mean other objects.
        reloadPossibleObjects();
        updateViewForSelectedPossibleObjectsToMergeRows({});
    }
}

bool MergeQueryDuplicateObjectsView::usesReversedSortingForListSortingView(MergeListSortingView *view)
{
    if (!m_userQuery)
        return false;
    if (view == m_leftBar)
        return m_userQuery->useReversedSortingForObjectsToMerge();
    if (view == m_rightBar)
        return m_userQuery->useReversedSortingForPossibleObjects();
    // Without a query, or for a bar that is neither of the two, the answer is a neutral value:
    // false here, an empty string or list in the methods below.
    return false;
}

QString MergeQueryDuplicateObjectsView::currentSortingIdentifierForListSortingView(MergeListSortingView *view)
{
    if (!m_userQuery)
        return QString();
    if (view == m_leftBar)
        return m_userQuery->currentSortingIdentifierForObjectsToMerge();
    if (view == m_rightBar)
        return m_userQuery->currentSortingIdentifierForPossibleObjects();
    return QString();
}

QStringList MergeQueryDuplicateObjectsView::sortingIdentifiersForListSortingView(MergeListSortingView *view)
{
    if (!m_userQuery)
        return {};
    if (view == m_leftBar)
        return m_userQuery->sortingIdentifiersForObjectsToMerge();
    if (view == m_rightBar)
        return m_userQuery->sortingIdentifiersForPossibleObjects();
    return {};
}

void MergeQueryDuplicateObjectsView::setCurrentSortingIdentifier(const QString &identifier, MergeListSortingView *view)
{
    if (!m_userQuery)
        return;
    if (view == m_leftBar) {
        m_userQuery->setCurrentSortingIdentifierForObjectsToMerge(identifier);
        // As with the reversed order, a new sorting on the left refreshes the whole page, while
        // one on the right reloads the candidates and clears their selection.
        updateViewForChangedUserQuery();
    } else if (view == m_rightBar) {
        m_userQuery->setCurrentSortingIdentifierForPossibleObjects(identifier);
        reloadPossibleObjects();
        updateViewForSelectedPossibleObjectsToMergeRows({});
    }
}

QString MergeQueryDuplicateObjectsView::localizedNameForSortingIdentifier(const QString &identifier)
{
    // The name comes from a static method, so it is available even after teardown has cleared the
    // query.
    return MergeDuplicateObjectsUserQuery::localizedNameForSortingIdentifier(identifier);
}
