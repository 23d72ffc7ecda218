/*
 * Lists the properties of a conflict as rows of four columns: description, left value, resolution,
 * right value. The table makes a row for each left-right property to be displayed, asks the rows
 * for their heights and stacks them, growing to the total. The row classes build on one another:
 * the base draws label and lines, the next adds choice, tint and clicks, the last the two values.
 * Painting, hit testing and layout share the same column functions. A choice is written straight
 * into the property, which the table does not own.
 */
#include "ConflictResolutionControllerMacUserInterfacePropertiesTableView.h"

#include "core/merge/ConflictResolutionControllerConflict.h"

#include "platform/CommonColorsHelper.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

using Property = ConflictResolutionControllerConflictBaseProperty;
using LeftRightProperty = ConflictResolutionControllerConflictBaseLeftRightProperty;
using BaseRow = ConflictResolutionControllerMacUserInterfacePropertiesTableViewBasePropertyView;
using ResolutionRow = ConflictResolutionControllerMacUserInterfacePropertiesTableViewBaseResolutionPropertyView;
using LeftRightRow = ConflictResolutionControllerMacUserInterfacePropertiesTableViewLeftRightPropertyView;
using Table = ConflictResolutionControllerMacUserInterfacePropertiesTableView;

namespace {

// Used both for the tints and for finding the clicked side, so the area that is coloured is the
// area that reacts.
QRect columnRect(const ConflictPropertyColumn &column, int height)
{
    return QRect(column.start, 0, column.length, height);
}

// Measures the wrapped text with the label's font instead of asking the widget, so it does not
// depend on the label's present size. No label counts as 0, and the result never exceeds
// maxHeight.
int labelHeight(const QLabel *label, int width, int maxHeight)
{
    if (!label)
        return 0;
    return std::min(maxHeight, label->fontMetrics()
                                   .boundingRect(QRect(0, 0, std::max(1, width), maxHeight),
                                                 Qt::TextWordWrap, label->text())
                                   .height());
}

// An image's size fitted into the rectangle, keeping its proportions, centred.
QRect fittedRect(const QRect &bounds, const QSize &size)
{
    // An image or a rectangle without area gives an empty rectangle and skips the scaling.
    if (size.isEmpty() || bounds.isEmpty())
        return QRect(bounds.topLeft(), QSize());
    // An image of 200 by 100 in a square of 100 becomes 100 by 50, placed 25 down. Smaller images
    // are enlarged: 50 by 25 also becomes 100 by 50.
    const QSize fitted = size.scaled(bounds.size(), Qt::KeepAspectRatio);
    return QRect(bounds.x() + (bounds.width() - fitted.width()) / 2, bounds.y() + (bounds.height() - fitted.height()) / 2,
                 fitted.width(), fitted.height());
}

} // namespace

// --- The table -----------------------------------------------------------------------------

Table::ConflictResolutionControllerMacUserInterfacePropertiesTableView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
}

Table::~ConflictResolutionControllerMacUserInterfacePropertiesTableView()
{
    teardown();
}

ConflictPropertyColumn Table::viewXRangeForPropertyLabelForWidth(int)
{
    return {0, LabelColumnWidth};
}

// The two value columns share equally what the two fixed columns leave. Were the fixed ones 200
// together, a width of 901 would give 350 to each side, and the odd pixel would stay unused at the
// right edge.
ConflictPropertyColumn Table::viewXRangeForPropertyLeftSideValueForWidth(int width)
{
    return {LabelColumnWidth, (width - LabelColumnWidth - ResolutionColumnWidth) / 2};
}

ConflictPropertyColumn Table::viewXRangeForPropertyResolutionForWidth(int width)
{
    return {LabelColumnWidth + (width - LabelColumnWidth - ResolutionColumnWidth) / 2, ResolutionColumnWidth};
}

ConflictPropertyColumn Table::viewXRangeForPropertyRightSideValueForWidth(int width)
{
    const int d = (width - LabelColumnWidth - ResolutionColumnWidth) / 2;
    return {LabelColumnWidth + ResolutionColumnWidth + d, d};
}

void Table::setPropertiesToDisplay(const std::vector<Property *> &properties)
{
    // Only the pointers are copied. The properties have to outlive the rows, or teardown() must be
    // called before they go.
    m_properties = properties;
    update();
}

// Rebuilds the rows from the properties, which is more than the repaint that QWidget::update()
// does. Use it when the set of properties or their values change; after a mere change of choice
// the row's own update() is enough.
void Table::update()
{
    for (BaseRow *row : m_views) {
        // Rows let go of their property first. deleteLater() keeps them alive until the event loop
        // runs, so they are hidden at once to avoid overlapping the new ones.
        row->teardown();
        row->deleteLater();
        row->hide();
    }
    m_views.clear();
    for (Property *property : m_properties) {
        // There can be fewer rows than properties, so an index into m_views is not an index into
        // m_properties.
        if (!property || !property->shouldBeDisplayed())
            continue;
        if (!dynamic_cast<LeftRightProperty *>(property)) {
            qWarning().noquote() << QStringLiteral("No View Class for Property %1").arg(property->localizedPropertyDescription());
            continue;
        }
        auto *row = new LeftRightRow(QRect(0, 0, 100, 100), property, this);
        // Called after construction and not from the constructor, where a virtual call would not
        // reach the derived row. The size of 100 by 100 lasts only until layoutViews().
        static_cast<BaseRow *>(row)->buildControls();
        row->show();
        m_views.push_back(row);
    }
    layoutViews();
}

// Works in two passes: first the heights at the present width, then the table's own size and the
// rows' places. If two rows ask for 20 and 34 and the padding is 4, they become 28 and 42 high,
// the table is 70 high, and the rows start at 0 and 28.
void Table::layoutViews()
{
    // The resize() below can bring a resize event that calls this method again; the flag stops
    // that second run.
    if (m_layingOut)
        return;
    m_layingOut = true;
    const int w = width();
    int total = 0;
    std::vector<int> heights;
    for (BaseRow *row : m_views) {
        const int h = row->requiredHeightForWidth(w) + 2 * BaseRow::TopBottomPadding;
        heights.push_back(h);
        total += h;
    }
    resize(w, total);
    int y = 0;
    for (size_t i = 0; i < m_views.size(); ++i) {
        m_views[i]->setGeometry(0, y, w, heights[i]);
        // Also while the table is not shown (no resize event comes then).
        m_views[i]->layoutControls();
        y += heights[i];
    }
    m_layingOut = false;
}

void Table::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width wraps the text differently, so the row heights have to be found again.
    layoutViews();
}

void Table::teardown()
{
    // The rows only drop their pointers here. As child widgets they are deleted together with the
    // table.
    for (BaseRow *row : m_views)
        row->teardown();
    m_views.clear();
    m_properties.clear();
}

// --- The base row --------------------------------------------------------------------------

BaseRow::ConflictResolutionControllerMacUserInterfacePropertiesTableViewBasePropertyView(const QRect &frame, Property *property,
                                                                                         Table *tableView)
    : QWidget(tableView)
    , m_tableView(tableView)
    , m_property(property)
{
    setGeometry(frame);
}

BaseRow::~ConflictResolutionControllerMacUserInterfacePropertiesTableViewBasePropertyView() = default;

QLabel *BaseRow::makeValueLabel(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // Clicks on the text fall through to the row, which works out the side from the position.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    label->show();
    return label;
}

void BaseRow::buildControls()
{
    const QString description = m_property ? m_property->localizedPropertyDescription() : QString();
    if (!description.isEmpty())
        m_label = makeValueLabel(description);
    layoutControls();
}

void BaseRow::layoutControls()
{
    // True for a row without a description, and for each row after teardown().
    if (!m_label || !m_tableView)
        return;
    const ConflictPropertyColumn column = Table::viewXRangeForPropertyLabelForWidth(width());
    m_label->setGeometry(column.start + 4, TopBottomPadding, column.length - 8, height() - 2 * TopBottomPadding);
}

int BaseRow::requiredHeightForWidth(int width) const
{
    // The height is without padding, which the table adds above and below. The 8 are the insets of
    // 4 on both sides used in layoutControls(); the two must match or the text is measured at the
    // wrong width.
    return labelHeight(m_label, Table::viewXRangeForPropertyLabelForWidth(width).length - 8, 100);
}

void BaseRow::update()
{
    QWidget::update();
}

void BaseRow::drawBackgroundInRect(QPainter &painter, const QRect &rect)
{
    // A faint line along the bottom separates the rows, and a darker one marks the end of the
    // label column. The offsets of 0.5 put each line in the middle of a pixel.
    painter.setPen(QColor(0, 0, 0, int(0.1 * 255)));
    painter.drawLine(QPointF(rect.left(), rect.height() - 0.5), QPointF(rect.right() + 1, rect.height() - 0.5));
    const double x = Table::viewXRangeForPropertyLabelForWidth(rect.width()).end() - 0.5;
    painter.setPen(QColor(0, 0, 0, int(0.5 * 255)));
    painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom() + 1));
}

void BaseRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawBackgroundInRect(painter, rect());
}

void BaseRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void BaseRow::teardown()
{
    // With both pointers null, later clicks, layouts and paints find nothing to work on, which
    // matters because the widget can live on for a while after this.
    m_property = nullptr;
    m_tableView = nullptr;
}

// --- The row with a choice -----------------------------------------------------------------

void ResolutionRow::buildControls()
{
    BaseRow::buildControls();
    // Whether a row has a button is settled here. A property that leaves NoChoice later gets one
    // only when the table rebuilds its rows.
    if (property() && property()->resolution() != Property::NoChoice) {
        m_resolutionButton = new QToolButton(this);
        m_resolutionButton->setAutoRaise(true);
        m_resolutionButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_resolutionButton->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        connect(m_resolutionButton, &QToolButton::clicked, this, [this] { resolutionButtonClicked(); });
        m_resolutionButton->show();
    }
    // Gives the new button its first icon. The layout is repeated because the one in the base
    // class ran before the button existed.
    update();
    layoutControls();
}

// The icon is a picture of the resolution at this moment and does not follow the property by
// itself, so call this after each change of the choice.
void ResolutionRow::update()
{
    if (m_resolutionButton && property()) {
        m_resolutionButton->setIcon(QIcon(QPixmap::fromImage(property()->resolutionPlatformImage())));
        m_resolutionButton->setIconSize(QSize(20, 20));
    }
    BaseRow::update();
}

void ResolutionRow::layoutControls()
{
    BaseRow::layoutControls();
    if (!m_resolutionButton)
        return;
    const ConflictPropertyColumn column = Table::viewXRangeForPropertyResolutionForWidth(width());
    // Half the padding is left above and below, so the button is taller than the text area and
    // easier to hit.
    m_resolutionButton->setGeometry(column.start + 6, TopBottomPadding / 2, column.length - 12, height() - TopBottomPadding);
}

void ResolutionRow::drawBackgroundInRect(QPainter &painter, const QRect &rect)
{
    // The lines come first; the tints on top are translucent and let them show through.
    BaseRow::drawBackgroundInRect(painter, rect);
    const int resolution = property() ? property()->resolution() : Property::NoChoice;
    // Tints are twice as strong on a dark background: 0.075 becomes 0.15 and 0.2 becomes 0.4.
    const double factor = CommonColorsHelper::isDarkAppearance() ? 2.0 : 1.0;
    QColor tint;
    if (resolution == Property::UseLeft || resolution == Property::UseRight)
        tint = QColor(0, 170, 0);
    else if (resolution == Property::Undecided)
        tint = QColor(220, 0, 0);
    // NoChoice leaves the colour invalid, and the row stays untinted. Undecided colours the whole
    // row red. A decided row is green, with a second layer over the chosen side: 0.075 and 0.2
    // together cover about 0.26 there.
    if (tint.isValid()) {
        tint.setAlphaF(float(0.075 * factor));
        painter.fillRect(rect, tint);
        if (resolution == Property::UseLeft || resolution == Property::UseRight) {
            const ConflictPropertyColumn column = resolution == Property::UseLeft
                                                      ? Table::viewXRangeForPropertyLeftSideValueForWidth(rect.width())
                                                      : Table::viewXRangeForPropertyRightSideValueForWidth(rect.width());
            tint.setAlphaF(float(0.2 * factor));
            painter.fillRect(columnRect(column, rect.height()), tint);
        }
    }
    painter.fillRect(columnRect(Table::viewXRangeForPropertyResolutionForWidth(rect.width()), rect.height()),
                     QColor(0, 0, 0, int(0.1 * 255)));
}

void ResolutionRow::mousePressEvent(QMouseEvent *event)
{
    // Taken here, so the click is not passed on; it acts when the button comes up.
    event->accept();
}

void ResolutionRow::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!property())
        return;
    // Rows without a choice ignore clicks.
    const int resolution = property()->resolution();
    if (resolution != Property::Undecided && resolution != Property::UseLeft && resolution != Property::UseRight)
        return;
    // The place of release decides, not that of the press: pressing on the left value and letting
    // go over the right one chooses right. Releasing over the label, the resolution column or
    // outside the row changes nothing.
    const QPoint at = event->position().toPoint();
    if (columnRect(Table::viewXRangeForPropertyLeftSideValueForWidth(width()), height()).contains(at))
        property()->setResolution(Property::UseLeft);
    else if (columnRect(Table::viewXRangeForPropertyRightSideValueForWidth(width()), height()).contains(at))
        property()->setResolution(Property::UseRight);
    else
        return;
    update();
}

// Steps through the choices: Undecided goes to UseLeft, then clicks alternate between UseRight and
// UseLeft. There is no way back to Undecided from here, and NoChoice stays as it is.
void ResolutionRow::resolutionButtonClicked()
{
    if (property()) {
        switch (property()->resolution()) {
        case Property::Undecided:
        case Property::UseRight:
            property()->setResolution(Property::UseLeft);
            break;
        case Property::UseLeft:
            property()->setResolution(Property::UseRight);
            break;
        default:
            break;
        }
    }
    update();
}

// --- The row with two values ---------------------------------------------------------------

void LeftRightRow::buildControls()
{
    ResolutionRow::buildControls();
    auto *lr = dynamic_cast<LeftRightProperty *>(property());
    if (!lr)
        return;
    // Makes one side's label from its value. Text and numbers become a text label, images a
    // picture. Missing values and other types create nothing and leave both pointers null, so that
    // side stays blank.
    const auto make = [this](const QVariant &value, QLabel *&label, QLabel *&image) {
        if (!value.isValid() || value.isNull())
            return;
        if (value.typeId() == QMetaType::QString) {
            label = makeValueLabel(value.toString());
        } else if (value.typeId() == QMetaType::QImage || value.typeId() == QMetaType::QPixmap) {
            image = new QLabel(this);
            // The picture is stretched to the label's size, so its proportions hold only because
            // layoutControls() gives the label a fitted rectangle.
            image->setScaledContents(true);
            image->setPixmap(value.typeId() == QMetaType::QImage ? QPixmap::fromImage(value.value<QImage>())
                                                                 : value.value<QPixmap>());
            image->setAttribute(Qt::WA_TransparentForMouseEvents);
            image->show();
        } else if (value.canConvert<double>() && value.typeId() != QMetaType::QVariantMap) {
            label = makeValueLabel(value.toString());
        }
    };
    make(lr->valueToDisplayAtLeftSide(), m_leftLabel, m_leftImage);
    make(lr->valueToDisplayAtRightSide(), m_rightLabel, m_rightImage);
    // The layouts run by the base classes came before these labels existed.
    layoutControls();
}

void LeftRightRow::layoutControls()
{
    ResolutionRow::layoutControls();
    const auto place = [this](const ConflictPropertyColumn &column, QLabel *label, QLabel *image) {
        const QRect r(column.start + 4, TopBottomPadding, column.length - 8, height() - 2 * TopBottomPadding);
        if (label)
            label->setGeometry(r);
        // The stored pixmap keeps its original size, so fitting starts from the full image each
        // time and repeated resizing loses no quality.
        if (image)
            image->setGeometry(fittedRect(r, image->pixmap().size()));
    };
    place(Table::viewXRangeForPropertyLeftSideValueForWidth(width()), m_leftLabel, m_leftImage);
    place(Table::viewXRangeForPropertyRightSideValueForWidth(width()), m_rightLabel, m_rightImage);
}

int LeftRightRow::requiredHeightForWidth(int width) const
{
    const int base = ResolutionRow::requiredHeightForWidth(width);
    const ConflictPropertyColumn left = Table::viewXRangeForPropertyLeftSideValueForWidth(width);
    const ConflictPropertyColumn right = Table::viewXRangeForPropertyRightSideValueForWidth(width);
    // As soon as one side has text, the height comes from the texts alone and a picture on the
    // other side is fitted into it. The tallest of description, left and right wins, with values
    // limited to 1000.
    if (m_leftLabel || m_rightLabel)
        return std::max({base, labelHeight(m_leftLabel, left.length - 8, 1000), labelHeight(m_rightLabel, right.length - 8, 1000)});
    if (m_leftImage || m_rightImage) {
        const auto fittedHeight = [](QLabel *image, const ConflictPropertyColumn &column) {
            if (!image)
                return 0;
            // A picture of 600 by 400 in a column 300 wide needs 200, plus twice the padding. The
            // taller side is then added to the height of the description, not compared with it.
            return fittedRect(QRect(0, 0, column.length, 1000), image->pixmap().size()).height() + 2 * TopBottomPadding;
        };
        return base + std::max(fittedHeight(m_leftImage, left), fittedHeight(m_rightImage, right));
    }
    return base;
}

void LeftRightRow::teardown()
{
    // The labels are children of the row and are deleted with it; only the pointers are cleared,
    // so a later layout skips them.
    m_leftLabel = m_rightLabel = m_leftImage = m_rightImage = nullptr;
    ResolutionRow::teardown();
}
