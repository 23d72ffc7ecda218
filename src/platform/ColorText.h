#pragma once

#include <QColor>
#include <QString>

// Colours kept as text: exactly "#AARRGGBB" (hex digits, either case). Anything else reads as
// the invalid colour; nothing else is decoded.
namespace ColorText {

QColor colorFromArgbString(const QString &text);
inline QString argbStringFromColor(const QColor &color)
{
    return color.isValid() ? color.name(QColor::HexArgb) : QString();
}

} // namespace ColorText
