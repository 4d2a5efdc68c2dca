// One request to a loopback server as the headless loop drives it while a request is pending:
// sleeping a millisecond between polls (argument 0, the loop as it was) or waiting on the
// transfer itself (argument 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "app/server/LocalServer.h"
#include "engine/net/HttpClient.h"

namespace {

void BM_LoopbackRequest(benchmark::State& state) {
    Loopback::LocalServer server;
    if (!server.Start(MARROWBY_RESOURCE_DIR "/server")) {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    server.Script("/ping", {.body = "pong"});
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/ping";
    Engine::HttpClient client;
    const bool wait = state.range(0) != 0;
    for (auto _ : state) {
        std::optional<Engine::HttpResponse> reply;
        client.Get(url, {}, 5.0, [&](const Engine::HttpResponse& r) { reply = r; });
        while (!reply) {
            if (wait)
                client.Wait(1.0 / 60.0);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            client.Poll(0.0);
        }
        benchmark::DoNotOptimize(reply->body);
    }
}

}  // namespace

BENCHMARK(BM_LoopbackRequest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
