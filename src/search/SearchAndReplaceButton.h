#pragma once

#include <QPushButton>

// The Apply button of the search-and-replace options: a filled rounded rectangle in the
// replace group's blue with a white title, dimmed in a window that is not active and when
// disabled.
class SearchAndReplaceButton : public QPushButton
{
    Q_OBJECT
public:
    explicit SearchAndReplaceButton(const QString &title, QWidget *parent = nullptr);
    static SearchAndReplaceButton *buttonWithTitle(const QString &title, QObject *target,
                                                   std::function<void()> action,
                                                   QWidget *parent = nullptr);

    // What the button paints with (for tests): fill alpha 1 or 0.3, title alpha 1 or 0.5.
    qreal fillAlpha() const;
    qreal titleAlpha() const;
    static QColor fillColor() { return QColor::fromRgbF(0.15f, 0.36f, 0.59f); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};
