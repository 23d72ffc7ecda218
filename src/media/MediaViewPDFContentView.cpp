#include "media/MediaViewPDFContentView.h"

#include "media/MediaView.h"

#include "core/model/MediaPDF.h"
#include "core/model/MediaRelation.h"

#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QVBoxLayout>

MediaViewPDFContentView::MediaViewPDFContentView(MediaRelation *mediaRelation, MediaView *mediaView)
    : MediaViewBaseContentView(mediaRelation, mediaView)
{
    BaseObject *media = mediaRelation ? mediaRelation->baseMedia() : nullptr;
    if (media && media->isKindOfEntity(QStringLiteral("MediaPDF")))
        m_mediaPDF = static_cast<MediaPDF *>(media);
}

MediaViewPDFContentView::~MediaViewPDFContentView()
{
    teardown();
}

void MediaViewPDFContentView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_mediaPDF = nullptr;
    if (m_pdfView)
        m_pdfView->setDocument(nullptr);
    MediaViewBaseContentView::teardown();
}

QPdfView *MediaViewPDFContentView::pdfView() const
{
    return m_pdfView;
}

QPdfDocument *MediaViewPDFContentView::pdfDocument() const
{
    return m_document;
}

void MediaViewPDFContentView::buildContentViews()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pdfView = new QPdfView(this);
    m_pdfView->setFrameShape(QFrame::NoFrame);
    m_pdfView->setPageSpacing(contentInset() + 2);
    m_pdfView->setDocumentMargins(QMargins(contentInset() + 2, contentInset() + 2,
                                           contentInset() + 2, contentInset() + 2));
    layout->addWidget(m_pdfView);
    loadPDF();
    zoomFactorChanged();
}

void MediaViewPDFContentView::loadPDF()
{
    const QString path = m_mediaPDF ? m_mediaPDF->pdfFilePath() : QString();
    if (path.isEmpty() || !m_pdfView)
        return;
    m_document = new QPdfDocument(this);
    m_document->load(path);
    m_pdfView->setDocument(m_document);
    m_pdfView->setPageMode(m_document->pageCount() == 1 ? QPdfView::PageMode::SinglePage
                                                        : QPdfView::PageMode::MultiPage);
}

void MediaViewPDFContentView::zoomFactorChanged()
{
    if (!m_pdfView || !mediaView())
        return;
    const double zoom = mediaView()->zoomFactor();
    if (zoom > 0) {
        m_pdfView->setZoomMode(QPdfView::ZoomMode::Custom);
        m_pdfView->setZoomFactor(zoom);
    } else {
        m_pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    }
}
