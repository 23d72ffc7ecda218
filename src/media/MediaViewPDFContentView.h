#pragma once

#include "media/MediaViewBaseContentView.h"

#include <QPointer>

class MediaPDF;
class QLabel;
class QPdfDocument;
class QPdfView;

// A PDF document: one page at a time when it has one page, else the pages one below the other;
// the media view's zoom sets its scale, fit lets it fit the width. The document is checked on
// the thread pool first; one that fails is not loaded and the view says why instead.
class MediaViewPDFContentView : public MediaViewBaseContentView
{
    Q_OBJECT
public:
    MediaViewPDFContentView(MediaRelation *mediaRelation, MediaView *mediaView);
    ~MediaViewPDFContentView() override;
    void teardown() override;

    MediaPDF *mediaPDF() const { return m_mediaPDF; }
    QPdfView *pdfView() const;
    QPdfDocument *pdfDocument() const;
    // Why the document is not shown, over the view; null while it is shown or loading.
    QLabel *unreadableNoteLabel() const { return m_unreadableNoteLabel; }

    void buildContentViews() override;
    bool showProgressIndicatorDuringLoading() const override { return false; }
    void zoomFactorChanged() override;
    bool canHaveZoomFactor() const override { return true; }
protected:
    void prepareLoadingContentFromMainThread() override;
    BackgroundWork prepareContentFromBackgroundThread() override;
    void updateContentFromMainThread(const QVariant &result) override;

private:
    // Loads a document that passed its check.
    void loadPDF();
    void showUnreadableNote(const QString &note);

    QString m_pathToLoad;
    QPointer<QLabel> m_unreadableNoteLabel;
    MediaPDF *m_mediaPDF = nullptr;
    QPointer<QPdfView> m_pdfView;
    QPointer<QPdfDocument> m_document;
    bool m_tornDown = false;
};
