/*
 * Takes a file or folder by drag and drop, checks it, draws its icon and tells the owning page. A
 * drag is judged on entry, and m_highlight carries that verdict through the moves until the drag
 * leaves or drops. A drop is tested again and then goes through setFileURL(), the same way a page
 * sets a file itself. That method stores the URL, picks the icon and calls the handler.
 */
#include "MergeSelectFileURLDropFileView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QDragEnterEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int IconInset = 10;

// Only the first local file counts: of a web link followed by two files, the first file is
// returned. An empty URL stands for none, and accepts() refuses it.
QUrl firstLocalFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            return url;
    return {};
}
} // namespace

MergeSelectFileURLDropFileView::MergeSelectFileURLDropFileView(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setMinimumSize(160, 160);
}

// Everything is a child of the returned content widget, so the caller owns the column by placing
// that one widget in its layout. The pointers in Column are plain references into it.
MergeSelectFileURLDropFileView::Column MergeSelectFileURLDropFileView::makeColumn(QWidget *parent,
                                                                               const QString &chooseTitle)
{
    Column column;
    column.content = new QWidget(parent);
    auto *layout = new QVBoxLayout(column.content);
    column.well = new MergeSelectFileURLDropFileView(column.content);
    column.well->setFixedSize(180, 180);
    layout->addWidget(column.well, 0, Qt::AlignHCenter);
    column.fileName = new QLabel(column.content);
    column.fileName->setAlignment(Qt::AlignHCenter);
    layout->addWidget(column.fileName);
    column.chooseButton = new QPushButton(chooseTitle, column.content);
    layout->addWidget(column.chooseButton, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return column;
}

// Stored in lower case because accepts() lowers the suffix before it compares: "Tree.ALRPKG"
// matches "alrpkg".
void MergeSelectFileURLDropFileView::setAllowedExtensions(const QStringList &extensions)
{
    m_allowedExtensions.clear();
    for (const QString &e : extensions)
        m_allowedExtensions << e.toLower();
}

bool MergeSelectFileURLDropFileView::accepts(const QUrl &url) const
{
    if (!url.isLocalFile())
        return false;
    const QFileInfo info(url.toLocalFile());
    // In folder mode the extension list plays no part. Otherwise an empty list accepts nothing,
    // and suffix() is the part after the last dot.
    if (m_onlyAllowFolders)
        return info.isDir();
    // A package is a folder with an extension: it counts by its extension like a file.
    return m_allowedExtensions.contains(info.suffix().toLower());
}

void MergeSelectFileURLDropFileView::setFileURL(const QUrl &url)
{
    // This check ends the loop between well and page: the handler calls the page's setFileURL(),
    // which calls back here with the URL already stored. For that reason m_fileURL must be set
    // before the handler runs.
    if (url == m_fileURL)
        return;
    m_fileURL = url;
    m_icon = QIcon();
    if (url.isLocalFile()) {
        const QFileInfo info(url.toLocalFile());
        // A tree package is a folder to the system: it shows the tree's document icon instead.
        static const QStringList packages{QStringLiteral("alr"), QStringLiteral("alrsql"), QStringLiteral("alrpkg")};
        if (!m_onlyAllowFolders && packages.contains(info.suffix().toLower()))
            m_icon = QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("DocIcon"), QSize(256, 256))));
        // Reached for files without a package icon, and also when the document image could not be
        // loaded.
        if (m_icon.isNull())
            m_icon = QFileIconProvider().icon(info);
    }
    update();
    if (m_changed)
        m_changed(url);
}

void MergeSelectFileURLDropFileView::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag that started in this well is refused, so it can't be dropped onto itself.
    if (event->source() != this && accepts(firstLocalFile(event->mimeData()))) {
        m_highlight = true;
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
    update();
}

void MergeSelectFileURLDropFileView::dragMoveEvent(QDragMoveEvent *event)
{
    // Relies on the verdict of dragEnterEvent(), so the file system isn't asked at each mouse
    // move.
    if (m_highlight) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void MergeSelectFileURLDropFileView::dragLeaveEvent(QDragLeaveEvent *)
{
    m_highlight = false;
    update();
}

void MergeSelectFileURLDropFileView::dropEvent(QDropEvent *event)
{
    m_highlight = false;
    const QUrl url = firstLocalFile(event->mimeData());
    if (event->source() != this && accepts(url)) {
        setFileURL(url);
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
    update();
}

void MergeSelectFileURLDropFileView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = CommonColorsHelper::isDarkAppearance();
    const QColor color = m_highlight ? (dark ? QColor(Qt::white) : QColor(Qt::gray)) : QColor(Qt::lightGray);
    if (!m_fileURL.isEmpty() && !m_icon.isNull()) {
        // In a well of 180 by 180 the icon gets the middle 160 by 160.
        m_icon.paint(&p, rect().adjusted(IconInset, IconInset, -IconInset, -IconInset));
    } else {
        QFont font = p.font();
        font.setPointSize(36);
        p.setFont(font);
        p.setPen(color);
        p.drawText(rect().adjusted(2 * IconInset, 0, -2 * IconInset, 0), Qt::AlignCenter, QStringLiteral("+"));
    }
    QPen pen(color, 4);
    pen.setDashPattern({1.5, 1.5}); // 6 on 6 at a width of 4
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The pen is 4 wide and drawn centred on the path: inset by 3, its outer edge stays 1 inside
    // the widget and isn't cut off.
    p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 10, 10);
}
