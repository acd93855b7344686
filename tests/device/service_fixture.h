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

// A registration of the event pipe with `mask` (0: a withdrawal).
inline bool IsRegistration(const StandInRequest& request, uint32_t mask) {
    return request.Code() == static_cast<int64_t>(Znapi::ZneCommand::RegisterEventPipe) &&
           request.payload.size() == 136 && WordAt(request.payload, 132) == mask;
}

// Against a service that keeps a registration until it is withdrawn and
// never connects again by itself.
class KeepingServiceTest : public ServiceTest {
protected:
    static constexpr uint64_t kSerial = 0x1122334455667788;

    void SetUp() override {
        ServiceTest::SetUp();
        service->SetRegistrationStyle(RegistrationStyle::kKeepsUntilWithdrawn);
    }

    // Connects (when not connected) and opens the event channel.
    void OpenChannel() {
        const int connections = service->EventConnections();
        if (!client->IsConnected()) Connect();
        ASSERT_EQ(client->EnableEvents(3), Znapi::ResultOk);
        ASSERT_TRUE(service->WaitEventPipeConnected(connections + 1));
        EXPECT_EQ(service->HeldRegistration(), 3u);
    }

    // An event that the service sends now comes through WaitEvent.
    void ExpectEventComes(uint64_t serial = kSerial) {
        ASSERT_TRUE(service->SendEvent(EventMessage(serial, 1)));
        int type = 0;
        Znapi::ZnEventArgs args{};
        ASSERT_EQ(client->WaitEvent(&type, &args), Znapi::ResultOk);
        EXPECT_EQ(type, 1);
        EXPECT_EQ(args.Serial, serial);
    }

    // Once the service answers as it should again, the client opens the
    // channel (connecting first when it is not connected) and hears events.
    void ExpectAFreshChannel() {
        service->SetBeforeReply(nullptr);
        service->SetReplyRewrite(nullptr);
        OpenChannel();
        ExpectEventComes();
    }
};

}  // namespace zntest
