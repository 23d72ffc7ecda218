#pragma once

class QApplication;

namespace PlatformWidgets {
// Applies the program's widget style to a freshly created application.
void initialize(QApplication *app);
} // namespace PlatformWidgets
