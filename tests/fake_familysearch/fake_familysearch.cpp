// Serves the FamilySearch test service on 127.0.0.1 until stopped, for trying the FamilySearch
// panes by hand: it prints the settings to enter in Preferences → FamilySearch. The sign-in
// page sends the browser straight back to the program; the fixtures of tests/data/familysearch
// answer everything else.
//
//   build/bin/fake_familysearch

#include "support/FakeFamilySearchService.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The memories' pictures are drawn with text, which needs a GUI application; it never opens
    // a window, so it needs no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    FakeFamilySearchService service;
    if (!service.listen()) {
        std::fprintf(stderr, "fake_familysearch: no free port on 127.0.0.1\n");
        return 1;
    }
    std::printf("FamilySearch test service at %s\n", qPrintable(service.baseUrl().toString()));
    std::printf("Enter these in Preferences > FamilySearch:\n");
    const QVariantMap settings = service.settings();
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        std::printf("  %-36s %s\n", qPrintable(it.key()), qPrintable(it.value().toString()));
    std::printf("Sign in as the test user (no password is asked). Stop with Ctrl-C.\n");
    std::fflush(stdout);
    return app.exec();
}
