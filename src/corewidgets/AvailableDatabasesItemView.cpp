/*
 * Draws one row of the database list and turns clicks and requests into calls of that list.
 * setDatabaseInfo stores what the list hands in, and paintEvent reads it back through the texts,
 * icon name and trailing marks that subclasses can supply. One flag says that the progress
 * indicator is on show, another that it ends with the next refresh. The list is called only while
 * m_listView is set, which ends with teardown or the list's own destruction.
 */
#include "AvailableDatabasesItemView.h"

#include "AvailableDatabasesView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/WindowTint.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {
constexpr int IconSize = 36;
constexpr int HorizontalInset = 14;
constexpr int ProgressSize = 16;
} // namespace

// The row starts without a parent; the list's layout adopts it later.
AvailableDatabasesItemView::AvailableDatabasesItemView(const DatabasesManagerDatabaseInfo &info,
                                                       AvailableDatabasesView *listView)
    : QWidget(nullptr)
    , m_info(info)
    , m_listView(listView)
{
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(RowHeight);
    setToolTip(info.databasePath());
    setAccessibleName(info.name());
}

AvailableDatabasesItemView::~AvailableDatabasesItemView()
{
    // In a destructor the virtual call runs this class's version, and m_tornDown makes it do
    // nothing if the list has already torn the row down.
    teardown();
}

void AvailableDatabasesItemView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_progressTimer)
        m_progressTimer->stop();
    m_listView = nullptr;
}

// Null after teardown or once the list is gone. The cast holds because the constructor, the only
// place that sets a list, takes an AvailableDatabasesView.
AvailableDatabasesView *AvailableDatabasesItemView::listView() const
{
    return static_cast<AvailableDatabasesView *>(m_listView.data());
}

void AvailableDatabasesItemView::setDatabaseInfo(const DatabasesManagerDatabaseInfo &info)
{
    // Replaced before any signal goes out, so a slot that asks databaseInfo() gets the new state.
    // progressIndicatorRemoved, if due, comes before databaseInfoChanged.
    m_info = info;
    setToolTip(info.databasePath());
    setAccessibleName(info.name());
    if (m_removeProgressOnUpdate)
        removeProgressIndicator();
    update();
    Q_EMIT databaseInfoChanged();
}

void AvailableDatabasesItemView::showProgressIndicator()
{
    // Cleared even when the indicator is already on show, so a plain call turns one that would end
    // with the next update into one that stays until it is removed.
    m_removeProgressOnUpdate = false;
    if (m_progressShown)
        return;
    m_progressShown = true;
    if (!m_progressTimer) {
        m_progressTimer = new QTimer(this);
        m_progressTimer->setInterval(80);
        connect(m_progressTimer, &QTimer::timeout, this, [this] {
            // Twelve steps of 30 degrees at 80 ms make one turn in 960 ms; after 330 the angle is
            // 0 again.
            m_progressAngle = (m_progressAngle + 30) % 360;
            update();
        });
    }
    m_progressTimer->start();
    update();
}

void AvailableDatabasesItemView::removeProgressIndicator()
{
    // Cleared before the signal, so a slot that starts a new indicator until the next update keeps
    // its flag.
    m_removeProgressOnUpdate = false;
    if (m_progressShown) {
        m_progressShown = false;
        if (m_progressTimer)
            m_progressTimer->stop();
        update();
    }
    Q_EMIT progressIndicatorRemoved();
}

void AvailableDatabasesItemView::showProgressIndicatorUntilNextUpdate()
{
    showProgressIndicator();
    // Set after the call, because showProgressIndicator clears this flag.
    m_removeProgressOnUpdate = true;
}

void AvailableDatabasesItemView::listDidRefresh()
{
    if (m_removeProgressOnUpdate)
        removeProgressIndicator();
}

void AvailableDatabasesItemView::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void AvailableDatabasesItemView::open()
{
    if (m_listView)
        listView()->itemViewWantsToOpen(this);
}

void AvailableDatabasesItemView::passCloudRequestToList(int action)
{
    if (m_listView)
        listView()->itemViewRequestsCloudAction(this, AvailableDatabasesView::CloudAction(action));
}

void AvailableDatabasesItemView::rename()
{
    if (m_listView)
        listView()->itemViewWantsToRename(this);
}

QSize AvailableDatabasesItemView::sizeHint() const
{
    return QSize(360, RowHeight);
}

QString AvailableDatabasesItemView::titleText() const
{
    return m_info.name();
}

QString AvailableDatabasesItemView::iconName() const
{
    return QStringLiteral("DocIcon");
}

int AvailableDatabasesItemView::paintTrailingMarks(QPainter &painter, const QRect &rect)
{
    Q_UNUSED(painter)
    Q_UNUSED(rect)
    return 0;
}

// The 18 pixel mark and an 8 pixel gap make 26, which the caller takes off its own right edge.
int AvailableDatabasesItemView::paintCloudMark(QPainter &painter, int right, int centerY) const
{
    constexpr int Side = 18;
    const QImage mark = TQDrawing_ImagesHelper::imageForDisplayNamed(
        QStringLiteral("CloudKitLogo"), QSize(Side, Side), CommonColorsHelper::secondaryLabelColor(), devicePixelRatioF());
    painter.drawImage(QRect(right - Side, centerY - Side / 2, Side, Side), mark);
    return Side + 8;
}

// Lays the row out from both ends and gives the text what is left. In a row of 360 by 60 pixels
// the icon starts at 14 and the text at 61; right starts at 345, so without marks the text gets
// 345 - 61 - 8 = 276 pixels. A progress indicator moves right to 319 and leaves 250.
void AvailableDatabasesItemView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect row = rect().adjusted(6, 2, -6, -2);
    const QColor tint = tintColorIfAvailableOrDefaultColor(this);
    if (m_selected || m_hovered) {
        QColor fill = tint;
        fill.setAlphaF(m_selected ? 0.20 : 0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(row, 8, 8);
    }

    const qreal dpr = devicePixelRatioF();
    const QRect iconRect(row.left() + HorizontalInset - 6, row.center().y() - IconSize / 2 + 1,
                         IconSize, IconSize);
    QImage icon = ImageCatalog::imageNamed(iconName(), QSize(IconSize, IconSize), dpr);
    if (!icon.isNull())
        painter.drawImage(iconRect, icon);

    int right = row.right() - HorizontalInset + 6;
    if (m_progressShown) {
        const QRect progress(right - ProgressSize, row.center().y() - ProgressSize / 2,
                             ProgressSize, ProgressSize);
        paintProgressIndicator(painter, progress);
        right = progress.left() - 10;
    }
    const int used = paintTrailingMarks(painter, QRect(row.left(), row.top(), right - row.left(),
                                                       row.height()));
    right -= used;

    const int textLeft = iconRect.right() + 12;
    // A very narrow row would give a negative width here; zero keeps the text rectangles valid.
    const int textWidth = qMax(0, right - textLeft - 8);
    QFont titleFont = font();
    titleFont.setPixelSize(14);
    titleFont.setWeight(QFont::DemiBold);
    QFont detailFont = font();
    detailFont.setPixelSize(12);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics detailMetrics(detailFont);
    const int blockHeight = titleMetrics.height() + 2 + detailMetrics.height();
    const int top = row.center().y() - blockHeight / 2 + 1;

    painter.setFont(titleFont);
    painter.setPen(CommonColorsHelper::labelColor());
    painter.drawText(QRect(textLeft, top, textWidth, titleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(titleText(), Qt::ElideRight, textWidth));
    painter.setFont(detailFont);
    painter.setPen(CommonColorsHelper::secondaryLabelColor());
    painter.drawText(QRect(textLeft, top + titleMetrics.height() + 2, textWidth,
                           detailMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     detailMetrics.elidedText(detailText(), Qt::ElideRight, textWidth));
}

void AvailableDatabasesItemView::paintProgressIndicator(QPainter &painter, const QRect &rect)
{
    painter.save();
    QPen pen(CommonColorsHelper::secondaryLabelColor(), 2.0);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the minus sign makes
    // the growing angle turn clockwise. At 30 degrees the start is -480; the span of 4320 is three
    // quarters of a circle.
    painter.drawArc(rect.adjusted(1, 1, -1, -1), -m_progressAngle * 16, 270 * 16);
    painter.restore();
}

void AvailableDatabasesItemView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_listView) {
        listView()->itemViewWasClicked(this);
        event->accept();
        return;
    }
    // The base class ignores the event, so it travels on to the parent widget.
    QWidget::mousePressEvent(event);
}

// Qt delivers the first press before this event, so the list hears of a single click before the
// double click.
void AvailableDatabasesItemView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_listView) {
        listView()->itemViewWasDoubleClicked(this);
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void AvailableDatabasesItemView::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void AvailableDatabasesItemView::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}
