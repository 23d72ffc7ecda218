/*
 * Keeps texts, fonts and opacity as plain values. Each setter stores its value and schedules a
 * repaint, while the width and both rectangles are worked out afresh whenever they are requested.
 */
#pragma once

#include "ButtonBarViewProtocol.h"

#include <QFont>
#include <QWidget>

// A two-line caption in a button bar: a text above a smaller subtitle, both centred.
class ButtonBarTextWithSubtitle : public QWidget, public ButtonBarViewProtocol
{
    Q_OBJECT
public:
    explicit ButtonBarTextWithSubtitle(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        m_text = text;
        update();
    }
    // This pair hides the non-virtual QWidget functions of the same names: setFont called through
    // a QWidget pointer changes the widget's font but not m_font, which is the one measured and
    // drawn.
    QFont font() const { return m_font; }
    void setFont(const QFont &font)
    {
        m_font = font;
        update();
    }
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString &subtitle)
    {
        m_subtitle = subtitle;
        update();
    }
    QFont subtitleFont() const { return m_subtitleFont; }
    void setSubtitleFont(const QFont &font)
    {
        m_subtitleFont = font;
        update();
    }
    float opacity() const { return m_opacity; }
    void setOpacity(float opacity)
    {
        m_opacity = opacity;
        update();
    }

    QRectF textRect() const;
    QRectF subtitleRect() const;
    std::optional<int> requiredWidth() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A non-null default, so a caption that was never filled in still paints.
    QString m_text = QStringLiteral("NO TEXT SET");
    QFont m_font;
    QString m_subtitle = QStringLiteral("NO SUBTITLE SET");
    QFont m_subtitleFont;
    float m_opacity = 0.75f;
};
