/*
 * Declares the view for a memory's large picture, which joins a preview handler, an image label
 * and a spinner. The owner sets what to preview and calls start(); the two delegate methods then
 * switch the view between loading and showing.
 */
#pragma once

#include "controls/ControlsSpinner.h"
#include "core/familysearch/FamilySearchMemoryPreviewHandler.h"
#include "familysearch/FamilySearchBaseContentView.h"

#include <QLabel>

#include <memory>

// The large picture of a memory, or of the local picture to upload, with a spinner while it
// loads.
class FamilySearchMemoryPreviewContentView : public FamilySearchBaseContentView, public FamilySearchMemoryPreviewHandlerDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchMemoryPreviewContentView(FamilySearchDocumentManager *manager, QWidget *parent = nullptr);
    ~FamilySearchMemoryPreviewContentView() override;
    void teardown() override;

    // Stays owned by the view; null if the view was built without a manager, and after teardown().
    FamilySearchMemoryPreviewHandler *memoryPreviewHandler() const { return m_handler.get(); }
    void setMemoryToPreview(const FamilySearchMemory &memory);
    void setMediaRelationToPreview(MediaRelation *relation);
    void start();
    void stop();

    QLabel *imageView() const { return m_imageView; }
    ControlsSpinner *progressIndicator() const { return m_progressIndicator; }
    // The image in its original size, not the scaled pixmap in the label; null while a new picture
    // loads.
    QImage shownImage() const { return m_image; }

    void familySearchMemoryPreviewHandlerDidStartLoadingPreviewImage(FamilySearchMemoryPreviewHandler *handler) override;
    void familySearchMemoryPreviewHandlerDidUpdatePreviewImage(FamilySearchMemoryPreviewHandler *handler) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Safe to repeat: it works out everything from the current size and m_image.
    void layoutContent();

    std::unique_ptr<FamilySearchMemoryPreviewHandler> m_handler;
    QPointer<QLabel> m_imageView;
    QPointer<ControlsSpinner> m_progressIndicator;
    // Source for every rescaling, and therefore kept beside the label's pixmap.
    QImage m_image;
};
