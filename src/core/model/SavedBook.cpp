/*
 * Moves a book between its live form and the values of its record, and draws the picture kept
 * beside it. Storing the book and making its thumbnail are separate calls, and neither triggers
 * the other. Each first checks for a book and a record that can be changed, then writes, and runs
 * the completion before it returns. The thumbnail comes from the first page that can be laid out,
 * or else from a drawn cover, and is kept as PNG bytes.
 */
#include "SavedBook.h"

#include "core/books/Book.h"
#include "core/books/BookController.h"
#include "core/books/ReportBookWrapper.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportPageRenderer.h"
#include "core/model/ManagedObjectContext.h"
#include "core/reports/ReportConfigurations.h"

#include <QBuffer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <QFont>
#include <QPainter>
#include <QTextOption>

namespace {

// Every refusal carries the same code, 10, so only the text tells the reasons apart.
Error notStoredError(const QString &why)
{
    return Error(Book::ErrorDomain, 10, QStringLiteral("The book could not be stored: %1.").arg(why));
}

} // namespace

// Missing or unreadable bytes give a null image, so callers test isNull().
QImage SavedBook::thumbnailImage() const
{
    QImage image;
    image.loadFromData(value(QStringLiteral("thumbnailData")).toByteArray(), "PNG");
    return image;
}

void SavedBook::serializeBook(Book *book, const std::function<void(const Error &error)> &completion)
{
    ManagedObjectContext *context = managedObjectContext();
    Error error;
    // The first reason that applies is the one reported. The context is tested for null before it
    // is asked whether it is read-only.
    if (!book)
        error = notStoredError(QStringLiteral("there is no book"));
    else if (!context || isDeleted())
        error = notStoredError(QStringLiteral("the saved book was deleted"));
    else if (context->isReadOnly())
        error = notStoredError(QStringLiteral("the database is open in read-only mode"));
    // A refused call leaves all the values as they were.
    if (!error) {
        setValue(QStringLiteral("bookData"), book->serializedBookContents());
        // Title and author are kept beside the serialized book, so the record can be listed
        // without reading bookData. The date is not touched here; setDate() is a call of its own.
        setTitle(book->title());
        setValue(QStringLiteral("author"), book->author());
        context->processPendingChanges();
    }
    if (completion)
        completion(error);
}

void SavedBook::deserializeBookWithCompletionHandler(
    const std::function<void(std::unique_ptr<Book> book, const Error &error)> &completion) const
{
    Error error;
    std::unique_ptr<Book> book;
    const QByteArray data = bookData();
    if (data.isEmpty()) {
        // A saved book that never held a book yet: an empty book of its title.
        book = std::make_unique<Book>(managedObjectContext());
        book->setTitle(title());
    } else {
        // The error stays unset in the branch above, so an empty record does not count as a
        // failure.
        book = Book::bookFromSerializedContents(data, managedObjectContext(), &error);
    }
    // Ownership passes to the completion. Without one, the book is destroyed on return.
    if (completion)
        completion(std::move(book), error);
}

// All measures are shares of the size, so the cover looks alike at any scale. At 256 pixels wide
// the frame is inset by about 20 pixels at each side, its line is 2 wide, the title is 25 pixels
// high and the author 16. The lower bounds keep line and text from vanishing on tiny images.
QImage SavedBook::coverImageForBook(const Book &book, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const QColor accent = book.compositorConfiguration() ? book.compositorConfiguration()->accentColor()
                                                         : QColor(0x2a, 0x5d, 0x8f);
    image.fill(accent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF inner = QRectF(image.rect()).adjusted(size.width() * 0.08, size.height() * 0.08,
                                                       -size.width() * 0.08, -size.height() * 0.08);
    painter.setPen(QPen(QColor(255, 255, 255, 160), std::max(1.0, size.width() / 128.0)));
    painter.drawRect(inner);
    QFont font;
    font.setPixelSize(std::max(8, size.width() / 10));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The title's box spans 10 to 55 percent of the frame's height and the author's starts at 65
    // percent, so the two boxes never overlap.
    const QRectF titleRect = inner.adjusted(inner.width() * 0.06, inner.height() * 0.1, -inner.width() * 0.06,
                                            -inner.height() * 0.45);
    painter.drawText(titleRect, book.title(), option);
    if (!book.author().isEmpty()) {
        font.setBold(false);
        font.setPixelSize(std::max(6, size.width() / 16));
        painter.setFont(font);
        painter.drawText(inner.adjusted(0, inner.height() * 0.65, 0, 0), book.author(), option);
    }
    return image;
}

// Lays out the sections in order and draws page 0 of the first one that has a page. A section
// without pages passes the turn to the next, while one whose nodes cannot be built ends the search
// with a null image.
QImage SavedBook::firstPageImageForBook(BookController *controller, int width, int bookPageCount)
{
    if (!controller || !controller->book() || width <= 0)
        return {};
    for (const std::shared_ptr<ReportBaseWrapper> &wrapper : controller->currentReportBookWrappersForPDFExport()) {
        // The cast is unchecked: each wrapper in this list must really be a ReportBookWrapper.
        auto *bookWrapper = static_cast<ReportBookWrapper *>(wrapper.get());
        // The first page needs the first few objects of a section only.
        bookWrapper->setMaximumObjectCount(3);
        Error error;
        std::unique_ptr<ReportNodesContainer> container = bookWrapper->buildNodesContainer(&error);
        if (!container)
            return {};
        const ReportPageFormat format = controller->pageFormat().value_or(ReportPageFormat());
        std::shared_ptr<ReportLayout> layout = ReportLayoutEngine::prepareLayout(*container, format);
        // Only the first page is wanted: the search stops once the second begins.
        std::atomic_bool enough{false};
        ReportLayoutEngine::findPages(*layout, &enough, [&enough](int pageIndex) {
            if (pageIndex >= 0)
                enough = true;
        });
        if (layout->pageCount() == 0)
            continue;
        // Page units become pixels by one factor for both directions: a page of 500 by 701 units
        // at a width of 250 gets the scale 0.5 and a height of 351. Rounding up keeps the last
        // partial row of pixels.
        const double scale = width / format.pageSize.width();
        QImage image(QSize(width, int(std::ceil(format.pageSize.height() * scale))), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        // Counted against the whole book, never against the first report's own pages.
        ReportPageRenderer::drawPage(&painter, *layout, 0, *container, 0, std::max(0, bookPageCount));
        return image;
    }
    return {};
}

void SavedBook::setThumbnailImageFromBookInBookController(BookController *controller,
                                                          const std::function<void(const Error &error)> &completion)
{
    // A count of 0 means that the number of pages is not known.
    setThumbnailImageFromBookInBookController(controller, 0, completion);
}

void SavedBook::setThumbnailImageFromBookInBookController(BookController *controller, int bookPageCount,
                                                          const std::function<void(const Error &error)> &completion)
{
    Error error;
    // A missing controller is treated like a controller without a book.
    Book *book = controller ? controller->book() : nullptr;
    ManagedObjectContext *context = managedObjectContext();
    if (!book)
        error = notStoredError(QStringLiteral("there is no book"));
    else if (!context || isDeleted() || context->isReadOnly())
        error = notStoredError(QStringLiteral("the saved book cannot be changed"));
    if (!error) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage image = firstPageImageForBook(controller, ThumbnailWidth, bookPageCount);
        // A null image also stands for a book that has no pages, and the cover then fills the full
        // thumbnail size.
        if (image.isNull())
            image = coverImageForBook(*book, QSize(ThumbnailWidth, ThumbnailHeight));
        image.save(&buffer, "PNG");
        setValue(QStringLiteral("thumbnailData"), png);
        context->processPendingChanges();
    }
    if (completion)
        completion(error);
}
