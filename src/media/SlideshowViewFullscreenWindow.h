#pragma once

#include <QPointer>
#include <QWidget>

class SlideshowView;

// The borderless window the slideshow fills. It takes the view over: closing the window
// releases both.
class SlideshowViewFullscreenWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SlideshowViewFullscreenWindow(SlideshowView *view);
    ~SlideshowViewFullscreenWindow() override;

    SlideshowView *slideshowView() const { return m_view; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<SlideshowView> m_view;
};
