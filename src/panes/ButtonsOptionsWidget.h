#pragma once

#include "BaseFloatingWidget.h"

#include <QImage>

#include <functional>

class ButtonsOptionsWidgetButton;
class QLabel;

// A floating widget built in code: an optional wrapping title above a column of full-width
// buttons, with optional gaps between them. It sizes itself to its widest button when it opens.
// A button sends its action with itself as the sender; the action reads userData() from it.
// The widget does not close itself when a button is pressed.
class ButtonsOptionsWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    using Action = std::function<void(ButtonsOptionsWidgetButton *sender)>;

    static constexpr int ButtonHeight = 26;

    explicit ButtonsOptionsWidget(QObject *parent = nullptr);
    ~ButtonsOptionsWidget() override;

    // The action runs only while the target exists (no target: always).
    ButtonsOptionsWidgetButton *addButtonWithTitle(const QString &title, const QImage &icon,
                                                   bool emphasized, QObject *target,
                                                   Action selector, const QVariant &userData);
    ButtonsOptionsWidgetButton *addButtonWithTitle(const QString &title, const QImage &icon,
                                                   QObject *target, Action selector,
                                                   const QVariant &userData);
    ButtonsOptionsWidgetButton *addButtonWithTitle(const QString &title, const QImage &icon,
                                                   QObject *target, Action selector);
    void insertSpacing(int height);
    void removeAllButtons();
    // True when the column holds anything, a gap included.
    bool anyButtonsPresent() const { return !m_itemsToShow.isEmpty(); }

    void setTitle(const QString &title);
    QString title() const override { return m_title; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QList<ButtonsOptionsWidgetButton *> buttons() const;

    void teardown() override;

protected:
    void widgetWillOpen() override;

private:
    struct Item
    {
        ButtonsOptionsWidgetButton *button = nullptr; // null for a gap
        int space = 0;
    };

    QWidget *m_content = nullptr;
    QString m_title;
    QLabel *m_titleLabel = nullptr;
    QList<Item> m_itemsToShow;
    bool m_tornDownHere = false;
};
