// Pipes for tests: names of their own (pipe names are global to the
// wineserver and tests run in parallel) and a connected pair of ends.
#pragma once

#include <memory>
#include <string>

#include "platform/xp.h"

namespace zntest {

// "zn_" + the running test's name + the process id, cut to fit a listener.
std::string UniquePipeName(const char* suffix = "");

std::string FullPipeName(const std::string& name);

// Runs listener.Accept while client connects to name; the accepted server
// end, or null (with the reason in a test failure).
std::unique_ptr<Znapi::IXpPipeConnection> AcceptWhileConnecting(Znapi::IXpPipeListener& listener,
                                                                Znapi::IXpPipeConnection& client,
                                                                const std::string& name);

// A listener with one accepted server end and the client connected to it.
struct PipePair {
    std::string name;
    std::unique_ptr<Znapi::IXpPipeListener> listener;
    std::unique_ptr<Znapi::IXpPipeConnection> server;
    std::unique_ptr<Znapi::IXpPipeConnection> client;

    // False (with the reason in a test failure) when the pair cannot be made.
    bool Connect(const std::string& pipeName);
};

}  // namespace zntest
