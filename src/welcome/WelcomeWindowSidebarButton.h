#pragma once

#include <QAbstractButton>
#include <QColor>

class QTimer;

// A large sidebar button of the welcome window: a mask icon tinted with the content tint, a title
// and an optional details line. With "delay calling action" set, a click first shows a small
// progress indicator in place of the icon and emits actionTriggered a moment later, so that a
// slow action visibly started; otherwise actionTriggered follows the click at once.
class WelcomeWindowSidebarButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(qreal contentOpacity READ contentOpacity WRITE setContentOpacity)
public:
    static constexpr int ActionDelayMs = 250;

    explicit WelcomeWindowSidebarButton(QWidget *parent = nullptr);
    ~WelcomeWindowSidebarButton() override;
    void teardown();

    void setIconName(const QString &imageName);
    QString iconName() const { return m_iconName; }
    void setDetails(const QString &details);
    QString details() const { return m_details; }
    void setTitleFont(const QFont &font);
    void setPlatformContentTintColor(const QColor &color);
    QColor platformContentTintColor() const { return m_tint; }
    void setDarkApperanceBackgroundTintFactor(qreal factor) { m_darkBackgroundFactor = factor; }
    void setDelayCallingActionAndShowProgressIndicatorBeforehand(bool delay) { m_delay = delay; }
    bool isShowingProgressIndicator() const { return m_progressShown; }

    qreal contentOpacity() const { return m_opacity; }
    void setContentOpacity(qreal opacity);

    QSize sizeHint() const override;

Q_SIGNALS:
    void actionTriggered();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void handleClick();

    QString m_iconName;
    QString m_details;
    QFont m_titleFont;
    QColor m_tint;
    qreal m_darkBackgroundFactor = 0.4;
    qreal m_opacity = 1.0;
    bool m_delay = false;
    bool m_hovered = false;
    bool m_progressShown = false;
    int m_progressAngle = 0;
    QTimer *m_progressTimer = nullptr;
    QTimer *m_actionTimer = nullptr;
};
