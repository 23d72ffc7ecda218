#pragma once

#include <QWidget>

// The plain background behind the database list; its colour follows the appearance and, in the
// dark appearance, whether the window is active.
class WelcomeWindowBackgroundView : public QWidget
{
    Q_OBJECT
public:
    explicit WelcomeWindowBackgroundView(QWidget *parent = nullptr);
    ~WelcomeWindowBackgroundView() override;
    void teardown();

    static QColor backgroundColor(bool dark, bool main);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool m_tornDown = false;
};
