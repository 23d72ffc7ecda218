#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>

#include <QMenu>
class QPainter;

// The one drawing of the icon buttons of forms: an icon above a centred title.
class FreeformControlsIconContentDrawing
{
public:
    static void drawContentWithTitle(QPainter &painter, const QString &title, const QFont &font,
                                     const QImage &icon, const QRectF &rect, bool mouseIsDown);
    static int requiredWidthForTitle(const QString &title, const QFont &font, int minimumWidth);
};

// A borderless button that shows its icon, with its title below when it has one.
class FreeformControlsIconNSButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit FreeformControlsIconNSButton(QWidget *parent = nullptr);
    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    QSize sizeThatFits(const QSize &proposed) const;
    QSize sizeHint() const override { return sizeThatFits(QSize(500, 500)); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

// A borderless pop-up button drawn like the icon button: the selected item's image, and its
// title when shouldDrawTitle is set. A click pops up the menu.
class FreeformControlsIconNSPopupButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit FreeformControlsIconNSPopupButton(QWidget *parent = nullptr);
    ~FreeformControlsIconNSPopupButton() override;

    bool shouldDrawTitle() const { return m_shouldDrawTitle; }
    void setShouldDrawTitle(bool draw);
    QMenu *menu() const { return m_menu; }
    // Takes the menu over (null for none).
    void setMenu(QMenu *menu);
    int indexOfSelectedItem() const { return m_selectedIndex; }
    void selectItemAtIndex(int index);
    QString titleOfSelectedItem() const;
    QImage imageOfSelectedItem() const;
    QSize sizeThatFits(const QSize &proposed) const;
    QSize sizeHint() const override { return sizeThatFits(QSize(500, 500)); }

Q_SIGNALS:
    void willPopUp();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void popUp();

    QPointer<QMenu> m_menu;
    int m_selectedIndex = -1;
    bool m_shouldDrawTitle = false;
};
