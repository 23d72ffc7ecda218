/*
 * Holds the images and spacing of a thumbnail grid and the callbacks that answer for clicks and
 * drags. Setters for sizes and images report a content change, while setting a callback only
 * stores it. canReorderImageDescription answers whether an image may move and
 * didReorderImageDescription passes a move on to the callback; neither touches the list, which
 * only setImageDescriptions replaces.
 */
#pragma once

#include "core/forms/FreeformControlsBaseControlDescription.h"
#include "core/forms/FreeformControlsBaseImageBrowserControlImageDescription.h"

#include <QSize>

#include <algorithm>

#include <functional>
#include <vector>

class QObject;

// A wrapping grid of thumbnails with titles. The callbacks decide what a click does and whether
// and where a thumbnail may be dragged.
class FreeformControlsBaseImageBrowserControlDescription
    : public FreeformControlsBaseControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsBaseImageBrowserControlDescription)

public:
    using ImageDescription = FreeformControlsBaseImageBrowserControlImageDescription;
    using CanReorder = std::function<bool(ImageDescription *image)>;
    using DidReorder = std::function<void(ImageDescription *image, int toIndex)>;
    using DidClick = std::function<void(ImageDescription *image, QObject *platformView)>;

    using FreeformControlsBaseControlDescription::FreeformControlsBaseControlDescription;

    const std::vector<FreeformControlsBaseImageBrowserControlImageDescriptionPtr> &
    imageDescriptions() const
    {
        return m_images;
    }
    // Replaces the list without comparing, so even an identical list counts as a change. The new
    // images and layout number are in place before the change is noted.
    void setImageDescriptions(
        std::vector<FreeformControlsBaseImageBrowserControlImageDescriptionPtr> images)
    {
        m_images = std::move(images);
        bumpLayoutMagicNumber();
        noteContentChanged();
    }

    // The thumbnail size for an available width: the base size, shrunk (never grown) so that
    // at least two thumbnails fit side by side.
    virtual QSize stretchedImageSizeToUseForWidth(int width) const
    {
        const int twoAcross = (width - m_xImageSpacing) / 2;
        // The floor of 16 is applied last and wins over the fit. With base 96 and spacing 10,
        // width 300 gives min(96, 145) = 96, width 150 gives 70, and width 30 gives 10, raised to
        // 16, so two no longer fit.
        const int side = std::max(16, std::min(m_baseImageSide, twoAcross));
        return QSize(side, side);
    }
    int baseImageSide() const { return m_baseImageSide; }
    void setBaseImageSide(int side) { setContentMember(m_baseImageSide, side); }
    int xImageSpacing() const { return m_xImageSpacing; }
    void setXImageSpacing(int spacing) { setContentMember(m_xImageSpacing, spacing); }
    int yImageSpacing() const { return m_yImageSpacing; }
    void setYImageSpacing(int spacing) { setContentMember(m_yImageSpacing, spacing); }

    void setCanReorder(CanReorder canReorder) { m_canReorder = std::move(canReorder); }
    void setDidReorder(DidReorder didReorder) { m_didReorder = std::move(didReorder); }
    void setDidClick(DidClick didClick) { m_didClick = std::move(didClick); }

    bool canReorderImageDescription(ImageDescription *image) const
    {
        // Needs both callbacks: without m_didReorder nothing would carry out the move, so
        // m_canReorder is not even asked.
        return m_canReorder && m_didReorder && m_canReorder(image);
    }
    void didReorderImageDescription(ImageDescription *image, int toIndex)
    {
        if (m_didReorder)
            m_didReorder(image, toIndex);
    }
    void didClickOnImageDescription(ImageDescription *image, QObject *platformView)
    {
        if (m_didClick)
            m_didClick(image, platformView);
    }

private:
    std::vector<FreeformControlsBaseImageBrowserControlImageDescriptionPtr> m_images;
    int m_baseImageSide = 96;
    int m_xImageSpacing = 10;
    int m_yImageSpacing = 10;
    CanReorder m_canReorder;
    DidReorder m_didReorder;
    DidClick m_didClick;
};
