// A management service that answers queries with fixture objects and
// records how it is used: COM initialisation and its balance, connections,
// query texts, waits, and objects still held.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/management_service.h"

namespace zntest {

struct FixtureProperty {
    Znapi::PropertyRead read = Znapi::PropertyRead::kValue;
    bool flag = false;
    uint32_t number = 0;
    std::vector<std::wstring> texts;
};

FixtureProperty Flag(bool value);
FixtureProperty Number(uint32_t value);
FixtureProperty Texts(std::vector<std::wstring> values);
FixtureProperty NullProperty();
FixtureProperty FailingProperty();

// A result object; a property it lacks reads as missing.
using FixtureObject = std::map<std::wstring, FixtureProperty>;

class FakeManagement : public Znapi::ManagementService {
public:
    HRESULT comResult = S_OK;
    bool connectFails = false;
    // Results by exact query text; any other query fails.
    std::map<std::wstring, std::vector<FixtureObject>> answers;
    // The result at this position does not arrive in time.
    size_t timesOutAt = SIZE_MAX;

    int comInitialisations = 0;
    int comUninitialisations = 0;
    int connections = 0;
    std::vector<std::wstring> queries;
    std::vector<DWORD> waits;
    int liveObjects = 0;           // connections, result sets and objects not yet released
    int liveAtUninitialise = -1;   // what was still held when COM was left

    HRESULT InitialiseCom() override;
    void UninitialiseCom() override;
    std::unique_ptr<Znapi::ManagementConnection> Connect() override;
};

}  // namespace zntest
