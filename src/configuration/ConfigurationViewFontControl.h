#pragma once

#include "ConfigurationViewBaseLabeledControl.h"

#include <QPointer>

#include <QComboBox>


// Font family, variant and size pop-ups for a font-valued property, each family and variant
// shown in its own face. Without a list of available fonts in the description the families are
// the installed ones and the value is a QFont; with one (even empty) the families are those
// listed and the value a FontConfigurationUserInterfaceControlConfigurationFontDescription. The
// full family list (one preview per installed family) is made once per control size and only
// when a family pop-up is first opened; until then a pop-up lists the current family alone.
// Above 450 points the pop-ups share one row, below it the family takes a row of its own.
class ConfigurationViewFontControl : public ConfigurationViewBaseLabeledControl
{
    Q_OBJECT
public:
    static constexpr int OneRowMinimumWidth = 451;
    static constexpr int ExtraSizeTag = 100;
    static constexpr int TagRole = Qt::UserRole + 10;
    static constexpr int RepresentedObjectRole = Qt::UserRole + 11;

    ConfigurationViewFontControl(const Description &userInterfaceConfiguration,
                                 ConfigurationView *configurationView, int displayIntent);
    ~ConfigurationViewFontControl() override;

    // Launch: learns the installed families and loads one font of each, one family per 0.05 s
    // tick of the main loop; later calls do nothing.
    static void cacheFontFamiliesAndPrepareForFontSetChanges();
    static void rebuildFontFamilies();
    static void fontSetDidChange();
    static QStringList cachedFontFamilies();
    static bool isFontWarmUpRunning();
    // ".Foo-Bar" → "Foo Bar".
    static QString cleanupFontNameOrFamilyName(const QString &name);
    // The installed family a font is drawn in, and its style nearest to the font's.
    static QString familyOfFont(const QFont &font);
    static QString styleOfFont(const QFont &font, const QString &family);
    // 8, 9, 10, 12, … 18, 20, 24, … up to the maximum (none below 8).
    static QList<int> fontSizesUpTo(int maximumFontSize);

    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateValueInUserInterface(const QVariant &value) override;
    void updateEnabledInUserInterface(bool enabled) override;
    int yOffsetOfLabel() const override;
    void teardown() override;

    QComboBox *fontPopupMenu() const { return m_fontPopupMenu; }
    QComboBox *fontVariantPopupMenu() const { return m_fontVariantPopupMenu; }
    QComboBox *fontSizePopupMenu() const { return m_fontSizePopupMenu; }
    bool isInAvailableFontsMode() const { return m_isInAvailableFontsMode; }

    void fontPopupChanged();
    void fontVariantPopupChanged();
    void fontSizePopupChanged();
    // The family pop-up is about to open: the full list comes in.
    void fontPopupMenuWillOpen();

private:
    void rebuildFontPopup(bool buildFullIfNotAvailable);
    void rebuildFontVariantPopup();
    void rebuildFontSizePopup();
    void setFontInConfiguration();
    void updatePopupsFromConfiguration();
    void updateEnabled();
    void selectSize(int size);
    QFont previewFont(const QString &family, const QString &style) const;

    QPointer<QComboBox> m_fontPopupMenu;
    QPointer<QComboBox> m_fontVariantPopupMenu;
    QPointer<QComboBox> m_fontSizePopupMenu;
    bool m_isInAvailableFontsMode = false;
    bool m_hasBeenEnabledFromConfig = true;
    bool m_hasBeenEnabledForFont = true;
    bool m_hasFullFamilyList = false;
};
