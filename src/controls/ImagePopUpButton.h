#pragma once

#include <QPointF>
#include <QPointer>
#include <QPushButton>
#include <QVariant>

class ImagePopUpButton;
class QMenu;

class ImagePopUpButtonDelegate
{
public:
    virtual ~ImagePopUpButtonDelegate() = default;
    // The menu to pop up (the button deletes it after it closed), or null for its own.
    virtual QMenu *menuForImagePopUpButton(ImagePopUpButton *button)
    {
        (void)button;
        return nullptr;
    }
};

// A borderless image button that pops up a menu when pressed (or on Space): its delegate's menu,
// else its own.
class ImagePopUpButton : public QPushButton
{
    Q_OBJECT
public:
    ImagePopUpButton(const QRect &frame, const QImage &image, QWidget *parent = nullptr);

    void setPopUpMenu(QMenu *menu) { m_menu = menu; } // not owned
    QMenu *popUpMenu() const { return m_menu; }
    QPointF menuOffset() const { return m_menuOffset; }
    void setMenuOffset(const QPointF &offset) { m_menuOffset = offset; }
    bool highlightsWhenDown() const { return m_highlightsWhenDown; }
    void setHighlightsWhenDown(bool value) { m_highlightsWhenDown = value; }
    QVariant userData() const { return m_userData; }
    void setUserData(const QVariant &data) { m_userData = data; }
    ImagePopUpButtonDelegate *imagePopUpButtonDelegate() const { return m_delegate; }
    void setImagePopUpButtonDelegate(ImagePopUpButtonDelegate *d) { m_delegate = d; }

    void popUp();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void configureWithImage(const QImage &image);

    QPointer<QMenu> m_menu;
    QPointF m_menuOffset{12, 6};
    bool m_highlightsWhenDown = true;
    QVariant m_userData;
    ImagePopUpButtonDelegate *m_delegate = nullptr;
};
