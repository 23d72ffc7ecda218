#pragma once

#include <QWidget>

// The text a media view shows over itself when its owner has nothing to show ("too many media",
// "no media"): large, centred in the middle half of the width, 40 % of the height down.
class MediaViewPlaceholderView : public QWidget
{
    Q_OBJECT
public:
    explicit MediaViewPlaceholderView(QWidget *parent = nullptr);

    QString placeholderString() const { return m_placeholderString; }
    void setPlaceholderString(const QString &text);
    // Where the text is drawn, in the view's own coordinates.
    QRect textRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_placeholderString;
};
