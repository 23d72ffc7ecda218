#pragma once

// Metrics of controls that the program draws itself. This platform has one set of them: the
// fixed paddings of bordered fields (there is no system inset to follow).
namespace PlatformControlMetrics {

// Points between a bordered field's frame and its text, on every side.
inline constexpr int BorderedFieldInteriorInset = 3;

} // namespace PlatformControlMetrics
