#pragma once

#include "support/TestSupport.h"

#include "configuration/ConfigurationView.h"
#include "configuration/ConfigurationViewBaseLeafControl.h"

#include <QtTest>

namespace ControlScreenshotSupport {

// The rows of a control's screenshots: light and dark, in a popover and in an inspector.
inline void addAppearanceAndIntentRows()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("intent");
    QTest::newRow("light popover") << false << 0;
    QTest::newRow("light inspector") << false << 1;
    QTest::newRow("dark popover") << true << 0;
    QTest::newRow("dark inspector") << true << 1;
}

// Shows the panel at the width of its intent, saves it as "<prefix>-<light|dark>-<intent>" and
// checks what the picture is for: the panel in that appearance (its background dark or light)
// with every control it lays out inside the picture, none cut off at an edge. Answers the picture.
inline QImage grabPanel(ConfigurationView *view, const QString &prefix, bool dark, int intent)
{
    const int width = intent == 1 ? 280 : 500;
    view->resize(width, view->requiredHeightForWidth(width));
    view->show();
    if (!QTest::qWaitForWindowExposed(view))
        return {};
    const QString path = TestSupport::grabToPng(view, QStringLiteral("%1-%2-%3").arg(prefix, dark ? "dark" : "light",
                                                                                     intent ? "inspector" : "popover"));
    const QImage image(path);
    [&] {
        QVERIFY(!image.isNull());
        // The corner shows the panel's own background.
        const QColor corner = image.pixelColor(1, image.height() - 2);
        QVERIFY2(dark ? corner.lightnessF() < 0.5 : corner.lightnessF() > 0.5, qPrintable(prefix + " " + corner.name()));
        int shown = 0;
        for (ConfigurationViewBaseLeafControl *control : view->findChildren<ConfigurationViewBaseLeafControl *>()) {
            if (!control->isVisibleTo(view))
                continue;
            ++shown;
            const QRect frame(control->mapTo(view, QPoint()), control->size());
            QVERIFY2(view->rect().contains(frame), qPrintable(prefix + " cuts off " + control->metaObject()->className()));
        }
        QVERIFY2(shown > 0, qPrintable(prefix + " shows no control"));
    }();
    return image;
}

} // namespace ControlScreenshotSupport
