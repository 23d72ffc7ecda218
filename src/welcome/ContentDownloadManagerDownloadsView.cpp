/*
 * Keeps a scrolling column of package views in step with the content download manager. start picks
 * the manager, registers for its reports and calls update, which later change reports call again.
 * update syncs the labels and package views with the manager's data and ends in layoutForWidth,
 * which positions everything by hand because no Qt layout is used. With its flag false the same
 * function only measures. teardown leaves the manager and clears the pointer, after which update
 * returns at once.
 */
#include "welcome/ContentDownloadManagerDownloadsView.h"

#include "platform/CommonColorsHelper.h"
#include "welcome/ContentDownloadManagerDownloadsPackageInformationView.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <limits>

ContentDownloadManagerDownloadsView::ContentDownloadManagerDownloadsView(
    const QRect &frame, const std::optional<QSet<QString>> &packageIdentifiersToFilter, QWidget *parent)
    : QWidget(parent)
    , m_identifiers(packageIdentifiersToFilter)
{
    setGeometry(frame);
}

ContentDownloadManagerDownloadsView::~ContentDownloadManagerDownloadsView() { teardown(); }

QFont ContentDownloadManagerDownloadsView::systemFont(double pointSizeDelta, QFont::Weight weight)
{
    QFont font = QApplication::font();
    // pointSizeF is -1 for a font set in pixels, and such a font keeps its size. Otherwise the
    // floor is 6 points: 7 with a delta of -2 gives 6, not 5.
    if (pointSizeDelta != 0 && font.pointSizeF() > 0)
        font.setPointSizeF(std::max(6.0, font.pointSizeF() + pointSizeDelta));
    font.setWeight(weight);
    return font;
}

void ContentDownloadManagerDownloadsView::updateLabel(QLabel *&label, QWidget *parent, const QString &text,
                                                      const QFont &font, bool secondary)
{
    if (text.isEmpty()) {
        delete label;
        label = nullptr;
        return;
    }
    if (label)
        return;
    label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(font);
    if (secondary) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
        label->setPalette(palette);
    }
    label->show();
}

int ContentDownloadManagerDownloadsView::labelHeight(const QLabel *label, int width)
{
    // The size hint is a lower bound, which also covers heightForWidth returning -1; a missing
    // label takes no height.
    return label ? std::max(label->heightForWidth(width), label->sizeHint().height()) : 0;
}

void ContentDownloadManagerDownloadsView::start()
{
    if (!m_manager)
        m_manager = ContentDownloadManager::sharedContentDownloadManager();
    m_started = true;
    // Requerying comes before joining the delegates, so a change reported during this call does
    // not reach this view; the update below picks it up.
    m_manager->requeryAndRevalidatePackagesIfNecessary();
    m_manager->addDelegate(this);
    update();
}

void ContentDownloadManagerDownloadsView::update()
{
    if (!m_manager)
        return;
    const QString reason = m_manager->anyValidPackageInformationUnavailableReason();
    const bool hadError = m_errorLabel;
    updateLabel(m_errorLabel, this, reason, systemFont(0, QFont::Bold), false);
    if (m_errorLabel && !hadError)
        m_errorLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    updateLabel(m_titleLabel, this, m_errorLabel ? QString() : m_displayTitle, systemFont(0, QFont::Medium), false);
    updateLabel(m_subTitleLabel, this, m_errorLabel ? QString() : m_displaySubTitle, systemFont(-2, QFont::Normal), true);
    if (!m_scrollView) {
        m_scrollView = new QScrollArea(this);
        m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_scrollView->setWidgetResizable(false);
        // m_bordered is read only while the scroll view is being created, so it has to be set
        // before the first update that has a manager.
        if (!m_bordered) {
            m_scrollView->setFrameShape(QFrame::NoFrame);
            m_scrollView->viewport()->setAutoFillBackground(false);
        }
        // setWidget hands the document view to the scroll area, which deletes it; teardown
        // therefore only clears this pointer.
        m_documentView = new QWidget;
        m_scrollView->setWidget(m_documentView);
        m_scrollView->show();
    }
    m_scrollView->setVisible(!m_errorLabel);

    QVector<ContentDownloadManagerDownloadsPackageInformationView *> ordered;
    // Views are matched by package object, not by identifier, so a new object for the same package
    // gets a new view. Each match is taken out of m_packageViews, and what remains there
    // afterwards no longer has a package in the list.
    for (const auto &package : m_manager->packageInformationsForIdentifiers(m_identifiers)) {
        ContentDownloadManagerDownloadsPackageInformationView *view = nullptr;
        for (auto *existing : std::as_const(m_packageViews))
            if (existing->packageInformation() == package)
                view = existing;
        if (view) {
            m_packageViews.removeOne(view);
        } else {
            view = new ContentDownloadManagerDownloadsPackageInformationView(package, this);
            view->setParent(m_documentView);
            view->show();
        }
        ordered.append(view);
        view->update();
    }
    // The leftovers are deleted once control is back in the event loop; hiding them keeps them off
    // the screen until then.
    for (auto *gone : std::as_const(m_packageViews)) {
        gone->teardown();
        gone->deleteLater();
        gone->hide();
    }
    m_packageViews = ordered;
    layoutForWidth(width(), height(), true);
}

// Returns the full height needed and moves widgets only when reallySetFrames is set; the height
// passed in then limits just the scroll view. With a title of 20, a subtitle of 16, rows of 100
// and 60 and a frame width of 1, y becomes 30, then 56, and the result is 56 + 160 + 2 = 218.
int ContentDownloadManagerDownloadsView::layoutForWidth(int width, int height, bool reallySetFrames)
{
    if (m_errorLabel) {
        const int h = labelHeight(m_errorLabel, width);
        if (reallySetFrames)
            m_errorLabel->setGeometry(0, 0, width, h);
        return h;
    }
    int y = 0;
    if (m_titleLabel) {
        const int h = labelHeight(m_titleLabel, width);
        if (reallySetFrames)
            m_titleLabel->setGeometry(0, 0, width, h);
        y = h + 10;
    }
    if (m_subTitleLabel) {
        const int h = labelHeight(m_subTitleLabel, width);
        if (reallySetFrames)
            m_subTitleLabel->setGeometry(0, y, width, h);
        y += h + 10;
    }
    if (!m_scrollView)
        return y;
    if (reallySetFrames)
        m_scrollView->setGeometry(0, y, width, std::max(0, height - y));
    const int frame = 2 * m_scrollView->frameWidth();
    // The scroll bar's width is reserved even when no bar shows, so the rows' heights do not
    // depend on whether it is visible.
    const int contentWidth = std::max(0, width - frame - m_scrollView->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    int s = 0;
    for (auto *view : std::as_const(m_packageViews)) {
        const int p = view->requiredHeightForWidth(contentWidth);
        if (reallySetFrames)
            view->setGeometry(0, s, contentWidth, p);
        s += p;
    }
    if (reallySetFrames)
        m_documentView->resize(contentWidth, s);
    return y + s + frame;
}

int ContentDownloadManagerDownloadsView::requiredMaximumHeightForWidth(int width)
{
    return layoutForWidth(width, std::numeric_limits<int>::max(), false);
}

void ContentDownloadManagerDownloadsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutForWidth(width(), height(), true);
}

void ContentDownloadManagerDownloadsView::contentDownloadManagerPackagesHaveBeenChanged(ContentDownloadManager *)
{
    update();
}

bool ContentDownloadManagerDownloadsView::contentDownloadManagerWantsToDisplayError(ContentDownloadManager *, const Error &error)
{
    // Without a visible window nothing is shown, and false tells the caller so. open does not
    // block, hence the box has to delete itself on closing.
    QWidget *host = window();
    if (!host || !host->isVisible())
        return false;
    auto *box = new QMessageBox(QMessageBox::Warning, host->windowTitle(), error.localizedDescription(),
                                QMessageBox::Ok, host);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
    return true;
}

void ContentDownloadManagerDownloadsView::teardown()
{
    if (m_manager)
        m_manager->removeDelegate(this);
    m_manager = nullptr;
    for (auto *view : std::as_const(m_packageViews))
        view->teardown();
    // The package views go before the scroll view, because they are children of its document view
    // and would otherwise be deleted twice.
    qDeleteAll(m_packageViews);
    m_packageViews.clear();
    delete m_titleLabel;
    delete m_subTitleLabel;
    delete m_errorLabel;
    delete m_scrollView;
    m_titleLabel = m_subTitleLabel = m_errorLabel = nullptr;
    m_scrollView = nullptr;
    m_documentView = nullptr;
}
