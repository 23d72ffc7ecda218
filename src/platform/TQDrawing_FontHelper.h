#pragma once

#include <QFont>

// The program's fonts: the application font at a given point size and weight.
class TQDrawing_FontHelper
{
public:
    static QFont systemFontOfSize(qreal pointSize, QFont::Weight weight = QFont::Normal);
    static QFont boldSystemFontOfSize(qreal pointSize);
    static QFont semiboldSystemFontOfSize(qreal pointSize);
    // A monospaced font of that size.
    static QFont monospacedSystemFontOfSize(qreal pointSize);
    // The point size the platform uses for ordinary controls.
    static qreal systemFontSize();
    static qreal smallSystemFontSize();
};
