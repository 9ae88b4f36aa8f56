#pragma once

// How long one run of ffprobe may take, in milliseconds, before it counts as
// hung: reading a file's header, or reading back a written output.
constexpr int tzProbeTimeLimit = 30000;
