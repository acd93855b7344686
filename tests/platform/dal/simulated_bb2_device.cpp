/*
 * Stands in for the Bb2 driver behind a SimulatedDevice: the constructor routes every request to
 * Answer. Answer picks the layout check by the request's code, then by its first byte, and a
 * failed check is recorded in malformed and answered with a driver status. A request that passes
 * takes the oldest reply queued by Program for its channel and command, so replies are used in the
 * order they were programmed. Batch requests on the BRP channel are all queued and looked up under
 * command 0.
 */
#include "tests/platform/dal/simulated_bb2_device.h"

#include <sstream>

namespace zntest {
namespace {

// The channels, as the driver defines them.
constexpr int kDevice = static_cast<int>(0xB0917526u);
constexpr int kCore = static_cast<int>(0xB091752Au);
constexpr int kBrp = static_cast<int>(0xB0917532u);
constexpr int kStream = static_cast<int>(0xB0917536u);
constexpr int kVpd = static_cast<int>(0xB091753Au);

// Little-endian read of four bytes starting at `at`; the caller must have checked that they exist.
uint32_t U32At(const Bytes& bytes, size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

uint64_t U64At(const Bytes& bytes, size_t at) {
    return U32At(bytes, at) | (static_cast<uint64_t>(U32At(bytes, at + 4)) << 32);
}

// An empty text means the layout holds; otherwise the text names what was expected.
std::string Expect(bool holds, const char* what) { return holds ? std::string() : what; }

// `out` is the reply buffer size the caller asked for. Most commands fix both the request length
// and the reply size.
std::string CheckDevice(const Bytes& r, DWORD out) {
    const size_t n = r.size();
    switch (r[0]) {
        case 0x00:
        case 0x0B:
            return Expect(n == 5, "a 32-bit value");
        case 0x02:
            return Expect(n == 1 && out == 57, "no parameters, 57-byte reply");
        case 0x03:
            return Expect(n == 9 && out == U32At(r, 5), "item and size, reply of that size");
        case 0x04:
            return Expect(n == 5 && out == 4, "an item, 4-byte reply");
        case 0x05:
            return Expect(n == 1 && out == 86, "no parameters, 86-byte reply");
        case 0x06:
            // The eight guard bytes start at offset 6, which is why the request is exactly 14
            // bytes.
            return Expect(n == 14 && U64At(r, 6) == kBb2Command6Guard, "selector, value and guard");
        case 0x07:
            return Expect(n == 17 && U32At(r, 5) == 0xFFFFFFFF && U64At(r, 9) == 0,
                          "stream, any length, offset 0");
        case 0x08:
            // Up to 16 five-byte entries follow the three header bytes, so a count of 2 needs 13
            // bytes.
            return Expect(n >= 3 && r[1] == 0 && r[2] <= 16 && n == 3 + 5u * r[2],
                          "selector 0, count, five bytes per entry");
        case 0x09:
            // The second byte chooses the action (0 to 2). Only action 2 constrains the reply,
            // which must be 9 bytes.
            return Expect(n == 3 && r[1] <= 2 && r[2] == 0 && (r[1] != 2 || out == 9),
                          "event action; 9-byte reply for the wait");
        default:
            return "unknown device command";
    }
}

std::string CheckCore(const Bytes& r, DWORD out) {
    const size_t n = r.size();
    switch (r[0]) {
        case 0x00:
            return Expect(n == 1 && out == 16, "identity: 16-byte reply");
        case 0x01:
            return Expect(n == 1 && out == 4, "list size: 4-byte reply");
        case 0x02:
            return Expect(n == 5 && out == U32At(r, 1), "list of the given size");
        case 0x03:
            // The requested length is the 64-bit value at offset 11, the last eight of the 19
            // bytes.
            return Expect(n == 19 && out == U64At(r, 11), "core read of the given length");
        default:
            return "unknown core command";
    }
}

// Only command 0 constrains the reply size here.
std::string CheckStream(const Bytes& r, DWORD out) {
    const size_t n = r.size();
    switch (r[0]) {
        case 0x00:
            return Expect(n == 5 && out == 12, "a value, 12-byte reply");
        case 0x01:
            return Expect(n == 5 || n == 9, "one or two values");
        case 0x02:
            return Expect(n == 13, "three values");
        case 0x03:
            return Expect(n == 5, "a value");
        default:
            return "unknown stream command";
    }
}

std::string CheckVpd(const Bytes& r, DWORD out) {
    const size_t n = r.size();
    // These three commands share a header of command, section byte and keyword length, followed by
    // the keyword itself.
    const bool keywordCommand = r[0] == 0x00 || r[0] == 0x01 || r[0] == 0x03;
    if (keywordCommand) {
        // The section byte may have only bits 1 and 2 set, so 0, 2, 4 and 6 pass.
        if (n < 3 || (r[1] & ~0x6) != 0) return "section byte and keyword length";
        const size_t afterKeyword = 3 + r[2];
        if (r[0] == 0x00) return Expect(n == afterKeyword, "the keyword alone");
        if (n <= afterKeyword) return "a length after the keyword";
        if (r[0] == 0x01) {
            return Expect(n == afterKeyword + 1 && out == r[afterKeyword] + 1u,
                          "maximum length, reply one longer");
        }
        // Example: 03 00 02 k k 03 v v v has afterKeyword 5 and a value length of 3, so it must be
        // 9 bytes long.
        return Expect(n == afterKeyword + 1 + r[afterKeyword], "the value after its length");
    }
    switch (r[0]) {
        case 0x02:
            return Expect(n == 9 && out == U32At(r, 5), "offset and length, reply of that length");
        case 0x04:
            return Expect(n >= 9 && n == 9 + U32At(r, 5), "offset, length and the data");
        default:
            return "unknown product-data command";
    }
}

// [count][records]: every record whole, the reply buffer their sum.
std::string CheckBatch(const Bytes& r, DWORD out) {
    // The count is the only header. The records follow it back to back, with no padding.
    if (r.size() < 4) return "a record count";
    const uint32_t count = U32At(r, 0);
    size_t at = 4;
    uint64_t replyBytes = 0;
    // Whole sizes of record types 1 to 4. Type 0 has a variable size and is handled separately.
    static const size_t kFixedSizes[5] = {0, 10, 5, 14, 9};
    for (uint32_t i = 0; i < count; ++i) {
        if (at >= r.size() || r[at] > 4) return "a record type";
        const uint8_t type = r[at];
        if (type == 0) {
            // A bus record has a 14-byte header with the reply bit length at +5, the mode at +9
            // and the write bit length at +10. The write data follows the header.
            if (at + 14 > r.size()) return "a whole bus record";
            const uint32_t replyBits = U32At(r, at + 5);
            const uint8_t mode = r[at + 9];
            const uint32_t writeBits = U32At(r, at + 10);
            if (replyBits % 8 != 0 || writeBits % 8 != 0 || mode > 2) return "bus lengths and mode";
            // Example: writeBits 24 advances past the header plus 3 data bytes, and replyBits 16
            // adds 2 reply bytes.
            at += 14 + writeBits / 8;
            if (at > r.size()) return "the write data";
            replyBytes += replyBits / 8;
        } else {
            at += kFixedSizes[type];
            if (at > r.size()) return "a whole value record";
            // Only types 1 and 2 produce a reply, of 4 bytes each.
            if (type == 1 || type == 2) replyBytes += 4;
        }
    }
    // Trailing bytes beyond the counted records make the batch malformed.
    if (at != r.size()) return "nothing after the last record";
    return Expect(out == replyBytes, "a reply buffer of the records' reply bytes");
}

}  // namespace

SimulatedBb2Device::SimulatedBb2Device(SimulatedDevice& device) {
    // The lambda keeps `this`, so this object must stay alive for as long as the device can still
    // answer requests.
    device.answer = [this](const RecordedRequest& request) { return Answer(request); };
}

void SimulatedBb2Device::Program(int channel, uint8_t command, Reply reply) {
    // Each channel and command pair has its own FIFO, so repeated calls queue replies for
    // successive requests.
    m_programmed[{channel, command}].push_back(std::move(reply));
}

std::string SimulatedBb2Device::CheckLayout(int channel, const Bytes& request,
                                            DWORD outSize) const {
    // Checked here so that every per-channel check can read the first byte.
    if (request.empty()) return "an empty request";
    switch (channel) {
        case kDevice:
            return CheckDevice(request, outSize);
        case kCore:
            return CheckCore(request, outSize);
        case kStream:
            return CheckStream(request, outSize);
        case kVpd:
            return CheckVpd(request, outSize);
        case kBrp:
            return CheckBatch(request, outSize);
        default:
            return "unknown channel";
    }
}

Reply SimulatedBb2Device::Answer(const RecordedRequest& request) {
    const int channel = static_cast<int>(request.code);
    const std::string fault = CheckLayout(channel, request.input, request.outSize);
    if (!fault.empty()) {
        std::ostringstream text;
        text << std::hex << "channel " << request.code << " command "
             << (request.input.empty() ? -1 : request.input[0]) << ": " << fault;
        malformed.push_back(text.str());
        // Faults whose text begins with "unknown" (channel or command) get the not-implemented
        // status, and every other layout fault gets invalid-argument.
        const bool unknown = fault.rfind("unknown", 0) == 0;
        return FailsWith(unknown ? kBb2NotImplemented : kBb2InvalidArgument);
    }
    // A batch has no command byte of its own.
    const uint8_t command = channel == kBrp ? 0 : request.input[0];
    auto programmed = m_programmed.find({channel, command});
    // A request that was never programmed, or whose queue is used up, still succeeds but returns
    // no bytes.
    if (programmed == m_programmed.end() || programmed->second.empty()) return Returns({});
    Reply reply = std::move(programmed->second.front());
    programmed->second.pop_front();
    return reply;
}

}  // namespace zntest
