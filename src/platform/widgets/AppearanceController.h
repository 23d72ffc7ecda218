#pragma once

#include <QObject>
#include <QPalette>

class QApplication;
class UserDefaults;

// Keeps the application's palette in line with the user default "appAppearance" (0 follows the
// system, 1 forces a light and 2 a dark Fusion palette) and tells CommonColorsHelper whenever the
// application palette changes, so that views redraw on its appearance notification.
// One per application; call teardown() before releasing (safe twice).
class AppearanceController : public QObject
{
    Q_OBJECT
public:
    enum AppAppearance { FollowSystem = 0, ForceLight = 1, ForceDark = 2 };

    // Remembers the palette the application has now as the system palette, applies the
    // setting and starts observing it. Defaults: the standard user defaults.
    explicit AppearanceController(QApplication *application, UserDefaults *defaults = nullptr);
    ~AppearanceController() override;

    void teardown();

    // Applies the palette for a setting value (unknown values follow the system).
    void applyAppearanceSetting(int appAppearance);
    int currentAppearanceSetting() const { return m_setting; }

    static QPalette lightPalette();
    static QPalette darkPalette();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QApplication *m_application = nullptr;
    UserDefaults *m_defaults = nullptr;
    QPalette m_systemPalette;
    int m_setting = FollowSystem;
    bool m_tornDown = false;
};
