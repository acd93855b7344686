// The management service through COM: a locator, a connection to
// ROOT\CIMV2 with the proxy blanket the service needs, WQL queries and their
// result objects.
#include <new>
#include <utility>

#include "platform/management_service.h"

#include <wbemcli.h>

namespace Znapi {
namespace {

// The locator class and its interface.
constexpr CLSID kWbemLocatorClass = {
    0x4590F811, 0x1D3A, 0x11D0, {0x89, 0x1F, 0x00, 0xAA, 0x00, 0x4B, 0x2E, 0x24}};
constexpr IID kWbemLocatorInterface = {
    0xDC12A687, 0x737F, 0x11CF, {0x88, 0x4D, 0x00, 0xAA, 0x00, 0x4B, 0x2E, 0x24}};

// Holds one reference to a COM object and releases it.
template <typename Interface>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() { Reset(); }
    // Moving leaves the source null, so only one ComRef ever releases a given reference.
    ComRef(ComRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ComRef& operator=(ComRef&& other) noexcept {
        if (this != &other) {
            // Releases the held reference before taking the other one. The self-move check keeps
            // an object from releasing its own reference.
            Reset();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    Interface* Get() const { return m_object; }
    Interface* operator->() const { return m_object; }
    // For the functions that hand out a new reference.
    Interface** Receive() {
        // Any held reference is released first, so an out-parameter call cannot overwrite a live
        // pointer and leak it.
        Reset();
        return &m_object;
    }
    void Reset() {
        // The member is nulled before Release, so calling Reset twice releases only once.
        if (m_object != nullptr) std::exchange(m_object, nullptr)->Release();
    }

private:
    Interface* m_object = nullptr;
};

class ScopedBstr {
public:
    // SysAllocString may give null. Query and Connect check Get() for null before using the text.
    explicit ScopedBstr(const wchar_t* text) : m_text(SysAllocString(text)) {}
    ~ScopedBstr() { SysFreeString(m_text); }
    ScopedBstr(const ScopedBstr&) = delete;
    ScopedBstr& operator=(const ScopedBstr&) = delete;
    BSTR Get() const { return m_text; }

private:
    BSTR m_text;
};

class ScopedVariant {
public:
    // VariantInit sets VT_EMPTY, so the destructor's VariantClear is valid even when nothing
    // filled the value. VariantClear frees any string or array the value holds.
    ScopedVariant() { VariantInit(&m_value); }
    ~ScopedVariant() { VariantClear(&m_value); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;
    VARIANT* Get() { return &m_value; }
    VARTYPE Type() const { return m_value.vt; }
    const VARIANT& Value() const { return m_value; }

private:
    VARIANT m_value;
};

class WbemObject final : public ManagementObject {
public:
    explicit WbemObject(ComRef<IWbemClassObject> object) : m_object(std::move(object)) {}

    PropertyRead ReadBool(const wchar_t* name, bool* value) override {
        ScopedVariant read;
        const PropertyRead outcome = Read(name, &read);
        if (outcome != PropertyRead::kValue) return outcome;
        // A boolean must arrive as VT_BOOL; any other type gives kFailed rather than being
        // converted.
        if (read.Type() != VT_BOOL) return PropertyRead::kFailed;
        *value = read.Value().boolVal != VARIANT_FALSE;
        return PropertyRead::kValue;
    }

    PropertyRead ReadUnsigned(const wchar_t* name, uint32_t* value) override {
        ScopedVariant read;
        const PropertyRead outcome = Read(name, &read);
        if (outcome != PropertyRead::kValue) return outcome;
        // The service hands unsigned 32-bit properties over as VT_I4.
        ScopedVariant converted;
        // Any value VariantChangeType cannot turn into VT_UI4 gives kFailed and leaves *value
        // untouched.
        if (FAILED(VariantChangeType(converted.Get(), read.Get(), 0, VT_UI4))) {
            return PropertyRead::kFailed;
        }
        *value = converted.Value().ulVal;
        return PropertyRead::kValue;
    }

    PropertyRead ReadTexts(const wchar_t* name, std::vector<std::wstring>* values) override {
        ScopedVariant read;
        const PropertyRead outcome = Read(name, &read);
        if (outcome != PropertyRead::kValue) return outcome;
        // Only a one-dimensional array of BSTR is accepted.
        if (read.Type() != (VT_ARRAY | VT_BSTR)) return PropertyRead::kFailed;
        SAFEARRAY* array = read.Value().parray;
        LONG lower = 0;
        LONG upper = -1;
        if (array == nullptr || SafeArrayGetDim(array) != 1 ||
            FAILED(SafeArrayGetLBound(array, 1, &lower)) ||
            FAILED(SafeArrayGetUBound(array, 1, &upper))) {
            return PropertyRead::kFailed;
        }
        // The caller's vector is cleared only after the checks pass. A failure inside the loop
        // still leaves a partial list. An empty array has an upper bound of lower - 1, so the loop
        // does not run. Bounds 0 to 2 give three strings.
        values->clear();
        for (LONG i = lower; i <= upper; ++i) {
            BSTR element = nullptr;
            // SafeArrayGetElement hands back a copy of the BSTR, which is freed once its text has
            // been copied.
            if (FAILED(SafeArrayGetElement(array, &i, &element))) return PropertyRead::kFailed;
            // SysStringLen keeps any embedded zero characters, and a null element becomes an empty
            // string.
            values->emplace_back(element != nullptr ? element : L"",
                                 element != nullptr ? SysStringLen(element) : 0);
            SysFreeString(element);
        }
        return PropertyRead::kValue;
    }

private:
    PropertyRead Read(const wchar_t* name, ScopedVariant* value) {
        const HRESULT result = m_object->Get(name, 0, value->Get(), nullptr, nullptr);
        // WBEM_E_NOT_FOUND means the class lacks the property; it is told apart from other
        // failures.
        if (result == static_cast<HRESULT>(WBEM_E_NOT_FOUND)) return PropertyRead::kMissing;
        if (FAILED(result)) return PropertyRead::kFailed;
        // A property present with VT_NULL or VT_EMPTY is kNull, not a value.
        if (value->Type() == VT_NULL || value->Type() == VT_EMPTY) return PropertyRead::kNull;
        return PropertyRead::kValue;
    }

    ComRef<IWbemClassObject> m_object;
};

class WbemResults final : public ManagementResults {
public:
    explicit WbemResults(ComRef<IEnumWbemClassObject> results) : m_results(std::move(results)) {}

    NextObject Next(DWORD timeoutMs, std::unique_ptr<ManagementObject>* object) override {
        // A fresh ComRef on each call receives exactly one object.
        ComRef<IWbemClassObject> taken;
        ULONG returned = 0;
        const HRESULT result =
            m_results->Next(static_cast<long>(timeoutMs), 1, taken.Receive(), &returned);
        // WBEM_S_TIMEDOUT is a success code, so it is checked before FAILED. Otherwise a timeout
        // that returned nothing would read as the end of the results.
        if (result == static_cast<HRESULT>(WBEM_S_TIMEDOUT)) return NextObject::kTimedOut;
        if (FAILED(result)) return NextObject::kFailed;
        // Success with no object returned marks the end of the results.
        if (returned == 0) return NextObject::kEnd;
        object->reset(new (std::nothrow) WbemObject(std::move(taken)));
        // A failed allocation is reported as kFailed.
        return *object ? NextObject::kObject : NextObject::kFailed;
    }

private:
    ComRef<IEnumWbemClassObject> m_results;
};

class WbemConnection final : public ManagementConnection {
public:
    explicit WbemConnection(ComRef<IWbemServices> services) : m_services(std::move(services)) {}

    std::unique_ptr<ManagementResults> Query(const wchar_t* wql) override {
        const ScopedBstr language(L"WQL");
        const ScopedBstr text(wql);
        ComRef<IEnumWbemClassObject> results;
        // A failed allocation of either BSTR returns null, the same as a failed query. The flags
        // make ExecQuery return at once with a forward-only enumerator, so objects arrive as Next
        // asks for them, within its timeout.
        if (language.Get() == nullptr || text.Get() == nullptr ||
            FAILED(m_services->ExecQuery(language.Get(), text.Get(),
                                         WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY,
                                         nullptr, results.Receive()))) {
            return nullptr;
        }
        // A failed allocation also gives null, the failure signal callers already expect.
        return std::unique_ptr<ManagementResults>(new (std::nothrow)
                                                      WbemResults(std::move(results)));
    }

private:
    ComRef<IWbemServices> m_services;
};

class SystemManagement final : public ManagementService {
public:
    // The HRESULT goes back to the caller. By COM's rules each successful call, S_FALSE included,
    // must be balanced by one UninitialiseCom on the same thread.
    HRESULT InitialiseCom() override { return CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
    void UninitialiseCom() override { CoUninitialize(); }

    std::unique_ptr<ManagementConnection> Connect() override {
        ComRef<IWbemLocator> locator;
        // The locator is created in process, and any failure gives null.
        if (FAILED(CoCreateInstance(kWbemLocatorClass, nullptr, CLSCTX_INPROC_SERVER,
                                    kWbemLocatorInterface,
                                    reinterpret_cast<void**>(locator.Receive())))) {
            return nullptr;
        }
        const ScopedBstr space(L"ROOT\\CIMV2");
        ComRef<IWbemServices> services;
        // The null user, password, locale and authority make the connection use the calling user's
        // identity.
        if (space.Get() == nullptr ||
            FAILED(locator->ConnectServer(space.Get(), nullptr, nullptr, nullptr, 0, nullptr,
                                          nullptr, services.Receive()))) {
            return nullptr;
        }
        // Sets WinNT authentication at call level and impersonation on the IWbemServices proxy, so
        // queries through it run as the caller. If this fails, the connection is dropped and null
        // returned.
        if (FAILED(CoSetProxyBlanket(services.Get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                                     RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE,
                                     nullptr, EOAC_NONE))) {
            return nullptr;
        }
        return std::unique_ptr<ManagementConnection>(new (std::nothrow)
                                                         WbemConnection(std::move(services)));
    }
};

}  // namespace

ManagementService& SystemManagementService() {
    // Created on the first call and shared by every caller afterwards.
    static SystemManagement service;
    return service;
}

}  // namespace Znapi
