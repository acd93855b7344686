/*
 * Implements DriverSystem on the real Win32 and SetupAPI calls, each method forwarding its
 * arguments unchanged except FindDeviceInterface. That method builds a fresh class list, picks one
 * interface by index, and reads its path and, when asked, its friendly name. SystemDriverCalls
 * hands out one shared instance, which tests replace with a DriverSystem of their own.
 */
#include "platform/driver_system.h"

#include <setupapi.h>

#include <memory>
#include <new>

#include "platform/scoped_handle.h"

namespace Znapi {
namespace {

// Lets ScopedHandle destroy the SetupAPI list on every return path; INVALID_HANDLE_VALUE is what
// SetupDiGetClassDevsA returns on failure, so IsValid tests against it.
struct DeviceInfoListTraits {
    using Handle = HDEVINFO;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle list) { SetupDiDestroyDeviceInfoList(list); }
};
using DeviceInfoList = ScopedHandle<DeviceInfoListTraits>;

constexpr DWORD kFriendlyNameSize = 256;

class SystemDriver final : public DriverSystem {
public:
    HANDLE OpenFile(const char* path, DWORD access, DWORD share, DWORD flags) override {
        return CreateFileA(path, access, share, nullptr, OPEN_EXISTING, flags, nullptr);
    }
    BOOL IoControl(HANDLE device, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize,
                   DWORD* returned, OVERLAPPED* overlapped) override {
        return DeviceIoControl(device, code, in, inSize, out, outSize, returned, overlapped);
    }
    BOOL OverlappedResult(HANDLE device, OVERLAPPED* overlapped, DWORD* transferred,
                          BOOL wait) override {
        return GetOverlappedResult(device, overlapped, transferred, wait);
    }
    BOOL Cancel(HANDLE device, OVERLAPPED* overlapped) override {
        return CancelIoEx(device, overlapped);
    }
    BOOL ReadSync(HANDLE device, void* buffer, DWORD length, DWORD* done) override {
        return ReadFile(device, buffer, length, done, nullptr);
    }
    BOOL WriteSync(HANDLE device, const void* buffer, DWORD length, DWORD* done) override {
        return WriteFile(device, buffer, length, done, nullptr);
    }
    BOOL SetTimeouts(HANDLE port, COMMTIMEOUTS* timeouts) override {
        return SetCommTimeouts(port, timeouts);
    }
    BOOL GetState(HANDLE port, DCB* state) override { return GetCommState(port, state); }
    BOOL SetState(HANDLE port, DCB* state) override { return SetCommState(port, state); }
    BOOL SetMask(HANDLE port, DWORD mask) override { return SetCommMask(port, mask); }

    [[nodiscard]] ResultCode FindDeviceInterface(const GUID& deviceClass, int index,
                                                 bool withFriendlyName,
                                                 DeviceInterfaceInfo* found) override {
        // The list is rebuilt on each call, so a scan over indices 0 to n enumerates the class n+1
        // times and sees devices that arrive or leave between calls.
        DeviceInfoList list(
            SetupDiGetClassDevsA(&deviceClass, nullptr, nullptr, DIGCF_DEVICEINTERFACE | DIGCF_PRESENT));
        if (!list.IsValid()) return ResultSystemError;

        SP_DEVICE_INTERFACE_DATA interfaceData{};
        interfaceData.cbSize = sizeof interfaceData;
        if (!SetupDiEnumDeviceInterfaces(list.Get(), nullptr, &deviceClass,
                                         static_cast<DWORD>(index), &interfaceData)) {
            return ResultNotFound;
        }
        // The first detail call passes no buffer only to learn detailSize. It is expected to fail
        // with ERROR_INSUFFICIENT_BUFFER, and any other failure is reported as ResultNotFound.
        DWORD detailSize = 0;
        if (!SetupDiGetDeviceInterfaceDetailA(list.Get(), &interfaceData, nullptr, 0, &detailSize,
                                              nullptr) &&
            GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            return ResultNotFound;
        }
        // The buffer must hold at least the fixed header, because cbSize is written into it before
        // the second call.
        if (detailSize < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)) return ResultNotFound;
        std::unique_ptr<char[]> detailBytes(new (std::nothrow) char[detailSize]);
        if (!detailBytes) return ResultOutOfMemory;
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(detailBytes.get());
        // cbSize is the size of the fixed structure, not of the whole buffer, as SetupAPI
        // requires.
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
        SP_DEVINFO_DATA deviceData{};
        deviceData.cbSize = sizeof deviceData;
        if (!SetupDiGetDeviceInterfaceDetailA(list.Get(), &interfaceData, detail, detailSize,
                                              nullptr, &deviceData)) {
            return ResultNotFound;
        }
        found->path = detail->DevicePath;
        found->hasFriendlyName = false;
        found->friendlyName.clear();
        if (withFriendlyName) {
            // Zero-filled, and the call gets one byte less than the array, so the last byte stays
            // zero and the assignment below finds a terminator. A failed name lookup still returns
            // ResultOk, with hasFriendlyName false.
            char name[kFriendlyNameSize] = {};
            if (SetupDiGetDeviceRegistryPropertyA(list.Get(), &deviceData, SPDRP_FRIENDLYNAME,
                                                  nullptr, reinterpret_cast<BYTE*>(name),
                                                  sizeof name - 1, nullptr)) {
                found->hasFriendlyName = true;
                found->friendlyName = name;
            }
        }
        return ResultOk;
    }
};

}  // namespace

DriverSystem& SystemDriverCalls() {
    // Function-local static, constructed once on first use even if first calls race (C++11), and
    // shared by every caller.
    static SystemDriver calls;
    return calls;
}

}  // namespace Znapi
