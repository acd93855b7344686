// The system's management service as the adapter configuration query uses
// it, behind interfaces: the program talks to the real service through COM,
// tests give fixture answers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace Znapi {

enum class PropertyRead {
    kValue,    // read, value set
    kNull,     // the property is there but holds no value
    kMissing,  // the class has no such property
    kFailed,   // any other failure, or a value of another type
};

// One result object of a query.
class ManagementObject {
public:
    virtual ~ManagementObject() = default;
    virtual PropertyRead ReadBool(const wchar_t* name, bool* value) = 0;
    virtual PropertyRead ReadUnsigned(const wchar_t* name, uint32_t* value) = 0;
    // A property holding an array of strings.
    virtual PropertyRead ReadTexts(const wchar_t* name, std::vector<std::wstring>* values) = 0;
};

enum class NextObject { kObject, kEnd, kTimedOut, kFailed };

// The results of one query, taken one at a time.
class ManagementResults {
public:
    virtual ~ManagementResults() = default;
    virtual NextObject Next(DWORD timeoutMs, std::unique_ptr<ManagementObject>* object) = 0;
};

class ManagementConnection {
public:
    virtual ~ManagementConnection() = default;
    // A WQL query, forward-only and returning at once; null when it fails.
    virtual std::unique_ptr<ManagementResults> Query(const wchar_t* wql) = 0;
};

class ManagementService {
public:
    virtual ~ManagementService() = default;
    // CoInitializeEx for the multithreaded apartment, and its balance.
    virtual HRESULT InitialiseCom() = 0;
    virtual void UninitialiseCom() = 0;
    // The service's ROOT\CIMV2 namespace with the calling user's identity;
    // null when it cannot be reached.
    virtual std::unique_ptr<ManagementConnection> Connect() = 0;
};

ManagementService& SystemManagementService();

}  // namespace Znapi
