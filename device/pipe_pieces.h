// Reading bytes that a pipe's writer may have sent in several pieces. Each
// write is a message of its own on a message pipe, and a read ends where one
// ends: so the bytes of one framed message are collected read by read until
// all have come, within a time limit.
#pragma once

#include "platform/result_code.h"
#include "platform/xp_pipe_connection.h"

namespace Znapi {

// Reads exactly length bytes, in as many pieces as they come, all within
// timeoutMs (IXpPipeConnection::kNoTimeout: no limit). *collected tells how
// many came, on a failure too.
[[nodiscard]] ResultCode CollectBytes(IXpPipeConnection& connection, void* buffer, int length,
                                      int timeoutMs, int* collected);

// Reads the start of a message, length bytes: its first piece within
// firstTimeoutMs, what the first piece left within restTimeoutMs. *collected
// as for CollectBytes: 0 when no message began.
[[nodiscard]] ResultCode CollectMessageStart(IXpPipeConnection& connection, void* buffer,
                                             int length, int firstTimeoutMs, int restTimeoutMs,
                                             int* collected);

}  // namespace Znapi
