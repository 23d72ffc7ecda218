/*
 * Declares the one function that returns the version as text.
 */
#pragma once

#include <QString>

namespace CoreWidgets {
QString version();
}
