/*
 * Builds, sizes and paints the scrollable content of the books pane. The constructor creates no
 * sections; they appear with updateContents, which clears the selection, drops the old sections,
 * creates new ones and then sizes and places them. A change to a saved book in the object context
 * leads to the same full rebuild. Selection is kept here for the items, which look it up while
 * painting, and is reported to the delegate. heightForWidth and layoutSubviews add up the same
 * spacings separately, so a change to one has to be made in the other.
 */
#include "BooksStartView.h"

#include "BooksStartViewSectionItemView.h"
#include "BooksStartViewSectionView.h"

#include "core/books/BookBaseTemplate.h"
#include "core/books/BooksController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedBook.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QString booksText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreBooks"));
}

// The cast gives null for other kinds of object, so a change that touches no saved book causes no
// rebuild.
bool holdsSavedBook(const ObjectList &objects)
{
    return std::any_of(objects.begin(), objects.end(),
                       [](BaseObject *object) { return dynamic_cast<SavedBook *>(object) != nullptr; });
}

} // namespace

BooksStartView::BooksStartView(BooksController *booksController, QWidget *parent)
    : QWidget(parent)
    , m_booksController(booksController)
{
    // Keyboard focus is what brings Backspace and Delete to keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // Without a controller or context nothing is connected, and updateContents then shows the
    // templates alone.
    if (ManagedObjectContext *context = booksController ? booksController->context() : nullptr)
        connect(context, &ManagedObjectContext::objectsDidChange, this, &BooksStartView::managedObjectContextDidChange);
    // The handler captures this, so the destructor has to remove the observer before the view is
    // gone.
    NotificationCenter::defaultCenter().addObserver(this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
                                                    nullptr, [this](const Notification &) { updateColors(); });
    updateColors();
}

BooksStartView::~BooksStartView()
{
    m_delegate = nullptr;
    NotificationCenter::defaultCenter().removeObserver(this);
}

void BooksStartView::updateColors()
{
    m_textAndIconColor = CommonColorsHelper::userInterfaceAppearance() == 1 ? QColor(Qt::white) : QColor(102, 102, 108);
    // The cached icon carries the old tint; emptying it makes titleIcon() colour a new one at the
    // next paint.
    m_titleIcon = QImage();
    update();
    for (BooksStartViewSectionView *section : m_sectionViews) {
        section->update();
        for (BooksStartViewSectionItemView *item : section->sectionItemViews())
            item->update();
    }
}

QImage BooksStartView::titleIcon()
{
    if (m_titleIcon.isNull())
        m_titleIcon = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("BooksPaneMaskIcon"), QSize(120, 120)), m_textAndIconColor);
    return m_titleIcon;
}

void BooksStartView::addSectionView(BooksStartViewSectionView *section)
{
    // Items reach the selection and the delegate through this link, so it is set before the
    // section becomes visible.
    section->setBooksStartView(this);
    section->setParent(this);
    m_sectionViews.append(section);
    // setParent() hides a widget, so it has to be shown again explicitly.
    section->show();
}

void BooksStartView::removeAllSectionViews()
{
    // The member list is emptied before the loop, so code reached from here finds no half-removed
    // sections.
    const QList<BooksStartViewSectionView *> sections = std::exchange(m_sectionViews, {});
    for (BooksStartViewSectionView *section : sections) {
        section->setBooksStartView(nullptr);
        section->hide();
        // Deletion waits for the event loop because a rebuild may start inside an item's own mouse
        // or menu handler, which still has to return. Until then the section is hidden and cut off
        // from this view.
        section->deleteLater();
    }
}

void BooksStartView::updateContents()
{
    // Done while the old items still exist, so the delegate hears of the empty selection before
    // they are removed.
    setSelectedSectionItemView(nullptr);
    removeAllSectionViews();
    QList<SavedBook *> books = m_booksController ? m_booksController->savedBooks() : QList<SavedBook *>();
    // A stable sort keeps books with equal dates in the order the controller gave them.
    std::stable_sort(books.begin(), books.end(), [](SavedBook *a, SavedBook *b) { return a->date() < b->date(); });
    if (!books.isEmpty()) {
        auto *section = new BooksStartViewSectionView;
        section->setTitle(booksText("_BooksStartView_YourBooks"));
        for (SavedBook *book : books)
            section->addSectionItemView(new BooksStartViewSectionBookItemView(book));
        addSectionView(section);
    }
    auto *templates = new BooksStartViewSectionView;
    templates->setTitle(booksText("_BooksStartView_BookTemplates"));
    for (const QString &className : BookBaseTemplate::availableBookTemplateClasses())
        templates->addSectionItemView(new BooksStartViewSectionBookTemplateItemView(className));
    addSectionView(templates);
    // The parent is taken to be the scroll area's viewport; without a parent the view keeps its
    // present size.
    if (QWidget *viewport = parentWidget())
        resizeBooksStartView(viewport->width(), viewport->height());
    // resize() to an unchanged size sends no resize event, so the new sections are placed
    // explicitly.
    layoutSubviews();
}

int BooksStartView::heightForWidth(int width) const
{
    // Example: width 840 gives the sections 800. With section heights 250 and 500 the sum is 100 +
    // 20 + 40 + 750 + 20 = 930. layoutSubviews puts them at y 140 and 410, so the last ends at
    // 910, leaving the lower inset of 20.
    double height = TitleHeight + VerticalSectionSpacing + 2 * Inset;
    for (BooksStartViewSectionView *section : m_sectionViews)
        height += section->heightForWidth(int(width - 2 * Inset));
    if (!m_sectionViews.isEmpty())
        height += (m_sectionViews.size() - 1) * VerticalSectionSpacing;
    return int(std::ceil(height));
}

void BooksStartView::resizeBooksStartView(int visibleWidth, int visibleHeight)
{
    // Filling at least the visible height lets clicks below the last section land on this view,
    // where they clear the selection.
    resize(visibleWidth, std::max(heightForWidth(visibleWidth), visibleHeight));
}

void BooksStartView::layoutSubviews()
{
    double y = TitleHeight + Inset + VerticalSectionSpacing;
    const int width = int(this->width() - 2 * Inset);
    for (BooksStartViewSectionView *section : m_sectionViews) {
        const int height = section->heightForWidth(width);
        section->setGeometry(int(Inset), int(y), width, height);
        y += height + VerticalSectionSpacing;
    }
}

void BooksStartView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void BooksStartView::setSelectedSectionItemView(BooksStartViewSectionItemView *item)
{
    // The cast turns a template item, like null, into null.
    BooksStartViewSectionItemView *selected = qobject_cast<BooksStartViewSectionBookItemView *>(item);
    QPointer<BooksStartViewSectionItemView> previous = m_selected;
    m_selected = selected;
    if (previous)
        previous->update();
    if (selected)
        selected->update();
    // Called even when the selection stays the same, so a repeated click on one item notifies the
    // delegate again.
    if (m_delegate)
        m_delegate->selectionDidChangeForBooksStartView(this);
}

void BooksStartView::managedObjectContextDidChange(const ObjectList &inserted, const ObjectList &updated,
                                                   const ObjectList &deleted)
{
    if (holdsSavedBook(updated) || holdsSavedBook(deleted) || holdsSavedBook(inserted))
        updateContents();
}

void BooksStartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = this->font();
    font.setPixelSize(60);
    font.setWeight(QFont::Light);
    const QString header = booksText("_BooksStartView_Header");
    const QFontMetricsF metrics(font);
    const double textWidth = metrics.horizontalAdvance(header);
    const double textHeight = metrics.height();
    // The 70 is the icon's width of 60 plus a gap of 10 before the text.
    const double x0 = (width() - 2 * Inset - (textWidth + 70)) * 0.5;
    const QRectF iconRect(x0, (TitleHeight - 60) * 0.5 + Inset, 60, 60);
    const QRectF textRect(x0 + 70, (TitleHeight - textHeight) * 0.5 + Inset, textWidth, textHeight);
    // A soft shadow one point down and to the right, under the icon and the text.
    const QImage icon = titleIcon();
    painter.setOpacity(0.4);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawImage(iconRect.translated(1, 1), TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(icon, Qt::black));
    painter.drawText(textRect.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, header);
    // The reduced opacity of the shadow would otherwise carry over to the icon and text drawn
    // next.
    painter.setOpacity(1);
    painter.drawImage(iconRect, icon);
    painter.setPen(m_textAndIconColor);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(header, Qt::ElideRight, std::max(0.0, width() - textRect.x())));
}

void BooksStartView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (m_delegate)
            m_delegate->shouldDeleteSelectedSavedBook();
        // Both keys are consumed even without a delegate, so they do not travel on to the parent
        // widget.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BooksStartView::mouseReleaseEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    // A click on an item does not undo its selection here, because items accept their own release
    // events.
    setSelectedSectionItemView(nullptr);
    QWidget::mouseReleaseEvent(event);
}
