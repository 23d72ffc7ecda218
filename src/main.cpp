#include "app/ApplicationInfo.h"
#include "platform/ImageCatalog.h"
#include "platform/widgets/PlatformWidgets.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdlib>
#include <ctime>

int main(int argc, char *argv[])
{
    std::srand(unsigned(std::time(nullptr)));
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationInfo::ApplicationName);
    QApplication::setOrganizationName(ApplicationInfo::OrganizationName);
    QApplication::setApplicationVersion(ApplicationInfo::version());
    PlatformWidgets::initialize(&app);
    QApplication::setWindowIcon(ImageCatalog::applicationIcon());

    QMainWindow window;
    window.setWindowTitle(ApplicationInfo::ApplicationName);
    window.resize(1100, 720);
    window.show();
    return app.exec();
}
