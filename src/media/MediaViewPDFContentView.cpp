/*
 * Shows the PDF behind a media relation in a QPdfView, after checking the file off the main
 * thread. A load takes three steps: the path is noted on the main thread, the returned background
 * work checks that file, and the main thread then either loads the document or puts a note in
 * place of the view. The steps share m_pathToLoad, and an empty result string stands for a file
 * that passed. Model object and widgets are left to the main thread steps; the background work
 * holds a copy of the path.
 */
#include "media/MediaViewPDFContentView.h"

#include "media/MediaView.h"

#include "core/media/GuardedPdfReader.h"
#include "core/model/MediaPDF.h"
#include "core/model/MediaRelation.h"

#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QVBoxLayout>

MediaViewPDFContentView::MediaViewPDFContentView(MediaRelation *mediaRelation, MediaView *mediaView)
    : MediaViewBaseContentView(mediaRelation, mediaView)
{
    BaseObject *media = mediaRelation ? mediaRelation->baseMedia() : nullptr;
    // The entity check is what permits the static_cast. For other media m_mediaPDF stays null, the
    // path stays empty and nothing is loaded.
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
    // Set before the rest, so the destructor's call does nothing after an explicit teardown.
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
    // Gives the new view the zoom that the media view already has.
    zoomFactorChanged();
}

void MediaViewPDFContentView::prepareLoadingContentFromMainThread()
{
    m_pathToLoad = m_mediaPDF && !m_mediaPDF->isDeleted() ? m_mediaPDF->pdfFilePath() : QString();
}

MediaViewBaseContentView::BackgroundWork MediaViewPDFContentView::prepareContentFromBackgroundThread()
{
    const QString path = m_pathToLoad;
    return [path]() -> QVariant {
        // No path gives an invalid QVariant, which also reads as an empty string;
        // updateContentFromMainThread() therefore tests m_pathToLoad before it looks at the
        // result.
        if (path.isEmpty())
            return {};
        const GuardedPdfReader::Check check = GuardedPdfReader::checkFile(path);
        return check.isReadable ? QString() : check.failure;
    };
}

void MediaViewPDFContentView::updateContentFromMainThread(const QVariant &result)
{
    if (m_pathToLoad.isEmpty())
        return;
    const QString failure = result.toString();
    if (failure.isEmpty())
        loadPDF();
    else
        showUnreadableNote(failure);
}

void MediaViewPDFContentView::showUnreadableNote(const QString &note)
{
    if (m_pdfView)
        m_pdfView->hide();
    // Built at the first failure and reused later. It goes into the layout made by
    // buildContentViews(), which must have run before.
    if (!m_unreadableNoteLabel) {
        m_unreadableNoteLabel = new QLabel(this);
        m_unreadableNoteLabel->setObjectName(QStringLiteral("unreadableNoteLabel"));
        m_unreadableNoteLabel->setAlignment(Qt::AlignCenter);
        m_unreadableNoteLabel->setWordWrap(true);
        m_unreadableNoteLabel->setMargin(3 * contentInset());
        layout()->addWidget(m_unreadableNoteLabel);
    }
    m_unreadableNoteLabel->setText(note);
    m_unreadableNoteLabel->show();
}

void MediaViewPDFContentView::loadPDF()
{
    const QString path = m_mediaPDF ? m_mediaPDF->pdfFilePath() : QString();
    if (path.isEmpty() || !m_pdfView)
        return;
    // Checked (on the pool) before: only a document that passed reaches the engine here.
    m_pdfView->setDocument(nullptr);
    // The view has let go of the old document just above, so it can be deleted; the QPointer then
    // reads null.
    delete m_document.data();
    m_document = new QPdfDocument(this);
    // A document that loads without error but has no pages counts as unreadable too.
    if (m_document->load(path) != QPdfDocument::Error::None || m_document->pageCount() < 1) {
        delete m_document.data();
        showUnreadableNote(GuardedPdfReader::unreadableDocumentNote());
        return;
    }
    // A note from an earlier failed load may still be showing.
    if (m_unreadableNoteLabel)
        m_unreadableNoteLabel->hide();
    m_pdfView->show();
    m_pdfView->setDocument(m_document);
    m_pdfView->setPageMode(m_document->pageCount() == 1 ? QPdfView::PageMode::SinglePage
                                                        : QPdfView::PageMode::MultiPage);
}

void MediaViewPDFContentView::zoomFactorChanged()
{
    if (!m_pdfView || !mediaView())
        return;
    const double zoom = mediaView()->zoomFactor();
    // A zoom of 1.5 becomes a custom factor of 1.5; zero or a negative value fits the width.
    if (zoom > 0) {
        m_pdfView->setZoomMode(QPdfView::ZoomMode::Custom);
        m_pdfView->setZoomFactor(zoom);
    } else {
        m_pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    }
}
