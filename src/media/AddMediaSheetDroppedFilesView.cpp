/*
 * Shows the candidates that an AddMediaController holds and feeds new ones into it from drops,
 * pastes and clicks. The entries themselves stay in the controller: the grid asks this view for
 * pictures, titles and tool tips through the delegate methods, and those look the entry up afresh.
 * A change notice from the controller updates the grid and repaints the drop area. Drops go
 * straight to the controller, while pasted data is first written to a temporary file through the
 * sheet. Teardown has to run while the controller still exists, because it deregisters the view
 * there.
 */
#include "media/AddMediaSheetDroppedFilesView.h"

#include "media/AddMediaSheet.h"

#include "core/media/GuardedPdfReader.h"
#include "core/media/PdfImageExtractor.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_GeometryHelper.h"

#include <QBuffer>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>

#include <cmath>

namespace {

const QString PdfType = QStringLiteral("application/pdf");

QString dropTargetMessage()
{
    return L10n::app(QStringLiteral("_AddMediaSheetDroppedFilesView_DropTargetMessage"),
                     QStringLiteral("EditMediaPanes"));
}

} // namespace

AddMediaSheetDroppedFilesView::AddMediaSheetDroppedFilesView(const QRect &frame,
                                                             AddMediaSheet *addMediaSheet,
                                                             QWidget *parent)
    : QWidget(parent)
    , m_addMediaSheet(addMediaSheet)
    , m_addMediaController(addMediaSheet ? addMediaSheet->addMediaController() : nullptr)
{
    setGeometry(frame);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("AddMediaSheetDroppedFilesView"));
    // The controller is held as a plain pointer, which does not turn null by itself; the view
    // registers here and leaves again in teardown().
    if (m_addMediaController)
        m_addMediaController->addDelegate(this);
}

AddMediaSheetDroppedFilesView::~AddMediaSheetDroppedFilesView()
{
    teardown();
}

AddMediaSheet *AddMediaSheetDroppedFilesView::addMediaSheet() const
{
    return m_addMediaSheet;
}

// May be called more than once: an owner can call it early and the destructor calls it again, with
// the flag making the second call do nothing.
void AddMediaSheetDroppedFilesView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_viewer) {
        // The grid's link back to this view is cut first, so that it cannot ask for entries while
        // it is being taken down.
        m_viewer->setTiledImagesViewerDelegate(nullptr);
        m_viewer->teardown();
    }
    // The scroll area owns the grid through setWidget(), so deleting it deletes both and turns
    // both QPointers null.
    if (m_scrollView)
        delete m_scrollView.data();
    // The sheet ends the controller; the view only stops listening.
    if (m_addMediaController)
        m_addMediaController->removeDelegate(this);
    m_addMediaController = nullptr;
    m_addMediaSheet = nullptr;
}

// --- geometry and drawing -------------------------------------------------------------------

QRect AddMediaSheetDroppedFilesView::mediaToAddPreviewImagesViewerRect() const
{
    if (!m_addMediaController || m_addMediaController->entriesToAdd().isEmpty())
        return QRect();
    const QRect b = rect();
    // The grid takes the left 70 percent, cut to whole pixels: a view 1001 wide gives int(700.7) =
    // 700.
    return QRect(b.x(), b.y(), int(b.width() * 0.7), b.height());
}

// Used for painting as well as for testing clicks, so the dashed frame and the clickable area
// agree. Without entries it is the whole view less a margin of 64: 1000 by 500 gives 872 by 372.
QRect AddMediaSheetDroppedFilesView::addAreaRect() const
{
    const QRect b = rect();
    if (!m_addMediaController || m_addMediaController->entriesToAdd().isEmpty())
        return b.adjusted(64, 64, -64, -64);
    // The same product as in mediaToAddPreviewImagesViewerRect(), so the strip starts where the
    // grid ends. At 1000 by 500 the strip is 300 wide, and its margins leave 236 by 436 for
    // fitting the square.
    const int gridWidth = int(b.width() * 0.7);
    const QRectF strip(b.x() + gridWidth, b.y(), b.width() - gridWidth, b.height());
    return TQDrawing_GeometryHelper::fittedRectInBounds(strip.adjusted(32, 32, -32, -32),
                                                       QSizeF(200, 200))
        .toRect();
}

int AddMediaSheetDroppedFilesView::dropTargetMessageFontSize() const
{
    return addAreaRect().height() < 150 ? 10 : 16;
}

void AddMediaSheetDroppedFilesView::paintEvent(QPaintEvent *)
{
    const QRect area = addAreaRect();
    if (area.width() <= 8 || area.height() <= 8)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor grey = palette().color(QPalette::PlaceholderText);

    QFont font = this->font();
    font.setPointSize(dropTargetMessageFontSize());
    const int textWidth = std::max(1, area.width() - 64);
    // The text is measured with the font and width it is drawn with, so that its wrapped height is
    // known for the vertical centring.
    QTextDocument measure;
    measure.setDefaultFont(font);
    measure.setDocumentMargin(0);
    measure.setTextWidth(textWidth);
    measure.setPlainText(dropTargetMessage());
    // The cap keeps 32 pixels free above and below. With an area at y 64 and 372 high, a text of
    // 40 starts at floor(332 * 0.5 + 64) = 230.
    const int textHeight = std::min(int(measure.size().height()), std::max(0, area.height() - 64));
    const QRect textRect(area.x() + 32, int(std::floor((area.height() - textHeight) * 0.5 + area.y())),
                         textWidth, textHeight);
    painter.setFont(font);
    painter.setPen(grey);
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, dropTargetMessage());

    QPen pen(grey, 4);
    // Dash lengths count in pen widths: 6 / 4 = 1.5 times a width of 4 gives a nominal 6 pixels
    // for dash and gap.
    pen.setDashPattern({6.0 / 4, 6.0 / 4});
    pen.setDashOffset(0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen reaches 2 pixels to either side of its path, so an inset of 3 keeps the stroke
    // within the area.
    painter.drawRoundedRect(QRectF(area).adjusted(3, 3, -3, -3), 10, 10);
}

void AddMediaSheetDroppedFilesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

// --- the grid -------------------------------------------------------------------------------

void AddMediaSheetDroppedFilesView::addMediaControllerDidChangeEntries(AddMediaController *)
{
    updatePreviewImagesViewer();
    update();
}

// Brings the grid in line with the entries: it is taken down when the last one goes, reloaded
// while there are some, and built when the first arrive. The drop area needs no step here, since
// addAreaRect() asks the controller.
void AddMediaSheetDroppedFilesView::updatePreviewImagesViewer()
{
    const bool hasEntries = m_addMediaController && !m_addMediaController->entriesToAdd().isEmpty();
    if (m_viewer && !hasEntries) {
        m_viewer->setTiledImagesViewerDelegate(nullptr);
        m_viewer->teardown();
        delete m_scrollView.data();
        layoutViews();
        return;
    }
    if (m_viewer) {
        m_viewer->reloadData();
        layoutViews();
        return;
    }
    if (!hasEntries) {
        layoutViews();
        return;
    }
    const QRect gridRect = mediaToAddPreviewImagesViewerRect();
    m_scrollView = new QScrollArea(this);
    m_scrollView->setObjectName(QStringLiteral("mediaToAddPreviewImagesViewerScrollView"));
    m_scrollView->setFrameShape(QFrame::StyledPanel);
    m_scrollView->setFrameShadow(QFrame::Sunken);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setWidgetResizable(false);
    m_scrollView->setGeometry(gridRect);
    m_viewer = new TiledImagesViewer(QRect(QPoint(0, 0), gridRect.size()), false);
    m_viewer->setItemsCentered(true);
    m_viewer->setTiledImagesViewerDelegate(this);
    m_scrollView->setWidget(m_viewer);
    m_scrollView->show();
    m_viewer->reloadData();
    layoutViews();
}

// Width comes first, since the needed height depends on it. The viewport's width leaves out the
// frame and a visible vertical scroll bar. The height is at least the viewport's, so the grid
// still covers it with few pictures.
void AddMediaSheetDroppedFilesView::layoutViews()
{
    if (!m_scrollView || !m_viewer)
        return;
    m_scrollView->setGeometry(mediaToAddPreviewImagesViewerRect());
    const int width = m_scrollView->viewport()->width();
    m_viewer->resize(width, std::max(m_viewer->requiredHeightForWidth(width),
                                     m_scrollView->viewport()->height()));
}

// Turns the grid's reference back into an entry. The number is compared with the addresses of the
// current entries and not used as a pointer itself, so one that matches none gives null.
const AddMediaControllerEntry *AddMediaSheetDroppedFilesView::entryFor(const QVariant &object) const
{
    if (!m_addMediaController)
        return nullptr;
    const auto wanted = object.value<quintptr>();
    for (const AddMediaControllerEntryPointer &entry : m_addMediaController->entriesToAdd())
        if (quintptr(entry.get()) == wanted)
            return entry.get();
    return nullptr;
}

int AddMediaSheetDroppedFilesView::numberOfImages()
{
    return m_addMediaController ? int(m_addMediaController->entriesToAdd().size()) : 0;
}

QVariant AddMediaSheetDroppedFilesView::representedObjectForImageAtIndex(int index)
{
    if (!m_addMediaController || index < 0 || index >= m_addMediaController->entriesToAdd().size())
        return {};
    // The entry's address serves as its identity, which stays the same when other entries are
    // removed and the indexes shift.
    return QVariant::fromValue(quintptr(m_addMediaController->entriesToAdd().at(index).get()));
}

void AddMediaSheetDroppedFilesView::imageForRepresentedObject(const QVariant &object,
                                                              ImageCompletion completion)
{
    const AddMediaControllerEntry *entry = entryFor(object);
    // Answers before returning, with a null image when the entry is gone, so the grid still gets a
    // reply.
    if (completion)
        completion(entry ? entry->previewImage() : QImage());
}

QString AddMediaSheetDroppedFilesView::titleForRepresentedObject(const QVariant &object)
{
    const AddMediaControllerEntry *entry = entryFor(object);
    return entry ? entry->proposedTitle() : QString();
}

QString AddMediaSheetDroppedFilesView::toolTipForRepresentedObject(const QVariant &object)
{
    const AddMediaControllerEntry *entry = entryFor(object);
    return entry ? entry->unreadableNote() : QString();
}

QMenu *AddMediaSheetDroppedFilesView::optionsMenuForRepresentedObject(const QVariant &object)
{
    auto *menu = new QMenu;
    QAction *remove = menu->addAction(
        L10n::core(QStringLiteral("_Common_RemoveButton"), QStringLiteral("CoreCommon")));
    remove->setData(object);
    QPointer<AddMediaSheetDroppedFilesView> self(this);
    connect(remove, &QAction::triggered, menu, [self, object] {
        if (self)
            self->removeEntry(object);
    });
    return menu;
}

void AddMediaSheetDroppedFilesView::removeEntry(const QVariant &object)
{
    if (const AddMediaControllerEntry *entry = entryFor(object))
        m_addMediaController->removeEntry(entry);
}

// --- mouse, keys, drops ------------------------------------------------------------------------

void AddMediaSheetDroppedFilesView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void AddMediaSheetDroppedFilesView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && addAreaRect().contains(event->position().toPoint())
        && m_addMediaSheet)
        m_addMediaSheet->selectFilesWithOpenPanel();
    event->accept();
}

void AddMediaSheetDroppedFilesView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        readSelectionFromPasteboard(QGuiApplication::clipboard()->mimeData());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AddMediaSheetDroppedFilesView::draggingEntered(const QMimeData *mime) const
{
    // Files that cannot be added are taken too, to say why each is left out.
    return m_addMediaController
           && (m_addMediaController->canAddMediaFromPastebord(mime)
               || !m_addMediaController->refusedFilesOnPasteboard(mime).isEmpty());
}

bool AddMediaSheetDroppedFilesView::performDragOperation(const QMimeData *mime)
{
    if (!m_addMediaController)
        return false;
    // Refusals count as handled: a drop of refused files alone returns true, so that it is
    // accepted and the sheet can explain it.
    const QStringList refused = m_addMediaController->refusedFilesOnPasteboard(mime);
    const bool added = m_addMediaController->addFromPasteboardToAddMediaControllerEntries(mime);
    if (m_addMediaSheet)
        m_addMediaSheet->presentRefusedFiles(refused);
    return added || !refused.isEmpty();
}

void AddMediaSheetDroppedFilesView::dragEnterEvent(QDragEnterEvent *event)
{
    if (draggingEntered(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void AddMediaSheetDroppedFilesView::dragMoveEvent(QDragMoveEvent *event)
{
    if (draggingEntered(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void AddMediaSheetDroppedFilesView::dropEvent(QDropEvent *event)
{
    if (draggingEntered(event->mimeData()) && performDragOperation(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

// The controller is given a URL, so pasted bytes are written to a file first. An empty path is
// treated as a failed write and adds nothing.
bool AddMediaSheetDroppedFilesView::addTemporaryFile(const QByteArray &data, const QString &suffix)
{
    if (!m_addMediaSheet || !m_addMediaController)
        return false;
    const QString path = m_addMediaSheet->writeTemporaryFile(data, suffix);
    if (path.isEmpty())
        return false;
    return m_addMediaController->addURL(QUrl::fromLocalFile(path), QString());
}

// The PDF form is tried before the picture, since a clipboard may offer both for the same content.
// Three pages stay a PDF; for one page the picture in it is taken. When that yields nothing, the
// clipboard's own picture is tried, and without one the result is false.
bool AddMediaSheetDroppedFilesView::readSelectionFromPasteboard(const QMimeData *mime)
{
    if (!mime || !m_addMediaController)
        return false;
    if (mime->hasFormat(PdfType)) {
        const QByteArray pdf = mime->data(PdfType);
        const GuardedPdfReader::Check check = GuardedPdfReader::checkData(pdf);
        const int pages = check.pageCount;
        // A document that cannot be read is shown as one, with why, unless a picture comes
        // with it.
        if (pages > 1 || (!check.isReadable && !mime->hasImage()))
            return addTemporaryFile(pdf, QStringLiteral("pdf"));
        if (pages == 1) {
            // A scanned page is the picture it wraps.
            const QByteArray png = PdfImageExtractor::extractFirstImageData(pdf);
            if (!png.isEmpty())
                return addTemporaryFile(png, QStringLiteral("png"));
        }
    }
    bool added = false;
    if (mime->hasImage()) {
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        QByteArray png;
        QBuffer buffer(&png);
        // Each step runs only if the one before worked, so a null image or a failed encoding
        // writes no file.
        if (!image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"))
            added = addTemporaryFile(png, QStringLiteral("png"));
    }
    return added;
}
