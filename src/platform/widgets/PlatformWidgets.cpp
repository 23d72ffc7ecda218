#include "PlatformWidgets.h"

#include <QApplication>
#include <QStyleFactory>

namespace PlatformWidgets {
void initialize(QApplication *app)
{
    if (!app)
        return;
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app->setStyle(fusion);
}
} // namespace PlatformWidgets
