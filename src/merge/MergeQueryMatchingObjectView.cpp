/*
 * Shows one incoming object on the left, a sortable list of its possible matches in the middle and
 * the chosen match on the right, and sends the user's decision back to the merge controller. The
 * query owns the order of the matches, so a list row number is also the index into the query.
 * Whatever changes the query or its sorting rebuilds the list and then clears the right side; a
 * row change fills the right side again. Merging answers at once, while dropping and adding ask
 * for confirmation first, and all three end in the same answering step. Picking another object
 * only extends the query and leaves it open.
 */
#include "MergeQueryMatchingObjectView.h"

#include "core/merge/MergeController.h"
#include "core/merge/MergeMatchingObjectUserQuery.h"
#include "core/model/BaseObject.h"
#include "core/model/Person.h"
#include "core/model/Place.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "lists/pickers/PersonSelectionWidget.h"

#include "platform/CommonColorsHelper.h"
#include "platform/widgets/AlertPresenter.h"

#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>

namespace {

// The share of the page width given to the middle list; the two side areas split what remains
// after two one-pixel dividers.
constexpr double ListWidthFraction = 0.3;
constexpr int SortingBarHeight = 22;
constexpr int HeaderInsetX = 4;
constexpr int HeaderInsetY = 8;

// Measuring the header band and painting it both take the font from here. With two different fonts
// the wrapped text could outgrow the height computed for it.
QFont headerFont()
{
    return MergeContentView::questionHeaderFont();
}

QString common(const char *key)
{
    return MergeContentView::text(QString::fromLatin1(key));
}

} // namespace

// --- The row -------------------------------------------------------------------------------

std::pair<QString, QString> MergeQueryMatchingObjectViewMatchingObjectsCellView::textsForObject(
    BaseObject *o, const QString &sourceTitleKey)
{
    // A null object, or one of another entity, yields two empty strings. The second text may also
    // be empty for a known entity, and the row then centres the first one.
    QString main, additional;
    if (!o)
        return {main, additional};
    if (o->isKindOfEntity(QStringLiteral("Person"))) {
        main = o->value(QStringLiteral("fullName")).toString();
        if (main.isEmpty())
            main = common("_Common_UnnamedPerson");
        additional = o->value(QStringLiteral("cached_birthDate")).toString();
    } else if (o->isKindOfEntity(QStringLiteral("Family"))) {
        main = o->value(QStringLiteral("familyName")).toString();
        if (main.isEmpty())
            main = common("_Common_UnnamedFamily");
        additional = o->value(QStringLiteral("cached_marriageDate")).toString();
    } else if (o->isKindOfEntity(QStringLiteral("Source"))) {
        // The caller chooses which attribute serves as the title of a source; the other kinds
        // ignore this key.
        main = o->value(sourceTitleKey).toString();
        if (main.isEmpty())
            main = common("_Common_UnnamedSource");
        additional = o->value(QStringLiteral("cached_date")).toString();
    } else if (o->isKindOfEntity(QStringLiteral("Place"))) {
        // The cast relies on the entity check just above. A place is split in two: the part for
        // its first key relation becomes the main text and the rest the additional text, so
        // nothing is shown twice.
        const auto *place = static_cast<Place *>(o);
        main = place->normalLocationStringWithOnlyFirstKeyRelation();
        if (main.isEmpty())
            main = common("_Common_UnnamedPlace");
        additional = place->normalLocationStringOmittingFirstKeyRelation();
    }
    return {main, additional};
}

MergeQueryMatchingObjectViewMatchingObjectsCellView::MergeQueryMatchingObjectViewMatchingObjectsCellView(QWidget *parent)
    : QWidget(parent)
{
    m_score = new QProgressBar(this);
    // The bar works in whole percent, so scores between 0 and 1 are scaled by 100 before they are
    // set.
    m_score->setRange(0, 100);
    m_score->setTextVisible(false);
    m_score->setFixedSize(50, 10);
    m_main = new QLabel(this);
    QFont font = m_main->font();
    font.setPointSize(12);
    m_main->setFont(font);
    m_additional = new QLabel(this);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSize(10);
    m_additional->setFont(mono);
    QPalette p = m_additional->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::PlaceholderText));
    m_additional->setPalette(p);
    // Mouse events pass through the row widget to the list below it. Without this the row would
    // swallow the clicks that select it and the double click that merges.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MergeQueryMatchingObjectViewMatchingObjectsCellView::setTexts(const QString &main, const QString &additional,
                                                                   double score)
{
    // The uncut name is kept apart from the label, because the label may hold a shortened version.
    // Each layout starts again from this copy, so a widened row gets its full name back.
    m_fullMain = main;
    m_main->setText(main);
    m_additional->setText(additional);
    m_additional->setVisible(!additional.isEmpty());
    // Adding 0.5 before the cast rounds to the nearest percent: 0.876 gives 87.6, then 88.1, and
    // so 88. The cast alone would give 87.
    m_score->setValue(int(score * 100 + 0.5));
    m_score->setToolTip(QString::number(score, 'f', 2));
    layoutCellView();
}

void MergeQueryMatchingObjectViewMatchingObjectsCellView::setShowsScore(bool on)
{
    // The flag is stored as well as applied to the bar, since the layout reads it to decide
    // whether the texts start after the bar or in its place.
    m_showsScore = on;
    m_score->setVisible(on);
    layoutCellView();
}

void MergeQueryMatchingObjectViewMatchingObjectsCellView::setScoreWidth(int width)
{
    m_score->setFixedWidth(width);
    layoutCellView();
}

void MergeQueryMatchingObjectViewMatchingObjectsCellView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutCellView();
}

// Places the parts by hand from the current size, so it has to run again after every change of
// text, bar width, bar visibility or row size; the setters and the resize handler do so.
void MergeQueryMatchingObjectViewMatchingObjectsCellView::layoutCellView()
{
    const int w = width();
    const int h = height();
    m_score->move(4 + 20, (h - m_score->height()) / 2);
    // With the bar at its initial width of 50 the texts start at 24 + 50 + 4 = 78, without it at
    // 24.
    const int x = m_showsScore ? 4 + 20 + m_score->width() + 4 : 4 + 20;
    // The trailing inset keeps room at the end of the row for what a subclass puts there. The
    // minimum of 10 keeps the width positive in very narrow rows.
    const int textWidth = std::max(10, w - x - trailingInset());
    if (!m_additional->text().isEmpty()) {
        // Two lines share the height: in a row 40 high the name takes y 4 to 20 and the additional
        // text starts at 20 with a height of 14.
        m_main->setGeometry(x, 4, textWidth, h / 2 - 4);
        m_additional->setGeometry(x, h / 2, textWidth, h / 2 - 6);
    } else {
        const int mh = m_main->sizeHint().height();
        m_main->setGeometry(x, (h - mh) / 2, textWidth, mh);
    }
    // The whole name as tool tip when it does not fit.
    const bool cut = m_main->fontMetrics().horizontalAdvance(m_fullMain) > textWidth;
    m_main->setToolTip(cut ? m_fullMain : QString());
    // The text is shortened in the middle, so the beginning and the end of a long name both stay
    // readable.
    m_main->setText(cut ? m_main->fontMetrics().elidedText(m_fullMain, Qt::ElideMiddle, textWidth) : m_fullMain);
}

void MergeQueryMatchingObjectViewMatchingObjectsCellView::paintEvent(QPaintEvent *)
{
    if (!m_drawSeparator)
        return;
    QPainter p(this);
    p.setPen(QColor(0, 0, 0, 13));
    // The half pixel offset puts the line on the centre of the bottom pixel row. It starts at x
    // 20, a little before the texts.
    p.drawLine(QPointF(20, height() - 0.5), QPointF(width(), height() - 0.5));
}

// --- The page ------------------------------------------------------------------------------

MergeQueryMatchingObjectView *MergeQueryMatchingObjectView::queryMatchingObjectViewForUserQuery(
    MergeMatchingObjectUserQuery *query)
{
    // Builds the page that fits the query's entity. The result is null without a query or for an
    // entity with no page, so callers have to check it.
    if (!query)
        return nullptr;
    const QRect frame(0, 0, 100, 100);
    MergeQueryMatchingObjectView *view = nullptr;
    const QString entity = query->entityName();
    if (entity == QLatin1String("Person"))
        view = new MergeQueryMatchingPersonView(frame, query);
    else if (entity == QLatin1String("Family"))
        view = new MergeQueryMatchingFamilyView(frame, query);
    else if (entity == QLatin1String("Source"))
        view = new MergeQueryMatchingSourceView(frame, query);
    else if (entity == QLatin1String("Place"))
        view = new MergeQueryMatchingPlaceView(frame, query);
    if (!view)
        return nullptr;
    // Both calls run on the finished object, so the overrides of the subclass take effect, which
    // they would not inside the base constructor. The order matters: filling the page uses the
    // list and containers that the first call creates.
    view->setupSubviews();
    view->updateViewForChangedUserQuery();
    return view;
}

MergeQueryMatchingObjectView::MergeQueryMatchingObjectView(const QRect &frame, MergeMatchingObjectUserQuery *query,
                                                           QWidget *parent)
    : MergeContentView(frame, query ? query->mergeController() : nullptr, parent)
    , m_userQuery(query)
{
}

MergeQueryMatchingObjectView::~MergeQueryMatchingObjectView()
{
    // The call is qualified because subclass overrides can no longer be reached from a destructor.
    // It does nothing if the page has been torn down before.
    MergeQueryMatchingObjectView::teardown();
}

// Safe to repeat: the guard ends a second call before anything is touched. The page's own parts go
// first and the base class last.
void MergeQueryMatchingObjectView::teardown()
{
    if (isTornDown())
        return;
    if (m_picker) {
        m_picker->close();
        m_picker.reset();
    }
    m_leftEditor.clear();
    m_leftLower.clear();
    m_rightEditor.clear();
    m_rightLower.clear();
    if (m_listSortingView)
        m_listSortingView->teardown();
    if (m_userQuery)
        m_userQuery->teardown();
    // Clearing the pointer turns later callbacks into no-ops, since the row, sorting, picker and
    // answer handlers all test it first.
    m_userQuery = nullptr;
    MergeContentView::teardown();
}

void MergeQueryMatchingObjectView::setupSubviews()
{
    m_list = new QListWidget(this);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFocusPolicy(Qt::StrongFocus);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // Rebuilding the list also changes the current row. Those changes are ignored here, as the
        // rows are then incomplete and the code that rebuilds sets the right side itself.
        if (m_reloading || !m_userQuery)
            return;
        updateViewForSelectedObject(m_userQuery->possibleObjectForMainContextAtIndex(row));
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { mergeWithSelectedObject(); });
    // The lower containers exist only for kinds that use them. Elsewhere their pointers stay null,
    // and that is what the layout and update code tests.
    if (usesBottomContainers()) {
        m_bottomLeft = new QWidget(this);
        m_bottomRight = new QWidget(this);
    }
    m_topLeft = new QWidget(this);
    m_topRight = new QWidget(this);
    const QString entity = m_userQuery ? m_userQuery->entityName() : QString();
    m_listSortingView = new MergeListSortingView(
        QRect(0, 0, 100, SortingBarHeight), this,
        QStringLiteral("MergeQueryMatchingObjectView_ListSortingView_%1").arg(entity), this);
    // Restoring waits until the member is assigned, because the sorting callbacks reject any view
    // other than that member. The list and the right containers exist by now too, and those
    // callbacks need them.
    m_listSortingView->restoreFromDefaults();
    updateColors();
    layoutSubviews();
}

int MergeQueryMatchingObjectView::headerHeight() const
{
    const int w = width();
    // These widths must match those in the layout and in painting. At a width of 1000 the left
    // header is wrapped to 349 - 8 = 341 pixels and the right one, which spans list and right
    // area, to 650 - 8 = 642.
    const int t = int(std::floor(w * ListWidthFraction));
    const int l = (w - t - 1) / 2;
    const int s = w - 1 - l;
    const QFontMetrics metrics(headerFont());
    const int left = metrics.boundingRect(QRect(0, 0, std::max(1, l - 2 * HeaderInsetX), 1000), Qt::TextWordWrap,
                                          objectToMergeHeaderText()).height();
    const int right = metrics.boundingRect(QRect(0, 0, std::max(1, s - 2 * HeaderInsetX), 1000), Qt::TextWordWrap,
                                           possiblyMatchingObjectsHeaderText()).height();
    // Both headers share one band, so the one that wraps to more lines sets its height.
    return 2 * HeaderInsetY + std::max(left, right);
}

void MergeQueryMatchingObjectView::layoutSubviews()
{
    // A resize can arrive before the subviews are created, and there is nothing to place then.
    if (!m_list)
        return;
    const int w = width();
    const int h = height();
    const int t = int(std::floor(w * ListWidthFraction));
    // The columns and two dividers fill the width exactly: 1000 gives 349 + 1 + 300 + 1 + 349. At
    // 1001 the spare pixel goes to the left area, 350 against 349.
    const int l = (w - t - 1) / 2;
    const int r = w - t - 1 - l - 1;
    const int header = headerHeight();
    const int inner = h - header;
    const int upper = usesBottomContainers() ? inner / 2 : inner;
    // One pixel between the upper and lower areas is left for the divider: an inner height of 601
    // gives 300 above and 300 below.
    const int lower = usesBottomContainers() ? inner - upper - 1 : 0;
    // In widget coordinates (y grows downwards): the upper areas under the header band.
    m_topLeft->setGeometry(0, header, l, upper);
    m_topRight->setGeometry(w - r, header, r, upper);
    if (m_bottomLeft) {
        m_bottomLeft->setGeometry(0, h - lower, l, lower);
        m_bottomRight->setGeometry(w - r, h - lower, r, lower);
    }
    m_listSortingView->setGeometry(l + 1, header, t, SortingBarHeight);
    m_list->setGeometry(l + 1, header + SortingBarHeight, t, inner - SortingBarHeight);
    update();
}

void MergeQueryMatchingObjectView::updateColors()
{
    MergeContentView::updateColors();
    m_leftSideBackgroundColor = questionLeftSideColor();
    m_rightSideBackgroundColor = questionRightSideColor();
    // Colours may be updated before the subviews exist, so each is tested. Setup calls this method
    // once more after creating them.
    if (m_listSortingView)
        m_listSortingView->setBackgroundColor(m_rightSideBackgroundColor);
    if (m_list) {
        QPalette p = m_list->palette();
        p.setColor(QPalette::Base, m_rightSideBackgroundColor);
        m_list->setPalette(p);
    }
    update();
}

void MergeQueryMatchingObjectView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    // Repeats the column arithmetic of the layout. Change both together, or the dividers will no
    // longer fall into the gaps between the child widgets.
    const int t = int(std::floor(w * ListWidthFraction));
    const int l = (w - t - 1) / 2;
    const int r = w - t - 1 - l - 1;
    const int s = w - 1 - l;
    const int header = headerHeight();
    const bool dark = CommonColorsHelper::isDarkAppearance();
    p.fillRect(QRect(0, 0, l, h), m_leftSideBackgroundColor);
    p.fillRect(QRect(l, 0, w - l, h), m_rightSideBackgroundColor);
    const QColor leftHeader = dark ? QColor::fromRgbF(0.10f, 0.11f, 0.13f) : QColor::fromRgbF(0.922f, 0.933f, 0.961f);
    const QColor rightHeader = dark ? leftHeader : m_rightSideBackgroundColor;
    p.fillRect(QRect(0, 0, l, header), leftHeader);
    p.fillRect(QRect(l + 1, 0, s, header), rightHeader);
    p.setFont(headerFont());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(HeaderInsetX, 0, l - 2 * HeaderInsetX, header), Qt::AlignCenter | Qt::TextWordWrap,
               objectToMergeHeaderText());
    p.drawText(QRect(l + 1 + HeaderInsetX, 0, s - 2 * HeaderInsetX, header), Qt::AlignCenter | Qt::TextWordWrap,
               possiblyMatchingObjectsHeaderText());
    p.setPen(separatorsColor());
    if (usesBottomContainers()) {
        const int inner = h - header;
        const int lower = inner - inner / 2 - 1;
        p.drawLine(0, h - lower - 1, l, h - lower - 1);
        p.drawLine(w - r, h - lower - 1, w, h - lower - 1);
    }
    p.drawLine(0, header - 1, w, header - 1);
    p.drawLine(l, 0, l, h);
    p.drawLine(w - r - 1, header, w - r - 1, h);
    // The right containers are hidden while nothing is selected, so this painted hint shows in
    // their place. The fill also covers the part of the horizontal divider drawn in this column
    // above.
    if (!m_selected) {
        const QRect column(w - r, header, r, h - header);
        p.fillRect(column, m_rightSideBackgroundColor);
        QFont font;
        font.setPointSize(12);
        p.setFont(font);
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(column.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                   selectPossiblyMatchingObjectDescription());
    }
}

void MergeQueryMatchingObjectView::setUserQuery(MergeMatchingObjectUserQuery *query)
{
    // A replaced query is torn down here, so the page treats the query as its own. Passing the
    // current query again keeps it and only refreshes the page.
    if (query != m_userQuery) {
        if (m_userQuery)
            m_userQuery->teardown();
        m_userQuery = query;
    }
    updateViewForChangedUserQuery();
}

void MergeQueryMatchingObjectView::reloadList()
{
    // Silences the row change handler until the list is complete. Callers must therefore update
    // the selected object themselves afterwards, or the right side would keep showing an object
    // whose row is gone.
    m_reloading = true;
    m_list->clear();
    if (m_userQuery) {
        const int count = m_userQuery->compareObjectCount();
        for (int row = 0; row < count; ++row) {
            BaseObject *o = m_userQuery->possibleObjectForMainContextAtIndex(row);
            auto *item = new QListWidgetItem(m_list);
            item->setSizeHint(QSize(10, MergeQueryMatchingObjectViewMatchingObjectsCellView::CellHeight));
            auto *cell = new MergeQueryMatchingObjectViewMatchingObjectsCellView;
            const auto [main, additional] = MergeQueryMatchingObjectViewMatchingObjectsCellView::textsForObject(o);
            cell->setTexts(main, additional, m_userQuery->compareScoreAtIndex(row));
            cell->setDrawSeparator(row + 1 < count);
            // The list takes ownership of the row widget and deletes it with its item, so clearing
            // the list is all the cleanup the rows need.
            m_list->setItemWidget(item, cell);
        }
    }
    // No match is preselected, so merging needs a deliberate choice by the user.
    m_list->setCurrentRow(-1);
    m_list->clearSelection();
    m_reloading = false;
}

void MergeQueryMatchingObjectView::updateViewForChangedUserQuery()
{
    reloadList();
    BaseObject *incoming = m_userQuery ? m_userQuery->objectToMergeForMainContext() : nullptr;
    m_leftEditor.showEditorForObject(incoming, m_topLeft);
    if (m_bottomLeft)
        showLowerView(m_leftLower, incoming, m_bottomLeft);
    // The rebuilt list has no current row, so the right side is emptied to agree with it.
    updateViewForSelectedObject(nullptr);
}

void MergeQueryMatchingObjectView::showLowerView(MergeHostedView &view, BaseObject *object, QWidget *container)
{
    view.showTreeForObject(object, container);
}

void MergeQueryMatchingObjectView::updateViewForSelectedObject(BaseObject *object)
{
    // The stored object drives three things that must agree: whether merging is possible, whether
    // the right containers show, and whether the hint is painted.
    m_selected = object;
    // The button is created only when the bottom bar asks for it, so it may not exist yet; its
    // creation then reads the stored selection.
    if (m_mergeButton)
        m_mergeButton->setEnabled(object != nullptr);
    m_topRight->setVisible(object != nullptr);
    if (m_bottomRight)
        m_bottomRight->setVisible(object != nullptr);
    if (object) {
        m_rightEditor.showEditorForObject(object, m_topRight);
        if (m_bottomRight)
            showLowerView(m_rightLower, object, m_bottomRight);
    } else {
        m_rightEditor.clear();
        m_rightLower.clear();
    }
    update();
}

QList<QPushButton *> MergeQueryMatchingObjectView::leftAlignedBottomButtons()
{
    // The buttons are created on the first call, and later calls return the same ones. Testing one
    // is enough, since the three are created together.
    if (!m_dropButton) {
        m_dropButton = bottomButtonWithTitle(text(QStringLiteral("_Merge_QueryMatchingObject_DropObject")),
                                             [this] { dropObject(); });
        m_addButton = bottomButtonWithTitle(text(QStringLiteral("_Merge_QueryMatchingObject_AddAsNewObject")),
                                            [this] { addAsNewObject(); });
        m_otherButton = bottomButtonWithTitle(text(QStringLiteral("_Merge_QueryMatchingObject_SelectOtherObject")),
                                              [this] { selectOtherObject(); });
    }
    return {m_dropButton, m_addButton, m_otherButton};
}

QList<QPushButton *> MergeQueryMatchingObjectView::rightAlignedBottomButtons()
{
    if (!m_mergeButton) {
        m_mergeButton = bottomButtonWithTitle(text(QStringLiteral("_Merge_QueryMatchingObject_MergeWithSelectedObject")),
                                              [this] { mergeWithSelectedObject(); });
        m_mergeButton->setEnabled(m_selected != nullptr);
    }
    return {m_mergeButton};
}

// The single way out for every decision. The row is the index of the chosen match, or -1 when the
// answer picks none.
void MergeQueryMatchingObjectView::answer(int result, int row)
{
    MergeMatchingObjectUserQuery *query = m_userQuery;
    MergeController *controller = mergeController();
    if (!query || !controller)
        return;
    // Choice and result are stored in the query before the controller is told, because the
    // controller receives only the query. Telling it comes last and uses local copies, so nothing
    // here touches the page afterwards.
    query->selectCompareObjectInformationAtIndex(row);
    query->setResult(result);
    controller->delegateDidFinishUserQuery(query, false);
}

void MergeQueryMatchingObjectView::mergeWithSelectedObject()
{
    const int row = m_list ? m_list->currentRow() : -1;
    // Requires both a current row and a shown object, so a double click or button press without a
    // choice leaves the question open.
    if (row < 0 || !m_selected)
        return;
    answer(MergeUserQuery::MergeWithSelectedObject, row);
}

void MergeQueryMatchingObjectView::askBeforeAnswering(int result)
{
    if (!m_userQuery)
        return;
    const bool drop = result == MergeUserQuery::DropObject;
    auto alert = std::make_shared<AlertPresenter>();
    alert->setMessageText(text(drop ? QStringLiteral("_Merge_QueryMatchingObject_DropObject_Alert_MessageText")
                                    : QStringLiteral("_Merge_QueryMatchingObject_AddAsNewObject_Alert_MessageText")));
    const QString description =
        MergeController::objectDescriptionForManagedObject(m_userQuery->objectToMergeForMainContext());
    alert->setInformativeText(
        text(drop ? QStringLiteral("_Merge_QueryMatchingObject_DropObject_Alert_InformativeText")
                  : QStringLiteral("_Merge_QueryMatchingObject_AddAsNewObject_Alert_InformativeText"))
            .arg(description));
    // The order of the buttons carries meaning: Cancel is added first, so the confirming button is
    // the second, which the handler below tests for.
    alert->addButtonWithTitle(text(QStringLiteral("_Common_CancelButton")));
    alert->addButtonWithTitle(
        text(drop ? QStringLiteral("_Merge_QueryMatchingObject_DropObject_Alert_DropButtonTitle")
                  : QStringLiteral("_Merge_QueryMatchingObject_AddAsNewObject_Alert_AddAsNewObjectButtonTitle")));
    QPointer<MergeQueryMatchingObjectView> self(this);
    // The page can be deleted or given another query while the sheet is open. The guarded pointer
    // covers the first case; comparing with this pointer, which is never dereferenced, covers the
    // second.
    MergeMatchingObjectUserQuery *asked = m_userQuery;
    alert->beginSheetModalForWindow(this, [self, alert, result, asked](int response) {
        alert->teardown();
        // Only the second button answers; Cancel leaves the question open.
        if (!self || response != AlertPresenter::SecondButtonReturn || self->m_userQuery != asked)
            return;
        self->answer(result, -1);
    });
}

void MergeQueryMatchingObjectView::dropObject()
{
    askBeforeAnswering(MergeUserQuery::DropObject);
}

void MergeQueryMatchingObjectView::addAsNewObject()
{
    askBeforeAnswering(MergeUserQuery::AddAsNewObject);
}

std::shared_ptr<BaseObjectSelectionWidget> MergeQueryMatchingObjectView::makeOtherObjectPicker()
{
    // Needs a controller, which the caller has checked. A page without a kind matches none of the
    // names and gets null.
    ManagedObjectContext *context = mergeController()->mainManagedObjectContextForPrimaryDatabase();
    const QString k = QLatin1String(kind());
    if (k == QLatin1String("Person"))
        return std::make_shared<PersonSelectionWidget>(context);
    if (k == QLatin1String("Family"))
        return std::make_shared<FamilySelectionWidget>(context);
    if (k == QLatin1String("Source"))
        return std::make_shared<SourceSelectionWidget>(context);
    if (k == QLatin1String("Place"))
        return std::make_shared<PlaceSelectionWidget>(context);
    return nullptr;
}

BaseObject *MergeQueryMatchingObjectView::pickedObject(BaseObjectSelectionWidget *picker) const
{
    // The person picker has its own accessor for the choice. From the other pickers' lists,
    // families take the last object and the remaining kinds the first; an empty list gives null.
    if (auto *persons = qobject_cast<PersonSelectionWidget *>(picker))
        return persons->selectedPerson();
    const ObjectList selected = picker->selectedObjects();
    if (selected.empty())
        return nullptr;
    return qobject_cast<FamilySelectionWidget *>(picker) ? selected.back() : selected.front();
}

void MergeQueryMatchingObjectView::selectOtherObject()
{
    if (!mergeController() || !mergeController()->mainManagedObjectContextForPrimaryDatabase())
        return;
    // An earlier picker is closed before it is replaced, so two never stay open side by side.
    if (m_picker)
        m_picker->close();
    m_picker = makeOtherObjectPicker();
    if (!m_picker)
        return;
    // The callback is stored in the picker, so capturing the shared pointer there would make the
    // picker keep itself alive. The plain pointer avoids that cycle.
    BaseObjectSelectionWidget *raw = m_picker.get();
    QPointer<MergeQueryMatchingObjectView> self(this);
    m_picker->setCommitCallback([self, raw] {
        if (self)
            self->selectOtherObjectWidgetDidCommit(self->pickedObject(raw));
    });
    m_picker->showAttachedToView(m_otherButton ? static_cast<QWidget *>(m_otherButton) : this, QSize(),
                                 BaseFloatingWidget::Edge::Top);
}

void MergeQueryMatchingObjectView::selectOtherObjectWidgetDidCommit(BaseObject *picked)
{
    if (!picked || !m_userQuery)
        return;
    // The picked object joins the possible matches and is not merged yet; the user still has to
    // confirm it with the merge button. The rebuild follows at once, because the rows must mirror
    // the query.
    m_userQuery->addPossiblyMatchingObjectToUserQuery(picked);
    updateViewForChangedUserQuery();
    // Selecting after the rebuild means the row change is no longer silenced, so it fills the
    // right side like a click would.
    if (selectsFirstRowAfterPicking() && m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void MergeQueryMatchingObjectView::setUsesReversedSorting(bool reversed, MergeListSortingView *view)
{
    // The page answers only for its own sorting bar, and only while it has a query; the getters
    // below return false or empty values otherwise.
    if (view != m_listSortingView || !m_userQuery)
        return;
    m_userQuery->setUseReversedSorting(reversed);
    // A new order gives the rows new indexes, so the list is rebuilt and the selection dropped
    // instead of letting an old row number point at another object.
    reloadList();
    updateViewForSelectedObject(nullptr);
}

bool MergeQueryMatchingObjectView::usesReversedSortingForListSortingView(MergeListSortingView *view)
{
    return view == m_listSortingView && m_userQuery && m_userQuery->useReversedSorting();
}

QString MergeQueryMatchingObjectView::currentSortingIdentifierForListSortingView(MergeListSortingView *view)
{
    return view == m_listSortingView && m_userQuery ? m_userQuery->currentSortingIdentifier() : QString();
}

QStringList MergeQueryMatchingObjectView::sortingIdentifiersForListSortingView(MergeListSortingView *view)
{
    return view == m_listSortingView && m_userQuery ? m_userQuery->sortingIdentifiers() : QStringList();
}

void MergeQueryMatchingObjectView::setCurrentSortingIdentifier(const QString &identifier, MergeListSortingView *view)
{
    if (view != m_listSortingView || !m_userQuery)
        return;
    m_userQuery->setCurrentSortingIdentifier(identifier);
    reloadList();
    updateViewForSelectedObject(nullptr);
}

QString MergeQueryMatchingObjectView::localizedNameForSortingIdentifier(const QString &identifier)
{
    return MergeMatchingObjectUserQuery::localizedNameForSortingIdentifier(identifier);
}

// --- Per kind ------------------------------------------------------------------------------

QString MergeQueryMatchingObjectView::objectToMergeHeaderText() const
{
    // The kind is inserted into the text key, so the kind Person looks up
    // _Merge_QueryMatchingObject_PersonToMerge_Header. A new kind needs texts under all three keys
    // built this way here and below.
    return kind() ? text(QStringLiteral("_Merge_QueryMatchingObject_%1ToMerge_Header").arg(QLatin1String(kind())))
                  : QStringLiteral("NOT SET");
}

QString MergeQueryMatchingObjectView::possiblyMatchingObjectsHeaderText() const
{
    return kind() ? text(QStringLiteral("_Merge_QueryMatchingObject_PossiblyMatching%1_Header").arg(QLatin1String(kind())))
                  : QStringLiteral("NOT SET");
}

QString MergeQueryMatchingObjectView::selectPossiblyMatchingObjectDescription() const
{
    return kind() ? text(QStringLiteral("_Merge_QueryMatchingObject_PossiblyMatchingObjectDescription_%1")
                             .arg(QLatin1String(kind())))
                  : QStringLiteral("NOT SET");
}

void MergeQueryMatchingPlaceView::showLowerView(MergeHostedView &view, BaseObject *object, QWidget *container)
{
    // Replaces the tree of the base class on both sides, as the left and right lower areas are
    // filled through this same method.
    view.showMapForObject(object, container);
}
