#pragma once

#include "media/MediaViewBaseContentView.h"

#include <QPointer>

class MediaPDF;
class QPdfDocument;
class QPdfView;

// A PDF document: one page at a time when it has one page, else the pages one below the other;
// the media view's zoom sets its scale, fit lets it fit the width.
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

    void buildContentViews() override;
    bool showProgressIndicatorDuringLoading() const override { return false; }
    void zoomFactorChanged() override;
    bool canHaveZoomFactor() const override { return true; }
    void loadPDF();

private:
    MediaPDF *m_mediaPDF = nullptr;
    QPointer<QPdfView> m_pdfView;
    QPointer<QPdfDocument> m_document;
    bool m_tornDown = false;
};
