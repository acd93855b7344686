// The yardstick of the benchmarks: a streaming copy (16-byte loads and
// non-temporal stores) of as many bytes as an operation moves, measured in
// the same run.
#pragma once

namespace znbench {

// Bytes moved (read plus written) per second by a streaming copy of `bytes`
// bytes.
double StreamingCopyRate(double bytes);

}  // namespace znbench
