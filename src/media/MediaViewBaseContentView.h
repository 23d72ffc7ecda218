#pragma once

#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <functional>

class ControlsSpinner;
class MediaRelation;
class MediaView;
class MediaViewBaseContentView;

// The name of the shown medium and of the object it belongs to ("title - person"), over the
// lower part of a content view while the mouse is inside; its arrow (and a click on it) opens
// that object when the media view's delegate allows it.
class MediaViewBaseContentViewNameOverlayView : public QWidget
{
    Q_OBJECT
public:
    MediaViewBaseContentViewNameOverlayView(const QRect &frame, MediaViewBaseContentView *contentView);
    ~MediaViewBaseContentViewNameOverlayView() override;
    void teardown();

    QString text() const { return m_text; }
    void setText(const QString &text);
    // The width the text needs (with room for the arrow).
    int requiredWidth() const;
    // The width the label is measured for: the overlay's width less the margins and the arrow.
    int labelMeasuringWidth() const;
    QLabel *textLabel() const { return m_textLabel; }
    QToolButton *editObjectButton() const { return m_editObjectButton; }
    void editObject();
    void fadeTo(double opacity, std::function<void()> finished = {});

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void layoutSubviews();
    bool canEditObject() const;

    QPointer<MediaViewBaseContentView> m_contentView;
    QString m_text;
    QPointer<QLabel> m_textLabel;
    QPointer<QToolButton> m_editObjectButton;
};

// The base of the views that show one medium in a media view. It loads its content in three
// steps - prepared on the main thread, worked on the thread pool over values taken on the main
// thread, and shown on the main thread - with a spinner meanwhile; requests that come during a
// load run one more load after it. It shows the name overlay while the mouse is inside.
class MediaViewBaseContentView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ContentInset = 8;

    MediaViewBaseContentView(MediaRelation *mediaRelation, MediaView *mediaView);
    ~MediaViewBaseContentView() override;
    virtual void teardown();

    // "MediaViewPictureContentView", "MediaViewURLContentView", "MediaViewVideoContentView",
    // "MediaViewPDFContentView" or "MediaViewAudioContentView" by the relation's medium; empty
    // for anything else.
    static QString contentViewClassNameForMediaRelation(const MediaRelation *mediaRelation);
    // The content view for the relation, or null when there is none for its medium.
    static MediaViewBaseContentView *createContentView(MediaRelation *mediaRelation,
                                                       MediaView *mediaView);

    MediaView *mediaView() const;
    MediaRelation *mediaRelation() const { return m_mediaRelation; }
    int contentInset() const { return ContentInset; }
    QRect contentRect() const;
    bool isOnlyContentViewPresent() const;

    virtual void buildContentViews() {}
    virtual bool showProgressIndicatorDuringLoading() const { return true; }
    virtual void layoutContentViews();
    virtual void zoomFactorChanged() {}
    virtual bool canHaveZoomFactor() const { return false; }
    virtual QPoint centerOfProgressIndicator() const;

    // The loading pipeline.
    void updateContent();
    bool isUpdating() const { return m_isUpdating; }
    int loadCount() const { return m_loadCount; }

    void showProgressIndicator();
    void hideProgressIndicator();
    void layoutProgressIndicator();
    ControlsSpinner *progressIndicator() const;
    void updateNameOverlayView();
    void layoutNameOverlayView();
    MediaViewBaseContentViewNameOverlayView *nameOverlayView() const;
    // "title - description" of the medium and the object it belongs to.
    QString nameOverlayText() const;
    bool mouseIsInside() const { return m_mouseIsInside; }
    // Mouse tracking without a real pointer, for the views' own use and tests.
    void setMouseIsInside(bool inside);

protected:
    using BackgroundWork = std::function<QVariant()>;
    // Main thread, before the work: take what the work needs.
    virtual void prepareLoadingContentFromMainThread() {}
    // The work for the thread pool: it may use only what it captures, never the view.
    virtual BackgroundWork prepareContentFromBackgroundThread() { return {}; }
    // Main thread, with what the work answered.
    virtual void updateContentFromMainThread(const QVariant &) {}

    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void finishLoading(bool progressShown, const QVariant &result);

    QPointer<MediaView> m_mediaView;
    MediaRelation *m_mediaRelation = nullptr;
    bool m_isUpdating = false;
    bool m_updateRequestedDuringUpdate = false;
    int m_loadCount = 0;
    QPointer<ControlsSpinner> m_progressIndicator;
    QPointer<MediaViewBaseContentViewNameOverlayView> m_nameOverlayView;
    bool m_mouseIsInside = false;
    bool m_tornDown = false;
};
