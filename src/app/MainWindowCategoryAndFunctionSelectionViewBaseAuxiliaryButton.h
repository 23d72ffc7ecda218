#pragma once

#include "platform/widgets/WindowTint.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class MainWindowCategoryAndFunctionSelectionView;
class PathPaneContainerController;
class PathPaneDocument;

// A small icon button of the sidebar's auxiliary row: a tinted mask icon, at full opacity under
// the pointer, 0.7 while pressed outside, 0.5 at rest, and 0.25 while the window is not the
// active one. Subclasses give the icon and act on a press.
class MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton : public QWidget,
                                                                       public TintColorObserver
{
    Q_OBJECT
public:
    explicit MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton(
        MainWindowCategoryAndFunctionSelectionView *sidebar);
    ~MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton() override;

    MainWindowCategoryAndFunctionSelectionView *categoryAndFunctionSelectionView() const;
    PathPaneContainerController *pathPaneContainerController() const;
    PathPaneDocument *myDocument() const;

    virtual QImage iconMask() const { return QImage(); }
    virtual int iconInsets() const { return 0; }
    virtual QSize requiredSizeForMaximumWidth(int width) const;
    QColor iconColor() const;
    void updateIconAnimated(bool animated);
    void redisplayIconAnimated(bool animated);
    // The icon as shown and its opacity.
    QImage iconImage() const { return m_iconImage; }
    qreal iconOpacity() const { return m_iconOpacity; }
    bool windowIsMain() const;
    // 0.25 in an inactive window, else 1.0 under the pointer, 0.7 pressed outside, 0.5 at rest.
    qreal currentIconOpacity() const;

    void tintColorHasBeenChangedForced(bool forced) override;
    virtual void teardown();

protected:
    MainWindowCategoryAndFunctionSelectionView *sidebar() const;
    virtual void mouseDownWithEvent(QMouseEvent *event) { (void) event; }
    virtual void mouseUpWithEvent(QMouseEvent *event) { (void) event; }
    virtual void iconLayerHasBeenUpdated() {}

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

    bool m_mouseIsInside = false;
    bool m_mouseDown = false;
    bool m_mouseDownInside = false;

private:
    QPointer<MainWindowCategoryAndFunctionSelectionView> m_sidebar;
    QImage m_iconImage;
    qreal m_iconOpacity = 0.5;
    bool m_tornDown = false;
};
