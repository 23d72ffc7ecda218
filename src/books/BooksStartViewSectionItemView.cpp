/*
 * Draws one tile of the start view and turns mouse input on it into delegate calls. The base class
 * handles geometry, painting and selection, while the subclasses supply the title, second line and
 * thumbnail. An item finds the delegate by going from its section to the start view; if a link is
 * missing, the action is dropped. A saved-book item stores an ID and looks its book up at each
 * use, whereas a template item holds a press back with a timer so that a double click starts one
 * book, not two.
 */
#include "BooksStartViewSectionItemView.h"

#include "BooksStartView.h"
#include "BooksStartViewSectionView.h"

#include "controls/ControlsMenuPresenter.h"
#include "core/dates/DateParser.h"
#include "core/books/BookBaseTemplate.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedBook.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

QString booksText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreBooks"));
}

BooksStartView *startViewOf(const BooksStartViewSectionItemView *item)
{
    // Null before the item's section joins a start view and after removeAllSectionViews has
    // detached it.
    return item->sectionView() ? item->sectionView()->booksStartView() : nullptr;
}

BooksStartViewDelegateProtocol *delegateOf(const BooksStartViewSectionItemView *item)
{
    BooksStartView *view = startViewOf(item);
    return view ? view->delegate() : nullptr;
}

} // namespace

BooksStartViewSectionItemView::BooksStartViewSectionItemView(QWidget *parent)
    : QWidget(parent)
{
    resize(ItemSize);
}

BooksStartViewSectionView *BooksStartViewSectionItemView::sectionView() const
{
    // The member is a guarded QWidget pointer, so this is null for an item without a section and
    // after the section is destroyed.
    return qobject_cast<BooksStartViewSectionView *>(m_sectionView.data());
}

void BooksStartViewSectionItemView::setSectionView(BooksStartViewSectionView *view)
{
    m_sectionView = view;
}

QSizeF BooksStartViewSectionItemView::sizeForImage() const
{
    // For a tile of 200 by 240 this gives 196 by 191: 200 - 4, and 240 - 15 - 20 - 10 - 4. The 392
    // by 382 requested for named images is twice that, so a new tile size affects those calls too.
    return QSizeF(width() - 2 * Inset, height() - AdditionalInformationHeight - TitleHeight - VerticalSpacing - 2 * Inset);
}

QRectF BooksStartViewSectionItemView::imageRectForImageSize(const QSizeF &imageSize) const
{
    const QSizeF box = sizeForImage();
    // Leaving here for an empty size avoids a division by zero below.
    if (imageSize.isEmpty() || box.isEmpty())
        return QRectF(Inset, Inset, 0, 0);
    // The larger ratio decides, so both sides fit. A 400 by 600 image gives 2.04 and 3.14;
    // dividing by 3.14 draws it about 127 by 191, starting at x 36. A factor below 1 enlarges a
    // small image to fill the box.
    const double factor = std::max(imageSize.width() / box.width(), imageSize.height() / box.height());
    const QSizeF drawn = imageSize / factor;
    return QRectF(Inset + (box.width() - drawn.width()) / 2, Inset + (box.height() - drawn.height()) / 2, drawn.width(),
                  drawn.height());
}

QImage BooksStartViewSectionItemView::thumbnail()
{
    // A null image makes imageToDraw() fall back to the placeholder; subclasses override this.
    return QImage();
}

QImage BooksStartViewSectionItemView::imageToDraw()
{
    QImage image = thumbnail();
    if (image.isNull())
        image = TQDrawing_ImagesHelper::imageNamed(PlaceholderImageName, QSize(392, 382));
    return image;
}

bool BooksStartViewSectionItemView::isSelectedItem() const
{
    BooksStartView *view = startViewOf(this);
    // The start view holds the selection, so a detached item counts as not selected.
    return view && view->selectedSectionItemView() == this;
}

void BooksStartViewSectionItemView::paintEvent(QPaintEvent *)
{
    BooksStartView *view = startViewOf(this);
    const QColor color = view ? view->textAndIconColor() : QColor(102, 102, 108);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage image = imageToDraw();
    const QRectF imageRect = imageRectForImageSize(image.size() / image.devicePixelRatio());
    // The shadow follows the picture's shape: its silhouette in black, a point down and to the
    // right, spread over a few offsets (more while hovered).
    const QImage silhouette = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(image, Qt::black);
    // Radius 2 gives two layers at opacity 0.2, and the hover radius 4 gives four at 0.1. Layer i
    // is i - 1 pixels larger on each side, so the shadow thins out towards its edge. The minimum
    // of one layer keeps the division valid.
    const int layers = std::max(1, int(std::ceil(m_shadowBlurRadius)));
    painter.setOpacity(0.4 / layers);
    for (int i = 1; i <= layers; ++i)
        painter.drawImage(imageRect.toAlignedRect().translated(1, 1).adjusted(-i + 1, -i + 1, i - 1, i - 1), silhouette);
    painter.setOpacity(1);
    painter.drawImage(imageRect.toAlignedRect(), image);
    // Drawn after the picture so the ring lies on top; the painter has no brush set, so the path
    // is outlined and not filled.
    if (isSelectedItem()) {
        QPainterPath ring;
        ring.addRoundedRect(imageRect, 2, 2);
        painter.setPen(QPen(QColor(26, 80, 207), 2));
        painter.drawPath(ring);
    }
    const QSizeF box = sizeForImage();
    QFont titleFont = font();
    titleFont.setPixelSize(11);
    titleFont.setWeight(QFont::Medium);
    painter.setFont(titleFont);
    painter.setPen(color);
    const QRectF titleRect(Inset, box.height() + Inset + VerticalSpacing, width() - 2 * Inset, TitleHeight);
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter,
                     QFontMetricsF(titleFont).elidedText(title(), Qt::ElideMiddle, titleRect.width()));
    const QString information = additionalInformation();
    if (!information.isEmpty()) {
        QFont informationFont = font();
        informationFont.setPixelSize(9);
        informationFont.setWeight(QFont::Light);
        painter.setFont(informationFont);
        QColor faded = color;
        faded.setAlphaF(0.7);
        painter.setPen(faded);
        const QRectF informationRect(Inset, box.height() + Inset + TitleHeight + VerticalSpacing, width() - 2 * Inset,
                                     AdditionalInformationHeight);
        painter.drawText(informationRect, Qt::AlignHCenter | Qt::AlignVCenter,
                         QFontMetricsF(informationFont).elidedText(information, Qt::ElideMiddle, informationRect.width()));
    }
}

void BooksStartViewSectionItemView::mouseReleaseEvent(QMouseEvent *event)
{
    if (BooksStartView *view = startViewOf(this)) {
        view->setFocus(Qt::MouseFocusReason);
        // For a template item the start view treats this as clearing the selection.
        view->setSelectedSectionItemView(this);
    }
    // If the release travelled up to the start view, its own handler would clear the selection
    // just made.
    event->accept();
}

// A saved book.

BooksStartViewSectionBookItemView::BooksStartViewSectionBookItemView(SavedBook *savedBook, QWidget *parent)
    : BooksStartViewSectionItemView(parent)
{
    setSavedBook(savedBook);
}

SavedBook *BooksStartViewSectionBookItemView::savedBook() const
{
    // Looking the book up again avoids keeping a pointer that could outlive it. A destroyed
    // context, an empty ID, an unknown ID or a deleted object all end in null, which title() and
    // additionalInformation() turn into empty text.
    auto *context = qobject_cast<ManagedObjectContext *>(m_context.data());
    BaseObject *object = context && !m_savedBookID.isEmpty()
                             ? context->objectForUniqueID(m_savedBookID, QStringLiteral("SavedBook"))
                             : nullptr;
    return object && !object->isDeleted() ? dynamic_cast<SavedBook *>(object) : nullptr;
}

void BooksStartViewSectionBookItemView::setSavedBook(SavedBook *savedBook)
{
    m_savedBookID = savedBook ? savedBook->uniqueID() : QString();
    m_context = savedBook ? savedBook->managedObjectContext() : nullptr;
    // The cached picture belongs to the previous book.
    m_cachedThumbnail = QImage();
    update();
}

QString BooksStartViewSectionBookItemView::title() const
{
    SavedBook *book = savedBook();
    return book ? book->title() : QString();
}

QString BooksStartViewSectionBookItemView::additionalInformation() const
{
    SavedBook *book = savedBook();
    // The date is moved to local time before the day is taken: 23:30 UTC shows the next day at
    // UTC+2. Without a valid date the text is empty and paintEvent leaves the line out.
    return book && book->date().isValid() ? DateParser::stringFromDateInDefaultFormat(book->date().toLocalTime().date()) : QString();
}

QImage BooksStartViewSectionBookItemView::thumbnail()
{
    // A null image marks "not loaded yet", so a book without a thumbnail is asked again at each
    // paint.
    if (m_cachedThumbnail.isNull())
        if (SavedBook *book = savedBook())
            m_cachedThumbnail = book->thumbnailImage();
    return m_cachedThumbnail;
}

void BooksStartViewSectionBookItemView::openBook()
{
    // The book is looked up at the moment of the call, so the delegate can receive null if it has
    // since been deleted.
    if (BooksStartViewDelegateProtocol *delegate = delegateOf(this))
        delegate->shouldOpenSavedBook(savedBook());
}

void BooksStartViewSectionBookItemView::duplicateBook()
{
    if (BooksStartViewDelegateProtocol *delegate = delegateOf(this))
        delegate->shouldDuplicateSavedBook(savedBook());
}

void BooksStartViewSectionBookItemView::deleteBook()
{
    if (BooksStartViewDelegateProtocol *delegate = delegateOf(this))
        delegate->shouldDeleteSavedBook(savedBook());
}

void BooksStartViewSectionBookItemView::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes this item receive the matching release, which does the selecting.
    event->accept();
}

void BooksStartViewSectionBookItemView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        openBook();
}

void BooksStartViewSectionBookItemView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    QMenu menu(this);
    QPointer<BooksStartViewSectionBookItemView> self(this);
    QAction *open = menu.addAction(booksText("_Books_OpenBook"));
    QAction *duplicate = menu.addAction(booksText("_Books_DuplicateBook"));
    menu.addSeparator();
    QAction *remove = menu.addAction(booksText("_Books_DeleteBook"));
    QAction *chosen = ControlsMenuPresenter::popUpMenu(&menu, rect().center(), this);
    if (!self || !chosen)
        return;
    // Actions are compared by address, so the translated labels play no part.
    if (chosen == open)
        openBook();
    else if (chosen == duplicate)
        duplicateBook();
    else if (chosen == remove)
        deleteBook();
}

// A template.

BooksStartViewSectionBookTemplateItemView::BooksStartViewSectionBookTemplateItemView(const QString &templateClassName,
                                                                                     QWidget *parent)
    : BooksStartViewSectionItemView(parent)
    , m_selectionTimer(new QTimer(this))
{
    // Without tracking, move events arrive only while a button is held, and hovering would not
    // step through the pictures.
    setMouseTracking(true);
    m_selectionTimer->setSingleShot(true);
    connect(m_selectionTimer, &QTimer::timeout, this,
            &BooksStartViewSectionBookTemplateItemView::delayedCallDelegateForSelectionOfTemplate);
    setTemplateClassName(templateClassName);
}

BooksStartViewSectionBookTemplateItemView::~BooksStartViewSectionBookTemplateItemView()
{
    m_selectionTimer->stop();
}

void BooksStartViewSectionBookTemplateItemView::setTemplateClassName(const QString &className)
{
    m_templateClassName = className;
    m_templateThumbnailNames = BookBaseTemplate::templateThumbnailNamesForClassName(className);
    // An index from the previous list could lie beyond the end of the new one.
    m_currentIndex = 0;
    update();
}

QString BooksStartViewSectionBookTemplateItemView::title() const
{
    return BookBaseTemplate::templateNameForClassName(m_templateClassName);
}

QImage BooksStartViewSectionBookTemplateItemView::thumbnail()
{
    // value() gives an empty name for an index outside the list, so a template without pictures
    // ends up with the placeholder.
    const QString name = m_templateThumbnailNames.value(m_currentIndex);
    return name.isEmpty() ? QImage() : TQDrawing_ImagesHelper::imageNamed(name, QSize(392, 382));
}

void BooksStartViewSectionBookTemplateItemView::updateIndexForPosition(double x)
{
    const int count = int(m_templateThumbnailNames.size());
    // Splits the width into equal strips: with 4 pictures on 200 pixels each has 50, so x 120
    // gives index 2. At x 200 the result is 4, which the clamp brings back to 3. With no pictures,
    // the inner max keeps the clamp's upper bound at 0 instead of -1.
    int index = x > 0 && count > 0 && width() > 0 ? int(std::floor(x / (double(width()) / count))) : 0;
    index = std::clamp(index, 0, std::max(0, count - 1));
    // Repaints only when the pointer enters another strip, not at each mouse move.
    if (index != m_currentIndex) {
        m_currentIndex = index;
        update();
    }
}

void BooksStartViewSectionBookTemplateItemView::delayedCallDelegateForSelectionOfTemplate()
{
    // On a double click this is called directly while the first press's timer still runs; stopping
    // it before the delegate is called prevents a second start.
    m_selectionTimer->stop();
    if (BooksStartViewDelegateProtocol *delegate = delegateOf(this))
        delegate->didSelectTemplateWithClassName(m_templateClassName);
}

bool BooksStartViewSectionBookTemplateItemView::isSelectionPending() const
{
    return m_selectionTimer->isActive();
}

void BooksStartViewSectionBookTemplateItemView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Waits long enough for a second click to arrive; a further press in that time restarts the
    // same timer, so one call remains pending.
    m_selectionTimer->start(QApplication::doubleClickInterval());
}

void BooksStartViewSectionBookTemplateItemView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // The second click of a double click: start at once (the first click's wait ends here).
    delayedCallDelegateForSelectionOfTemplate();
}

void BooksStartViewSectionBookTemplateItemView::mouseMoveEvent(QMouseEvent *event)
{
    updateIndexForPosition(event->position().x());
    QWidget::mouseMoveEvent(event);
}

void BooksStartViewSectionBookTemplateItemView::enterEvent(QEnterEvent *event)
{
    // Picks the picture at the entry point at once, without waiting for the first move.
    updateIndexForPosition(event->position().x());
    m_shadowBlurRadius = 4;
    update();
    QWidget::enterEvent(event);
}

void BooksStartViewSectionBookTemplateItemView::leaveEvent(QEvent *event)
{
    // The item returns to its first picture and, below, to the resting shadow radius that
    // paintEvent reads.
    m_currentIndex = 0;
    m_shadowBlurRadius = 2;
    update();
    QWidget::leaveEvent(event);
}
