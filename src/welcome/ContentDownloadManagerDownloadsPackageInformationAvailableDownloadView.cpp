/*
 * Shows one available download and lets the user start, cancel or delete it. The view keeps no
 * state of its own about the download: update reads it afresh, makes or removes the child widgets
 * to match and then lays them out. Clicks are passed to the manager, which is reached through the
 * downloads view, and the row changes only at the next update. After teardown both the download
 * and the manager are out of reach, so updates and clicks do nothing.
 */
#include "welcome/ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView.h"

#include "core/content/ContentDownloadManager.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "welcome/ContentDownloadManagerDownloadsView.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

// No child widgets are made here and no parent is set. The creator has to parent the view and call
// update before there is anything to see.
ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView::ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView(
    std::shared_ptr<ContentDownloadManagerPackageInformationAvailableDownload> availableDownload,
    ContentDownloadManagerDownloadsView *downloadsView,
    ContentDownloadManagerDownloadsPackageInformationView *packageInformationView)
    : m_download(std::move(availableDownload))
    , m_downloadsView(downloadsView)
    , m_packageView(packageInformationView)
{
}

ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView::~ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView()
{
    // This may be the second teardown, after an explicit one. By then the pointers are null, and
    // deleting null does nothing.
    teardown();
}

ContentDownloadManager *ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView::manager() const
{
    return m_downloadsView ? m_downloadsView->manager() : nullptr;
}

namespace {

// Makes or removes one of the row's buttons as its state asks.
void showButton(QPushButton *&button, QWidget *row, bool wanted, const QString &title, std::function<void()> action)
{
    if (!wanted) {
        // Later: the button may be the one whose click is being handled.
        if (button) {
            // Deletion waits for the event loop, so the button is hidden now to leave the screen
            // at once.
            button->hide();
            button->deleteLater();
        }
        // The parameter is a reference to the view's member, so this clears the member too and
        // layoutForWidth stops counting the button.
        button = nullptr;
        return;
    }
    // An existing button keeps its title and action; both arguments matter only when a button is
    // made.
    if (button)
        return;
    button = new QPushButton(title, row);
    QObject::connect(button, &QPushButton::clicked, row, std::move(action));
    button->show();
}

} // namespace

void ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView::update()
{
    ContentDownloadManager *m = manager();
    if (!m_download || !m)
        return;
    ContentDownloadManagerDownloadsView::updateLabel(m_titleLabel, this, m_download->localizedTitle(),
                                                     ContentDownloadManagerDownloadsView::systemFont(0, QFont::Medium), false);
    ContentDownloadManagerDownloadsView::updateLabel(m_subTitleLabel, this, m_download->localizedSubTitleIncludingDownloadSizes(),
                                                     ContentDownloadManagerDownloadsView::systemFont(-2, QFont::Normal), true);
    const bool local = m_download->isDownloadedAndAvailableLocally();
    const bool running = m_download->isCurrentlyDownloading();
    // The three conditions exclude one another, so at most one button exists: Cancel while
    // running, else Delete for a local copy, else Download if the manager permits it. A download
    // that is neither local nor running and is refused by the manager has no button.
    showButton(m_downloadButton, this, !local && !running && m->canDownloadAvailableDownloadToLocal(m_download.get()),
               L10n::core(QStringLiteral("_Common_Download"), QStringLiteral("CoreCommon")), [this] { download(); });
    showButton(m_cancelButton, this, running, L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")),
               [this] { cancelDownload(); });
    showButton(m_deleteButton, this, local && !running,
               L10n::core(QStringLiteral("_RemoveLocalDownload"), QStringLiteral("CoreContentDownloadManager")),
               [this] { deleteLocalDownload(); });
    if (running) {
        if (!m_progress) {
            m_progress = new QProgressBar(this);
            m_progress->setTextVisible(false);
            m_progress->show();
        }
        const double value = m_download->downloadProgress();
        // A negative value means that the progress is not known.
        if (value < 0) {
            m_progress->setRange(0, 0); // indeterminate
        } else {
            // The range is set each time, because an earlier unknown progress may have left it at
            // 0 to 0. A progress of 0.25 becomes 250 of 1000.
            m_progress->setRange(0, 1000);
            m_progress->setValue(int(value * 1000));
        }
    } else {
        delete m_progress;
        m_progress = nullptr;
    }
    // Comes after all the widgets have been made or removed, since the layout depends on which of
    // them exist.
    layoutForWidth(width(), true);
    // The class name is needed: this class has its own update, and a plain call would recurse
    // without end.
    QWidget::update();
}

// Measures and places with the same arithmetic, so the height the parent reserves matches what is
// drawn. With reallySetFrames false nothing moves and only the height is returned. Title and
// subtitle heights of 20 and 16 give 12 + 20 + 6 + 16 + 6 + 6 = 66, and a progress bar adds 30.
int ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView::layoutForWidth(int width, bool reallySetFrames)
{
    QPushButton *button = m_downloadButton ? m_downloadButton : m_deleteButton ? m_deleteButton : m_cancelButton;
    int reserve = 0;
    if (button) {
        // For a width of 600 and a size hint of 80 by 24, the button becomes 96 by 30 and starts
        // at 600 - 32 - 96 = 472.
        const QSize size = button->sizeHint() + QSize(16, 6);
        if (reallySetFrames)
            button->setGeometry(width - 32 - size.width(), 12, size.width(), size.height());
        reserve = size.width() + 16;
    }
    // The 112 are the left indent of 80 and the right margin of 32. In the example above 600 - 112
    // - 112 = 376 remain, so the labels end at 456, 16 before the button. A very narrow view gives
    // 0, not a negative width.
    const int labelWidth = std::max(0, width - reserve - 112);
    int y = 12;
    if (m_titleLabel) {
        const int h = ContentDownloadManagerDownloadsView::labelHeight(m_titleLabel, labelWidth);
        if (reallySetFrames)
            m_titleLabel->setGeometry(80, 12, labelWidth, h);
        y = 12 + h + 6;
    }
    if (m_subTitleLabel) {
        const int h = ContentDownloadManagerDownloadsView::labelHeight(m_subTitleLabel, labelWidth);
        if (reallySetFrames)
            m_subTitleLabel->setGeometry(80, y, labelWidth, h);
        y += h + 6;
    }
    if (m_progress) {
        if (reallySetFrames)
            m_progress->setGeometry(80, y, labelWidth, 24);
        y += 30;
    }
    return y + 6;
}

void ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutForWidth(width(), true);
}

void ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(CommonColorsHelper::tertiarySeparatorColor(), 1));
    // The line starts at the labels' left edge. The half unit centres the pen on the first pixel
    // row, which keeps it from straddling two rows at a scale of 1.
    p.drawLine(QPointF(80, 0.5), QPointF(width(), 0.5));
}

void ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView::download()
{
    if (ContentDownloadManager *m = manager(); m && m_download)
        m->startDownloadToLocalOfAvailableDownload(m_download.get());
}

void ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView::cancelDownload()
{
    if (ContentDownloadManager *m = manager(); m && m_download)
        m->cancelDownloadToLocalOfAvailableDownload(m_download.get());
}

void ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView::deleteLocalDownload()
{
    if (ContentDownloadManager *m = manager(); m && m_download)
        m->deleteLocalAvailableDownload(m_download.get());
}

// Leaves an empty view that can wait for its deletion. The pointers are cleared because the
// destructor runs this again, and a null downloads view makes manager return null.
void ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView::teardown()
{
    m_download.reset();
    delete m_titleLabel;
    delete m_subTitleLabel;
    delete m_downloadButton;
    delete m_cancelButton;
    delete m_deleteButton;
    delete m_progress;
    m_titleLabel = m_subTitleLabel = nullptr;
    m_downloadButton = m_cancelButton = m_deleteButton = nullptr;
    m_progress = nullptr;
    m_downloadsView = nullptr;
    m_packageView = nullptr;
}
