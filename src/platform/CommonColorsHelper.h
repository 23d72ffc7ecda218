#pragma once

#include <QColor>
#include <QString>

// The program's shared colours and the light or dark appearance they follow.
//
// The appearance is evaluated from the user default "appAppearance" (1 forces light, 2 forces
// dark, anything else follows the system) and otherwise from the lightness of the application
// palette's window colour. The answer is kept until userInterfaceAppearanceChanged() evaluates
// it again; that call posts UserInterfaceAppearanceDidChangeNotification through the default
// notification centre when, and only when, the appearance differs from the one kept before.
// Main thread only.
class CommonColorsHelper
{
public:
    static inline const QString UserInterfaceAppearanceDidChangeNotification =
        QStringLiteral("CommonColorsHelper_UserInterfaceAppearanceDidChange");
    // The user default that forces an appearance: 0 system, 1 light, 2 dark.
    static inline const QString AppAppearanceDefaultsKey = QStringLiteral("appAppearance");

    enum Appearance { Light = 0, Dark = 1 };

    // 1 means dark, 0 light.
    static int userInterfaceAppearance();
    static bool isDarkAppearance() { return userInterfaceAppearance() == Dark; }
    // Evaluates the appearance again and posts the notification when it changed.
    static void userInterfaceAppearanceChanged();
    // What the settings and the palette say now, without touching the kept value.
    static int evaluateUserInterfaceAppearance();

    static QColor predominentBackgroundColor();
    static QColor invertedPredominantBackgroundColor();
    // The background moved towards its inverse: 0 the background, 1 the inverse (clamped).
    static QColor predominantBackgroundColorShiftedToInvertedByFactor(qreal factor);
    static QColor labelColor();
    static QColor secondaryLabelColor();
    static QColor tertiaryLabelColor();
    static QColor tertiarySeparatorColor();
    static QColor generalAppTintColor();

    // (1 - fraction) * color + fraction * other per component, alpha included; the fraction is
    // clamped to 0..1. An invalid colour on either side answers the other one.
    static QColor blendedColor(const QColor &color, qreal fraction, const QColor &other);
    static QColor colorWithAlpha(const QColor &color, qreal alpha);
    // Perceived lightness 0..1 of a colour (alpha ignored).
    static qreal lightnessOfColor(const QColor &color);

    // The colours of persons by gender and of children, one for each appearance, kept in the
    // user defaults as "#AARRGGBB" texts ("manColorLight" ... "childColorDark"). A missing or
    // unreadable value gives the standard colour. Read colours are kept until resetColorCache.
    enum GenderColor { ManColor = 0, WomanColor = 1, UnknownGenderColor = 2, IntersexColor = 3,
                       ChildColor = 4 };
    static QString defaultsKeyForGenderColor(GenderColor color, bool dark);
    static QColor standardGenderColor(GenderColor color, bool dark);
    static QColor genderColor(GenderColor color, bool dark);
    // For the current appearance; gender codes 0 man, 1 woman, 2 not given, 3 intersex (others
    // count as not given).
    static QColor colorForGender(int gender);
    static QColor childColor();
    static void resetColorCache();
    // Writes the standard colours, over those already set only when asked.
    static void setStandardColorsOverwritingExistingColors(bool overwrite);
};
