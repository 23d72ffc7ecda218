#pragma once

#include "PreferencePane.h"
#include "platform/CommonColorsHelper.h"

#include <QColor>
#include <QHash>
#include <QString>

class QPushButton;

// The edit forms' accent colour mode (0 the standard accent).
inline const QString BaseDecoratedEditContentController_EditAccentColorModeUserDefaultsKey =
    QStringLiteral("BaseDecoratedEditContentController_EditAccentColorMode");

// The stored form of the pane's colours: exactly "#AARRGGBB" (hex digits, either case).
// Anything else reads as no colour.
class PreferencePaneColorsColorValueTransformer
{
public:
    static QColor colorFromString(const QString &text);
    static QString stringFromColor(const QColor &color);
};

// Preferences → Colours: the colours of men, women, persons of unknown gender, intersex persons
// and children, for the light and the dark appearance, and a reset to the standard colours
// (which also restores the sidebar's category colours and the edit forms' accent mode). While
// the pane exists (from launch), any change of one of the ten colour keys clears the colour
// cache, so views pick up the new colour the next time they draw.
class PreferencePaneColors : public PreferencePane
{
    Q_OBJECT
public:
    static constexpr int GenderColorCount = 5;

    PreferencePaneColors();
    ~PreferencePaneColors() override;
    void teardown() override;

    void loadNib() override;
    void update() override;

    void resetColors();
    // Stores the colour of the row and appearance (as the colour well does).
    void setColor(CommonColorsHelper::GenderColor color, bool dark, const QColor &value);
    QPushButton *colorWell(CommonColorsHelper::GenderColor color, bool dark) const;

private:
    void chooseColor(CommonColorsHelper::GenderColor color, bool dark);
    void refreshWells();

    QHash<QString, QPushButton *> m_wells; // by defaults key
    bool m_observing = false;
};
