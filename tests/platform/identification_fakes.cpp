/*
 * Fake drivers for the device monitor's identification requests. The constructor routes the
 * SimulatedDevice's answer hook to Answer, which finds the FakeDevice by the request's path and
 * checks the request's input bytes and output size against what that code must carry. It then
 * replies with the device's serial, a fixed property block, the address of a region the test owns,
 * or a failure code. A request of the wrong shape is noted in malformed and refused with
 * kInvalidArgument. WriteRegion fills the region that a map reply points to.
 */
#include "tests/platform/identification_fakes.h"

#include <cstring>

namespace zntest {
namespace {

constexpr DWORD kAGetDevInfo = 0xB02C7076;
constexpr DWORD kAGetProperty = 0xB02C7132;
constexpr DWORD kAMapShared = 0xB02C7086;
constexpr DWORD kAUnmapShared = 0xB02C708A;
constexpr DWORD kBGetDevInfo = 0xAFC86EE6;
constexpr DWORD kCGetDevInfo = 0xB1BC76B6;
constexpr DWORD kBb2Device = 0xB0917526;

constexpr uint32_t kNotFound = 0xE0000006;
constexpr uint32_t kInvalidArgument = 0xE0000004;

// Writes the low `size` bytes of value from `at` on, least significant first; bytes must already
// hold at + size bytes.
void PutLe(Bytes& bytes, size_t at, uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Four bytes per value, least significant first: -1 becomes FF FF FF FF, and {0, 1} becomes 00 00
// 00 00 01 00 00 00.
Bytes Le32s(std::initializer_list<int32_t> values) {
    Bytes bytes;
    for (int32_t value : values) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    return bytes;
}

// The property request of class A, as the driver expects it.
Bytes PropertyRequest() {
    // Six words (24 bytes), then the 16-byte name with its terminating zero (to byte 40), zeros up
    // to byte 76, then four more words: 92 bytes in all, compared byte for byte with the request's
    // input.
    Bytes request = Le32s({-1, 0, 0, 0, -1, -1});
    const char name[16] = "SUBDVC_PORT_MAP";
    request.insert(request.end(), name, name + 16);
    request.resize(76, 0);
    const Bytes tail = Le32s({20, 6, 13, 0});
    request.insert(request.end(), tail.begin(), tail.end());
    return request;
}

Reply SerialReply(const FakeDevice& device, size_t size, size_t serialAt) {
    // The 0x5A filler makes every byte outside the eight-byte serial non-zero; with answersShort
    // the reply is size - 1 bytes, e.g. 39 where 40 were asked.
    Bytes reply(size, 0x5A);
    PutLe(reply, serialAt, device.serial, 8);
    if (device.answersShort) reply.pop_back();
    return Returns(reply);
}

}  // namespace

// The region must hold at least 268 bytes, or 276 for the late types. For a non-late type and id
// 0x0000000100000002, bytes 260-263 become 01 00 00 00 and bytes 264-267 become 02 00 00 00.
void WriteRegion(uint8_t* region, uint32_t type, uint64_t subDeviceId) {
    auto put = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) region[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put(256, type);
    const bool late = type == kLateRegionType || type == kOtherLateRegionType;
    const size_t at = late ? 268 : 260;
    put(at, static_cast<uint32_t>(subDeviceId >> 32));
    put(at + 4, static_cast<uint32_t>(subDeviceId));
}

IdentificationFakes::IdentificationFakes(SimulatedDevice& device) {
    // The hook captures this, so the fakes must outlive every request the device answers.
    device.answer = [this](const RecordedRequest& request) { return Answer(request); };
}

Reply IdentificationFakes::Answer(const RecordedRequest& request) {
    auto known = devices.find(request.path);
    if (known == devices.end()) return FailsWith(kNotFound);
    const FakeDevice& device = known->second;
    // Notes the path and the request's name when the shape is wrong and returns the check's
    // result, so the case falls through to the invalid-argument reply.
    auto expect = [&](bool holds, const char* what) {
        if (!holds) malformed.push_back(request.path + ": " + what);
        return holds;
    };
    static const Bytes kMapRequest = Le32s({0, 1});

    switch (request.code) {
        case kAGetDevInfo:
            if (!expect(request.input.empty() && request.outSize == 40, "A info")) break;
            return device.answers ? SerialReply(device, 40, 32) : FailsWith(kNotFound);
        case kBGetDevInfo:
            if (!expect(request.input == Le32s({0, -1, -1, -1}) && request.outSize == 104,
                        "B info")) {
                break;
            }
            return device.answers ? SerialReply(device, 104, 16) : FailsWith(kNotFound);
        case kCGetDevInfo:
            if (!expect(request.input.empty() && request.outSize == 40, "C info")) break;
            return device.answers ? SerialReply(device, 40, 32) : FailsWith(kNotFound);
        case kAGetProperty:
            if (!expect(request.input == PropertyRequest() && request.outSize == 328, "property")) {
                break;
            }
            return device.hasSubDevices ? Returns(Bytes(328, 1)) : FailsWith(kNotFound);
        case kAMapShared: {
            if (!expect(request.input == kMapRequest && request.outSize == 16, "map")) break;
            // A device without a region refuses the map and is not counted in maps.
            if (device.region == nullptr) return FailsWith(kNotFound);
            ++maps;
            // The region's address, and nothing else.
            Bytes reply(16, 0);
            // The pointer takes sizeof(uintptr_t) bytes from offset 8; on a 32-bit build bytes
            // 12-15 stay zero.
            PutLe(reply, 8, reinterpret_cast<uintptr_t>(device.region), sizeof(uintptr_t));
            return Returns(reply);
        }
        case kAUnmapShared:
            if (!expect(request.input == kMapRequest && request.outSize == 0, "unmap")) break;
            // Counted for every known device, whether or not it has a region.
            ++unmaps;
            return Returns({});
        case kBb2Device: {
            if (!expect(request.input == Bytes{0x02} && request.outSize == 57, "description")) {
                break;
            }
            if (!device.answers) return FailsWith(kNotFound);
            // Unlike SerialReply, the unused bytes stay zero: byte 0 is 1 and the serial fills
            // bytes 1-8.
            Bytes reply(57, 0);
            reply[0] = 1;
            PutLe(reply, 1, device.serial, 8);
            if (device.answersShort) reply.pop_back();
            return Returns(reply);
        }
        default:
            expect(false, "unknown request");
            break;
    }
    // Every malformed or unknown request reaches this reply.
    return FailsWith(kInvalidArgument);
}

}  // namespace zntest
