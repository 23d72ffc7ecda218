#include "PlatformWidgets.h"

#include "AppearanceController.h"

#include <QApplication>
#include <QStyleFactory>

namespace PlatformWidgets {
void initialize(QApplication *app)
{
    if (!app)
        return;
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app->setStyle(fusion);
    // Lives as long as the application: follows "appAppearance" and palette changes.
    auto *appearance = new AppearanceController(app);
    QObject::connect(app, &QObject::destroyed, [appearance] {
        appearance->teardown();
        delete appearance;
    });
}
} // namespace PlatformWidgets
