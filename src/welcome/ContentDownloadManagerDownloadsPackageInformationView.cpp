/*
 * Shows a package's icon and texts with a row for each of its downloads below. update brings the
 * children in line with the package, reusing the rows whose download is still listed, and then
 * places everything through layoutForWidth. That method asks each row for its height at the same
 * width, so the total can also be had without moving anything. teardown releases the rows, the
 * texts and the package, after which update returns at once.
 */
#include "welcome/ContentDownloadManagerDownloadsPackageInformationView.h"

#include "welcome/ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView.h"
#include "welcome/ContentDownloadManagerDownloadsView.h"
#include "platform/CommonColorsHelper.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

ContentDownloadManagerDownloadsPackageInformationView::ContentDownloadManagerDownloadsPackageInformationView(
    std::shared_ptr<ContentDownloadManagerPackageInformation> packageInformation,
    ContentDownloadManagerDownloadsView *downloadsView)
    : m_package(std::move(packageInformation))
    , m_downloadsView(downloadsView)
{
}

ContentDownloadManagerDownloadsPackageInformationView::~ContentDownloadManagerDownloadsPackageInformationView() { teardown(); }

void ContentDownloadManagerDownloadsPackageInformationView::update()
{
    if (!m_package)
        return;
    if (!m_package->platformIcon.isNull()) {
        if (!m_iconView) {
            m_iconView = new QLabel(this);
            // The label is laid out at 32 by 32, and the pixmap is scaled to fill it whatever its
            // own size.
            m_iconView->setScaledContents(true);
            m_iconView->show();
        }
        QImage icon = m_package->platformIcon;
        if (m_package->platformIconIsMask) {
            // Tinted now: the appearance may have changed since the package list was made.
            icon = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // SourceIn keeps the icon's alpha and replaces its colour, which needs a format with
            // alpha. The image is a local copy, so the package's icon stays an untinted mask for
            // the next update. The painter ends with this block, before the image is turned into a
            // pixmap.
            QPainter tint(&icon);
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(icon.rect(), CommonColorsHelper::labelColor());
        }
        m_iconView->setPixmap(QPixmap::fromImage(icon));
    } else if (m_package->platformIcon.isNull() && m_iconView) {
        delete m_iconView;
        m_iconView = nullptr;
    }
    ContentDownloadManagerDownloadsView::updateLabel(m_titleLabel, this, m_package->localizedTitle,
                                                     ContentDownloadManagerDownloadsView::systemFont(5, QFont::Medium), false);
    ContentDownloadManagerDownloadsView::updateLabel(m_subTitleLabel, this, m_package->localizedSubTitle,
                                                     ContentDownloadManagerDownloadsView::systemFont(0, QFont::Normal), true);
    QVector<ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView *> ordered;
    for (const auto &download : m_package->availableDownloads) {
        ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView *row = nullptr;
        // Rows are matched by the shared pointer: a new object for the same download gets a new
        // row.
        for (auto *existing : std::as_const(m_rows))
            if (existing->availableDownload() == download)
                row = existing;
        if (row) {
            // Taking reused rows out leaves only rows without a download in m_rows, which the loop
            // further down removes. It also keeps one row from being used twice.
            m_rows.removeOne(row);
        } else {
            row = new ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView(download, m_downloadsView, this);
            row->setParent(this);
            // A child added to a parent that is already visible stays hidden until it is shown.
            row->show();
        }
        ordered.append(row);
        row->update();
    }
    for (auto *gone : std::as_const(m_rows)) {
        // Teardown lets go of the download at once, although the row itself lives until the event
        // loop deletes it.
        gone->teardown();
        gone->hide();
        gone->deleteLater();
    }
    // Must precede the layout, which would otherwise place the discarded rows. The new list
    // follows the package's order, so rows move when that order changes.
    m_rows = ordered;
    layoutForWidth(width(), true);
}

int ContentDownloadManagerDownloadsPackageInformationView::layoutForWidth(int width, bool reallySetFrames)
{
    // The 44 are the icon's 32 and a gap of 12. At a width of 400 the texts start at 56 and are
    // 400 - 24 - 44 = 332 wide, ending 12 before the right edge.
    const int indent = m_iconView ? 44 : 0;
    const int textWidth = std::max(0, width - 24 - indent);
    int y = 16;
    if (m_titleLabel) {
        const int h = ContentDownloadManagerDownloadsView::labelHeight(m_titleLabel, textWidth);
        if (reallySetFrames)
            m_titleLabel->setGeometry(12 + indent, 16, textWidth, h);
        y = 16 + h + 6;
    }
    if (m_subTitleLabel) {
        const int h = ContentDownloadManagerDownloadsView::labelHeight(m_subTitleLabel, textWidth);
        if (reallySetFrames)
            m_subTitleLabel->setGeometry(12 + indent, y, textWidth, h);
        y += h + 6;
    }
    if (m_iconView) {
        if (reallySetFrames)
            m_iconView->setGeometry(12, 16, 32, 32);
        // The icon's lower edge is at 16 + 32 = 48, and the rows must not start above it. A title
        // 20 high alone gives 42, which is raised to 48.
        y = std::max(y, 48);
    }
    for (auto *row : std::as_const(m_rows)) {
        const int r = row->requiredHeightForWidth(width);
        // A changed size makes the row lay out its own children in its resizeEvent.
        if (reallySetFrames)
            row->setGeometry(0, y, width, r);
        y += r;
    }
    return y + 16;
}

void ContentDownloadManagerDownloadsPackageInformationView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutForWidth(width(), true);
}

void ContentDownloadManagerDownloadsPackageInformationView::teardown()
{
    // The destructors of the rows call teardown again, which finds only null pointers.
    for (auto *row : std::as_const(m_rows))
        row->teardown();
    qDeleteAll(m_rows);
    m_rows.clear();
    m_package.reset();
    delete m_iconView;
    delete m_titleLabel;
    delete m_subTitleLabel;
    m_iconView = m_titleLabel = m_subTitleLabel = nullptr;
    m_downloadsView = nullptr;
}
