/*
 * Carries the settings a thumbnail chooser is built from: the items to offer, the picture size,
 * the height of the whole control and the shadow switch. It is plain data: setters store what they
 * are given without a range check or a change notice, so code that has already read a value has to
 * ask again to see a new one.
 */
#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"
#include "ThumbnailItemConfigurationUserInterfaceControlConfiguration.h"

// A grid of thumbnails; clicking one writes its represented object.
class ThumbnailSelectionConfigurationUserInterfaceControlConfiguration
    : public BaseConfigurationUserInterfaceControlConfiguration
{
public:
    // The item standing for the value, or null.
    const ThumbnailItemConfigurationUserInterfaceControlConfiguration *
    thumbnailItemWithRepresentedObject(const QVariant &value) const;

    // The reference follows the held list, so a later setThumbnailItems call changes what it
    // shows. Copy the list to keep the earlier items; QList shares its data until one side is
    // changed, so the copy is cheap.
    const QList<ThumbnailItemConfigurationUserInterfaceControlConfiguration> &thumbnailItems() const
    {
        return m_thumbnailItems;
    }
    void setThumbnailItems(
        const QList<ThumbnailItemConfigurationUserInterfaceControlConfiguration> &thumbnailItems)
    {
        m_thumbnailItems = thumbnailItems;
    }
    int thumbnailDisplayWidth() const { return m_thumbnailDisplayWidth; }
    void setThumbnailDisplayWidth(int thumbnailDisplayWidth)
    {
        m_thumbnailDisplayWidth = thumbnailDisplayWidth;
    }
    int thumbnailDisplayHeight() const { return m_thumbnailDisplayHeight; }
    void setThumbnailDisplayHeight(int thumbnailDisplayHeight)
    {
        m_thumbnailDisplayHeight = thumbnailDisplayHeight;
    }
    int thumbnailSelectionControlHeight() const { return m_thumbnailSelectionControlHeight; }
    void setThumbnailSelectionControlHeight(int thumbnailSelectionControlHeight)
    {
        m_thumbnailSelectionControlHeight = thumbnailSelectionControlHeight;
    }
    bool showShadowBehindThumbnails() const { return m_showShadowBehindThumbnails; }
    void setShowShadowBehindThumbnails(bool showShadowBehindThumbnails)
    {
        m_showShadowBehindThumbnails = showShadowBehindThumbnails;
    }

private:
    QList<ThumbnailItemConfigurationUserInterfaceControlConfiguration> m_thumbnailItems{};
    int m_thumbnailDisplayWidth = 100;
    int m_thumbnailDisplayHeight = 100;
    // Height of the whole grid, independent of the height of one thumbnail above.
    int m_thumbnailSelectionControlHeight = 200;
    bool m_showShadowBehindThumbnails = true;
};
