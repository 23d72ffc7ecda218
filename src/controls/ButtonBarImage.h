/*
 * Declares a bar item that holds a source picture and a colourised copy of it. The bar learns its
 * width through requiredWidth and hands itself over through setButtonBar, which renders the copy
 * again in that bar's colour.
 */
#pragma once

#include "ButtonBarViewProtocol.h"

#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QWidget>

// A picture in a button bar, tinted like the bar's buttons unless told otherwise.
class ButtonBarImage : public QWidget, public ButtonBarViewProtocol
{
    Q_OBJECT
public:
    struct EdgeInsets
    {
        double top = 0, left = 0, bottom = 0, right = 0;
        bool operator==(const EdgeInsets &o) const = default;
    };

    explicit ButtonBarImage(const QImage &image, QWidget *parent = nullptr);
    ~ButtonBarImage() override;

    QImage image() const { return m_image; }
    bool tintsAccordingToBarTintColorFactor() const { return m_tints; }
    void setTintsAccordingToBarTintColorFactor(bool tints);
    EdgeInsets boundsFrameInsets() const { return m_insets; }
    void setBoundsFrameInsets(const EdgeInsets &insets);
    // Where the image is drawn.
    QRectF imageLayerFrame() const;
    QColor tintedColorForContent() const;
    void updateImageLayer();

    std::optional<int> requiredWidth() const override;
    ButtonBar *buttonBar() const;
    void setButtonBar(ButtonBar *bar) override;
    void teardown() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QImage m_image;
    // The result of updateImageLayer and the image that is painted; m_image stays uncoloured, so
    // repeated tinting does not stack.
    QImage m_contents;
    bool m_tints = true;
    EdgeInsets m_insets;
    // Becomes null by itself when the bar is destroyed.
    QPointer<ButtonBar> m_buttonBar;
};
