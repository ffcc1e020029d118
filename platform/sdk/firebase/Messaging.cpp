/*
 * Supplies a registration token that persists between runs and raises injected messages away from
 * the caller's thread. GetTokenAsync waits for a configured delay, then reads the token file or
 * makes and stores a new token. InjectMessage starts a thread that invokes the shared
 * MessageReceived event, and the list of those threads is what WaitForDeliveries and ResetStandIn
 * join.
 */
#include "platform/sdk/firebase/Messaging.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdk/common/Completions.h"
#include "platform/sdk/common/SdkConfig.h"

namespace Engine::Firebase::Messaging {

namespace {

struct Deliveries {
    std::mutex mutex;
    std::vector<std::thread> threads;
    ~Deliveries() { JoinAll(); }
    void JoinAll() {
        // The threads are taken out under the lock but joined without it, so a receiver that calls
        // InjectMessage can still get the mutex instead of deadlocking with the join.
        std::vector<std::thread> done;
        {
            std::lock_guard lock(mutex);
            done.swap(threads);
        }
        for (auto& t : done)
            if (t.joinable()) t.join();
    }
};

Deliveries& TheDeliveries() {
    static Deliveries d;
    return d;
}

// A token is an install identifier, not game state: it comes from the system's entropy, not
// from the seeded game random numbers.
std::string MakeToken() {
    // The alphabet has exactly 64 characters, so the remainder by 64 reaches each of them and
    // never the terminating zero.
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::random_device rd;
    std::string token;
    for (int i = 0; i < 22; ++i) token += ALPHABET[rd() % 64];
    token += ":APA91b";
    for (int i = 0; i < 134; ++i) token += ALPHABET[rd() % 64];
    return token;
}

std::string InstallToken() {
    namespace fs = std::filesystem;
    fs::path file = fs::path(Sdk::DataFolder()) / "messaging_token";
    {
        std::ifstream in(file);
        std::string token;
        // A missing file or an empty first line falls through to a new token.
        if (in && std::getline(in, token) && !token.empty()) return token;
    }
    std::string token = MakeToken();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    out << token << '\n';
    if (!out) Log::Warning("[Firebase.Messaging] cannot keep the registration token in the data folder; a new one comes next run");
    return token;
}

}  // namespace

Event<const Message&>& MessageReceived() {
    static Event<const Message&> e;
    return e;
}

Sdk::Future<std::string> GetTokenAsync() {
    auto future = Sdk::Future<std::string>::Make();
    if (Sdk::BehaviourFlag("firebase", "tokenNever", false)) return future;
    double delay = Sdk::BehaviourNumber("firebase", "tokenSeconds", 0.5);
    Sdk::After(delay, [future] { future.Complete(InstallToken()); });
    return future;
}

void InjectMessage(Message message) {
    auto& d = TheDeliveries();
    std::lock_guard lock(d.mutex);
    // Each message has its own thread, so two messages injected in a row may be raised in either
    // order.
    d.threads.emplace_back([m = std::move(message)] { MessageReceived().Invoke(m); });
}

void WaitForDeliveries() { TheDeliveries().JoinAll(); }

void ResetStandIn() {
    // Joining comes first so that no listed delivery is still invoking the event while its
    // receivers are cleared.
    TheDeliveries().JoinAll();
    MessageReceived().Clear();
}

}  // namespace Engine::Firebase::Messaging
