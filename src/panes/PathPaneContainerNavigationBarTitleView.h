#pragma once

#include "controls/ButtonBar.h"
#include "controls/ButtonBarViewProtocol.h"
#include "controls/ButtonBarDelegate.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class PathPaneContainerController;
class PathPaneContainerNavigationBar;
class PathPaneDocument;
class QVariantAnimation;

// The title of the navigation bar: the document's name (with the edited marker, and a lock when
// the database is read-only) and the current pane's name and icon, drawn into one image that
// cross-fades when either changes and dims while the window is not active.
class PathPaneContainerNavigationBarTitleView : public QWidget, public ButtonBarViewProtocol
{
    Q_OBJECT
public:
    static constexpr int TitleImageHeight = 30;
    static constexpr int FadeMilliseconds = 150;
    static constexpr int RedrawDelayMilliseconds = 10;

    PathPaneContainerNavigationBarTitleView(PathPaneContainerNavigationBar *bar,
                                            PathPaneContainerController *container);
    ~PathPaneContainerNavigationBarTitleView() override;

    void setDocument(PathPaneDocument *document);
    PathPaneDocument *document() const;
    void manualUpdateFromPaneController();
    void setButtonBar(ButtonBar *bar) override { m_buttonBar = bar; }
    ButtonBar *buttonBar() const { return m_buttonBar; }
    std::optional<bool> wantsFullSizeIfSoleCenterView() const override { return true; }
    void teardown() override;

    QString documentNameString() const;
    // The document name the title shows now (drawn, or being drawn after the redraw delay).
    QString shownDocumentName() const { return m_lastUsedDocumentName; }
    QString documentIconName() const;
    QImage documentIcon() const;
    QString paneNameString() const;
    QImage paneIcon() const;
    static QFont documentNameFont();
    static QFont paneNameFont();

    // The title image for at most maximumWidth points, and the width it would need untruncated.
    QImage contentsImageWithMaximumWidth(int maximumWidth, int *fullRequiredWidth) const;
    void updateContentsAnimated(bool animated, bool afterDelay, bool forceUpdate);

    QImage currentTitleImage() const { return m_currentImage; }
    QRect currentTitleRect() const { return m_currentRect; }
    int fadingOutCount() const { return int(m_fadingOut.size()); }
    // 1.0 in the active window, 0.5 otherwise.
    double titleOpacity() const { return m_windowIsActive ? 1.0 : 0.5; }
    int fullRequiredWidthForContent() const { return m_fullRequiredWidth; }
    bool hasPendingRedraw() const { return m_delayedRedraw.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void willUpdateSoon();
    void orderOutCurrentView();
    void delayedUpdateContentsAnimated();
    void layoutLayers();
    int xCenterForTitle() const;
    void watchWindow();

    struct FadingTitle
    {
        QImage image;
        QRect rect;
        double opacity = 1.0;
        QPointer<QVariantAnimation> animation;
    };
    QList<FadingTitle> m_fadingOut;
    QPointer<PathPaneContainerController> m_container;
    QPointer<PathPaneContainerNavigationBar> m_navigationBar;
    QPointer<ButtonBar> m_buttonBar;
    QPointer<PathPaneDocument> m_document;
    QImage m_currentImage;
    QRect m_currentRect;
    double m_currentOpacity = 1.0;
    QPointer<QVariantAnimation> m_fadeIn;
    QString m_lastUsedPaneName;
    QString m_lastUsedDocumentName;
    bool m_hasLastUsedNames = false;
    int m_fullRequiredWidth = 0;
    bool m_incomingContentsUpdateIsAnimated = false;
    bool m_windowIsActive = true;
    QPointer<QWidget> m_watchedWindow;
    QTimer m_delayedRedraw;
};
