/*
 * Renders one sidebar row into a cached image and paints the widget from that image. A change to
 * what the row shows goes through contentChanged, which raises m_contentVersion and calls
 * updateAndLayoutViews; that renders again when m_imageVersion lags behind and then schedules a
 * paint. Hover shift and window dimming are applied in paintEvent, so a window losing focus costs
 * no new rendering. Layout and title fitting are static functions of their arguments, which both
 * rendering and the focus ring can use. Releasing the left button hands the row's function to the
 * sidebar, and after teardown the row draws and selects nothing.
 */
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView.h"

#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView.h"
#include "corewidgets/CountBadgeView.h"
#include "panes/PaneCategoryContainer.h"
#include "panes/PaneCategoryProxyFunction.h"
#include "platform/ImageCatalog.h"
#include "platform/CommonColorsHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QApplication>
#include <QWindow>
#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

using FunctionView = MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView;

FunctionView::MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView(
    MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView *container,
    const PaneCategoryBaseFunctionPtr &function, QWidget *parent)
    : QWidget(parent)
    , m_function(function)
    , m_container(container)
{
    setAttribute(Qt::WA_Hover, true);
    setMouseTracking(true);
    if (m_function) {
        // The count line, the icon badge and the collapsed suffix are all part of the image, so a
        // new count needs a new rendering and not just a repaint.
        connect(m_function.get(), &PaneCategoryBaseFunction::combinedCountAndSpecialCountTextStringChanged,
                this, [this] { contentChanged(true); });
        // A proxy row takes its tint from the category of its target, as iconAndSelectionTintColor
        // does, so that category has to be watched as well as the row's own.
        if (auto *proxy = qobject_cast<PaneCategoryProxyFunction *>(m_function.get())) {
            if (proxy->targetFunction() && proxy->targetFunction()->category()) {
                PaneCategory *category = proxy->targetFunction()->category();
                if (PaneCategoryContainer *c = category->container())
                    m_categoryObservedForColor = c->categoryWithIdentifier(category->identifier());
                connect(category, &PathPaneCategory::colorChanged, this, [this] { contentChanged(true); });
            }
        }
        if (m_function->category())
            connect(m_function->category(), &PathPaneCategory::colorChanged, this,
                    [this] { contentChanged(false); });
    }
    // The icon is fetched once, here. Later renderings colour and scale this copy again but do not
    // ask the function for a new one.
    if (const PaneCategoryFunction *f = paneCategoryFunctionToUseForProperties()) {
        m_icon = f->icon();
    }
    // The observer captures a bare this, so teardown must remove it before the row goes away.
    // Before the first layout there is nothing to refresh: the versions start at 1 and 0, which
    // makes the first layout render with the colours then in force.
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) {
            if (m_firstUpdate)
                contentChanged(false);
        });
    // Focus moving between windows changes just the opacity, so the content version is left alone
    // and the cached image is kept.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { updateAndLayoutViews(false); });
}

FunctionView::~MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView()
{
    teardown();
}

// May run early and again from the destructor; the flag makes the second call do nothing. The
// application-wide focus connection stays in place until the object is destroyed, but
// updateAndLayoutViews returns at once when the flag is set. With the image and container cleared,
// paintEvent and mouseReleaseEvent have nothing to act on.
void FunctionView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_function) {
        disconnect(m_function.get(), nullptr, this, nullptr);
        if (auto *proxy = qobject_cast<PaneCategoryProxyFunction *>(m_function.get()))
            if (proxy->targetFunction() && proxy->targetFunction()->category())
                disconnect(proxy->targetFunction()->category(), nullptr, this, nullptr);
        if (m_function->category())
            disconnect(m_function->category(), nullptr, this, nullptr);
    }
    m_image = QImage();
    m_container = nullptr;
}

PaneCategoryFunction *FunctionView::paneCategoryFunctionToUseForProperties() const
{
    return m_function ? m_function->functionForProperties() : nullptr;
}

// Works in two layouts, split by isCollapsedForWidth. A 200 by 36 row gives a plate from x 18 to
// 182, an icon box 36 wide at x 24 and a title box 102 wide at x 68, spanning y 9 to 30. With a
// count line the title moves up to y 3 to 20 and the count takes y 19 to 31. A collapsed 100 by 40
// row puts the icon at y 3 to 25 and a centred title below it at y 25 to 37, and ignores
// hasCountLine.
FunctionView::ContentGeometry FunctionView::contentGeometryForSize(const QSizeF &size, bool hasCountLine)
{
    ContentGeometry g;
    const qreal w = size.width();
    const qreal h = size.height();
    g.collapsed = isCollapsedForWidth(int(w));
    const int ix = g.collapsed ? 10 : 24;
    const int iy = g.collapsed ? 3 : 5;
    // Integer division: an inset of 24 gives 6 and an inset of 10 gives 2. The plate reaches this
    // far beyond the content on both sides.
    const int quarter = ix / 4;
    g.plate = QRectF(ix - quarter, 0, w - 2 * ix + 2 * quarter, h);
    // The boxes are given with the origin at the bottom left, as drawn; flip them.
    auto flipped = [h](qreal x, qreal y, qreal bw, qreal bh) { return QRectF(x, h - y - bh, bw, bh); };
    if (g.collapsed) {
        g.iconBox = flipped(ix, iy + 12, w - 2 * ix, h - 2 * iy - 12);
        g.titleBox = flipped(ix, iy, w - 2 * ix, 12);
        g.titleFontSize = 10;
        return g;
    }
    g.iconBox = flipped(ix, iy, h, h - 2 * iy);
    const qreal x = ix + g.iconBox.width() + 8;
    const qreal tw = w - x - ix - 6;
    const qreal th = h - 2 * iy - 5;
    const qreal ty = iy + 1;
    g.titleFontSize = 13;
    if (hasCountLine) {
        g.titleBox = flipped(x, ty + 10, tw, th - 4);
        g.countBox = flipped(x, ty - 1, tw, 12);
    } else {
        g.titleBox = flipped(x, ty, tw, th);
    }
    return g;
}

// Text 130 wide in a box of 104 gives 0.8. Empty text or a box without width gives 1, which avoids
// a division by zero and a zero scale for the painter.
qreal FunctionView::titleFitFactor(qreal textWidth, qreal boxWidth)
{
    if (textWidth <= boxWidth || textWidth <= 0 || boxWidth <= 0)
        return 1.0;
    return boxWidth / textWidth;
}

QStringList FunctionView::titleLinesForBox(const QString &title, const QFont &font, qreal width,
                                           qreal height, bool mayWrap)
{
    const QFontMetricsF metrics(font);
    if (title.isEmpty() || width <= 0 || metrics.horizontalAdvance(title) <= width)
        return {title};
    // Both heights are in the unscaled font's units, with one unit of tolerance so that rounding
    // in the metrics does not forbid a second line.
    if (mayWrap && 2 * metrics.height() <= height + 1.0) {
        QTextLayout layout(title, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        // The layout is asked for the first line alone, to find the word break. Whatever follows
        // becomes the second line and is elided as plain text, so there are never more than two.
        QTextLine first = layout.createLine();
        int next = title.size();
        QString firstText = title;
        if (first.isValid()) {
            first.setLineWidth(width);
            firstText = title.mid(first.textStart(), first.textLength()).trimmed();
            next = first.textStart() + first.textLength();
        }
        layout.endLayout();
        const QString rest = title.mid(next).trimmed();
        // Word wrapping does not split a word, so a first word wider than the box would stick out.
        // Such a title fails this test and falls through to the single elided line.
        if (!rest.isEmpty() && metrics.horizontalAdvance(firstText) <= width)
            return {firstText, metrics.elidedText(rest, Qt::ElideRight, width)};
    }
    return {metrics.elidedText(title, Qt::ElideRight, width)};
}

// The order matters for proxies: the target's category wins over the proxy's own, and the general
// tint is used when neither is there.
QColor FunctionView::iconAndSelectionTintColor() const
{
    if (auto *proxy = qobject_cast<PaneCategoryProxyFunction *>(m_function.get()))
        if (proxy->targetFunction() && proxy->targetFunction()->category())
            return proxy->targetFunction()->category()->color();
    if (m_function && m_function->category())
        return m_function->category()->color();
    return CommonColorsHelper::generalAppTintColor();
}

QString FunctionView::titleTextForDrawing() const
{
    const PaneCategoryFunction *f = paneCategoryFunctionToUseForProperties();
    if (!f)
        return QString();
    // A negative count means no suffix, while zero is shown: a title "Notes" with count 0 reads
    // "Notes (0)". The test matches the one for the suffix in createContentImageWithScale.
    if (isCollapsedForWidth(width()) && f->countToDisplay() >= 0)
        return f->abbreviatedTitle() + QStringLiteral(" (%1)").arg(f->countToDisplay());
    return f->abbreviatedTitle();
}

void FunctionView::setIsSelected(bool selected)
{
    // Returning on an unchanged value keeps repeated calls from raising the version and rendering
    // the same image again.
    if (m_selected == selected)
        return;
    m_selected = selected;
    contentChanged(true);
}

void FunctionView::setMouseIsInside(bool inside)
{
    if (m_mouseInside == inside)
        return;
    m_mouseInside = inside;
    contentChanged(true);
}

// The version is raised even when no update can happen yet. It then stays ahead of m_imageVersion,
// and paintEvent catches up later.
void FunctionView::contentChanged(bool animated)
{
    ++m_contentVersion;
    updateAndLayoutViews(animated);
}

void FunctionView::updateAndLayoutViews(bool animated)
{
    Q_UNUSED(animated);
    if (m_tornDown || !window())
        return;
    // The shift is kept outside the image and applied when painting. Selected and collapsed rows
    // stay where they are.
    m_contentOffset = (m_mouseInside && !m_selected && !isCollapsedForWidth(width()))
                          ? QPoint(HoverShift, 0)
                          : QPoint();
    if (m_contentVersion != m_imageVersion) {
        // The old image is dropped first. If rendering returns a null image, m_imageVersion is not
        // advanced, so the content still counts as stale and a later call tries again.
        m_image = QImage();
        const QImage image = createContentImageWithScale(devicePixelRatioF(), size());
        if (!image.isNull()) {
            m_image = image;
            m_imageVersion = m_contentVersion;
            ++m_drawCount;
        }
    }
    m_opacity = window()->isActiveWindow() ? 1.0 : 0.5;
    m_firstUpdate = true;
    update();
}

// With an icon whose right edge is 50 and top is 5, a badge 16 wide would span x 42 to 58; the
// limit of 4 past the icon moves it to 38 to 54, at y 3. An icon top above 2 would put the badge
// outside the row, so it is held at 0.
QRectF FunctionView::iconBadgeRect(const QRectF &icon, int count, const QSizeF &rowSize)
{
    const QSizeF badge = CountBadgeView::requiredSizeForCount(count);
    QRectF rect(QPointF(icon.right() - badge.width() / 2, icon.top() - 2), badge);
    // Kept inside the row, and clear of the title to the right of the icon.
    rect.moveRight(std::min({rect.right(), icon.right() + 4, rowSize.width()}));
    rect.moveTop(std::max(rect.top(), 0.0));
    return rect;
}

QColor FunctionView::badgeFillColor()
{
    return QColor(0xd7, 0x3a, 0x2f);
}

// Takes size in widget units and renders for the current selection and hover state. It returns a
// null image without a function or with an empty size or scale. Although const, it records the
// title's factor in m_lastFitFactor.
QImage FunctionView::createContentImageWithScale(qreal scale, const QSize &size) const
{
    const PaneCategoryFunction *f = paneCategoryFunctionToUseForProperties();
    if (!f || size.width() <= 0 || size.height() <= 0 || scale <= 0)
        return QImage();
    const QString countText = f->combinedCountAndSpecialCountTextString();
    const ContentGeometry g = contentGeometryForSize(QSizeF(size), !countText.isEmpty());

    // Rounded up so that a fractional scale does not cut off the last column or row: 201 wide at
    // 1.25 is 251.25 and becomes 252 pixels.
    QImage image(QSize(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so all drawing below is in widget units. The fill is needed
    // because a new QImage holds uninitialised pixels.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);

    const QColor tint = iconAndSelectionTintColor();
    // Stays invalid for a row that is neither selected nor under the pointer, and then no plate is
    // painted.
    QColor plate;
    QColor text = CommonColorsHelper::invertedPredominantBackgroundColor();
    QColor iconColor = tint;
    if (m_selected) {
        plate = tint;
        text = CommonColorsHelper::predominentBackgroundColor();
        iconColor = text;
    } else if (m_mouseInside) {
        plate = CommonColorsHelper::blendedColor(tint, 0.25, QColor(255, 255, 255));
        plate.setAlphaF(0.2);
    }
    if (plate.isValid()) {
        QPainterPath path;
        path.addRoundedRect(g.plate, 8, 8);
        p.fillPath(path, plate);
    }

    if (!m_icon.isNull() && !g.iconBox.isEmpty()) {
        const QRectF target = TQDrawing_GeometryHelper::scaledRectInBounds(g.iconBox, QSizeF(m_icon.size()));
        QImage icon = ImageCatalog::renderedForDrawing(m_icon, target.size(), scale);
        icon = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(icon, iconColor);
        icon.setDevicePixelRatio(scale);
        p.drawImage(target, icon);
        // A count shown in the icon (what FamilySearch found) is a small round badge on the
        // icon's upper corner, inside the row and clear of the title.
        if (!g.collapsed && f->displayCountToDisplayInIcon() && f->countToDisplay() > 0)
            CountBadgeView::paintBadge(p, iconBadgeRect(target, f->countToDisplay(), QSizeF(size)),
                                       f->countToDisplay(), badgeFillColor(), QColor(Qt::white));
    }

    if (!g.collapsed && !countText.isEmpty()) {
        QFont countFont = TQDrawing_FontHelper::systemFontOfSize(10, m_selected ? QFont::Medium
                                                                             : QFont::Normal);
        QColor countColor = text;
        countColor.setAlphaF(m_selected ? (CommonColorsHelper::userInterfaceAppearance() == 0 ? 0.7 : 0.5)
                                        : 0.4);
        p.setFont(countFont);
        p.setPen(countColor);
        p.drawText(g.countBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetricsF(countFont).elidedText(countText, Qt::ElideMiddle, g.countBox.width()));
    }

    const QFont titleFont = TQDrawing_FontHelper::systemFontOfSize(
        g.titleFontSize, m_selected ? QFont::Normal : QFont::Light);
    const QString title = f->abbreviatedTitle();
    // Kept apart from the title so that it can be drawn fainter, but measured together with it so
    // that the fit covers both.
    QString suffix;
    if (g.collapsed && f->countToDisplay() >= 0)
        suffix = QStringLiteral(" (%1)").arg(f->countToDisplay());
    const QFontMetricsF metrics(titleFont);
    const qreal titleWidth = metrics.horizontalAdvance(title);
    const qreal textWidth = titleWidth + (suffix.isEmpty() ? 0.0 : metrics.horizontalAdvance(suffix));
    QRectF box = g.titleBox;
    // A long title shrinks only down to the smallest readable size; beyond that it wraps onto a
    // second line where the row has room for one, and is elided where it has not.
    const qreal fit = titleFitFactor(textWidth, box.width());
    // In a box 102 wide, text of 110 gives 0.93 and is simply shrunk, while text of 150 gives
    // 0.68, is held at 11/13 and goes on to be wrapped or elided. A collapsed row starts at size
    // 10, so its floor is about 8.5.
    qreal factor = qMax(fit, MinimumTitleFitFactor);
    QStringList lines{title};
    if (fit < MinimumTitleFitFactor) {
        // Two lines may use the row's whole height (a row without a count line has no other
        // text), in the smallest readable size.
        const qreal wrapHeight = size.height() - 4.0;
        // Wrapping is for expanded rows without a count line, where the full height is free.
        // Widths and heights are divided by a factor below because titleLinesForBox measures in
        // the unscaled font.
        const bool mayWrap = suffix.isEmpty() && countText.isEmpty() && !g.collapsed;
        // Broken where the title stops fitting at the one-line minimum, so that it really takes
        // two lines rather than one line of a yet smaller size.
        lines = titleLinesForBox(title, titleFont, box.width() / MinimumTitleFitFactor,
                                 wrapHeight / MinimumWrappedTitleFitFactor, mayWrap);
        // Lines broken at 120.5 units for a box of 102 are drawn at 10/13, where the box holds
        // 132.6, so both fit.
        if (lines.size() > 1)
            factor = MinimumWrappedTitleFitFactor;
        else
            lines = titleLinesForBox(title, titleFont, box.width() / factor, 0, false);
    }
    m_lastFitFactor = factor;
    // The painter scales about the box's top left corner, so the box is lowered by half the height
    // lost, which keeps the title centred. Its width is enlarged by the same factor: 102 becomes
    // 120.5 at 11/13 and is 102 again once scaled.
    if (factor < 1.0) {
        box.moveTop(box.top() + (1.0 - factor) * 0.5 * box.height());
        box.setWidth(box.width() / factor);
    }
    p.save();
    p.translate(box.topLeft());
    p.scale(factor, factor);
    const QRectF local(0, 0, box.width(), box.height());
    p.setFont(titleFont);
    const qreal startX = g.collapsed ? qMax(0.0, (local.width() - textWidth) / 2.0) : 0.0;
    p.setPen(text);
    if (lines.size() > 1) {
        const qreal lineHeight = metrics.height();
        // Centred on the row, which may reach beyond the one-line title box.
        const qreal rowMiddle = (size.height() / 2.0 - box.top()) / factor;
        const qreal top = rowMiddle - lineHeight * lines.size() / 2.0;
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QRectF(0, top + i * lineHeight, local.width(), lineHeight),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lines.at(i));
    } else {
        p.drawText(QRectF(startX, 0, qMin(titleWidth + 1, local.width()), local.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   lines.isEmpty() ? title : lines.first());
    }
    if (!suffix.isEmpty()) {
        QColor faded = text;
        faded.setAlphaF(0.5);
        p.setPen(faded);
        p.drawText(QRectF(startX + titleWidth, 0, textWidth - titleWidth + 1, local.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, suffix);
    }
    p.restore();
    p.end();
    return image;
}

void FunctionView::paintEvent(QPaintEvent *)
{
    // Catches content that changed while the row had no window and could not be rendered.
    if (m_image.isNull() || m_contentVersion != m_imageVersion)
        updateAndLayoutViews(false);
    if (m_image.isNull())
        return;
    m_opacity = window()->isActiveWindow() ? 1.0 : 0.5;
    QPainter p(this);
    p.setOpacity(m_opacity);
    p.drawImage(QPointF(m_contentOffset), m_image);
    // The selected row of a list that has the keyboard focus carries the focus ring.
    const QWidget *focus = QApplication::focusWidget();
    if (m_selected && focus && focus->isAncestorOf(this)) {
        const PaneCategoryFunction *f = paneCategoryFunctionToUseForProperties();
        const bool counted = f && !f->combinedCountAndSpecialCountTextString().isEmpty();
        const QRectF plate = contentGeometryForSize(QSizeF(size()), counted).plate;
        // The ring is not dimmed with the row. Insetting by 1 puts the outer edge of the 2 wide
        // pen on the plate's edge, and the offset can be left out because a selected row is not
        // shifted.
        p.setOpacity(1.0);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(plate.adjusted(1, 1, -1, -1), 7, 7);
    }
}

void FunctionView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The size decides the layout and the image's dimensions, so the cached image cannot be
    // reused.
    contentChanged(false);
}

void FunctionView::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps it from passing to the parent and makes this row the receiver of
    // the matching release.
    event->accept();
}

void FunctionView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !m_container)
        return;
    // The copy keeps the function alive during the call, even if changing the selection destroys
    // this row.
    const PaneCategoryBaseFunctionPtr function = m_function;
    if (MainWindowCategoryAndFunctionSelectionView *sidebar = m_container->categoryAndFunctionSelectionView())
        sidebar->setSelectedPaneCategoryFunction(function);
}

void FunctionView::enterEvent(QEnterEvent *event)
{
    setMouseIsInside(true);
    QWidget::enterEvent(event);
}

void FunctionView::leaveEvent(QEvent *event)
{
    setMouseIsInside(false);
    QWidget::leaveEvent(event);
}

void FunctionView::changeEvent(QEvent *event)
{
    // Activation touches just the opacity, whereas palette colours are baked into the image and
    // need a new version.
    if (event->type() == QEvent::ActivationChange)
        updateAndLayoutViews(false);
    else if (event->type() == QEvent::PaletteChange && m_firstUpdate)
        contentChanged(false);
    QWidget::changeEvent(event);
}
