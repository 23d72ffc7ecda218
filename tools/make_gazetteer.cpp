// Turns the gazetteer input (resources/gazetteer/) into the "GeographicDatabase" content
// package and its catalogue in the program's content folder:
//
//   arborlore_make_gazetteer <input folder> <content folder> <version>

#include "core/places/GazetteerBuilder.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: arborlore_make_gazetteer <input folder> <content folder> <version>\n");
        return 2;
    }
    if (const Error e = GazetteerBuilder::buildPackage(args[1], args[2], args[3])) {
        std::fprintf(stderr, "arborlore_make_gazetteer: %s\n", qPrintable(e.localizedDescription()));
        return 1;
    }
    return 0;
}
