// A device of the Bb2 driver interface behind the simulated device: it
// decodes the channel and the command byte of each request, checks the
// request against the command's layout (a malformed one fails with the
// driver's invalid-argument status and is noted), and answers with what the
// test programmed for that command: whole, short or over-long replies, or a
// driver status. An unprogrammed request returns no bytes.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/simulated_device.h"

namespace zntest {

// Statuses of the Bb2 driver.
constexpr uint32_t kBb2InvalidArgument = 0xE0000004;
constexpr uint32_t kBb2NotImplemented = 0xE000001A;

// The guard that the driver wants in command 6 of the device channel.
constexpr uint64_t kBb2Command6Guard = 0x4D4E5A36;

class SimulatedBb2Device {
public:
    // Answers every request made through `device`.
    explicit SimulatedBb2Device(SimulatedDevice& device);

    // The next request of `command` on `channel` gets `reply`.
    void Program(int channel, uint8_t command, Reply reply);

    // The answer to one request (for a test that combines devices).
    Reply Answer(const RecordedRequest& request);

    // Requests that did not match their command's layout, described.
    std::vector<std::string> malformed;

private:
    // An empty text when the request matches its command's layout.
    std::string CheckLayout(int channel, const Bytes& request, DWORD outSize) const;

    std::map<std::pair<int, uint8_t>, std::deque<Reply>> m_programmed;
};

}  // namespace zntest
