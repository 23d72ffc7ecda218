/*
 * Turns a stored appearance setting into an application palette and reports the change to
 * CommonColorsHelper. A new value arrives through the user defaults observer and goes to
 * applyAppearanceSetting(), which picks one of three palettes. Setting a different palette makes
 * Qt send an event that eventFilter() turns into the notification; when the palette stays equal,
 * the notification is sent directly. After teardown() a setting is still recorded but no palette
 * is applied.
 */
#include "AppearanceController.h"

#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QStyleFactory>

AppearanceController::AppearanceController(QApplication *application, UserDefaults *defaults)
    : m_application(application),
      m_defaults(defaults ? defaults : &UserDefaults::standardUserDefaults())
{
    if (m_application) {
        // Taken before the observer is registered, because its callback may replace the palette
        // and the original would be lost.
        m_systemPalette = QApplication::palette();
        m_application->installEventFilter(this);
    }
    m_defaults->addObserver(
        this, CommonColorsHelper::AppAppearanceDefaultsKey,
        [this](const QString &, const QVariant &value) { applyAppearanceSetting(value.toInt()); },
        true);
}

AppearanceController::~AppearanceController()
{
    teardown();
}

void AppearanceController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_defaults)
        m_defaults->removeObserver(this);
    if (m_application)
        m_application->removeEventFilter(this);
    // From here on applyAppearanceSetting() stops after storing the value.
    m_application = nullptr;
}

void AppearanceController::applyAppearanceSetting(int appAppearance)
{
    // A value such as 7 becomes 0, and so does a default that is not a number, since toInt() then
    // gives 0.
    if (appAppearance != ForceLight && appAppearance != ForceDark)
        appAppearance = FollowSystem;
    m_setting = appAppearance;
    if (!m_application)
        return;
    const QPalette wanted = appAppearance == ForceLight  ? lightPalette()
                            : appAppearance == ForceDark ? darkPalette()
                                                         : m_systemPalette;
    // Setting an equal palette brings no change event. Going from 0 to 1 while the system palette
    // equals the light one would otherwise go unreported.
    if (QApplication::palette() == wanted) {
        // The palette is already right, but the setting itself may change the appearance.
        CommonColorsHelper::userInterfaceAppearanceChanged();
        return;
    }
    QApplication::setPalette(wanted); // the palette-change event re-evaluates the appearance
}

bool AppearanceController::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application object sees the events of other objects too, hence the test of
    // the receiver. The event is only observed and still reaches its target.
    if (watched == m_application && event->type() == QEvent::ApplicationPaletteChange)
        CommonColorsHelper::userInterfaceAppearanceChanged();
    return QObject::eventFilter(watched, event);
}

QPalette AppearanceController::lightPalette()
{
    // The style is created just to read its palette, which is returned by value and so outlives
    // the style. Without Fusion a palette derived from one light grey is used.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        const QPalette palette = fusion->standardPalette();
        delete fusion;
        return palette;
    }
    return QPalette(QColor(0xef, 0xef, 0xef));
}

QPalette AppearanceController::darkPalette()
{
    QPalette p;
    const QColor window(0x32, 0x32, 0x32);
    const QColor base(0x1e, 0x1e, 0x1e);
    const QColor text(0xf0, 0xf0, 0xf0);
    const QColor disabledText(0x80, 0x80, 0x80);
    const QColor highlight(0x2f, 0x7a, 0xa8);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::ToolTipBase, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabledText);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(0xff, 0x50, 0x50));
    // The bevel shades fall in brightness around the window's 0x32: 0x48 and 0x3c above it, 0x28,
    // 0x19 and 0x0a below.
    p.setColor(QPalette::Light, QColor(0x48, 0x48, 0x48));
    p.setColor(QPalette::Midlight, QColor(0x3c, 0x3c, 0x3c));
    p.setColor(QPalette::Mid, QColor(0x28, 0x28, 0x28));
    p.setColor(QPalette::Dark, QColor(0x19, 0x19, 0x19));
    p.setColor(QPalette::Shadow, QColor(0x0a, 0x0a, 0x0a));
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Link, QColor(0x6a, 0xb4, 0xe8));
    p.setColor(QPalette::LinkVisited, QColor(0xa0, 0x8c, 0xe0));
    // The calls above set a role for all colour groups at once, so the disabled shades must come
    // after them or they would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x50, 0x50, 0x50));
    return p;
}
