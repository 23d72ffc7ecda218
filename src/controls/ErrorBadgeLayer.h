#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

// The badge a pane puts over content that cannot be shown: a large icon (the warning sign by
// default) above a centred message up to 500 points wide, on an optional rounded plate, centred
// in the host within insets. It pops in with a short scale animation and a fade, follows the
// host's size and the appearance. The caller keeps it and deletes it when the condition ends.
class ErrorBadgeLayer : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TextWidth = 500;
    static constexpr int PlateWidth = 550;
    static constexpr double CornerRadius = 8;

    static ErrorBadgeLayer *showErrorBadgeWithString(const QString &text, QWidget *host,
                                                     qint64 topInset, qint64 bottomInset,
                                                     qint64 leftInset, qint64 rightInset);
    static ErrorBadgeLayer *showErrorBadgeWithString(const QString &text, const QColor &textAndIcon,
                                                     QWidget *host, qint64 topInset,
                                                     qint64 bottomInset, qint64 leftInset,
                                                     qint64 rightInset);
    static ErrorBadgeLayer *showErrorBadgeWithString(const QString &text, const QColor &textAndIcon,
                                                     const QColor &background, QWidget *host,
                                                     qint64 topInset, qint64 bottomInset,
                                                     qint64 leftInset, qint64 rightInset);
    static ErrorBadgeLayer *showErrorBadgeWithString(const QString &text, const QColor &textAndIcon,
                                                     const QColor &background,
                                                     const QString &iconName, QWidget *host,
                                                     qint64 topInset, qint64 bottomInset,
                                                     qint64 leftInset, qint64 rightInset);

    ErrorBadgeLayer(const QString &errorString, const QColor &textAndIconColor,
                    const QColor &backgroundColor, const QString &iconName, qint64 topInset,
                    qint64 bottomInset, qint64 leftInset, qint64 rightInset);
    ~ErrorBadgeLayer() override;

    void showInLayer(QWidget *host);
    void updateInsets(qint64 topInset, qint64 bottomInset, qint64 leftInset, qint64 rightInset);
    QString errorString() const { return m_errorString; }
    QString iconName() const { return m_iconName; }

    // The colour text and icon are drawn in (the inverted background when none was given).
    QColor effectiveColor() const;
    QImage iconImage() const { return m_icon; }
    // In the badge's coordinates: the plate; in the plate's: the text and the icon.
    QRectF plateRect() const;
    QRectF textRect() const;
    QRectF iconRect() const;
    double popUpScale() const { return m_scale; }
    double popUpOpacity() const { return m_opacity; }

    void updateLayerProperties();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int textHeight() const;

    qint64 m_top, m_bottom, m_left, m_right;
    QString m_errorString;
    QString m_iconName;
    QColor m_color;
    QColor m_background;
    QImage m_icon;
    QFont m_font;
    double m_scale = 1.0;
    double m_opacity = 1.0;
    QPointer<QWidget> m_host;
};
