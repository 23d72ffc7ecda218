#pragma once

class QPainter;

#include <QPointer>
#include <QWidget>

// The base of the small rounded bars stacked above an inspector page (search, sorting, scope,
// relatives options): a rounded, lightly shadowed panel in the light appearance, a faint
// bordered one in the dark appearance. A bar puts its controls into containerView, which fills
// it. The shadow is drawn by the page below the bar (see SegmentedInspectorContentView).
class SegmentedInspectorContentViewTopView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CornerRadius = 12;
    static constexpr int ShadowOffset = 5;
    static constexpr int ShadowRadius = 5;
    static constexpr double ShadowOpacity = 0.1;

    explicit SegmentedInspectorContentViewTopView(const QRect &frame, QWidget *parent = nullptr);
    ~SegmentedInspectorContentViewTopView() override;

    QWidget *containerView() const { return m_containerView; }
    // Picks the colours of the current appearance and redraws.
    virtual void updateAppearance();
    // Whether the bar casts a shadow in the current look (the light appearance).
    bool drawsShadow() const { return m_drawsShadow; }
    QColor backgroundColor() const { return m_backgroundColor; }
    QColor borderColor() const { return m_borderColor; }
    int borderWidth() const { return m_borderWidth; }

    // Draws the named mask image fitted into rect, filled with color, at the opacity.
    static void drawNamedImage(QPainter &painter, const QString &name, const QRectF &rect,
                               const QColor &color, double opacity = 1.0);
    // The grey of the bars' labels and texts.
    static QColor labelGrey(double alpha = 1.0);

    // Safe twice; subclasses call the base last.
    virtual void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QWidget> m_containerView;
    QColor m_backgroundColor;
    QColor m_borderColor;
    int m_borderWidth = 0;
    bool m_drawsShadow = true;
    bool m_observing = false;
};
