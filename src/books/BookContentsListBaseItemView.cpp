/*
 * Shows one item of a book's contents list as a row: icon and texts at the left, menu button,
 * counter and warning sign at the right. itemViewClassForItem maps the item's type to metrics and
 * a factory, used for both row heights and view creation. The static draw and size methods need an
 * item and metrics but no widget; a live view adds real buttons, placed by the same buttonFrames.
 * setBookItem leads to updateView, which has to run again when warnings or children change. Mouse
 * events go on to the outline, while menu commands act through the controller or on the item.
 */
#include "BookContentsListBaseItemView.h"

#include "books/BookContentsListBaseItemContextMenuButton.h"
#include "books/BookContentsListBaseItemCounterButton.h"
#include "books/BookContentsListBaseItemWarningButton.h"
#include "books/BookContentsListOutlineView.h"
#include "books/BookContentsListSubViewController.h"
#include "core/books/Book.h"
#include "core/books/BookBaseObjectSection.h"
#include "core/books/BookBaseReportBuilderSection.h"
#include "core/books/BookChapter.h"
#include "core/books/BookChartPageReportBuilderSection.h"
#include "core/books/BookSavedChartPageReportBuilderSection.h"
#include "core/books/BookSavedReportSection.h"
#include "books/BookCustomTitleConfigurationSheet.h"
#include "books/BookEditorPane.h"
#include "configuration/ConfigurationView.h"
#include "controls/ControlsMenuPresenter.h"
#include "core/books/BookController.h"
#include "core/charts/ChartsCreator.h"
#include "core/charts/RelationshipChartBuilderConfiguration.h"
#include "core/model/SavedBook.h"
#include "core/panes/FunctionPaneDescription.h"
#include "core/reports/BaseReportBuilder.h"
#include "core/reports/ReportConfigurations.h"
#include "core/reports/ReportCreator.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/ExternalViewWidget.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PaneColors.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>
#include <memory>

namespace {

QString booksText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreBooks"));
}

QString reportsText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreReports"));
}

// Options every report of a book takes from the book: not shown per item.
const QSet<QString> &optionsTheBookSets()
{
    // One set serves two places: the test whether the menu offers report options at all, and the
    // names the opened view leaves out. If the two differed, the menu could offer an entry that
    // opens without a control.
    static const QSet<QString> names{QStringLiteral("localizationIdentifier"),
                                     QStringLiteral("hidePrivateInformation"),
                                     QStringLiteral("showCitations")};
    return names;
}

// Whether the item's report options hold a control beyond what the book sets; the title page's
// have none, and its menu then offers no empty strip of options.
bool hasReportOptionsToShow(const BookBaseItem *item)
{
    // Stops at the first control found. Null configurations in the list are allowed and skipped.
    for (BaseConfiguration *configuration : item->allBuilderRelatedConfigurationsForBookItemContextMenu()) {
        if (!configuration)
            continue;
        // The order of the tests matters: makeControlConfiguration may be empty and is checked
        // before it is called, and the call comes last because it builds a control configuration
        // just to see whether there is one.
        for (const ConfigurationPropertyDescription &property : configuration->propertyDescriptions())
            if (property.makeControlConfiguration && !optionsTheBookSets().contains(property.name)
                && property.makeControlConfiguration(configuration))
                return true;
    }
    return false;
}

// Bundles a row class's name, its metrics and a way to make it. The lambda captures nothing, and
// View needs a constructor that takes the controller alone.
template<typename View>
BookContentsListBaseItemView::ItemViewClass viewClass(const char *name, BookContentsListBaseItemView::Metrics metrics)
{
    return {QString::fromLatin1(name), metrics,
            [](BookContentsListSubViewController *controller) -> BookContentsListBaseItemView * {
                return new View(controller);
            }};
}

// The five sets differ in their third and fourth values only. Row heights are computed from these
// metrics, so a change here moves every row of that kind as well as its contents.
constexpr BookContentsListBaseItemView::Metrics BaseMetrics{4, 5, 24, 16, 9};
constexpr BookContentsListBaseItemView::Metrics ChapterMetrics{4, 5, 28, 16, 9};
constexpr BookContentsListBaseItemView::Metrics SectionMetrics{4, 5, 22, 15, 9};
constexpr BookContentsListBaseItemView::Metrics ReportBuilderObjectMetrics{4, 5, 20, 12, 9};
constexpr BookContentsListBaseItemView::Metrics SectionObjectMetrics{4, 5, 16, 12, 9};

struct ButtonFrames
{
    QRectF menu;
    QRectF counter;
    QRectF warning;
};

// From the right edge leftwards: the menu button, the counter, the warning sign.
ButtonFrames buttonFrames(const QRectF &bounds, const BookContentsListBaseItemView::Metrics &m, bool hasCounter,
                          int counterWidth, bool hasWarning, int menuWidth)
{
    // For a width of 200, border 4, spacing 5, a menu button of 17 and a counter of 20: x starts
    // at 191, the menu begins at 174, the counter at 149, and a warning sign 17 wide at 127.
    const qreal h = BookContentsListBaseItemView::RightSideButtonsHeight;
    const qreal height = bounds.height();
    // Buttons stand centred; their y-up offset floor((H - h) / 2) seen from the top.
    const qreal top = height - std::floor(float((height - h) * 0.5f)) - h;
    ButtonFrames frames;
    // x is the right edge of the space still free and moves left past each button. A button that
    // is not there takes no room, so the warning sign moves up to the menu button when there is no
    // counter.
    qreal x = bounds.width() - m.border - m.spacing;
    x -= menuWidth;
    frames.menu = QRectF(x, m.border, menuWidth, height - 2 * m.border);
    x -= m.spacing;
    if (hasCounter) {
        x -= counterWidth;
        frames.counter = QRectF(x, top, counterWidth, h);
        x -= m.spacing;
    }
    if (hasWarning)
        frames.warning = QRectF(x - h, top, h, h);
    // The frames were computed from a corner at (0, 0); this moves them to where the row lies. The
    // frame of an absent button becomes an empty rectangle at the row's corner, so a caller must
    // not draw into it.
    frames.menu.translate(bounds.topLeft());
    frames.counter.translate(bounds.topLeft());
    frames.warning.translate(bounds.topLeft());
    return frames;
}

} // namespace

// The base class is built by hand because its constructor takes the ItemViewClass as well, unlike
// the View constructors that viewClass calls. The lambda asks this same function for the object,
// which works because it runs after the static has been initialised; calling it during the
// initialisation would enter the static a second time.
const BookContentsListBaseItemView::ItemViewClass &BookContentsListBaseItemView::baseItemViewClass()
{
    static const ItemViewClass c{QStringLiteral("BookContentsListBaseItemView"), BaseMetrics,
                                 [](BookContentsListSubViewController *controller) {
                                     return new BookContentsListBaseItemView(baseItemViewClass(), controller);
                                 }};
    return c;
}

// Defines itemViewClass() for one row class. The function-local static keeps one object at a fixed
// address for the whole run, which itemViewClassForItem relies on when it returns a pointer to it.
#define ALR_BOOK_ITEM_VIEW_CLASS_METRICS(Class, metrics)                                           \
    const BookContentsListBaseItemView::ItemViewClass &Class::itemViewClass()                      \
    {                                                                                              \
        static const ItemViewClass c = viewClass<Class>(#Class, metrics);                          \
        return c;                                                                                  \
    }

// A new kind of row needs a line here and a test in itemViewClassForItem; without the test no item
// is ever given that row.
ALR_BOOK_ITEM_VIEW_CLASS_METRICS(BookContentsListChapterItemView, ChapterMetrics)
ALR_BOOK_ITEM_VIEW_CLASS_METRICS(BookContentsListBaseSectionItemView, SectionMetrics)
ALR_BOOK_ITEM_VIEW_CLASS_METRICS(BookContentsListPersonSectionItemView, SectionMetrics)
ALR_BOOK_ITEM_VIEW_CLASS_METRICS(BookContentsListFamilySectionItemView, SectionMetrics)
ALR_BOOK_ITEM_VIEW_CLASS_METRICS(BookContentsListBaseObjectReportBuilderItemView, ReportBuilderObjectMetrics)
ALR_BOOK_ITEM_VIEW_CLASS_METRICS(BookContentsListBaseReportBuilderSectionItemView, SectionMetrics)
ALR_BOOK_ITEM_VIEW_CLASS_METRICS(BookContentsListChartPageReportBuilderItemView, SectionMetrics)
ALR_BOOK_ITEM_VIEW_CLASS_METRICS(BookContentsListBaseReportBuilderSectionBaseObjectItemView, SectionObjectMetrics)
ALR_BOOK_ITEM_VIEW_CLASS_METRICS(BookContentsListSavedReportItemView, BaseMetrics)
ALR_BOOK_ITEM_VIEW_CLASS_METRICS(BookContentsListSavedChartItemView, BaseMetrics)

#undef ALR_BOOK_ITEM_VIEW_CLASS_METRICS

const BookContentsListBaseItemView::ItemViewClass *BookContentsListBaseItemView::itemViewClassForItem(const BookBaseItem *item)
{
    // The first kind that matches decides.
    if (qobject_cast<const BookChapter *>(item))
        return &BookContentsListChapterItemView::itemViewClass();
    if (qobject_cast<const BookPersonSection *>(item))
        return &BookContentsListPersonSectionItemView::itemViewClass();
    if (qobject_cast<const BookFamilySection *>(item))
        return &BookContentsListFamilySectionItemView::itemViewClass();
    if (qobject_cast<const BookBaseObjectSectionReportBuilderObject *>(item))
        return &BookContentsListBaseObjectReportBuilderItemView::itemViewClass();
    // Stands before the test for BookBaseReportBuilderSection, because an item that passes both
    // tests has to get the chart page row. The more special type goes first wherever two tests can
    // match.
    if (qobject_cast<const BookChartPageReportBuilderSection *>(item))
        return &BookContentsListChartPageReportBuilderItemView::itemViewClass();
    if (qobject_cast<const BookBaseReportBuilderSection *>(item))
        return &BookContentsListBaseReportBuilderSectionItemView::itemViewClass();
    if (qobject_cast<const BookBaseReportBuilderSectionBaseObject *>(item))
        return &BookContentsListBaseReportBuilderSectionBaseObjectItemView::itemViewClass();
    if (qobject_cast<const BookSavedReportSection *>(item))
        return &BookContentsListSavedReportItemView::itemViewClass();
    if (qobject_cast<const BookSavedChartPageReportBuilderSection *>(item))
        return &BookContentsListSavedChartItemView::itemViewClass();
    // A null item ends here too, since qobject_cast of null gives null. Callers take the null
    // result as "no row": itemViewForItem makes no view and neededHeightForItem answers 0.
    return nullptr;
}

BookContentsListBaseItemView *BookContentsListBaseItemView::itemViewForItem(BookBaseItem *item,
                                                                           BookContentsListSubViewController *controller)
{
    const ItemViewClass *c = itemViewClassForItem(item);
    if (!c)
        return nullptr;
    BookContentsListBaseItemView *view = c->make(controller);
    // The size is a placeholder until the row gets its real geometry. It is set before the item
    // because setBookItem lays out the buttons from the current rectangle; resizeEvent places them
    // again later.
    view->resize(100, 100);
    view->setBookItem(item);
    return view;
}

QFont BookContentsListBaseItemView::titleFont(const Metrics &metrics)
{
    QFont font = QApplication::font();
    // A pixel size keeps the text in the same unit as the icon, border and spacing it is laid out
    // with, whatever the point size of the application font.
    font.setPixelSize(metrics.titleFontSize);
    return font;
}

QFont BookContentsListBaseItemView::subTitleFont(const Metrics &metrics)
{
    QFont font = QApplication::font();
    font.setPixelSize(metrics.subTitleFontSize);
    return font;
}

namespace {

QSizeF textSize(const QString &text, const QFont &font)
{
    if (text.isEmpty())
        return {};
    // The height is that of a full line with its leading, so two texts in the same font are
    // equally high whatever letters they hold.
    const QFontMetricsF metrics(font);
    return QSizeF(metrics.horizontalAdvance(text), metrics.height() + metrics.leading());
}

} // namespace

QSizeF BookContentsListBaseItemView::titleSizeForItem(const BookBaseItem *item, const Metrics &metrics)
{
    return item ? textSize(item->bookContentsListTitle(), titleFont(metrics)) : QSizeF();
}

QSizeF BookContentsListBaseItemView::subTitleSizeForItem(const BookBaseItem *item, const Metrics &metrics)
{
    return item ? textSize(item->bookContentsListSubTitle(), subTitleFont(metrics)) : QSizeF();
}

// Answers without making a view. The row is as high as the larger of icon and text plus a border
// above and below: with border 4, icon 24 and a title 19 high it is 32. With a subtitle 11 high
// and spacing 5, the text needs 35 and the row becomes 43. Fractions are rounded up so that
// nothing is cut off.
int BookContentsListBaseItemView::neededHeightForItem(const BookBaseItem *item)
{
    const ItemViewClass *c = itemViewClassForItem(item);
    if (!c)
        return 0;
    const Metrics &m = c->metrics;
    // Row heights depend on whether there is a title and a subtitle, not on their words.
    const float title = item->bookContentsListTitle().isEmpty() ? 0.f : float(titleSizeForItem(item, m).height());
    const float subTitle = float(subTitleSizeForItem(item, m).height());
    const float text = title + subTitle + (subTitle > 0 ? float(m.spacing) : 0.f);
    return int(std::ceil(2.f * float(m.border) + std::max(float(m.bookItemIconSize), text)));
}

qreal BookContentsListBaseItemView::textOriginForItem(const BookBaseItem *item, const Metrics &metrics)
{
    // The icon's name decides, not whether its image could be loaded. With icon 24, spacing 5 and
    // border 4 the text starts at 33, otherwise at 4; an image that fails to load leaves its space
    // empty and the text in line.
    return item && !item->bookContentsListIconName().isEmpty()
               ? metrics.bookItemIconSize + metrics.spacing + metrics.border
               : metrics.border;
}

// Takes everything from its arguments, so the live view and a row painted without one come out the
// same. buttonsWidth is the room the texts must leave free at the right; the buttons themselves
// are not drawn here.
void BookContentsListBaseItemView::drawItem(QPainter &painter, const QRectF &bounds, const BookBaseItem *item,
                                            const Metrics &m, bool emphasized, qreal buttonsWidth,
                                            const QColor &tintColor, bool dark)
{
    if (!item)
        return;
    painter.save();
    const qreal height = bounds.height();
    // Icons are square: drawn at the icon side, tinted.
    const qreal side = m.bookItemIconSize;
    // The icon is fetched in device pixels and drawn into a rectangle in logical ones: a side of
    // 24 at a ratio of 2 asks for 48 by 48, which stays sharp on a dense screen. A painter without
    // a device counts as ratio 1.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QImage icon = item->bookContentsListIconForSize(QSize(int(side * dpr), int(side * dpr)));
    if (!icon.isNull()) {
        const QImage tinted =
            TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(icon, emphasized ? QColor(Qt::white) : tintColor);
        painter.drawImage(QRectF(bounds.x() + m.border, bounds.y() + (height - side) * 0.5, side, side), tinted);
    }
    const QString title = item->bookContentsListTitle();
    // The title carries the text block: without one, no subtitle is drawn either.
    if (!title.isEmpty()) {
        const QColor titleColor = emphasized || dark ? QColor(Qt::white) : QColor(64, 64, 64);
        const QColor subTitleColor = emphasized ? QColor(Qt::white) : QColor(150, 150, 150);
        const qreal x = bounds.x() + textOriginForItem(item, m);
        // For a row 200 wide with border 4, 74 for the buttons and text starting at 33, 89 remain.
        // The text then ends at 122, one spacing of 5 before a leftmost button at 127. Longer
        // texts are elided to this width.
        const qreal width = bounds.width() - m.border - buttonsWidth - (x - bounds.x());
        const QSizeF titleSize = titleSizeForItem(item, m);
        const QString subTitle = item->bookContentsListSubTitle();
        const QSizeF subTitleSize = subTitleSizeForItem(item, m);
        const QFont tFont = titleFont(m);
        const QFont sFont = subTitleFont(m);
        // Laid out with y upwards from the bottom edge, as the sizes are given; turned into
        // Qt's downward y here.
        auto fromBottom = [&](qreal yUp, qreal h) { return bounds.y() + height - yUp - h; };
        painter.setFont(tFont);
        painter.setPen(titleColor);
        if (!subTitle.isEmpty()) {
            // The two lines are pushed together by 2 and centred as one block. For a row 32 high,
            // a title of 19 and a subtitle of 11, the block is 28, subTitleY is 2 and titleY is
            // 12. Seen from the top, the title covers 1 to 20 and the subtitle 19 to 30.
            const qreal block = subTitleSize.height() - 2 + titleSize.height();
            const qreal subTitleY = height * 0.5 - block * 0.5;
            const qreal titleY = height - titleSize.height() - (height - block) * 0.5 + 1;
            painter.drawText(QRectF(x, fromBottom(titleY, titleSize.height()), width, titleSize.height()),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetricsF(tFont).elidedText(title, Qt::ElideRight, width));
            painter.setFont(sFont);
            painter.setPen(subTitleColor);
            painter.drawText(QRectF(x, fromBottom(subTitleY, subTitleSize.height()), width, subTitleSize.height()),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetricsF(sFont).elidedText(subTitle, Qt::ElideRight, width));
        } else {
            // A title alone is centred and raised by 1: in a row 32 high, a title of 19 gets
            // titleY 7.5 and starts 5.5 below the top edge.
            const qreal titleY = (height - titleSize.height()) * 0.5 + 1;
            painter.drawText(QRectF(x, fromBottom(titleY, titleSize.height()), width, titleSize.height()),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetricsF(tFont).elidedText(title, Qt::ElideRight, width));
        }
    }
    painter.restore();
}

// The counterpart of widthOfButtons() for rows without widgets. The two have to agree, or a title
// would be elided at another place when a live view takes over the row. With a counter of 20, a
// warning sign and menu button of 17 each and spacing 5, the sum is 25 + 22 + 22 + 5 = 74.
int BookContentsListBaseItemView::widthOfButtonsForItem(const BookBaseItem *item, const Metrics &m)
{
    if (!item)
        return 0;
    int width = 0;
    if (item->showCounter())
        width += BookContentsListBaseItemCounterButton::neededWidthForCounter(quint64(item->children().size()),
                                                                              RightSideButtonsHeight)
                 + m.spacing;
    if (!item->warnings().isEmpty())
        width += RightSideButtonsHeight + m.spacing;
    // The menu button is counted without a condition, as each row has one. The spacing added on
    // return keeps the text away from the leftmost button.
    width += RightSideButtonsHeight + m.spacing;
    return width + m.spacing;
}

// Paints the images of the buttons where a live view would place its widgets. Both go through
// buttonFrames, so the signs hold their place when a view appears over the painted row.
void BookContentsListBaseItemView::drawButtonsForItem(QPainter &painter, const QRectF &bounds, const BookBaseItem *item,
                                                      const Metrics &m, bool emphasized, const QColor &tintColor,
                                                      bool dark)
{
    if (!item)
        return;
    const quint64 count = quint64(item->children().size());
    const ButtonFrames frames = buttonFrames(
        bounds, m, item->showCounter(),
        BookContentsListBaseItemCounterButton::neededWidthForCounter(count, RightSideButtonsHeight),
        !item->warnings().isEmpty(), RightSideButtonsHeight);
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize iconSize(int(RightSideButtonsHeight * dpr), int(RightSideButtonsHeight * dpr));
    if (item->showCounter())
        BookContentsListBaseItemCounterButton::drawCounter(painter, frames.counter, count, emphasized, tintColor, dark);
    if (!item->warnings().isEmpty())
        painter.drawImage(frames.warning,
                          BookContentsListBaseItemWarningButton::buttonIconForBackgroundStyle(emphasized ? 1 : 0, iconSize));
    painter.save();
    // The same faint value a live menu button has at rest. It is set after the counter and the
    // warning sign, which are drawn at full strength, and save and restore keep it from the
    // caller's later painting.
    painter.setOpacity(0.1);
    // The menu frame is as high as the row less its borders, so the square icon is centred in it
    // by height instead of being stretched to fill it.
    const QRectF menu(frames.menu.x(), frames.menu.center().y() - RightSideButtonsHeight / 2.0, RightSideButtonsHeight,
                      RightSideButtonsHeight);
    painter.drawImage(menu, BookContentsListBaseItemContextMenuButton::buttonIconForBackgroundStyle(
                                emphasized ? 1 : 0, tintColor, iconSize));
    painter.restore();
}

BookContentsListBaseItemView::BookContentsListBaseItemView(const ItemViewClass &itemViewClass,
                                                           BookContentsListSubViewController *controller,
                                                           QWidget *parent)
    : QWidget(parent)
    , m_itemViewClass(itemViewClass)
    , m_controller(controller)
{
    // With tracking on, move events arrive without a pressed button too, and the row can pass them
    // on to the outline.
    setMouseTracking(true);
    m_contextMenuButtonVisibilityTimer.setSingleShot(true);
    m_contextMenuButtonVisibilityTimer.setInterval(ShowContextMenuButtonDelayMilliseconds);
    // Runs when the pointer has stayed on the row for the whole delay; mouseExited stops the timer
    // before that if the pointer leaves.
    connect(&m_contextMenuButtonVisibilityTimer, &QTimer::timeout, this, [this] {
        update();
        showContextMenuButton();
    });
}

BookContentsListBaseItemView::~BookContentsListBaseItemView()
{
    // The view is torn down at once but deleted from the event loop, so a call of its own that is
    // still running can return first.
    if (m_configurationView) {
        m_configurationView->teardown();
        m_configurationView->deleteLater();
    }
    m_contextMenuButtonVisibilityTimer.stop();
    if (m_animation)
        m_animation->stop();
}

// A view can be handed another item at any time, or null, which leaves a row without texts,
// counter and warning. Code that runs later therefore has to look at m_bookItem again instead of
// trusting an earlier pointer.
void BookContentsListBaseItemView::setBookItem(BookBaseItem *item)
{
    m_bookItem = item;
    updateView();
}

// Brings the buttons in line with the item's present state. Counter and warning sign are made when
// first needed and deleted when no longer so; the menu button is made once and kept. New buttons
// take over the current background style, since setBackgroundStyle returns early when the style is
// unchanged and would not reach them.
void BookContentsListBaseItemView::updateView()
{
    if (!m_contextMenuButton) {
        m_contextMenuButton = new BookContentsListBaseItemContextMenuButton(this);
        m_contextMenuButton->setImagePopUpButtonDelegate(this);
        m_contextMenuButton->setBackgroundStyle(m_backgroundStyle);
        m_contextMenuButton->show();
    }
    const QList<QVariantMap> warnings = m_bookItem ? m_bookItem->warnings() : QList<QVariantMap>();
    if (!warnings.isEmpty()) {
        if (!m_warningButton) {
            m_warningButton = new BookContentsListBaseItemWarningButton(this);
            m_warningButton->setBackgroundStyle(m_backgroundStyle);
            connect(m_warningButton, &QPushButton::clicked, this, &BookContentsListBaseItemView::warningsButtonClicked);
            m_warningButton->show();
        }
        // One sign stands for all warnings of the item, and a click explains the first one.
        m_warningButton->setWarningKey(warnings.first().value(BookBaseItem::WarningKey).toString());
    } else if (m_warningButton) {
        // Deleting the button also clears the guarded pointer, so the layout and width methods
        // that test it see that it is gone.
        delete m_warningButton.data();
    }
    if (m_bookItem && m_bookItem->showCounter()) {
        if (!m_counterButton) {
            m_counterButton = new BookContentsListBaseItemCounterButton(this);
            m_counterButton->setBackgroundStyle(m_backgroundStyle);
            m_counterButton->show();
        }
        m_counterButton->setCounter(quint64(m_bookItem->children().size()));
    } else if (m_counterButton) {
        delete m_counterButton.data();
    }
    // Comes after buttons were added or removed and after the counter has its number, because all
    // of these decide the positions.
    layoutButtons();
    // The hover state starts anew with the item's new state: updateTrackingAreas begins the delay
    // again if the pointer is on the row, or fades the button if not.
    m_contextMenuButtonVisible = false;
    updateTrackingAreas();
    update();
}

// The menu button keeps the width it has, while its height follows the row, which makes the whole
// strip between the borders clickable. Counter and warning sign get their fixed height and are
// centred.
void BookContentsListBaseItemView::layoutButtons()
{
    const ButtonFrames frames = buttonFrames(
        QRectF(rect()), metrics(), m_counterButton && m_counterButton->isVisible(),
        m_counterButton ? m_counterButton->neededWidthForHeight(RightSideButtonsHeight) : 0,
        m_warningButton && !m_warningButton->isHidden(), m_contextMenuButton ? m_contextMenuButton->width() : 0);
    if (m_contextMenuButton)
        m_contextMenuButton->setGeometry(frames.menu.toRect());
    if (m_counterButton)
        m_counterButton->setGeometry(frames.counter.toRect());
    if (m_warningButton)
        m_warningButton->setGeometry(frames.warning.toRect());
}

// Tells paintEvent how much room the texts must leave free, measured on the buttons that exist
// now. Each button brings one spacing, and one more separates them from the text; with no button
// at all the texts may use the full width.
int BookContentsListBaseItemView::widthOfButtons() const
{
    int width = 0;
    if (m_counterButton && !m_counterButton->isHidden())
        width += m_counterButton->neededWidthForHeight(RightSideButtonsHeight) + metrics().spacing;
    if (m_warningButton && !m_warningButton->isHidden())
        width += m_warningButton->neededWidthForHeight(RightSideButtonsHeight) + metrics().spacing;
    if (m_contextMenuButton)
        width += m_contextMenuButton->width() + metrics().spacing;
    return width > 0 ? width + metrics().spacing : 0;
}

// Starts the delay and shows nothing yet, so a pointer that merely crosses the list does not light
// up each row on its way. A second call while the timer runs begins the delay again.
void BookContentsListBaseItemView::mouseEntered()
{
    m_contextMenuButtonVisibilityTimer.start();
}

void BookContentsListBaseItemView::mouseExited()
{
    // Stopped first: a delay still running would otherwise show the button after the pointer has
    // left.
    m_contextMenuButtonVisibilityTimer.stop();
    hideContextMenuButton();
}

// Needs an existing menu button; both callers test for it. Just one animation may run at a time,
// or two would set the opacity against each other.
void BookContentsListBaseItemView::animateContextMenuButtonTo(qreal alpha, int milliseconds)
{
    if (m_animation)
        m_animation->stop();
    auto *animation = new QVariantAnimation(this);
    // Starts at the opacity reached so far, so turning round halfway does not jump: a button at
    // 0.6 when the pointer leaves fades from 0.6 to 0.1.
    animation->setStartValue(m_contextMenuButton->alpha());
    animation->setEndValue(alpha);
    animation->setDuration(milliseconds);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        if (m_contextMenuButton)
            m_contextMenuButton->setAlpha(value.toReal());
    });
    connect(animation, &QVariantAnimation::finished, this, [this] { update(); });
    m_animation = animation;
    // The animation deletes itself when it ends or is stopped, so a stopped one cannot be started
    // again and each fade makes its own.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void BookContentsListBaseItemView::showContextMenuButton()
{
    m_contextMenuButtonVisible = true;
    if (m_contextMenuButton && m_contextMenuButton->alpha() < 1)
        animateContextMenuButtonTo(1.0, 75);
    update();
}

void BookContentsListBaseItemView::hideContextMenuButton()
{
    m_contextMenuButtonVisible = false;
    // 0.1 is the resting opacity, so the button never vanishes and a button already at rest starts
    // no animation. Fading out takes 150 milliseconds, twice the 75 of fading in.
    if (m_contextMenuButton && m_contextMenuButton->alpha() > 0.1)
        animateContextMenuButtonTo(0.1, 150);
}

// Looks at where the pointer is now, because a row that is updated under a resting pointer gets no
// new enter event.
void BookContentsListBaseItemView::updateTrackingAreas()
{
    if (isVisible() && rect().contains(mapFromGlobal(QCursor::pos())) && underMouse())
        mouseEntered();
    else
        mouseExited();
}

// Style 1 means an emphasized row, painted in white by drawItem. Setting the current style again
// costs no repaint.
void BookContentsListBaseItemView::setBackgroundStyle(int style)
{
    if (style == m_backgroundStyle)
        return;
    m_backgroundStyle = style;
    // The buttons follow the row's selection.
    if (m_contextMenuButton)
        m_contextMenuButton->setBackgroundStyle(style);
    if (m_warningButton)
        m_warningButton->setBackgroundStyle(style);
    if (m_counterButton)
        m_counterButton->setBackgroundStyle(style);
    update();
}

void BookContentsListBaseItemView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Paints the icon and the texts; the buttons are child widgets and paint themselves on top.
    drawItem(painter, QRectF(rect()), m_bookItem, metrics(), m_backgroundStyle == 1, widthOfButtons(),
             PaneColors::tintColorIfAvailableOrDefaultColor(this), CommonColorsHelper::isDarkAppearance());
}

void BookContentsListBaseItemView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The buttons are placed from the right edge and by the row's height, so a new size moves them
    // all.
    layoutButtons();
}

void BookContentsListBaseItemView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    mouseEntered();
}

void BookContentsListBaseItemView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    mouseExited();
}

// The row covers the outline's viewport and would otherwise keep the clicks from it. Press, move,
// release and double click all come through here with their own type, so the outline sees the same
// sequence it would see without the row. With no outline the event is ignored and Qt offers it to
// the parent.
void BookContentsListBaseItemView::forwardToOutline(QMouseEvent *event)
{
    BookContentsListOutlineView *outline = m_controller ? m_controller->bookContentsListOutlineView() : nullptr;
    if (!outline) {
        event->ignore();
        return;
    }
    QWidget *viewport = outline->viewport();
    // The position has to be in the viewport's coordinates: a click at y 10 in a row that begins
    // at y 60 of the viewport arrives as y 70. Going by the global position does this however the
    // widgets are nested.
    QMouseEvent forwarded(event->type(), viewport->mapFromGlobal(event->globalPosition()), event->scenePosition(),
                          event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                          event->pointingDevice());
    // sendEvent handles the event before it returns, so the event may live on the stack and its
    // accepted state can be copied back.
    QApplication::sendEvent(viewport, &forwarded);
    event->setAccepted(forwarded.isAccepted());
}

void BookContentsListBaseItemView::mousePressEvent(QMouseEvent *event)
{
    forwardToOutline(event);
}

void BookContentsListBaseItemView::mouseMoveEvent(QMouseEvent *event)
{
    forwardToOutline(event);
}

void BookContentsListBaseItemView::mouseReleaseEvent(QMouseEvent *event)
{
    forwardToOutline(event);
}

void BookContentsListBaseItemView::mouseDoubleClickEvent(QMouseEvent *event)
{
    forwardToOutline(event);
}

void BookContentsListBaseItemView::contextMenuEvent(QContextMenuEvent *event)
{
    // No menu while a sheet is open on the window.
    if (QApplication::activeModalWidget()) {
        event->ignore();
        return;
    }
    // A command may take the row (and its menu) away.
    if (QPointer<QMenu> menu = contextMenu()) {
        ControlsMenuPresenter::popUpMenu(menu, event->pos(), this);
        // By now the row may be gone and have taken the menu, its child, with it. The guarded
        // pointer tells, and no member of the view may be used after this point. deleteLater
        // leaves time for an action still being handled.
        if (menu)
            menu->deleteLater();
    }
}

QMenu *BookContentsListBaseItemView::menuForImagePopUpButton(ImagePopUpButton *)
{
    return contextMenu();
}

// Builds a new menu on each call, so entries and check marks show the item as it is at that
// moment; a view without an item gives null. The order of the groups is the order on screen:
// configuration, report options, renaming, charts, page background, editing, page breaks and list
// mode.
QMenu *BookContentsListBaseItemView::contextMenu()
{
    BookBaseItem *item = m_bookItem;
    if (!item)
        return nullptr;
    auto *menu = new QMenu(this);
    const bool edited = item->isEdited();
    // A saved report is the exception twice below: it keeps its configuration entry although
    // edited, and it is not offered the reset.
    const bool savedReport = qobject_cast<BookSavedReportSection *>(item) != nullptr;
    // Something stands above once one of the first three groups added an item.
    bool somethingAbove = false;
    auto separateFromAbove = [&] {
        if (somethingAbove)
            menu->addSeparator();
    };

    if (item->showConfiguration() && (!edited || savedReport)) {
        menu->addAction(item->titleForOpenConfigurationInContextMenu(), this,
                        &BookContentsListBaseItemView::openBookItemConfiguration);
        somethingAbove = true;
    }
    // An edited item is offered no report or chart options; its Reset entry further down is the
    // way back to them.
    if (item->showReportConfiguration() && !edited && hasReportOptionsToShow(item)) {
        separateFromAbove();
        menu->addAction(item->titleForOpenReportBuilderConfigurationInContextMenu(), this,
                        &BookContentsListBaseItemView::openReportConfiguration);
        somethingAbove = true;
    }
    if (item->supportsCustomTitle()) {
        separateFromAbove();
        menu->addAction(booksText("_BookEditor_ItemContextMenu_Rename"), this,
                        &BookContentsListBaseItemView::openRenameSheet);
        somethingAbove = true;
    }
    auto *builderConfiguration = dynamic_cast<BaseReportBuilderConfiguration *>(item->reportBuilderConfiguration());
    if (!edited && builderConfiguration) {
        // The charts creators have to exist before they are looked up by ID in the loop. An item
        // without a report creator gets no chart entries, as each lookup then gives null.
        ReportCreator *creator = item->reportCreatorForConfigurations();
        // The report's options decide which charts it embeds.
        if (creator)
            creator->ensureChartsCreators();
        for (const QString &chartID : builderConfiguration->chartIDs()) {
            ChartsCreator *charts = creator ? creator->chartsCreatorForChartID(chartID) : nullptr;
            if (!charts)
                continue;
            menu->addSeparator();
            // A disabled entry serves as the caption of the three entries below it.
            QAction *heading = menu->addAction(builderConfiguration->titleForChartWithID(chartID));
            heading->setEnabled(false);
            const std::pair<const char *, QList<BaseConfiguration *>> groups[] = {
                {"_BookEditor_ItemContextMenu_ChartCompositorConfiguration", charts->allCompositorRelatedConfigurations()},
                {"_BookEditor_ItemContextMenu_ChartBuilderConfiguration", charts->allBuilderRelatedConfigurations()},
                {"_BookEditor_ItemContextMenu_ChartStyleConfiguration", charts->allCompositorStyleRelatedConfigurations()},
            };
            for (const auto &[key, configurations] : groups) {
                QAction *action = menu->addAction(booksText(key));
                // The configurations belong to the item's report creator, which lives with the item.
                QPointer<BookBaseItem> guardedItem(item);
                // The list is copied into the lambda but the configurations it points to are not,
                // which is why the item is watched until the entry is chosen.
                connect(action, &QAction::triggered, this, [this, guardedItem, configurations] {
                    // The view may have been given another item while the menu was open. Comparing
                    // with m_bookItem keeps it from opening one item's configurations on the row
                    // of another.
                    if (guardedItem && guardedItem == m_bookItem)
                        openChartConfigurations(configurations);
                });
            }
        }
    }
    separateFromAbove();
    if (item->supportsCustomPageBackgroundRendererConfiguration()) {
        menu->addAction(booksText("_BookEditor_ItemContextMenu_CustomPageBackgroundRendererConfiguration"), this,
                        &BookContentsListBaseItemView::openCustomPageBackgroundRendererConfigurationConfigurations);
        // Reset is offered when the item has a page background of its own, that is, after the
        // entry above has enabled one.
        if (item->customPageBackgroundRendererConfigurationIfEnabled())
            menu->addAction(booksText("_BookEditor_ItemContextMenu_ResetCustomPageBackgroundRendererConfiguration"),
                            this, &BookContentsListBaseItemView::resetCustomPageBackgroundRendererConfigurationConfigurations);
        menu->addSeparator();
    }
    menu->addAction(booksText("_BookEditor_ItemContextMenu_Delete"), this, &BookContentsListBaseItemView::deleteItem);
    if (item->isEditable())
        menu->addAction(booksText("_BookEditor_ItemContextMenu_Edit"), this, &BookContentsListBaseItemView::editItem);
    // Reset drops the edited state, so it makes sense for edited items alone.
    if (edited && !savedReport)
        menu->addAction(booksText("_BookEditor_ItemContextMenu_Reset"), this, &BookContentsListBaseItemView::resetItem);
    const bool reportSection = qobject_cast<BookPersonBasedReportBuilderSection *>(item)
                               || qobject_cast<BookFamilyBasedReportBuilderSection *>(item)
                               || qobject_cast<BookStoryBasedReportBuilderSection *>(item)
                               || qobject_cast<BookBaseObjectSection *>(item);
    if (reportSection) {
        menu->addSeparator();
        QAction *newPage = menu->addAction(booksText("_BookEditor_ItemContextMenu_AlwaysWantsNewPageForItems"));
        newPage->setCheckable(true);
        // The check mark comes from the item now. When the entry is chosen, Qt has flipped it
        // already and the slot reads the new state from the action.
        newPage->setChecked(item->alwaysWantsNewPageForItems());
        connect(newPage, &QAction::triggered, this, [this, newPage] { setAlwaysWantsNewPageForItems(newPage); });
    }
    if (ReportBuilderRegistry::supportsListModeConfiguration(item->reportBuilderClassName())) {
        menu->addSeparator();
        QAction *heading = menu->addAction(reportsText("_Reports_ListMode"));
        heading->setEnabled(false);
        const std::pair<const char *, int> modes[] = {{"_Reports_ListMode_BookSetting", BookBaseItem::BookSettingListMode},
                                                       {"_Reports_ListMode_PrefersList", BookBaseItem::PrefersListMode},
                                                       {"_Reports_ListMode_PrefersTable", BookBaseItem::PrefersTableMode}};
        // Each entry carries its mode as data, which setListMode reads back, so one slot serves
        // all three. The check marks come from comparing with the item's mode: for
        // PrefersTableMode the third is checked. No action group is needed, as the next menu is
        // built from the item again.
        for (const auto &[key, tag] : modes) {
            QAction *mode = menu->addAction(reportsText(key));
            mode->setData(tag);
            mode->setCheckable(true);
            mode->setChecked(item->customListMode() == tag);
            connect(mode, &QAction::triggered, this, [this, mode] { setListMode(mode); });
        }
    }
    return menu;
}

void BookContentsListBaseItemView::openBookItemConfiguration()
{
    if (m_controller && m_bookItem)
        m_controller->openConfigurationOfItem(m_bookItem);
}

void BookContentsListBaseItemView::openReportConfiguration()
{
    if (!m_controller || !m_bookItem)
        return;
    // The row is revealed first, because the popover is attached to the row's menu button and
    // needs it in sight.
    m_controller->revealItem(m_bookItem, false);
    openReportConfigurationAttachedToView(m_contextMenuButton);
}

void BookContentsListBaseItemView::openReportConfigurationAttachedToView(QWidget *view)
{
    if (!m_bookItem)
        return;
    // This call sets the ignored names itself, so the book's options are named after it. In the
    // other order they would be cleared again and show up in the popover. It also makes sure that
    // m_configurationView exists for the next line.
    createOrUpdateConfigurationViewForConfigurations(m_bookItem->allBuilderRelatedConfigurationsForBookItemContextMenu());
    // The book sets these for every report.
    m_configurationView->setPropertyNamesToIgnore(optionsTheBookSets());
    showConfigurationViewAttachedToView(view);
}

void BookContentsListBaseItemView::openChartConfigurations(const QList<BaseConfiguration *> &configurations)
{
    if (!m_controller || !m_bookItem)
        return;
    m_controller->revealItem(m_bookItem, false);
    openChartConfigurationsAttachedToView(configurations, m_contextMenuButton);
}

void BookContentsListBaseItemView::openChartConfigurationsAttachedToView(const QList<BaseConfiguration *> &configurations,
                                                                       QWidget *view)
{
    createOrUpdateConfigurationViewForConfigurations(configurations);
    showConfigurationViewAttachedToView(view);
}

// One configuration view is kept for report options, chart options and page background alike. The
// ignored names are set anew on each call, to the two relationship names or to none, so those of
// an earlier use do not carry over.
void BookContentsListBaseItemView::createOrUpdateConfigurationViewForConfigurations(
    const QList<BaseConfiguration *> &configurations)
{
    ConfigurationView::Objects objects;
    bool relationshipChart = false;
    for (BaseConfiguration *configuration : configurations) {
        objects.append(configuration);
        relationshipChart = relationshipChart || dynamic_cast<RelationshipChartBuilderConfiguration *>(configuration);
    }
    // An existing view is given new objects only if they differ, so opening the same options again
    // leaves its contents as they are.
    if (!m_configurationView)
        m_configurationView = new ConfigurationView(objects, nullptr, ConfigurationView::PopoverOrSheetDisplayIntent);
    else if (m_configurationView->configurationUserInterfaceObjectsToDisplay() != objects)
        m_configurationView->setConfigurationUserInterfaceObjectsToDisplay(objects);
    // A book's chart page names its persons itself.
    if (relationshipChart)
        m_configurationView->setPropertyNamesToIgnore(
            QSet<QString>{QStringLiteral("selectedRelationPathIndex"), QStringLiteral("showOnlyBloodlines")});
    else
        m_configurationView->setPropertyNamesToIgnore(std::nullopt);
}

void BookContentsListBaseItemView::showConfigurationViewAttachedToView(QWidget *view)
{
    // The null tests stand first because the last one uses the view and may close a popover. When
    // it reports one that was open a moment ago, no new one opens, so a click on the button can
    // close the popover without bringing it back at once.
    if (!view || !m_configurationView
        || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(view))
        return;
    std::shared_ptr<ExternalViewWidget> widget =
        m_configurationView->showAsPopoverAttachedToView(view, BaseFloatingWidget::Edge(1), 800);
    // Once the popover is gone the row gives its view back when the pointer has moved on.
    if (widget && m_controller)
        connect(widget.get(), &QObject::destroyed, m_controller, [controller = m_controller] {
            // The connection hangs on the controller and the lambda uses no member of the row,
            // because the row may be deleted before or together with the popover.
            if (controller && controller->bookContentsListOutlineView())
                controller->bookContentsListOutlineView()->releaseUnusedItemViews();
        });
}

// Counts open popovers attached to this row's menu button; one that belongs to another row or
// another widget of the same window does not count.
bool BookContentsListBaseItemView::isShowingPopover() const
{
    for (BaseFloatingWidget *widget : BaseFloatingWidget::currentWidgetsInWindow(window()))
        if (widget->isOpen() && widget->attachedToView() == m_contextMenuButton)
            return true;
    return false;
}

void BookContentsListBaseItemView::openCustomPageBackgroundRendererConfigurationConfigurations()
{
    if (!m_bookItem)
        return;
    // Enabled before it is asked for, since the configuration is handed out only when enabled. It
    // stays enabled even if the popover is closed without a change, and the menu then offers to
    // reset it.
    m_bookItem->enableCustomPageBackgroundRendererConfiguration();
    if (ReportPageBackgroundRendererConfiguration *configuration =
            m_bookItem->customPageBackgroundRendererConfigurationIfEnabled()) {
        createOrUpdateConfigurationViewForConfigurations({configuration});
        showConfigurationViewAttachedToView(m_contextMenuButton);
    }
}

void BookContentsListBaseItemView::resetCustomPageBackgroundRendererConfigurationConfigurations()
{
    if (m_bookItem)
        m_bookItem->disableCustomPageBackgroundRendererConfiguration();
}

void BookContentsListBaseItemView::deleteItem()
{
    if (m_controller && m_bookItem)
        m_controller->deleteItems({m_bookItem.data()});
}

void BookContentsListBaseItemView::editItem()
{
    BookBaseItem *item = m_bookItem;
    if (!item)
        return;
    // A report edited before is opened with its stored data. Without such data the item is asked
    // to supply the nodes, and the pane opens when they arrive.
    const QByteArray edited = item->serializedNodesContainerDataFromEditedReport();
    if (!edited.isEmpty()) {
        openEditReportPaneForBookBaseItemWithNodesContainerData(item, edited);
        return;
    }
    // The handler may run after this method has returned, when the row or the item could be gone.
    // Both are guarded, and if either is null the result is dropped.
    QPointer<BookContentsListBaseItemView> self(this);
    QPointer<BookBaseItem> guardedItem(item);
    item->reportNodesContainerDataToUseForEditWithCompletionHandler([self, guardedItem](const QByteArray &data) {
        if (self && guardedItem)
            self->openEditReportPaneForBookBaseItemWithNodesContainerData(guardedItem, data);
    });
}

void BookContentsListBaseItemView::openEditReportPaneForBookBaseItemWithNodesContainerData(BookBaseItem *item,
                                                                                         const QByteArray &data)
{
    // All conditions for opening are tested here, for both ways in. Empty data, such as from a
    // report that yielded nothing, opens no pane.
    BookEditorPane *pane = m_controller ? m_controller->bookEditorPane() : nullptr;
    if (!item || data.isEmpty() || !pane || !pane->pathPaneContainerController())
        return;
    Book *book = item->containingBook();
    auto description = FunctionPaneDescription::create(BookEditorPane::EditReportInBookPaneName, item->managedObjectContext());
    // The description carries what the edit pane needs: the nodes, the item they belong to and its
    // book. The saved book is added when the editor has one.
    description->setAttribute(QStringLiteral("nodesContainerData"), data);
    description->setAttribute(QStringLiteral("bookItem"), Book::variantForObject(item));
    description->setAttribute(QStringLiteral("book"), Book::variantForObject(book));
    if (SavedBook *saved = pane->savedBook())
        description->setAttribute(QStringLiteral("savedBook"), QVariant::fromValue(static_cast<BaseObject *>(saved)));
    // The editor, built again on the way back, goes on with this very book.
    if (const FunctionPaneDescriptionPtr own = pane->functionPaneDescription())
        own->setAttribute(BookEditorPane::BookKey, Book::variantForObject(book));
    // Comes last, when the new description is complete and the editor's own description already
    // holds the book it needs on return.
    pane->pathPaneContainerController()->appendFunctionPaneWithFunctionPaneDescription(description);
}

void BookContentsListBaseItemView::resetItem()
{
    if (m_controller && m_controller->bookController() && m_bookItem)
        m_controller->bookController()->resetItem(m_bookItem);
}

void BookContentsListBaseItemView::openRenameSheet()
{
    if (!m_controller || !m_controller->bookController() || !m_bookItem)
        return;
    auto sheet = std::make_shared<BookCustomTitleConfigurationSheet>(m_bookItem, m_controller->bookController());
    sheet->openAsSheetModalForWindow(window());
}

void BookContentsListBaseItemView::setAlwaysWantsNewPageForItems(QAction *menuItem)
{
    // A checkable item has already flipped its state when it reports the choice.
    if (m_bookItem && menuItem)
        m_bookItem->setAlwaysWantsNewPageForItems(menuItem->isChecked());
}

void BookContentsListBaseItemView::setListMode(QAction *menuItem)
{
    // The number is the mode that contextMenu stored as data in the entry, so an action made
    // elsewhere must carry such a value too.
    if (m_bookItem && menuItem)
        m_bookItem->setCustomListMode(menuItem->data().toInt());
}

void BookContentsListBaseItemView::warningsButtonClicked()
{
    // The key is the one updateView last gave the button. Without a button or with an empty key
    // there is nothing to explain and the click does nothing.
    const QString key = m_warningButton ? m_warningButton->warningKey() : QString();
    if (!key.isEmpty() && m_controller)
        m_controller->explainWarning(key, window());
}
