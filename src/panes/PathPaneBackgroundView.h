#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class PathPaneBackgroundView;

// A flat fill behind a pane (modes 0, 1, 10; transparent for unknown modes).
class PathPaneBackgroundViewFillView : public QWidget
{
    Q_OBJECT
public:
    PathPaneBackgroundViewFillView(QWidget *parent, PathPaneBackgroundView *owner);
    PathPaneBackgroundView *pathPaneBackgroundView() const { return m_owner; }
    void setPathPaneBackgroundView(PathPaneBackgroundView *owner) { m_owner = owner; }
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<PathPaneBackgroundView> m_owner;
};

// A vertical gradient, first colour at the bottom edge, colours spread evenly.
class PathPaneBackgroundViewGradientView : public QWidget
{
    Q_OBJECT
public:
    explicit PathPaneBackgroundViewGradientView(QWidget *parent);
    void setColors(const QList<QColor> &colors);
    QList<QColor> colors() const { return m_colors; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QColor> m_colors;
};

// Soft blobs over the gradient of mode 500, generated once.
class PathPaneBackgroundBlobsView : public QWidget
{
    Q_OBJECT
public:
    PathPaneBackgroundBlobsView(const QColor &blobTintColor, QWidget *parent);
    void setOpacityFactor(double factor);
    void forceGenerateBlobsIfNoBlobsPresent();
    int blobCount() const { return int(m_blobs.size()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Blob
    {
        QPointF centre; // relative to the size
        double radius;  // relative to the larger side
    };
    QColor m_color;
    double m_opacityFactor = 1.0;
    QList<Blob> m_blobs;
};

// The background behind a pane, in the style its pane asks for (pathPaneBackgroundMode); the
// pane's views go into viewForSubviews(). Built once the view has a parent; rebuilt when the
// appearance, the tint or the mode changes.
class PathPaneBackgroundView : public QWidget
{
    Q_OBJECT
public:
    PathPaneBackgroundView(const QRect &frame, int backgroundMode, QWidget *parent = nullptr);
    ~PathPaneBackgroundView() override;

    int mode() const { return m_mode; }
    QWidget *viewForSubviews() const { return m_viewForSubviews; }
    void setBackgroundMode(int mode);
    void updateForChangedTintColor();

    // The colours of a mode for a tint, background and appearance (empty for the fill modes).
    static QList<QColor> gradientColorsForMode(int mode, const QColor &tint,
                                               const QColor &background, bool dark);
    static QColor fillColorForMode(int mode, const QColor &tint, const QColor &background);

    PathPaneBackgroundViewFillView *fillView() const { return m_fillView; }
    PathPaneBackgroundViewGradientView *gradientView() const { return m_gradientView; }
    PathPaneBackgroundBlobsView *blobsView() const { return m_blobsView; }
    QColor lastKnownTintColor() const { return m_lastKnownTintColor; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChildren();

    int m_mode = 0;
    QPointer<QWidget> m_viewForSubviews;
    QPointer<PathPaneBackgroundBlobsView> m_blobsView;
    QColor m_lastKnownTintColor;
    QPointer<PathPaneBackgroundViewFillView> m_fillView;
    QPointer<PathPaneBackgroundViewGradientView> m_gradientView;
};
