/*
 * Shows a preview picture scaled to the view, with a spinner in the middle while it loads. The
 * view takes its handler from the document manager and registers as delegate; the owner then names
 * a memory or a media relation and calls start(). The handler reports the start of loading, which
 * clears the old picture, and later the new image, which is kept at full size in m_image. Both the
 * arrival of an image and a resize end in layoutContent(), the one place that scales and
 * positions.
 */
#include "familysearch/FamilySearchMemoryPreviewContentView.h"

FamilySearchMemoryPreviewContentView::FamilySearchMemoryPreviewContentView(FamilySearchDocumentManager *manager, QWidget *parent)
    : FamilySearchBaseContentView(manager, parent)
{
    setObjectName(QStringLiteral("FamilySearchMemoryPreviewContentView"));
    // Without a manager there is no handler; the view still lays itself out, and the setters,
    // start() and stop() do nothing.
    if (manager) {
        m_handler = manager->newHandler<FamilySearchMemoryPreviewHandler>();
        m_handler->addDelegate(this);
    }
    m_imageView = new QLabel(this);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setAlignment(Qt::AlignCenter);
    m_progressIndicator = new ControlsSpinner(this);
    m_progressIndicator->setObjectName(QStringLiteral("progressIndicator"));
    // The fixed size matters to layoutContent(), which centres the spinner by its width and height
    // and never resizes it.
    m_progressIndicator->resize(40, 40);
    m_progressIndicator->hide();
    layoutContent();
}

FamilySearchMemoryPreviewContentView::~FamilySearchMemoryPreviewContentView()
{
    // After teardown() the pointer is null, so the handler is not returned to the manager a second
    // time.
    if (m_handler)
        m_handler->teardownAndReturnToDocumentManager();
}

void FamilySearchMemoryPreviewContentView::teardown()
{
    // The handler goes first, before the base class takes down what it holds; the reset turns
    // later calls to start(), stop() and the setters into no-ops.
    if (m_handler) {
        m_handler->teardownAndReturnToDocumentManager();
        m_handler.reset();
    }
    FamilySearchBaseContentView::teardown();
}

void FamilySearchMemoryPreviewContentView::setMemoryToPreview(const FamilySearchMemory &memory)
{
    if (m_handler)
        m_handler->setMemoryToPreview(memory);
}

void FamilySearchMemoryPreviewContentView::setMediaRelationToPreview(MediaRelation *relation)
{
    if (m_handler)
        m_handler->setAlrMediaRelationToPreview(relation);
}

void FamilySearchMemoryPreviewContentView::start()
{
    if (m_handler)
        m_handler->start();
}

void FamilySearchMemoryPreviewContentView::stop()
{
    if (m_handler)
        m_handler->stop();
}

void FamilySearchMemoryPreviewContentView::resizeEvent(QResizeEvent *event)
{
    FamilySearchBaseContentView::resizeEvent(event);
    layoutContent();
}

void FamilySearchMemoryPreviewContentView::layoutContent()
{
    if (m_imageView) {
        m_imageView->setGeometry(rect());
        // Scaling starts from the full image each time, so repeated resizing does not add up
        // losses. A 1600 x 1200 image in an 800 x 450 view becomes 600 x 450. A null image or an
        // empty view leaves the label as it is.
        if (!m_image.isNull() && !size().isEmpty())
            m_imageView->setPixmap(QPixmap::fromImage(m_image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    if (m_progressIndicator)
        m_progressIndicator->move(rect().center() - QPoint(m_progressIndicator->width() / 2, m_progressIndicator->height() / 2));
}

void FamilySearchMemoryPreviewContentView::familySearchMemoryPreviewHandlerDidStartLoadingPreviewImage(FamilySearchMemoryPreviewHandler *)
{
    // Dropping the old image as well as the label's pixmap keeps a resize during loading from
    // bringing the previous picture back.
    m_image = QImage();
    if (m_imageView)
        m_imageView->clear();
    if (m_progressIndicator) {
        m_progressIndicator->show();
        m_progressIndicator->startAnimation();
    }
}

void FamilySearchMemoryPreviewContentView::familySearchMemoryPreviewHandlerDidUpdatePreviewImage(FamilySearchMemoryPreviewHandler *handler)
{
    m_image = static_cast<FamilySearchMemoryPreviewHandler *>(handler)->platformImageToUseAsPreview();
    if (m_progressIndicator) {
        m_progressIndicator->stopAnimation();
        m_progressIndicator->hide();
    }
    // Needed here because no resize follows a new image; this call is what puts it into the label.
    layoutContent();
}
