#pragma once

#include <QList>
#include <QMarginsF>
#include <QPointer>
#include <QWidget>

class MediaRelation;
class MediaView;
class MediaViewBaseContentView;
class MediaViewPlaceholderView;

// Asked whether the object a medium is attached to may be opened, and told to open it.
class MediaViewDelegate
{
public:
    virtual ~MediaViewDelegate() = default;
    virtual bool canMediaViewEditObjectForMediaRelation(MediaView *mediaView,
                                                        MediaRelation *mediaRelation) = 0;
    virtual void mediaViewRequestsEditObjectForMediaRelation(MediaView *mediaView,
                                                             MediaRelation *mediaRelation) = 0;
};

// Shows the media of a list of media relations side by side: one content view per relation
// (picture, PDF document, video, sound or web address), laid out by halving the area again and
// again, a zoom factor while exactly one zoomable medium is shown, and a placeholder text when
// its owner asks for one. With more than MaximumContentViews relations it shows none (its owner
// says so with a placeholder).
class MediaView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaximumContentViews = 31;
    static constexpr double FitZoomFactor = -1;
    static constexpr double MinZoomFactor = 0.05;
    static constexpr double MaxZoomFactor = 5;

    explicit MediaView(QWidget *parent = nullptr);
    ~MediaView() override;
    void teardown();

    MediaViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(MediaViewDelegate *delegate) { m_delegate = delegate; }

    const QList<MediaRelation *> &mediaRelationsToDisplay() const { return m_mediaRelations; }
    // An equal list changes nothing (views and zoom stay).
    void setMediaRelationsToDisplay(const QList<MediaRelation *> &relations);
    QString placeholderTextToDisplay() const { return m_placeholderText; }
    void setPlaceholderTextToDisplay(const QString &text);
    MediaViewPlaceholderView *placeholderView() const;
    const QList<MediaViewBaseContentView *> &currentContentViews() const { return m_contentViews; }

    bool mediaDecorationHidden() const { return m_mediaDecorationHidden; }
    void setMediaDecorationHidden(bool hidden);
    bool mediaDecorationEditable() const { return m_mediaDecorationEditable; }
    void setMediaDecorationEditable(bool editable);
    bool mediaTitleHidden() const { return m_mediaTitleHidden; }
    void setMediaTitleHidden(bool hidden);
    QMarginsF edgeInsets() const { return m_edgeInsets; }
    void setEdgeInsets(const QMarginsF &insets);

    // -1 is "fit"; anything else is kept between MinZoomFactor and MaxZoomFactor.
    double zoomFactor() const { return m_zoomFactor; }
    void setZoomFactor(double zoomFactor);
    bool canHaveZoomFactor() const;
    // The zoom menu: -1 for "fit", 0 for a separator; empty while there is no zoom.
    QList<double> possibleZoomFactors() const;
    double minZoomFactor() const { return MinZoomFactor; }
    double maxZoomFactor() const { return MaxZoomFactor; }

    // Remakes the content views for the relations and flags; the zoom goes back to fit.
    void updateContentViews();
    void layoutContentViews();
    // The frames of n views in the rectangle (x, y, w, h), in layout order.
    static QList<QRect> framesForContentViews(int count, const QRect &rect);

signals:
    void zoomFactorChanged(double zoomFactor);
    void possibleZoomFactorsChanged();
    void canHaveZoomFactorChanged(bool canHave);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updatePlaceholder();
    static void layoutFrames(QList<QRect> &frames, int first, int count, const QRect &rect,
                             bool splitVertically);

    MediaViewDelegate *m_delegate = nullptr;
    QList<MediaRelation *> m_mediaRelations;
    QString m_placeholderText;
    QList<MediaViewBaseContentView *> m_contentViews;
    QPointer<MediaViewPlaceholderView> m_placeholderView;
    double m_zoomFactor = FitZoomFactor;
    bool m_mediaDecorationHidden = false;
    bool m_mediaDecorationEditable = true;
    bool m_mediaTitleHidden = false;
    QMarginsF m_edgeInsets;
    bool m_tornDown = false;
};
