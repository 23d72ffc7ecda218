#pragma once

#include <QString>

// The playing time of a sound or video file, read from its headers without decoding: MP4 and
// QuickTime files (the movie header), WAV files (data size over byte rate). Answers 0 for
// other formats, for files whose headers do not say and for anything but a regular file (a pipe
// or a device answers at once). Any thread.
namespace MediaDuration {

double secondsOfFile(const QString &path);

} // namespace MediaDuration
