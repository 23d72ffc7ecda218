#pragma once

#include "support/TestSupport.h"

#include "configuration/ConfigurationView.h"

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

// Shows the panel at the width of its intent and saves it as "<prefix>-<light|dark>-<intent>".
inline void grabPanel(ConfigurationView *view, const QString &prefix, bool dark, int intent)
{
    const int width = intent == 1 ? 280 : 500;
    view->resize(width, view->requiredHeightForWidth(width));
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    TestSupport::grabToPng(view, QStringLiteral("%1-%2-%3").arg(prefix, dark ? "dark" : "light",
                                                                intent ? "inspector" : "popover"));
}

} // namespace ControlScreenshotSupport
