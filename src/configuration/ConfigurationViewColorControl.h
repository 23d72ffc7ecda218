#pragma once

#include "ConfigurationViewBaseLabeledControl.h"

#include <QColor>
#include <QPointer>
#include <QPushButton>

#include <QGraphicsOpacityEffect>

// A colour well: a swatch button that opens the colour dialog (with an opacity slider when
// supportsAlphaValue says so) and follows it live.
class ConfigurationViewColorControlColorWell : public QPushButton
{
    Q_OBJECT
public:
    explicit ConfigurationViewColorControlColorWell(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool supportsAlphaValue() const { return m_supportsAlphaValue; }
    void setSupportsAlphaValue(bool supports) { m_supportsAlphaValue = supports; }
    // Where the dialog opens (the panel's window for sheets); null: this well's window.
    void setWindowForDialog(QWidget *window) { m_windowForDialog = window; }
    // Opens the colour dialog; a chosen colour is applied and announced.
    void activate();

Q_SIGNALS:
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color = Qt::white;
    bool m_supportsAlphaValue = false;
    QPointer<QWidget> m_windowForDialog;
};

// Edits a colour-valued property with a colour well.
class ConfigurationViewColorControl : public ConfigurationViewBaseLabeledControl
{
    Q_OBJECT
public:
    using ConfigurationViewBaseLabeledControl::ConfigurationViewBaseLabeledControl;
    ~ConfigurationViewColorControl() override;

    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateValueInUserInterface(const QVariant &value) override;
    void updateEnabledInUserInterface(bool enabled) override;
    int yOffsetOfLabel() const override;
    void teardown() override;

    ConfigurationViewColorControlColorWell *colorWell() const { return m_colorWell; }
    // 1 when enabled, 0.5 when disabled.
    qreal colorWellOpacity() const;
    void colorWellChanged(const QColor &color);

private:
    QPointer<ConfigurationViewColorControlColorWell> m_colorWell;
    QPointer<QGraphicsOpacityEffect> m_opacity;
};
