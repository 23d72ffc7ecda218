#pragma once

#include "controls/ControlsSpinner.h"
#include "core/forms/FreeformControlsBaseImageBrowserControlImageDescription.h"
#include "corewidgets/RoundImageView.h"
#include "freeform/FreeformControlsBaseLabeledControl.h"
#include "freeform/FreeformControlsMenuOptionsButton.h"

#include <QLabel>
#include <QPointer>

#include <vector>

class FreeformControlsBaseImageBrowserControl;
class FreeformControlsBaseImageBrowserControlDescription;

// One thumbnail of an image browser: the picture, a title of up to two lines below it, a
// spinner until the picture has arrived, a small information icon at the top left and a menu
// button at the top right that shows while the pointer is inside. Follows its image
// description's "platformImage", "platformFurtherInformationPlatformIcon" and "title".
// A press and release is a click; a drag over 3 points moves the thumbnail inside the control
// when the description lets it be reordered.
class FreeformControlsBaseImageBrowserControlImageView : public QWidget,
                                                         public FreeformControlsMenuOptionsButtonDelegate
{
    Q_OBJECT
public:
    // The height of the title strip below the picture.
    static constexpr int TitleStripHeight = 30;

    FreeformControlsBaseImageBrowserControlImageView(
        const QRect &frame, FreeformControlsBaseImageBrowserControlImageDescriptionPtr imageDescription,
        FreeformControlsBaseImageBrowserControl *imageBrowserControl);
    ~FreeformControlsBaseImageBrowserControlImageView() override;

    FreeformControlsBaseImageBrowserControl *imageBrowserControl() const { return m_control; }
    FreeformControlsBaseImageBrowserControlImageDescription *imageDescription() const
    {
        return m_imageDescription.get();
    }
    RoundImageView *imageView() const { return m_imageView; }
    QLabel *titleLabel() const { return m_titleLabel; }
    FreeformControlsMenuOptionsButton *menuOptionsButton() const { return m_menuOptionsButton; }
    FreeformControlsMenuOptionsButton *furtherInformationsButton() const
    {
        return m_furtherInformationsButton;
    }
    ControlsSpinner *progressIndicator() const { return m_progressIndicator; }
    bool isCurrentlyDragging() const { return m_isCurrentlyDragging; }
    QPoint draggingStartPointInView() const { return m_draggingStartPoint; }
    bool mouseIsInside() const { return m_mouseIsInside; }
    // Whether the title strip shows the dragging background.
    bool hasDraggingBackground() const { return m_hasDraggingBackground; }

    void updatePropertiesFromImageDescription();
    void updateImageFromImageDescription();
    void update();
    QMenu *menuForMenuOptionsButton(FreeformControlsMenuOptionsButton *button) override;
    // The image description's menu; null without menu items.
    QMenu *contextualMenu();
    void teardown();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool checkPopupMenu(QMouseEvent *event);
    void setMouseInside(bool inside);
    void updateBackground();
    void layoutSubviews();

    QPointer<FreeformControlsBaseImageBrowserControl> m_control;
    FreeformControlsBaseImageBrowserControlImageDescriptionPtr m_imageDescription;
    QPointer<RoundImageView> m_imageView;
    QPointer<QLabel> m_titleLabel;
    QPointer<FreeformControlsMenuOptionsButton> m_menuOptionsButton;
    QPointer<FreeformControlsMenuOptionsButton> m_furtherInformationsButton;
    QPointer<ControlsSpinner> m_progressIndicator;
    bool m_isCurrentlyDragging = false;
    QPoint m_draggingStartPoint;
    QPoint m_mouseDownPoint;
    bool m_mouseIsDown = false;
    bool m_mouseIsInside = false;
    bool m_hasDraggingBackground = false;
    bool m_tornDown = false;
};

// A wrapping grid of thumbnails with titles (an object's media, a place's web-link pictures,
// file icons). Thumbnails follow the description's order without being made again, and can be
// dragged to a new place when the description allows it.
class FreeformControlsBaseImageBrowserControl : public FreeformControlsBaseLabeledControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsBaseImageBrowserControl)

public:
    using ImageView = FreeformControlsBaseImageBrowserControlImageView;

    FreeformControlsBaseImageBrowserControl();
    ~FreeformControlsBaseImageBrowserControl() override;

    void valueHasBeenChanged() override;
    void layoutContentViewsAnimated(bool animated) override;
    int requiredHeightForWidth(int width) override;
    void teardown() override;

    void rebuild();
    // Places the thumbnails in rows from yStart and answers the bottom of the last row.
    int layoutForWidthAndReturnHeight(int width, bool animated, bool reallySetFrames, int yStart);
    ImageView *imageViewForImageDescription(
        const FreeformControlsBaseImageBrowserControlImageDescription *imageDescription) const;
    const std::vector<ImageView *> &imageViews() const { return m_imageViews; }
    FreeformControlsBaseImageBrowserControlDescription *imageBrowserDescription() const;

    // Reordering by dragging, points in the control's coordinates.
    void willBeginDragResortSessionWithImageView(ImageView *view);
    void didDragResortImageView(ImageView *view, const QPoint &point);
    void didCommitDragResortSessionWithImageView(ImageView *view, const QPoint &point);
    // The index the view would take at the point, or -1; with regardless the view's own index
    // counts as a place too.
    int findNewIndexForPoint(const QPoint &point, ImageView *view, bool regardless) const;

private:
    std::vector<ImageView *> m_imageViews;
    // The image descriptions in the order the drag started with; a list that changed during
    // the drag cancels the reorder.
    std::vector<FreeformControlsBaseImageBrowserControlImageDescription *> m_orderAtDragStart;
    bool m_imageBrowserTornDown = false;
};

// The media linked to an object.
class FreeformControlsMediaRelationsControl : public FreeformControlsBaseImageBrowserControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsMediaRelationsControl)
};

// The pictures found for a place's web links.
class FreeformControlsPlaceWebLinkImagesControl : public FreeformControlsBaseImageBrowserControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsPlaceWebLinkImagesControl)
};

// The file icons of media.
class FreeformControlsFileIconMediasControl : public FreeformControlsBaseImageBrowserControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsFileIconMediasControl)
};
