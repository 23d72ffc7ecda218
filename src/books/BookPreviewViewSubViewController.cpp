#include "BookPreviewViewSubViewController.h"

#include "controls/ControlsSpinner.h"
#include "controls/ErrorBadgeLayer.h"
#include "core/books/Book.h"
#include "core/model/SavedBook.h"
#include "platform/L10n.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

// The cover drawn at the zoom factor, centred.
class BookPreviewCoverView : public QWidget
{
public:
    using QWidget::QWidget;
    QPointer<Book> book;
    double zoomFactor = 1.0;

    QSize coverSize() const
    {
        return QSize(int(SavedBook::ThumbnailWidth * zoomFactor), int(SavedBook::ThumbnailHeight * zoomFactor));
    }
    QSize sizeHint() const override { return coverSize() + QSize(40, 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!book)
            return;
        QPainter painter(this);
        const QSize size = coverSize();
        const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        painter.fillRect(target.translated(3, 3), QColor(0, 0, 0, 40));
        painter.drawImage(target, SavedBook::coverImageForBook(*book, size * devicePixelRatioF()));
    }
};

BookPreviewViewSubViewController::BookPreviewViewSubViewController(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

BookPreviewViewSubViewController::~BookPreviewViewSubViewController()
{
    teardown();
}

bool BookPreviewViewSubViewController::manuallyCreateContentView()
{
    auto *content = new QWidget;
    content->resize(300, 300);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 20, 20, 20);
    m_notAvailableLabel = new QLabel(L10n::core(QStringLiteral("_BookEditor_PreviewNotAvailable"), QStringLiteral("CoreBooks")),
                                     content);
    m_notAvailableLabel->setAlignment(Qt::AlignCenter);
    m_notAvailableLabel->setWordWrap(true);
    layout->addWidget(m_notAvailableLabel);
    auto *scroll = new QScrollArea(content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The column's own background shows through.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    m_cover = new BookPreviewCoverView;
    m_cover->setAutoFillBackground(false);
    scroll->setWidget(m_cover);
    layout->addWidget(scroll, 1);
    m_spinner = new ControlsSpinner(content);
    m_spinner->resize(32, 32);
    m_spinner->hide();
    setContentView(content);
    layoutMarginsChanged();
    return true;
}

void BookPreviewViewSubViewController::layoutMarginsChanged()
{
    // The column lies under the navigation bar and the bottom bar.
    if (QWidget *content = contentView())
        if (auto *layout = qobject_cast<QVBoxLayout *>(content->layout()))
            layout->setContentsMargins(20, topLayoutMargin() + 20, 20, bottomLayoutMargin() + 20);
}

void BookPreviewViewSubViewController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_spinner)
        m_spinner->stopAnimation();
    delete m_errorBadge.data();
    BaseFunctionPaneContainerSubViewController::teardown();
}

void BookPreviewViewSubViewController::setBook(Book *book)
{
    m_book = book;
    if (m_cover)
        m_cover->book = book;
    updatePreview();
}

void BookPreviewViewSubViewController::updatePreview()
{
    if (m_cover) {
        m_cover->zoomFactor = m_zoomFactor;
        m_cover->setMinimumSize(m_cover->sizeHint());
        m_cover->update();
    }
}

void BookPreviewViewSubViewController::setZoomFactor(double zoomFactor, bool)
{
    zoomFactor = std::clamp(zoomFactor, 0.5, 6.0);
    if (qFuzzyCompare(zoomFactor, m_zoomFactor))
        return;
    m_zoomFactor = zoomFactor;
    updatePreview();
    Q_EMIT zoomFactorChanged(m_zoomFactor);
}

void BookPreviewViewSubViewController::setProgressIndicatorIsVisible(bool visible, bool withDelay)
{
    m_spinnerWanted = visible;
    if (!m_spinner)
        return;
    auto apply = [this] {
        if (!m_spinner || !contentView())
            return;
        if (m_spinnerWanted) {
            m_spinner->move((contentView()->width() - m_spinner->width()) / 2, (contentView()->height() - m_spinner->height()) / 2);
            m_spinner->raise();
            m_spinner->show();
            m_spinner->startAnimation();
        } else {
            m_spinner->stopAnimation();
            m_spinner->hide();
        }
    };
    // Showing waits a moment so that quick reads never flash a spinner; hiding is at once.
    if (visible && withDelay)
        QTimer::singleShot(200, this, apply);
    else
        apply();
}

bool BookPreviewViewSubViewController::isProgressIndicatorVisible() const
{
    return m_spinnerWanted;
}

void BookPreviewViewSubViewController::showErrorBadge(const QString &text)
{
    hideErrorBadge();
    if (contentView())
        m_errorBadge = ErrorBadgeLayer::showErrorBadgeWithString(text, contentView(), 0, 0, 0, 0);
}

void BookPreviewViewSubViewController::hideErrorBadge()
{
    delete m_errorBadge.data();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(BookPreviewViewSubViewController)
