#pragma once

#include <QImage>
#include <QWidget>

class QVariantAnimation;

// The top of the welcome window's sidebar: the application's icon, the title artwork (the mask
// image "WelcomeWindowTitleArt" tinted for the appearance) and the version line. They fade and
// scale in once, shortly after the view is made; the view dims while its window is inactive.
class WelcomeWindowTitleView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int IconAreaHeight = 96;
    static constexpr int TitleBandHeight = 50;
    static constexpr int VersionLineHeight = 18;

    explicit WelcomeWindowTitleView(QWidget *parent = nullptr);
    ~WelcomeWindowTitleView() override;
    void teardown();

    // "Version 1.0".
    static QString versionText();
    // Ends the entrance at once (screenshots, tests).
    void finishOrderInAnimations();
    bool isOrderInAnimationRunning() const;
    qreal windowStateAlpha() const { return m_windowAlpha; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void addOrderInAnimations();
    void updateLayersForChangedAppearance();
    void windowStateDidChange();

    QVariantAnimation *m_entrance = nullptr;
    qreal m_elapsed = 0.0; // seconds into the entrance
    qreal m_windowAlpha = 1.0;
    QImage m_titleArt;
    QSize m_titleArtSize;
    bool m_tornDown = false;
};
