#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>

class InlineHelpWidget;

// A button that opens a help popover beside itself; a second click closes it instead of
// opening it again (a click within 0.25 seconds of the close counts as that second click).
class InlineHelpWidgetBaseButton : public QPushButton
{
    Q_OBJECT
public:
    static constexpr int RecentlyClosedMs = 250;

    explicit InlineHelpWidgetBaseButton(QWidget *parent = nullptr);
    ~InlineHelpWidgetBaseButton() override;

    QString helpStringToDisplayInWidget() const { return m_helpString; }
    void setHelpStringToDisplayInWidget(const QString &text) { m_helpString = text; }
    qint64 helpWidgetWidth() const { return m_width; }
    void setHelpWidgetWidth(qint64 width) { m_width = width; }
    InlineHelpWidget *currentWidget() const { return m_widget; }

    void buttonClicked();

private:
    bool closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyVisible();

    QString m_helpString;
    qint64 m_width = 300;
    QPointer<InlineHelpWidget> m_widget;
    QElapsedTimer m_closedAt;
};

// The round help button.
class InlineHelpWidgetButton : public InlineHelpWidgetBaseButton
{
    Q_OBJECT
public:
    explicit InlineHelpWidgetButton(QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(21, 21); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A borderless text button reading "Help" in the window's tint.
class InlineHelpWidgetTextualButton : public InlineHelpWidgetBaseButton
{
    Q_OBJECT
public:
    explicit InlineHelpWidgetTextualButton(QWidget *parent = nullptr);
    void updateTintColor();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
