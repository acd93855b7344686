// The system calls the network object makes, behind one interface: the
// program uses the system's own, tests put fixture adapter lists, interface
// tables, routes, neighbours and registry keys behind it.
#pragma once

#include <string>

#include "platform/scoped_handle.h"
#include "platform/win32.h"

#include <winsock2.h>
#include <ws2ipdef.h>
#include <iphlpapi.h>

namespace Znapi {

// The two functions of the IP helper library that older systems lack.
using GetBestRoute2Function = DWORD(WINAPI*)(NET_LUID* interfaceLuid, NET_IFINDEX interfaceIndex,
                                             const SOCKADDR_INET* source,
                                             const SOCKADDR_INET* destination, ULONG sortOptions,
                                             MIB_IPFORWARD_ROW2* route,
                                             SOCKADDR_INET* bestSource);
using ResolveIpNetEntry2Function = DWORD(WINAPI*)(MIB_IPNET_ROW2* row,
                                                  const SOCKADDR_INET* source);

// The IP helper library, loaded for the network object's lifetime, and what
// the run-time look-ups found in it (null where the system lacks a function).
struct IpHelperLibrary {
    ModuleHandle module;
    ResolveIpNetEntry2Function resolveIpNetEntry2 = nullptr;
    GetBestRoute2Function getBestRoute2 = nullptr;
};

class NetworkSystem {
public:
    virtual ~NetworkSystem() = default;

    // LoadLibraryA("IPHLPAPI.DLL") and GetProcAddress for the two functions.
    virtual IpHelperLibrary LoadIpHelper() = 0;

    virtual ULONG AdaptersAddresses(ULONG family, ULONG flags, IP_ADAPTER_ADDRESSES* adapters,
                                    ULONG* size) = 0;
    virtual DWORD InterfaceTable(MIB_IFTABLE* table, ULONG* size, BOOL sorted) = 0;
    virtual DWORD InterfaceEntry(MIB_IFROW* row) = 0;
    // Addresses in network order, as the system keeps them in a DWORD.
    virtual DWORD BestRoute(DWORD destination, DWORD source, MIB_IPFORWARDROW* route) = 0;
    virtual DWORD SendArp(DWORD destination, DWORD source, void* mac, ULONG* length) = 0;

    // VerifyVersionInfoA on the major version alone, greater or equal.
    virtual bool MajorVersionAtLeast(DWORD major) = 0;

    // Below HKEY_LOCAL_MACHINE. The text of a value of at most maxBytes
    // bytes, up to its first zero byte whether or not the value holds one;
    // false when the key or value is missing or the value is longer.
    virtual bool ReadMachineText(const std::string& key, const char* value, size_t maxBytes,
                                 std::string* text) = 0;
    // The name of the index-th sub-key; false past the last.
    virtual bool MachineSubKey(const std::string& key, DWORD index, std::string* name) = 0;
};

NetworkSystem& SystemNetworkCalls();

}  // namespace Znapi
