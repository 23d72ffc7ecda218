#pragma once

#include <QTimer>
#include <QToolButton>

#include <functional>

class QMenu;

// The pane framework's own bar button (until the common bar buttons take its place): a named
// mask image tinted with the text colour, an optional label, highlighting on hover, and an
// optional long press (0.25 seconds) that pops up a menu the owner makes.
class PaneBarButton : public QToolButton
{
    Q_OBJECT
public:
    explicit PaneBarButton(const QString &maskImageName, const QString &label = QString(),
                           QWidget *parent = nullptr);

    QString imageName() const { return m_imageName; }
    void setFrameInsets(int top, int left, int bottom, int right);
    // The menu of a long press; null (or a null answer) means no long press.
    void setLongPressMenuProvider(std::function<QMenu *()> provider);
    bool hasLongPressMenu() const { return bool(m_menuProvider); }
    // Runs the long press now (tests, keyboard access). Answers the menu shown, or null.
    QMenu *triggerLongPress(bool execMenu = true);

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refreshIcon();

    QString m_imageName;
    QMargins m_insets;
    std::function<QMenu *()> m_menuProvider;
    QTimer m_longPressTimer;
    bool m_longPressFired = false;
};
