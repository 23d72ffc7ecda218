/*
 * Shows the document name and the pane name, each with its icon, as one prerendered image that
 * fades when the names change. A change enters through updateContentsAnimated(), which compares
 * the names with the last ones used, hands the old image to the list of fading titles and redraws
 * at once or through a single-shot timer. The redraw renders the text for the current width, and
 * layoutLayers() then places the result; paintEvent() merely blends finished images. Wishes for
 * animation are collected in m_incomingContentsUpdateIsAnimated until the redraw clears it. When
 * the pane is about to change, the old title starts to leave before the new name is known.
 */
#include "panes/PathPaneContainerNavigationBarTitleView.h"

#include "core/panes/FunctionPaneClass.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/PaneColors.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneContainerNavigationBar.h"
#include "panes/PathPaneDocument.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace {

const QString kAnimateGUIElements = QStringLiteral("AnimateGUIElements");
// These sizes are in device-independent units; the title image is scaled by the device pixel ratio
// when it is created.
constexpr int kDocumentIconBox = 17;
constexpr int kPaneIconBox = 15;
constexpr int kIconTextGap = 5;
// Counted in the width of the document part and taken off its box again, so that it stays blank
// between the two parts.
constexpr int kPartsGap = 12;

// Read from the defaults at each use, so a changed setting applies from the next title update.
bool animateGUIElements()
{
    return UserDefaults::standardUserDefaults().boolForKey(kAnimateGUIElements);
}

// Recolours an image by its alpha alone: SourceIn keeps the coverage of each pixel and replaces
// its colour. The argument is a copy, so the caller's image stays as it was.
QImage tintedTemplate(QImage image, const QColor &color)
{
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

// Centres the size in the box at its own aspect ratio, enlarging it if need be. A 30 by 15 image
// in a box 15 wide and 40 high becomes 15 by 7 and sits at y = (40 - 7) / 2 = 16.
QRect fittedRect(const QSize &size, const QRect &box)
{
    if (size.isEmpty())
        return QRect();
    const QSize scaled = size.scaled(box.size(), Qt::KeepAspectRatio);
    return QRect(box.x() + (box.width() - scaled.width()) / 2,
                 box.y() + (box.height() - scaled.height()) / 2, scaled.width(), scaled.height());
}

} // namespace

PathPaneContainerNavigationBarTitleView::PathPaneContainerNavigationBarTitleView(
    PathPaneContainerNavigationBar *bar, PathPaneContainerController *container)
    : QWidget(bar)
    , m_container(container)
    , m_navigationBar(bar)
{
    setGeometry(0, 0, 100, 50);
    m_buttonBar = bar;
    m_delayedRedraw.setSingleShot(true);
    m_delayedRedraw.setInterval(RedrawDelayMilliseconds);
    connect(&m_delayedRedraw, &QTimer::timeout, this, [this] { delayedUpdateContentsAnimated(); });
    if (container) {
        // The old title begins to leave while the change is still ahead; the handler for the
        // finished change below then brings in the new one.
        connect(container, &PathPaneContainerController::currentPaneControllerWillChange, this,
                [this] {
                    willUpdateSoon();
                    if (m_navigationBar)
                        m_navigationBar->notifyDisplayNameChange();
                });
        connect(container, &PathPaneContainerController::currentPaneControllerDidChange, this,
                [this] {
                    updateContentsAnimated(true, true, false);
                    if (m_navigationBar)
                        m_navigationBar->notifyDisplayNameChange();
                });
    }
}

PathPaneContainerNavigationBarTitleView::~PathPaneContainerNavigationBarTitleView()
{
    teardown();
}

void PathPaneContainerNavigationBarTitleView::setDocument(PathPaneDocument *document)
{
    if (m_document == document)
        return;
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (document) {
        // The loop over an initializer list works because these signals share one member pointer
        // type; a signal with other parameters needs a connect of its own.
        for (auto signal :
             {&PathPaneDocument::documentEditedChanged, &PathPaneDocument::fileURLChanged,
              &PathPaneDocument::readOnlyStateChanged})
            connect(document, signal, this, [this] { updateContentsAnimated(true, true, false); });
    }
    // Runs without delay or a request for animation, since a document being set is not an edit to
    // be gathered with others.
    updateContentsAnimated(false, false, false);
}

void PathPaneContainerNavigationBarTitleView::manualUpdateFromPaneController()
{
    updateContentsAnimated(true, true, false);
    if (m_navigationBar)
        m_navigationBar->notifyDisplayNameChange();
}

QString PathPaneContainerNavigationBarTitleView::documentNameString() const
{
    if (!m_document)
        return QString();
    // Only the last suffix is dropped, so "report.v2.txt" gives "report.v2". A document without a
    // file path falls back to its display name.
    QString name = QFileInfo(m_document->filePath()).completeBaseName();
    if (name.isEmpty())
        name = m_document->displayName();
    if (m_document->isDocumentEdited())
        name += QStringLiteral(" \u2013 %1")
                    .arg(L10n::app(QStringLiteral("_MyDocument_Title_EditedFlag")));
    return name;
}

QString PathPaneContainerNavigationBarTitleView::documentIconName() const
{
    if (!m_document)
        return QString();
    return m_document->isInReadOnlyMode() ? QStringLiteral("FileIconLockIcon")
                                          : QStringLiteral("DocIcon");
}

QImage PathPaneContainerNavigationBarTitleView::documentIcon() const
{
    const QString name = documentIconName();
    // A name the catalogue lacks gives a null image, and the layout then reserves no room for the
    // icon.
    if (name.isEmpty() || !ImageCatalog::contains(name))
        return {};
    const qreal dpr = devicePixelRatioF();
    QImage image = ImageCatalog::imageNamed(name, QSize(kDocumentIconBox, kDocumentIconBox), dpr);
    if (!image.isNull() && ImageCatalog::isTemplate(name))
        image = tintedTemplate(image, PaneColors::invertedPredominantBackgroundColor());
    // Makes the size count in device-independent units: at a ratio of 2, an image 34 pixels wide
    // is laid out as 17.
    image.setDevicePixelRatio(dpr);
    return image;
}

QString PathPaneContainerNavigationBarTitleView::paneNameString() const
{
    BaseFunctionPaneController *pane = m_container ? m_container->currentPaneController() : nullptr;
    const FunctionPaneClass *cls = pane ? pane->paneClass() : nullptr;
    // Without a description there is no pane name, and the document name then stands alone in the
    // title.
    if (!cls || !pane->functionPaneDescription())
        return QString();
    return cls->displayNameWithDescription(*pane->functionPaneDescription());
}

QImage PathPaneContainerNavigationBarTitleView::paneIcon() const
{
    BaseFunctionPaneController *pane = m_container ? m_container->currentPaneController() : nullptr;
    const FunctionPaneClass *cls = pane ? pane->paneClass() : nullptr;
    if (!cls || !pane->functionPaneDescription())
        return {};
    const QImage icon = cls->displayIconWithDescription(*pane->functionPaneDescription());
    if (icon.isNull())
        return {};
    // Large icons are reduced before tinting, so 512 by 256 becomes 128 by 64; smaller ones keep
    // their size.
    QImage scaled = icon.size().width() > 128 || icon.size().height() > 128
                        ? icon.scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        : icon;
    return tintedTemplate(scaled, PaneColors::tintColorIfAvailableOrDefaultColor(this));
}

// Used both to measure and to paint the document name. The box widths are right only while the two
// agree.
QFont PathPaneContainerNavigationBarTitleView::documentNameFont()
{
    QFont font = QApplication::font();
    font.setPointSizeF(15);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont PathPaneContainerNavigationBarTitleView::paneNameFont()
{
    QFont font = QApplication::font();
    font.setPointSizeF(15);
    font.setWeight(QFont::Normal);
    return font;
}

// Renders both parts into one image no wider than maximumWidth and reports through
// fullRequiredWidth what the uncut title would need. Returns a null image when there is no text or
// no width.
QImage
PathPaneContainerNavigationBarTitleView::contentsImageWithMaximumWidth(int maximumWidth,
                                                                       int *fullRequiredWidth) const
{
    QString documentText = documentNameString();
    const QString paneText = paneNameString();
    // Set before the early return, so the caller reads 0 for an empty title.
    if (fullRequiredWidth)
        *fullRequiredWidth = 0;
    if (documentText.isEmpty() && paneText.isEmpty())
        return {};
    // The four spaces widen the measured document part but are trimmed before painting, which
    // leaves extra room before the pane name.
    if (!documentText.isEmpty() && !paneText.isEmpty())
        documentText += QStringLiteral("    ");
    const QFontMetricsF documentMetrics(documentNameFont());
    const QFontMetricsF paneMetrics(paneNameFont());
    const QImage docIcon = documentIcon();
    const QImage icon = paneIcon();

    // Rounded up, so that a fraction of a unit does not cause the text to be elided.
    const int d = int(std::ceil(documentMetrics.horizontalAdvance(documentText)));
    const int documentIconBox = docIcon.isNull() ? 0 : kDocumentIconBox;
    const int documentPart = d == 0 ? 0 : documentIconBox + d + kPartsGap + kIconTextGap;
    const int p = int(std::ceil(paneMetrics.horizontalAdvance(paneText)));
    const int paneIconBox = icon.isNull() ? 0 : kPaneIconBox;
    const int panePart = p == 0 ? 0 : paneIconBox + p + kIconTextGap;
    const int documentHeight = int(std::ceil(documentMetrics.height()));
    const int paneHeight = int(std::ceil(paneMetrics.height()));

    const int full = documentPart + panePart;
    if (fullRequiredWidth)
        *fullRequiredWidth = full;
    int c = qMin(maximumWidth, full);
    QRect documentBox;
    QRect paneBox;
    // With p = 100 and both icons, panePart is 15 + 100 + 5 = 120; with d = 200, documentPart is
    // 17 + 200 + 12 + 5 = 234, so full is 354. At a maximum of 400 the document box is 354 - 120 -
    // 12 = 222 wide, exactly icon, gap and text. At 300 it shrinks to 168 and the document name is
    // elided. At 180 the test 100 < 90 fails and only the pane is shown, 120 wide.
    if (!paneText.isEmpty() && !documentText.isEmpty() && p < maximumWidth - 90) {
        documentBox = QRect(0, 0, c - panePart - kPartsGap, 0);
        paneBox = QRect(c - panePart, 0, panePart, 0);
    } else if (!paneText.isEmpty()) {
        c = qMin(maximumWidth, panePart);
        paneBox = QRect(0, 0, c, 0);
    } else if (!documentText.isEmpty()) {
        // Without a pane the document name stands alone.
        documentBox = QRect(0, 0, c, 0);
    }
    if (c <= 0)
        return {};

    const qreal dpr = devicePixelRatioF();
    // The pixel size is the logical size times the ratio; with the ratio set on the image, the
    // painting below can go on in logical units.
    QImage image(QSize(c, TitleImageHeight) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QColor textColor = PaneColors::invertedPredominantBackgroundColor();
    textColor.setAlphaF(0.8f);
    painter.setPen(textColor);

    // Draws one part inside its box: the icon at the left edge, the text after it, centred on the
    // image height.
    auto drawPart = [&](const QRect &box, int iconBox, const QImage &partIcon, const QString &text,
                        const QFont &font, int textHeight) {
        // A part that was left out still has its default box of width 0 and is skipped here.
        if (box.width() <= 0)
            return;
        QRect textRect(box.x(), TitleImageHeight / 2 - textHeight / 2, box.width(), textHeight);
        if (iconBox != 0) {
            textRect.adjust(iconBox + kIconTextGap, 0, 0, 0);
        }
        painter.setFont(font);
        // Eliding in the middle keeps the start and the end of a long name readable.
        const QString elided =
            QFontMetrics(font).elidedText(text, Qt::ElideMiddle, textRect.width());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, elided);
        if (iconBox != 0 && !partIcon.isNull())
            painter.drawImage(fittedRect(partIcon.deviceIndependentSize().toSize(),
                                         QRect(box.x(), 0, iconBox, TitleImageHeight)),
                              partIcon);
    };
    drawPart(paneBox, paneIconBox, icon, paneText, paneNameFont(), paneHeight);
    drawPart(documentBox, documentIconBox, docIcon, documentText.trimmed(), documentNameFont(),
             documentHeight);
    painter.end();
    return image;
}

void PathPaneContainerNavigationBarTitleView::updateContentsAnimated(bool animated, bool afterDelay,
                                                                     bool forceUpdate)
{
    // The flag is only ever raised here, so an update without animation does not cancel an
    // animated one that is still waiting.
    if (animated && !m_incomingContentsUpdateIsAnimated)
        m_incomingContentsUpdateIsAnimated = animateGUIElements();
    const QString documentName = documentNameString();
    const QString paneName = paneNameString();
    // The names serve as the key for what is on screen; a change that leaves both alike needs
    // forceUpdate. An empty current image also defeats this shortcut, so after willUpdateSoon()
    // the title comes back even if the new pane has the same name.
    if (!forceUpdate && !m_currentImage.isNull() && m_hasLastUsedNames &&
        documentName == m_lastUsedDocumentName && paneName == m_lastUsedPaneName)
        return;
    m_lastUsedDocumentName = documentName;
    m_lastUsedPaneName = paneName;
    m_hasLastUsedNames = true;
    // Must follow the flag set above, which decides whether the old title fades or just vanishes.
    orderOutCurrentView();
    if (!afterDelay) {
        // A pending redraw is dropped, as the one that follows makes it needless.
        m_delayedRedraw.stop();
        delayedUpdateContentsAnimated();
    } else {
        // Starting a running timer restarts it, so a burst of changes ends in a single redraw
        // after the last of them.
        m_delayedRedraw.start();
    }
}

// Takes the title off without touching the remembered names or starting a redraw; a later
// updateContentsAnimated() has to bring the new one.
void PathPaneContainerNavigationBarTitleView::willUpdateSoon()
{
    if (animateGUIElements())
        m_incomingContentsUpdateIsAnimated = true;
    orderOutCurrentView();
}

void PathPaneContainerNavigationBarTitleView::orderOutCurrentView()
{
    if (m_currentImage.isNull())
        return;
    if (m_incomingContentsUpdateIsAnimated) {
        // The fading copy keeps its own image and rectangle, so placing the new title does not
        // move it.
        FadingTitle fading{m_currentImage, m_currentRect, 1.0, nullptr};
        auto *animation = new QVariantAnimation(this);
        animation->setDuration(FadeMilliseconds);
        animation->setStartValue(1.0);
        animation->setEndValue(0.0);
        fading.animation = animation;
        m_fadingOut.append(fading);
        connect(animation, &QVariantAnimation::valueChanged, this,
                [this, animation](const QVariant &v) {
                    // The title is found by its animation rather than by index, because indexes
                    // shift when an older entry is removed.
                    for (FadingTitle &title : m_fadingOut)
                        if (title.animation == animation)
                            title.opacity = v.toDouble();
                    update();
                });
        connect(animation, &QAbstractAnimation::finished, this, [this] {
            // The oldest fading title goes when any fade ends.
            if (!m_fadingOut.isEmpty())
                m_fadingOut.removeFirst();
            update();
        });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    m_currentImage = QImage();
    update();
}

void PathPaneContainerNavigationBarTitleView::delayedUpdateContentsAnimated()
{
    int full = 0;
    // The width is read now, not when the update was requested, so resizes during the delay are
    // taken into account.
    const QImage image = contentsImageWithMaximumWidth(width(), &full);
    m_fullRequiredWidth = full;
    if (!image.isNull()) {
        // A title fades in only where nothing was showing; an image that replaces another directly
        // appears at full opacity.
        const bool wasEmpty = m_currentImage.isNull();
        m_currentImage = image;
        if (wasEmpty && animateGUIElements() && m_incomingContentsUpdateIsAnimated) {
            m_currentOpacity = 0.0;
            delete m_fadeIn;
            m_fadeIn = new QVariantAnimation(this);
            m_fadeIn->setDuration(FadeMilliseconds);
            m_fadeIn->setStartValue(0.0);
            m_fadeIn->setEndValue(1.0);
            connect(m_fadeIn, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                m_currentOpacity = v.toDouble();
                update();
            });
            m_fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
        } else {
            m_currentOpacity = 1.0;
        }
        layoutLayers();
    }
    // Cleared even when there was nothing to draw, so the next update decides about animation
    // afresh.
    m_incomingContentsUpdateIsAnimated = false;
    update();
}

// Gives the middle of the bar's area between its spacings, in this view's coordinates. For a bar
// 800 wide with a left spacing of 20 and none on the right it is (20 + 800 - 0) / 2 = 410 before
// mapping. mapFrom() requires the bar to be an ancestor of this view.
int PathPaneContainerNavigationBarTitleView::xCenterForTitle() const
{
    if (!m_buttonBar)
        return width() / 2;
    const int centreInBar =
        (m_buttonBar->leftSpacing() + m_buttonBar->width() - m_buttonBar->rightSpacing()) / 2;
    return mapFrom(m_buttonBar, QPoint(centreInBar, 0)).x();
}

void PathPaneContainerNavigationBarTitleView::layoutLayers()
{
    if (m_currentImage.isNull())
        return;
    const QSize imageSize = m_currentImage.deviceIndependentSize().toSize();
    QRect frame = fittedRect(imageSize, rect());
    // An image that fits is shown at its own size, since scaling would blur the text; only a
    // larger one is fitted to the view.
    if (imageSize.width() <= width() && imageSize.height() <= height())
        frame = QRect(QPoint(0, (height() - imageSize.height()) / 2), imageSize);
    // Centres the title on the bar and then pushes it back inside this view. With a width of 300,
    // a centre at 200 and a title 240 wide, left is 80 and right is 319, so left becomes 60. With
    // the centre at 100, left would be -20 and becomes 0.
    frame.moveLeft(qRound(xCenterForTitle() - frame.width() / 2.0));
    if (frame.left() < 0)
        frame.moveLeft(0);
    if (frame.right() >= width())
        frame.moveLeft(qMax(0, width() - frame.width()));
    m_currentRect = frame;
}

void PathPaneContainerNavigationBarTitleView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const double windowFactor = titleOpacity();
    // Outgoing titles are painted first, so the new one lies on top. Each opacity is multiplied by
    // the window's factor: 0.5 and 0.6 give 0.3.
    for (const FadingTitle &title : std::as_const(m_fadingOut)) {
        painter.setOpacity(title.opacity * windowFactor);
        painter.drawImage(title.rect, title.image);
    }
    if (!m_currentImage.isNull()) {
        painter.setOpacity(m_currentOpacity * windowFactor);
        painter.drawImage(m_currentRect, m_currentImage);
    }
}

void PathPaneContainerNavigationBarTitleView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A title at its full width has no elided text to render again, so the same image is merely
    // placed anew.
    if (!m_currentImage.isNull() && m_currentRect.width() == m_fullRequiredWidth) {
        layoutLayers();
        return;
    }
    BaseFunctionPaneController *pane = m_container ? m_container->currentPaneController() : nullptr;
    // While splitters move, resizes arrive in quick succession and would keep restarting the
    // timer, so the redraw is done at once.
    const bool immediate =
        pane && (pane->isCurrentlyDraggingSplitters() || pane->isCurrentlyAnimatingSplitters());
    // The names are unchanged by a resize, so a cut title has to be forced past the name
    // comparison. If 300 of 354 units were shown, the extra room is used only by rendering again.
    updateContentsAnimated(false, !immediate, m_currentRect.width() != m_fullRequiredWidth);
}

// Moves the event filter to the window this view is in now, so that activation changes of a former
// window are no longer followed.
void PathPaneContainerNavigationBarTitleView::watchWindow()
{
    QWidget *w = window();
    if (w == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = w;
    if (w) {
        w->installEventFilter(this);
        // A window not yet visible counts as active, so its title does not start out in the
        // inactive look.
        m_windowIsActive = w->isActiveWindow() || !w->isVisible();
    }
}

bool PathPaneContainerNavigationBarTitleView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::ActivationChange) {
        m_windowIsActive = m_watchedWindow->isActiveWindow();
        // Activation alters only the opacity factor, so a repaint is enough and the image is kept.
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void PathPaneContainerNavigationBarTitleView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The colours are painted into the image, so a palette change needs a forced redraw although
    // the names are the same.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        updateContentsAnimated(false, false, true);
}

bool PathPaneContainerNavigationBarTitleView::event(QEvent *event)
{
    // These are the moments at which window() can begin to return another widget or the window
    // becomes visible.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchWindow();
    return QWidget::event(event);
}

void PathPaneContainerNavigationBarTitleView::teardown()
{
    m_delayedRedraw.stop();
    for (const FadingTitle &title : std::as_const(m_fadingOut))
        if (title.animation)
            title.animation->stop();
    m_fadingOut.clear();
    m_navigationBar = nullptr;
    if (m_container)
        disconnect(m_container, nullptr, this, nullptr);
    // Cleared before setDocument(nullptr), which may run an update: with neither pane nor document
    // both names are empty, and no new image is made. That update is not delayed, so it does not
    // start the timer again.
    m_container = nullptr;
    setDocument(nullptr);
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_currentImage = QImage();
    m_lastUsedPaneName.clear();
    m_lastUsedDocumentName.clear();
}

PathPaneDocument *PathPaneContainerNavigationBarTitleView::document() const
{
    return m_document;
}
