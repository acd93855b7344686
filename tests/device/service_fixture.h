// A client of the local service and a stand-in service serving it, under a
// request pipe name of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "device/zne_svc_client.h"
#include "tests/device/service_stand_in.h"
#include "tests/platform/pipe_test_support.h"

namespace zntest {

class ServiceTest : public ::testing::Test {
protected:
    ServiceTest() {
        options.requestPipeName = UniquePipeName("_svc");
        options.responseTimeoutMs = 5000;
        options.eventConnectTimeoutMs = 5000;
    }
    void SetUp() override {
        service = std::make_unique<ServiceStandIn>(options.requestPipeName);
        ASSERT_TRUE(service->Start());
        NewClient();
    }
    // A client with the current options, replacing the fixture's.
    void NewClient() { client = std::make_unique<Znapi::ZneSvcClient>(options); }
    void Connect() { ASSERT_EQ(client->Connect(), Znapi::ResultOk); }
    // Connects and enables events; the stand-in has connected when it returns.
    void ConnectWithEvents(int mask = 3) {
        Connect();
        ASSERT_EQ(client->EnableEvents(mask), Znapi::ResultOk);
        ASSERT_TRUE(service->WaitEventPipeConnected());
    }
    // Requests the stand-in has seen beyond the `skip` first ones.
    std::vector<StandInRequest> RequestsAfter(size_t skip) {
        std::vector<StandInRequest> all = service->Requests();
        return std::vector<StandInRequest>(
            all.begin() + static_cast<long>(std::min(skip, all.size())), all.end());
    }

    Znapi::ZneSvcClientOptions options;
    // Declared first, so that the client says farewell before it goes.
    std::unique_ptr<ServiceStandIn> service;
    std::unique_ptr<Znapi::ZneSvcClient> client;
};

}  // namespace zntest
