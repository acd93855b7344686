/*
 * Reads the system's adapter list into one buffer of 64-bit words, growing it to the size the
 * system reports. It also offers tests on single entries: whether the hardware address matches,
 * and where the raw address bytes of a socket address start.
 */
#include "platform/adapter_addresses.h"

#include <cstring>
#include <new>

namespace Znapi {
namespace {

constexpr int kReadAttempts = 4;

}  // namespace

ResultCode AdapterAddressList::Read(NetworkSystem& system, ULONG family, ULONG flags,
                                    ULONG firstSize) {
    ULONG size = firstSize;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        // (size + 7) / 8 rounds up to whole words: 14000 bytes take 1750 words, 14001 take 1751;
        // the uint64_t elements keep the records 8-byte aligned.
        m_buffer.reset(new (std::nothrow) uint64_t[(size + 7) / 8]);
        if (!m_buffer) return ResultNoAdapter;
        const ULONG result = system.AdaptersAddresses(
            family, flags, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(m_buffer.get()), &size);
        if (result == ERROR_SUCCESS) return ResultOk;
        // Only a too-small buffer is retried, with the size the call wrote back; any other error
        // ends the loop.
        if (result != ERROR_BUFFER_OVERFLOW) break;
    }
    // Failure leaves no buffer, so First returns null and a walk over the list ends at once.
    m_buffer.reset();
    return ResultNoAdapter;
}

const IP_ADAPTER_ADDRESSES* AdapterAddressList::First() const {
    return reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(m_buffer.get());
}

bool HasSixByteHardwareAddress(const IP_ADAPTER_ADDRESSES& adapter) {
    return adapter.PhysicalAddressLength == kHardwareAddressBytes;
}

bool HasHardwareAddress(const IP_ADAPTER_ADDRESSES& adapter, const uint8_t mac[6]) {
    return HasSixByteHardwareAddress(adapter) &&
           std::memcmp(adapter.PhysicalAddress, mac, kHardwareAddressBytes) == 0;
}

const uint8_t* SocketAddressBytes(const SOCKET_ADDRESS& address, int family) {
    const sockaddr* socket = address.lpSockaddr;
    if (socket == nullptr || socket->sa_family != family) return nullptr;
    if (family == AF_INET) {
        return reinterpret_cast<const uint8_t*>(
            &reinterpret_cast<const sockaddr_in*>(socket)->sin_addr);
    }
    if (family == AF_INET6) {
        return reinterpret_cast<const uint8_t*>(
            &reinterpret_cast<const sockaddr_in6*>(socket)->sin6_addr);
    }
    return nullptr;
}

}  // namespace Znapi
