#pragma once

#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class PlaceholderBackgroundView;
class QLabel;
class QPushButton;

// The empty-state panel: an optional icon, title, message and push button stacked from the top
// and centred in an area of the host, optionally on a rounded, shadowed plate, and optionally
// faded in part by part. The host places it with setFrameAndLayoutInRect() whenever its area
// changes. Main thread only.
class PlaceholderView : public QWidget
{
    Q_OBJECT
public:
    enum Part { IconPart, TitlePart, MessagePart, ButtonPart };
    using ButtonAction = std::function<void(QWidget *sender)>;

    PlaceholderView(QWidget *parent = nullptr);
    ~PlaceholderView() override;

    QString title() const;
    void setTitle(const QString &title);
    QString message() const;
    void setMessage(const QString &message);
    QImage icon() const { return m_icon; }
    void setIcon(const QImage &icon);
    QString buttonTitle() const;
    void setButtonTitle(const QString &title);
    // What the button calls (the target is captured by the action).
    void setButtonAction(ButtonAction action);
    bool hasButtonAction() const { return bool(m_buttonAction); }
    bool disablesButtonOnceActionHasFired() const { return m_disablesButton; }
    void setDisablesButtonOnceActionHasFired(bool value) { m_disablesButton = value; }
    bool hasBackground() const { return m_backgroundView != nullptr; }
    void setHasBackground(bool value);
    QVariant userInfo() const { return m_userInfo; }
    void setUserInfo(const QVariant &info) { m_userInfo = info; }

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *messageLabel() const { return m_messageLabel; }
    QWidget *iconView() const { return m_iconView; }
    QPushButton *button() const { return m_button; }
    PlaceholderBackgroundView *backgroundView() const { return m_backgroundView; }

    int leftRightMargin() const { return hasBackground() ? 48 : 16; }
    int topBottomMargin() const { return hasBackground() ? 32 : 12; }

    int requiredHeightForWidth(int width) const;
    void layoutParts();
    void setFrameAndLayoutInRect(const QRect &rect);
    void setFrameAndLayoutInRect(const QRect &rect, const QMargins &insets);
    void addOrderInAnimation();
    // The fade-in duration of each present part, plate first, in seconds.
    QList<double> orderInDurations() const;

    void buttonClicked();
    void teardown();

protected:
    // The size a part asks for within the limit (zero for an absent part).
    virtual QSizeF fittingSizeOfPart(Part part, const QSizeF &limit) const;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateColors();
    void createButton();
    void removeButtonIfEmpty();
    QLabel *makeLabel(bool title);

    QLabel *m_titleLabel = nullptr;
    QLabel *m_messageLabel = nullptr;
    QWidget *m_iconView = nullptr;
    QImage m_icon;
    QPushButton *m_button = nullptr;
    ButtonAction m_buttonAction;
    bool m_disablesButton = true;
    PlaceholderBackgroundView *m_backgroundView = nullptr;
    QVariant m_userInfo;
};
