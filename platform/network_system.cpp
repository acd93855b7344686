/*
 * Implements NetworkSystem with the system's own calls. Most methods pass their arguments straight
 * through; the registry readers open their key afresh on each call and close it on return.
 * LoadIpHelper loads the IP helper library at run time and looks up the two newer functions,
 * leaving them null when absent. The returned IpHelperLibrary owns the module, so those pointers
 * are usable only while it lives. SystemNetworkCalls hands every caller the same instance.
 */
#include "platform/network_system.h"

#include <memory>
#include <new>

namespace Znapi {
namespace {

// Null marks no key and RegCloseKey releases one, so a RegistryKey closes its key when it goes out
// of scope.
struct RegistryKeyTraits {
    using Handle = HKEY;
    static Handle None() { return nullptr; }
    static void Close(Handle key) { RegCloseKey(key); }
};
using RegistryKey = ScopedHandle<RegistryKeyTraits>;

// Read access only. Any failure gives an invalid key rather than an error code, and every caller
// then returns false.
RegistryKey OpenMachineKey(const std::string& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return RegistryKey();
    }
    return RegistryKey(opened);
}

template <typename Function>
Function LookUp(HMODULE module, const char* name) {
    // The pointer is cast to the function's real type once, here.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

class SystemNetwork final : public NetworkSystem {
public:
    IpHelperLibrary LoadIpHelper() override {
        IpHelperLibrary library;
        // The look-ups run only when the load succeeds; otherwise both function pointers stay
        // null.
        library.module.Reset(LoadLibraryA("IPHLPAPI.DLL"));
        if (library.module.IsValid()) {
            // GetProcAddress gives null on a system that lacks the function, so each pointer may
            // be null on its own.
            library.resolveIpNetEntry2 =
                LookUp<ResolveIpNetEntry2Function>(library.module.Get(), "ResolveIpNetEntry2");
            library.getBestRoute2 =
                LookUp<GetBestRoute2Function>(library.module.Get(), "GetBestRoute2");
        }
        return library;
    }

    ULONG AdaptersAddresses(ULONG family, ULONG flags, IP_ADAPTER_ADDRESSES* adapters,
                            ULONG* size) override {
        // The reserved argument of GetAdaptersAddresses is always null here.
        return GetAdaptersAddresses(family, flags, nullptr, adapters, size);
    }
    DWORD InterfaceTable(MIB_IFTABLE* table, ULONG* size, BOOL sorted) override {
        return GetIfTable(table, size, sorted);
    }
    DWORD InterfaceEntry(MIB_IFROW* row) override { return GetIfEntry(row); }
    DWORD BestRoute(DWORD destination, DWORD source, MIB_IPFORWARDROW* route) override {
        return GetBestRoute(destination, source, route);
    }
    DWORD SendArp(DWORD destination, DWORD source, void* mac, ULONG* length) override {
        return SendARP(destination, source, mac, length);
    }

    bool MajorVersionAtLeast(DWORD major) override {
        OSVERSIONINFOEXA wanted{};
        wanted.dwOSVersionInfoSize = sizeof wanted;
        wanted.dwMajorVersion = major;
        // The mask compares the major version alone, greater or equal, so asking for 6 passes on
        // any system whose major version is 6 or above.
        const DWORDLONG condition = VerSetConditionMask(0, VER_MAJORVERSION, VER_GREATER_EQUAL);
        return VerifyVersionInfoA(&wanted, VER_MAJORVERSION, condition) != FALSE;
    }

    bool ReadMachineText(const std::string& key, const char* value, size_t maxBytes,
                         std::string* text) override {
        const RegistryKey opened = OpenMachineKey(key);
        if (!opened.IsValid()) return false;
        // One byte more than the value may fill, so that the text always
        // ends within the buffer, whether or not the value was stored with
        // its terminator.
        std::unique_ptr<char[]> buffer(new (std::nothrow) char[maxBytes + 1]());
        if (!buffer) return false;
        // The size offered is maxBytes, not maxBytes + 1, so the last byte of the buffer stays
        // zero. A longer value fails with ERROR_MORE_DATA and the method returns false.
        DWORD size = static_cast<DWORD>(maxBytes);
        if (RegQueryValueExA(opened.Get(), value, nullptr, nullptr,
                             reinterpret_cast<BYTE*>(buffer.get()), &size) != ERROR_SUCCESS) {
            return false;
        }
        // Assigning from a char pointer stops at the first zero byte, which gives the header's
        // up-to-the-first-zero text.
        text->assign(buffer.get());
        return true;
    }

    bool MachineSubKey(const std::string& key, DWORD index, std::string* name) override {
        const RegistryKey opened = OpenMachineKey(key);
        if (!opened.IsValid()) return false;
        char found[MAX_PATH] = {};
        // Passed in as the buffer size in characters. On success the call sets it to the name's
        // length without the terminator, which the assign below uses. An index past the last
        // sub-key fails with ERROR_NO_MORE_ITEMS and gives false.
        DWORD length = sizeof found;
        if (RegEnumKeyExA(opened.Get(), index, found, &length, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS) {
            return false;
        }
        name->assign(found, length);
        return true;
    }
};

}  // namespace

NetworkSystem& SystemNetworkCalls() {
    // Created on the first call and shared by every caller afterwards.
    static SystemNetwork calls;
    return calls;
}

}  // namespace Znapi
