#pragma once

#include "ConfigurationViewBaseLeafControl.h"
#include "media/TiledImagesViewer.h"

#include <QPointer>
#include <QScrollArea>

class ThumbnailSelectionConfigurationUserInterfaceControlConfiguration;

// Chooses one value by its picture in a scrolling grid of thumbnails (a theme, a chart style).
// Items without a picture at hand get it later from their generator.
class ConfigurationViewThumbnailsSelectionControl : public ConfigurationViewBaseLeafControl,
                                                    public TiledImagesViewerDelegateProtocol
{
    Q_OBJECT
public:
    using ConfigurationViewBaseLeafControl::ConfigurationViewBaseLeafControl;
    ~ConfigurationViewThumbnailsSelectionControl() override;

    void teardown() override;
    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateValueInUserInterface(const QVariant &value) override;
    bool mayExpandHeightToFillEmptySpace() const override { return true; }

    void reloadImagesView();
    void restoreSelectionFromConfiguration();

    QScrollArea *scrollView() const { return m_scrollView; }
    TiledImagesViewer *imagesViewer() const { return m_imagesViewer; }

    // The grid's data: items are represented by their index.
    int numberOfImages() override;
    QVariant representedObjectForImageAtIndex(int index) override { return index; }
    void imageForRepresentedObject(const QVariant &object, ImageCompletion completion) override;
    QString titleForRepresentedObject(const QVariant &object) override;
    double edgeRadiusForImageForRepresentedObject(const QVariant &) override { return 4; }
    void itemViewHasBeenClicked(TiledImagesViewerItemView *view, const QVariant &object) override;

private:
    const ThumbnailSelectionConfigurationUserInterfaceControlConfiguration *thumbnails() const;

    QPointer<QScrollArea> m_scrollView;
    QPointer<TiledImagesViewer> m_imagesViewer;
};
