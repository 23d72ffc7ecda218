/*
 * Offers a choice of thumbnails in a scrolling image viewer and stores the chosen item's
 * represented object. The control is the viewer's delegate: the viewer asks it for the count,
 * images and titles, and reports clicks to it. Two kinds of identifier meet here: the viewer knows
 * an item by its index in the description's list, while the configuration holds the item's own
 * represented object. Clicks translate from index to object, and
 * restoreSelectionFromConfiguration() translates back.
 */
#include "ConfigurationViewThumbnailsSelectionControl.h"

#include "core/configuration/ThumbnailSelectionConfigurationUserInterfaceControlConfiguration.h"

#include <QScrollArea>
#include <QScrollBar>

ConfigurationViewThumbnailsSelectionControl::~ConfigurationViewThumbnailsSelectionControl()
{
    ConfigurationViewThumbnailsSelectionControl::teardown();
}

const ThumbnailSelectionConfigurationUserInterfaceControlConfiguration *
ConfigurationViewThumbnailsSelectionControl::thumbnails() const
{
    return dynamic_cast<const ThumbnailSelectionConfigurationUserInterfaceControlConfiguration *>(
        userInterfaceControlConfiguration().get());
}

void ConfigurationViewThumbnailsSelectionControl::teardown()
{
    // The scroll area owns the viewer once setWidget() has been called and would delete it too.
    // The viewer is therefore torn down and deleted first, while its own teardown can still run.
    if (m_imagesViewer) {
        m_imagesViewer->teardown();
        delete m_imagesViewer.data();
    }
    delete m_scrollView.data();
    ConfigurationViewBaseLeafControl::teardown();
}

void ConfigurationViewThumbnailsSelectionControl::buildSubviews()
{
    ConfigurationViewBaseLeafControl::buildSubviews();
    const auto *description = thumbnails();
    // Without a thumbnail description no views are created, and the methods that use them return
    // early.
    if (!description)
        return;
    // The size is provisional, like the scroll view's below; layoutSubviews() sets the real ones.
    m_imagesViewer = new TiledImagesViewer(QRect(0, 0, 100, 100), false);
    m_imagesViewer->setTiledImagesViewerDelegate(this);
    m_imagesViewer->setItemsCentered(true);
    const QSizeF size(description->thumbnailDisplayWidth(), description->thumbnailDisplayHeight());
    m_imagesViewer->setItemViewSize(size);
    m_imagesViewer->setMaximumImageWidthToKeep(size);
    m_imagesViewer->setItemsAreShadowed(description->showShadowBehindThumbnails());
    m_imagesViewer->setImageLoadingFrequency(0.01);
    m_scrollView = new QScrollArea(this);
    m_scrollView->setGeometry(0, 0, 100, 100);
    m_scrollView->setFrameShape(displayIntent() == 2 ? QFrame::NoFrame : QFrame::StyledPanel);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // layoutSubviews() works out the viewer's size itself, so the scroll area must not resize it.
    m_scrollView->setWidgetResizable(false);
    m_scrollView->setWidget(m_imagesViewer);
    m_scrollView->show();
    reloadImagesView();
}

void ConfigurationViewThumbnailsSelectionControl::reloadImagesView()
{
    if (!m_imagesViewer)
        return;
    m_imagesViewer->reloadData();
    // Comes after the reload because the selection is looked up among the viewer's current item
    // views.
    restoreSelectionFromConfiguration();
}

void ConfigurationViewThumbnailsSelectionControl::restoreSelectionFromConfiguration()
{
    const auto *description = thumbnails();
    if (!description || !m_imagesViewer)
        return;
    TiledImagesViewerItemView *selected = nullptr;
    const auto *item = description->thumbnailItemWithRepresentedObject(valueFromConfiguration());
    const auto &items = description->thumbnailItems();
    // Finds the item's index by comparing addresses: the third entry of the list gives 2, which is
    // what the viewer knows it by. If no item matches the stored value, the loop doesn't run and
    // the selection is cleared.
    for (int i = 0; item && i < items.size(); ++i)
        if (&items[i] == item)
            selected = m_imagesViewer->findItemViewForRepresentedObject(i);
    m_imagesViewer->setSelectedItemView(selected);
}

void ConfigurationViewThumbnailsSelectionControl::layoutSubviews()
{
    ConfigurationViewBaseLeafControl::layoutSubviews();
    if (!m_scrollView || !m_imagesViewer)
        return;
    // The strip left free at the bottom is for the explanation.
    m_scrollView->setGeometry(0, 0, width(), height() - requiredHeightForExplanationForWidth(width()));
    const int w = m_scrollView->viewport()->width();
    const int needed = m_imagesViewer->requiredHeightForWidth(w);
    const int visible = m_scrollView->viewport()->height();
    // Too tall for the view: the scroller takes its width.
    const int available = needed > visible && m_scrollView->verticalScrollBar()
                              ? m_scrollView->width() - m_scrollView->frameWidth() * 2
                                    - m_scrollView->verticalScrollBar()->sizeHint().width()
                              : w;
    // The height is measured again because a narrower viewer may need more rows. With a scroll
    // view 300 wide, a frame of 1 and a scroll bar of 16, the viewer gets 300 - 2 - 16 = 282. It
    // is made at least as tall as the visible area.
    m_imagesViewer->resize(available, std::max(m_imagesViewer->requiredHeightForWidth(available), visible));
    // A new size can move the selected thumbnail out of sight, so it is scrolled back into view.
    if (auto *selected = m_imagesViewer->selectedItemView())
        m_imagesViewer->scrollItemViewToVisible(selected);
}

int ConfigurationViewThumbnailsSelectionControl::requiredHeightForWidth(int width)
{
    const auto *description = thumbnails();
    return (description ? description->thumbnailSelectionControlHeight() : 0)
           + requiredHeightForExplanationForWidth(width);
}

void ConfigurationViewThumbnailsSelectionControl::updateValueInUserInterface(const QVariant &value)
{
    ConfigurationViewBaseLeafControl::updateValueInUserInterface(value);
    // The selection is read from the configuration, not from the value passed in.
    restoreSelectionFromConfiguration();
}

int ConfigurationViewThumbnailsSelectionControl::numberOfImages()
{
    const auto *description = thumbnails();
    return description ? int(description->thumbnailItems().size()) : 0;
}

void ConfigurationViewThumbnailsSelectionControl::imageForRepresentedObject(const QVariant &object,
                                                                            ImageCompletion completion)
{
    const auto *description = thumbnails();
    const int index = object.toInt();
    // An index outside the list still gets an answer, a null image, so the viewer isn't left
    // waiting for it.
    if (!description || index < 0 || index >= description->thumbnailItems().size()) {
        completion(QImage());
        return;
    }
    const auto &item = description->thumbnailItems()[index];
    const QImage image = item.loadImageFromImageURLOrReturnPlatformImage();
    // The item's directly loaded image comes first. Failing that, its callback receives the
    // completion and takes over answering, possibly later; with neither, the answer is a null
    // image.
    if (!image.isNull())
        completion(image);
    else if (item.generatePlatformImageCallback())
        item.generatePlatformImageCallback()(std::move(completion));
    else
        completion(QImage());
}

QString ConfigurationViewThumbnailsSelectionControl::titleForRepresentedObject(const QVariant &object)
{
    const auto *description = thumbnails();
    const int index = object.toInt();
    return description && index >= 0 && index < description->thumbnailItems().size()
               ? description->thumbnailItems()[index].title()
               : QString();
}

void ConfigurationViewThumbnailsSelectionControl::itemViewHasBeenClicked(TiledImagesViewerItemView *view,
                                                                         const QVariant &object)
{
    const auto *description = thumbnails();
    const int index = object.toInt();
    if (!description || index < 0 || index >= description->thumbnailItems().size())
        return;
    // Storing the value can trigger updates that destroy the clicked view or the viewer, so the
    // view is held by a guarded pointer and both are checked again before the selection is set.
    QPointer<TiledImagesViewerItemView> clicked(view);
    setValueInConfiguration(description->thumbnailItems()[index].representedObject());
    if (clicked && m_imagesViewer)
        m_imagesViewer->setSelectedItemView(clicked);
}
