#pragma once

#include "core/forms/FreeformControlsDescription.h"
#include "editor/renderer/BaseEditContentControllerView.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class BaseDecoratedEditContentControllerView;
class FreeformControlsView;
class QLabel;

// How a card looks at the moment: fill, border and shadow, by appearance, window state and
// tint.
struct BaseDecoratedEditContentControllerViewLook
{
    QColor fill;
    qreal cornerRadius = 18;
    qreal borderWidth = 0;
    QColor borderColor;
    qreal shadowOpacity = 0;
    QPointF shadowOffset;
    qreal shadowRadius = 0;
    QColor shadowColor;
    // Styles 1 and 2 draw only a band behind the title bar.
    bool headerBandOnly = false;
    QColor headerBandColor;
    int headerBandHeight = 0;
};

// The card's background. Its shadow lies outside the card and is painted by the editor's
// document view from the same look.
class BaseDecoratedEditContentControllerViewBackgroundView : public QWidget
{
    Q_OBJECT
public:
    explicit BaseDecoratedEditContentControllerViewBackgroundView(
        BaseDecoratedEditContentControllerView *card);
    ~BaseDecoratedEditContentControllerViewBackgroundView() override;

    static qreal backgroundCornerRadius() { return 18; }
    BaseDecoratedEditContentControllerViewLook look() const;
    bool useShadowPath() const { return m_useShadowPath; }
    void setUseShadowPath(bool use);
    void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QPointer<BaseDecoratedEditContentControllerView> m_card;
    bool m_useShadowPath = false;
};

// The icon square in the title bar: the card's accent as a vertical gradient with its icon.
class BaseDecoratedEditContentControllerViewIconBadgeView : public QWidget
{
    Q_OBJECT
public:
    explicit BaseDecoratedEditContentControllerViewIconBadgeView(
        BaseDecoratedEditContentControllerView *card);
    ~BaseDecoratedEditContentControllerViewIconBadgeView() override;

    int iconInsets() const { return m_iconInsets; }
    void setIconInsets(int insets);
    void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<BaseDecoratedEditContentControllerView> m_card;
    int m_iconInsets = 4;
};

// The rounded, clipped area that holds the card's content.
class BaseDecoratedEditContentControllerViewContentClipView : public QWidget
{
    Q_OBJECT
public:
    explicit BaseDecoratedEditContentControllerViewContentClipView(
        BaseDecoratedEditContentControllerView *card);
    ~BaseDecoratedEditContentControllerViewContentClipView() override;

    static qreal cornerRadius() { return 18 * 0.6; }
    void updateBackgroundColor();
    QColor backgroundColor() const { return m_backgroundColor; }
    void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<BaseDecoratedEditContentControllerView> m_card;
    QColor m_backgroundColor;
};

// The card that frames one content controller of an editor: a rounded, shadowed background, a
// title bar with an icon badge, the title, an optional count and bar controls at the right,
// and below it a rounded clip view for the subclass's content. Styles 1 and 2 draw a flat
// section instead: no clip view, no badge, a tinted band behind the title bar, bar controls
// always shown.
class BaseDecoratedEditContentControllerView : public BaseEditContentControllerView,
                                               public FreeformControlsDescriptionDelegate
{
    Q_OBJECT
public:
    BaseDecoratedEditContentControllerView();
    ~BaseDecoratedEditContentControllerView() override;

    void initWithEditContentController(BaseEditContentControllerPtr editContentController,
                                       EditControllerViewContentProviderView *owner) override;

    void teardown() override;
    void updateContent() override;
    void layoutContentViewsAnimated(bool animated) override;
    void buildContentViews() override;
    virtual QColor contentClipViewBackgroundColor() const { return QColor(); }

    int heightForTitle() const;
    int heightForTitleOrNullIfNoTitle() const override;
    int leftRightBottomInsetsForContentClipView() const;
    int bottomPaddingOrNullIfNone() const override;
    int topMarginForPlaceholders() const override;
    QWidget *viewForSubviews() override;
    QRect contentRectForBounds(const QRect &bounds) const override;
    void mouseEntered() override;
    void mouseExited() override;
    void willBeginOrderOutAnimationOfContentProviderView() override;
    void willBeginOrderInAnimationOfContentProviderView() override;
    void didEndOrderInAnimationOfContentProviderView() override;
    void effectiveAppearanceDidChange() override;

    void initBarControls();
    void updateBarControlView();
    void teardownBarControls();
    void updateCountLabelColor();
    void layoutTitleBarAnimated(bool animated);
    // Whether the bar controls are shown now (always in styles 1 and 2).
    bool barControlsAreShown() const;

    // FreeformControlsDescriptionDelegate
    void freeformControlsDescriptionDidUpdate(FreeformControlsDescription *description) override;

    BaseDecoratedEditContentControllerViewBackgroundView *backgroundView() const
    {
        return m_backgroundView;
    }
    BaseDecoratedEditContentControllerViewIconBadgeView *badgeView() const { return m_badgeView; }
    BaseDecoratedEditContentControllerViewContentClipView *contentClipView() const
    {
        return m_contentClipView;
    }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *titleCountLabel() const { return m_titleCountLabel; }
    FreeformControlsView *barControlsView() const { return m_barControlsView; }

    // A click on the title or icon of a card whose controller asks for it does what the bar's
    // first control does (opens its editor, presses its button).
    bool titleClickActivatesBarControlAt(const QPoint &point) const;
    void activateFirstBarControl();

protected:
    void tintColorChanged();
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_titlePressed = false;
    BaseDecoratedEditContentControllerViewBackgroundView *m_backgroundView = nullptr;
    BaseDecoratedEditContentControllerViewIconBadgeView *m_badgeView = nullptr;
    BaseDecoratedEditContentControllerViewContentClipView *m_contentClipView = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_titleCountLabel = nullptr;
    FreeformControlsView *m_barControlsView = nullptr;
    FreeformControlsDescriptionPtr m_barDescription;
    bool m_userDefaultsObserversAdded = false;
    bool m_decoratedTornDown = false;
};
