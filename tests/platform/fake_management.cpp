/*
 * Implements the fake service: Connect hands out a FixtureConnection, whose Query looks up the
 * exact text in answers and returns a FixtureResults. Its Next yields FixtureResultObject copies
 * of the fixture objects one at a time. Every such object also derives from Held, which keeps
 * liveObjects up while it is alive, so UninitialiseCom can record how many were still held. Each
 * query text and each wait passed to Next is logged on the service for the tests to check.
 */
#include "tests/platform/fake_management.h"

#include <memory>
#include <utility>

namespace zntest {
namespace {

using Znapi::NextObject;
using Znapi::PropertyRead;

// Counts itself among the service's live objects.
class Held {
public:
    // Copying is deleted, so each increment is matched by exactly one decrement. The service must
    // outlive every object that holds it.
    explicit Held(FakeManagement& service) : m_service(service) { ++m_service.liveObjects; }
    ~Held() { --m_service.liveObjects; }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

protected:
    FakeManagement& m_service;
};

class FixtureResultObject final : public Znapi::ManagementObject, Held {
public:
    FixtureResultObject(FakeManagement& service, FixtureObject properties)
        : Held(service), m_properties(std::move(properties)) {}

    PropertyRead ReadBool(const wchar_t* name, bool* value) override {
        const FixtureProperty* property = Find(name);
        if (property == nullptr) return PropertyRead::kMissing;
        // Only kValue writes the output. A null or failed property leaves it untouched and returns
        // that state.
        if (property->read == PropertyRead::kValue) *value = property->flag;
        return property->read;
    }
    PropertyRead ReadUnsigned(const wchar_t* name, uint32_t* value) override {
        const FixtureProperty* property = Find(name);
        if (property == nullptr) return PropertyRead::kMissing;
        if (property->read == PropertyRead::kValue) *value = property->number;
        return property->read;
    }
    PropertyRead ReadTexts(const wchar_t* name, std::vector<std::wstring>* values) override {
        const FixtureProperty* property = Find(name);
        if (property == nullptr) return PropertyRead::kMissing;
        if (property->read == PropertyRead::kValue) *values = property->texts;
        return property->read;
    }

private:
    const FixtureProperty* Find(const wchar_t* name) const {
        // The lookup matches the exact wide name, case included; any other name reads as missing.
        auto found = m_properties.find(name);
        return found == m_properties.end() ? nullptr : &found->second;
    }

    FixtureObject m_properties;
};

class FixtureResults final : public Znapi::ManagementResults, Held {
public:
    FixtureResults(FakeManagement& service, std::vector<FixtureObject> objects)
        : Held(service), m_objects(std::move(objects)) {}

    NextObject Next(DWORD timeoutMs, std::unique_ptr<Znapi::ManagementObject>* object) override {
        // The wait is logged before any outcome, so timed-out and end calls are recorded too.
        m_service.waits.push_back(timeoutMs);
        // This check comes before the end test, and m_next does not advance on a timeout, so every
        // later call also times out. With timesOutAt 1, object 0 arrives, then each call times
        // out. SIZE_MAX never matches.
        if (m_next == m_service.timesOutAt) return NextObject::kTimedOut;
        if (m_next >= m_objects.size()) return NextObject::kEnd;
        object->reset(new FixtureResultObject(m_service, m_objects[m_next++]));
        return NextObject::kObject;
    }

private:
    std::vector<FixtureObject> m_objects;
    size_t m_next = 0;
};

class FixtureConnection final : public Znapi::ManagementConnection, Held {
public:
    explicit FixtureConnection(FakeManagement& service) : Held(service) {}

    std::unique_ptr<Znapi::ManagementResults> Query(const wchar_t* wql) override {
        // Logged before the lookup, so unanswered queries are recorded as well. The results get
        // their own copy of the answer list.
        m_service.queries.push_back(wql);
        auto answer = m_service.answers.find(wql);
        if (answer == m_service.answers.end()) return nullptr;
        return std::make_unique<FixtureResults>(m_service, answer->second);
    }
};

}  // namespace

FixtureProperty Flag(bool value) {
    // read keeps its default kValue, so the value is reported as present.
    FixtureProperty property;
    property.flag = value;
    return property;
}

FixtureProperty Number(uint32_t value) {
    FixtureProperty property;
    property.number = value;
    return property;
}

FixtureProperty Texts(std::vector<std::wstring> values) {
    FixtureProperty property;
    property.texts = std::move(values);
    return property;
}

FixtureProperty NullProperty() {
    FixtureProperty property;
    // The value fields stay at their defaults, which a null read never writes out.
    property.read = PropertyRead::kNull;
    return property;
}

FixtureProperty FailingProperty() {
    FixtureProperty property;
    property.read = PropertyRead::kFailed;
    return property;
}

HRESULT FakeManagement::InitialiseCom() {
    // Counted even when comResult makes the call fail, so the tests can check that initialisation
    // and release balance.
    ++comInitialisations;
    return comResult;
}

void FakeManagement::UninitialiseCom() {
    ++comUninitialisations;
    // This snapshot shows which connections, result sets or objects were released only after COM
    // was left.
    liveAtUninitialise = liveObjects;
}

std::unique_ptr<Znapi::ManagementConnection> FakeManagement::Connect() {
    ++connections;
    // The attempt is counted before the injected failure.
    if (connectFails) return nullptr;
    return std::make_unique<FixtureConnection>(*this);
}

}  // namespace zntest
