#pragma once

#include <QImage>
#include <QWidget>

class FreeformControlsMenuOptionsButton;
class QMenu;

// What a menu-options button asks its owner for.
class FreeformControlsMenuOptionsButtonDelegate
{
public:
    virtual ~FreeformControlsMenuOptionsButtonDelegate() = default;
    // The menu to pop up; null pops up nothing.
    virtual QMenu *menuForMenuOptionsButton(FreeformControlsMenuOptionsButton *button) = 0;
};

// The small rounded button with the "further" icon that pops up the menu its delegate returns.
// Image thumbnails and person boxes carry one; the press never reaches the control below.
class FreeformControlsMenuOptionsButton : public QWidget
{
    Q_OBJECT
public:
    explicit FreeformControlsMenuOptionsButton(FreeformControlsMenuOptionsButtonDelegate *delegate,
                                               QWidget *parent = nullptr);
    ~FreeformControlsMenuOptionsButton() override;

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    FreeformControlsMenuOptionsButtonDelegate *delegate() const { return m_delegate; }
    void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    FreeformControlsMenuOptionsButtonDelegate *m_delegate = nullptr;
    QImage m_image;
    QImage m_cachedImageToDraw;
};
