#pragma once
// Stand-in for Firebase Cloud Messaging. The registration token is made once per install and
// kept in the data folder ("messaging_token"). Incoming messages are raised on the messaging
// service's own thread, as the real service does; receivers hand them to the main thread.
// Behaviour ("firebase" section of --sdk): "tokenSeconds" (default 0.5), "tokenNever" (bool).
#include <map>
#include <string>

#include "platform/core/Event.h"
#include "platform/sdk/common/Future.h"

namespace Engine::Firebase::Messaging {

struct Message {
    std::string from;
    std::string message_id;
    std::map<std::string, std::string> data;
};

Event<const Message&>& MessageReceived();

// Completes with the token on a later frame, on the main thread.
Sdk::Future<std::string> GetTokenAsync();

// Delivers a message as if it came from the service (on the messaging thread).
void InjectMessage(Message message);
// Waits until every injected message has been raised.
void WaitForDeliveries();

void ResetStandIn();

}  // namespace Engine::Firebase::Messaging
